// What the exercise screen takes from the language, the settings, the user's preferences and the sound profiles, and
// the hints of its help overlay.

#include "controls/clap/Clap.h"
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "controls/meters/Microphone.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "glyphs/notation/StaffTruetype.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/buttons/InstChordQuality.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/buttons/InstSolfege.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/guitar/InstGuitar.h"
#include "instruments/managers/MngrClap.h"
#include "instruments/managers/editing/MngrTimedChordProg.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/tones/InstToneLadder.h"
#include "instruments/tones/InstToneNames.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/SkinBtnNoteTool.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/generic/StaffStyle.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"
#include "users/settings/UserSettings.h"

#include <QAction>
#include <QLabel>

namespace velkora {

namespace {

/// From this latency on, a tap's own sound would come too late to help.
constexpr int cMaxAudibleClapLatency = 50;

} // namespace

// Gives the controls their texts in the current language. `lStep` numbers the group of texts being
// set, and the handler puts its last value into the message: "Step:22" means that the text of the
// play-tonic action failed. A failure ends the load at that step: texts set before it stay, and
// the controls after it keep what they had.
void tExerciseContentsForm::DoLoadLanguage()
{
    int lStep = 0;
    try {
        lStep = 1;
        fCtrlImitationBars->SetTexts({.StrTonality = Text(text::BarsTonality),
                                      .StrFirstTone = Text(text::BarsFirstTone),
                                      .StrCountIn = Text(text::BarsCountIn),
                                      .StrGetReady = Text(text::BarsCountIn),
                                      .StrBarNumber = Text(text::BarNumber),
                                      .StrToneNumber = Text(text::ToneNumber),
                                      .StrBarCount = Text(text::BarCount),
                                      .StrToneCount = Text(text::ToneCount),
                                      .StrOneBar = Text(text::OneBar),
                                      .StrOneTone = Text(text::OneTone)});
        lStep = 20;
        fTextInstructionsHere->setText(Text(text::InstructionsHere));
        lStep = 21;
        fTextExOptionsHere->setText(gProgStr.WithFallBack({text::ExOptionsHere, text::ExerciseOptions}));
        // Runs only when both hint labels hold their new text, since the fitting concerns those
        // texts.
        FitHintTexts();
        lStep = 22;
        fActionPlayTonic->setText(Text(text::PlayTonic));
        lStep = 23;
        fActionUndo->setText(Text(text::Undo));
        lStep = 3;
        fChordQuality->SetCaption(Text(text::ChordQualityCaption));
        fMultipleChoice->SetCaption(Text(text::MultipleChoice));
        fSolfegeKeyboard->SetCaption(Text(text::SolfegeKeyboard));
        fInstToneNames->SetCaption(Text(text::InstToneNames));
        fInstToneLadder->SetCaption(Text(text::InstToneLadder));
        lStep = 4;
    } catch (const std::exception& lException) {
        // Looked up again for the message: its length and content show what the text table returns
        // for this id, and the 1 or 0 before it shows whether the label exists. Together they tell
        // a missing label from a missing text.
        const QString lText = Text(text::InstructionsHere);
        OSShowMessage(tOSMessageType::omtException,
                      OSFormat("tExerciseContentsForm.DoLoadLanguage: Step:%d failed", lStep)
                          + OSFormat(" Text_InstructionsHere:%d", fTextInstructionsHere ? 1 : 0)
                          + OSFormat(" gProgStr Id:%d Length:%d", text::InstructionsHere, int(lText.length()))
                          + " gProgStr:" + lText,
                      lException);
    }
}

// Copies the program-wide settings into the controls. It does nothing until `gSettings` exists, so
// the controls then keep the values they have.
void tExerciseContentsForm::UpdateFromSettings()
{
    if (!gSettings)
        return;
    const tFileSettingsV6& lSettings = gSettings->D;
    // Both inputs share the one delay of the `Wave` group, MIDI included. Change them together, or
    // the same exercise would react differently to the two.
    fMidiInput->SetInsertTime(lSettings.Wave.AutoInsertDelay);
    fAudioInput->SetInsertTime(lSettings.Wave.AutoInsertDelay);
    fMidiInput->SetOneNoteInput(lSettings.Midi.MidiInOneNote);
    fStaff->SetMouseControlsAccidentals(lSettings.MouseControlsAccidentals);
    fStaff->SetTimeNotationMode(lSettings.StaffTimeNotationMode);
    // Light wood selects the second image set; every other fretboard value falls to the first.
    // `gInstArtwork` is used without a null test, which is why the artwork has to be started
    // before the screen.
    fGuitar->SetFrames(lSettings.GuitarFretboard == tStringFretboard::sfLightWood ? &gInstArtwork->GuitarImages2
                                                                                  : &gInstArtwork->GuitarImages);
    fMngrClap->SetClapSoundType(lSettings.UserClapInstr);
}

// Acts on two events only. A login applies the user's preferences alone; a change of preferences
// first applies the program-wide settings again. `aStep` is a reference owned by `Guarded`, so the
// number of the step in progress is known outside the lambda.
void tExerciseContentsForm::UpdateFromUserSettings(tGUINotifyEventType aEventType)
{
    using enum tGUINotifyEventType;
    if (aEventType != gnyAfterUserLogin && aEventType != gnyPreferencesChanged)
        return;
    Guarded("tExerciseContentsForm.UpdateFromUserSettings", [&](int& aStep) {
        aStep = 1;
        if (aEventType == gnyPreferencesChanged)
            UpdateFromSettings();
        aStep = 2;
        // Preferences can change while nobody is logged in. The program-wide settings from step 1
        // are then applied already, and only the part that needs a user is left out.
        const tLoginUser* lUser = LoginUser();
        if (!lUser)
            return;
        const tUserPreferences& lPrefs = lUser->Preferences;
        aStep = 3;
        // The set holds exactly one event: with the option on, the primary click on a multiple
        // choice button evaluates the answer, otherwise the secondary click does. Both managers
        // below get the same set, so the click means the same under either of them.
        const tInstEventSet lEvaluate{lPrefs.GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate)
                                          ? tInstEvent::ieMultipleChoiceClickPrimary
                                          : tInstEvent::ieMultipleChoiceClickSecondary};
        fMngrUntimedCursor->SetMultipleChoiceEvaluateEventsStored(lEvaluate);
        fMngrTimedChordProg->SetMultipleChoiceEvaluateEventsStored(lEvaluate);
        aStep = 6;
        fStaff->SetTTFStyle(StaffStyleOf(lPrefs));
        aStep = 7;
        // Reads the style back from the staff, so it must follow the `SetTTFStyle` call above;
        // swapped, it would pass on the previous style.
        SetStaffTrueTypeStyle(fStaff->TTFStyle());
        aStep = 8;
        UpdateClapIsAudible();
        aStep = 9;
    });
}

