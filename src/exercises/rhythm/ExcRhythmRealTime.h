#pragma once

#include "exercises/base/ExcBase.h"
#include "score/lists/VoiceListRealTime.h"

namespace velkora {

class tExcRealTimeFlow;
class tMngrClap;

/// The common base of the exercises in which the student claps or taps a rhythm while the metronome runs: one
/// question voice on a percussion line, the clap manager, claps handed on to the real-time flow, and playback of the
/// rhythm and of the student's claps. The claps are scored by `tAERhythmClaps`; the recording is the kind's own.
class tExcRhythmRealTime : public tExcBase {
public:
    tExcRhythmRealTime(const tExcDefine& aDefine, tExerciseProperties aProperties);

    tExcRealTimeFlow& RealTimeFlow() const;
    /// Null when no clap manager is assigned; another manager warns.
    tMngrClap* ClapManager() const;
    tVoiceListRhythm* RhythmVoiceList() const { return VoiceListAs<tVoiceListRhythm>(); }

    void ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue) override;
    void SetAnswered(bool aValue) override;
    void SetEvaluateNoteLength(bool /*aValue*/) override {}
    void RepeatQuestion() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;

    /// The rhythm itself (`piQuestionCorrectAnswer`) or the student's claps (`piUserAnswer`) are played here; for any
    /// other item only the contents are prepared, and the caller adds the voices.
    void PlayData(tPlayItem aPlayItem);

protected:
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

    /// A new question rather than a repetition.
    virtual void BeginRecording(bool aNewQuestion) = 0;
    virtual void ClapReceived(int aTimeStamp);
    /// Hands the first clap of an awaited answer to the flow; none while the clap manager is read-only.
    void TakeClap(int aTimeStamp);

    void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    /// The player sounds the rhythm by the clef of the question's stave.
    void SetPlaybackProfile() const;
    /// The count-in before a playback, when the flow has one.
    void AddCountIn();
    /// Every note of the question unmarked.
    void ClearQuestionEvaluation() const;
    bool ClapManagerIsReadOnly() const;
    void SetClapManagerReadOnly(bool aValue) const;
    /// The lesson, or the customised run of a set number of questions, has had its last answer.
    bool LessonIsComplete() const;
    /// Unless the clap pad is shown: button 0 after a right answer, else button 1 when it can take the focus.
    void FocusAfterAnswer();
    // The shared timers, which only a selected exercise holds
    void SetAutoNewQuestionTimer(bool aEnabled);
    void SetAutoRepeatTimer(bool aEnabled);
};

} // namespace velkora
