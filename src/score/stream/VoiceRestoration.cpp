/*
 * Completes a voice whose notes have just been read, deriving scale degrees, positions, both sides
 * of each link and the sound. The links must be built while the notes still have the indexes they
 * were stored with.
 */
#include "score/stream/VoiceRestoration.h"

#include "foundation/core/Check.h"
#include "music/sheet/Stave.h"
#include "score/chords/VoiceChordLeadSheet.h"

namespace velkora {

using enum tVoiceMidiProfile;

void PlaceNotesInSequence(tVoiceStaff& aVoice)
{
    aVoice.CalculatePosInTuplets();
    aVoice.SetAbsolutePositions();
}

void ReadStreamBuildNoteLinks(tVoiceStaff& aVoice)
{
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNoteLinkList& lLinks = aVoice[lIndex].NoteLinks();
        // Runs backwards, so that deleting a link does not shift those still to be visited.
        for (int lLinkIndex = lLinks.Count() - 1; lLinkIndex >= 0; --lLinkIndex) {
            tNoteLink& lLink = lLinks[lLinkIndex];
            // For note 5, a stored -2 and a stored 3 both mean note 3. The partner must stand
            // earlier, so 5 itself or anything later drops the link.
            const int lPartner = lLink.StoredIndex() < 0 ? lIndex + lLink.StoredIndex() : lLink.StoredIndex();
            if (!Check(
                    lPartner >= 0 && lPartner < lIndex,
                    "_WARNINTERNAL_tVoiceStaff.ReadStreamBuildNoteLinks: [%3d]: VoiceName:%s error note:%d cannot be "
                    "tied (not valid)",
                    lIndex, aVoice.VoiceName(), lIndex)) {
                lLinks.Delete(lLinkIndex);
                continue;
            }
            lLink.SetStoredIndex(lPartner);
            // The partner's own links were handled in an earlier round, so this new start side is
            // not taken for a stored one.
            aVoice[lPartner].NoteLinks().CreateAddMatchingStartItem(lLink, lIndex);
        }
    }
    aVoice.NoteIndexesToPointers();
}

void SpellNotes(const tVoiceStaff& aVoice)
{
    if (const tKey* lKey = aVoice.Key())
        for (const tNotePtr& lNote : aVoice)
            CalculateScaleDegrees(*lKey, *lNote);
}

void ChooseSound(tVoiceStaff& aVoice, bool aInstrumentsAreStored)
{
    if (aVoice.MidiProfile() == vmpVoicesOwn)
        return;
    // Chord symbols keep their sound on whatever stave they stand.
    if (dynamic_cast<const tVoiceChordLeadSheet*>(&aVoice)) {
        aVoice.SetMidiProfile(vmpChords);
    } else if (aVoice.HasStave() && aVoice.GetStave()->ClefType() == tClefType::ctPercussionLine) {
        aVoice.SetMidiProfile(vmpClap);
    } else if (aInstrumentsAreStored) {
        aVoice.SetMidiProfile(vmpVoicesOwn);
        aVoice.SetMidiInstrument(0);
    }
}

} // namespace velkora
