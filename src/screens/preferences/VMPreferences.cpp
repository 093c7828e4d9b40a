/*
 * Keeps working copies of the user's details, the sound and staff settings, the latency values and
 * the two chosen profiles, and lets callers read and change them by setting id. PrepareToShow
 * fills the copies and must run before the accessors mean anything; SaveApplyChanges later
 * compares them with the live objects, writes back what differs and notifies. Some choices skip
 * the copies: devices open at once, remote mappings are passed on as they change, and developer
 * values live in their own store. The tables and range tests at the top sort an id into its family
 * before the switches handle the single settings.
 */
#include "screens/preferences/VMPreferences.h"

#include "cloud/site/UpdateCheck.h"
#include "courses/catalogue/CourseCache.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/Desktop.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "kernel/Kernel.h"
#include "music/keys/TonesNaming.h"
#include "screens/TextIds.h"
#include "setup/model/ToneRange.h"
#include "sound/audio/AudioFiles.h"
#include "sound/audio/AudioOutput.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiOut.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/ProfileString.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"
#include "users/settings/CommonFiles.h"
#include "users/texts/EnumString.h"

#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>

#include <array>

namespace velkora {

namespace {

using enum tPreferenceSettingID;

// Messages carry the number of the id, not its name, so DeveloperUseDX appears as 203.
QString SettingName(tPreferenceSettingID aSetting)
{
    return QString::number(static_cast<int>(aSetting));
}

/// The names of the General MIDI percussion keys, from key 27.
constexpr std::array<const char*, 61> cPercussionNames{
    "High Q",          "Slap",           "Scratch Push",       "Scratch Pull",  "Sticks",         "Square Click",
    "Metronome Click", "Metronome Bell", "Acoustic Bass Drum", "Bass Drum 1",   "Side Stick",     "Acoustic Snare",
    "Hand Clap",       "Electric Snare", "Low Floor Tom",      "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat",
    "Low Tom",         "Open Hi-Hat",    "Low-Mid Tom",        "Hi-Mid Tom",    "Crash Cymbal 1", "High Tom",
    "Ride Cymbal 1",   "Chinese Cymbal", "Ride Bell",          "Tambourine",    "Splash Cymbal",  "Cowbell",
    "Crash Cymbal 2",  "Vibraslap",      "Ride Cymbal 2",      "Hi Bongo",      "Low Bongo",      "Mute Hi Conga",
    "Open Hi Conga",   "Low Conga",      "High Timbale",       "Low Timbale",   "High Agogo",     "Low Agogo",
    "Cabasa",          "Maracas",        "Short Whistle",      "Long Whistle",  "Short Guiro",    "Long Guiro",
    "Claves",          "Hi Wood Block",  "Low Wood Block",     "Mute Cuica",    "Open Cuica",     "Mute Triangle",
    "Open Triangle",   "Shaker",         "Jingle Bell",        "Bell Tree",     "Castanets",      "Mute Surdo",
    "Open Surdo"};
// With 61 names the table covers keys 27 to 87. Key 38 lies at index 38 - 27 = 11, which is
// "Acoustic Snare".
constexpr int cFirstPercussionKey = 27;

// Says which field of a sound record a setting edits. An instrument lands in the program or, for a
// drum, in the key.
enum class tSoundPart : std::uint8_t { spInstrument, spAttack, spChannel };

// Ties one setting id to the profile whose sound it edits and to the field of that sound.
struct tSoundSetting {
    tPreferenceSettingID Setting;
    tSoundProfileID Profile;
    tSoundPart Part;
};
// A sound setting is known by being in this table, so a new one works in the getters, the setters
// and the titles once it is entered here. The fingerboard rows carry spGuitar as a mark, which
// SettingIDToProfileID replaces by the chosen strings. The first beat of the metronome has no
// channel entry.
constexpr tSoundSetting cSoundSettings[] = {
    {KeyboardInstrument, tSoundProfileID::spPiano, tSoundPart::spInstrument},
    {KeyboardAttack, tSoundProfileID::spPiano, tSoundPart::spAttack},
    {KeyboardChannel, tSoundProfileID::spPiano, tSoundPart::spChannel},
    {FingerboardInstrument, tSoundProfileID::spGuitar, tSoundPart::spInstrument},
    {FingerboardAttack, tSoundProfileID::spGuitar, tSoundPart::spAttack},
    {FingerboardChannel, tSoundProfileID::spGuitar, tSoundPart::spChannel},
    {MetronomeInstrument, tSoundProfileID::spMetronome, tSoundPart::spInstrument},
    {MetronomeAttack, tSoundProfileID::spMetronome, tSoundPart::spAttack},
    {MetronomeChannel, tSoundProfileID::spMetronome, tSoundPart::spChannel},
    {Metronome1beatInstrument, tSoundProfileID::spMetronomeBeat, tSoundPart::spInstrument},
    {Metronome1beatAttack, tSoundProfileID::spMetronomeBeat, tSoundPart::spAttack},
    {ClapInstrument, tSoundProfileID::spClap, tSoundPart::spInstrument},
    {ClapAttack, tSoundProfileID::spClap, tSoundPart::spAttack},
    {ClapChannel, tSoundProfileID::spClap, tSoundPart::spChannel},
    {ClapSustainedInstrument, tSoundProfileID::spClapSustained, tSoundPart::spInstrument},
    {ClapSustainedAttack, tSoundProfileID::spClapSustained, tSoundPart::spAttack},
    {ClapSustainedChannel, tSoundProfileID::spClapSustained, tSoundPart::spChannel},
};

// Null means that the id is no sound setting, and callers use that as their test. The pointer
// leads into a constant table, so it stays valid.
const tSoundSetting* FindSound(tPreferenceSettingID aSetting)
{
    for (const tSoundSetting& lSound : cSoundSettings)
        if (lSound.Setting == aSetting)
            return &lSound;
    return nullptr;
}

// Remote ids lie in consecutive groups of four, one group for each message type. The distance from
// this first id therefore gives both the group and the part within it, without a table.
constexpr tPreferenceSettingID cFirstRemote = RemoteNewQuestion;
constexpr int cRemoteGroupSize = 4;
constexpr int cRemoteGroups = 7;
// The arithmetic on remote ids needs exactly 4 * 7 = 28 consecutive values. An id added inside the
// range stops the build here; a swapped order inside a group would not.
static_assert(Ordinal(RemoteInsertToneNumber) - Ordinal(cFirstRemote) + 1 == cRemoteGroupSize * cRemoteGroups);
// Pins both ends of the developer ids, since cDeveloperSettings is read by the distance from the
// first.
static_assert(Ordinal(DeveloperUseDX) == 203 && Ordinal(LatencyCompensateInputAudio) == 234);

/// The parts of a remote group, in the order of their values.
enum class tRemotePart : std::uint8_t { rpSwitch, rpChannel, rpType, rpNumber };

// Must be asked before RemoteType, RemotePart or RemoteEntry, which calculate from the id without
// a test of their own.
bool IsRemote(tPreferenceSettingID aSetting)
{
    return aSetting >= cFirstRemote && aSetting <= RemoteInsertToneNumber;
}

// The whole division picks the group: an id 9 places after the first gives 9 / 4 = 2, the third
// message type.
tMidiInRemoteMessageType RemoteType(tPreferenceSettingID aSetting)
{
    return static_cast<tMidiInRemoteMessageType>((Ordinal(aSetting) - Ordinal(cFirstRemote)) / cRemoteGroupSize);
}

// The remainder picks the part: an id 9 places after the first gives 9 % 4 = 1, which is
// rpChannel.
tRemotePart RemotePart(tPreferenceSettingID aSetting)
{
    return static_cast<tRemotePart>((Ordinal(aSetting) - Ordinal(cFirstRemote)) % cRemoteGroupSize);
}

// The reverse of RemoteType and RemotePart: type 2 and rpChannel give 2 * 4 + 1 = 9 places after
// the first id.
tPreferenceSettingID RemoteSetting(tMidiInRemoteMessageType aType, tRemotePart aPart)
{
    return static_cast<tPreferenceSettingID>(Ordinal(cFirstRemote) + Ordinal(aType) * cRemoteGroupSize
                                             + Ordinal(aPart));
}

// Text ids read by the ordinal of the message type, so the order must follow
// tMidiInRemoteMessageType. They are not consecutive and cannot be calculated.
constexpr int cRemoteTitles[cRemoteGroups] = {205, 191, 192, 193, 194, 208, 195};

/// The developer setting behind each value from `DeveloperUseDX`; the audio switches interleave differently there.
constexpr tDeveloperSettingID cDeveloperSettings[] = {
    dsiUseDX,
    dsiUseDXInDX9Mode,
    dsiUseDXSoftware,
    dsiUseDirect2D,
    dsiUseGDIPlusClearType,
    dsiUseGPUCanvas,
    dsiUseMetal,
    dsiUseVulkan,
    dsiUseSkia,
    dsiUseSkiaRaster,
    dsiAskSaveRecording,
    dsiShowRhythmTiming,
    dsiShowNoteVelocity,
    dsiShowToneNaming,
    dsiAudioSamplerate48000,
    dsiAudioLowLatencyInput,
    dsiAudioFormatFloatInput,
    dsiAudioFormatStereoInput,
    dsiAudioBufferSizeSmallInput,
    dsiAudioSRCQualityFastInput,
    dsiAudioSharingExclusiveInput,
    dsiAudioLowLatencyOutput,
    dsiAudioFormatFloatOutput,
    dsiAudioFormatStereoOutput,
    dsiAudioBufferSizeSmallOutput,
    dsiAudioSRCQualityFastOutput,
    dsiAudioSharingExclusiveOutput,
    dsiLatencyCompensateInputKeyboard,
    dsiLatencyCompensateInputMouse,
    dsiLatencyCompensateInputTouch,
    dsiLatencyCompensateInputMidi,
    dsiLatencyCompensateInputAudio,
};
// One entry for each id, 234 - 203 + 1 = 32. This guards the count alone; the order of the entries
// has to be kept by hand, or a switch would change some other developer setting.
static_assert(std::size(cDeveloperSettings) == Ordinal(LatencyCompensateInputAudio) - Ordinal(DeveloperUseDX) + 1);

// Covers switches and numbers alike; IsDeveloperNumber tells the two apart.
bool IsDeveloper(tPreferenceSettingID aSetting)
{
    return aSetting >= DeveloperUseDX && aSetting <= LatencyCompensateInputAudio;
}

// The last part of the developer range holds numbers and the part before it switches. The bool
// accessors leave these ids out, and the integer accessors take no other developer ids.
bool IsDeveloperNumber(tPreferenceSettingID aSetting)
{
    return aSetting >= LatencyCompensateInputKeyboard && aSetting <= LatencyCompensateInputAudio;
}

// An id outside the range is caught by Check and gives dsiNone, so the table below is not read
// beyond its ends.
tDeveloperSettingID SettingIDToDeveloperSettingsID(tPreferenceSettingID aSetting)
{
    if (!Check(IsDeveloper(aSetting),
               "_WARNINTERNAL_tVMPreferences.SettingIDToDeveloperSettingsID: Unsupported SettingID:%s",
               SettingName(aSetting)))
        return dsiNone;
    // DeveloperUseDX, 203, reads entry 0 and LatencyCompensateInputAudio, 234, reads entry 31.
    return cDeveloperSettings[Ordinal(aSetting) - Ordinal(DeveloperUseDX)];
}

/// The settings whose switch runs an action when it is set.
constexpr tPreferenceSettingID cButtons[] = {
    MidiOutDevicePitch, MidiOutDevicePerc,   ShowMicWizard,         RequestMicPermission,  PlayAudioRecordings,
    PlaySoundEffects,   SendFeedbackEmail,   ResetSettings,         DeleteResults,         RepairResults,
    ClearCloudCache,    ClearDynamicContent, ManualCheckForUpdates, ResetDeveloperSettings};

// A button has no stored value: it reads as false, and setting it to true runs its action. The two
// MIDI output ids are buttons as well as lists, as their switch plays an example while their list
// chooses the device.
bool IsButton(tPreferenceSettingID aSetting)
{
    return std::ranges::find(cButtons, aSetting) != std::end(cButtons);
}

// An empty result means that the id is no latency route, which the title and the integer accessors
// use as their test. The developer ids with similar names are a different family and do not match
// here.
std::optional<tLatencyCompensateType> LatencyRoute(tPreferenceSettingID aSetting)
{
    if (aSetting == LatencyCompensateBuiltin)
        return tLatencyCompensateType::lctBuiltin;
    if (aSetting == LatencyCompensateBluetooth)
        return tLatencyCompensateType::lctBluetooth;
    return std::nullopt;
}

// Relies on the order of tSoundProfileID: a string instrument added outside the span from spGuitar
// to spCustomString would be treated like the piano.
bool IsStringProfile(tSoundProfileID aProfile)
{
    return aProfile >= tSoundProfileID::spGuitar && aProfile <= tSoundProfileID::spCustomString;
}

// Null while there is no MIDI object. The helpers below then answer as if the program's own sound
// bank played.
tMidiOutList* MidiOutputs()
{
    return gMidi ? &gMidi->Output() : nullptr;
}

/// The sound bank of the program plays the role, or nothing can say otherwise.
bool IsDefaultSoundBank(tMidiOutDevice aRole)
{
    // With no output for the role the answer is true, so AllowShowSetting hides the channel rows
    // and the drum list keeps to the General MIDI keys.
    const tMidiOutList* lOutputs = MidiOutputs();
    const tMidiOutPtr lDevice = lOutputs ? lOutputs->DeviceByTag(aRole) : nullptr;
    return !lDevice || lDevice->IsDefaultSoundFont();
}

// Asks for a sound font of whatever origin, where IsDefaultSoundBank asks for the program's own. A
// missing output counts as a sound bank here too.
bool IsSoundBank(tMidiOutDevice aRole)
{
    const tMidiOutList* lOutputs = MidiOutputs();
    const tMidiOutPtr lDevice = lOutputs ? lOutputs->DeviceByTag(aRole) : nullptr;
    return !lDevice || lDevice->IsSoundFont();
}

// Names the device that really plays the role, which may differ from the one the user asked for.
// SetStringListOption compares the two to notice a fallback.
QString DeviceNameOf(tMidiOutDevice aRole)
{
    const tMidiOutList* lOutputs = MidiOutputs();
    const tMidiOutPtr lDevice = lOutputs ? lOutputs->DeviceByTag(aRole) : nullptr;
    return lDevice ? lDevice->DeviceName() : QString();
}

/// The role of the output that plays the sound of a sound setting.
tMidiOutDevice RoleOfSound(tPreferenceSettingID aSetting)
{
    // The sustained clap is left to the default on purpose of this mapping: it is a pitched sound,
    // like those of the keyboard and the fingerboard.
    switch (aSetting) {
    case MetronomeInstrument:
    case MetronomeAttack:
    case MetronomeChannel:
    case Metronome1beatInstrument:
    case Metronome1beatAttack:
    case ClapInstrument:
    case ClapAttack:
    case ClapChannel: return tMidiOutDevice::modPercussion;
    default: return tMidiOutDevice::modPitch;
    }
}

/// A tone with its octave in plain text, where lists and summaries draw no flat glyph.
QString PlainToneName(int aTone)
{
    // Turns "E{b}4" into "Eb4". Without gTonesNaming the result is empty, and the list of remote
    // tones then shows the bare number.
    return gTonesNaming ? gTonesNaming->GetStdToneNameWoctave(aTone).replace("{b}", "b") : QString();
}

// Finds the present choice by its text. Without a match aSelectedIndex keeps what the caller put
// there, so it has to be set to -1 first; among equal names the last one wins.
std::vector<tPreferenceOption> WithSelection(std::vector<tPreferenceOption> aList, const QString& aCurrent,
                                             int& aSelectedIndex)
{
    for (std::size_t lIndex = 0; lIndex < aList.size(); ++lIndex)
        if (aList[lIndex].Text == aCurrent)
            aSelectedIndex = static_cast<int>(lIndex);
    return aList;
}

// The value of an option is its place in the list. Devices are chosen by their text, so that place
// is not needed to find them again.
std::vector<tPreferenceOption> NamesList(const QStringList& aNames)
{
    std::vector<tPreferenceOption> lList;
    for (int lIndex = 0; lIndex < aNames.size(); ++lIndex)
        lList.push_back({aNames[lIndex], lIndex});
    return lList;
}

/// A language as its speakers name it, "American English" for the file "English_US".
QString LanguageCaption(const QString& aFileName)
{
    // The file name gives a language code, and Qt gives the name that belongs to the code. When
    // either step yields nothing, the file name itself is shown with spaces for its underscores.
    const QString lCode = tLanguagesBase::LangNameToLangCode(aFileName);
    const QString lName = lCode.isEmpty() ? QString() : QLocale(lCode).nativeLanguageName();
    if (lName.isEmpty())
        return QString(aFileName).replace('_', ' ');
    // Qt gives some names in lower case, such as "français", which would look odd at the start of
    // a list entry.
    return lName.left(1).toUpper() + lName.mid(1);
}

} // namespace

// Both copies exist from construction on, so the accessors use fUser and fSettings without testing
// for null. fProfile is a scratch profile, refilled before each test sound that uses it.
tVMPreferences::tVMPreferences()
    : fUser(std::make_unique<tUserInfo>(-1))
    , fSettings(std::make_unique<tUserSettings>())
{
    fProfile.SetCaption("pref");
}

tVMPreferences::~tVMPreferences() = default;

// The callers here ask FindSound first. An id outside the table fails the check and gives spNone.
tSoundProfileID tVMPreferences::SettingIDToProfileID(tPreferenceSettingID aSetting) const
{
    const tSoundSetting* lSound = FindSound(aSetting);
    if (!Check(lSound, "_WARNINTERNAL_tVMPreferences.SettingIDToProfile: SettingID:%s not in cSoundProfileSettings",
               SettingName(aSetting)))
        return tSoundProfileID::spNone;
    // The fingerboard plays the strings that are chosen now.
    if (lSound->Profile == tSoundProfileID::spGuitar)
        return fStringsProfileID;
    return lSound->Profile;
}

// Keys outside 27 to 87 give an empty text, which GetMidiInstrumentList takes as "no name known".
// Key 42 reads index 15, "Closed Hi-Hat".
QString tVMPreferences::PercussionKeyName(int aKey)
{
    const int lIndex = aKey - cFirstPercussionKey;
    return lIndex >= 0 && lIndex < static_cast<int>(cPercussionNames.size()) ? QString(cPercussionNames[lIndex])
                                                                             : QString();
}

// A message type beyond the seven groups would lead to an id of another family, so it is stopped
// here and gives None.
tPreferenceSettingID tVMPreferences::MidiInRemoteMessageTypeToSettingsId(tMidiInRemoteMessageType aType)
{
    if (!Check(Ordinal(aType) < cRemoteGroups,
               "_WARNINTERNAL_tVMPreferences.MidiInRemoteMessageTypeToSettingsId: Unsupported MessageType:%d",
               Ordinal(aType)))
        return None;
    // The switch is the first part of a group, so its id stands for the whole group: type 3 gives
    // the id 12 places after the first.
    return RemoteSetting(aType, tRemotePart::rpSwitch);
}

QString tVMPreferences::MidiInRemoteMessageTypeToSettingsIdTitleStr(tMidiInRemoteMessageType aType)
{
    return GetSettingIDTitleStr(MidiInRemoteMessageTypeToSettingsId(aType));
}

// The order is MIDI input, pitch output, percussion output, microphone. A part whose object is
// missing stays empty. The result is compared as a whole, first taken in PrepareToShow and again
// in SaveApplyChanges.
std::array<QString, 4> tVMPreferences::ChosenDevices()
{
    std::array<QString, 4> lNames;
    if (gMidi)
        lNames = {gMidi->Input().UserChosenDevice(), gMidi->Output().UserChosenPitchDevice(),
                  gMidi->Output().UserChosenPercussionDevice(), QString()};
    if (gAudioInput)
        lNames[3] = gAudioInput->UserChosenDeviceName();
    return lNames;
}

// Fills the working copies from the live objects. The settings have to be copied before the
// profiles are set at the end, because SetPrimaryProfileID writes into fSettings and the copy
// would overwrite that.
void tVMPreferences::PrepareToShow()
{
    fResumeExercise = false;
    if (gVelKernel && gVelKernel->Exercises().Selected()) {
        // Only an exercise that ran goes on afterwards: not one under an introduction, a finish or the setup.
        fResumeExercise = gVelKernel->Exercises().SelectedState() == tExerciseState::esSelectedActive;
        // The state is read before this call, since pausing may change it. The selected exercise
        // is paused whatever its state; whether it goes on later depends on fResumeExercise alone.
        gVelKernel->Exercises().SetSelectedPaused(true);
    }
    // Without a logged-in user the copy keeps what it had, and SaveApplyChanges finds no user to
    // write it to.
    if (const tLoginUser* lUser = LoginUser())
        fUser->AssignSettings(*lUser);
    if (gSettings) {
        // The profiles hold sounds of their own, so they are brought into the live settings before
        // the copy is taken. Otherwise saving would put older sounds back into the profiles.
        if (gVelKernel && gProfiles)
            gVelKernel->UpdateSettingsFromProfiles(*gSettings);
        *fSettings = *gSettings;
    }
    for (const tLatencyCompensateType lRoute :
         {tLatencyCompensateType::lctBuiltin, tLatencyCompensateType::lctBluetooth})
        fLatencyCompensate[lRoute] = gClientSettings ? gClientSettings->GetLatencyCompensate(lRoute) : 0;
    // Remembers the choices at the start, as device changes take effect at once and would leave
    // nothing to compare with later.
    fDevicesOnShow = ChosenDevices();
    if (gProfiles) {
        // With aApply false the tuning and the transposition that were just copied stay as they
        // are. Applying here would replace the user's own values merely by opening the screen.
        SetPrimaryProfileID(gProfiles->Primary().ProfileID(), false);
        SetStringsProfileID(gProfiles->Strings().ProfileID(), false);
    }
}

// Serves two purposes: an aIndex of -100 asks for the title of the setting, and another index asks
// for the text of that option.
QString tVMPreferences::GetSettingIDTitleStr(tPreferenceSettingID aSetting, int aIndex)
{
    // The mark has to lie outside the usable indexes. Transposition runs from -26 to 12, so -1 or
    // 0 could not mean "no index".
    if (aIndex != -100) {
        switch (aSetting) {
        case VocalRange: return tEnumString::ToneRangeOption(static_cast<tToneRangeOption>(aIndex));
        // 0 and below give the first font name and values above 0 the second, in line with
        // SetSettingInteger, which switches the jazz font on for values above 0.
        case StaffJazzFont: return gProgStr.Str(aIndex <= 0 ? 197 : 198);
        case StaffNoteSpacing: return tEnumString::NoteSpacing(static_cast<tStaffTimeNotationMode>(aIndex));
        case TransposingInstrument:
            return gTonesNaming ? gTonesNaming->GetTransposingInstrumentText(aIndex) : QString();
        case PrimaryProfile: {
            const tProfile* lProfile =
                gProfiles ? gProfiles->GetProfile(static_cast<tSoundProfileID>(aIndex)) : nullptr;
            return lProfile ? lProfile->Caption() : QString();
        }
        case FingerboardColor: return tEnumString::StringFretboard(static_cast<tStringFretboard>(aIndex));
        // A setting without option texts gives an empty text here and does not go on to its title.
        default: return {};
        }
    }
    // The families are handled before the switch below, which does not list their ids and would
    // return an empty title for them.
    if (IsRemote(aSetting)) {
        switch (RemotePart(aSetting)) {
        case tRemotePart::rpSwitch: return gProgStr.Str(cRemoteTitles[Ordinal(RemoteType(aSetting))]);
        case tRemotePart::rpChannel: return gProgStr.Str(4705) + gProgStr.GetColon();
        case tRemotePart::rpType: return gProgStr.Str(4706) + gProgStr.GetColon();
        case tRemotePart::rpNumber: return gProgStr.Str(4707) + gProgStr.GetColon();
        }
    }
    if (IsDeveloper(aSetting)) {
        const QString lName = tDeveloperSettings::DisplayName(SettingIDToDeveloperSettingsID(aSetting));
        // These names get the same added text that titles the built-in latency route below.
        if (IsDeveloperNumber(aSetting))
            return lName + " - " + gProgStr.Str(157);
        if (aSetting == AudioFormatFloatOutput || aSetting == AudioFormatStereoOutput)
            return lName + " - warning!";
        return lName;
    }
    if (const tSoundSetting* lSound = FindSound(aSetting)) {
        switch (lSound->Part) {
        case tSoundPart::spInstrument: return gProgStr.Str(4745);
        case tSoundPart::spAttack: return gProgStr.StrNoColon(132);
        case tSoundPart::spChannel: return gProgStr.StrNoColon(120);
        }
    }
    if (const std::optional<tLatencyCompensateType> lRoute = LatencyRoute(aSetting)) {
        // The route that plays now is marked.
        const bool lInUse = gVelKernel && gVelKernel->GetLatencyCompensateType() == *lRoute;
        return gProgStr.Str(aSetting == LatencyCompensateBuiltin ? 157 : 158) + (lInUse ? " *" : "");
    }
    switch (aSetting) {
    case VocalRange: return gProgStr.Str(1735);
    case GRPStaff: return gProgStr.Str(4760);
    case StaffMouseAccidentals: return gProgStr.Str(3445);
    case TransposingInstrument: return gProgStr.Str(162);
    case HomeScreen: return gProgStr.Str(4770);
    case ResumeTrainingMode: return gProgStr.Str(4773);
    case GRPOptions: return gProgStr.Str(912);
    case MultipleChoiceEvaluate: return gProgStr.Str(4756);
    case SoundEffects: return gProgStr.Str(175);
    case AutoInsertToneDelay: return gProgStr.Str(187);
    case Language: return gProgStr.Str(76);
    case AltCloudURL: return gProgStr.Str(4784);
    case PrimaryProfile: return gProgStr.Str(4741);
    case GRPKeyboardSettings: return gProgStr.Str(4744);
    case GRPFingerboardSettings: return gProgStr.Str(4750);
    case StringProfile: return gProgStr.Str(4751);
    case FingerboardColor: return gProgStr.Str(4715);
    case FingerboardLefthanded: return gProgStr.Str(3750);
    case GRPProfileMetronome: return gProgStr.StrNoColon(115);
    case GRPProfileClap: return gProgStr.StrNoColon(110);
    case GRPMidiDevices: return gProgStr.Str(139);
    case MidiOutDevicePitch: return gProgStr.Str(148);
    case MidiOutDevicePerc: return gProgStr.Str(149);
    case MidiOutProgChange: return gProgStr.Str(126);
    case MidiInDevice:
    case AudioInDevice:
    case AudioOutDevice: return gProgStr.Str(156);
    case MidiInSingleToneInput: return gProgStr.StrNoColon(142);
    case GRPAudio: return gProgStr.Str(174);
    case AudioBuffersize: return gProgStr.Str(4731);
    // The scope is written out because this class has a method of the same name, which would hide
    // the enumerator inside its member functions. The same holds for the other qualified cases.
    case tPreferenceSettingID::ShowMicWizard: return gProgStr.Str(5601);
    case tPreferenceSettingID::RequestMicPermission: return gProgStr.Str(560);
    case PlayAudioRecordings: return "Play Saved Audio Recordings";
    case PlaySoundEffects: return "Play Audio Sound Effects";
    case GRPRemoteControl: return gProgStr.Str(5153);
    case SendFeedback: return gProgStr.Str(5095);
    case SendFeedbackEmail: return gProgStr.Str(5096);
    case GRPResetApp: return gProgStr.Str(4820);
    case tPreferenceSettingID::ResetSettings:
    case tPreferenceSettingID::ResetDeveloperSettings: return gProgStr.Str(4822);
    case tPreferenceSettingID::DeleteResults: return gProgStr.Str(26);
    case tPreferenceSettingID::RepairResults: return gProgStr.Str(5044);
    case tPreferenceSettingID::ClearCloudCache: return gProgStr.Str(4832);
    case tPreferenceSettingID::ClearDynamicContent: return gProgStr.Str(4860);
    case About: return gProgStr.Str(85);
    case ManualCheckForUpdates: return gProgStr.Str(4915) + "...";
    case AutoCheckForUpdates: return gProgStr.Str(5055);
    case AutoDownloadUpdates: return gProgStr.Str(5056);
    case Developer: return gProgStr.Str(4838);
    default: return {};
    }
}

// Gives the short text of the present value. It reads the working copies for most of the settings,
// so an edit shows before it is saved, while the device names come from the open devices.
QString tVMPreferences::GetSettingIDSettingStr(tPreferenceSettingID aSetting) const
{
    // What a sound sounds like: a program of the pitch output, or a drum key.
    const auto lInstrumentText = [this](tSoundProfileID aProfile, tMidiOutDevice aRole) {
        // The record itself tells a drum from a pitched sound: a drum is named by its key, a
        // pitched sound by its program.
        const tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(aProfile);
        if (!lRecord.IsPercussive())
            return tMidiOut::InstrumentNameByProgram(lRecord.Instrument);
        if (IsDefaultSoundBank(aRole))
            return PercussionKeyName(lRecord.Tone);
        return OSFormat("%d - %s", lRecord.Tone, PercussionKeyName(lRecord.Tone));
    };
    // Instrument settings are not in the switch below and have to be caught here. Attack and
    // channel settings pass on and end in its empty default.
    if (const tSoundSetting* lSound = FindSound(aSetting); lSound && lSound->Part == tSoundPart::spInstrument)
        return lInstrumentText(SettingIDToProfileID(aSetting), RoleOfSound(aSetting));
    switch (aSetting) {
    case VocalRange: {
        const tToneRangeOption lRange = fUser->Voice.VoiceRange;
        const QString lName = tEnumString::ToneRangeOption(lRange);
        // A custom range adds its lowest tone, highest tone and clef behind the name. Without
        // gTonesNaming the tones cannot be named, so the name stands alone.
        if (lRange != tToneRangeOption::trCustom || !gTonesNaming)
            return lName;
        return OSFormat("%s: %s - %s (%s)", lName, PlainToneName(fUser->Voice.CustomRange.Lo),
                        PlainToneName(fUser->Voice.CustomRange.Hi), tEnumString::ClefSetting(fUser->Voice.CustomClef));
    }
    // A group has no value of its own and shows that of one setting inside it; for the staff this
    // is the font.
    case GRPStaff: return GetSettingIDTitleStr(StaffJazzFont, GetSettingInteger(StaffJazzFont));
    case TransposingInstrument:
        return GetSettingIDTitleStr(TransposingInstrument, GetSettingInteger(TransposingInstrument));
    case Language: return fUser->Preferences.Language;
    case PrimaryProfile: return GetSettingIDTitleStr(PrimaryProfile, Ordinal(fPrimaryProfileID));
    case GRPKeyboardSettings: return lInstrumentText(tSoundProfileID::spPiano, tMidiOutDevice::modPitch);
    case GRPFingerboardSettings: return lInstrumentText(fStringsProfileID, tMidiOutDevice::modPitch);
    case GRPProfileMetronome: return lInstrumentText(tSoundProfileID::spMetronome, tMidiOutDevice::modPercussion);
    case GRPProfileClap: return lInstrumentText(tSoundProfileID::spClap, tMidiOutDevice::modPercussion);
    case StringProfile: {
        const tProfile* lProfile = gProfiles ? gProfiles->GetProfile(fStringsProfileID) : nullptr;
        return lProfile ? lProfile->Caption() : QString();
    }
    case FingerboardColor: return GetSettingIDTitleStr(FingerboardColor, GetSettingInteger(FingerboardColor));
    case GRPMidiDevices: return DeviceNameOf(tMidiOutDevice::modPitch);
    case GRPAudio: return gAudioInput ? gAudioInput->DeviceName() : QString();
    default: return {};
    }
}

// The families are tested first and the single settings after them. An id that has no switch is
// reported by Fail and reads as false.
bool tVMPreferences::GetSettingBool(tPreferenceSettingID aSetting) const
{
    const tFileSettingsV6& D = fSettings->D;
    const tUserPreferences& lPreferences = fUser->Preferences;
    if (IsRemote(aSetting) && RemotePart(aSetting) == tRemotePart::rpSwitch)
        return RemoteEntry(aSetting).GetEnabled();
    // The developer numbers are left out here and would end in the Fail below, because their
    // values are read with GetSettingInteger.
    if (IsDeveloper(aSetting) && !IsDeveloperNumber(aSetting))
        return gDeveloperSettings.GetSettingBool(SettingIDToDeveloperSettingsID(aSetting));
    if (IsButton(aSetting))
        return false;
    switch (aSetting) {
    case StaffJazzFont: return lPreferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle);
    case StaffMouseAccidentals: return D.MouseControlsAccidentals;
    case ResumeTrainingMode: return lPreferences.GetOption(tUserSettingBoolean::usbResumeTrainingMode);
    case MultipleChoiceEvaluate: return lPreferences.GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate);
    case SoundEffects: return D.Wave.SoundEffectsEnabled;
    // Asks the common file instead of the working copies, so SetSettingBool can compare a new
    // value with what is really stored.
    case AltCloudURL: return tFileCommonV7().GetOption(tCommonOptionFileV6::coUseAltCloudURL);
    case FingerboardLefthanded: return D.GuitarOptions.Contains(tGuitarSettingOption::goLeftHanded);
    case MidiOutProgChange: return D.Midi.AllowProgramChange;
    case MidiInSingleToneInput: return D.Midi.MidiInOneNote;
    case AutoCheckForUpdates: return fUser->HasOption(tUserOption::uoAutoCheckForUpdates);
    case AutoDownloadUpdates: return fUser->HasOption(tUserOption::uoAutoDownloadUpdates);
    default:
        Fail("_WARNINTERNAL_tVMPreferences.GetSettingBool: Unsupported SettingID:%s", SettingName(aSetting));
        return false;
    }
}

