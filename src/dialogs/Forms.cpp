#include "dialogs/Forms.h"

#include <QScreen>

namespace velkora {

void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight)
{
    const QSize lLeast = QSize(aMinWidth, aMinHeight).boundedTo(aForm.screen()->availableSize());
    aForm.resize(aForm.size().expandedTo(lLeast));
}

} // namespace velkora
