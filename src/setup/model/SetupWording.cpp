/*
 * Puts together the word lists for automatic titles from translated texts. Several texts are found
 * by adding an ordinal to a first text id, so those ids must stay in step with their enums.
 */
#include "setup/model/SetupWording.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "music/metre/TimeSignatureList.h"
#include "setup/TextIds.h"

namespace velkora {

using enum tNoteValue;

QString JoinNames(const QStringList& aNames)
{
    // value(0) gives an empty string for an empty list, where first() and last() need an element.
    if (aNames.size() < 2)
        return aNames.value(0);
    return aNames.first(aNames.size() - 1).join(", ") + " & " + aNames.last();
}

QString NoteValueShortStr(tNoteValue aNoteValue)
{
    if (!InRange(aNoteValue, nv32nd, nvWhole))
        return "Error";
    // The texts run from the longest value down: nvWhole takes the first id, the value one ordinal
    // below it the next. The range check above keeps the sum within them.
    return Text(text::FirstNoteValueShort + Ordinal(nvWhole) - Ordinal(aNoteValue));
}

QString GetNoteValueListStr(tNoteValueSet aSet, const QString& aFormat)
{
    if (aSet.IsEmpty())
        return {};
    QStringList lNames;
    for (const tNoteValue lValue : aSet) {
        // For languages that leave out the ending that the names share.
        if (!lNames.isEmpty())
            lNames.last() += Text(text::NoteValueListSuffix);
        lNames << NoteValueShortStr(lValue);
    }
    return OSFormat(aFormat, JoinNames(lNames)) + ", ";
}

QString PlayChoiceStr(tPlayMethodFileV6 aPlayChoice)
{
    return aPlayChoice <= tPlayMethodFileV6::pcRandom ? Text(text::FirstPlayMethod + Ordinal(aPlayChoice)) : QString();
}

QString GetTimeSignatureListStr(tTimeSignatureIndexSet aTimeSignatures, int aBarCount)
{
    QString lMetres = tTimeSignatureList::ListTimeSignaturesString(aTimeSignatures);
    if (aBarCount < 1)
        return lMetres;
    // One bar has a text of its own without a number; four bars pass 4 to the plural text.
    return (aBarCount == 1 ? Text(text::TitleOneBar, lMetres) : Text(text::TitleBars, lMetres, aBarCount)) + ' ';
}

} // namespace velkora
