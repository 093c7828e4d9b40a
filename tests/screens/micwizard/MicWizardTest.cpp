/*
 * Runs the main window and the kernel over fake audio devices and checks how the microphone wizard
 * opens, listens, succeeds and closes. The fixture goes through the program's start and shutdown,
 * feeds generated tones and claps to the fake input block by block while it moves the test clock,
 * and the tests read the outcome from the frame, the kernel and the global audio input. Closing
 * has two parts: the popup is told to hide at once, and the exercise starts or stays paused only
 * after a delay, so a test must advance the clock past that delay before it judges the exercise.
 * Two model tests at the top call static functions and need no window.
 */
#include "screens/micwizard/MicTuningFrame.h"

#include "controls/buttons/SkinBtn.h"
#include "controls/meters/LedMeter.h"
#include "controls/meters/Microphone.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/ManagerFactory.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "screens/Startup.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "screens/preferences/PreferencesFrame.h"
#include "screens/preferences/VMPreferences.h"
#include "sound/input/AudioInput.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"
#include "users/people/LocalUsers.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tMicWizardConfigMode;

// The sound is generated at 44,100 samples a second; 300 ms, for example, come to 300 * 44.1 =
// 13,230 samples. Lengths and positions in samples are cut to whole numbers where they are used.
constexpr double cSamplesPerMillisecond = 44.1;

