/*
 * Exercises the preferences model on its own and then through its frame, with simulated MIDI,
 * audio, course folders and users around a real kernel. A model test runs PrepareToShow(), changes
 * settings, leaves with ApplyChangesOnClose() or ApplyChangesOnExit(), and reads the result from
 * globals such as gSettings, gMidi and LoginUser(), often after a restart of the users. A screen
 * test opens a page in a window, works its controls by object name and leaves with Aftershow().
 * Ordinary settings wait for that leaving, while chosen devices and remote mappings work at once,
 * and the tests pin down both sides. Much of the state is global, so the fixtures and some tests
 * put it back themselves.
 */
#include "controls/buttons/SkinBtn.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"
#include "controls/meters/Microphone.h"
#include "controls/theme/Colors.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Kernel.h"
#include "music/keys/TonesNaming.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/messagebox/CustomMessageBoxFrame.h"
#include "screens/preferences/MidiActivity.h"
#include "screens/preferences/PreferencesFrame.h"
#include "screens/preferences/VMPreferences.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiOut.h"
#include "sound/profiles/Profiles.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/courses/Courses.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/settings/ClientSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace velkora {
namespace {

using enum tPreferenceSettingID;

// The members are built before the constructor body runs, so the sound rig, courses, users and
// even fModel exist before the kernel does. On the way out the destructor body drops the kernel
// first, and the members follow in reverse order, fModel before the rigs.
class PreferencesModel : public test::tControlsTest {
protected:
    PreferencesModel()
    {
        // The kernel is made in the body and not as a member, because it needs a place in the
        // global that the tested code reads.
        gVelKernel = std::make_unique<tVelKernel>();
        // The subscription is tied to fLifetime, a member, so it ends with the fixture whose
        // counter the callback changes.
        tGUINotify::AddNotifyEvent(
            fLifetime,
            [this](tGUINotifyEventType aType) {
                // Other notifications pass uncounted, so fAnnounced is exactly the number of times
                // that changed preferences were announced.
                if (aType == tGUINotifyEventType::gnyPreferencesChanged)
                    ++fAnnounced;
            },
            "PreferencesModel");
    }
    ~PreferencesModel() override
    {
        // A test may leave another exercise selected or running. Index 0 is selected while the
        // kernel still exists, as the list belongs to it.
        gVelKernel->Exercises().SetSelectedIndex(0);
        gVelKernel.reset();
    }

    // A missing file gives an invalid QDateTime, and two invalid ones compare equal. Equal times
    // therefore also hold for a file that never existed, so the caller checks existence as well.
    QDateTime Written(const QString& aPath) const { return QFileInfo(aPath).lastModified(); }

