/*
 * Routes a property id to the place where its value is kept. A number of the lesson's own is found
 * through FindOwnNumber in fValues, a flag of its own through OptionOf among the lesson options,
 * and the rest through cControlledProperties in the permissions of the exercise setup. The checked
 * and integer accessors try the lesson's own values first and turn to PermissionsFor last, because
 * that warns about an id it does not know. The permissions need a setup; the lesson's own values
 * do not.
 */
#include "courses/model/CourseLesson.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {
namespace {

// A value and its list of choices lead to one setting, so they share its state: lpMetronome and
// lpMetronomeChoice both reach lsMetronome. An id missing here counts as lsNotSet.
const std::map<tLessonPropertyID, tControlledSetting> cControlledProperties = {
    {lpAutoNewQuestion, lsAutoNewQuestion},
    {lpAutoNewQuestionChoice, lsAutoNewQuestion},
    {lpAutoNewQuestionDelay, lsAutoNewQuestionDelay},
    {lpAutoNewQuestionThreshold, lsAutoNewQuestionThreshold},
    {lpAutoReplayQuestion, lsAutoReplayQuestion},
    {lpAutoReplayQuestionDelay, lsAutoReplayQuestionDelay},
    {lpMaxPlayQuestion, lsMaxPlayQuestion},
    {lpMaxPlayQuestionChoice, lsMaxPlayQuestion},
    {lpAnswerTimeLimit, lsAnswerTimeLimit},
    {lpAnswerTimeLimitChoice, lsAnswerTimeLimit},
    {lpAutoAnswer, lsAutoAnswer},
    {lpAutoAnswerChoice, lsAutoAnswer},
    {lpShowEvalEachQuestion, lsShowEvalEachQuestion},
    {lpToneNaming, lsToneNaming},
    {lpToneNamingChoice, lsToneNaming},
    {lpMetronome, lsMetronome},
    {lpMetronomeChoice, lsMetronome},
    {lpPlayQuestionWithMetro, lsPlayQuestionWithMetro},
    {lpTempo, lsTempo},
    {lpPlayCountIn, lsPlayCountIn},
    {lpCountInPos, lsCountInPos},
    {lpCountInBars, lsCountInBars},
    {lpShowFirstTone, lsShowFirstTone},
    {lpPlayFirstTone, lsPlayFirstTone},
    {lpShowClaps, lsShowClaps},
    {lpShowPitchCurve, lsShowPitchCurve},
    {lpEvaluateLength, lsEvaluateLength},
    {lpSilentInput, lsPlayToneOnClick},
    {lpVoiceSoloing, lsVoiceSoloing},
    {lpTransposingInstrument, lsTransposingInstrument},
    {lpMultipleChoice, lsMultipleChoice},
    {lpPiano, lsPiano},
    {lpGuitar, lsGuitar},
    {lpStaff, lsStaff},
    {lpSolfege, lsSolfege},
    {lpInstToneNames, lsInstToneNames},
    {lpInstToneLadder, lsInstToneLadder},
    {lpMidiIn, lsMidiIn},
    {lpWave, lsWave},
};

std::optional<tCourseLessonOption> OptionOf(tLessonPropertyID aID)
{
    switch (aID) {
    case lpAdaptiveQuestions: return loAdaptiveQuestions;
    case lpStoreVoicesInResult: return loStoreVoicesInResult;
    default: return std::nullopt;
    }
}

/// Turns what the author sees into what the setup holds, and back.
bool Translated(tLessonPropertyID aID, bool aChecked)
{
    return aID == lpSilentInput ? !aChecked : aChecked;
}

tControlSettingState Translated(tLessonPropertyID aID, tControlSettingState aState)
{
    using enum tControlSettingState;
    // Only a forced state has a side to swap. For lpSilentInput, cssForcedOn becomes cssForcedOff
    // and back; since two swaps cancel out, one function serves reading and writing.
    if (!IsAnyOf(aState, cssForcedOn, cssForcedOff))
        return aState;
    return Translated(aID, aState == cssForcedOn) ? cssForcedOn : cssForcedOff;
}

} // namespace

// One row for a number that the lesson keeps itself. Value points to a member of tValues, so the
// same row serves to read, write and limit it.
struct tCourseLesson::tOwnNumber {
    tLessonPropertyID ID;
    int tValues::*Value;
    int Min;
    int Max;
};

const tCourseLesson::tOwnNumber* tCourseLesson::FindOwnNumber(tLessonPropertyID aID)
{
    // The bounds are inclusive. Lesson indexes count from 0, so with at most 2046 lessons in a
    // module the last fallback is 2045.
    static constexpr tOwnNumber cNumbers[] = {
        {lpQuestionCount, &tValues::QuestionCount, 1, 100},
        {lpSupplementalCount, &tValues::SupplementalCount, 0, 100},
        {lpFailLevel, &tValues::FailLevel, 0, 100},
        {lpCorrectLevel, &tValues::CorrectLevel, 0, 100},
        {lpFallBackLesson, &tValues::FallBackLesson, cNoFallBack, cMaxCourseItems - 1},
    };
    const auto* lFound = std::ranges::find(cNumbers, aID, &tOwnNumber::ID);
    return lFound == std::end(cNumbers) ? nullptr : lFound;
}

tControlledSetting tCourseLesson::SettingIDToPermission(tLessonPropertyID aID)
{
    const auto lFound = cControlledProperties.find(aID);
    return lFound == cControlledProperties.end() ? lsNotSet : lFound->second;
}

