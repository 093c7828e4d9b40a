/*
 * Turns claps from MIDI keys, the microphone and direct calls into entries of a clap list, timed
 * from the voice list's reference time stamp. ClapDown drops double triggers, ends a clap that is
 * still held, reports the new one and then records it. ClapUp does the closing half and has no
 * effect unless a clap is down. Microphone claps have no release of their own, so a timer calls
 * ClapUp for them.
 */
#include "instruments/managers/MngrClap.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/time/Clock.h"
#include "score/items/ClapListItem.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

namespace {

// In milliseconds
constexpr int cMicrophoneClapLength = 100;
constexpr int cLongestDoubleTrigger = 100;

constexpr tMainProfile cClapProfile{tMainProfileID::ptClap};

int OrNow(int aTimeStamp)
{
    return aTimeStamp != 0 ? aTimeStamp : OSGetTickCount();
}

} // namespace

tMngrClap::tMngrClap(QObject* aParent)
    : tMngrBase(tMidiMode::mmRhythm, tAudioProcessingMode::apmClaps, aParent)
    , fAutoClapUpTimer(cMicrophoneClapLength, [this] { ClapUp(fAutoClapUpTime); })
{
}

void tMngrClap::SetVoiceList(tVoiceListStaff* aVoiceList)
{
    tMngrBase::SetVoiceList(aVoiceList);
    fRhythmVoiceList = dynamic_cast<tVoiceListRhythm*>(aVoiceList);
    // With another kind of list the cast gives null, ClapList then returns null, and ClapDown
    // ignores claps.
    Check(fRhythmVoiceList || !aVoiceList, "_WARNINTERNAL_tMngrClap.SetVoiceList: aVoicelist is no tVoiceListRhythm");
}

void tMngrClap::SetReadOnly(bool aValue)
{
    // This comes before the base call because RecordClapEnd skips a read-only manager, which would
    // leave the held clap without an end.
    if (aValue && !IsReadOnly())
        ClapUp();
    tMngrBase::SetReadOnly(aValue);
}

tVoiceItemClapList* tMngrClap::ClapList() const
{
    if (!fRhythmVoiceList)
        return nullptr;
    return fRhythmVoiceList->GenericItemList().GetRelatedClapList(fRhythmVoiceList->QuestionVoiceSelected().get());
}

void tMngrClap::ClapDown(int aTimeStamp, int aAccentuation, tAnswerInputMethod aInputType)
{
    const int lTime = OrNow(aTimeStamp);
    if (!ClapList() || IsClapTooSoon(lTime, ClapList()->RecordedTempo()))
        return;

    ClapUp(lTime);
    Fire(OnClapReceived, true);
    // The first clap of an answer makes the exercise settle the reference time, which the recording needs.
    NotifyExercise(tManagerEvent::meClapDown, {}, lTime);
    const std::optional<int> lStart = RecordClap(lTime, aAccentuation, aInputType);
    fClapIsDown = true;

    if (aInputType == tAnswerInputMethod::aipAudio) {
        // The end is counted from the compensated time. With a compensation of -30, a clap at 5000
        // is recorded at 4970 and ends at 5070. For a clap that was not recorded, 0 makes ClapUp
        // use the current time.
        fAutoClapUpTime = lStart ? *lStart + cMicrophoneClapLength : 0;
        fAutoClapUpTimer.StartOnce();
    } else {
        StartClapSound();
    }
}

void tMngrClap::ClapUp(int aTimeStamp)
{
    if (!std::exchange(fClapIsDown, false))
        return;
    fAutoClapUpTimer.Stop();
    Fire(OnClapReceived, false);
    StopClapSound();
    RecordClapEnd(OrNow(aTimeStamp));
}

bool tMngrClap::IsClapTooSoon(int aTimeStamp, int aTempo)
{
    const int lShortestNote = GetLengthTicks(tNoteType::ntNormal, tNoteValue::nv32nd);
    // The limit is half the shortest note, capped at 100 ms. If a 32nd lasts 125 ms, integer
    // division gives 62, so a clap 61 ms after the previous one is dropped and one after 62 ms
    // passes.
    const int lMinimum = std::min(Round(TicksToMilliseconds(lShortestNote, aTempo)) / 2, cLongestDoubleTrigger);
    // A dropped clap counts too, so a rattle stays one clap however long it lasts.
    const std::optional<int> lPrevious = std::exchange(fPreviousClapTime, aTimeStamp);
    return lPrevious && aTimeStamp - *lPrevious < lMinimum;
}

std::optional<int> tMngrClap::RecordClap(int aTimeStamp, int aAccentuation, tAnswerInputMethod aInputType)
{
    tVoiceItemClapList* lClaps = ClapList();
    if (IsReadOnly() || !lClaps || lClaps->RelatedVoice()->IsEmpty())
        return std::nullopt;

    const int lTime = aTimeStamp + gDeveloperSettings.GetLatencyCompensateInput(aInputType);
    lClaps->AddAndLinkClap(lTime - fRhythmVoiceList->ReferenceTimeStamp(), static_cast<std::int8_t>(aAccentuation),
                           aInputType);
    NotifyAllInstruments(tInstEvent::ieClapDown);
    return lTime;
}

void tMngrClap::RecordClapEnd(int aTimeStamp)
{
    tVoiceItemClapList* lClaps = ClapList();
    if (IsReadOnly() || !lClaps || lClaps->ListOfClaps().IsEmpty())
        return;
    tClap& lClap = lClaps->ListOfClaps().Last();
    if (lClap.NotationEndNoteIndex >= 0)
        return;

    lClap.SetEndOffset(aTimeStamp - fRhythmVoiceList->ReferenceTimeStamp(), lClaps->RecordedTempo());
    if (fEvaluateNoteLength)
        lClaps->SetClapEndNoteIndex(lClap);
    NotifyAllInstruments(tInstEvent::ieClapUp);
}

void tMngrClap::StartClapSound()
{
    // Remembered for StopClapSound, so that switching audibility off during a clap does not leave
    // the note sounding.
    fClapIsSounding = fClapIsAudible && TonePlayer();
    if (fClapIsSounding)
        TonePlayer()->NoteOn(nullptr, cClapProfile);
}

void tMngrClap::StopClapSound()
{
    if (std::exchange(fClapIsSounding, false) && gMidiPlayer)
        gMidiPlayer->NoteOff(nullptr, cClapProfile);
}

void tMngrClap::DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo)
{
    ClapDown(0, fEvaluateNoteLength ? VelocityAccentuation(aSender, *aInfo.Note) : 0, tAnswerInputMethod::aipMidi);
}

} // namespace velkora
