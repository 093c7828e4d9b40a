/*
 * Keeps one slot per window category and derives from them the screen the user effectively sees.
 * Both setters go through `Record`, which stores the window, works out the effective screen by
 * precedence and fires `OnScreenChanged` when something reportable changed. The descriptions read
 * the same slots, so `Record` updates them before it builds the event's text. The remaining
 * methods hold no state of their own: they turn the selected exercise's statistics into toolbar
 * texts, open a user's course, add a tone to an answer and compute the background's rectangle.
 */
#include "screens/main/VMMain.h"

#include "cloud/site/UpdateCheck.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/model/Course.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/log/DebugLog.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "users/people/LocalUsers.h"

#include <QStringList>

namespace velkora {

// A window without a case of its own counts as modal, the category that wins over the others in
// `Record`. A new window that is hosted in another way therefore needs its own case here.
tWindowShowingCategory WindowCategory(tWindowShowing aWindow)
{
    using enum tWindowShowing;
    using enum tWindowShowingCategory;
    switch (aWindow) {
    case wsNone:
    case wsBackground: return wscNone;
    case wsHome:
    case wsResults:
    case wsPreferences:
    case wsExercise:
    case wsLessonIntro:
    case wsLessonFinish:
    case wsExerciseSetup: return wscMain;
    case wsExerciseOptions:
    case wsMicrophoneWizard:
    case wsStudentResults:
    case wsAssignmentManager:
    case wsRateApp: return wscPopup;
    case wsCloudLogin:
    case wsCloudLoginInfo:
    case wsCourseDescription: return wscPopup2;
    case wsTeacherView:
    case wsNormalView:
    case wsChooseLesson:
    case wsChooseActivity: return wscHome;
    case wsHelpOverlay: return wscOverlay;
    default: return wscModal;
    }
}

tVMMain::tVMMain()
{
    fList.Items.fill(tWindowShowing::wsNone);
    fPrevious.Items.fill(tWindowShowing::wsNone);
    fList[tWindowShowingCategory::wscMain] = tWindowShowing::wsHome;
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentScreen, [this] { return ScreenDescription(); });
}

tVMMain::~tVMMain()
{
    // The registered callback captures `this`, so it is replaced with an empty one before the
    // object goes away.
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentScreen, {});
}

void tVMMain::SetWindowShowing(tWindowShowing aWindow, bool aShow)
{
    Record(WindowCategory(aWindow), aShow ? aWindow : tWindowShowing::wsNone);
}

tWindowShowing tVMMain::WindowShowingMain() const
{
    const tWindowShowing lMain = fList[tWindowShowingCategory::wscMain];
    return lMain == tWindowShowing::wsNone ? tWindowShowing::wsHome : lMain;
}

void tVMMain::SetWindowShowingMain(tWindowShowing aWindow)
{
    Record(tWindowShowingCategory::wscMain, aWindow);
}

void tVMMain::Record(tWindowShowingCategory aCategory, tWindowShowing aWindow)
{
    using enum tWindowShowingCategory;
    // The current slot is only ever derived below, so a caller cannot set it directly.
    if (aCategory == wscCurrent)
        return;
    if (aCategory == wscMain && aWindow == tWindowShowing::wsNone)
        aWindow = tWindowShowing::wsHome;
    if (fList[aCategory] == aWindow)
        return;
    fList[aCategory] = aWindow;

    // Precedence runs modal, popup, second popup, then the home view, with the main screen as the
    // fallback. With `wsHome` as main, `wsTeacherView` in the home slot and `wsRateApp` as popup,
    // the result is `wsRateApp`; once the popup closes it is `wsTeacherView`. If main becomes
    // `wsExercise`, the home slot keeps its value but no longer counts.
    tWindowShowing lEffective = fList[wscMain];
    if (fList[wscModal] != tWindowShowing::wsNone)
        lEffective = fList[wscModal];
    else if (fList[wscPopup] != tWindowShowing::wsNone)
        lEffective = fList[wscPopup];
    else if (fList[wscPopup2] != tWindowShowing::wsNone)
        lEffective = fList[wscPopup2];
    else if (fList[wscMain] == tWindowShowing::wsHome && fList[wscHome] != tWindowShowing::wsNone)
        lEffective = fList[wscHome];

    // The overlay and the `wscNone` slot never become the effective screen, yet a change in either
    // is reported. In that case the event carries the same screen as current and previous.
    const bool lChanged = lEffective != fList[wscCurrent] || fList[wscOverlay] != fPrevious[wscOverlay]
                          || fList[wscNone] != fPrevious[wscNone];
    if (!lChanged)
        return;
    // The old screen has to be saved before it is overwritten, and both slots must be set before
    // the event, because `ScreenDescriptionDetailed` reads them.
    fPrevious[wscCurrent] = fList[wscCurrent];
    fList[wscCurrent] = lEffective;
    fPrevious[wscOverlay] = fList[wscOverlay];
    fPrevious[wscNone] = fList[wscNone];
    Fire(OnScreenChanged, lEffective, fPrevious[wscCurrent], ScreenDescriptionDetailed());
}

