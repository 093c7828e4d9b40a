#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/PitchData.h"
#include "music/realtime/EventList.h"

#include <vector>

namespace velkora {

enum class tPitchItemOption : uint8_t { pioAudioTriggerOpen, pioIsMIDI, pioAudioCurveStart };

using tPitchItemOptions = tEnumSet<tPitchItemOption>;

/// Which fields the items of a stored list have.
enum class tPitchListStreamOptionV8 : uint8_t {
    psoIsMidi,
    psoTimeIsInt16,
    psoCompactFreq,
    psoHasConfidence,
    psoHasPowerDB,
    psoHasEndTime,
    psoHasAccentuation,
    psoUnusedCardinal
};

using tPitchListStreamOptionsV8 = tEnumSet<tPitchListStreamOptionV8>;

/// One reading of a sung pitch, or one played tone. Times are in milliseconds.
struct tPitchItem {
    tPitchItem() = default;
    /// In both of these a tone below 1 becomes -1, and a duration below 1 leaves the end at 0.
    tPitchItem(int aTone, int aAccentuation, int aTimeBegin, int aDuration);
    tPitchItem(const tPitchData& aPitchData, int aDuration);

    /// A copy that belongs to no answer yet: it has no relative times and no note indexes.
    tPitchItem Copy() const;

    /// Restores what a stream does not hold: the tone and intonation of a sung item, and the absolute times.
    void CalculateValues(float aConcertPitch);

    bool GetOption(tPitchItemOption aIndex) const { return Options.Contains(aIndex); }
    void SetOption(tPitchItemOption aIndex, bool aValue) { Options.Set(aIndex, aValue); }
    int Duration() const { return TimeEnd - TimeBegin; }
    void SetDuration(int aValue) { TimeEnd = TimeBegin + aValue; }
    int Velocity() const;

    bool ReadStream(tStream& aStream, tPitchListStreamOptionsV8 aOptions, bool& aHasUnknownData);
    int WriteStream(tStream& aStream, tPitchListStreamOptionsV8 aOptions) const;

    int MidiTone = -1;
    int Intonation = 0; ///< Cents from MidiTone.
    int8_t Accentuation = 0;
    tPitchItemOptions Options;

    int TimeBegin = 0;
    int TimeEnd = 0;
    /// From the start of the answer.
    int TimeBeginRelative = 0;
    int TimeEndRelative = 0;
    int BeginNoteIndex = 0;
    int EndNoteIndex = 0;

    float Frequency = 0;
    float VolumeDB = 0;
    float Confidence = 0; ///< From 0 to 1.
    std::vector<float> Audio;
};

class tListOfPitch : public tEventList<tPitchItem> {
public:
    void Clear();

    /// How many items have been matched to notes already.
    int CalculatedCount() const { return fCalculatedCount; }
    void SetCalculatedCount(int aValue) { fCalculatedCount = aValue; }

    /// From the first item's begin to the last one's.
    int GetTimeSpan() const;
    bool GetIsMidiOnly() const;
    bool GetTimeSupportsInt16() const;

private:
    int fCalculatedCount = 0;
};

} // namespace velkora
