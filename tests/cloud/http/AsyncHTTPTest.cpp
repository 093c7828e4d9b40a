/*
 * Checks gAsyncHTTPManager against a scripted site, and the address rule of the transport without
 * one. A request can call three handlers in turn: for its own response, for the end of the
 * commands and for the end of all requests. Start notes these calls in fEvents as a label with the
 * request type, so the tests compare their order as text, while Exchange makes one request and
 * returns it in its finished form. Handlers are tied to fOwner, and none is called once that
 * lifetime has ended.
 */
#include "cloud/http/AsyncHTTP.h"

#include "cloud/http/Transport.h"
#include "support/Time.h"
#include "support/cloud/ScriptedSite.h"

#include <QTcpServer>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

class AsyncHTTP : public testing::Test {
protected:
    AsyncHTTP()
    {
        fSite.Replies["/ok"] = {.Body = "fine"};
        // A request to this path stays open until it is cancelled, which lets a test hold places
        // in the manager.
        fSite.Replies["/slow"] = {.NeverAnswers = true};
    }

    tAsyncHTTPSend::tHandler Note(const QString& aEvent)
    {
        // The type is added when the handler runs, so a request of type 8 notes "response 8".
        return [this, aEvent](const tAsyncHTTPSend& aSend) { fEvents << aEvent + QString::number(aSend.RequestType); };
    }

    tHTTPRequestHandle Start(const QString& aPath, int aPurpose)
    {
        return gAsyncHTTPManager->Start(fOwner, {.URL = fSite.Address(aPath),
                                                 .RequestType = aPurpose,
                                                 .OnResponse = Note("response "),
                                                 .OnAllCommandRequestsComplete = Note("commands "),
                                                 .OnAllRequestsComplete = Note("all ")});
    }

    tAsyncHTTPSend Exchange(const QString& aURL)
    {
        // The handler writes to this local by reference, so the requests have to finish before the
        // method returns. The empty URL right after Start shows that the handler is not called
        // from within Start.
        tAsyncHTTPSend lDone;
        gAsyncHTTPManager->Start(
            fOwner,
            {.URL = aURL, .RequestDocument = "secret", .OnResponse = [&](const auto& aSend) { lDone = aSend; }});
        EXPECT_TRUE(lDone.URL.isEmpty()) << "completed inside Start";
        test::FinishRequests();
        return lDone;
    }

    test::tScriptedSite fSite;
    tLifetime fOwner;
    QStringList fEvents;
};

TEST_F(AsyncHTTP, PostsTheBodyAndDeliversTheResponse)
{
    const tAsyncHTTPSend lDone = Exchange(fSite.Address("/ok"));
    EXPECT_EQ(lDone.ResponseCode, 200);
    EXPECT_EQ(lDone.ResponseDocument, "fine");
    EXPECT_EQ(lDone.ExceptionText, "");
    EXPECT_EQ(fSite.Requests.at(0).Body, "secret");

    EXPECT_EQ(Exchange(fSite.Address("/missing")).ResponseCode, 404);
}

TEST_F(AsyncHTTP, NeverReportsAFailedExchangeAsSuccess)
{
    // The redirect leads to the same server under another host name. If it were followed, the
    // request would arrive at "/ok" and be recorded there, and a 307 would take the posted body
    // along.
    const QByteArray lElsewhere = fSite.Address("/ok").replace("127.0.0.1", "localhost").toUtf8();
    fSite.Replies["/cut"] = {.Body = "half of this is lost", .BreakOffAfter = 10};
    fSite.Replies["/moved"] = {.Status = 307, .ExtraHeader = "Location: " + lElsewhere + "\r\n"};

    for (const QString& lURL : {fSite.Address("/cut"), fSite.Address("/moved"), QString("http://cloud.example/ok")})
        EXPECT_NE(Exchange(lURL).ResponseCode, 200) << lURL;
    // Covers all three addresses at once: whatever was recorded, nothing went on to "/ok".
    EXPECT_THAT(fSite.Requests,
                testing::Each(testing::Field(&test::tScriptedSite::tRequest::Target, testing::Ne("/ok"))));
}

