// The two layouts of the multiple-choice buttons that have groups, and what is painted between their buttons.

#include "controls/painting/Drawing.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "music/tones/Diatonic.h"

#include <QPainterPath>

namespace velkora {
namespace {

using enum tMultipleChoiceLayout;

constexpr double cKeyFontSize = 15;
constexpr double cHeadingSize = 9;
constexpr QRgb cHeadingColor = 0xFFAAAAAA;
constexpr QRgb cLineColor = 0xFF808080;
/// Between a heading and its line, and between both and the instrument's edges.
constexpr int cHeadingGap = 5;
constexpr double cMissingKeyRadius = 4;
constexpr QRgb cMissingKeyColor = 0x55808080;

/// The room above the grids, and the top of their headings.
struct tHeadingRow {
    int Height;
    int Top;
};
constexpr tHeadingRow cBelowCaption{30, 20};
constexpr tHeadingRow cWithoutCaption{7, 1};

} // namespace

// Places the buttons and returns the height they need, which UpdateLayout makes the height of the
// instrument.
int tInstMultipleChoice::ArrangeButtons()
{
    switch (Layout()) {
    case mlGroups: return UpdateLayoutGroups();
    case mlPiano: return UpdateLayoutPiano();
    default: return tInstButton::ArrangeButtons();
    }
}

bool tInstMultipleChoice::GetShowCaption() const
{
    // The layout and the painting both ask this, so that grids and headings move up together when
    // the caption is dropped.
    const bool lIsCrowded = Layout() == mlGroups && fListOfButtonGroups.size() >= 2 && ButtonCount() >= 10;
    return !(IsSmallSize() && lIsCrowded);
}

// Grids side by side

tInstMultipleChoice::tGroupGaps tInstMultipleChoice::ChooseGroupFontAndGaps()
{
    const int lCount = ButtonCount();
    const bool lHasSeveralGroups = fListOfButtonGroups.size() >= 2;
    const bool lIsDense = lCount > 30 || (ScreenSizeAdaption() == tScreenSizeAdaption::ssaVerySmall && lCount >= 17);
    const bool lIsWordy = lCount > 16 || (lCount >= 7 && LongestCaption() >= 16);
    // The first case that applies decides. At a small size more than 30 buttons get 8, which
    // AdaptedFontSize turns into Round(5.6) = 6.
    fButtonTextSettings.FontSize = AdaptedFontSize(IsSmallSize() && lCount > 30 ? 8
                                                   : lIsDense                   ? 12
                                                   : lIsWordy                   ? 15
                                                                                : 20);

    // The tightest case gives up the contents margins as well and keeps only the safe margin at
    // the sides.
    if (IsSmallSize() && lHasSeveralGroups && lCount >= 33)
        return {FrameThickness(), FrameThickness(), {SafeSideMargin(), 0, SafeSideMargin(), 0}};
    const bool lFramesTouch = lIsDense || (IsSmallSize() && (lCount >= 7 || lHasSeveralGroups));
    return {lFramesTouch ? 2 * FrameThickness() : ButtonBorderSpacing(), fGroupSpacing, contentsMargins()};
}

int tInstMultipleChoice::UpdateLayoutGroups()
{
    // Sets the font too, so it has to run before CalculateButtonWidth measures the captions.
    const tGroupGaps lGaps = ChooseGroupFontAndGaps();
    const int lGroupCount = CountOf(fListOfButtonGroups);
    const int lWidth = width() - (lGroupCount - 1) * lGaps.Group;
    int lPitch = CalculateButtonWidth(false) + lGaps.Button;
    // At least one column for each group, which DistributeColumns requires, even where the buttons
    // then become narrower than their captions ask for.
    const int lFitting = std::max(lWidth / lPitch, lGroupCount);
    fListOfButtonGroups.DistributeColumns(lFitting, IsSmallSize());

    // Several rows fill the width. A single one only narrows, where it would run over.
    const int lRows = fListOfButtonGroups.GetMaxRows();
    // The pitch includes the gap after a button. The last column has none, so one gap is added to
    // the room.
    const int lRoom = lWidth - lGaps.Sides.left() - lGaps.Sides.right() + lGaps.Button;
    // With a room of 800 and 6 fitting columns, several rows get a pitch of 800 / 6 = 133. A
    // single row of 4 columns that wants 130 keeps it, as 800 / 4 = 200 is more.
    lPitch = lRows > 1 ? lRoom / lFitting : std::min(lPitch, lRoom / fListOfButtonGroups.GetTotalColumns());
    fButtonHeight = ScaledButtonHeight(ButtonLines(lRows, 3));
    const int lRowPitch = fButtonHeight + lGaps.Button;
    const int lTop = lGaps.Button + (GetShowCaption() ? cBelowCaption : cWithoutCaption).Height;

    int lLeft = lGaps.Sides.left() + FrameThickness();
    for (tButtonGroup& lGroup : fListOfButtonGroups) {
        // Position and width are kept for PaintClient, which draws the heading's line across them.
        lGroup.GroupX = lLeft;
        lGroup.GroupWidth = lGroup.Columns * lPitch - lGaps.Button;
        // Fills row by row: in 3 columns, place 5 goes to column 5 % 3 = 2 of row 5 / 3 = 1, both
        // counted from 0.
        for (int lPlace = 0; lPlace < lGroup.Count(); ++lPlace)
            Button(lGroup.Buttons[lPlace])
                .setGeometry(lLeft + lPlace % lGroup.Columns * lPitch, lTop + lPlace / lGroup.Columns * lRowPitch,
                             lPitch - lGaps.Button, fButtonHeight);
        lLeft += lGroup.Columns * lPitch + lGaps.Group;
    }
    return lTop + lRows * lRowPitch + SafeAreaBelow(lGaps.Button);
}

// Octaves of keys

int tInstMultipleChoice::UpdateLayoutPiano()
{
    const int lOctaves = CountOf(fListOfButtonGroups);
    // The columns are not shared out here. The group with the most sets one key width for all
    // octaves, so that their keys stand below each other.
    const int lColumns = fListOfButtonGroups.GetMaxColumns();
    fKeySpacing = IsSmallSize() && lOctaves >= 2 ? 2 * FrameThickness() : ButtonBorderSpacing();
    // A contents width of 800 with 7 columns and a spacing of 5 gives (800 - 30) / 7 = 110.
    fButtonWidth = Round(1.0 * (contentsRect().width() - (lColumns - 1) * fKeySpacing) / lColumns);
    fButtonHeight = ScaledButtonHeight(lOctaves == 1 ? 1.5 : lOctaves == 2 ? 1.2 : 1);
    // Needs the final key size, so both measures above have to be set first.
    FitCaptionsToKeys();

    int lY = GetButtonsTop();
    for (tButtonGroup& lGroup : fListOfButtonGroups) {
        // The first group's id gets no heading, so no room is left above it.
        if (lGroup.GroupID != tGroupId::giOne)
            lY += IsSmallSize() ? 8 : 30;
        lGroup.GroupY = lY;
        for (const int lIndex : lGroup.Buttons) {
            const int lKey = PitchClass(fActiveButtonIDs[lIndex]);
            // Both ends of an octave have pitch class 0. One that is not the group's first button
            // is taken for the upper end and placed an octave further right, so the order of the
            // buttons within a group matters.
            const bool lIsTopC = lKey == 0 && lIndex != lGroup.Buttons.front();
            Button(lIndex).setGeometry(
                GetPianoKeyRect(lIsTopC ? cSemitonesPerOctave : lKey).Translated(0, lY).ToQRect());
        }
        // An octave takes two rows, the upper one for the keys that are not diatonic.
        lY += 2 * (fButtonHeight + fKeySpacing);
    }
    return lY + (IsSmallSize() ? SafeAreaBelow(fKeySpacing) : fKeySpacing);
}

void tInstMultipleChoice::FitCaptionsToKeys()
{
    // Starts from the full size each time. Otherwise repeated layouts would shrink the captions
    // further and further.
    fButtonTextSettings.FontSize = cKeyFontSize;
    const QRectF lBox = QRectF(0, 0, fButtonWidth, fButtonHeight - 2) - fButtonTextSettings.TextRectIndent;
    double lScale = 1;
    for (const tCtrlSkinBtnFramed* lButton : Buttons()) {
        const QRectF lText =
            MeasureText(lBox, lButton->Text(), fButtonTextSettings.Font(), Qt::AlignCenter, tTextWrap::Words);
        // One scale serves all captions, so the tightest one decides. It starts at 1 and so never
        // enlarges: a text 60 high in a box of 45 gives 0.75 and a font size of 11.25. Empty
        // captions are skipped, as they would mean dividing by zero.
        if (!lText.isEmpty())
            lScale = std::min({lScale, lBox.height() / lText.height(), lBox.width() / lText.width()});
    }
    fButtonTextSettings.FontSize *= lScale;
}

// The result is relative to the top of the octave, so callers add the group's GroupY. Diatonic
// keys go one row down, the others stay in the upper row, half a button to the right of their
// step.
tRect tInstMultipleChoice::GetPianoKeyRect(int aKey) const
{
    const int lLeft = contentsMargins().left() + tDiatonic::DiatonicDistance(0, aKey) * (fButtonWidth + fKeySpacing);
    const tRect lKey = tRect::FromSize(lLeft, 0, fButtonWidth, fButtonHeight);
    return tDiatonic::IsDiatonicMidiTone(aKey) ? lKey.Translated(0, fButtonHeight + fKeySpacing)
                                               : lKey.Translated(fButtonWidth / 2, 0);
}

// Painting

void tInstMultipleChoice::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    Guarded("tInstMultipleChoice.PaintClient", [&] {
        tInstButton::PaintClient(aPainter, aRect);
        // PaintHeading takes the group names from the list without testing it, so painting ends
        // here when there is none.
        if (Layout() == mlDefault || !GetMultipleChoiceList())
            return;
        for (const tButtonGroup& lGroup : fListOfButtonGroups) {
            if (Layout() == mlGroups) {
                const double lY =
                    (GetShowCaption() ? cBelowCaption : cWithoutCaption).Top + tTextFont{cHeadingSize}.TextHeight() / 2;
                PaintHeading(aPainter, lGroup, QLineF(lGroup.GroupX, lY, lGroup.GroupX + lGroup.GroupWidth, lY));
                continue;
            }
            const int lY = lGroup.GroupY - (IsSmallSize() ? FrameThickness() + 4 : 15);
            // The line ends with the diatonic key in the group's last column.
            const int lRight = GetPianoKeyRect(tDiatonic::StepToSemitones(lGroup.Columns - 1)).Right;
            if (lGroup.GroupID != tGroupId::giOne)
                PaintHeading(aPainter, lGroup, QLineF(cHeadingGap, lY, lRight, lY));
            PaintMissingKeys(aPainter, lGroup);
        }
    });
}

