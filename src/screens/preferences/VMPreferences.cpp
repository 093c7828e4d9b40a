#include "screens/preferences/VMPreferences.h"

#include "courses/catalogue/CourseCache.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "kernel/Kernel.h"
#include "setup/model/ToneRange.h"
#include "sound/midi/MidiOut.h"
#include "sound/profiles/ProfileString.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"

#include <QFileInfo>

#include <array>

namespace velkora {

namespace {

using enum tPreferenceSettingID;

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
constexpr int cFirstPercussionKey = 27;

enum class tSoundPart : std::uint8_t { spInstrument, spAttack, spChannel };

struct tSoundSetting {
    tPreferenceSettingID Setting;
    tSoundProfileID Profile;
    tSoundPart Part;
};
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

const tSoundSetting* FindSound(tPreferenceSettingID aSetting)
{
    for (const tSoundSetting& lSound : cSoundSettings)
        if (lSound.Setting == aSetting)
            return &lSound;
    return nullptr;
}

} // namespace

tVMPreferences::tVMPreferences()
    : fUser(std::make_unique<tUserInfo>(-1))
    , fSettings(std::make_unique<tUserSettings>())
{
}

tVMPreferences::~tVMPreferences() = default;

tSoundProfileID tVMPreferences::SettingIDToProfileID(tPreferenceSettingID aSetting)
{
    const tSoundSetting* lSound = FindSound(aSetting);
    if (!Check(lSound, "_WARNINTERNAL_tVMPreferences.SettingIDToProfile: SettingID:%s not in cSoundProfileSettings",
               SettingName(aSetting)))
        return tSoundProfileID::spNone;
    // The fingerboard plays the strings that are chosen now.
    if (lSound->Profile == tSoundProfileID::spGuitar && gProfiles)
        return gProfiles->Strings().ProfileID();
    return lSound->Profile;
}

QString tVMPreferences::PercussionKeyName(int aKey)
{
    const int lIndex = aKey - cFirstPercussionKey;
    return lIndex >= 0 && lIndex < static_cast<int>(cPercussionNames.size()) ? QString(cPercussionNames[lIndex])
                                                                             : QString();
}

void tVMPreferences::PrepareToShow()
{
    fResumeExercise = false;
    if (gVelKernel && gVelKernel->Exercises().Selected()) {
        // Only an exercise that ran goes on afterwards: not one under an introduction, a finish or the setup.
        fResumeExercise = gVelKernel->Exercises().SelectedState() == tExerciseState::esSelectedActive;
        gVelKernel->Exercises().SetSelectedPaused(true);
    }
    if (const tLoginUser* lUser = LoginUser())
        fUser->AssignSettings(*lUser);
    if (gSettings) {
        if (gVelKernel && gProfiles)
            gVelKernel->UpdateSettingsFromProfiles(*gSettings);
        *fSettings = *gSettings;
    }
}

bool tVMPreferences::GetSettingBool(tPreferenceSettingID aSetting) const
{
    const tFileSettingsV6& D = fSettings->D;
    const tUserPreferences& lPreferences = fUser->Preferences;
    switch (aSetting) {
    case StaffJazzFont: return lPreferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle);
    case StaffMouseAccidentals: return D.MouseControlsAccidentals;
    case ResumeTrainingMode: return lPreferences.GetOption(tUserSettingBoolean::usbResumeTrainingMode);
    case MultipleChoiceEvaluate: return lPreferences.GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate);
    case SoundEffects: return D.Wave.SoundEffectsEnabled;
    case FingerboardLefthanded: return D.GuitarOptions.Contains(tGuitarSettingOption::goLeftHanded);
    default:
        Fail("_WARNINTERNAL_tVMPreferences.GetSettingBool: Unsupported SettingID:%s", SettingName(aSetting));
        return false;
    }
}

