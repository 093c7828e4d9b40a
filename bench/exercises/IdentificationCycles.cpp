// The cycle of the identification kinds: each answers with the tones of its question.

#include "Cycle.h"
#include "exercises/comparison/IntervalComparison.h"
#include "exercises/identification/ExcTonesId.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/VoiceStaff.h"

namespace velkora::bench {

namespace {

using enum tExerciseID;

/// Enters the question's tones, as the piano would, into the answer voice.
void EnterQuestionTones(tExcBase& aExercise)
{
    auto& lExercise = dynamic_cast<tExcTonesId&>(aExercise);
    const std::shared_ptr<tVoiceEdit> lAnswer = lExercise.EditVoice();
    const tVoiceStaffPtr lQuestion = lExercise.GetQuestionVoice();
    if (!lAnswer || !lQuestion)
        return;
    lAnswer->Clear(false);
    lAnswer->AddVoice(*lQuestion);
}

/// Chooses the larger interval.
void ChooseLarger(tExcBase& aExercise)
{
    auto& lExercise = dynamic_cast<tExcIntervalComparison&>(aExercise);
    const tMultipleChoiceOptionList* lOptions = lExercise.VoiceList()->MultipleChoice();
    const auto* lGenerator = lExercise.GeneratorAs<tVGIntervalComparison>();
    if (lOptions && lOptions->Count() == 2 && lGenerator)
        lExercise.DoMultipleChoiceClick(lOptions->Item(lGenerator->LargestInterval() == tOptionIndex::biButtonB));
}

const bool cRegistered = [] {
    for (const tExerciseID lKind : {excChordId, excIntvalId, excChordInv, excScaleId, excChordProg, excIntvalSing})
        RegisterCycle(lKind, EnterQuestionTones);
    return RegisterCycle(excIntvalComp, ChooseLarger);
}();

} // namespace

} // namespace velkora::bench
