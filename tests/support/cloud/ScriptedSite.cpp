/*
 * Runs a small HTTP server within the test's own event loop. Data arriving on a socket leads to
 * Serve, which waits for a complete request, records it, picks a reply and writes it with whatever
 * defects the reply asks for. Nothing is served unless events are processed, which is what
 * RunUntil does while it waits.
 */
#include "support/cloud/ScriptedSite.h"

#include "cloud/http/AsyncHTTP.h"
#include "foundation/settings/ProductSettings.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace velkora::test {
namespace {

// Gives 0 when the header is absent, so a request without Content-Length counts as complete once
// its headers are.
int NumberAfter(const QByteArray& aHeaders, const QString& aLead)
{
    const QRegularExpression lPattern(aLead + "(\\d+)", QRegularExpression::CaseInsensitiveOption);
    return lPattern.match(QString::fromLatin1(aHeaders)).captured(1).toInt();
}

/// None until the whole request has arrived.
std::optional<tScriptedSite::tRequest> TakeRequest(QTcpSocket& aSocket)
{
    const QByteArray cBlankLine = "\r\n\r\n";
    // Peeking leaves a partial request in the socket, so the next readyRead sees it again from its
    // start.
    const QByteArray lBytes = aSocket.peek(aSocket.bytesAvailable());
    const qsizetype lHeaderSize = lBytes.indexOf(cBlankLine);
    if (lHeaderSize < 0)
        return std::nullopt;
    const QByteArray lHeaders = lBytes.first(lHeaderSize);
    const QByteArray lBody = lBytes.mid(lHeaderSize + cBlankLine.size());
    if (lBody.size() < NumberAfter(lHeaders, "Content-Length: "))
        return std::nullopt;
    aSocket.skip(lBytes.size());
    // For "GET /a?b=1 HTTP/1.1" the first two words are the method and the target.
    const QList<QByteArray> lWords = lHeaders.split(' ');
    return tScriptedSite::tRequest{lWords.value(0), lWords.value(1), lHeaders, lBody};
}

} // namespace

tScriptedSite::tScriptedSite()
{
    EXPECT_TRUE(fServer.listen(QHostAddress::LocalHost));
    QObject::connect(&fServer, &QTcpServer::newConnection, &fServer, [this] {
        // One signal may stand for several connections, so the queue is emptied.
        while (QTcpSocket* lSocket = fServer.nextPendingConnection())
            QObject::connect(lSocket, &QTcpSocket::readyRead, lSocket, [this, lSocket] { Serve(*lSocket); });
    });
    gProductSettings.SetValue("WebSite", Address());
    gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
}

tScriptedSite::~tScriptedSite()
{
    // The manager goes before the server, which is a member and is destroyed after this body.
    gAsyncHTTPManager.reset();
}

QString tScriptedSite::Address(const QString& aPath) const
{
    return QString("http://127.0.0.1:%1").arg(fServer.serverPort()) + aPath;
}

void tScriptedSite::Serve(QTcpSocket& aSocket)
{
    const auto lRequest = TakeRequest(aSocket);
    if (!lRequest)
        return;
    // Recorded before the reply is chosen, so requests that get no answer are listed too.
    Requests.push_back(*lRequest);

    const auto lFound = Replies.find(lRequest->Target.split('?').first());
    tReply lReply = lFound != Replies.end() ? lFound->second : tReply{.Body = "Not here", .Status = 404};
    if (std::optional<tReply> lAnswer = Answer ? Answer(*lRequest) : std::nullopt)
        lReply = *lAnswer;
    if (lReply.NeverAnswers)
        return;
    // The end of a range is ignored: "bytes=100-" on a body of 250 bytes sends the last 150 with
    // status 206. A start of 0 gives the plain reply.
    if (const int lFrom = NumberAfter(lRequest->Headers, "Range: bytes="); lFrom > 0 && lReply.Status == 200) {
        lReply.Status = 206;
        lReply.Body.remove(0, lFrom);
    }
    // Computed after the range is cut, so it matches what remains. BreakOffAfter does not lower
    // it: a body of 10 broken off after 4 still states 10.
    const QByteArray lLength =
        "Content-Length: " + QByteArray::number(lReply.StatedLength.value_or(lReply.Body.size())) + "\r\n";
    aSocket.write("HTTP/1.1 " + QByteArray::number(lReply.Status) + " Scripted\r\nConnection: close\r\n"
                  + lReply.ExtraHeader + (lReply.StatesLength ? lLength : QByteArray()) + "\r\n");
    aSocket.write(lReply.Body.left(lReply.BreakOffAfter.value_or(lReply.Body.size())));
    // Qt sends the bytes still waiting to be written before it closes the connection.
    if (!lReply.KeepsOpen)
        aSocket.disconnectFromHost();
}

void RunUntil(const std::function<bool()>& aCondition)
{
    constexpr int cGiveUpAfterMs = 120'000;
    // A failed assertion leaves just this function, so the caller goes on after it.
    ASSERT_TRUE(QTest::qWaitFor(aCondition, cGiveUpAfterMs));
}

void FinishRequests()
{
    RunUntil([] { return gAsyncHTTPManager->RequestCount() == 0; });
}

} // namespace velkora::test
