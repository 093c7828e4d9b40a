#include "library/musicxml/ImportReport.h"

#include "foundation/core/Format.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace velkora::musicxml {

namespace {

/// The place nearest to `aWanted`, towards `aFallback`, where the text may be cut: between two characters as the
/// reader sees them, so that a mark stays with its letter, or where there is none between them, at least between two
/// code points.
qsizetype CutPlace(const QString& aText, qsizetype aWanted, qsizetype aFallback)
{
    QTextBoundaryFinder lFinder(QTextBoundaryFinder::Grapheme, aText);
    lFinder.setPosition(aWanted);
    if (!lFinder.isAtBoundary()) {
        const qsizetype lPlace = aFallback < aWanted ? lFinder.toPreviousBoundary() : lFinder.toNextBoundary();
        if (lPlace >= 0 && lPlace != aFallback)
            return lPlace;
        // One character as wide as the whole room: it is cut, though not within a code point.
        if (aText.at(aWanted).isLowSurrogate())
            return aFallback < aWanted ? aWanted - 1 : aWanted + 1;
    }
    return aWanted;
}

/// No remark is longer, whatever it quotes.
constexpr qsizetype cLongestMessage = 400;

/// Longer than `aLongest`, it keeps its start and its end, the points between them telling that its middle is left
/// out.
QString Shortened(const QString& aText, qsizetype aLongest)
{
    if (aText.size() <= aLongest)
        return aText;
    const qsizetype lLeft = CutPlace(aText, aLongest / 2, 0);
    const qsizetype lRight = CutPlace(aText, aText.size() - (aLongest / 2 - 1), aText.size());
    return aText.left(lLeft) + u'\u2026' + aText.mid(lRight);
}

} // namespace

QString ReportedText(const QString& aText)
{
    constexpr qsizetype cLongest = 40;
    return Shortened(aText, cLongest);
}

QString ReportedText(const std::string& aText)
{
    return ReportedText(QString::fromStdString(aText));
}

QString tMeasureName::Quoted() const
{
    const QString lQuoted = '"' + ReportedText(Number) + '"';
    if (Occurrence <= 1)
        return lQuoted;
    const int lTens = Occurrence % 100 / 10;
    const int lOnes = Occurrence % 10;
    const char* lSuffix = lTens == 1 || lOnes == 0 || lOnes > 3 ? "th" : lOnes == 1 ? "st" : lOnes == 2 ? "nd" : "rd";
    return OSFormat("%s (%d%s)", lQuoted, Occurrence, lSuffix);
}

void tImportReport::Record(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem,
                           const QString& aMessage)
{
    const bool lIsRefusal = !IsAcceptance(aResult);
    // What the part gathered comes before the reason why it ends.
    if (lIsRefusal)
        WriteGathered();
    fResult = aResult;
    fProblems.push_back(aProblem);
    if (!aMessage.isEmpty())
        Write(fPlace.Label, aMessage, lIsRefusal,
              fPlace.Measure ? std::vector{*fPlace.Measure} : std::vector<tMeasureName>());
}

tImportReport::tGathered* tImportReport::Gather(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem,
                                                const QString& aMessage, const tMeasureName& aMeasure)
{
    fResult = aResult;
    fProblems.push_back(aProblem);
    if (aMessage.isEmpty())
        return nullptr;
    constexpr QStringView cNoteNamed = u"note:";
    const qsizetype lNote = aMessage.indexOf(cNoteNamed);
    const QString lKey = lNote < 0 ? aMessage : aMessage.left(lNote + cNoteNamed.size());
    auto lGathered = std::ranges::find(fGathered, lKey, &tGathered::Key);
    if (lGathered == fGathered.end())
        lGathered = fGathered.insert(fGathered.end(), {lKey, aMessage, {}});
    // A measure is named and counted once, where it first came, however many steps of the reading remark on it.
    if (std::ranges::find(lGathered->Measures, aMeasure) == lGathered->Measures.end())
        lGathered->Measures.push_back(aMeasure);
    return &*lGathered;
}

void tImportReport::Write(const QString& aElement, const QString& aMessage, bool aIsRefusal,
                          const std::vector<tMeasureName>& aMeasures)
{
    constexpr int cLongestText = 1000;
    if (fText.size() >= cLongestText && !aIsRefusal) {
        fText += '.';
        return;
    }
    fText += Shortened(aElement, cLongestMessage) + ": " + Shortened(aMessage, cLongestMessage) + ", ";
    fWritten.push_back({fPart, aMeasures, aMessage});
}

