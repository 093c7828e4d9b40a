#include "server/Compression.h"
#include "server/Http.h"
#include "server/Ranges.h"
#include "server/ServerState.h"

#include "foundation/core/Lists.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace velkora::server {
namespace {

/// What packing a reply holds: the state of zlib at its fastest setting, and a block as it is and packed.
constexpr std::size_t cPackingCost = (272 << 10) + 2 * cBlockSize;
/// What unpacking a body holds while it arrives: the state of zlib and its window of 32 KiB.
constexpr std::size_t cUnpackingCost = 48 << 10;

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

/// Makes the text hold just so much, which growing it in place may double.
void Reserve(std::string& aText, std::size_t aCapacity)
{
    std::string lGrown;
    lGrown.reserve(aCapacity);
    lGrown += aText;
    aText.swap(lGrown);
}

/// What has arrived of the body, in memory and in its file.
std::uint64_t SizeOf(const tHttpRequest& aRequest)
{
    return (aRequest.BodyFile ? aRequest.BodyFile->Size() : 0) + aRequest.Body.size();
}

} // namespace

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

std::string tHttpRequest::Header(std::string_view aName) const
{
    for (const auto& [lName, lValue] : Headers)
        if (beast::iequals(lName, beast::string_view(aName.data(), aName.size())))
            return lValue;
    return {};
}

