/*
 * Lays out and operates an on-screen piano: it fits keys and buttons into the widget, turns mouse
 * positions into tones, and lets the user shift the octave or choose a MIDI instrument. A change
 * of size runs through Resized to CalculateKeys and CalculateDisplays, which fill the keyboard and
 * the button rectangles that the mouse handlers read. A press sets the hover tone, goes to the
 * base class, and is tried on the buttons only if no tone took it. Events from the manager return
 * through ProcessManagerEvent, which repaints single keys or the whole piano. The layout needs the
 * key pictures, so PianoFrames must be tested for null before it is calculated.
 */
#include "instruments/piano/InstPiano.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Strings.h"
#include "instruments/TextIds.h"
#include "score/lists/VoiceListStaff.h"
#include "sound/profiles/Profile.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>

namespace velkora {
namespace {

using enum tPianoImageType;
using enum tInstEvent;

constexpr double cSmallKeyWidthScaling = 0.6;
/// The small layouts have no displays, and their keys reach up over the case.
constexpr int cSmallKeysTop = 10;
/// The shortest that a white key may be, as a part of its picture.
constexpr tEnumArray<tScreenSizeAdaption::ssaVerySmall, double> cMinKeyHeight = {0.5, 0.38, 0.3};
constexpr int cHeightStep = 6;

constexpr tPoint cOctaveButtonsCorner{10, 12};
constexpr int cOctaveButtonsGap = 5;
/// From the top right corner of the keys' width.
constexpr tPoint cInstrumentButtonsCorner{-15, 11};
constexpr int cInstrumentDisplayWidth = 120;
constexpr tPoint cMenuPosition{15, -4};

/// The black keys keep their proportion while that leaves room for the marks on the white ones.
int BlackKeyHeight(int aWhiteHeight, double aRatio)
{
    // At least this much of a white key stays free below the black ones, until the keys get too
    // short for it. With a ratio of 0.6, a white key of 300 leaves 120 free and the black key gets
    // 180; at 200 only 80 would be left, so it gets 200 - 90 = 110; at 160 the fixed ratio gives
    // 0.53 * 160, rounded to 85.
    constexpr int cUncovered = 90;
    constexpr double cShortKey = 185.4;
    constexpr double cShortKeyRatio = 0.53;
    if ((1 - aRatio) * aWhiteHeight >= cUncovered)
        return Round(aRatio * aWhiteHeight);
    return aWhiteHeight > cShortKey ? aWhiteHeight - cUncovered : Round(cShortKeyRatio * aWhiteHeight);
}

} // namespace

// The menu has the piano as its Qt parent, which deletes it. It is filled each time it is shown.
tInstPiano::tInstPiano(QWidget* aParent)
    : tInstLimited(tInstrumentType::instPiano, aParent)
    , fPopupInstrumentNames(new QMenu(this))
{
}

void tInstPiano::SetOptions(tPianoOptions aValue)
{
    if (Change(fOptions, aValue))
        Resize();
}

// Null stands both for frames of another type and for piano frames without key pictures, so
// callers have one test to make.
const tImagesPiano* tInstPiano::PianoFrames() const
{
    const auto* lFrames = dynamic_cast<const tImagesPiano*>(Frames());
    return lFrames && lFrames->HasKeyImages() ? lFrames : nullptr;
}

// Size and layout

int tInstPiano::ScaledKeyWidth(QSize aKey) const
{
    // A picture 40 wide scaled by 0.6 gives 24. The result is at least 1 because GetTruncWidth and
    // CalculateKeys divide by it.
    return std::max(1, Round(fKeyWidthScaling * aKey.width()));
}

// Frames() must be set unless the layout is small; the callers here ask PianoFrames first.
int tInstPiano::KeysTop() const
{
    return IsSmallSize() ? cSmallKeysTop : Frames()->TopHeight();
}

int tInstPiano::GetTruncWidth(int aWidth) const
{
    const tImagesPiano* lFrames = PianoFrames();
    if (!lFrames)
        return aWidth;
    const int lKeyWidth = ScaledKeyWidth(lFrames->WhiteKeySize());
    // The frame takes its part of the width first, so that the keyboard never comes out wider than it may be.
    const int lCount =
        Clamp((aWidth - lFrames->WidthMin()) / lKeyWidth, tPianoKeyboard::cMinWhiteKeys, tPianoKeyboard::cMaxWhiteKeys);
    // Gives a width of whole keys. With a frame of 40, keys of 24 and a requested 500, 460 / 24
    // gives 19 keys and so 496, if the limits on the count allow 19. Those limits win over the
    // requested width.
    return lCount * lKeyWidth + lFrames->WidthMin();
}

void tInstPiano::SetBounds(int aLeft, int aTop, int aWidth, int aHeight)
{
    tInstLimited::SetBounds(aLeft, aTop, GetTruncWidth(aWidth), aHeight);
}

int tInstPiano::MinimumHeight() const
{
    const tImagesPiano* lFrames = PianoFrames();
    if (!lFrames)
        return 0;
    // A picture 200 high with the factor 0.38, for example, may shrink to keys of 76.
    const int lKeyHeight = Round(cMinKeyHeight[ScreenSizeAdaption()] * lFrames->WhiteKeySize().height());
    return KeysTop() + lKeyHeight + lFrames->BottomHeight();
}

// The keys are not stretched beyond their picture; CalculateKeys holds to the same limit.
int tInstPiano::MaximumHeight() const
{
    const tImagesPiano* lFrames = PianoFrames();
    return lFrames ? KeysTop() + lFrames->WhiteKeySize().height() + lFrames->BottomHeight() : 0;
}

int tInstPiano::MaximumWidth() const
{
    return GetTruncWidth(tImagesFrame::cUnlimitedSize);
}

int tInstPiano::GetPreferredHeight(int aRequestedHeight) const
{
    // Integer division rounds down to a multiple of cHeightStep, so 125 becomes 120 before the
    // base class applies its own rules.
    return tInstLimited::GetPreferredHeight(aRequestedHeight / cHeightStep * cHeightStep);
}

void tInstPiano::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    tInstLimited::SetScreenSizeAdaption(aValue);
    // Asked only after the base class has taken the new value, so that the answer fits the new
    // size.
    if (IsSmallSize())
        fKeyWidthScaling = cSmallKeyWidthScaling;
}

