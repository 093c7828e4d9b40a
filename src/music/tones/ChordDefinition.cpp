/*
 * Holds chord tones in three forms: a growing list in tChordDefinitionBase, and the fixed arrays
 * with a count of tChordDefinitionStatic and tChordItemFileV6. Conversions to and from the list
 * pass through FirstTones, which keeps a count within its array. Scale detection and tone range
 * are shared helpers over a span, so the list and the static form give the same answers for the
 * same tones. WriteTones serves both the file record and the hash.
 */
#include "music/tones/ChordDefinition.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Checksums.h"
#include "music/records/FileV6.h"

namespace velkora {

namespace {

using tTones = std::span<const tBasicNote>;

constexpr int cNoBaseChord = 0xFFFF;

tTones FirstTones(tTones aTones, int aCount)
{
    // A negative count gives no tones, and one larger than the array gives the whole array, so a
    // count read from a file cannot lead past the end.
    return aTones.first(Clamp(aCount, 0, CountOf(aTones)));
}

tScaleMode DetectScaleOf(tTones aTones)
{
    int lBias = 0;
    for (const tBasicNote& lTone : aTones)
        lBias += lTone.GetMajorKeyBias();
    // Ending on the tonic says more than passing it.
    if (!aTones.empty() && aTones.back().Tone == 0)
        lBias += aTones.back().GetMajorKeyBias();
    // A tie counts as major. Tones 3, 8 and 0 without a chord quality give -1, -1 and +1, and the
    // closing 0 counts twice, so the sum is 0 and the scale major.
    return lBias < 0 ? tScaleMode::scmMinor : tScaleMode::scmMajor;
}

tPitchRangeFileV6 RangeOf(tTones aTones)
{
    // minmax needs at least one element.
    if (aTones.empty())
        return {0, 0};
    const auto [lLowest, lHighest] = std::ranges::minmax(aTones, {}, &tBasicNote::Tone);
    return {lLowest.Tone, lHighest.Tone};
}

int WriteTones(tStream& aStream, tTones aTones)
{
    int lSize = 0;
    for (const tBasicNote& lTone : aTones)
        lSize += OSStreamWrite(aStream, lTone.Packed());
    return lSize;
}

} // namespace

std::span<const tBasicNote> tChordDefinitionStatic::UsedTones() const
{
    return FirstTones(Tones, TonesCount);
}

QString tChordDefinitionStatic::NamePlainText() const
{
    return QString(Name).replace("{b}", "b", Qt::CaseInsensitive);
}

tScaleMode tChordDefinitionStatic::DetectScale() const
{
    return DetectScaleOf(UsedTones());
}

bool tChordDefinitionStatic::IsSymmetricChordInversion() const
{
    // The first test also keeps a count of 0 out of the division. Five tones cannot split the
    // octave evenly, so they fail at once.
    if (TonesCount < 1 || cSemitonesPerOctave % TonesCount != 0)
        return false;
    const int lInterval = cSemitonesPerOctave / TonesCount;
    const int lLowest = GetHighestAndLowestTone().Lo;
    // Measuring from the lowest tone keeps the differences from being negative. Tones 0, 3, 6 and
    // 9 have interval 3 and all fit; 0, 4 and 7 have interval 4, and 7 leaves 3 over.
    return std::ranges::all_of(UsedTones(), [&](tBasicNote aTone) { return (aTone.Tone - lLowest) % lInterval == 0; });
}

tPitchRangeFileV6 tChordDefinitionStatic::GetHighestAndLowestTone() const
{
    return RangeOf(UsedTones());
}

int tChordDefinitionStatic::GetInversionBaseChordID() const
{
    // The ID is split over two spare bytes, the high one in the third tone. Values 1 and 4 give
    // 260, and two bytes of 255 mean there is no base chord.
    const int lId = Tones[2].Alteration << 8 | Tones[0].Alteration;
    return lId == cNoBaseChord ? -1 : lId;
}

bool tChordItemFileV6::ReadStream(tStream& aStream)
{
    // The fields must be read in the order in which Packed lays them out, from the lowest byte up.
    // A failure part way keeps the tones already read.
    for (tBasicNote& lTone : Tones)
        if (!OSStreamRead(aStream, lTone.Tone, lTone.Accidental, lTone.Alteration, lTone.ChordQuality))
            return false;
    return OSStreamRead(aStream, TonesCount);
}

int tChordItemFileV6::WriteStream(tStream& aStream) const
{
    // All slots are written, used or not, because ReadStream reads them all before the count.
    const int lSize = WriteTones(aStream, Tones);
    return lSize + OSStreamWrite(aStream, TonesCount);
}

tChordDefinitionBase::tChordDefinitionBase(std::vector<tBasicNote> aTones)
    : fTones(std::move(aTones))
{
}

void tChordDefinitionBase::Assign(const tChordDefinitionBase& aChordDefinition)
{
    fTones = aChordDefinition.fTones;
}

void tChordDefinitionBase::SetTonesCount(int aCount)
{
    // Growing the list appends default tones, with Tone 0 and no chord quality.
    fTones.resize(std::max(aCount, 0));
}

tScaleMode tChordDefinitionBase::DetectScale() const
{
    return DetectScaleOf(fTones);
}

tPitchRangeFileV6 tChordDefinitionBase::GetHighestAndLowestTone() const
{
    return RangeOf(fTones);
}

bool tChordDefinitionBase::IsDescending() const
{
    // Only the first two tones decide; later ones may go either way.
    return fTones.size() >= 2 && fTones[1].Tone < fTones[0].Tone;
}

std::vector<int8_t> tChordDefinitionBase::GetAsArrayOfMidiTones() const
{
    std::vector<int8_t> lMidiTones;
    for (const tBasicNote& lTone : fTones)
        lMidiTones.push_back(lTone.Transposed(cMiddleC).Tone);
    return lMidiTones;
}

void tChordDefinitionBase::TransposeToTone(int aFirstTone)
{
    if (fTones.empty())
        return;
    // Taken before the loop, which changes the first tone itself. Moving 0, 4, 7 to 5 adds 5
    // throughout and gives 5, 9, 12.
    const int lSemitones = aFirstTone - fTones.front().Tone;
    for (tBasicNote& lTone : fTones)
        lTone = lTone.Transposed(lSemitones);
}

uint32_t tChordDefinitionBase::GetHashOfTones() const
{
    if (fTones.empty())
        return 0;
    tMemoryStream lBytes;
    // All four fields enter the hash, so the same pitches with another spelling or chord quality
    // count as different content.
    WriteTones(lBytes, fTones);
    return MurmurHash3_x86_32(lBytes.data(), cContentHashSeed);
}

tChordItemFileV6 tChordDefinitionBase::AsChordItemFileV6() const
{
    tChordItemFileV6 lItem;
    // Tones beyond the slots of the record are dropped, and the count below is that of the tones
    // kept.
    const tTones lTones = FirstTones(fTones, CountOf(lItem.Tones));
    std::ranges::transform(lTones, lItem.Tones.begin(), BasicNoteToV6);
    lItem.TonesCount = static_cast<uint8_t>(lTones.size());
    return lItem;
}

void tChordDefinitionBase::SetAsChordItemFileV6(const tChordItemFileV6& aItem)
{
    std::vector<tBasicNote> lTones;
    std::ranges::transform(FirstTones(aItem.Tones, aItem.TonesCount), std::back_inserter(lTones), BasicNoteFromV6);
    fTones = std::move(lTones);
}

tChordDefinitionStatic tChordDefinitionBase::AsChordDefinitionStatic() const
{
    tChordDefinitionStatic lDefinition;
    const tTones lTones = FirstTones(fTones, CountOf(lDefinition.Tones));
    std::ranges::copy(lTones, lDefinition.Tones.begin());
    lDefinition.TonesCount = CountOf(lTones);
    return lDefinition;
}

void tChordDefinitionBase::SetAsChordDefinitionStatic(const tChordDefinitionStatic& aDefinition)
{
    // Slots past the definition's count are left behind, so the list gets just the used tones.
    const tTones lTones = aDefinition.UsedTones();
    fTones.assign(lTones.begin(), lTones.end());
}

} // namespace velkora
