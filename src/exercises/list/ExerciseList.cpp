/*
 * Keeps the enabled exercises in a table indexed by their ids and directs buttons, timers and
 * lesson calls to them. At most one is selected, and only that one is given the shared resources
 * with the two timers. SetSelectedState carries it between not selected, paused and active and
 * reports each change. A newly selected exercise starts paused, and its buttons act only once it
 * is active.
 */
#include "exercises/list/ExerciseList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"

namespace velkora {

using enum tExerciseState;

namespace {

// Used by every list that is created without a host, so that fHost is not null and needs no test.
tSilentExerciseHost gSilentListHost;

} // namespace

tExerciseList::tExerciseList(tExerciseSet aEnabledExercises, iExerciseHost* aHost, const tExerciseFactory& aFactory)
    : fExSharedRes(std::make_unique<tExerciseSharedRessources>())
    , fHost(aHost ? aHost : &gSilentListHost)
{
    CreateExercises(aEnabledExercises, aFactory);
    // Both handlers capture this, so the timers must not outlive the list; the destructor releases
    // them with the shared resources.
    fExSharedRes->UserActivityTimer().OnTimer = [this] { OnUserActivityTimer(); };
    fExSharedRes->AutoNewQuestionTimer().OnTimer = [this] {
        OnAutoNewQuestionTimer(&fExSharedRes->AutoNewQuestionTimer());
    };
}

tExerciseList::~tExerciseList()
{
    // The exercises go first, while the timers that they may hold still exist.
    for (auto& lItem : fItems)
        if (lItem)
            lItem->SetSharedRessources(nullptr);
    // Cleared before the exercises are destroyed, so that it does not point to one that is gone.
    fSelectedExercise = nullptr;
    for (auto& lItem : fItems)
        lItem.reset();
    fExSharedRes.reset();
}

void tExerciseList::CreateExercises(tExerciseSet aEnabledExercises, const tExerciseFactory& aFactory)
{
    for (int lIndex = 0; lIndex < cEntryCount; ++lIndex) {
        // Index and id are the same number, so the exercise with id 3 stands in slot 3. Slots of
        // ids that are not enabled stay null, which is why the loops below test each one.
        const auto lID = static_cast<tExerciseID>(lIndex);
        if (lID == tExerciseID::excNone || !aEnabledExercises.Contains(lID) || !aFactory)
            continue;
        fItems[static_cast<std::size_t>(lIndex)] = aFactory(lID);
        if (tExcBase* lExercise = fItems[static_cast<std::size_t>(lIndex)].get())
            lExercise->SetHost(fHost);
    }
}

tExcBase* tExerciseList::GetItem(int aIndex) const
{
    return At(fItems, aIndex).get();
}

tExerciseID tExerciseList::SelectedExID() const
{
    return fSelectedExercise ? fSelectedExercise->ExerciseID() : tExerciseID::excNone;
}

tExerciseState tExerciseList::SelectedState() const
{
    return fSelectedExercise ? fSelectedExercise->ExerciseState() : esNotSelected;
}

void tExerciseList::SetSelectedIndex(int aIndex)
{
    // The value -1 means that nothing is selected.
    Check(aIndex == -1 || (aIndex >= 0 && aIndex < cEntryCount),
          "tExerciseList.SetSelectedIndex: SelectedIndex out of range");
    // Selecting the same index again changes nothing, so a running exercise is not thrown back to
    // paused.
    if (aIndex == fSelectedIndex)
        return;
    if (fSelectedExercise) {
        // An active exercise is paused before it is deselected, so the two changes are reported
        // one after the other. Resources and callback are withdrawn only after the last of them.
        if (fSelectedExercise->ExerciseState() == esSelectedActive)
            SetSelectedState(esSelectedPaused);
        SetSelectedState(esNotSelected);
        fSelectedExercise->SetSharedRessources(nullptr);
        fSelectedExercise->GUIState().SetOnPropertyChanged(nullptr);
    }
    fSelectedIndex = aIndex;
    // An index whose slot is empty leaves no exercise selected, although fSelectedIndex holds the
    // new value.
    fSelectedExercise = aIndex >= 0 ? GetItem(aIndex) : nullptr;
    if (fSelectedExercise) {
        // Resources and callback are in place before the state changes, because that change fires
        // OnExerciseStateChanged.
        fSelectedExercise->SetSharedRessources(fExSharedRes.get());
        fSelectedExercise->GUIState().SetOnPropertyChanged(OnExcGuiPropertyChanged);
        SetSelectedState(esSelectedPaused);
    }
}

void tExerciseList::SetSelectedState(tExerciseState aState)
{
    if (!Check(fSelectedExercise, "_WARNINTERNAL_tExerciseList.SetSelectedState: Selected not assigned"))
        return;
    const tExerciseState lBefore = fSelectedExercise->ExerciseState();
    // The reference keeps the event on this exercise, even if the selection should change while
    // the state is being set.
    tExcBase& lExercise = *fSelectedExercise;
    lExercise.SetExerciseState(aState);
    if (aState != lBefore)
        Fire(OnExerciseStateChanged, lExercise);
}

void tExerciseList::SetSelectedPaused(bool aPaused)
{
    if (fSelectedExercise)
        SetSelectedState(aPaused ? esSelectedPaused : esSelectedActive);
}

void tExerciseList::ResetExercises()
{
    for (int lIndex = 1; lIndex < cEntryCount; ++lIndex)
        if (tExcBase* lExercise = GetItem(lIndex))
            lExercise->ResetExercise();
}

void tExerciseList::ClearLessons()
{
    for (int lIndex = 1; lIndex < cEntryCount; ++lIndex)
        if (tExcBase* lExercise = GetItem(lIndex)) {
            lExercise->SetExampleMode(false, QStringLiteral("tExerciseList.ClearLessons"));
            lExercise->SetLesson(nullptr);
        }
}

void tExerciseList::LessonFinished()
{
    fHost->LessonFinished();
}

void tExerciseList::Action_CtrlBtnExecute(int aButton)
{
    if (!Check(fSelectedExercise, "_WARNINTERNAL_tExerciseList.Action_CtrlBtnExecute: No Active exercise"))
        return;
    // A press that arrives while another is still being handled is dropped, not queued.
    if (fCtrlBtnInProgress)
        return;
    fCtrlBtnInProgress = true;
    // Bound once, so that the activity at the end is credited to the exercise whose button was
    // pressed.
    tExcBase& lExercise = *fSelectedExercise;
    Guarded([&] { return OSFormat("tExerciseList.Action_CtrlBtnExecute: lButtonIndex:%d", aButton); },
            [&] {
                if (lExercise.ExerciseState() != esSelectedActive) {
                    OSShowMessage(tOSMessageType::omtGeneral,
                                  OSFormat("%s is paused", gProgStr.ExerciseName(lExercise.ExerciseID())));
                    return;
                }
                switch (aButton) {
                case 0:
                    // After the last question of a lesson, this button ends the lesson instead of
                    // asking another.
                    if (lExercise.Stats().IsLastQuestionAnswered())
                        LessonFinished();
                    else
                        lExercise.NewQuestion();
                    break;
                case 1: lExercise.RepeatQuestion(); break;
                case 2: lExercise.Button2Function(); break;
                case 3: lExercise.Button3Function(); break;
                case cStopButtonTag: lExercise.StopQuestion(true, false); break;
                default: break;
                }
                // Unknown button numbers count as activity too; a press on a paused exercise has
                // already returned.
                lExercise.UserShowedActivity();
            });
    // The return for a paused exercise leaves only the lambda, so the flag is cleared in that case
    // as well.
    fCtrlBtnInProgress = false;
}

void tExerciseList::Action_PlayTonicExecute()
{
    // Ignored without a message when the exercise is paused or has no tonic to play, unlike the
    // control buttons, which report a pause.
    if (fSelectedExercise && fSelectedExercise->GetExerciseProperty(tExerciseProperty::epCanPlayTonic)
        && fSelectedExercise->IsActive())
        fSelectedExercise->DoPlayTonic();
}

void tExerciseList::Action_UndoExecute()
{
    // Undo also needs an instrument manager, since that is what carries it out.
    if (fSelectedExercise && fSelectedExercise->GetExerciseProperty(tExerciseProperty::epCanUndo)
        && fSelectedExercise->IsActive() && fSelectedExercise->InstrumentManager())
        fSelectedExercise->InstrumentManager()->DoUndo();
}

void tExerciseList::OnUserActivityTimer()
{
    tTimer& lTimer = fExSharedRes->UserActivityTimer();
    // Idle time grows by one interval per tick. With an interval of 1000 the 60th tick reaches
    // 60000, one minute, and stops the exercise's time. Later ticks stop it again until the count
    // is set back.
    fExSharedRes->IdleMilliseconds += lTimer.Interval();
    if (fExSharedRes->IdleMilliseconds < 60000)
        return;
    // With no exercise selected there is no time to stop, so the timer turns itself off.
    if (fSelectedExercise)
        fSelectedExercise->TimeStop();
    else
        lTimer.SetEnabled(false);
}

void tExerciseList::OnAutoNewQuestionTimer(tTimer* aSender)
{
    Guarded("tExerciseList.OnAutoNewQuestionTimer", [&] {
        Check(aSender == &fExSharedRes->AutoNewQuestionTimer(), "aSender<>fExSharedRes.AutoNewQuestionTimer");
        // Turned off first, so that one start gives at most one question, even when the exercise
        // proves inactive below.
        fExSharedRes->AutoNewQuestionTimer().SetEnabled(false);
        // A question is asked only of the exercise that the student is working in.
        if (!fSelectedExercise || !fSelectedExercise->IsActive())
            return;
        // The same rule as for the first control button: after the last question the lesson ends.
        if (fSelectedExercise->Stats().IsLastQuestionAnswered())
            LessonFinished();
        else
            fSelectedExercise->AutoNewQuestionTimerTimer();
    });
}

} // namespace velkora
