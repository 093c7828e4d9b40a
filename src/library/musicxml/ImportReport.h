#pragma once

#include "library/musicxml/ImportResult.h"

#include <QStringList>

#include <exception>
#include <vector>

namespace velkora::musicxml {

/// Ends an import. The report has the reason.
class tRejection : public std::exception {};

/// The verdict on a file, and the problems that led to it. The verdict is that of the last problem.
class tImportReport {
public:
    tMusicXMLImportResult Result() const { return fResult; }
    /// For the user: each message behind the element that it concerns, and a comma after each. Points stand for the
    /// messages that were left out of a long report; the reason of a refusal is never left out.
    const QString& Text() const { return fText; }
    const std::vector<tMusicXMLImportProblem>& Problems() const { return fProblems; }

    /// Names what is being read.
    const QString& CurrentElement() const { return fCurrentElement; }
    void SetCurrentElement(const QString& aLabel) { fCurrentElement = aLabel; }

    /// Throws `tRejection` unless the result is an acceptance.
    void AddError(tMusicXMLImportResult aResult, tMusicXMLImportErrorType aKind, const QString& aMessage,
                  const QString& aDetails = {});
    /// Something is left out or changed, and the import goes on.
    void Remark(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails = {});
    /// A remark that may concern many measures of a part. It counts at once, but its message is written once for the
    /// part, behind the measures that it concerns, when the part ends.
    void RemarkInMeasure(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aMeasure,
                         const QString& aDetails = {});
    /// Between the two, remarks in measures are gathered for the part of this id.
    void BeginPart(const QString& aId);
    void EndPart();
    /// Rejects the file as invalid.
    [[noreturn]] void Invalid(tMusicXMLImportErrorType aKind, const QString& aMessage);
    /// Rejects it before any element was read.
    [[noreturn]] void RejectDocument(tMusicXMLImportResult aResult, const QString& aText = {});

private:
    /// The measures of a part in which the same message came.
    struct tGathered {
        QString Message;
        QStringList Measures;
    };

    void Record(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem, const QString& aMessage);
    void Write(const QString& aElement, const QString& aMessage, bool aIsRefusal);
    void WriteGathered();

    tMusicXMLImportResult fResult = xiSuccess;
    QString fCurrentElement;
    QString fText;
    std::vector<tMusicXMLImportProblem> fProblems;
    QString fPart;
    std::vector<tGathered> fGathered;
};

} // namespace velkora::musicxml