/// The program as it starts, over fake devices, with its main window and a customised exercise of the user's.
class MicWizard : public test::tControlsTest {
protected:
    // The order follows the program's own start: the kernel is used here only after
    // ProjectfileBeforeCreate and StartScreens, and its callbacks are in place before
    // ProjectFileAfterCreate runs. The callbacks that these tests have no use for are empty
    // functions rather than unset ones.
    MicWizard()
    {
        ClearTerminateRequest();
        ProjectfileBeforeCreate();
        StartScreens();
        fWindow = std::make_unique<tMainForm>();
        fWindow->resize(972, 643);
        test::ShowActive(*fWindow);
        gVelKernel->OnShowExerciseScreen = [](tExerciseScreenState) {};
        gVelKernel->OnPrepareExerciseScreen = [] {};
        gVelKernel->OnShowLessonFinish = [](const tExerciseStatistics&) {};
        gVelKernel->SetOnCtrlSettingsVisibleChanged([] {});
        // Managers are made on first demand and kept by ID, so two exercises that want the same
        // one share it. For mIdNotSet the lookup leaves an empty entry in the map and the exercise
        // is given a null pointer.
        gVelKernel->Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) {
            auto& lManager = fManagers[aExercise.WantedManager()];
            if (!lManager && aExercise.WantedManager() != tManagerID::mIdNotSet)
                lManager = CreateManager(aExercise.WantedManager());
            // The exercise gets a bare pointer while fManagers keeps the ownership, which is why
            // the destructor has to take these pointers back before it empties the map.
            aExercise.SetInstrumentManager(lManager.get());
        };
        gVelKernel->Exercises().ExSharedRes().OnQuestionAndScoreChanged = [] {};
        ProjectFileAfterCreate();
        // The start seeds the questions by chance; a test asks the same ones on every run.
        test::ReseedRandom();
        test::Settle();
    }

    // Shutdown mirrors the start. The user is logged out while the window still exists, and the
    // window goes before the managers do.
    ~MicWizard() override
    {
        gVelKernel->DoPerformLogout(true);
        ProjectfileBeforeClose();
        fWindow.reset();
        // The exercises outlive fManagers.clear(), so each existing one lets go of its manager
        // first; otherwise it would keep a pointer to a deleted object during the rest of the
        // shutdown. GetItem can return null for an index, hence the check.
        for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
            if (tExcBase* lExercise = gVelKernel->Exercises().GetItem(lIndex))
                lExercise->SetInstrumentManager(nullptr);
        fManagers.clear();
        test::Settle();
        ProjectfileAfterRun();
        StopScreens();
    }

    tExerciseList& Exercises() { return gVelKernel->Exercises(); }

    /// A customised exercise of the kind, selected and paused, that listens to the microphone.
    tExcBase& Choose(tExerciseID aKind)
    {
        LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, aKind);
        gVelKernel->SetMode(Ordinal(aKind), true, false);
        tExcBase& lExercise = *Exercises().Selected();
        lExercise.ControlSettings().SetTempChecked(lsWave, 2);
        EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
        return lExercise;
    }

    /// The wizard as the kernel shows it before an exercise, settled in its place.
    tMicTuningFrame& ShowBeforeExercise()
    {
        EXPECT_TRUE(gVelKernel->CheckShowMicWizard());
        return Shown();
    }

    // Opens the wizard directly, without the kernel's decision. With aSetActive the exercise is
    // started when the wizard has closed; without it a paused exercise stays paused.
    tMicTuningFrame& Show(bool aPercussive, bool aSetActive, tMicWizardConfigMode aMode)
    {
        fWindow->ShowMicTuningWizard(aPercussive, aSetActive, aMode);
        return Shown();
    }

    // Finishes the slide-in and handles the waiting events before it hands out the frame, so that
    // positions and visibility are the final ones. The frame is a single shared instance, and a
    // reference from an earlier call still serves after the wizard is shown again.
    tMicTuningFrame& Shown()
    {
        fWindow->FinishAnimations();
        test::Settle();
        tMicTuningFrame* lFrame = tMicTuningFrame::Instance();
        EXPECT_NE(lFrame, nullptr);
        return *lFrame;
    }

    /// Lets the page movement run to its end.
    void FinishMove(tMicTuningFrame& aFrame)
    {
        aFrame.FinishAnimations();
        test::Advance(10);
        aFrame.FinishAnimations();
        test::Settle();
    }

    // This is more than a query. It ends the window's animations first, since a popup that is
    // still sliding out counts as visible, so anything that should happen during the animation
    // must be done before the call.
    bool PopUpShows() const
    {
        fWindow->FinishAnimations();
        test::Settle();
        return fWindow->PopUp().isVisible();
    }

    /// One block after another, at the pace at which they are recorded.
    void Hear(const test::tSamples& aSamples)
    {
        const int lStart = OSGetTickCount();
        for (std::size_t lEnd = cAudioBlockSize; lEnd <= aSamples.size(); lEnd += cAudioBlockSize) {
            test::Advance(lStart + int(double(lEnd) / cSamplesPerMillisecond) - OSGetTickCount());
            // Takes the cAudioBlockSize samples that end at lEnd. The clock is moved beforehand,
            // because a block is only complete when its last sample has been recorded.
            fDevices.Audio.Feed(std::span(aSamples).first(lEnd).last(cAudioBlockSize));
            test::Settle();
        }
    }

    void Sing(double aHertz, int aMilliseconds)
    {
        const test::tTone lSung{.Hertz = aHertz, .Timbre = test::Vowel(aHertz)};
        Hear(lSung.Samples(int(aMilliseconds * cSamplesPerMillisecond)));
    }

    /// Sings on, a block at a time, until the check mark shows or four seconds have passed.
    void SingUntilSuccess(tMicTuningFrame& aFrame, double aHertz)
    {
        const test::tTone lSung{.Hertz = aHertz, .Timbre = test::Vowel(aHertz)};
        for (int lBlock = 0; lBlock < 90 && !aFrame.CheckMark().isVisible(); ++lBlock) {
            test::Advance(46);
            fDevices.Audio.Feed(lSung.Samples(cAudioBlockSize));
            test::Settle();
        }
    }

    /// A quiet room with a sharp clap at each of these times, and half a second after the last.
    void Clap(std::initializer_list<int> aTimes)
    {
        test::tSamples lRoom = test::Noise(int((std::max(aTimes) + 500) * cSamplesPerMillisecond), 0.001);
        for (const int lTime : aTimes) {
            // The burst is one block of noise that falls by exp(-i / 300), so it is down to about
            // 37 percent after 300 samples, or roughly 7 ms. That gives it a sharp beginning.
            test::tSamples lBurst = test::Noise(cAudioBlockSize, 0.4);
            for (int lIndex = 0; lIndex < cAudioBlockSize; ++lIndex)
                lBurst[lIndex] *= float(std::exp(-lIndex / 300.0));
            test::MixInto(lRoom, lBurst, int(lTime * cSamplesPerMillisecond));
        }
        Hear(lRoom);
    }

    // Returns the indexes of all lit lamps and not just the last one, so a comparison with a
    // single index also proves that the earlier lamps have gone out.
    std::vector<int> LitLamps(const tMicTuningFrame& aFrame) const
    {
        std::vector<int> lLit;
        for (int lIndex = 0; lIndex < tVMMicWizard::cClapCount; ++lIndex)
            if (aFrame.IsLampLit(lIndex))
                lLit.push_back(lIndex);
        return lLit;
    }

    // Declared first so that the fake devices exist before the constructor's body starts the
    // program, and are destroyed after the window and the managers.
    test::tFakeDevices fDevices;
    std::unique_ptr<tMainForm> fWindow;
    std::map<tManagerID, std::unique_ptr<tMngrBase>> fManagers;
};