// The single settings below change the working copies and wait for SaveApplyChanges, apart from
// AltCloudURL. Remote switches, developer switches and buttons act right away and return early.
void tVMPreferences::SetSettingBool(tPreferenceSettingID aSetting, bool aValue)
{
    tFileSettingsV6& D = fSettings->D;
    tUserPreferences& lPreferences = fUser->Preferences;
    if (IsRemote(aSetting) && RemotePart(aSetting) == tRemotePart::rpSwitch) {
        RemoteEntry(aSetting).SetEnabled(aValue);
        RemoteEntryChanged();
        return;
    }
    if (IsDeveloper(aSetting) && !IsDeveloperNumber(aSetting)) {
        gDeveloperSettings.SetSettingBool(SettingIDToDeveloperSettingsID(aSetting), aValue);
        return;
    }
    if (IsButton(aSetting)) {
        // The wish to rebuild the page is dropped here. A caller that has to react to it uses
        // FunctionButtonClick itself. Setting a button to false does nothing.
        bool lRebuild = false;
        if (aValue)
            FunctionButtonClick(aSetting, lRebuild);
        return;
    }
    switch (aSetting) {
    case StaffJazzFont: lPreferences.SetOption(tUserSettingBoolean::usbStaffJazzStyle, aValue); break;
    case StaffMouseAccidentals: D.MouseControlsAccidentals = aValue; break;
    case ResumeTrainingMode: lPreferences.SetOption(tUserSettingBoolean::usbResumeTrainingMode, aValue); break;
    case MultipleChoiceEvaluate: lPreferences.SetOption(tUserSettingBoolean::usbMultiChoiceEvaluate, aValue); break;
    case SoundEffects: D.Wave.SoundEffectsEnabled = aValue; break;
    case AltCloudURL:
        // Belongs to the installation, so it is written at once.
        if (GetSettingBool(AltCloudURL) != aValue) {
            tFileCommonV7().SetOption(tCommonOptionFileV6::coUseAltCloudURL, aValue);
            // Keeps the running program in step with the stored option, which would otherwise be
            // known to the file alone.
            gContactInfo.InsideFirewallChina = aValue;
        }
        break;
    case FingerboardLefthanded: D.GuitarOptions.Set(tGuitarSettingOption::goLeftHanded, aValue); break;
    case MidiOutProgChange: D.Midi.AllowProgramChange = aValue; break;
    case MidiInSingleToneInput: D.Midi.MidiInOneNote = aValue; break;
    case AutoCheckForUpdates: fUser->SetOption(tUserOption::uoAutoCheckForUpdates, aValue); break;
    case AutoDownloadUpdates: fUser->SetOption(tUserOption::uoAutoDownloadUpdates, aValue); break;
    default: Fail("_WARNINTERNAL_tVMPreferences.SetSettingBool: Unsupported SettingID:%s", SettingName(aSetting));
    }
}

