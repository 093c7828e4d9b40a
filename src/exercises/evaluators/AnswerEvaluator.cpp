/*
 * Provides what the answer evaluators share: grouping notes into sounding events, averaging scores
 * over question voices, counting matching pitches and deciding whether an answer is ready for
 * evaluation. `EvaluateVoiceList` pairs each question voice with its related answer voice and
 * hands both to `EvaluatePair`, which a derived evaluator must supply if it uses this route. The
 * base versions of `EvaluatePair` and `EvaluateVoice` fail on purpose, so a call to an unsupported
 * form shows up at once. `CheckAutoEvaluation` builds on `GetCorrectPitchCount` without marking
 * notes, so it can run while the answer is still being written.
 */
#include "exercises/evaluators/AnswerEvaluator.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

// tSoundingNote

tSoundingNote::tSoundingNote(const tVoiceStaff& aVoice, const tNote& aNote, int aRefNoteIndex)
    : fDuration(aNote.Length())
    , fAbsolutePosition(aVoice.GetNoteAbsolutePosition(aNote))
    , fTone(aNote.IsARest() ? -1 : aNote.Tone())
    , fIsRest(aNote.IsARest())
    , fRefNoteIndex(aRefNoteIndex)
{
}

// tSoundingNoteList

tSoundingNoteList::tSoundingNoteList(const tVoiceStaff& aVoice, int aStartIndex)
{
    // A negative start means the whole voice. When the start falls inside a tied chain, the first
    // note read still opens an event, because the list is empty and there is nothing to extend.
    for (int lIndex = std::max(aStartIndex, 0); lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = aVoice[lIndex];
        // A run of rests is one silent event, and a note with its ties one event of their total length.
        const bool lContinues =
            !empty() && (back()->IsRest() ? lNote.IsARest() : !lNote.IsARest() && lNote.IsTiedBackward());
        // The event keeps the position and index of its first note; only the duration grows.
        if (lContinues)
            back()->AddDuration(lNote.Length());
        else
            push_back(std::make_unique<tSoundingNote>(aVoice, lNote, lIndex));
    }
}

// tBasicAnswerEvaluator

int tBasicAnswerEvaluator::EvaluatePair(tVoiceStaff& /*aAnswerVoice*/, tVoiceStaff& /*aQuestionVoice*/)
{
    Fail("tBasicAnswerEvaluator.EvaluatePair: not implemented by this evaluator");
    return 0;
}

int tBasicAnswerEvaluator::EvaluateVoice(tVoiceStaff& /*aVoice*/, tVoiceListStaff& /*aVoiceList*/)
{
    Fail("tBasicAnswerEvaluator.EvaluateVoice: not implemented by this evaluator");
    return 0;
}

int tBasicAnswerEvaluator::EvaluateVoiceList(tVoiceListStaff& aVoiceList)
{
    // Starts as true and is cleared by the first answer voice that is not correct, so without
    // question voices it stays true while the score is 0.
    fCorrectAnswer = true;
    const tStaffVoiceArray lQuestions = aVoiceList.QuestionVoices();
    if (lQuestions.empty())
        return 0;
    int lSum = 0;
    for (const tVoiceStaffPtr& lQuestion : lQuestions) {
        Check(lQuestion != nullptr, "tBasicAnswerEvaluator.Evaluate: QuestionVoice not assigned");
        const std::shared_ptr<tVoiceEdit> lAnswer = lQuestion->RelatedAnswerVoice();
        // The pairing comes from the question voice, so its answer voice must be linked before the
        // evaluation.
        Check(lAnswer != nullptr, "tBasicAnswerEvaluator.Evaluate: AnswerVoice not assigned");
        lSum += EvaluatePair(*lAnswer, *lQuestion);
        // Relies on `EvaluatePair` having set the relation of the answer voice.
        if (lAnswer->QuestionRelation() != tQuestionRelation::qrCorrect)
            fCorrectAnswer = false;
    }
    // Rounds down: scores of 100 and 99 give 99.
    return lSum / static_cast<int>(lQuestions.size());
}

