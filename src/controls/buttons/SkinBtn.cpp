/*
 * Gives a drawn button its size, its tie to an action and its handling of keys. SetAction adds the
 * action to the widget; from then on Qt's action events bring its state over through MirrorAction,
 * and Click passes a click back to it. Classify sorts the keys that the press and release handlers
 * act on, except Return, which clicks at once. Space shows the button down on the press and clicks
 * on the release, with fSpaceIsDown joining the two events.
 */
#include "controls/buttons/SkinBtn.h"

#include "controls/base/Keys.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Strings.h"

#include <QAction>

#include <utility>

namespace velkora {
namespace {

using enum tButtonNavigation;
using enum tSkinState;

constexpr QSize cDefaultSize(80, 30);

/// An action without a tool tip answers with its text, which would only repeat the caption.
bool HasOwnToolTip(const QAction& aAction)
{
    return aAction.toolTip() != aAction.iconText();
}

} // namespace

tButtonPosInGroup PosInRow(int aIndex, int aCount)
{
    using enum tButtonPosInGroup;
    // This comes before the test for the first place, or a single button would count as the left
    // end of a row. In a row of three, the indexes 0, 1 and 2 give left, middle and right.
    if (aCount <= 1)
        return pigAlone;
    if (aIndex == 0)
        return pigLeft;
    return aIndex == aCount - 1 ? pigRight : pigMiddleHoriz;
}

bool IsOwnDrawnButton(const QWidget& aWidget, const QWidget& aPart)
{
    if (!dynamic_cast<const tCtrlSkinBtnBase*>(&aWidget))
        return false;
    // Checks the owners between the button and the part, not the part itself, so a button standing
    // directly in the part passes even when the part takes Tab.
    for (const QWidget* lOwner = aWidget.parentWidget(); lOwner && lOwner != &aPart; lOwner = lOwner->parentWidget())
        if (dynamic_cast<const tCtrlDoubleBuffer*>(lOwner) || (lOwner->focusPolicy() & Qt::TabFocus))
            return false;
    return true;
}

void MakeOwnDrawnButtonsTabStops(QWidget& aWindow)
{
    for (tCtrlSkinBtnBase* lButton : aWindow.findChildren<tCtrlSkinBtnBase*>())
        if (!(lButton->focusPolicy() & Qt::TabFocus) && IsOwnDrawnButton(*lButton, aWindow))
            lButton->SetTabStop(true);
}

tCtrlSkinBtnBase::tCtrlSkinBtnBase(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlBase(aParent)
    , fTextSettings(aTextSettings)
{
    resize(cDefaultSize);
}

tCtrlSkinBtnInternal::tCtrlSkinBtnInternal(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlSkinBtnBase(aParent, aTextSettings)
{
    setFocusPolicy(Qt::StrongFocus);
}

const tSBTextSettings* tCtrlSkinBtnBase::TextSettings() const
{
    return fTextSettings || !fSkinBtnHost ? fTextSettings : &fSkinBtnHost->TextSettings;
}

void tCtrlSkinBtnBase::SetImage(const QImage& aStrip)
{
    fButtonImage = aStrip;
    FullRepaint();
}

void tCtrlSkinBtnBase::SetIconImage(const QImage& aIcon)
{
    fIconImage = aIcon;
    FullRepaint();
}

void tCtrlSkinBtnBase::SetButtonSizeFromImage(double aWidthOffset, double aHeightOffset)
{
    // The strip holds four parts side by side at twice the logical resolution, hence an eighth of
    // its width and half its height. A strip of 640 by 60 gives a button of 80 by 30 before the
    // offsets.
    if (fButtonImage.isNull())
        resize(cDefaultSize);
    else
        resize(Round(aWidthOffset) + fButtonImage.width() / 8, Round(aHeightOffset) + fButtonImage.height() / 2);
    // The size hint is the present size, so a layout has to be told that it changed.
    updateGeometry();
}

void tCtrlSkinBtnBase::SetButtonWidthFromText(int aMinWidth)
{
    const tSBTextSettings* lSettings = TextSettings();
    if (fText.isEmpty() || !lSettings)
        return;
    const double lWidth =
        lSettings->Font().TextWidth(fText) + lSettings->TextRectIndent.left() + lSettings->TextRectIndent.right();
    // The width is rounded up so that the caption keeps its last fraction of a unit: 61.2 becomes
    // 62.
    resize(std::max(aMinWidth, Trunc(std::ceil(lWidth))), height());
    updateGeometry();
}

void tCtrlSkinBtnBase::SetTabStop(bool aTabStop)
{
    fTabStop = aTabStop;
    // The flag matters besides the focus policy: it makes TakesTabKey answer false, so Tab goes on
    // to the next control even when a navigation handler is set.
    setFocusPolicy(aTabStop ? Qt::TabFocus : Qt::NoFocus);
}

void tCtrlSkinBtnBase::SetAction(QAction* aAction)
{
    if (fAction)
        removeAction(fAction);
    // Stored before addAction, which sends an ActionAdded event at once; actionEvent compares it
    // with this field and would otherwise not copy the action's state.
    fAction = aAction;
    if (fAction)
        addAction(fAction);
}

void tCtrlSkinBtnBase::SetActionTextLinksToHint(bool aValue)
{
    fActionTextLinksToHint = aValue;
    if (fAction) {
        // MirrorAction writes the action's text to either the caption or the hint, so a caption
        // left from before must be emptied here. When the link is turned off, the next call fills
        // it again.
        SetText({});
        MirrorAction();
    }
}

void tCtrlSkinBtnBase::actionEvent(QActionEvent* aEvent)
{
    // Removal is left out, so a button that gives up its action keeps the last text and state it
    // took over.
    if (aEvent->action() == fAction && aEvent->type() != QEvent::ActionRemoved)
        MirrorAction();
}

void tCtrlSkinBtnBase::MirrorAction()
{
    if (fActionTextLinksToHint) {
        setToolTip(RemoveAmp(fAction->text()));
    } else {
        SetText(RemoveAmp(fAction->text()));
        if (HasOwnToolTip(*fAction))
            setToolTip(fAction->toolTip());
    }
    SetChecked(fAction->isChecked());
    setEnabled(fAction->isEnabled());
    // Showing a button that has no parent yet would open it as a window.
    if (!isWindow() || !fAction->isVisible())
        setVisible(fAction->isVisible());
}

void tCtrlSkinBtnBase::Click()
{
    if (fAction && !OnClick)
        fAction->trigger();
    else
        tCtrlBase::Click();
}

tButtonNavigation tCtrlSkinBtnBase::Classify(const QKeyEvent& aEvent) const
{
    // Space and Tab are sorted before the test for modifiers, since Shift+Tab would fail it; Space
    // therefore counts with any modifier. While the mouse holds the button down, Space is no key
    // of the button's.
    if (aEvent.key() == Qt::Key_Space)
        return MouseIsDown() ? bnNone : bnSpace;
    if (IsTabKey(aEvent))
        return IsBackwardTab(aEvent) ? bnTabBwd : bnTabFwd;
    if (!HasNoModifier(aEvent))
        return bnNone;
    switch (aEvent.key()) {
    case Qt::Key_Left: return bnLeftArrow;
    case Qt::Key_Right: return bnRightArrow;
    case Qt::Key_Up: return bnUpArrow;
    case Qt::Key_Down: return bnDownArrow;
    default: return bnNone;
    }
}

void tCtrlSkinBtnBase::keyPressEvent(QKeyEvent* aEvent)
{
    SetDisableFocusEffect(false);
    // Return presses the button that has the keyboard, as in a dialog, in whatever window or layer it stands.
    if (IsAnyOf(aEvent->key(), Qt::Key_Return, Qt::Key_Enter)
        && !aEvent->modifiers().testAnyFlags(~Qt::KeyboardModifiers(Qt::KeypadModifier))) {
        aEvent->accept();
        // A held Return clicks once, as its repeats are accepted but do nothing.
        if (!aEvent->isAutoRepeat() && isEnabled())
            Click();
        return;
    }
    const tButtonNavigation lNavigation = Classify(*aEvent);
    // A key that the button has no use for goes on to the parent widget. Repeats of a known key
    // are still taken, though they are not reported again.
    aEvent->setAccepted(lNavigation != bnNone);
    if (lNavigation == bnNone || aEvent->isAutoRepeat())
        return;

    if (lNavigation == bnSpace) {
        fSpaceIsDown = true;
        SetCurrentState(bsDown);
    }
    Fire(OnButtonNavigation, Tag(), lNavigation, true);
}

void tCtrlSkinBtnBase::keyReleaseEvent(QKeyEvent* aEvent)
{
    aEvent->ignore();
    const tButtonNavigation lNavigation = Classify(*aEvent);
    if (lNavigation == bnNone || aEvent->isAutoRepeat())
        return;

    // Click runs handlers that may delete the button, so the release is reported only if it is
    // still there.
    const QPointer lSelf(this);
    // The focus may have come here while the key was held, as when a tap on the clap pad ends a question.
    if (lNavigation == bnSpace && std::exchange(fSpaceIsDown, false)) {
        // The look is restored before the click, because the button may be gone after it.
        SetCurrentState(bsNormal);
        Click();
    }
    if (lSelf)
        Fire(OnButtonNavigation, Tag(), lNavigation, false);
}

void tCtrlSkinBtnBase::focusOutEvent(QFocusEvent* aEvent)
{
    // Losing the keyboard while Space is held calls the press off: a release that comes here later
    // finds the flag cleared and does not click.
    fSpaceIsDown = false;
    if (CurrentState() == bsDown)
        SetCurrentState(bsNormal);
    tCtrlBase::focusOutEvent(aEvent);
}

} // namespace velkora
