// The dynamics of a voice in a version-8 score.

#include "foundation/core/Check.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/stream/Fields.h"

namespace velkora {
namespace {

using enum tDynamicRangeType;
using enum tDynamicsMarking;
using enum tDynamicsType;
using enum tNotationPlacement;
using enum tReservedField;

/// All of the list's flags announce reserved fields.
enum class tListFlag : std::uint8_t { Byte, Word1, Word2, Cardinal1, Cardinal2, String1, String2, AdditionalValues };

// These sixteen flags fill the 16-bit word that Read and Write use, and their order is part of the
// format. The first three are values in themselves. Those from HasMark to HasVelocity announce a
// field that follows, and the rest announce reserved fields.
enum class tItemFlag : std::uint8_t {
    IsAbove,
    StopsAtBar,
    IsDashed,
    HasMark,
    HasStop,
    HasStopMark,
    HasRangeType,
    HasName,
    HasVelocity,
    Byte1,
    Byte2,
    Word,
    Cardinal,
    Int64,
    String,
    AdditionalValues
};

/// The fields of an item, of whatever type.
struct tItemRecord {
    using enum tItemFlag;

    static tItemRecord From(const tVoiceDynamics& aItem);
    void ApplyTo(tVoiceDynamics& aItem) const;
    bool Read(tStream& aStream, bool& aHasUnknownData);
    void Write(tStream& aStream) const;
    bool Has(tItemFlag aFlag) const { return Flags.Contains(aFlag); }

    // The defaults below are what an item gets when its flag says that the field is absent:
    // without HasMark, Mark stays dmNone.
    tDynamicsType Type = dtNone;
    tEnumSet<tItemFlag> Flags;
    int NoteIndex = -1;
    tDynamicsMarking Mark = dmNone;
    int StopNoteIndex = -1;
    tDynamicsMarking StopMark = dmNone;
    tDynamicRangeType RangeType = dcNone;
    QString Name;
    int Velocity = 0;
};

// Fields are gathered freely, and the flags decide what Write puts out. Points are recorded by
// note index; their positions are not part of the record.
tItemRecord tItemRecord::From(const tVoiceDynamics& aItem)
{
    tItemRecord lRecord;
    lRecord.Type = aItem.DynamicsType();
    lRecord.NoteIndex = aItem.Point.NoteIndex;
    lRecord.Mark = aItem.Point.Mark;
    lRecord.Name = aItem.Name;
    lRecord.Velocity = aItem.Point.Velocity;

    auto& lFlags = lRecord.Flags;
    lFlags.Set(IsAbove, aItem.Placement == npAbove);
    lFlags.Set(HasMark, aItem.Point.HasMarking());
    // Name is copied for whatever type, but is stored just for lines and words that have one.
    lFlags.Set(HasName, IsAnyOf(lRecord.Type, dtLine, dtWords) && !aItem.Name.isEmpty());
    if (const auto* lMarking = dynamic_cast<const tVoiceDynamicsMarking*>(&aItem))
        lFlags.Set(HasVelocity, lMarking->SoundDynamics() > 0);
    if (const auto* lLine = dynamic_cast<const tVoiceDynamicsLine*>(&aItem))
        lFlags.Set(IsDashed, lLine->Dashed);
    if (const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&aItem)) {
        lRecord.StopNoteIndex = lRange->PointStop.NoteIndex;
        lRecord.StopMark = lRange->PointStop.Mark;
        lRecord.RangeType = lRange->RangeType;
        // Set for a range of whatever kind, so its stop index is written even if it has no stop
        // marking.
        lFlags.Include(HasStop);
        lFlags.Set(StopsAtBar, lRange->StopAtBar);
        lFlags.Set(HasStopMark, lRange->PointStop.HasMarking());
        lFlags.Set(HasRangeType, lRange->RangeType != dcNone);
    }
    return lRecord;
}

// aItem must be of the class that belongs to Type. The casts pick the fields which that class has,
// and the others are passed over.
void tItemRecord::ApplyTo(tVoiceDynamics& aItem) const
{
    aItem.Placement = Has(IsAbove) ? npAbove : npBelow;
    aItem.Point.NoteIndex = NoteIndex;
    aItem.Point.Mark = Mark;
    aItem.Name = Name;
    // Without the flag the item keeps the velocity it was created with, rather than being set to
    // 0.
    if (auto* lMarking = dynamic_cast<tVoiceDynamicsMarking*>(&aItem); lMarking && Has(HasVelocity))
        lMarking->SetSoundVelocity(Velocity);
    if (auto* lLine = dynamic_cast<tVoiceDynamicsLine*>(&aItem))
        lLine->Dashed = Has(IsDashed);
    // Niente has no flag of its own: it follows from a dmNiente marking at either end of the
    // wedge.
    if (auto* lWedge = dynamic_cast<tVoiceDynamicsWedge*>(&aItem))
        lWedge->Niente = IsAnyOf(dmNiente, Mark, StopMark);
    if (auto* lRange = dynamic_cast<tVoiceDynamicsRange*>(&aItem)) {
        lRange->PointStop.NoteIndex = StopNoteIndex;
        lRange->PointStop.Mark = StopMark;
        lRange->RangeType = RangeType;
        lRange->StopAtBar = Has(StopsAtBar);
    }
}

bool tItemRecord::Read(tStream& aStream, bool& aHasUnknownData)
{
    // The chain stops at the first read that fails. Its order must match Write, as the stream
    // holds no field names. An item with just IsAbove and HasMark consists of type, flags, note
    // index and marking. Reserved fields come last and are skipped, so that the next item starts
    // at the right place.
    return OSStreamRead(aStream, Type) && ReadFlags<std::uint16_t>(aStream, Flags)
           && OSStreamReadAs<std::uint16_t>(aStream, NoteIndex)
           && (!Has(HasMark) || ReadCode(aStream, Mark, dmNiente, aHasUnknownData))
           && (!Has(HasStop) || OSStreamReadAs<std::uint16_t>(aStream, StopNoteIndex))
           && (!Has(HasStopMark) || ReadCode(aStream, StopMark, dmNiente, aHasUnknownData))
           && (!Has(HasRangeType) || ReadCode(aStream, RangeType, dcNonDiminuendo, aHasUnknownData))
           && (!Has(HasName) || OSStreamReadUTF8String(aStream, Name))
           && (!Has(HasVelocity) || OSStreamReadAs<std::uint8_t>(aStream, Velocity))
           && SkipReservedFields(aStream, Flags,
                                 {{Byte1, rfByte},
                                  {Byte2, rfByte},
                                  {Word, rfWord},
                                  {Cardinal, rfCardinal},
                                  {Int64, rfInt64},
                                  {String, rfString},
                                  {AdditionalValues, rfTagBlock}},
                                 aHasUnknownData);
}

void tItemRecord::Write(tStream& aStream) const
{
    OSStreamWrite(aStream, Type);
    // From sets none of the reserved flags, so no reserved fields have to follow here.
    OSStreamWriteAs<std::uint16_t>(aStream, Flags.Bits());
    OSStreamWriteAs<std::uint16_t>(aStream, NoteIndex);
    if (Has(HasMark))
        OSStreamWrite(aStream, Mark);
    if (Has(HasStop))
        OSStreamWriteAs<std::uint16_t>(aStream, StopNoteIndex);
    if (Has(HasStopMark))
        OSStreamWrite(aStream, StopMark);
    if (Has(HasRangeType))
        OSStreamWrite(aStream, RangeType);
    if (Has(HasName))
        OSStreamWriteUTF8String(aStream, Name);
    if (Has(HasVelocity))
        OSStreamWriteAs<std::uint8_t>(aStream, Velocity);
}

bool SkipListFlags(tStream& aStream, bool& aHasUnknownData)
{
    using enum tListFlag;
    tEnumSet<tListFlag> lFlags;
    // The flags themselves carry nothing that is kept. They have to be read to know how many
    // reserved fields stand before the item count.
    return ReadFlags<std::uint8_t>(aStream, lFlags)
           && SkipReservedFields(aStream, lFlags,
                                 {{Byte, rfByte},
                                  {Word1, rfWord},
                                  {Word2, rfWord},
                                  {Cardinal1, rfCardinal},
                                  {Cardinal2, rfCardinal},
                                  {String1, rfString},
                                  {String2, rfString},
                                  {AdditionalValues, rfTagBlock}},
                                 aHasUnknownData);
}

} // namespace

