/*
 * Keeps the support switches in one array of integers, indexed by the ordinal of the setting's ID,
 * as the name table is. On start the array takes the built-in values with those of the file laid
 * over them, and its audio part is passed on to the audio settings. The setters change the array
 * alone; `ApplyAndSave` writes what differs from the built-in values and then passes the audio
 * part on again.
 */
#include "foundation/settings/DeveloperSettings.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Ranges.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/platform/System.h"
#include "foundation/settings/AudioSettings.h"
#include "foundation/settings/IniFile.h"

namespace velkora {
namespace {

using enum tAnswerInputMethod;

struct tNames {
    const char* FileKey;
    /// Null where it is the file key.
    const char* DisplayName = nullptr;
};

// The order must be that of `tDeveloperSettingID`: `dsiUseDX` is 1 and finds "UseDX". The
// assertion in `DisplayName` compares just the counts, so two swapped rows would still compile.
constexpr auto cNames = std::to_array<tNames>({
    {"None"},
    {"UseDX"},
    {"UseDXInDX9Mode"},
    {"UseDXSoftware"},
    {"UseDirect2D"},
    {"UseGDIPlusClearType"},
    {"UseGPUCanvas"},
    {"UseMetal"},
    {"UseVulkan"},
    {"UseSkia"},
    {"UseSkiaRaster"},
    {"AskSaveRecording", "Ask to Save Recordings"},
    {"ShowRhythmTiming", "Show Rhythm Timing"},
    {"ShowNoteVelocity", "Show Note Velocity"},
    {"ShowToneNaming", "Show Tone Naming"},
    {"AudioSamplerate48000", "Audio Samplerate 48000Hz"},
    {"AudioLowLatencyInput", "Audio Input Low Latency"},
    {"AudioLowLatencyOutput", "Audio Output Low Latency"},
    {"AudioFormatFloatInput", "Audio Input Format Float"},
    {"AudioFormatFloatOutput", "Audio Output Format Float"},
    {"AudioFormatStereoInput", "Audio Input Format Stereo"},
    {"AudioFormatStereoOutput", "Audio Output Format Stereo"},
    {"AudioBufferSizeSmallInput", "Audio Input BufferSize Small"},
    {"AudioBufferSizeSmallOutput", "Audio Output BufferSize Small"},
    {"AudioSRCQualityFastInput", "Audio Input SRC Quality Fast"},
    {"AudioSRCQualityFastOutput", "Audio Output SRC Quality Fast"},
    {"AudioSharingExclusiveInput", "Audio Input Sharing Exclusive"},
    {"AudioSharingExclusiveOutput", "Audio Output Sharing Exclusive"},
    {"LatencyCompensateInputKeyboard", "Keyboard"},
    {"LatencyCompensateInputMouse", "Mouse"},
    {"LatencyCompensateInputTouch", "Touch"},
    {"LatencyCompensateInputMidi", "Midi"},
    {"LatencyCompensateInputAudio", "Audio"},
});

constexpr std::pair<tAnswerInputMethod, tDeveloperSettingID> cLatencies[] = {
    {aipKeyboard, dsiLatencyCompensateInputKeyboard}, {aipMouse, dsiLatencyCompensateInputMouse},
    {aipTouch, dsiLatencyCompensateInputTouch},       {aipMidi, dsiLatencyCompensateInputMidi},
    {aipAudio, dsiLatencyCompensateInputAudio},
};

constexpr auto cSettingIndexes = IntRange(Ordinal(dsiNone) + 1, static_cast<int>(cNames.size()));
constexpr auto cAudioIndexes = IntRange(Ordinal(dsiAudioSamplerate48000), Ordinal(dsiAudioSharingExclusiveOutput) + 1);

tAudioDefSetting AudioSettingAt(int aIndex)
{
    // The audio block starts at index 15, so `dsiAudioLowLatencyInput`, 16, becomes 1. This needs
    // both enums to list the audio settings in the same order.
    return static_cast<tAudioDefSetting>(aIndex - cAudioIndexes.front());
}

bool IsBoolean(int aIndex)
{
    // The latencies must stay last in the enum: whatever stands before them is read and written as
    // "true" or "false".
    return aIndex < Ordinal(dsiLatencyCompensateInputKeyboard);
}

QString FileLine(int aIndex, int aValue)
{
    const char* lKey = cNames[aIndex].FileKey;
    return IsBoolean(aIndex) ? OSFormat("%s=%s\n", lKey, aValue ? "true" : "false") : OSFormat("%s=%d\n", lKey, aValue);
}

bool FileExists()
{
    return QFile::exists(gPath.GetDeveloperSettingsFile());
}

} // namespace

tDeveloperSettings gDeveloperSettings;

QString tDeveloperSettings::DisplayName(tDeveloperSettingID aID)
{
    static_assert(cNames.size() == cCount);
    const tNames& lNames = cNames.at(Ordinal(aID));
    return lNames.DisplayName ? lNames.DisplayName : lNames.FileKey;
}

void tDeveloperSettings::Initialize()
{
    fSettings = ValuesOfFile();
    Apply();
}

bool tDeveloperSettings::GetSettingBool(tDeveloperSettingID aID) const
{
    const int lValue = GetSettingInteger(aID);
    // The array holds plain integers, so a switch can have been given a number such as 2. That is
    // reported, and 1 alone counts as true.
    if (lValue != 0 && lValue != 1)
        Fail("_WARNINTERNAL_tDeveloperSettings.GetSettingBool: Unsupported value:%d for SettingID:%s", lValue,
             DisplayName(aID));
    return lValue == 1;
}

int tDeveloperSettings::GetSettingInteger(tDeveloperSettingID aID) const
{
    return fSettings.at(Ordinal(aID));
}

void tDeveloperSettings::SetSettingBool(tDeveloperSettingID aID, bool aValue)
{
    SetSettingInteger(aID, aValue);
}

void tDeveloperSettings::SetSettingInteger(tDeveloperSettingID aID, int aValue)
{
    fSettings.at(Ordinal(aID)) = aValue;
}

int tDeveloperSettings::GetLatencyCompensateInput(tAnswerInputMethod aInputType) const
{
    for (const auto& [lMethod, lID] : cLatencies)
        if (lMethod == aInputType)
            return GetSettingInteger(lID);
    // An input method without a row in `cLatencies` gets the keyboard's latency.
    return GetSettingInteger(dsiLatencyCompensateInputKeyboard);
}

bool tDeveloperSettings::IsChanged() const
{
    // With all values built in, `Save` deletes the file, so there is a change exactly when a file
    // exists. Comparing values would miss a file that merely repeats the built-in ones.
    return fSettings == BuiltInValues() ? FileExists() : fSettings != ValuesOfFile();
}

void tDeveloperSettings::ApplyAndSave() const
{
    Save();
    Apply();
}

bool tDeveloperSettings::ResetToDefaultSettings()
{
    fSettings = BuiltInValues();
    return QFile::remove(gPath.GetDeveloperSettingsFile());
}

tDeveloperSettings::tValues tDeveloperSettings::BuiltInValues()
{
    // The braces set every value to 0, so a switch that is not named below starts as off.
    tValues lValues{};
    for (const tDeveloperSettingID lID : {dsiUseMetal, dsiUseSkia, dsiUseSkiaRaster})
        lValues[Ordinal(lID)] = true;
    for (const int lIndex : cAudioIndexes)
        lValues[lIndex] = DefaultAudioSetting(AudioSettingAt(lIndex));
    for (const auto& [lMethod, lID] : cLatencies)
        lValues[Ordinal(lID)] = OSDefaultInputLatency(lMethod);
    return lValues;
}

tDeveloperSettings::tValues tDeveloperSettings::ValuesOfFile()
{
    const tIniFile lFile(gPath.GetDeveloperSettingsFile());
    // Starting from the built-in values lets a key that the file lacks keep its default.
    tValues lValues = BuiltInValues();
    for (const int lIndex : cSettingIndexes) {
        const QString lKey = cNames[lIndex].FileKey;
        // A latency that is not a number keeps its default, as does a switch with empty text.
        // Other text must be exactly "true" to switch on: "1" or "True" switches off.
        if (!IsBoolean(lIndex))
            lValues[lIndex] = lFile.ReadInteger({}, lKey, lValues[lIndex]);
        else if (const QString lText = lFile.ReadString({}, lKey); !lText.isEmpty())
            lValues[lIndex] = lText == "true";
    }
    return lValues;
}

void tDeveloperSettings::Apply() const
{
    for (const int lIndex : cAudioIndexes)
        SetAudioSetting(AudioSettingAt(lIndex), fSettings[lIndex] == 1);
}

void tDeveloperSettings::Save() const
{
    // The text is built anew from the differences, so remarks and unknown keys in the old file are
    // lost. A setting at its built-in value is not written and follows that value if a later build
    // changes it.
    const tValues lBuiltIn = BuiltInValues();
    QByteArray lText;
    for (const int lIndex : cSettingIndexes) {
        if (fSettings[lIndex] != lBuiltIn[lIndex])
            lText += FileLine(lIndex, fSettings[lIndex]).toUtf8();
    }
    if (lText.isEmpty())
        QFile::remove(gPath.GetDeveloperSettingsFile());
    else
        tSharedFiles::SaveAtomically(gPath.GetDeveloperSettingsFile(), lText, "tDeveloperSettings.ApplyAndSave");
}

} // namespace velkora
