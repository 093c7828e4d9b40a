// Results: the logged-in user's go up, and everybody's come down into the local result files.

#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "users/people/LocalUsers.h"

#include <set>

namespace velkora {

using enum tHTTPRequestCommandType;
using enum tResultDataVersion;

// Collects the login user's unsubmitted results, posts them in one request and returns before the
// reply. DoPostResults takes over on success, and DoOnRequestComplete drops the pending set on
// failure. The upload flags in the local file stay set until the reply has come, so a lost request
// loses no result.
void tCloudSync::UploadResultsAsync(const QString& aCaller)
{
    if (!Check(gLocalUsers && gLocalUsers->CloudMode(),
               "_WARNINTERNAL_tCloudSync.UploadResultsAsync: Not in cloud mode Caller:%s", aCaller))
        return;
    Check(!fUploadResultsExecuting,
          "_ERR_tCloudSync.UploadResultsAsync: if this happens: also exit on fUploadResultsExecuting");
    // Results that come up while a post is pending keep their flag and wait for a later call.
    if (IsResultUploadInProgress())
        return;
    if (fResultsBeingUploaded) {
        Fail("_WARNINTERNAL_tCloudSync.UploadResultsAsync: fResultsBeingUploaded is not nil");
        fResultsBeingUploaded.reset();
    }
    fUploadResultsExecuting = true;
    Guarded("tCloudSync.UploadResults", [&] {
        // The returns inside this lambda leave just the lambda, so the executing flag below it is
        // still reset.
        tResultFileList lResults(LoginUser()->ResultsFileName());
        if (!Guarded("tCloudSync.UploadResultsAsync: Error loading results",
                     [&] { lResults.LoadUnsubmittedCloudResults(); }))
            return;
        if (const int lInvalid = lResults.RemoveInvalidResults(); lInvalid > 0)
            OSShowMessage(omtAlert,
                          OSFormat("%d results were invalid and therefore not uploaded to Velkora Cloud", lInvalid));

        const tResultDataVersion lVersion = gPath.CloudResultVersion();
        std::vector<tXMLresultData> lRecords;
        tResultMemoryList lSent;
        for (const tResultInfoPtr& lResult : lResults.Items()) {
            Guarded("tCloudSync.UploadResults: Error processing result", [&] {
                // The flag is cleared on a copy, so the bytes sent carry no upload request while
                // the local result keeps its own flag until the service has confirmed it.
                tResultInfo lCopy = *lResult;
                lCopy.SetOption(tResultOption::roDoUpload, false);
                lCopy.DataChanged();
                tXMLresultData lRecord{.Localtime = lResult->DateTimeFixed(),
                                       .AssignedCourseResult = lResult->GetOption(tResultOption::roTeacherAssigned),
                                       .DataVersion = lVersion};
                // Raising leaves the lambda before both additions below, so lRecords and lSent
                // keep describing the same results. With three results of which the second cannot
                // be written, both lists hold the first and the third.
                if (!lCopy.WriteToBytes(lRecord.DataBin, lVersion))
                    Raise("The result cannot be written in version %s", cResultDataVersionNames.Name(lVersion));
                lRecords.push_back(std::move(lRecord));
                lSent.Add(lResult);
            });
        }
        if (lRecords.empty())
            return;
        // Assigned before the send, because DoPostResults returns without clearing flags when this
        // field is empty. A request that could not be sent resets it.
        fResultsBeingUploaded = lSent;
        // The reply clears the flags of the results that went with its own request, whatever was sent since.
        if (!fWebConnector->Send(command::PostResults(lRecords),
                                 [this, lSent](const tResponseData&) { DoPostResults(lSent); }))
            fResultsBeingUploaded.reset();
    });
    fUploadResultsExecuting = false;
}

// Runs when the service has accepted the post. aUploaded comes from the request's own closure; the
// field serves here just as the sign that an upload was open.
void tCloudSync::DoPostResults(const tResultMemoryList& aUploaded)
{
    if (!Check(fResultsBeingUploaded.has_value(),
               "_WARNINTERNAL_tCloudSync.DoPostResults: fResultsBeingUploaded not assigned"))
        return;
    // Reset before the user is tested, so a logout during the upload leaves no old set behind for
    // the next UploadResultsAsync to complain about.
    fResultsBeingUploaded.reset();
    const tLoginUser* lUser = LoginUser();
    if (!lUser || !lUser->IsCloudUser())
        return;
    Guarded("tCloudSync.DoPostResults", [&] {
        // The flags that stay are sent again with the next upload, which the service takes as the same results.
        tResultFileList lFile(lUser->ResultsFileName());
        if (!lFile.ClearDoUploadFlag(aUploaded))
            Fail("_WARNINTERNAL_tCloudSync.DoPostResults: Could not open login-users result file.");
    });
    if (gResultsLoginUser)
        gResultsLoginUser->Clear();
}

// The first wait is needed because UploadResultsAsync returns at once while another post is
// pending, and newer results would then stay behind. The second wait covers the post started here.
void tCloudSync::UploadResultsSync(const QString& aCaller)
{
    if (InShutdown())
        return;
    WaitForSyncOperations("tCloudSync.UploadResultsSync: before", {}, -1, true);
    UploadResultsAsync("tCloudSync.UploadResultsSync:" + aCaller);
    WaitForSyncOperations("tCloudSync.UploadResultsSync", {}, -1, true);
}

// Counts what the upload would load, before invalid results are taken out. With five unsubmitted
// results of which one is invalid, this returns 5 and the upload sends 4. Without a login user the
// count is 0.
int tCloudSync::CountResultsToUpload() const
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return 0;
    tResultFileList lResults(lUser->ResultsFileName());
    Guarded(omtExceptionInternal, "tCloudSync.CountResultsToUpload", [&] { lResults.LoadUnsubmittedCloudResults(); });
    return lResults.Count();
}