    test::tSoundRig fSound;
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tLifetime fLifetime;
    tVMPreferences fModel;
    int fAnnounced = 0;
};

// Showing and leaving without an edit must be free of side effects: the settings file is checked
// on its own, then the whole set of files, then the announcements.
TEST_F(PreferencesModel, LeavingUnchangedWritesAndAnnouncesNothing)
{
    const QString lSettings = gPath.GetSettingFile();
    const bool lExisted = QFileInfo::exists(lSettings);
    const QDateTime lBefore = Written(lSettings);
    // Every file of the test's own folders, with its time and size.
    const auto lFiles = [] {
        // The absolute path is the key, so a file reached through two overlapping roots is held
        // once. Comparing two such maps finds a new file, a lost file, and a changed time or size.
        std::map<QString, std::pair<QDateTime, qint64>> lFound;
        // Hidden files and subfolders are included, so a write to a dot file is noticed too.
        for (const QString& lRoot : {QDir::homePath(), gPath.SharedRootFolder(), gPath.GetSettingsFolder()})
            for (QDirIterator lFile(lRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 lFile.hasNext();) {
                // next() both moves the iterator on and returns the path, so it may be called just
                // once in a round.
                const QFileInfo lInfo(lFile.next());
                lFound[lInfo.absoluteFilePath()] = {lInfo.lastModified(), lInfo.size()};
            }
        return lFound;
    };
    const auto lAllBefore = lFiles();
    // Two empty maps would be equal and the comparison below would prove nothing, so there must be
    // something to watch.
    ASSERT_FALSE(lAllBefore.empty());
    fModel.PrepareToShow();
    fModel.ApplyChangesOnClose();
    EXPECT_EQ(QFileInfo::exists(lSettings), lExisted);
    EXPECT_EQ(Written(lSettings), lBefore);
    EXPECT_TRUE(lFiles() == lAllBefore) << "no file is written, created or removed";
    EXPECT_EQ(fAnnounced, 0);
}

// Changes settings of several kinds in one visit, checks that they wait for the leaving, and reads
// them back after a restart from the two places that hold them: the login user and gSettings.
TEST_F(PreferencesModel, NotationTranspositionRangeSoundsAndCoursesApplyOnLeavingAndPersist)
{
    fModel.PrepareToShow();
    // Picks a loudness that differs from the present one: 90 becomes 80, anything else becomes 90.
    // Otherwise the last check could pass without a write.
    const int lAttack = fModel.GetSettingInteger(KeyboardAttack) == 90 ? 80 : 90;
    fModel.SetSettingBool(StaffJazzFont, true);
    fModel.SetSettingInteger(StaffNoteSpacing, Ordinal(tStaffTimeNotationMode::tnFixedSpace));
    fModel.SetSettingInteger(TransposingInstrument, -2);
    fModel.SetSettingInteger(VocalRange, Ordinal(tToneRangeOption::tr2octaves));
    fModel.SetSettingInteger(KeyboardAttack, lAttack);
    // For a setting that is a list, the second argument names the row by its value. Here 0 is the
    // course that CourseMode[0] holds below.
    fModel.SetSettingListBool(VisibleHomeElements, 0, false);
    // The edits so far live in the model alone; gSettings still has the old 0 although the model
    // was given -2.
    EXPECT_EQ(gSettings->D.TransposingInstrument, 0) << "nothing applies while the screen shows";

    fModel.ApplyChangesOnClose();
    // Six settings changed, yet leaving announces once, so listeners refresh a single time.
    EXPECT_EQ(fAnnounced, 1);
    EXPECT_EQ(gSettings->D.TransposingInstrument, -2);

    fUsers.Restart();
    // The user is fetched after the restart, so the checks read what was loaded again and not an
    // object from before.
    const tLoginUser& lUser = *LoginUser();
    EXPECT_TRUE(lUser.Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(lUser.Voice.VoiceRange, tToneRangeOption::tr2octaves);
    EXPECT_EQ(lUser.CourseMode[0].GetIsVisible(), tTriStateBoolean::tsbFalse);
    EXPECT_EQ(gSettings->D.StaffTimeNotationMode, tStaffTimeNotationMode::tnFixedSpace);
    EXPECT_EQ(gSettings->D.TransposingInstrument, -2);
    EXPECT_EQ(gSettings->GetSoundProfile(tSoundProfileID::spPiano).Attack, lAttack);
}

// Changes nothing but the visibility of home rows, to prove that this alone counts as a change
// worth saving, and that hiding a row does not take it out of the list of choices.
TEST_F(PreferencesModel, HidingAHomeCourseAloneIsSavedAndEveryCourseStaysListed)
{
    fModel.PrepareToShow();
    int lSelected = 0;
    const auto lCourses = fModel.GetStringListOptions(VisibleHomeElements, lSelected);
    // There is one row more than there are visible courses: the custom exercises, whose value is
    // -1 instead of a course index.
    ASSERT_EQ(static_cast<int>(lCourses.size()),
              1 + static_cast<int>(LoginUser()->CourseMode.VisibleCoursesList().size()));
    EXPECT_EQ(lCourses.front().Value, -1) << "the custom exercises come first";
    for (const tPreferenceOption& lCourse : lCourses)
        EXPECT_FALSE(lCourse.Text.isEmpty());

    // Here -1 is the value of the first row and not "none"; hiding it works like hiding a course.
    fModel.SetSettingListBool(VisibleHomeElements, -1, false);
    fModel.SetSettingListBool(VisibleHomeElements, 1, false);
    fModel.ApplyChangesOnClose();
    EXPECT_EQ(fAnnounced, 1);

    fUsers.Restart();
    // After the restart the model must take in the loaded values again before it is asked for
    // them.
    fModel.PrepareToShow();
    EXPECT_FALSE(fModel.GetSettingListBool(VisibleHomeElements, -1));
    EXPECT_FALSE(fModel.GetSettingListBool(VisibleHomeElements, 1));
    // Two rows are hidden by now and the size is still the old one, so the options are not
    // filtered by visibility.
    EXPECT_EQ(fModel.GetStringListOptions(VisibleHomeElements, lSelected).size(), lCourses.size())
        << "a hidden course can be shown again";
}

// Runs the same visit twice, once with the exercise paused beforehand and once with it running.
// Both are paused while the screen shows, and leaving resumes only the one that ran.
TEST_F(PreferencesModel, OnlyAnExerciseThatRanGoesOnAfterTheScreen)
{
    test::AllowReports("OnShowMicWizard not assigned");
    tExerciseList& lList = gVelKernel->Exercises();
    lList.SetSelectedIndex(Ordinal(tExerciseID::excIntvalId));
    // The selected exercise gets a setup of its own type, so that it has something to run with.
    lList.Selected()->SetCustomExSetup(tExSetupBaseLegacy::CreateType(tExerciseID::excIntvalId));
    for (const bool lRunning : {false, true}) {
        // The argument is the reverse of lRunning. The first round starts paused, and the second
        // sets the exercise going again from the paused state that the first one left.
        lList.SetSelectedPaused(!lRunning);
        fModel.PrepareToShow();
        EXPECT_EQ(lList.SelectedState(), tExerciseState::esSelectedPaused);
        fModel.ApplyChangesOnClose();
        // Compares two truths: with lRunning false the state must not be active, with lRunning
        // true it must be.
        EXPECT_EQ(lList.SelectedState() == tExerciseState::esSelectedActive, lRunning);
    }
}

// Sets two values that a reset must keep and one that it must not, all directly on the login user,
// and reads them from the same object afterwards.
TEST_F(PreferencesModel, AResetKeepsWhoTheUserIsAndTheCloudAccount)
{
    test::AllowReports("back to their defaults");
    tLoginUser& lUser = *LoginUser();
    lUser.FirstName = "Ada";
    lUser.SetOption(tUserOption::uoIsCloudUser, true);
    lUser.Voice.VoiceRange = tToneRangeOption::tr2octaves;
    fModel.PrepareToShow();
    // The reset reaches the login user at once; no ApplyChangesOnClose() comes between it and the
    // checks.
    fModel.ResetSettings();
    EXPECT_EQ(lUser.FirstName, "Ada");
    EXPECT_TRUE(lUser.IsCloudUser());
    // Compares with the value set above and not with a fixed default, so the default range may
    // change without breaking this.
    EXPECT_NE(lUser.Voice.VoiceRange, tToneRangeOption::tr2octaves);
}

// The same setting offers different choices depending on the output and on the sound. It is asked
// first with a MIDI device, then with the sampler, and then for a sound that is not percussive.
TEST_F(PreferencesModel, TheListOfASoundFollowsWhetherThatSoundIsADrum)
{
    fModel.PrepareToShow();
    // Starts below any valid row, so the check for 0 or more proves that the call found the
    // present choice.
    int lSelected = -1;
    // A MIDI device may have a drum on every key, counted from 1 as on the device.
    const auto lAnyKey = fModel.GetStringListOptions(ClapInstrument, lSelected);
    // One row for each key from 0 to 127. Row and value agree here, while the text counts one
    // higher: row 39 has value 39 and reads "40 - Hand Clap".
    ASSERT_EQ(lAnyKey.size(), 128U);
    EXPECT_EQ(lAnyKey[39].Text, "40 - Hand Clap");
    EXPECT_EQ(lAnyKey[39].Value, 39);
    EXPECT_GE(lSelected, 0);

    fSound.UseSampler();
    const auto lClap = fModel.GetStringListOptions(ClapInstrument, lSelected);
    ASSERT_EQ(lClap.size(), 61U) << "the sound bank has the General MIDI drums";
    // With the sound bank the list begins at key 27, so a row is no longer its own value: row 0
    // has value 27. Take Value from the option and never the row number.
    EXPECT_EQ(lClap.front().Value, 27);
    EXPECT_EQ(tVMPreferences::PercussionKeyName(39), "Hand Clap");
    EXPECT_GE(lSelected, 0);

    // The rest makes sense only while this sound is pitched in the default settings, so the test
    // stops here if that changes.
    ASSERT_FALSE(fModel.Settings().GetSoundProfile(tSoundProfileID::spClapSustained).IsPercussive());
    const auto lSustained = fModel.GetStringListOptions(ClapSustainedInstrument, lSelected);
    ASSERT_FALSE(lSustained.empty());
    EXPECT_NE(lSustained.front().Text, tVMPreferences::PercussionKeyName(27)) << "a pitched sound lists programs";
    // The last row is a value that the list really offers. The model's own settings show it
    // straight away, before anything is applied to gSettings.
    fModel.SetSettingInteger(ClapSustainedInstrument, lSustained.back().Value);
    EXPECT_EQ(fModel.Settings().GetSoundProfile(tSoundProfileID::spClapSustained).Instrument, lSustained.back().Value);
}

// Deletes twice, answering No and then Yes, and counts the notification that makes the home screen
// refresh. A repair has to send the same one.
TEST_F(PreferencesModel, DeletingResultsAsksFirstAndTellsTheHomeScreen)
{
    int lOrganized = 0;
    // Declared after the counter, so it is destroyed first and the callback never outlives the
    // integer it refers to.
    tLifetime lListener;
    tGUINotify::AddNotifyEvent(
        lListener,
        [&lOrganized](tGUINotifyEventType aType) {
            if (aType == tGUINotifyEventType::gnyUpdateOrganizedResults)
                ++lOrganized;
        },
        "DeletingResults");
    // The answers are used up in order: the first DeleteResults() gets No, the second gets Yes.
    test::Rig().User.Answers = {mrNo, mrYes};
    fModel.DeleteResults();
    test::Settle();
    EXPECT_EQ(lOrganized, 0) << "No leaves everything";
    fModel.DeleteResults();
    test::Settle();
    EXPECT_EQ(lOrganized, 1);
    const QStringList lMessages = test::Rig().User.TakeMessages();
    // Three messages in all: the question answered with No, the question answered with Yes, and
    // the report. The refusal adds no report of its own, so the report is the third, at index 2.
    ASSERT_EQ(lMessages.size(), 3);
    EXPECT_TRUE(lMessages[0].startsWith("Results saved on this computer: 0.")) << lMessages[0].toStdString();
    EXPECT_EQ(lMessages[2], "Results deleted: 0.");

    fModel.RepairResults();
    EXPECT_EQ(lOrganized, 2) << "a repair tells the home screen too";
    // TakeMessages() above removed the earlier ones, so this list holds the repair's message
    // alone.
    EXPECT_EQ(test::Rig().User.TakeMessages(), QStringList{Text(5046, 0, 0)});
}

// Device choices are the exception to waiting for the leaving: they take effect while the screen
// shows. Leaving then has to save them, so that a later start picks the same devices.
TEST_F(PreferencesModel, ChosenDevicesPlayAtOnceAndAreChosenAgainAfterARestart)
{
    // Two devices of each kind are plugged in, so that a choice can differ from the one already in
    // use.
    fSound.Midi.SetOutputs({"Synth", "Piano Box"});
    fSound.Midi.SetInputs({"Keyboard", "Pads"});
    fSound.Audio.SetInputs({"Microphone", "Headset"});
    test::Settle();
    fModel.PrepareToShow();
    int lSelected = -1;
    const auto lOutputs = fModel.GetStringListOptions(MidiOutDevicePitch, lSelected);
    ASSERT_GE(lSelected, 0);
    // "Synth" is selected without having been chosen by the user. Its place is looked up through
    // lSelected, because the sound banks stand before the devices.
    EXPECT_EQ(lOutputs[static_cast<std::size_t>(lSelected)].Text, "Synth");
    EXPECT_TRUE(lOutputs.front().Text != "Synth") << "the sound banks come first";

    // The device is told by its name; the value is passed as 0 for each of the three, so it does
    // not tell them apart.
    fModel.SetStringListOption(MidiOutDevicePitch, "Piano Box", 0);
    fModel.SetStringListOption(MidiInDevice, "Pads", 0);
    fModel.SetStringListOption(AudioInDevice, "Headset", 0);
    EXPECT_EQ(gMidi->Output().PitchDevice()->DeviceName(), "Piano Box");
    // Choosing the output for pitched sounds leaves the percussion output where it was; the two
    // are separate choices.
    EXPECT_EQ(gMidi->Output().PercussionDevice()->DeviceName(), "Synth");
    EXPECT_EQ(gMidi->Input().SelectedDevice()->DeviceName(), "Pads");
    EXPECT_EQ(gAudioInput->DeviceName(), "Headset");
    fModel.ApplyChangesOnClose();

    fUsers.Restart();
    // The device objects outlive the restart of the users and still know the choices. Clearing
    // them first means that the names found below can come only from the saved settings.
    gMidi->Output().SetUserChosenPitchDevice({});
    gMidi->Input().SetUserChosenDevice({});
    gAudioInput->SetUserChosenDeviceName({});
    gVelKernel->LoadUserSettings();
    EXPECT_EQ(gMidi->Output().PitchDevice()->DeviceName(), "Piano Box");
    EXPECT_EQ(gMidi->Input().SelectedDevice()->DeviceName(), "Pads");
    EXPECT_EQ(gAudioInput->DeviceName(), "Headset");
}

// A device that is listed but refuses to open must not leave the program silent: the output
// becomes the sound bank, the failure is reported, and the channel chosen for a device is given
// up.
TEST_F(PreferencesModel, AnOutputThatCannotOpenFallsBackToTheSoundBankAndSaysSo)
{
    test::AllowReports("error opening Midi device");
    test::AllowReports("Piano Box is busy or gone");
    test::ExpectReport("Error opening MIDI device: Piano Box: Falling back to:");
    fModel.PrepareToShow();
    // A channel chosen by hand, so that the return to the profile's default can be seen after the
    // fallback.
    fModel.SetSettingInteger(KeyboardChannel, 5);
    fSound.Midi.SetOutputs({"Synth", "Piano Box"});
    test::Settle();
    // Set only after the device has been listed and the events have settled, so what fails is the
    // opening by the next line and not the discovery.
    fSound.Midi.Busy = true;
    fModel.SetStringListOption(MidiOutDevicePitch, "Piano Box", 0);
    const tMidiOutPtr& lPitch = gMidi->Output().PitchDevice();
    ASSERT_NE(lPitch, nullptr);
    EXPECT_TRUE(lPitch->IsDefaultSoundFont());
    // The setting counts channels from 1 and the profile from 0, hence the + 1: a profile channel
    // of 0 shows as 1.
    EXPECT_EQ(fModel.GetSettingInteger(KeyboardChannel),
              tProfiles::GetDefaultProfileValues(tSoundProfileID::spPiano).Channel + 1)
        << "the sound bank has a channel of its own for each sound";
    // With the sound bank playing, the row for the channel is not offered at all.
    EXPECT_FALSE(fModel.AllowShowSetting(KeyboardChannel));
}

// Maps a pedal to the stop command and follows it from the lists on the screen to the kernel,
// which must know the mapping before the screen is left.
TEST_F(PreferencesModel, RemoteMappingsAreKeptAsShownAndWorkWhileTheScreenIsOpen)
{
    fModel.PrepareToShow();
    fModel.SetSettingBool(RemoteStop, true);
    // Channel 0 stands for any channel and is shown as "*".
    fModel.SetSettingInteger(RemoteStopChannel, 0);
    fModel.SetSettingInteger(RemoteStopType, Ordinal(tMidiInMessageType::mitController));
    int lSelected = -1;
    const auto lNumbers = fModel.GetStringListOptions(RemoteStopNumber, lSelected);
    ASSERT_EQ(lNumbers.size(), 128U);
    EXPECT_EQ(lNumbers[64].Text, "64 - Sustain pedal");
    // For controllers the row equals the number, so row 64 is controller 64.
    fModel.SetStringListOption(RemoteStopNumber, lNumbers[64].Text, lNumbers[64].Value);

    // Switches to tones just to read a name: 61 is Db4, one above middle C. The type goes back to
    // controller below, as the matching at the end needs a controller.
    fModel.SetSettingInteger(RemoteStopType, Ordinal(tMidiInMessageType::mitTone));
    // This naming is global. It is switched on to prove that the list still writes a plain b for
    // the flat, and switched off again afterwards so that no later name is affected.
    gTonesNaming->SetUseAccidentalSymbols(true);
    EXPECT_EQ(fModel.GetStringListOptions(RemoteStopNumber, lSelected)[61].Text, "61 - Db4") << "no glyph in a list";
    gTonesNaming->SetUseAccidentalSymbols(false);
    fModel.SetSettingInteger(RemoteStopType, Ordinal(tMidiInMessageType::mitController));

    const auto lChannels = fModel.GetStringListOptions(RemoteStopChannel, lSelected);
    ASSERT_GE(lSelected, 0);
    EXPECT_EQ(lChannels[static_cast<std::size_t>(lSelected)].Text, "*") << "any channel";
    EXPECT_EQ(fModel.GetSettingIDTitleStr(RemoteStopChannel), "Channel:");

    // The kernel matches the pedal on any channel before the screen is left.
    tMidiInRemoteMessageType lType{};
    tMidiInRemoteMessage lMessage;
    // The message has channel 3, controller 64 and value 127. It matches because the mapping takes
    // any channel.
    EXPECT_TRUE(
        gVelKernel->GetMidiInRemoteMessage(tMidiData(tMidiType::mtControlChange, 3, 64, 127), true, lType, lMessage));
    EXPECT_EQ(lType, tMidiInRemoteMessageType::mrtStop);

    // The setting counts from 1 and a message from 0. Setting 3 therefore refuses the message with
    // channel 3, which a moment ago matched, and accepts the one with channel 2.
    fModel.SetSettingInteger(RemoteStopChannel, 3);
    EXPECT_FALSE(
        gVelKernel->GetMidiInRemoteMessage(tMidiData(tMidiType::mtControlChange, 3, 64, 127), true, lType, lMessage));
    EXPECT_TRUE(
        gVelKernel->GetMidiInRemoteMessage(tMidiData(tMidiType::mtControlChange, 2, 64, 127), true, lType, lMessage))
        << "channel 3 is stored as 2";
}

// Choosing a primary profile may also change the transposition. The steps build on each other,
// each starting from the profile and transposition that the last one left, so their order matters.
TEST_F(PreferencesModel, AStringProfileAsYourInstrumentTransposesAndThePianoUndoesOnlyThat)
{
    fModel.PrepareToShow();
    // The guitar brings a transposition of -12 with it, and going back to the piano takes it away
    // again.
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spGuitar));
    EXPECT_EQ(fModel.GetSettingInteger(TransposingInstrument), -12);
    EXPECT_EQ(fModel.StringsProfileID(), tSoundProfileID::spGuitar);
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spPiano));
    EXPECT_EQ(fModel.GetSettingInteger(TransposingInstrument), 0);
    // Starts from the piano with -2 set by hand. Passing through the violin and back ends at 0, so
    // a value set by hand does not survive a change to a string profile.
    fModel.SetSettingInteger(TransposingInstrument, -2);
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spViolin));
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spPiano));
    EXPECT_EQ(fModel.GetSettingInteger(TransposingInstrument), 0) << "the violin reads as it sounds";
    // The profile is already the piano here, so choosing it once more has no string profile to
    // undo and -2 stays.
    fModel.SetSettingInteger(TransposingInstrument, -2);
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spPiano));
    EXPECT_EQ(fModel.GetSettingInteger(TransposingInstrument), -2) << "a transposition chosen by hand stays";

    // The profile becomes visible to the rest of the program on leaving: the flag for strings in
    // gSettings and the primary profile both follow.
    fModel.SetSettingInteger(PrimaryProfile, Ordinal(tSoundProfileID::spBass));
    fModel.ApplyChangesOnClose();
    EXPECT_TRUE(gSettings->D.PrimaryProfileIsStrings);
    EXPECT_EQ(gProfiles->Primary().ProfileID(), tSoundProfileID::spBass);
}

