/*
 * Drives an exercise in which the answer is recorded against a running metronome, and keeps the
 * score's reference time stamp in step with the beats. On each beat, ProcessBeat lights the bars,
 * opens the manager for input, extends a timed wait and then sets the reference.
 * FirstPitchReceived ends a wait and puts the remaining answer bars into the player's buffer. The
 * bar counter, the wait state of the score and the beat and tick of the last metre change link
 * these steps. The imitation flow adds evaluation at the end of the answer, repetition of the
 * question and appending of a next one.
 */
#include "exercises/flows/ExcRealTimeFlow.h"

#include "exercises/TextIds.h"
#include "exercises/base/ExControlSettings.h"
#include "exercises/base/ExcGuiState.h"
#include "exercises/base/ExcShared.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/managers/MngrPitch.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {
namespace {

using enum tFlowSectionIdentifier;
using enum tPlayItem;
using enum tSectionBeatType;
using enum tAnswerWaitTiming;

/// The group of bar lights that a section lights on its first beat.
std::optional<tFlowBarGroup> BarGroupOfSection(tFlowSectionIdentifier aSection)
{
    switch (aSection) {
    case fbiPlayTonicTones: return tFlowBarGroup::fbgTonality;
    case fbiFirstToneReminder: return tFlowBarGroup::fbgFirstTone;
    case fbiCountInQuestion: return tFlowBarGroup::fbgCountInQuestion;
    case fbiQuestionPlayStart: return tFlowBarGroup::fbgQuestion;
    case fbiCountInAnswer: return tFlowBarGroup::fbgCountInAnswer;
    case fbiAnswerRecordStart: return tFlowBarGroup::fbgAnswer;
    default: return std::nullopt;
    }
}

// The result of Check is not used here, so the callers carry on after the warning. Without a
// player there is nothing to check.
void WarnIfEventList(const char* aMessage)
{
    if (gMidiPlayer)
        Check(!gMidiPlayer->UseEventList(), aMessage);
}

int PlayerTempo()
{
    return gMidiPlayer ? gMidiPlayer->GetTempo(false) : cDefaultRecordedTempo;
}

} // namespace

// tExcRealTimeFlow

void tExcRealTimeFlow::SetVoiceList(tVoiceListQuestion* aVoiceList)
{
    auto* lNew = dynamic_cast<tVoiceListRealTime*>(aVoiceList);
    // None is accepted, but a list of another type is refused and the current one stays in place.
    if (!Check(lNew || !aVoiceList, "_WARNINTERNAL_tExcRealTimeFlow.SetVoiceList: VoiceList not tVoiceListRealTime"))
        return;
    const tVoiceListRealTime* lOld = RealTimeVoiceList();
    // A new metre in mid-playback makes the current beat the origin for bar lines. The old list
    // must be compared here, before the base class replaces it.
    if (IsPlaying() != piNothing && lOld && lNew && lOld->TimeSignature().Index() != lNew->TimeSignature().Index()) {
        fTimeSignatureFromBeat = BeatCount();
        fTimeSignatureFromTicks = TicksAtBeat();
    }
    // Only the pending metre is dropped. Calling SetNextTimeSignature with tsNotSet would also
    // erase the origin beat and ticks, which the new score still needs.
    fNextTimeSignature.SetTimeSignatureIndex(tTimeSignatureIndex::tsNotSet);
    tExcBaseFlow::SetVoiceList(aVoiceList);
}

tVoiceListRealTime* tExcRealTimeFlow::RealTimeVoiceList() const
{
    return VoiceListAs<tVoiceListRealTime>();
}

void tExcRealTimeFlow::Clear()
{
    tExcBaseFlow::Clear();
    SetNextTimeSignature(tTimeSignatureIndex::tsNotSet);
    fBarsWaitedForAnswer = -1;
}

void tExcRealTimeFlow::PlayingStopped()
{
    tExcBaseFlow::PlayingStopped();
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(true);
}

