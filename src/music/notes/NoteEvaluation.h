#pragma once

#include "foundation/types/Basic.h"

#include <cstdint>

namespace velkora {

/// An evaluation as streams hold it.
enum class tNoteEvaluationV8 : uint8_t {
    neV8NotEvaluated,
    neV8Late,
    neV8Early,
    neV8High,
    neV8Low,
    neV8TooHigh,
    neV8TooLow,
    neV8Wrong,
    neV8Correct
};

tNoteEvaluationV8 NoteEvaluationToV8(tNoteEvaluation aEvaluation);
/// An unknown code reads as not evaluated.
tNoteEvaluation NoteEvaluationFromV8(tNoteEvaluationV8 aEvaluation);

/// Only "correct" and "wrong" exist on both sides; all else becomes not selected or not evaluated.
tQuestionRelation NoteEvalToQuestRelation(tNoteEvaluation aEvaluation);
tNoteEvaluation QuestRelationToNoteEval(tQuestionRelation aRelation);

} // namespace velkora
