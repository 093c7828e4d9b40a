#pragma once

#include <QFont>
#include <QRgb>

#include <cstdint>

namespace velkora {

/// How a row shows its text.
enum class tListItemStyle : std::uint8_t {
    ListBoxItemWhiteStyle,    ///< One line.
    ListBoxItemWhiteTopStyle, ///< One line in the top 30 units, and a line between the rows.
    ListBoxItemTransparentStyle,
    ListBoxItemTranspBottomDetailStyle, ///< A large title above the detail.
    ListBoxItemBottomDetailCustomStyle, ///< The same for a row of 44.
    ListBoxItemTranspHeaderStyle,
    ListBoxItemHeaderStyle,
    ListBoxItemHeaderWhiteStyle,
    ListBoxItemSubHeaderWhiteStyle,
    ListBoxItemFooterWhiteStyle,
};

struct tListItemLook {
    double FontSize;
    QFont::Weight Weight;
    QRgb TextColor;
    Qt::Alignment VertAlign = Qt::AlignVCenter;
    /// Otherwise a text that is too long is cut.
    bool Wraps = false;
    /// 0 for a row without a detail line.
    double DetailFontSize = 0;
    bool HasSeparator = false;
};

const tListItemLook& ListItemLook(tListItemStyle aStyle);

} // namespace velkora