TEST(MicWizardModel, TheMeterLightsInProportionDownToMinus48AndGoesOutInSteps)
{
    // From 0 down to -48 dB the count falls from 38 to 2, which is 36 lamps over 48 dB or 0.75 a
    // dB: -12 dB gives 38 - 9 = 29. At 10 dB that line would pass 45, and the value stops at 40.
    // Below -48 the last two go out at -54 and -60.
    const std::pair<int, int> cLevels[] = {{10, 40}, {0, 38}, {-12, 29}, {-48, 2}, {-54, 1}, {-60, 0}, {-100, 0}};
    for (const auto& [lLevel, lLeds] : cLevels)
        EXPECT_EQ(tVMMicWizard::LedValue(lLevel), lLeds) << lLevel << " dB";
}

TEST(MicWizardModel, ClapsAreEvenWhenEachGapLiesWithinATenthOfAnAverageThatCanBeClapped)
{
    // The second set has gaps of 500, 560 and 500 with an average of 520, and 560 is 1.077 times
    // that, so it passes. Perfectly even sets still fail at gaps of 300 and 1100, while 400 and
    // 1000 pass. In the last set two claps fall together, and the gap of 0 is far from the average
    // of 467.
    const std::pair<std::vector<int>, bool> cClaps[] = {
        {{0, 500, 1100, 1600}, false}, // 600 is 1.126 times the average of 533
        {{0, 500, 1060, 1560}, true},  {{0, 300, 600, 900}, false},    {{0, 400, 800, 1200}, true},
        {{0, 1000, 2000, 3000}, true}, {{0, 1100, 2200, 3300}, false}, {{0, 700, 700, 1400}, false}};
    for (const auto& [lTimes, lEven] : cClaps) {
        tCircularBuffer<int> lRing(tVMMicWizard::cClapCount);
        for (const int lTime : lTimes)
            lRing.Add(10'000 + lTime);
        EXPECT_EQ(tVMMicWizard::ClapsAreEven(lRing), lEven) << testing::PrintToString(lTimes);
    }
}

// Follows the whole path once: the kernel opens the wizard, the voice passes, the wizard stops
// recording, and after the delay the exercise starts and gets the audio input for itself.
TEST_F(MicWizard, ASteadyToneBeforeAnExerciseClosesTheWizardAndStartsTheExercise)
{
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = ShowBeforeExercise();
    ASSERT_TRUE(PopUpShows());
    EXPECT_EQ(fWindow->VMMain().Showing(tWindowShowingCategory::wscPopup), tWindowShowing::wsMicrophoneWizard);
    EXPECT_TRUE(lFrame.Page1().isVisible());
    EXPECT_FALSE(lFrame.Page2().isVisible());
    EXPECT_FALSE(lFrame.Skip().isVisible()) << "the first page offers help, not a way past it";
    EXPECT_EQ(lFrame.AskForAction().text(), Text(text::MicWizardSingTone));
    EXPECT_TRUE(lFrame.SubTitle().text().startsWith(Text(text::MicWizardPitchIntro)));
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, 0) << "the exercise gets nothing of what the wizard hears";

    // A tone of 300 ms moves the meter and the microphone but is too short to pass, so the wizard
    // can be examined here while it is still listening.
    Sing(440, 300);
    EXPECT_GT(lFrame.LedMeter().Value(), 20);
    EXPECT_GT(lFrame.Microphone().PeakValue(), 0.5);
    EXPECT_FALSE(lFrame.CheckMark().isVisible());
    test::SavePicture(*fWindow, "screens/micwizard-first-page");
    test::SavePicture(lFrame.MainPanel(), "screens/micwizard-first-page-scale2", 2);

    SingUntilSuccess(lFrame, 440);
    ASSERT_TRUE(lFrame.CheckMark().isVisible());
    EXPECT_TRUE(gVelKernel->MicWizShownWithSuccessPitch());
    EXPECT_FALSE(gVelKernel->MicWizShownWithSuccessRhythm());
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused) << "the check mark stays a while";

    // The delay after a success is 650 ms. At 640 the exercise is still paused, and the remaining
    // 10 start it.
    test::Advance(640);
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    test::Advance(10);
    test::Settle();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedActive);
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, Ordinal(excIntvalSing));
    EXPECT_FALSE(PopUpShows());
    // The wizard must have given up both handlers by now, or it would go on receiving levels and
    // pitches while the exercise records.
    EXPECT_FALSE(gAudioInput->OnPeakMeter2);
    EXPECT_FALSE(gAudioInput->OnPitchData());

    // Once it has heard the voice it is not needed again for singing.
    Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    EXPECT_FALSE(gVelKernel->CheckShowMicWizard());
}

