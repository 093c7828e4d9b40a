#pragma once

#include "server/ArrivalPace.h"
#include "server/Budget.h"
#include "server/FairPool.h"
#include "server/Spool.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velkora::server {

/// A request whose head and body have arrived whole.
struct tHttpRequest {
    /// The header's value, or empty; names compare without regard to case.
    std::string Header(std::string_view aName) const;

    std::string Method;
    /// As sent, and its path with the escapes undone.
    std::string Target;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Headers;
    /// Unpacked where it came compressed. A body larger than `tHttpLimits::SmallBody` is kept in `BodyFile` as it
    /// arrives, where the server spools, and is here only while a handler or a check reads it.
    std::string Body;
    std::shared_ptr<tSpoolFile> BodyFile;
    std::string Sender;
    /// The requests of one strand of a sender are handled one at a time, in their order; empty for a request's own.
    std::string Strand;
    /// Holds what the connection costs, its head and what has arrived of the body in memory, and may grow for what
    /// the request costs further; then the reply, until it is sent or the connection closes.
    std::shared_ptr<tBudgetShare> Share;
    /// Holds the body's file, and then the reply's, of the budget of the spool.
    std::shared_ptr<tBudgetShare> DiskShare;
    /// Whether the check of senders has looked at the body's start: a body in its file that it has not is shown to it
    /// before it is read into memory for the handler.
    bool IsSenderSeen = false;
    /// How long the request was held back so far, when a handler asked for it.
    std::chrono::milliseconds Waited{0};
    /// While the request is held back, has it handled again at once, from any thread: a handler that knows what the
    /// request waits for calls it when that comes, so that the request need not ask again and again meanwhile.
    std::function<void()> Wake;
    /// What the handler keeps from one time that it handles the request to the next; it goes with the request.
    std::shared_ptr<void> Kept;
};

struct tHttpResponse {
    int Status = 200;
    std::string ContentType;
    std::string Body;
    /// In place of the body, a file, served in blocks and in the ranges that the request asks for.
    QString File;
    /// In place of the body, a file that the reply was written to, served whole in blocks.
    std::shared_ptr<tSpoolFile> Spooled;
    /// When not zero, nothing is answered yet: the request is handled again after this time, or once it is woken
    /// (`tHttpRequest::Wake`), which it waits holding no thread; meanwhile its connection is watched, and a request
    /// whose sender has gone is not handled again.
    std::chrono::milliseconds HoldBack{0};
    /// Whether the connection keeps its place while its request is held back, as one that waits for its turn among
    /// others does; else it gives way as one that has sent nothing since.
    bool KeepsItsPlace = false;
};

/// The limits of the connections, and of the requests that they carry.
struct tHttpLimits {
    tArrivalPace Pace;
    /// The connections open at once from one address, and in all: more are closed as soon as they are accepted. A
    /// school may send a whole class from one address.
    std::size_t MostOfOneAddress = 512;
    std::size_t MostInAll = 8192;
    /// The connections that wait, unread, for a place of their address or in all, in the line of their address and
    /// in all.
    std::size_t MostWaitingOfOneAddress = 256;
    std::size_t MostWaiting = 1024;
    /// The body as it arrives, and as it unpacks.
    std::size_t LargestBody = 32 << 20;
    /// What the bodies of the requests in flight, what their handlers charge to them and their replies until they
    /// are sent may take together; the requests of one address at most half of it. A reply that the handler has not
    /// paid for as it built it, and for which there is no room, is refused.
    std::size_t Budget = 256 << 20;
    /// A body whose start has not come whole when it is first shown to the check of its sender is shown again once
    /// it grows beyond this.
    std::size_t SenderWindow = 64 << 10;
    /// Where given, a folder for the bodies that pass `SmallBody`: each goes to a file of its own as it arrives, so
    /// that a slow body holds disk, not memory. The files of the requests in flight share `DiskBudget`, as the bodies
    /// in memory share `Budget`.
    std::string SpoolFolder;
    /// The body is read in blocks of this size.
    std::size_t SmallBody = 4 << 10;
    std::size_t DiskBudget = std::size_t{4} << 30;
    /// The threads that run the handlers; none means twice as many as the cores that it may run on, at least 16.
    std::size_t Threads = 0;
    /// What tells which connection has fallen furthest behind the pace, where places run short.
    std::function<std::chrono::steady_clock::time_point()> Clock = std::chrono::steady_clock::now;
};

/// What a request gets before its body is read: a refusal, or leave to read it.
using tHeadCheck = std::function<std::optional<tHttpResponse>(const tHttpRequest&)>;
/// What the first bytes of a body tell of its sender: a refusal, or whether the sender is known. Until it is, the body
/// counts among those of senders not known, which may hold only a part of the budget together.
struct tSenderVerdict {
    std::optional<tHttpResponse> Refusal;
    bool IsKnown = false;
    /// Who a known sender is: the bodies of one user, from whatever addresses, hold no more than those of one address.
    std::string User;
    /// The start of a body that stays in memory was looked at before the window, and does not tell the sender yet: it
    /// is looked at again once the body passes the window.
    bool IsStartUnread = false;
};
/// Sees a request whose body has grown beyond `tHttpLimits::SmallBody` before it was whole, on a thread of the pool,
/// and again once it passes `tHttpLimits::SenderWindow` where its start had not come whole: so a known sender's body
/// in memory holds no more of the strangers' memory than its first part, and one that goes to its file is read in
/// large turns from then on. A body that arrives whole within a block is for the handler alone.
using tSenderCheck = std::function<tSenderVerdict(const tHttpRequest&)>;
/// The strand of a request whose body has arrived, as its sender's requests of the same kind.
using tStrandOf = std::function<std::string(const tHttpRequest&)>;
/// Answers a request whose body has arrived, on a thread of the pool.
using tHttpHandler = std::function<tHttpResponse(tHttpRequest&)>;
/// Answers a request that could not be read whole: its head may be partly missing, `aStatus` is the HTTP status that
/// fits, and `aWhy` tells what was wrong.
using tFramingRefusal = std::function<tHttpResponse(const tHttpRequest&, int aStatus, const std::string& aWhy)>;

/// An HTTP/1.1 server, with TLS when a certificate is given, that serves each connection without holding a thread
/// while it waits on the network. Each connection carries one request.
class tHttpServer {
public:
    /// Throws when the certificate or its key cannot be used.
    tHttpServer(const QString& aCertificateFile, const QString& aKeyFile, tHttpLimits aLimits, tHeadCheck aCheckHead,
                tHttpHandler aHandle, tFramingRefusal aRefuse, tSenderCheck aCheckSender = {},
                tStrandOf aStrandOf = {});
    ~tHttpServer();
    tHttpServer(const tHttpServer&) = delete;
    tHttpServer& operator=(const tHttpServer&) = delete;

    /// Binds and listens; answers the port, taking a free one for 0. Throws when it cannot.
    int Listen(const std::string& aAddress, int aPort);
    /// Closes every connection, and returns once no handler runs. The server does not listen again.
    void Stop();

    /// What the server shows of how it serves its connections: how many times strangers' bodies have waited for a
    /// turn of their threads, and of the places that the network of an address holds, those whose senders were found
    /// right.
    std::size_t StrangersWaited() const;
    std::size_t KnownPlacesOf(const std::string& aAddress) const;

private:
    struct tState;
    std::unique_ptr<tState> fState;
};

} // namespace velkora::server