QString tVMMain::ScreenDescription() const
{
    return cWindowShortNames.Name(fList[tWindowShowingCategory::wscCurrent]);
}

QString tVMMain::ScreenDescriptionDetailed() const
{
    using enum tWindowShowingCategory;
    QStringList lParts;
    const auto lAdd = [&](const QString& aName, tWindowShowing aWindow) {
        if (aWindow != tWindowShowing::wsNone)
            lParts << aName + ':' + cWindowShortNames.Name(aWindow);
    };
    for (const tWindowShowingCategory lCategory : {wscModal, wscOverlay, wscPopup, wscPopup2})
        lAdd(cWindowCategoryNames.Name(lCategory), fList[lCategory]);
    // The home view is listed under the same condition that lets it count in `Record`, so a
    // leftover value behind another main screen stays out of the text.
    if (fList[wscMain] == tWindowShowing::wsHome)
        lAdd(cWindowCategoryNames.Name(wscHome), fList[wscHome]);
    lAdd("Previous", fPrevious[wscCurrent]);
    lAdd("None", fList[wscNone]);
    const QString lName = ScreenDescription();
    return lParts.isEmpty() ? lName : lName + " - " + lParts.join(';');
}

namespace {

const QString cInfinite = QString::fromUtf8("\u221E");

// Gives null without a kernel, and passes on whatever the kernel has selected, so callers test the
// result.
tExcBase* SelectedExercise()
{
    return gVelKernel ? gVelKernel->Exercises().Selected() : nullptr;
}

QString Percent(float aScore)
{
    return QString::number(Round(aScore)) + '%';
}

} // namespace

QString tVMMain::GetQuestionResultShort() const
{
    const tExcBase* lExercise = SelectedExercise();
    Check(lExercise, "tVMMain.GetQuestionResultShort: VelKernel.Exercises.Selected not assigned");
    const tExerciseStatistics& lStats = lExercise->Stats();
    const int lAsked = lStats.QuestionsAsked();
    const int lInLesson = lStats.QuestionsInLesson();
    // A lesson count of zero stands for an endless exercise. Before the first question only the
    // symbol or the planned number is shown, without a score.
    if (lInLesson == 0 && lAsked == 0)
        return cInfinite;
    if (lAsked == 0)
        return lInLesson == 1 ? Text(text::OneQuestionInLesson) : Text(text::QuestionsInLesson, lInLesson);
    // Supplemental questions are added to the total only once more were asked than the lesson
    // planned. With 10 planned and 3 supplemental, the total reads 10 while 8 are asked and 13
    // when 12 are asked.
    const QString lTotal = lInLesson == 0       ? cInfinite
                           : lInLesson < lAsked ? QString::number(lInLesson + lStats.SupplementalQuestions())
                                                : QString::number(lInLesson);
    if (lExercise->ControlSettings().GetForcedOff(tControlledSetting::lsShowEvalEachQuestion))
        return Text(text::QuestionOfTotal, lAsked, lTotal);
    // Until a question is answered there is no score to show, so a dash takes its place instead of
    // a percentage.
    const QString lScore = lStats.QuestionsAnswered() < 1 ? QString("-") : Percent(lStats.TotalScore());
    return Text(text::QuestionOfTotalScore, lAsked, lTotal, lScore);
}

int tVMMain::GetQuestionsAskedCount() const
{
    const tExcBase* lExercise = SelectedExercise();
    return lExercise ? lExercise->Stats().QuestionsAsked() : 0;
}

QString tVMMain::GetCurrentLessonShort(const tCourseLesson* aLesson) const
{
    if (aLesson) {
        // Both indices count from zero, so module index 1 and lesson index 2 give "2.3". An
        // instruction lesson gets no exercise name.
        QString lText = Text(text::LessonShort)
                        + QString(" %1.%2").arg(aLesson->ModuleIndex() + 1).arg(aLesson->IndexInModule() + 1);
        if (!aLesson->HasOption(tCourseLessonOption::loInstructionLesson))
            lText += " - " + gProgStr.ExerciseName(aLesson->GetExerciseID());
        return lText;
    }
    const tExcBase* lExercise = SelectedExercise();
    return lExercise ? Text(text::CustomizedExercises) + " - " + gProgStr.ExerciseName(lExercise->ExerciseID())
                     : Text(text::CustomizedExercises);
}

