/*
 * Feeds blocks to a pitch channel and turns its readings into items with a tone, a deviation and a
 * trigger state. GetMidiTone takes the lock and hands the block to DetectInRealTime or
 * DetectSlowly; both read through ProcessChannel and then UpdateTrigger, whose state carries over
 * from one reading to the next. A channel exists only between StartStream and StopStream, and is
 * replaced when a change of mode or range alters its sizes. The private methods that use the
 * channel or the tone history rely on their caller to hold fLock, which must not be locked twice
 * by one thread.
 */
#include "sound/input/PitchDetect.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "pitch/PitchChannel.h"
#include "sound/audio/AudioDef.h"

namespace velkora {
namespace {

// The trigger's hysteresis in log power: a tone must begin firmly, and may then fade.
constexpr double cOpeningLogPower = -5;
constexpr double cClosingLogPower = -25;

// Both limits are exclusive and apply to real-time mode; slow mode only asks for a frequency above
// 0.
constexpr double cLowestFrequency = 9;
constexpr double cHighestFrequency = 12500;
constexpr double cSemitoneRatio = 1.0594631;
constexpr int cLeastVoicedReadings = 2;

} // namespace

// A deleter that is a function pointer has no usable default, so it is given even while there is
// no channel.
tAudioPitchDetect::tAudioPitchDetect()
    : fChannel(nullptr, FreePitchChannel)
{
}

void tAudioPitchDetect::SetRealTimeDetection(bool aRealTime)
{
    // GetMidiTone holds the same lock for a whole block, so the channel is not replaced while a
    // block is in it.
    const std::scoped_lock lLock(fLock);
    fRealTime = aRealTime;
    ResizeChannel();
}

void tAudioPitchDetect::SetLowRangeDetection(bool aLowRange)
{
    const std::scoped_lock lLock(fLock);
    fLowRangeDetection = aLowRange;
    ResizeChannel();
}

tPitchData::tToneAndCents tAudioPitchDetect::FreqToMidi(float aFrequency) const
{
    return tPitchData::FreqToMidi(aFrequency, fConcertPitch);
}

float tAudioPitchDetect::MidiToFreq(int aMidiTone) const
{
    return tPitchData::MidiToFreq(aMidiTone, fConcertPitch);
}

void tAudioPitchDetect::StartStream()
{
    const std::scoped_lock lLock(fLock);
    fNoteIsOn = false;
    // The old readings may stay, since DetectSlowly overwrites all four before it evaluates them.
    fNextHistoryBuffer = 0;
    NewChannel();
}

void tAudioPitchDetect::StopStream()
{
    const std::scoped_lock lLock(fLock);
    // A block that is analysed after this gets an empty reading, and so no tone.
    fChannel.reset();
    // In the debug info, -1 means no channel and 0 a channel that has had no samples yet.
    fDebugProcessCount = -1;
}

tArrayOfPitchData tAudioPitchDetect::GetMidiTone(const tAudioBlock& aBlock, int aTimeStamp)
{
    const std::scoped_lock lLock(fLock);
    return fRealTime ? DetectInRealTime(aBlock, aTimeStamp) : DetectSlowly(aBlock, aTimeStamp);
}

QString tAudioPitchDetect::GetDebugInfo() const
{
    const std::scoped_lock lLock(fLock);
    const void* lCore = fChannel ? getPitchCoreChannel(fChannel.get()) : nullptr;
    return OSFormat("Object=%d,ChannelObject=%d,Count=%d", std::intptr_t(lCore), std::intptr_t(fChannel.get()),
                    fDebugProcessCount);
}

int tAudioPitchDetect::BufferSize() const
{
    return fLowRangeDetection ? 2 * cAudioBlockSize : cAudioBlockSize;
}

int tAudioPitchDetect::StepSize() const
{
    // In real-time mode this is 1024, two steps to a block, or 2048 and one step with the low
    // range. It never exceeds a block, so DetectInRealTime has at least one step.
    return fRealTime ? BufferSize() / 2 : cAudioBlockSize;
}

void tAudioPitchDetect::NewChannel()
{
    fChannel.reset(NewPitchChannel(BufferSize(), StepSize(), 1, -1, tAudioDef::SampleRate()));
    fDebugProcessCount = 0;
    Check(fChannel, "_WARNINTERNAL_tChannelPitchDetect.NewChannel: NewPitchChannel not assigned");
}

void tAudioPitchDetect::ResizeChannel()
{
    // Without a channel there is nothing to replace; the next StartStream uses the new sizes.
    // Equal sizes keep the channel and what it has heard.
    if (fChannel
        && (getBufferSizeChannel(fChannel.get()) != BufferSize() || getStepSizeChannel(fChannel.get()) != StepSize()))
        NewChannel();
}

tAudioPitchDetect::tReading tAudioPitchDetect::ProcessChannel(std::span<const float> aSamples)
{
    // The zeros of an empty reading close the trigger in both modes.
    if (!fChannel)
        return {};
    ++fDebugProcessCount;
    tReading lReading;
    // No length is passed: aSamples must hold StepSize() samples, the step that the channel was
    // made with.
    const bool lFound = processDataStepChannel(fChannel.get(), aSamples.data(), lReading.Frequency, lReading.LogPower,
                                               lReading.Confidence);
    // Without a find the outputs are ignored, whatever the call left in them.
    return lFound ? lReading : tReading();
}

bool tAudioPitchDetect::UpdateTrigger(bool aFrequencyIsValid, double aLogPower)
{
    // A tone at -20 does not open the trigger, but one that opened it at -4 keeps it open at -20
    // and closes it at -26. An invalid frequency closes it at any power.
    return fNoteIsOn = aFrequencyIsValid && aLogPower > (fNoteIsOn ? cClosingLogPower : cOpeningLogPower);
}

tArrayOfPitchData tAudioPitchDetect::DetectInRealTime(const tAudioBlock& aBlock, int aTimeStamp)
{
    const int lStepSize = StepSize();
    const int lStepCount = cAudioBlockSize / lStepSize;
    // At 44.1 kHz a step of 1024 samples lasts 23.2 ms, so the two items are stamped 58 and 35 ms
    // before aTimeStamp.
    const double lStepMilliseconds = 1000.0 * lStepSize / tAudioDef::SampleRate();

    tArrayOfPitchData lItems(lStepCount);
    for (int lStep = 0; lStep < lStepCount; ++lStep) {
        const auto lSamples = std::span(aBlock).subspan(lStep * lStepSize, lStepSize);
        const tReading lReading = ProcessChannel(lSamples);
        const bool lIsValid = lReading.Frequency > cLowestFrequency && lReading.Frequency < cHighestFrequency;

        tPitchData& lItem = lItems[lStep];
        // Filled in even for an invalid reading; TriggerIsOpen tells whether the tone counts.
        SetFrequency(lItem, float(lReading.Frequency));
        // The evaluators and the user's latency settings are measured against this offset.
        lItem.Timestamp = aTimeStamp - Round(lStepMilliseconds * (lStepCount - lStep + 0.5));
        lItem.LogPower = float(lReading.LogPower);
        lItem.Confidence = lReading.Confidence;
        lItem.TriggerIsOpen = UpdateTrigger(lIsValid, lReading.LogPower);
        lItem.Audio.assign(lSamples.begin(), lSamples.end());
    }
    return lItems;
}

tArrayOfPitchData tAudioPitchDetect::DetectSlowly(const tAudioBlock& aBlock, int aTimeStamp)
{
    const tReading lReading = ProcessChannel(aBlock);
    const bool lTriggerIsOpen = UpdateTrigger(lReading.Frequency > 0, lReading.LogPower);
    // Stored as 0 when the trigger is closed, so that EvaluateToneHistory skips it.
    fToneHistory[fNextHistoryBuffer++] = lTriggerIsOpen ? lReading.Frequency : 0;
    if (fNextHistoryBuffer < CountOf(fToneHistory))
        return {};

    fNextHistoryBuffer = 0;
    // The stamp and the trigger are those of the fourth block alone. An item may therefore have a
    // closed trigger and still a tone from the readings before.
    tPitchData lItem{.Timestamp = aTimeStamp, .TriggerIsOpen = lTriggerIsOpen};
    EvaluateToneHistory(lItem);
    return {lItem};
}

void tAudioPitchDetect::EvaluateToneHistory(tPitchData& aItem) const
{
    // Only the voiced readings count; an unvoiced one is zero.
    int lCount = 0;
    double lLowest = 0;
    double lHighest = 0;
    double lSum = 0;
    for (const double lFrequency : fToneHistory) {
        if (lFrequency <= 0)
            continue;
        // The first voiced reading must replace the initial 0, which would otherwise remain the
        // minimum.
        lLowest = lCount == 0 ? lFrequency : std::min(lLowest, lFrequency);
        lHighest = std::max(lHighest, lFrequency);
        lSum += lFrequency;
        ++lCount;
    }
    // One reading cannot show that a tone was held; the item then keeps its default tone.
    if (lCount < cLeastVoicedReadings)
        return;
    // All voiced readings must lie within a semitone. From 440 the limit is about 466.2, so 440
    // and 460 give their mean of 450, while 440 and 470 give no tone.
    if (lLowest * cSemitoneRatio > lHighest)
        SetFrequency(aItem, float(lSum / double(lCount)));
}

void tAudioPitchDetect::SetFrequency(tPitchData& aItem, float aFrequency) const
{
    const auto [lTone, lCents] = FreqToMidi(aFrequency);
    aItem.Frequency = aFrequency;
    aItem.Tone = lTone;
    aItem.Precision = lCents;
}

} // namespace velkora
