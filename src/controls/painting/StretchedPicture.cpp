/*
 * Paints a picture stretched to the widget's size, from a cached copy that is scaled again only
 * when that size has changed.
 */
#include "controls/painting/StretchedPicture.h"

#include <QPainter>

namespace velkora {

tStretchedPicture::tStretchedPicture(QWidget* aParent, QImage aPicture)
    : QWidget(aParent)
    , fPicture(std::move(aPicture))
{
}

void tStretchedPicture::paintEvent(QPaintEvent* /*aEvent*/)
{
    if (fStretched.size() != size())
        fStretched = fPicture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter(this).drawImage(0, 0, fStretched);
}

} // namespace velkora
