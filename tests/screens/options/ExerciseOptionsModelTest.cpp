/*
 * Checks that the options of an exercise act at once on the engine, the timers, the player and the
 * user's settings, and that the panel showing them follows. The first fixture builds the kernel, a
 * form and the options model without a main window; Start selects an exercise and refills the
 * model, and the tests then click through the model and read the effect on the other side. The
 * second fixture adds the panel with its real switches and lists, which are filled from the same
 * model. Start must come before Open, and Open before Shown, because each works on what the one
 * before has set up.
 */
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/options/ExerciseSettingsFrame.h"
#include "screens/options/VMExerciseSettings.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/settings/TempoSteps.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QFileInfo>

namespace velkora {
namespace {

using enum tExerciseID;

class ExerciseOptionsModel : public test::tControlsTest {
protected:
    // The form works on the kernel's exercise list and so comes after the kernel. The form takes
    // over the settings and the profiles before the model is made.
    ExerciseOptionsModel()
    {
        gInstArtwork = std::make_unique<tInstArtwork>();
        gVelKernel = std::make_unique<tVelKernel>();
        fForm = std::make_unique<tExerciseContentsForm>(gVelKernel->Exercises());
        fForm->UpdateFromSettings();
        fForm->UpdateGUIfromProfiles();
        fModel = std::make_unique<tVMExerciseSettings>();
    }
    // Takes things down in the reverse order: the model, the form that refers to the kernel's
    // exercises, the kernel, and the artwork last. The player is emptied first, if there is one,
    // and the selection goes back to index 0 while the list still exists.
    ~ExerciseOptionsModel() override
    {
        if (gMidiPlayer)
            gMidiPlayer->ClearAll();
        List().SetSelectedIndex(0);
        fModel.reset();
        fForm.reset();
        gVelKernel.reset();
        gInstArtwork.reset();
    }

    tExerciseList& List() { return gVelKernel->Exercises(); }
    tVMExerciseSettings& Model() { return *fModel; }

    // Gives the exercise a fresh setup of its kind, so nothing from an earlier exercise in the
    // same test carries over, and then takes it out of pause. The visible options change with the
    // exercise, so fetch rows and switches after this call.
    tExcBase& Start(tExerciseID aKind)
    {
        List().SetSelectedIndex(Ordinal(aKind));
        tExcBase& lExercise = *List().Selected();
        lExercise.ResetExercise();
        lExercise.SetCustomExSetup(tExSetupBaseLegacy::CreateType(aKind));
        gVelKernel->UpdateGuiFromExSetup();
        List().SetSelectedPaused(false);
        QApplication::processEvents();
        return lExercise;
    }

    // The cast checks the kind of the row as well: a setting that exists but is a plain switch
    // fails here under its name, just as a missing one does.
    tUIEexerciseSettingSubVar& Row(tGUIExerciseSetting aSetting)
    {
        auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(Model().GetElement(aSetting));
        EXPECT_NE(lRow, nullptr) << GUIExerciseSettingName(aSetting).toStdString();
        return *lRow;
    }
    tUIEexerciseSettingBool& Switch(tGUIExerciseSetting aSetting)
    {
        auto* lRow = dynamic_cast<tUIEexerciseSettingBool*>(Model().GetElement(aSetting));
        EXPECT_NE(lRow, nullptr) << GUIExerciseSettingName(aSetting).toStdString();
        return *lRow;
    }
    /// Clicks the option of a row's list that has this value.
    void Choose(tGUIExerciseSetting aRow, int aValue)
    {
        // The value is turned into an index and then into the item's tag, since a click is
        // reported by tag. The assertion leaves this helper only; the test that called it goes on.
        tUIESubRadio& lRadio = *Row(aRow).GetSubRadio();
        const int lIndex = lRadio.GetIndexOfEnumValue(aValue);
        ASSERT_GE(lIndex, 0) << GUIExerciseSettingName(aRow).toStdString() << " has no option " << aValue;
        Model().DoRadioClicked(lRadio.GetItem(lIndex).TagValue());
    }
    int Selected(tGUIExerciseSetting aRow)
    {
        // A tag carries more than the option's value, so the value has to be extracted before it
        // can be compared with an enum.
        return tUIESubRadio::ExtractTagValue(Row(aRow).GetSubRadio()->SelectedTagValue()).Value;
    }

