#pragma once

#include "foundation/core/Guarded.h"

namespace velkora {

/// Holds an update bracket of a voice or a score open, so that a batch of changes is laid out once, at its end.
template <class tUpdatable>
class [[nodiscard]] tUpdateScope {
public:
    explicit tUpdateScope(tUpdatable& aUpdatable)
        : fUpdatable(aUpdatable)
    {
        fUpdatable.BeginUpdate();
    }

    ~tUpdateScope()
    {
        Guarded("tUpdateScope.EndUpdate", [this] { fUpdatable.EndUpdate(); });
    }

    tUpdateScope(const tUpdateScope&) = delete;
    tUpdateScope& operator=(const tUpdateScope&) = delete;

private:
    tUpdatable& fUpdatable;
};

} // namespace velkora