// A reply that breaks off is the server's, and so is no sign that it cannot be reached.
TEST_F(AsyncHTTP, TellsAReplyThatBrokeOffFromNoReply)
{
    fSite.Replies["/cut"] = {.Body = "half of this is lost", .BreakOffAfter = 10};
    // The second chunk announces 9 bytes and brings 3, so the reply ends inside a chunk and
    // without a stated length to compare.
    fSite.Replies["/chunks"] = {
        .Body = "5\r\nhello\r\n9\r\nwor", .ExtraHeader = "Transfer-Encoding: chunked\r\n", .StatesLength = false};
    // An error status counts for more than the lost rest of its body: the code stays 500 and the
    // reply is not marked as broken off.
    fSite.Replies["/failed"] = {.Body = "not in", .Status = 500, .BreakOffAfter = 3};
    // Listening obtains a free port, and closing it leaves an address at which nobody answers.
    QTcpServer lGone;
    ASSERT_TRUE(lGone.listen(QHostAddress::LocalHost));
    const QString lNobody = QString("http://127.0.0.1:%1/ok").arg(lGone.serverPort());
    lGone.close();

    constexpr int cNone = tAsyncHTTPSend::cNoResponse;
    for (const auto& [lURL, lBrokeOff, lStatus] : {std::tuple{fSite.Address("/cut"), true, cNone},
                                                   {fSite.Address("/chunks"), true, cNone},
                                                   {fSite.Address("/ok"), false, 200},
                                                   {fSite.Address("/failed"), false, 500},
                                                   {lNobody, false, cNone}}) {
        const tAsyncHTTPSend lDone = Exchange(lURL);
        EXPECT_EQ(lDone.ResponseBrokeOff, lBrokeOff) << lURL;
        EXPECT_EQ(lDone.ResponseCode, lStatus) << lURL;
    }
}