// Turns stored values into those the rows show: channels count from 1, enum values are given as
// ordinals and switches as 0 or 1.
int tVMPreferences::GetSettingInteger(tPreferenceSettingID aSetting) const
{
    const tFileSettingsV6& D = fSettings->D;
    if (const tSoundSetting* lSound = FindSound(aSetting)) {
        const tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(SettingIDToProfileID(aSetting));
        switch (lSound->Part) {
        // A drum keeps its choice in Tone and a pitched sound in Instrument, so one setting id
        // serves both kinds.
        case tSoundPart::spInstrument: return lRecord.IsPercussive() ? lRecord.Tone : lRecord.Instrument;
        case tSoundPart::spAttack: return lRecord.Attack;
        // Stored channels run from 0 to 15 and are shown as 1 to 16, so a stored 9 reads as 10.
        case tSoundPart::spChannel: return lRecord.Channel + 1;
        }
    }
    if (IsRemote(aSetting)) {
        const tMidiInRemoteMessage& lEntry = RemoteEntry(aSetting);
        switch (RemotePart(aSetting)) {
        case tRemotePart::rpSwitch: return lEntry.GetEnabled() ? 1 : 0;
        // 0 means that the mapping takes messages on any channel. The shift by one keeps this
        // apart from the first channel, which is stored as 0 and reads as 1.
        case tRemotePart::rpChannel: return lEntry.GetAnyChannel() ? 0 : lEntry.GetChannel() + 1;
        case tRemotePart::rpType: return Ordinal(lEntry.GetMessageType());
        case tRemotePart::rpNumber: return lEntry.GetNumber();
        }
    }
    // Developer numbers come straight from gDeveloperSettings; the two latency routes below have a
    // working copy in fLatencyCompensate.
    if (IsDeveloperNumber(aSetting))
        return gDeveloperSettings.GetSettingInteger(SettingIDToDeveloperSettingsID(aSetting));
    if (const std::optional<tLatencyCompensateType> lRoute = LatencyRoute(aSetting))
        return fLatencyCompensate[*lRoute];
    switch (aSetting) {
    case VocalRange: return Ordinal(fUser->Voice.VoiceRange);
    case CustomRangeLo: return fUser->Voice.CustomRange.Lo;
    case CustomRangeHi: return fUser->Voice.CustomRange.Hi;
    case CustomRangeClef: return Ordinal(fUser->Voice.CustomClef);
    case StaffJazzFont: return GetSettingBool(StaffJazzFont) ? 1 : 0;
    case StaffNoteSpacing: return Ordinal(D.StaffTimeNotationMode);
    case TransposingInstrument: return D.TransposingInstrument;
    case AutoInsertToneDelay: return D.Wave.AutoInsertDelay;
    case PrimaryProfile: return Ordinal(fPrimaryProfileID);
    case StringProfile: return Ordinal(fStringsProfileID);
    case FingerboardColor: return Ordinal(D.GuitarFretboard);
    default:
        Fail("_WARNINTERNAL_tVMPreferences.GetSettingInteger: Unsupported SettingID:%s", SettingName(aSetting));
        return 0;
    }
}

