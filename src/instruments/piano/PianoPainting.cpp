/*
 * Paints the piano from back to front: a black ground, the white keys, the black keys, then the
 * names and marks that lie over them, and last the two displays. `PaintClient` sets that order,
 * and each helper relies on what was painted before it. Key positions come from `fKeyboard` and
 * display positions from `fButtonRects`, so both must be calculated before painting. Without the
 * pictures of the keys only the ground is painted, and in the small size the displays are left
 * out.
 */
#include "controls/painting/Drawing.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "instruments/artwork/ImagesTone.h"
#include "instruments/artwork/Labels.h"
#include "instruments/base/Rectangles.h"
#include "instruments/piano/InstPiano.h"
#include "music/keys/TonesNaming.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {
namespace {

using enum tPianoImageType;

constexpr QRgb cBlack = 0xFF000000;
constexpr QRgb cWhite = 0xFFFFFFFF;
constexpr QRgb cLightGrey = 0xFFC0C0C0;
constexpr QRgb cMidGrey = 0xFF808080;
constexpr QRgb cDisplayGrey = 0xFFCCCCCC;

constexpr double cLabelSize = 14;
constexpr double cInstrumentNameSize = 12;
constexpr double cOctaveNumberSize = 15;
constexpr Qt::Alignment cAtTop = Qt::AlignHCenter | Qt::AlignTop;

/// The part of a black key's length that its flat top takes.
constexpr double cBlackKeyTop = 0.87;
// In pixels, and not scaled with the keys.
constexpr int cMarkerHeight = 20;
/// By how much the marker of a repeated tone stands above the one before it: clear of it, so that both names read.
constexpr int cMarkerStacking = cMarkerHeight + 2;
constexpr int cFirstToneSize = 26;
constexpr int cFirstToneIndent = 6;
constexpr int cFirstToneInset = 2;

tTextFont LabelFont()
{
    return {cLabelSize, QFont::Bold};
}

// Keeps the far end of the key and cuts at the front, so a key 200 high becomes 174 high with a
// part of 0.87.
tRect Shortened(tRect aKey, double aPart)
{
    aKey.Bottom = aKey.Top + Round(aPart * aKey.Height());
    return aKey;
}

/// With an input cursor only the note under it, else all, from low to high. A dragged note shows as a pressed key.
std::vector<tNotePtr> NotesToMark(const tVoiceBase& aVoice)
{
    std::vector<tNotePtr> lNotes;
    const auto* lEditVoice = dynamic_cast<const tVoiceEdit*>(&aVoice);
    if (!lEditVoice || !lEditVoice->InputCursorVisible())
        lNotes.assign(aVoice.begin(), aVoice.end());
    else if (!lEditVoice->InputCursor().IsBefore())
        lNotes.push_back(lEditVoice->SelectedItem());
    // This must come before the sort, which reads the tone through each pointer and so cannot take
    // a null.
    std::erase_if(lNotes, [](const tNotePtr& aNote) { return !aNote || aNote->GetOption(tNoteOption::opDragNote); });
    // `PaintTones` stacks the markers of equal tones only where they follow each other, which the
    // sort ensures. Being stable, it keeps notes of the same tone in the order of the voice.
    std::ranges::stable_sort(lNotes, {}, &tNote::Tone);
    return lNotes;
}

/// Where no black key covers the key, but never over the edge of the key itself: the part between the black keys is
/// narrower than the mark, and a mark that reached into the next white key would name neither key.
tRect FirstToneRect(const tRect& aUncovered, tRect aKey, const tRect& aMark)
{
    // The ring's pen and its soft edge lie outside its rectangle.
    aKey.Left += cFirstToneInset;
    aKey.Right -= cFirstToneInset;
    // Centred first in the uncovered part, then moved back into the key. For a key from 0 to 40,
    // uncovered from 12, a mark 26 wide lands at 13 to 39; the inset key ends at 38, so the mark
    // moves 1 to the left.
    tRect lMark = CenterRectHorz(aUncovered, aMark.Translated(0, aUncovered.Top + cFirstToneIndent));
    // A mark wider than the key cannot be cured by moving it, so it is centred to stand out
    // equally on both sides.
    if (lMark.Width() > aKey.Width())
        return CenterRectHorz(aKey, lMark);
    if (lMark.Left < aKey.Left)
        lMark = lMark.Translated(aKey.Left - lMark.Left, 0);
    if (lMark.Right > aKey.Right)
        lMark = lMark.Translated(aKey.Right - lMark.Right, 0);
    return lMark;
}

/// "5 - Electric Piano" without its number, and without a maker's name.
QString DisplayName(const QString& aName)
{
    const qsizetype lHyphen = aName.indexOf('-');
    // Skips the hyphen and the space after it; a name without a hyphen is taken from its start.
    // Only the first hyphen counts, so later ones stay in the name.
    return aName.mid(lHyphen < 0 ? 0 : lHyphen + 2).remove("Yamaha");
}

} // namespace