void tInstPiano::Resized()
{
    if (PianoFrames()) {
        CalculateKeys();
        CalculateDisplays();
    }
    tInstLimited::Resized();
}

void tInstPiano::CalculateKeys()
{
    const tImagesPiano& lFrames = *PianoFrames();
    const QSize lWhite = lFrames.WhiteKeySize();
    const QSize lBlack = lFrames.BlackKeySize();
    const int lHeight = std::min(height() - KeysTop() - lFrames.BottomHeight(), lWhite.height());

    fKeyboard.TopLeft = {lFrames.LeftWidth(), KeysTop()};
    fKeyboard.WhiteKeySize = {ScaledKeyWidth(lWhite), lHeight};
    // The factor 1.0 keeps the ratio from being an integer division: 120 / 200 would give 0
    // instead of 0.6.
    fKeyboard.BlackKeySize = {ScaledKeyWidth(lBlack), BlackKeyHeight(lHeight, 1.0 * lBlack.height() / lWhite.height())};
    // Comes last because the keys are placed from the corner and the sizes set above. Without
    // voices a default pitch range is used.
    fKeyboard.CalculateKeys((width() - lFrames.WidthMin()) / fKeyboard.WhiteKeySize.width(),
                            GetVoices() ? GetVoices()->ToneRangeLimits() : tPitchRangeFileV6());
}

