#include "controls/base/InputShield.h"

#include "controls/base/Keys.h"
#include "controls/buttons/SkinBtn.h"
#include "dialogs/HtmlPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace velkora {
namespace {

/// The shields that are raised, the newest last.
std::vector<tInputShield*> gRaisedShields;

constexpr const char* cServesEveryLayer = "ServesEveryLayer";

bool IsInput(QEvent::Type aType)
{
    switch (aType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

/// Tab, or an arrow on a button, which moves the focus to the next control; the direction is whether forward.
std::optional<bool> FocusMove(const QWidget& aWidget, QEvent* aEvent)
{
    if (aEvent->type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& lKey = static_cast<const QKeyEvent&>(*aEvent);
    if (IsTabKey(lKey))
        return lKey.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                   ? std::nullopt
                   : std::optional(!IsBackwardTab(lKey));
    // A button takes an arrow with any modifier for a step along the window's chain of controls.
    if (!qobject_cast<const QAbstractButton*>(&aWidget))
        return std::nullopt;
    switch (lKey.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: return true;
    case Qt::Key_Left:
    case Qt::Key_Up: return false;
    default: return std::nullopt;
    }
}

/// Whether Tab stops at a widget of the open part: a control that takes Tab, or a drawn button of the part's own.
bool IsTabStop(const QWidget& aWidget, const QWidget& aOpenPart)
{
    return (aWidget.focusPolicy() & Qt::TabFocus) || IsOwnDrawnButton(aWidget, aOpenPart);
}

} // namespace

bool tInputShield::Decides() const
{
    // A layer over all of a window lies above one over a part of it.
    const auto lAll =
        std::ranges::find_if(gRaisedShields.rbegin(), gRaisedShields.rend(),
                             [](const tInputShield* aShield) { return aShield->fReach == tReach::AllInput; });
    return (lAll != gRaisedShields.rend() ? *lAll : gRaisedShields.empty() ? nullptr : gRaisedShields.back()) == this;
}

void tInputShield::ServeEveryLayer(QObject& aCommand)
{
    aCommand.setProperty(cServesEveryLayer, true);
}

QWidget* tInputShield::OpenPartOnTop()
{
    const auto lOnTop = std::ranges::find_if(gRaisedShields, &tInputShield::Decides);
    return lOnTop != gRaisedShields.end() ? (*lOnTop)->fOpenPart.data() : nullptr;
}

tInputShield::tInputShield(QWidget& aOpenPart, tReach aReach)
    : QObject(&aOpenPart)
    , fOpenPart(&aOpenPart)
    , fReach(aReach)
{
}

tInputShield::~tInputShield()
{
    if (fRaised) {
        std::erase(gRaisedShields, this);
        qApp->removeEventFilter(this);
    }
}

void tInputShield::Raise()
{
    if (std::exchange(fRaised, true))
        return;
    fWindowsBefore.clear();
    for (QWidget* lWindow : QApplication::topLevelWidgets())
        if (lWindow->isVisible())
            fWindowsBefore.emplace_back(lWindow);
    QWidget* lFocus = QApplication::focusWidget();
    fFocusBefore = IsInOpenPart(lFocus) ? nullptr : lFocus;
    gRaisedShields.push_back(this);
    qApp->installEventFilter(this);
    if (fReach == tReach::FocusOnly)
        return;
    // Whatever else a control of the open part does with a key, the focus does not leave it for a widget beneath.
    fFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* aOld, QWidget* aNow) {
        if (Decides() && IsInOpenPart(aOld) && aNow && !IsOpen(*aNow))
            aOld->setFocus(Qt::OtherFocusReason);
    });
}

void tInputShield::Lower()
{
    if (!std::exchange(fRaised, false))
        return;
    std::erase(gRaisedShields, this);
    qApp->removeEventFilter(this);
    disconnect(fFocusWatch);
    fWindowsBefore.clear();
    QWidget* lFocus = QApplication::focusWidget();
    if (fFocusBefore && (!lFocus || IsInOpenPart(lFocus)) && fFocusBefore->isVisible() && fFocusBefore->isEnabled())
        fFocusBefore->setFocus(Qt::OtherFocusReason);
    fFocusBefore = nullptr;
}

bool tInputShield::IsInOpenPart(const QWidget* aWidget) const
{
    return aWidget && fOpenPart && (aWidget == fOpenPart || fOpenPart->isAncestorOf(aWidget));
}

bool tInputShield::IsOpen(const QWidget& aWidget) const
{
    if (IsInOpenPart(&aWidget))
        return true;
    const QWidget* lWindow = aWidget.window();
    return std::ranges::none_of(fWindowsBefore,
                                [lWindow](const QPointer<QWidget>& aBefore) { return aBefore == lWindow; });
}

void tInputShield::MoveFocus(bool aForward)
{
    if (!fOpenPart)
        return;
    std::vector<QWidget*> lControls;
    for (QWidget* lWidget = fOpenPart->nextInFocusChain(); lWidget && lWidget != fOpenPart;
         lWidget = lWidget->nextInFocusChain())
        if (IsInOpenPart(lWidget) && lWidget->isVisible() && lWidget->isEnabled() && IsTabStop(*lWidget, *fOpenPart))
            lControls.push_back(lWidget);
    if (lControls.empty())
        return;
    const auto lAt = std::ranges::find(lControls, QApplication::focusWidget());
    const auto lCount = static_cast<std::ptrdiff_t>(lControls.size());
    std::ptrdiff_t lNext = aForward ? 0 : lCount - 1;
    if (lAt != lControls.end())
        lNext = ((lAt - lControls.begin()) + (aForward ? 1 : lCount - 1)) % lCount;
    lControls[static_cast<std::size_t>(lNext)]->setFocus(aForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool tInputShield::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (!IsInput(aEvent->type()) || !Decides())
        return false;
    const auto* lWidget = qobject_cast<QWidget*>(aWatched);
    if (!lWidget) {
        // The system's keys and clicks reach a widget through its window, and are judged there; a shortcut goes to
        // an action or a shortcut object of the window beneath, unless it is one kept for the layer's own screen or
        // a command that serves every layer.
        if (aEvent->type() != QEvent::Shortcut)
            return false;
        if (fReach == tReach::AllInput)
            return true;
        const QKeySequence& lKey = static_cast<const QShortcutEvent&>(*aEvent).key();
        return !aWatched->property(cServesEveryLayer).toBool()
               && std::ranges::find(fKeptShortcuts, lKey) == fKeptShortcuts.end();
    }
    if (const std::optional<bool> lForward = FocusMove(*lWidget, aEvent);
        lForward && (IsInOpenPart(lWidget) || (fReach == tReach::AllInput && !IsOpen(*lWidget)))) {
        // A text's links come one by one before the next control.
        if (auto* lPanel = dynamic_cast<tHtmlPanel*>(aWatched);
            lPanel && IsInOpenPart(lPanel) && lPanel->StepLink(*lForward))
            return true;
        MoveFocus(*lForward);
        return true;
    }
    if (fReach == tReach::FocusOnly)
        return false;
    if (IsOpen(*lWidget))
        return false;
    if (aEvent->type() == QEvent::ShortcutOverride)
        aEvent->accept(); // taken as a plain key, which is then dropped
    return true;
}

} // namespace velkora
