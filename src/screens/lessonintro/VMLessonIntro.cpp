/*
 * Drives a lesson introduction: it reads the user's place in the running course, shows examples of
 * that lesson's exercise, plays them and starts the exercise. PrepareToShow comes first, as it
 * pauses the exercise and records the place that DoBeginClicked later compares with. Examples are
 * made into one shared voice list, which ShowExample gives to the instruments and BeginPlay gives
 * to the MIDI player. The player reports beats back, and these move the marked bar and end the
 * playing state. The view is told of changes through optional callbacks, then reads texts and
 * images from the getters.
 */
#include "screens/lessonintro/VMLessonIntro.h"

#include "courses/catalogue/CourseIcons.h"
#include "courses/model/Course.h"
#include "courses/model/CourseAssets.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "exercises/base/ExcBase.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/tones/InstToneLadder.h"
#include "kernel/Kernel.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/TextIds.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"

namespace velkora {

namespace {

// Positions in the exercise's own button settings. They run crosswise: the first play button takes
// its caption from entry 2, the second from entry 1.
constexpr int cRhythmCorrectionPlayButton = 2;
constexpr int cRhythmCorrectionPlayButton2 = 1;

// Null without a kernel, so callers test the result before using the course.
tCoursePtr RunningCourse()
{
    return gVelKernel ? gVelKernel->ExerciseCourse() : nullptr;
}

} // namespace

tVMLessonIntro::tVMLessonIntro(tMngrStandalone& aInstrumentManager)
    : fQuestionVoiceList(std::make_unique<tVoiceListQuestion>())
    , fInstrumentManager(aInstrumentManager)
{
}

// The handler set by BeginPlay captures this object, so it must be gone from the player before the
// object is.
tVMLessonIntro::~tVMLessonIntro()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearOnPlayerNotification(this);
}

void tVMLessonIntro::PrepareToShow()
{
    try {
        if (gVelKernel)
            gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        UpdateLessonFromUser(true);
        // Saved only after the update, which is what sets both values. Paging through instruction
        // lessons later changes fLessonIndex and fModuleID but not these two.
        fSavedLesson = fLessonIndex;
        fSavedModule = fModuleID;
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.PrepareToShow", lError);
    }
}

// Takes the position from the user, has the kernel apply its setup, and only then calls
// UpdateLesson, which asks the kernel for the current lesson. PrepareToShow passes true;
// DoBeginClicked passes false when it moves on from an instruction lesson. Without a user or a
// course the earlier position stays.
void tVMLessonIntro::UpdateLessonFromUser(bool aExampleMode)
{
    // The user's lesson, with its setup in the exercise
    tLoginUser* lUser = LoginUser();
    const tCoursePtr lCourse = RunningCourse();
    if (lUser && lCourse) {
        const tModuleNLesson lPosition = lUser->CourseMode.GetSafeSelectedLesson(*lCourse);
        fModuleID = lPosition.Module;
        fLessonIndex = lPosition.Lesson;
    }
    if (gVelKernel)
        gVelKernel->ApplySetupFromCourse(aExampleMode);
    // 3 to 7
    UpdateLesson();
    // When the setup was applied with false, the exercise is put into example mode here, since the
    // introduction works in that mode until Begin ends it.
    if (!aExampleMode && fExercise)
        fExercise->SetExampleMode(true, "tVMLessonIntro.UpdateLessonFromUser");
    // Ends the previous lesson's playback before UpdateExamples refills the voice list.
    StopPlay(true);
    if (fIsShowingExamples)
        UpdateExamples();
    // Runs after the examples are made, so there is something to play; -1 means the whole voice
    // list.
    if (fLesson && fLesson->HasOption(loLessonIntroAutoPlay))
        RunQueued(fLifetime, [this] { BeginPlay(-1); });
}

void tVMLessonIntro::UpdateLesson()
{
    fLesson = gVelKernel ? gVelKernel->CurrentLesson() : nullptr;
    const tExerciseID lExerciseID = fLesson ? fLesson->GetExerciseID() : tExerciseID::excNone;
    // The test of the exercise ID also guards the pointer: without a lesson the ID is excNone and
    // fLesson is not followed.
    fIsShowingExamples = lExerciseID != tExerciseID::excNone && !fLesson->HasOption(loHideExamples);
    fExercise = lExerciseID != tExerciseID::excNone && gVelKernel ? gVelKernel->Exercises().Item(lExerciseID) : nullptr;
    // The icon callback runs only when the course differs from the last one seen, so moving
    // between lessons of one course does not repeat it.
    if (const tCoursePtr lCourse = RunningCourse(); lCourse && !lCourse->Header().IsUniqueId(fCourseID)) {
        fCourseID = lCourse->GetUniqueId();
        if (OnCourseIconAssetsChanged)
            OnCourseIconAssetsChanged();
    }
    // Comes last, so that a handler calling the getters finds the new lesson and exercise in
    // place.
    if (OnLessonChanged)
        OnLessonChanged();
}