QString tVMMain::GetLabelCorrectTotal() const
{
    const tExcBase* lExercise = SelectedExercise();
    // The text is empty without an exercise, and also for percent evaluation, where
    // `GetLastResultStr` likewise shows a percentage rather than correct or wrong.
    if (!lExercise || lExercise->ExerciseProperties().Contains(tExerciseProperty::epUsesPercentEvaluation))
        return {};
    return Text(text::CorrectOfAnswered, lExercise->Stats().CorrectAnswers(), lExercise->Stats().QuestionsAnswered());
}

QString tVMMain::GetLastResultStr() const
{
    const tExcBase* lExercise = SelectedExercise();
    if (!Check(lExercise, "tVMMain.GetLastResultStr: VelKernel.Exercises.Selected not assigned"))
        return {};
    const tExerciseStatistics& lStats = lExercise->Stats();
    if (!lStats.Answered())
        return "?";
    if (lExercise->ExerciseProperties().Contains(tExerciseProperty::epUsesPercentEvaluation))
        return Percent(lStats.LastResult());
    // The limit itself is not enough: 50 reads as wrong, 51 as correct.
    return Text(lStats.LastResult() > 50 ? text::AnswerCorrect : text::AnswerWrong);
}

QString tVMMain::GetLabelQuestionXresult() const
{
    return Text(text::QuestionResult, GetQuestionsAskedCount(), GetLastResultStr());
}

QString tVMMain::GetLabelScoreValue() const
{
    const tExcBase* lExercise = SelectedExercise();
    if (!lExercise)
        return {};
    const tExerciseStatistics& lStats = lExercise->Stats();
    // Only the displayed number is rounded; the wording is chosen from the exact score and the
    // exercise's fail level.
    return QString::number(Round(lStats.TotalScore())) + "% - "
           + gProgStr.GetScoreString(lStats.TotalScore(), lStats.ResultFailLevel());
}

void tVMMain::ManualCheckForUpdates()
{
    tUpdateCheck::CheckForUpdates();
}

void tVMMain::SetUserAssignedCourse(const QString& aCoursePath)
{
    // Without a kernel there is no exercise mode, so the check passes and the later steps skip
    // whatever needs the kernel.
    if (!Check(!gVelKernel || !gVelKernel->InExerciseMode(),
               "_WARNINTERNAL_tVMMain.SetUserAssignedCourse: only allowed in Homescreen"))
        return;
    if (!gCourseCache)
        return;
    // A course that cannot be read has been reported by the cache.
    const tCoursePtr lCourse = gCourseCache->GetCourse(aCoursePath, tCourseCategory::ccUserAssigned);
    // Leaving here keeps an unreadable course out of the recent files and the user's settings,
    // which also need the id of the loaded course.
    if (!lCourse)
        return;
    if (gVelKernel)
        gVelKernel->RecentFiles().AddFilename(aCoursePath);
    if (tLoginUser* lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr)
        lUser->CourseMode.SetUserAssignedCourse(aCoursePath, lCourse->GetUniqueId());
    // A teacher who opens a course sees it among the others, and not the teacher's tiles.
    if (iHomeScreen* lHome = gVelKernel ? gVelKernel->HomeScreen() : nullptr) {
        lHome->RefreshContents(false, false);
        lHome->ShowCourses();
    }
}

void tVMMain::AddRelativeTone(int aDiatonicInterval)
{
    // The tone is added only while the selected exercise supports intervals and is in its active
    // state; otherwise the call does nothing.
    tExcBase* lExercise = SelectedExercise();
    if (!lExercise || !lExercise->ExerciseProperties().Contains(tExerciseProperty::epCanAddIntervals)
        || lExercise->ExerciseState() != tExerciseState::esSelectedActive)
        return;
    // Before the first question there is no voice to add the tone to.
    if (auto* lManager = lExercise->ManagerAs<tMngrEditVoice>(); lManager && lManager->GetEditVoice())
        lManager->AddInterval(aDiatonicInterval);
}

QRectF tVMMain::CalcBackgroundImageBounds(double aClientWidth, double aClientHeight, double aBitmapWidth,
                                          double aBitmapHeight)
{
    // Without a usable image size or client height no ratio can be formed, so the image gets the
    // plain client area.
    if (aBitmapWidth <= 0 || aBitmapHeight <= 0 || aClientHeight <= 0)
        return {0, 0, aClientWidth, aClientHeight};
    const double lRatio = aBitmapWidth / aBitmapHeight;
    double lWidth = aClientWidth;
    double lHeight = aClientHeight;
    // A client area wider than the image's proportions fixes the width and lets the height stick
    // out. For a 1000 by 500 area and a square image, the height becomes 1000 and the top -250,
    // cutting 250 above and below. In the other case the height is fixed and the sides are cut.
    if (aClientWidth / aClientHeight > lRatio)
        lHeight = aClientWidth / lRatio;
    else
        lWidth = aClientHeight * lRatio;
    return {(aClientWidth - lWidth) / 2, (aClientHeight - lHeight) / 2, lWidth, lHeight};
}

} // namespace velkora
