/*
 * Puts the statistics of an import into one line of text. `PrintStr` writes the title, counts and
 * lists first, then the contents, the verdict, the problems by kind and last the details. The
 * helpers return an empty string when they have nothing to tell, so that their labels disappear
 * along with the values.
 */
#include "library/musicxml/ImportStats.h"

#include "foundation/core/Format.h"

#include <map>

namespace velkora {
namespace {

// Joined values shorter than eight characters are padded to that width; longer ones are written
// whole.
QString ListToLabelledText(const char* aLabel, const QStringList& aList)
{
    const QString lJoined = aList.join(',');
    return lJoined.isEmpty() ? QString() : OSFormat("%s:%-8s ", aLabel, lJoined);
}

QString ContainsToText(const char* aLabel, tMusicXMLImporterContents aContents)
{
    QStringList lNames;
    for (const tMusicXMLImporterContains lContent : aContents)
        lNames += cMusicXMLContainsNames.Name(lContent);
    return lNames.isEmpty() ? QString() : OSFormat("%s:%s ", aLabel, lNames.join(','));
}

// The details ":C", "G" and ":D" become "C,G:D": the first loses its colon, and a later colon
// takes the place of the comma. An empty detail adds nothing.
void AppendDetail(QString& aCollected, const QString& aDetail)
{
    const bool lStartsSeries = aDetail.startsWith(':');
    if (aCollected.isEmpty())
        aCollected = aDetail.mid(lStartsSeries ? 1 : 0);
    else if (!aDetail.isEmpty())
        aCollected += lStartsSeries ? aDetail : ',' + aDetail;
}

QString ProblemsToText(const std::vector<tMusicXMLImportProblem>& aProblems)
{
    // Indexing makes an entry even for a problem without details, so its kind is still named.
    std::map<tMusicXMLImportErrorType, QString> lDetailsByKind;
    for (const tMusicXMLImportProblem& lProblem : aProblems)
        AppendDetail(lDetailsByKind[lProblem.Kind], lProblem.Details);

    QStringList lKinds;
    for (const auto& [lKind, lDetails] : lDetailsByKind)
        lKinds += cMusicXMLImportErrorNames.Name(lKind) + (lDetails.isEmpty() ? QString() : ": " + lDetails);
    return lKinds.isEmpty() ? QString() : lKinds.join(", ") + ' ';
}

} // namespace

QString tMusicXMLImporterStats::PrintStr() const
{
    QString lText = OSFormat("Title:%-26s Parts:%d Bars:%-2d %s%s%s%s%s", Title, PartCount, BarCount,
                             ListToLabelledText("Time", TimeSignatureList), ListToLabelledText("Part", PartList),
                             ListToLabelledText("Clef", ClefList), ListToLabelledText("Key", KeySignatureList),
                             ListToLabelledText("Tempo", TempoList));
    lText += ContainsToText("Contains", Contains);
    // A verdict that is still `xiNotSet` is written as well.
    if (ImportResult != xiSuccess)
        lText += cMusicXMLImportResultNames.Name(ImportResult) + ": ";
    lText += ProblemsToText(Problems);
    if (!ImportDetails.isEmpty())
        lText += OSFormat(" - Details:%s ", ImportDetails);
    return lText;
}

} // namespace velkora
