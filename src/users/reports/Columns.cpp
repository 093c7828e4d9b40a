/*
 * Looks up captions in runs of consecutive texts, which ties the order of the enums to that of the
 * texts.
 */
#include "users/reports/Columns.h"

#include "foundation/core/Enums.h"
#include "foundation/texts/Texts.h"
#include "users/TextIds.h"

namespace velkora {

QString GetResultColumnCaption(tResultColumnID aColumn)
{
    using enum tResultColumnID;
    if (aColumn == cidExpand || Ordinal(aColumn) > Ordinal(cidDetailed))
        return {};
    // The expander has no text, so captions count from the title: cidScore, ordinal 3, reads the
    // one at offset 2.
    return Text(text::ResultColumnCaptions + Ordinal(aColumn) - Ordinal(cidTitle));
}

QString GetUserColumnCaption(tUserColumnID aColumn)
{
    using enum tUserColumnID;
    return Ordinal(aColumn) <= Ordinal(uclDetailResults) ? Text(text::UserColumnCaptions + Ordinal(aColumn))
                                                         : QString();
}

} // namespace velkora