TEST_F(MicWizard, TheHelpMovesToTheSecondPageWhichShowsTheSungToneAndItsFrequency)
{
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = ShowBeforeExercise();
    QTest::mouseClick(&lFrame.HelpButton(), Qt::LeftButton);
    FinishMove(lFrame);
    ASSERT_TRUE(lFrame.Page2().isVisible());
    EXPECT_FALSE(lFrame.Page1().isVisible());
    EXPECT_TRUE(lFrame.Skip().isVisible());
    EXPECT_EQ(lFrame.Skip().text(), Text(text::Skip));
    EXPECT_TRUE(lFrame.PitchTone().isVisible());
    EXPECT_FALSE(lFrame.ClapSensitivityPanel().isVisible());
    EXPECT_FALSE(lFrame.ClapLamps().isVisible());
    EXPECT_EQ(lFrame.MainPanel().geometry().bottom(), fWindow->PopUp().rect().bottom()) << "it stands on the bottom";
    EXPECT_EQ(lFrame.MainPanel().geometry().center().x(), fWindow->PopUp().rect().center().x());
    // The model's plain text is compared in full, as it fixes the order and the line breaks. The
    // label below is only searched for one of the sentences, which allows for markup around it.
    EXPECT_EQ(lFrame.Model().StepsText(), Text(text::MicWizardHowTo) + '\n' + Text(text::MicWizardHowToSing) + "\n\n"
                                              + Text(text::MicWizardIfNot) + '\n' + Text(text::MicWizardSingCloser)
                                              + ' ' + Text(text::MicWizardCheckDevice));
    EXPECT_TRUE(lFrame.Steps().text().contains(Text(text::MicWizardHowToSing)));
    EXPECT_EQ(lFrame.PitchTone().text(), "--");

    // E4 lies at 329.6 Hz, so 330 is named E4. The pattern accepts 320.0 to 339.9, which leaves
    // room for the error of the measurement but demands one decimal and the unit.
    Sing(330, 500);
    EXPECT_EQ(lFrame.PitchTone().text(), "E4");
    EXPECT_THAT(lFrame.PitchFreq().text().toStdString(), testing::MatchesRegex("3[23][0-9]\\.[0-9] Hz"));
    test::SavePicture(*fWindow, "screens/micwizard-pitch");
    test::SavePicture(lFrame.MainPanel(), "screens/micwizard-pitch-scale2", 2);
    fWindow->resize(1440, 900);
    test::Settle();
    EXPECT_EQ(lFrame.MainPanel().geometry().bottom(), fWindow->PopUp().rect().bottom());
    test::SavePicture(*fWindow, "screens/micwizard-pitch-1440");

    // Silence: no tone and no frequency.
    Hear(test::Noise(20 * cAudioBlockSize, 0.0001));
    EXPECT_EQ(lFrame.PitchTone().text(), "--");
    EXPECT_EQ(lFrame.PitchFreq().text(), "");
}

// Goes through the three page layouts at the design height and at 470. The panel must lie inside
// the popup and stand on its bottom edge, and each visible child must lie inside the panel.
TEST_F(MicWizard, EachPageFitsAWindowLowerThanItsDesignWithItsControlsAndItsSkipInView)
{
    // A screen smaller than the window's least size, as at twice the scale, leaves the window lower than that.
    fWindow->setMinimumSize(0, 0);
    struct tCase {
        const char* Name;
        tExerciseID Kind;
        bool Percussive;
        tMicWizardConfigMode Mode;
    };
    for (const auto& [lName, lKind, lPercussive, lMode] : {tCase{"first-page", excIntvalSing, false, mcmLessonIntro},
                                                           {"pitch", excIntvalSing, false, mcmConfiguration},
                                                           {"claps", excRhythmRead, true, mcmConfiguration}}) {
        SCOPED_TRACE(lName);
        Choose(lKind);
        tMicTuningFrame& lFrame = Show(lPercussive, false, lMode);
        QWidget& lPanel = lFrame.MainPanel();
        for (const int lHeight : {643, 470}) {
            fWindow->resize(972, lHeight);
            test::Settle();
            const QRect lHost = fWindow->PopUp().rect();
            EXPECT_TRUE(lHost.contains(lPanel.geometry())) << "at " << lHeight;
            EXPECT_EQ(lPanel.geometry().bottom(), lHost.bottom());
            EXPECT_EQ(lFrame.Skip().isVisible(), lMode != mcmLessonIntro);
            for (const QWidget* lChild : lPanel.findChildren<QWidget*>()) {
                if (lChild->isVisible()) {
                    // A child's own position is relative to its direct parent, so it is mapped to
                    // the panel first; a control inside a nested container would otherwise be
                    // compared in the wrong coordinates.
                    EXPECT_TRUE(lPanel.rect().contains(QRect(lChild->mapTo(&lPanel, QPoint()), lChild->size())))
                        << lChild->objectName().toStdString() << " at " << lHeight;
                }
            }
            if (lFrame.Steps().isVisible()) {
                // The text wraps, so its need is the height at the present width. If that is more
                // than the label has, the last lines would be cut even though the label itself
                // lies within the panel.
                EXPECT_LE(lFrame.Steps().heightForWidth(lFrame.Steps().width()), lFrame.Steps().height())
                    << "the instructions are cut at " << lHeight;
            }
        }
        test::SavePicture(*fWindow, QString("screens/micwizard-low-%1").arg(lName));
        test::SavePicture(*fWindow, QString("screens/micwizard-low-%1-scale2").arg(lName), 2);
        // The size is put back and the wizard closed, with 60 ms to cover the closing delay of 50,
        // so that the next case starts from the same window.
        fWindow->resize(972, 643);
        lFrame.Close(0);
        test::Advance(60);
        ASSERT_FALSE(PopUpShows());
    }
}