void tInstPiano::CalculateDisplays()
{
    const tImagesPiano& lFrames = *PianoFrames();
    Check(lFrames.GetSizeByType(pitOctavePlusUp).height() == lFrames.GetSizeByType(pitOctaveMinusUp).height(),
          "_WARNINTERNAL_tInstPiano.CalculateDisplays: Invalid button height");

    tPoint lCorner = cOctaveButtonsCorner + tPoint(lFrames.LeftWidth(), 0);
    for (const tPianoImageType lButton : {pitOctaveMinusUp, pitOctaveDisplay, pitOctavePlusUp}) {
        fButtonRects[lButton] = tRect::FromQRect({lCorner, lFrames.GetSizeByType(lButton)});
        lCorner.rx() += fButtonRects[lButton].Width() + cOctaveButtonsGap;
    }

    // These buttons are placed from right to left, so each width is taken off before the rectangle
    // is set. With a width of 600 and a right frame of 20 the corner starts at 565; a button of 20
    // then begins at 545 and the display of 120 at 425.
    lCorner = cInstrumentButtonsCorner + tPoint(width() - lFrames.RightWidth(), 0);
    for (const tPianoImageType lButton : {pitMidiInstPlusUp, pitMidiInstDisplay, pitMidiInstMinusUp}) {
        QSize lSize = lFrames.GetSizeByType(lButton);
        if (lButton == pitMidiInstDisplay)
            lSize.setWidth(cInstrumentDisplayWidth);
        lCorner.rx() -= lSize.width();
        fButtonRects[lButton] = tRect::FromQRect({lCorner, lSize});
    }
}

tHelpTopicDataArray tInstPiano::GetHelpTopics() const
{
    if (IsSmallSize())
        return {};
    tHelpTopicDataArray lTopics(2);
    lTopics[0].SetData(text::HelpPianoOctave, fButtonRects[pitOctaveDisplay].Center(), rpsTopLeft);
    // This position counts from the right edge, so the width is subtracted: in a width of 600, a
    // centre at 480 becomes -120.
    lTopics[1].SetData(text::HelpPianoInstrument, fButtonRects[pitMidiInstDisplay].Center() - tPoint(width(), 0),
                       rpsTopRight);
    return lTopics;
}

// The mouse

void tInstPiano::PointAt(QPointF aPoint)
{
    // A manager that has lost the pointer must hear that it has entered again.
    if (GetDragState() == tDragState::dsOff)
        SetHoverTone(cNoTone);
    SetHoverTone(fKeyboard.MidiToneAt(aPoint.toPoint()));
}

void tInstPiano::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (MouseEntered())
        Guarded("tInstPiano.MouseMove", [&] { PointAt(aEvent->position()); });
}

void tInstPiano::mousePressEvent(QMouseEvent* aEvent)
{
    Guarded("tInstPiano.MouseDown", [&] {
        // Comes before the base class handles the press, so that it finds the tone under the
        // pointer even if no move came first.
        PointAt(aEvent->position());
        tInstLimited::mousePressEvent(aEvent);
        InvalidateKey(GetHoverMidiTone());
        // A second mouse button must not end the press of a key that was dragged here.
        if (!InstrumentsHoverTone() && !IsPressed(GetDragState()))
            PressButton(ButtonAt(aEvent->pos()));
    });
}

void tInstPiano::mouseReleaseEvent(QMouseEvent* aEvent)
{
    tInstLimited::mouseReleaseEvent(aEvent);
    InvalidateKey(GetHoverMidiTone());
    Change(fButtonDown, pitNone);
}

tPianoImageType tInstPiano::ButtonAt(tPoint aPoint) const
{
    // Relies on the order of the enumeration: every type from the first to the last named here is
    // tried as a button.
    for (const tPianoImageType lButton : EnumRange(pitOctavePlusUp, pitMidiInstDisplay))
        if (fButtonRects[lButton].Contains(aPoint))
            return lButton;
    return pitNone;
}

void tInstPiano::PressButton(tPianoImageType aButton)
{
    // Set before the early return, so that a press beside the buttons clears the last one.
    fButtonDown = aButton;
    if (!PianoFrames() || aButton == pitNone)
        return;
    // The octave display lays the keys out anew from the tone range instead of shifting them. The
    // instrument display has no case of its own and opens the menu by default.
    switch (aButton) {
    case pitOctavePlusUp: fKeyboard.ShiftOctave(true); break;
    case pitOctaveMinusUp: fKeyboard.ShiftOctave(false); break;
    case pitOctaveDisplay: CalculateKeys(); break;
    case pitMidiInstPlusUp: SelectMidiInstrument(fPopUpMenuIndex + 1); break;
    case pitMidiInstMinusUp: SelectMidiInstrument(fPopUpMenuIndex - 1); break;
    default: ShowInstrumentMenu();
    }
    InvalidateAll();
    // The menu would swallow the release, for which the manager waits.
    SendInstEvent(ieMouseUp);
}

