#include "server/Connections.h"

#include "server/Addresses.h"

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "foundation/platform/System.h"

#include <QFile>

#include <sys/resource.h>

#include <charconv>
#include <limits>
#include <list>
#include <ranges>

// Boost 1.74 looks for clang's coroutines only in the experimental header, which the GNU library does not have.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#endif
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <zlib.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace velkora::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using boost::system::error_code;
using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

/// The longest pause between two bytes of a request, and the longest wait for the client to take a block of a reply.
constexpr auto cLongestPause = 5s;
/// After a reply to a request whose body was not read, so that the client sees the reply before the connection ends.
constexpr auto cLingering = 1s;
constexpr std::size_t cBlockSize = 64 << 10;
/// A reply smaller than this, or one whose first block would not shrink by a tenth, is sent as it is.
constexpr std::size_t cLeastToCompress = 1 << 10;
constexpr double cShrinkThatPays = 0.9;
/// The connections' threads: they never wait, but compress and encrypt.
constexpr unsigned cMostNetworkThreads = 4;
constexpr std::size_t cLeastHandlerThreads = 16;
/// A request that held this much hands the memory back to the system when it ends.
constexpr std::size_t cLargeRequest = 4 << 20;
constexpr auto cAcceptRetry = 50ms;
/// The file handles that the server keeps for other than connections: the database and its readers, files of the
/// site, logs.
constexpr rlim_t cHandlesOfTheServer = 256;

constexpr std::string_view cContinue = "HTTP/1.1 100 Continue\r\n\r\n";
/// Its last two bytes end every chunk.
constexpr std::string_view cLastChunk = "0\r\n\r\n";
constexpr char cTooLarge[] = "The request is larger than 32 MiB";
constexpr char cBusy[] = "The server is busy with other large requests; try again soon";

constexpr int cStatusOk = 200;
constexpr int cStatusPartial = 206;
constexpr int cStatusBadRequest = 400;
constexpr int cStatusNotFound = 404;
constexpr int cStatusTooLarge = 413;
constexpr int cStatusUnsupportedMediaType = 415;
constexpr int cStatusRangeNotSatisfiable = 416;
constexpr int cStatusInternalError = 500;
constexpr int cStatusUnavailable = 503;

/// Frees what the text holds, which assigning an empty text would keep.
void Free(std::string& aText)
{
    std::string().swap(aText);
}

std::string Lowered(std::string_view aText)
{
    std::string lLowered(aText);
    std::ranges::transform(lLowered, lLowered.begin(), [](unsigned char aChar) { return std::tolower(aChar); });
    return lLowered;
}

/// The escapes of a path undone; one that is malformed stays as it is.
std::string Unescaped(std::string_view aPath)
{
    std::string lPath;
    for (std::size_t lAt = 0; lAt < aPath.size(); ++lAt) {
        if (aPath[lAt] == '%' && lAt + 2 < aPath.size() && std::isxdigit(static_cast<unsigned char>(aPath[lAt + 1]))
            && std::isxdigit(static_cast<unsigned char>(aPath[lAt + 2]))) {
            lPath += static_cast<char>(std::stoi(std::string(aPath.substr(lAt + 1, 2)), nullptr, 16));
            lAt += 2;
        } else
            lPath += aPath[lAt];
    }
    return lPath;
}

/// The path of a request's target, without its query. A target in absolute form, as a client sends it to a proxy,
/// also names a host, which the server passes over as it does the Host header: it serves one site, under whatever
/// name it is reached, and fetches nothing from another.
std::string_view PathOf(std::string_view aTarget)
{
    const std::string_view lTarget = aTarget.substr(0, aTarget.find('?'));
    const std::size_t lAuthority = lTarget.find("://");
    if (lTarget.starts_with('/') || lAuthority == std::string_view::npos
        || !IsAnyOf(Lowered(lTarget.substr(0, lAuthority)), "http", "https"))
        return lTarget;
    const std::size_t lPath = lTarget.find('/', lAuthority + 3);
    return lPath == std::string_view::npos ? "/" : lTarget.substr(lPath);
}

/// Whether a list such as that of Accept-Encoding names the token, and not with a weight of 0.
bool Accepts(std::string_view aList, std::string_view aToken)
{
    for (std::size_t lStart = 0; lStart <= aList.size();) {
        const std::size_t lEnd = std::min(aList.find(',', lStart), aList.size());
        std::string lItem = Lowered(aList.substr(lStart, lEnd - lStart));
        lStart = lEnd + 1;
        std::erase(lItem, ' ');
        std::erase(lItem, '\t');
        const std::string_view lName = std::string_view(lItem).substr(0, lItem.find(';'));
        if (lName == aToken)
            return lItem.find(";q=0") == std::string::npos || lItem.find_first_of("123456789") != std::string::npos;
    }
    return false;
}

bool IsCompressible(std::string_view aContentType)
{
    const std::string lType = Lowered(aContentType.substr(0, aContentType.find(';')));
    return lType.starts_with("text/") || lType.ends_with("/xml") || lType.ends_with("+xml")
           || lType == "application/json";
}

/// Packs or unpacks a stream in pieces, with zlib.
class tZlib {
public:
    enum class tWay : std::uint8_t { Pack, Unpack };

