#pragma once

#include "foundation/core/Geometry.h"

#include <QImage>
#include <QString>

#include <deque>

class QPainter;

namespace velkora {

struct tCtrlCollectionOptions {
    int SectionHeaderHeight = 0;
    QRgb SectionHeaderBackgroundColor = 0;
    double SectionHeaderFontSize = 0;
    int ItemHeight = 0;
    int ItemWidth = 0;
    QRgb BackgroundColor = 0;
};

/// A tile.
struct tCtrlCollectionItem {
    /// At twice the logical resolution.
    QImage ImageActivityIcon;
    QString ActivityTitle;
    QString ActivityDescription;
    /// In the collection's content, before scrolling. The layout sets it.
    tRect Bounds;

    /// The largest size at which the title fits.
    double TitleFontSize() const;
    void Paint(QPainter& aPainter, bool aIsSelected) const;
};

struct tCtrlCollectionHeader {
    QString Text;
    tRect Bounds;

    void Paint(QPainter& aPainter, const tCtrlCollectionOptions& aOptions) const;
};

/// A header bar and the tiles under it.
struct tCtrlCollectionSection {
    tCtrlCollectionHeader Header;
    std::deque<tCtrlCollectionItem> Items;

    tCtrlCollectionItem& AddItem() { return Items.emplace_back(); }
    /// Answers the top of the next section.
    int Arrange(int aLeft, int aTop, int aWidth, const tCtrlCollectionOptions& aOptions);
};

} // namespace velkora
