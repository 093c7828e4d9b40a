/*
 * Builds the one set of timers that exercises share and gives each exercise a guarded way to them.
 * The host holds a plain pointer that may be null, so a getter then answers false while a setter
 * warns and changes nothing. Score changes travel the same way, from the exercise through the host
 * to the handler stored with the timers.
 */
#include "exercises/base/ExcShared.h"

#include "foundation/core/Check.h"

namespace velkora {

tExerciseSharedRessources::tExerciseSharedRessources()
    : fUserActivityTimer(cUserActivityInterval)
    , fAutoNewQuestionTimer(cAutoNewQuestionInterval)
    , fAutoRepeatQuestionTimer(cAutoRepeatQuestionInterval)
    , fAnswerTimeLimitTimer(cAnswerTimeLimitInterval)
{
}

tExerciseSharedRessources::~tExerciseSharedRessources()
{
    // Each timer is stopped before its handler is dropped, so none can call into an exercise after
    // this object is gone.
    for (tTimer* lTimer :
         {&fUserActivityTimer, &fAutoNewQuestionTimer, &fAutoRepeatQuestionTimer, &fAnswerTimeLimitTimer}) {
        lTimer->Stop();
        lTimer->OnTimer = nullptr;
    }
}

bool tExSharedRessourceHost::AutoNewQuestionTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AutoNewQuestionTimer().Enabled();
}

void tExSharedRessourceHost::SetAutoNewQuestionTimerEnabled(bool aEnabled)
{
    if (Check(fSharedRessource,
              "_WARNINTERNAL_tExSharedRessourceHost.SetAutoNewQuestionTimerEnabled: SharedRessources not assigned"))
        fSharedRessource->AutoNewQuestionTimer().SetEnabled(aEnabled);
}

bool tExSharedRessourceHost::AutoRepeatQuestionTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AutoRepeatQuestionTimer().Enabled();
}

void tExSharedRessourceHost::SetAutoRepeatQuestionTimerEnabled(bool aEnabled)
{
    if (Check(fSharedRessource,
              "_WARNINTERNAL_tExSharedRessourceHost.SetAutoRepeatQuestionTimerEnabled: SharedRessources not assigned"))
        fSharedRessource->AutoRepeatQuestionTimer().SetEnabled(aEnabled);
}

bool tExSharedRessourceHost::AnswerTimeLimitTimerEnabled() const
{
    return fSharedRessource && fSharedRessource->AnswerTimeLimitTimer().Enabled();
}

void tExSharedRessourceHost::SetAnswerTimeLimitTimerEnabled(bool aEnabled)
{
    if (Check(fSharedRessource,
              "_WARNINTERNAL_tExSharedRessourceHost.SetAnswerTimeLimitTimerEnabled: SharedRessources not assigned"))
        fSharedRessource->AnswerTimeLimitTimer().SetEnabled(aEnabled);
}

void tExSharedRessourceHost::QuestionAndScoreChanged()
{
    // Warns in two cases: when there are no shared timers, and when they exist but nobody has set
    // the handler.
    if (!Check(fSharedRessource && fSharedRessource->OnQuestionAndScoreChanged,
               "_WARNINTERNAL_tExSharedRessourceHost.QuestionAndScoreChanged: SharedRessources not assigned"))
        return;
    Fire(fSharedRessource->OnQuestionAndScoreChanged);
}

} // namespace velkora
