#pragma once

#include "foundation/core/Events.h"
#include "foundation/time/Timer.h"

namespace velkora {

class tExcBase;

/// The four main-thread timers of the exercise list, one set for all exercises: only the selected exercise holds
/// them. Each starts stopped, with its interval and no handler.
///
/// Two counters stand beside their timers: the idle milliseconds of the activity timer, and the seconds left on the
/// answer time limit.
class tExerciseSharedRessources {
public:
    static constexpr int cUserActivityInterval = 5000;
    static constexpr int cAutoNewQuestionInterval = 1000;
    static constexpr int cAutoRepeatQuestionInterval = 55;
    static constexpr int cAnswerTimeLimitInterval = 1000;

    tExerciseSharedRessources();
    /// Stops every timer and drops its handler.
    ~tExerciseSharedRessources();
    tExerciseSharedRessources(const tExerciseSharedRessources&) = delete;
    tExerciseSharedRessources& operator=(const tExerciseSharedRessources&) = delete;

    tTimer& UserActivityTimer() { return fUserActivityTimer; }
    tTimer& AutoNewQuestionTimer() { return fAutoNewQuestionTimer; }
    tTimer& AutoRepeatQuestionTimer() { return fAutoRepeatQuestionTimer; }
    tTimer& AnswerTimeLimitTimer() { return fAnswerTimeLimitTimer; }

    void ResetActivityTimer() { IdleMilliseconds = 0; }

    /// Milliseconds without user activity, which the exercise list counts up.
    int IdleMilliseconds = 0;
    /// What is left of the answer time limit, in seconds.
    int AnswerSecondsLeft = 0;

    /// The question count or the score of the selected exercise changed.
    tNotifyEvent OnQuestionAndScoreChanged;
    /// An exercise is being prepared and wants its input manager; the argument is the exercise.
    std::function<void(tExcBase& aExercise)> OnAssignManager;

private:
    tTimer fUserActivityTimer;
    tTimer fAutoNewQuestionTimer;
    tTimer fAutoRepeatQuestionTimer;
    tTimer fAnswerTimeLimitTimer;
};

/// An exercise's handle on the shared timers, so that it and its flow switch them without knowing the list. Without
/// the timers, which only the selected exercise has, the setters warn and the getters answer false.
class tExSharedRessourceHost {
public:
    tExerciseSharedRessources* SharedRessource() const { return fSharedRessource; }
    void SetSharedRessource(tExerciseSharedRessources* aSharedRessource) { fSharedRessource = aSharedRessource; }

    bool AutoNewQuestionTimerEnabled() const;
    void SetAutoNewQuestionTimerEnabled(bool aEnabled);
    bool AutoRepeatQuestionTimerEnabled() const;
    void SetAutoRepeatQuestionTimerEnabled(bool aEnabled);
    bool AnswerTimeLimitTimerEnabled() const;
    void SetAnswerTimeLimitTimerEnabled(bool aEnabled);

    /// Raises the list's `OnQuestionAndScoreChanged`.
    void QuestionAndScoreChanged();

private:
    tExerciseSharedRessources* fSharedRessource = nullptr;
};

} // namespace velkora