void tInstPiano::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    Guarded("tInstPiano.PaintClient", [&](int& aStep) {
        ++aStep;
        aPainter.fillRect(aRect.ToQRect(), Qt::black);
        if (!PianoFrames())
            return;
        // White keys go first because the black ones overlap them. The hover mark of a white key
        // is painted within the white pass, so that the black keys still cover its edges.
        for (const bool lWhite : {true, false}) {
            ++aStep;
            PaintKeys(aPainter, lWhite);
            PaintHoverKey(aPainter, lWhite);
        }
        ++aStep;
        // These lie over both colours of keys and so have to wait until both passes are done.
        PaintHoverName(aPainter);
        PaintScaleDegrees(aPainter);
        PaintFirstTone(aPainter);
        PaintTones(aPainter);
        if (IsSmallSize())
            return;
        ++aStep;
        PaintInstrumentDisplay(aPainter);
        PaintOctaveDisplay(aPainter);
    });
}

/// Whether the key is down: pressed by the user, or sounding in the tonic chord.
bool tInstPiano::IsMarked(int aMidiTone) const
{
    // The drag tone is read only during a drag; the test of the state has to stay in front.
    if (IsDragging(GetDragState()) && ManagersDragTone()->Tone() == aMidiTone)
        return true;
    return GetKey() && std::ranges::any_of(GetKey()->TonicTones(), [&](const tNotePtr& aNote) {
               return aNote->Tone() == aMidiTone && aNote->GetOption(tNoteOption::opSelected);
           });
}

void tInstPiano::PaintKeys(QPainter& aPainter, bool aWhite) const
{
    const tPianoImageType lUp = aWhite ? pitWhiteKey : pitBlackKey;
    const tPianoImageType lDown = aWhite ? pitWhiteKeyDown : pitBlackKeyDown;
    for (int lTone = fKeyboard.BottomKey(); fKeyboard.HasKey(lTone); ++lTone) {
        // The two are equal exactly when the key has the other colour, which is left to the other
        // pass.
        if (tPianoKeyboard::IsBlackKey(lTone) == aWhite)
            continue;
        // The loop stays within `HasKey`, so there is a rectangle for each tone it reaches.
        const tRect lKey = *fKeyboard.RectByMidiTone(lTone);
        PianoFrames()->PaintByType(IsMarked(lTone) ? lDown : lUp, aPainter, lKey);
        if (PitchClass(lTone) == 0)
            PaintOctaveMark(aPainter, lTone, lKey);
    }
}

/// The name of a C and, on middle C, the key hole. Both sink with the key.
void tInstPiano::PaintOctaveMark(QPainter& aPainter, int aMidiTone, const tRect& aKey) const
{
    constexpr int cSafeAreaLift = 7;
    // A key 200 high sinks by 5, so its name stands 10 above the front edge while the key is up
    // and 5 while it is down.
    const int lSink = aKey.Height() / 40;
    int lLift = IsMarked(aMidiTone) ? lSink : 2 * lSink;
    // Lifts the name further where the safe area at the bottom of the screen is higher than the
    // lift: 10 becomes 17 with a margin of 20.
    if (lLift < SafeBottomMargin())
        lLift += cSafeAreaLift;
    DrawText(aPainter, aKey.ToQRectF().adjusted(0, 0, 0, -lLift), gTonesNaming->GetStdToneNameWoctave(aMidiTone),
             LabelFont(), cMidGrey, Qt::AlignHCenter | Qt::AlignBottom);

    if (aMidiTone != cMiddleC || !fOptions.Contains(tPianoOption::poShowKeyHole))
        return;
    QSize lSize = PianoFrames()->GetSizeByType(pitKeyHole);
    if (IsSmallSize())
        lSize = {2 * lSize.width() / 3, 2 * lSize.height() / 3};
    const tRect lHole = AlignRectBottom(aKey, CenterRectHorz(aKey, tRect::FromQRect({{}, lSize})));
    // The key hole stands one line of text above the name's lift, so that it clears the name and
    // sinks along with it.
    PianoFrames()->PaintByType(pitKeyHole, aPainter, lHole.Translated(0, -lLift - Round(LabelFont().TextHeight())));
}

