#pragma once

#include "music/notes/NoteEvaluation.h"
#include "music/records/FileV6.h"
#include "setup/model/SetupTypes.h"

#include <QString>

#include <memory>
#include <vector>

namespace velkora {

class tNote;
class tVoiceListStaff;
class tVoiceStaff;

/// One sounding event of a voice: a note with the notes tied to it, or a run of rests. Lengths are in ticks.
class tSoundingNote {
public:
    tSoundingNote(const tVoiceStaff& aVoice, const tNote& aNote, int aRefNoteIndex);

    void AddDuration(int aTicks) { fDuration += aTicks; }

    int Duration() const { return fDuration; }
    /// From the start of the voice to the first note.
    int AbsolutePosition() const { return fAbsolutePosition; }
    /// -1 for a rest.
    int Tone() const { return fTone; }
    bool IsRest() const { return fIsRest; }
    /// The index of the first note in its voice.
    int RefNoteIndex() const { return fRefNoteIndex; }
    tNoteEvaluation Evaluation() const { return fEvaluation; }
    void SetEvaluation(tNoteEvaluation aValue) { fEvaluation = aValue; }
    /// The matching event in the other list; -1 for none.
    int LinkIndex() const { return fLinkIndex; }
    void SetLinkIndex(int aIndex) { fLinkIndex = aIndex; }

private:
    int fDuration;
    int fAbsolutePosition;
    int fTone;
    bool fIsRest;
    int fRefNoteIndex;
    tNoteEvaluation fEvaluation = tNoteEvaluation::neNotEvaluated;
    int fLinkIndex = -1;
};

/// The sounding events of a voice from a note on, in order.
class tSoundingNoteList : public std::vector<std::unique_ptr<tSoundingNote>> {
public:
    tSoundingNoteList(const tVoiceStaff& aVoice, int aStartIndex);
    /// Throws for an index outside the list.
    tSoundingNote& Item(int aIndex) const { return *at(static_cast<std::size_t>(aIndex)); }
    int Count() const { return static_cast<int>(size()); }
};

/// Compares the student's answer with the question: answers a score from 0 to 100, marks the notes for display
/// (evaluation, evaluation of length and question relation) and leaves a message to show. Whether a score counts as a
/// correct answer is the exercise's decision; the evaluator only tells whether every answer voice came out correct.
///
/// A family implements one or two of the three forms of evaluation, whichever fits what it compares:
/// - `EvaluatePair`: an answer voice against its question voice (the dictations);
/// - `EvaluateVoice`: one voice within its score (question lists, comparisons, sung pitch, claps);
/// - `EvaluateVoiceList`: here the average of `EvaluatePair` over the question voices.
/// A form that a family does not implement throws. A kind names its evaluator in its `tExcDefine` by a factory;
/// the exercise hands it the setup through `Init` whenever that changes. It keeps no voice between calls.
class tBasicAnswerEvaluator {
public:
    tBasicAnswerEvaluator() = default;
    tBasicAnswerEvaluator(const tBasicAnswerEvaluator&) = delete;
    tBasicAnswerEvaluator& operator=(const tBasicAnswerEvaluator&) = delete;
    virtual ~tBasicAnswerEvaluator() = default;

    virtual void Init(const tExSetupPtr& aExSetup) { fExerciseSetup = aExSetup; }
    const tExSetupPtr& ExerciseSetup() const { return fExerciseSetup; }

    virtual int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice);
    virtual int EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    /// The sum of the scores of the question voices divided by their number; 0 without question voices. A question
    /// voice without its answer voice throws.
    virtual int EvaluateVoiceList(tVoiceListStaff& aVoiceList);

    /// How many answer notes have the right pitch. `aAnyOctave` takes the answer in any octave, as long as every
    /// interval from its first tone is exact. Missing voices count 0.
    virtual int GetCorrectPitchCount(const tVoiceStaff* aAnswerVoice, const tVoiceStaff* aQuestionVoice,
                                     bool aAnyOctave, bool aMarkNotes);
    /// Whether the answer is complete enough to be evaluated without the student asking.
    virtual bool CheckAutoEvaluation(tAutoAnswerFileV6 aAutoType, const tVoiceStaff* aAnswerVoice,
                                     const tVoiceStaff* aQuestionVoice);

    /// The notes or events that the last evaluation counted.
    int EvaluatedNotes() const { return fEvaluatedNotes; }
    /// Whether the last evaluation of a score found every answer voice correct.
    bool CorrectAnswer() const { return fCorrectAnswer; }
    const QString& EvaluationMessage() const { return fMessage; }

protected:
    /// Two rests are equal; two notes when tone, value and type are.
    static bool CompareNotes(const tNote& aFirst, const tNote& aSecond);
    /// Steps both indexes over the given tones at the answer's current position, warning where they differ.
    static void DoSkipPermanentTones(const tVoiceStaff& aQuestionVoice, int& aQuestionIndex,
                                     const tVoiceStaff& aAnswerVoice, int& aAnswerIndex);

    tExSetupPtr fExerciseSetup;
    int fEvaluatedNotes = 0;
    bool fCorrectAnswer = false;
    QString fMessage;
};

} // namespace velkora