    explicit tZlib(tWay aWay)
        : fWay(aWay)
    {
        // Packing at the fastest setting, as gzip; unpacking gzip or zlib, whichever it finds.
        fIsValid = (aWay == tWay::Pack ? deflateInit2(&fStream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                                       : inflateInit2(&fStream, 15 + 32))
                   == Z_OK;
    }
    ~tZlib()
    {
        if (fIsValid)
            fWay == tWay::Pack ? deflateEnd(&fStream) : inflateEnd(&fStream);
    }
    tZlib(const tZlib&) = delete;
    tZlib& operator=(const tZlib&) = delete;

    /// Appends what `aBytes` gives to `aOut`, flushed so that it can be sent, and ended when `aIsLast`. False when the
    /// bytes are not of the coding, or when `aOut` would grow past `aLargest`.
    bool Pass(std::string_view aBytes, bool aIsLast, std::string& aOut, std::size_t aLargest = SIZE_MAX)
    {
        if (!fIsValid || fIsEnded)
            return fIsValid && aBytes.empty();
        fStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aBytes.data()));
        fStream.avail_in = static_cast<uInt>(aBytes.size());
        std::array<char, cBlockSize> lBlock{};
        for (;;) {
            fStream.next_out = reinterpret_cast<Bytef*>(lBlock.data());
            fStream.avail_out = lBlock.size();
            const int lResult = fWay == tWay::Pack ? deflate(&fStream, aIsLast ? Z_FINISH : Z_SYNC_FLUSH)
                                                   : inflate(&fStream, Z_NO_FLUSH);
            const std::size_t lMade = lBlock.size() - fStream.avail_out;
            if (aOut.size() + lMade > aLargest)
                return false;
            aOut.append(lBlock.data(), lMade);
            if (lResult == Z_STREAM_END) {
                fIsEnded = true;
                return fStream.avail_in == 0;
            }
            if (lResult != Z_OK && lResult != Z_BUF_ERROR)
                return false;
            if (fStream.avail_in == 0 && fStream.avail_out != 0)
                return true;
        }
    }

    bool IsEnded() const { return fIsEnded; }

private:
    tWay fWay;
    z_stream fStream{};
    bool fIsValid = false;
    bool fIsEnded = false;
};

/// Each connection takes a file handle, and a server may use all that it is allowed. Where that is less than the
/// connections that it would take, it takes fewer, so that when they run short an idle one still gives way.
tHttpLimits WithinTheFileHandles(tHttpLimits aLimits)
{
    rlimit lLimit{};
    if (getrlimit(RLIMIT_NOFILE, &lLimit) != 0)
        return aLimits;
    if (lLimit.rlim_cur < lLimit.rlim_max) {
        lLimit.rlim_cur = lLimit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lLimit);
        getrlimit(RLIMIT_NOFILE, &lLimit);
    }
    const rlim_t lUsable = lLimit.rlim_cur > cHandlesOfTheServer ? lLimit.rlim_cur - cHandlesOfTheServer : 1;
    aLimits.MostInAll = std::min<std::size_t>(aLimits.MostInAll, lUsable);
    return aLimits;
}

/// The single range of a `Range: bytes=` header, of a file of `aSize`: the whole file for a header that is missing,
/// speaks of other units or asks for several ranges; none where the range holds no byte of the file or cannot be read.
std::optional<std::pair<std::uint64_t, std::uint64_t>> RangeOf(std::string_view aHeader, std::uint64_t aSize)
{
    const std::pair<std::uint64_t, std::uint64_t> lWhole{0, aSize};
    if (!aHeader.starts_with("bytes=") || aHeader.find(',') != std::string_view::npos)
        return lWhole;
    const std::string_view lSpec = aHeader.substr(6);
    const std::size_t lDash = lSpec.find('-');
    if (lDash == std::string_view::npos)
        return lWhole;
    // Each position is digits or left out. One past any file's end stands for that end.
    bool lIsReadable = true;
    const auto lNumber = [&](std::string_view aText) -> std::optional<std::uint64_t> {
        std::uint64_t lValue = 0;
        const auto [lEnd, lError] = std::from_chars(aText.data(), aText.data() + aText.size(), lValue);
        if (aText.empty())
            return std::nullopt;
        lIsReadable = lIsReadable && lEnd == aText.data() + aText.size();
        return lError == std::errc::result_out_of_range ? std::numeric_limits<std::uint64_t>::max() : lValue;
    };
    const auto lFirst = lNumber(lSpec.substr(0, lDash));
    const auto lLast = lNumber(lSpec.substr(lDash + 1));
    if (!lIsReadable)
        return std::nullopt;
    // The last bytes, "-500", of which there are none in "-0".
    if (!lFirst && lLast && *lLast > 0)
        return std::pair(aSize - std::min(*lLast, aSize), aSize);
    if (!lFirst || *lFirst >= aSize || (lLast && *lLast < *lFirst))
        return std::nullopt;
    return std::pair(*lFirst, lLast ? std::min(*lLast, aSize - 1) + 1 : aSize);
}

/// A reply's body in blocks, from memory or from a file.
class tBodySource {
public:
    tBodySource(const tHttpResponse& aResponse, std::uint64_t aFrom, std::uint64_t aTo, QFile* aFile)
        : fResponse(aResponse)
        , fAt(aFrom)
        , fTo(aTo)
        , fFile(aFile)
    {
    }

    std::uint64_t Left() const { return fTo - fAt; }

    /// The next block, empty at the end or when the file cannot be read.
    std::string_view Next()
    {
        const std::size_t lSize = static_cast<std::size_t>(std::min<std::uint64_t>(Left(), cBlockSize));
        std::string_view lBlock;
        if (!fFile)
            lBlock = std::string_view(fResponse.Body).substr(fAt, lSize);
        else if (fFile->seek(static_cast<qint64>(fAt))) {
            fScratch.resize(lSize);
            const qint64 lRead = fFile->read(fScratch.data(), static_cast<qint64>(lSize));
            lBlock = std::string_view(fScratch.data(), static_cast<std::size_t>(std::max<qint64>(lRead, 0)));
        }
        fAt += lBlock.size();
        return lBlock;
    }

private:
    const tHttpResponse& fResponse;
    std::uint64_t fAt;
    std::uint64_t fTo;
    QFile* fFile;
    std::string fScratch;
};

} // namespace

tArrivalPace::tDuration tArrivalPace::TimeLeft(tDuration aElapsed, std::uint64_t aReceived) const
{
    const auto lEarned = tDuration(static_cast<tDuration::rep>(aReceived * 1000 / LeastBytesPerSecond));
    return std::max(std::min(Grace + lEarned, Longest) - aElapsed, tDuration::zero());
}

