#pragma once

#include "exercises/evaluators/AnswerEvaluator.h"

#include <cstdint>

namespace velkora {

/// How the tones of a written answer are compared; only `niAnyOctave` changes the evaluation.
enum class tNoteIdentificationFileV6 : std::uint8_t { niAbsolute, niAnyOctave, niRelative_Deprecated, niUserChoice };

/// Scores a written melody: every sounding note of the question for its pitch and, with a metre, its rhythm.
///
/// Each pair of voices is scored from its own counts; the counters below add up over the pairs of the last
/// evaluation of a score, for the message. An answer that is not entirely right scores at most 99.
class tAEMelodyDictation final : public tBasicAnswerEvaluator {
public:
    tAEMelodyDictation() { ClearResult(); }

    int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice) override;
    int EvaluateVoiceList(tVoiceListStaff& aVoiceList) override;
    void ClearResult();

    int CorrectPitches() const { return fCorrectPitches; }
    int CorrectRhythms() const { return fCorrectRhythms; }
    /// Answer notes that match no question note.
    int ExcessNotes() const { return fExcessNotes; }
    bool SkipPermanentTones() const { return fSkipPermanentTones; }
    void SetSkipPermanentTones(bool aValue) { fSkipPermanentTones = aValue; }
    bool SkipFirstTone() const { return fSkipFirstTone; }
    void SetSkipFirstTone(bool aValue) { fSkipFirstTone = aValue; }

    tNoteIdentificationFileV6 NoteIdentification = tNoteIdentificationFileV6::niAbsolute;

private:
    struct tPairCounts {
        int Evaluated = 0;
        int Pitches = 0;
        int Rhythms = 0;
        int Excess = 0;
    };

    int OctaveShift(const tSoundingNoteList& aQuestion, const tSoundingNoteList& aAnswer) const;
    static tPairCounts Compare(tSoundingNoteList& aQuestion, tSoundingNoteList& aAnswer, int aShift);
    static int PairScore(const tPairCounts& aCounts, bool aMetred, bool aCorrect);

    int fCorrectPitches = 0;
    int fCorrectRhythms = 0;
    int fExcessNotes = 0;
    bool fSkipPermanentTones = true;
    bool fSkipFirstTone = false;
};

/// Scores a written rhythm: every note or rest group of the question for whether the answer has the same kind at the
/// same time and, when lengths are evaluated, of the same length. The marks stand on the question's notes.
class tAERhythmDictation final : public tBasicAnswerEvaluator {
public:
    int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice) override;
    int EvaluateVoiceList(tVoiceListStaff& aVoiceList) override;

    bool EvaluateNoteLength() const { return fEvaluateNoteLength; }
    void SetEvaluateNoteLength(bool aValue) { fEvaluateNoteLength = aValue; }
    /// Summed over the pairs of the last evaluation of a score.
    int CorrectNotes() const { return fCorrectNotes; }
    int TotalNotes() const { return fTotalNotes; }

private:
    struct tUnit {
        int Length = 0;
        bool IsRest = false;
        /// The index after the unit.
        int Next = 0;
    };

    tUnit QuestionUnit(tVoiceStaff& aVoice, int aIndex, int& aMerged) const;
    tUnit AnswerUnit(const tVoiceStaff& aVoice, int aIndex) const;

    bool fEvaluateNoteLength = false;
    int fCorrectNotes = 0;
    int fTotalNotes = 0;
};

} // namespace velkora