    // These three come before the form and the model and are ready when the constructor creates
    // the kernel. They are also destroyed after the destructor's body has taken the kernel down.
    test::tSoundRig fSound;
    test::tScopedToneLibrary fTones;
    test::tUsersRig fUsers;
    std::unique_ptr<tExerciseContentsForm> fForm;
    std::unique_ptr<tVMExerciseSettings> fModel;
};

TEST_F(ExerciseOptionsModel, TheSetsOfTheEngineMapWithoutTheirPlaceholders)
{
    // Five settings go in and three come out: lsNotSet and lsVoiceSoloing have no row in the
    // options and are dropped. The loop afterwards sends single settings to the engine's names and
    // back, which must give the same setting again.
    const tControlledSettings lSet{lsPiano, lsNotSet, lsVoiceSoloing, lsAutoAnswer, lsAutoReplayQuestionDelay};
    EXPECT_EQ(tVMExerciseSettings::FromControlledSettings(lSet),
              (tGUIExerciseSettings{xsePiano, xseAutoEvaluate, xseAutoReplayDelay}));
    for (tGUIExerciseSetting lSetting : {xsePiano, xseSilentInput, xseAutoReplayDelay, xseCountInPos, xseAutoEvaluate})
        EXPECT_EQ(tVMExerciseSettings::FromControlledSetting(tVMExerciseSettings::ToControlledSetting(lSetting)),
                  lSetting);
}

TEST_F(ExerciseOptionsModel, AutomaticNewQuestionDrivesAutoRecordingAndItsTimer)
{
    Start(excMelodyRead);
    tUIEexerciseSettingBool& lRecord = Switch(xseAutoBeginRecord);
    ASSERT_TRUE(lRecord.Visible());
    ASSERT_TRUE(lRecord.Enabled());
    tTimer& lTimer = List().ExSharedRes().AutoNewQuestionTimer();

    // The value 2 stands for always. New questions then come by themselves, so recording has to
    // begin by itself too: its switch is turned on and locked, and the delay becomes visible.
    Choose(xseAutoNewQuestion, 2);
    EXPECT_TRUE(lRecord.Checked());
    EXPECT_FALSE(lRecord.Enabled());
    EXPECT_EQ(List().Selected()->ControlSettings().AutoNewQuestionType(), tAutoNewQuestionType::anqAlways);
    EXPECT_TRUE(Row(xseAutoNewQuestion).GetSubVar(xseAutoNewQuestionDelay)->Visible());

    Model().DoIntegerClicked(xseAutoNewQuestion, xseAutoNewQuestionDelay, 3);
    // The interval is the delay in milliseconds plus one: 3 * 1000 + 1 = 3001.
    EXPECT_EQ(lTimer.Interval(), 3001);
    EXPECT_EQ(List().Selected()->ControlSettings().AutoNewQuestionDelay(), 3);

    // The timer is started by hand, so that choosing 0 has something to stop. Without this the
    // check below would pass for a timer that never ran.
    lTimer.SetEnabled(true);
    Choose(xseAutoNewQuestion, 0);
    EXPECT_TRUE(lRecord.Enabled());
    EXPECT_FALSE(lTimer.Enabled());
    EXPECT_FALSE(Row(xseAutoNewQuestion).GetSubVar(xseAutoNewQuestionDelay)->Visible());
}

TEST_F(ExerciseOptionsModel, AChangedReplayDelayGoesStraightToTheTimer)
{
    Start(excIntvalId);
    // The first setting names the row and the second the number on its extra line. The 4 seconds
    // reach the timer as 4001 ms and the user's settings as 4.
    Model().DoIntegerClicked(xseAutoReplayQuestion, xseAutoReplayDelay, 4);
    EXPECT_EQ(List().ExSharedRes().AutoRepeatQuestionTimer().Interval(), 4001);
    EXPECT_EQ(gSettings->GetControlledSettingInt(lsAutoReplayQuestionDelay, excIntvalId), 4);
}

TEST_F(ExerciseOptionsModel, TheSilentInputSwitchShowsTheOppositeOfPlayingTones)
{
    Start(excMelodyDict);
    tUIEexerciseSettingBool& lSilent = Switch(xseSilentInput);
    ASSERT_TRUE(lSilent.Visible());
    // The engine stores whether tones are played, and the switch shows the reverse. The present
    // state is read and not assumed, so the test holds for either default.
    const bool lPlays = List().Selected()->ControlSettings().GetChecked(lsPlayToneOnClick);
    EXPECT_EQ(lSilent.CheckedGUI(), !lPlays);
    Model().DoBooleanToggleClicked(xseSilentInput);
    EXPECT_EQ(List().Selected()->ControlSettings().GetChecked(lsPlayToneOnClick), !lPlays);
    EXPECT_EQ(lSilent.CheckedGUI(), lPlays);
}

TEST_F(ExerciseOptionsModel, MidiInputAndTheMicrophoneDisplaceEachOther)
{
    // Choosing the microphone asks for the wizard, for which this fixture has no handler. The
    // report about that is expected and must not fail the test.
    test::AllowReports("OnShowMicWizard not assigned");
    tExcBase& lExercise = Start(excMelodyImit);
    ASSERT_TRUE(Model().GetElement(xseMidiIn)->Visible());
    // The options of this row have GUI settings as their values, so the microphone is chosen by
    // the ordinal of xseWaveRadio.
    Choose(xseLowerScreenInstrument, Ordinal(xseWaveRadio));
    ASSERT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);

