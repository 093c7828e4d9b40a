#pragma once

#include "library/scores/ScoreTypes.h"

#include <QString>

namespace velkora {

enum class tScoreFilterChordOption : std::uint8_t { sfcAll, sfcYes, sfcNo };

/// What the library screen searches for. An empty text asks for nothing, and so does "All" as category or composer.
struct tScoreLibFilter {
    QString Category; ///< The whole name.
    QString Title;    ///< Any part of it, in any case; likewise the composer.
    QString Composer;
    int VoiceCount = 0; ///< 0 is any.
    tScoreFilterChordOption Chords = tScoreFilterChordOption::sfcAll;
    /// Counts for `IsEmpty` only.
    bool DetectErrors = false;

    void Reset() { *this = {}; }
    bool IsEmpty() const { return *this == tScoreLibFilter{}; }
    bool ScoreMatchFilter(const tLibScore& aScore) const;
    bool operator==(const tScoreLibFilter&) const = default;
};

} // namespace velkora