void tExcRealTimeFlow::SetBeatFromPlayer(tFlowSectionIdentifier aSection)
{
    WarnIfEventList("_WARNINTERNAL_tExcRealTimeFlow.SetBeatFromPlayer: UseEventList not tested");
    const tTimeSignature* lVoiceListMetre = TimeSignature();
    // Without a change of metre after the start, the base class's count is enough.
    if (fTimeSignatureFromBeat <= 0 || !lVoiceListMetre || !gMidiPlayer) {
        tExcBaseFlow::SetBeatFromPlayer(aSection);
        return;
    }
    // While a next question is being appended, its metre is already pending but the score is still
    // the old one, so the pending metre has to win.
    const tTimeSignature& lMetre =
        fNextTimeSignature.Index() != tTimeSignatureIndex::tsNotSet ? fNextTimeSignature : *lVoiceListMetre;
    // The beats before the change are a fixed sum, and only the ticks after it are counted in the
    // new beat length. With a change at beat 16 and 4 beats buffered since, the section starts at
    // beat 20.
    Sections().AddValues(aSection,
                         fTimeSignatureFromBeat
                             + gMidiPlayer->GetLongestTrackBeatCount(lMetre.BeatLength(), fTimeSignatureFromTicks));
}

void tExcRealTimeFlow::SetNextTimeSignature(tTimeSignatureIndex aIndex)
{
    WarnIfEventList("_WARNINTERNAL_tExcRealTimeFlow.SetNextTimeSignature: UseEventList not tested");
    fNextTimeSignature.SetTimeSignatureIndex(aIndex);
    if (aIndex == tTimeSignatureIndex::tsNotSet) {
        fTimeSignatureFromBeat = -1;
        fTimeSignatureFromTicks = -1;
        return;
    }
    // Turns the -1 of "no change yet" into 0, so that the sum below starts from the beginning of
    // the buffer.
    fTimeSignatureFromBeat = std::max(fTimeSignatureFromBeat, 0);
    fTimeSignatureFromTicks = std::max(fTimeSignatureFromTicks, 0);
    const tTimeSignature* lMetre = TimeSignature();
    const int lBufferLength = gMidiPlayer ? gMidiPlayer->GetLongestTrackDuration() : fTimeSignatureFromTicks;
    // Converts the ticks buffered since the previous change into beats of the metre that applied
    // to them. From beat 0 and tick 0, a buffer of 3840 ticks with a beat length of 480 gives beat
    // 8 and tick 3840 as the new origin. This must run before anything in the next metre is
    // buffered.
    if (lMetre && lMetre->BeatLength() > 0)
        fTimeSignatureFromBeat += (lBufferLength - fTimeSignatureFromTicks) / lMetre->BeatLength();
    fTimeSignatureFromTicks = lBufferLength;
}

bool tExcRealTimeFlow::IsFirstBeatOfBar() const
{
    if (fTimeSignatureFromBeat <= 0 || !TimeSignature())
        return tExcBaseFlow::IsFirstBeatOfBar();
    // Counts from the origin of the metre: with a change at beat 16 and three beats in a bar, beat
    // 19 gives 3, and so begins a bar.
    return Mod(BeatInMetre(), TimeSignature()->BeatsInBar()) == 0;
}

bool tExcRealTimeFlow::IsLastBeatOfBar() const
{
    if (fTimeSignatureFromBeat <= 0 || !TimeSignature())
        return tExcBaseFlow::IsLastBeatOfBar();
    const int lBeats = TimeSignature()->BeatsInBar();
    return Mod(BeatInMetre(), lBeats) == lBeats - 1;
}

bool tExcRealTimeFlow::GetRecordWithMetronome() const
{
    const tVoiceListRealTime* lList = RealTimeVoiceList();
    // The setting decides only for a polyphonic answer that starts with its section. A waiting
    // answer needs the metronome whatever the setting says.
    if (!lList || AnswerWaits() || !lList->PolyphonicAnswering())
        return true;
    return ControlSettings().GetChecked(lsPlayQuestionWithMetro);
}

bool tExcRealTimeFlow::GetPlayWithMetronome() const
{
    return ControlSettings().GetChecked(lsPlayQuestionWithMetro) && TimeSignature() && TimeSignature()->HasRhythm();
}