    // Turning on MIDI removes the microphone, and the piano takes its place both in the engine and
    // in the list. Choosing the microphone again below turns MIDI off, so the rule is tested in
    // both directions.
    Model().DoBooleanToggleClicked(xseMidiIn);
    EXPECT_TRUE(Switch(xseMidiIn).Checked());
    EXPECT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewPiano);
    EXPECT_EQ(Selected(xseLowerScreenInstrument), Ordinal(xsePiano));

    Choose(xseLowerScreenInstrument, Ordinal(xseWaveRadio));
    EXPECT_FALSE(Switch(xseMidiIn).Checked());
    EXPECT_FALSE(lExercise.ControlSettings().GetChecked(lsMidiIn));
    EXPECT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
}

TEST_F(ExerciseOptionsModel, JudgingClapLengthsAndTheMicrophoneDisplaceEachOther)
{
    // A microphone hears when a clap begins, not how long it is held.
    test::AllowReports("OnShowMicWizard not assigned");
    tExcBase& lExercise = Start(excRhythmImit);
    ASSERT_TRUE(Model().GetElement(xseEvaluateLength)->Visible());
    Choose(xseLowerScreenInstrument, Ordinal(xseWaveRadio));
    ASSERT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);

    Model().DoBooleanToggleClicked(xseEvaluateLength);
    EXPECT_TRUE(Switch(xseEvaluateLength).Checked());
    EXPECT_TRUE(lExercise.ControlSettings().GetChecked(lsEvaluateLength));
    // Which instrument takes over is left open here; what counts is that the microphone is neither
    // set nor shown as chosen, and that recording has stopped.
    EXPECT_NE(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
    EXPECT_NE(Selected(xseLowerScreenInstrument), Ordinal(xseWaveRadio));
    EXPECT_FALSE(gAudioInput->IsRecording());

    Choose(xseLowerScreenInstrument, Ordinal(xseWaveRadio));
    EXPECT_FALSE(Switch(xseEvaluateLength).Checked());
    EXPECT_FALSE(lExercise.ControlSettings().GetChecked(lsEvaluateLength));
    EXPECT_EQ(lExercise.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
}

TEST_F(ExerciseOptionsModel, AKeyboardAnswersChordsOnAFreshInstallationWhileReadingStartsWithTheMicrophone)
{
    test::AllowReports("OnShowMicWizard not assigned");
    // No option is touched in this test, so what it reads are the defaults of a new user. Chords
    // begin with MIDI on, while melody reading begins with the microphone and therefore with MIDI
    // off.
    Start(excChordId);
    EXPECT_TRUE(Switch(xseMidiIn).Visible());
    EXPECT_TRUE(Switch(xseMidiIn).Enabled());
    EXPECT_TRUE(Switch(xseMidiIn).Checked());

    tExcBase& lReading = Start(excMelodyRead);
    EXPECT_EQ(lReading.ControlSettings().LowerInstrument(), tVisibleElement::ewMicrophone);
    EXPECT_EQ(Selected(xseLowerScreenInstrument), Ordinal(xseWaveRadio));
    EXPECT_FALSE(Switch(xseMidiIn).Checked());
}

TEST_F(ExerciseOptionsModel, TempoMetronomeAndCountInActAtOnceAndSurviveARestart)
{
    Start(excMelodyDict);
    // Adding 7 to the present tempo makes sure that the value changes, whatever the default is. It
    // must arrive in the exercise and in the player without any further step.
    const int lTempo = Row(xseTempo).GetSubInteger()->Value();
    Model().DoIntegerClicked(xseTempo, xseTempo, lTempo + 7);
    EXPECT_EQ(List().Selected()->GetTempo(false), lTempo + 7);
    EXPECT_EQ(gMidiPlayer->GetTempo(true), lTempo + 7);

    Choose(xseMetronome, Ordinal(tMetronomeClickTypeFileV6::mcAll));
    EXPECT_EQ(gMidiPlayer->MetronomeClickType(), tMetronomeClickTypeFileV6::mcAll);

    // The count-in is set to the opposite of what it was, and its bars are visible exactly when it
    // is on.
    const bool lCountIn = List().Selected()->ControlSettings().GetChecked(lsPlayCountIn);
    Model().SetCheckedElement(Row(xsePlayCountIn), !lCountIn, true);
    EXPECT_EQ(List().Selected()->ControlSettings().GetChecked(lsPlayCountIn), !lCountIn);
    EXPECT_EQ(Row(xsePlayCountIn).GetSubVar(xseCountInBars)->Visible(), !lCountIn);

    // This writes the changed values. It has to come before the restart, after which the settings
    // are read as a new session finds them.
    Model().CheckValuesChanged();
    fUsers.Restart();
    EXPECT_EQ(gSettings->GetControlledSettingInt(lsMetronome, excMelodyDict),
              Ordinal(tMetronomeClickTypeFileV6::mcAll));
    EXPECT_EQ(gSettings->GetControlledSettingBool(lsPlayCountIn, excMelodyDict), !lCountIn);
}

TEST_F(ExerciseOptionsModel, ClosingWithoutAChangeWritesNothingAndAChangeSavesOnce)
{
    Start(excIntvalId);
    const QString lSettings = gPath.GetSettingFile();
    // The file may or may not exist at this point, so the test compares with what was there before
    // and doesn't demand that it is absent.
    const bool lExisted = QFileInfo::exists(lSettings);
    Model().CheckValuesChanged();
    EXPECT_EQ(QFileInfo::exists(lSettings), lExisted);

    Model().DoBooleanToggleClicked(xseShowFirstTone);
    EXPECT_TRUE(Model().ValuesChanged());
    // Saving also clears the mark for changed values, so a second close would have nothing to
    // write.
    Model().CheckValuesChanged();
    EXPECT_FALSE(Model().ValuesChanged());
    EXPECT_TRUE(QFileInfo::exists(lSettings));
}

TEST_F(ExerciseOptionsModel, SettingsThatTheLessonForcesShowDisabled)
{
    tExcBase& lExercise = Start(excIntvalId);
    lExercise.ControlSettings().SetEnabled(lsPlayFirstTone, false);
    lExercise.ControlSettings().SetChecked(lsPlayFirstTone, true);
    // The lock and the value were set on the engine's side, and the model shows them only after
    // this call has taken them over.
    Model().DoSetEnabledCheckedElements(&lExercise.ControlSettings());
    EXPECT_FALSE(Switch(xsePlayFirstTone).Enabled());
    EXPECT_TRUE(Switch(xsePlayFirstTone).Checked());

    Model().DoTempForceValue(lsShowFirstTone, true, false);
    EXPECT_FALSE(Switch(xseShowFirstTone).Enabled());
    // The second argument turns the forcing on or off. Once it is off, the switch goes back to
    // what the exercise itself allows, which needn't be enabled.
    Model().DoTempForceValue(lsShowFirstTone, false, false);
    EXPECT_EQ(Switch(xseShowFirstTone).Enabled(), lExercise.ControlSettings().GetEnabled(lsShowFirstTone));
}

/// The exercise screen with the options slid in at its right, as the main window shows them.
class ExerciseOptionsPanel : public ExerciseOptionsModel {
protected:
    ExerciseOptionsPanel()
    {
        fWindow.resize(972, 643);
        test::UseBackdrop(fWindow);
        // A widget is hidden when its parent changes, so it has to be shown again further down.
        // The window doesn't own the layout for good; the destructor takes it back.
        fForm->LayoutMain().setParent(&fWindow);
        fForm->LayoutMain().setGeometry(0, 50, 972, 593);
        fForm->LayoutMain().setEnabled(true);
        fForm->LayoutMain().show();
        fHost = new QWidget(&fWindow);
        // The host covers the right 350 of 972 pixels, from x = 622, and starts below the upper 50
        // like the form: 643 - 50 = 593.
        fHost->setGeometry(972 - 350, 50, 350, 593);
        // Without this a child widget doesn't paint its palette's window colour, and the form
        // would show through.
        fHost->setAutoFillBackground(true);
        QPalette lPalette = fHost->palette();
        // As the main window's slide-in, which is opaque.
        lPalette.setColor(QPalette::Window, QColor::fromRgba(0xFF000000));
        fHost->setPalette(lPalette);
        test::ShowActive(fWindow);
    }
    // The layout is detached here because fWindow is destroyed before the base class takes down
    // the form, and a window deletes its children. The form would then delete the layout a second
    // time. The frame goes first, while its list still has a living host.
    ~ExerciseOptionsPanel() override
    {
        fFrame.reset();
        fForm->LayoutMain().setParent(nullptr);
    }

    // The frame is made once and refilled on every call, so after another Start a new Open shows
    // the rows of that exercise. References to rows should be fetched again afterwards.
    tExerciseSettingsFrame& Open()
    {
        if (!fFrame)
            fFrame = std::make_unique<tExerciseSettingsFrame>(Model());
        fFrame->ListBox().setParent(fHost);
        fFrame->ListBox().setGeometry(fHost->rect());
        fFrame->ListBox().show();
        fFrame->Refill();
        test::Settle();
        return *fFrame;
    }
    tListBoxItemExSetting& Shown(tGUIExerciseSetting aSetting)
    {
        tListBoxItemExSetting* lRow = fFrame->Row(aSetting);
        EXPECT_NE(lRow, nullptr) << GUIExerciseSettingName(aSetting).toStdString();
        return *lRow;
    }

    QWidget fWindow;
    // Owned by fWindow as its child, so it is not deleted separately.
    QWidget* fHost = nullptr;
    std::unique_ptr<tExerciseSettingsFrame> fFrame;
};

TEST_F(ExerciseOptionsPanel, ShowsTheSectionsWithTheMetronomeFirstAndLooksFinished)
{
    Start(excMelodyDict);
    tExerciseSettingsFrame& lFrame = Open();
    const tListBox& lList = lFrame.ListBox();
    ASSERT_GT(lList.Count(), 4);
    // Headers have a negative tag and may be without text. The rows of settings have their setting
    // as the tag and must have a text, which the loop below checks for the whole list.
    EXPECT_EQ(lList.Item(0).Tag(), -1);
    EXPECT_EQ(lList.Item(0).Height(), 20) << "the metronome's header has no title";
    EXPECT_TRUE(lList.Item(0).Text().isEmpty());
    EXPECT_EQ(Shown(xseTempo).Height(), 30);
    for (const tListBoxItem* lItem : lList.Items()) {
        EXPECT_TRUE(lItem->Tag() < 0 || !lItem->Text().isEmpty()) << "row " << lItem->Tag();
    }
    test::SavePicture(fWindow, "screens/options-melody-dictation");

    Start(excChordId);
    Open();
    test::SavePicture(fWindow, "screens/options-chord-identification");
}

TEST_F(ExerciseOptionsPanel, ALanguageFileWithoutTheTitlesOpensTheOptionsWithoutComplaint)
{
    // An empty file is still a language that loads, but it supplies no texts. The panel has to
    // show its rows all the same and must not report anything.
    test::WriteFile(gPath.GetTempFolder() + "Sparse.lan", QByteArray());
    ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetTempFolder(), "Sparse"));
    Start(excMelodyDict);
    const tListBox& lList = Open().ListBox();
    EXPECT_GT(lList.Count(), 4);
    EXPECT_TRUE(test::TakeReports().isEmpty());
}