// Takes values in the form GetSettingInteger gives them and turns them back into the stored form.
// Numbers are limited to their range, and where EnumFromOrdinal refuses a value the old one stays.
void tVMPreferences::SetSettingInteger(tPreferenceSettingID aSetting, int aValue)
{
    tFileSettingsV6& D = fSettings->D;
    if (const tSoundSetting* lSound = FindSound(aSetting)) {
        const tSoundProfileID lProfile = SettingIDToProfileID(aSetting);
        // Works on a copy of the record, so nothing reaches the settings until SetSoundProfile
        // stores it below.
        tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(lProfile);
        switch (lSound->Part) {
        // The condition yields the field itself, so the limited value is written to Tone for a
        // drum and to Instrument for a pitched sound.
        case tSoundPart::spInstrument:
            (lRecord.IsPercussive() ? lRecord.Tone : lRecord.Instrument) =
                static_cast<std::uint16_t>(std::clamp(aValue, 0, cMaxMidiValue));
            break;
        case tSoundPart::spAttack: lRecord.Attack = static_cast<std::uint16_t>(std::clamp(aValue, 1, 127)); break;
        case tSoundPart::spChannel: {
            // For a pitched sound on shown channel 9, stored as 8, a step to 10 gives 9, the drum
            // channel. As 9 is above 8 it moves on to 10, shown as 11. A step down from 11 to 10
            // also gives 9, which is not above the stored 10, and ends at 8, shown as 9.
            int lChannel = std::clamp(aValue, 1, 16) - 1;
            // Channel 10 plays the drums and nothing else: a pitched sound steps over it, the way the user went.
            if (lChannel == tInstrumentSoundV6::cDrumChannel && lRecord.Bank != tInstrumentSoundV6::cDrumBank)
                lChannel += lChannel > lRecord.Channel ? 1 : -1;
            lRecord.Channel = static_cast<std::uint16_t>(lChannel);
            break;
        }
        }
        fSettings->SetSoundProfile(lProfile, lRecord);
        // The new value is heard at once unless fSilence is set. The record must be stored before
        // this, because PlaySoundProfile reads it from fSettings again.
        if (!fSilence)
            PlaySoundProfile(lProfile);
        return;
    }
    if (IsRemote(aSetting)) {
        tMidiInRemoteMessage& lEntry = RemoteEntry(aSetting);
        switch (RemotePart(aSetting)) {
        case tRemotePart::rpSwitch: lEntry.SetEnabled(aValue != 0); break;
        case tRemotePart::rpChannel:
            // 0 and below stand for any channel.
            lEntry.SetAnyChannel(aValue <= 0);
            // The 0 stored along with "any channel" is a filler: GetSettingInteger looks at
            // GetAnyChannel first and does not show it.
            lEntry.SetChannel(aValue <= 0 ? 0 : std::clamp(aValue, 1, 16) - 1);
            break;
        case tRemotePart::rpType:
            // A number that is no message type leaves the type unchanged.
            lEntry.SetMessageType(
                EnumFromOrdinal(aValue, tMidiInMessageType::mitProgramChange).value_or(lEntry.GetMessageType()));
            break;
        case tRemotePart::rpNumber: lEntry.SetNumber(std::clamp(aValue, 0, cMaxMidiValue)); break;
        }
        // Runs after a change to whichever part of the mapping, so the live settings follow each
        // step of the user.
        RemoteEntryChanged();
        return;
    }
    if (IsDeveloperNumber(aSetting)) {
        // Goes to the developer store at once; ApplyAndSave in SaveApplyChanges makes it last.
        gDeveloperSettings.SetSettingInteger(SettingIDToDeveloperSettingsID(aSetting), std::clamp(aValue, 0, 400));
        return;
    }
    if (const std::optional<tLatencyCompensateType> lRoute = LatencyRoute(aSetting)) {
        // Changes the working copy alone. The machine's settings get the value in
        // SaveApplyChanges, and only if it differs from theirs.
        fLatencyCompensate[*lRoute] = std::clamp(aValue, 0, 400);
        return;
    }
    switch (aSetting) {
    case VocalRange:
        fUser->Voice.VoiceRange = EnumFromOrdinal(aValue, tToneRangeOption::trCustom).value_or(fUser->Voice.VoiceRange);
        break;
    case CustomRangeClef:
        fUser->Voice.CustomClef = EnumFromOrdinal(aValue, tCleffSettingV6::csG_8vb).value_or(fUser->Voice.CustomClef);
        break;
    case StaffJazzFont: SetSettingBool(StaffJazzFont, aValue > 0); break;
    case StaffNoteSpacing:
        D.StaffTimeNotationMode =
            EnumFromOrdinal(aValue, tStaffTimeNotationMode::tnFixedSpace).value_or(D.StaffTimeNotationMode);
        break;
    case TransposingInstrument: D.TransposingInstrument = std::clamp(aValue, -26, 12); break;
    case AutoInsertToneDelay: D.Wave.AutoInsertDelay = std::clamp(aValue, 600, 4000); break;
    case PrimaryProfile:
        // A value that is no profile up to spBanjo is ignored and nothing is played. The profile
        // is set before the test sound, which reads the new choice.
        if (const auto lProfile = EnumFromOrdinal(aValue, tSoundProfileID::spBanjo)) {
            SetPrimaryProfileID(*lProfile, true);
            PlayPrimaryProfile();
        }
        break;
    case StringProfile:
        // Two tests are needed: the first refuses numbers that are no profile, the second refuses
        // profiles that are no string instrument, such as the piano.
        if (const auto lProfile = EnumFromOrdinal(aValue, tSoundProfileID::spCustomString);
            lProfile && IsStringProfile(*lProfile))
            SetStringsProfileID(*lProfile, true);
        break;
    case FingerboardColor: D.GuitarFretboard = static_cast<tStringFretboard>(aValue); break;
    // CustomRangeLo and CustomRangeHi also end here. They can be read one by one, but are written
    // together by SetCustomToneRange, which checks the range as a whole.
    default: Fail("_WARNINTERNAL_tVMPreferences.SetSettingInteger: Unsupported SettingID:%s", SettingName(aSetting));
    }
}

