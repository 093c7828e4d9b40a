/*
 * Stores a voice as 24 bits of flags, the fields that these flags or the score's options announce,
 * and then its notes, which are written and read under the same flags. Writing brings the
 * polyphonic flag and the link indexes up to date before the header is made. Reading takes in the
 * whole header before it changes the voice, applies it, adds the notes, and then restores
 * spelling, positions, links and sound. Writer and reader must be given the same options, since
 * some fields have no flag of their own.
 */
#include "foundation/core/Check.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/stream/Fields.h"
#include "score/stream/ProfileHook.h"
#include "score/stream/StoredSize.h"
#include "score/stream/VoiceRecord.h"
#include "score/stream/VoiceRestoration.h"

namespace velkora {

using enum tReservedField;
using enum tStemDirectionSetting;
using enum tVoiceIncludedValueV8;
using enum tVoiceListOptionV8;
using enum tVoiceListVersion;
using enum tVoiceMidiProfile;
using enum tVoiceRole;
using enum tVoiceTitleEnum;

// While this is empty, no instrument is stored for voices that play by a profile.
std::function<tProfileInstrument(tVoiceMidiProfile)> gOnResolveProfileToInstrument;

namespace {

/// Tells the player to take each note's tone as the drum to strike.
constexpr int cPitchedPercussionInstrument = -2;

bool IsOnPercussionStave(const tVoiceStaff& aVoice)
{
    return aVoice.HasStave() && aVoice.IsPercussive();
}

bool IsOnDrumKitStave(const tVoiceStaff& aVoice)
{
    return aVoice.HasStave() && aVoice.IsPercussivePitch();
}

/// The voice's own instrument or, in a self-contained score, what its profile is played with at present.
std::optional<int> InstrumentToStore(const tVoiceStaff& aVoice, tVoiceListOptionsV8 aOptions)
{
    const bool lIsPercussive = IsOnPercussionStave(aVoice);
    // A voice on a percussion stave goes on even with its own profile, because a tone is stored
    // for it and not an instrument.
    if (aVoice.MidiProfile() == vmpVoicesOwn && !lIsPercussive) {
        Check(aVoice.MidiInstrument() >= 0, "_WARNINTERNAL_tVoiceStaff.WriteStreamHeaderV8: MidiInstrument<0!");
        return aVoice.MidiInstrument();
    }
    // A drum kit stave needs no stored value: apart from chord symbols, `ApplyTo` gives its voices
    // `cPitchedPercussionInstrument` whatever the record holds.
    if (!aOptions.Contains(vloVoiceInstConvProfile) || !gOnResolveProfileToInstrument || IsOnDrumKitStave(aVoice))
        return std::nullopt;
    const tProfileInstrument lSound = gOnResolveProfileToInstrument(aVoice.MidiProfile());
    const int lValue = lIsPercussive ? lSound.Tone : lSound.Instrument;
    if (!Check(lValue >= 0, "_WARNINTERNAL_tVoiceStaff.WriteStreamHeaderV8: Profilevalue:%d IsPercussive:%d", lValue,
               lIsPercussive))
        return std::nullopt;
    return lValue;
}

tVoiceIncludedValuesV8 IncludedValues(const tVoiceStaff& aVoice, tVoiceListOptionsV8 aOptions)
{
    tVoiceIncludedValuesV8 lValues;
    // 255 notes still fit the one-byte count; 256 clear the flag and take two bytes.
    lValues.Set(vivNoteCount1B, aVoice.Count() <= UINT8_MAX);
    lValues.Set(vivDestStave, aVoice.StaffDestStave() > 0);
    lValues.Set(vivAutoNotesStave, aVoice.AutoCalculateNotesStave());
    lValues.Set(vivAutoBeaming, aVoice.AutoCalculateBeaming());
    // The reader copies this flag straight into the voice. Without the option it is therefore set
    // for hidden voices too, and they come back visible.
    lValues.Set(vivVisible, aVoice.Visible() || !aOptions.Contains(vloVoiceHasVisibility));
    lValues.Set(vivHiddenNotes, aVoice.HiddenNotes());
    lValues.Set(vivToneStepDiff, aVoice.StaffToneSteps());
    lValues.Set(vivStemDirection, aVoice.StemDirectionSetting() != sdAutoFromPitch);
    lValues.Set(vivTitleEnum, aVoice.VoiceTitleEnum() != vtNoTitle);
    lValues.Set(vivVoiceRole, aVoice.VoiceRole() != vrNone);
    lValues.Set(vivNotesHasBlockChords, aVoice.StaffBlockChords());
    // Relies on the polyphonic flag that `WriteStreamV8` has just refreshed.
    lValues.Set(vivNotesMonophonic, !aVoice.IsPolyphonic());
    // Chord symbols need their roots even above a percussion stave.
    lValues.Set(vivNoteHasPitch, IsChordVoice(aVoice) || !IsOnPercussionStave(aVoice));
    lValues.Set(vivNoteHasNotevalue, aVoice.HasRhythm());
    // One note that reaches `cLowestVelocityAccentuation` sets the flag for the whole voice.
    lValues.Set(vivNoteHasVelocity, std::ranges::any_of(aVoice, [](const tNotePtr& aNote) {
                    return aNote->Accentuation() >= cLowestVelocityAccentuation;
                }));
    lValues.Set(vivNoteHasChordQuality, IsChordVoice(aVoice));
    return lValues;
}

tVoiceIncludedValuesV8 WriteStreamHeaderV8(const tVoiceStaff& aVoice, tStream& aStream, tVoiceListOptionsV8 aOptions)
{
    const std::optional<int> lInstrument = InstrumentToStore(aVoice, aOptions);
    tVoiceIncludedValuesV8 lValues = IncludedValues(aVoice, aOptions);
    // Has to be settled before the bits go out, since the reader learns from them whether the
    // value follows.
    lValues.Set(vivInstrumentOrTone, lInstrument.has_value());

    OSStreamWriteInt24(aStream, static_cast<int>(lValues.Bits()));
    if (lValues.Contains(vivNoteCount1B))
        OSStreamWriteAs<std::uint8_t>(aStream, aVoice.Count());
    else
        OSStreamWriteAs<std::uint16_t>(aStream, aVoice.Count());
    if (lValues.Contains(vivDestStave))
        OSStreamWriteAs<std::uint8_t>(aStream, aVoice.StaffDestStave());
    if (lValues.Contains(vivStemDirection))
        OSStreamWrite(aStream, aVoice.StemDirectionSetting());
    if (lValues.Contains(vivTitleEnum))
        OSStreamWrite(aStream, aVoice.VoiceTitleEnum());
    // The title has no flag; the title code written just before announces it.
    if (aVoice.VoiceTitleEnum() == vtCustom)
        OSStreamWriteUTF8String(aStream, aVoice.CustomTitle());
    if (lInstrument)
        OSStreamWriteAs<std::int8_t>(aStream, *lInstrument);
    // Only the option tells whether an id follows. A reader with other options would take this
    // byte for the next field, or miss it.
    if (aOptions.Contains(vloVoiceHasID))
        OSStreamWriteAs<std::uint8_t>(aStream, aVoice.VoiceId());
    if (lValues.Contains(vivVoiceRole))
        OSStreamWrite(aStream, aVoice.VoiceRole());
    return lValues;
}

/// A stored header. What it leaves out keeps the value given here.
struct tVoiceHeader {
    bool Read(tStream& aStream, tVoiceListOptionsV8 aOptions, bool& aHasUnknownData);
    void ApplyTo(tVoiceStaff& aVoice) const;
    bool Has(tVoiceIncludedValueV8 aValue) const { return Values.Contains(aValue); }

