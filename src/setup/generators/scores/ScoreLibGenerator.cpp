/*
 * Picks the next library excerpt of a setup and has tExcerptWriter write it, with its
 * accompaniment, into a voice list. Both Generate methods first call ChooseReference, which
 * replaces the record that Current() returns, and they write only when it succeeds. Questions and
 * examples have a record each, so one mode does not disturb the excerpt or the earlier tempo of
 * the other. The getters read that record and fall back to fixed values while it has no score.
 */
#include "setup/generators/scores/ScoreLibGenerator.h"

#include "foundation/core/Check.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/LibScore.h"
#include "setup/generators/scores/ExcerptWriter.h"
#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

void tVGMelodyScoreLib::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    tVGItemSelection::SetExerciseSetup(aSetup);
    // Drops the excerpt of the old setup in both modes. The earlier tempo survives, so
    // TempoChanged can still compare across a change of setup.
    for (tQuestion& lQuestion : fQuestions)
        lQuestion = {.PreviousScoreTempo = lQuestion.PreviousScoreTempo};
}

void tVGMelodyScoreLib::Reset()
{
    tVGItemSelection::Reset();
    // Only the tempo is cleared, the excerpt stays. With 0 stored, a score at tempo 90 counts as
    // changed again.
    for (tQuestion& lQuestion : fQuestions)
        lQuestion.PreviousScoreTempo = 0;
}

const tScoreLibExSetup& tVGMelodyScoreLib::ScoreSetup() const
{
    // Throws std::bad_cast if the setup is of another kind.
    return dynamic_cast<const tScoreLibExSetup&>(Setup());
}

bool tVGMelodyScoreLib::HasScore() const
{
    return CurrentScoreRef() && CurrentScoreRef()->Score();
}

bool tVGMelodyScoreLib::TakesTempoFromScore() const
{
    return Setup().TempoControl() == tExSetupTempoControl::tclQuestionTempo;
}

int tVGMelodyScoreLib::GetTempo() const
{
    return TakesTempoFromScore() && HasScore() ? CurrentScoreRef()->Tempo() : ScoreSetup().TempoFixed();
}

bool tVGMelodyScoreLib::TempoChanged() const
{
    // Never true with a fixed tempo. Without a score the answer is true, as there is nothing to
    // compare.
    return TakesTempoFromScore() && (!HasScore() || CurrentScoreRef()->Tempo() != Current().PreviousScoreTempo);
}

bool tVGMelodyScoreLib::CurrentScoreHasRhythm() const
{
    return HasScore() && CurrentScoreRef()->Score()->TimeSignature() != tTimeSignatureIndex::tsNoTime;
}

int tVGMelodyScoreLib::BarCount() const
{
    if (!HasScore())
        return 1;
    const tLessonScoreReference& lReference = *CurrentScoreRef();
    const bool lIsWhole = tNotePosition::IsFullRange(lReference.PositionStart(), lReference.PositionEnd());
    return lIsWhole ? lReference.Score()->BarCount() : lReference.BarCount();
}

int tVGMelodyScoreLib::NumTonesToEvaluate() const
{
    const tVoiceStaffPtr lVoice = HasScore() ? CurrentScoreRef()->EvaluationVoice() : nullptr;
    return lVoice ? lVoice->Count() : 1;
}

int tVGMelodyScoreLib::NextScoreIndex()
{
    if (ExampleMode())
        return 0;
    const int lCount = ScoreSetup().ScoreReferenceList().Count();
    SetItemCount(lCount);
    const int lIndex = GetScoreIndex(ScoreSetup().RandomOrder());
    // Skips the sample at index 0: of four references, 0, 1 and 2 become 1, 2 and 3. The cap keeps
    // 3 at 3, and a lone reference at 0.
    return ScoreSetup().FirstIsSample() ? std::min(lIndex + 1, lCount - 1) : lIndex;
}

bool tVGMelodyScoreLib::ChooseReference()
{
    tQuestion& lQuestion = Current();
    // The right side is evaluated first, so the tempo still comes from the outgoing excerpt before
    // its reference is cleared.
    lQuestion = {.PreviousScoreTempo = HasScore() ? CurrentScoreRef()->Tempo() : 0};
    const tLessonScoreRefList& lReferences = ScoreSetup().ScoreReferenceList();
    // What is left of this round and the whole next one meet every reference.
    for (int lTry = 0; lTry < 2 * lReferences.Count() && !lQuestion.ScoreRef; ++lTry)
        if (const tLessonScoreReferencePtr lReference = lReferences.Item(NextScoreIndex());
            lReference->Score() && lReference->EvaluationVoice())
            lQuestion.ScoreRef = lReference;
    return Check(lQuestion.ScoreRef, "_WARNINTERNAL_tVGMelodyScoreLib.GenerateQuestion: ScoreReferenceList.Count:%d",
                 lReferences.Count());
}

void tVGMelodyScoreLib::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    if (!ChooseReference())
        return;
    // The writer needs shared ownership, so aVoice must already be held by a shared_ptr.
    const auto lVoice = std::static_pointer_cast<tVoiceStaff>(aVoice.shared_from_this());
    const int lEvaluated = CurrentScoreRef()->EvaluationVoiceIndex();
    tExcerptWriter lWriter(ScoreSetup(), *CurrentScoreRef(), aVoiceList);
    lWriter.Write([&](int aVoiceIndex) { return aVoiceIndex == lEvaluated ? lVoice : nullptr; }, true);
    // Copied into the record because the writer ends with this method.
    Current().EvaluatedVoiceIsChords = lWriter.EvaluatedVoiceIsChords();
    aVoiceList.UpdateMidiAttackOffset(&aVoice, ScoreSetup().GetReduceAccompaniment());
}

void tVGMelodyScoreLib::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                               const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    if (!ChooseReference())
        return;
    // Creates a voice for each evaluated index, so one excerpt can yield several question voices.
    const auto lQuestionVoiceOf = [&](int aVoiceIndex) {
        return CurrentScoreRef()->GetVoiceIsEvaluated(aVoiceIndex) ? CreateQuestionVoice(aOnCreateQuestionVoice)
                                                                   : nullptr;
    };
    tExcerptWriter lWriter(ScoreSetup(), *CurrentScoreRef(), aVoiceList);
    lWriter.Write(lQuestionVoiceOf, false);
    Current().EvaluatedVoiceIsChords = lWriter.EvaluatedVoiceIsChords();
    aVoiceList.UpdateMidiAttackOffset(ScoreSetup().GetReduceAccompaniment());
}

} // namespace velkora