// aListItemID follows the values from GetStringListOptions: -1 is the entry for customized
// exercises, and 0 upward are places in the list of visible courses.
bool tVMPreferences::GetSettingListBool(tPreferenceSettingID aSetting, int aListItemID) const
{
    if (!Check(aSetting == VisibleHomeElements,
               "_WARNINTERNAL_tVMPreferences.GetSettingListBool: Unsupported SettingID:%s", SettingName(aSetting)))
        return false;
    const tCourseMode& lMode = fUser->CourseMode;
    if (aListItemID == -1)
        return lMode.CustomizedIsVisible() == tTriStateBoolean::tsbTrue;
    const std::span<tCourseState> lCourses = fUser->CourseMode.VisibleCoursesList();
    if (!Check(aListItemID >= 0 && aListItemID < static_cast<int>(lCourses.size()),
               "_WARNINTERNAL_tVMPreferences.GetSettingListBool: Unsupported aListItemID:%d SettingID:%s", aListItemID,
               SettingName(aSetting)))
        return false;
    // Visibility has three states. Only tsbTrue reads as on, so an undecided course looks the same
    // as a hidden one.
    return lCourses[static_cast<std::size_t>(aListItemID)].GetIsVisible() == tTriStateBoolean::tsbTrue;
}

// Turns an undecided visibility into a definite yes or no. Item ids have the same meaning as in
// GetSettingListBool.
void tVMPreferences::SetSettingListBool(tPreferenceSettingID aSetting, int aListItemID, bool aValue)
{
    if (!Check(aSetting == VisibleHomeElements,
               "_WARNINTERNAL_tVMPreferences.SetSettingListBool: Unsupported SettingID:%s", SettingName(aSetting)))
        return;
    const tTriStateBoolean lValue = aValue ? tTriStateBoolean::tsbTrue : tTriStateBoolean::tsbFalse;
    if (aListItemID == -1) {
        fUser->CourseMode.SetCustomizedIsVisible(lValue);
        return;
    }
    // The span looks into the course list of the working copy, so writing through it changes fUser
    // itself.
    const std::span<tCourseState> lCourses = fUser->CourseMode.VisibleCoursesList();
    if (Check(aListItemID >= 0 && aListItemID < static_cast<int>(lCourses.size()),
              "_WARNINTERNAL_tVMPreferences.SetSettingListBool: Unsupported aListItemID:%d SettingID:%s", aListItemID,
              SettingName(aSetting)))
        lCourses[static_cast<std::size_t>(aListItemID)].SetIsVisible(lValue);
}

// Hands out a reference into the working copy, even from a const method, so the setters change the
// mapping in place. The id must have passed IsRemote, and a change must be followed by
// RemoteEntryChanged.
tMidiInRemoteMessage& tVMPreferences::RemoteEntry(tPreferenceSettingID aSetting) const
{
    return fSettings->D.Midi.MidiInRemoteMessages[RemoteType(aSetting)];
}

void tVMPreferences::RemoteEntryChanged() const
{
    // Remote control works while the screen is open, so that the lamp can show what the mappings catch.
    if (gSettings)
        gSettings->D.Midi.MidiInRemoteMessages = fSettings->D.Midi.MidiInRemoteMessages;
}

// A string profile as primary also becomes the strings profile, so the two cannot disagree. With
// aApply the tuning and the transposition are derived from the choice as well; without it they are
// left alone.
void tVMPreferences::SetPrimaryProfileID(tSoundProfileID aProfileID, bool aApply)
{
    fPrimaryProfileID = aProfileID;
    fSettings->D.PrimaryProfileIsStrings = IsStringProfile(aProfileID);
    if (IsStringProfile(aProfileID))
        fStringsProfileID = aProfileID;
    if (!aApply || !IsStringProfile(fStringsProfileID) || !gProfiles)
        return;
    // The cast gives null when the profile is missing or has no strings, and then there is no
    // tuning to take over.
    const auto* lStrings = dynamic_cast<const tProfileString*>(gProfiles->GetProfile(fStringsProfileID));
    if (!lStrings)
        return;
    fSettings->D.GuitarTuningSelection = lStrings->StringScheme();
    // Guitar and bass are written an octave above their sound.
    const bool lOctaveLower =
        fStringsProfileID == tSoundProfileID::spGuitar || fStringsProfileID == tSoundProfileID::spBass;
    // Guitar as primary sets -12, and a change to banjo sets 0. With the piano as primary only a
    // -12 is taken back to 0, so another transposition, such as -2 for a B flat instrument,
    // survives.
    if (IsStringProfile(fPrimaryProfileID))
        fSettings->D.TransposingInstrument = lOctaveLower ? -12 : 0;
    else if (fSettings->D.TransposingInstrument == -12)
        fSettings->D.TransposingInstrument = 0;
}

// When the primary profile is a string instrument it follows the new strings, and
// SetPrimaryProfileID then derives the transposition too. With the piano as primary just the
// tuning changes. SetPrimaryProfileID does not call back, so the two cannot loop.
void tVMPreferences::SetStringsProfileID(tSoundProfileID aProfileID, bool aApply)
{
    fStringsProfileID = aProfileID;
    if (aApply && gProfiles)
        if (const auto* lStrings = dynamic_cast<const tProfileString*>(gProfiles->GetProfile(aProfileID)))
            fSettings->D.GuitarTuningSelection = lStrings->StringScheme();
    if (IsStringProfile(fPrimaryProfileID))
        SetPrimaryProfileID(aProfileID, aApply);
}