void tVMPreferences::SetSettingBool(tPreferenceSettingID aSetting, bool aValue)
{
    tFileSettingsV6& D = fSettings->D;
    tUserPreferences& lPreferences = fUser->Preferences;
    switch (aSetting) {
    case StaffJazzFont: lPreferences.SetOption(tUserSettingBoolean::usbStaffJazzStyle, aValue); break;
    case StaffMouseAccidentals: D.MouseControlsAccidentals = aValue; break;
    case ResumeTrainingMode: lPreferences.SetOption(tUserSettingBoolean::usbResumeTrainingMode, aValue); break;
    case MultipleChoiceEvaluate: lPreferences.SetOption(tUserSettingBoolean::usbMultiChoiceEvaluate, aValue); break;
    case SoundEffects: D.Wave.SoundEffectsEnabled = aValue; break;
    case FingerboardLefthanded: D.GuitarOptions.Set(tGuitarSettingOption::goLeftHanded, aValue); break;
    default: Fail("_WARNINTERNAL_tVMPreferences.SetSettingBool: Unsupported SettingID:%s", SettingName(aSetting));
    }
}

int tVMPreferences::GetSettingInteger(tPreferenceSettingID aSetting) const
{
    const tFileSettingsV6& D = fSettings->D;
    if (const tSoundSetting* lSound = FindSound(aSetting)) {
        const tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(SettingIDToProfileID(aSetting));
        switch (lSound->Part) {
        case tSoundPart::spInstrument: return lRecord.IsPercussive() ? lRecord.Tone : lRecord.Instrument;
        case tSoundPart::spAttack: return lRecord.Attack;
        case tSoundPart::spChannel: return lRecord.Channel + 1;
        }
    }
    switch (aSetting) {
    case VocalRange: return Ordinal(fUser->Voice.VoiceRange);
    case CustomRangeLo: return fUser->Voice.CustomRange.Lo;
    case CustomRangeHi: return fUser->Voice.CustomRange.Hi;
    case CustomRangeClef: return Ordinal(fUser->Voice.CustomClef);
    case StaffJazzFont: return GetSettingBool(StaffJazzFont) ? 1 : 0;
    case StaffNoteSpacing: return Ordinal(D.StaffTimeNotationMode);
    case TransposingInstrument: return D.TransposingInstrument;
    case AutoInsertToneDelay: return D.Wave.AutoInsertDelay;
    case FingerboardColor: return Ordinal(D.GuitarFretboard);
    default:
        Fail("_WARNINTERNAL_tVMPreferences.GetSettingInteger: Unsupported SettingID:%s", SettingName(aSetting));
        return 0;
    }
}

void tVMPreferences::SetSettingInteger(tPreferenceSettingID aSetting, int aValue)
{
    tFileSettingsV6& D = fSettings->D;
    if (const tSoundSetting* lSound = FindSound(aSetting)) {
        const tSoundProfileID lProfile = SettingIDToProfileID(aSetting);
        tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(lProfile);
        switch (lSound->Part) {
        case tSoundPart::spInstrument:
            (lRecord.IsPercussive() ? lRecord.Tone : lRecord.Instrument) = static_cast<std::uint16_t>(aValue);
            break;
        case tSoundPart::spAttack: lRecord.Attack = static_cast<std::uint16_t>(std::clamp(aValue, 1, 127)); break;
        case tSoundPart::spChannel: lRecord.Channel = static_cast<std::uint16_t>(std::clamp(aValue, 1, 16) - 1); break;
        }
        fSettings->SetSoundProfile(lProfile, lRecord);
        return;
    }
    switch (aSetting) {
    case VocalRange:
        fUser->Voice.VoiceRange = EnumFromOrdinal(aValue, tToneRangeOption::trCustom).value_or(fUser->Voice.VoiceRange);
        break;
    case CustomRangeClef: fUser->Voice.CustomClef = static_cast<tCleffSettingV6>(aValue); break;
    case StaffJazzFont: SetSettingBool(StaffJazzFont, aValue > 0); break;
    case StaffNoteSpacing:
        D.StaffTimeNotationMode =
            EnumFromOrdinal(aValue, tStaffTimeNotationMode::tnFixedSpace).value_or(D.StaffTimeNotationMode);
        break;
    case TransposingInstrument: D.TransposingInstrument = std::clamp(aValue, -26, 12); break;
    case AutoInsertToneDelay: D.Wave.AutoInsertDelay = std::clamp(aValue, 600, 4000); break;
    case FingerboardColor: D.GuitarFretboard = static_cast<tStringFretboard>(aValue); break;
    default: Fail("_WARNINTERNAL_tVMPreferences.SetSettingInteger: Unsupported SettingID:%s", SettingName(aSetting));
    }
}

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
    return lCourses[static_cast<std::size_t>(aListItemID)].GetIsVisible() == tTriStateBoolean::tsbTrue;
}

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
    const std::span<tCourseState> lCourses = fUser->CourseMode.VisibleCoursesList();
    if (Check(aListItemID >= 0 && aListItemID < static_cast<int>(lCourses.size()),
              "_WARNINTERNAL_tVMPreferences.SetSettingListBool: Unsupported aListItemID:%d SettingID:%s", aListItemID,
              SettingName(aSetting)))
        lCourses[static_cast<std::size_t>(aListItemID)].SetIsVisible(lValue);
}

