/*
 * Keeps a list of buttons, routes their events to the instrument's handlers and fits the
 * instrument's height to them. UpdateLayout is the centre: ArrangeButtons places the buttons for
 * the present width and returns a height, which is kept in fForcedHeight and applied to the
 * widget. Changes of size, margins or spacing lead there. Keys arrive in two ways, as shortcuts
 * through manager events and as navigation from a button.
 */
#include "instruments/buttons/InstButton.h"

#include "foundation/core/Check.h"

#include <utility>

namespace velkora {
namespace {

using enum tButtonNavigation;

constexpr int cCaptionIndent = 5;

} // namespace

tInstButton::tInstButton(tInstrumentType aInstrumentType, tVisibleElement aElement, QWidget* aParent)
    : tInstLimited(aInstrumentType, aParent)
    , fElement(aElement)
{
    // A provisional height until the first layout: 1.5 lines of 30 make 45, or of 16 make 24 at a
    // small size.
    fForcedHeight = fButtonHeight = ScaledButtonHeight(1.5);
}

// The buttons

void tInstButton::SetButtonCount(int aCount)
{
    while (ButtonCount() < aCount)
        AddButton();
    // Buttons go from the end, so the indexes of the others stay valid. The callbacks are cleared
    // because deletion is deferred, and a button waiting for it must not call into the instrument
    // any more.
    while (ButtonCount() > aCount) {
        tCtrlSkinBtnFramed* lButton = TakeAt(fBtnList, ButtonCount() - 1);
        lButton->OnClick = nullptr;
        lButton->OnMouseDown = lButton->OnMouseUp = nullptr;
        lButton->OnButtonNavigation = nullptr;
        lButton->hide();
        lButton->deleteLater();
    }
    // ArrangeButtons returns fForcedHeight unchanged when there are no buttons, so the height of
    // the empty instrument has to be set here.
    if (aCount == 0)
        fForcedHeight = 2 * fBtnBorderSpacing + fButtonHeight;
    InvalidateAll();
}

void tInstButton::AddButton()
{
    // Taken before the button is appended, so it equals the button's place in the list. The
    // callbacks below capture it by value.
    const int lIndex = ButtonCount();
    tCtrlSkinBtnFramed* lButton = fBtnList.emplace_back(CreateButton());
    lButton->SetTag(lIndex);
    lButton->SetStretchImage(true);
    lButton->SetSkinBtnHost(fButtonLayoutHost);
    lButton->SetFrameThickness(fFrameThickness);
    lButton->OnClick = [this, lIndex] { ButtonClick(lIndex); };
    lButton->OnMouseDown = [this, lIndex](Qt::MouseButton aButton) { ButtonMouseDown(lIndex, aButton); };
    lButton->OnMouseUp = [this, lIndex](Qt::MouseButton aButton) { ButtonMouseUp(lIndex, aButton); };
    lButton->OnButtonNavigation = std::bind_front(&tInstButton::DoButtonNavigation, this);
    lButton->show();
}

void tInstButton::SetButtonLayoutHost(const tSkinBtnHost* aSkin)
{
    fButtonLayoutHost = aSkin;
    for (tCtrlSkinBtnFramed* lButton : fBtnList)
        lButton->SetSkinBtnHost(aSkin);
}

void tInstButton::SetFrameThickness(int aValue)
{
    fFrameThickness = aValue;
    for (tCtrlSkinBtnFramed* lButton : fBtnList)
        lButton->SetFrameThickness(aValue);
}

void tInstButton::SetButtonBorderSpacing(int aValue)
{
    if (Change(fBtnBorderSpacing, aValue))
        UpdateLayout();
}

void tInstButton::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    tInstLimited::PaintClient(aPainter, aRect);
    if (GetShowCaption())
        DrawCaption(aPainter, std::max(SafeSideMargin(), cCaptionIndent), 1);
    for (const tCtrlSkinBtnFramed* lButton : fBtnList)
        lButton->PaintFrame(aPainter);
}

// Size

void tInstButton::SetBounds(int aLeft, int aTop, int aWidth, int /*aHeight*/)
{
    // The height asked for is ignored, since the buttons determine it.
    tInstLimited::SetBounds(aLeft, aTop, aWidth, fForcedHeight);
    // The screen reads the height at once, also while the instrument is hidden.
    UpdateLayout();
}

void tInstButton::Resized()
{
    tInstLimited::Resized();
    UpdateLayout();
}

void tInstButton::UpdateLayout()
{
    // The exchange stores the new height and yields the old one, so parent layouts are told only
    // about a real change.
    if (const int lHeight = ArrangeButtons(); std::exchange(fForcedHeight, lHeight) != lHeight)
        updateGeometry();
    // This can lead back here through Resized. It comes to rest because the arrangement depends on
    // the width, and a resize to the present size does nothing.
    resize(width(), fForcedHeight);
    InvalidateAll();
}