// Answers null, after a warning that names aCaller, when there is no setup or the id is not a
// controlled one. Even a const lesson hands out permissions that can be changed, as they belong to
// the setup behind the pointer.
tExPermissions* tCourseLesson::PermissionsFor(tLessonPropertyID aID, const char* aCaller) const
{
    if (!Check(fExSetup && cControlledProperties.contains(aID), "_WARNINTERNAL_tCourseLesson.%s: Unsupported ID:%d",
               aCaller, aID))
        return nullptr;
    return &fExSetup->Permissions();
}

bool tCourseLesson::HasPropertyID(tLessonPropertyID aID) const
{
    if (FindOwnNumber(aID) || OptionOf(aID))
        return true;
    // MIDI input is always the student's choice.
    const tControlledSetting lSetting = SettingIDToPermission(aID);
    return fExSetup && !IsAnyOf(lSetting, lsNotSet, lsMidiIn) && fExSetup->Permissions().GetSupported(lSetting);
}

tLessonPropertyIDs tCourseLesson::GetVisiblePropertyIDs() const
{
    tLessonPropertyIDs lVisible;
    // The page ids fall within this range but have no property behind them, so HasPropertyID drops
    // them. An id added after lpWave would be missed unless the range grows with it.
    for (const tLessonPropertyID lID : EnumRange(lpPageTitle, lpWave))
        if (HasPropertyID(lID) && !fHiddenPropertyIDs.contains(lID))
            lVisible.insert(lID);
    return lVisible;
}

void tCourseLesson::SetHiddenPropertyIDs(tLessonVersion aLessonVersion)
{
    fHiddenPropertyIDs.clear();
    // The two tests add up: a version that passes both hides five ids, and one that passes only
    // this hides three.
    if (aLessonVersion <= tLessonVersion::lv71)
        fHiddenPropertyIDs.insert({lpShowEvalEachQuestion, lpStoreVoicesInResult, lpTransposingInstrument});
    if (aLessonVersion <= tLessonVersion::lv70)
        fHiddenPropertyIDs.insert({lpPlayQuestionWithMetro, lpPlayCountIn});
}

bool tCourseLesson::IsSettingEditable(tLessonPropertyID aID) const
{
    const tControlledSetting lSetting = SettingIDToPermission(aID);
    // HasPropertyID must come first: for a controlled id it is true only with a setup, which the
    // last test then uses. The lesson's own numbers and options have no permission, so they are
    // editable.
    return HasPropertyID(aID) && (lSetting == lsNotSet || fExSetup->Permissions().IsEditable(lSetting));
}

bool tCourseLesson::IsSettingAlwaysLocked(tLessonPropertyID aID) const
{
    const tControlledSetting lSetting = SettingIDToPermission(aID);
    return fExSetup && lSetting != lsNotSet && fExSetup->Permissions().IsMainSettingAlwaysLocked(lSetting);
}

tControlSettingState tCourseLesson::GetSettingState(tLessonPropertyID aID) const
{
    const tExPermissions* lPermissions = PermissionsFor(aID, "GetSettingState");
    return lPermissions ? Translated(aID, lPermissions->GetState(SettingIDToPermission(aID)))
                        : tControlSettingState::cssNotAvailable;
}

void tCourseLesson::SetSettingState(tLessonPropertyID aID, tControlSettingState aState)
{
    if (tExPermissions* lPermissions = PermissionsFor(aID, "SetSettingState"))
        lPermissions->SetState(SettingIDToPermission(aID), Translated(aID, aState));
}

bool tCourseLesson::GetSettingChecked(tLessonPropertyID aID) const
{
    if (const auto lOption = OptionOf(aID))
        return HasOption(*lOption);
    const tExPermissions* lPermissions = PermissionsFor(aID, "GetSettingChecked");
    // Without permissions the answer is a plain false that is not translated, for lpSilentInput
    // too.
    return lPermissions && Translated(aID, lPermissions->GetChecked(SettingIDToPermission(aID)));
}

void tCourseLesson::SetSettingChecked(tLessonPropertyID aID, bool aValue)
{
    if (const auto lOption = OptionOf(aID))
        SetOption(*lOption, aValue);
    else if (tExPermissions* lPermissions = PermissionsFor(aID, "SetSettingChecked"))
        lPermissions->SetChecked(SettingIDToPermission(aID), Translated(aID, aValue));
}

int tCourseLesson::GetSettingInteger(tLessonPropertyID aID) const
{
    if (const tOwnNumber* lNumber = FindOwnNumber(aID))
        return fValues.*lNumber->Value;
    const tExPermissions* lPermissions = PermissionsFor(aID, "GetSettingInteger");
    return lPermissions ? lPermissions->GetIntegerValue(SettingIDToPermission(aID)) : 0;
}

void tCourseLesson::SetSettingInteger(tLessonPropertyID aID, int aValue)
{
    // The lesson clamps only its own numbers: a question count of 250 is stored as 100, and 0 as
    // 1. Other values go on to the permissions as given.
    if (const tOwnNumber* lNumber = FindOwnNumber(aID))
        fValues.*lNumber->Value = Clamp(aValue, lNumber->Min, lNumber->Max);
    else if (tExPermissions* lPermissions = PermissionsFor(aID, "SetSettingInteger"))
        lPermissions->SetIntegerValue(SettingIDToPermission(aID), aValue);
}

int tCourseLesson::GetSettingIntegerMin(tLessonPropertyID aID)
{
    const tOwnNumber* lNumber = FindOwnNumber(aID);
    // The limits depend on the id alone, so no setup is consulted.
    return lNumber ? lNumber->Min : tExPermissions::IntegerMinValue(SettingIDToPermission(aID));
}

int tCourseLesson::GetSettingIntegerMax(tLessonPropertyID aID)
{
    const tOwnNumber* lNumber = FindOwnNumber(aID);
    return lNumber ? lNumber->Max : tExPermissions::IntegerMaxValue(SettingIDToPermission(aID));
}

} // namespace velkora
