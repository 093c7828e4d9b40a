/*
 * Turns sung or played pitches into a white line with a black edge, drawn over the note names. The
 * target maps a pitch's time to a place across its note and its tone to a height within the row.
 * Audio pitches are joined point by point, and the last point is kept between calls so that the
 * next piece can continue from it; MIDI pitches are complete horizontal segments and leave that
 * state alone. Pieces must therefore be drawn in the order in which the pitches arrive.
 */
#include "instruments/tones/PitchCurve.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "music/realtime/PitchItem.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

constexpr int cTritone = 6;
constexpr double cCentsPerSemitone = 100;

QPen CurvePen(const QColor& aColor, double aThickness)
{
    return {aColor, aThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

} // namespace

bool tPitchCurve::tTarget::HasNote(int aNoteIndex) const
{
    return IsValidIndex(Layout.Notes, aNoteIndex) && Voice.HasIndex(aNoteIndex);
}

// A note 80 wide at 100 that starts at 1000, with the next one at 1500, puts time 1250 at 140. The
// last note has no successor and uses its own duration. A span of 0 gives the left edge instead of
// a division by zero.
double tPitchCurve::tTarget::CalculatePitchItemX(int aTime, int aNoteIndex) const
{
    const QRectF& lRect = Layout.Notes[aNoteIndex].Rect;
    const int lStart = Voice[aNoteIndex].PlayedPositionTime();
    Check(lStart >= 0,
          "_WARNINTERNAL_tInstTextBase.CalculatePitchItemX: PlayedPositions of QuestionVoice are not calculated");
    const double lSpan = Voice.HasIndex(aNoteIndex + 1) ? Voice[aNoteIndex + 1].PlayedPositionTime() - lStart
                                                        : Voice[aNoteIndex].GetDurationAtTempo(Tempo);
    return lRect.left() + (lSpan > 0 ? Round(lRect.width() * (aTime - lStart) / lSpan) : 0);
}

int tPitchCurve::tTarget::ReferenceNote(int aNoteIndex) const
{
    // The note itself is tried first, then the next, then the previous, and only within the same
    // row. If none has a tone, the index comes back unchanged.
    for (const int lIndex : {aNoteIndex, aNoteIndex + 1, aNoteIndex - 1})
        if (HasNote(lIndex) && !Voice[lIndex].IsARest() && Layout.Notes[lIndex].Row == Layout.Notes[aNoteIndex].Row)
            return lIndex;
    return aNoteIndex;
}

double tPitchCurve::tTarget::CalculatePitchItemY(const tPitchItem& aPitch, int aNoteIndex) const
{
    const tInstTextNoteInfo& lNote = Layout.Notes[aNoteIndex];
    if (aPitch.MidiTone < 1)
        return lNote.Rect.center().y();
    // Shifting by a tritone before and after folds the distance into -6 to 5. Tone 71 against 60
    // is 11 apart: 17 becomes 5, then -1, so it is drawn one semitone below instead of eleven
    // above.
    const int lSemitones = PitchClass(aPitch.MidiTone - Voice[ReferenceNote(aNoteIndex)].Tone() + cTritone) - cTritone;
    const double lRise = (lSemitones + aPitch.Intonation / cCentsPerSemitone) * Layout.SemiToneDeltaY;
    const QRectF& lRow = Layout.RowRects[lNote.Row];
    // y grows downwards, so a higher pitch is subtracted.
    return Clamp(lNote.Rect.center().y() - lRise, lRow.top(), lRow.bottom());
}

void tPitchCurve::Draw(QPainter& aPainter, const tTarget& aTarget, const tListOfPitch& aPitches)
{
    QPainterPath lPath;
    for (const auto& lPitch : aPitches) {
        if (!aTarget.HasNote(lPitch->BeginNoteIndex))
            continue;
        if (lPitch->GetOption(tPitchItemOption::pioIsMIDI))
            AddMidiPitchSegment(lPath, aTarget, *lPitch);
        else
            AddAudioPitchPoint(lPath, aTarget, *lPitch);
    }

    const double lThickness = aTarget.Layout.PitchCurveThickness;
    const tPainterScope lScope(aPainter);
    aPainter.strokePath(lPath, CurvePen(Qt::black, lThickness));
    // The new outline has covered the end of the core before it.
    aPainter.strokePath(std::exchange(fLastPiece, lPath), CurvePen(Qt::white, lThickness / 2));
    aPainter.strokePath(lPath, CurvePen(Qt::white, lThickness / 2));
}

void tPitchCurve::AddAudioPitchPoint(QPainterPath& aPath, const tTarget& aTarget, const tPitchItem& aPitch)
{
    const int lNote = aPitch.BeginNoteIndex;
    const int lRow = aTarget.Layout.Notes[lNote].Row;
    // Both exchanges stand outside the condition below, whose short circuit would otherwise skip
    // an update.
    const bool lIsNewNote = std::exchange(fPrevNote, lNote) != lNote;
    const bool lIsNewRow = std::exchange(fPrevRow, lRow) != lRow;
    const QPointF lPoint(aTarget.CalculatePitchItemX(aPitch.TimeBeginRelative, lNote),
                         aTarget.CalculatePitchItemY(aPitch, lNote));

    // Here the curve starts afresh: the point is only remembered, and nothing is drawn until
    // another one follows.
    if (!fEnd || lIsNewRow || (lIsNewNote && aTarget.Layout.UsesNoteSpacing)
        || aPitch.GetOption(tPitchItemOption::pioAudioCurveStart)) {
        fEnd = lPoint;
    } else if (aPitch.GetOption(tPitchItemOption::pioAudioTriggerOpen)) {
        // An empty path begins at the origin, so a new piece first moves to where the last one
        // ended. Within a piece the move is left out, which keeps the line connected and its joins
        // round.
        if (aPath.currentPosition() != *fEnd)
            aPath.moveTo(*fEnd);
        aPath.lineTo(fEnd.emplace(lPoint));
    }
}

void tPitchCurve::AddMidiPitchSegment(QPainterPath& aPath, const tTarget& aTarget, const tPitchItem& aPitch)
{
    const int lFirst = aPitch.BeginNoteIndex;
    // An end note that is outside the layout or before the first counts as the first.
    const int lLast = aTarget.HasNote(aPitch.EndNoteIndex) ? std::max(lFirst, aPitch.EndNoteIndex) : lFirst;
    const double lStart = aTarget.CalculatePitchItemX(aPitch.TimeBeginRelative, lFirst);
    const double lEnd = aTarget.CalculatePitchItemX(aPitch.TimeEndRelative, lLast);

    // Across spaced names a held tone is one piece for each of them.
    const int lLastPiece = aTarget.Layout.UsesNoteSpacing ? lLast : lFirst;
    // Held over spaced notes 2 to 4, a tone runs from its start to the right edge of 2, across all
    // of 3, and from the left edge of 4 to its end. Each piece takes its height from its own note.
    for (int lNote = lFirst; lNote <= lLastPiece; ++lNote) {
        const QRectF& lRect = aTarget.Layout.Notes[lNote].Rect;
        const double lY = aTarget.CalculatePitchItemY(aPitch, lNote);
        aPath.moveTo(lNote == lFirst ? lStart : lRect.left(), lY);
        aPath.lineTo(lNote == lLastPiece ? lEnd : lRect.right(), lY);
    }
}

} // namespace velkora
