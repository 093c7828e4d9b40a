/*
 * Turns a score into a verdict, an advice, the options on offer and the one to suggest, and
 * publishes them through callbacks. Prepare sets fLesson for a lesson of a course and clears it
 * for a customised exercise, and the click handlers branch on that. A click first moves the
 * selected lesson where needed and then closes, in this order, because CloseLessonFinish loads the
 * setup of the selection and drops fLesson.
 */
#include "screens/lessonfinish/VMLessonFinish.h"

#include "courses/model/Course.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "users/people/LocalUsers.h"

namespace velkora {
namespace {

using enum tNavigationOptionID;

QString PassMark(const tCourseLesson& aLesson)
{
    return QString::number(aLesson.CorrectLevel()) + '%';
}

} // namespace

void tVMLessonFinish::PrepareToShow(const tExerciseStatistics& aStatistics, bool aIsCourseMode)
{
    Guarded("tVMLessonFinish.PrepareToShow", [&] {
        const tCourse* lCourse = nullptr;
        tModuleNLesson lPosition = cNoLesson;
        // The position comes from the exercise in the statistics, not from the lesson selected
        // now. Without a kernel or a user the course stays null, and Prepare treats the result as
        // a customised exercise.
        if (aIsCourseMode && gVelKernel && LoginUser()) {
            lCourse = gVelKernel->ExerciseCourse().get();
            lPosition = LoginUser()->CourseMode.SelectedCourse().GetModuleAndLesson(aStatistics.ExerciseID());
        }
        Prepare(aStatistics, lCourse, lPosition);
    });
}

void tVMLessonFinish::Prepare(const tExerciseStatistics& aStatistics, const tCourse* aCourse, tModuleNLesson aPosition)
{
    const float lScore = aStatistics.TotalScore();
    const QString lPercent = QString::number(Round(lScore)) + '%';
    QString lHeader;
    QString lAdvice;
    tNavigationOptionID lSuggestion = noiRepeat;

    const tCourseModuleList* lModules = aCourse ? &aCourse->GetActiveModuleList() : nullptr;
    // A position outside the course, such as one that was not found, is handled as a customised
    // exercise, so the lookups below stay within the lists.
    const bool lInCourse = lModules && aPosition.Module >= 0 && aPosition.Module < lModules->Count()
                           && aPosition.Lesson >= 0
                           && aPosition.Lesson < lModules->Module(aPosition.Module)->LessonCount();
    if (lInCourse) {
        const int lM = aPosition.Module;
        const int lL = aPosition.Lesson;
        const tCourseModule& lModule = *lModules->Module(lM);
        const bool lLastInModule = lL >= lModule.LessonCount() - 1;
        const bool lLastOverall = lM >= lModules->Count() - 1 && lLastInModule;
        const bool lFirst = lL < 1;
        fLesson = lModule.Lessons()[static_cast<std::size_t>(lL)];
        // The two marks part three cases. With a correct level of 90 and a fail level of 70, a
        // score of 95 suggests the next lesson, 80 still offers it but suggests a repeat, and 60
        // disables it and suggests the previous lesson.
        const bool lPassCorrect = lScore >= aStatistics.ResultCorrectLevel();
        const bool lPassFail = lScore >= aStatistics.ResultFailLevel();

        if (OnNavOptionConfig) {
            if (lFirst) {
                OnNavOptionConfig(noiPreviousLesson, false, false, {}, {});
            } else {
                const int lFallBack = fLesson->FallBackLesson();
                // Positions count from 0, captions from 1. At position 4 a fall-back of 1 offers
                // lesson 2; a fall-back outside the module gives position 3, offered as lesson 4.
                // A fall-back to the lesson itself hides the button.
                const int lPrevious = lFallBack >= 0 && lFallBack < lModule.LessonCount() ? lFallBack : lL - 1;
                OnNavOptionConfig(noiPreviousLesson, lPrevious != lL, true, Text(text::PreviousLessonNr, lPrevious + 1),
                                  lModule.Lessons()[static_cast<std::size_t>(lPrevious)]->GetNumberedTitle());
            }
            OnNavOptionConfig(noiRepeat, true, true, Text(text::RepeatLessonNr, lL + 1), fLesson->GetNumberedTitle());
            // The end of the course is tested first, so that in the branch after it a module lM +
            // 1 is sure to exist.
            if (lLastOverall)
                OnNavOptionConfig(noiNextLesson, false, false, {}, {});
            else if (lLastInModule)
                OnNavOptionConfig(noiNextLesson, true, lPassFail,
                                  Text(text::NextModule, lModules->Module(lM + 1)->GetTitle()), {});
            else
                OnNavOptionConfig(noiNextLesson, true, lPassFail, Text(text::NextLessonNr, lL + 2),
                                  lModule.Lessons()[static_cast<std::size_t>(lL + 1)]->GetNumberedTitle());
        }
        lHeader = Text(text::HeaderLessonResult, gProgStr.GetScoreString(lScore, aStatistics.ResultFailLevel()),
                       lPercent, lL + 1);
        // The tests run from best to worst. The end of the course has no next lesson to suggest,
        // and a failed first lesson has no previous one, so both suggest a repeat.
        if (lPassCorrect && lLastOverall) {
            lSuggestion = noiRepeat;
            lHeader = Text(text::HeaderCourseDone);
            lAdvice = Text(text::AdviceCourseDone);
        } else if (lPassCorrect) {
            lSuggestion = noiNextLesson;
            lAdvice = Text(text::AdvicePassed);
        } else if (lPassFail || lFirst) {
            lSuggestion = noiRepeat;
            lAdvice = Text(text::AdviceRepeat, PassMark(*fLesson));
        } else {
            lSuggestion = noiPreviousLesson;
            lHeader = Text(text::HeaderFailed, lPercent, lL + 1, Text(text::HeaderFailedHint));
            lAdvice = Text(text::AdviceGoBack, PassMark(*fLesson));
        }
    } else {
        // An empty fLesson tells the click handlers that a customised exercise has ended.
        fLesson.reset();
        if (OnNavOptionConfig) {
            // The next lesson must be switched off before the setup is switched on: the panel
            // shows both on the same button, and the reverse order would hide it.
            OnNavOptionConfig(noiPreviousLesson, false, false, {}, {});
            OnNavOptionConfig(noiNextLesson, false, false, {}, {});
            OnNavOptionConfig(noiRepeat, true, true, Text(text::RepeatExercise), {});
            OnNavOptionConfig(noiEditExerciseSetup, true, true, Text(text::EditExerciseSetup), {});
        }
        lHeader = gProgStr.GetScoreString(lScore, aStatistics.ResultFailLevel()) + " - "
                  + Text(text::CustomResult, lPercent, gProgStr.ExerciseName(aStatistics.ExerciseID()));
        // A customised exercise suggests a change of setup after a good and after a failed result,
        // and a repeat for a score between the two levels.
        if (lScore >= aStatistics.ResultCorrectLevel()) {
            lAdvice = Text(text::AdviceCustomPassed);
            lSuggestion = noiEditExerciseSetup;
        } else if (lScore >= aStatistics.ResultFailLevel()) {
            lAdvice = Text(text::AdviceCustomRepeat);
            lSuggestion = noiRepeat;
        } else {
            lAdvice = Text(text::AdviceCustomEasier);
            lSuggestion = noiEditExerciseSetup;
        }
    }
    if (OnLessonFinishConfig) {
        // Stored before the call, so that a listener can already read it; DoBackClicked applies it
        // later.
        fSuggestedOption = lSuggestion;
        OnLessonFinishConfig(aStatistics, lSuggestion, lHeader, lAdvice);
    }
}

void tVMLessonFinish::ChangeCurrentLesson(tNavigationOptionID aOption)
{
    if (!fLesson)
        return;
    Guarded("tVMLessonFinish.ChangeCurrentLesson", [&] {
        if (!Check(gVelKernel, "tVMLessonFinish.ChangeCurrentLesson: VelKernel.ExerciseCourse not assigned"))
            return;
        const tCoursePtr& lCourse = gVelKernel->ExerciseCourse();
        tLoginUser* lUser = LoginUser();
        if (!lUser || !lCourse)
            return;
        // Options other than previous and next leave this false, so a repeat neither moves the
        // selection nor saves the user.
        bool lChanged = false;
        if (aOption == noiPreviousLesson)
            lChanged = lUser->CourseMode.SafePriorSelectedLesson(*lCourse, fLesson->FallBackLesson());
        else if (aOption == noiNextLesson)
            lChanged = lUser->CourseMode.SafeIncrementSelectedLesson(*lCourse);
        if (lChanged)
            gVelKernel->SaveLoginUser(true, true, false, "tVMLessonFinish.ChangeCurrentLesson");
    });
}

void tVMLessonFinish::DoBackClicked()
{
    Guarded("tVMLessonFinish.DoBackClicked", [this] {
        // Leaving after a pass thus moves on to the next lesson, and after a clear failure goes
        // back one; a suggested repeat changes nothing.
        ChangeCurrentLesson(fSuggestedOption);
        CloseLessonFinish(noiBackClicked);
    });
}

void tVMLessonFinish::DoNextLessonClicked()
{
    Guarded("tVMLessonFinish.DoNextLessonClicked", [this] {
        // Without a lesson the third button stands for the setup of the exercise, and there is no
        // selection to move.
        if (!fLesson) {
            CloseLessonFinish(noiEditExerciseSetup);
            return;
        }
        ChangeCurrentLesson(noiNextLesson);
        CloseLessonFinish(noiNextLesson);
    });
}

void tVMLessonFinish::DoRepeatLessonClicked()
{
    Guarded("tVMLessonFinish.DoRepeatLessonClicked", [this] { CloseLessonFinish(noiRepeat); });
}

void tVMLessonFinish::DoPreviousLessonClicked()
{
    Guarded("tVMLessonFinish.DoPreviousLessonClicked", [this] {
        if (!Check(fLesson, "_WARNINTERNAL_tVMLessonFinish.DoPreviousLessonClicked: fLesson not assigned"))
            return;
        ChangeCurrentLesson(noiPreviousLesson);
        CloseLessonFinish(noiPreviousLesson);
    });
}

void tVMLessonFinish::CloseLessonFinish(tNavigationOptionID aChoice)
{
    // The selected lesson's setup, or the customised preset, goes back into the exercise.
    if (gVelKernel) {
        // Reads fLesson before it is cleared below, and runs after ChangeCurrentLesson, so a newly
        // selected lesson is the one loaded.
        if (fLesson)
            gVelKernel->ApplySetupFromCourse(false);
        else
            gVelKernel->ApplySelectedExSetupPreset();
    }
    fLesson.reset();
    Fire(OnCloseLessonFinish, aChoice);
    // Comes after the listener has closed the panel, and for a repeat alone; the other choices
    // leave the state of the exercises to the listener.
    if (aChoice == noiRepeat && gVelKernel)
        gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
}

} // namespace velkora
