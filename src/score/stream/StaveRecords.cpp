/*
 * Writes and reads the staves of a score in both layouts. In version 6 a stave is a clef, a byte
 * of options and perhaps a label. In version 8 it is a clef, followed by a row of flags and
 * optional fields if the score's header says so; one more row, for chord symbols, may follow the
 * last stave. The header options are worked out from the staves before writing, and both the
 * writer and the reader depend on them. Reading clears the system first and adds the staves in
 * stream order.
 */
#include "score/stream/StaveRecords.h"

#include "music/labels/Label.h"
#include "music/sheet/SheetParams.h"
#include "score/stream/Fields.h"

namespace velkora {
namespace {

using enum tReservedField;
using enum tStaveGroupType;
using enum tStaveMarkingType;
using enum tStaveOptionFileV6;
using enum tStaveOptionV8;
using enum tStaveVoiceType;
using enum tVoiceListOptionV8;

/// A stave has two rows, for its notes and for its chord symbols, each with a marking and a label.
tStaveOptionsV8 RowOptions(const tStave& aStave, tStaveVoiceType aRow)
{
    const bool lHasMarking = aStave.GetMarkingType(aRow) != smtNotSet;
    tStaveOptionsV8 lOptions;
    // The bracket belongs to the stave as a whole, so it is stored with the normal row and left
    // out of the chord row.
    lOptions.Set(stoHasGroupBracket, aRow == svtNormal && aStave.GroupType() != sgtNotGrouped);
    lOptions.Set(stoHasMarking, lHasMarking);
    // Dimming without a marking is dropped, so it cannot make an otherwise empty row count as
    // filled.
    lOptions.Set(stoMarkingDimmed, lHasMarking && aStave.GetIsMarkingDimmed(aRow));
    lOptions.Set(stoHasTitle, aStave.HasVisibleLabelType(aRow));
    return lOptions;
}

void WriteRow(const tStave& aStave, tStaveVoiceType aRow, tStream& aStream)
{
    // Worked out by the same function that StaveHeaderOptions asks, so a row with content is sure
    // to be announced in the header.
    const tStaveOptionsV8 lOptions = RowOptions(aStave, aRow);
    OSStreamWriteAs<std::uint8_t>(aStream, lOptions.Bits());
    // The fields follow in the order in which the reader takes them: bracket, marking, title.
    if (lOptions.Contains(stoHasGroupBracket))
        OSStreamWrite(aStream, aStave.GroupTypeAsV8());
    if (lOptions.Contains(stoHasMarking))
        OSStreamWrite(aStream, aStave.MarkingAsV8(aRow));
    if (lOptions.Contains(stoHasTitle))
        aStave.GetStaveLabel(aRow)->WriteToStream(aStream);
}

// Carries the sheet, the stream and the flag for unknown data through the steps of reading. The
// members are references, so the const methods can still change what they refer to. False means
// that the stream failed; an unknown code just sets the flag, since its byte has been consumed and
// the next field can be read.
struct tStaveReader {
    bool ReadStave(tVoiceListOptionsV8 aListOptions) const
    {
        tClefFileV8 lClefCode;
        tStaveOptionsV8 lOptions;
        if (!OSStreamRead(Stream, lClefCode.Data)
            || (aListOptions.Contains(vloStaveHasOptions) && !ReadFlags<std::uint8_t>(Stream, lOptions)))
            return false;
        if (aListOptions.Contains(vloStaveHasAdditionalValues))
            lOptions.Include(stoHasAdditionalValues);
        tClefType lClef = tClefType::ctG;
        HasUnknownData |= !tStave::ClefTypeFromV8(lClefCode, lClef);

        tStaveGroupType lGroup = sgtNotGrouped;
        // The bracket can be announced for all staves by the header or for one by its own flags;
        // either way there is one byte to read.
        if (aListOptions.Contains(vloStaveHasGroupBracket) || lOptions.Contains(stoHasGroupBracket)) {
            std::uint8_t lGroupCode = 0;
            if (!OSStreamRead(Stream, lGroupCode))
                return false;
            HasUnknownData |= !tStave::GroupTypeFromV8(lGroupCode, lGroup);
        }
        // The stave has to exist before its row is read, because marking and label are set through
        // its index.
        const int lIndex = Sheet.Staves().AddStave(lClef, lGroup);
        return !aListOptions.Contains(vloStaveHasOptions) || ReadRow(lIndex, svtNormal, lOptions);
    }

    bool ReadChordRow() const
    {
        tStaveOptionsV8 lOptions;
        // The chord row is stored once for the score and goes to the first stave.
        return ReadFlags<std::uint8_t>(Stream, lOptions) && ReadRow(0, svtChords, lOptions);
    }

    bool ReadRow(int aStaveIndex, tStaveVoiceType aRow, tStaveOptionsV8 aOptions) const
    {
        // The order of the tests is that of the fields in the stream. The bracket is missing here
        // because ReadStave has already taken it, before it could add the stave.
        return (!aOptions.Contains(stoHasMarking)
                || ReadMarking(aStaveIndex, aRow, aOptions.Contains(stoMarkingDimmed)))
               && (!aOptions.Contains(stoHasTitle)
                   || Sheet.SetStaveLabelFromStream(aRow, aStaveIndex, Stream, HasUnknownData))
               && SkipReservedFields(Stream, aOptions,
                                     {{stoHasAdditionalValues, rfTagBlock},
                                      {stoReservedByte, rfByte},
                                      {stoReservedCardinal, rfCardinal},
                                      {stoReservedStr, rfString}},
                                     HasUnknownData);
    }

