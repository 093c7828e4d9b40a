/*
 * Turns the student's choice between two intervals into 100 or 0 and marks both intervals in the
 * question voice. The correct interval gets the same mark after either answer; the other is marked
 * as selected when the answer is right and as wrong when it is not.
 */
#include "exercises/evaluators/IntervalComparisonEvaluator.h"

#include "exercises/TextIds.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tQuestionRelation;

int tAEIntervalComparison::EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& /*aVoiceList*/)
{
    const bool lRight = fUserAnswerOption == fQuestionOption;
    fCorrectAnswer = lRight;
    fEvaluatedNotes = 1;
    fMessage = gProgStr[lRight ? text::AnswerCorrect : text::AnswerWrong];

    const tQuestionRelation lOther = lRight ? qrSelected : qrWrong;
    // An option other than biButtonA makes the second interval the correct one.
    const bool lAIsCorrect = fQuestionOption == tOptionIndex::biButtonA;
    MarkInterval(aVoice, 0, lAIsCorrect ? qrCorrect : lOther);
    MarkInterval(aVoice, 2, lAIsCorrect ? lOther : qrCorrect);
    return lRight ? 100 : 0;
}

void tAEIntervalComparison::MarkInterval(tVoiceStaff& aVoice, int aFirstNote, tQuestionRelation aRelation)
{
    for (int lIndex = aFirstNote; lIndex < aFirstNote + 2 && aVoice.HasIndex(lIndex); ++lIndex)
        aVoice[lIndex].SetQuestionRelation(aRelation);
    if (aVoice.HasIndex(aFirstNote))
        if (tLabelNote* lLabel = aVoice[aFirstNote].NoteLabel())
            lLabel->SetStyle(QuestionRelationToLabelStyle(aRelation));
}

} // namespace velkora