TEST_F(PreferencesModel, AnotherLanguageIsLoadedWhenTheScreenIsLeft)
{
    // A resources folder of the test's own, with two language files.
    const QString lResources = QDir::homePath() + "/resources/";
    // The folders and the language are global, so both are kept here and put back at the end of
    // the test.
    const tRootFolders lOriginal{gPath.SharedRootFolder(), gPath.GetSettingsFolder(), gPath.GetResourcesFolder()};
    const QString lEnglish = gProgStr.Language();
    // Only the resources folder is replaced; the shared and settings folders stay those of the
    // test.
    tRootFolders lOwn = lOriginal;
    lOwn.Resources = lResources;
    // Must come before the files are written, as GetLanguageFolder() is asked after it and has to
    // lead into the new folder.
    gPath.Init(lOwn);
    // Text 100 differs between the two files, so reading it tells which language is loaded.
    test::WriteFile(gPath.GetLanguageFolder() + "Deutsch.lan", "100=Einstellungen\n");
    test::WriteFile(gPath.GetLanguageFolder() + "English_US.lan", "100=Preferences\n");

    fModel.PrepareToShow();
    int lSelected = -1;
    const auto lLanguages = fModel.GetStringListOptions(Language, lSelected);
    ASSERT_EQ(lLanguages.size(), 2U);
    // Named as their speakers name them, not by their files.
    EXPECT_EQ(lLanguages[1].Text, "American English");
    EXPECT_EQ(lLanguages[0].Text, "Deutsch");
    fModel.SetStringListOption(Language, lLanguages[0].Text, lLanguages[0].Value);
    EXPECT_EQ(gProgStr.Str(100), "Preferences") << "not before the screen is left";
    // Leaving loads the language, stores its name with the user and announces the change once.
    fModel.ApplyChangesOnClose();
    EXPECT_EQ(gProgStr.Str(100), "Einstellungen");
    EXPECT_EQ(LoginUser()->Preferences.Language, "Deutsch");
    EXPECT_EQ(fAnnounced, 1);

    gPath.Init(lOriginal);
    // Without a language from before there is nothing to load again.
    if (!lEnglish.isEmpty())
        gProgStr.LoadLanguage(gPath.GetLanguageFolder(), lEnglish);
}