std::vector<tPreferenceOption> tVMPreferences::GetStringListOptions(tPreferenceSettingID aSetting,
                                                                    int& aSelectedIndex) const
{
    std::vector<tPreferenceOption> lList;
    aSelectedIndex = -1;
    if (const tSoundSetting* lSound = FindSound(aSetting); lSound && lSound->Part == tSoundPart::spInstrument) {
        // The sound itself says whether it is a drum: the sustained clap is a pitched sound.
        const tInstrumentSoundV6 lRecord = fSettings->GetSoundProfile(SettingIDToProfileID(aSetting));
        const bool lPercussive = lRecord.IsPercussive();
        const auto lSoundBank = [&lRecord](tPreferenceSettingID) { return static_cast<int>(lRecord.Bank); };
        if (lPercussive)
            for (int lKey = cFirstPercussionKey; lKey < cFirstPercussionKey + static_cast<int>(cPercussionNames.size());
                 ++lKey)
                lList.push_back({PercussionKeyName(lKey), lKey});
        else
            for (const tInstrumentName& lInstrument : tMidiOut::ListInstruments(lSoundBank(aSetting)))
                lList.push_back({lInstrument.Name, lInstrument.Program});
    } else if (aSetting == VisibleHomeElements) {
        lList.push_back({gProgStr.Str(5264), -1});
        int lIndex = 0;
        for (const tCourseState& lState : fUser->CourseMode.VisibleCoursesList()) {
            tLessonVersion lVersion = tLessonVersion::lvNotSet;
            const QString lPath = lState.GetCoursePath();
            const tCourseHeaderPtr lHeader = gCourseCache && !lPath.isEmpty()
                                                 ? gCourseCache->GetHeader(lPath, lState.GetCourseCategory(), lVersion)
                                                 : nullptr;
            lList.push_back({lHeader ? lHeader->GetTitle() : QFileInfo(lPath).completeBaseName(), lIndex++});
        }
        return lList;
    } else {
        Fail("_WARNINTERNAL_tVMPreferences.GetStringListOptions: Unsupported SettingID:%s", SettingName(aSetting));
        return lList;
    }
    const int lCurrent = GetSettingInteger(aSetting);
    for (std::size_t lIndex = 0; lIndex < lList.size(); ++lIndex)
        if (lList[lIndex].Value == lCurrent)
            aSelectedIndex = static_cast<int>(lIndex);
    return lList;
}

void tVMPreferences::SetCustomToneRange(tPitchRangeFileV6& aRange)
{
    constexpr int cMinimumSpan = 11;
    VerifyToneRange(aRange, fUser->Voice.CustomRange, cMinimumSpan);
    fUser->Voice.CustomRange = aRange;
}

