#pragma once

#include "exercises/base/ExcBase.h"
#include "score/lists/VoiceListRealTime.h"

namespace velkora {

class tAEPitch;
class tExcRealTimeFlow;
class tMelodyExSetup;
class tMngrPitch;
class tVGMelody;

/// The texts of one recording hint: for a single tone, for a melody, for a titled part of several, and for the bass
/// line of chord symbols.
struct tRecordTexts {
    int One;
    int Many;
    int Title;
    int Chords;
};

/// The common base of the exercises in which a melody is sung into the microphone, or played on a MIDI keyboard, in
/// time while it is recorded: melody reading and melody imitation. The pitch manager records into the pitch list of the
/// question voice, the real-time flow follows the beats and asks for the evaluation when the recording ends, and
/// `tAEPitch` scores it.
///
/// The kinds supply how the recording waits for the first tone and how it begins, and their own question cycles.
class tExcMelodicRealTime : public tExcBase {
public:
    tExcMelodicRealTime(const tExcDefine& aDefine, tExerciseProperties aProperties);

    /// Null when none is assigned; another kind warns.
    tMngrPitch* GetManager() const;
    tVoiceListPitch* PitchVoiceList() const { return VoiceListAs<tVoiceListPitch>(); }
    /// Null without a setup.
    const tMelodyExSetup* ExerciseSetupMelody() const;
    tExcRealTimeFlow& RealTimeFlow() const;
    tAEPitch& PitchEvaluator() const;
    tVGMelody* MelodyGenerator() const;

    void ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue) override;
    void SetAnswered(bool aValue) override;
    void SetEvaluateNoteLength(bool /*aValue*/) override {}
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    void MakeQuestion() override;
    void RepeatQuestion() override;
    void Button2Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    void DoPlayTonic() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;

    /// The correct melody (`piQuestionCorrectAnswer`) or the recording (`piUserAnswer`) is played here; for any
    /// other item only the contents are prepared, and the kind adds the voices.
    void PlayData(tPlayItem aPlayItem);
    void AddContentsToMidiPlayer();
    /// The tonic, the first tone and the count-in before the question or the answer.
    void AddLeadInSections(bool aSkipCountIn, bool aSkipTonic);
    bool GetPlayFirstTone() const;

    // The hints

    QString ChooseRecordText(const tRecordTexts& aTexts) const;
    QString GetRecordText() const;
    QString GetReadingInfoText() const;
    QString GetImitationQuestionText() const;
    QString GetCountInText() const;
    QString GetWaitRecordText() const;

    virtual tAnswerWaitTiming GetAnswerWaitTiming() const = 0;
    /// Plays what comes before the answer and starts the recording; `aFirst` for the first playing of a question.
    virtual void BeginRecording(bool aFirst) = 0;

protected:
    bool GetHasLeadInBars() const override;
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

    void UpdateFlowBarCounts(bool aRefresh);
    /// The pitch list of the selected question voice.
    tVoiceItemPitchList* PitchList() const;
    tVoiceStaffPtr QuestionVoice() const;
    /// Every note of the question unmarked.
    void ClearQuestionEvaluation() const;
    bool IsChordSymbolQuestion() const;

private:
    void PlayCorrectAnswer(tVoiceListPitch& aVoiceList);
    void PlayRecording(tVoiceListPitch& aVoiceList);
};

} // namespace velkora
