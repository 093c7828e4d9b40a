#pragma once

#include "foundation/types/AppState.h"

#include <QString>

#include <vector>

// The parameters of the GA4 measurement protocol, in the groups and the order in which they are sent.

namespace velkora {

/// A parameter without a value is not sent.
struct tAnalyticsPair {
    const char* Name;
    QString Value;
};
using tAnalyticsPairs = std::vector<tAnalyticsPair>;

/// What does not change while the program runs.
struct tAnalyticsEnvironment {
    static tAnalyticsEnvironment OfThisMachine(const QString& aClientId);

    QString ClientId;
    QString DeviceModel;
    QString ScreenResolution;
    QString Architecture;
    QString ArchitectureFamily;
    QString Bitness;
    QString OSLanguage;
    QString OSCountry;
    QString OSVersion;
    QString Sound;
};

/// What changes with a login.
struct tAnalyticsUser {
    static tAnalyticsUser Current();

    /// Empty for a local user.
    QString UserId;
    QString CloudApi;
    QString Language;
};

tAnalyticsPairs BaseParameters(const tAnalyticsEnvironment& aEnvironment, const tAnalyticsUser& aUser,
                               const QString& aSessionId, bool aDebugMode);
tAnalyticsPairs CustomDimensions(const tAnalyticsEnvironment& aEnvironment);
tAnalyticsPairs EventDimensions(tWindowShowing aScreen, int aSecondsSinceStartup, int aSecondsActive);
tAnalyticsPairs UserProperties(const tAnalyticsUser& aUser);

tAnalyticsPairs MessageParameters(tAppStateChanged aState, const tAppStateInfoMessage& aMessage);
/// The time and the outcome are sent only when the exercise is over.
tAnalyticsPairs ExerciseParameters(tAppStateChanged aState, const tAppStateInfoExercise& aExercise, int aSeconds);
tAnalyticsPairs ScreenParameters(const tAppStateInfoScreen& aScreen);
tAnalyticsPairs SettingsParameters(const tAppStateInfoSettings& aSettings);

QString AnalyticsEventName(tAppStateChanged aState);
QString ComposeQuery(std::initializer_list<tAnalyticsPairs> aGroups);

} // namespace velkora