bool tVMLessonIntro::IsInstructionLesson() const
{
    return fLesson && fLesson->HasOption(loInstructionLesson);
}

void tVMLessonIntro::UpdateExamples()
{
    if (!Check(fExercise, "_WARNINTERNAL_tVMLessonIntro.UpdateExamples: fExercise not assigned")
        || !Check(fLesson, "_WARNINTERNAL_tVMLessonIntro.UpdateExamples: fLesson not assigned")
        || !Check(fLesson->ExSetup(), "_WARNINTERNAL_tVMLessonIntro.UpdateExamples: fLesson.ExSetup not assigned"))
        return;
    try {
        fExercise->ConfigureMidiPlayer(!IsInstructionLesson() && fQuestionVoiceList->TimeSignature().HasRhythm());
        // Must come before NewExample, which sets its own margins on top of these defaults.
        fQuestionVoiceList->SheetParams().SetDefaultValues();
        const bool lList = dynamic_cast<const tChordExSetup*>(fLesson->ExSetup().get()) != nullptr;
        // Called when the new lesson has a list or the previous one had. List to list runs it
        // again, so the names can be refilled; list to single example runs it with false; single
        // to single skips it.
        if ((lList || fHasListOfExamples) && OnExampleListChanged)
            OnExampleListChanged(lList);
        // Set before the call below, because DoExampleItemClicked refuses to work while this is
        // false.
        fHasListOfExamples = lList;
        if (lList)
            DoExampleItemClicked(-1);
        else
            NewExample(false);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.UpdateExamples", lError);
    }
}

// One name for each checked ID of a chord setup, in the order of the setup. The result is empty
// for other setups, without a tone library, or when the library has no definitions for the
// exercise.
QStringList tVMLessonIntro::GetExampleList() const
{
    QStringList lNames;
    const auto* lSetup = fLesson ? dynamic_cast<const tChordExSetup*>(fLesson->ExSetup().get()) : nullptr;
    if (!lSetup || !gToneLibrary)
        return lNames;
    const tToneDefinitionListPtr& lDefinitions = gToneLibrary->GetToneDefinitionByExID(fLesson->GetExerciseID());
    if (!lDefinitions)
        return lNames;
    for (const int lID : lSetup->CheckedIDlist())
        lNames << lDefinitions->GetDefinedByIDStatic(lID).NamePlainText();
    return lNames;
}

// The staff is the default, also without an exercise; the ladder is used only where the exercise
// forces it on. ShowExample, FitExampleZoom and the description all rely on this one choice.
tExampleInstrument tVMLessonIntro::GetExampleInstrument() const
{
    const bool lLadder = fExercise && fExercise->ControlSettings().GetForcedOn(tControlledSetting::lsInstToneLadder);
    return lLadder ? tExampleInstrument::instToneLadder : tExampleInstrument::instStaff;
}

QString tVMLessonIntro::GetExampleDescription() const
{
    if (GetExampleInstrument() == tExampleInstrument::instToneLadder)
        return Text(text::ExampleToneLadder);
    // The descriptions are found by offset: exercise ID 4 reads the text at ExampleDescription +
    // 4. The text IDs and the exercise IDs therefore have to keep the same order and spacing.
    return Text(text::ExampleDescription + (fLesson ? static_cast<int>(fLesson->GetExerciseID()) : 0));
}

tToneDefinitionType tVMLessonIntro::GetToneDefinitionType() const
{
    return fLesson && fLesson->ExSetup() ? fLesson->ExSetup()->ToneDefinitionType() : tToneDefinitionType::tdtNone;
}

// Mirrors DoBeginClicked, where an instruction lesson leads to the next lesson, or to none when it
// is the last.
QString tVMLessonIntro::GetBeginButtonText() const
{
    if (!IsInstructionLesson())
        return Text(text::Begin);
    return IsLastLesson() ? Text(text::HomeButton) : Text(text::Next);
}

// Uses the same conditions as GetBeginButtonText; change both together, or the help will describe
// another action than the caption.
int tVMLessonIntro::GetBeginButtonHelpTextStrId() const
{
    if (!IsInstructionLesson())
        return text::HelpLessonBegin;
    return IsLastLesson() ? text::HelpLessonBack : text::HelpInstructionNext;
}

