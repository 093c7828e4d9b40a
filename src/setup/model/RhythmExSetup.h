#pragma once

#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

struct tRhythmExSetupFileV7;
struct tRhythmExSetupV6file;

/// The setup of rhythm imitation, reading, dictation and error correction.
class tRhythmExSetup final : public tScoreLibExSetup {
public:
    static constexpr int cMaxEvaluationLevel = 2;

    tRhythmExSetup(tCreateKey, const tExerciseType& aExerciseType);

    /// From another kind the number of bars is scaled: one reads longer rhythms than one imitates.
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;

    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    void SetSettingInteger(tExSetupSettingID aID, int aValue) override;

    /// Whether library scores are played and shown as bare rhythm.
    bool ForcePercussive() const { return fForcePercussive; }
    void SetForcePercussive(bool aValue) { fForcePercussive = aValue; }
    /// The most errors in a question of error correction.
    int MaxChanges() const { return fMaxChanges; }
    void SetMaxChanges(int aCount) { fMaxChanges = aCount; }
    /// How strictly claps are judged, from 0.
    int EvaluationLevel() const { return fEvaluationLevel; }
    void SetEvaluationLevel(int aLevel) { fEvaluationLevel = aLevel; }

    bool HasRests() const;
    /// Warns when a library score is in free time.
    tExSetupRhythmType GetHasRhythm() const override;
    QString GetAutoTitle() const override;

private:
    void SetDefaultMaterial() override;
    std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const override;
    tExSetupSettings GetDynamicAllowedSettings() const override;

    const char* ClassName() const override { return "tRhythmExSetup"; }
    void ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int aSize) override;
    void WriteBody(tStream& aStream, tLessonVersion aLessonVersion) override;
    void ReadBodyV6(tStream& aStream, tLessonVersion aLessonVersion, int aSize);
    void ReadBodyV7(tStream& aStream, tLessonVersion aLessonVersion);
    tExSourceMaterial ReadScoreLibOptions(tStream& aStream);
    void WriteScoreLibOptions(tStream& aStream) const;
    tRhythmExSetupV6file GetAsRhythmV6file() const;
    void SetAsRhythmV6file(const tRhythmExSetupV6file& aRecord);
    tRhythmExSetupFileV7 GetAsRhythmV7file(tLessonVersion aLessonVersion);
    void SetAsRhythmV7file(const tRhythmExSetupFileV7& aRecord);

    bool fForcePercussive = false;
    int fMaxChanges = 0;
    int fEvaluationLevel = 0;
};

} // namespace velkora