tFairPool::tFairPool(std::size_t aThreads)
{
    for (std::size_t lThread = 0; lThread < aThreads; ++lThread)
        fThreads.emplace_back(&tFairPool::Work, this);
}

tFairPool::~tFairPool()
{
    Shutdown();
}

void tFairPool::Run(const std::string& aSender, std::function<void()> aTask, const std::string& aStrand)
{
    {
        const std::scoped_lock lLock(fLock);
        if (fIsShutDown)
            return;
        fTasks[aSender].push_back({aStrand, std::move(aTask)});
        Ready(aSender);
    }
    fWoken.notify_one();
}

void tFairPool::Shutdown()
{
    std::map<std::string, std::deque<tTask>> lDropped;
    {
        const std::scoped_lock lLock(fLock);
        fIsShutDown = true;
        lDropped = std::move(fTasks);
        fTasks.clear();
        fTurns.clear();
    }
    fWoken.notify_all();
    for (std::thread& lThread : fThreads)
        if (lThread.joinable())
            lThread.join();
    fThreads.clear();
}

std::deque<tFairPool::tTask>::iterator tFairPool::NextOf(std::deque<tTask>& aTasks, const std::string& aSender)
{
    return std::ranges::find_if(aTasks, [&](const tTask& aTask) {
        return aTask.Strand.empty() || !fRunning.contains({aSender, aTask.Strand});
    });
}

void tFairPool::Ready(const std::string& aSender)
{
    const auto lFound = fTasks.find(aSender);
    if (lFound != fTasks.end() && !fInTurn.contains(aSender)
        && NextOf(lFound->second, aSender) != lFound->second.end()) {
        fInTurn.insert(aSender);
        fTurns.push_back(aSender);
    }
}

void tFairPool::Work()
{
    std::unique_lock lLock(fLock);
    for (;;) {
        fWoken.wait(lLock, [this] { return !fTurns.empty() || fIsShutDown; });
        if (fIsShutDown)
            return;
        const std::string lSender = std::move(fTurns.front());
        fTurns.pop_front();
        fInTurn.erase(lSender);
        auto lFound = fTasks.find(lSender);
        const auto lNext = NextOf(lFound->second, lSender);
        tTask lTask = std::move(*lNext);
        lFound->second.erase(lNext);
        if (!lTask.Strand.empty())
            fRunning.insert({lSender, lTask.Strand});
        if (lFound->second.empty())
            fTasks.erase(lFound);
        else
            Ready(lSender);
        lLock.unlock();
        lTask.Work();
        // Whatever the task held goes before the lock is taken again.
        lTask.Work = nullptr;
        lLock.lock();
        if (!lTask.Strand.empty()) {
            fRunning.erase({lSender, lTask.Strand});
            Ready(lSender);
            fWoken.notify_one();
        }
    }
}

std::string tHttpRequest::Header(std::string_view aName) const
{
    for (const auto& [lName, lValue] : Headers)
        if (beast::iequals(lName, beast::string_view(aName.data(), aName.size())))
            return lValue;
    return {};
}

struct tHttpServer::tState {
    struct tLink;
    using tLinks = std::list<std::shared_ptr<tLink>>;
    /// Where a connection's request stands: nothing of it or held back, its head, or all of it, or the connection is
    /// closed.
    enum class tStage : std::uint8_t { Idle, Unfinished, Kept };

    /// One connection's place among those of its address and in all. Until its request has come whole, and while the
    /// request is held back, it gives its place to a new connection when places run short: first one that has sent no
    /// head or is held back, the one that waited longest, and where there is none, one whose body has not come, the
    /// one that came last, so that an upload that came before goes on. A request is held back only for the time that
    /// the wrong passwords before it earned: so guesses held back behind a school's address cannot keep its class out.
    /// One that is closed for another is not handled again, and its sender gains nothing by sending it again, for it
    /// waits as long as before.
    struct tLink : std::enable_shared_from_this<tLink> {
        tLink(std::string aAddress, asio::any_io_executor aExecutor)
            : Address(std::move(aAddress))
            , Executor(std::move(aExecutor))
        {
        }

        const std::string Address;
        const asio::any_io_executor Executor;
        // Under the count's lock:
        bool IsCounted = true;
        tStage Stage = tStage::Idle;
        tLinks::iterator InAll;
        tLinks::iterator OfAddress;
        // On the connection's own thread:
        beast::tcp_stream* Stream = nullptr;
        /// The timer that a request held back waits on.
        asio::steady_timer* Hold = nullptr;
        bool IsClosed = false;
    };

    /// Gives the place back when the connection ends.
    class tSlot {
    public:
        tSlot(tState& aState, std::shared_ptr<tLink> aLink)
            : fState(aState)
            , fLink(std::move(aLink))
        {
        }
        ~tSlot()
        {
            const std::scoped_lock lLock(fState.CountLock);
            fState.Release(*fLink);
        }
        tSlot(const tSlot&) = delete;
        tSlot& operator=(const tSlot&) = delete;

    private:
        tState& fState;
        std::shared_ptr<tLink> fLink;
    };

    tState(tHttpLimits aLimits, tHeadCheck aCheckHead, tHttpHandler aHandle, tFramingRefusal aRefuse,
           tSenderCheck aCheckSender, tStrandOf aStrandOf)
        : Limits(aLimits)
        , CheckHead(std::move(aCheckHead))
        , Handle(std::move(aHandle))
        , Refuse(std::move(aRefuse))
        , CheckSender(std::move(aCheckSender))
        , StrandOf(std::move(aStrandOf))
        , Budget(aLimits.Budget)
        , Pool(aLimits.Threads ? aLimits.Threads
                               : std::max(static_cast<std::size_t>(2 * OSUsableCores()), cLeastHandlerThreads))
    {
    }

