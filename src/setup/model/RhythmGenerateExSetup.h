#pragma once

#include "music/notes/NoteValue.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

/// The fixed groups of notes that a rhythm may hold as a whole. A set of them has bit n for pattern n.
inline constexpr int cRhythmPatternCount = 8;
using tRhythmPatternSet = std::uint16_t;

/// `nvWhole` for an empty set.
tNoteValue GetSmallestNoteValue(tNoteValueSet aSet);

/// What a generated rhythm is made of.
class tRhythmGenerateExSetup : public tExSetupBaseLegacy {
public:
    bool GetSettingChecked(tExSetupSettingID aID) const override;
    void SetSettingChecked(tExSetupSettingID aID, bool aValue) override;

    int BarCount() const { return fBarCount; }
    void SetBarCount(int aCount) { fBarCount = aCount; }
    tTimeSignatureIndexSet TimeSignatures() const { return fTimeSignatures; }
    void SetTimeSignatures(tTimeSignatureIndexSet aSet) { fTimeSignatures = aSet; }
    /// The first of the set.
    tTimeSignatureIndex GetTimeSignature() const override;
    void SetTimeSignature(tTimeSignatureIndex aValue) override { fTimeSignatures = {aValue}; }

    tNoteValueSet GetSelectedNoteValues(tNoteType aType) const { return fNoteValues[aType]; }
    void SetSelectedNoteValues(tNoteType aType, tNoteValueSet aSet) { fNoteValues[aType] = aSet; }
    tNoteValueSet GetSelectedRestValues(tNoteType aType) const { return fNoteValuesRest[aType]; }
    void SetSelectedRestValues(tNoteType aType, tNoteValueSet aSet) { fNoteValuesRest[aType] = aSet; }
    /// The types of which a note or a rest is chosen.
    tEnumSet<tNoteType> NoteTypesInUse() const;

    tRhythmPatternSet NvSpecialPatterns() const { return fNvSpecialPatterns; }
    void SetNvSpecialPatterns(tRhythmPatternSet aPatterns) { fNvSpecialPatterns = aPatterns; }
    bool GetSelectedPattern(int aIndex) const;
    void SetSelectedPattern(int aIndex, bool aOn);
    /// Throws unless the index is below `cRhythmPatternCount`.
    static tNoteValueArray GetRhythmPattern(int aIndex);
    static tNoteValueSet NoteValuesOfPatterns(tRhythmPatternSet aPatterns);
    static tNoteValue ShortestNoteValueOfPatterns(tRhythmPatternSet aPatterns);

    bool Ties() const { return fTies; }
    void SetTies(bool aValue) { fTies = aValue; }
    bool Swing8th() const { return fSwing8th; }
    void SetSwing8th(bool aValue) { fSwing8th = aValue; }
    bool Swing16th() const { return fSwing16th; }
    void SetSwing16th(bool aValue) { fSwing16th = aValue; }

protected:
    using tExSetupBaseLegacy::tExSetupBaseLegacy;

    void SetDefaultMaterial() override;
    void AssignMaterial(const tRhythmGenerateExSetup& aSource);
    bool HasEqualMaterial(const tRhythmGenerateExSetup& aOther) const;

private:
    using tValuesByType = tEnumArray<tNoteType::ntSeptuplet, tNoteValueSet>;

    int fBarCount = 0;
    tTimeSignatureIndexSet fTimeSignatures;
    tValuesByType fNoteValues;
    tValuesByType fNoteValuesRest;
    tRhythmPatternSet fNvSpecialPatterns = 0;
    bool fTies = false;
    bool fSwing8th = false;
    bool fSwing16th = false;
};

} // namespace velkora
