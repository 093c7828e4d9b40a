/*
 * Stacks the controls of the exercise screen from top to bottom inside a work area. Each control
 * is wrapped in a `tScreenElement`, which passes margins, sizes and the screen size adaption on to
 * whatever kind of control it holds; `tInstScreenElement` does so for instruments. `SetWorkArea`
 * must come first, as it fixes the width and the space that `UpdateAll` then shares out by the
 * exercise's GUI state. `UpdateAll` also rebuilds `fVisibleOrder`, the list that positioning and
 * Tab movement both walk. Showing and hiding is a separate step, done by `UpdateVisible`.
 */
#include "screens/exercise/ScreenElements.h"

#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "controls/meters/Microphone.h"
#include "exercises/base/ExcGuiState.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "instruments/base/InstBase.h"
#include "instruments/buttons/InstButton.h"
#include "instruments/guitar/InstGuitar.h"

#include <QAction>

#include <algorithm>

namespace velkora {

using enum tVisibleElement;

namespace {

// The layout computes in doubles, while widgets take whole units. Rounding happens only here, at
// the moment a value is handed to a control.
int RoundedLength(double aLength)
{
    return static_cast<int>(Round(aLength));
}

} // namespace

// tScreenElement

tScreenElement::tScreenElement(tVisibleElement aElementType, QWidget& aControl, tScreenElementOptions aOptions)
    : fElementType(aElementType)
    , fScreenControl(aControl)
    , fOptions(aOptions)
{
}

// The height an element occupies in the stack, padding included. `GetFixedHeight` and
// `PositionElements` both count with it, so the space reserved for a fixed element equals the
// space it takes.
double tScreenElement::FullControlHeight() const
{
    return PaddingTop + fScreenControl.height() + PaddingBottom;
}

// The wrapped control is known only as a `QWidget`, so its class is found by cast. Controls of
// other classes ignore the margin.
void tScreenElement::SetSafeSideMargin(double aMargin)
{
    if (auto* lBars = dynamic_cast<tCtrlImitationBars*>(&fScreenControl))
        lBars->SetSafeSideMargin(RoundedLength(aMargin));
    else if (auto* lBar = dynamic_cast<tCtrlBtnHost*>(&fScreenControl))
        lBar->SetSafeSideMargin(RoundedLength(aMargin));
}

// The clap pad and the microphone handle the margin inside themselves. The control bar gets it as
// bottom padding instead, which enlarges `FullControlHeight`, so the margin has to be set before
// any heights are added up. It replaces the previous padding: a margin of 0 leaves the bar with
// none.
void tScreenElement::SetSafeBottomMargin(double aMargin)
{
    if (auto* lClap = dynamic_cast<tCtrlClap*>(&fScreenControl))
        lClap->SetSafeBottomMargin(RoundedLength(aMargin));
    else if (auto* lMicrophone = dynamic_cast<tCtrlMicrophone*>(&fScreenControl))
        lMicrophone->SetSafeBottomMargin(RoundedLength(aMargin));
    else if (fElementType == ewControlButtons)
        PaddingBottom = aMargin;
}

void tScreenElement::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    // The microphone and the question progress know only small or not small, so every adaption
    // other than normal counts as small for them.
    const bool lSmall = aValue != tScreenSizeAdaption::ssaNormal;
    if (auto* lClap = dynamic_cast<tCtrlClap*>(&fScreenControl))
        lClap->SetScreenSizeAdaption(aValue);
    else if (auto* lMicrophone = dynamic_cast<tCtrlMicrophone*>(&fScreenControl))
        lMicrophone->SetIsSmallSize(lSmall);
    else if (auto* lBars = dynamic_cast<tCtrlImitationBars*>(&fScreenControl))
        lBars->SetScreenSizeAdaption(aValue);
    else if (auto* lBar = dynamic_cast<tCtrlBtnHost*>(&fScreenControl))
        lBar->SetScreenSizeAdaption(aValue);
    else if (auto* lProgress = dynamic_cast<tCtrlQuestionProgress*>(&fScreenControl))
        lProgress->SetIsSmallSize(lSmall);
}

// A height below zero becomes 0, as can happen when the other elements need more than the work
// area has.
void tScreenElement::SetHeight(double aHeight)
{
    fScreenControl.resize(fScreenControl.width(), std::max(0, RoundedLength(aHeight)));
}

