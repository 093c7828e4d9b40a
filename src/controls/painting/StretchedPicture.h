#pragma once

#include <QImage>
#include <QWidget>

namespace velkora {

/// A picture stretched over the widget. It shares its pixels with the asset, and keeps one copy at the widget's size.
class tStretchedPicture final : public QWidget {
public:
    tStretchedPicture(QWidget* aParent, QImage aPicture);

    const QImage& Picture() const { return fPicture; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    QImage fPicture;
    QImage fStretched;
};

} // namespace velkora
