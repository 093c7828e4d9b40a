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
    if (!lVoice || lVoice->IsEmpty() || !lVoice->Visible() || lVoice->HiddenNotes())
        return;
    Guarded("tInstStaff.DrawPitchCurve", [&] {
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
    if (aPitch.GetOption(pioAudioTriggerOpen) && !aPitch.GetOption(pioAudioCurveStart) && lRow == fCurrentRow)
        fSegments.push_back({{fCurrentPoint, lPoint}, aPitch.TimeBeginRelative < 0});
    fCurrentPoint = lPoint;
    fCurrentRow = lRow;
}

/// A level line for as long as the key was down, which wraps over the rows.
void tStaffPitchCurve::AddPlayed(const tEngraving& aEngraving, const tVoiceItemPitchList& aList,
                                 const tPitchItem& aPitch)
{
    const tSheetParams& lSheet = aEngraving.Sheet();
    const int lFirstRow = RowOfNote(aEngraving, aList, aPitch.BeginNoteIndex);
    const int lLastRow = RowOfNote(aEngraving, aList, aPitch.EndNoteIndex);
    int lLeft = aList.CalculatePitchItemX(aPitch.TimeBeginRelative, lSheet, aPitch.BeginNoteIndex);
    int lY = aList.CalculatePitchItemY(aPitch, lSheet, aPitch.BeginNoteIndex);
    for (int lRow = lFirstRow; lRow < lLastRow; ++lRow) {
        fSegments.push_back({QLineF(lLeft, lY, At(lSheet.SystemRowRects(), lRow).Right, lY)});
        lLeft = lSheet.FirstBarLeft;
        lY += lSheet.RowHeight();
    }
    if (lLastRow != lFirstRow)
        lY = aList.CalculatePitchItemY(aPitch, lSheet, aPitch.EndNoteIndex);
    fSegments.push_back(
        {QLineF(lLeft, lY, aList.CalculatePitchItemX(aPitch.TimeEndRelative, lSheet, aPitch.EndNoteIndex), lY)});
}

void tStaffPitchCurve::Draw(const tStaffCanvas& aCanvas) const
{
    for (const bool lIsBeforeStart : {true, false}) {
        QList<QLineF> lLines;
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