bool tExcRealTimeFlow::AnswerWaits() const
{
    const tVoiceListRealTime* lList = RealTimeVoiceList();
    return lList && lList->AnswerWaitTiming() != uatNoWaiting;
}

bool tExcRealTimeFlow::OpensEarly() const
{
    // If the answer begins the playback, there is no earlier beat on which to open.
    if (FirstSectionIs(fbiAnswerRecordStart))
        return false;
    const auto* lPitchManager = ManagerAs<tMngrPitch>();
    // A score that waits while the pitch manager records audio opens only with the answer section
    // itself.
    return !(AnswerWaits() && lPitchManager && lPitchManager->RecordingIsAudio());
}

bool tExcRealTimeFlow::IsBeatBeforeAnswer() const
{
    return FlowSections().CheckNextBeatIsSection(BeatCount() + 1, fbiAnswerRecordStart);
}

void tExcRealTimeFlow::ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar,
                                   tFlowSectionIdentifier aSection, tSectionBeatType aBeatType)
{
    tExcBaseFlow::ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aBeatInBar, aSection, aBeatType);
    // Tested after the base class has handled the beat, so a change of playing state made there is
    // respected.
    if (IsPlaying() != piQuestionRecordAnswer)
        return;
    tVoiceListRealTime* lList = RealTimeVoiceList();
    if (!lList)
        return;

    // The bar lights
    if (aBeatType == sbtFirstBeatOfSection) {
        if (const auto lGroup = BarGroupOfSection(aSection))
            GUIState().SetBarHighlightBySection(*lGroup, 0);
    } else if (aBeatType == sbtFirstBeatOfBar
               && (aSection == fbiCountInQuestion || aSection == fbiQuestionPlayStart
                   || aSection == fbiCountInAnswer)) {
        // The dereference relies on BarGroupOfSection returning a group for the three sections in
        // the condition; a section added here needs a case there too.
        GUIState().SetBarHighlightBySection(*BarGroupOfSection(aSection), BarPlaying());
    }

    // The manager takes input from the answer section on
    const bool lOpensNow =
        OpensEarly() ? IsBeatBeforeAnswer() : aSection == fbiAnswerRecordStart && aBeatType == sbtFirstBeatOfSection;
    if (lOpensNow && InstrumentManager())
        InstrumentManager()->SetReadOnly(false);

    // A timed wait goes on bar by bar until the first input
    if (lList->AnswerWaitTiming() == uatTimedWaitForBars && aSection == fbiAnswerRecordStart) {
        // On the last beat of a bar without input, one more bar is buffered so that the playback
        // does not run out. A repetition of the question has to be added first, so that the new
        // bar lies behind it as an answer bar. The metronome is then set again, because the
        // repetition may have changed it.
        if (aBeatType == sbtLastBeatOfBar && lList->WaitingForAnswer()) {
            CheckAddQuestionRepetition();
            if (gMidiPlayer) {
                gMidiPlayer->SetMetronome(GetRecordWithMetronome());
                gMidiPlayer->AddBarsMetro(1, lList->TimeSignature(), true);
            }
            // Marks that the next bar is already buffered, which FirstPitchReceived takes into
            // account. The first beat of that bar clears the mark.
            lList->SetReferenceFromNextBar(true);
        } else if (aBeatType == sbtFirstBeatOfSection || aBeatType == sbtFirstBeatOfBar) {
            lList->SetReferenceFromNextBar(false);
        }
    }

    SetReferenceAtBeats(aTimeStamp, aSection, aBeatType);
}