// Leaving by closing the program takes another way than closing the screen: the values are saved,
// but nobody is told, as listeners would refresh a program that is going away.
TEST_F(PreferencesModel, ClosingTheProgramWithTheScreenOpenSavesButAppliesNothingMore)
{
    fModel.PrepareToShow();
    // The opposite of the present value, so that finding it after the restart proves that it was
    // written.
    const bool lResume = !fModel.GetSettingBool(ResumeTrainingMode);
    fModel.SetSettingInteger(TransposingInstrument, -2);
    fModel.SetSettingBool(ResumeTrainingMode, lResume);
    fModel.ApplyChangesOnExit();
    EXPECT_EQ(fAnnounced, 0) << "nothing is shown any more";
    fUsers.Restart();
    // One value is kept in gSettings and the other with the user, so both stores are shown to be
    // saved.
    EXPECT_EQ(gSettings->D.TransposingInstrument, -2);
    EXPECT_EQ(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbResumeTrainingMode), lResume);
}

// Puts a file into each of the three folders and presses the two buttons. The files in subfolders
// must go too.
TEST_F(PreferencesModel, ClearingTheCachesEmptiesTheirFoldersAndSaysSo)
{
    test::WriteFile(gPath.CloudCacheRootFolder() + "someone/CourseList.csv", "x");
    test::WriteFile(gPath.DynamicContentFolder() + "Soundfonts/Bank.sf2", "x");
    test::WriteFile(gPath.DownloadsFolder() + "Bank.zip", "x");
    // FunctionButtonClick() reports through this whether the page has to be built again. It is
    // needed for the call but not examined here.
    bool lRebuild = false;
    fModel.FunctionButtonClick(ClearCloudCache, lRebuild);
    fModel.FunctionButtonClick(ClearDynamicContent, lRebuild);
    EXPECT_FALSE(QFileInfo::exists(gPath.CloudCacheRootFolder() + "someone/CourseList.csv"));
    EXPECT_FALSE(QFileInfo::exists(gPath.DynamicContentFolder() + "Soundfonts/Bank.sf2"));
    EXPECT_FALSE(QFileInfo::exists(gPath.DownloadsFolder() + "Bank.zip"));
    // One message for each button, in the order of the clicks.
    EXPECT_EQ(test::Rig().User.TakeMessages(), QStringList({gProgStr[4833], gProgStr[4861]}));
}

