#pragma once

#include "cloud/analytics/Parameters.h"
#include "foundation/time/Timer.h"

#include <deque>
#include <memory>
#include <optional>

namespace velkora {

struct tClientIdInfo {
    QString ClientId;
    bool IsFirstRun = false;
};
using tGetClientIdInfo = std::function<tClientIdInfo()>;

/// Reports how the program is used, one request per event, to the analytics service of the product settings. Without
/// such a service it does nothing. An event that cannot be sent is lost.
///
/// It starts at the first login. Until then it keeps the messages and the last screen, and drops all else.
/// Main thread only.
class tAnalytics {
public:
    tAnalytics();

    /// After `ascFormClose` or `ascWillTerminate` nothing more is sent.
    void AppStateChanged(tAppStateChanged aState, const tAppStateInfo& aStateInfo = {});

    bool Enabled() const;
    void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }

    /// Marks the events for the service's debugging view.
    bool DebugMode() const { return fDebugMode; }
    void SetDebugMode(bool aMode);
    bool DebugModeSupported = false;

    tGetClientIdInfo OnGetClientIdInfo;

private:
    struct tAnalyticsCollectMessage {
        tAppStateChanged State;
        tAppStateInfoMessage StateInfo;
    };

    bool HasStarted() const { return fEnvironment.has_value(); }
    void Startup();
    void LoginChanged();
    void UpdateUser();
    void BeginActivePeriod();

    void Collect(tAppStateChanged aState, const tAppStateInfo& aStateInfo);
    void Report(tAppStateChanged aState, const tAppStateInfo& aStateInfo);
    void ReportExercise(tAppStateChanged aState, const tAppStateInfoExercise& aExercise);
    void ReportScreen(const tAppStateInfoScreen& aScreen);
    void ReportActive(bool aActive);
    void SendCollectedMessage();
    void Send(tAppStateChanged aState, const tAnalyticsPairs& aParameters = {});

    bool fEnabled = true;
    bool fClosed = false;
    bool fDebugMode = false;
    bool fActive = false;

    std::optional<tAnalyticsEnvironment> fEnvironment;
    tAnalyticsUser fUser;
    QString fSessionId;
    tAppStateInfoScreen fScreenEvent;
    tAppStateChanged fInExerciseState = tAppStateChanged::ascNotSet;
    std::deque<tAnalyticsCollectMessage> fCollectMessages;

    // Tick counts.
    int fTimeStartup;
    int fTimeActive = 0;
    int fTimeInExercise;
    int fTimeOfLastEvent = 0;

    tTimer fDrainTimer;
    tLifetime fLifetime;
};

extern std::unique_ptr<tAnalytics> gAnalytics;

} // namespace velkora
