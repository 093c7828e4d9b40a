/*
 * Describes what a rhythm exercise asks and how it is judged, adding three values of its own to
 * the rhythm and library material of its base classes. The differences between imitation, reading,
 * dictation and correction sit in RhythmKind, which feeds the constructor, the bar limit and the
 * conversion in Assign. Settings are reached by id: the methods here answer for their own few and
 * pass the others down to the base class. The automatic title is put together from the same
 * material on request and is not stored.
 */
#include "setup/model/RhythmExSetup.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "setup/TextIds.h"
#include "setup/model/SetupWording.h"
#include "setup/records/RhythmRecords.h"

namespace velkora {

using enum tExerciseID;

namespace {

// BarWeight matters only as a ratio between two kinds, while MaxBars is the inclusive upper end of
// the bar setting. A weight must not be 0, because Assign divides by it.
struct tRhythmKind {
    tExSetupSettings Settings;
    int MaxBars;
    /// How long its questions are, beside those of the other kinds.
    int BarWeight;
};

tRhythmKind RhythmKind(tExerciseID aExerciseID)
{
    // Any id not named here is treated as dictation.
    switch (aExerciseID) {
    case excRhythmImit:
        return {{ecsLibraryShowAccompanying, ecsImitShowStaffBefore, ecsEmphasizeEvaluated, ecsEvaluationLevel}, 12, 1};
    case excRhythmRead: return {{ecsLibraryShowAccompanying, ecsEvaluationLevel}, 50, 4};
    case excRhythmCorr: return {{ecsErrorCount}, 12, 2};
    default: return {{ecsLibraryShowAccompanying, ecsEmphasizeEvaluated, ecsLibraryMultiVoiceEvaluation}, 12, 1};
    }
}

tExSetupSettings SettingsOfKind(tExerciseID aExerciseID)
{
    return RhythmKind(aExerciseID).Settings
           | tExSetupSettings{ecsQuestionCount,
                              ecsGRPMusicalMaterial,
                              ecsMelodyLibrary,
                              ecsGeneratedRhythm,
                              ecsLibraryQuestionList,
                              ecsTempo,
                              ecsBars,
                              ecsTimeSignature,
                              ecsNoteValues,
                              ecsGRPTimingModifiers,
                              ecsTies,
                              ecsSwing8,
                              ecsSwing16};
}

constexpr int cMostChanges = 5;

} // namespace

tRhythmExSetup::tRhythmExSetup(tCreateKey, const tExerciseType& aExerciseType)
    : tScoreLibExSetup(aExerciseType, SettingsOfKind(ExerciseTypeToId(aExerciseType)))
{
}

void tRhythmExSetup::SetDefaultMaterial()
{
    // Base defaults first, as the lines below override the key and tone range. The member
    // initialisers leave fMaxChanges at 0, under the setting's minimum of 1, so it is this method
    // that gives it a value in range.
    tScoreLibExSetup::SetDefaultMaterial();
    SetRootNKey(tRootNKeyFileV7::rnkNoTranspose);
    SetToneRangeOption(tToneRangeOption::trUserVoice);
    fMaxChanges = 2;
    fEvaluationLevel = 1;
    // Correction is the kind for which GetDynamicAllowedSettings does not offer this choice, so it
    // starts switched on there.
    fForcePercussive = ExerciseID() == excRhythmCorr;
}

void tRhythmExSetup::Assign(tExSetupBase& aSource)
{
    // A source of another class is reported and nothing is copied.
    auto* lSource = dynamic_cast<tRhythmExSetup*>(&aSource);
    if (!Check(lSource, "_WARNINTERNAL_tRhythmExSetup.Assign: aExSetup is NOT tRhythmExSetup"))
        return;
    AssignMaterial(*lSource);
    fMaxChanges = lSource->fMaxChanges;
    fEvaluationLevel = lSource->fEvaluationLevel;
    fForcePercussive = lSource->fForcePercussive;
    // Rescales the count that AssignMaterial has brought over, so it has to come later. Two bars
    // of imitation become 2 * 4 / 1 = 8 for reading, and ten of reading become 10 * 1 / 4 = 2 for
    // imitation. Multiplying first keeps the fraction until the end, and the lower bound of 1
    // catches cases such as 3 * 1 / 4 = 0. Because of the rounding, going there and back may not
    // restore the number.
    if (ExerciseID() != aSource.ExerciseID())
        SetBarCount(
            std::max(BarCount() * RhythmKind(ExerciseID()).BarWeight / RhythmKind(aSource.ExerciseID()).BarWeight, 1));
    AssignCommon(aSource);
}

bool tRhythmExSetup::IsEqual(tExSetupBase& aOther)
{
    auto* lOther = dynamic_cast<tRhythmExSetup*>(&aOther);
    // The V7 records are compared as bytes, so the fields of this class count as far as the record
    // carries them; the base material is compared besides. The null test has to stay first.
    return lOther
           && Compare(RecordBytes(GetAsRhythmV7file(tLessonVersion::lvNotSet)),
                      RecordBytes(lOther->GetAsRhythmV7file(tLessonVersion::lvNotSet)))
           && HasEqualMaterial(*lOther);
}

bool tRhythmExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    return aID == ecsLibraryConvToRhythm ? fForcePercussive : tScoreLibExSetup::GetSettingChecked(aID);
}

void tRhythmExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    if (aID == ecsLibraryConvToRhythm)
        fForcePercussive = aValue;
    else
        tScoreLibExSetup::SetSettingChecked(aID, aValue);
}

int tRhythmExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsEvaluationLevel: return fEvaluationLevel;
    case ecsErrorCount: return fMaxChanges;
    default: return tScoreLibExSetup::GetSettingInteger(aID);
    }
}

void tRhythmExSetup::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsEvaluationLevel: fEvaluationLevel = aValue; break;
    case ecsErrorCount: fMaxChanges = aValue; break;
    default: tScoreLibExSetup::SetSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tSettingRange> tRhythmExSetup::GetSettingRange(tExSetupSettingID aID) const
{
    switch (aID) {
    // The limit depends on the kind: 50 bars for reading, 12 for the others.
    case ecsBars: return {{1, RhythmKind(ExerciseID()).MaxBars}};
    case ecsEvaluationLevel: return {{0, cMaxEvaluationLevel}};
    case ecsErrorCount: return {{1, cMostChanges}};
    default: return tScoreLibExSetup::GetSettingRange(aID);
    }
}

tExSetupSettings tRhythmExSetup::GetDynamicAllowedSettings() const
{
    if (!UsesScoreLibrary())
        return {};
    // Error correction is always percussive, and has none of the other options either.
    if (ExerciseID() == excRhythmCorr)
        return {ecsLibraryQuestionList, ecsTempoSource};
    return {ecsLibraryQuestionList, ecsTempoSource, ecsLibraryOptions, ecsLibraryConvToRhythm};
}

bool tRhythmExSetup::HasRests() const
{
    // One rest value in one note type is enough. The fixed patterns are not consulted.
    return std::ranges::any_of(cNoteTypeNames.Values(),
                               [&](tNoteType aType) { return !GetSelectedRestValues(aType).IsEmpty(); });
}

tExSetupRhythmType tRhythmExSetup::GetHasRhythm() const
{
    const tExSetupRhythmType lType = tScoreLibExSetup::GetHasRhythm();
    // A mismatch is only reported; the caller still receives the type that the base class found.
    Check(lType == tExSetupRhythmType::ertRhythmAlways,
          "_WARNINTERNAL_tRhythmExSetup.GetHasRhythm: result:%d not ertRhythmAlways", lType);
    return lType;
}

QString tRhythmExSetup::GetAutoTitle() const
{
    QString lTitle = GetTimeSignatureListStr(TimeSignatures(), BarCount());
    for (const tNoteType lType : cNoteTypeNames.Values()) {
        tNoteValueSet lValues = GetSelectedNoteValues(lType);
        // Only normal values are merged with their rests and with the notes of the chosen
        // patterns. Quarter notes, eighth rests and the pattern of two 16ths thus give one list of
        // three values. Rests of the other types show only in the ending added below.
        if (lType == tNoteType::ntNormal)
            lValues |= GetSelectedRestValues(lType) | NoteValuesOfPatterns(NvSpecialPatterns());
        lTitle += GetNoteValueListStr(lValues, Text(text::FirstNoteTypeList + Ordinal(lType)));
    }
    // Removes two characters whatever they are, so each list appended above has to end in this
    // separator.
    lTitle.chop(QStringView(u", ").size());

    // Rests and ties share one wording when both occur; with neither, the title has no ending.
    if (HasRests())
        return lTitle + " - " + Text(Ties() ? text::TitleRestsAndTies : text::TitleRests);
    return Ties() ? lTitle + " - " + Text(text::TitleTies) : lTitle;
}

} // namespace velkora
