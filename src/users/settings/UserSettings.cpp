/*
 * Keeps one user's settings in `D`, loads and saves them as one group in a file shared with other
 * users, and answers for each kind of exercise with the stored value or the default. Only
 * departures from a default are stored, so a changed default reaches everyone who has no entry of
 * their own. `tRecentFiles` works on a copy of the list in `gSettings`: load it before adding and
 * saving, or the stored names are overwritten.
 */
#include "users/settings/UserSettings.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Paths.h"
#include "foundation/time/Clock.h"
#include "music/keys/TonesNaming.h"
#include "music/tones/PlayType.h"
#include "users/storage/DataFile.h"
#include "users/storage/XmlFields.h"

namespace velkora {

std::unique_ptr<tUserSettings> gSettings;
tDateTime gTodaysDurationBefore = 0;

namespace {

constexpr char cRoot[] = "settings";

/// `lsPlayToneOnClick` is one of the user's preferences.
constexpr auto cKeptFlags =
    tControlledSettings::Range(lsMultipleChoice, lsMetronome) - tControlledSettings{lsPlayToneOnClick};
constexpr tControlledSettings cOnByDefault{lsPlayCountIn,    lsPlayQuestionWithMetro, lsShowClaps,
                                           lsShowPitchCurve, lsPlayFirstTone,         lsShowEvalEachQuestion};
/// MIDI input would displace the microphone in these.
constexpr tExerciseSet cSungExercises{tExerciseID::excIntvalSing, tExerciseID::excMelodyRead,
                                      tExerciseID::excMelodyImit};

// A number kept for each kind of exercise. `Default` is returned without clamping, so it must
// itself lie between `Min` and `Max`.
struct tKeptValue {
    tControlledSetting Setting;
    int Default;
    int Min;
    int Max;
};

constexpr int cLongestSeconds = 3600;
constexpr tKeptValue cKeptValues[] = {
    {lsAutoNewQuestion, 0, 0, Ordinal(tAutoNewQuestionType::anqAlways)},
    {lsAutoNewQuestionDelay, 4, 0, cLongestSeconds},
    {lsAutoReplayQuestionDelay, 10, 0, cLongestSeconds},
    {lsMaxPlayQuestion, 0, 0, 255},
    {lsAnswerTimeLimit, 0, 0, cLongestSeconds},
    {lsNoteArticulation, Ordinal(tNoteArticulationFileV6::naLegato), 0, Ordinal(tNoteArticulationFileV6::naMelodic)},
    {lsToneNaming, Ordinal(tToneNamingFileV6::tnStandard), 0, Ordinal(tToneNamingFileV6::tnDegreeRoman)},
};

const tKeptValue* FindKeptValue(tControlledSetting aSetting)
{
    const auto* lFound = std::ranges::find(cKeptValues, aSetting, &tKeptValue::Setting);
    return lFound == std::end(cKeptValues) ? nullptr : lFound;
}

// The getter and the setter must both take the default from here. If they differed, a choice
// erased as the default would be read back as its opposite.
bool DefaultFlag(tControlledSetting aSetting, tExerciseID aExerciseID)
{
    return aSetting == lsMidiIn ? !cSungExercises.Contains(aExerciseID) : cOnByDefault.Contains(aSetting);
}

/// A default is not stored, so that settings that mean the same compare as equal.
void Store(tExerciseOptions& aOptions, tControlledSetting aSetting, int aValue, int aDefault)
{
    if (aValue == aDefault)
        aOptions.erase(aSetting);
    else
        aOptions[aSetting] = aValue;
}

// One mapping serves reading and writing, as a const `aMidi` yields a const sound. The range test
// relies on the order of `tSoundProfileID`.
auto& SoundOf(auto& aMidi, tSoundProfileID aID)
{
    using enum tSoundProfileID;
    switch (aID) {
    case spMetronome: return aMidi.Metro;
    case spMetronomeBeat: return aMidi.Metro1beat;
    case spClap: return aMidi.RhythmInstr[0];
    case spClapSustained: return aMidi.RhythmInstr[1];
    default: return InRange(aID, spGuitar, spCustomString) ? aMidi.Guitar : aMidi.Piano;
    }
}

} // namespace

void tUserSettings::LoadFromFile(int aUserID)
{
    // Clears the previous user's values, which would otherwise survive wherever the file has no
    // element.
    D = {};
    if (const tXmlDocument lDocument = ReadDataFile(gPath.GetSettingFile(), cRoot))
        D.Transfer(tXmlFields::Reading(lDocument->child(cRoot)).Group("user", QString::number(aUserID)));
    // The whole part is the day and the fraction the time spent: today plus 0.25 gives six hours,
    // the same fraction on an earlier day gives 0.
    gTodaysDurationBefore = std::trunc(D.DateAndDurationSum) == Today() ? Frac(D.DateAndDurationSum) : 0;
}

bool tUserSettings::SaveToFile(int aUserID) const
{
    tXmlDocument lDocument = ReadDataFile(gPath.GetSettingFile(), cRoot);
    if (!lDocument)
        lDocument = NewDataDocument(cRoot);
    tXmlNode lRoot = lDocument->child(cRoot);
    // Writing always appends a group. Without this removal the user would have two with the same
    // key, and reading would find the first, the old one.
    lRoot.remove_child(tXmlFields::Reading(lRoot).Group("user", QString::number(aUserID)).Node());
    // `Transfer` also assigns to its fields, so this const method works on a copy.
    tFileSettingsV6(D).Transfer(tXmlFields::Writing(lRoot).Group("user", QString::number(aUserID)));
    return WriteDataFile(gPath.GetSettingFile(), *lDocument);
}

void tUserSettings::ResetToDefault()
{
    // Members not named here return to their defaults, so a new field that must survive a reset
    // has to be added.
    D = {.WindowPositions = D.WindowPositions,
         .RecentFiles = D.RecentFiles,
         .ExSetupDir = D.ExSetupDir,
         .CourseDir = D.CourseDir,
         .DateAndDurationSum = D.DateAndDurationSum};
}

std::optional<bool> tUserSettings::GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExerciseID) const
{
    if (!cKeptFlags.Contains(aSetting))
        return std::nullopt;
    const tExerciseOptions& lFlags = D.ExerciseFlags[aExerciseID];
    return lFlags.contains(aSetting) ? lFlags.at(aSetting) != 0 : DefaultFlag(aSetting, aExerciseID);
}