// The value of an option is the number to store: a program for pitched sounds, a key for drums.
std::vector<tPreferenceOption> tVMPreferences::GetMidiInstrumentList(bool aPercussive) const
{
    std::vector<tPreferenceOption> lList;
    if (!aPercussive) {
        // The names depend on the bank of the pitch output; with no such output the list of bank 0
        // is used.
        const tMidiOutList* lOutputs = MidiOutputs();
        const tMidiOutPtr lPitch = lOutputs ? lOutputs->PitchDevice() : nullptr;
        for (const tInstrumentName& lInstrument : tMidiOut::ListInstruments(lPitch ? lPitch->InstrumentBank() : 0))
            lList.push_back({lInstrument.Name, lInstrument.Program});
    } else if (IsDefaultSoundBank(tMidiOutDevice::modPercussion)) {
        // The sound bank has only the General MIDI drums.
        for (int lKey = cFirstPercussionKey; lKey < cFirstPercussionKey + static_cast<int>(cPercussionNames.size());
             ++lKey)
            lList.push_back({PercussionKeyName(lKey), lKey});
    } else {
        // Another device may have a sound on whichever key, so the whole range is offered, with a
        // name where the table has one.
        for (int lKey = 0; lKey <= cMaxMidiValue; ++lKey) {
            const QString lName = PercussionKeyName(lKey);
            lList.push_back({lName.isEmpty() ? QString::number(lKey + 1) : OSFormat("%d - %s", lKey + 1, lName), lKey});
        }
    }
    return lList;
}

// Besides the options this gives the place of the present choice in aSelectedIndex, or -1 when the
// list does not hold it. SetStringListOption takes back the text and the value of an option.
std::vector<tPreferenceOption> tVMPreferences::GetStringListOptions(tPreferenceSettingID aSetting,
                                                                    int& aSelectedIndex) const
{
    std::vector<tPreferenceOption> lList;
    aSelectedIndex = -1;
    // Looks for a value in lList as it is at the moment of the call, so the list must be filled
    // first. Place and value differ: in the General MIDI drum list key 38 stands at place 11.
    const auto lSelectValue = [&lList, &aSelectedIndex](int aValue) {
        for (std::size_t lIndex = 0; lIndex < lList.size(); ++lIndex)
            if (lList[lIndex].Value == aValue)
                aSelectedIndex = static_cast<int>(lIndex);
    };
    if (const tSoundSetting* lSound = FindSound(aSetting); lSound && lSound->Part == tSoundPart::spInstrument) {
        // The sound itself says whether it is a drum: the sustained clap is a pitched sound.
        lList = GetMidiInstrumentList(fSettings->GetSoundProfile(SettingIDToProfileID(aSetting)).IsPercussive());
        lSelectValue(GetSettingInteger(aSetting));
        return lList;
    }
    if (IsRemote(aSetting)) {
        const tMidiInRemoteMessage& lEntry = RemoteEntry(aSetting);
        switch (RemotePart(aSetting)) {
        case tRemotePart::rpChannel:
            // The value 0 for any channel agrees with the remote part of GetSettingInteger and
            // SetSettingInteger.
            lList.push_back({"*", 0});
            for (int lChannel = 1; lChannel <= 16; ++lChannel)
                lList.push_back({QString::number(lChannel), lChannel});
            break;
        case tRemotePart::rpType:
            // The values are ordinals of tMidiInMessageType, the form in which GetSettingInteger
            // reports the type.
            lList = {{gProgStr.Str(4709), 0}, {gProgStr.Str(4710), 1}, {gProgStr.Str(4711), 2}};
            break;
        case tRemotePart::rpNumber:
            // What the number means depends on the message type, so this list has to be fetched
            // again after the type has changed.
            switch (lEntry.GetMessageType()) {
            case tMidiInMessageType::mitTone:
                for (int lTone = 0; lTone <= cMaxMidiValue; ++lTone) {
                    const QString lName = PlainToneName(lTone);
                    lList.push_back(
                        {lName.isEmpty() ? QString::number(lTone) : OSFormat("%d - %s", lTone, lName), lTone});
                }
                break;
            case tMidiInMessageType::mitController:
                // Controller 64 is the sustain pedal in the MIDI standard and the one controller
                // listed with a text behind its number.
                for (int lController = 0; lController <= cMaxMidiValue; ++lController)
                    lList.push_back(
                        {lController == 64 ? "64 - " + gProgStr.Str(3864) : QString::number(lController), lController});
                break;
            case tMidiInMessageType::mitProgramChange: lList = GetMidiInstrumentList(false); break;
            }
            break;
        // The switch of a mapping has no list; it is read and set as a bool.
        case tRemotePart::rpSwitch:
            Fail("_WARNINTERNAL_tVMPreferences.GetStringListOptions: Unsupported SettingID:%s", SettingName(aSetting));
            return lList;
        }
        lSelectValue(GetSettingInteger(aSetting));
        return lList;
    }
    switch (aSetting) {
    case CustomRangeClef:
        // The clefs stand in the order of display. Their values are ordinals and need not follow
        // that order, so the selection is found by value.
        for (const tCleffSettingV6 lClef : {tCleffSettingV6::csAutoGF, tCleffSettingV6::csG, tCleffSettingV6::csG_8vb,
                                            tCleffSettingV6::csF, tCleffSettingV6::csC})
            lList.push_back({tEnumString::ClefSetting(lClef), Ordinal(lClef)});
        lSelectValue(GetSettingInteger(CustomRangeClef));
        return lList;
    // Each entry here has its own on or off state, read with GetSettingListBool, so no single one
    // is selected and aSelectedIndex stays -1.
    case VisibleHomeElements: {
        lList.push_back({gProgStr.Str(5264), -1});
        int lIndex = 0;
        for (const tCourseState& lState : fUser->CourseMode.VisibleCoursesList()) {
            tLessonVersion lVersion = tLessonVersion::lvNotSet;
            const QString lPath = lState.GetCoursePath();
            // The title comes from the course cache. For a course it does not know, the file name
            // without folder and last suffix is shown.
            const tCourseHeaderPtr lHeader = gCourseCache && !lPath.isEmpty()
                                                 ? gCourseCache->GetHeader(lPath, lState.GetCourseCategory(), lVersion)
                                                 : nullptr;
            lList.push_back({lHeader ? lHeader->GetTitle() : QFileInfo(lPath).completeBaseName(), lIndex++});
        }
        return lList;
    }
    case Language: {
        const QStringList lFiles = tLanguages::ListLanguages();
        for (int lIndex = 0; lIndex < lFiles.size(); ++lIndex) {
            lList.push_back({LanguageCaption(lFiles[lIndex]), lIndex});
            // Compares file names, since the settings store these and the captions are for display
            // alone.
            if (lFiles[lIndex] == fUser->Preferences.Language)
                aSelectedIndex = lIndex;
        }
        return lList;
    }
    case StringProfile:
        if (gProfiles)
            for (const tProfile* lProfile : gProfiles->ListInstrumentProfiles(true))
                lList.push_back({lProfile->Caption(), Ordinal(lProfile->ProfileID())});
        lSelectValue(Ordinal(fStringsProfileID));
        return lList;
    // The device lists mark the device that is in use. After a fallback the selection therefore
    // shows what really plays, not what was asked for.
    case MidiOutDevicePitch:
    case MidiOutDevicePerc:
        if (const tMidiOutList* lOutputs = MidiOutputs())
            return WithSelection(
                NamesList(lOutputs->ListDevices()),
                DeviceNameOf(aSetting == MidiOutDevicePitch ? tMidiOutDevice::modPitch : tMidiOutDevice::modPercussion),
                aSelectedIndex);
        return lList;
    case MidiInDevice:
        if (gMidi) {
            const tMidiIn* lOpen = gMidi->Input().SelectedDevice();
            return WithSelection(NamesList(gMidi->Input().ListDevices()), lOpen ? lOpen->DeviceName() : QString(),
                                 aSelectedIndex);
        }
        return lList;
    case AudioInDevice:
        if (gAudioInput) {
            const QStringList lDevices = gAudioInput->ListDevices();
            return WithSelection(NamesList(lDevices), gAudioInput->DeviceName(), aSelectedIndex);
        }
        return lList;
    case AudioOutDevice:
        if (gAudioOutput)
            return WithSelection(NamesList(gAudioOutput->ListDevices()), gAudioOutput->OutputDeviceName(),
                                 aSelectedIndex);
        return lList;
    default:
        Fail("_WARNINTERNAL_tVMPreferences.GetStringListOptions: Unsupported SettingID:%s", SettingName(aSetting));
        return lList;
    }
}