void tVMPreferences::SaveApplyChanges(bool aOnExit)
{
    tLoginUser* lUser = LoginUser();
    const bool lSettingsChanged = gSettings && !(*gSettings == *fSettings);
    if (lSettingsChanged)
        *gSettings = *fSettings;
    const bool lUserChanged = lUser && lUser->IsSettingsChanged(*fUser);
    const bool lLanguageChanged = lUserChanged && lUser->Preferences.Language != fUser->Preferences.Language;
    if (lUserChanged)
        lUser->AssignSettings(*fUser);
    if (lSettingsChanged && gVelKernel) {
        if (gProfiles)
            gVelKernel->UpdateProfilesFromSettings(*gSettings);
        gVelKernel->SaveUserSettings();
    }
    if (lUserChanged && gVelKernel)
        gVelKernel->SaveLoginUser(true, true, aOnExit, "tVMPreferences.SaveApplyChanges");
    if (aOnExit)
        return;
    if (lLanguageChanged && gVelKernel)
        gVelKernel->LoadLoginUserLanguage();
    if (lSettingsChanged || lUserChanged)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
}

void tVMPreferences::ApplyChangesOnClose()
{
    SaveApplyChanges(false);
    if (fResumeExercise && gVelKernel && gVelKernel->Exercises().Selected())
        gVelKernel->Exercises().SetSelectedPaused(false);
    fResumeExercise = false;
}

void tVMPreferences::ApplyChangesOnExit()
{
    SaveApplyChanges(true);
}

void tVMPreferences::ResetSettings()
{
    fSettings->ResetToDefault();
    // Who the user is, and whether the account is a cloud one, stay.
    fUser->ResetSettings();
    SaveApplyChanges(false);
    OSShowMessage(omtGeneral, gProgStr[4825]);
}

void tVMPreferences::DeleteResults()
{
    if (!gResultsLoginUser)
        return;
    const tDateTime lTomorrow = Now() + 1;
    int lCount = 0;
    gResultsLoginUser->DeleteResults(lTomorrow, lCount, true);
    OSAskQuestion(omtGeneral, Text(4829, lCount) + "\n" + gProgStr[5090], gProgStr[5092], {mbYes, mbNo}, mtConfirmation,
                  [lTomorrow](tModalResult aResult) {
                      if (aResult != mrYes || !gResultsLoginUser)
                          return;
                      int lDeleted = 0;
                      bool lDone = gResultsLoginUser->DeleteResults(lTomorrow, lDeleted, false);
                      // What cannot be rewritten goes as a whole.
                      if (!lDone)
                          lDone = gResultsLoginUser->DeleteResultFile();
                      gResultsLoginUser->Clear();
                      if (!lDone)
                          return;
                      if (tLoginUser* lUser = LoginUser())
                          lUser->ClearOrganizedResults();
                      tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
                      OSShowMessage(omtGeneral, Text(4523, lDeleted));
                  });
}

QString tVMPreferences::GetCreditsStr()
{
    QString lText = "\n";
    for (const int lID : {4846, 4848, 4842, 4844})
        lText += gProgStr[lID] + "\n\n";
    return lText + gProgStr[4850] + "\n- " + gProgStr[4851] + "\n- " + gProgStr[4852] + "\n\n";
}

void tVMPreferences::RepairResults()
{
    int lProcessed = 0;
    int lFixed = 0;
    if (!gResultsLoginUser || !gResultsLoginUser->RepairResults(lProcessed, lFixed)) {
        OSShowMessage(omtAlert, "Repair Results failed");
        return;
    }
    gResultsLoginUser->Clear();
    if (tLoginUser* lUser = LoginUser())
        lUser->ClearOrganizedResults();
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
    OSShowMessage(omtGeneral, Text(5046, lProcessed, lFixed));
}

} // namespace velkora
