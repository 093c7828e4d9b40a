#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NoteValue.h"
#include "music/tones/PlayType.h"

#include <QStringList>

namespace velkora {

// The pieces from which automatic titles are made.

/// "a, b & c"
QString JoinNames(const QStringList& aNames);
/// "quarter"
QString NoteValueShortStr(tNoteValue aNoteValue);
/// The names of the values in place of the format's "%s", and then ", ". Empty for an empty set.
QString GetNoteValueListStr(tNoteValueSet aSet, const QString& aFormat);
QString PlayChoiceStr(tPlayMethodFileV6 aPlayChoice);
/// The metres with the number of bars, and then a blank. Without bars, the metres alone.
QString GetTimeSignatureListStr(tTimeSignatureIndexSet aTimeSignatures, int aBarCount);

} // namespace velkora
