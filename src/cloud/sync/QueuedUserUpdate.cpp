/*
 * Sends or fetches cached profiles in batches, working through a queue of names a few commands at
 * a time. A synchronous call fills the free turns and then waits behind the overlay, while each
 * reply handler drains the same queue further. The inherited `fLastOperationSuccessful` ties this
 * together: once it is false no more names leave the queue, and the call returns false.
 */
#include "cloud/sync/QueuedUserUpdate.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CloudSync.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "users/people/LocalUsers.h"

namespace velkora {

namespace {

/// The batch starts requests while fewer commands than this are outstanding.
constexpr int cMaxOutstanding = 5;

} // namespace

tQueuedCloudUserUpdate::tQueuedCloudUserUpdate(tUserXMLSections aUpdateSections)
    : fUpdateSections(aUpdateSections)
{
    if (gCloudSync)
        fWebConnector->SetApiVersion(gCloudSync->CloudApiVersion());
    if (const tLoginUser* lUser = LoginUser())
        SetCloudCredentials(*lUser);
}

tQueuedCloudUserUpdate::~tQueuedCloudUserUpdate()
{
    // The reply handlers capture `this` and use the queues, which are already gone when the base
    // destructor makes the same call.
    CloseDown();
}

void tQueuedCloudUserUpdate::ClearQueue()
{
    fEditQueue.clear();
    fGetQueue.clear();
}

void tQueuedCloudUserUpdate::QueueUser(const QString& aUsername)
{
    // Lower case makes "Anna" and "anna" one entry. Each name enters both queues, and an edit run
    // empties only its own, so the name still waits for a fetch until `ClearQueue`.
    fEditQueue.insert(aUsername.toLower());
    fGetQueue.insert(aUsername.toLower());
}

void tQueuedCloudUserUpdate::QueueUsers(const QStringList& aUsernames)
{
    for (const QString& lName : aUsernames)
        QueueUser(lName);
}

bool tQueuedCloudUserUpdate::EditUsersSync()
{
    Check(!fUpdateSections.IsEmpty(),
          "tQueuedCloudUserUpdate.EditUsers: Trying to update users but no profile sections were selected.");
    // Must come before the drain, which sends nothing while an earlier failure is still recorded.
    fLastOperationSuccessful = true;
    DrainQueue(fEditQueue, [this](const QString& aName) { return SendEdit(aName); });
    const bool lAllEnded =
        WaitForSyncOperations("tQueuedCloudUserUpdate.EditUsersSync", Text(text::CloudSynchronising), -1, true);
    // The wait is true at once when nothing is outstanding, even if a send was refused, so the
    // flag has to count too.
    return lAllEnded && fLastOperationSuccessful;
}

bool tQueuedCloudUserUpdate::GetUsersSync()
{
    fLastOperationSuccessful = true;
    DrainQueue(fGetQueue, [this](const QString& aName) { return SendGet(aName); });
    const bool lAllEnded =
        WaitForSyncOperations("tQueuedCloudUserUpdate.GetUsersSync", Text(text::CloudFetchingProfiles), -1, true);
    return lAllEnded && fLastOperationSuccessful;
}

void tQueuedCloudUserUpdate::DrainQueue(std::set<QString>& aQueue, const tSender& aSend)
{
    // A name without a cached user sends nothing, and so uses up no turn.
    while (!aQueue.empty() && fLastOperationSuccessful && gAsyncHTTPManager->CommandCountPending() < cMaxOutstanding) {
        // Copied and erased before the send, so that a drain started from a reply cannot take the
        // same name again.
        const QString lName = *aQueue.begin();
        aQueue.erase(aQueue.begin());
        aSend(lName);
    }
}

bool tQueuedCloudUserUpdate::SendEdit(const QString& aUsername)
{
    const tCloudCacheUserPtr lUser = gCloudCacheUsers ? gCloudCacheUsers->SearchLoadUser(aUsername) : nullptr;
    if (!lUser)
        return false;
    const QByteArray lDocument = lUser->SaveToXMLStream(CloudApiVersion(), fUpdateSections, xmlCloud);
    const bool lIsSent = fWebConnector->Send(command::EditUser(lDocument), [this](const tResponseData&) {
        if (fLastOperationSuccessful)
            DrainQueue(fEditQueue, [this](const QString& aName) { return SendEdit(aName); });
    });
    // Keeps an earlier failure: a later successful send must not set the flag back to true.
    fLastOperationSuccessful = fLastOperationSuccessful && lIsSent;
    return lIsSent;
}

bool tQueuedCloudUserUpdate::SendGet(const QString& aUsername)
{
    if (!gCloudCacheUsers || !gCloudCacheUsers->SearchLoadUser(aUsername))
        return false;
    const bool lIsSent =
        fWebConnector->Send(command::GetUser(aUsername), [this](const tResponseData& aData) { DoOnGetUser(aData); });
    fLastOperationSuccessful = fLastOperationSuccessful && lIsSent;
    return lIsSent;
}

void tQueuedCloudUserUpdate::DoOnGetUser(const tResponseData& aData)
{
    // Looked up afresh, since the cache may have changed between request and reply. Without a user
    // the document is dropped, but the queue still moves on.
    if (const tCloudCacheUserPtr lUser =
            gCloudCacheUsers ? gCloudCacheUsers->SearchLoadUser(aData.Username) : nullptr) {
        lUser->LoadFromXMLStream(CloudApiVersion(), xmlCloud, aData.Document);
        lUser->SaveToFile();
    }
    if (fLastOperationSuccessful)
        DrainQueue(fGetQueue, [this](const QString& aName) { return SendGet(aName); });
}

} // namespace velkora