    /// None when the address, or the server, has as many connections as it may, and none of them is idle.
    std::shared_ptr<tLink> TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor)
    {
        const std::scoped_lock lLock(CountLock);
        if (OfAddress[aAddress] >= Limits.MostOfOneAddress && !CloseOldest(IdleOf[aAddress])
            && !CloseNewest(UnfinishedOf[aAddress])) {
            Forget(aAddress);
            return nullptr;
        }
        if (InAll >= Limits.MostInAll && !CloseOldest(Idle) && !CloseNewest(Unfinished)) {
            Forget(aAddress);
            return nullptr;
        }
        auto lLink = std::make_shared<tLink>(aAddress, aExecutor);
        ++InAll;
        ++OfAddress[aAddress];
        lLink->InAll = Idle.insert(Idle.end(), lLink);
        lLink->OfAddress = IdleOf[aAddress].insert(IdleOf[aAddress].end(), lLink);
        return lLink;
    }

    /// The request's head has come: the connection gives way only where none has sent nothing.
    void Busy(tLink& aLink)
    {
        const std::scoped_lock lLock(CountLock);
        if (aLink.Stage != tStage::Idle)
            return;
        const std::shared_ptr<tLink> lLink = *aLink.InAll;
        Keep(aLink);
        aLink.Stage = tStage::Unfinished;
        aLink.InAll = Unfinished.insert(Unfinished.end(), lLink);
        aLink.OfAddress = UnfinishedOf[aLink.Address].insert(UnfinishedOf[aLink.Address].end(), lLink);
    }

    /// The whole request has come, or is handled again after it was held back: the connection keeps its place.
    /// False when it gave its place away meanwhile.
    bool Arrived(tLink& aLink)
    {
        const std::scoped_lock lLock(CountLock);
        Keep(aLink);
        return aLink.IsCounted;
    }

    /// The request is held back: the connection gives way again, as one that began to wait now. False when it gave
    /// its place away already.
    bool HeldBack(tLink& aLink)
    {
        const std::scoped_lock lLock(CountLock);
        if (!aLink.IsCounted)
            return false;
        if (aLink.Stage == tStage::Kept) {
            aLink.Stage = tStage::Idle;
            aLink.InAll = Idle.insert(Idle.end(), aLink.shared_from_this());
            aLink.OfAddress = IdleOf[aLink.Address].insert(IdleOf[aLink.Address].end(), aLink.shared_from_this());
        }
        return true;
    }

    /// Under the count's lock, as all that follows: the connection no longer gives way.
    void Keep(tLink& aLink)
    {
        if (aLink.Stage == tStage::Kept)
            return;
        const bool lIsIdle = aLink.Stage == tStage::Idle;
        (lIsIdle ? Idle : Unfinished).erase(aLink.InAll);
        (lIsIdle ? IdleOf : UnfinishedOf)[aLink.Address].erase(aLink.OfAddress);
        aLink.Stage = tStage::Kept;
    }

    void Release(tLink& aLink)
    {
        Keep(aLink);
        if (!aLink.IsCounted)
            return;
        aLink.IsCounted = false;
        --InAll;
        --OfAddress[aLink.Address];
        Forget(aLink.Address);
    }

    void Forget(const std::string& aAddress)
    {
        if (OfAddress[aAddress] == 0)
            OfAddress.erase(aAddress);
        if (IdleOf[aAddress].empty())
            IdleOf.erase(aAddress);
        if (UnfinishedOf[aAddress].empty())
            UnfinishedOf.erase(aAddress);
    }

    /// Closes the connection that came first, or last, of those that may give way, on its own thread, and takes its
    /// place at once. False when there is none.
    bool CloseOldest(tLinks& aLinks) { return !aLinks.empty() && Close(aLinks.front()); }
    bool CloseNewest(tLinks& aLinks) { return !aLinks.empty() && Close(aLinks.back()); }

    bool Close(std::shared_ptr<tLink> aLink)
    {
        std::shared_ptr<tLink> lLink = std::move(aLink);
        Release(*lLink);
        asio::post(lLink->Executor, [lLink] {
            lLink->IsClosed = true;
            if (lLink->Stream)
                lLink->Stream->close();
            if (lLink->Hold)
                lLink->Hold->cancel();
        });
        return true;
    }

    enum class tReceived : std::uint8_t { Whole, Refused, Lost };

    static std::vector<std::unique_ptr<asio::io_context>> MakeIos()
    {
        std::vector<std::unique_ptr<asio::io_context>> lIos;
        const unsigned lThreads = std::min(static_cast<unsigned>(OSUsableCores()), cMostNetworkThreads);
        for (unsigned lIo = 0; lIo < lThreads; ++lIo)
            lIos.push_back(std::make_unique<asio::io_context>(1));
        return lIos;
    }

    awaitable<void> Accept();
    /// Reads a request whole, or the refusal that it gets.
    template <class tStream>
    awaitable<tReceived> Receive(tStream& aStream, tHttpRequest& aRequest, tHttpResponse& aRefusal,
                                 tClock::time_point aTaken, tLink& aLink);
    template <class tStream>
    awaitable<void> Converse(tStream& aStream, tLink& aLink, tClock::time_point aTaken);
    /// A block, as it is or as a chunk.
    template <class tStream>
    awaitable<void> Send(tStream& aStream, std::string_view aBytes, bool aIsChunk);
    template <class tStream>
    awaitable<void> Reply(tStream& aStream, const tHttpRequest& aRequest, tHttpResponse& aResponse);
    /// Runs the work on the pool, in the turn of the request's sender.
    template <class tResult>
    awaitable<tResult> OnPool(tHttpRequest& aRequest, std::function<tResult()>& aWork);
    awaitable<tHttpResponse> Handled(tHttpRequest& aRequest);
    awaitable<void> Serve(tcp::socket aSocket, std::shared_ptr<tLink> aLink);

    const tHttpLimits Limits;
    const tHeadCheck CheckHead;
    const tHttpHandler Handle;
    const tFramingRefusal Refuse;
    const tSenderCheck CheckSender;
    const tStrandOf StrandOf;
    tMemoryBudget Budget;
    std::mutex CountLock;
    std::map<std::string, std::size_t> OfAddress;
    std::size_t InAll = 0;
    /// The connections that sent no head, and those whose body has not come whole, in the order that they came.
    tLinks Idle;
    std::map<std::string, tLinks> IdleOf;
    tLinks Unfinished;
    std::map<std::string, tLinks> UnfinishedOf;
    /// Each of the network's threads runs one, and a connection stays on one: so nothing that serves it runs at the
    /// same time, and it needs no strand.
    std::vector<std::unique_ptr<asio::io_context>> Ios = MakeIos();
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> KeptRunning;
    std::size_t NextIo = 0;
    std::optional<asio::ssl::context> Tls;
    tcp::acceptor Acceptor{*Ios.front()};
    tFairPool Pool;
    std::vector<std::thread> NetworkThreads;
};

