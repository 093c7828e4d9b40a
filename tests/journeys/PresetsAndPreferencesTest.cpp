/*
 * Changes presets, preferences and exercise options through the program's own screens, then
 * restarts it to see that the changes were stored and not just held in memory. The fixture's
 * helpers each carry out one step, such as opening a setup or the preferences, and wait until the
 * screen has arrived before they hand it back, because the screens slide in over several turns of
 * the event loop. Other journeys check what the screens refuse or hide: a dictation without a
 * score, an update check without a web site, and devices that are held only while their page is
 * open.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/collection/Collection.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/ListBox.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/core/Check.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/staff/InstStaff.h"
#include "journeys/Journey.h"
#include "library/references/LessonScoreRefList.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/exsetup/ExSetupPresetsFrame.h"
#include "screens/exsetup/ExSetupRows.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/options/ExerciseSettingsFrame.h"
#include "screens/preferences/MidiActivity.h"
#include "screens/preferences/PreferencesFrame.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiIn.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/pitch/Signals.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;

class PresetsAndPreferences : public test::tJourney {
protected:
    /// The setup of a customised exercise of that kind, opened from the home screen.
    tExSetupMainFrame& OpenSetup(tExerciseID aKind)
    {
        // The customised entry comes first, since the kind is then chosen among the exercises it
        // offers.
        ChooseCustomised();
        ChooseKind(aKind);
        Click(Home().ButtonBegin());
        // The window reports the setup before it has slid into place, so the wait also asks for a
        // drop-down at y 0 and a visible Begin button. EXPECT is used because googletest's ASSERT
        // can only return from a function without a result, and this one hands back a reference.
        EXPECT_TRUE(Until([&] {
            auto* lSetup = DropDown<tExSetupMainFrame>();
            return Window().GetWindowShowing() == wsExerciseSetup && lSetup && Window().DropDown().y() == 0
                   && Button(*lSetup, "Button_Begin").isVisible();
        }));
        return *DropDown<tExSetupMainFrame>();
    }

    template <class tWidget = QWidget>
    static tWidget& Button(tExSetupMainFrame& aFrame, const QString& aName)
    {
        // The search covers the main panel and everything nested in it, by object name; a widget
        // of that name but another type counts as none and ends in the Check.
        auto* lWidget = aFrame.MainPanel().findChild<tWidget*>(aName);
        Check(lWidget, "Button: none");
        return *lWidget;
    }

    tCustomExSetupPresets& Presets() const { return LoginUser()->CustomExPresets(); }

    /// The exercise of that kind, begun from its setup.
    void BeginExercise(tExerciseID aKind)
    {
        tExSetupMainFrame& lSetup = OpenSetup(aKind);
        Click(Button(lSetup, "Button_Begin"));
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    }
    /// F9 opens the exercise's options at the right; the row of that setting, once it has slid in.
    tListBoxItemExSetting& OptionsRow(tGUIExerciseSetting aSetting)
    {
        // The same key closes the options again, so this helper expects them to be closed when it
        // is called.
        Press(Qt::Key_F9);
        EXPECT_TRUE(Until([&] {
            // The frame and its row may both be null while the options are opening; the order of
            // the tests keeps the later ones from using a null frame.
            const tExerciseSettingsFrame* lFrame = tExerciseSettingsFrame::Instance();
            return lFrame && lFrame->ListBox().isVisible() && lFrame->Row(aSetting);
        }));
        Pause();
        return *tExerciseSettingsFrame::Instance()->Row(aSetting);
    }
    /// The preferences, opened from the menu at that page.
    tPreferencesFrame& OpenPreferences(tPreferenceSettingID aPage)
    {
        Window().MenuAction("MenuItem_Preferences")->trigger();
        // The pointer cast gives null for an empty slot or for another frame, so the wait ends
        // only when the frame that slid in is the preferences.
        EXPECT_TRUE(Until([&] { return dynamic_cast<tPreferencesFrame*>(Window().SlideInFrame()); }));
        auto& lPreferences = dynamic_cast<tPreferencesFrame&>(*Window().SlideInFrame());
        lPreferences.ShowPage(aPage);
        test::Settle();
        return lPreferences;
    }
    // True only when a MIDI input is selected and has been started; with no device selected it is
    // false, which the tests read as a keyboard that is not held.
    static bool KeyboardOpen()
    {
        const tMidiIn* lKeyboard = gMidi->Input().SelectedDevice();
        return lKeyboard && lKeyboard->Started();
    }
    /// Back to the home screen, which closes what slid in.
    void GoHome()
    {
        auto* lHome = Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_SlideInHome");
        ASSERT_TRUE(lHome);
        Click(*lHome);
        // The home screen can be showing while the frame is still leaving, so both conditions are
        // needed before a test goes on.
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome && !Window().SlideInFrame(); }));
    }
};

TEST_F(PresetsAndPreferences, ACustomisedExerciseSavedAsAPresetIsThereAgainAfterARestart)
{
    tExSetupMainFrame& lSetup = OpenSetup(excIntvalId);
    // Selecting the row of the question count brings up its stepper, which is looked up by name
    // only after that.
    ASSERT_TRUE(lSetup.Controller().SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, false));
    test::Settle();
    auto* lCount = lSetup.MainPanel().findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount");
    ASSERT_TRUE(lCount);
    // Twelve is the number followed through the whole journey: in the running exercise, in the
    // stored preset after the restart, and in the setup opened again.
    lCount->SetValue(12);
    test::Settle();

    // The star opens the presets; Save as copies the changed factory preset, and the new row is named at once.
    Click(Button(lSetup, "SkinButton_Presets"));
    tExSetupPresetsFrame* lPresets = lSetup.PresetsFrame();
    ASSERT_TRUE(lPresets);
    // Ends the slide at once, so that the clicks below meet widgets in their final places.
    lPresets->FinishAnimation();
    test::Settle();
    Click(*lPresets->findChild<QWidget*>("SkinButton_SaveAs"));
    auto* lTitle = lPresets->findChild<QLineEdit*>("Edit_PresetTitle");
    ASSERT_TRUE(lTitle);
    // With the text selected, the first typed character replaces the title the new row was given;
    // otherwise the typed name would be added to it.
    lTitle->selectAll();
    QTest::keyClicks(lTitle, "Twelve intervals");
    Picture("preset-naming");
    QTest::keyClick(lTitle, Qt::Key_Return);
    test::Settle();
    // The new preset is expected at the end of the list for this kind, and the checks on its title
    // and on not being a factory preset confirm that the right one was taken.
    const tExSetupPresetPtr lOwn = Presets().PresetsOf(excIntvalId).back();
    ASSERT_FALSE(lOwn->IsFactory());
    EXPECT_EQ(lOwn->Title(), "Twelve intervals");
    Picture("presets");
    // Saving a changed factory preset as one's own keeps the factory preset chosen: the student chooses the new one.
    ASSERT_TRUE(lPresets->RowOf(lOwn));
    lPresets->ChooseRow(*lPresets->RowOf(lOwn));
    test::Settle();
    EXPECT_EQ(Presets().GetSelected(excIntvalId), lOwn);

    // The exercise runs with it.
    lPresets->DoHide(false);
    test::Settle();
    Click(Button(lSetup, "Button_Begin"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    // Asks the exercise and not the preset, to show that the chosen preset reached what is being
    // played.
    EXPECT_EQ(Exercise().ExerciseSetup()->QuestionCount(), 12);

    Restart();
    const std::vector<tExSetupPresetPtr> lAfter = Presets().PresetsOf(excIntvalId);
    // The preset is recognised by its title, as the pointer held above belongs to the run before
    // the restart. Factory presets are left out, so one of the same name could not pass for it.
    const auto lFound = std::ranges::find_if(lAfter, [](const tExSetupPresetPtr& aPreset) {
        return !aPreset->IsFactory() && aPreset->Title() == "Twelve intervals";
    });
    ASSERT_NE(lFound, lAfter.end());
    EXPECT_EQ((*lFound)->ExSetupGetActive()->QuestionCount(), 12);
    tExSetupMainFrame& lAgain = OpenSetup(excIntvalId);
    // No preset is chosen after the restart, so this also shows that the choice itself was
    // remembered.
    EXPECT_EQ(lAgain.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup()->QuestionCount(), 12)
        << "the setup opens with the student's own preset";
    Picture("setup-with-own-preset");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(PresetsAndPreferences, ADictationFromTheLibraryWithNoScoreChosenStaysInItsSetupAndSaysWhy)
{
    tExSetupMainFrame& lSetup = OpenSetup(excMelodyDict);
    ASSERT_TRUE(lSetup.Controller().SelectMasterItemByID(tExSetupSettingID::ecsGRPMusicalMaterial, false));
    test::Settle();
    // The button's object name is built from the setting's name and the number of the melody
    // source, so it follows the enum if its values change.
    auto& lLibrary = Button<QRadioButton>(
        lSetup, QString("RadioButton_ecsGRPMusicalMaterial_%1").arg(static_cast<int>(tMelodySource::msScoreLibrary)));
    ASSERT_TRUE(Until([&] { return lLibrary.isVisible(); }));
    // On its mark: the button is as wide as the list.
    Click(lLibrary, {8, lLibrary.height() / 2});
    test::Settle();
    const tExSetupPtr lChosen = Presets().GetSelectedExSetup(excMelodyDict);
    // AsScoreLib gives the setup's score library side, or null for a setup without one; the checks
    // below it need that side and the empty reference list, or the journey would test something
    // else.
    ASSERT_TRUE(lChosen && lChosen->AsScoreLib());
    ASSERT_TRUE(lChosen->AsScoreLib()->UsesScoreLibrary());
    ASSERT_EQ(lChosen->AsScoreLib()->ScoreReferenceList().Count(), 0) << "no score is chosen yet";

    // Left for the home screen and begun from its tile again, the exercise takes the setup as it was left, and notes
    // in the log that it lists no score; the setup opens over it, and its Begin says what is missing.
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome; }));
    // Announced before the setup is opened, because the log entry is written on the way there; a
    // report that was not announced would count as unexpected.
    test::ExpectReport("IsSourceScoreLibrary:1 ScoreReferenceList.Count:0");
    tExSetupMainFrame& lAgain = OpenSetup(excMelodyDict);
    EXPECT_EQ(Exercise().ExerciseState(), tExerciseState::esSelectedPaused);
    // The same text is expected twice, once as a report in the log and once as the message shown
    // to the student, which is taken and compared below.
    test::ExpectReport(Text(text::NothingChosen));
    Click(Button(lAgain, "Button_Begin"));
    test::Settle();
    EXPECT_THAT(test::User().TakeMessages(), testing::ElementsAre(Text(text::NothingChosen)));
    // The refused Begin moves the selection to the row where scores are added, while the window
    // and the exercise's state stay as they were before the click.
    EXPECT_EQ(lAgain.Controller().SelectedMasterID(), tExSetupSettingID::ecsLibraryQuestionList);
    EXPECT_EQ(Window().GetWindowShowing(), wsExerciseSetup);
    EXPECT_EQ(Exercise().ExerciseState(), tExerciseState::esSelectedPaused);
    Picture("library-dictation-nothing-chosen");
}

TEST_F(PresetsAndPreferences, AChangedPreferenceHoldsAfterARestart)
{
    // The journey needs the option off at the start, otherwise finding it on after the restart
    // would prove nothing.
    ASSERT_FALSE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    Window().MenuAction("MenuItem_Preferences")->trigger();
    ASSERT_TRUE(Until([&] { return dynamic_cast<tPreferencesFrame*>(Window().SlideInFrame()); }));
    auto& lPreferences = dynamic_cast<tPreferencesFrame&>(*Window().SlideInFrame());
    lPreferences.ShowPage(tPreferenceSettingID::GRPStaff);
    test::Settle();
    // The first number in the name is that of the setting; the ending _1 picks the choice that
    // turns the jazz style on.
    auto* lJazz = Window().findChild<QRadioButton*>(
        QString("RadioButton_%1_1").arg(static_cast<int>(tPreferenceSettingID::StaffJazzFont)));
    ASSERT_TRUE(lJazz);
    ASSERT_TRUE(Until([&] { return lJazz->isVisible(); }));
    Picture("preferences-staff");
    Click(*lJazz, {8, lJazz->height() / 2});
    // Only the button is checked here, since the user's option is applied on leaving the
    // preferences.
    ASSERT_TRUE(lJazz->isChecked());
    // Back to the home screen, which applies what was changed.
    auto* lHome = Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_SlideInHome");
    ASSERT_TRUE(lHome);
    Click(*lHome);
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome && !Window().SlideInFrame(); }));
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));

    Restart();
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    // The stored option alone would not show that the staff took it up when the program started.
    EXPECT_EQ(ExerciseScreen().Staff().TTFStyle(), tTTFStyle::ttJazz) << "the staff draws in the chosen style";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(PresetsAndPreferences, AnExerciseOptionActsAtOnceAndHoldsAfterARestart)
{
    BeginExercise(excIntvalId);
    // The value is read and not assumed, so the journey works from either default; whatever it
    // was, the opposite is expected from here on.
    const bool lWasOn = Exercise().ControlSettings().GetChecked(tControlledSetting::lsAutoReplayQuestion);
    tListBoxItemExSetting& lReplay = OptionsRow(tGUIExerciseSetting::xseAutoReplayQuestion);
    ASSERT_TRUE(lReplay.Switch());
    EXPECT_EQ(lReplay.Switch()->IsChecked(), lWasOn);
    Click(*lReplay.Switch());
    // Checked with the options still open, which shows that the exercise takes the change without
    // waiting for them to close.
    EXPECT_EQ(Exercise().ControlSettings().GetChecked(tControlledSetting::lsAutoReplayQuestion), !lWasOn)
        << "the running exercise replays its questions from now on";
    Picture("exercise-options");
    Press(Qt::Key_F9);
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise && !Window().SlideInFrame(); }));

    Restart();
    BeginExercise(excIntvalId);
    EXPECT_EQ(Exercise().ControlSettings().GetChecked(tControlledSetting::lsAutoReplayQuestion), !lWasOn);
    // Both sides are checked after the restart: the exercise's setting above, and here the switch
    // that displays it.
    EXPECT_EQ(OptionsRow(tGUIExerciseSetting::xseAutoReplayQuestion).Switch()->IsChecked(), !lWasOn);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

// The version file and the update page are the web site's: without one named, no entry point offers a check that
// could only do nothing.
TEST_F(PresetsAndPreferences, ACheckForUpdatesIsOfferedOnlyWhereAWebSiteIsNamed)
{
    // Looks the button up again at each call, as it exists only on an About page built while a web
    // site is named; null means that no button is offered.
    const auto lCheckButton = [&] {
        return Window().findChild<tCtrlSkinBtnIcon*>(
            QString("Button_%1").arg(static_cast<int>(tPreferenceSettingID::ManualCheckForUpdates)));
    };
    EXPECT_FALSE(Window().MenuAction("MenuItem_CheckForUpdates")->isVisible());
    tPreferencesFrame& lPreferences = OpenPreferences(tPreferenceSettingID::About);
    EXPECT_FALSE(lCheckButton()) << "no web site is named";

    gProductSettings.SetValue("WebSite", "https://music.school.example");
    // Going to another page and back has the About page built again, now with the web site named.
    lPreferences.ShowPage(tPreferenceSettingID::GRPOptions);
    lPreferences.ShowPage(tPreferenceSettingID::About);
    test::Settle();
    EXPECT_TRUE(lCheckButton());
}

TEST_F(PresetsAndPreferences, TheDevicePagesShowLiveInputAndLetTheDevicesGoWhenLeft)
{
    tPreferencesFrame& lPreferences = OpenPreferences(tPreferenceSettingID::GRPMidiDevices);
    ASSERT_TRUE(lPreferences.MidiActivity());
    // Opening the page is enough to start the keyboard; nothing has been played yet.
    EXPECT_TRUE(KeyboardOpen());
    // A MIDI note-on message in hexadecimal: status 90 for the first channel, key 3C (60, middle
    // C) and velocity 40 (64).
    fDevices.Midi.Play("Keyboard", "90 3C 40");
    ASSERT_TRUE(Until([&] { return lPreferences.MidiActivity()->Active(); })) << "the lamp lights at a key";
    EXPECT_FALSE(lPreferences.MidiActivity()->ValueText().isEmpty());
    Picture("preferences-midi-lamp");

    lPreferences.ShowPage(tPreferenceSettingID::GRPAudio);
    test::Settle();
    EXPECT_FALSE(KeyboardOpen()) << "the keyboard is let go with its page";
    QProgressBar* lLevel = lPreferences.AudioPeakProgress();
    ASSERT_TRUE(lLevel);
    // Showing the audio page opens the microphone, and the list proves that no other audio device
    // is held with it.
    EXPECT_THAT(fDevices.Audio.DevicesInUse(), testing::ElementsAre("Microphone"));
    // An amplitude of 0.316 is about -10 dB against 1.0 (20 × log10 0.316), well above the -20
    // that the bar has to pass. Four blocks of samples give the meter more than one block to work
    // on.
    fDevices.Audio.Feed(test::tTone{.Amplitude = 0.316}.Samples(4 * cAudioBlockSize));
    ASSERT_TRUE(Until([&] { return lLevel->value() > -20; })) << "the bar shows what the microphone hears";
    Picture("preferences-audio-level");

    GoHome();
    EXPECT_THAT(fDevices.Audio.DevicesInUse(), testing::IsEmpty()) << "and the microphone with the screen";
    EXPECT_FALSE(KeyboardOpen());
}

} // namespace
} // namespace velkora
