/*
 * Paints the guitar in layers, from the board up to the dragged tone, with later layers covering
 * earlier ones. PaintClient fixes the order and stops early when the frames, the voices or the
 * tone images are absent, so most layers rely on its tests. Positions come from the fretboard,
 * which finds a cell for a tone, and from the cell and marker rectangles. PaintTones also assigns
 * strings to the notes and reports the cells it has marked, which decides the strings that get a
 * mark at the nut.
 */
#include "controls/painting/Drawing.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "instruments/TextIds.h"
#include "instruments/artwork/ImagesGuitar.h"
#include "instruments/artwork/ImagesTone.h"
#include "instruments/artwork/Labels.h"
#include "instruments/base/Rectangles.h"
#include "instruments/guitar/InstGuitar.h"
#include "music/keys/Key.h"
#include "music/tones/Diatonic.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {
namespace {

constexpr QRgb cWhite = 0xFFFFFFFF;
constexpr QRgb cShadow = 0xFF000000;
constexpr QRgb cMidGrey = 0xFF808080;

/// The tapes that show a beginner where the fingers go.
constexpr std::array cViolinFrets = {2, 4, 5, 7};

/// From a marker to the wire of its fret.
constexpr int cMarkerGap = 5;
constexpr int cMaxFirstToneSize = 26;
constexpr int cOpenStringMarkWidth = 30;
constexpr int cOpenStringNameRoom = 40;
constexpr double cOpenStringNameSize = 12;
constexpr double cDegreeSize = 11;
constexpr Qt::Alignment cAtLeft = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

// Without voices the bare board is still painted. Without tone images the strings, the
// transposition and the scale degrees still appear, but no markers.
void tInstGuitar::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    if (!GuitarFrames())
        return;
    Guarded("tInstGuitar.PaintClient", [&] {
        PaintBoard(aPainter, aRect);
        if (!GetVoices())
            return;
        PaintStrings(aPainter);
        PaintFirstTone(aPainter);
        PaintTransposition(aPainter);
        PaintScaleDegrees(aPainter);
        if (!ToneImages())
            return;
        PaintHighlights(aPainter);
        // The list must be complete before the loop, which gives the mark of an unplayed string to
        // those without a marked cell.
        const std::vector<tFretCell> lMarked = PaintTones(aPainter);
        for (int lString = 0; lString < fFretboard.StringCount(); ++lString)
            if (std::ranges::count(lMarked, lString, &tFretCell::String) == 0)
                PaintOpenString(aPainter, lString);
        PaintDraggedTone(aPainter);
    });
}

/// The third of a cell that lies at its wire, a little away from that; on a bowed instrument, the wire itself.
tRect tInstGuitar::MarkerRect(tFretCell aCell) const
{
    tRect lRect = CellRect(aCell);
    const int lWidth = lRect.Width() / 3;
    // A positive value moves the marker toward the body, a negative one toward the head. A cell
    // from 100 to 160 gives a width of 20: fretted, it starts at 160 - 20 - 5 = 135; bowed, the
    // shift is 30 - 20 - 2 = 8, and it starts at 148, about centred on the wire. For a left hand
    // the same shift is applied in mirror image.
    const int lToBody = fIsBowed ? lRect.Width() / 2 - lWidth - 2 : -(aCell.Fret == 0 ? 2 * cMarkerGap : cMarkerGap);
    lRect.Left = fProfile.LeftHanded() ? lRect.Left - lToBody : lRect.Right - lWidth + lToBody;
    lRect.Right = lRect.Left + lWidth;
    return lRect;
}

void tInstGuitar::PaintBoard(QPainter& aPainter, const tRect& aRect) const
{
    const tImagesGuitar& lImages = *GuitarFrames();
    const bool lLeftHanded = fProfile.LeftHanded();
    const tRect& lNut = fFrets.front();
    // Both rectangles start as the whole area and are then cut at the same edge of the nut column,
    // so they meet without a gap.
    tRect lBoard = aRect;
    tRect lHead = aRect;
    if (lLeftHanded)
        lBoard.Right = lHead.Left = lNut.Left;
    else
        lBoard.Left = lHead.Right = lNut.Right;
    lImages.DrawFretBoard(aPainter, lBoard);
    aPainter.fillRect(lHead.ToQRect(), QColor::fromRgba(lImages.HeadColor));
    tImagesGuitar::DrawNut(aPainter, lNut, lLeftHanded);

    for (int lFret = 1; lFret <= FretCount(); ++lFret) {
        // A bowed instrument shows just the wires listed in cViolinFrets. The dots below have
        // their own option and appear even when the wires are hidden.
        if (fProfile.ShowFrets() && (!fIsBowed || IsIn(cViolinFrets, lFret)))
            lImages.DrawFret(aPainter, fFrets[lFret], lLeftHanded);
        if (fProfile.ShowDots() && fDotInlayScheme[lFret] > 0)
            lImages.DrawDotInlay(aPainter, fFrets[lFret], fDotInlayScheme[lFret], lLeftHanded);
    }
}