// Asks the request manager instead of fResultsBeingUploaded, so it tells whether a post is really
// pending. Without a manager the answer is false.
bool tCloudSync::IsResultUploadInProgress() const
{
    return gAsyncHTTPManager && gAsyncHTTPManager->IsCommandPending(Ordinal(ctPostResults));
}

// Takes one entry per user and merges its records into that user's result file: the login user's
// own, or that of a student found in the cloud cache. Entries are handled apart, and the last sync
// time moves on for a user when nothing needed saving or the save succeeded.
void tCloudSync::DoGetResults(const tResponseData& aData)
{
    tLoginUser* lLoginUser = LoginUser();
    if (!lLoginUser || !lLoginUser->IsCloudUser())
        return;
    Check(!lLoginUser->CloudAccountname().isEmpty(),
          "_ERR_tCloudSync.DoGetResults: Cloud account name should not be empty");
    QStringList lUnknownUsers;
    QStringList lUsersWithNewerResults;
    bool lHasUnknownData = false;

    for (const tXMLresultlist& lEntry : aData.UserResultList) {
        IncProgress(1, Text(text::CloudFetchingResults));
        // An entry with nothing in it touches neither the file nor the user's sync time.
        if (lEntry.ResultList.empty() && lEntry.UnknownVersionResultCount == 0)
            continue;
        const QString lName = lEntry.Username.toLower();
        tCloudCacheUserPtr lCached;
        tUserInfo* lUser = lLoginUser;
        if (lName != lLoginUser->CloudUsername()) {
            // One record in an unknown version holds back the student's whole entry: with ten
            // readable records and one unknown, none is stored. The sync time stays too. The names
            // are gathered for one message at the end.
            if (lEntry.UnknownVersionResultCount > 0) {
                lUsersWithNewerResults << lName;
                continue;
            }
            // lCached holds the user for the rest of this pass, because lUser is just a raw
            // pointer to it.
            lCached = gCloudCacheUsers ? gCloudCacheUsers->FindUsername(lName) : nullptr;
            if (!lCached) {
                lUnknownUsers << lName;
                continue;
            }
            lUser = lCached.get();
        } else if (lEntry.UnknownVersionResultCount > 0) {
            OSShowMessage(omtAlert, Text(text::CloudNewerData) + "\n\n" + Text(text::CloudNewerDataHidden) + ' '
                                        + Text(text::CloudNewerOwnResults));
            continue;
        }

        Guarded("tCloudSync.DoGetResults", [&] {
            tResultFileList lResults(lUser->ResultsFileName());
            lResults.LoadResults();
            bool lIsMerged = false;
            int lInvalid = 0;
            for (const tXMLresultData& lRecord : lEntry.ResultList) {
                // Such a record is reported and skipped, but does not count as invalid in the
                // message to the user.
                if (lRecord.DataVersion == rdvNotSet || lRecord.DataVersion == rdvFuture) {
                    Fail("_WARNINTERNAL_tCloudSync.DoGetResults: Unsupported version");
                    continue;
                }
                const auto lResult = std::make_shared<tResultInfo>();
                // A damaged record counts as invalid and blocks nothing after it.
                if (!lResult->ReadFromBytes(lRecord.DataBin, lRecord.DataVersion)
                    || lResult->ChecksumState() != tChecksumState::crcOk) {
                    ++lInvalid;
                    continue;
                }
                lResult->SetUserID(lUser->UserID());
                // A downloaded result is already in the cloud; with the flag set it would count as
                // unsubmitted and go up again.
                lResult->SetOption(tResultOption::roDoUpload, false);
                lResult->DataChanged();
                // MergeResult must stand left of the operator. On the right it would no longer be
                // called once lIsMerged is true, and the records after the first merged one would
                // be lost.
                lIsMerged = lResults.MergeResult(lResult, lRecord.Deleted) || lIsMerged;
                lHasUnknownData = lHasUnknownData || lResult->GetOption(tResultOption::roHasUnknownData);
            }
            // Unsaved results must come again with the next download, so the time of this one is not kept.
            if (!lIsMerged || lResults.SaveAllResults()) {
                // Also reached when no record changed the list: the file then needs no writing,
                // but the next download can start from the new time.
                lUser->CloudLastSyncServertime = aData.Servertime;
                lUser->SaveToFile();
            }
            if (lInvalid > 0)
                OSShowMessage(omtAlert,
                              OSFormat("Received %d invalid results for Cloud user ", lInvalid) + '"'
                                  + lUser->CloudUsername() + '"',
                              "These results are not included in statistics");
        });
    }

    if (!lUnknownUsers.isEmpty())
        OSShowMessage(omtAlert,
                      "Received results for unknown Cloud users. These results have not been saved. Somehow the user "
                      "list is out of sync",
                      "The skipped cloud users are:\n" + lUnknownUsers.join(", ") + ", ");
    if (gResultsLoginUser)
        gResultsLoginUser->Clear();
    // The lists are captured by value because the message runs after this method has returned.
    // Names of students with newer results take precedence, so at most one of the two messages
    // appears.
    RunQueued(fLifetime, [lUsersWithNewerResults, lHasUnknownData] {
        const QString lIntro = Text(text::CloudNewerData) + "\n\n" + Text(text::CloudNewerDataHidden);
        if (!lUsersWithNewerResults.isEmpty())
            OSShowMessage(omtAlert, lIntro + ' ' + Text(text::CloudNewerStudentResults) + "\n\n"
                                        + lUsersWithNewerResults.join(", "));
        else if (lHasUnknownData)
            OSShowMessage(omtAlert, lIntro);
    });
}

// Merges the course IDs of the users' result files without duplicates and in ascending order.
// Files with the IDs 0, 5, 9 and 5, 7 give 5, 7, 9, since 0 is taken out at the end.
std::vector<tCourseID> tCloudSync::CourseIDsInResults(const std::vector<tCloudCacheUserPtr>& aUsers)
{
    std::set<tCourseID> lCourseIDs;
    for (const tCloudCacheUserPtr& lUser : aUsers) {
        tResultFileList lResults(lUser->ResultsFileName());
        // A file that fails to load does not stop the collection; the other users still
        // contribute.
        Guarded(omtExceptionInternal, "tCloudSync.CourseIDsInResults", [&] { lResults.LoadResults(); });
        lResults.UpdateUsedCourseIDs();
        lCourseIDs.insert(lResults.UsedCourseIDs().begin(), lResults.UsedCourseIDs().end());
    }
    lCourseIDs.erase(0);
    return {lCourseIDs.begin(), lCourseIDs.end()};
}

} // namespace velkora
