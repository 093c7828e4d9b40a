/*
 * Starts and stops the whole program around a test and stands in for its views. Start runs the
 * startup hooks and connects the kernel's callbacks to the rig; Stop logs out and takes everything
 * down in the reverse direction. Between them, AssignManager hands each exercise a manager from a
 * map that the rig owns, and points the screen's inputs and the probe piano at it. ChooseLesson
 * only prepares the user's course mode, so a caller still has to set the kernel's mode before
 * AnswerQuestion can work.
 */
#include "kernel/KernelRig.h"

#include "courses/model/Course.h"
#include "exercises/identification/ExcTonesId.h"
#include "foundation/files/Paths.h"
#include "instruments/managers/ManagerFactory.h"
#include "kernel/Startup.h"
#include "sound/player/MidiPlayer.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/courses/Courses.h"
#include "support/score/VoiceText.h"
#include "users/people/LocalUsers.h"

#include <stdexcept>

namespace velkora::test {

tFakeExerciseScreen::tFakeExerciseScreen()
{
    fControlBar.SetButtonActionExecuteEvent([this](int aButton) {
        ButtonsRun.push_back(aButton);
        gVelKernel->Exercises().Action_CtrlBtnExecute(aButton);
    });
}

tKernelRig::tKernelRig()
{
    Start();
}

tKernelRig::~tKernelRig()
{
    // gVelKernel is null after a Stop, so a test that stopped the program itself isn't stopped a
    // second time here.
    if (gVelKernel)
        Stop();
}

void tKernelRig::Start()
{
    ClearTerminateRequest();
    ProjectfileBeforeCreate();
    // What the views do when they are made.
    ScreensShown.clear();
    Screen.emplace();
    tVelKernel& lKernel = *gVelKernel;
    // The screens and callbacks are set before ProjectFileAfterCreate, so that what the rest of
    // the start shows is recorded. LessonFinishes and Home keep their values over a Restart, while
    // ScreensShown and Screen begin anew.
    lKernel.SetExerciseScreen(&*Screen);
    lKernel.SetHomeScreen(&Home);
    lKernel.OnShowExerciseScreen = [this](tExerciseScreenState aState) { ScreensShown.push_back(aState); };
    lKernel.OnPrepareExerciseScreen = [] {};
    lKernel.OnShowLessonFinish = [this](const tExerciseStatistics&) { ++LessonFinishes; };
    lKernel.SetOnCtrlSettingsVisibleChanged([] {});
    Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { AssignManager(aExercise); };
    Exercises().ExSharedRes().OnQuestionAndScoreChanged = [] {};
    ProjectFileAfterCreate();
    // The start seeds the questions by chance; a test asks the same ones on every run.
    ReseedRandom();
    Settle();
}

void tKernelRig::Stop()
{
    // The window's close query.
    gVelKernel->DoPerformLogout(true);
    gVelKernel->AppStateChanged(tAppStateChanged::ascFormClose);
    gVelKernel->PrepareForShutdown();
    ProjectfileBeforeClose();
    // The widgets go first; the exercises must outlive the managers, whose destructors notify them.
    gVelKernel->SetExerciseScreen(nullptr);
    gVelKernel->SetHomeScreen(nullptr);
    fPiano.reset();
    Screen.reset();
    // Each exercise lets go of its manager before the map destroys them, so none is left with a
    // dangling pointer.
    for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
        if (tExcBase* lExercise = Exercises().GetItem(lIndex))
            lExercise->SetInstrumentManager(nullptr);
    fManagers.clear();
    ProjectfileAfterRun();
    Settle();
}

tExcBase& tKernelRig::Selected()
{
    if (!Exercises().Selected())
        throw std::logic_error("tKernelRig: no exercise is selected");
    return *Exercises().Selected();
}

tMngrBase* tKernelRig::Manager() const
{
    const tExcBase* lExercise = gVelKernel->Exercises().Selected();
    return lExercise ? lExercise->InstrumentManager() : nullptr;
}

void tKernelRig::AssignManager(tExcBase& aExercise)
{
    const tManagerID lID = aExercise.WantedManager();
    tMngrBase* lManager = nullptr;
    if (lID != tManagerID::mIdNotSet) {
        // One manager for each ID, made on first demand and shared by the exercises that want it
        // until Stop.
        auto& lOwned = fManagers[lID];
        if (!lOwned)
            lOwned = CreateManager(lID);
        lManager = lOwned.get();
    }
    // As the screen does: every input points at the exercise's manager.
    aExercise.SetInstrumentManager(lManager);
    if (Screen) {
        Screen->MidiInput().SetInstrumentManager(lManager);
        Screen->AudioInput().SetInstrumentManager(lManager);
    }
    // Without a manager there is no piano either, and AnswerQuestion must not be called then.
    fPiano.reset();
    if (lManager)
        fPiano.emplace(tInstrumentType::instPiano, lManager);
}

void tKernelRig::ChooseLesson(tExerciseID aKind, const QString& aSetup)
{
    const auto lCourse = std::make_shared<tCourse>();
    lCourse->Header().InitNewCourse("A. Teacher");
    AddModules(*lCourse, aKind, {2});
    if (!aSetup.isEmpty())
        for (const tCourseLessonPtr& lLesson : lCourse->GetModuleList(aKind).Module(0)->Lessons())
            lLesson->SetExSetup(setuptext::Parse(aKind, aSetup));
    const QString lPath = SaveCourse(*lCourse);
    tCourseMode& lMode = LoginUser()->CourseMode;
    lMode.SetUserAssignedCourse(lPath, lCourse->Header().GetUniqueId());
    // Module 0 and lesson 0 of the course just assigned, so the assignment has to come first.
    lMode.SetExSetupSourceCourse(tSetModuleAndLessonMode::smmSelect, aKind, 0, 0, false);
}

void tKernelRig::AnswerQuestion(bool aRight)
{
    auto& lExercise = dynamic_cast<tExcTonesId&>(Selected());
    lExercise.NewQuestion();
    // Waits for the question to end, for at most 600 steps of 100 ms, one simulated minute.
    for (int lStep = 0; lStep < 600 && gMidiPlayer->IsPlaying(); ++lStep)
        Advance(100);
    Settle();
    std::vector<int> lTones = EachNote(*lExercise.GetQuestionVoice(), &tNote::Tone);
    // Only the last tone is raised by one: 60, 64 is answered as 60, 65.
    if (!aRight)
        lTones.back() += 1;
    for (const int lTone : lTones)
        fPiano->Click(lTone);
    if (!lExercise.Answered())
        Exercises().Action_CtrlBtnExecute(3);
    Settle();
}

} // namespace velkora::test
