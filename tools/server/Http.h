#pragma once

// What the connections' files share: the network library, and the words and limits of HTTP that they use.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Boost 1.74 looks for clang's coroutines only in the experimental header, which the GNU library does not have.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#endif
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace velkora::server {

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
void Free(std::string& aText);

std::string Lowered(std::string_view aText);

} // namespace velkora::server