// With two buttons, the first plays voice 0 and the second voice 1. With one, it plays the whole
// voice list.
bool tVMLessonIntro::Has2PlayButtons() const
{
    return fLesson && fLesson->GetExerciseID() == tExerciseID::excRhythmCorr;
}

QString tVMLessonIntro::GetPlayButtonText() const
{
    if (Has2PlayButtons() && fExercise)
        return fExercise->GUIState().CtrlBtnSettings().ButtonSettings[cRhythmCorrectionPlayButton].Caption;
    return Text(text::PlayExample);
}

QString tVMLessonIntro::GetPlayButton2Text() const
{
    return fExercise ? fExercise->GUIState().CtrlBtnSettings().ButtonSettings[cRhythmCorrectionPlayButton2].Caption
                     : QString();
}

// The cast gives null for a missing lesson or another kind of setup, and both hide the button.
bool tVMLessonIntro::IsNewExampleButtonVisible() const
{
    const auto* lSetup = fLesson ? dynamic_cast<const tScoreLibExSetup*>(fLesson->ExSetup().get()) : nullptr;
    return lSetup && lSetup->GetMelodySource() != tMelodySource::msScoreLibrary;
}

QImage tVMLessonIntro::CourseBackgroundImage() const
{
    const tCoursePtr lCourse = RunningCourse();
    return lCourse ? tCourseIconAssets::CourseBackgroundImage(&lCourse->Assets()) : QImage();
}

QImage tVMLessonIntro::CourseImage() const
{
    const tCoursePtr lCourse = RunningCourse();
    return lCourse ? tCourseIconAssets::CourseImage(lCourse->GetUniqueId(), lCourse->GetCourseCategory(),
                                                    &lCourse->Assets())
                   : QImage();
}

QByteArray tVMLessonIntro::GetCourseAssetBytes(const QString& aDataID) const
{
    const tCoursePtr lCourse = RunningCourse();
    return lCourse ? lCourse->Assets().GetAssetBytes(aDataID) : QByteArray();
}

void tVMLessonIntro::ShowExample()
{
    const int lBars = fQuestionVoiceList->BarCount();
    // Has to precede FitExampleZoom, which does nothing unless the manager holds this voice list.
    fInstrumentManager.SetVoiceList(fQuestionVoiceList.get());
    if (GetExampleInstrument() == tExampleInstrument::instToneLadder) {
        if (auto* lLadder = fInstrumentManager.FindInstrument<tInstToneLadder>())
            lLadder->Clear();
    } else if (auto* lStaff = fInstrumentManager.FindInstrument<tInstStaff>()) {
        lStaff->ResetPlayCursor();
        lStaff->ScrollToStart();
        FitExampleZoom();
        // Numbers appear from five bars on, and only if the time signature has rhythm.
        lStaff->SetShowBarNumbers(lBars >= 5 && fQuestionVoiceList->TimeSignature().HasRhythm());
    }
    fInstrumentManager.Refresh(false);
    if (OnExampleChanged)
        OnExampleChanged();
}

void tVMLessonIntro::FitExampleZoom()
{
    // Leaves the zoom alone when there is no staff, when the ladder is in use, or while the
    // manager shows another voice list.
    auto* lStaff = fInstrumentManager.FindInstrument<tInstStaff>();
    if (!lStaff || GetExampleInstrument() == tExampleInstrument::instToneLadder
        || fInstrumentManager.Voices() != fQuestionVoiceList.get())
        return;
    if (fHasListOfExamples) {
        // The examples of a list keep the zoom that the list chose, or that the student took; a row too long for the
        // staff still makes it smaller.
        lStaff->AutoZoomOneRow();
        return;
    }
    // One bar gives one per row and two bars give two. Three or four bars give one per row with a
    // single visible voice but two with several, and five or more always give two.
    const int lBars = fQuestionVoiceList->BarCount();
    const int lVoices = fQuestionVoiceList->CountVisibleVoices({tVoiceRole::vrQuestion, tVoiceRole::vrAccompany});
    // Two bars share a row, as the bars of a longer example do.
    const int lBarsPerRow = lBars == 2 || lBars > 4 || (lVoices > 1 && lBars > 2) ? 2 : 1;
    lStaff->AutoAdjustZoom(lBarsPerRow);
    // True for one or two bars, where the whole example is a single row.
    if (lBars == lBarsPerRow)
        lStaff->AutoZoomOneRow();
}

