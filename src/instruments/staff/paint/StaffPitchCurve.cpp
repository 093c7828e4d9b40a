/*
 * Turns recorded pitches into line segments and draws them over the staves. Trace takes in all
 * that the voices hold, and Continue adds a new batch; both go through Add, which sends sung
 * pitches to AddSung and MIDI ones to AddPlayed. These append to fSegments, which Draw only reads.
 * The last sung point and its row are kept between calls, so that a batch can join on to the one
 * before, and pitches have to arrive in their order in time.
 */
#include "instruments/staff/paint/StaffPitchCurve.h"

#include "foundation/core/Guarded.h"
#include "instruments/staff/paint/Layers.h"
#include "score/items/PitchListItem.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tPitchItemOption;

namespace {

constexpr QRgb cBeforeStartColor = 0xFFCCCCCC;
constexpr double cThickness = 0.18; // Gaps.

// Dereferences the related voice, so it may be used only after Add has found that there is one.
int RowOfNote(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, int aNoteIndex)
{
    return aEngraving.RowOf((*aList.RelatedVoice())[aNoteIndex]);
}

} // namespace

void tStaffPitchCurve::Trace(const tEngraving& aEngraving)
{
    for (const auto& lItem : aEngraving.Voices.GenericItemList()) {
        const auto* lList = dynamic_cast<const tVoiceItemPitchList*>(lItem.get());
        if (lList && lList->HasContent()) {
            // No row has this number, so the first sung point of a list cannot be joined to the
            // last point of the list before.
            fCurrentRow = -1;
            Add(aEngraving, *lList, lList->ListOfPitch(), false);
        }
    }
}

void tStaffPitchCurve::Continue(const tEngraving& aEngraving, const tVoiceItemPitchList& aList,
                                const tListOfPitch& aPitches)
{
    // A batch of played tones opens with the last of the batch before, unless it is the one tone that still sounds.
    Add(aEngraving, aList, aPitches, aPitches.Count() > 1);
}

void tStaffPitchCurve::Add(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tListOfPitch& aPitches,
                           bool aSkipsFirstPlayed)
{
    const tVoiceStaffPtr lVoice = aList.RelatedVoice();
    // The curve follows the notes of its voice, so it is left out when there are none or when they
    // are not to be seen.
    if (!lVoice || lVoice->IsEmpty() || !lVoice->Visible() || lVoice->HiddenNotes())
        return;
    // A failure drops the rest of this batch; segments that were already added stay.
    Guarded("tInstStaff.DrawPitchCurve", [&] {
        // The skip concerns only a MIDI pitch at index 0. A sung one there is still passed on.
        for (int lIndex = 0; lIndex < aPitches.Count(); ++lIndex)
            if (!aPitches[lIndex].GetOption(pioIsMIDI))
                AddSung(aEngraving, aList, aPitches[lIndex]);
            else if (lIndex > 0 || !aSkipsFirstPlayed)
                AddPlayed(aEngraving, aList, aPitches[lIndex]);
    });
}

void tStaffPitchCurve::AddSung(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tPitchItem& aPitch)
{
    const QPointF lPoint(aList.CalculatePitchItemX(aPitch.TimeBeginRelative, aEngraving.Sheet(), aPitch.BeginNoteIndex),
                         aList.CalculatePitchItemY(aPitch, aEngraving.Sheet(), aPitch.BeginNoteIndex));
    const int lRow = RowOfNote(aEngraving, aList, aPitch.BeginNoteIndex);
    // A segment needs an open trigger, no new start of the curve, and a previous point in the same
    // row. With points A and B in row 0 and C in row 1, A to B is drawn and B to C is not. A time
    // below zero marks the segment as early, for its own colour.
    if (aPitch.GetOption(pioAudioTriggerOpen) && !aPitch.GetOption(pioAudioCurveStart) && lRow == fCurrentRow)
        fSegments.push_back({{fCurrentPoint, lPoint}, aPitch.TimeBeginRelative < 0});
    // Kept also when no segment was added, because this point is where the next one may start.
    fCurrentPoint = lPoint;
    fCurrentRow = lRow;
}

/// A level line for as long as the key was down, which wraps over the rows. Over each note it stands where that note
/// measures it, so that in any octave it lies on the side of the note that its mark tells.
void tStaffPitchCurve::AddPlayed(const tEngraving& aEngraving, const tVoiceItemPitchList& aList,
                                 const tPitchItem& aPitch)
{
    const tSheetParams& lSheet = aEngraving.Sheet();
    const tVoiceStaff& lVoice = *aList.RelatedVoice();
    // One segment for each note that the tone spans. From note 3 to note 5 there are three: from
    // the key press to the time of note 4, from note 4 to the time of note 5, and from note 5 to
    // the release. The loop also ends with the voice, should EndNoteIndex lie beyond it.
    for (int lIndex = aPitch.BeginNoteIndex; lIndex <= aPitch.EndNoteIndex && lVoice.HasIndex(lIndex); ++lIndex) {
        const bool lIsFirst = lIndex == aPitch.BeginNoteIndex;
        // True for the last note that the loop reaches, so lIndex + 1 is valid wherever the end
        // time is read from the next note.
        const bool lIsLast = lIndex == aPitch.EndNoteIndex || !lVoice.HasIndex(lIndex + 1);
        const bool lOpensRow =
            !lIsFirst && RowOfNote(aEngraving, aList, lIndex) != RowOfNote(aEngraving, aList, lIndex - 1);
        // The first segment starts where the key went down, one that opens a row at the left of
        // the first bar, and the others at their note.
        const int lLeft = lIsFirst    ? aList.CalculatePitchItemX(aPitch.TimeBeginRelative, lSheet, lIndex)
                          : lOpensRow ? lSheet.FirstBarLeft
                                      : lVoice[lIndex].XPos();
        const int lEndTime = lIsLast ? aPitch.TimeEndRelative : lVoice[lIndex + 1].PlayedPositionTime();
        // The end time belongs to the next note, but its x is measured from this one, which keeps
        // the segment in the row of this note.
        const int lRight = aList.CalculatePitchItemX(lEndTime, lSheet, lIndex);
        const int lY = aList.CalculatePitchItemY(aPitch, lSheet, lIndex);
        fSegments.push_back({QLineF(lLeft, lY, lRight, lY)});
    }
}

void tStaffPitchCurve::Draw(const tStaffCanvas& aCanvas) const
{
    // Early segments are painted first, so that the sung colour lies over the gray where they
    // meet.
    for (const bool lIsBeforeStart : {true, false}) {
        QList<QLineF> lLines;
        // Only the height is tested against the view. A line may rise or fall, so its lower end is
        // compared with the top and its upper end with the bottom: in a view from 100 to 200, a
        // line from 90 to 110 is kept.
        for (const auto& [lLine, lIsEarly] : fSegments)
            if (lIsEarly == lIsBeforeStart && std::max(lLine.y1(), lLine.y2()) >= aCanvas.View.Top
                && std::min(lLine.y1(), lLine.y2()) <= aCanvas.View.Bottom)
                lLines << lLine;
        // Square caps close the joints.
        aCanvas.Painter.setPen(QPen(QColor(lIsBeforeStart ? cBeforeStartColor : cSungColor),
                                    aCanvas.ScaleByGap(cThickness), Qt::SolidLine, Qt::SquareCap));
        aCanvas.Painter.drawLines(lLines);
    }
}

} // namespace velkora
