/*
 * Builds the name and value pairs of an analytics request and joins them into its query string.
 * Each function here makes one group: some describe machine, session and user and go with every
 * event, others belong to one kind of event. The groups share one convention: an empty value means
 * "do not send", and ComposeQuery alone acts on it. So the functions list all their names each
 * time and blank out what does not apply.
 */
#include "cloud/analytics/Parameters.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Lists.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/VersionInfo.h"

#include <QUrl>

namespace velkora {
namespace {

using enum tAppStateChanged;

constexpr char cPlatform[] = "Linux";
// Counted in UTF-16 units before percent-encoding, so the query can grow longer: 100 times "ä"
// becomes 600 characters.
constexpr int cMaxTextLength = 100;

struct tEventNames {
    tAppStateChanged State;
    const char* Event;
    // Stays empty for rows that are not messages; only MessageParameters reads it.
    const char* MessageType = "";
};

// Every state that is sent needs a row, since Send looks up its event name here. Several message
// states share one event and are told apart by MessageType. The closing states have no row, as
// nothing is sent once they arrive.
constexpr tEventNames cEventNames[] = {
    {ascStartup, "startup"},
    {ascFirstOpen, "first_open"},
    {ascLogin, "login"},
    {ascLogoff, "logoff"},
    {ascBecameActive, "active"},
    {ascEnteredBackground, "inactive"},
    {ascExerciseSetup, "exercise_setup"},
    {ascExerciseBegin, "exercise_begin"},
    {ascExerciseFinish, "exercise_finish"},
    {ascExerciseEnd, "exercise_end"},
    {ascMessageAssertError, "message_assert", "MessageAssertError"},
    {ascMessageAssertErrorDebug, "message_assert", "MessageAssertErrorDebug"},
    {ascMessageAssertErrorInternal, "message_assert", "MessageAssertErrorInternal"},
    {ascMessageAssertWarning, "message_assert", "MessageAssertWarning"},
    {ascMessageAssertWarningDebug, "message_assert", "MessageAssertWarningDebug"},
    {ascMessageAssertWarningInternal, "message_assert", "MessageAssertWarningInternal"},
    {ascMessageAssert, "message_assert", "MessageAssert"},
    {ascMessageAssertDebug, "message_assert", "MessageAssertDebug"},
    {ascMessageException, "message_exception", "MessageException"},
    {ascMessageExceptionDebug, "message_exception", "MessageExceptionDebug"},
    {ascMessageExceptionInternal, "message_exception", "MessageExceptionInternal"},
    {ascMessageAlert, "message_alert", "MessageAlert"},
    {ascMessageAlertDebug, "message_alert", "MessageAlertDebug"},
    {ascMessageAlertInternal, "message_alert", "MessageAlertInternal"},
    {ascMessageGeneral, "message_general", "MessageGeneral"},
    {ascScreen, "page_view"},
    {ascSettings, "settings"},
};

const tEventNames& NamesOf(tAppStateChanged aState)
{
    return At(cEventNames, IndexWhere(cEventNames, [&](const tEventNames& aRow) { return aRow.State == aState; }));
}

QString Cut(const QString& aText)
{
    return aText.left(cMaxTextLength);
}

QString OneLine(QString aText)
{
    // One character replaces another, so the length is unchanged before the cut: two lines "a" and
    // "b" become "a;b".
    return Cut(aText.replace('\n', ';'));
}

QString NumberIf(bool aIsSent, int aNumber)
{
    // Separates "not known" from zero: an empty string is left out of the query, "0" is sent.
    return aIsSent ? QString::number(aNumber) : QString();
}

} // namespace

tAnalyticsPairs BaseParameters(const tAnalyticsEnvironment& aEnvironment, const tAnalyticsUser& aUser,
                               const QString& aSessionId, bool aDebugMode)
{
    // Two entries come and go: _dbg appears only in debug mode, and uid only when the user has an
    // ID, which means a cloud login.
    return {
        {"v", "2"},
        {"tid", gProductSettings.MeasurementId()},
        {"sr", aEnvironment.ScreenResolution},
        {"ul", aUser.Language},
        {"cid", aEnvironment.ClientId},
        {"_s", "1"},
        {"uaa", aEnvironment.ArchitectureFamily},
        {"uab", aEnvironment.Bitness},
        {"uamb", "0"},
        {"uam", aEnvironment.DeviceModel},
        {"uap", cPlatform},
        {"uapv", aEnvironment.OSVersion},
        {"uaw", "0"},
        {"_dbg", NumberIf(aDebugMode, 1)},
        {"uid", aUser.UserId},
        {"sid", aSessionId},
    };
}

tAnalyticsPairs CustomDimensions(const tAnalyticsEnvironment& aEnvironment)
{
    // Model, resolution, bitness and client ID repeat values of BaseParameters under names of
    // their own, so a change to one of these facts reaches both groups through aEnvironment.
    return {
        {"ep.app_name", "Velkora"},
        {"ep.app_version", gVersionInfo.AsString()},
        {"ep.device_model", aEnvironment.DeviceModel},
        {"ep.device_type", "PC"},
        {"ep.device_class", "Desktop"},
        {"ep.device_mobile", "0"},
        {"ep.device_sr", aEnvironment.ScreenResolution},
        {"ep.device_bitness", aEnvironment.Bitness},
        {"ep.build_target", "RELEASE"},
        {"ep.architecture", aEnvironment.Architecture},
        {"ep.cpu_mode", "CPUX64"},
        {"ep.app_sound", aEnvironment.Sound},
        {"ep.os_language", aEnvironment.OSLanguage},
        {"ep.os_country", aEnvironment.OSCountry},
        {"ep.os_system", cPlatform},
        {"ep.os_version", aEnvironment.OSVersion},
        {"ep.client_id", aEnvironment.ClientId},
    };
}

tAnalyticsPairs EventDimensions(tWindowShowing aScreen, int aSecondsSinceStartup, int aSecondsActive)
{
    // wsNone is tested before the name is looked up, and its empty text drops the entry. The two
    // times are always sent, even when they are 0.
    return {
        {"ep.screen", aScreen == tWindowShowing::wsNone ? QString() : cWindowShortNames.Name(aScreen)},
        {"epn.time_startup", QString::number(aSecondsSinceStartup)},
        {"epn.time_active", QString::number(aSecondsActive)},
    };
}

tAnalyticsPairs UserProperties(const tAnalyticsUser& aUser)
{
    return {{"up.user_login", aUser.UserId}, {"up.cloud_api", aUser.CloudApi}, {"up.app_language", aUser.Language}};
}

tAnalyticsPairs MessageParameters(tAppStateChanged aState, const tAppStateInfoMessage& aMessage)
{
    // aState has to be one of the message states, or the type comes out empty. The short screen
    // name is the part before the first " - ", so "Settings - Sound" gives "Settings"; without
    // that separator both screen entries are the same. Only text and hint have their line breaks
    // replaced.
    return {
        {"ep.message_type", NamesOf(aState).MessageType},
        {"ep.message_text", OneLine(aMessage.Text)},
        {"ep.message_hint", OneLine(aMessage.Hint)},
        {"ep.message_func", Cut(aMessage.Func)},
        {"ep.message_collected", Cut(aMessage.Collected)},
        {"ep.context_screen", Cut(aMessage.ContextScreen.section(" - ", 0, 0))},
        {"ep.context_screen_full", Cut(aMessage.ContextScreen)},
        {"ep.context_lesson", Cut(aMessage.ContextLesson)},
    };
}

tAnalyticsPairs ExerciseParameters(tAppStateChanged aState, const tAppStateInfoExercise& aExercise, int aSeconds)
{
    // Time, completion, answers and score mean something only once the exercise is over. For setup
    // and begin they are left out, although the caller passes aSeconds each time; the number of
    // questions goes with all four states.
    const bool lIsOver = IsAnyOf(aState, ascExerciseFinish, ascExerciseEnd);
    return {
        {"ep.exercise_course_type", aExercise.Course},
        {"ep.exercise_course_title", Cut(aExercise.CourseTitle)},
        {"ep.exercise_course_id", QString::number(static_cast<std::int32_t>(aExercise.CourseId))},
        {"ep.exercise_lesson", Cut(aExercise.LessonTitle)},
        {"ep.exercise_module", QString::number(aExercise.ModuleNumber)},
        {"ep.exercise_number", QString::number(aExercise.LessonNumber)},
        {"ep.exercise_title", aExercise.ExerciseTitle},
        {"ep.exercise_group", aExercise.ExerciseGroup},
        {"ep.exercise_preset", Cut(aExercise.CustomizedPresetName)},
        {"epn.exercise_time", NumberIf(lIsOver, aSeconds)},
        {"epn.exercise_finished", NumberIf(lIsOver, aExercise.Finished)},
        {"epn.exercise_questions", QString::number(aExercise.QuestionsAsked)},
        {"epn.exercise_answered", NumberIf(lIsOver, aExercise.QuestionsAnswered)},
        {"epn.exercise_score", NumberIf(lIsOver, aExercise.TotalScore)},
    };
}

tAnalyticsPairs ScreenParameters(const tAppStateInfoScreen& aScreen)
{
    const QString lCurrent = cWindowShortNames.Name(aScreen.Current);
    const QString lPrevious = cWindowShortNames.Name(aScreen.Previous);
    // Both names go out twice, once as page and once as screen, so the two pairs have to stay in
    // step.
    return {
        {"ep.page_title", lCurrent},
        {"ep.page_referrer", lPrevious},
        {"ep.screen_name", lCurrent},
        {"ep.screen_previous", lPrevious},
        {"ep.screen_details", Cut(aScreen.Details)},
    };
}

tAnalyticsPairs SettingsParameters(const tAppStateInfoSettings& aSettings)
{
    // A negative output latency stands for none and is left out: -1 sends nothing, 0 sends "0" and
    // 12 sends "12". The input latency has no such test and is always sent.
    return {
        {"ep.settings_output", Cut(aSettings.Output)},
        {"ep.settings_instrument", Cut(aSettings.Instrument)},
        {"epn.settings_latency", NumberIf(aSettings.Latency >= 0, aSettings.Latency)},
        {"epn.settings_inputlatency", QString::number(aSettings.InputLatency)},
    };
}

QString AnalyticsEventName(tAppStateChanged aState)
{
    return NamesOf(aState).Event;
}

QString ComposeQuery(std::initializer_list<tAnalyticsPairs> aGroups)
{
    // Byte arrays, because toPercentEncoding returns one.
    QByteArrayList lParts;
    for (const tAnalyticsPairs& lGroup : aGroups) {
        for (const auto& [lName, lValue] : lGroup) {
            // Only values are encoded, so names have to consist of characters that a URL allows as
            // they are. The pairs en "login", uid "" and ep.message_text "a b&c" give
            // "en=login&ep.message_text=a%20b%26c": the empty one leaves no trace, and the encoded
            // ampersand cannot be taken for a separator. Groups and pairs keep their order.
            if (!lValue.isEmpty())
                lParts << lName + ('=' + QUrl::toPercentEncoding(lValue));
        }
    }
    return lParts.join('&');
}

} // namespace velkora
