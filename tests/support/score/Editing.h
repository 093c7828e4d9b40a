#pragma once

#include "score/edit/VoiceEditRhythm.h"
#include "support/score/TestScore.h"

namespace velkora::test {

inline tInputCursor OnNote(int aIndex)
{
    return {aIndex, false, true};
}

inline tInputCursor BeforeNote(int aIndex)
{
    return {aIndex, true, true};
}

/// An answer in the new notation input mode, with its cursor shown. In a metre the cursor stands only on notes.
template <class tVoice = tVoiceEdit>
tVoice& WriteAnswer(tTestScore& aScore, const QString& aText = {})
{
    tVoice& lAnswer = aScore.Write<tVoice>(aText, tVoiceRole::vrAnswer);
    lAnswer.SetNewNotationInputMode(true);
    lAnswer.SetInputCursorIsBeforeAllowed(!lAnswer.HasRhythm());
    lAnswer.SetInputCursorVisible(true);
    return lAnswer;
}

} // namespace velkora::test