/// The group's name at the start of a level line.
void tInstMultipleChoice::PaintHeading(QPainter& aPainter, const tButtonGroup& aGroup, const QLineF& aLine) const
{
    const QString& lName = GetMultipleChoiceList()->GroupName(aGroup.GroupID);
    const tTextFont lFont{cHeadingSize};
    DrawText(aPainter, QRectF(aLine.x1(), aLine.y1() - lFont.TextHeight() / 2, aLine.dx(), lFont.TextHeight()), lName,
             lFont, cHeadingColor, Qt::AlignLeft | Qt::AlignVCenter);
    // The line starts behind the name and stops short of the instrument's edge. A name that leaves
    // no room between them gets no line.
    const int lLeft = Round(aLine.x1() + lFont.TextWidth(lName)) + cHeadingGap;
    const int lRight = std::min(Round(aLine.x2()), width() - cHeadingGap);
    if (lRight > lLeft)
        aPainter.fillRect(lLeft, Round(aLine.y1()), lRight - lLeft, 1, QColor(cLineColor));
}

void tInstMultipleChoice::PaintMissingKeys(QPainter& aPainter, const tButtonGroup& aGroup) const
{
    // Only the twelve keys from the group's lower end are looked at, so an absent upper end gets
    // no outline. An id is the group's ordinal times twelve plus the key: ordinal 1 and key 4 make
    // 16.
    for (int lKey = 0; lKey < cSemitonesPerOctave; ++lKey) {
        if (IsIn(fActiveButtonIDs, Ordinal(aGroup.GroupID) * cSemitonesPerOctave + lKey))
            continue;
        // Dashed and faint, so that a key without an answer does not pass for a button without a caption.
        const QRectF lRect = GetPianoKeyRect(lKey).Translated(0, aGroup.GroupY).ToQRectF() - (QMarginsF() + 0.5);
        // The rectangle was drawn in by half a unit, so that a line one unit wide stays inside the
        // key.
        QPen lPen = FlatPen(QColor(cMissingKeyColor), 1);
        lPen.setDashPattern({2, 3});
        aPainter.strokePath(RoundedRect(lRect, cMissingKeyRadius, cMissingKeyRadius), lPen);
    }
}

} // namespace velkora