TEST_F(MicWizard, FromTheMenuASteadyToneShowsTheCheckMarkAndTheWizardStaysUntilClosed)
{
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = Show(false, false, mcmConfiguration);
    EXPECT_TRUE(lFrame.Page2().isVisible()) << "the menu opens the second page";
    EXPECT_EQ(lFrame.Skip().text(), Text(text::Close));
    // G4 is 392.0 Hz. The 2500 ms are long enough to pass, unlike the 300 ms sung in the test of
    // the first page.
    Sing(392, 2500);
    EXPECT_TRUE(lFrame.CheckMark().isVisible());
    EXPECT_EQ(lFrame.PitchTone().text(), "G4");
    EXPECT_EQ(lFrame.AskForAction().palette().color(QPalette::WindowText), QColor(0xFF00FF00));
    test::SavePicture(*fWindow, "screens/micwizard-pitch-success");
    // Well beyond the 650 ms after which a passed check before an exercise would have closed, so a
    // close that was wrongly scheduled would show up here.
    test::Advance(2000);
    EXPECT_TRUE(PopUpShows());
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_FALSE(gVelKernel->MicWizShownWithSuccessPitch()) << "only the check before an exercise counts";

    QTest::mouseClick(&lFrame.Skip(), Qt::LeftButton);
    test::Advance(50);
    test::Settle();
    EXPECT_FALSE(PopUpShows());
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused) << "it was not running before";
}

TEST_F(MicWizard, FourEvenClapsLightTheLampsInTurnAndCloseTheWizardInEveryMode)
{
    Choose(excRhythmRead);
    tMicTuningFrame& lFrame = Show(true, true, mcmConfiguration);
    ASSERT_TRUE(lFrame.Page2().isVisible());
    EXPECT_TRUE(lFrame.ClapLamps().isVisible());
    EXPECT_TRUE(lFrame.ClapSensitivityPanel().isVisible());
    EXPECT_FALSE(lFrame.PitchTone().isVisible());
    EXPECT_EQ(lFrame.AskForAction().text(), Text(text::MicWizardClapTimes, 4));
    EXPECT_TRUE(lFrame.Steps().text().contains(Text(text::MicWizardSensitivity)));
    EXPECT_TRUE(LitLamps(lFrame).empty());
    EXPECT_EQ(gAudioInput->ProcessingType(), tAudioProcessingType::aptClaps);

    // Uneven claps light the lamps but do not pass; later claps keep checking the last four.
    Clap({200, 700, 1500, 2000});
    EXPECT_EQ(LitLamps(lFrame), std::vector<int>{3});
    EXPECT_FALSE(lFrame.CheckMark().isVisible());
    Clap({100});
    EXPECT_EQ(LitLamps(lFrame), std::vector<int>{0}) << "after the fourth the first lights again";
    test::SavePicture(*fWindow, "screens/micwizard-claps");

    // After a pause that no even set spans, the fourth of these passes.
    Clap({1500, 2100, 2700});
    EXPECT_FALSE(lFrame.CheckMark().isVisible());
    Clap({100});
    EXPECT_TRUE(lFrame.CheckMark().isVisible());
    EXPECT_EQ(LitLamps(lFrame), std::vector<int>{0});
    EXPECT_TRUE(gVelKernel->MicWizShownWithSuccessRhythm());
    EXPECT_FALSE(gVelKernel->MicWizShownWithSuccessPitch());
    test::SavePicture(*fWindow, "screens/micwizard-claps-success");
    test::Advance(700);
    test::Settle();
    EXPECT_FALSE(PopUpShows());
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedActive);
    EXPECT_EQ(gAudioInputExerciseIndex, Ordinal(excRhythmRead));
    // The clap handler has to be released like those for the voice, since the exercise that has
    // just started listens to the same input.
    EXPECT_FALSE(gAudioInput->RhythmDetect.OnClapDetected2);
}

