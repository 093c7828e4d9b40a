#include "library/musicxml/ImportReport.h"

namespace velkora::musicxml {

void tImportReport::Record(tMusicXMLImportResult aResult, const tMusicXMLImportProblem& aProblem,
                           const QString& aMessage)
{
    constexpr int cLongestText = 1000;
    fResult = aResult;
    fProblems.push_back(aProblem);
    if (!aMessage.isEmpty())
        fText += fText.size() < cLongestText ? fCurrentElement + ": " + aMessage + ", " : ".";
}

void tImportReport::AddError(tMusicXMLImportResult aResult, tMusicXMLImportErrorType aKind, const QString& aMessage,
                             const QString& aDetails)
{
    Record(aResult, {aKind, aDetails}, aMessage);
    if (!IsAcceptance(aResult))
        throw tRejection();
}

void tImportReport::Remark(tMusicXMLImportErrorType aKind, const QString& aMessage, const QString& aDetails)
{
    Record(xiAcceptUnsupported, {aKind, aDetails}, aMessage);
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
