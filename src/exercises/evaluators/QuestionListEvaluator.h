#pragma once

#include "exercises/evaluators/AnswerEvaluator.h"

#include <vector>

namespace velkora {

class tDefinedTonesDataList;

/// Scores the identification of an item of the tone library: an interval, chord, inversion or scale, and an interval
/// sung from a given root. The answer must reproduce the question's tones; right is 100, wrong 0.
///
/// The exercise names the asked item before each evaluation, and shares its list of definitions with the generator.
class tAEQuestionList : public tBasicAnswerEvaluator {
public:
    /// Borrowed from the generator; may be null until the exercise binds it.
    tDefinedTonesDataList* DefinedChords() const { return fDefinedChords; }
    void SetDefinedChords(tDefinedTonesDataList* aList) { fDefinedChords = aList; }

    int QuestionChordID() const { return fQuestionChordID; }
    void SetQuestionChordID(int aValue) { fQuestionChordID = aValue; }
    /// The inversion or direction of the asked item.
    int QuestionChordVariant() const { return fQuestionChordVariant; }
    void SetQuestionChordVariant(int aValue) { fQuestionChordVariant = aValue; }
    /// The question was written from its last tone to its first.
    bool QuestionReversed() const { return fQuestionReversed; }
    void SetQuestionReversed(bool aValue) { fQuestionReversed = aValue; }
    /// The first tone, or chord, was given and does not count.
    bool SkipFirstTone() const { return fSkipFirstTone; }
    void SetSkipFirstTone(bool aValue) { fSkipFirstTone = aValue; }
    bool AnyOctave() const { return fAnyOctave; }
    void SetAnyOctave(bool aValue) { fAnyOctave = aValue; }

    /// The item that the last evaluated answer stands for; -1 for none.
    int AnswerID() const { return fAnswerID; }
    int AnswerVariant() const { return fAnswerVariant; }

    /// `aVoice` is the answer voice; the question is the score's selected question voice.
    int EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListStaff& aVoiceList) override;
    /// A sung interval is counted 2 when right and 0 when wrong; other items by the common rule.
    int GetCorrectPitchCount(const tVoiceStaff* aAnswerVoice, const tVoiceStaff* aQuestionVoice, bool aAnyOctave,
                             bool aMarkNotes) override;
    bool CheckAutoEvaluation(tAutoAnswerFileV6 aAutoType, const tVoiceStaff* aAnswerVoice,
                             const tVoiceStaff* aQuestionVoice) override;

    /// The full name of the asked item as the voice spells it; empty for an unknown item.
    QString GetQuestionName(const tVoiceStaff& aVoice, bool aWithRoot, bool aKeepMarkup) const;
    /// Empty for an empty answer; "Your answer" when it matches no item.
    QString GetUseranswerName(const tVoiceStaff& aAnswerVoice, bool aWithRoot, bool aKeepMarkup) const;

protected:
    tToneDefinitionType DefinitionType() const;
    /// Finds the checked item that the answer's tones stand for.
    void FindAnswerItem(const tVoiceStaff& aAnswerVoice);
    static tVoiceStaff* QuestionVoiceOf(tVoiceListStaff& aVoiceList, const char* aCaller);

private:
    std::vector<int> CheckedIDs() const;
    int IntervalSingCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const;
    bool IntervalSingIsComplete(tAutoAnswerFileV6 aAutoType, const tVoiceStaff& aAnswerVoice,
                                const tVoiceStaff& aQuestionVoice);
    static bool ProgressionIsComplete(tAutoAnswerFileV6 aAutoType, const tVoiceStaff& aAnswerVoice,
                                      const tVoiceStaff& aQuestionVoice);

    tDefinedTonesDataList* fDefinedChords = nullptr;
    int fQuestionChordID = -1;
    int fQuestionChordVariant = 0;
    bool fQuestionReversed = false;
    bool fSkipFirstTone = false;
    bool fAnyOctave = false;
    int fAnswerID = -1;
    int fAnswerVariant = 0;
};

/// Scores a chord progression chord by chord, by root and by quality. With `UsePercentEvaluation` each right root and
/// each right quality earns its share, a given first chord counting neither way; without it, right is 100, wrong 0.
class tAEChordProgression : public tAEQuestionList {
public:
    bool UsePercentEvaluation() const { return fUsePercentEvaluation; }
    void SetUsePercentEvaluation(bool aValue) { fUsePercentEvaluation = aValue; }

    int EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListStaff& aVoiceList) override;

private:
    int Score(int aRoots, int aQualities, int aChords) const;
    QString WrongMessage(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice, int aRoots, int aQualities,
                         int aChords) const;

    bool fUsePercentEvaluation = false;
};

} // namespace velkora
