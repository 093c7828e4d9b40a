/*
 * Describes an event for usage analytics as plain data: the kind of event, and a record with
 * details of it. The record holds all four parts side by side, and its `Id` tells a reader which
 * one counts. The static functions set `Id` together with the matching part, while the other parts
 * keep their defaults.
 */
#pragma once

#include "foundation/types/Windows.h"

#include <QString>

#include <cstdint>

namespace velkora {

/// The events that are reported to usage analytics.
enum class tAppStateChanged : std::uint8_t {
    ascNotSet,
    ascStartup,
    ascFirstOpen,
    ascLogin,
    ascLogoff,
    ascBecameActive,
    ascEnteredBackground,
    ascWillTerminate,
    ascFormClose,
    ascExerciseSetup,
    ascExerciseBegin,
    ascExerciseFinish,
    ascExerciseEnd,
    ascMessageAssertError,
    ascMessageAssertErrorDebug,
    ascMessageAssertErrorInternal,
    ascMessageAssertWarning,
    ascMessageAssertWarningDebug,
    ascMessageAssertWarningInternal,
    ascMessageAssert,
    ascMessageAssertDebug,
    ascMessageException,
    ascMessageExceptionDebug,
    ascMessageExceptionInternal,
    ascMessageAlert,
    ascMessageAlertDebug,
    ascMessageAlertInternal,
    ascMessageGeneral,
    ascScreen,
    ascSettings
};

/// Which part of a `tAppStateInfo` is filled.
enum class tAppStateInfoId : std::uint8_t {
    asiNotSet,
    asiAppLifeCycle,
    asiExercise,
    asiMessage,
    asiScreen,
    asiSettings
};

/// -1 stands for a number that is not known.
struct tAppStateInfoExercise {
    QString Course;
    QString CourseTitle;
    QString LessonTitle;
    // Unsigned, so it cannot hold the -1 of the other numbers and starts at 0.
    std::uint64_t CourseId = 0;
    int LessonNumber = -1;
    int ModuleNumber = -1;
    QString ExerciseTitle;
    QString ExerciseGroup;
    QString CustomizedPresetName;
    bool Finished = false;
    int QuestionsAsked = -1;
    int QuestionsAnswered = -1;
    int TotalScore = -1;
};

struct tAppStateInfoMessage {
    QString Text;
    QString Hint;
    QString Func;
    QString ContextScreen;
    QString ContextLesson;
    QString Collected;
};

// Both screens start as `wsNone`, so a record without a previous screen needs no special care.
struct tAppStateInfoScreen {
    tWindowShowing Current = tWindowShowing::wsNone;
    tWindowShowing Previous = tWindowShowing::wsNone;
    QString Details;
};

// Here a latency that was not filled in reads as 0, not as -1.
struct tAppStateInfoSettings {
    QString Output;
    QString Instrument;
    int Latency = 0;
    int InputLatency = 0;
};

/// What usage analytics receives with an event.
struct tAppStateInfo {
    // Takes no argument, unlike its siblings: the caller gets an exercise part full of defaults
    // and fills in what it knows.
    static tAppStateInfo AppStateExerciseDefault() { return {.Id = tAppStateInfoId::asiExercise}; }
    static tAppStateInfo AppStateMessage(const tAppStateInfoMessage& aMessage)
    {
        // Designated initialisers must follow the order of declaration, so `Id` has to stay ahead
        // of the parts.
        return {.Id = tAppStateInfoId::asiMessage, .Message = aMessage};
    }
    static tAppStateInfo AppStateScreen(const tAppStateInfoScreen& aScreen)
    {
        return {.Id = tAppStateInfoId::asiScreen, .Screen = aScreen};
    }
    static tAppStateInfo AppStateSettings(const tAppStateInfoSettings& aSettings)
    {
        return {.Id = tAppStateInfoId::asiSettings, .Settings = aSettings};
    }

    tAppStateInfoId Id = tAppStateInfoId::asiNotSet;
    tAppStateInfoExercise Exercise;
    tAppStateInfoMessage Message;
    tAppStateInfoScreen Screen;
    tAppStateInfoSettings Settings;
};

} // namespace velkora
