/*
 * Puts a complete question cycle on top of tExcBase with a fixed melody, so that a test can drive
 * it without a generator. NewQuestion writes the melody into the score, clears the answered state
 * and starts playback; StopQuestion starts the time limit; EvaluateAnswer compares the two voices
 * and passes the score on to Stats, the displays and the timers. The voices exist from the first
 * NewQuestion on, so answering and evaluating need one before them.
 */
#pragma once

#include "exercises/base/ExcBase.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "sound/player/MidiPlayer.h"
#include "support/score/VoiceText.h"

namespace velkora::test {

/// The smallest kind of exercise: it asks a fixed melody, plays it with the metronome, and scores the share of the
/// answer's notes that match the question's. Tests drive the base class through it.
class tProbeKind : public tExcBase {
public:
    explicit tProbeKind(tExerciseID aExerciseID = tExerciseID::excMelodyDict, tExerciseProperties aProperties = {})
        : tExcBase(tExcDefine{.ExerciseID = aExerciseID}, aProperties)
    {
        fWantedManager = tManagerID::mIdUntimedCursor;
    }

    /// The melody of every question.
    QString Question = "C4/4 E4/4 G4/4 C5/4";
    int Evaluations = 0;
    int Questions = 0;

    // Null while there is no voice list. Answer dereferences the result, so it may be called only
    // once a question has created the answer voice.
    tVoiceEdit* AnswerVoice() const
    {
        return VoiceList() ? VoiceListAs<tVoiceListEdit>()->AnswerVoiceFirst().get() : nullptr;
    }
    void Answer(const QString& aText) { WriteVoice(*AnswerVoice(), aText); }

    void NewQuestion() override
    {
        ++Questions;
        tExcBase::StopQuestion(false, false);
        if (SharedRes().SharedRessource())
            SharedRes().SetAutoNewQuestionTimerEnabled(false);
        // The answer is kept, and emptied with the question.
        ClearVoiceList(nullptr, true, VoiceList()->AnswerVoices());
        tVoiceListQuestion& lScore = *VoiceList();
        tVoiceStaffPtr lQuestion = lScore.QuestionVoiceFirst();
        // Both voices are created for the first question and reused afterwards. The answer is
        // muted so that playing the whole list sounds the question alone.
        if (!lQuestion) {
            lQuestion = lScore.AddNew<tVoiceStaff>(tVoiceRole::vrQuestion);
            auto lAnswer = lScore.AddNew<tVoiceEdit>(tVoiceRole::vrAnswer);
            lAnswer->SetRelatedVoices(*lQuestion);
            lAnswer->SetMute(true);
        }
        WriteVoice(*lQuestion, Question);
        MakeQuestion();
        Flow().SetPlayQuestionCount(0);
        SetAnswered(false);
        Play(tPlayItem::piQuestionAsk);
        tExcBase::NewQuestion();
    }

    void RepeatQuestion() override
    {
        if (!Flow().CheckAllowReplay())
            return;
        // Reported before the replay starts, so that a second evaluation of the same question
        // leaves the totals alone.
        if (Answered())
            Stats().QuestionIsNowRepeated();
        Play(tPlayItem::piQuestionAskRepeat);
    }

    void Button2Function() override {}
    void Button3Function() override { EvaluateAnswer(); }
    void AutoNewQuestionTimerTimer() override { NewQuestion(); }
    void SetShowAnswer(bool /*aValue*/) override {}

    void StopQuestion(bool aByUser, bool aKeepSounding) override
    {
        tExcBase::StopQuestion(aByUser, aKeepSounding);
        // The answer time runs only for a question that was asked and is still open. NewQuestion
        // and EvaluateAnswer call the base StopQuestion directly, so replacing or scoring a
        // question does not start the limit.
        if (!Answered() && !NoQuestionAsked())
            StartAnswerTimeLimit();
    }

    void EvaluateAnswer() override
    {
        ++Evaluations;
        tExcBase::StopQuestion(false, false);
        if (SharedRes().SharedRessource()) {
            SharedRes().SetAnswerTimeLimitTimerEnabled(false);
            SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
        }
        const tVoiceStaffPtr lQuestion = VoiceList()->QuestionVoiceFirst();
        const tVoiceEdit& lAnswer = *AnswerVoice();
        int lRight = 0;
        // Tones are compared by position, durations are not: C4 E4 G4 D5 against C4 E4 G4 C5 gives
        // 3 right and a score of 75. Missing notes lower the score, as the divisor is the
        // question's count; surplus notes cost nothing.
        for (int lIndex = 0; lIndex < std::min(lAnswer.Count(), lQuestion->Count()); ++lIndex)
            lRight += lAnswer[lIndex].Tone() == (*lQuestion)[lIndex].Tone();
        const float lScore = lQuestion->Count() ? 100.0f * lRight / lQuestion->Count() : 0;
        fEvaluationText = QStringLiteral("%1 right").arg(lRight);
        SetAnswered(true);
        Stats().QuestionIsNowAnswered(0, 0, lScore);
        tExcBase::EvaluateAnswer();
        UpdateInfoText();
        ShowEvaluation();
        QuestionAndScoreChanged();
        SetShowAnswer(true);
        if (Stats().AnswerIsStored())
            Stats().StoreAnswerDetails(VoiceList(), Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);
        RefreshInstruments(false);
        // Decided after the score has reached Stats, because the automatic question can depend on
        // a score threshold.
        if (SharedRes().SharedRessource())
            SharedRes().SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
        UpdateQuestionProgressResult();
    }

    using tExcBase::RunQueuedForQuestion;

protected:
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override
    {
        auto lScore = std::make_unique<tVoiceListEdit>();
        lScore->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        lScore->SheetParams().Staves().AddStave(tClefType::ctG);
        return lScore;
    }

private:
    void Play(tPlayItem aItem)
    {
        // Player and flow are emptied before the new item is set, so nothing of an earlier
        // playback runs on into this one.
        gMidiPlayer->ClearAll();
        Flow().Clear();
        Flow().SetIsPlaying(aItem);
        Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
        gMidiPlayer->SetMetronome(true);
        gMidiPlayer->AddVoiceList(*VoiceList());
        GUIState().SetCtrlBtnPlaying(1, false);
        gMidiPlayer->PlayBuffer(true);
    }
};

} // namespace velkora::test