void tScreenElement::SetWidth(double aWidth)
{
    fScreenControl.resize(std::max(0, RoundedLength(aWidth)), fScreenControl.height());
}

// tInstScreenElement

tInstScreenElement::tInstScreenElement(tVisibleElement aElementType, tInstBase& aInstrument,
                                       tScreenElementOptions aOptions)
    : tScreenElement(aElementType, aInstrument, aOptions)
    , fInstrument(aInstrument)
{
}

void tInstScreenElement::SetSafeSideMargin(double aMargin)
{
    fInstrument.SetSafeSideMargin(RoundedLength(aMargin));
}

void tInstScreenElement::SetSafeBottomMargin(double aMargin)
{
    fInstrument.SetSafeBottomMargin(RoundedLength(aMargin));
}

void tInstScreenElement::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    fInstrument.SetScreenSizeAdaption(aValue);
}

// Instruments are sized through `SetBounds`, not `resize`. Position and width are passed back
// unchanged, so only the height differs.
void tInstScreenElement::SetHeight(double aHeight)
{
    fInstrument.SetBounds(fInstrument.x(), fInstrument.y(), fInstrument.width(), std::max(0, RoundedLength(aHeight)));
}

void tInstScreenElement::SetWidth(double aWidth)
{
    fInstrument.SetBounds(fInstrument.x(), fInstrument.y(), std::max(0, RoundedLength(aWidth)), fInstrument.height());
}

// tScreenElements

void tScreenElements::Add(std::unique_ptr<tScreenElement> aElement)
{
    // Takes ownership. The element gets no size adaption, margin or width here; it waits for the
    // next call that hands them out.
    fElements.push_back(std::move(aElement));
}

// Returns the first element of the type, or null if there is none. A second element of the same
// type would be unreachable this way, though the loops over `fElements` would still touch it.
tScreenElement* tScreenElements::FindElement(tVisibleElement aType) const
{
    const auto lFound = std::ranges::find(fElements, aType, &tScreenElement::ElementType);
    return lFound == fElements.end() ? nullptr : lFound->get();
}

tInstBase* tScreenElements::InstrumentOf(tVisibleElement aType) const
{
    // The cast gives null both for a type without an element and for an element that is no
    // instrument, so callers need only one test.
    auto* lElement = dynamic_cast<tInstScreenElement*>(FindElement(aType));
    return lElement ? &lElement->Instrument() : nullptr;
}

void tScreenElements::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    if (aValue == fScreenSizeAdaption)
        return;
    fScreenSizeAdaption = aValue;
    for (const auto& lElement : fElements)
        lElement->SetScreenSizeAdaption(aValue);
}

void tScreenElements::SetWorkArea(const QRectF& aRect)
{
    // Sizes are whole logical units: a difference below half of one changes nothing on the screen.
    const auto lSame = [](double aA, double aB) { return std::abs(aA - aB) < 0.5; };
    // Compares with the last rectangle that was accepted, not the last one offered, so small
    // shifts add up: after two moves of 0.3 the difference is 0.6, and the area is taken over.
    if (lSame(aRect.left(), fWorkArea.left()) && lSame(aRect.top(), fWorkArea.top())
        && lSame(aRect.width(), fWorkArea.width()) && lSame(aRect.height(), fWorkArea.height()))
        return;
    fWorkArea = aRect;
    // Only width and horizontal position follow at once. Heights and vertical positions still
    // belong to the old area until `UpdateAll` runs.
    for (const auto& lElement : fElements)
        PlaceHorizontally(*lElement);
}

// The width must be set before the left edge is worked out, because centring uses the width that
// the control really took. With an area of 1000 starting at 10, a centred control that keeps 800
// lands at 10 + 100 = 110; one that is not centred starts at 10.
void tScreenElements::PlaceHorizontally(tScreenElement& aElement) const
{
    aElement.SetWidth(fWorkArea.width());
    QWidget& lControl = aElement.ScreenControl();
    // An instrument may keep a narrower width than it was given, as the piano does.
    const double lLeft = aElement.HorizCenter() ? (fWorkArea.width() - lControl.width()) / 2 : 0;
    lControl.move(RoundedLength(fWorkArea.left() + lLeft), lControl.y());
}

