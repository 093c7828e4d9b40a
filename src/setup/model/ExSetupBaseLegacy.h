#pragma once

#include "music/tones/ChordDefinition.h"
#include "setup/model/ExSetupBase.h"
#include "setup/model/KeySignatureSet.h"
#include "setup/model/ToneRange.h"

namespace velkora {

class tChordExSetup;
class tMelodyExSetup;
class tRhythmExSetup;
class tRhythmGenerateExSetup;
class tScoreLibExSetup;
class tToneDefinitionList;

tExerciseSetupType ExerciseIDtoSetupType(tExerciseID aExerciseID);

/// The setup as its holders know it. It adds what the three concrete classes share: keys, range, tonic and sounds.
class tExSetupBaseLegacy : public tExSetupBase, public std::enable_shared_from_this<tExSetupBaseLegacy> {
public:
    /// In place of a General MIDI program: the sound that the student has chosen.
    static constexpr int cNoInstrumentOverride = -1;

    /// The only way to make a setup. It has the kind's defaults; `excNone` gives null.
    static tExSetupPtr CreateType(const tExerciseType& aExerciseType);
    static tExSetupPtr CreateType(tExerciseID aExerciseID);
    /// A new setup of the same kind, assigned from this one.
    tExSetupPtr Clone();

    tExerciseSetupType ExerciseSetupType() const { return ExerciseIDtoSetupType(ExerciseID()); }
    /// These warn and give null for a setup of another class.
    tChordExSetup* AsChord();
    tRhythmExSetup* AsRhythm();
    tMelodyExSetup* AsMelody();
    tScoreLibExSetup* AsScoreLib();
    tRhythmGenerateExSetup* AsRhythmGenerate();
    /// Whether it asks library scores and has some. Takes null.
    static bool ExSetupHasScores(const tExSetupBaseLegacy* aSetup);

    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;
    /// An instrument is 0 for no override, and else its program counted from 1.
    int GetSettingInteger(tExSetupSettingID aID) const override;
    void SetSettingInteger(tExSetupSettingID aID, int aValue) override;
    /// Hides the settings that a lesson of that version cannot store.
    void UpdateVisibleSettings(tLessonVersion aLessonVersion);

    // Keys, as signatures: sharps are positive

    tRootNKeyFileV7 RootNKey() const { return fRootNKey; }
    void SetRootNKey(tRootNKeyFileV7 aValue) { fRootNKey = aValue; }
    tKeySignCycleFileV6 KeySignatureCycle() const { return fKeySignatureCycle; }
    void SetKeySignatureCycle(tKeySignCycleFileV6 aValue) { fKeySignatureCycle = aValue; }
    bool NewKeyEachQuestion() const { return fNewKeyEachQuestion; }
    void SetNewKeyEachQuestion(bool aValue) { fNewKeyEachQuestion = aValue; }
    /// The keys that were chosen, which `rnkRandom` ignores.
    tKeySignaturesFileV7 ChosenKeys() const { return fKeySignatures; }
    void SetChosenKeys(tKeySignaturesFileV7 aKeys) { fKeySignatures = aKeys; }
    bool GetKeySignatureSetting(int aKey) const { return fKeySignatures.Contains(aKey); }
    void SetKeySignatureSetting(int aKey, bool aChosen);
    /// Counts the chosen keys from six flats to five sharps.
    int KeySignatureCount() const;
    /// Whether a question may be in that key.
    bool GetKeySignatures(int aKey) const;
    /// A bit for the pitch class of the major tonic of each such key, from six flats to five sharps.
    std::uint16_t KeySignaturesAsRootToneSet() const;
    bool CanChooseMultipleKeys() const;
    /// Whether all questions of a run are in one key.
    virtual bool GetIsSingleKey() const;
    /// Changes whenever any setting of the keys does.
    std::uint32_t GetKeySettingHash() const;
    /// Whether random keys keep to few accidentals while no tonic is played.
    bool UsesSimplifiedRandomKeys() const;