// Follows the developer settings through their own file: it is absent while editing, written on
// leaving and removed by the reset button. Some switches are not enabled at all.
TEST_F(PreferencesModel, DeveloperSwitchesApplyOnLeavingAndTheRendererIsNotOffered)
{
    fModel.PrepareToShow();
    EXPECT_FALSE(tVMPreferences::GetDeveloperSettingEnabled(DeveloperUseSkia));
    EXPECT_FALSE(tVMPreferences::GetDeveloperSettingEnabled(AudioFormatFloatOutput));
    EXPECT_TRUE(tVMPreferences::GetDeveloperSettingEnabled(DeveloperShowToneNaming));
    EXPECT_TRUE(tVMPreferences::GetDeveloperSettingEnabled(LatencyCompensateInputMidi));
    // The title is put together from a fixed prefix and a translated text, so it is compared with
    // the text of the language in use.
    EXPECT_EQ(fModel.GetSettingIDTitleStr(LatencyCompensateInputMidi), "Midi - " + gProgStr.Str(157));

    fModel.SetSettingBool(DeveloperShowToneNaming, true);
    fModel.SetSettingInteger(LatencyCompensateInputMidi, 120);
    // Two edits were made and the file is still missing, so these settings wait for the leaving as
    // well.
    EXPECT_FALSE(QFileInfo::exists(gPath.GetDeveloperSettingsFile()));
    fModel.ApplyChangesOnClose();
    EXPECT_TRUE(QFileInfo::exists(gPath.GetDeveloperSettingsFile()));
    EXPECT_EQ(gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipMidi), 120);
    // Leaving with changed developer settings shows one message.
    EXPECT_EQ(test::Rig().User.TakeMessages(), QStringList{gProgStr[5019]});

    bool lRebuild = false;
    fModel.FunctionButtonClick(ResetDeveloperSettings, lRebuild);
    // The button does its work at once, without a leaving, and asks for the page to be built again
    // so that its rows show the defaults.
    EXPECT_TRUE(lRebuild);
    EXPECT_FALSE(QFileInfo::exists(gPath.GetDeveloperSettingsFile()));
    EXPECT_TRUE(tVMPreferences::GetVersionInfoStr().contains("Qt "));
    // Takes what the reset showed without checking it, so that no message is left over.
    test::Rig().User.TakeMessages();
}

// Adds a real window to the model fixture. fWindow is destroyed before the base class drops the
// kernel, so a frame inside it still finds the kernel while it goes. The frame is not given
// fModel: tests reach the screen's own model through lFrame.Model().
class PreferencesScreen : public PreferencesModel {
protected:
    PreferencesScreen()
    {
        fWindow.resize(972, 643);
        test::UseBackdrop(fWindow);
        // Owned by fWindow as its Qt parent, so it is not deleted by hand.
        fHost = new QWidget(&fWindow);
        // Starts 50 below the top of the window and takes the rest of its height: 643 - 50 = 593.
        fHost->setGeometry(0, 50, 972, 593);
        test::ShowActive(fWindow);
        // As after a login: the first keyboard is chosen, and instruments have their names.
        gMidi->Input().SetUserChosenDevice({});
        gMidiInstrumentNameProvider = [](int aProgram) { return tProgStr::InstrumentName(aProgram); };
    }
    ~PreferencesScreen() override
    {
        // These hooks are global and a test may have set them to lambdas that refer to its own
        // locals. They are cleared here before the window goes, so closing the frame cannot call
        // into locals that no longer exist.
        gMidiInstrumentNameProvider = nullptr;
        gShowCustomMessageBoxHtml = {};
        gShowCustomMessageBoxHtmlCloseIfShown = {};
    }

    // Shows the page and gives the frame its size, then lets pending events run, so that the rows
    // are in place when a test looks for them.
    tPreferencesFrame& Open(tPreferenceSettingID aPage)
    {
        tPreferencesFrame& lFrame = tPreferencesFrame::CreateShow(*fHost, static_cast<int>(aPage));
        lFrame.ParentPositionChanged(fHost->rect());
        test::Settle();
        return lFrame;
    }
    // Looks under the host by type and object name. The names carry the number of the setting,
    // such as "Stepper_" followed by the number of KeyboardAttack. A reference is good as long as
    // its row lives, so look again after rows may have been built anew.
    template <class tControl>
    tControl& Find(const QString& aName)
    {
        auto* lControl = fHost->findChild<tControl*>(aName);
        EXPECT_NE(lControl, nullptr) << aName.toStdString();
        return *lControl;
    }

    QWidget fWindow;
    QWidget* fHost = nullptr;
};

// Goes through all pages that the frame names, checks that each has at least two rows and a marked
// entry in the list, and saves a picture of it.
TEST_F(PreferencesScreen, EveryPageShowsItsRowsAndLooksFinished)
{
    tPreferencesFrame& lFrame = Open(VocalRange);
    for (tPreferenceSettingID lPage : tPreferencesFrame::Pages()) {
        lFrame.ShowPage(lPage);
        test::Settle();
        EXPECT_GT(lFrame.DetailList().Count(), 1) << static_cast<int>(lPage);
        EXPECT_FALSE(lFrame.MasterList().Selected()->Text().isEmpty());
        // The bar is a widget that sits inside the selected row, so being its descendant is what
        // marks the page.
        EXPECT_TRUE(lFrame.MasterList().Selected()->Widget()->isAncestorOf(&Find<QWidget>("Rectangle_SelectedItem")))
            << "the bar marks the page";
        test::SavePicture(fWindow, QString("screens/preferences-%1").arg(static_cast<int>(lPage)));
    }
    // The pages with devices and pictures, large and sharp.
    fWindow.resize(1440, 900);
    fHost->setGeometry(0, 50, 1440, 850);
    // The frame does not learn the host's new size by itself here, so it is told before the
    // pictures are taken.
    lFrame.ParentPositionChanged(fHost->rect());
    for (tPreferenceSettingID lPage : {HomeScreen, GRPMidiDevices, GRPRemoteControl, GRPAudio, Developer}) {
        lFrame.ShowPage(lPage);
        test::Settle();
        test::SavePicture(fWindow, QString("screens/preferences-large-%1").arg(static_cast<int>(lPage)), 2);
    }
}

// Uses real mouse clicks instead of ShowPage(), to prove that the rows themselves react.
TEST_F(PreferencesScreen, AClickInTheListOfPagesOpensThatPage)
{
    tPreferencesFrame& lFrame = Open(GRPStaff);
    tListBox& lList = lFrame.MasterList();
    const auto lClick = [&lList](tPreferenceSettingID aPage) {
        // Adds up the heights of the rows above the wanted one. This gives its top edge as long as
        // the list is not scrolled.
        int lTop = 0;
        for (const tListBoxItem* lItem : lList.Items()) {
            if (lItem->Tag() == static_cast<int>(aPage))
                break;
            lTop += lItem->Height();
        }
        // The click goes to the viewport, which is where a scroll area gets its mouse events, and
        // lands 10 pixels below the row's top edge.
        QTest::mouseClick(lList.viewport(), Qt::LeftButton, {}, QPoint(100, lTop + 10));
        test::Settle();
    };
    lClick(VocalRange);
    EXPECT_EQ(lFrame.Page(), VocalRange);
    // This row was selected when the screen opened. Coming back to it shows that the bar's widget,
    // once inside the row, does not swallow the click.
    lClick(GRPStaff);
    EXPECT_EQ(lFrame.Page(), GRPStaff) << "also the row that held the bar before";
}