awaitable<void> tHttpServer::tState::Accept()
{
    asio::steady_timer lRetry(*Ios.front());
    for (;;) {
        error_code lError;
        tcp::socket lSocket =
            co_await Acceptor.async_accept(*Ios[NextIo++ % Ios.size()], asio::redirect_error(use_awaitable, lError));
        if (lError == asio::error::operation_aborted || !Acceptor.is_open())
            co_return;
        if (lError) {
            // Out of file handles, most likely: others' connections end meanwhile.
            lRetry.expires_after(cAcceptRetry);
            co_await lRetry.async_wait(asio::redirect_error(use_awaitable, lError));
            continue;
        }
        const std::string lAddress = AddressGroup(lSocket.remote_endpoint(lError).address().to_string());
        if (lError)
            continue;
        std::shared_ptr<tLink> lLink = TakeSlot(lAddress, lSocket.get_executor());
        if (!lLink)
            continue;
        asio::co_spawn(lSocket.get_executor(), Serve(std::move(lSocket), std::move(lLink)), asio::detached);
    }
}

awaitable<void> tHttpServer::tState::Serve(tcp::socket aSocket, std::shared_ptr<tLink> aLink)
{
    const tSlot lSlot(*this, aLink);
    const auto lTaken = tClock::now();
    error_code lError;
    aSocket.set_option(tcp::no_delay(true), lError);
    beast::tcp_stream lStream(std::move(aSocket));
    asio::steady_timer lHold(lStream.get_executor());
    if (aLink->IsClosed)
        co_return;
    aLink->Stream = &lStream;
    aLink->Hold = &lHold;
    try {
        if (!Tls)
            co_await Converse(lStream, *aLink, lTaken);
        else {
            asio::ssl::stream<beast::tcp_stream&> lTls(lStream, *Tls);
            lStream.expires_at(lTaken + Limits.Pace.Grace);
            co_await lTls.async_handshake(asio::ssl::stream_base::server, use_awaitable);
            co_await Converse(lTls, *aLink, lTaken);
            lStream.expires_after(cLingering);
            co_await lTls.async_shutdown(asio::redirect_error(use_awaitable, lError));
        }
    } catch (const boost::system::system_error&) {
        // The client went, was too slow, or gave its place to another.
    }
    aLink->Stream = nullptr;
    aLink->Hold = nullptr;
    lStream.socket().shutdown(tcp::socket::shutdown_both, lError);
    lStream.close();
}

template <class tResult>
awaitable<tResult> tHttpServer::tState::OnPool(tHttpRequest& aRequest, std::function<tResult()>& aWork)
{
    auto lExecutor = co_await asio::this_coro::executor;
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(tResult)>(
        [this, &aRequest, &aWork, lExecutor](auto aHandler) {
            auto lHandler = std::make_shared<decltype(aHandler)>(std::move(aHandler));
            Pool.Run(
                aRequest.Sender,
                [lExecutor, lHandler, lWork = std::move(aWork)] {
                    tResult lResult = lWork();
                    asio::post(lExecutor,
                               [lHandler, lResult = std::move(lResult)]() mutable { (*lHandler)(std::move(lResult)); });
                },
                aRequest.Strand);
        },
        use_awaitable);
}

awaitable<tHttpResponse> tHttpServer::tState::Handled(tHttpRequest& aRequest)
{
    std::function<tHttpResponse()> lHandle = [this, &aRequest] {
        tHttpResponse lResponse;
        try {
            lResponse = Handle(aRequest);
        } catch (const std::exception&) {
            lResponse = {.Status = cStatusInternalError};
        }
        if (lResponse.HoldBack > 0ms || !aRequest.Share)
            return lResponse;
        // Before the budget can be taken again, what the request held goes back to the system. From now on the share
        // holds the reply, until it is sent or the connection closes; a handler pays for a large one as it builds it.
        Free(aRequest.Body);
        if (aRequest.Share->Held() >= cLargeRequest)
            ReleaseFreedMemory();
        if (!aRequest.Share->SetTo(lResponse.Body.capacity())) {
            lResponse = Refuse(aRequest, cStatusUnavailable, cBusy);
            aRequest.Share->SetTo(lResponse.Body.capacity());
        }
        return lResponse;
    };
    co_return co_await OnPool(aRequest, lHandle);
}