void tExcRealTimeFlow::SetReferenceAtBeats(int aTimeStamp, tFlowSectionIdentifier aSection, tSectionBeatType aBeatType)
{
    // The caller has already made sure that there is a score.
    tVoiceListRealTime& lList = *RealTimeVoiceList();
    const int lTempo = PlayerTempo();
    if (lList.AnswerWaitTiming() != uatNoWaiting) {
        // Once the first input has come, the reference stays at the bar it was measured against.
        if (!lList.WaitingForAnswer())
            return;
        if (aBeatType == sbtFirstBeatOfSection || aBeatType == sbtFirstBeatOfBar) {
            lList.SetReferenceTimeStamp(aTimeStamp, lTempo);
        } else if (aBeatType == sbtLastBeatOfBar && lTempo != lList.RecordedTempo()) {
            // Back to this bar's first beat, now at the new tempo
            const int lBeats = lList.TimeSignature().BeatsInBar();
            // The last beat lies one beat short of a full bar after the first. With four beats, a
            // bar length of 2000 and a time stamp of 10000, the reference becomes 10000 - 3 * 2000
            // / 4 = 8500.
            lList.SetReferenceTimeStamp(
                aTimeStamp - (lBeats - 1) * lList.TimeSignature().BarLengthAtTempo(lTempo) / lBeats, lTempo);
        }
        return;
    }
    if (aSection == fbiAnswerRecordStart && aBeatType == sbtFirstBeatOfSection) {
        lList.SetReferenceTimeStamp(aTimeStamp, lTempo);
    } else if (OpensEarly() && IsBeatBeforeAnswer()) {
        // Input that comes a little early is already measured against the answer's first beat
        lList.SetReferenceTimeStamp(aTimeStamp, lTempo);
        // This reference is provisional: the first beat of the answer section replaces it with
        // that beat's own time stamp.
        lList.AdjustReferenceTimeStamp(0, 1);
    }
}

void tExcRealTimeFlow::HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aBeatType, int aBarNum)
{
    const tVoiceListRealTime* lList = RealTimeVoiceList();
    const bool lIsBarStart = aBeatType == sbtFirstBeatOfSection || aBeatType == sbtFirstBeatOfBar;
    if (!lList || IsPlaying() != piQuestionRecordAnswer || aSection != fbiAnswerRecordStart || !AnswerWaits()
        || !lIsBarStart) {
        tExcBaseFlow::HandleAutoBarPlaying(aSection, aBeatType, aBarNum);
        return;
    }
    // During the wait no answer bar is playing, shown by -1, and whole silent bars are counted
    // instead: 0 on the section's first beat, 1 at the next bar line.
    if (lList->WaitingForAnswer()) {
        if (aBeatType == sbtFirstBeatOfSection) {
            SetBarPlaying(-1, true);
            fBarsWaitedForAnswer = 0;
        } else {
            ++fBarsWaitedForAnswer;
        }
    } else {
        // An input counted for the coming bar makes this bar the first of the answer, so it
        // becomes 0. Otherwise FirstPitchReceived has already set bar 0 and the count goes on.
        // This has to run before ProcessBeat clears the mark for the new bar.
        SetBarPlaying(lList->ReferenceFromNextBar() ? 0 : BarPlaying() + 1, true);
    }
}

void tExcRealTimeFlow::FirstPitchReceived(int aTimeStamp)
{
    tVoiceListRealTime* lList = RealTimeVoiceList();
    if (!lList)
        return;
    const tTimeSignature& lMetre = lList->TimeSignature();
    const int lTempo = PlayerTempo();
    switch (lList->AnswerWaitTiming()) {
    case uatTimedWaitForBars: {
        const bool lInNextBar = lList->IsTimeStampNextBar(aTimeStamp);
        // The bar in which the answer starts is already buffered, hence one less, and leading bars
        // of rests are not added either.
        int lBars = BarsInQuestion() - 1 - lList->LeadingBarsWithRests();
        // On the last beat, ProcessBeat has buffered one bar more. For a four-bar question without
        // leading rests, an early input adds 3 bars, a last-beat input that still belongs to the
        // current bar adds 2, and one that belongs to the next bar adds 3.
        if (lList->ReferenceFromNextBar() && !lInNextBar)
            --lBars;
        if (lBars > 0 && gMidiPlayer)
            gMidiPlayer->AddBarsMetro(lBars, lMetre, true);
        lList->SetReferenceFromNextBar(lInNextBar);
        // An input for the next bar leaves the bar number alone; HandleAutoBarPlaying sets it to 0
        // at the bar line.
        if (AutoBarPlaying() && !lInNextBar)
            SetBarPlaying(0, true);
        break;
    }
    case uatUntimedWait:
        // The answer's bars begin with the first input, counted by a silent metronome
        if (SharedRes().SharedRessource())
            SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        // Sections and metre origin are cleared after the buffer, so that the answer section is
        // entered for an empty buffer. It thereby becomes the first section, by which
        // tExcImitationFlow::PlayingEnded later recognises the end of the answer.
        Clear();
        SetBeatFromPlayer(fbiAnswerRecordStart);
        if (gMidiPlayer) {
            gMidiPlayer->SetMetronome(false);
            gMidiPlayer->AddBarsMetro(BarsInQuestion(), lMetre, true);
        }
        SetAutoBarPlaying(true);
        if (gMidiPlayer)
            gMidiPlayer->PlayBuffer(true);
        break;
    case uatNoWaiting: break;
    }
    lList->FirstInputReceived(aTimeStamp, lTempo);
}