    bool ReadMarking(int aStaveIndex, tStaveVoiceType aRow, bool aIsDimmed) const
    {
        std::uint8_t lCode = 0;
        if (!OSStreamRead(Stream, lCode))
            return false;
        tStaveMarkingType lMarking = smtNotSet;
        // The index can be missing when a chord row arrives for a score without staves. The code
        // has been read by then, so the marking is given up and the reading goes on.
        if (tStave::MarkingFromV8(lCode, lMarking) && Sheet.Staves().HasIndex(aStaveIndex)) {
            Sheet.Staves()[aStaveIndex].SetMarkingType(aRow, lMarking);
            Sheet.Staves()[aStaveIndex].SetIsMarkingDimmed(aRow, aIsDimmed);
            // No option for showing markings is read with the staves; one that is understood turns
            // it on.
            Sheet.SetOption(tSheetParamsOption::soShowStaveMarkings, true);
        } else {
            HasUnknownData = true;
        }
        return true;
    }

    tSheetParams& Sheet;
    tStream& Stream;
    bool& HasUnknownData;
};

} // namespace

void WriteStavesV6(const tSystem& aStaves, tStream& aStream)
{
    for (const auto& lStave : aStaves) {
        const tStaveFileV6 lRecord = lStave->GetAsStaveV6();
        OSStreamWrite(aStream, lRecord.Clef, static_cast<std::uint8_t>(lRecord.Options.Bits()));
        // The flag in the record decides whether a string follows, and the reader tests the same
        // flag.
        if (lRecord.Options.Contains(ssoV6HasLabel))
            OSStreamWriteUTF8String(aStream, lStave->StaveLabel()->Caption());
    }
}

bool ReadStavesV6(tSheetParams& aSheet, tStream& aStream, int aStaveCount)
{
    // Starting from an empty system makes the loop index equal to the index of the stave just
    // added, which the label below depends on.
    aSheet.Staves().Clear();
    for (int lIndex = 0; lIndex < aStaveCount; ++lIndex) {
        tStaveFileV6 lRecord;
        QString lLabel;
        if (!OSStreamRead(aStream, lRecord.Clef) || !ReadFlags<std::uint8_t>(aStream, lRecord.Options)
            || (lRecord.Options.Contains(ssoV6HasLabel) && !OSStreamReadUTF8String(aStream, lLabel)))
            return false;
        aSheet.Staves().AddStave(tStave::ClefTypeFromV6(lRecord.Clef), lRecord.Options.Contains(ssoV6GrandStaff));
        // Without a stored label this sets an empty one.
        aSheet.SetStaveLabel(lIndex, lLabel, tLabelStyle::lsNone);
    }
    return true;
}

tVoiceListOptionsV8 StaveHeaderOptions(const tSystem& aStaves)
{
    tVoiceListOptionsV8 lOptions;
    // One stave with a flag is enough for all staves to store the flags byte; those without
    // content then write a 0.
    lOptions.Set(vloStaveHasOptions, std::ranges::any_of(aStaves, [](const auto& aStave) {
                     return !RowOptions(*aStave, svtNormal).IsEmpty();
                 }));
    // The index is tested first, so a system without staves announces no chord row. A chord label
    // that is not visible still brings the row, whose flags may then be 0.
    lOptions.Set(vloStavesHasChords,
                 aStaves.HasIndex(0)
                     && (aStaves[0].GetMarkingType(svtChords) != smtNotSet || aStaves[0].GetStaveLabel(svtChords)));
    return lOptions;
}

void WriteStavesV8(const tSystem& aStaves, tStream& aStream, tVoiceListOptionsV8 aOptions)
{
    for (const auto& lStave : aStaves) {
        OSStreamWrite(aStream, lStave->ClefTypeAsV8().Data);
        if (aOptions.Contains(vloStaveHasOptions))
            WriteRow(*lStave, svtNormal, aStream);
    }
    // Indexing the first stave relies on options made by StaveHeaderOptions from these same
    // staves, which set this one only if there is a stave.
    if (aOptions.Contains(vloStavesHasChords))
        WriteRow(aStaves[0], svtChords, aStream);
}

bool ReadStavesV8(tSheetParams& aSheet, tStream& aStream, const tVoiceListHeaderV8& aHeader, bool& aHasUnknownData)
{
    aSheet.Staves().Clear();
    const tStaveReader lReader{aSheet, aStream, aHasUnknownData};
    for (int lIndex = 0; lIndex < aHeader.StaveCount; ++lIndex)
        if (!lReader.ReadStave(aHeader.Options))
            return false;
    // Read after the loop, as its marking and label need the first stave to be there.
    return !aHeader.Options.Contains(vloStavesHasChords) || lReader.ReadChordRow();
}

} // namespace velkora
