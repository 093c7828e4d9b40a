#pragma once

#include "library/musicxml/ImportResult.h"

#include <QStringList>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace velkora::musicxml {

/// A text of the file as the report quotes it, such as a measure number or a part id: a long one loses its middle, so
/// that it cannot crowd out what else the report has to say.
QString ReportedText(const QString& aText);
QString ReportedText(const std::string& aText);

/// Ends an import. The report has the reason.
class tRejection : public std::exception {};

/// A measure as the report names it: by its number in the file, and where measures before it in the part have the
/// same number, by which of them it is, from 1. So the second measure numbered 14 is "14" (2nd), whether it goes on
/// in the bar of the first or is a bar of its own.
struct tMeasureName {
    QString Number;
    int Occurrence = 1;

    bool operator==(const tMeasureName&) const = default;
    /// In quotes, with its ordinal where it has one.
    QString Quoted() const;
};

/// Where a problem was met: the label that the report writes before its message, and the measure, where it lies in
/// one.
struct tReportPlace {
    QString Label;
    std::optional<tMeasureName> Measure;
};

/// A remark that the text gives in full, as the import made it: of the part of that id, in each of those measures, or
/// in none where it concerns the whole part. Empty outside a part.
struct tWrittenRemark {
    QString Part;
    std::vector<tMeasureName> Measures;
    QString Message;
};

/// The verdict on a file, and the problems that led to it. The verdict is that of the last problem.
///
/// A remark within the measures of a part counts at once, but its message is written once for the part, with the
/// first few measures that it concerns and how many more, when the part ends: a remark that many bars make cannot
/// hide the others, nor the cut. Messages that differ only in the note that they name, as the one that a tie misses,
/// count as one remark. A cut is written at once, and a refusal too; the first cut of the file leads the text, and
/// neither of the two is ever left out.
class tImportReport {
public:
    tMusicXMLImportResult Result() const { return fResult; }
    /// For the user: each message behind the element that it concerns, and a comma after each. Points stand for the
    /// messages that were left out of a long report; the reason of a refusal is never left out.
    const QString& Text() const { return fText; }
    const std::vector<tMusicXMLImportProblem>& Problems() const { return fProblems; }
    /// What the text says, in the import's own terms: the file's texts in it, which may look like the text around
    /// them, are whole and apart.
    const std::vector<tWrittenRemark>& WrittenRemarks() const { return fWritten; }

    /// Names what is being read, outside the measures of a part.
    void SetCurrentElement(const QString& aLabel) { fPlace = {aLabel, std::nullopt}; }
    /// A measure of the part, or the continuation of the bar before it.
    void EnterMeasure(const tMeasureName& aMeasure, bool aContinues);
    const tReportPlace& CurrentPlace() const { return fPlace; }
    void SetCurrentPlace(const tReportPlace& aPlace) { fPlace = aPlace; }

    /// Throws `tRejection` unless the result is an acceptance, which is a remark with that verdict.
    void AddError(tMusicXMLImportResult aResult, tMusicXMLImportErrorType aKind, const QString& aMessage,
                  const QString& aDetails = {});
    /// Something is left out or changed, and the import goes on.
    void Remark(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails = {});
    /// The same in a measure other than the current one.
    void RemarkInMeasure(tMusicXMLImportErrorType aKind, const QString& aMessage, const tMeasureName& aMeasure,
                         const QString& aDetails = {});
    /// The part ends here, and the rest of it is left out.
    void Cut(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails);
    /// Between the two, remarks in measures are gathered for the part of this id. They go on being gathered where the
    /// part is begun again before it ends.
    void BeginPart(const QString& aId);
    void EndPart();
    /// Rejects the file as invalid.
    [[noreturn]] void Invalid(tMusicXMLImportErrorType aKind, const QString& aMessage);
    /// Rejects it before any element was read.
    [[noreturn]] void RejectDocument(tMusicXMLImportResult aResult, const QString& aText = {});

private:
    /// The measures of a part in which the same remark came, and its message where it came first.
    struct tGathered {
        QString Key;
        QString Message;
        std::vector<tMeasureName> Measures;
        /// The first cut of the document, which the report starts with.
        bool IsFirstCut = false;
    };

    void Record(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem, const QString& aMessage);
    /// Null for a remark without a message, which the text leaves out.
    tGathered* Gather(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem, const QString& aMessage,
                      const tMeasureName& aMeasure);
    void Write(const QString& aElement, const QString& aMessage, bool aIsRefusal,
               const std::vector<tMeasureName>& aMeasures);
    void WriteGathered();

    tMusicXMLImportResult fResult = xiSuccess;
    tReportPlace fPlace;
    QString fText;
    std::vector<tMusicXMLImportProblem> fProblems;
    std::vector<tWrittenRemark> fWritten;
    QString fPart;
    std::vector<tGathered> fGathered;
    bool fHasCut = false;
};

} // namespace velkora::musicxml
