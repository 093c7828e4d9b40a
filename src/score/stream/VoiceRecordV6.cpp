/*
 * Converts a voice to and from a record that holds one line of notes: a header, a title when it is
 * custom, then the notes. Writing refreshes the polyphonic flag, flattens the voice if needed and
 * turns its links into indexes before anything goes out. Reading sets up the voice from the
 * header, adds the notes one by one, and then spells, places and links them and picks a sound.
 */
#include "score/stream/VoiceRecord.h"
#include "score/stream/VoiceRestoration.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

using enum tStemDirectionSetting;
using enum tVoiceTitleEnum;

enum class tStemDirectionFileV6 : std::uint8_t { sdV6AlwaysUp, sdV6AlwaysDown, sdV6AutoFromPitch };
using enum tStemDirectionFileV6;

/// The fields that are not used keep these values.
struct tVoiceStaffFileV6 {
    std::uint32_t NumNotes = 0;
    std::uint8_t DestinationStave = 0;
    std::int8_t Instrument = -1;
    std::uint8_t Bank = 0;
    tStemDirectionFileV6 StemDirection = sdV6AutoFromPitch;
    std::int8_t Channel = -1;
    tVoiceTitleEnum VoiceTitleEnum = vtNoTitle;
    std::uint16_t NotUsed = 0;

    bool Read(tStream& aStream)
    {
        // The order must match `Write` field for field, `NotUsed` included, or what follows is
        // read from the wrong place.
        return OSStreamRead(aStream, NumNotes, DestinationStave, Instrument, Bank, StemDirection, Channel,
                            VoiceTitleEnum, NotUsed);
    }

    void Write(tStream& aStream) const
    {
        OSStreamWrite(aStream, NumNotes, DestinationStave, Instrument, Bank, StemDirection, Channel, VoiceTitleEnum,
                      NotUsed);
    }
};

tStemDirectionFileV6 StemDirectionToV6(tStemDirectionSetting aSetting)
{
    // Settings other than up and down, `sdIndividual` among them, are stored as automatic.
    if (aSetting == sdAlwaysUp)
        return sdV6AlwaysUp;
    return aSetting == sdAlwaysDown ? sdV6AlwaysDown : sdV6AutoFromPitch;
}

tStemDirectionSetting StemDirectionFromV6(tStemDirectionFileV6 aDirection)
{
    if (aDirection == sdV6AlwaysUp)
        return sdAlwaysUp;
    return aDirection == sdV6AlwaysDown ? sdAlwaysDown : sdAutoFromPitch;
}

} // namespace

void WriteStreamV6(tVoiceStaff& aVoice, tStream& aStream)
{
    aVoice.SetIsPolyphonic(aVoice.CheckIsPolyphonic());
    if (aVoice.IsPolyphonic())
        aVoice.ConvertPolyToMonophonic();
    // Follows the conversion, so that the indexes count the notes that are written.
    aVoice.NotePointersToIndexes();

    const tVoiceStaffFileV6 lHeader{.NumNotes = static_cast<std::uint32_t>(aVoice.Count()),
                                    .DestinationStave = static_cast<std::uint8_t>(aVoice.StaffDestStave()),
                                    .StemDirection = StemDirectionToV6(aVoice.StemDirectionSetting()),
                                    .VoiceTitleEnum = aVoice.VoiceTitleEnum()};
    lHeader.Write(aStream);
    if (aVoice.VoiceTitleEnum() == vtCustom)
        OSStreamWriteUTF8String(aStream, aVoice.CustomTitle());
    for (const tNotePtr& lNote : aVoice)
        lNote->WriteStreamV6(aStream, !aVoice.HasRhythm());
}

bool ReadStreamV6(tVoiceStaff& aVoice, tStream& aStream)
{
    tVoiceStaffFileV6 lHeader;
    QString lTitle;
    // Nothing is set on the voice until header and title are both read, so a failure here leaves
    // it as it was.
    if (!lHeader.Read(aStream) || (lHeader.VoiceTitleEnum == vtCustom && !OSStreamReadUTF8String(aStream, lTitle)))
        return false;
    aVoice.SetStaffDestStave(lHeader.DestinationStave);
    aVoice.SetStemDirectionSetting(StemDirectionFromV6(lHeader.StemDirection));
    // A code beyond `vtBass` means no title, not a failed read.
    aVoice.SetVoiceTitleEnum(lHeader.VoiceTitleEnum <= vtBass ? lHeader.VoiceTitleEnum : vtNoTitle);
    aVoice.SetCustomTitle(lTitle);

    for (std::uint32_t lIndex = 0; lIndex < lHeader.NumNotes; ++lIndex) {
        tNotePtr lNote = tNote::Create();
        if (!lNote->ReadStreamV6(aStream))
            return false;
        aVoice.AddNote(std::move(lNote));
    }
    SpellNotes(aVoice);
    PlaceNotesInSequence(aVoice);
    ReadStreamBuildNoteLinks(aVoice);
    // With false, a voice that neither holds chord symbols nor stands on a percussion line keeps
    // its profile.
    ChooseSound(aVoice, false);
    return true;
}

} // namespace velkora