void tScreenElements::SetSafeSideMargin(double aMargin)
{
    for (const auto& lElement : fElements)
        lElement->SetSafeSideMargin(aMargin);
}

void tScreenElements::UpdateVisible(tVisibleElements aVisible)
{
    for (const auto& lElement : fElements)
        lElement->ScreenControl().setVisible(aVisible.Contains(lElement->ElementType()));
}

// Lays out the whole stack, in an order that matters: the visible order, the bottom margin and the
// reduced size all affect the fixed heights; those give the remaining height, which is shared out
// before anything is moved. The placeholder comes last, as it copies positions just set.
void tScreenElements::UpdateAll(const tExGuiState& aGuiState)
{
    // Elements that no band holds, or that have no element, are left where they are.
    fVisibleOrder.clear();
    for (const tVisibleElement lType : aGuiState.GetVisibleOrder(true))
        if (FindElement(lType))
            fVisibleOrder.push_back(lType);

    if (aGuiState.LargeStaffRequested())
        fDesiredStaffHeight = cDesiredStaffHeightLarge;
    else if (fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal)
        fDesiredStaffHeight = cDesiredStaffHeightSmall;
    else
        fDesiredStaffHeight = cDesiredStaffHeight;

    // Cleared on all elements first, since the element that was last in the previous layout may
    // now stand higher up and would keep a gap at its foot.
    for (const auto& lElement : fElements)
        lElement->SetSafeBottomMargin(0);
    if (SafeBottomMargin > 0 && !fVisibleOrder.empty())
        FindElement(fVisibleOrder.back())->SetSafeBottomMargin(SafeBottomMargin);

    // Measures at normal size first, so that a layout reduced earlier can grow back when there is
    // room again.
    SetReducedSize(false);
    double lRemaining = fWorkArea.height() - GetFixedHeight(aGuiState);

    const tVisibleElements lVisible = aGuiState.VisibleElementsRaw();
    bool lShrink = false;
    if (lVisible.Contains(ewStaff)) {
        const tInstBase* lStaff = InstrumentOf(ewStaff);
        // A staff that shows its scrollbar asks for more room as well, even if the desired height
        // would fit.
        lShrink = fDesiredStaffHeight > lRemaining || (lStaff && lStaff->IsScrollbarVisible());
    } else if (lVisible.Contains(ewInstToneNames)) {
        const tInstBase* lToneNames = InstrumentOf(ewInstToneNames);
        lShrink = lToneNames && lToneNames->MinimumHeight() > lRemaining;
    } else if (lVisible.Contains(ewInstToneLadder)) {
        lShrink = fDesiredStaffHeight > lRemaining;
    }
    // The fixed heights are added up again only if some element accepted the smaller size;
    // otherwise the first result still holds.
    if (lShrink && SetReducedSize(true))
        lRemaining = fWorkArea.height() - GetFixedHeight(aGuiState);

    DistributeHeight(lRemaining, lVisible);
    // The question mark fills all that is left, so nothing remains to be spread as gaps. A
    // negative rest gives it height 0.
    if (lVisible.Contains(ewQuestionMark)) {
        if (tScreenElement* lQuestionMark = FindElement(ewQuestionMark))
            lQuestionMark->SetHeight(std::max(0.0, lRemaining));
        lRemaining = 0;
    }
    PositionElements(fWorkArea.top(), lRemaining);
    if (!lVisible.Contains(ewQuestionMark) && aGuiState.TempHiddenGroupPlaceholder() != ewNone)
        PlacePlaceholder(aGuiState);
}

// Switches only elements that have a fixed height and can reduce it, and tells whether there was
// one. Elements with automatic height are left out, as `DistributeHeight` deals with the space
// that they share.
bool tScreenElements::SetReducedSize(bool aReduced)
{
    bool lReduced = false;
    for (const auto& lElement : fElements)
        if (lElement->CanReduceFixedHeight() && !lElement->AutoAdjustHeight()) {
            lElement->SetScreenSizeAdaption(aReduced ? tScreenSizeAdaption::ssaSmall : tScreenSizeAdaption::ssaNormal);
            lReduced = true;
        }
    return lReduced;
}