// Without loaded profiles, guitar and piano keep the profile they have. Both receive the address
// of a profile that belongs to `gProfiles`.
void tExerciseContentsForm::UpdateGUIfromProfiles()
{
    if (!gProfiles)
        return;
    fGuitar->SetProfile(&gProfiles->Strings());
    fPiano->SetProfile(&gProfiles->Piano());
}

// A tap sounds if the user wants it and the latency allows it. With the option on, a latency of 50
// leaves the pad audible and 51 mutes it. The stored preference is not touched, so the sound
// returns at the next call after the latency has dropped.
void tExerciseContentsForm::UpdateClapIsAudible()
{
    // A device may change before anybody has logged in.
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return;
    bool lAudible = lUser->Preferences.GetOption(tUserSettingBoolean::usbCtrlClapIsAudible);
    // Without a kernel the latency counts as 0, and the preference decides alone.
    const int lLatency = gVelKernel ? gVelKernel->GetLatencyCompensate() : 0;
    if (lAudible && lLatency > cMaxAudibleClapLatency)
        lAudible = false;
    // Muted for the latency only: the pad's echo must not become the user's choice.
    const auto lOnChanged = std::exchange(fCtrlClap->OnClapIsAudibleChanged, nullptr);
    fCtrlClap->SetClapIsAudible(lAudible);
    // Put back at once, so that a change which the user makes at the pad is reported again.
    fCtrlClap->OnClapIsAudibleChanged = lOnChanged;
    // The manager is told directly, because the pad's callback was detached during the change and
    // could not pass the value on.
    fMngrClap->SetClapIsAudible(lAudible);
}

// The counterpart of `UpdateClapIsAudible`: here the value is the user's own choice, so it is
// stored as a preference. The latency is not consulted. With nobody logged in, the manager still
// follows, but nothing is remembered.
void tExerciseContentsForm::DoClapIsAudibleChanged(bool aValue)
{
    fMngrClap->SetClapIsAudible(aValue);
    if (tLoginUser* lUser = LoginUser())
        lUser->Preferences.SetOption(tUserSettingBoolean::usbCtrlClapIsAudible, aValue);
}

// Registers a hint for each control by its text id, not by its text, which is why `DoLoadLanguage`
// has no hints to renew. The controls and the note toolbar must exist before this runs.
void tExerciseContentsForm::AddHelpHints()
{
    tHelpTopics::AddRelative(fQuestionProgress, text::QuestionProgressHint, {-0.2, 0});
    tHelpTopics::Add(fMultipleChoice, text::MultipleChoiceHint, -40, 0, rpsCenter);
    if (IsSmallScreen())
        tHelpTopics::AddRelative(fCtrlImitationBars, text::BarLightsHint, {-0.2, 0});
    else
        tHelpTopics::Add(fCtrlImitationBars, text::BarLightsHint, 0, 0, rpsCenter);
    tHelpTopics::Add(fChordQuality, text::ChordQualityHint, 0, 0, rpsCenter);
    tHelpTopics::Add(fCtrlClap, text::ClapPadHint, 0, 0, rpsCenter);
    tHelpTopics::Add(fCtrlMicrophone, text::MicrophoneHint, 0, 0, rpsCenter);
    using enum tNoteToolElement;
    const std::pair<tNoteToolElement, int> cToolHints[] = {{nteClearStaff, text::ClearStaffHint},
                                                           {nteEraser, text::EraserHint},
                                                           {nteRestNoteToggle, text::RestNoteHint},
                                                           {nteFlat, text::FlatHint},
                                                           {nteTied, text::TiedHint},
                                                           {ntePlayCursorSet, text::PlayCursorSetHint},
                                                           {ntePlayCursorRewind, text::PlayCursorRewindHint}};
    // A tool for which the toolbar returns no button simply gets no hint.
    for (const auto& [lTool, lText] : cToolHints)
        if (QWidget* lButton = fNoteToolbar->GetNoteToolButton(lTool))
            tHelpTopics::Add(lButton, lText, 0, 0, rpsCenter);
}

} // namespace velkora