bool tUserSettings::SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExerciseID, bool aChecked)
{
    if (!cKeptFlags.Contains(aSetting))
        return false;
    Store(D.ExerciseFlags[aExerciseID], aSetting, aChecked, DefaultFlag(aSetting, aExerciseID));
    return true;
}

int tUserSettings::GetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExerciseID) const
{
    if (aSetting == lsMetronome)
        return Ordinal(D.MetronomeClickType);
    if (aSetting == lsTransposingInstrument)
        return D.TransposingInstrument;
    const tKeptValue* lKept = FindKeptValue(aSetting);
    if (!lKept)
        return 0;
    const tExerciseOptions& lValues = D.ExerciseValues[aExerciseID];
    // Limits are applied here, not when storing: a stored delay of 5000 seconds is read as 3600.
    return lValues.contains(aSetting) ? Clamp(lValues.at(aSetting), lKept->Min, lKept->Max) : lKept->Default;
}

// For the click type, a number that is no ordinal of it keeps the current one and still answers
// true. A value set under `lsAutoReplayQuestion` must be read under `lsAutoReplayQuestionDelay`,
// as the getter makes no such swap.
bool tUserSettings::SetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExerciseID, int aValue)
{
    if (aSetting == lsMetronome)
        D.MetronomeClickType =
            EnumFromOrdinal(aValue, tMetronomeClickTypeFileV6::mcV6UserChosen).value_or(D.MetronomeClickType);
    else if (aSetting == lsTransposingInstrument)
        D.TransposingInstrument = aValue;
    // The row of the automatic replay passes its delay under its own setting.
    else if (const tKeptValue* lKept =
                 FindKeptValue(aSetting == lsAutoReplayQuestion ? lsAutoReplayQuestionDelay : aSetting))
        Store(D.ExerciseValues[aExerciseID], lKept->Setting, aValue, lKept->Default);
    else
        return false;
    return true;
}

tInstrumentSoundV6 tUserSettings::GetSoundProfile(tSoundProfileID aID) const
{
    tInstrumentSoundV6 lSound = SoundOf(D.Midi, aID);
    // `spCello`, for example, takes its program from `StringGroupInstruments[4]`.
    if (const int lGroup = IndexIn(tMidiSettings::cStringGroups, aID); lGroup >= 0)
        lSound.Instrument = static_cast<std::uint16_t>(D.Midi.StringGroupInstruments[lGroup]);
    return lSound;
}

void tUserSettings::SetSoundProfile(tSoundProfileID aID, const tInstrumentSoundV6& aSound)
{
    // Setting one string instrument changes the channel, attack, tone and bank of the others too;
    // their programs stay in their own slots.
    SoundOf(D.Midi, aID) = aSound;
    if (const int lGroup = IndexIn(tMidiSettings::cStringGroups, aID); lGroup >= 0)
        D.Midi.StringGroupInstruments[lGroup] = aSound.Instrument;
}

void tRecentFiles::AddFilename(const QString& aFileName)
{
    // Removing first moves a known file up instead of listing it twice: A, B, C, D with C added
    // becomes C, A, B, D.
    fFiles.removeAll(aFileName);
    fFiles.prepend(aFileName);
    fFiles = fFiles.mid(0, tFileSettingsV6::cRecentFileCount);
}

void tRecentFiles::LoadFromSettings()
{
    fFiles = QStringList(gSettings->D.RecentFiles.begin(), gSettings->D.RecentFiles.end());
    fFiles.removeAll(QString());
}

void tRecentFiles::SaveToSettings() const
{
    // Past the end of the list `value` gives an empty string, which clears the unused slots.
    for (int lIndex = 0; QString & lFile : gSettings->D.RecentFiles)
        lFile = fFiles.value(lIndex++);
}

} // namespace velkora
