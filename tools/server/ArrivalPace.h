#pragma once

#include <chrono>
#include <cstdint>

namespace velkora::server {

/// How fast a request must arrive, so that a client who sends a byte now and then cannot hold a connection: its
/// headers (and a TLS handshake) within a grace time, each further byte at a least rate, and the whole within a longest
/// time, so that a body that keeps just to the rate holds its memory for no longer. And how long its head may be, for
/// the parser keeps every header line in memory.
struct tArrivalPace {
    using tDuration = std::chrono::milliseconds;

    /// What the bytes received so far still allow, `aElapsed` after the connection was taken; none when it is late.
    tDuration TimeLeft(tDuration aElapsed, std::uint64_t aReceived) const;

    tDuration Grace{10'000};
    std::uint64_t LeastBytesPerSecond = 8 << 10;
    /// The program gives up on an exchange after two minutes, so a request that takes longer has nobody waiting.
    tDuration Longest{120'000};
    /// The request line and the headers, up to the blank line that ends them.
    std::uint64_t MostHeadBytes = 64 << 10;
    /// A connection's first moment, before it has had the chance to show its pace: where places run short, it does not
    /// give way before that has passed. Long beside a round trip and a busy machine's pause, short beside the grace.
    tDuration FirstMoment{1'000};
};

} // namespace velkora::server