TEST_F(ExerciseOptionsPanel, ControlsActAtOnceAndTheEditedStepperKeepsItsValue)
{
    tExcBase& lExercise = Start(excIntvalId);
    Open();
    tListBoxItemExSetting& lReplay = Shown(xseAutoReplayQuestion);
    ASSERT_NE(lReplay.Switch(), nullptr);
    // The test works from either default: the row ends up in the opposite state, and its height
    // and stepper are judged by that.
    const bool lWasOn = lReplay.Switch()->IsChecked();
    lReplay.Switch()->Click();
    EXPECT_EQ(lExercise.ControlSettings().GetChecked(lsAutoReplayQuestion), !lWasOn);
    // Lets the row's change of height run to its end. A switched-on row has its own 30 and another
    // 30 for the delay's line, 60 together.
    test::Advance(250);
    EXPECT_EQ(lReplay.Height(), lWasOn ? 30 : 60);
    if (!lWasOn)
        test::SavePicture(fWindow, "screens/options-replay-delay");
    if (!lWasOn)
        test::SavePicture(fWindow, "screens/options-replay-delay-x2", 2);
    ASSERT_EQ(lReplay.SubItems().size(), 1U);
    // Visibility is asked relative to the row, so the answer doesn't depend on whether the row
    // itself is scrolled into view or hidden.
    EXPECT_EQ(lReplay.SubItems()[0].Stepper->isVisibleTo(lReplay.Widget()), !lWasOn);

    tListBoxItemExSetting& lTempo = Shown(xseSpeed);
    ASSERT_NE(lTempo.ComboBox(), nullptr);
    // Picks an entry other than the present one, since choosing the same entry again would change
    // nothing. The entry must then match the model's choice and the tempo of the player.
    const int lIndex = lTempo.ComboBox()->ItemIndex() == 0 ? 1 : 0;
    lTempo.ComboBox()->SetItemIndex(lIndex);
    EXPECT_EQ(tUIESubRadio::ExtractTagValue(lTempo.ComboBox()->GetSelectedID()).Value, Selected(xseSpeed));
    EXPECT_EQ(gMidiPlayer->GetTempo(true), EnumToTempo(static_cast<tTempoEnum>(Selected(xseSpeed))));
}

