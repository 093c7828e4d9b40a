/*
 * Writes and reads a version-8 score behind its version byte. The header's options announce which
 * optional records follow, so the writer settles them before anything goes out and the reader
 * carries them through the later steps. Behind the header come the play type and page label, the
 * staves, the voices and the tagged sections, in that order on both sides. Data that cannot be
 * interpreted but can be passed over sets a flag, while a failed read ends the whole. Once the
 * voices are in, the reader derives the spacing of the sheet from them.
 */
#include "foundation/core/Check.h"
#include "music/labels/Label.h"
#include "music/metre/TimeSignatureList.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/stream/Fields.h"
#include "score/stream/ScoreRecord.h"
#include "score/stream/ScoreSections.h"
#include "score/stream/StaveRecords.h"
#include "score/stream/VoiceRecord.h"

namespace velkora {
namespace {

using enum tNoteValue;
using enum tReservedField;
using enum tTimeSignatureIndex;
using enum tVoiceClassTag;
using enum tVoiceListOptionV8;
using enum tVoiceRole;

// The bar margins of a score in free time; scaled.
constexpr int cLeftMarginOfBlockChords = 600;
constexpr int cLeftMarginOfSingleTones = 150;

/// The voices to write. In a self-contained score a chord progression gives its place to its harmony voice, and lends
/// it its role for as long as this lives.
class tVoicesToWrite {
public:
    // Entries are replaced in place, so a harmony voice is written at the position of its chord
    // progression. The score is const, but its voices are reached through pointers, and the role
    // set here is visible to whoever else holds them.
    tVoicesToWrite(const tVoiceListStaff& aScore, bool aIsSelfContained)
        : fVoices(aScore.RealVoices())
    {
        for (tVoiceStaffPtr& lVoice : fVoices)
            if (const auto lChords = std::dynamic_pointer_cast<tVoiceChordProg>(lVoice); lChords && aIsSelfContained)
                lVoice = StandIn(*lChords);
    }

    ~tVoicesToWrite()
    {
        for (const auto& lVoice : fVoices)
            if (IsHarmonyVoice(*lVoice))
                lVoice->SetVoiceRole(vrHarmony);
    }

    // A copy would put the roles back as it dies, while the first object may still be needed for
    // writing.
    tVoicesToWrite(const tVoicesToWrite&) = delete;
    tVoicesToWrite& operator=(const tVoicesToWrite&) = delete;

    const tStaffVoiceArray& Voices() const { return fVoices; }

private:
    static tVoiceStaffPtr StandIn(const tVoiceChordProg& aChords)
    {
        // The destructor restores vrHarmony without having saved the earlier role, so a voice that
        // came in with another role would leave with the wrong one.
        Check(aChords.HarmonyVoice()->VoiceRole() == vrHarmony,
              "_WARNINTERNAL_tVoiceListStaff.GetVoicesToWrite: Expected HarmonyVoice.VoiceRole = vrHarmony. "
              "RevertHarmonyVoiceRoles will be wrong then.");
        aChords.HarmonyVoice()->SetVoiceRole(aChords.VoiceRole());
        return aChords.HarmonyVoice();
    }