double tScreenElements::GetFixedHeight(const tExGuiState& aGuiState) const
{
    double lHeight = 0;
    for (const auto& lElement : fElements)
        if (!lElement->AutoAdjustHeight() && aGuiState.IsVisible(lElement->ElementType(), true))
            lHeight += lElement->FullControlHeight();
    return lHeight;
}

// Shares the height between one upper instrument (staff, else tone names, else tone ladder) and
// piano and guitar below. With 500 remaining, a desired staff height of 200 and guitar padding of
// 20, piano and guitar are each asked for a height within 140. If they answer 120 and 130, 30 is
// left over and the staff gets 230. `aRemaining` ends at 0.
void tScreenElements::DistributeHeight(double& aRemaining, tVisibleElements aVisible)
{
    tInstBase* lStaff = aVisible.Contains(ewStaff) ? InstrumentOf(ewStaff) : nullptr;
    tInstBase* lUpperText = nullptr;
    double lAvail = aRemaining;
    if (lStaff) {
        lAvail -= fDesiredStaffHeight;
    } else if (aVisible.Contains(ewInstToneNames) && (lUpperText = InstrumentOf(ewInstToneNames))) {
        lAvail -= lUpperText->MinimumHeight();
    } else if (aVisible.Contains(ewInstToneLadder) && (lUpperText = InstrumentOf(ewInstToneLadder))) {
        lAvail -= fDesiredStaffHeight;
    }

    tScreenElement* lGuitarElement = aVisible.Contains(ewGuitar) ? FindElement(ewGuitar) : nullptr;
    auto* lGuitar = lGuitarElement ? dynamic_cast<tInstGuitar*>(InstrumentOf(ewGuitar)) : nullptr;
    const double lGuitarPadding = lGuitar ? lGuitarElement->PaddingTop + lGuitarElement->PaddingBottom : 0;
    // Taken off before the split, because the guitar's preferred height goes to the control alone
    // and its padding would otherwise be missing from the sum.
    lAvail -= lGuitarPadding;

    tInstBase* lPiano = aVisible.Contains(ewPiano) ? InstrumentOf(ewPiano) : nullptr;
    double lPianoHeight = 0;
    double lGuitarHeight = 0;
    if (lPiano && lGuitar) {
        lPianoHeight = lPiano->GetPreferredHeight(RoundedLength(0.5 * lAvail));
        lGuitarHeight = lGuitar->GetPreferredHeight(RoundedLength(0.5 * lAvail));
    } else if (lPiano) {
        lPianoHeight = lPiano->GetPreferredHeight(RoundedLength(lAvail));
    } else if (lGuitar) {
        lGuitarHeight = lGuitar->GetPreferredHeight(RoundedLength(lAvail));
    }

    // The upper instrument takes what the lower ones leave, but never less than its minimum.
    const double lLeftOver = lAvail - lPianoHeight - lGuitarHeight;
    double lStaffHeight = 0;
    double lUpperTextHeight = 0;
    if (lStaff) {
        lStaffHeight = std::max<double>(fDesiredStaffHeight + lLeftOver, lStaff->MinimumHeight());
    } else if (lUpperText) {
        const double lWish = lUpperText->InstrumentType() == tInstrumentType::instToneNames
                                 ? lUpperText->MinimumHeight()
                                 : fDesiredStaffHeight;
        lUpperTextHeight = std::max<double>(lWish + lLeftOver, lUpperText->MinimumHeight());
    }

    if (lPianoHeight > 0)
        FindElement(ewPiano)->SetHeight(lPianoHeight);
    if (lGuitarHeight > 0) {
        const tImagesFrame* lFrames = lGuitar->Frames();
        // The frame images above and below the strings are part of the guitar's height: 130 with
        // borders of 30 leaves 100 for the fretboard. Without frames nothing is deducted.
        const int lBorders = lFrames ? lFrames->TopHeight() + lFrames->BottomHeight() : 0;
        // The guitar takes the height of its strings.
        lGuitar->SetFretBoardHeight(RoundedLength(lGuitarHeight - lBorders));
    }
    if (lStaffHeight > 0)
        FindElement(ewStaff)->SetHeight(lStaffHeight);
    if (lUpperTextHeight > 0)
        FindElement(lUpperText->InstrumentType() == tInstrumentType::instToneNames ? ewInstToneNames : ewInstToneLadder)
            ->SetHeight(lUpperTextHeight);

    // Goes back to the caller as the height still unused, which `PositionElements` spreads as
    // gaps. It can be negative when minimum heights did not fit.
    aRemaining -= lStaffHeight + lUpperTextHeight + lPianoHeight + lGuitarHeight + lGuitarPadding;
}

