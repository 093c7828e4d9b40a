/*
 * Holds one editable set of tones with an id and a name, and converts it to and from a static
 * value and a stream. For an inversion, the `Alteration` bytes of the first three tones double as
 * storage: the low byte of the base chord's id, the inversion, and the high byte of the id. They
 * are saved and loaded with the tones, and the tones must exist before a base chord can be set.
 */
#include "setup/tones/ChordDefinitionDynamic.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "music/keys/TonesNaming.h"

namespace velkora {

namespace {

constexpr int cTonesForBaseChord = 3;
constexpr int cTonesForInversion = 2;
// All bits set stands for "none" in both.
constexpr int cLastBaseChordID = UINT16_MAX - 1;
constexpr int cLastInversion = UINT8_MAX - 1;

} // namespace

tChordDefinitionPtr tChordDefinitionDynamic::Clone() const
{
    auto lCopy = std::make_shared<tChordDefinitionDynamic>();
    lCopy->Assign(*this);
    return lCopy;
}

void tChordDefinitionDynamic::Assign(const tChordDefinitionBase& aSource)
{
    tChordDefinitionBase::Assign(aSource);
    if (const auto* lSource = dynamic_cast<const tChordDefinitionDynamic*>(&aSource)) {
        fChordID = lSource->fChordID;
        fName = lSource->fName;
    }
}

bool tChordDefinitionDynamic::IsEqual(const tChordDefinitionDynamic& aOther, bool aCompareNames) const
{
    return (!aCompareNames || fName == aOther.fName) && tChordDefinitionBase::IsEqual(aOther);
}

void tChordDefinitionDynamic::AutoCalcName()
{
    fName = tTonesNaming::GetRomanProgressionName(Tones(), TonesCount());
}

tChordDefinitionStatic tChordDefinitionDynamic::AsStatic() const
{
    tChordDefinitionStatic lDefinition = AsChordDefinitionStatic();
    lDefinition.ChordID = fChordID;
    lDefinition.Name = fName;
    return lDefinition;
}

void tChordDefinitionDynamic::SetAsStatic(const tChordDefinitionStatic& aDefinition)
{
    SetAsChordDefinitionStatic(aDefinition);
    fChordID = aDefinition.ChordID;
    fName = aDefinition.Name;
}

bool tChordDefinitionDynamic::CheckTonesCount(int aMinimum, const char* aCaller) const
{
    return Check(TonesCount() >= aMinimum, "_WARNINTERNAL_tChordDefinitionDynamic.%s: TonesCount:%d", aCaller,
                 TonesCount());
}

int tChordDefinitionDynamic::BaseChordID() const
{
    return CheckTonesCount(cTonesForBaseChord, "GetBaseChordID") ? AsStatic().GetInversionBaseChordID() : cNoBaseChord;
}

void tChordDefinitionDynamic::SetBaseChordID(int aChordID)
{
    if (!CheckTonesCount(cTonesForBaseChord, "SetBaseChordID"))
        return;
    Check(InRange(aChordID, cNoBaseChord, cLastBaseChordID),
          "_WARNINTERNAL_tChordDefinitionDynamic.SetBaseChordID: ChordID:%d out of range", aChordID);
    // Id 300 leaves 44 here and 1 in the third tone, since 1 * 256 + 44 = 300. `cNoBaseChord` is
    // -1 and fills both bytes with 255.
    Tones()[0].Alteration = static_cast<std::uint8_t>(aChordID);
    Tones()[2].Alteration = static_cast<std::uint8_t>(aChordID >> CHAR_BIT);
}

int tChordDefinitionDynamic::BaseChordInversion() const
{
    return CheckTonesCount(cTonesForInversion, "GetBaseChordInversion") ? Tones()[1].Alteration : 0;
}

void tChordDefinitionDynamic::SetBaseChordInversion(int aInversion)
{
    if (CheckTonesCount(cTonesForInversion, "SetBaseChordInversion")
        && Check(InRange(aInversion, 0, cLastInversion),
                 "_WARNINTERNAL_tChordDefinitionDynamic.SetBaseChordInversion: Inversion:%d out of range", aInversion))
        Tones()[1].Alteration = static_cast<std::uint8_t>(aInversion);
}

bool tChordDefinitionDynamic::LoadFromStream(tStream& aStream)
{
    std::uint8_t lTonesCount = 0;
    if (!OSStreamRead(aStream, fChordID, lTonesCount))
        return false;
    // If the stream ends after this, the item has its new number of tones but only some of them
    // filled, so it is of no use after a false answer.
    SetTonesCount(lTonesCount);
    for (tBasicNote& lTone : Tones()) {
        if (!OSStreamRead(aStream, lTone.Tone, lTone.Accidental, lTone.Alteration, lTone.ChordQuality))
            return false;
        // The whole tone has been read by now, so an unknown quality can be replaced without
        // losing the place in the stream.
        if (Ordinal(lTone.ChordQuality) >= cChordQualityCount)
            lTone.ChordQuality = tChordQuality::cqNone;
    }
    return OSStreamReadUTF8String(aStream, fName);
}

int tChordDefinitionDynamic::SaveToStream(tStream& aStream) const
{
    // The count has one byte, so of 300 tones the first 255 are written. The loop must keep to the
    // same limit, because a reader takes as many tones as the count says.
    const auto lTonesCount = static_cast<std::uint8_t>(std::min(TonesCount(), UINT8_MAX));
    int lSize = OSStreamWrite(aStream, fChordID, lTonesCount);
    for (const tBasicNote& lTone : std::span(Tones()).first(lTonesCount))
        lSize += OSStreamWrite(aStream, lTone.Packed());
    // A cleared name still goes out as an empty string, because `LoadFromStream` reads a string
    // after the tones.
    return lSize + OSStreamWriteUTF8String(aStream, fSaveToStreamClearName ? QString() : fName);
}

} // namespace velkora
