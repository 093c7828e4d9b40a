/*
 * Moves a user's preferences between the settings file, gSettings and the live objects that act on
 * them. Loading fills gSettings and then pushes its values out to the tone library, the MIDI and
 * audio devices and the instrument profiles. Saving gathers the live values back into gSettings
 * before writing the file. Both work for the login user and do nothing without one. The two
 * profile methods are counterparts, so a field added to one usually needs its line in the other.
 */
#include "controls/base/ScreenScale.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/time/Clock.h"
#include "foundation/time/DateTime.h"
#include "kernel/Kernel.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/audio/AudioOutput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/profiles/ProfileString.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"

#include <QDir>

namespace velkora {

void tVelKernel::LoadUserSettings()
{
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        return;
    // A throw in this block skips its remaining steps, and the defaults then replace whatever had
    // been read so far. The file has to be read first, because the steps after it work on what it
    // put into gSettings.
    const bool lSettingsRead = Guarded(omtException, "tVelKernel.LoadUserSettings: Error loading settings\n", [&] {
        gSettings->LoadFromFile(lUser->UserID());
        fRecentFiles.LoadFromSettings();
        KeepWindowsOnScreen();
        if (fExerciseScreen)
            fExerciseScreen->UpdateFromSettings();
        // A folder that no longer exists falls back to the documents folder. The replacement goes
        // into gSettings, so the next save keeps it.
        if (!QDir(gSettings->D.ExSetupDir).exists())
            gSettings->D.ExSetupDir = OSGetDocumentsFolder();
        if (!QDir(gSettings->D.CourseDir).exists())
            gSettings->D.CourseDir = OSGetDocumentsFolder();
    });
    if (!lSettingsRead)
        gSettings->ResetToDefault();
    fSettingsUserID = lUser->UserID();
    // The exercises' time of today belongs to the user whose settings were saved with it.
    if (fExercises)
        for (const tExerciseID lKind : EnumRange(tExerciseID::excChordId, cLastExerciseID))
            if (tExcBase* lExercise = fExercises->Item(lKind))
                lExercise->Stats().ResetTodaysDurationSum();
    LoadLoginUserLanguage();
    lUser->CourseMode.UpdateCourseIDs();
    if (gToneLibrary) {
        gToneLibrary->LoadFromFile(gPath.GetChordFile());
        // An older library whose ids were renumbered: the presets keep their ids, which is worth a warning only.
        if (gToneLibrary->UpgradedIdMap())
            Fail("_WARNINTERNAL_tVelKernel.LoadUserSettings: Remapping not implemented in new presets class");
        if (gCourseCache)
            gCourseCache->MergeToneDefinitions();
    }
    lUser->CustomExPresets().PostProcessPresetLoad();
    // A device error leaves the loaded settings in force but ends this block: if choosing a MIDI
    // device throws, the profiles and the audio volume are not updated.
    Guarded("Error setting devices", [&] {
        if (gMidi && gClientSettings) {
            gMidi->Input().SetUserChosenDevice(gClientSettings->MidiInDeviceName);
            gMidi->Output().SetUserChosenPitchDevice(gClientSettings->MidiOutPitchDeviceName);
            gMidi->Output().SetUserChosenPercussionDevice(gClientSettings->MidiOutPercussionDeviceName);
        }
        if (gProfiles)
            UpdateProfilesFromSettings(*gSettings);
        if (gAudioOutput) {
            if (gClientSettings)
                gAudioOutput->SetOutputDeviceName(gClientSettings->AudioOutputDeviceName);
            gAudioOutput->SetVolume(gSettings->D.Wave.VolumeOut);
        }
        if (gAudioInput) {
            if (gClientSettings)
                gAudioInput->SetUserChosenDeviceName(gClientSettings->AudioInputDeviceName);
            gAudioInput->RhythmDetect.SetClapSensitivity(gSettings->D.Wave.RhythmSensitiv);
        }
    });
}

bool tVelKernel::SaveUserSettings()
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser || !gSettings)
        return false;
    if (gToneLibrary && gToneLibrary->IsChanged())
        gToneLibrary->SaveToFile(gPath.GetChordFile());
    // The steps from here on write into gSettings, so they have to come before SaveToFile.
    fRecentFiles.SaveToSettings();
    gSettings->D.DateAndDurationSum = Today() + CalculateTotalDuration();
    if (gProfiles)
        UpdateSettingsFromProfiles(*gSettings);
    if (gAudioOutput)
        gSettings->D.Wave.VolumeOut = gAudioOutput->Volume();
    return gSettings->SaveToFile(lUser->UserID());
}

tDateTime tVelKernel::CalculateTotalDuration() const
{
    // With 10 minutes in gTodaysDurationBefore and two exercises at 5 and 3, the result is 18. If
    // an exercise throws, the sum reached so far is returned.
    tDateTime lSum = gTodaysDurationBefore;
    if (!fExercises)
        return lSum;
    Guarded("tVelKernel.CalculateTotalDuration", [&] {
        for (const tExerciseID lKind : EnumRange(tExerciseID::excChordId, cLastExerciseID))
            if (const tExcBase* lExercise = fExercises->Item(lKind))
                lSum += lExercise->Stats().GetTodaysDurationSum();
    });
    return lSum;
}