tSenderVerdict tHttpServer::tState::SenderOf(tHttpRequest& aRequest) const
{
    // The check reads the start of a body that went to its file, for a moment.
    if (aRequest.BodyFile)
        aRequest.Body = aRequest.BodyFile->Read(0, Limits.SenderWindow);
    tSenderVerdict lVerdict;
    try {
        lVerdict = CheckSender ? CheckSender(aRequest) : tSenderVerdict{};
    } catch (const std::exception&) {
        lVerdict = tSenderVerdict{.Refusal = tHttpResponse{.Status = cStatusInternalError}};
    }
    if (aRequest.BodyFile)
        Free(aRequest.Body);
    return lVerdict;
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

    // The head, read a piece at a time, so that what its buffer and its fields take is paid for as they grow.
    error_code lError;
    lLowest.expires_at(aTaken + Limits.Pace.Grace);
    while (!lParser.is_header_done()) {
        const std::size_t lRoom = std::min(cHeadPiece, Limits.Pace.MostHeadBytes + 1);
        const auto lSpace = lBuffer.prepare(lRoom);
        const std::size_t lRead = co_await aStream.async_read_some(lSpace, asio::redirect_error(use_awaitable, lError));
        if (lError)
            co_return tReceived::Lost;
        lBuffer.commit(lRead);
        // What is read past the head is counted with the body, as the parser takes it.
        const std::size_t lParsed = lParser.put(lBuffer.data(), lError);
        lBuffer.consume(lParsed);
        Places.Received(aLink, lParsed);
        if (lError == http::error::need_more)
            lError = {};
        if (lError == http::error::bad_transfer_encoding || lError == http::error::bad_content_length)
            co_return lRefuse(cStatusBadRequest, "The request states its length twice, or in two ways");
        if (lError == http::error::body_limit) {
            // A length that is stated too large is refused as any request, before its body is read.
            lFillHead();
            aRefusal = {.Status = cStatusTooLarge};
            co_return tReceived::Refused;
        }
        // Until the head has come whole, the parser keeps none of it: it holds its buffer alone. Once whole, its
        // fields are kept twice more, by the parser and by the request.
        const std::size_t lCopies = lParser.is_header_done() ? cHeadCopies : 1;
        if (lError || !aRequest.Share->GrowTo(ConnectionCost() + lCopies * lBuffer.capacity()))
            co_return tReceived::Lost;
    }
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
    if (lCoding == "gzip" || lCoding == "deflate") {
        // What unpacking holds is paid for before it is taken, as the sender's.
        if (!aRequest.Share->GrowTo(aRequest.Share->Held() + cUnpackingCost))
            co_return lRefuse(cStatusUnavailable, cBusy);
        lUnpacker.emplace(tZlib::tWay::Unpack);
    } else if (!lCoding.empty() && lCoding != "identity")
        co_return lRefuse(cStatusUnsupportedMediaType,
                          "The request's coding " + lCoding + " is not one of gzip and deflate");
    // The budget pays for what arrives, not for what is stated; but a length that the sender could never be given is
    // refused before it is read.
    const std::size_t lStated = lParser.content_length().value_or(0);
    if (lStated > Budget.MostOfOneHolder())
        co_return lRefuse(cStatusUnavailable, cBusy);
    // The sender is checked once, where its start has come; the body is the handler's to check where it came whole
    // within the window.
    bool lIsSenderSeen = false;
    bool lIsStartUnread = false;
    bool lIsPastWindow = false;
    if (beast::iequals(aRequest.Header("Expect"), "100-continue")) {
        lLowest.expires_after(cLongestPause);
        co_await asio::async_write(aStream, asio::buffer(cContinue.data(), cContinue.size()), use_awaitable);
    }

    // The body. Where the server spools, one that passes a small size goes to a file of its own as it arrives, so
    // that it holds no memory but a block while it comes.
    const std::size_t lFieldsOfHead = aRequest.Headers.size();
    bool lMaySpool = !Limits.SpoolFolder.empty();
    const std::size_t lBlockSize = Limits.SmallBody;
    std::size_t lBase = aRequest.Share->Held() + lBlockSize;
    if (!aRequest.Share->GrowTo(lBase))
        co_return lRefuse(cStatusUnavailable, cBusy);
    std::string lBlock(lBlockSize, '\0');
    // What a known sender's body that goes to its file reads in one turn beyond a block, paid for: its block and the
    // buffer that a read fills grow to a large block, so that its body comes in a few turns however many strangers'
    // bodies each take a small block in theirs.
    std::size_t lBite = 0;
    aRequest.DiskShare = std::make_shared<tBudgetShare>(Disk, aRequest.Sender, false);
    // Once the check has found the sender a stranger, each block waits for its turn behind the known senders'.
    const asio::any_io_executor lExecutor = co_await asio::this_coro::executor;
    tTurns& lTurns = TurnsOn(lExecutor);
    bool lIsStranger = false;
    while (!lParser.is_done()) {
        if (lIsStranger)
            co_await lTurns.Stranger();
        lParser.get().body().data = lBlock.data();
        lParser.get().body().size = lBlock.size();
        lLowest.expires_at(std::min(tClock::now() + cLongestPause, aTaken + Limits.Pace.TimeLeft(0ms, lReceived)));
        const std::size_t lBytes =
            co_await http::async_read_some(aStream, lBuffer, lParser, asio::redirect_error(use_awaitable, lError));
        lReceived += lBytes;
        Places.Received(aLink, lBytes);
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
            const std::size_t lFiled = aRequest.BodyFile ? aRequest.BodyFile->Size() : 0;
            if (!lUnpacker->Pass(lPiece, false, aRequest.Body,
                                 Limits.LargestBody - std::min(lFiled, Limits.LargestBody))) {
                if (SizeOf(aRequest) + cBlockSize > Limits.LargestBody)
                    co_return lRefuse(cStatusTooLarge, cTooLarge);
                co_return lRefuse(cStatusBadRequest,
                                  "The request's body is not in the coding " + lCoding + " that it states");
            }
        } else {
            if (SizeOf(aRequest) + lPiece.size() > Limits.LargestBody)
                co_return lRefuse(cStatusTooLarge, cTooLarge);
            // The body grows as it arrives, paid for before it takes the memory.
            const std::size_t lNeeded = aRequest.Body.size() + lPiece.size();
            if (lNeeded > aRequest.Body.capacity()) {
                const std::size_t lCapacity = lMaySpool
                                                  ? std::max(lNeeded, Limits.SmallBody)
                                                  : std::max(lNeeded, std::min(2 * aRequest.Body.capacity(),
                                                                               lStated ? lStated : Limits.LargestBody));
                if (!aRequest.Share->GrowTo(lBase + lCapacity))
                    co_return lRefuse(cStatusUnavailable, cBusy);
                Reserve(aRequest.Body, lCapacity);
            }
            aRequest.Body += lPiece;
        }
        if (!aRequest.Share->GrowTo(lBase + aRequest.Body.capacity()))
            co_return lRefuse(cStatusUnavailable, cBusy);
        if (lMaySpool && (aRequest.BodyFile || aRequest.Body.size() > Limits.SmallBody)) {
            if (!aRequest.DiskShare->GrowTo(SizeOf(aRequest)))
                co_return lRefuse(cStatusUnavailable, cBusy);
            if (!aRequest.BodyFile)
                aRequest.BodyFile = tSpoolFile::Make(Limits.SpoolFolder);
            if (aRequest.BodyFile && aRequest.BodyFile->Append(aRequest.Body)) {
                // What unpacked beyond a block goes back at once.
                if (aRequest.Body.capacity() > Limits.SmallBody)
                    Free(aRequest.Body);
                aRequest.Body.clear();
            } else {
                // The disk takes no more, as when it is full: the body goes on in memory, paid for as it grows, as
                // where the server does not spool, so that a store that still has room takes it.
                // Where nothing went to the file yet, as when the disk had no room for its first block, the body
                // stays as it is, and costs nothing more than a first part before its sender is checked.
                lMaySpool = false;
                if (const std::uint64_t lFiled = aRequest.BodyFile ? aRequest.BodyFile->Size() : 0; lFiled > 0) {
                    const std::size_t lWhole = static_cast<std::size_t>(lFiled) + aRequest.Body.size();
                    if (!aRequest.Share->GrowTo(lBase + aRequest.Body.capacity() + lWhole + cBlockSize))
                        co_return lRefuse(cStatusUnavailable, cBusy);
                    std::string lBody;
                    lBody.reserve(lWhole);
                    while (lBody.size() < lFiled) {
                        const std::string lPart = aRequest.BodyFile->Read(lBody.size(), cBlockSize);
                        if (lPart.empty())
                            co_return lRefuse(cStatusUnavailable, cBusy);
                        lBody += lPart;
                    }
                    lBody += aRequest.Body;
                    aRequest.Body.swap(lBody);
                    Free(lBody);
                }
                aRequest.BodyFile.reset();
                aRequest.DiskShare->SetTo(0);
                aRequest.Share->SetTo(lBase + aRequest.Body.capacity());
            }
        }
        lIsPastWindow = lIsPastWindow || (SizeOf(aRequest) > Limits.SenderWindow && !lParser.is_done());
        // A body is checked as soon as its start may have come: one in memory, so that a known sender's holds no more
        // than a first part among the strangers'; one that goes to its file, so that a known sender's is read in large
        // turns from then on. A start that has not come whole is looked at again at the window.
        const std::size_t lCheckAt =
            lIsStartUnread ? Limits.SenderWindow : std::min(Limits.SmallBody, Limits.SenderWindow);
        if (!lIsSenderSeen && SizeOf(aRequest) > lCheckAt && !lParser.is_done()) {
            std::function<tSenderVerdict()> lCheck = [this, &aRequest] { return SenderOf(aRequest); };
            const tSenderVerdict lVerdict = co_await OnPool(aRequest, lCheck);
            lIsStartUnread = lVerdict.IsStartUnread && !lIsPastWindow;
            lIsSenderSeen = !lIsStartUnread;
            aRequest.IsSenderSeen = lIsSenderSeen;
            if (lVerdict.Refusal) {
                aRefusal = *lVerdict.Refusal;
                co_return tReceived::Refused;
            }
            if (lVerdict.IsKnown && (!aRequest.Share->Know(lVerdict.User) || !aRequest.DiskShare->Know(lVerdict.User)))
                co_return lRefuse(cStatusUnavailable, cBusy);
            lIsStranger = lIsSenderSeen && !lVerdict.IsKnown;
            if (lVerdict.IsKnown)
                Places.Known(aLink);
            const std::size_t lGrown = 2 * cBlockSize - lBlockSize;
            if (lVerdict.IsKnown && lMaySpool && aRequest.Share->GrowTo(aRequest.Share->Held() + lGrown)) {
                lBite = lGrown;
                lBase += lGrown;
                lBlock.resize(cBlockSize);
                lBuffer.reserve(cBlockSize);
            }
        }
    }
    Free(lBlock);
    const bool lIsCutShort = lUnpacker && !lUnpacker->IsEnded();
    const std::size_t lUnpacking = lUnpacker ? cUnpackingCost : 0;
    lUnpacker.reset();
    aRequest.Share->SetTo(aRequest.Share->Held() - lBlockSize - lBite - lUnpacking);
    // Whole within the window, the body stays among the strangers' until its sender is known for certain: a session
    // that logged in, before it is read from its file, or a password that the handler finds right.
    lFillHead();
    if (aRequest.Headers.size() != lFieldsOfHead)
        co_return lRefuse(cStatusBadRequest, "The request's chunks end with a trailer, which the server does not take");
    if (lIsCutShort)
        co_return lRefuse(cStatusBadRequest, "The request's body in the coding " + lCoding + " is cut short");
    if (!Places.Arrived(aLink))
        co_return tReceived::Lost;
    co_return tReceived::Whole;
}

