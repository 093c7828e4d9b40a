#pragma once

#include "foundation/core/Exception.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velkora {

class tLibScore;
/// Libraries, references and screens share a score.
using tLibScorePtr = std::shared_ptr<tLibScore>;

/// How setups and courses name a score: the hash of its blob, and below that its time stamp in tenths of a second.
using tScoreID = std::uint64_t;
using tScoreIDList = std::vector<tScoreID>;

/// Swing as files hold it. `SwingToV5` makes one.
using tSwingPlayV5file = std::uint8_t;
inline constexpr tSwingPlayV5file cSwingEighths = 1;
inline constexpr tSwingPlayV5file cSwingSixteenths = 2;

class ESongDatabaseError : public tException {
    using tException::tException;
};

class ESongDatabaseIOError : public tException {
    using tException::tException;
};

} // namespace velkora
