/*
 * Ties the global tone naming to a scope: the constructor makes and sets it, and the destructor
 * clears it.
 */
#pragma once

#include "music/keys/TonesNaming.h"

namespace velkora::test {

/// Gives a test its `gTonesNaming`.
class tScopedTonesNaming {
public:
    explicit tScopedTonesNaming(tToneNamingFileV6 aNaming = tToneNamingFileV6::tnStandard)
    {
        gTonesNaming = std::make_unique<tTonesNaming>();
        gTonesNaming->SetCurrentToneNaming(aNaming);
    }
    ~tScopedTonesNaming() { gTonesNaming.reset(); }
    // A copy would clear the global when it went, while the other still counted on it.
    tScopedTonesNaming(const tScopedTonesNaming&) = delete;
    tScopedTonesNaming& operator=(const tScopedTonesNaming&) = delete;
};

} // namespace velkora::test