int tBasicAnswerEvaluator::GetCorrectPitchCount(const tVoiceStaff* aAnswerVoice, const tVoiceStaff* aQuestionVoice,
                                                bool aAnyOctave, bool aMarkNotes)
{
    // Both checks run before the test below, so two missing voices give two warnings.
    const bool lHasAnswer =
        Check(aAnswerVoice, "_WARNINTERNAL_tBasicAnswerEvaluator.GetCorrectPitchCount: aAnswerVoice not assigned");
    const bool lHasQuestion =
        Check(aQuestionVoice, "_WARNINTERNAL_tBasicAnswerEvaluator.GetCorrectPitchCount: aQuestionVoice not assigned");
    if (!lHasAnswer || !lHasQuestion || aAnswerVoice->Count() == 0 || aQuestionVoice->Count() == 0)
        return 0;

    int lCount = 0;
    // After a failure the count reached so far is returned.
    Guarded(tOSMessageType::omtExceptionInternal, "tBasicAnswerEvaluator.GetCorrectPitchCount", [&] {
        const tVoiceStaff& lAnswer = *aAnswerVoice;
        const tVoiceStaff& lQuestion = *aQuestionVoice;
        // One tone named of a chord.
        if (lAnswer.Count() == 1 && lQuestion.Count() >= 2) {
            const int lTone = lAnswer[0].Tone();
            // Stops at the first match, so a single named tone counts 1 at most, even when the
            // chord has it in several octaves.
            for (int lIndex = 0; lIndex < lQuestion.Count() && lCount == 0; ++lIndex) {
                const int lQuestionTone = lQuestion[lIndex].Tone();
                if (aAnyOctave ? lTone % 12 == lQuestionTone % 12 : lTone == lQuestionTone)
                    lCount = 1;
            }
            if (lCount == 1 && aMarkNotes)
                lAnswer[0].SetEvaluation(tNoteEvaluation::neCorrect);
            return;
        }

        // Notes are compared by index, so one left out or inserted shifts all later pairs. Surplus
        // notes of either voice are not counted.
        const int lPairs = std::min(lAnswer.Count(), lQuestion.Count());
        const int lFirstQuestionTone = lQuestion[0].Tone();
        int lFirstAnswerTone = lAnswer[0].Tone();
        for (int lIndex = 0; lIndex < lPairs; ++lIndex) {
            const int lAnswerTone = lAnswer[lIndex].Tone();
            const int lQuestionTone = lQuestion[lIndex].Tone();
            bool lCounts = false;
            if (!aAnyOctave)
                lCounts = lAnswerTone == lQuestionTone;
            else if (lIndex == 0) {
                // The reference is set even when the first tone is wrong, so later tones can still
                // count. With a question starting 60, 64 and an answer 76, 76, the first tone
                // fails, the reference becomes 76 - 136 % 12 = 72, and the second counts since 76
                // - 72 = 4. Adding 120 keeps the remainder from going negative for answers up to
                // ten octaves lower.
                lCounts = lAnswerTone % 12 == lFirstQuestionTone % 12;
                // Moved down to the question's pitch class, so that every later interval is measured from it.
                lFirstAnswerTone = lAnswerTone - (lAnswerTone - lFirstQuestionTone + 120) % 12;
            } else
                lCounts = lQuestionTone - lFirstQuestionTone == lAnswerTone - lFirstAnswerTone;
            if (lCounts) {
                ++lCount;
                if (aMarkNotes)
                    lAnswer[lIndex].SetEvaluation(tNoteEvaluation::neCorrect);
            }
        }
        // Notes beyond the compared pairs become wrong here too, while a mark that a note already
        // had is kept.
        if (aMarkNotes)
            for (int lIndex = 0; lIndex < lAnswer.Count(); ++lIndex)
                if (lAnswer[lIndex].Evaluation() == tNoteEvaluation::neNotEvaluated)
                    lAnswer[lIndex].SetEvaluation(tNoteEvaluation::neWrong);
    });
    return lCount;
}

bool tBasicAnswerEvaluator::CheckAutoEvaluation(tAutoAnswerFileV6 aAutoType, const tVoiceStaff* aAnswerVoice,
                                                const tVoiceStaff* aQuestionVoice)
{
    switch (aAutoType) {
    case tAutoAnswerFileV6::aaDisabled: return false;
    case tAutoAnswerFileV6::aaCorrectAnswer:
        // Compares with the length of the question, so surplus answer notes do not hold it back:
        // three question tones matched by the first three of four answer notes are enough.
        return aQuestionVoice
               && GetCorrectPitchCount(aAnswerVoice, aQuestionVoice, true, false) == aQuestionVoice->Count();
    // Here the number of notes decides, whether they are right or not.
    default: return aAnswerVoice && aQuestionVoice && aAnswerVoice->Count() == aQuestionVoice->Count();
    }
}

bool tBasicAnswerEvaluator::CompareNotes(const tNote& aFirst, const tNote& aSecond)
{
    // A rest never equals a note, and the lengths of two rests are not compared.
    if (aFirst.IsARest() || aSecond.IsARest())
        return aFirst.IsARest() && aSecond.IsARest();
    return aFirst.Tone() == aSecond.Tone() && aFirst.NoteValue() == aSecond.NoteValue()
           && aFirst.NoteType() == aSecond.NoteType();
}

void tBasicAnswerEvaluator::DoSkipPermanentTones(const tVoiceStaff& aQuestionVoice, int& aQuestionIndex,
                                                 const tVoiceStaff& aAnswerVoice, int& aAnswerIndex)
{
    // Both indexes move in step and stop at the first answer note that is not permanent or at the
    // end of either voice. With two given tones at the start, 0 and 0 become 2 and 2.
    while (aQuestionIndex >= 0 && aQuestionIndex < aQuestionVoice.Count() && aAnswerIndex >= 0
           && aAnswerIndex < aAnswerVoice.Count() && aAnswerVoice[aAnswerIndex].Permanent()) {
        // A mismatch is reported but still stepped over, so the indexes stay aligned.
        Check(CompareNotes(aQuestionVoice[aQuestionIndex], aAnswerVoice[aAnswerIndex]),
              "_WARNINTERNAL_tBasicAnswerEvaluator.DoSkipPermanentTones: Permanent tones in answer does not match "
              "question");
        ++aQuestionIndex;
        ++aAnswerIndex;
    }
}

} // namespace velkora
