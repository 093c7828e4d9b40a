/*
 * Answers the measuring questions that layout, painting and hit testing share, so that they agree
 * on sizes and places. Lengths derive from the staff gap held by the font, and positions from the
 * rows and staves in the sheet parameters. Nothing is cached, so each answer reflects the current
 * layout.
 */
#include "instruments/staff/Engraving.h"

#include "foundation/core/Numbers.h"
#include "music/labels/Label.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

int tEngraving::LineWidth() const
{
    constexpr int cGapOfThickLines = 20;
    return Gap() >= cGapOfThickLines ? 2 : 1;
}

int tEngraving::CurveWidth() const
{
    // A tenth of the gap, but at least 2 pixels, so that curves stay visible in a small staff.
    return std::max(Scale(10), 2);
}

QSize tEngraving::LabelTextSize(const QString& aCaption, int aTextSize) const
{
    const int lSize = TTF.ReadableTextSize(aTextSize);
    return {Round(TTF.TextWidth(aCaption, lSize, LabelWeight())), Round(TTF.TextHeight(lSize))};
}

QSize tEngraving::PageLabelTextSize() const
{
    const tLabelPage* lTitle = Sheet().PageLabel();
    if (!lTitle || lTitle->Caption().isEmpty())
        return {};
    const int lSize = TTF.ReadableTextSize(lTitle->TextSize());
    return {Round(TTF.TextWidth(lTitle->Caption(), lSize)), Round(TTF.TextHeight(lSize))};
}

int tEngraving::PageLabelHeight() const
{
    const QSize lText = PageLabelTextSize();
    // The padding counts above and below the text. The label is read only when there is text,
    // which implies that it exists.
    return lText.isEmpty() ? 0 : lText.height() + 2 * Sheet().PageLabel()->PadY();
}

tVoiceStaffPtr tEngraving::SelectedVoice() const
{
    // An edited score is known by its type and needs no option.
    const bool lIsEdited = dynamic_cast<const tVoiceListEdit*>(&Voices) != nullptr;
    return lIsEdited || HasOption(tSheetParamsOption::soSelectedVoice) ? Voices.SelectedVoice() : nullptr;
}

int tEngraving::RowOf(const tNote& aNote) const
{
    return Bars().HasIndex(aNote.BarNum()) ? Bars()[aNote.BarNum()].RowIndex : 0;
}

tRect tEngraving::StaveRectOf(const tNote& aNote) const
{
    return Staves().HasIndex(aNote.DestStave()) ? Staves()[aNote.DestStave()].GetRowRect(RowOf(aNote)) : tRect();
}

double tEngraving::EvaluationMarkFoot(const tNote& aNote) const
{
    // In gaps below the note, or below its stave.
    constexpr double cDownToMark = 1.2;
    constexpr double cRoomForClaps = 0.8;
    // Measured from the lower of the two, so a high note's mark still clears the stave. With a gap
    // of 10, a note ending at 100 and a stave at 120, the foot is at 132, or 140 with claps.
    return std::max(aNote.NoteRect().Bottom, StaveRectOf(aNote).Bottom)
           + ScaleByGap(cDownToMark + (LeavesRoomForClaps ? cRoomForClaps : 0));
}

bool tEngraving::HasCountInPosition() const
{
    using enum tSheetParamsOption;
    return Voices.TimeSignature().HasRhythm() && HasOption(soPlayCursorAtCountIn) && HasOption(soShowTimeSignatures);
}

} // namespace velkora