// The manager

void tInstPiano::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstLimited::ProcessManagerEvent(aEvent, aData);
    switch (aEvent) {
    case ieToneEnter:
    case ieToneLeave:
    case ieMouseDown:
    case ieMouseUp:
        // The manager's drag tone and the tone of the event may lie on different keys, so both are
        // repainted.
        if (const tNote* lDragTone = ManagersDragTone())
            InvalidateKey(lDragTone->Tone());
        if (const tNotePtr lNote = aData.Note())
            InvalidateKey(lNote->Tone());
        break;
    case ieToneRangeChanged: Resize(); [[fallthrough]];
    case ieSelectedVoiceChanged:
    case ieStaffCursorUpdate:
    case ieSelectedAdd:
    case ieSelectedDel: InvalidateAll(); break;
    default: break;
    }
}

void tInstPiano::InvalidateKey(int aMidiTone)
{
    // A tone without a key on this keyboard has no rectangle and is skipped. A shown tone name
    // reaches beyond its key, so the margins are added to repaint it whole.
    if (const std::optional<tRect> lKey = fKeyboard.RectByMidiTone(aMidiTone))
        update(lKey->ToQRect() + (fOptions.Contains(tPianoOption::poShowToneName) ? cToneNameRoom : QMargins()));
}

// The sound

void tInstPiano::SetProfile(tProfile* aProfile)
{
    // Dropped before the profile changes, so that no tone is still hovered when the new sound
    // comes in.
    SetHoverTone(cNoTone);
    fProfile = aProfile;
    if (fProfile) {
        fInstrumentNames = fProfile->GetInstrumentList();
        // The program number is only a fallback; SyncInstrumentIndex replaces it with the position
        // in the list. If the list holds programs 0, 24 and 40, program 24 ends as index 1, while
        // program 30 is not found and leaves 30.
        fPopUpMenuIndex = fProfile->Instrument();
        SyncInstrumentIndex();
    }
    InvalidateAll();
}

void tInstPiano::SyncInstrumentIndex()
{
    const int lIndex = IndexWhere(fInstrumentNames, [this](const tInstrumentName& aName) {
        return fProfile && aName.Program == fProfile->Instrument();
    });
    if (lIndex >= 0)
        fPopUpMenuIndex = lIndex;
}

void tInstPiano::SelectMidiInstrument(int aIndex)
{
    // The tests run in order: an index outside the list changes nothing, so the plus and minus
    // buttons stop at its ends, and the present index sends nothing. Without a profile the index
    // still changes, but no program is sent.
    if (!IsValidIndex(fInstrumentNames, aIndex) || !Change(fPopUpMenuIndex, aIndex) || !fProfile)
        return;
    fProfile->SetInstrument(fInstrumentNames[aIndex].Program);
    fProfile->SendMidiProgramChange();
}

void tInstPiano::ShowInstrumentMenu()
{
    // Each action belongs to its group, so deleting the old group also takes its entries out of
    // the menu.
    qDeleteAll(fPopupInstrumentNames->findChildren<QActionGroup*>());
    auto* lChoices = new QActionGroup(fPopupInstrumentNames);
    for (int lIndex = 0; lIndex < CountOf(fInstrumentNames); ++lIndex) {
        // Qt reads an ampersand in an action's text as the mark of a shortcut key, so those in
        // names are escaped.
        QAction* lItem = lChoices->addAction(EscapeAmp(fInstrumentNames[lIndex].Name));
        lItem->setCheckable(true);
        lItem->setChecked(lIndex == fPopUpMenuIndex);
        connect(lItem, &QAction::triggered, this,
                [this, lIndex] { Guarded("tInstPiano.InstrumentMenuClick", [&] { SelectMidiInstrument(lIndex); }); });
    }
    fPopupInstrumentNames->addActions(lChoices->actions());
    // Returns at once without waiting for a choice, so PressButton can go on to send the mouse up.
    fPopupInstrumentNames->popup(mapToGlobal(cMenuPosition));
}

} // namespace velkora