TEST_F(MicWizard, TheHelpMenuPausesTheRunningExerciseAndResumesItWhenTheWizardCloses)
{
    Choose(excRhythmRead);
    Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    ASSERT_EQ(gAudioInputExerciseIndex, Ordinal(excRhythmRead));
    fWindow->MenuAction("MenuItem_MicTuningWiz")->trigger();
    tMicTuningFrame& lFrame = Shown();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    EXPECT_TRUE(lFrame.ClapLamps().isVisible());
    EXPECT_EQ(gAudioInputExerciseIndex, 0) << "the claps are the wizard's";

    // Escape skips, as the link does.
    QWidget* lFocus = QApplication::focusWidget();
    // Without a focused widget the key goes to the window itself, so the test doesn't depend on
    // where the platform has put the focus.
    QTest::keyClick(lFocus ? lFocus : fWindow.get(), Qt::Key_Escape);
    test::Advance(50);
    test::Settle();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedActive);
    EXPECT_EQ(gAudioInputExerciseIndex, Ordinal(excRhythmRead));
}

TEST_F(MicWizard, TheSliderSetsTheClapSensitivityWhichTheUserKeeps)
{
    Choose(excRhythmRead);
    // Set before the wizard opens, because the slider takes its position from the audio input. The
    // value 2 also makes sure that 5 is a change.
    gAudioInput->RhythmDetect.SetClapSensitivity(2);
    tMicTuningFrame& lFrame = Show(true, false, mcmConfiguration);
    EXPECT_EQ(lFrame.ClapSensitivity().value(), 2);
    lFrame.ClapSensitivity().setValue(5);
    EXPECT_EQ(gAudioInput->RhythmDetect.ClapSensitivity(), 5);
    // The slider acts on the audio input at once, while the user's settings are expected to have
    // the value as soon as Close returns, without waiting for its delayed part.
    lFrame.Close(0);
    EXPECT_EQ(gSettings->D.Wave.RhythmSensitiv, 5);
}

TEST_F(MicWizard, CloseRunsOnceAndAShowBeforeItsDelayedPartCancelsThatPart)
{
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = Show(false, true, mcmConfiguration);
    int lHides = 0;
    const tShowWindowAction lAction = fWindow->WindowAction();
    // The frame's callback, counted: a second close must neither hide again nor schedule more.
    tMicTuningFrame::CreateShow(
        fWindow->PopUp(), false, true, mcmConfiguration,
        [&](tWindowShowing aWindow, bool aShow, tWindowShowingAction aWhat, const tNotifyEvent& aEvent) {
            lHides += aShow ? 0 : 1;
            lAction(aWindow, aShow, aWhat, aEvent);
        });
    // The first close takes the long delay of 650 ms and the second asks for the short one. Pitch
    // data that arrives after the close must not end the wizard again either, so the count stays
    // at 1.
    lFrame.Close(1);
    lFrame.Close(0);
    lFrame.Model().DoPitchData({});
    EXPECT_EQ(lHides, 1);
    fWindow->FinishAnimations();
    test::Settle();
    ASSERT_FALSE(PopUpShows());

    // Shown again within the 650 ms: the first close's end must not hide it or start the exercise.
    Show(false, true, mcmConfiguration);
    // 1000 ms take the clock past the moment at which the first close would have finished.
    // Everything checked after this would fail if its delayed part had survived the new show.
    test::Advance(1000);
    test::Settle();
    EXPECT_TRUE(PopUpShows());
    EXPECT_TRUE(lFrame.MainPanel().isVisible());
    EXPECT_TRUE(lFrame.Model().IsOpen());
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    Sing(440, 200);
    EXPECT_GT(lFrame.LedMeter().Value(), 0) << "its subscriptions are still there";

    lFrame.Label_SkipClick();
    test::Advance(50);
    test::Settle();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedActive);
}

TEST_F(MicWizard, AScreenOpenedOverTheExerciseAsTheWizardGoesKeepsItPaused)
{
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = ShowBeforeExercise();
    QTest::mouseClick(&lFrame.HelpButton(), Qt::LeftButton);
    FinishMove(lFrame);
    QTest::mouseClick(&lFrame.Skip(), Qt::LeftButton);
    // The toolbar's lesson button, pressed before the panel has gone.
    fWindow->SetWindowShowing(tWindowShowing::wsExerciseSetup);
    test::Advance(50);
    test::Settle();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    EXPECT_FALSE(gAudioInput->IsRecording());
}

