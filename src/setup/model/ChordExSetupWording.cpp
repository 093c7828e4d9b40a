// The automatic title and description of a chord setup.

#include "setup/model/ChordExSetup.h"

#include "foundation/texts/Texts.h"
#include "music/keys/PredefinedTones.h"
#include "music/notes/Accidental.h"
#include "setup/TextIds.h"
#include "setup/model/SetupWording.h"
#include "setup/tones/DefinitionLists.h"

namespace velkora {

using enum tToneDefinitionType;

namespace {

// With one or two items the full list of names is used as it is.
constexpr int cLeastItemsToShorten = 3;
// In characters, measured on the whole title and not on the names alone.
constexpr int cLongestInversionsTitle = 45;
/// The triads come first among the predefined chords.
constexpr int cTriadCount = 7;
constexpr int cTriadTones = 3;
// These three are distances from the root in semitones.
constexpr int cDiminishedFifth = 6;
constexpr int cAugmentedFifth = 8;
constexpr int cDiminishedSeventh = 9;
constexpr const char* cBlankLine = "<br><br>";

// The names follow the order of the ids and are not escaped, so callers that build HTML must do
// that themselves.
QStringList NamesOf(const std::vector<int>& aIDs, const tToneDefinitionList& aList)
{
    QStringList lNames;
    for (const int lID : aIDs)
        lNames << aList.GetDefinedByIDStatic(lID).NamePlainText();
    return lNames;
}

QString IntervalSpanTitle(const std::vector<int>& aIDs, const QStringList& aNames)
{
    // Looks only at the two ends and the count, so the ids must be ascending, distinct and not
    // empty. {3, 4, 5} gives 5 - 3 + 1 = 3 and is a span; {3, 5, 6} gives 4 for three ids and
    // returns an empty string.
    const bool lHasNoGaps = aIDs.back() - aIDs.front() + 1 == CountOf(aIDs);
    return lHasNoGaps ? Text(text::TitleIntervalSpan, aNames.first(), aNames.last()) : QString();
}

QString BaseChordsTitle(const std::vector<int>& aIDs, const tChordInvDefinitionList& aInversions)
{
    tUniqueIntegerList lBaseIDs;
    // Several inversions of one chord add its id once. A negative base id means that there is no
    // base chord, and such an item adds nothing.
    for (const int lID : aIDs)
        if (const int lBaseID = aInversions.GetDefinedByIDStatic(lID).GetInversionBaseChordID(); lBaseID >= 0)
            lBaseIDs.Add(lBaseID);
    const tToneDefinitionListPtr lChords = aInversions.ChordDefinitionList();
    // An empty result tells GetAutoTitleMain to use the full list.
    if (!lChords || lBaseIDs.Count() == 0)
        return {};

    const QString lNames = JoinNames(NamesOf(lBaseIDs.Values(), *lChords));
    const QString lTitle =
        Text(lBaseIDs.Count() == 1 ? text::TitleInversionsOfOne : text::TitleInversionsOfSeveral, lNames);
    // When the wording makes the title too long, the names of the base chords stand alone.
    return lTitle.size() <= cLongestInversionsTitle ? lTitle : lNames;
}

QString IntervalName(int aSemitones)
{
    return gProgStr.IntervalName(aSemitones, true, true);
}

int AboveRoot(const tChordDefinitionStatic& aChord, int aToneIndex)
{
    // Takes tone 0 for the root. With tones 0, 4 and 7, index 2 gives 7.
    return aChord.Tones[aToneIndex].Tone - aChord.Tones[0].Tone;
}

QString TriadDescription(const tChordDefinitionStatic& aChord)
{
    const int lFifth = AboveRoot(aChord, 2);
    // Six and eight semitones can also be read as other intervals, eight as a minor sixth. In a
    // triad they are fifths and get their names from here.
    const QString lFifthName = lFifth == cDiminishedFifth  ? Text(text::DiminishedFifth)
                               : lFifth == cAugmentedFifth ? Text(text::AugmentedFifth)
                                                           : IntervalName(lFifth);
    return Text(text::DescribeTriad, aChord.NamePlainText().toHtmlEscaped(), IntervalName(AboveRoot(aChord, 1)),
                lFifthName)
           + cBlankLine;
}

QString SeventhChordDescription(const tChordDefinitionStatic& aChord)
{
    const auto lTriads = std::span(PredefinedTones().Chords).first(cTriadCount);
    // Finds the triad that the lower three tones form. A chord of 0, 4, 7 and 10 matches the triad
    // of 0, 4 and 7, and its seventh is 10.
    const auto lTriad = std::ranges::find_if(lTriads, [&](const tChordDefinitionStatic& aTriad) {
        return AboveRoot(aTriad, 1) == AboveRoot(aChord, 1) && AboveRoot(aTriad, 2) == AboveRoot(aChord, 2);
    });
    // A chord on no predefined triad gets no description.
    if (lTriad == lTriads.end())
        return {};
    const int lSeventh = AboveRoot(aChord, cTriadTones);
    // Nine semitones may be a major sixth or a diminished seventh. The double flat settles it, as
    // in C, E flat, G flat, B double flat.
    const bool lIsDiminished = lSeventh == cDiminishedSeventh && aChord.Tones[cTriadTones].Accidental == cDoubleFlat;
    return Text(text::DescribeSeventhChord, aChord.NamePlainText().toHtmlEscaped(), lTriad->NamePlainText(),
                lIsDiminished ? Text(text::DiminishedSeventh) : IntervalName(lSeventh))
           + cBlankLine;
}

QString ChordsDescription(const tChordExSetup& aSetup)
{
    QString lText;
    for (const int lID : aSetup.CheckedIDlist()) {
        const tChordDefinitionStatic lChord = aSetup.GetToneDefinitionList()->GetDefinedByIDStatic(lID);
        // Chords with fewer than three or more than four tones are passed over.
        if (lChord.TonesCount == cTriadTones)
            lText += TriadDescription(lChord);
        else if (lChord.TonesCount == cTriadTones + 1)
            lText += SeventhChordDescription(lChord);
    }
    return lText;
}

QString IntervalsDescription(const tChordExSetup& aSetup)
{
    QString lText = Text(text::AdviceIntervalTunes) + cBlankLine;
    for (const int lID : aSetup.CheckedIDlist())
        if (lID <= cSemitonesPerOctave)
            lText += OSFormat("<b>%s:</b> \"<i>%s</i>\"<br>",
                              aSetup.GetToneDefinitionList()->GetDefinedByIDStatic(lID).NamePlainText(),
                              gProgStr.TemplateMelodies(lID));
    lText += Text(text::AdviceSingTunes) + "<br>";
    if (aSetup.GetPlayMethod(tPlayMethodFileV6::pcDescending))
        lText += Text(text::AdviceDescending) + cBlankLine;
    if (aSetup.GetPlayMethod(tPlayMethodFileV6::pcHarmonic))
        lText += Text(text::AdviceHarmonic) + cBlankLine;
    return lText;
}

int CommonToneTextID(const tChordExSetup& aSetup)
{
    // The option decides first; the type stored beside it has no effect while it is off.
    if (!aSetup.GetOption(tChordExSetupOption::olCommonTone))
        return text::TitleNoCommonTone;
    return aSetup.CommonToneType() == tCommonToneOptionsFileV6::ctolNearbyTones ? text::TitleNearbyTones
                                                                                : text::TitleCommonTone;
}

} // namespace

QString tChordExSetup::GetAutoTitleMain() const
{
    const tToneDefinitionListPtr lList = GetToneDefinitionList();
    const QStringList lNames = NamesOf(fCheckedIDlist, *lList);
    QString lShort;
    if (lNames.size() >= cLeastItemsToShorten) {
        if (ToneDefinitionType() == tdtInterval)
            lShort = IntervalSpanTitle(fCheckedIDlist, lNames);
        else if (const auto* lInversions = dynamic_cast<const tChordInvDefinitionList*>(lList.get()))
            lShort = BaseChordsTitle(fCheckedIDlist, *lInversions);
    }
    const QString lFull = JoinNames(lNames);
    // The short form must really be shorter, or the full names are kept.
    return !lShort.isEmpty() && lShort.size() < lFull.size() ? lShort : lFull;
}

QString tChordExSetup::GetAutoTitle() const
{
    QStringList lMethods;
    for (const tPlayMethodFileV6 lMethod : fPlayMethodSet)
        lMethods << PlayChoiceStr(lMethod);
    QString lTitle = GetAutoTitleMain() + " - " + JoinNames(lMethods);
    // Only interval comparison adds in brackets how the common tone is treated.
    if (ExerciseID() == tExerciseID::excIntvalComp)
        lTitle += OSFormat(" (%s)", Text(CommonToneTextID(*this)));
    return lTitle;
}

bool tChordExSetup::SupportsAutoDescription() const
{
    // Must name the same types as the switch in GetAutoDescription, which returns an empty text
    // for the rest.
    return IsAnyOf(ToneDefinitionType(), tdtInterval, tdtChord);
}

QString tChordExSetup::GetAutoDescription() const
{
    switch (ToneDefinitionType()) {
    case tdtInterval: return IntervalsDescription(*this);
    case tdtChord: return ChordsDescription(*this);
    default: return {};
    }
}

} // namespace velkora
