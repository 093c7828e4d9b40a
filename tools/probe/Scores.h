#pragma once

#include "library/musicxml/ScoreImport.h"

#include <QJsonArray>

namespace velkora::probe {

// What the sub-commands that deal with scores share.

struct tTimedImport : tScoreImport {
    /// Of the import alone, without writing the score stream.
    double Milliseconds = 0;
};

/// Imports a MusicXML file as the library window does. The score's voices are then read back from its stream.
/// Throws `tBadInput` when there is no such file.
tTimedImport ImportFile(const QString& aFileName);

/// `[{"title": "", "chords": false, "notes": [{"tick": 0, "length": 1680, "tone": 60}]}]`; a rest has tone -1.
QJsonArray VoicesToJson(const tVoiceListStaff& aScore);

} // namespace velkora::probe