    tVoiceIncludedValuesV8 Values;
    int NoteCount = 0;
    int DestStave = 0;
    tStemDirectionSetting StemDirection = sdAutoFromPitch;
    tVoiceTitleEnum TitleEnum = vtNoTitle;
    QString CustomTitle;
    int Instrument = 0;
    // A stored id is an unsigned byte, so -1 can only mean that none was read.
    int VoiceId = -1;
    tVoiceRole Role = vrNone;
};

bool tVoiceHeader::Read(tStream& aStream, tVoiceListOptionsV8 aOptions, bool& aHasUnknownData)
{
    int lBits = 0;
    if (!OSStreamReadInt24(aStream, lBits))
        return false;
    Values = tVoiceIncludedValuesV8::FromBits(lBits);
    // Adds to what earlier reads have found and does not reset it.
    aHasUnknownData |= Values.ContainsAny({vivNoteHasByte, vivNoteHasCardinal});

    // Reads in the order in which `WriteStreamHeaderV8` writes, and stops at the first field that
    // fails. Reserved fields, which that method never writes, are skipped where they stand, so
    // that the fields behind them are still found.
    return (Has(vivNoteCount1B) ? OSStreamReadAs<std::uint8_t>(aStream, NoteCount)
                                : OSStreamReadAs<std::uint16_t>(aStream, NoteCount))
           && (!Has(vivDestStave) || OSStreamReadAs<std::uint8_t>(aStream, DestStave))
           && (!Has(vivStemDirection) || ReadCode(aStream, StemDirection, sdIndividual, aHasUnknownData))
           && (!Has(vivTitleEnum) || ReadCode(aStream, TitleEnum, vtBass, aHasUnknownData))
           && (TitleEnum != vtCustom || OSStreamReadUTF8String(aStream, CustomTitle))
           && (!Has(vivInstrumentOrTone) || OSStreamReadAs<std::int8_t>(aStream, Instrument))
           && SkipReservedFields(aStream, Values, {{vivProfileData, rfCardinal}}, aHasUnknownData)
           && (!aOptions.Contains(vloVoiceHasID) || OSStreamReadAs<std::uint8_t>(aStream, VoiceId))
           && (!Has(vivVoiceRole) || ReadCode(aStream, Role, vrStandalone, aHasUnknownData))
           && SkipReservedFields(aStream, Values,
                                 {{vivByte, rfByte}, {vivCardinal, rfCardinal}, {vivAdditionalValues, rfTagBlock}},
                                 aHasUnknownData);
}

void tVoiceHeader::ApplyTo(tVoiceStaff& aVoice) const
{
    // These flags are the values themselves: a missing flag switches the setting off and does not
    // leave it as it was.
    aVoice.SetAutoCalculateNotesStave(Has(vivAutoNotesStave));
    aVoice.SetAutoCalculateBeaming(Has(vivAutoBeaming));
    aVoice.SetVisible(Has(vivVisible));
    aVoice.SetHiddenNotes(Has(vivHiddenNotes));
    aVoice.SetMute(Has(vivMute));
    aVoice.SetStaffToneSteps(Has(vivToneStepDiff));
    aVoice.SetStaffBlockChords(Has(vivNotesHasBlockChords));
    aVoice.SetStaffDestStave(DestStave);
    // Without the flag the voice keeps its present stem direction, whereas title and role fall
    // back to the header's defaults.
    if (Has(vivStemDirection))
        aVoice.SetStemDirectionSetting(StemDirection);
    aVoice.SetVoiceTitleEnum(TitleEnum);
    aVoice.SetCustomTitle(CustomTitle);
    aVoice.SetVoiceRole(Role);
    if (VoiceId >= 0)
        aVoice.SetVoiceId(VoiceId);

    // Suppose the record holds instrument 12. An ordinary stave gets 12, while a drum kit stave
    // gets -2 unless the voice holds chord symbols. On any other percussion stave the value is
    // ignored, and `ChooseSound` decides later. Setting `vmpVoicesOwn` here is what makes
    // `ChooseSound` leave the voice alone.
    const bool lIsDrumKit = IsOnDrumKitStave(aVoice) && !IsChordVoice(aVoice);
    if (lIsDrumKit || (Has(vivInstrumentOrTone) && !IsOnPercussionStave(aVoice))) {
        aVoice.SetMidiProfile(vmpVoicesOwn);
        aVoice.SetMidiInstrument(lIsDrumKit ? cPitchedPercussionInstrument : Instrument);
    }
}

} // namespace

void WriteStreamV8(tVoiceStaff& aVoice, tStream& aStream, tVoiceListOptionsV8 aOptions)
{
    // 65535 is the most that the two-byte count can hold, so this is tested before anything is
    // written.
    Check(aVoice.Count() <= cMaxStoredNotes, "tVoiceStaff.WriteStreamV8: too many notes Count:%d", aVoice.Count());
    aVoice.SetIsPolyphonic(aVoice.CheckIsPolyphonic());
    aVoice.NotePointersToIndexes();
    const tVoiceIncludedValuesV8 lValues = WriteStreamHeaderV8(aVoice, aStream, aOptions);
    // The notes must get the very flags that the header stored, because the reader parses them by
    // those.
    for (const tNotePtr& lNote : aVoice)
        lNote->WriteStreamV8(aStream, vlv80, lValues);
}

bool ReadStreamV8(tVoiceStaff& aVoice, tStream& aStream, tVoiceListOptionsV8 aOptions, bool& aHasUnknownData)
{
    tVoiceHeader lHeader;
    if (!lHeader.Read(aStream, aOptions, aHasUnknownData))
        return false;
    // Notes already added stay when a later one fails, but a header that fails leaves the voice
    // untouched.
    lHeader.ApplyTo(aVoice);
    for (int lIndex = 0; lIndex < lHeader.NoteCount; ++lIndex) {
        tNotePtr lNote = tNote::Create();
        if (!lNote->ReadStreamV8(aStream, vlv80, lHeader.Values, aHasUnknownData))
            return false;
        aVoice.AddNote(std::move(lNote));
    }

    SpellNotes(aVoice);
    // A monophonic voice gets its positions from the order of its notes, tuplets included; one
    // with block chords gets absolute positions only. Other polyphonic voices get neither step.
    if (lHeader.Has(vivNotesMonophonic))
        PlaceNotesInSequence(aVoice);
    else if (lHeader.Has(vivNotesHasBlockChords))
        aVoice.SetAbsolutePositions();
    ReadStreamBuildNoteLinks(aVoice);
    // Worked out from the notes that were read, not taken from the stored flag.
    aVoice.SetIsPolyphonic(aVoice.CheckIsPolyphonic());
    ChooseSound(aVoice, aOptions.Contains(vloVoiceInstConvProfile));
    return true;
}

} // namespace velkora
