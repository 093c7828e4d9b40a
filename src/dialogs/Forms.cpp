#include "dialogs/Forms.h"

#include <QScreen>
#include <QWidget>

namespace velkora {

QSize OSWithinScreen(const QWidget& aForm, QSize aSize)
{
    const QScreen* lScreen = aForm.screen();
    return lScreen ? aSize.boundedTo(lScreen->availableSize()) : aSize;
}

void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight)
{
    aForm.resize(aForm.size().expandedTo(OSWithinScreen(aForm, {aMinWidth, aMinHeight})));
}

} // namespace velkora