    tStaffVoiceArray fVoices;
};

tVoiceListHeaderV8 MakeHeader(const tVoiceListStaff& aScore, const tStaffVoiceArray& aVoices, bool aIsSelfContained)
{
    const tSheetParams& lSheet = aScore.SheetParams();
    // Comes before the counts are cast to one byte. It counts the voices to write, not those of
    // the score.
    CheckScoreSize(CountOf(aVoices), lSheet.Staves().Count());

    tVoiceListHeaderV8 lHeader;
    lHeader.VoiceCount = static_cast<std::uint8_t>(aVoices.size());
    lHeader.StaveCount = static_cast<std::uint8_t>(lSheet.Staves().Count());
    if (const tTimeSignature& lMetre = aScore.TimeSignature(); lMetre.HasRhythm())
        lHeader.SetTimeSignature(lMetre.BeatsInBar(), lMetre.BeatNoteNumber());
    else
        lHeader.SetTimeSignatureNoTime();
    lHeader.SetKeyAndMode(aScore.Key().Signature(), ScaleModeToV6(aScore.Key().Scale()));

    // An assignment, so it must stay ahead of the additions below, which it would wipe out.
    lHeader.Options = StaveHeaderOptions(lSheet.Staves());
    if (aIsSelfContained)
        lHeader.Options |= {vloVoiceInstConvProfile, vloVoiceHasVisibility};
    // The two options belong together: a section names its voice by id, so the ids have to be
    // stored as well.
    if (HasSections(aScore, aVoices))
        lHeader.Options |= {vloVoiceHasID, vloHasAdditionalPostValues};
    lHeader.Options.Set(vloHasPlayType, aScore.PlayType().NoteArticulation() != tNoteArticulationFileV6::naMelodic);
    // A label without a caption counts as no label. The writer relies on the null test here when
    // it follows the label pointer.
    lHeader.Options.Set(vloHasPageLabel, lSheet.PageLabel() && !lSheet.PageLabel()->Caption().isEmpty());
    lHeader.Options.Set(vloSwing8, aScore.Swing8th());
    lHeader.Options.Set(vloSwing16, aScore.Swing16th());
    return lHeader;
}

/// `tsNotSet` when there is not even a similar metre.
tTimeSignatureIndex MetreOf(const tVoiceListHeaderV8& aHeader, bool& aHasUnknownData)
{
    // Free time is settled first, since it has no pair of numbers to look up in the list.
    if (aHeader.IsTimeSignatureNoTime())
        return tsNoTime;
    const auto [lUpper, lLower] = aHeader.GetTimeSignature();
    if (const tTimeSignatureIndex lExact = tTimeSignatureList::GetTimeSignatureIndex(lUpper, lLower);
        lExact != tsNotSet)
        return lExact;
    // Set before the search, so the caller learns of the replaced metre even though the score
    // reads on with a similar one.
    aHasUnknownData = true;
    return tTimeSignatureList::GetNearestTimeSignatureIndex(lUpper, lLower);
}

bool ApplyHeader(tVoiceListStaff& aScore, const tVoiceListHeaderV8& aHeader, bool& aHasUnknownData)
{
    const tTimeSignatureIndex lMetre = MetreOf(aHeader, aHasUnknownData);
    // Stops before the first change to the score.
    if (lMetre == tsNotSet)
        return false;
    aScore.TimeSignature().SetTimeSignatureIndex(lMetre);
    const auto [lKey, lMode] = aHeader.GetKeyAndMode();
    aScore.Key().SetSignature(lKey);
    aScore.Key().SetScale(ScaleModeFromV6(lMode));
    aScore.SetSwingOptions(aHeader.Options.Contains(vloSwing8), aHeader.Options.Contains(vloSwing16));
    // This option has no field behind it that could be skipped, so its mere presence counts as
    // unknown data.
    aHasUnknownData |= aHeader.Options.Contains(vloBoolean);
    return true;
}

bool ReadOptionalRecords(tVoiceListStaff& aScore, tStream& aStream, tVoiceListOptionsV8 aOptions, bool& aHasUnknownData)
{
    // Follows the order in the stream. A reserved field must be consumed even though its content
    // is dropped, because the next record starts right behind it.
    return SkipReservedFields(aStream, aOptions, {{vloHasAdditionalPreValues, rfTagBlock}}, aHasUnknownData)
           && (!aOptions.Contains(vloHasPlayType) || aScore.PlayType().ReadFromStream(aStream, aHasUnknownData))
           && (!aOptions.Contains(vloHasPageLabel)
               || aScore.SheetParams().SetPageLabelFromStream(aStream, aHasUnknownData))
           && SkipReservedFields(aStream, aOptions, {{vloString, rfString}, {vloCardinal, rfCardinal}},
                                 aHasUnknownData);
}

void SetUpFreeTime(tVoiceListStaff& aScore)
{
    // The voices decide between three layouts. Without block chords there are no barlines and the
    // margins are 150 and 0. Block chords without a progression bring barlines, a left margin of
    // 600 and the half note as shortest value. With a progression the barlines stay, the shortest
    // value is a whole note and the margins are left alone.
    const bool lHasBlockChords = std::ranges::any_of(aScore, &tVoiceStaff::StaffBlockChords);
    const bool lHasProgression = std::ranges::any_of(aScore, [](const tVoiceStaffPtr& aVoice) {
        return dynamic_cast<const tVoiceChordProg*>(aVoice.get()) != nullptr;
    });

    tSheetParams& lSheet = aScore.SheetParams();
    lSheet.SetOption(tSheetParamsOption::soShowBarlines, lHasBlockChords);
    lSheet.SetShortestNoteValue(nvWhole);
    if (!lHasBlockChords) {
        lSheet.SetBarMarginLeftScaled(cLeftMarginOfSingleTones);
        lSheet.SetBarMarginRightScaled(0);
    } else if (!lHasProgression) {
        lSheet.SetShortestNoteValue(nvHalf);
        lSheet.SetBarMarginLeftScaled(cLeftMarginOfBlockChords);
    }
    aScore.UpdateNoTimeTempo();
}

} // namespace

void WriteScoreV8(const tVoiceListStaff& aScore, tStream& aStream, bool aIsSelfContained)
{
    // Has to live until the sections are written, since the voices must keep their lent roles
    // until then; its destructor puts them back, also when a step below throws.
    const tVoicesToWrite lToWrite(aScore, aIsSelfContained);
    const tVoiceListHeaderV8 lHeader = MakeHeader(aScore, lToWrite.Voices(), aIsSelfContained);
    // The same set that goes out in the header steers the steps below, so the stream holds what
    // the header promises. Ids are given before voices and sections are written, as both are to
    // carry the same ones.
    const tVoiceListOptionsV8 lOptions = lHeader.Options;
    // An id is stored in one byte.
    if (lOptions.Contains(vloVoiceHasID))
        for (int lIndex = 0; lIndex < aScore.Count(); ++lIndex)
            aScore.Voice(lIndex).SetVoiceId(lIndex + 1);

    lHeader.WriteStream(aStream);
    if (lOptions.Contains(vloHasPlayType))
        aScore.PlayType().WriteToStream(aStream);
    if (lOptions.Contains(vloHasPageLabel))
        aScore.SheetParams().PageLabel()->WriteToStream(aStream);
    WriteStavesV8(aScore.SheetParams().Staves(), aStream, lOptions);
    for (const auto& lVoice : lToWrite.Voices()) {
        // The tag comes first because the reader must create an object of the right class before
        // it can read the voice into it.
        OSStreamWrite(aStream, dynamic_cast<const tVoiceChordLeadSheet*>(lVoice.get()) ? vctChordSymbols : vctStaff);
        WriteStreamV8(*lVoice, aStream, lOptions);
    }
    if (lOptions.Contains(vloHasAdditionalPostValues))
        WriteSections(aScore, lToWrite.Voices(), aStream);
}

bool ReadScoreV8(tVoiceListStaff& aScore, tStream& aStream, bool& aHasUnknownData)
{
    tVoiceListHeaderV8 lHeader;
    // Holds the header by reference, so it sees the options that are read after this line.
    const auto lReadVoice = [&](tVoiceStaff& aVoice) {
        return ReadStreamV8(aVoice, aStream, lHeader.Options, aHasUnknownData);
    };
    // The chain is the order of the stream and stops at the first failure. By then the score may
    // already hold the new metre, staves or some voices, so after false it is not to be used as a
    // complete score.
    const bool lIsRead =
        lHeader.ReadStream(aStream) && ApplyHeader(aScore, lHeader, aHasUnknownData)
        && ReadOptionalRecords(aScore, aStream, lHeader.Options, aHasUnknownData)
        && ReadStavesV8(aScore.SheetParams(), aStream, lHeader, aHasUnknownData)
        && ReadVoices(aScore, aStream, lHeader.VoiceCount, lReadVoice)
        && (!lHeader.Options.Contains(vloHasAdditionalPostValues) || ReadSections(aScore, aStream, aHasUnknownData));
    if (!lIsRead)
        return false;
    // Both branches look at the voices, so they have to wait until these are read.
    if (aScore.TimeSignature().HasRhythm())
        aScore.SheetParams().SetShortestNoteValue(aScore.GetShortestNoteValue(false));
    else
        SetUpFreeTime(aScore);
    return true;
}

} // namespace velkora