    // Range

    tToneRangeOption ToneRangeOption() const { return fToneRangeOption; }
    void SetToneRangeOption(tToneRangeOption aOption) { fToneRangeOption = aOption; }
    tPitchRangeFileV6 GetToneRange() const { return GetAToneRange(fToneRangeOption); }
    tPitchRangeFileV6 GetAToneRange(tToneRangeOption aOption) const;
    tClefType ToneRangeClef() const { return GetToneRangeOptionClef(fToneRangeOption); }
    /// These two warn in a rhythm setup. Setting widens a range that is too narrow for the material.
    tPitchRangeFileV6 GetCustomToneRange() const;
    void SetCustomToneRange(tPitchRangeFileV6 aRange);

    // The tonic before a question. Rhythm setups have none.

    bool GetPlayTonic() const;
    void SetPlayTonic(bool aValue);
    tTonicType GetPlayTonicType() const;
    void SetPlayTonicType(tTonicType aValue);
    /// What is really played: `tncNone` while the tonic is off.
    tTonicType PlayTonicTypeResolved() const;
    virtual tScaleMode GetPlayTonicScaleMode() const { return tScaleMode::scmMajor; }
    virtual tChordDefinitionBase GetPlayTonicScaleTones() const;

    // Definitions and sounds

    /// The list to which the ids of this setup refer: its own, or else that of the global tone library. Null for a
    /// rhythm setup.
    std::shared_ptr<tToneDefinitionList> GetToneDefinitionList() const;
    /// A lesson gives its setup the list of its course. Null returns to the global one.
    void SetToneDefinitionList(std::shared_ptr<tToneDefinitionList> aList) { fToneDefinitionList = std::move(aList); }
    bool HasOwnToneDefinitionList() const { return fToneDefinitionList != nullptr; }

    /// General MIDI programs counted from 0, or `cNoInstrumentOverride`.
    int MidiInstEvalVoice() const { return fMidiInstEvalVoice; }
    void SetMidiInstEvalVoice(int aProgram) { fMidiInstEvalVoice = aProgram; }
    int MidiInstAccompVoice() const { return fMidiInstAccompVoice; }
    void SetMidiInstAccompVoice(int aProgram) { fMidiInstAccompVoice = aProgram; }

protected:
    /// Only `CreateType` can make one, and so construct a setup.
    class tCreateKey {
        friend class tExSetupBaseLegacy;
        explicit tCreateKey() = default;
    };

    using tExSetupBase::tExSetupBase;

    void SetDefaultMaterial() override;
    void AssignMaterial(const tExSetupBaseLegacy& aSource);
    bool HasEqualMaterial(const tExSetupBaseLegacy& aOther) const;
    std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const override;

    /// Two bytes that follow a version-7 record which announces them.
    void ReadInstrOverride(tStream& aStream, bool aIsPresent);
    void WriteInstrOverride(tStream& aStream) const;

    // As they were set, where the accessors give what they come to.
    tPitchRangeFileV6 fCustomToneRange{0, 0};
    bool fPlayTonicEnabled = false;
    tTonicType fPlayTonicType = tTonicType::tncNone;

private:
    bool HasPitch() const { return ExerciseSetupType() != tExerciseSetupType::xstRhythm; }
    void CheckHasCustomToneRange() const;

    tKeySignaturesFileV7 fKeySignatures;
    tKeySignCycleFileV6 fKeySignatureCycle = tKeySignCycleFileV6::ksRandom;
    tRootNKeyFileV7 fRootNKey = tRootNKeyFileV7::rnkRandom;
    bool fNewKeyEachQuestion = false;
    tToneRangeOption fToneRangeOption = tToneRangeOption::tr1octave;
    std::shared_ptr<tToneDefinitionList> fToneDefinitionList;
    int fMidiInstEvalVoice = cNoInstrumentOverride;
    int fMidiInstAccompVoice = cNoInstrumentOverride;
};

} // namespace velkora