void tExcRealTimeFlow::PlayingEnded(bool aInterrupted)
{
    // A recording that ran to its end goes to evaluation instead of the base class; an interrupted
    // one is not evaluated here.
    if (IsPlaying() == piQuestionRecordAnswer && !aInterrupted)
        ExerciseLink().EvaluateAnswer();
    else
        tExcBaseFlow::PlayingEnded(aInterrupted);
}

// tExcImitationFlow

bool tExcImitationFlow::IsLastForcedRepetition() const
{
    const int lLimit = ControlSettings().MaxPlayQuestion();
    return lLimit == 0 || PlayQuestionCount() >= lLimit;
}

int tExcImitationFlow::GetCountInBarsAnswer() const
{
    if (!GetHasCountInBar(false))
        return 0;
    const tCountInPositionFileV71 lPosition = ControlSettings().CountInPosition();
    // The position counts only while the setting is available. Otherwise the answer gets as many
    // count-in bars as the question.
    if (ControlSettings().GetAvailable(lsCountInPos)
        && (lPosition == tCountInPositionFileV71::cipFirstQuestion
            || lPosition == tCountInPositionFileV71::cipEachQuestion))
        return 0;
    return GetCountInBarsQuestion();
}

void tExcImitationFlow::ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar,
                                    tFlowSectionIdentifier aSection, tSectionBeatType aBeatType)
{
    tVoiceListRealTime* lList = RealTimeVoiceList();
    // The answer is evaluated before the beat is processed, so that the beat already belongs to
    // whatever the evaluation brings next. A timed wait without input is left out, since there is
    // no answer yet.
    if (GetIsAtSectionFinish(fbiAnswerRecordStart)
        && !(lList && lList->AnswerWaitTiming() == uatTimedWaitForBars && lList->WaitingForAnswer())) {
        ExerciseLink().EvaluateAnswer();
        if (IsPlaying() == piNothing)
            return;
        // A next question may have brought another score
        lList = RealTimeVoiceList();
    }
    tExcRealTimeFlow::ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aBeatInBar, aSection, aBeatType);
    if (IsPlaying() != piQuestionRecordAnswer || !lList)
        return;

    // Each repetition of the question starts with an empty answer
    if (aSection == fbiQuestionPlayStart && aBeatType == sbtFirstBeatOfSection) {
        if (QuestionIsAnswered())
            ExerciseLink().SetAnswered(false);
        const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected();
        // An empty answer is left alone, which spares the manager a refresh.
        if (lVoice && lList->GetUserAnswerListCount(lVoice.get()) > 0) {
            lList->GenericItemList().ClearRelatedRealtimeList(lVoice.get());
            if (InstrumentManager())
                InstrumentManager()->Refresh();
        }
    }
    if (GetIsAtSectionFinish(fbiQuestionPlayStart)) {
        GUIState().NotifyGUI(egpStaffScrollToStart);
        if (IsLastForcedRepetition()) {
            // Saved before it is overwritten. CheckAddQuestionRepetition puts it back before a
            // repeat, so the next save again finds the original hint and not the call to begin.
            fHintBeforeTurn = FlowHintText();
            SetFlowHintText(lList->TimeSignature().HasRhythm() ? Text(text::YourTurnInTime)
                                                               : Text(text::YourTurnToneEachBar));
        }
    }
}

