#pragma once

#include "library/musicxml/ImportResult.h"

#include <exception>
#include <vector>

namespace velkora::musicxml {

/// Ends an import. The report has the reason.
class tRejection : public std::exception {};

/// The verdict on a file, and the problems that led to it. The verdict is that of the last problem.
class tImportReport {
public:
    tMusicXMLImportResult Result() const { return fResult; }
    /// For the user: each message behind the element that it concerns, and a comma after each. Points at the end stand
    /// for the messages that were left out of a long report.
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
    /// Rejects the file as invalid.
    [[noreturn]] void Invalid(tMusicXMLImportErrorType aKind, const QString& aMessage);
    /// Rejects it before any element was read.
    [[noreturn]] void RejectDocument(tMusicXMLImportResult aResult, const QString& aText = {});

private:
    void Record(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem, const QString& aMessage);

    tMusicXMLImportResult fResult = xiSuccess;
    QString fCurrentElement;
    QString fText;
    std::vector<tMusicXMLImportProblem> fProblems;
};

} // namespace velkora::musicxml
