#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

/// A range of tones, both ends included.
struct tPitchRangeFileV6 {
    int8_t Lo = -1;
    int8_t Hi = -1;

    void Clear() { *this = {}; }
    bool IsSet() const { return Lo > 0 && Hi >= Lo; }
    /// A range that is not set changes nothing.
    void ExtendWithRange(tPitchRangeFileV6 aPitchRange);
    QString DebugStr() const;

    bool operator==(const tPitchRangeFileV6&) const = default;
};

} // namespace velkora
