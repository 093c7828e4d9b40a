#include "cloud/protocol/WebConnector.h"

#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/texts/Strings.h"

namespace velkora {

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

tWebConnector::tWebConnector()
    : MaxReplySize(tAsyncHTTPSend::cMaxResponseSize)
{
    std::ranges::fill(fLastRequestResult, weNotSet);
}

tWebConnector::~tWebConnector()
{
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
    const bool lKnowsVersion = IsAnyOf(fApiVersion, cavApi11, cavApi12);
    if (!lKnowsVersion && !IsAnyOf(lType, ctCheckAccount, ctGetUser)) {
        fLastRequestResult[lType] = weAPIInvalid;
        return false;
    }
    const bool lIsSent =
        PostRequest(lType, BuildRequestXML(aCommand, lKnowsVersion ? fApiVersion : cavRequest, fCredentials),
                    [this, lType, aOnSuccess, aOnFailure](const auto& aData) {
                        DoOnComplete(lType, aData, aOnSuccess, aOnFailure);
                    });
    fLastRequestResult[lType] = lIsSent ? weNotSet : weMaximumRequestExceeded;
    fAwaitedReplies[lType] += lIsSent;
    return lIsSent;
}

tWebConnectResult tWebConnector::LogIn(const tCloudCredentials& aCredentials, tResponseEvent aOnUserLogin)
{
    fApiVersion = cavNotSet;
    const QByteArray lDocument =
        BuildRequestXML(command::GetUser(aCredentials.Username), cavRequest, aCredentials, ClientID);
    return PostRequest(ctGetUser, lDocument, std::move(aOnUserLogin)) ? weNoError : weMaximumRequestExceeded;
}

void tWebConnector::CancelAllRequests()
{
    if (gAsyncHTTPManager)
        gAsyncHTTPManager->CancelAllOf(fLifetime);
    for (const tHTTPRequestCommandType lCommand : cCommandWireNames.Values()) {
        if (std::exchange(fAwaitedReplies[lCommand], 0) > 0
            && IsAnyOf(fLastRequestResult[lCommand], weNotSet, weNoError))
            fLastRequestResult[lCommand] = weUserCancel;
    }
}

bool tWebConnector::PostRequest(tHTTPRequestCommandType aCommand, const QByteArray& aDocument, tResponseEvent aOnReply)
{
    const auto lOnResponse = [this, aCommand, aOnReply](const tAsyncHTTPSend& aRequest) {
        const tResponseData lData = tResponseData::FromResponse(aRequest);
        if (lData.Result == weNoError)
            fApiVersion = lData.ApiVersion;
        Guarded("tWebConnector.DoOnComplete: Command:" + cCommandWireNames.Name(aCommand),
                [&] { Fire(aOnReply, lData); });
    };
    const tAsyncHTTPSend lRequest{
        .URL = gContactInfo.UrlVelkoraCloudApi(),
        .RequestType = Ordinal(aCommand),
        .ContentType = "text/xml; charset=utf-8",
        .RequestDocument = aDocument,
        .MaxResponseSize = MaxReplySize,
        .OnResponse = lOnResponse,
        // A copy: a handler set later belongs to the requests made later.
        .OnAllCommandRequestsComplete = [lHandler = OnAllCommandRequestsComplete](const auto&) { Fire(lHandler); }};
    return !gAsyncHTTPManager->Start(fLifetime, lRequest).expired();
}

void tWebConnector::DoOnComplete(tHTTPRequestCommandType aCommand, tResponseData aData,
                                 const tResponseEvent& aOnSuccess, const tResponseEvent& aOnFailure)
{
    --fAwaitedReplies[aCommand];
    // The handler may show a message, during which the connector can be destroyed.
    const tOwner lSelf(fLifetime);
    if (aData.Result == weNoError
        && !Guarded(omtExceptionInternal, "tWebConnector.DoOnComplete", [&] { Fire(aOnSuccess, aData); }))
        aData.Result = weInvalidData;
    if (lSelf.IsAlive() && aData.Result != weNoError)
        Fire(aOnFailure, aData);
    if (!lSelf.IsAlive())
        return;
    fLastRequestResult[aCommand] = aData.Result;
    Fire(OnComplete, aCommand, aData);
}

} // namespace velkora
