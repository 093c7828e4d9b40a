#pragma once

#include <QTcpServer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace velkora::test {

/// A web server on loopback that answers as the test says, also in ways that a real one would not. While it lives,
/// there is an HTTP manager, and the product settings name this server as the web site.
class tScriptedSite {
public:
    struct tRequest {
        QByteArray Method;
        /// With the query, still percent-encoded.
        QByteArray Target;
        QByteArray Headers;
        QByteArray Body;
    };

    struct tReply {
        QByteArray Body;
        int Status = 200;
        QByteArray ExtraHeader;
        /// The connection is dropped after so many bytes of the body.
        std::optional<int> BreakOffAfter;
        bool NeverAnswers = false;
        /// In place of the body's true length; without a length the body ends where the connection does.
        std::optional<qint64> StatedLength;
        bool StatesLength = true;
        /// The connection stays open after what was sent, as if more were to come.
        bool KeepsOpen = false;
    };

    tScriptedSite();
    ~tScriptedSite();

    QString Address(const QString& aPath = {}) const;

    /// By path, without the query. A reply of status 200 honours a range; any other path gives 404.
    std::map<QByteArray, tReply> Replies;
    /// When it gives a reply, that one goes in place of the path's.
    std::function<std::optional<tReply>(const tRequest&)> Answer;
    std::vector<tRequest> Requests;

private:
    void Serve(QTcpSocket& aSocket);

    QTcpServer fServer;
};

/// Runs the event loop until the condition holds, and fails the test when it never does.
void RunUntil(const std::function<bool()>& aCondition);
void FinishRequests();

} // namespace velkora::test
