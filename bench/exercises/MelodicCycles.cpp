// The cycle of the dictations and of the melodies sung in time: each writes, or sings, its question back.

#include "Cycle.h"
#include "exercises/dictation/ExcDictation.h"
#include "exercises/melodic/ExcMelodicRealTime.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora::bench {

namespace {

using enum tExerciseID;

/// Writes each question into its answer voice, as the staff would.
void WriteTheQuestion(tExcBase& aExercise)
{
    const tVoiceListEdit* lList = dynamic_cast<tExcDictation&>(aExercise).GetVoiceList();
    if (!lList)
        return;
    for (const tVoiceStaffPtr& lAnswer : lList->AnswerVoices()) {
        auto* lEdit = dynamic_cast<tVoiceEdit*>(lAnswer.get());
        const tVoiceStaffPtr lQuestion = lEdit ? lEdit->RelatedQuestionVoice() : nullptr;
        if (!lQuestion)
            continue;
        lEdit->Clear(false);
        lEdit->AddVoice(*lQuestion);
    }
}

/// Plays each note of the question where it sounds, as the pitch manager records a MIDI keyboard.
void SingTheQuestion(tExcBase& aExercise)
{
    tVoiceListPitch* lList = dynamic_cast<tExcMelodicRealTime&>(aExercise).PitchVoiceList();
    const tVoiceStaffPtr lQuestion = lList ? lList->QuestionVoiceSelected() : nullptr;
    tVoiceItemPitchList* lPitches = lQuestion ? lList->GetRelatedPitchList(lQuestion.get()) : nullptr;
    if (!lPitches)
        return;
    const int lTempo = lList->RecordedTempo();
    lList->SetRecordedTempo(lTempo);
    lList->SetReferenceTimeStamp(1, lTempo);
    const int lReference = lList->ReferenceTimeStamp();
    lPitches->ClearContent();
    for (const tNotePtr& lNote : *lQuestion)
        if (!lNote->IsARest())
            lPitches->ListOfPitch().Add(tPitchItem(lNote->Tone(), 0, lReference + lNote->PlayedPositionTime(),
                                                   static_cast<int>(lNote->GetDurationAtTempo(lTempo))));
    lPitches->ProcessNewPitches(lReference);
}

const bool cRegistered = [] {
    RegisterCycle(excMelodyDict, WriteTheQuestion);
    RegisterCycle(excRhythmDict, WriteTheQuestion);
    RegisterCycle(excMelodyRead, SingTheQuestion);
    return RegisterCycle(excMelodyImit, SingTheQuestion);
}();

} // namespace

} // namespace velkora::bench
