#pragma once

#include "music/tones/Diatonic.h"
#include "setup/generators/identification/ChordGenerator.h"
#include "setup/generators/identification/DefinedTones.h"

#include <bitset>

namespace velkora {

class tKey;
class tVoiceListQuestion;
struct tMultipleChoiceOption;

/// A question that is yet to be asked.
struct tQuestionItem {
    int ChordID = -1;
    tPlayMethodFileV6 PlayChoice = tPlayMethodFileV6::pcHarmonic;

    bool operator==(const tQuestionItem&) const = default;
};

using tQuestionItemList = std::vector<tQuestionItem>;

/// Asks the checked intervals, chords, inversions, progressions or scales of the tone library.
///
/// Questions are drawn from a bag that holds each checked item in each way of playing it, and is refilled when empty.
/// In example mode it writes the item at `SelectedIndex`, in C.
class tVGQuestionList : public tVGChordExSetup {
public:
    void Reset() override;
    /// Takes the list's definitions anew, as after a change of language. The results stay.
    void LoadDefinitions() override;

    tDefinedTonesDataList& DefinedChords() { return fDefinedChords; }
    const tDefinedTonesDataList& DefinedChords() const { return fDefinedChords; }

    // The bag

    const tQuestionItemList& QuestionSelectionSet() const { return fQuestionSelectionSet; }
    /// Refills the bag before it is empty, so that the last questions of a round cannot be guessed.
    bool LooseDistribution() const { return fLooseDistribution; }
    void SetLooseDistribution(bool aValue) { fLooseDistribution = aValue; }
    /// The present question will come again.
    void PutQuestionBackInSelectionSet();

    /// A place in the setup's `CheckedIDlist`.
    int SelectedIndex() const { return fSelectedIndex; }
    void SetSelectedIndex(int aIndex) { fSelectedIndex = aIndex; }

    // The present question. Before the first of a run, its id and its root's index are -1 and its item is null.

    int QuestionChordID() const { return fQuestion.ChordID; }
    const tDefinedTonesData* QuestionChord() const { return fDefinedChords.GetItemByID(fQuestion.ChordID); }
    int QuestionChordVariant() const { return fPlacement.Variant; }
    /// Among the question's notes.
    int RootToneIndex() const { return fRootToneIndex; }
    /// The MIDI tone at which the definition's C stands.
    int NoteHeight() const { return fPlacement.NoteHeight; }
    int NotationStepOffset() const { return fPlacement.StepOffset; }
    /// Whether its notes are written from the last to the first.
    bool QuestionReversed() const { return fPlacement.IsReversed; }
    /// Whether the score's question would be, which turns the score's play choice from descending to ascending.
    bool GetQuestionReversed(tVoiceListStaff& aVoiceList) const;
    static bool GetQuestionIsDescending(const tVoiceStaff& aVoice);
    QString GetQuestionName(const tVoiceStaff& aVoice, bool aWithRoot, bool aKeepMarkup) const;

    /// Gives the score one option for each checked item, placed like the present question so that they can be compared
    /// by ear. Without `aClearFirst` the options that are there only get new notes.
    void UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aClearFirst) const;

private:
    /// How a definition becomes notes.
    struct tPlacement {
        int Variant = 0;
        int NoteHeight = cMiddleC;
        /// The scale degree of the definition's C.
        int StepOffset = 0;
        bool IsReversed = false;
    };

    /// The pitch classes on which a definition's C may stand.
    using tAcceptedSteps = std::bitset<cSemitonesPerOctave>;

    struct tHeightRange {
        int Low;
        int High;
    };

    tToneDefinitionType Type() const { return fDefinedChords.ToneDefinitionType(); }
    bool TonesAreChords() const { return Type() == tToneDefinitionType::tdtChordProgression; }
    const tDefinedTonesData& Item(int aID) const;

    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void MakeQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    void WriteQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    void MakeExample(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const;
    void AddQuestionSelections();
    tQuestionItem GetNewQuestion();
    int ChooseVariant(const tDefinedTonesData& aItem) const;
    bool UpdateQuestionReversed(const tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const;
    void GetChordTones(tVoiceStaff& aVoice, const tKey& aKey, const tDefinedTonesData& aItem,
                       const tPlacement& aPlacement) const;

    tChordRootOptions ChordRootSelection() const;
    int GetChordRootOffset(const tDefinedTonesData& aItem, bool aDescending) const;
    std::vector<int> MakePossibleRootToneList(const tKey& aKey);
    tAcceptedSteps GetAcceptedSteps(const tKey& aKey, tChordRootOptions aSelection) const;
    tAcceptedSteps GetAcceptedStepsInKey(const tKey& aKey, tChordRootOptions& aSelection) const;
    bool IsDiatonicPlacement(const tKey& aKey, int aStep, int aTonesToTest) const;
    tAcceptedSteps GetNextAcceptedSteps();
    tHeightRange GetRootToneRange() const;

    tPlacement PlaceLikeQuestion(const tDefinedTonesData& aItem) const;
    void AddMultipleChoiceContent(tMultipleChoiceOption& aOption, const tKey& aKey,
                                  const tDefinedTonesData& aItem) const;

    tDefinedTonesDataList fDefinedChords;
    tQuestionItemList fQuestionSelectionSet;
    bool fLooseDistribution = false;
    int fSelectedIndex = 0;

    tQuestionItem fQuestion;
    tPlacement fPlacement;
    int fRootToneIndex = -1;
    int fDefinedChordRootOffset = 0; ///< Semitones from the definition's C up to its root.
};

} // namespace velkora
