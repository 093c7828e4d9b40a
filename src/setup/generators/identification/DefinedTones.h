#pragma once

#include "foundation/core/Lists.h"
#include "foundation/types/Basic.h"
#include "music/tones/VariantChord.h"

namespace velkora {

class tToneDefinitionList;
class tVoiceStaff;

// Two ids of the list of scales: on its way down, the melodic minor scale is the Aeolian one.
inline constexpr int cAeolianScaleID = 5;
inline constexpr int cMelodicMinorScaleID = 8;

/// A definition in one of its voicings. Variant 0 is the definition as it is stored.
struct tToneDefinitionID {
    int ChordID = -1;
    int VariantIndex = 0;

    bool operator==(const tToneDefinitionID&) const = default;
};

/// A definition as an exercise uses it: with C as tone 0, in its voicings, and with the student's results.
class tDefinedTonesData : public tVariantChord {
public:
    tDefinedTonesData(const tChordDefinitionStatic& aDefinition, tChordVoicingFileV6 aVoicing);

    /// Throws for a variant or a tone that does not exist.
    const tBasicNote& Tone(int aVariant, int aIndex) const { return At(GetChordVariant(aVariant).Tones(), aIndex); }
    /// Which of a variant's tones is the root. Either tone of an interval may be, so that answers the default.
    int GetRootToneIndex(tToneDefinitionType aType, int aVariant, int aDefault) const;
    /// Of an inversion; 0 is the root position.
    int GetBaseChordInversion() const;

    QString NamePlainText() const;
    /// The name of the definition as it stands in the voice: "Eb Major", or "Perfect 5th descending". The root is
    /// named only in the absolute schemes of naming.
    QString GetFullName(tToneDefinitionType aType, int aVariant, const tVoiceStaff& aVoice, bool aWithRoot,
                        bool aKeepMarkup) const;

    void ClearCount() { QuestionCount = TrueCount = 0; }

    int ChordID;
    /// "{b}" stands for a flat sign.
    QString Name;
    /// How often it was asked in this run, and how often answered correctly.
    int QuestionCount = 0;
    int TrueCount = 0;
};

/// Every definition of one list of the tone library, in that list's order.
class tDefinedTonesDataList {
public:
    /// Takes the present tones and names, and keeps the results. Pointers to items do not outlive this.
    void UpdateFromToneDefinitionList(const tToneDefinitionList& aList, tChordVoicingFileV6 aVoicing);

    tToneDefinitionType ToneDefinitionType() const { return fToneDefinitionType; }
    int Count() const { return CountOf(fDataList); }
    /// Throws for an index outside the list.
    tDefinedTonesData& GetItemByIndex(int aIndex) { return At(fDataList, aIndex); }
    const tDefinedTonesData& GetItemByIndex(int aIndex) const { return At(fDataList, aIndex); }
    /// Null for an unknown id.
    tDefinedTonesData* GetItemByID(int aID);
    const tDefinedTonesData* GetItemByID(int aID) const;
    auto begin() const { return fDataList.begin(); }
    auto end() const { return fDataList.end(); }

    void ClearEvaluationCount();
    int CountItemsWithResults() const;

    /// The definition that an answer stands for, at any height; the id is -1 for none. Where several sound alike, the
    /// checked ones come first and, among those, the question's. Reversed, the voice is read from its end.
    tToneDefinitionID GetMatchIdOfVoice(const tVoiceStaff& aVoice, int aQuestionID, bool aReversed,
                                        const std::vector<int>& aCheckedIDs) const;

private:
    using tToneDefinitionIDlist = std::vector<tToneDefinitionID>;

    int IndexOfID(int aID) const;
    tToneDefinitionIDlist MatchesOfVoice(const tVoiceStaff& aVoice, bool aReversed) const;

    tToneDefinitionType fToneDefinitionType = tToneDefinitionType::tdtNone;
    std::vector<tDefinedTonesData> fDataList;
};

} // namespace velkora
