/*
 * Keeps the moment from which a clapped or sung answer is timed, and gives access to the lists of
 * recorded input. Bar offsets become milliseconds through the recorded tempo, so the tempo has to
 * be set before the reference is shifted. The first input that arrives while an answer is awaited
 * settles the reference, and later ones leave it alone.
 */
#include "score/lists/VoiceListRealTime.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/time/Clock.h"

namespace velkora {
namespace {

/// A sung tone takes this many milliseconds to be recognised.
constexpr int cPitchInputDelay = 30;

} // namespace

void tVoiceListRealTime::AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    tVoiceListQuestion::AssignVoicelist(aVoiceList, aAssignVoices);
    // A source of another class leaves these three values as they were.
    if (const auto* lSource = dynamic_cast<const tVoiceListRealTime*>(&aVoiceList)) {
        fRecordedTempo = lSource->fRecordedTempo;
        fReferenceFromNextBar = lSource->fReferenceFromNextBar;
        fWaitingForAnswer = lSource->fWaitingForAnswer;
    }
}

void tVoiceListRealTime::SetRecordedTempo(int aTempo)
{
    const tVoiceStaffPtr lVoice = QuestionVoiceSelected();
    if (!Check(lVoice, "_WARNINTERNAL_tVoiceListRealTime.SetRecordedTempo: QuestionVoice not assigned"))
        return;
    // Also at an unchanged tempo: the voice may have been timed at another one while a different voice was selected.
    lVoice->UpdatedPlayedPosition(aTempo);
    fRecordedTempo = aTempo;
    GenericItemList().SetRelatedRecordingTempo(lVoice.get(), aTempo);
}

void tVoiceListRealTime::SetReferenceTimeStamp(int aTimeStamp, int aRecordedTempo)
{
    if (!Check(aRecordedTempo > 0, "_WARNINTERNAL_tVoiceListRealTime.SetReferenceTimeStamp: aRecordedTempo invalid"))
        return;
    // Input that is on time arrives late by the delay, so the reference is moved by as much: for
    // singing, a stamp of 1000 gives 1030.
    fReferenceTimeStamp = (aTimeStamp == 0 ? OSGetTickCount() : aTimeStamp) + InputDelay();
    SetRecordedTempo(aRecordedTempo);
    // Needs the new tempo. At 120 in 4/4 a bar lasts 2000 ms, so two leading bars of rests put the
    // reference 4000 ms earlier.
    if (fWaitingForAnswer)
        AdjustReferenceTimeStamp(-LeadingBarsWithRests(), 0);
}

void tVoiceListRealTime::ResetReferenceTimeStamp()
{
    fReferenceTimeStamp = 0;
    fReferenceFromNextBar = true;
}

void tVoiceListRealTime::AdjustReferenceTimeStamp(int aBarsOffset, int aBeatsOffset)
{
    // The division is done in floating point to keep parts of a bar: 1 bar and -1 beat in 4/4 is
    // 0.75 bars.
    const float lBars = static_cast<float>(aBarsOffset)
                        + static_cast<float>(aBeatsOffset) / static_cast<float>(TimeSignature().BeatsInBar());
    fReferenceTimeStamp += Round(static_cast<double>(lBars) * TimeSignature().BarLengthAtTempo(fRecordedTempo));
}

bool tVoiceListRealTime::IsTimeStampNextBar(int aTimeStamp) const
{
    const int lBarLength = TimeSignature().BarLengthAtTempo(fRecordedTempo);
    // The difference of two int stamps can exceed an int, so it is taken in 64 bits.
    const std::int64_t lElapsed = std::int64_t{aTimeStamp} - fReferenceTimeStamp;
    Check(lElapsed <= lBarLength, "_WARNINTERNAL_tVoiceListRealTime.IsTimeStampNextBar: TimeStamp is after next bar");
    // Exactly half a bar still belongs to the reference: with a bar of 2000 ms, 1000 gives false
    // and 1001 true.
    return 2 * lElapsed > lBarLength;
}

void tVoiceListRealTime::FirstInputReceived(int aTimeStamp, int aTempo)
{
    if (!fWaitingForAnswer)
        return;
    if (fAnswerWaitTiming == tAnswerWaitTiming::uatUntimedWait) {
        fReferenceFromNextBar = false;
        SetReferenceTimeStamp(aTimeStamp, aTempo);
    } else if (fReferenceFromNextBar) {
        AdjustReferenceTimeStamp(1, 0);
    }
    // Cleared last, because SetReferenceTimeStamp above takes off the leading bars of rests only
    // while the answer is awaited.
    fWaitingForAnswer = false;
}

int tVoiceListRealTime::GetUserAnswerListCount(const tVoiceStaff* aRelatedVoice) const
{
    const tVoiceItemRealtimeList* lList = GenericItemList().GetRelatedRealtimeList(aRelatedVoice);
    return lList ? lList->UserAnswerListCount() : 0;
}

int tVoiceListRealTime::LeadingBarsWithRests() const
{
    const tVoiceStaffPtr lVoice = QuestionVoiceSelected();
    return lVoice ? lVoice->GetLeadingBarsWithRests() : 0;
}

tVoiceItemClapList& tVoiceListRhythm::AddRelatedClapList(tVoiceStaff& aRelatedVoice)
{
    return GenericItemList().Add<tVoiceItemClapList>(aRelatedVoice);
}

tVoiceItemPitchList& tVoiceListPitch::AddRelatedPitchList(tVoiceStaff& aRelatedVoice)
{
    return GenericItemList().Add<tVoiceItemPitchList>(aRelatedVoice);
}

tVoiceItemPitchList* tVoiceListPitch::GetRelatedPitchList(const tVoiceStaff* aRelatedVoice) const
{
    return GenericItemList().GetRelatedPitchList(aRelatedVoice ? aRelatedVoice : QuestionVoiceSelected().get());
}

void tVoiceListPitch::SetOctaveIndependent(bool aOctaveIndependent)
{
    // Reaches just the pitch lists that are present now, and passes over items of other kinds.
    for (const auto& lItem : GenericItemList())
        if (auto* lPitches = dynamic_cast<tVoiceItemPitchList*>(lItem.get()))
            lPitches->SetOctaveIndependent(aOctaveIndependent);
}

int tVoiceListPitch::InputDelay() const
{
    return cPitchInputDelay;
}

} // namespace velkora
