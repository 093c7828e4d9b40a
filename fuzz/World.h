#pragma once

#include "users/results/ResultInfo.h"

namespace velkora::fuzz {

/// A short MusicXML score with a key, a metre, a chord symbol, a dynamic, a rest and a dotted note.
extern const char* const cSmallScore;

/// The tone naming and the tone library with their English names, made once.
void PrepareTones();

/// The user module's globals, with the local user logged in, made once. Also prepares the tones.
void PrepareUsers();

/// A result of a chord exercise of the logged-in user, begun at that time.
tResultInfo ChordResult(tDateTime aBegin, float aScore);

} // namespace velkora::fuzz
