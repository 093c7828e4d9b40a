/*
 * Scores a notated melody against the question by matching notes that start at the same position,
 * then counting right pitches, right rhythms and excess notes. EvaluatePair builds a sounding list
 * from both voices, links them, finds the octave shift, compares, and copies the marks back to the
 * answer voice. Its counts are added to running totals, which EvaluateVoiceList clears beforehand
 * and words into the message afterwards.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/DictationEvaluators.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "score/lists/VoiceListStaff.h"

#include <algorithm>
#include <limits>

namespace velkora {

namespace {

using enum tNoteEvaluation;

/// Keeps a difference positive for the integer division that rounds it to octaves; ±6 goes up.
constexpr int cOctaveOffset = 126;
// Ten octaves, taken off again after the division. The offset is 6 larger, which does the
// rounding: a difference of -7 gives -12, -6 gives 0 and 6 gives 12.
constexpr int cOctaveBase = 120;

// Returns -1 when there is nothing but rests, which OctaveShift tests for before it uses the tone.
int FirstToneOf(const tSoundingNoteList& aNotes)
{
    for (const auto& lNote : aNotes)
        if (!lNote->IsRest())
            return lNote->Tone();
    return -1;
}

// Walks both lists once, moving on whichever note lies earlier, so both must be in ascending order
// of position. Question positions 0, 4, 8 against answer positions 0, 8 link the first notes and
// then question 2 with answer 1; question 1 gets no link here.
void LinkByPosition(tSoundingNoteList& aQuestion, tSoundingNoteList& aAnswer)
{
    int lQuestion = 0;
    int lAnswer = 0;
    while (lQuestion < aQuestion.Count() && lAnswer < aAnswer.Count()) {
        tSoundingNote& lQ = aQuestion.Item(lQuestion);
        tSoundingNote& lA = aAnswer.Item(lAnswer);
        if (lQ.AbsolutePosition() == lA.AbsolutePosition()) {
            lQ.SetLinkIndex(lAnswer++);
            lA.SetLinkIndex(lQuestion++);
        } else if (lQ.AbsolutePosition() < lA.AbsolutePosition()) {
            ++lQuestion;
        } else {
            ++lAnswer;
        }
    }
}

void MarkAnswerVoice(tVoiceStaff& aVoice, const tSoundingNoteList& aNotes)
{
    // Clearing the whole voice first leaves the skipped opening notes unevaluated, as they are not
    // in the sounding list.
    for (const tNotePtr& lNote : aVoice)
        lNote->SetEvaluation(neNotEvaluated);
    for (const auto& lNote : aNotes)
        aVoice[lNote->RefNoteIndex()].SetEvaluation(lNote->Evaluation());
}

} // namespace

void tAEMelodyDictation::ClearResult()
{
    fEvaluatedNotes = 0;
    fCorrectPitches = 0;
    fCorrectRhythms = 0;
    fExcessNotes = 0;
}

int tAEMelodyDictation::EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    int lQuestionStart = 0;
    int lAnswerStart = 0;
    if (fSkipPermanentTones)
        DoSkipPermanentTones(aQuestionVoice, lQuestionStart, aAnswerVoice, lAnswerStart);
    // Leaves out one more note after the permanent tones, in both voices or in neither.
    if (fSkipFirstTone && lQuestionStart < aQuestionVoice.Count() && lAnswerStart < aAnswerVoice.Count()) {
        ++lQuestionStart;
        ++lAnswerStart;
    }
    tSoundingNoteList lQuestion(aQuestionVoice, lQuestionStart);
    tSoundingNoteList lAnswer(aAnswerVoice, lAnswerStart);
    // The links must be set before OctaveShift, which averages over linked pairs.
    LinkByPosition(lQuestion, lAnswer);
    const tPairCounts lCounts = Compare(lQuestion, lAnswer, OctaveShift(lQuestion, lAnswer));
    MarkAnswerVoice(aAnswerVoice, lAnswer);

    fEvaluatedNotes += lCounts.Evaluated;
    fCorrectPitches += lCounts.Pitches;
    fCorrectRhythms += lCounts.Rhythms;
    fExcessNotes += lCounts.Excess;

    const bool lCorrect =
        lCounts.Pitches == lCounts.Evaluated && lCounts.Rhythms == lCounts.Evaluated && lCounts.Excess == 0;
    const tTimeSignature* lMetre = aQuestionVoice.TimeSignature();
    const int lScore = PairScore(lCounts, lMetre && lMetre->HasRhythm(), lCorrect);
    Check(lCorrect == (lScore == 100), "_WARNINTERNAL_tAEMelodyDictation.Evaluate: lCorrectAnswer <> result=100");
    aAnswerVoice.SetQuestionRelation(lCorrect ? tQuestionRelation::qrCorrect : tQuestionRelation::qrWrong);
    aQuestionVoice.SetQuestionRelation(tQuestionRelation::qrCorrect);
    return lScore;
}

// Finds by how many whole octaves, in semitones, the answer lies above the question, from the mean
// difference of linked pitches. Differences of 12, 12 and 14 average to 13 after rounding and give
// 12, so one wrong note need not spoil the shift.
int tAEMelodyDictation::OctaveShift(const tSoundingNoteList& aQuestion, const tSoundingNoteList& aAnswer) const
{
    if (NoteIdentification != tNoteIdentificationFileV6::niAnyOctave)
        return 0;
    int lSum = 0;
    int lPairs = 0;
    for (const auto& lQuestion : aQuestion) {
        if (lQuestion->LinkIndex() < 0 || lQuestion->IsRest())
            continue;
        const tSoundingNote& lAnswer = aAnswer.Item(lQuestion->LinkIndex());
        if (lAnswer.IsRest())
            continue;
        lSum += lAnswer.Tone() - lQuestion->Tone();
        ++lPairs;
    }
    int lDifference = 0;
    if (lPairs > 0) {
        lDifference = Round(static_cast<double>(lSum) / lPairs);
    } else {
        // With no linked pair of pitches, the first pitch on either side has to serve.
        const int lQuestionTone = FirstToneOf(aQuestion);
        const int lAnswerTone = FirstToneOf(aAnswer);
        Check(lQuestionTone >= 0, "_WARNINTERNAL_It is expected that the question contains at least one pitch note.");
        if (lQuestionTone >= 0 && lAnswerTone >= 0)
            lDifference = lAnswerTone - lQuestionTone;
    }
    return (lDifference + cOctaveOffset) / 12 * 12 - cOctaveBase;
}

tAEMelodyDictation::tPairCounts tAEMelodyDictation::Compare(tSoundingNoteList& aQuestion, tSoundingNoteList& aAnswer,
                                                            int aShift)
{
    tPairCounts lCounts;
    int lAnswer = 0;
    // Passes over answer notes that start before the given position. Rests among them cost
    // nothing.
    auto lConsumeExcess = [&](int aBefore) {
        for (; lAnswer < aAnswer.Count() && aAnswer.Item(lAnswer).AbsolutePosition() < aBefore; ++lAnswer) {
            tSoundingNote& lNote = aAnswer.Item(lAnswer);
            if (lNote.IsRest())
                continue;
            lNote.SetEvaluation(neWrong);
            ++lCounts.Excess;
        }
    };
    for (const auto& lQuestionNote : aQuestion) {
        tSoundingNote& lQ = *lQuestionNote;
        if (lQ.IsRest())
            continue;
        ++lCounts.Evaluated;
        lConsumeExcess(lQ.AbsolutePosition());
        if (lAnswer >= aAnswer.Count() || aAnswer.Item(lAnswer).AbsolutePosition() != lQ.AbsolutePosition()) {
            lQ.SetEvaluation(neWrong);
            continue;
        }
        tSoundingNote& lA = aAnswer.Item(lAnswer);
        // The index stays on the rest, which the next call of lConsumeExcess steps over without
        // counting it.
        if (lA.IsRest()) {
            lQ.SetEvaluation(neWrong);
            lA.SetEvaluation(neWrong);
            continue;
        }
        // Brings the answer into the question's octave, so that a consistent octave shift costs no
        // pitches.
        const int lTone = lA.Tone() - aShift;
        const bool lRightPitch = lTone == lQ.Tone();
        const bool lRightRhythm = lA.Duration() == lQ.Duration();
        lCounts.Pitches += lRightPitch ? 1 : 0;
        lCounts.Rhythms += lRightRhythm ? 1 : 0;
        // A right duration uses up the answer note even when its pitch is wrong, so it does not
        // count as excess too.
        if (lRightRhythm) {
            const tNoteEvaluation lMark = lRightPitch ? neCorrect : lTone > lQ.Tone() ? neTooHigh : neTooLow;
            lQ.SetEvaluation(lMark);
            lA.SetEvaluation(lMark);
            ++lAnswer;
        } else if (lRightPitch) {
            lA.SetEvaluation(neLate);
            ++lAnswer;
        }
        // Wrong in both: the note stays, and counts as excess before the next question note.
    }
    // The largest int as limit sweeps up what is left after the last question note.
    lConsumeExcess(std::numeric_limits<int>::max());
    return lCounts;
}

// With a metre, pitches and rhythms weigh the same: 4 pitches and 3 rhythms right out of 4 notes
// give 700 / 8 = 87.
int tAEMelodyDictation::PairScore(const tPairCounts& aCounts, bool aMetred, bool aCorrect)
{
    if (aCounts.Evaluated <= 0)
        return 0;
    int lScore = 0;
    if (aMetred) {
        lScore = (aCounts.Pitches + aCounts.Rhythms) * 100 / (2 * aCounts.Evaluated);
    } else {
        // Without a metre only pitches count, and excess notes cost half a note together, however
        // many there are: 4 right of 5 with excess gives 3.5 / 5, or 70.
        double lRight = aCounts.Pitches;
        if (aCounts.Excess > 0 && aCounts.Pitches > 0)
            lRight -= 0.5;
        lScore = Round(lRight * 100 / aCounts.Evaluated);
    }
    // Notes written where the question has rests leave the metred score at 100, yet the answer is not right.
    return aCorrect ? lScore : std::min(lScore, 99);
}

int tAEMelodyDictation::EvaluateVoiceList(tVoiceListStaff& aVoiceList)
{
    ClearResult();
    const int lScore = tBasicAnswerEvaluator::EvaluateVoiceList(aVoiceList);
    const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceFirst();
    const tTimeSignature* lMetre = lQuestion ? lQuestion->TimeSignature() : nullptr;
    if (fCorrectAnswer)
        fMessage = Text(text::VerdictPerfect);
    else if (lMetre && lMetre->HasRhythm())
        fMessage = Text(text::PitchesRightOfTotal, fCorrectPitches, fEvaluatedNotes) + '\n'
                   + Text(text::RhythmsRight, fCorrectRhythms);
    else
        // Worded as a tally, which reads alike for one tone and for many.
        fMessage = Text(text::TonesRightOfTotal, fCorrectPitches, fEvaluatedNotes);
    return lScore;
}

} // namespace velkora