// Devices are chosen by aText and take effect at once; SaveApplyChanges merely has the machine
// remember them. A language and the numeric settings are chosen by aValue and go into the working
// copies.
void tVMPreferences::SetStringListOption(tPreferenceSettingID aSetting, const QString& aText, int aValue)
{
    switch (aSetting) {
    case MidiOutDevicePitch:
    case MidiOutDevicePerc: {
        tMidiOutList* lOutputs = MidiOutputs();
        if (!lOutputs)
            return;
        const bool lPitch = aSetting == MidiOutDevicePitch;
        const tMidiOutDevice lRole = lPitch ? tMidiOutDevice::modPitch : tMidiOutDevice::modPercussion;
        lPitch ? lOutputs->SetUserChosenPitchDevice(aText) : lOutputs->SetUserChosenPercussionDevice(aText);
        // A device that cannot be opened leaves its role to the sound bank, so that the notes are still heard.
        if (!lOutputs->DeviceByTag(lRole) && !lOutputs->Devices().empty()) {
            // The first device in the list is taken as the fallback, so the sound bank has to stay
            // at the front for the notes to be heard.
            const QString lFallback = lOutputs->Devices().front()->DeviceName();
            lPitch ? lOutputs->SetUserChosenPitchDevice(lFallback) : lOutputs->SetUserChosenPercussionDevice(lFallback);
        }
        // Compares the device that now plays the role with the one asked for, after the fallback
        // has had its turn, so the message can name what is really used.
        if (const QString lOpened = DeviceNameOf(lRole); lOpened != aText)
            OSShowMessage(
                omtAlert,
                OSFormat(lPitch ? "Error opening MIDI device: %s" : "Error opening MIDI output device: %s", aText),
                OSFormat("Falling back to: %s", lOpened));
        if (IsDefaultSoundBank(lRole)) {
            // The sound bank has its own channel for each sound.
            if (lPitch)
                ResetChannels({tSoundProfileID::spPiano, fStringsProfileID, tSoundProfileID::spClapSustained});
            else
                ResetChannels({tSoundProfileID::spMetronome, tSoundProfileID::spClap});
        }
        return;
    }
    case MidiInDevice:
        if (!gMidi)
            return;
        gMidi->Input().SetUserChosenDevice(aText);
        // A device opens only while someone listens; starting it reports its own failure.
        if (const tMidiIn* lSelected = gMidi->Input().SelectedDevice(); !lSelected || lSelected->DeviceName() != aText)
            OSShowMessage(omtAlert, OSFormat("Error opening MIDI input device: %s", aText));
        else if (gMidiInIndex == cMidiInPreferences) {
            // The lamp listens to the new device.
            gMidi->Input().Stop();
            // The restart happens only while gMidiInIndex says that the preferences hold the
            // input, so another listener is not interrupted.
            gMidi->Input().Start();
        }
        return;
    case AudioInDevice:
        if (gAudioInput)
            gAudioInput->SetUserChosenDeviceName(aText);
        return;
    case AudioOutDevice:
        if (gAudioOutput)
            gAudioOutput->SetOutputDeviceName(aText);
        return;
    case Language:
        // The list shows readable names; the value is the place of the language's file.
        if (const QStringList lFiles = tLanguages::ListLanguages(); aValue >= 0 && aValue < lFiles.size())
            fUser->Preferences.Language = lFiles[aValue];
        return;
    // Lists without a case of their own, such as instruments, clefs, strings and remote parts,
    // carry a number that SetSettingInteger checks and stores.
    default: SetSettingInteger(aSetting, aValue);
    }
}

// Replaces the channel alone and keeps the instrument and the attack. It writes the working copy
// directly instead of through SetSettingInteger, so no test tones are played.
void tVMPreferences::ResetChannels(std::initializer_list<tSoundProfileID> aProfiles)
{
    for (const tSoundProfileID lProfile : aProfiles) {
        tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(lProfile);
        lRecord.Channel = tProfiles::GetDefaultProfileValues(lProfile).Channel;
        fSettings->SetSoundProfile(lProfile, lRecord);
    }
}

// The channel rows are hidden while the program's own sound bank plays the role, as its channels
// are fixed. The answer depends on the open devices and may change after a new choice of device.
bool tVMPreferences::AllowShowSetting(tPreferenceSettingID aSetting) const
{
    switch (aSetting) {
    case KeyboardChannel:
    case FingerboardChannel:
    case ClapSustainedChannel: return !IsDefaultSoundBank(tMidiOutDevice::modPitch);
    case MetronomeChannel:
    case ClapChannel: return !IsDefaultSoundBank(tMidiOutDevice::modPercussion);
    // Program changes matter to devices that are no sound bank, so the row shows as soon as one of
    // the two roles is played by such a device.
    case MidiOutProgChange:
        return !IsSoundBank(tMidiOutDevice::modPitch) || !IsSoundBank(tMidiOutDevice::modPercussion);
    case MidiInSingleToneInput:
        // An input opens when someone first listens to it; the page that shows this row does.
        return gMidi && gMidi->Input().SelectedDevice();
    default: return true;
    }
}

// Says whether a developer row can be used. Usable are the ids from DeveloperAskSaveRecording to
// AudioSamplerate48000 and the numbers at the end of the range.
bool tVMPreferences::GetDeveloperSettingEnabled(tPreferenceSettingID aSetting)
{
    if (!Check(IsDeveloper(aSetting),
               "_WARNINTERNAL_tVMPreferences.SettingIDToDeveloperSettingsID: Unsupported SettingID:%s",
               SettingName(aSetting)))
        return false;
    // Qt chooses its own canvas, and the audio formats follow the sound card here.
    return (aSetting >= DeveloperAskSaveRecording && aSetting <= AudioSamplerate48000) || IsDeveloperNumber(aSetting);
}

// Returns true when something other than the program's own sound bank plays the sound. On false
// aText is left as it was, so the caller must look at the result first.
bool tVMPreferences::GetProfileMidiDeviceStr(tPreferenceSettingID aSetting, QString& aText) const
{
    const tMidiOutDevice lRole = RoleOfSound(aSetting);
    if (IsDefaultSoundBank(lRole))
        return false;
    aText = gProgStr.Str(lRole == tMidiOutDevice::modPitch ? 148 : 149) + " " + DeviceNameOf(lRole);
    return true;
}

// Plays one quarter note with the sound from the working copy, so an edit can be heard before it
// is saved.
void tVMPreferences::PlaySoundProfile(tSoundProfileID aProfile)
{
    if (!gMidiPlayer)
        return;
    // At 120 quarters a minute the test note lasts 60 / 120 = 0.5 seconds, whatever tempo was set
    // before.
    gMidiPlayer->SetTempo(120, tNoteValue::nvQuarter);
    fProfile.SetAsInstrumentSoundV6(fSettings->GetSoundProfile(aProfile));
    // A pitched sound is tried on tone 60, middle C. A drum keeps its own tone, because that tone
    // is what selects the drum.
    if (!fProfile.AsInstrumentSoundV6().IsPercussive())
        fProfile.SetTone(60);
    gMidiPlayer->PlayTestTone(fProfile, fProfile.Tone(), tNoteValue::nvQuarter);
}

void tVMPreferences::PlayMidiPitchExample()
{
    if (gMidiPlayer)
        gMidiPlayer->PlayTestChordProgression();
}

void tVMPreferences::PlayMidiPercExample()
{
    if (!gMidiPlayer)
        return;
    // The clap gives the profile for the example, while the two metronome sounds contribute just
    // their keys.
    fProfile.SetAsInstrumentSoundV6(fSettings->GetSoundProfile(tSoundProfileID::spClap));
    gMidiPlayer->PlayTestDrums(fProfile, fSettings->GetSoundProfile(tSoundProfileID::spMetronomeBeat).Tone,
                               fSettings->GetSoundProfile(tSoundProfileID::spMetronome).Tone);
}

// With a string instrument as primary, SetPrimaryProfileID has made fStringsProfileID the same
// profile, so it can be played for whatever is not the piano.
void tVMPreferences::PlayPrimaryProfile()
{
    PlaySoundProfile(fPrimaryProfileID == tSoundProfileID::spPiano ? tSoundProfileID::spPiano : fStringsProfileID);
}

void tVMPreferences::ShowMicWizard()
{
    // A running recording is stopped first, so that the wizard can start the microphone afresh.
    if (gAudioInput && gAudioInput->IsRecording())
        StopAudioInput();
    if (gVelKernel)
        gVelKernel->ShowPreferencesMicWizard();
}

// Does nothing when permission is already there. The answer arrives in a callback that uses no
// model object, so it does not matter whether the screen is still open by then.
void tVMPreferences::RequestMicPermission()
{
    if (!gAudioInput || gAudioInput->GetPermissionState() == tAudioInputPermission::aipGranted)
        return;
    gAudioInput->StartAudioCheckPermission(tAudioProcessingType::aptNone, &MicPermissionRequestCompleted);
}

// A grant is announced as a change of the recording state, so that listeners can look again. A
// refusal is not announced.
void tVMPreferences::MicPermissionRequestCompleted(tAudioInputPermission aPermission)
{
    if (aPermission == tAudioInputPermission::aipGranted)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyRecordingStateChanged);
}

void tVMPreferences::ClearCloudCache()
{
    if (gPath.ClearCloudCache())
        OSShowMessage(omtGeneral, gProgStr[4833]);
    else
        OSShowMessage(omtAlert, gProgStr[4834]);
}

void tVMPreferences::ClearDynamicContent()
{
    if (gPath.ClearDynamicContent())
        OSShowMessage(omtGeneral, gProgStr[4861]);
    else
        OSShowMessage(omtAlert, gProgStr[4862]);
}

// The message appears only if ResetToDefaultSettings reports success; otherwise the button stays
// silent.
void tVMPreferences::ResetDeveloperSettings()
{
    if (gDeveloperSettings.ResetToDefaultSettings())
        OSShowMessage(omtGeneral, gProgStr[5019]);
}

// aRebuild is written on every call and becomes true for the two resets, since they change values
// that rows may be showing. The rebuild itself is left to the caller.
void tVMPreferences::FunctionButtonClick(tPreferenceSettingID aSetting, bool& aRebuild)
{
    aRebuild = false;
    switch (aSetting) {
    case MidiOutDevicePitch: PlayMidiPitchExample(); break;
    case MidiOutDevicePerc: PlayMidiPercExample(); break;
    case tPreferenceSettingID::ShowMicWizard: ShowMicWizard(); break;
    case tPreferenceSettingID::RequestMicPermission: RequestMicPermission(); break;
    case PlayAudioRecordings: tAudioFiles::PlayAudioRecordings(); break;
    case PlaySoundEffects: tAudioFiles::PlaySoundEffects(); break;
    case SendFeedbackEmail: OSSendFeedbackMail(); break;
    case tPreferenceSettingID::ResetSettings:
        ResetSettings();
        aRebuild = true;
        break;
    case tPreferenceSettingID::DeleteResults: DeleteResults(); break;
    case tPreferenceSettingID::RepairResults: RepairResults(); break;
    case tPreferenceSettingID::ClearCloudCache: ClearCloudCache(); break;
    case tPreferenceSettingID::ClearDynamicContent: ClearDynamicContent(); break;
    case ManualCheckForUpdates: tUpdateCheck::CheckForUpdates(); break;
    case tPreferenceSettingID::ResetDeveloperSettings:
        ResetDeveloperSettings();
        aRebuild = true;
        break;
    default: Fail("_WARNINTERNAL_tVMPreferences.FunctionButtonClick: Unsupported SettingID:%s", SettingName(aSetting));
    }
}