// Reads back all ticked buttons as a list instead of asking one, so that none or two ticked at
// once would also fail.
TEST_F(PreferencesScreen, TheNotationPageTicksTheNoteSpacingInUse)
{
    Open(GRPStaff);
    const auto lTicked = [this] {
        QList<int> lValues;
        // The values for which the page has a button. A button's name is built from the setting
        // and the value, such as "RadioButton_" with the setting's number and then "_3".
        for (int lValue : {0, 2, 3})
            if (Find<QRadioButton>(QString("RadioButton_%1_%2").arg(static_cast<int>(StaffNoteSpacing)).arg(lValue))
                    .isChecked())
                lValues << lValue;
        return lValues;
    };
    // A settings object made on the spot supplies the default, so the expected value is not
    // repeated here.
    EXPECT_EQ(gSettings->D.StaffTimeNotationMode, tFileSettingsV6{}.StaffTimeNotationMode) << "a new user";
    EXPECT_EQ(lTicked(), QList<int>{Ordinal(gSettings->D.StaffTimeNotationMode)}) << "the default is offered";

    Find<QRadioButton>(QString("RadioButton_%1_3").arg(static_cast<int>(StaffNoteSpacing))).click();
    // The list holds 3 alone, so the button ticked before has been released.
    EXPECT_EQ(lTicked(), QList<int>{3});
}

// Edits on two pages in one visit. Nothing reaches the user while the screen shows, and both edits
// arrive together when it is left, with one announcement.
TEST_F(PreferencesScreen, EditsApplyWhenThePageIsLeftAndNotBefore)
{
    tPreferencesFrame& lFrame = Open(GRPStaff);
    // The ending _1 is the button for the value true of this setting.
    Find<QRadioButton>(QString("RadioButton_%1_1").arg(static_cast<int>(StaffJazzFont))).click();
    EXPECT_FALSE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    lFrame.ShowPage(HomeScreen);
    Find<QCheckBox>("CheckBox_Course_0").click();
    lFrame.Aftershow();
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(LoginUser()->CourseMode[0].GetIsVisible(), tTriStateBoolean::tsbFalse);
    EXPECT_EQ(fAnnounced, 1);
}

// Follows one key press through the lamp's life, then maps the key to a command to see the lamp
// name it, and at last leaves for a page without a lamp to see the MIDI input released.
TEST_F(PreferencesScreen, TheLampLightsAtEachMidiMessageAndFadesWithinASecond)
{
    tPreferencesFrame& lFrame = Open(GRPMidiDevices);
    tMidiActivity* lLamp = lFrame.MidiActivity();
    ASSERT_NE(lLamp, nullptr);
    EXPECT_EQ(gMidiInIndex, cMidiInPreferences) << "the input goes to the lamp, not to an exercise";
    EXPECT_FALSE(lLamp->Active());
    EXPECT_NE(fHost->findChild<QCheckBox*>(QString("CheckBox_%1").arg(static_cast<int>(MidiInSingleToneInput))),
              nullptr)
        << "the keyboard that the page listens to may enter one tone at a time";

    // Hexadecimal for a note on channel 0: key 3C is 60 and velocity 40 is 64, the same numbers as
    // in the event built below.
    fSound.Midi.Play("Keyboard", "90 3C 40");
    test::Settle();
    EXPECT_TRUE(lLamp->Active());
    EXPECT_EQ(lLamp->LampColor(), tMidiActivity::cActiveColor);
    EXPECT_EQ(lLamp->ValueText(), tMidiData(tMidiType::mtNoteOn, 0, 60, 64).EventStr());
    test::SavePicture(fWindow, "screens/preferences-midi-lamp");
    // The timer is driven by hand, so no real time passes. After ten ticks the lamp is still
    // active but no longer in its full colour; the eleventh puts it out and clears the text.
    for (int lTick = 0; lTick < 10; ++lTick)
        lLamp->TimerEvent();
    EXPECT_TRUE(lLamp->Active());
    EXPECT_NE(lLamp->LampColor(), tMidiActivity::cActiveColor);
    lLamp->TimerEvent();
    EXPECT_FALSE(lLamp->Active());
    EXPECT_EQ(lLamp->LampColor(), tMidiActivity::cIdleColor);
    EXPECT_TRUE(lLamp->ValueText().isEmpty());

    // A mapped key names its command in red.
    lFrame.ShowPage(GRPRemoteControl);
    // The lamp belongs to its page, so the pointer from the page before must not be used any more.
    lLamp = lFrame.MidiActivity();
    ASSERT_NE(lLamp, nullptr);
    Find<QCheckBox>(QString("CheckBox_%1").arg(static_cast<int>(RemoteNewQuestion))).click();
    // Channel 0 again means any channel. The type is not set, and the caption below shows that it
    // is a tone.
    lFrame.Model().SetSettingInteger(RemoteNewQuestionChannel, 0);
    lFrame.Model().SetSettingInteger(RemoteNewQuestionNumber, 60);
    fSound.Midi.Play("Keyboard", "90 3C 40");
    test::Settle();
    EXPECT_TRUE(lLamp->Active());
    // The message arrives on channel 0 and is shown as channel 1.
    EXPECT_EQ(lLamp->ValueText(), "NEW QUESTION: CH 1 TONE 60");
    EXPECT_EQ(lLamp->ValueColor(), color::cWrong);
    test::SavePicture(fWindow, "screens/preferences-remote-lamp");

    lFrame.ShowPage(GRPAudio);
    // A page without a lamp gives no pointer, so callers have to expect null.
    EXPECT_EQ(lFrame.MidiActivity(), nullptr);
    EXPECT_EQ(gMidiInIndex, cMidiInNone);
    EXPECT_FALSE(gVelKernel->OnMidiInActivity) << "the kernel's events are given back";
}

// Recording is bound to the audio page: it runs while the page shows, stops on another page,
// starts again on return and stops when the screen is left.
TEST_F(PreferencesScreen, TheLevelBarFollowsTheMicrophoneOnlyWhileItsPageShows)
{
    tPreferencesFrame& lFrame = Open(GRPAudio);
    QProgressBar* lBar = lFrame.AudioPeakProgress();
    ASSERT_NE(lBar, nullptr);
    EXPECT_TRUE(gAudioInput->IsRecording());
    // The value at rest, before any sound has been fed in.
    EXPECT_EQ(lBar->value(), -65);
    // An amplitude of 0.316 is about -10 dB, since 20 * log10(0.316) is close to -10. That lies
    // well above the -20 that the check asks for, which leaves room for how the level is measured.
    fSound.Audio.Feed(test::tTone{.Amplitude = 0.316}.Samples(4 * cAudioBlockSize));
    test::Settle();
    EXPECT_GT(lBar->value(), -20);
    test::SavePicture(fWindow, "screens/preferences-audio-level");

    lFrame.ShowPage(GRPMidiDevices);
    EXPECT_FALSE(gAudioInput->IsRecording());
    lFrame.ShowPage(GRPAudio);
    EXPECT_TRUE(gAudioInput->IsRecording());
    lFrame.Aftershow();
    EXPECT_FALSE(gAudioInput->IsRecording());
}

// A missing microphone is a normal state for this page: the list says so in its placeholder,
// nothing is recorded and no message box interrupts.
TEST_F(PreferencesScreen, WithoutAMicrophoneTheAudioPageSaysSoInItsListAndRaisesNoNotice)
{
    fSound.Audio.SetInputs({});
    test::Settle();
    // Drops any message that unplugging has caused, so the check at the end sees only what opening
    // the page does.
    test::User().TakeMessages();
    Open(GRPAudio);
    EXPECT_EQ(Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(AudioInDevice))).placeholderText(),
              "None found");
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(PreferencesScreen, ARemoteMessageTypeRefillsItsNumbers)
{
    Open(GRPRemoteControl);
    // The reference is taken before the type changes and used after it, so the list must be
    // refilled in place and not replaced by a new one.
    auto& lNumbers = Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(RemoteUndoNumber)));
    EXPECT_EQ(lNumbers.count(), 128);
    auto& lType = Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(RemoteUndoType)));
    lType.setCurrentIndex(Ordinal(tMidiInMessageType::mitController));
    EXPECT_EQ(lNumbers.itemText(64), "64 - Sustain pedal");
    // The new type is in gSettings while the page is still open, as remote mappings do not wait
    // for the leaving.
    EXPECT_EQ(gSettings->D.Midi.MidiInRemoteMessages[tMidiInRemoteMessageType::mrtUndo].GetMessageType(),
              tMidiInMessageType::mitController);
}

