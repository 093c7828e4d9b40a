/*
 * Turns changes of the program's state into analytics requests. AppStateChanged hands each change
 * to Collect until the first login has run Startup, and to Report from then on; fEnvironment,
 * which Startup fills, is the switch between the two. Report picks the parameters for the kind of
 * event, and everything leaves through Send, which adds the shared groups and the times. What
 * Collect kept is sent afterwards by the drain timer.
 */
#include "cloud/analytics/Analytics.h"

#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Notifications.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/time/Clock.h"

#include <QUuid>

namespace velkora {

std::unique_ptr<tAnalytics> gAnalytics;

namespace {

using enum tAppStateChanged;

// The pause between two collected messages: 25 of them take about two and a half seconds to leave.
constexpr int cDrainIntervalMs = 100;

bool IsMessage(tAppStateChanged aState)
{
    // Relies on the message states standing together in the enum, from ascMessageAssertError to
    // ascMessageGeneral.
    return InRange(aState, ascMessageAssertError, ascMessageGeneral);
}

int SecondsSince(int aTickCount)
{
    // Rounds to the nearest second, so 1600 ms counts as 2 and 1400 ms as 1.
    return Round(static_cast<double>(OSGetTickCount() - aTickCount) / cMillisecondsPerSecond);
}

} // namespace

tAnalytics::tAnalytics()
    : fTimeStartup(OSGetTickCount())
    , fTimeInExercise(fTimeStartup)
    , fDrainTimer(cDrainIntervalMs, [this] { SendCollectedMessage(); })
{
    const auto lOnNotify = [this](tGUINotifyEventType aEvent) {
        // A login while reporting is disabled does nothing, so Startup then waits for the next
        // login after it is enabled.
        if (aEvent == tGUINotifyEventType::gnyAfterUserLogin && Enabled())
            HasStarted() ? LoginChanged() : Startup();
    };
    tGUINotify::AddNotifyEvent(fLifetime, lOnNotify, "tAnalytics.Create: DoSettingsNotify");
}

void tAnalytics::AppStateChanged(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    // Set before the test below, so the closing event itself is not sent either.
    if (IsAnyOf(aState, ascWillTerminate, ascFormClose))
        fClosed = true;
    if (Enabled())
        HasStarted() ? Report(aState, aStateInfo) : Collect(aState, aStateInfo);
}

bool tAnalytics::Enabled() const
{
    return fEnabled && !fClosed && !gProductSettings.AnalyticsSite().isEmpty();
}

void tAnalytics::SetDebugMode(bool aMode)
{
    // Switching debug mode off passes in any case; switching it on needs DebugModeSupported.
    if (Check(DebugModeSupported || !aMode,
              "_WARNHTTP_tAnalytics.SetDebugMode: DebugMode not supported DebugModeSupported:%d aMode:%d",
              DebugModeSupported, aMode))
        fDebugMode = aMode;
}

void tAnalytics::Startup()
{
    const tClientIdInfo lClient = OnGetClientIdInfo ? OnGetClientIdInfo() : tClientIdInfo();
    // From here HasStarted() is true. It has to come before the first Send, which dereferences
    // fEnvironment.
    fEnvironment = tAnalyticsEnvironment::OfThisMachine(lClient.ClientId);
    BeginActivePeriod();
    UpdateUser();

    Send(ascStartup);
    // The last screen that Collect saw, if there was one.
    if (fScreenEvent.Current != tWindowShowing::wsNone)
        Send(ascScreen, ScreenParameters(fScreenEvent));
    if (lClient.IsFirstRun)
        Send(ascFirstOpen);
    // SendCollectedMessage takes the front of the queue without a test, so the timer may run only
    // while the queue holds something.
    fDrainTimer.SetEnabled(!fCollectMessages.empty());
}

void tAnalytics::LoginChanged()
{
    UpdateUser();
    // Sent before the active period restarts, so logoff still carries the active time of the
    // period that ends, while login starts from zero.
    Send(ascLogoff);
    BeginActivePeriod();
    Send(ascLogin);
}

void tAnalytics::UpdateUser()
{
    const tAnalyticsUser lBefore = std::exchange(fUser, tAnalyticsUser::Current());
    // A session lasts as long as the user ID stays the same; logging in again as the same user
    // keeps it.
    if (fSessionId.isEmpty() || fUser.UserId != lBefore.UserId)
        fSessionId = QUuid::createUuid().toString().toUpper();
}

void tAnalytics::BeginActivePeriod()
{
    fActive = true;
    fTimeActive = fTimeOfLastEvent = OSGetTickCount();
}

void tAnalytics::Collect(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    if (aState == ascScreen) {
        fScreenEvent = aStateInfo.Screen;
    } else if (IsMessage(aState)) {
        fCollectMessages.push_back({aState, aStateInfo.Message});
        fCollectMessages.back().StateInfo.Collected = "collected";
    }
}

void tAnalytics::Report(tAppStateChanged aState, const tAppStateInfo& aStateInfo)
{
    if (InRange(aState, ascExerciseSetup, ascExerciseEnd))
        ReportExercise(aState, aStateInfo.Exercise);
    else if (IsMessage(aState))
        Send(aState, MessageParameters(aState, aStateInfo.Message));
    else if (aState == ascScreen)
        ReportScreen(aStateInfo.Screen);
    else if (aState == ascSettings)
        Send(aState, SettingsParameters(aStateInfo.Settings));
    else if (IsAnyOf(aState, ascBecameActive, ascEnteredBackground))
        ReportActive(aState == ascBecameActive);
}

void tAnalytics::ReportExercise(tAppStateChanged aState, const tAppStateInfoExercise& aExercise)
{
    // A finished exercise has already been reported, so the end that follows it is dropped.
    if (aState == ascExerciseEnd && fInExerciseState == ascExerciseFinish)
        return;
    // The time since the previous exercise event: begun at 10 s and finished at 70 s gives 60.
    Send(aState, ExerciseParameters(aState, aExercise, SecondsSince(fTimeInExercise)));
    fInExerciseState = aState;
    fTimeInExercise = OSGetTickCount();
}

void tAnalytics::ReportScreen(const tAppStateInfoScreen& aScreen)
{
    // The new screen is stored even if its window is the same, so changed details are kept without
    // an event.
    if (std::exchange(fScreenEvent, aScreen).Current != aScreen.Current)
        Send(ascScreen, ScreenParameters(aScreen));
}

void tAnalytics::ReportActive(bool aActive)
{
    if (std::exchange(fActive, aActive) == aActive)
        return;
    if (aActive) {
        BeginActivePeriod();
        // The next screen is then compared with an empty one, not with the one shown before the
        // pause.
        fScreenEvent = {};
    }
    Send(aActive ? ascBecameActive : ascEnteredBackground);
}

/// One at a time, so that a flood of early warnings does not fill the HTTP manager.
void tAnalytics::SendCollectedMessage()
{
    // Copied, because pop_front destroys the element.
    const tAnalyticsCollectMessage lMessage = fCollectMessages.front();
    fCollectMessages.pop_front();
    fDrainTimer.SetEnabled(!fCollectMessages.empty());
    Send(lMessage.State, MessageParameters(lMessage.State, lMessage.StateInfo));
}

void tAnalytics::Send(tAppStateChanged aState, const tAnalyticsPairs& aParameters)
{
    if (!Enabled() || !gAsyncHTTPManager)
        return;
    const int lNow = OSGetTickCount();
    // An event that returned above leaves fTimeOfLastEvent alone, so its time counts towards the
    // next one sent. Events at ticks 5000 and 5250 give 250; two in the same tick give 1, not 0.
    const int lEngagementMs = std::max(lNow - std::exchange(fTimeOfLastEvent, lNow), 1);
    const QString lQuery = ComposeQuery({
        BaseParameters(*fEnvironment, fUser, fSessionId, fDebugMode),
        CustomDimensions(*fEnvironment),
        EventDimensions(fScreenEvent.Current, SecondsSince(fTimeStartup), SecondsSince(fTimeActive)),
        UserProperties(fUser),
        {{"en", AnalyticsEventName(aState)}, {"_et", QString::number(lEngagementMs)}},
        aParameters,
    });
    gAsyncHTTPManager->Start(fLifetime, {.URL = gProductSettings.AnalyticsSite() + "/g/collect?" + lQuery,
                                         .RequestType = purpose::cAnalytics});
}

} // namespace velkora