void tInstButton::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    const bool lWasSmall = IsSmallSize();
    tInstLimited::SetScreenSizeAdaption(aValue);
    // Only on entering a small size. Halving at every call would use up the margins.
    if (IsSmallSize() && !lWasSmall) {
        fButtonTextSettings.TextRectIndent.setTop(0);
        fButtonTextSettings.TextRectIndent.setBottom(0);
        setContentsMargins(contentsMargins() / 2);
    }
    UpdateLayout();
}

void tInstButton::SetSafeSideMargin(int aValue)
{
    tInstLimited::SetSafeSideMargin(aValue);
    // The union takes the larger value on each side: a margin of 10 stays 10 for a value of 6 and
    // becomes 14 for a value of 14.
    setContentsMargins(contentsMargins() | QMargins(aValue, 0, aValue, 0));
}

void tInstButton::SetSafeBottomMargin(int aValue)
{
    tInstLimited::SetSafeBottomMargin(aValue);
    UpdateLayout();
}

// The manager

void tInstButton::SetInstrumentManager(tMngrBase* aManager)
{
    tInstLimited::SetInstrumentManager(aManager);
    if (!aManager)
        SetButtonCount(0);
}

void tInstButton::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstLimited::ProcessManagerEvent(aEvent, aData);
    if (aEvent != tInstEvent::ieKeyboardShortcut)
        return;
    tHandledKeyboardShortCut* lShortCut = aData.ShortCut();
    Check(lShortCut, "tInstButton.ProcessManagerEvent");
    // A shortcut that another receiver has handled is left alone, so one key press does not
    // trigger two answers.
    if (!lShortCut->IsHandled)
        lShortCut->IsHandled = ProcessKeyboardShortcut(*lShortCut);
}

// The keyboard

bool tInstButton::ProcessKeyboardShortcut(const tKeyboardShortCut& aShortCut)
{
    if (!Check(aShortCut.IsSet(), "_WARNINTERNAL_tInstButton.ProcessKeyboardShortcut: ShortCut not set"))
        return false;
    // The first button with this shortcut is taken. It is handled like a press of the left mouse
    // button, with no release following from here.
    const int lIndex =
        IndexWhere(fBtnList, [&](const auto* aButton) { return aButton->KeyboardShortcut.IsSame(aShortCut); });
    if (lIndex >= 0)
        ButtonMouseDown(lIndex, Qt::LeftButton);
    return lIndex >= 0;
}

void tInstButton::SetFocusedButton(int aIndex)
{
    // A negative index stands for the first button. An index past the end, or a hidden button,
    // leaves the focus where it is.
    const int lIndex = std::max(aIndex, 0);
    if (lIndex < ButtonCount() && fBtnList[lIndex]->isVisible())
        fBtnList[lIndex]->setFocus(Qt::TabFocusReason);
}

void tInstButton::DoButtonNavigation(int aIndex, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    if (aNavigation == bnSpace) {
        // Remembers which button the space key went down on. A release counts only on that same
        // button: down on 2 and up on 3 passes on nothing for the release, and the memory is
        // cleared.
        const int lPressed = std::exchange(fSpaceButton, aIsKeyDownEvent ? aIndex : -1);
        if (aIsKeyDownEvent || lPressed == aIndex)
            ButtonSpaceKey(aIndex, aIsKeyDownEvent);
    } else if (!aIsKeyDownEvent) {
        return;
    } else if (IsAnyOf(aNavigation, bnTabFwd, bnTabBwd)) {
        Fire(OnTabAction, fElement, aNavigation == bnTabFwd, aIndex);
    } else if (const int lNeighbour = FindNeighbour(aIndex, aNavigation); lNeighbour >= 0) {
        SetFocusedButton(lNeighbour);
    }
}

int tInstButton::FindNeighbour(int aIndex, tButtonNavigation aArrow) const
{
    // Right and up go forwards through the list, left and down backwards. Left and right accept
    // only a button at the same height and skip the others on the way, so among piano keys they
    // stay in one row. With 4 columns, right from button 3 finds nothing, while up goes to button
    // 4.
    const int lStep = IsAnyOf(aArrow, bnRightArrow, bnUpArrow) ? 1 : -1;
    const bool lStaysInRow = IsAnyOf(aArrow, bnLeftArrow, bnRightArrow);
    for (int lIndex = aIndex + lStep; IsValidIndex(fBtnList, lIndex); lIndex += lStep)
        if (!lStaysInRow || fBtnList[lIndex]->y() == fBtnList[aIndex]->y())
            return lIndex;
    return -1;
}

} // namespace velkora
