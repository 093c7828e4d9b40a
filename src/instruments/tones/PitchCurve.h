#pragma once

#include "instruments/tones/ToneLayout.h"

#include <QPainterPath>

#include <optional>

class QPainter;

namespace velkora {

class tListOfPitch;
class tVoiceStaff;
struct tPitchItem;

/// The line of what was sung or played, over the names of a voice's notes. It can be drawn piece by piece, as the
/// pitches arrive. A pitch that belongs to no note of the layout is left out.
class tPitchCurve {
public:
    /// What the pitches are measured against.
    struct tTarget {
        const tToneLayout& Layout;
        const tVoiceStaff& Voice;
        int Tempo;

        bool HasNote(int aNoteIndex) const;
        /// Across the note, in the time until the next one starts.
        double CalculatePitchItemX(int aTime, int aNoteIndex) const;
        /// From the note's middle, by the nearest distance between their pitch classes; never outside its row.
        double CalculatePitchItemY(const tPitchItem& aPitch, int aNoteIndex) const;
        /// The note whose tone a rest's place stands for.
        int ReferenceNote(int aNoteIndex) const;
    };

    /// Continues the curve.
    void Draw(QPainter& aPainter, const tTarget& aTarget, const tListOfPitch& aPitches);

private:
    void AddAudioPitchPoint(QPainterPath& aPath, const tTarget& aTarget, const tPitchItem& aPitch);
    static void AddMidiPitchSegment(QPainterPath& aPath, const tTarget& aTarget, const tPitchItem& aPitch);

    std::optional<QPointF> fEnd;
    int fPrevNote = 0;
    int fPrevRow = 0;
    QPainterPath fLastPiece;
};

} // namespace velkora