void tInstPiano::PaintHoverKey(QPainter& aPainter, bool aWhite) const
{
    if (!ToneImages() || GetDragState() != tDragState::dsHover)
        return;
    // While the pointer is in this instrument the manager's drag tone is shown, otherwise the
    // hover tone. A tone without a key here has no rectangle, and nothing is drawn.
    const int lTone = MouseEntered() ? ManagersDragTone()->Tone() : GetHoverMidiTone();
    const std::optional<tRect> lKey = fKeyboard.RectByMidiTone(lTone);
    // Called once per colour, but draws only in the pass that matches the key. The mark is
    // narrower than the key, by 2 on each side of a white one and 7 of a black one, and ends short
    // of its front.
    if (lKey && tPianoKeyboard::IsBlackKey(lTone) != aWhite)
        ToneImages()->DrawHover(aPainter, aWhite ? Shortened(lKey->Inflated(-2, 0), 0.98)
                                                 : Shortened(lKey->Inflated(-7, 0), cBlackKeyTop));
}

void tInstPiano::PaintHoverName(QPainter& aPainter) const
{
    const bool lIsOnKey =
        InstrumentsHoverTone() && (GetDragState() == tDragState::dsHover || IsDragging(GetDragState()));
    if (!lIsOnKey || !fOptions.Contains(tPianoOption::poShowToneName) || IsSmallSize())
        return;
    const tNote& lNote = *ManagersDragTone();
    // The added room lets a name wider than the key show in full. As the text is aligned to the
    // top, it starts 17 pixels above the key.
    if (const std::optional<tRect> lKey = fKeyboard.RectByMidiTone(lNote.Tone()))
        DrawText(aPainter, lKey->ToQRect() + cToneNameRoom,
                 GetToneName(lNote.Tone(), lNote.AbsoluteAccidental().Value()), LabelFont(), cDisplayGrey, cAtTop);
}

void tInstPiano::PaintScaleDegrees(QPainter& aPainter) const
{
    const tVoiceListEdit* lVoices = GetVoicesEdit();
    if (!lVoices || !lVoices->EditVoiceOptions().Contains(tEditVoiceOption::soShowScaleDegrees))
        return;
    for (const auto& [lTone, lNumeral] : ScaleDegreeLabels(lVoices->Key())) {
        const std::optional<tRect> lKey = fKeyboard.RectByMidiTone(lTone);
        if (!lKey)
            continue;
        if (tPianoKeyboard::IsBlackKey(lTone))
            DrawShadowedText(aPainter, lKey->ToQRectF(), lNumeral, LabelFont(), cWhite, cMidGrey, cAtTop);
        else
            DrawShadowedText(aPainter, lKey->Translated(0, fKeyboard.BlackKeySize.height()).ToQRectF(), lNumeral,
                             LabelFont(), cBlack, cLightGrey, cAtTop);
    }
}

void tInstPiano::PaintFirstTone(QPainter& aPainter) const
{
    const auto lVoice = GetVoicesEdit() ? GetVoicesEdit()->EditVoice() : nullptr;
    if (!lVoice || !lVoice->VisibleFirstTone())
        return;
    const int lTone = lVoice->FirstTone()->Tone();
    if (const std::optional<tRect> lUncovered = fKeyboard.RectByMidiTone(lTone, true)) {
        // The mark shrinks with the keys: at a scaling of 0.5 it is 13 wide instead of 26.
        const int lSize = Round(fKeyWidthScaling * cFirstToneSize);
        tImagesTone::DrawFirstTone(aPainter, FirstToneRect(*lUncovered, *fKeyboard.RectByMidiTone(lTone, false),
                                                           tRect::FromSize(0, 0, lSize, lSize)));
    }
}

