#pragma once

#include "cloud/protocol/Protocol.h"

// What the user is told when a command has failed.

namespace velkora {

void ShowGeneralErrorMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                         const QString& aOptionalText = {});
/// For a course that could not be fetched, or else stored.
void ShowFileErrorMsg(bool aOpen, tHTTPRequestCommandType aCommand, tWebConnectResult aResult);
/// Names the students whose results did not come, with why the first of them did not.
void ShowResultsNotFetchedMsg(tWebConnectResult aResult, const QString& aFailing, const QString& aReason);
void ShowLoginErrorMsg(tWebConnectResult aResult, const QString& aOptionalText = {});
void ShowProfileUpdateErrorMsg(const QString& aUsername, int aProgress);

} // namespace velkora
