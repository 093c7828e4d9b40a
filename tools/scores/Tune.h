#pragma once

#include "music/metre/TimeSignature.h"
#include "music/tones/Diatonic.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace velkora::scores {

// A tune as resources/scores/README.md describes it.

struct tTunePitch {
    QChar Letter; ///< A capital.
    int Alter = 0;
    int Octave = 0;
};

struct tTuneNote {
    std::optional<tTunePitch> Pitch;
    /// Without a pitch it is a rest, or else a stroke.
    bool IsRest = false;
    tNoteValueAndType Value;
    bool StartsTie = false;
    bool StopsTie = false;
    QString ChordSymbol;
    QString Dynamic;

    int Length() const { return GetLengthTicks(Value.Type, Value.Value); }
};

using tTuneBar = std::vector<tTuneNote>;

struct tTuneVoice {
    QString Name = "Melody";
    QString Clef = "treble";
    std::vector<tTuneBar> Bars;
};

struct tTune {
    QString Title;
    QString Composer;
    QString Category;
    int Signature = 0;
    QString Mode = "major";
    tTimeSignature Metre{tTimeSignatureIndex::ts4_4};
    int UnitLength = cTicksPerQuarter;
    int QuartersPerMinute = 0;
    bool Swing = false;
    std::vector<tTuneVoice> Voices;

    bool HasPickup() const;
};

/// Throws, naming the line or the tune, for whatever is not understood and for a bar of the wrong length.
std::vector<tTune> ReadTunes(const QString& aFileName);

} // namespace velkora::scores