TEST_F(MicWizard, SkipWithoutAnyMicrophoneSaysSoStartsTheExerciseAndKeepsTheWizardForNextTime)
{
    fDevices.Audio.SetInputs({});
    test::Settle();
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = ShowBeforeExercise();
    EXPECT_EQ(lFrame.SubTitle().text(), Text(text::NoMicrophone) + ' ' + Text(text::NoMicrophoneHint));
    QTest::mouseClick(&lFrame.HelpButton(), Qt::LeftButton);
    FinishMove(lFrame);
    EXPECT_FALSE(lFrame.DeviceList().isVisible());
    test::SavePicture(*fWindow, "screens/micwizard-no-microphone");

    // The expected report has to be announced before the click that causes it.
    test::ExpectReport("No microphone was found");
    QTest::mouseClick(&lFrame.Skip(), Qt::LeftButton);
    // A skip has the short delay of 50 ms: at 49 nothing has started yet, and one more millisecond
    // starts the exercise.
    test::Advance(49);
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    test::Advance(1);
    test::Settle();
    EXPECT_EQ(Exercises().SelectedState(), tExerciseState::esSelectedActive);
    EXPECT_FALSE(gVelKernel->MicWizShownWithSuccessPitch());
    // The exercise's own start reports the missing microphone as it always does.
    test::User().TakeMessages();

    // The exercise is paused again to ask the kernel a second time. Skipping left no success
    // behind, so the wizard is offered once more.
    Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    fWindow->FinishAnimations();
    test::Settle();
    EXPECT_TRUE(gVelKernel->CheckShowMicWizard());
}

TEST_F(MicWizard, AMicrophoneThatDoesNotOpenShowsInTheStatusLineAndAnotherCanBeChosen)
{
    fDevices.Audio.SetInputs({"Microphone", "Headset"});
    test::Settle();
    // The device is busy before the wizard opens, so the very first attempt to record fails. It is
    // released further down before another one is chosen, since choosing opens the new device at
    // once.
    fDevices.Audio.Busy = true;
    test::ExpectReport("Microphone is busy");
    Choose(excIntvalSing);
    tMicTuningFrame& lFrame = Show(false, false, mcmConfiguration);
    EXPECT_EQ(lFrame.SubTitle().text(), Text(text::MicrophoneFailed) + ' ' + Text(text::MicWizardDeviceFailed));
    EXPECT_TRUE(test::User().TakeMessages().isEmpty()) << "no message box over the wizard";
    EXPECT_EQ(lFrame.DeviceList().count(), 2);
    EXPECT_EQ(lFrame.DeviceList().currentText(), "Microphone");
    test::SavePicture(*fWindow, "screens/micwizard-device-failed");

    fDevices.Audio.Busy = false;
    lFrame.DeviceList().setCurrentText("Headset");
    EXPECT_TRUE(gAudioInput->IsRecording());
    // The list holds just the new device, which shows that the first one isn't kept open beside
    // it.
    EXPECT_THAT(fDevices.Audio.DevicesInUse(), testing::ElementsAre("Headset"));
    EXPECT_EQ(gClientSettings->AudioInputDeviceName, "Headset");
    EXPECT_TRUE(lFrame.SubTitle().text().startsWith(Text(text::MicWizardPitchIntro)));

    // A device that comes refills the list, and the input stays where it is.
    fDevices.Audio.SetInputs({"Microphone", "Headset", "Webcam"});
    test::Settle();
    EXPECT_EQ(lFrame.DeviceList().count(), 3);
    EXPECT_EQ(lFrame.DeviceList().currentText(), "Headset");
}

TEST_F(MicWizard, FromThePreferencesItHasNoStatusAndItsCloseAsksThemToRebuild)
{
    std::vector<tGUINotifyEventType> lBroadcasts;
    // Declared after lBroadcasts, so at the end of the test the listener goes first and the vector
    // that its callback writes to goes last.
    tLifetime lListener;
    tGUINotify::AddNotifyEvent(
        lListener, [&](tGUINotifyEventType aType) { lBroadcasts.push_back(aType); }, "test");
    fWindow->ShowPreferences(true, static_cast<int>(tPreferenceSettingID::GRPAudio));
    test::Advance(20);
    fWindow->FinishAnimations();
    test::Settle();
    ASSERT_EQ(fWindow->GetWindowShowing(), tWindowShowing::wsPreferences);
    test::SavePicture(*fWindow, "screens/micwizard-preferences-before");
    // Opening the preferences may broadcast as well. The list is emptied so that what it holds
    // later comes from the wizard's visit.
    lBroadcasts.clear();
    tPreferencesFrame& lPreferences = *tPreferencesFrame::Instance();
    ASSERT_NE(lPreferences.AudioPeakProgress(), nullptr);
    auto* lButton = fWindow->findChild<tCtrlSkinBtn*>(
        QString("Button_%1").arg(static_cast<int>(tPreferenceSettingID::ShowMicWizard)));
    ASSERT_NE(lButton, nullptr);
    lButton->Click();
    tMicTuningFrame& lFrame = Shown();
    EXPECT_EQ(lPreferences.AudioPeakProgress(), nullptr) << "the wizard has the microphone to itself";
    EXPECT_TRUE(lFrame.Page2().isVisible());
    EXPECT_EQ(lFrame.SubTitle().text(), "");
    const QPoint lMiddle = lFrame.MainPanel().mapTo(fWindow.get(), lFrame.MainPanel().rect().center());
    // childAt gives the topmost visible widget at a point. At the middle of the panel this must be
    // the panel or something inside it; a page of the preferences there would mean that the wizard
    // lies underneath.
    QWidget* lOnTop = fWindow->childAt(lMiddle);
    EXPECT_TRUE(lOnTop && (lOnTop == &lFrame.MainPanel() || lFrame.MainPanel().isAncestorOf(lOnTop)))
        << "it lies over the preferences";
    test::SavePicture(*fWindow, "screens/micwizard-over-preferences");
    lFrame.Close(0);
    test::Advance(50);
    test::Settle();
    EXPECT_THAT(lBroadcasts, testing::Contains(tGUINotifyEventType::gnyRecordingStateChanged));
    // The page takes the microphone back, and its bar follows it again.
    QProgressBar* lBar = lPreferences.AudioPeakProgress();
    ASSERT_NE(lBar, nullptr);
    EXPECT_TRUE(gAudioInput->IsRecording());
    // An amplitude of 0.316 is about -10 dB at its peak, so the bar should come out clearly above
    // -20.
    fDevices.Audio.Feed(test::tTone{.Amplitude = 0.316}.Samples(4 * cAudioBlockSize));
    test::Settle();
    EXPECT_GT(lBar->value(), -20);
}

