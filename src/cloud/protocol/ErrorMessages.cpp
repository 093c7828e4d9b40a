/*
 * Tells the user that a cloud command has failed. Each public function picks a headline and a list
 * of paragraphs, often with a code that names the command and the result, and hands them to Show.
 * Show drops the empty paragraphs and joins the rest, so callers pass optional texts on without
 * testing them.
 */
#include "cloud/protocol/ErrorMessages.h"

#include "cloud/TextIds.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

void Show(const QString& aText, QStringList aParagraphs)
{
    // Null and empty strings compare equal here, so either kind goes. Left in, each would add a
    // run of blank lines to the message.
    aParagraphs.removeAll(QString());
    OSShowMessage(omtGeneral, aText, aParagraphs.join("\r\n\r\n"));
}

QString ErrorCode(tHTTPRequestCommandType aCommand, tWebConnectResult aResult)
{
    // Joins the wire name and the result name: ctGetResults with weNoConnection gives "getresults
    // - NoConnection".
    return Text(text::CloudErrorCode, cCommandWireNames.Name(aCommand) + " - " + cWebConnectResultNames.Name(aResult));
}

} // namespace

void ShowGeneralErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const QString& aOptionalText)
{
    const QString lCode = ErrorCode(aCommand, aResult);
    switch (aResult) {
    case weNoConnection: return Show(Text(text::CloudUnreachable), {Text(text::CloudTryAgain), lCode, aOptionalText});
    case weAPIDeprecated:
    case weRequestDeprecated:
    case weRequestUnsupported: return Show(Text(text::CloudNeedsUpdate), {aOptionalText});
    case weAPIInvalid: return Show(Text(text::CloudVersionMismatch), {aOptionalText});
    default: break;
    }
    // Reached only by results that the switch did not return for, so a lost connection while
    // deleting results still gets the message about the connection.
    if (aCommand == ctDeleteResults)
        Show(Text(text::CloudResultsNotDeleted), {Text(text::CloudResultsNotDeletedAdvice), lCode, aOptionalText});
    else
        Show(Text(text::CloudFailed),
             {aCommand == ctDeleteTutor ? "" : Text(text::CloudTryAgain), lCode, aOptionalText});
}

void ShowFileErrorMsg(bool aOpen, tHTTPRequestCommandType aCommand, tWebConnectResult aResult)
{
    Show(Text(aOpen ? text::CloudCourseNotFetched : text::CloudCourseNotStored), {ErrorCode(aCommand, aResult)});
}

void ShowResultsNotFetchedMsg(tWebConnectResult aResult, const QString& aFailing, const QString& aReason)
{
    Show(Text(text::CloudResultsNotFetched), {aFailing, ErrorCode(ctGetResults, aResult), aReason});
}

void ShowLoginErrorMsg(tWebConnectResult aResult, const QString& aOptionalText)
{
    if (aResult == weAccountInactive)
        Show(Text(text::CloudAccountInactive), {aOptionalText});
    else
        Show(Text(text::CloudLoginFailed),
             {Text(text::CloudLoginFailedAdvice) + (aOptionalText.isEmpty() ? "" : "\n\n---\n" + aOptionalText)});
}

void ShowProfileUpdateErrorMsg(const QString& aUsername, int aProgress)
{
    // There is no command or result at hand here, so the progress number takes their place in the
    // error code.
    Show(Text(text::CloudProfileNotUpdated, aUsername),
         {Text(text::CloudProfileNotUpdatedAdvice), Text(text::CloudErrorCode, QString::number(aProgress))});
}

} // namespace velkora