template <class tStream>
awaitable<tHttpServer::tState::tReceived> tHttpServer::tState::Receive(tStream& aStream, tHttpRequest& aRequest,
                                                                       tHttpResponse& aRefusal,
                                                                       tClock::time_point aTaken, tLink& aLink)
{
    // No coroutine here takes a temporary or a lambda of its own: this compiler may destroy those twice.
    auto& lLowest = beast::get_lowest_layer(aStream);
    beast::flat_buffer lBuffer;
    http::request_parser<http::buffer_body> lParser;
    lParser.header_limit(static_cast<std::uint32_t>(Limits.Pace.MostHeadBytes));
    lParser.body_limit(Limits.LargestBody);
    std::uint64_t lReceived = 0;
    const auto lFillHead = [&] {
        const auto& lHead = lParser.get();
        aRequest.Method = std::string(lHead.method_string());
        aRequest.Target = std::string(lHead.target());
        aRequest.Path = Unescaped(PathOf(aRequest.Target));
        aRequest.Headers.clear();
        for (const auto& lField : lHead)
            aRequest.Headers.emplace_back(lField.name_string(), lField.value());
    };
    const auto lRefuse = [&](int aStatus, const std::string& aWhy) {
        lFillHead();
        aRefusal = Refuse(aRequest, aStatus, aWhy);
        return tReceived::Refused;
    };

    // The head
    error_code lError;
    lLowest.expires_at(aTaken + Limits.Pace.Grace);
    co_await http::async_read_header(aStream, lBuffer, lParser, asio::redirect_error(use_awaitable, lError));
    if (lError == http::error::bad_transfer_encoding || lError == http::error::bad_content_length)
        co_return lRefuse(cStatusBadRequest, "The request states its length twice, or in two ways");
    if (lError == http::error::body_limit) {
        // A length that is stated too large is refused as any request, before its body is read.
        lFillHead();
        aRefusal = {.Status = cStatusTooLarge};
        co_return tReceived::Refused;
    }
    if (lError)
        co_return tReceived::Lost;
    Busy(aLink);
    lFillHead();
    // Of the transfer codings, the parser undoes chunked alone: the body of another would be taken as it came.
    if (const std::string lTransfer = Lowered(aRequest.Header("Transfer-Encoding"));
        !lTransfer.empty() && lTransfer != "chunked")
        co_return lRefuse(cStatusBadRequest, lParser.content_length()
                                                 ? "The request states its length twice, or in two ways"
                                                 : "The request's transfer coding " + lTransfer
                                                       + " is not chunked alone, the only one that the server takes");
    if (auto lRefusal = CheckHead(aRequest)) {
        aRefusal = std::move(*lRefusal);
        co_return tReceived::Refused;
    }
    const std::string lCoding = Lowered(aRequest.Header("Content-Encoding"));
    std::optional<tZlib> lUnpacker;
    if (lCoding == "gzip" || lCoding == "deflate")
        lUnpacker.emplace(tZlib::tWay::Unpack);
    else if (!lCoding.empty() && lCoding != "identity")
        co_return lRefuse(cStatusUnsupportedMediaType,
                          "The request's coding " + lCoding + " is not one of gzip and deflate");
    // The budget pays for what arrives, not for what is stated; but a length that the sender could never be given is
    // refused before it is read.
    aRequest.Share = std::make_shared<tBudgetShare>(Budget, aRequest.Sender, false);
    const std::size_t lStated = lParser.content_length().value_or(0);
    if (lStated > Budget.MostOfOneHolder())
        co_return lRefuse(cStatusUnavailable, cBusy);
    bool lIsSenderSeen = false;
    if (beast::iequals(aRequest.Header("Expect"), "100-continue")) {
        lLowest.expires_after(cLongestPause);
        co_await asio::async_write(aStream, asio::buffer(cContinue.data(), cContinue.size()), use_awaitable);
    }

    // The body
    const std::size_t lFieldsOfHead = aRequest.Headers.size();
    std::array<char, cBlockSize> lBlock{};
    while (!lParser.is_done()) {
        lParser.get().body().data = lBlock.data();
        lParser.get().body().size = lBlock.size();
        lLowest.expires_at(std::min(tClock::now() + cLongestPause, aTaken + Limits.Pace.TimeLeft(0ms, lReceived)));
        lReceived +=
            co_await http::async_read_some(aStream, lBuffer, lParser, asio::redirect_error(use_awaitable, lError));
        if (lError == http::error::need_buffer)
            lError = {};
        if (lError == http::error::body_limit)
            co_return lRefuse(cStatusTooLarge, cTooLarge);
        if (lError == http::error::bad_chunk || lError == http::error::bad_chunk_extension)
            co_return lRefuse(cStatusBadRequest, "The request's chunks are malformed");
        if (lError)
            co_return tReceived::Lost;
        const std::string_view lPiece(lBlock.data(), lBlock.size() - lParser.get().body().size);
        if (lUnpacker) {
            if (!lUnpacker->Pass(lPiece, false, aRequest.Body, Limits.LargestBody)) {
                if (aRequest.Body.size() + cBlockSize > Limits.LargestBody)
                    co_return lRefuse(cStatusTooLarge, cTooLarge);
                co_return lRefuse(cStatusBadRequest,
                                  "The request's body is not in the coding " + lCoding + " that it states");
            }
        } else {
            const std::size_t lSize = aRequest.Body.size() + lPiece.size();
            if (lSize > Limits.LargestBody)
                co_return lRefuse(cStatusTooLarge, cTooLarge);
            // The body grows as it arrives, paid for before it takes the memory.
            if (lSize > aRequest.Body.capacity()) {
                const std::size_t lCapacity =
                    std::max(lSize, std::min(2 * aRequest.Body.capacity(), lStated ? lStated : Limits.LargestBody));
                if (!aRequest.Share->GrowTo(lCapacity))
                    co_return lRefuse(cStatusUnavailable, cBusy);
                aRequest.Body.reserve(lCapacity);
            }
            aRequest.Body += lPiece;
        }
        if (!aRequest.Share->GrowTo(aRequest.Body.capacity()))
            co_return lRefuse(cStatusUnavailable, cBusy);
        if (!lIsSenderSeen && aRequest.Body.size() > Limits.SenderWindow && !lParser.is_done()) {
            lIsSenderSeen = true;
            std::function<tSenderVerdict()> lCheck = [this, &aRequest] {
                try {
                    return CheckSender ? CheckSender(aRequest) : tSenderVerdict{};
                } catch (const std::exception&) {
                    return tSenderVerdict{.Refusal = tHttpResponse{.Status = cStatusInternalError}};
                }
            };
            const tSenderVerdict lVerdict = co_await OnPool(aRequest, lCheck);
            if (lVerdict.Refusal) {
                aRefusal = *lVerdict.Refusal;
                co_return tReceived::Refused;
            }
            if (lVerdict.IsKnown && !aRequest.Share->Know(lVerdict.User))
                co_return lRefuse(cStatusUnavailable, cBusy);
        }
    }
    // Whole within the window: the handler knows its sender, or refuses it, before it reads more than the start.
    if (!lIsSenderSeen)
        aRequest.Share->Know();
    lFillHead();
    if (aRequest.Headers.size() != lFieldsOfHead)
        co_return lRefuse(cStatusBadRequest, "The request's chunks end with a trailer, which the server does not take");
    if (lUnpacker && !lUnpacker->IsEnded())
        co_return lRefuse(cStatusBadRequest, "The request's body in the coding " + lCoding + " is cut short");
    if (!Arrived(aLink))
        co_return tReceived::Lost;
    co_return tReceived::Whole;
}

