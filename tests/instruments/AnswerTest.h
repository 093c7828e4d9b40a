/*
 * Joins a score, an answer voice, an exercise and a manager into a working set, so that a test can
 * write tones, limit their range or show an evaluated answer and then look at the instruments.
 */
#pragma once

#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "score/edit/VoiceEdit.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/instruments/Probes.h"
#include "support/instruments/Stage.h"
#include "support/score/TestScore.h"
#include "support/sound/SoundRig.h"

#include <QTest>

#include <gmock/gmock.h>

namespace velkora::test {

/// An exercise that is answered with a set of tones, on real instruments.
class tAnswerTest : public tStageTest {
protected:
    tAnswerTest()
    {
        fAnswer->SetInputCursorVisible(false);
        fScore.SetLimitedVoice(fAnswer->shared_from_this());
        fExercise.Register(fManager, fScore);
        fManager.SetReadOnly(false);
    }

    QString Answer() const { return VoiceText(*fAnswer); }

    void SetToneRange(int aLow, int aHigh)
    {
        // The limits have to fit into a signed byte, -128 to 127. The score takes them before the
        // manager is told of the change.
        fScore.SetToneRangeLimits({static_cast<int8_t>(aLow), static_cast<int8_t>(aHigh)});
        fManager.NotifyToneRangeChanged();
    }

    /// An answer after its evaluation: a tone that was given, then correct and wrong ones in turn.
    void ShowEvaluated(const QString& aTones)
    {
        using enum tQuestionRelation;
        // Four tones come out as preselected, correct, wrong and correct.
        WriteVoice(*fAnswer, aTones);
        for (int lIndex = 0; lIndex < fAnswer->Count(); ++lIndex) {
            (*fAnswer)[lIndex].SetQuestionRelation(lIndex == 0 ? qrPreselected : lIndex % 2 ? qrCorrect : qrWrong);
            (*fAnswer)[lIndex].SetOnString(-1);
        }
        fAnswer->SetFirstTone(fScore.PlayType(), fAnswer);
        fAnswer->SetShowFirstTone(true);
        fManager.Refresh();
    }

    tSoundRig fSound;
    tTestScore fScore{tTimeSignatureIndex::tsNoTime};
    // Written into fScore, so it has to be declared below it. The constructor calls
    // shared_from_this(), which needs a voice that a shared pointer already owns.
    tVoiceEdit* fAnswer = &fScore.Write<tVoiceEdit>({}, tVoiceRole::vrAnswer);
    tProbeExercise fExercise;
    tMngrUntimedCursor fManager;
};

} // namespace velkora::test