// Unplugs and plugs devices while their page is open. The lists have to follow by themselves, and
// the lamp must keep listening.
TEST_F(PreferencesScreen, DevicesThatArePluggedInAppearInTheirListsAtOnce)
{
    tPreferencesFrame& lFrame = Open(GRPMidiDevices);
    fSound.Midi.SetInputs({});
    test::Settle();
    auto& lMidiIn = Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(MidiInDevice)));
    ASSERT_EQ(lMidiIn.count(), 0);
    EXPECT_EQ(lMidiIn.currentIndex(), -1);
    EXPECT_EQ(lMidiIn.placeholderText(), "None found") << "an empty list says so";
    fSound.Midi.SetInputs({"Keyboard", "Pads"});
    test::Settle();
    // The control is looked up anew instead of using lMidiIn, as the change of devices may have
    // built the row again.
    EXPECT_EQ(Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(MidiInDevice))).count(), 2);
    EXPECT_EQ(Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(MidiInDevice))).placeholderText(), "");
    EXPECT_NE(lFrame.MidiActivity(), nullptr) << "the lamp still listens";

    lFrame.ShowPage(GRPAudio);
    fSound.Audio.SetInputs({"Microphone", "Headset"});
    test::Settle();
    EXPECT_EQ(Find<QComboBox>(QString("ComboBox_%1").arg(static_cast<int>(AudioInDevice))).count(), 2);
}

// The captions beside the pages must name what really plays. Both chosen devices are removed while
// the screen is open on a page that shows neither of them.
TEST_F(PreferencesScreen, TheListOfPagesNamesTheDevicesThatPlayAfterOneIsUnplugged)
{
    fSound.Midi.SetOutputs({"Synth"});
    fSound.Audio.SetInputs({"Microphone", "Headset"});
    test::Settle();
    // Made through the fixture's model before the screen opens; device choices work at once, so
    // the screen finds them in use.
    fModel.SetStringListOption(MidiOutDevicePitch, "Synth", 0);
    fModel.SetStringListOption(AudioInDevice, "Headset", 0);
    tPreferencesFrame& lFrame = Open(GRPStaff);
    // Finds the row by its tag, which is the number of the page, and gives its second text. An
    // unknown page gives an empty string.
    const auto lCaption = [&lFrame](tPreferenceSettingID aPage) {
        for (tListBoxItem* lItem : lFrame.MasterList().Items())
            if (lItem->Tag() == static_cast<int>(aPage))
                return lItem->Detail();
        return QString();
    };
    ASSERT_EQ(lCaption(GRPMidiDevices), "Synth");
    ASSERT_EQ(lCaption(GRPAudio), "Headset");

    fSound.Midi.SetOutputs({});
    fSound.Audio.SetInputs({"Microphone"});
    test::Settle();
    // Does not fix which device takes over: the caption must agree with the one in use, and the
    // check after it makes sure that this is no longer the old one.
    EXPECT_EQ(lCaption(GRPMidiDevices), gMidi->Output().PitchDevice()->DeviceName());
    EXPECT_NE(lCaption(GRPMidiDevices), "Synth");
    EXPECT_EQ(lCaption(GRPAudio), gAudioInput->DeviceName());
    EXPECT_NE(lCaption(GRPAudio), "Headset");
}

// The frame is reached through one global instance but lives in a window. When that window goes,
// the instance has to become null and the microphone be released, or the next window would get a
// frame that no longer exists.
TEST_F(PreferencesScreen, AWindowThatOpensThemAfterAnotherHasClosedGetsPreferencesOfItsOwn)
{
    {
        QWidget lWindow;
        // Owned by lWindow, so the host and the frame in it are destroyed at the closing brace.
        auto* lHost = new QWidget(&lWindow);
        tPreferencesFrame::CreateShow(*lHost, static_cast<int>(GRPAudio));
        test::Settle();
        EXPECT_TRUE(gAudioInput->IsRecording());
    }
    EXPECT_EQ(tPreferencesFrame::Instance(), nullptr) << "they went with their window";
    EXPECT_FALSE(gAudioInput->IsRecording()) << "and gave the microphone back";
    tPreferencesFrame& lFrame = Open(GRPMidiDevices);
    // The new frame stands in the host of this fixture and not in the one that is gone.
    EXPECT_TRUE(fHost->isAncestorOf(&lFrame.MainPanel()));
    EXPECT_NE(lFrame.MidiActivity(), nullptr);
}

// The exercise screen and the audio page both show the input level. The page takes it over while
// it shows and must hand it back, so the level is fed in after the preferences are left and read
// from the exercise screen.
TEST_F(PreferencesScreen, TheExerciseScreensMicrophoneStillShowsTheLevelAfterTheAudioPage)
{
    // Made before the form and reset after the inner block has destroyed it, so it is there for
    // the form's whole life.
    gInstArtwork = std::make_unique<tInstArtwork>();
    {
        tExerciseContentsForm lScreen(gVelKernel->Exercises());
        tPreferencesFrame& lFrame = Open(GRPAudio);
        // Leaves the audio page and returns to it before the screen is left, so the level is taken
        // and given back more than once.
        lFrame.ShowPage(GRPOptions);
        lFrame.ShowPage(GRPAudio);
        lFrame.Aftershow();
        // Leaving the page has stopped the recording, so it is started here directly, as no
        // preferences page does it any more.
        gAudioInput->Start(tAudioProcessingType::aptNone);
        fSound.Audio.Feed(test::tTone{.Amplitude = 0.316}.Samples(4 * cAudioBlockSize));
        test::Settle();
        EXPECT_GT(lScreen.CtrlMicrophone().PeakValue(), 0.5);
        gAudioInput->Stop();
    }
    gInstArtwork.reset();
}

// Listens to what is sent to the MIDI output when a loudness is changed and when the play buttons
// of the devices are pressed.
TEST_F(PreferencesScreen, TheSoundsAndTheDevicesPlayTheirExamples)
{
    // Moves the test's clock on by 3000 so that timed notes are sent, then takes the bytes as
    // text. Taking empties the record, so each call gives only what came since the last one.
    const auto lSent = [this] {
        test::Advance(3000);
        test::Settle();
        return fSound.Midi.TakeSentHex();
    };
    tPreferencesFrame& lFrame = Open(GRPKeyboardSettings);
    // Throws away what was sent before the first step.
    lSent();
    Find<tCtrlStepperBase>(QString("Stepper_%1").arg(static_cast<int>(KeyboardAttack))).SetValue(80);
    const QString lTone = lSent();
    // 90 is a note on channel 0, 3C is key 60, and 50 is 80, the loudness just set.
    EXPECT_TRUE(lTone.contains("90 3C 50")) << "middle C at the new loudness: " << lTone.toStdString();

    lFrame.ShowPage(GRPMidiDevices);
    Find<tCtrlSkinBtn>(QString("PlayButton_%1").arg(static_cast<int>(MidiOutDevicePitch))).Click();
    const QString lChords = lSent();
    // Counts the notes that begin on channels 0 to 8. A 99 is left out, as it is the percussion
    // channel, so drums cannot be mistaken for chords.
    EXPECT_GE(lChords.count(QRegularExpression("9[0-8] ")), 6) << "chords: " << lChords.toStdString();
    Find<tCtrlSkinBtn>(QString("PlayButton_%1").arg(static_cast<int>(MidiOutDevicePerc))).Click();
    const QString lDrums = lSent();
    EXPECT_TRUE(lDrums.contains("99 ")) << "drums on the percussion channel: " << lDrums.toStdString();
}