template <class tStream>
awaitable<void> tHttpServer::tState::Converse(tStream& aStream, tLink& aLink, tClock::time_point aTaken)
{
    tHttpRequest lRequest{.Sender = aLink.Address};
    tHttpResponse lResponse;
    const tReceived lReceived = co_await Receive(aStream, lRequest, lResponse, aTaken, aLink);
    if (lReceived == tReceived::Lost)
        co_return;
    if (lReceived == tReceived::Refused) {
        // The rest of the request is read and dropped for a while, so that the client sees the refusal.
        Free(lRequest.Body);
        if (lRequest.Share)
            lRequest.Share->SetTo(lResponse.Body.capacity());
        co_await Reply(aStream, lRequest, lResponse);
        Free(lResponse.Body);
        lRequest.Share.reset();
        auto& lLowest = beast::get_lowest_layer(aStream);
        error_code lError;
        lLowest.socket().shutdown(tcp::socket::shutdown_send, lError);
        lLowest.expires_after(cLingering);
        std::array<char, cBlockSize> lDrain{};
        while (!lError)
            co_await lLowest.async_read_some(asio::buffer(lDrain), asio::redirect_error(use_awaitable, lError));
        co_return;
    }

    if (StrandOf)
        lRequest.Strand = StrandOf(lRequest);
    lResponse = co_await Handled(lRequest);
    while (lResponse.HoldBack > 0ms) {
        // Closing the connection for another cancels the wait, and the request is not handled again.
        if (!HeldBack(aLink))
            co_return;
        aLink.Hold->expires_after(lResponse.HoldBack);
        co_await aLink.Hold->async_wait(use_awaitable);
        if (!Arrived(aLink))
            co_return;
        lRequest.Waited += lResponse.HoldBack;
        lResponse = co_await Handled(lRequest);
    }
    // The reply holds its share until it is sent; where the connection closes first, both end with this frame, the
    // reply first.
    co_await Reply(aStream, lRequest, lResponse);
    Free(lResponse.Body);
    lRequest.Share.reset();
}

template <class tStream>
awaitable<void> tHttpServer::tState::Reply(tStream& aStream, const tHttpRequest& aRequest, tHttpResponse& aResponse)
{
    auto& lLowest = beast::get_lowest_layer(aStream);
    QFile lFile(aResponse.File);
    bool lIsFile = !aResponse.File.isEmpty();
    std::uint64_t lFrom = 0;
    std::uint64_t lTo = aResponse.Body.size();
    std::string lHead;
    if (lIsFile && !lFile.open(QIODevice::ReadOnly)) {
        aResponse = {.Status = cStatusNotFound};
        lIsFile = false;
        lTo = 0;
    } else if (lIsFile) {
        const auto lSize = static_cast<std::uint64_t>(lFile.size());
        lTo = lSize;
        lHead += "Accept-Ranges: bytes\r\n";
        if (const std::string lAsked = aRequest.Header("Range"); lAsked.empty()) {
        } else if (const auto lServed = RangeOf(lAsked, lSize); !lServed) {
            aResponse.Status = cStatusRangeNotSatisfiable;
            lHead += "Content-Range: bytes */" + std::to_string(lSize) + "\r\n";
            lIsFile = false;
            lTo = 0;
        } else if (lServed->first != 0 || lServed->second != lSize) {
            aResponse.Status = cStatusPartial;
            std::tie(lFrom, lTo) = *lServed;
            lHead += "Content-Range: bytes " + std::to_string(lFrom) + '-' + std::to_string(lTo - 1) + '/'
                     + std::to_string(lSize) + "\r\n";
        }
    }
    tBodySource lSource(aResponse, lFrom, lTo, lIsFile ? &lFile : nullptr);
    const bool lIsHead = aRequest.Method == "HEAD";

    // Compressed where it pays: a body of text, not too small, whose first block shrinks.
    std::optional<tZlib> lPacker;
    std::string lFirst;
    std::string_view lFirstBlock;
    if (!lIsHead && aResponse.Status == cStatusOk && lSource.Left() >= cLeastToCompress
        && IsCompressible(aResponse.ContentType) && Accepts(aRequest.Header("Accept-Encoding"), "gzip")) {
        lFirstBlock = lSource.Next();
        lPacker.emplace(tZlib::tWay::Pack);
        const bool lIsLast = lSource.Left() == 0;
        if (!lPacker->Pass(lFirstBlock, lIsLast, lFirst)
            || static_cast<double>(lFirst.size()) > cShrinkThatPays * static_cast<double>(lFirstBlock.size()))
            lPacker.reset();
    }

    lHead = "HTTP/1.1 " + std::to_string(aResponse.Status) + ' '
            + std::string(http::obsolete_reason(static_cast<http::status>(aResponse.Status))) + "\r\n" + lHead;
    if (!aResponse.ContentType.empty())
        lHead += "Content-Type: " + aResponse.ContentType + "\r\n";
    if (IsCompressible(aResponse.ContentType))
        lHead += "Vary: Accept-Encoding\r\n";
    if (lPacker)
        lHead += "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n";
    else
        lHead += "Content-Length: " + std::to_string(lSource.Left() + lFirstBlock.size()) + "\r\n";
    lHead += "Connection: close\r\n\r\n";
    lLowest.expires_after(cLongestPause);
    co_await asio::async_write(aStream, asio::buffer(lHead.data(), lHead.size()), use_awaitable);
    if (lIsHead)
        co_return;

    const bool lIsChunked = lPacker.has_value();
    if (!lIsChunked) {
        co_await Send(aStream, lFirstBlock, false);
        while (lSource.Left() > 0) {
            const std::string_view lBlock = lSource.Next();
            if (lBlock.empty())
                co_return;
            co_await Send(aStream, lBlock, false);
        }
        co_return;
    }
    // Each block is packed only once the one before was taken, so that the work ends when the client goes.
    co_await Send(aStream, lFirst, true);
    std::string lPacked;
    while (lSource.Left() > 0) {
        const std::string_view lBlock = lSource.Next();
        if (lBlock.empty())
            co_return;
        lPacked.clear();
        if (!lPacker->Pass(lBlock, lSource.Left() == 0, lPacked))
            co_return;
        co_await Send(aStream, lPacked, true);
    }
    lLowest.expires_after(cLongestPause);
    co_await asio::async_write(aStream, asio::buffer(cLastChunk.data(), cLastChunk.size()), use_awaitable);
}

