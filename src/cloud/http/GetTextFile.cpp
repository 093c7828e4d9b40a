/*
 * Fetches one text file at a time through gAsyncHTTPManager and hands over its decoded lines, or
 * reports failure.
 */
#include "cloud/http/GetTextFile.h"

#include "cloud/http/Transport.h"
#include "foundation/files/TextFiles.h"

namespace velkora {

tHTTPGetTextFile::~tHTTPGetTextFile()
{
    Cancel();
}

void tHTTPGetTextFile::Fetch(const QString& aPath, int aRequestPurpose, tStringListNotify aOnSuccess,
                             tNotifyEvent aOnFailure)
{
    // Comes before the address test, so the old fetch ends even when no new one can start.
    Cancel();
    const QString lAddress = WebSiteAddress(aPath);
    if (lAddress.isEmpty())
        return;

    const auto lOnResponse = [this, aOnSuccess, aOnFailure](const tAsyncHTTPSend& aSend) {
        // The request is still alive while its handler runs; without this, a Fetch from a handler
        // would find it in progress and cancel it.
        fAsyncSend.reset();
        if (aSend.ResponseCode == tAsyncHTTPSend::cStatusOK && !aSend.ResponseDocument.isEmpty())
            Fire(aOnSuccess, DecodeLines(aSend.ResponseDocument));
        else
            Fire(aOnFailure);
    };
    fAsyncSend = gAsyncHTTPManager->Start(fLifetime,
                                          {.URL = lAddress, .RequestType = aRequestPurpose, .OnResponse = lOnResponse});
}

void tHTTPGetTextFile::Cancel()
{
    if (IsInProgress())
        gAsyncHTTPManager->Cancel(std::exchange(fAsyncSend, {}));
}

} // namespace velkora
