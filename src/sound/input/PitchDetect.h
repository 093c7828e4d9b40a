#pragma once

#include "foundation/types/PitchData.h"
#include "sound/input/AudioBlock.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>

namespace velkora {

class tPitchTracker;

/// Turns blocks from the microphone into pitch items. Any thread may call it.
///
/// In real-time mode a block gives two items, each with its samples. In slow mode four blocks give one item, which has
/// a tone only if the voice held it.
class tAudioPitchDetect {
public:
    tAudioPitchDetect();

    bool RealTimeDetection() const { return fRealTime; }
    void SetRealTimeDetection(bool aRealTime);
    /// Doubles the window, to hear an octave lower. A block then gives one item in real-time mode.
    bool LowRangeDetection() const { return fLowRangeDetection; }
    void SetLowRangeDetection(bool aLowRange);

    /// The frequency of A4.
    float ConcertPitch() const { return fConcertPitch; }
    void SetConcertPitch(float aFrequency) { fConcertPitch = aFrequency; }
    tPitchData::tToneAndCents FreqToMidi(float aFrequency) const;
    float MidiToFreq(int aMidiTone) const;

    /// Each recording starts afresh. Outside one, no block has a pitch.
    void StartStream();
    void StopStream();
    /// The next tone must be loud enough to open the trigger again.
    void ResetTrigger() { fNoteIsOn = false; }

    /// The items of the next block, whose time stamp is that of its end. Empty while slow mode collects readings.
    tArrayOfPitchData GetMidiTone(const tAudioBlock& aBlock, int aTimeStamp);

    /// For the report of a failure.
    QString GetDebugInfo() const;

private:
    struct tReading {
        double Frequency = 0;
        double LogPower = 0;
        float Confidence = 0;
    };

    int BufferSize() const;
    int StepSize() const;
    void NewChannel();
    void ResizeChannel();
    tReading ProcessChannel(std::span<const float> aSamples);
    bool UpdateTrigger(bool aFrequencyIsValid, double aLogPower);
    tArrayOfPitchData DetectInRealTime(const tAudioBlock& aBlock, int aTimeStamp);
    tArrayOfPitchData DetectSlowly(const tAudioBlock& aBlock, int aTimeStamp);
    void EvaluateToneHistory(tPitchData& aItem) const;
    void SetFrequency(tPitchData& aItem, float aFrequency) const;

    std::atomic<bool> fRealTime = false;
    std::atomic<bool> fLowRangeDetection = false;
    std::atomic<float> fConcertPitch = 440;
    std::atomic<bool> fNoteIsOn = false;

    /// Guards all below.
    mutable std::mutex fLock;
    std::unique_ptr<tPitchTracker, void (*)(tPitchTracker*)> fChannel;
    /// Frequencies, 0 for a reading without a voice.
    std::array<double, 4> fToneHistory{};
    int fNextHistoryBuffer = 0;
    int fDebugProcessCount = -1;
};

} // namespace velkora