/// Near the front of a key that is shown.
tRect tInstPiano::MarkerRect(int aMidiTone) const
{
    const bool lIsBlack = tPianoKeyboard::IsBlackKey(aMidiTone);
    tRect lRect = Shortened(*fKeyboard.RectByMidiTone(aMidiTone), lIsBlack ? cBlackKeyTop : 1);
    // A white key 200 high has a gap of 12 below its marker. If the safe area takes 20, the marker
    // stands 18 above the edge instead. Black keys end well above the edge and keep their gap.
    const int lGap = Round(0.06 * lRect.Height());
    lRect.Bottom -= !lIsBlack && lGap < SafeBottomMargin() ? SafeBottomMargin() - 2 : lGap;
    lRect.Top = lRect.Bottom - cMarkerHeight;
    return lRect;
}

void tInstPiano::PaintTones(QPainter& aPainter) const
{
    const std::shared_ptr<tVoiceBase> lVoice = GetLimitedVoice();
    if (!lVoice || !ToneImages())
        return;
    int lPrevious = cNoTone;
    tRect lMarker;
    for (const tNotePtr& lNote : NotesToMark(*lVoice)) {
        const int lTone = lNote->Tone();
        // Tones off the keyboard must be skipped here, since `MarkerRect` needs a key that is
        // shown.
        if (!fKeyboard.HasKey(lTone))
            continue;
        // The exchange notes the current tone and compares it with the one before. Three notes of
        // one tone whose first marker has its top at 100 get tops at 100, 78 and 56.
        lMarker =
            std::exchange(lPrevious, lTone) == lTone ? lMarker.Translated(0, -cMarkerStacking) : MarkerRect(lTone);
        ToneImages()->DrawMarker(aPainter, lMarker, *lNote, GetToneName(lTone, lNote->AbsoluteAccidental().Value()));
    }
}

void tInstPiano::PaintButton(QPainter& aPainter, tPianoImageType aUp, tPianoImageType aDown) const
{
    // A button is known by its "up" picture, both in `fButtonDown` and in `fButtonRects`. The
    // displays pass one picture twice and so look the same when pressed.
    PianoFrames()->PaintByType(fButtonDown == aUp ? aDown : aUp, aPainter, fButtonRects[aUp]);
}

void tInstPiano::PaintInstrumentDisplay(QPainter& aPainter)
{
    // Must come before the index is read below, and is the reason why this method is not const.
    SyncInstrumentIndex();
    PaintButton(aPainter, pitMidiInstMinusUp, pitMidiInstMinusDown);
    PaintButton(aPainter, pitMidiInstDisplay, pitMidiInstDisplay);
    PaintButton(aPainter, pitMidiInstPlusUp, pitMidiInstPlusDown);
    if (!IsValidIndex(fInstrumentNames, fPopUpMenuIndex))
        return;

    // The display has room for one line, so a long name is set smaller.
    const QString lName = DisplayName(fInstrumentNames[fPopUpMenuIndex].Name);
    const QRectF lBox = fButtonRects[pitMidiInstDisplay].Inflated(-6, 0).ToQRectF();
    tTextFont lFont{cInstrumentNameSize};
    // A name 150 wide in a box 100 wide goes from size 12 to 8. A name that fits keeps its size,
    // because the larger of the two widths is then the box itself.
    lFont.Size *= lBox.width() / std::max(lBox.width(), lFont.TextWidth(lName));
    DrawText(aPainter, lBox, lName, lFont, cDisplayGrey);
}

void tInstPiano::PaintOctaveDisplay(QPainter& aPainter) const
{
    PaintButton(aPainter, pitOctaveMinusUp, pitOctaveMinusDown);
    PaintButton(aPainter, pitOctaveDisplay, pitOctaveDisplay);
    PaintButton(aPainter, pitOctavePlusUp, pitOctavePlusDown);
    DrawText(aPainter, fButtonRects[pitOctaveDisplay].ToQRectF(), QString::number(fKeyboard.OctaveShift()),
             {cOctaveNumberSize, QFont::Bold}, cWhite);
}

} // namespace velkora
