#pragma once

#include "cloud/http/GetTextFile.h"
#include "cloud/site/InfoCodedData.h"

#include <vector>

namespace velkora {

/// The news that the web site publishes for the home screen, fetched at most once a day.
///
/// The text is HTML from outside: whoever shows it opens its links only through `OSOpenURL`.
class tLiveInfo {
public:
    /// All but the first are for the authors of the news, and fetch the test file each time.
    enum class tBehavior : std::uint8_t { cibNormal, cibUseTestTextFilter, cibUseTestTextAny, cibVerifyTestText };

    void SetBehavior(tBehavior aBehavior) { fBehavior = aBehavior; }

    /// Hands over the first text that is meant for this user: at once from today's cache, or else after a download.
    /// Without such a text, or without the web site, the callback is not called.
    void GetInfoText(tStringNotifyEvent aCallbackOnSuccess, const QString& aCountryCode);

    /// Writes the test file to the desktop twice, as it came and as it was understood.
    void PerformTest();

    int NotificationCount() const;

private:
    void StartRequest();
    void OnRequestSuccess(const QStringList& aLines);
    void OnRequestFailure() const;
    void Evaluate(const QStringList& aLines);

    tHTTPGetTextFile fGetTextFile;
    tStringNotifyEvent fCallbackOnSuccess;
    QString fCountryCode;
    tBehavior fBehavior = tBehavior::cibNormal;
    std::vector<tInfoCodedData> fNotificationList;
};

} // namespace velkora