// Makes a fresh example, with -1 in place of a list index, and shows it. UpdateExamples passes
// false, so a newly opened lesson stays silent here.
void tVMLessonIntro::NewExample(bool aUserClick)
{
    if (!Check(fExercise, "_WARNINTERNAL_tVMLessonIntro.NewExample: fExercise not assigned")
        || !Check(gMidiPlayer, "_WARNINTERNAL_tVMLessonIntro.NewExample: gMidiPlayer not assigned"))
        return;
    try {
        fExercise->MakeExample(*fQuestionVoiceList, -1);
        const tTimeSignature& lTime = fQuestionVoiceList->TimeSignature();
        gMidiPlayer->SetTempo(fExercise->GetTempo(true), lTime.GetTempoBaseBeat());
        tRect lMargins = fQuestionVoiceList->SheetParams().SystemMarginsScaled();
        // Only the bottom margin is kept from the sheet; the other three are fixed. They are set
        // before ShowExample so that the zoom is worked out with them.
        lMargins = {70, 260, 0, lMargins.Bottom};
        fQuestionVoiceList->SheetParams().SetSystemMarginsScaled(lMargins);
        ShowExample();
        // With two play buttons nothing starts by itself, as the student picks the voice.
        if (aUserClick && !Has2PlayButtons())
            BeginPlay(-1);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.NewExample", lError);
    }
}

// Index -1 makes example 0 without playing it, as when a lesson opens; a click on row 3 makes
// example 3 and plays it.
void tVMLessonIntro::DoExampleItemClicked(int aIndex)
{
    if (!Check(fHasListOfExamples, "_WARNINTERNAL_tVMLessonIntro.DoExampleItemClicked: fHasListOfExamples=false")
        || !Check(fExercise, "_WARNINTERNAL_tVMLessonIntro.DoExampleItemClicked: fExercise not assigned"))
        return;
    try {
        fExercise->MakeExample(*fQuestionVoiceList, std::max(aIndex, 0));
        ShowExample();
        if (aIndex >= 0)
            BeginPlay(-1);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.DoExampleItemClicked", lError);
    }
}

// A negative index plays the whole voice list, any other only that voice.
void tVMLessonIntro::BeginPlay(int aVoiceIndex)
{
    if (!Check(fExercise, "_WARNINTERNAL_tVMLessonIntro.BeginPlay: fExercise not assigned")
        || !Check(gMidiPlayer, "_WARNINTERNAL_tVMLessonIntro.BeginPlay: gMidiPlayer not assigned"))
        return;
    try {
        // Voice 1 belongs to button 2; voice 0 and the whole list both belong to button 1.
        fPlayingButton = aVoiceIndex == 1 ? 2 : 1;
        if (OnPlayingChanged)
            OnPlayingChanged(fPlayingButton);
        if (auto* lStaff = fInstrumentManager.FindInstrument<tInstStaff>()) {
            lStaff->ResetPlayCursor();
            lStaff->ScrollToStart();
        }
        gMidiPlayer->ClearAll(true, true);
        gMidiPlayer->SetOnPlayerNotification(
            [this](int, int, int, int aCurrentBeat) { PlayerNotification(aCurrentBeat); }, this);
        // Reset so that the first beat 1 marks bar 0.
        fBarPlaying = -1;
        if (aVoiceIndex < 0)
            gMidiPlayer->AddVoiceList(*fQuestionVoiceList, 0, -1);
        else if (const tVoiceStaffPtr lVoice = fQuestionVoiceList->GetVoiceIndexVoice(aVoiceIndex))
            gMidiPlayer->AddSingleVoice(*lVoice);
        // Needed here as well as in NewExample, since examples picked from a list come without a
        // tempo being set.
        gMidiPlayer->SetTempo(fExercise->GetTempo(true), fQuestionVoiceList->TimeSignature().GetTempoBaseBeat());
        gMidiPlayer->PlayBuffer(true);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.BeginPlay", lError);
    }
}

// The value -2 ends playing, and 1 starts a bar; other values are ignored. Beats 1, 2, 3, 1 thus
// mark bar 0 and then bar 1.
void tVMLessonIntro::PlayerNotification(int aCurrentBeat)
{
    if (aCurrentBeat == -2)
        StopPlay(false);
    else if (aCurrentBeat == 1) {
        fBarPlaying = fBarPlaying < 0 ? 0 : fBarPlaying + 1;
        fInstrumentManager.SetBarPlaying(fBarPlaying);
    }
}

