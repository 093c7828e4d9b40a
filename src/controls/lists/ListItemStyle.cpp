/*
 * Maps each row style to its font, colour, alignment and detail size through one constant table.
 */
#include "controls/lists/ListItemStyle.h"

#include "controls/theme/Colors.h"
#include "foundation/core/Enums.h"

namespace velkora {

// The entries stand in the order of the enumerators, which index them, so a new style needs its
// entry at the same position. In the entries without field names, a fifth value sets `Wraps`, not
// `HasSeparator`. The reference is to static data; rows copy it and change their copy.
const tListItemLook& ListItemLook(tListItemStyle aStyle)
{
    using namespace color;
    // clang-format off
    static constexpr tEnumArray<tListItemStyle::ListBoxItemFooterWhiteStyle, tListItemLook> cLooks{{{
        /* White */              {14, QFont::Normal, cText},
        /* WhiteTop */           {.FontSize = 14, .Weight = QFont::Normal, .TextColor = cText, .VertAlign = Qt::AlignTop,
                                  .HasSeparator = true},
        /* Transparent */        {15, QFont::Normal, cText},
        /* TranspBottomDetail */ {.FontSize = 25, .Weight = QFont::Light, .TextColor = cText, .DetailFontSize = 13},
        /* BottomDetailCustom */ {.FontSize = 15, .Weight = QFont::Normal, .TextColor = cText, .DetailFontSize = 12},
        /* TranspHeader */       {14, QFont::Medium, cLink},
        /* Header */             {14, QFont::Medium, cLink, Qt::AlignBottom},
        /* HeaderWhite */        {15, QFont::Medium, cLink, Qt::AlignBottom, true},
        /* SubHeaderWhite */     {14, QFont::Normal, cText, Qt::AlignBottom, true},
        /* FooterWhite */        {12, QFont::Normal, cSecondText, Qt::AlignTop, true},
    }}};
    // clang-format on
    return cLooks[aStyle];
}

} // namespace velkora