/// They end on the nut, which leaves the head clear for their names.
void tInstGuitar::PaintStrings(QPainter& aPainter) const
{
    for (int lString = 0; lString < fFretboard.StringCount(); ++lString) {
        tRect lRow = StringRect(lString);
        if (fProfile.LeftHanded())
            lRow.Right = fFrets.front().Left + tImagesGuitar::cNutWidth;
        else
            lRow.Left = fFrets.front().Right - tImagesGuitar::cNutWidth;
        // TuneStrings has stored the written tones, so the tone is converted back before the
        // string is drawn.
        tImagesGuitar::DrawString(aPainter, lRow, fProfile.NotationToScreen(fFretboard.OpenTones[lString]));
    }
}

void tInstGuitar::PaintFirstTone(QPainter& aPainter) const
{
    const auto lVoice = GetVoicesEdit() ? GetVoicesEdit()->EditVoice() : nullptr;
    // PaintClient calls this before its own test for tone images, so the test is needed here.
    if (!ToneImages() || !lVoice || !lVoice->VisibleFirstTone())
        return;
    if (const std::optional<tFretCell> lCell = fFretboard.FindNote(*lVoice->FirstTone())) {
        const tRect lMarker = MarkerRect(*lCell);
        // The sign grows with the row up to a height of 20 pixels, where 1.3 * 20 reaches the
        // limit of 26; a row of 18 gives 23.
        const int lSize = std::min(Round(1.3 * fStringHeight), cMaxFirstToneSize);
        tImagesTone::DrawFirstTone(aPainter, CenterRectVert(lMarker, tRect::FromSize(lMarker.Left, 0, lSize, lSize)));
    }
}

void tInstGuitar::PaintTransposition(QPainter& aPainter) const
{
    // The shift is whole octaves, so the division is exact: -24 gives -2. The sign picks the text,
    // which then shows the number without it.
    const int lOctaves = fFretboard.TransposeToMelody() / cSemitonesPerOctave;
    if (lOctaves == 0)
        return;
    // Beside the nut, and between the two middle strings.
    const int lBetweenStrings = StringRect(fFretboard.StringCount() / 2).Top;
    // The box is two rows high and centred on a line between rows. With six strings that line is
    // the top of row 3. It keeps 4 pixels from either end of the first fret.
    const tRect lBox{fFrets[1].Left + 4, lBetweenStrings - fStringHeight, fFrets[1].Right - 4,
                     lBetweenStrings + fStringHeight};
    DrawText(
        aPainter, lBox.ToQRectF(),
        Text(lOctaves > 0 ? text::ShownOctavesHigher : text::ShownOctavesLower, QString::number(std::abs(lOctaves))),
        {IsSmallSize() ? 9.0 : 10.0, QFont::Bold}, GuitarFrames()->StringTextColor,
        Qt::AlignVCenter | (fProfile.LeftHanded() ? Qt::AlignRight : Qt::AlignLeft));
}

bool tInstGuitar::ShowsScaleDegrees() const
{
    // PaintOpenString asks this too, because numerals and string names share the room at the head.
    return GetVoicesEdit() && GetVoicesEdit()->EditVoiceOptions().Contains(tEditVoiceOption::soShowScaleDegrees);
}

void tInstGuitar::PaintScaleDegrees(QPainter& aPainter) const
{
    if (!ShowsScaleDegrees())
        return;
    for (const auto& [lTone, lNumeral] : ScaleDegreeLabels(*GetKey())) {
        // A degree is shown once, on the highest string that has the tone; degrees beyond the
        // instrument are skipped.
        const std::optional<tFretCell> lCell = fFretboard.FindTone(lTone);
        if (!lCell)
            continue;
        const bool lIsOpen = lCell->Fret == 0;
        // At an open string the numeral has nearly the whole cell and stands at its outer end,
        // away from the nut; elsewhere it is centred where a marker would be.
        const tRect lBox = lIsOpen ? CellRect(*lCell).Inflated(-2, 0) : MarkerRect(*lCell);
        const Qt::Alignment lAtEnd = fProfile.LeftHanded() ? Qt::AlignRight | Qt::AlignVCenter : cAtLeft;
        DrawShadowedText(aPainter, lBox.ToQRectF(), lNumeral, {cDegreeSize, QFont::Bold}, cWhite, cShadow,
                         lIsOpen ? lAtEnd : Qt::AlignCenter);
    }
}

/// The cell under the pointer, and those of the tonic tones that sound.
void tInstGuitar::PaintHighlights(QPainter& aPainter) const
{
    const auto lHighlight = [&](std::optional<tFretCell> aCell) {
        if (aCell)
            ToneImages()->DrawHover(aPainter, CellRect(*aCell));
    };
    // While the manager drags a tone, the highlight follows the place of that tone and not the
    // pointer, because the tone may have a string of its own.
    if (!ManagersDragTone())
        lHighlight(fMouseCell);
    else if (GetDragState() == tDragState::dsHover && MouseEntered())
        lHighlight(fFretboard.FindNote(*ManagersDragTone()));
    for (const tNotePtr& lNote : GetKey()->TonicTones())
        if (lNote->GetOption(tNoteOption::opSelected))
            lHighlight(fFretboard.FindNote(*lNote));
}

