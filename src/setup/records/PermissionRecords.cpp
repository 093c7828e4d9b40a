/*
 * Translates a setup's permissions to and from their stored forms: the version 6 record, the
 * version 7 record, and an addition that has a 16-bit form and a one-byte form for chord setups.
 * Two sets say which settings the student may change and which are on; each is packed into a
 * 32-bit word through one bit table. Settings without a bit travel in the addition or are filled
 * in after the words are read. Reading a word replaces the whole set, so the version 7 record must
 * be taken before its addition.
 */
#include "setup/records/PermissionRecords.h"

#include "foundation/core/Check.h"
#include "setup/permissions/ExPermissions.h"
#include "setup/records/PackedRecord.h"
#include "setup/records/StoredValues.h"

namespace velkora {

using enum tAutoNewQuestionType;

namespace {

// Both directions use this table, so a bit number is part of the file format and must not move. A
// new setting must not share a bit with another, nor take one of `cSpareBits`, which are written
// as 1 whatever the setting says.
constexpr std::pair<tControlledSetting, int> cSettingBits[] = {
    {lsMultipleChoice, 0},
    {lsPiano, 1},
    {lsGuitar, 2},
    {lsStaff, 3},
    {lsMidiIn, 4},
    {lsWave, 5},
    {lsPlayToneOnClick, 6},
    {lsShowFirstTone, 7},
    {lsTempo, 9},
    {lsEvaluateLength, 11},
    {lsAutoReplayQuestion, 12},
    {lsAutoNewQuestion, 13},
    {lsSolfege, 14},
    {lsInstToneNames, 15},
    {lsShowClaps, 16},
    {lsShowPitchCurve, 17},
    {lsPlayFirstTone, 18},
    {lsMetronome, 20},
    {lsToneNaming, 21},
    {lsAutoAnswer, 23},
    {lsPlayCountIn, 24},
    {lsMaxPlayQuestion, 25},
    {lsAnswerTimeLimit, 26},
    {lsNoteArticulation, 27},
};

/// Spare bits are written as 1, "the student's choice". A newer program that clears one has forced a setting that this
/// one does not know. Bit 22 is spare too, but has been used before.
constexpr std::uint32_t cCheckedSpareBits = 1U << 8 | 1U << 19 | 0xFU << 28;
// Bit 22 is written as 1 like the others but is not tested on reading, so a record that has it
// cleared is still accepted.
constexpr std::uint32_t cSpareBits = cCheckedSpareBits | 1U << 22;

/// These have no bit, and read as set.
constexpr tControlledSettings cAlwaysInWord{lsClap, lsPlayQuestionWithMetro, lsTransposingInstrument};

constexpr int cLongestTimeLimit = 180;
/// The threshold's byte holds the percentage above this offset, or the code for no threshold.
constexpr int cThresholdOffset = 4;
// Cannot be mistaken for a threshold: 0 is stored as 4 and 80 as 84, so the codes below
// `cThresholdOffset` are free.
constexpr std::uint8_t cNoThreshold = 1;

/// Most flags of the additions are negated, so that the zeros which version 7.0 left there are the defaults.
enum class tAdditionFlag {
    // Bits 0 to 5 hold the count-in, so the flags start at 6 and run without a gap to 13. The last
    // three must stay together at the top, because the chord addition is cut off at
    // `HasThreshold`.
    MetronomeLocked = 6,
    MetronomeOff,
    SoloingEnabled,
    LadderLocked,
    LadderOff,
    HasThreshold,
    ShowEvalLocked,
    ShowEvalOff
};
using tAddition = tStoredFlags<tAdditionFlag, std::uint16_t>;
using enum tAdditionFlag;

constexpr int cCountInBarsMask = 0x0F;
constexpr int cCountInPositionShift = 4;
constexpr int cCountInPositionMask = 0x03;
// Bits 14 and 15. They are written as 0, and a word with either of them set is refused.
constexpr std::uint16_t cAdditionUnusedBits = 0xC000;
/// The addition of a chord setup is the last three flags alone.
constexpr int cChordAdditionShift = Ordinal(HasThreshold);
constexpr int cChordAdditionMask = 0x07;

// Starts from the spare bits, so that a word written here passes the test in `RequireKnownValues`.
// A setting without a bit leaves no trace in the word.
std::uint32_t SettingsToWord(tControlledSettings aSettings)
{
    std::uint32_t lWord = cSpareBits;
    for (const auto& [lSetting, lBit] : cSettingBits)
        lWord |= std::uint32_t{aSettings.Contains(lSetting)} << lBit;
    return lWord;
}

// Each bit of the table overwrites its setting, on or off. A setting that has no bit and is not in
// `cAlwaysInWord`, such as `lsVoiceSoloing`, comes out as off, so it has to be set after this
// call.
tControlledSettings SettingsFromWord(std::uint32_t aWord)
{
    tControlledSettings lSettings = cAlwaysInWord;
    for (const auto& [lSetting, lBit] : cSettingBits)
        lSettings.Set(lSetting, (aWord >> lBit) & 1);
    return lSettings;
}

// Takes the negated sense of the stored flags: two zeros make a setting that the student may
// change and that is on.
void SetFlag(tExPermissions& aPermissions, tControlledSetting aSetting, bool aLocked, bool aOff)
{
    aPermissions.SetEnabled(aSetting, !aLocked);
    aPermissions.SetChecked(aSetting, !aOff);
}

// The part that the full and the chord addition have in common. The flags are looked up at their
// places in the full word, so a chord byte has to be shifted up first.
void TakeFlagsOfAllKinds(tExPermissions& aPermissions, tAddition aFlags)
{
    aPermissions.SetChecked(lsAutoNewQuestionThreshold, aFlags[HasThreshold]);
    SetFlag(aPermissions, lsShowEvalEachQuestion, aFlags[ShowEvalLocked], aFlags[ShowEvalOff]);
}

// Called before the first assignment in `SetAsFileV7`, which then stores the bytes as ordinals
// without another test. The spare bits are tested in the enabled word only; those of the checked
// word are ignored.
void RequireKnownValues(const tExPermissionsFileV7& aRecord)
{
    const std::pair<const char*, bool> lFields[] = {
        {"Tonenaming", aRecord.epToneNaming <= Ordinal(tToneNamingFileV6::tnDegreeRoman)},
        {"NoteArticulation", aRecord.epNoteArticulation <= Ordinal(tNoteArticulationFileV6::naMelodic)},
        {"MetronomeClickType", aRecord.epMetronomeClickType <= Ordinal(tMetronomeClickTypeFileV6::mcV6UserChosen)},
        {"Answer Time Limit", aRecord.epAnswerTimeLimit <= cLongestTimeLimit},
        {"Allowed instrument", aRecord.epAllowedInputInst == tExPermissionsFileV7::cAllInputInstruments},
    };
    RequireSupportedValues("Permissions", lFields);
    RequireSupported((aRecord.epEnabledSettings & cCheckedSpareBits) == cCheckedSpareBits,
                     "Permissions: Unsupported Forced setting");
}

} // namespace

std::uint8_t tExPermissions::StoredAnswerTimeLimit() const
{
    Check(AnswerTimeLimit() <= cLongestTimeLimit,
          "_WARNINTERNAL_tExPermissions.GetAsFileV7: Answer Time Limit out of range: %d", AnswerTimeLimit());
    // Keeps the byte within what `RequireKnownValues` accepts: a limit of 200 is written as 180,
    // and a negative one as 0.
    return Clamp(AnswerTimeLimit(), 0, cLongestTimeLimit);
}

/// Where the count-in itself is never the student's choice, its bit says whether its length and position are.
void tExPermissions::CorrectCountInEnabled()
{
    // Neither setting has a bit of its own, so both copy the count-in's before that is cleared
    // below. The other way round, a locked count-in would lock its length and position too.
    SetEnabled(lsCountInBars, GetEnabled(lsPlayCountIn));
    SetEnabled(lsCountInPos, GetEnabled(lsPlayCountIn));
    if (IsCountInLocked())
        SetEnabled(lsPlayCountIn, false);
}

// The record has no place for the threshold, the transposing instrument or the count-in's length
// and position, so a version 6 file does not keep them.
tExPermissionsFileV6 tExPermissions::GetAsV6file() const
{
    tExPermissionsFileV6 lRecord;
    lRecord.epEnabledSettings = SettingsToWord(fEnabledSettings);
    lRecord.epCheckedSettings = SettingsToWord(fCheckedSettings);
    lRecord.epToneNaming = fValues[lsToneNaming];
    lRecord.epMaxPlayQuestion = fValues[lsMaxPlayQuestion];
    lRecord.epAutoNewQuestionDelay = fValues[lsAutoNewQuestionDelay];
    lRecord.epAutoReplayQuestionDelay = fValues[lsAutoReplayQuestionDelay];
    lRecord.epAnswerTimeLimit = StoredAnswerTimeLimit();
    lRecord.epAutoEvaluateType = fValues[lsAutoAnswer];
    lRecord.epNoteArticulation = fValues[lsNoteArticulation];
    lRecord.epMetronomeClickType = fValues[lsMetronome];
    return lRecord;
}

void tExPermissions::SetAsV6file(const tExPermissionsFileV6& aRecord)
{
    Check(aRecord.epAnswerTimeLimit <= cLongestTimeLimit,
          "tExPermissions.SetAsV6file: Unsupported value of Answer Time Limit");
    fEnabledSettings = SettingsFromWord(aRecord.epEnabledSettings);
    fCheckedSettings = SettingsFromWord(aRecord.epCheckedSettings);
    // Having no bit, it would read as forced off, and an old lesson would never show an answer.
    SetFlag(*this, lsShowEvalEachQuestion, false, false);

    fValues[lsMaxPlayQuestion] = aRecord.epMaxPlayQuestion;
    fValues[lsAutoNewQuestionDelay] = aRecord.epAutoNewQuestionDelay;
    fValues[lsAutoReplayQuestionDelay] = aRecord.epAutoReplayQuestionDelay;
    fValues[lsAnswerTimeLimit] = aRecord.epAnswerTimeLimit;
    // An unknown code becomes `aaDisabled`, whereas the choices below fall back to the value that
    // the permissions have now.
    fValues[lsAutoAnswer] = Ordinal(EnumFromOrdinal(aRecord.epAutoEvaluateType, tAutoAnswerFileV6::aaCorrectAnswer)
                                        .value_or(tAutoAnswerFileV6::aaDisabled));

    const auto lStored = tStoredValues::Lenient("tExPermissions.SetAsV6file");
    SetToneNaming(lStored.Choice("ToneNaming", aRecord.epToneNaming, tToneNamingFileV6::tnDegreeRoman, ToneNaming()));
    SetNoteArticulation(lStored.Choice("NoteArticulation", aRecord.epNoteArticulation,
                                       tNoteArticulationFileV6::naMelodic, NoteArticulation()));
    SetMetronomeClickType(lStored.Choice("MetronomeClickType", aRecord.epMetronomeClickType,
                                         tMetronomeClickTypeFileV6::mcV6UserChosen, MetronomeClickType()));
    CorrectCountInEnabled();
}

tExPermissionsFileV7 tExPermissions::GetAsFileV7()
{
    // Must come before the words are packed, as it changes the checked set that goes into the
    // record. It changes the permissions themselves, so this method cannot be const.
    SetChecked(lsAutoNewQuestion, GetEnabled(lsAutoNewQuestion) || AutoNewQuestionType() != anqDisabled);
    // A copy, so that the permissions keep their own enabled set. `CorrectCountInEnabled` moved
    // the student's choice from a locked count-in to its length and position; here it goes back
    // into the count-in's bit.
    tControlledSettings lEnabled = fEnabledSettings;
    if (IsCountInLocked())
        lEnabled.Set(lsPlayCountIn, GetEnabled(lsCountInBars));

    tExPermissionsFileV7 lRecord;
    lRecord.epEnabledSettings = SettingsToWord(lEnabled);
    lRecord.epCheckedSettings = SettingsToWord(fCheckedSettings);
    lRecord.epToneNaming = fValues[lsToneNaming];
    lRecord.epAutoNewQuestionThreshold =
        AutoNewQuestionType() == anqIfAboveThreshold ? AutoNewQuestionThreshold() + cThresholdOffset : cNoThreshold;
    lRecord.epMaxPlayQuestion = fValues[lsMaxPlayQuestion];
    lRecord.epAutoNewQuestionDelay = fValues[lsAutoNewQuestionDelay];
    lRecord.epAutoReplayQuestionDelay = fValues[lsAutoReplayQuestionDelay];
    lRecord.epAnswerTimeLimit = StoredAnswerTimeLimit();
    // One byte holds the automatic evaluation, the transposing instrument and whether the student
    // may change that instrument. `SetAsFileV7` takes the three apart again.
    SetAutoEvalTransInstr(lRecord.epAutoEval_TranspInst, ValueAs<tAutoAnswerFileV6>(lsAutoAnswer),
                          fValues[lsTransposingInstrument], GetEnabled(lsTransposingInstrument));
    lRecord.epNoteArticulation = fValues[lsNoteArticulation];
    lRecord.epMetronomeClickType = fValues[lsMetronome];
    return lRecord;
}

void tExPermissions::SetAsFileV7(const tExPermissionsFileV7& aRecord)
{
    RequireKnownValues(aRecord);
    fEnabledSettings = SettingsFromWord(aRecord.epEnabledSettings);
    fCheckedSettings = SettingsFromWord(aRecord.epCheckedSettings);
    fValues[lsToneNaming] = aRecord.epToneNaming;
    fValues[lsMaxPlayQuestion] = aRecord.epMaxPlayQuestion;
    // A code below the offset leaves the present threshold alone. Whether there is a threshold at
    // all is settled by `HasThreshold` in the addition.
    if (aRecord.epAutoNewQuestionThreshold >= cThresholdOffset)
        fValues[lsAutoNewQuestionThreshold] = aRecord.epAutoNewQuestionThreshold - cThresholdOffset;
    fValues[lsAutoNewQuestionDelay] = aRecord.epAutoNewQuestionDelay;
    fValues[lsAutoReplayQuestionDelay] = aRecord.epAutoReplayQuestionDelay;
    fValues[lsAnswerTimeLimit] = aRecord.epAnswerTimeLimit;
    fValues[lsNoteArticulation] = aRecord.epNoteArticulation;
    fValues[lsMetronome] = aRecord.epMetronomeClickType;

    const tAutoEvalTransInstr lShared = GetAutoEvalTransInstr(aRecord.epAutoEval_TranspInst);
    fValues[lsAutoAnswer] = Ordinal(lShared.AutoEval);
    fValues[lsTransposingInstrument] = lShared.TransposedInstrument;
    // Must follow the reading of the words, where `cAlwaysInWord` has marked this setting as
    // enabled.
    SetEnabled(lsTransposingInstrument, lShared.TranspInstEnabled);
    CorrectCountInEnabled();
}

// A count-in of 2 bars at position 1 gives 0x12, and a locked `lsPlayQuestionWithMetro` adds 0x40
// to make 0x52. The masks keep a large count from spilling into the flags.
std::uint16_t tExPermissions::GetAsFileV71Add() const
{
    tAddition lFlags;
    lFlags.Word =
        (CountInBars() & cCountInBarsMask) | (fValues[lsCountInPos] & cCountInPositionMask) << cCountInPositionShift;
    lFlags.Set(MetronomeLocked, !GetEnabled(lsPlayQuestionWithMetro));
    lFlags.Set(MetronomeOff, !GetChecked(lsPlayQuestionWithMetro));
    lFlags.Set(SoloingEnabled, GetEnabled(lsVoiceSoloing));
    lFlags.Set(LadderLocked, !GetEnabled(lsInstToneLadder));
    lFlags.Set(LadderOff, !GetChecked(lsInstToneLadder));
    lFlags.Set(HasThreshold, AutoNewQuestionType() == anqIfAboveThreshold);
    lFlags.Set(ShowEvalLocked, !GetEnabled(lsShowEvalEachQuestion));
    lFlags.Set(ShowEvalOff, !GetChecked(lsShowEvalEachQuestion));
    return lFlags.Word;
}

// Expects the sets from the record to be in place, since it fills in settings that have no bit
// there. A word of 0 is valid: it leaves `lsPlayQuestionWithMetro`, `lsInstToneLadder` and
// `lsShowEvalEachQuestion` free and on, and `lsVoiceSoloing` locked.
void tExPermissions::SetAsFileV71Add(std::uint16_t aWord)
{
    const tAddition lFlags{aWord};
    fValues[lsCountInBars] = aWord & cCountInBarsMask;
    fValues[lsCountInPos] = (aWord >> cCountInPositionShift) & cCountInPositionMask;
    SetFlag(*this, lsPlayQuestionWithMetro, lFlags[MetronomeLocked], lFlags[MetronomeOff]);
    SetEnabled(lsVoiceSoloing, lFlags[SoloingEnabled]);
    SetFlag(*this, lsInstToneLadder, lFlags[LadderLocked], lFlags[LadderOff]);
    TakeFlagsOfAllKinds(*this, lFlags);
    RequireSupported(lFlags.HasFixedBits(0, cAdditionUnusedBits), "PermissionsV71: Unsupported setting");
}

// The shift by 11 drops the count-in, metronome, soloing and ladder. A threshold together with
// `ShowEvalOff` is 0x2800 in the word and becomes 5.
std::uint8_t tExPermissions::GetAsFileV71AddChord() const
{
    return GetAsFileV71Add() >> cChordAdditionShift;
}

// Shifts the byte back to its place in the full word, so 5 becomes 0x2800. The count-in,
// metronome, soloing and ladder settings keep what they had.
void tExPermissions::SetAsFileV71AddChord(std::uint8_t aByte)
{
    TakeFlagsOfAllKinds(*this, {static_cast<std::uint16_t>(aByte << cChordAdditionShift)});
    RequireSupported(aByte <= cChordAdditionMask, "PermissionsV71Chord: Unsupported setting");
}

} // namespace velkora
