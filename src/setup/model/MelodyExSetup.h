#pragma once

#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

class tStoredValues;
struct tMelodyExSetupFileV7;
struct tMelodyExSetupV6file;
struct tMelodyPitchFields;

/// The setup of melodic dictation, melody reading and melody imitation.
class tMelodyExSetup final : public tScoreLibExSetup {
public:
    /// The editor offers limits up to an octave, which is 7; a stored lesson may have up to two.
    static constexpr int cMaxStoredStepLimit = 14;
    static constexpr int cPredefinedProgressionCount = 6;

    tMelodyExSetup(tCreateKey, const tExerciseType& aExerciseType);

    /// Between dictation, which shows the first tone, and the kinds that play it, that help is carried over.
    void Assign(tExSetupBase& aSource) override;
    bool IsEqual(tExSetupBase& aOther) override;
    void PostLoadProcessing() override;
    void UpdatePermissions() override;

    int GetSettingInteger(tExSetupSettingID aID) const override;
    void SetSettingInteger(tExSetupSettingID aID, int aValue) override;

    // Where generated tones come from

    tMelodyGeneratedTypeFileV6 GeneratedPitchType() const { return fPitch.GeneratedType; }
    void SetGeneratedPitchType(tMelodyGeneratedTypeFileV6 aValue) { fPitch.GeneratedType = aValue; }
    int PredefinedScaleID() const { return fPitch.ScaleID; }
    void SetPredefinedScaleID(int aID) { fPitch.ScaleID = aID; }
    int PredefinedProgressionID() const { return fPitch.ProgressionID; }
    void SetPredefinedProgressionID(int aID) { fPitch.ProgressionID = aID; }
    const tChordDefinitionBase& CustomScale() const { return fCustomScale; }
    void SetCustomScale(const tChordDefinitionBase& aScale) { fCustomScale.Assign(aScale); }
    tScaleMode CustomScaleMode() const { return fPitch.CustomScaleMode; }
    void SetCustomScaleMode(tScaleMode aMode) { fPitch.CustomScaleMode = aMode; }
    bool ExpandScale() const { return fPitch.ExpandScale; }
    void SetExpandScale(bool aValue) { fPitch.ExpandScale = aValue; }

    // The shape of a generated melody

    /// Of a melody without rhythm.
    int TonesCount() const { return fPitch.TonesCount; }
    void SetTonesCount(int aCount);
    /// These two limits count steps of the major scale, and 0 is the widest. Setting one moves the other, so that the
    /// ambitus is never the smaller.
    int MaxInterval() const { return fPitch.MaxInterval; }
    void SetMaxInterval(int aValue);
    int MaxAmbitus() const { return fPitch.MaxAmbitus; }
    void SetMaxAmbitus(int aValue);
    tFirstLastToneLimits FirstLastToneLimits() const { return fPitch.FirstLastToneLimits; }
    void SetFirstLastToneLimits(tFirstLastToneLimits aValue) { fPitch.FirstLastToneLimits = aValue; }

    /// Both are false for the whole-tone and the chromatic scale.
    bool GetIsKeyPossible() const override;
    bool CanChooseLastTone() const { return GetIsKeyPossible(); }
    /// Whether every question is one single tone.
    bool GetIsOneTonePitchOnly() const;
    tToneDefinitionType ToneDefinitionType() const override { return tToneDefinitionType::tdtScale; }
    tScaleMode GetPlayTonicScaleMode() const override;
    tChordDefinitionBase GetPlayTonicScaleTones() const override;

    /// How long a tone of a melody without rhythm lasts, in words.
    QString GetNoteDurationAtTempoStr() const;
    QString GetAutoTitle() const override;

private:
    struct tPitchOptions {
        tMelodyGeneratedTypeFileV6 GeneratedType = tMelodyGeneratedTypeFileV6::mgtScale;
        int ScaleID = 0;
        int ProgressionID = 0;
        tScaleMode CustomScaleMode = tScaleMode::scmMajor;
        bool ExpandScale = true;
        int TonesCount = 5;
        int MaxInterval = 2;
        int MaxAmbitus = 3;
        tFirstLastToneLimits FirstLastToneLimits = tFirstLastToneLimits::fltLastTone135;
    };

    void SetDefaultMaterial() override;
    std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const override;
    tExSetupSettings GetDynamicAllowedSettings() const override;
    void CarryFirstToneHelp(const tMelodyExSetup& aSource);
    bool Generates(tMelodyGeneratedTypeFileV6 aType) const;

    const char* ClassName() const override { return "tMelodyExSetup"; }
    void ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int aSize) override;
    void WriteBody(tStream& aStream, tLessonVersion aLessonVersion) override;
    tMelodyExSetupV6file GetAsMelodyV6file() const;
    void SetAsMelodyV6file(const tMelodyExSetupV6file& aRecord);
    tMelodyExSetupFileV7 GetAsMelodyV7file(tLessonVersion aLessonVersion);
    void SetAsMelodyV7file(const tMelodyExSetupFileV7& aRecord);
    tMelodyPitchFields GetPitchFields() const;
    void TakePitchFields(const tMelodyPitchFields& aFields, const tStoredValues& aStored);
    void TakeCustomScale(std::span<const tBasicNote> aTones, int aCount, const tStoredValues& aStored);

    tPitchOptions fPitch;
    tChordDefinitionBase fCustomScale;
};

} // namespace velkora