/// Beside the first marker of the cell, toward the head; at the nut, where the head leaves no room, past the nut.
/// A third of a narrow cell is less than a marker's width, by which it moves at least.
tRect tInstGuitar::SecondMarkerRect(tFretCell aCell) const
{
    const tRect lFirst = MarkerRect(aCell);
    const int lStep = std::max(lFirst.Width(), tImagesTone::cMarkerBox.Width() + cMarkerGap / 2);
    // A right-handed board has its head on the left, so a fretted cell steps left and an open
    // string steps right. For a left hand both are reversed.
    const bool lTowardsLeft = fProfile.LeftHanded() == (aCell.Fret == 0);
    return lFirst.Translated(lTowardsLeft ? -lStep : lStep, 0);
}

std::vector<tFretCell> tInstGuitar::PaintTones(QPainter& aPainter) const
{
    std::vector<tFretCell> lMarked;
    // Without a voice the empty list makes PaintClient mark all strings as not played.
    const std::shared_ptr<tVoiceBase> lVoice = GetLimitedVoice();
    if (!lVoice)
        return lMarked;
    // Must precede the lookups below: FindNote uses the string that this stores. Without it, tones
    // of a chord could land on the same string.
    fFretboard.CalculateOnString(*lVoice, UseScalePositioning());
    for (const tNotePtr& lNote : *lVoice) {
        const std::optional<tFretCell> lCell = fFretboard.FindNote(*lNote);
        // The dragged note is left to PaintDraggedTone. It is not recorded as marked either, so
        // its string can still get the mark at the nut.
        if (!lCell || lNote->GetOption(tNoteOption::opDragNote))
            continue;
        // Two notes can share a cell, for example when they are the same tone spelled in two ways;
        // the later one moves aside.
        const tRect lMarker = IsIn(lMarked, *lCell) ? SecondMarkerRect(*lCell) : MarkerRect(*lCell);
        lMarked.push_back(*lCell);
        // The last argument is true for a tone that CalculateOnString could not place. FindNote
        // can still find a cell for it, because it searches from the highest string again, even on
        // a string that another tone has taken.
        ToneImages()->DrawMarker(aPainter, lMarker, *lNote,
                                 GetToneName(lNote->Tone(), lNote->AbsoluteAccidental().Value()),
                                 lNote->OnString() < 0);
    }
    return lMarked;
}

/// Marks a string as not played, and names it.
void tInstGuitar::PaintOpenString(QPainter& aPainter, int aString) const
{
    const int lAwayFromBoard = fProfile.LeftHanded() ? 1 : -1;
    const tRect lAtNut = CellRect({aString, 0});
    // The mark touches the edge of the cell that faces the nut, whichever side the head is on.
    const int lLeft = fProfile.LeftHanded() ? lAtNut.Left : lAtNut.Right - cOpenStringMarkWidth;
    const tRect lMark = tRect::FromSize(lLeft, lAtNut.Top - 1, cOpenStringMarkWidth, lAtNut.Height());
    ToneImages()->DrawToneIcon(aPainter, lMark, tQuestionRelation::qrNotSelected);
    if (ShowsScaleDegrees())
        return;

    // The name moves half of cOpenStringNameRoom, 20 pixels, further from the board than the mark.
    DrawText(aPainter, lMark.Translated(lAwayFromBoard * cOpenStringNameRoom / 2, 0).ToQRectF(),
             OpenStringName(aString), {cOpenStringNameSize, QFont::Bold}, cMidGrey);
}

QString tInstGuitar::OpenStringName(int aString) const
{
    // Without a key there is no spelling to choose, so the string stays unnamed.
    if (!GetKey() || !IsValidIndex(fFretboard.OpenTones, aString))
        return {};
    // Players know their strings by their tuning: E is no F flat in A flat major. Only a string tuned to a black key
    // is spelled as the key spells that tone.
    const int lTone = fProfile.NotationToScreen(fFretboard.OpenTones[aString]);
    const int lAccidental =
        tDiatonic::IsDiatonicMidiTone(lTone) ? cNoAccidental : GetKey()->GetPreferredAccidental(lTone);
    return GetToneName(lTone, lAccidental);
}

void tInstGuitar::PaintDraggedTone(QPainter& aPainter) const
{
    if (!IsDragging(GetDragState()))
        return;
    const tNote& lNote = *ManagersDragTone();
    // A dragged tone that the instrument does not have is not drawn at all.
    if (const std::optional<tFretCell> lCell = fFretboard.FindNote(lNote)) {
        ToneImages()->DrawDrag(aPainter, CellRect(*lCell));
        ToneImages()->DrawToneName(aPainter, CellRect(*lCell),
                                   GetToneName(lNote.Tone(), lNote.AbsoluteAccidental().Value()),
                                   ToneImages()->DragFontColor);
    }
}

} // namespace velkora