void tExcImitationFlow::PlayingEnded(bool aInterrupted)
{
    tVoiceListRealTime* lList = RealTimeVoiceList();
    // The question has been played, and the student may start whenever ready
    if (lList && lList->AnswerWaitTiming() == uatUntimedWait && !FirstSectionIs(fbiAnswerRecordStart)
        && IsPlaying() == piQuestionRecordAnswer) {
        if (InstrumentManager())
            InstrumentManager()->SetReadOnly(false);
        GUIState().SetBarHighlightBySection(tFlowBarGroup::fbgAnswer, 0);
        SetFlowText(AnswerRecordText());
        SetFlowHintText(Text(text::StartWhenReady));
        SetBarPlaying(-1, true);
        tExerciseSharedRessources* lTimers = SharedRes().SharedRessource();
        if (ControlSettings().MaxPlayQuestion() == 0 && lTimers) {
            // Eight bars at the recorded tempo: a bar length of 2000 gives an interval of 16000.
            lTimers->AutoRepeatQuestionTimer().SetInterval(
                8 * lList->TimeSignature().BarLengthAtTempo(lList->RecordedTempo()));
            SharedRes().SetAutoRepeatQuestionTimerEnabled(true);
        }
        return;
    }
    tExcRealTimeFlow::PlayingEnded(aInterrupted);
}

void tExcImitationFlow::AppendNextQuestion(const tVoiceListRealTime& aNext, std::optional<int> aQuestionTempo)
{
    if (!gMidiPlayer)
        return;
    const tTimeSignature& lMetre = aNext.TimeSignature();
    // Must come first: it takes the present end of the buffer as the start of the new metre, and
    // the sections below are counted from there.
    SetNextTimeSignature(lMetre.Index());
    // The change of tempo is scheduled at the end of what is buffered now, so the bars still to be
    // played keep their tempo.
    if (aQuestionTempo)
        gMidiPlayer->SetScheduledTempo(*aQuestionTempo, lMetre.GetTempoBaseBeat(),
                                       gMidiPlayer->GetLongestTrackDuration());
    if (GetHasCountInBar(true)) {
        // A section is entered before its bars are appended, because its beat is read from the
        // current length of the buffer.
        SetBeatFromPlayer(fbiCountInQuestion);
        gMidiPlayer->SetMetronome(lMetre.HasRhythm());
        gMidiPlayer->AddBarsMetro(GetCountInBarsQuestion(), lMetre, true);
    }
    SetBeatFromPlayer(fbiQuestionPlayStart);
    gMidiPlayer->SetMetronome(GetPlayWithMetronome());
    gMidiPlayer->AddVoiceList(aNext, 0, -1);
    // Left on for the recording, so that bars added after the question follow the answer's
    // metronome setting.
    gMidiPlayer->SetMetronome(GetRecordWithMetronome());
}

void tExcImitationFlow::CheckAddQuestionRepetition()
{
    tVoiceListRealTime* lList = RealTimeVoiceList();
    if (!lList || ControlSettings().MaxPlayQuestion() != 0)
        return;
    const int lSilentBars = lList->TimeSignature().HasRhythm() ? 4 : 8;
    // The current bar is at its last beat but not yet counted, hence the + 1. With rhythm, three
    // bars counted plus this one make four, and the question is repeated.
    if (BarsWaitedForAnswer() + 1 < lSilentBars)
        return;
    Check(!QuestionPlayText().isEmpty(),
          "_WARNINTERNAL_tExcImitationFlow.CheckAddQuestionRepetition: QuestionPlayText is empty");
    SetFlowText(QuestionPlayText());
    // It is no longer the student's turn.
    SetFlowHintText(fHintBeforeTurn);
    SetBeatFromPlayer(fbiQuestionPlayStart);
    if (gMidiPlayer) {
        gMidiPlayer->SetMetronome(GetPlayWithMetronome());
        gMidiPlayer->AddVoiceList(*lList, 0, -1);
    }
    // The answer section begins behind the repeated question. Its first beat sets the count of
    // waited bars back to 0.
    SetBeatFromPlayer(fbiAnswerRecordStart);
    // Closes the manager while the question plays; ProcessBeat opens it again for the answer.
    if (InstrumentManager())
        InstrumentManager()->SetReadOnly(true);
}

} // namespace velkora