void tImportReport::EnterMeasure(const tMeasureName& aMeasure, bool aContinues)
{
    fPlace = {
        OSFormat(R"(Part id "%s" Measure %s%s)", ReportedText(fPart), aMeasure.Quoted(), aContinues ? " cont." : ""),
        aMeasure};
}

void tImportReport::AddError(tMusicXMLImportResult aResult, tMusicXMLImportErrorType aKind, const QString& aMessage,
                             const QString& aDetails)
{
    if (IsAcceptance(aResult) && fPlace.Measure && !fPart.isEmpty()) {
        Gather(aResult, {aKind, aDetails}, aMessage, *fPlace.Measure);
        return;
    }
    Record(aResult, {aKind, aDetails}, aMessage);
    if (!IsAcceptance(aResult))
        throw tRejection();
}

void tImportReport::Remark(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails)
{
    AddError(xiAcceptUnsupported, aKind, aMessage, aDetails);
}

void tImportReport::RemarkInMeasure(tMusicXMLImportErrorType aKind, const QString& aMessage,
                                    const tMeasureName& aMeasure, const QString& aDetails)
{
    Gather(xiAcceptUnsupported, {aKind, aDetails}, aMessage, aMeasure);
}

void tImportReport::Cut(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails)
{
    // In a part it is gathered too, so that a change of metre that comes again later names all its measures at once,
    // and the first cut of all comes before every other remark.
    if (fPlace.Measure && !fPart.isEmpty()) {
        const bool lIsFirstCut = !std::exchange(fHasCut, true);
        if (tGathered* lGathered = Gather(xiAcceptPartly, {aKind, aDetails}, aMessage, *fPlace.Measure)) {
            lGathered->IsFirstCut = lGathered->IsFirstCut || lIsFirstCut;
            // Before the other remarks of its part, as the reason why the part leaves the rest out.
            const QString lKey = lGathered->Key;
            std::stable_partition(fGathered.begin(), fGathered.end(),
                                  [&](const tGathered& aGathered) { return aGathered.Key == lKey; });
        }
        return;
    }
    fResult = xiAcceptPartly;
    fProblems.push_back({aKind, aDetails});
    const std::vector<tMeasureName> lMeasures =
        fPlace.Measure ? std::vector{*fPlace.Measure} : std::vector<tMeasureName>();
    if (std::exchange(fHasCut, true)) {
        Write(fPlace.Label, aMessage, false, lMeasures);
    } else {
        fText.insert(0, Shortened(fPlace.Label, cLongestMessage) + ": " + Shortened(aMessage, cLongestMessage) + ", ");
        fWritten.insert(fWritten.begin(), {fPart, lMeasures, aMessage});
    }
}

void tImportReport::BeginPart(const QString& aId)
{
    if (aId == fPart)
        return;
    WriteGathered();
    fPart = aId;
}

void tImportReport::EndPart()
{
    WriteGathered();
    fPart.clear();
}

// Part id "P1" Measures "3", "5", "8", "13", "21" and 4 more
void tImportReport::WriteGathered()
{
    constexpr int cNamedMeasures = 5;
    for (const tGathered& lGathered : fGathered) {
        const std::vector<tMeasureName>& lMeasures = lGathered.Measures;
        QStringList lNamed;
        for (std::size_t lIndex = 0; lIndex < lMeasures.size() && lIndex < cNamedMeasures; ++lIndex)
            lNamed.append(lMeasures[lIndex].Quoted());
        QString lElement = OSFormat(R"(Part id "%s" Measure%s %s)", ReportedText(fPart),
                                    lMeasures.size() > 1 ? "s" : "", lNamed.join(", "));
        if (lMeasures.size() > cNamedMeasures)
            lElement += OSFormat(" and %d more", static_cast<int>(lMeasures.size()) - cNamedMeasures);
        if (lGathered.IsFirstCut) {
            fText.insert(0, Shortened(lElement, cLongestMessage) + ": " + Shortened(lGathered.Message, cLongestMessage)
                                + ", ");
            fWritten.insert(fWritten.begin(), {fPart, lMeasures, lGathered.Message});
        } else {
            Write(lElement, lGathered.Message, false, lMeasures);
        }
    }
    fGathered.clear();
}

void tImportReport::Invalid(tMusicXMLImportErrorType aKind, const QString& aMessage)
{
    Record(xiRejectInvalidXML, {aKind, {}}, aMessage);
    throw tRejection();
}

void tImportReport::RejectDocument(tMusicXMLImportResult aResult, const QString& aText)
{
    fResult = aResult;
    fText = aText;
    throw tRejection();
}

} // namespace velkora::musicxml