template <class tStream>
awaitable<void> tHttpServer::tState::Send(tStream& aStream, std::string_view aBytes, bool aIsChunk)
{
    if (aBytes.empty())
        co_return;
    beast::get_lowest_layer(aStream).expires_after(cLongestPause);
    if (!aIsChunk) {
        co_await asio::async_write(aStream, asio::buffer(aBytes.data(), aBytes.size()), use_awaitable);
        co_return;
    }
    std::array<char, 24> lSize{};
    const int lLength = std::snprintf(lSize.data(), lSize.size(), "%zx\r\n", aBytes.size());
    const std::array<asio::const_buffer, 3> lChunk{asio::buffer(lSize.data(), static_cast<std::size_t>(lLength)),
                                                   asio::buffer(aBytes.data(), aBytes.size()),
                                                   asio::buffer(cLastChunk.data() + 3, 2)};
    co_await asio::async_write(aStream, lChunk, use_awaitable);
}

tHttpServer::tHttpServer(const QString& aCertificateFile, const QString& aKeyFile, tHttpLimits aLimits,
                         tHeadCheck aCheckHead, tHttpHandler aHandle, tFramingRefusal aRefuse,
                         tSenderCheck aCheckSender, tStrandOf aStrandOf)
    : fState(std::make_unique<tState>(WithinTheFileHandles(aLimits), std::move(aCheckHead), std::move(aHandle),
                                      std::move(aRefuse), std::move(aCheckSender), std::move(aStrandOf)))
{
    if (aCertificateFile.isEmpty())
        return;
    try {
        auto& lTls = fState->Tls.emplace(asio::ssl::context::tls_server);
        SSL_CTX_set_min_proto_version(lTls.native_handle(), TLS1_2_VERSION);
        lTls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression);
        lTls.use_certificate_chain_file(QFile::encodeName(aCertificateFile).toStdString());
        lTls.use_private_key_file(QFile::encodeName(aKeyFile).toStdString(), asio::ssl::context::pem);
    } catch (const boost::system::system_error&) {
        ERR_clear_error();
        Raise("Cannot use the certificate %s with the key %s", aCertificateFile, aKeyFile);
    }
}

tHttpServer::~tHttpServer()
{
    Stop();
}

int tHttpServer::Listen(const std::string& aAddress, int aPort)
{
    error_code lError;
    tcp::resolver lResolver(*fState->Ios.front());
    const auto lFound = lResolver.resolve(aAddress, std::to_string(aPort), tcp::resolver::passive, lError);
    if (lError || lFound.empty())
        Raise("Cannot listen on %s", QString::fromStdString(aAddress));
    auto& lAcceptor = fState->Acceptor;
    const tcp::endpoint lEndpoint = lFound.begin()->endpoint();
    lAcceptor.open(lEndpoint.protocol(), lError);
    if (!lError)
        lAcceptor.set_option(tcp::acceptor::reuse_address(true), lError);
    if (!lError)
        lAcceptor.bind(lEndpoint, lError);
    // The queue of connections not yet accepted is as long as the system allows, for a whole class at once.
    if (!lError)
        lAcceptor.listen(asio::socket_base::max_listen_connections, lError);
    if (lError)
        Raise("Cannot listen on %s port %d", QString::fromStdString(aAddress), aPort);
    const int lPort = lAcceptor.local_endpoint().port();
    asio::co_spawn(*fState->Ios.front(), fState->Accept(), asio::detached);
    for (const auto& lIo : fState->Ios) {
        fState->KeptRunning.push_back(asio::make_work_guard(*lIo));
        fState->NetworkThreads.emplace_back([&lIo = *lIo] { lIo.run(); });
    }
    return lPort;
}

void tHttpServer::Stop()
{
    if (!fState)
        return;
    for (const auto& lIo : fState->Ios)
        lIo->stop();
    for (std::thread& lThread : fState->NetworkThreads)
        lThread.join();
    fState->NetworkThreads.clear();
    fState->Pool.Shutdown();
    // Closes the connections.
    fState.reset();
}

} // namespace velkora::server
