/*
 * Moves one user's settings between the structs and XML, with the same code for loading and
 * saving. `tFileSettingsV6::Transfer` opens a named group for most parts and hands it to a helper,
 * and the `tXmlFields` it was given decides the direction. The element names and keys are the file
 * format: after a renaming, stored values are no longer found and those already in the object
 * stay. A caller that wants defaults for what is absent must therefore start from a fresh object.
 */
#include "users/settings/FileSettings.h"

#include "sound/midi/MidiMessage.h"
#include "sound/profiles/Profiles.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

using enum tSoundProfileID;

// The limits take effect on reading only. A number outside them is dropped, not clamped: a stored
// channel equal to `cMidiChannelCount` leaves the channel that the object already had.
void TransferSound(const tXmlFields& aXml, tInstrumentSoundV6& aSound)
{
    aXml.Field("channel", aSound.Channel, 0, cMidiChannelCount - 1);
    aXml.Field("instrument", aSound.Instrument, 0, cMaxMidiValue);
    aXml.Field("attack", aSound.Attack, 0, cMaxMidiValue);
    aXml.Field("tone", aSound.Tone, 0, cMaxMidiNote);
    aXml.Field("bank", aSound.Bank, 0, cPercussionBank);
}

void TransferMidi(const tXmlFields& aXml, tMidiSettings& aMidi)
{
    TransferSound(aXml.Group("piano"), aMidi.Piano);
    TransferSound(aXml.Group("strings"), aMidi.Guitar);
    TransferSound(aXml.Group("metronome"), aMidi.Metro);
    TransferSound(aXml.Group("firstBeat"), aMidi.Metro1beat);
    TransferSound(aXml.Group("clap"), aMidi.RhythmInstr[0]);
    TransferSound(aXml.Group("sustainedClap"), aMidi.RhythmInstr[1]);
    // Keyed by name, so a reordering of `cStringGroups` keeps each program with its instrument.
    // The remote messages below are keyed by position, so their enumeration must keep its order.
    for (int lIndex = 0; const tSoundProfileID lGroup : tMidiSettings::cStringGroups)
        aXml.Group("stringGroup", cSoundProfileNames.Name(lGroup))
            .Field("instrument", aMidi.StringGroupInstruments[lIndex++], 0, cMaxMidiValue);
    for (int lIndex = 0; tMidiInRemoteMessage & lMessage : aMidi.MidiInRemoteMessages)
        aXml.Group("remote", QString::number(lIndex++)).Field("data", lMessage.Data);
    aXml.Field("oneNote", aMidi.MidiInOneNote);
    aXml.Field("allowProgramChange", aMidi.AllowProgramChange);
}

void TransferWave(const tXmlFields& aXml, tWaveSettings& aWave)
{
    aXml.Field("volume", aWave.VolumeOut, 0, 100);
    aXml.Field("clapSensitivity", aWave.RhythmSensitiv, 0, 6);
    aXml.Field("insertDelay", aWave.AutoInsertDelay, 0, 60'000);
    aXml.Field("soundEffects", aWave.SoundEffectsEnabled);
}

void TransferOptions(const tXmlFields& aXml, tExerciseOptions& aOptions)
{
    for (const tControlledSetting lSetting : cAllControlledSettings) {
        const char* lName = cControlledSettingNames.Names[Ordinal(lSetting)];
        // `aOptions[lSetting]` inserts a 0 for a setting that is not there, and that 0 would count
        // as the student's choice instead of the default. So a setting gets past this test only if
        // the map has it or, on reading, the file does.
        if (aOptions.contains(lSetting) || (aXml.IsReading() && aXml.Node().child(lName)))
            aXml.Field(lName, aOptions[lSetting]);
    }
}

void TransferWindow(const tXmlFields& aXml, tWindowPosition& aWindow)
{
    constexpr int cFar = 100'000;
    aXml.Field("left", aWindow.Bounds.Left, -cFar, cFar);
    aXml.Field("top", aWindow.Bounds.Top, -cFar, cFar);
    aXml.Field("right", aWindow.Bounds.Right, -cFar, cFar);
    aXml.Field("bottom", aWindow.Bounds.Bottom, -cFar, cFar);
    aXml.Field("maximized", aWindow.Maximized);
}

void TransferTeacherView(const tXmlFields& aXml, tTeacherViewSettings& aView)
{
    aXml.Field("class", aView.SelectedClassID);
    aXml.Field("daysBack", aView.DaysBack);
    aXml.Field("customRange", aView.UsesCustomDateRange);
    aXml.Field("from", aView.CustomFromDate);
    aXml.Field("to", aView.CustomToDate);
}

} // namespace