TEST_F(ExerciseOptionsPanel, ADisabledListShowsEveryOptionAndAnEnabledOneOnlyTheChoosable)
{
    tExcBase& lExercise = Start(excChordId);
    Open();
    tUIESubRadio& lRadio = *Row(xseNoteArticulation).GetSubRadio();
    tListBoxItemExSetting& lRow = Shown(xseNoteArticulation);
    // Counts the options that are both visible and enabled, which is what an enabled list offers.
    // When the row is locked the list holds all of them, so the forced value can be shown even if
    // the user couldn't have chosen it.
    int lChoosable = 0;
    for (int lIndex = 0; lIndex < lRadio.Count(); ++lIndex)
        lChoosable += lRadio.GetItem(lIndex).Visible() && lRadio.GetItem(lIndex).Enabled() ? 1 : 0;
    EXPECT_EQ(lRow.ComboBox()->ItemCount(), lChoosable);

    lExercise.ControlSettings().SetEnabled(lsNoteArticulation, false);
    Model().DoSetEnabledCheckedElements(&lExercise.ControlSettings());
    EXPECT_FALSE(lRow.ComboBox()->isEnabled());
    EXPECT_EQ(lRow.ComboBox()->ItemCount(), lRadio.Count());
}

TEST_F(ExerciseOptionsPanel, AListOnAnExtraLineTakesTheRoomBesideItsLabel)
{
    Start(excRhythmImit);
    Open();
    tListBoxItemExSetting& lRow = Shown(xsePlayCountIn);
    // Takes the first extra line that has a list; lines with other controls have a null pointer
    // there.
    const auto lLine = std::ranges::find_if(lRow.SubItems(), [](const auto& aItem) { return aItem.ComboBox; });
    ASSERT_NE(lLine, lRow.SubItems().end());
    ASSERT_TRUE(lLine->ComboBox->isVisibleTo(lRow.Widget()));
    // The label must be at least as wide as its text needs, and the list must begin no more than
    // 12 pixels to its right. Both choices are then measured against the list, so neither is cut
    // whichever is selected.
    EXPECT_GE(lLine->Text->width(), lLine->Text->sizeHint().width()) << "the label is whole";
    EXPECT_LE(lLine->ComboBox->x() - lLine->Text->geometry().right(), 12);
    for (const QString& lChoice : {Text(text::CountInEachQuestion), Text(text::CountInQuestionAndAnswer)})
        EXPECT_TRUE(lLine->ComboBox->Fits(lChoice)) << lChoice.toStdString();
}

} // namespace
} // namespace velkora