// A gap needs the consent of both neighbours; at the top of the stack the first element decides
// alone. `FindElement` cannot return null here, because `UpdateAll` puts only types with an
// element into `fVisibleOrder`.
bool tScreenElements::OpensSlot(std::size_t aPosition) const
{
    return FindElement(fVisibleOrder[aPosition])->AllowSpaceAbove()
           && (aPosition == 0 || FindElement(fVisibleOrder[aPosition - 1])->AllowSpaceBelow());
}

void tScreenElements::PositionElements(double aTop, double aSpare)
{
    double lGap = 0;
    // A spare height of 2 or less is not worth spreading and stays at the bottom. Otherwise all
    // slots get the same share, including one below the last element if that allows it: 90 over
    // three slots gives 30 each. Both loops must use the same `OpensSlot` test, or the gaps would
    // not add up to the spare height.
    if (aSpare > 2 && !fVisibleOrder.empty()) {
        int lSlots = FindElement(fVisibleOrder.back())->AllowSpaceBelow() ? 1 : 0;
        for (std::size_t lPosition = 0; lPosition < fVisibleOrder.size(); ++lPosition)
            lSlots += OpensSlot(lPosition) ? 1 : 0;
        if (lSlots > 0)
            lGap = aSpare / lSlots;
    }

    // Kept as a double and rounded only for each move, so fractions do not pile up: two gaps of
    // 33.33 end at 67, not at 66.
    double lY = aTop;
    for (std::size_t lPosition = 0; lPosition < fVisibleOrder.size(); ++lPosition) {
        tScreenElement& lElement = *FindElement(fVisibleOrder[lPosition]);
        if (lGap > 0 && OpensSlot(lPosition))
            lY += lGap;
        QWidget& lControl = lElement.ScreenControl();
        lControl.move(lControl.x(), RoundedLength(lY + lElement.PaddingTop));
        PlaceHorizontally(lElement);
        // Read after `PlaceHorizontally`, so a height that changes along with the width already
        // counts for the next element.
        lY += lElement.FullControlHeight();
    }
}

// Puts the placeholder where a temporarily hidden group would stand. The first member of the
// group, in element order, that is in the raw visible set and has an element lends its top and
// height. With no such member, the placeholder fills the space between two fixed neighbours
// instead.
void tScreenElements::PlacePlaceholder(const tExGuiState& aGuiState)
{
    tScreenElement* lPlaceholder = FindElement(aGuiState.TempHiddenGroupPlaceholder());
    if (!lPlaceholder)
        Fail("Placeholder not found in list of screen elements");

    const tVisibleElements lHidden = aGuiState.TempHiddenGroup() & aGuiState.VisibleElementsRaw();
    const tScreenElement* lTarget = nullptr;
    if (!lHidden.IsEmpty())
        for (const tVisibleElement lType : aGuiState.GetElementOrder())
            if (lHidden.Contains(lType) && (lTarget = FindElement(lType)))
                break;

    QWidget& lControl = lPlaceholder->ScreenControl();
    if (lTarget) {
        lPlaceholder->SetHeight(lTarget->ScreenControl().height());
        lControl.move(lControl.x(), lTarget->ScreenControl().y());
        return;
    }
    // Between the question progress and the bar lights.
    const tScreenElement* lProgress = FindElement(ewQuestionProgress);
    const tScreenElement* lBars = FindElement(ewBarLights);
    if (!lProgress || !lBars)
        return;
    // Qt's `bottom()` is the last row inside the rectangle, hence the 1: a progress control at 40
    // with height 30 has its bottom at 69, and the placeholder starts at 70. With the bar lights
    // at 100 it becomes 30 high.
    const int lTop = lProgress->ScreenControl().geometry().bottom() + 1;
    lPlaceholder->SetHeight(std::max(0, lBars->ScreenControl().y() - lTop));
    lControl.move(lControl.x(), lTop);
}