void tWindowPosition::KeepWithin(int aWidth, int aHeight)
{
    if (!IsSet() || aWidth < 1 || aHeight < 1)
        return;
    // Shrinking comes first, since it keeps the upper limits below from falling under 0, which
    // `std::clamp` does not allow. On a desktop 1920 wide, a window 800 wide at left 1800 moves to
    // 1120, and one 2500 wide becomes 1920 wide at 0.
    const int lWidth = std::min(Bounds.Width(), aWidth);
    const int lHeight = std::min(Bounds.Height(), aHeight);
    Bounds = tRect::FromSize(std::clamp(Bounds.Left, 0, aWidth - lWidth), std::clamp(Bounds.Top, 0, aHeight - lHeight),
                             lWidth, lHeight);
}

tMidiSettings::tMidiSettings()
    : Piano(tProfiles::GetDefaultProfileValues(spPiano))
    , Guitar(tProfiles::GetDefaultProfileValues(spGuitar))
    , Metro(tProfiles::GetDefaultProfileValues(spMetronome))
    , Metro1beat(tProfiles::GetDefaultProfileValues(spMetronomeBeat))
    , RhythmInstr{tProfiles::GetDefaultProfileValues(spClap), tProfiles::GetDefaultProfileValues(spClapSustained)}
{
    std::ranges::transform(cStringGroups, StringGroupInstruments.begin(),
                           [](tSoundProfileID aID) { return tProfiles::GetDefaultProfileValues(aID).Instrument; });
    // They take any channel but are not enabled, so `Matches` answers false until `SetEnabled` or
    // a stored word turns them on.
    for (tMidiInRemoteMessage& lMessage : MidiInRemoteMessages)
        lMessage.SetAnyChannel(true);
}

void tFileSettingsV6::Transfer(const tXmlFields& aXml)
{
    TransferMidi(aXml.Group("midi"), Midi);
    TransferWave(aXml.Group("wave"), Wave);
    aXml.Field("primaryIsStrings", PrimaryProfileIsStrings);
    aXml.Field("transposition", TransposingInstrument, -48, 48);
    aXml.Field("metronomeSpeed", MetronomeSpeed, 1, 1000);
    // The last argument is the highest ordinal accepted on reading. An enumerator appended to the
    // type needs it raised here, or its stored value is ignored.
    aXml.Field("clickType", MetronomeClickType, tMetronomeClickTypeFileV6::mcV6UserChosen);
    aXml.Field("clapSound", UserClapInstr, tUserClapInstr::ciNone);

    aXml.Field("tuning", GuitarTuningSelection, tStringScheme::stCustom);
    aXml.Field("customStrings", GuitarCustomStringTones);
    aXml.Field("customOctaveLower", GuitarCustomPlayOctaveLower);
    aXml.Field("guitarOptions", GuitarOptions, tGuitarSettingOption::goLeftHanded);
    aXml.Field("fretboard", GuitarFretboard, tStringFretboard::sfLightWood);

    aXml.Field("noteSpacing", StaffTimeNotationMode, tStaffTimeNotationMode::tnFixedSpace);
    aXml.Field("mouseAccidentals", MouseControlsAccidentals);
    aXml.Field("autoShowRhythm", AutoShowRhythm);
    // An exercise without an element gives null nodes for both groups, so its maps stay as they
    // are, which in a new object means the defaults.
    for (const tExerciseID lKind : cAllExercises) {
        const tXmlFields lExercise = aXml.Group("exercise", cExerciseShortNames.Name(lKind));
        TransferOptions(lExercise.Group("flags"), ExerciseFlags[lKind]);
        TransferOptions(lExercise.Group("values"), ExerciseValues[lKind]);
    }

    for (int lIndex = 0; tWindowPosition & lWindow : WindowPositions)
        TransferWindow(aXml.Group("window", QString::number(lIndex++)), lWindow);
    for (int lIndex = 0; QString & lFile : RecentFiles)
        aXml.Group("recentFile", QString::number(lIndex++)).Field("path", lFile);
    aXml.Field("setupFolder", ExSetupDir);
    aXml.Field("courseFolder", CourseDir);
    TransferTeacherView(aXml.Group("teacherView"), TeacherView);
    aXml.Field("dateAndDuration", DateAndDurationSum);
}

} // namespace velkora