// Both ends are checked together against the previous range and a least span of 11, and the range
// is stored after that. aRange is the caller's own object, so a correction made by the check is
// visible there too.
void tVMPreferences::SetCustomToneRange(tPitchRangeFileV6& aRange)
{
    constexpr int cMinimumSpan = 11;
    VerifyToneRange(aRange, fUser->Voice.CustomRange, cMinimumSpan);
    fUser->Voice.CustomRange = aRange;
}

// Works in three steps: find and copy the differences, save them, and then tell the rest of the
// program. The differences are kept in flags, because once the copies are written back a
// comparison would find none.
void tVMPreferences::SaveApplyChanges(bool aOnExit)
{
    tLoginUser* lUser = LoginUser();
    const bool lSettingsChanged = gSettings && !(*gSettings == *fSettings);
    if (lSettingsChanged)
        *gSettings = *fSettings;
    const bool lUserChanged = lUser && lUser->IsSettingsChanged(*fUser);
    // Has to be decided before AssignSettings below, which makes both languages equal.
    const bool lLanguageChanged = lUserChanged && lUser->Preferences.Language != fUser->Preferences.Language;
    if (lUserChanged)
        lUser->AssignSettings(*fUser);
    bool lLatencyChanged = false;
    if (gClientSettings) {
        // The devices changed at once; the machine remembers a choice made here, and only then writes it.
        if (ChosenDevices() != fDevicesOnShow) {
            if (gMidi) {
                gClientSettings->MidiInDeviceName = gMidi->Input().UserChosenDevice();
                gClientSettings->MidiOutPitchDeviceName = gMidi->Output().UserChosenPitchDevice();
                gClientSettings->MidiOutPercussionDeviceName = gMidi->Output().UserChosenPercussionDevice();
            }
            if (gAudioInput)
                gClientSettings->AudioInputDeviceName = gAudioInput->UserChosenDeviceName();
            gClientSettings->SaveMidiDeviceSettings();
        }
        // Each route is compared on its own, so an unchanged value is not written and causes no
        // update at the end.
        for (const tLatencyCompensateType lRoute :
             {tLatencyCompensateType::lctBuiltin, tLatencyCompensateType::lctBluetooth})
            if (gClientSettings->GetLatencyCompensate(lRoute) != fLatencyCompensate[lRoute]) {
                gClientSettings->SetLatencyCompensate(lRoute, fLatencyCompensate[lRoute]);
                lLatencyChanged = true;
            }
    }
    // Asked before ApplyAndSave and kept, because the message at the end still has to know it.
    const bool lDeveloperChanged = gDeveloperSettings.IsChanged();
    if (lDeveloperChanged)
        gDeveloperSettings.ApplyAndSave();
    // The reverse of the step in PrepareToShow: the profiles take over the new sounds, and then
    // the settings are saved.
    if (lSettingsChanged && gVelKernel) {
        if (gProfiles)
            gVelKernel->UpdateProfilesFromSettings(*gSettings);
        gVelKernel->SaveUserSettings();
    }
    if (lUserChanged && gVelKernel)
        gVelKernel->SaveLoginUser(true, true, aOnExit, "tVMPreferences.SaveApplyChanges");
    // On exit the data is saved by now, and the steps below would only refresh screens or show a
    // message in a program that is closing.
    if (aOnExit)
        return;
    // The new texts are loaded before the notification below, so that screens which redraw on it
    // can use the new language.
    if (lLanguageChanged && gVelKernel)
        gVelKernel->LoadLoginUserLanguage();
    if (lSettingsChanged || lUserChanged)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
    if (lLatencyChanged && gVelKernel)
        gVelKernel->UpdateLatencyCompensate("tVMPreferences.ApplyChanges");
    if (lDeveloperChanged)
        OSShowMessage(omtGeneral, gProgStr[5019]);
}

// Saves first and lets the exercise go on afterwards, so it continues with the new settings. The
// selection is tested again, as it may have gone in the meantime, and the flag is cleared so that
// a second call does not resume twice.
void tVMPreferences::ApplyChangesOnClose()
{
    SaveApplyChanges(false);
    if (fResumeExercise && gVelKernel && gVelKernel->Exercises().Selected())
        gVelKernel->Exercises().SetSelectedPaused(false);
    fResumeExercise = false;
}

// Saves in the same way, but leaves a paused exercise paused and skips the notifications.
void tVMPreferences::ApplyChangesOnExit()
{
    SaveApplyChanges(true);
}

// Unlike the other edits this saves straight away and cannot be undone by leaving the screen.
// Devices, latency, developer values, settings and user preferences are all reset before the one
// call to SaveApplyChanges.
void tVMPreferences::ResetSettings()
{
    // The machine forgets the chosen devices and goes back to the defaults.
    if (gClientSettings) {
        gClientSettings->MidiInDeviceName.clear();
        gClientSettings->MidiOutPitchDeviceName.clear();
        gClientSettings->MidiOutPercussionDeviceName.clear();
        gClientSettings->AudioInputDeviceName.clear();
        for (const tLatencyCompensateType lRoute :
             {tLatencyCompensateType::lctBuiltin, tLatencyCompensateType::lctBluetooth}) {
            gClientSettings->ResetLatencyCompensate(lRoute);
            // The working copy must follow the reset. With the old value left in it,
            // SaveApplyChanges would see a difference and write that value back.
            fLatencyCompensate[lRoute] = gClientSettings->GetLatencyCompensate(lRoute);
        }
    }
    if (gMidi) {
        gMidi->Input().SetUserChosenDevice({});
        gMidi->Output().SetUserChosenPitchDevice({});
        gMidi->Output().SetUserChosenPercussionDevice({});
    }
    if (gAudioInput)
        gAudioInput->SetUserChosenDeviceName({});
    // The result picks the message below, so that one message covers both resets.
    const bool lDeveloperReset = gDeveloperSettings.ResetToDefaultSettings();
    fSettings->ResetToDefault();
    // Who the user is, and whether the account is a cloud one, stay.
    fUser->ResetSettings();
    SaveApplyChanges(false);
    OSShowMessage(omtGeneral, gProgStr[lDeveloperReset ? 5019 : 4825]);
    // The chosen profiles are not part of fSettings and have to be derived from it again. The
    // strings come first, since the primary profile may be the strings. Without a profile for the
    // tuning the strings stay as they were.
    if (gProfiles)
        if (const tProfileString* lStrings = gProfiles->GetProfileFromStringScheme(fSettings->D.GuitarTuningSelection))
            fStringsProfileID = lStrings->ProfileID();
    fPrimaryProfileID = fSettings->D.PrimaryProfileIsStrings ? fStringsProfileID : tSoundProfileID::spPiano;
}

// Runs in two passes: the first counts the results for the question, and the second deletes them
// once the user has agreed.
void tVMPreferences::DeleteResults()
{
    if (!gResultsLoginUser)
        return;
    // The bound lies a day ahead, so that today's results fall under it too. It is captured by
    // value, so both passes use the same moment.
    const tDateTime lTomorrow = Now() + 1;
    int lCount = 0;
    // With true as the last argument this only counts; the call in the answer passes false and
    // deletes.
    gResultsLoginUser->DeleteResults(lTomorrow, lCount, true);
    OSAskQuestion(omtGeneral, Text(text::DeleteResultsQuestion, lCount) + "\n" + gProgStr[5090], gProgStr[5092],
                  {mbYes, mbNo}, mtConfirmation, [lTomorrow](tModalResult aResult) {
                      // The answer may come later, when the results object could have gone, so it
                      // is tested once more.
                      if (aResult != mrYes || !gResultsLoginUser)
                          return;
                      int lDeleted = 0;
                      bool lDone = gResultsLoginUser->DeleteResults(lTomorrow, lDeleted, false);
                      // What cannot be rewritten goes as a whole.
                      if (!lDone)
                          lDone = gResultsLoginUser->DeleteResultFile();
                      // What is in memory is dropped even after a failure, since the file may have
                      // changed by then. The organized results and the listeners are dealt with on
                      // success alone.
                      gResultsLoginUser->Clear();
                      if (!lDone)
                          return;
                      if (tLoginUser* lUser = LoginUser())
                          lUser->ClearOrganizedResults();
                      tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
                      OSShowMessage(omtGeneral, Text(text::ResultsDeleted, lDeleted));
                  });
}

QString tVMPreferences::GetVersionInfoStr()
{
    const auto lLine = [](const QString& aName, const QString& aValue) {
        // Names are padded to 18 characters so that the colons line up: "Qt" gets 16 spaces behind
        // it.
        return aName.leftJustified(18) + ": " + aValue + "\n";
    };
#if defined(__clang__)
    // Clang also defines __GNUC__, so it has to be tested before GCC.
    const QString lCompiler = QString("Clang ") + __clang_version__;
#elif defined(__GNUC__)
    const QString lCompiler = QString("GCC ") + __VERSION__;
#else
    const QString lCompiler = "C++";
#endif
    const tMidiOutList* lOutputs = MidiOutputs();
    return "\n" + lLine("Compiler", lCompiler.trimmed()) + lLine("Qt", qVersion())
           + lLine("MIDI output", lOutputs ? lOutputs->DeviceName() : QString()) + "\n";
}

QString tVMPreferences::GetCreditsStr()
{
    QString lText = "\n";
    // The paragraphs appear in the order of this list, not in the order of their text ids.
    for (const int lID : {4846, 4848, 4842, 4844})
        lText += gProgStr[lID] + "\n\n";
    return lText + gProgStr[4850] + "\n- " + gProgStr[4851] + "\n- " + gProgStr[4852] + "\n\n";
}

// A missing results object is reported to the user like a failed repair, and nothing else is
// changed then.
void tVMPreferences::RepairResults()
{
    int lProcessed = 0;
    int lFixed = 0;
    if (!gResultsLoginUser || !gResultsLoginUser->RepairResults(lProcessed, lFixed)) {
        OSShowMessage(omtAlert, "Repair Results failed");
        return;
    }
    // The loaded and the organized results date from before the repair. Both are cleared before
    // the notification, so that listeners do not go on with the old ones.
    gResultsLoginUser->Clear();
    if (tLoginUser* lUser = LoginUser())
        lUser->ClearOrganizedResults();
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
    OSShowMessage(omtGeneral, Text(text::ResultsRepaired, lProcessed, lFixed));
}

} // namespace velkora