void tScreenElements::DoMainTabAction(tExGuiState& aGuiState, tVisibleElement aFromControl, bool aDirectionForward,
                                      int aCurrentIndex)
{
    // The index is stored before anything can return, so the control that is being left remembers
    // its button even if Tab finds no other place to go.
    switch (aFromControl) {
    case ewControlButtons: aGuiState.CtrlBtnSettings().FocusedButtonIndex = aCurrentIndex; break;
    case ewChordQuality: aGuiState.QualityBtnIndex = aCurrentIndex; break;
    case ewMultipleChoice: aGuiState.MultipleChoiceBtnIndex = aCurrentIndex; break;
    case ewSolfege: aGuiState.SolfegeBtnIndex = aCurrentIndex; break;
    default: break;
    }
    if (fVisibleOrder.empty())
        return;

    const int lCount = static_cast<int>(fVisibleOrder.size());
    const auto lFrom = std::ranges::find(fVisibleOrder, aFromControl);
    // If the source is not in the order, the search starts one step outside the list: forward from
    // the last position, so that it looks at 0 first, and backward from 0, so that it looks at the
    // last one first.
    const int lStart = lFrom != fVisibleOrder.end() ? static_cast<int>(lFrom - fVisibleOrder.begin())
                       : aDirectionForward          ? lCount - 1
                                                    : 0;
    int lPosition = lStart;
    tScreenElement* lFound = nullptr;
    do {
        // `Mod` has to wrap below zero too: a step back from position 0 gives -1, and the `%` of
        // C++ would leave that negative instead of yielding the last index.
        lPosition = Mod(lPosition + (aDirectionForward ? 1 : -1), lCount);
        tScreenElement* lElement = FindElement(fVisibleOrder[lPosition]);
        Check(lElement != nullptr, "tScreenElements.DoMainTabAction: lControl not assigned");
        // Visibility is asked with `false` here but with `true` for the layout, so an element can
        // hold its place in the stack and still be passed over by Tab. The loop tests the starting
        // element last and then ends.
        if (aGuiState.IsVisible(lElement->ElementType(), false) && lElement->TabStop()
            && lElement->ScreenControl().isEnabled())
            lFound = lElement;
    } while (!lFound && lPosition != lStart);
    if (!lFound || lFound->ElementType() == aFromControl)
        return;

    switch (lFound->ElementType()) {
    case ewClap:
        if (auto* lClap = dynamic_cast<tCtrlClap*>(&lFound->ScreenControl())) {
            // Lifted before the focus is set, so that the pad may show its focus effect when
            // reached by Tab.
            lClap->SetDisableFocusEffect(false);
            lClap->setFocus(Qt::TabFocusReason);
        }
        break;
    case ewControlButtons: {
        auto* lBar = dynamic_cast<tCtrlBtnHost*>(&lFound->ScreenControl());
        Check(lBar != nullptr, "tScreenElements.DoMainTabAction: not tCtrlBtnHost");
        const int lRemembered = aGuiState.CtrlBtnSettings().FocusedButtonIndex;
        // The remembered button is used only if it is in range, enabled and accepts the focus; the
        // range test must come first, as the index goes straight into `GetButtonAction`. Otherwise
        // the first button that accepts the focus gets it.
        if (lRemembered >= 0 && lRemembered < cControlButtonCount && lBar->GetButtonAction(lRemembered)->isEnabled()
            && lBar->SetFocusedButton(lRemembered, true))
            break;
        for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
            if (aGuiState.SetCtrlBtnFocus(lIndex))
                break;
        break;
    }
    case ewChordQuality:
    case ewMultipleChoice:
    case ewSolfege:
        if (auto* lButtons = dynamic_cast<tInstButton*>(&lFound->ScreenControl())) {
            const int lIndex = lFound->ElementType() == ewChordQuality     ? aGuiState.QualityBtnIndex
                               : lFound->ElementType() == ewMultipleChoice ? aGuiState.MultipleChoiceBtnIndex
                                                                           : aGuiState.SolfegeBtnIndex;
            lButtons->SetFocusedButton(lIndex);
        }
        break;
    default: break;
    }
}

} // namespace velkora
