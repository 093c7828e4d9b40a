// The cycle of the rhythm kinds: the claps fall on the notes, and the changed notes are marked.

#include "Cycle.h"
#include "exercises/rhythm/ExcRhythmCorrection.h"
#include "exercises/rhythm/ExcRhythmRealTime.h"
#include "score/edit/VoiceEdit.h"
#include "score/items/GenericItemList.h"
#include "setup/generators/rhythm/RhythmCorrection.h"

namespace velkora::bench {

namespace {

using enum tExerciseID;

/// Claps each sounding note of the question where it begins, as the clap manager would record it.
void ClapTheRhythm(tExcBase& aExercise)
{
    tVoiceListRhythm* lList = dynamic_cast<tExcRhythmRealTime&>(aExercise).RhythmVoiceList();
    const tVoiceStaffPtr lQuestion = lList ? lList->QuestionVoiceSelected() : nullptr;
    tVoiceItemClapList* lClaps = lQuestion ? lList->GenericItemList().GetRelatedClapList(lQuestion.get()) : nullptr;
    if (!lClaps)
        return;
    lList->SetRecordedTempo(lList->RecordedTempo());
    lClaps->ClearContent();
    for (const tNotePtr& lNote : *lQuestion)
        if (!lNote->IsARest() && !lNote->IsTiedBackward())
            lClaps->AddAndLinkClap(lNote->PlayedPositionTime(), 0, tAnswerInputMethod::aipKeyboard);
}

/// Marks the notes that the question changed.
void MarkTheChanges(tExcBase& aExercise)
{
    auto& lExercise = dynamic_cast<tExcRhythmCorrection&>(aExercise);
    const auto lOriginal = lExercise.EditVoiceList()->EditVoice();
    const auto* lGenerator = lExercise.GeneratorAs<tVGRhythmCorrection>();
    if (!lOriginal || !lGenerator)
        return;
    for (const int lIndex : lGenerator->GetChangeIndexSet())
        if (lOriginal->HasIndex(lIndex))
            (*lOriginal)[lIndex].SetMarked(true);
}

const bool cRegistered = [] {
    RegisterCycle(excRhythmRead, ClapTheRhythm);
    RegisterCycle(excRhythmImit, ClapTheRhythm);
    return RegisterCycle(excRhythmCorr, MarkTheChanges);
}();

} // namespace

} // namespace velkora::bench
