#pragma once

#include "server/api/Call.h"

// What one reply may hold, and what one user may keep, so that nobody takes the service from the others.

namespace velkora::server {

/// The program reads a reply of at most 64 MiB. Each reply stays within this, which leaves room for the largest course.
inline constexpr std::int64_t cLargestReply = 48 << 20;

/// What a reply of this many bytes of data costs at most, in Base64 with its line breaks.
constexpr std::int64_t EncodedSize(std::int64_t aBytes)
{
    constexpr int cLine = 76;
    const std::int64_t lBase64 = (aBytes + 2) / 3 * 4;
    return lBase64 + lBase64 / cLine * 2;
}

/// What one user may keep of one kind: rows, and the bytes of their data and texts.
struct tQuota {
    const char* What;
    std::int64_t Rows;
    std::int64_t Bytes;
};

inline constexpr tQuota cResultQuota{"results", 100'000, std::int64_t(64) << 20};
inline constexpr tQuota cAssetQuota{"assets", 1'000, std::int64_t(64) << 20};
inline constexpr tQuota cCourseQuota{"courses", 1'000, std::int64_t(256) << 20};

/// What a whole account may keep of what it lists in one reply, which no page ends early.
inline constexpr tQuota cCourseListQuota{"courses", 5'000, 8 << 20};
inline constexpr tQuota cAssignmentQuota{"assignments", 5'000, 8 << 20};
inline constexpr tQuota cClassQuota{"classes", 1'000, 1 << 20};

/// Refuses the command, and so undoes it, when what the caller keeps of that kind has passed the limit. The query
/// answers the rows and the bytes of the user whose id is its one value.
void RequireWithinQuota(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes);
/// The same for the caller's account, whose id is the query's one value.
void RequireWithinAccountQuota(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes);

} // namespace velkora::server