template <class tStream>
awaitable<void> tHttpServer::tState::Reply(tStream& aStream, const tHttpRequest& aRequest, tHttpResponse& aResponse)
{
    auto& lLowest = beast::get_lowest_layer(aStream);
    QFile lFile(aResponse.File);
    bool lIsFile = !aResponse.File.isEmpty();
    std::uint64_t lFrom = 0;
    std::uint64_t lTo = aResponse.Spooled ? aResponse.Spooled->Size() : aResponse.Body.size();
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

    // Compressed where it pays: a body of text, not too small, whose first block shrinks, and where the budget has room
    // for what packing holds while the client takes it.
    std::optional<tZlib> lPacker;
    std::string lFirst;
    std::string_view lFirstBlock;
    if (!lIsHead && aResponse.Status == cStatusOk && lSource.Left() >= cLeastToCompress
        && IsCompressible(aResponse.ContentType) && Accepts(aRequest.Header("Accept-Encoding"), "gzip")
        && aRequest.Share && aRequest.Share->GrowTo(aRequest.Share->Held() + cPackingCost)) {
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

// The two kinds of connection, without and with TLS.
template awaitable<tHttpServer::tState::tReceived>
tHttpServer::tState::Receive(tPlainStream&, tHttpRequest&, tHttpResponse&, tClock::time_point, tLink&);
template awaitable<tHttpServer::tState::tReceived>
tHttpServer::tState::Receive(tTlsStream&, tHttpRequest&, tHttpResponse&, tClock::time_point, tLink&);
template awaitable<void> tHttpServer::tState::Reply(tPlainStream&, const tHttpRequest&, tHttpResponse&);
template awaitable<void> tHttpServer::tState::Reply(tTlsStream&, const tHttpRequest&, tHttpResponse&);

} // namespace velkora::server