TEST_F(MicWizard, AForbiddenMicrophoneIsNotStartedAndTheStatusLineSaysWhereToAllowIt)
{
    fDevices.Audio.Permission = tAudioInputPermission::aipDenied;
    // No exercise is chosen here, as the permission is looked at before any recording starts. The
    // two modes differ in the wording of the advice, which the flag passed for the preferences
    // selects.
    for (const tMicWizardConfigMode lMode : {mcmConfiguration, mcmPreferences}) {
        tMicTuningFrame& lFrame = Show(false, false, lMode);
        EXPECT_EQ(lFrame.SubTitle().text(),
                  tAudioInputProcess::GetNoMicPermissionStr(lMode == mcmPreferences) + "\n\n");
        EXPECT_FALSE(gAudioInput->IsRecording());
        lFrame.Close(0);
        test::Advance(50);
        ASSERT_FALSE(PopUpShows());
    }
}

TEST_F(MicWizard, ALevelHandlerThatAnotherScreenTookMeanwhileIsLeftInPlace)
{
    tMicTuningFrame& lFrame = Show(false, false, mcmConfiguration);
    int lLevels = 0;
    // Takes the handler while the wizard is open, as another screen would. On closing, the wizard
    // may clear only a handler that is still its own.
    gAudioInput->OnPeakMeter2 = [&](int) { ++lLevels; };
    lFrame.Close(0);
    test::Advance(50);
    test::Settle();
    // Levels may have arrived during the close, so the count starts afresh before the single call
    // by hand.
    lLevels = 0;
    ASSERT_TRUE(gAudioInput->OnPeakMeter2);
    gAudioInput->OnPeakMeter2(-20);
    EXPECT_EQ(lLevels, 1);
    // The handler refers to the local lLevels, which is gone before the fixture shuts the audio
    // input down, so it must not stay registered.
    gAudioInput->OnPeakMeter2 = nullptr;
}

TEST_F(MicWizard, TheSoundSettingsButtonShowsOnlyWhenTheDesktopHasSoundSettings)
{
    const QByteArray lPath = qgetenv("PATH");
    const QString lTools = gPath.GetTempFolder() + "tools/";
    test::WriteFile(lTools + "README", "");
    // The search path holds this one folder, whose only file is no program, so the result doesn't
    // depend on what the machine has installed.
    qputenv("PATH", lTools.toUtf8());
    tMicTuningFrame& lFrame = Show(false, false, mcmConfiguration);
    EXPECT_FALSE(lFrame.OSAudioSettings().isVisible());
    lFrame.Close(0);
    fWindow->FinishAnimations();
    test::Advance(50);
    test::Settle();

    test::WriteFile(lTools + "pavucontrol", "#!/bin/sh\n");
    // A search of the path takes a file for a program only if it may be executed, so writing it is
    // not enough.
    QFile(lTools + "pavucontrol").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    Show(false, false, mcmConfiguration);
    EXPECT_TRUE(lFrame.OSAudioSettings().isVisible());
    // The environment belongs to the whole process, and later tests would otherwise run with the
    // reduced path. The checks above are EXPECTs, which don't leave the test early, so this line
    // is reached when one fails.
    qputenv("PATH", lPath);
}

} // namespace
} // namespace velkora