// Channel 10 in the settings is the drum channel. A pitched sound has to jump over it in both
// directions, while a drum may stop there.
TEST_F(PreferencesScreen, APitchedSoundStepsOverTheDrumChannelWhichADrumMayTake)
{
    // A MIDI output is plugged in first, since the sound bank has channels of its own and a
    // setting like KeyboardChannel is then not shown.
    fSound.Midi.SetOutputs({"Synth"});
    test::Settle();
    tPreferencesFrame& lFrame = Open(GRPProfileClap);
    // From is where the stepper starts, Key is pressed once and Taken is the value that must
    // result. So 9 goes to 11, 11 goes back to 9, and the drum goes from 9 to 10.
    struct tCase {
        tPreferenceSettingID Setting;
        int From;
        Qt::Key Key;
        int Taken;
    };
    // The arrow down raises a stepper.
    for (const tCase& lCase :
         {tCase{ClapSustainedChannel, 9, Qt::Key_Down, 11}, tCase{ClapSustainedChannel, 11, Qt::Key_Up, 9},
          tCase{ClapChannel, 9, Qt::Key_Down, 10}}) {
        SCOPED_TRACE(static_cast<int>(lCase.Setting));
        auto& lStepper = Find<tCtrlStepperBase>(QString("Stepper_%1").arg(static_cast<int>(lCase.Setting)));
        lStepper.SetValue(lCase.From);
        QTest::keyClick(&lStepper, lCase.Key);
        test::Settle();
        // The model and the stepper are both checked, as the jump must reach the display as well
        // as the stored value.
        EXPECT_EQ(lFrame.Model().GetSettingInteger(lCase.Setting), lCase.Taken);
        EXPECT_EQ(lStepper.Value(), lCase.Taken);
    }
}

// Presses the buttons of the developer page and reads the questions they ask. All are answered
// with No, so nothing has to be played.
TEST_F(PreferencesScreen, TheDeveloperPageOffersTheRecordingsAndTheSoundEffects)
{
    tPreferencesFrame& lFrame = Open(Developer);
    // Clicks, lets the events run and returns the messages of this click alone. Answers must be
    // set before it is called.
    const auto lClick = [this](tPreferenceSettingID aButton) {
        Find<tCtrlSkinBtn>(QString("Button_%1").arg(static_cast<int>(aButton))).Click();
        test::Settle();
        return test::Rig().User.TakeMessages();
    };
    EXPECT_EQ(lClick(PlayAudioRecordings), QStringList{"No Saved Audio Recordings"});
    // Four bytes are enough, as the recording is offered by its file and then declined.
    test::WriteFile(gPath.GetDefaultExportPath() + "Recording_1.wav", "RIFF");
    test::Rig().User.Answers = {mrNo};
    const QStringList lRecordings = lClick(PlayAudioRecordings);
    ASSERT_EQ(lRecordings.size(), 1);
    EXPECT_TRUE(lRecordings[0].startsWith("Play recording [1/1]?")) << lRecordings[0].toStdString();
    test::Rig().User.Answers = {mrNo, mrNo};
    EXPECT_EQ(lClick(PlaySoundEffects).size(), 2) << "the sound of a right and of a wrong answer";
    EXPECT_EQ(lFrame.Page(), Developer);
}

// Replaces the two global hooks for the message box by recorders, so the description is caught
// with its text and position instead of being shown.
TEST_F(PreferencesScreen, EachHomeCourseTellsWhatItTeaches)
{
    std::vector<tHtmlMessage> lShown;
    int lClosed = 0;
    gShowCustomMessageBoxHtml = [&lShown](const tHtmlMessage& aMessage) { lShown.push_back(aMessage); };
    gShowCustomMessageBoxHtmlCloseIfShown = [&lClosed] { ++lClosed; };
    tPreferencesFrame& lFrame = Open(HomeScreen);
    // Moved away from the corner of the desktop, so a position in screen coordinates would differ
    // from one in the window and fail below.
    fWindow.move(300, 200);
    auto* lInfo = fHost->findChild<QPushButton*>("ButtonCourseDescription_0");
    ASSERT_NE(lInfo, nullptr);
    lInfo->click();
    ASSERT_EQ(lShown.size(), 1U);
    // The box is anchored at the middle of the list's width and 144 down from its top, expressed
    // in the window's coordinates.
    const QPoint lAnchor = lFrame.DetailList().mapTo(&fWindow, QPoint(lFrame.DetailList().width() / 2, 144));
    EXPECT_EQ(lShown[0].Position, std::vector<float>({float(lAnchor.x()), float(lAnchor.y())}))
        << "in the window, wherever that stands";
    const QString lTitle = fHost->findChild<QLabel*>("LabelCourseTitle_0")->text();
    // The title is compared in its escaped form, as it stands inside HTML where a sign such as &
    // is written differently.
    EXPECT_TRUE(lShown[0].HtmlText.contains(lTitle.toHtmlEscaped())) << lShown[0].HtmlText.toStdString();
    EXPECT_NE(lTitle, "FirstSteps") << "the course's own title";
    // Opening the screen may already have called this hook, so counting starts again just before
    // the page is changed.
    lClosed = 0;
    lFrame.ShowPage(GRPOptions);
    EXPECT_EQ(lClosed, 1) << "the description goes with its page";
}

// A star at the end of a title marks the route that the sound takes now. It must move when another
// output is plugged in while the page is open.
TEST_F(PreferencesScreen, TheLatencyOfTheRouteThatPlaysNowIsMarked)
{
    tPreferencesFrame& lFrame = Open(GRPOptions);
    // Finds the row by its setting. The cast relies on a tagged row of this page being one with
    // sub controls.
    const auto lTitle = [&lFrame](tPreferenceSettingID aRoute) {
        for (tListBoxItem* lItem : lFrame.DetailList().Items())
            if (lItem->Tag() == static_cast<int>(aRoute))
                return static_cast<tListBoxItemSubControls*>(lItem)->TextLabel()->text();
        return QString();
    };
    EXPECT_TRUE(lTitle(LatencyCompensateBuiltin).endsWith(" *"));
    EXPECT_FALSE(lTitle(LatencyCompensateBluetooth).endsWith(" *"));
    // The Bluetooth output stands first in the new list. The star then leaves the built-in route
    // and goes to the Bluetooth one, with the page left open.
    fSound.Audio.SetOutputs({"Bluetooth Headphones", "Speakers"});
    test::Settle();
    EXPECT_FALSE(lTitle(LatencyCompensateBuiltin).endsWith(" *"));
    EXPECT_TRUE(lTitle(LatencyCompensateBluetooth).endsWith(" *")) << "the mark follows the output";
}

} // namespace
} // namespace velkora