// With false, as at the end of playing, the player's buffer and handler are left in place. The
// callback reports 0 even if nothing was playing, so handlers must accept repeats.
void tVMLessonIntro::StopPlay(bool aClearBuffer)
{
    // A handler left behind would take the notifications of whatever plays next, such as an option of the exercise.
    if (aClearBuffer && gMidiPlayer) {
        gMidiPlayer->ClearAll(true, true);
        gMidiPlayer->ClearOnPlayerNotification(this);
    }
    fPlayingButton = 0;
    if (fBarPlaying >= 0) {
        fBarPlaying = -1;
        fInstrumentManager.SetBarPlaying(-1);
    }
    if (OnPlayingChanged)
        OnPlayingChanged(0);
}

// Each button stops its own playback and otherwise starts it. Pressing button 2 while button 1
// plays goes straight to BeginPlay, which clears the player first.
void tVMLessonIntro::DoPlayClicked(int aButtonNumber)
{
    try {
        if (aButtonNumber == 1) {
            if (fPlayingButton == 1)
                StopPlay(true);
            else
                BeginPlay(Has2PlayButtons() ? 0 : -1);
        } else if (aButtonNumber == 2) {
            if (fPlayingButton == 2)
                StopPlay(true);
            else
                BeginPlay(1);
        }
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.DoPlayClicked", lError);
    }
}

bool tVMLessonIntro::IsLastLesson() const
{
    const tCoursePtr lCourse = RunningCourse();
    tLoginUser* lUser = LoginUser();
    if (!lCourse || !lUser || !fLesson)
        return false;
    const tModuleNLesson lPosition = lUser->CourseMode.SelectedCourse().GetModuleAndLesson(fLesson->GetExerciseID());
    const tCourseModuleList& lModules = lCourse->GetActiveModuleList();
    // Positions count from zero: with three active modules and five lessons in the last, only
    // module 2, lesson 4 matches. The count test keeps an empty list from asking for a module at
    // all.
    return lModules.Count() > 0 && lPosition.Module == lModules.Count() - 1
           && lPosition.Lesson == lModules.Module(lPosition.Module)->LessonCount() - 1;
}

// Returns true when the exercise is to take over, and false when the introduction goes no further
// or has moved to another lesson.
bool tVMLessonIntro::DoBeginClicked()
{
    const bool lInstruction = IsInstructionLesson();
    try {
        tLoginUser* lUser = LoginUser();
        const tCoursePtr lCourse = RunningCourse();
        if (lInstruction) {
            if (IsLastLesson())
                return false;
            // The user is saved only if the position really moved; the lesson is reloaded either
            // way.
            if (lUser && lCourse && lUser->CourseMode.SafeIncrementSelectedLesson(*lCourse) && gVelKernel)
                gVelKernel->SaveLoginUser(true, true, false, "tVMLessonIntro.DoBeginClicked");
            UpdateLessonFromUser(false);
            return false;
        }
        if (!Check(fExercise, "_WARNINTERNAL_tVMLessonIntro.DoBeginClicked: fExercise not assigned"))
            return false;
        // A lesson that takes its melodies from the library but lists none has nothing to ask, as its setup would say.
        if (fLesson && fLesson->ExSetup()
            && fLesson->ExSetup()->ValidateData() == tExSetupValidationResult::evrScoreListEmpty) {
            OSShowMessage(omtAlert, Text(text::NothingChosen));
            return false;
        }
        // Frees the player from the example and from this object's handler before the exercise
        // becomes active.
        if (gMidiPlayer) {
            gMidiPlayer->ClearAll(true, true);
            gMidiPlayer->ClearOnPlayerNotification(this);
        }
        fExercise->SetExampleMode(false, "tVMLessonIntro.DoBeginClicked");
        // The conditions run in order, so the course is recorded as the setup's source first, and
        // the user is saved only if that call returns true.
        if (lUser && lCourse
            && lUser->CourseMode.SetExSetupSourceCourse(smmBegin, fLesson->GetExerciseID(), fModuleID, fLessonIndex,
                                                        lCourse->GetOrganizeType() == ttOrganizeMixedMode)
            && gVelKernel)
            gVelKernel->SaveLoginUser(true, true, false, "tVMLessonIntro.DoBeginClicked");
        if (gVelKernel) {
            // Opened at lesson 2 and moved on to lesson 3 by Next, the introduction applies the
            // setup again here, now outside example mode. Begun at the lesson it opened with, it
            // skips this.
            if (fModuleID != fSavedModule || fLessonIndex != fSavedLesson)
                gVelKernel->ApplySetupFromCourse(false);
            // The exercise is made active here only if the microphone wizard was not shown.
            if (!gVelKernel->CheckShowMicWizard())
                gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        }
        return true;
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMLessonIntro.DoBeginClicked", lError);
        // After an error an exercise lesson still reports true, an instruction lesson false.
        return !lInstruction;
    }
}

} // namespace velkora
