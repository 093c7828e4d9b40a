#pragma once

#include "Tune.h"

namespace velkora::scores {

/// Throws for a clef or a chord symbol that it does not know.
QByteArray ToMusicXml(const tTune& aTune);

} // namespace velkora::scores
