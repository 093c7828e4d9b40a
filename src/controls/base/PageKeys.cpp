#include "controls/base/PageKeys.h"

#include "controls/base/TabOrder.h"
#include "foundation/core/Guarded.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>

namespace velkora {

void TurnPage(QTabBar& aBar, int aStep)
{
    if (!aBar.isVisible() || !aBar.isEnabled() || aBar.count() < 2 || aStep == 0)
        return;
    const int lCount = aBar.count();
    int lTab = aBar.currentIndex();
    for (int lPass = 0; lPass < lCount; ++lPass) {
        lTab = ((lTab + aStep) % lCount + lCount) % lCount;
        if (aBar.isTabVisible(lTab) && aBar.isTabEnabled(lTab)) {
            aBar.setCurrentIndex(lTab);
            return;
        }
    }
}

void AddPageKeys(QWidget& aWindow, QWidget& aPages, std::function<QTabBar*()> aBar)
{
    const std::pair<QKeySequence, int> cKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        // Shift+Tab comes as a key of its own or as Tab, as the keyboard's layout has it.
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [lKeys, lStep] : cKeys) {
        auto* lShortcut = new QShortcut(lKeys, &aWindow);
        lShortcut->setContext(Qt::WindowShortcut);
        QObject::connect(lShortcut, &QShortcut::activated, &aWindow, [&aPages, aBar, lStep = lStep] {
            Guarded("AddPageKeys.Turn", [&] {
                QTabBar* lBar = aBar();
                if (!lBar)
                    return;
                const QPointer<QWidget> lFocus = QApplication::focusWidget();
                TurnPage(*lBar, lStep);
                // A control of the page turned away hides with it, and Qt hands its keyboard on to whatever follows
                // the page in the window, its Close, say; the page turned to takes it instead.
                if (!lFocus || lFocus->isVisible())
                    return;
                if (QWidget* lFirst = NextTabStopIn(aPages, *lBar))
                    lFirst->setFocus(Qt::TabFocusReason);
                else if (lBar->focusPolicy() & Qt::TabFocus)
                    lBar->setFocus(Qt::TabFocusReason);
            });
        });
    }
}

} // namespace velkora
