#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

/// Interval singing: the student sings, or plays, the tone that lies the asked interval above or below a given root.
///
/// What counts is the sung tone's pitch class: a student who sings only that tone gets the root supplied in the octave
/// nearest to it before the evaluation, so that any octave will do.
class tExcIntervalSinging : public tExcQuestionList {
public:
    tExcIntervalSinging();

    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    void EvaluateAnswer() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;

    /// The root in the octave of a single sung tone, or null when the answer has none or more than one entered tone.
    tNotePtr GetMissingRootTone();

protected:
    void ConfigVoicelist() override;
    QString GetQuestionInfoText() const override;
    QString GetQuestionExtraText() override;
    QString GetQuestionPlayText() const override;
    void AddContentsToMidiPlayer(tPlayItem aItem) override;

private:
    QString GetRootToneName() const;
    /// The asked interval as it stands inside a sentence: "major 3rd"; empty for a unison.
    QString GetIntervalInSentence() const;
    bool QuestionIsDescending() const;
};

} // namespace velkora
