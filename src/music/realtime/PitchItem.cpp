/*
 * Builds pitch items from live readings or from a stream, and writes them back. The list's options
 * decide which fields follow, and each item adds an option byte of its own for its trigger state
 * and reserved fields. An item is stored either as a played tone or as a sung frequency. Only
 * relative times are stored, so CalculateValues must run after reading before the tone of a sung
 * item or the absolute times are used.
 */
#include "music/realtime/PitchItem.h"

#include "foundation/core/Numbers.h"
#include "music/notes/NoteTypes.h"
#include "music/realtime/StoredTime.h"
#include "music/tones/Diatonic.h"

namespace velkora {

using enum tPitchItemOption;
using enum tPitchListStreamOptionV8;

namespace {

// The bit positions are part of the stored format. The last four announce extra bytes at the end
// of the item, whereas the two booleans carry their value in the bit alone.
enum class tPitchItemStreamOptionV8 : uint8_t {
    pisAudioTriggerOpen,
    pisAudioCurveStart,
    pisBoolean1,
    pisBoolean2,
    pisByte1,
    pisByte2,
    pisWord,
    pisCardinal
};
using enum tPitchItemStreamOptionV8;
using tPitchItemStreamOptionsV8 = tEnumSet<tPitchItemStreamOptionV8>;

// Any bit outside this set makes ReadStream report unknown data.
constexpr tPitchItemStreamOptionsV8 cKnownItemOptions = {pisAudioTriggerOpen, pisAudioCurveStart};
constexpr std::pair<tPitchItemStreamOptionV8, int> cReservedSizes[] = {
    {pisByte1, 1}, {pisByte2, 1}, {pisWord, 2}, {pisCardinal, 4}};

/// A compact frequency counts 0.3 cents at a time, from 1 Hz.
constexpr double cCompactStepsPerOctave = 4000;
constexpr float cPercent = 100;

int ReservedSize(tPitchItemStreamOptionsV8 aOptions)
{
    // An item with pisByte1 and pisCardinal has 1 + 4 = 5 bytes to skip.
    int lSize = 0;
    for (const auto& [lOption, lFieldSize] : cReservedSizes)
        lSize += aOptions.Contains(lOption) ? lFieldSize : 0;
    return lSize;
}

bool ReadPlayed(tPitchItem& aItem, tStream& aStream, tPitchListStreamOptionsV8 aOptions)
{
    // The stream marks played items only for the list as a whole. Setting the option on the item
    // makes CalculateValues keep the stored tone instead of deriving one from a frequency that was
    // never read.
    aItem.SetOption(pioIsMIDI, true);
    return OSStreamReadAs<int8_t>(aStream, aItem.MidiTone)
           && (!aOptions.Contains(psoHasAccentuation) || OSStreamRead(aStream, aItem.Accentuation));
}

int WritePlayed(const tPitchItem& aItem, tStream& aStream, tPitchListStreamOptionsV8 aOptions)
{
    const int lSize = OSStreamWriteAs<int8_t>(aStream, aItem.MidiTone);
    return lSize + (aOptions.Contains(psoHasAccentuation) ? OSStreamWrite(aStream, aItem.Accentuation) : 0);
}

bool ReadCompactFrequency(tStream& aStream, float& aFrequency)
{
    uint16_t lCompact = 0;
    if (!OSStreamRead(aStream, lCompact))
        return false;
    // 0 stands for "no frequency" and leaves the item's value alone; the formula would turn it
    // into 1 Hz.
    if (lCompact != 0)
        aFrequency = static_cast<float>(std::exp2(lCompact / cCompactStepsPerOctave));
    return true;
}

uint16_t CompactFrequency(double aFrequency)
{
    // 440 Hz gives log2(440) * 4000 = 35125.4, stored as 35125 and read back as about 439.97 Hz.
    // At or below 1 Hz the logarithm is not positive, so 0 is written. The largest code, 65535, is
    // about 85 kHz.
    return aFrequency > 1 ? Round<uint16_t>(std::log2(aFrequency) * cCompactStepsPerOctave) : 0;
}

bool ReadSung(tPitchItem& aItem, tStream& aStream, tPitchListStreamOptionsV8 aOptions)
{
    if (!(aOptions.Contains(psoCompactFreq) ? ReadCompactFrequency(aStream, aItem.Frequency)
                                            : OSStreamRead(aStream, aItem.Frequency)))
        return false;
    if (aOptions.Contains(psoHasConfidence)) {
        if (!OSStreamReadAs<int8_t>(aStream, aItem.Confidence))
            return false;
        // Confidence is stored in whole percent: 0.87 is written as 87 and divided back here.
        aItem.Confidence /= cPercent;
    }
    return !aOptions.Contains(psoHasPowerDB) || OSStreamReadAs<int8_t>(aStream, aItem.VolumeDB);
}

int WriteSung(const tPitchItem& aItem, tStream& aStream, tPitchListStreamOptionsV8 aOptions)
{
    // The order of frequency, confidence and volume must stay the same as in ReadSung.
    int lSize = aOptions.Contains(psoCompactFreq) ? OSStreamWrite(aStream, CompactFrequency(aItem.Frequency))
                                                  : OSStreamWrite(aStream, aItem.Frequency);
    if (aOptions.Contains(psoHasConfidence))
        lSize += OSStreamWrite(aStream, Round<int8_t>(aItem.Confidence * cPercent));
    if (aOptions.Contains(psoHasPowerDB))
        lSize += OSStreamWrite(aStream, Round<int8_t>(aItem.VolumeDB));
    return lSize;
}

} // namespace

tPitchItem::tPitchItem(int aTone, int aAccentuation, int aTimeBegin, int aDuration)
    : MidiTone(aTone >= 1 ? aTone : cNoTone)
    , Accentuation(static_cast<int8_t>(aAccentuation))
    , TimeBegin(aTimeBegin)
    , TimeEnd(aDuration > 0 ? aTimeBegin + aDuration : 0)
{
    // Without a reading to tell the trigger state, having a tone counts as an open trigger.
    SetOption(pioAudioTriggerOpen, MidiTone != cNoTone);
}

tPitchItem::tPitchItem(const tPitchData& aPitchData, int aDuration)
    : tPitchItem(aPitchData.Tone, 0, aPitchData.Timestamp, aDuration)
{
    // Tests the tone after the other constructor has limited it, so an item without a tone has no
    // cents either.
    Intonation = MidiTone != cNoTone ? aPitchData.Precision : 0;
    Frequency = aPitchData.Frequency;
    VolumeDB = aPitchData.LogPower;
    Confidence = aPitchData.Confidence;
    Audio = aPitchData.Audio;
    // Replaces the state that the other constructor derived from the tone. The trigger can
    // therefore be open without a tone, which is why TonesOfNewest tests both.
    SetOption(pioAudioTriggerOpen, aPitchData.TriggerIsOpen);
}

tPitchItem tPitchItem::Copy() const
{
    tPitchItem lCopy = *this;
    lCopy.TimeBeginRelative = lCopy.TimeEndRelative = 0;
    lCopy.BeginNoteIndex = lCopy.EndNoteIndex = 0;
    return lCopy;
}

void tPitchItem::CalculateValues(float aConcertPitch)
{
    if (!GetOption(pioIsMIDI)) {
        const auto lNearest = tPitchData::FreqToMidi(Frequency, aConcertPitch);
        MidiTone = lNearest.Tone;
        Intonation = lNearest.Cents;
    }
    // The start of the answer becomes time zero, and earlier absolute times are lost.
    TimeBegin = TimeBeginRelative;
    TimeEnd = TimeEndRelative;
}

int tPitchItem::Velocity() const
{
    return AccentuationToVelocity(Accentuation);
}

bool tPitchItem::ReadStream(tStream& aStream, tPitchListStreamOptionsV8 aOptions, bool& aHasUnknownData)
{
    uint8_t lBits = 0;
    if (!OSStreamRead(aStream, lBits))
        return false;
    const auto lItemOptions = tPitchItemStreamOptionsV8::FromBits(lBits);
    SetOption(pioAudioTriggerOpen, lItemOptions.Contains(pisAudioTriggerOpen));
    SetOption(pioAudioCurveStart, lItemOptions.Contains(pisAudioCurveStart));
    // The flag is only ever raised, so one variable can collect the result for a whole list if the
    // caller clears it first.
    if (!cKnownItemOptions.ContainsAll(lItemOptions))
        aHasUnknownData = true;

    const bool lIsInt16 = aOptions.Contains(psoTimeIsInt16);
    // The reserved bytes are skipped last, so that the next item starts at the right place even
    // when this one holds fields that are not understood.
    return ReadStoredTime(aStream, lIsInt16, TimeBeginRelative)
           && (!aOptions.Contains(psoHasEndTime) || ReadStoredTime(aStream, lIsInt16, TimeEndRelative))
           && (aOptions.Contains(psoIsMidi) ? ReadPlayed(*this, aStream, aOptions) : ReadSung(*this, aStream, aOptions))
           && OSStreamSkip(aStream, ReservedSize(lItemOptions));
}

int tPitchItem::WriteStream(tStream& aStream, tPitchListStreamOptionsV8 aOptions) const
{
    // Only the two known bits are written, so no reserved bytes need to follow. A sung item with
    // 16-bit times, compact frequency and all its optional fields takes 1 + 2 + 2 + 2 + 1 + 1 = 9
    // bytes.
    tPitchItemStreamOptionsV8 lItemOptions;
    lItemOptions.Set(pisAudioTriggerOpen, GetOption(pioAudioTriggerOpen));
    lItemOptions.Set(pisAudioCurveStart, GetOption(pioAudioCurveStart));

    const bool lIsInt16 = aOptions.Contains(psoTimeIsInt16);
    int lSize = OSStreamWriteAs<uint8_t>(aStream, lItemOptions.Bits());
    lSize += WriteStoredTime(aStream, lIsInt16, TimeBeginRelative);
    if (aOptions.Contains(psoHasEndTime))
        lSize += WriteStoredTime(aStream, lIsInt16, TimeEndRelative);
    return lSize
           + (aOptions.Contains(psoIsMidi) ? WritePlayed(*this, aStream, aOptions)
                                           : WriteSung(*this, aStream, aOptions));
}

void tListOfPitch::Clear()
{
    // The base method is not virtual, so clearing through a tEventList reference would leave the
    // count of matched items as it was.
    tEventList::Clear();
    fCalculatedCount = 0;
}

int tListOfPitch::GetTimeSpan() const
{
    // The length of the last item is not included: begins at 0, 120 and 250 give 250.
    return IsEmpty() ? 0 : Last().TimeBegin - First().TimeBegin;
}

bool tListOfPitch::GetIsMidiOnly() const
{
    // Also true for an empty list.
    return std::ranges::all_of(*this, [](const auto& aItem) { return aItem->GetOption(pioIsMIDI); });
}

bool tListOfPitch::GetTimeSupportsInt16() const
{
    // Tests the relative times, because those are what WriteStream stores.
    return std::ranges::all_of(*this, [](const auto& aItem) {
        return TimeFitsInt16(aItem->TimeBeginRelative) && TimeFitsInt16(aItem->TimeEndRelative);
    });
}

} // namespace velkora