TEST_F(AsyncHTTP, AReplyTooLongToHoldBreaksOff)
{
    // One byte is sent and the connection stays open, so the refusal has to come from the stated
    // length and not from counting what arrives.
    fSite.Replies["/huge"] = {.Body = "x", .StatedLength = 1'500'000'000, .KeepsOpen = true};
    // Without a stated length the bytes must be counted as they come: 5000 exceed the limit of
    // 1000, while exactly 1000 below are still allowed.
    fSite.Replies["/streamed"] = {.Body = QByteArray(5000, 'x'), .StatesLength = false};
    fSite.Replies["/enough"] = {.Body = QByteArray(1000, 'x'), .StatesLength = false};
    // What counts is what it unpacks to: a few bytes of deflate may stand for megabytes.
    fSite.Replies["/packed"] = {.Body = qCompress(QByteArray(5000, 'x')).mid(4),
                                .ExtraHeader = "Content-Encoding: deflate\r\n"};

    // For the packed reply, the four bytes of length that qCompress puts in front were cut off,
    // which leaves the zlib stream that the deflate encoding calls for.
    for (const auto& [lPath, lLimit, lBreaksOff] : {std::tuple{"/huge", tAsyncHTTPSend::cMaxResponseSize, true},
                                                    {"/streamed", qint64(1000), true},
                                                    {"/enough", qint64(1000), false},
                                                    {"/packed", qint64(1000), true}}) {
        tAsyncHTTPSend lDone;
        gAsyncHTTPManager->Start(fOwner, {.URL = fSite.Address(lPath),
                                          .MaxResponseSize = lLimit,
                                          .OnResponse = [&](const auto& aSend) { lDone = aSend; }});
        test::FinishRequests();
        EXPECT_EQ(lDone.ResponseCode, lBreaksOff ? tAsyncHTTPSend::cNoResponse : 200) << lPath;
        EXPECT_EQ(lDone.ExceptionText.contains("the reply is longer than"), lBreaksOff) << lPath;
        EXPECT_EQ(lDone.ResponseTooLarge, lBreaksOff) << lPath;
        // A reply that is too long leaves no partial document behind.
        EXPECT_EQ(lDone.ResponseDocument.size(), lBreaksOff ? 0 : 1000) << lPath;
    }
}

TEST_F(AsyncHTTP, AnExchangeEndsAtItsDeadlineThoughTheServerKeepsTheReplyOpen)
{
    // Five bytes arrive and the connection stays open, so neither silence from the start nor a
    // close can end the exchange.
    fSite.Replies["/dribble"] = {.Body = "begun, and never ended", .BreakOffAfter = 5, .KeepsOpen = true};
    Start("/dribble", 8);
    test::RunUntil([&] { return fSite.Requests.size() == 1; });

    // One millisecond short of the deadline nothing has been called; the next one ends the request
    // and brings all three handlers.
    test::Advance(tAsyncHTTPManager::cDeadlineMs - 1);
    EXPECT_THAT(fEvents, testing::IsEmpty());
    test::Advance(1);
    test::Settle();
    EXPECT_THAT(fEvents, ElementsAre("response 8", "commands 8", "all 8"));
}

// A request that is to wait is sent once its time has come, on the program's clock, and holds up the end of the
// commands meanwhile.
TEST_F(AsyncHTTP, ADelayedRequestWaitsForItsTimeAsOneThatAwaitsItsResponse)
{
    Start("/ok", 3);
    gAsyncHTTPManager->Start(fOwner, {.URL = fSite.Address("/ok"),
                                      .RequestType = 4,
                                      .DelayMs = 1000,
                                      .OnResponse = Note("response "),
                                      .OnAllCommandRequestsComplete = Note("commands "),
                                      .OnAllRequestsComplete = Note("all ")});
    test::RunUntil([&] { return !fEvents.isEmpty(); });
    test::Advance(999);
    test::Settle();
    EXPECT_THAT(fEvents, ElementsAre("response 3"));
    EXPECT_EQ(fSite.Requests.size(), 1u);
    // The waiting request counts as pending but not as running, which is why "commands 3" was not
    // reported after the first response.
    EXPECT_EQ(gAsyncHTTPManager->CommandCountPending(), 1);
    EXPECT_EQ(gAsyncHTTPManager->RequestCountRunning(), 0);

    test::Advance(1);
    test::RunUntil([&] { return fEvents.size() == 4; });
    EXPECT_THAT(fEvents, ElementsAre("response 3", "response 4", "commands 4", "all 4"));
}

TEST_F(AsyncHTTP, ReportsTheEndOfTheCommandsWhileOtherRequestsRun)
{
    // A request for analytics is no command, so the count below is 2 although three requests were
    // started.
    Start("/slow", purpose::cAnalytics);
    Start("/ok", 8);
    Start("/ok", 8);
    EXPECT_EQ(gAsyncHTTPManager->CommandCountPending(), 2);

    // Waits for the commands alone, since "/slow" does not answer. For the same reason no "all" is
    // noted.
    test::RunUntil([] { return !gAsyncHTTPManager->IsCommandPending(8); });
    EXPECT_THAT(fEvents, ElementsAre("response 8", "response 8", "commands 8"));
    EXPECT_EQ(gAsyncHTTPManager->RequestCountPending(), 1);
}

TEST_F(AsyncHTTP, CancelledRequestsCallNobodyAndMakeRoom)
{
    const tHTTPRequestHandle lFirst = Start("/slow", 7);
    // Counting from 2 leaves one place free beside the first request. The request of type 9 takes
    // it, and type 10 is refused with an expired handle.
    for (int lCount = 2; lCount < tAsyncHTTPManager::cMaxRequests; ++lCount)
        Start("/slow", 8);
    EXPECT_FALSE(Start("/ok", 9).expired());
    EXPECT_TRUE(Start("/ok", 10).expired());
    // Four requests reach the site while the others wait their turn. Cancelling makes room, and
    // "/ok" becomes the fifth and last to arrive, so the cancelled ones that waited were not sent.
    test::RunUntil([&] { return fSite.Requests.size() == 4; });

    gAsyncHTTPManager->CancelAll(8);
    EXPECT_TRUE(gAsyncHTTPManager->Cancel(lFirst));
    // The handle no longer stands for a request, so a second cancel reports false.
    EXPECT_FALSE(gAsyncHTTPManager->Cancel(lFirst));
    test::FinishRequests();

    EXPECT_THAT(fEvents, ElementsAre("response 9", "commands 9", "all 9"));
    EXPECT_EQ(fSite.Requests.size(), 5u);
}

TEST_F(AsyncHTTP, CallsNoHandlerOfAnOwnerThatIsGone)
{
    Start("/ok", 1);
    // Renewing ends the old lifetime while the request is still under way, as when the owner is
    // destroyed.
    fOwner.Renew();
    test::FinishRequests();
    EXPECT_THAT(fEvents, testing::IsEmpty());
}

TEST(Transport, AllowsPlainHttpOnThisMachineOnly)
{
    for (const char* lSafe : {"https://cloud.example", "http://localhost:8080", "http://127.0.0.2", "http://[::1]:1"})
        EXPECT_TRUE(IsSafeAddress(QUrl(lSafe))) << lSafe;
    // "127.0.0.1.example" is a host name that merely begins like a local address, so comparing the
    // start of the text would not be enough.
    for (const char* lUnsafe : {"", "http://cloud.example", "http://127.0.0.1.example", "file:///etc/passwd"})
        EXPECT_FALSE(IsSafeAddress(QUrl(lUnsafe))) << lUnsafe;
}

} // namespace
} // namespace velkora