void tVelKernel::KeepWindowsOnScreen()
{
    // The size is empty when its width or height is zero or less; the saved positions are then
    // left alone rather than fitted into nothing.
    const QSize lDesktop = gScreenScale.DesktopSizeScaled();
    if (lDesktop.isEmpty())
        return;
    for (tWindowPosition& lPosition : gSettings->D.WindowPositions)
        lPosition.KeepWithin(lDesktop.width(), lDesktop.height());
}

// Uses gProfiles unchecked, so the caller makes sure that it exists.
void tVelKernel::UpdateProfilesFromSettings(tUserSettings& aSettings)
{
    const tFileSettingsV6& lD = aSettings.D;
    gProfiles->SetStringsProfile(lD.GuitarTuningSelection);
    gProfiles->Piano().SetAsInstrumentSoundV6(lD.Midi.Piano);
    gProfiles->UpdateStringsProfile(lD.Midi.Guitar);
    gProfiles->Metronome().SetAsInstrumentSoundV6(lD.Midi.Metro);
    gProfiles->MetronomeFirstBeat().SetAsInstrumentSoundV6(lD.Midi.Metro1beat);
    gProfiles->ClapShort().SetAsInstrumentSoundV6(lD.Midi.RhythmInstr[0]);
    gProfiles->ClapSustained().SetAsInstrumentSoundV6(lD.Midi.RhythmInstr[1]);
    // The chords always sound as the piano, on a channel of their own.
    gProfiles->Chords().SetAsInstrumentSoundV6(lD.Midi.Piano);
    // Instrument and channel are set after the piano's sound has been applied, so that they
    // override what it brought along.
    gProfiles->Chords().SetInstrument(0);
    gProfiles->Chords().SetChannel(gProfiles->GetAvailableMidichannel());
    // The two arrays run in parallel: a profile whose id equals cStringGroups[1] gets
    // StringGroupInstruments[1]. Saving pairs them in the same way, so their order must stay in
    // step.
    for (const auto& lProfile : gProfiles->Items())
        for (std::size_t lIndex = 0; lIndex < tMidiSettings::cStringGroups.size(); ++lIndex)
            if (lProfile->ProfileID() == tMidiSettings::cStringGroups[lIndex])
                lProfile->SetInstrument(lD.Midi.StringGroupInstruments[lIndex]);
    gProfiles->SetLeftHanded(lD.GuitarOptions.Contains(tGuitarSettingOption::goLeftHanded));
    tProfileStringCustom& lCustom = gProfiles->Custom();
    if (!lD.GuitarCustomStringTones.empty()) {
        // The number of strings is set first, so that each index tuned below exists. An empty list
        // leaves the custom profile as it was.
        lCustom.SetNumberOfStrings(static_cast<int>(lD.GuitarCustomStringTones.size()));
        for (int lString = 0; lString < static_cast<int>(lD.GuitarCustomStringTones.size()); ++lString)
            lCustom.SetStringTuning(lString, lD.GuitarCustomStringTones[static_cast<std::size_t>(lString)]);
    }
    // An octave is 12 semitones. Saving turns exactly -12 back into true and any other value into
    // false.
    lCustom.SetSoundTransposition(lD.GuitarCustomPlayOctaveLower ? -12 : 0);
    gProfiles->SetPrimary(lD.PrimaryProfileIsStrings ? static_cast<tProfile&>(gProfiles->Strings())
                                                     : gProfiles->Piano());
    if (fExerciseScreen)
        fExerciseScreen->UpdateGUIfromProfiles();
    gProfiles->SetSoundTransposition(lD.TransposingInstrument);
}

// The primary profile and the transposing instrument are not read back, so aSettings keeps the
// values it has for them. The chords have no field, as loading derives them from the piano.
void tVelKernel::UpdateSettingsFromProfiles(tUserSettings& aSettings)
{
    tFileSettingsV6& lD = aSettings.D;
    lD.GuitarTuningSelection = gProfiles->Strings().StringScheme();
    lD.Midi.Piano = gProfiles->Piano().AsInstrumentSoundV6();
    lD.Midi.Guitar = gProfiles->Strings().AsInstrumentSoundV6();
    lD.Midi.Metro = gProfiles->Metronome().AsInstrumentSoundV6();
    lD.Midi.Metro1beat = gProfiles->MetronomeFirstBeat().AsInstrumentSoundV6();
    lD.Midi.RhythmInstr[0] = gProfiles->ClapShort().AsInstrumentSoundV6();
    lD.Midi.RhythmInstr[1] = gProfiles->ClapSustained().AsInstrumentSoundV6();
    for (const auto& lProfile : gProfiles->Items())
        for (std::size_t lIndex = 0; lIndex < tMidiSettings::cStringGroups.size(); ++lIndex)
            if (lProfile->ProfileID() == tMidiSettings::cStringGroups[lIndex])
                lD.Midi.StringGroupInstruments[lIndex] = lProfile->Instrument();
    lD.GuitarOptions.Set(tGuitarSettingOption::goLeftHanded, gProfiles->LeftHanded());
    const tProfileStringCustom& lCustom = gProfiles->Custom();
    // Without the clearing, a second save with six strings would store twelve tones, and the next
    // load would set up twelve strings.
    lD.GuitarCustomStringTones.clear();
    for (int lString = 0; lString < lCustom.NumberOfStrings(); ++lString)
        lD.GuitarCustomStringTones.push_back(lCustom.GetStringTuning(lString));
    lD.GuitarCustomPlayOctaveLower = lCustom.SoundTransposition() == -12;
}

} // namespace velkora