// Appends what it reads, without clearing the list first. On a failure it returns false, and the
// items added up to then remain.
bool tVoiceDynamicsList::ReadStream(tStream& aStream, bool& aHasUnknownData)
{
    std::uint16_t lCount = 0;
    if (!SkipListFlags(aStream, aHasUnknownData) || !OSStreamRead(aStream, lCount))
        return false;
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        tItemRecord lRecord;
        // A type of dtNone ends the reading, unlike a type that has no class, which is passed over
        // below.
        if (!lRecord.Read(aStream, aHasUnknownData)
            || !Check(lRecord.Type != dtNone,
                      "_WARNINTERNAL_tVoiceDynamicsList.ReadStream: DynamicsType is known but was class not created"))
            return false;
        // The record has been read to its end before its class is looked up. An item without a
        // class can therefore be dropped, with aHasUnknownData set, and the next one still reads
        // correctly.
        if (auto lItem = tVoiceDynamics::CreateClass(lRecord.Type))
            lRecord.ApplyTo(Add(std::move(lItem)));
        else
            aHasUnknownData = true;
    }
    return true;
}

void tVoiceDynamicsList::WriteStream(tStream& aStream) const
{
    // The count is stored in 16 bits, which limits a list to 65535 items.
    Check(Count() <= UINT16_MAX, "tVoiceDynamicsList.WriteStream: Count:%d", Count());
    // An empty flag byte: no reserved fields stand between it and the count.
    OSStreamWriteAs<std::uint8_t>(aStream, tEnumSet<tListFlag>().Bits());
    OSStreamWriteAs<std::uint16_t>(aStream, Count());
    for (const auto& lItem : fItems)
        tItemRecord::From(*lItem).Write(aStream);
}

} // namespace velkora
