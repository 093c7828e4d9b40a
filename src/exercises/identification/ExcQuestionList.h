#pragma once

#include "exercises/identification/ExcTonesId.h"
#include "setup/generators/identification/DefinedTones.h"

namespace velkora {

class tAEQuestionList;
class tChordExSetup;
class tVGQuestionList;

/// An identification exercise whose questions are the checked items of the tone library. It names answers, counts
/// each item's results, puts a wrongly answered item back into the draw, and can spell the entered tones from the
/// given first tone. Generator and evaluator share one list of definitions.
class tExcQuestionList : public tExcTonesId {
public:
    /// The composition of a question-list kind, which runs on the common flow.
    static tExcDefine Define(tExerciseID aExerciseID, tExcDefine::tEvaluatorFactory aEvaluator);

    tExcQuestionList(const tExcDefine& aDefine, tExerciseProperties aProperties);

    /// Null, with a warning, when the kind's generator is of another class.
    tVGQuestionList* VGQuestionList() const { return fVGQuestionList; }
    /// Null without a setup.
    tChordExSetup* ExerciseSetupChord() const;

    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    /// Asks nothing while no item is checked.
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void EvaluateAnswer() override;

protected:
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    QString GetQuestionName(bool aWithRoot, bool aKeepMarkup) const override;
    QString GetUseranswerName(bool aCorrectAnswer, bool aWithRoot, bool aKeepMarkup) const override;
    QString GetSelectedToneNameList(bool aWithFormat) override;
    void DoEditVoiceChanged() override;
    void SetLimitedVoice() override;
    /// The checked item that the edit voice stands for, and its variant; -1 for none.
    virtual tToneDefinitionID IdentifyTonesInEditVoice();

    /// Draws the answer, the question and the result as block chords on half-note spacing.
    void ShowAsBlockChords();

    /// Spell the entered tones as steps from the first tone.
    bool fUseAdaptiveAccidentals = false;
    int fUserAnswerChordID = -1;
    int fUserAnswerVariant = 0;

private:
    void UpdateCustomAccidentals();
    void SpellFromFirstTone(const tNote& aFirstTone);
    /// Each question's result counts once, also when it is evaluated again.
    void CountResult();

    tVGQuestionList* fVGQuestionList = nullptr;
    bool fResultCounted = false;
};

/// A question-list exercise that also offers the checked items as options: they are built from the question list,
/// selected as the entered tones are recognised, and marked correct and wrong with the answer.
class tExcMultipleChoice : public tExcQuestionList {
public:
    tExcMultipleChoice(const tExcDefine& aDefine, tExerciseProperties aProperties);

    void SetShowAnswer(bool aValue) override;
    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    void MakeQuestion() override;

protected:
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;
    void DoEditVoiceChanged() override;
};

} // namespace velkora
