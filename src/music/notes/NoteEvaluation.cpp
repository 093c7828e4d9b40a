/*
 * Translates note evaluations into the codes that streams hold and into question relations, and
 * back. One table serves both stream directions, and values without a counterpart fall back to a
 * neutral one.
 */
#include "music/notes/NoteEvaluation.h"

#include "foundation/core/Lists.h"

namespace velkora {

using enum tNoteEvaluation;
using enum tQuestionRelation;

namespace {

// The place of an entry is its stored code, neLate being 1 and neCorrect 8, so reordering would
// change the meaning of existing streams.
constexpr std::array cEvaluationsByCode = {neNotEvaluated, neLate,   neEarly, neHigh,   neLow,
                                           neTooHigh,      neTooLow, neWrong, neCorrect};

} // namespace

tNoteEvaluationV8 NoteEvaluationToV8(tNoteEvaluation aEvaluation)
{
    return static_cast<tNoteEvaluationV8>(std::max(IndexIn(cEvaluationsByCode, aEvaluation), 0));
}

tNoteEvaluation NoteEvaluationFromV8(tNoteEvaluationV8 aEvaluation)
{
    const int lCode = Ordinal(aEvaluation);
    // The enum can carry any byte from a stream; 9, for example, lies past the last entry.
    return IsValidIndex(cEvaluationsByCode, lCode) ? cEvaluationsByCode[lCode] : neNotEvaluated;
}

tQuestionRelation NoteEvalToQuestRelation(tNoteEvaluation aEvaluation)
{
    switch (aEvaluation) {
    case neCorrect: return qrCorrect;
    case neWrong: return qrWrong;
    default: return qrNotSelected;
    }
}

tNoteEvaluation QuestRelationToNoteEval(tQuestionRelation aRelation)
{
    switch (aRelation) {
    case qrCorrect: return neCorrect;
    case qrWrong: return neWrong;
    default: return neNotEvaluated;
    }
}

} // namespace velkora
