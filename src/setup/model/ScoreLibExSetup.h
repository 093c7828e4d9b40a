#pragma once

#include "setup/model/RhythmGenerateExSetup.h"

namespace velkora {

class tLessonScoreRefList;

/// A setup whose questions are either generated or taken from library scores.
class tScoreLibExSetup : public tRhythmGenerateExSetup {
public:
    ~tScoreLibExSetup() override;

    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    void SetSettingInteger(tExSetupSettingID aID, int aValue) override;

    tMelodySource GetMelodySource() const { return MaterialToMelodySource(SourceMaterial()); }
    /// A change also resets where the tempo and the key come from.
    void SetMelodySource(tMelodySource aValue);
    bool UsesScoreLibrary() const { return SourceMaterial() == tExSourceMaterial::esmLibScore; }
    /// Turns a library setup that has no scores into one that generates its questions.
    void GenerateIfNoScores();

    // The scores. The list lives as long as the setup; a load or an `Assign` replaces its references.

    tLessonScoreRefList& ScoreReferenceList() { return *fScoreReferenceList; }
    const tLessonScoreRefList& ScoreReferenceList() const { return *fScoreReferenceList; }
    int ScoreReferenceListCount(bool aIncludeSample) const;
    /// Whether the first score is a sample, and no question.
    bool FirstIsSample() const { return fOptions.FirstIsSample; }
    void SetFirstIsSample(bool aValue) { fOptions.FirstIsSample = aValue; }
    bool RandomOrder() const { return fOptions.RandomOrder; }
    void SetRandomOrder(bool aValue) { fOptions.RandomOrder = aValue; }
    bool ShowAllVoices() const { return fOptions.ShowAllVoices; }
    void SetShowAllVoices(bool aValue) { fOptions.ShowAllVoices = aValue; }
    bool IncEvalVoiceVolume() const { return fOptions.IncEvalVoiceVolume; }
    void SetIncEvalVoiceVolume(bool aValue) { fOptions.IncEvalVoiceVolume = aValue; }
    /// `IncEvalVoiceVolume`, where the kind has that setting.
    bool GetReduceAccompaniment() const;
    bool ImitShowStaffBefore() const { return fOptions.ImitShowStaffBefore; }
    void SetImitShowStaffBefore(bool aValue) { fOptions.ImitShowStaffBefore = aValue; }

    /// In beats per minute.
    int TempoFixed() const { return fOptions.FixedTempo; }
    void SetTempoFixed(int aTempo) { fOptions.FixedTempo = aTempo; }
    tTempoSourceFileV7 TempoSource() const { return fOptions.TempoSource; }
    void SetTempoSource(tTempoSourceFileV7 aValue) { fOptions.TempoSource = aValue; }
    tExSetupTempoControl TempoControl() const override;
    std::optional<int> GetTempo() const override;

    /// Free time for generated pitches, and 4/4 for library scores, which bring their own.
    tTimeSignatureIndex GetTimeSignature() const override;
    tExSetupRhythmType GetHasRhythm() const override;
    bool GetIsSingleKey() const override;
    tExSetupValidationResult ValidateData() const override;

protected:
    tScoreLibExSetup(const tExerciseType& aExerciseType, const tExSetupSettings& aFixedAllowedSettings);

    void SetDefaultMaterial() override;
    void DiscardFailedLoad() override;
    void AssignMaterial(const tScoreLibExSetup& aSource);
    bool HasEqualMaterial(const tScoreLibExSetup& aOther) const;
    std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const override;

    /// Whether the kind can ask such material: a rhythm exercise cannot ask bare pitches.
    bool CanUseMaterial(tExSourceMaterial aMaterial) const;
    /// `esmNotSet` for a byte that is no `tMelodySource`.
    static tExSourceMaterial StoredMaterial(int aMelodySource);
    void ReadScoreReferences(tStream& aStream, tLessonVersion aLessonVersion);
    void WriteScoreReferences(tStream& aStream, tLessonVersion aLessonVersion);

private:
    struct tOptions {
        bool ShowAllVoices = false;
        bool IncEvalVoiceVolume = true;
        bool RandomOrder = false;
        bool FirstIsSample = false;
        bool ImitShowStaffBefore = false;
        int FixedTempo = 90;
        tTempoSourceFileV7 TempoSource = tTempoSourceFileV7::tsFixed;

        bool operator==(const tOptions&) const = default;
    };

    tMelodySource DefaultMelodySource() const;

    std::unique_ptr<tLessonScoreRefList> fScoreReferenceList;
    tOptions fOptions;
};

} // namespace velkora
