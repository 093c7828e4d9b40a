#pragma once

#include "music/tones/VariantChord.h"
#include "score/chords/ChordVoicing.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

class tIntegerRemap;
struct tChordExSetupFileV7;
struct tChordExSetupV6file;

using tPlayStyleSet = tEnumSet<tPlayMethodFileV6>;

/// The setup of the seven kinds that ask items of the tone library: intervals, chords, inversions, progressions and
/// scales.
class tChordExSetup final : public tExSetupBaseLegacy {
public:
    tChordExSetup(tCreateKey, const tExerciseType& aExerciseType);

    void Assign(tExSetupBase& aSource) override;
    /// Sorts the ids of both.
    bool IsEqual(tExSetupBase& aOther) override;

    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    int GetSettingInteger(tExSetupSettingID aID) const override;
    void SetSettingInteger(tExSetupSettingID aID, int aValue) override;

    // The items that are asked, by their ids in `GetToneDefinitionList`

    const std::vector<int>& CheckedIDlist() const { return fCheckedIDlist; }
    /// Keeps their order, and drops repeats.
    void SetCheckedIDlist(const std::vector<int>& aIDs);
    bool GetCheckedID(int aID) const;
    /// Adding an id sorts the list.
    void SetCheckedID(int aID, bool aChecked);
    /// Drops the ids that the list of definitions lacks, and chooses its first two if none is left. False when any was
    /// dropped.
    bool VerifySelectedChords();
    bool UsesCustomizedTones() const override;
    /// Appends the custom ids that are not there yet. Throws for intervals, which have none.
    void GetCustomIndexes(std::vector<int>& aIDs) const;
    void RemapCustomIndexes(const tIntegerRemap& aRemap);

    // How they are played

    tPlayStyleSet PlayMethodSet() const { return fPlayMethodSet; }
    void SetPlayMethodSet(tPlayStyleSet aMethods) { fPlayMethodSet = aMethods; }
    bool GetPlayMethod(tPlayMethodFileV6 aMethod) const { return fPlayMethodSet.Contains(aMethod); }
    void SetPlayMethod(tPlayMethodFileV6 aMethod, bool aOn) { fPlayMethodSet.Set(aMethod, aOn); }
    tPlayCombinationFileV6 AscendingMode() const { return fAscendingMode; }
    tPlayCombinationFileV6 DescendingMode() const { return fDescendingMode; }
    /// Only for `pcAscending` and `pcDescending`.
    tPlayCombinationFileV6 GetPlayMethodOption(tPlayMethodFileV6 aMethod) const;
    void SetPlayMethodOption(tPlayMethodFileV6 aMethod, tPlayCombinationFileV6 aValue);

    tChordVoicingFileV6 ChordVoicing() const { return fChordVoicing; }
    void SetChordVoicing(tChordVoicingFileV6 aValue) { fChordVoicing = aValue; }
    tChordProgVoicingFileV5 ChordProg_Voicing() const { return fChordProg_Voicing; }
    void SetChordProg_Voicing(tChordProgVoicingFileV5 aValue) { fChordProg_Voicing = aValue; }
    tCommonToneOptionsFileV6 CommonToneType() const { return fCommonToneType; }
    void SetCommonToneType(tCommonToneOptionsFileV6 aValue) { fCommonToneType = aValue; }
    int CommonToneSemitones() const { return fCommonToneSemitones; }
    void SetCommonToneSemitones(int aValue) { fCommonToneSemitones = aValue; }
    bool GetOption(tChordExSetupOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tChordExSetupOption aOption, bool aOn) { fOptions.Set(aOption, aOn); }

    // Their roots

    /// Whether the root of a question is the root of its key.
    bool FixedRootTone() const;
    /// What the choice of roots comes to with the choice of keys. `ecsTranspChordRoot` reads the choice itself.
    tChordRootOptions GetChordRootSelection() const;
    void SetChordRootSelection(tChordRootOptions aValue) { fChordRootSelection = aValue; }
    bool GetQuestionRootIsStepI() const;

    bool GetIsKeyPossible() const override;
    tExSetupRhythmType GetHasRhythm() const override { return tExSetupRhythmType::ertNoRhythm; }
    tSolfegeSettings EstimateSolfegeKeyboardSettings() const override;

    /// The items alone, without how they are played.
    QString GetAutoTitleMain() const;
    QString GetAutoTitle() const override;
    bool SupportsAutoDescription() const override;
    QString GetAutoDescription() const override;

private:
    void SetDefaultMaterial() override;
    void SetDefaultItems();
    std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const override;

    const char* ClassName() const override { return "tChordExSetup"; }
    void ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int aSize) override;
    void WriteBody(tStream& aStream, tLessonVersion aLessonVersion) override;
    tChordExSetupV6file GetAsChordV6file() const;
    void SetAsChordV6file(const tChordExSetupV6file& aRecord);
    tChordExSetupFileV7 GetAsChordV7file();
    void SetAsChordV7file(const tChordExSetupFileV7& aRecord);

    std::vector<int> fCheckedIDlist;
    tChordRootOptions fChordRootSelection{};
    tPlayStyleSet fPlayMethodSet;
    tPlayCombinationFileV6 fAscendingMode{};
    tPlayCombinationFileV6 fDescendingMode{};
    tCommonToneOptionsFileV6 fCommonToneType{};
    int fCommonToneSemitones = 0;
    tChordVoicingFileV6 fChordVoicing{};
    tChordProgVoicingFileV5 fChordProg_Voicing{};
    tChordExSetupOptions fOptions;
};

} // namespace velkora
