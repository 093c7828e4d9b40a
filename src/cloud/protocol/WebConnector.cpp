/*
 * Sends commands to the cloud service and brings each reply back to whoever asked. Send and LogIn
 * build the document and give it to PostRequest, whose response handler reads the reply, asks
 * again after weInternalServerError while tries are left, and otherwise passes it to the handler
 * of the posting. For Send that is DoOnComplete, which calls the success or failure handler,
 * records the result and fires OnComplete; LogIn has its caller's handler called directly. The
 * requests are started under fLifetime, by which CancelAllRequests finds them.
 */
#include "cloud/protocol/WebConnector.h"

#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Random.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/texts/Strings.h"

namespace velkora {

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

tWebConnector::tWebConnector()
    : MaxReplySize(tAsyncHTTPSend::cMaxResponseSize)
{
    // The first enumerator is weNoError, so an array of zeros would report success for commands
    // that were never sent.
    std::ranges::fill(fLastRequestResult, weNotSet);
}

tWebConnector::~tWebConnector()
{
    // Whoever listens may be half gone already.
    OnAskingAgain = nullptr;
    // Must follow the line above: it calls NoteAskingAgain, which fires OnAskingAgain if a command
    // was waiting to be sent again.
    CancelAllRequests();
}

bool tWebConnector::HasService()
{
    return !gContactInfo.UrlVelkoraCloudApi().isEmpty();
}

void tWebConnector::SetCredentials(const tCloudCredentials& aCredentials)
{
    fCredentials = {aCredentials.Account, TrimBlanksAndControls(aCredentials.Username),
                    TrimBlanksAndControls(aCredentials.Password)};
}

bool tWebConnector::Send(const tCloudCommand& aCommand, tResponseEvent aOnSuccess, tResponseEvent aOnFailure)
{
    const tHTTPRequestCommandType lType = aCommand.Type;
    // Any version other than these two counts as unknown. The two commands that are let through
    // then go out with cavRequest instead.
    const bool lKnowsVersion = IsAnyOf(fApiVersion, cavApi11, cavApi12);
    if (!lKnowsVersion && !IsAnyOf(lType, ctCheckAccount, ctGetUser)) {
        fLastRequestResult[lType] = weAPIInvalid;
        return false;
    }
    const bool lIsSent =
        !PostRequest({lType, BuildRequestXML(aCommand, lKnowsVersion ? fApiVersion : cavRequest, fCredentials),
                      [this, lType, aOnSuccess, aOnFailure](const auto& aData) {
                          DoOnComplete(lType, aData, aOnSuccess, aOnFailure);
                      },
                      OnAllCommandRequestsComplete})
             .expired();
    // An expired handle means that no reply will come, so the reason is recorded at once and the
    // count of awaited replies gains 0 instead of 1.
    fLastRequestResult[lType] = lIsSent ? weNotSet : weMaximumRequestExceeded;
    fAwaitedReplies[lType] += lIsSent;
    return lIsSent;
}

tWebConnectResult tWebConnector::LogIn(const tCloudCredentials& aCredentials, tResponseEvent aOnUserLogin)
{
    // Forgets the version of an earlier login, so Send refuses most commands until a successful
    // reply sets it again. The request is not entered in fAwaitedReplies or fLastRequestResult,
    // because its reply does not pass through DoOnComplete.
    fApiVersion = cavNotSet;
    const QByteArray lDocument =
        BuildRequestXML(command::GetUser(aCredentials.Username), cavRequest, aCredentials, ClientID);
    return PostRequest({ctGetUser, lDocument, std::move(aOnUserLogin), OnAllCommandRequestsComplete}).expired()
               ? weMaximumRequestExceeded
               : weNoError;
}

void tWebConnector::CancelAllRequests()
{
    if (gAsyncHTTPManager)
        gAsyncHTTPManager->CancelAllOf(fLifetime);
    // With null no request counts as answered, so only expired handles are dropped.
    NoteAskingAgain(nullptr, {});
    for (const tHTTPRequestCommandType lCommand : cCommandWireNames.Values()) {
        // The exchange also resets the count. If two requests of one command were out and one has
        // already failed, that failure stays; only weNotSet and weNoError give way to
        // weUserCancel.
        if (std::exchange(fAwaitedReplies[lCommand], 0) > 0
            && IsAnyOf(fLastRequestResult[lCommand], weNotSet, weNoError))
            fLastRequestResult[lCommand] = weUserCancel;
    }
}

int tWebConnector::PauseBeforeTry(int aTry)
{
    constexpr int cFirstPauseMs = 1000;
    constexpr int cLongestPauseMs = 8000;
    if (aTry == 0)
        return 0;
    // The shift stops at 3, which also keeps it from overflowing for a large aTry. Tries 1 to 4
    // start from 1000, 2000, 4000 and 8000 ms, later ones from 8000. For try 3 the result lies
    // between 3000 and 5000.
    const int lPause = std::min(cFirstPauseMs << std::min(aTry - 1, 3), cLongestPauseMs);
    return RandomBetween(lPause * 3 / 4, lPause * 5 / 4);
}

tHTTPRequestHandle tWebConnector::PostRequest(const tPosting& aPosting)
{
    const auto lOnResponse = [this, aPosting](const tAsyncHTTPSend& aRequest) {
        const tResponseData lData = tResponseData::FromResponse(aRequest);
        // Sent again from inside this handler, so that no wait for the outstanding commands ends meanwhile.
        tHTTPRequestHandle lSentAgain;
        // Try counts from 0, so with 8 tries the one numbered 7 is the last. If the manager has no
        // room for another, lSentAgain stays expired and the handler gets the error after all.
        if (lData.Result == weInternalServerError && aPosting.Try + 1 < cBusyTries) {
            tPosting lNext = aPosting;
            ++lNext.Try;
            lSentAgain = PostRequest(lNext);
        }
        // Drops the answered request and adds its successor in one step, so OnAskingAgain does not
        // report false and then true between two tries.
        NoteAskingAgain(&aRequest, lSentAgain);
        if (!lSentAgain.expired())
            return;
        // Set before the handler runs, so that the handler can already send commands that need the
        // version.
        if (lData.Result == weNoError)
            fApiVersion = lData.ApiVersion;
        Guarded("tWebConnector.DoOnComplete: Command:" + cCommandWireNames.Name(aPosting.Command),
                [&] { Fire(aPosting.OnReply, lData); });
    };
    return gAsyncHTTPManager->Start(
        fLifetime, {.URL = gContactInfo.UrlVelkoraCloudApi(),
                    .RequestType = Ordinal(aPosting.Command),
                    .ContentType = "text/xml; charset=utf-8",
                    .RequestDocument = aPosting.Document,
                    .MaxResponseSize = MaxReplySize,
                    .DelayMs = PauseBeforeTry(aPosting.Try),
                    .OnResponse = lOnResponse,
                    .OnAllCommandRequestsComplete = [lHandler = aPosting.OnAllCommandRequestsComplete](const auto&) {
                        Fire(lHandler);
                    }});
}

void tWebConnector::NoteAskingAgain(const tAsyncHTTPSend* aAnswered, const tHTTPRequestHandle& aSentAgain)
{
    // The answered request is compared by address because it can still be alive inside its own
    // response handler, where its handle has not expired.
    std::erase_if(fAskedAgain, [&](const tHTTPRequestHandle& aHandle) {
        const auto lRequest = aHandle.lock();
        return !lRequest || lRequest.get() == aAnswered;
    });
    if (!aSentAgain.expired())
        fAskedAgain.push_back(aSentAgain);
    const bool lIsAsking = !fAskedAgain.empty();
    // Fires only on a change: a second command that starts waiting while one already does is not
    // reported.
    if (std::exchange(fIsAskingAgain, lIsAsking) != lIsAsking)
        Fire(OnAskingAgain, lIsAsking);
}

void tWebConnector::DoOnComplete(tHTTPRequestCommandType aCommand, tResponseData aData,
                                 const tResponseEvent& aOnSuccess, const tResponseEvent& aOnFailure)
{
    // Counted off before any handler runs, so a cancel from within a handler does not take this
    // command for one still under way.
    --fAwaitedReplies[aCommand];
    // The handler may show a message, during which the connector can be destroyed.
    const tOwner lSelf(fLifetime);
    // An exception from the success handler turns the result into weInvalidData, and the failure
    // handler below then hears of it as well. aData is a copy for this reason.
    if (aData.Result == weNoError
        && !Guarded(omtExceptionInternal, "tWebConnector.DoOnComplete", [&] { Fire(aOnSuccess, aData); }))
        aData.Result = weInvalidData;
    if (lSelf.IsAlive() && aData.Result != weNoError)
        Fire(aOnFailure, aData);
    // Tested again because the failure handler may have destroyed the connector too; the members
    // below must not be touched then.
    if (!lSelf.IsAlive())
        return;
    fLastRequestResult[aCommand] = aData.Result;
    Fire(OnComplete, aCommand, aData);
}

} // namespace velkora
