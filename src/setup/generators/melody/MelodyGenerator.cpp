/*
 * Writes an invented melody in two passes: first notes that carry only a rhythm, then their tones,
 * which `tMelodyComposer` sets over a `tMelodyScale`. The voice list must already have its key.
 * Building the scale changes the mode of that key, so accidentals are calculated only after
 * composing. Staves and clef come last, when the tones are known.
 */
#include "setup/generators/melody/MelodyGenerator.h"

#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/TextIds.h"
#include "setup/generators/melody/MelodyComposer.h"
#include "setup/model/MelodyExSetup.h"

namespace velkora {

using enum tNoteType;
using enum tNoteValue;

namespace {

// Narrows a local copy of the material: no 32nds among the plain values, no quintuplets or
// septuplets, and no ties.
tRhythmMaterial MelodyRhythms(const tMelodyExSetup& aSetup)
{
    tRhythmMaterial lMaterial = tRhythmMaterial::FromSetup(aSetup);
    lMaterial.NoteValues[ntNormal].Exclude(nv32nd);
    lMaterial.NoteValues[ntQuintuplet].Clear();
    lMaterial.NoteValues[ntSeptuplet].Clear();
    lMaterial.Ties = false;
    return lMaterial;
}

/// A melody ends on its longest value, unless that would be its only note.
tNoteValue LastNoteValue(const tMelodyExSetup& aSetup)
{
    const tNoteValueSet lValues = aSetup.GetSelectedNoteValues(ntNormal);
    // The maximum of an empty set is undefined, hence the test before it.
    const tNoteValue lLongest = lValues.IsEmpty() ? nvNotSet : std::ranges::max(lValues);
    // With one bar and whole notes selected, the whole note would fill the melody, so no last
    // value is asked for. One bar with half notes as the longest still ends on a half, and two
    // bars may end on a whole.
    return aSetup.BarCount() == 1 && lLongest == nvWhole ? nvNotSet : lLongest;
}

void WriteMiddleCs(tVoiceStaff& aVoice, int aCount, tNoteValue aValue)
{
    aVoice.Clear();
    aVoice.SetIsPolyphonic(false);
    while (aVoice.Count() < aCount) {
        const tNotePtr lNote = tNote::Create(cMiddleC);
        lNote->SetNoteValue(aValue);
        aVoice.AddMonophonicNote(lNote);
    }
}

} // namespace

void tVGMelodyGenerator::SetExampleMode(bool aValue)
{
    tVGRandomGenerator::SetExampleMode(aValue);
    fRhythmGenerator.SetExampleMode(aValue);
}

void tVGMelodyGenerator::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const auto& lSetup = dynamic_cast<const tMelodyExSetup&>(Setup());
    const tUpdateScope lUpdate(aVoice);
    aVoiceList.SheetParams().Staves().ResetToClef(tCleffSettingV6::csG);
    aVoice.SetHiddenNotes(false);

    GenerateRhythm(aVoice, aVoiceList, lSetup);
    // An empty rhythm ends here, before the scale is built, so the key keeps its mode and no
    // message is given.
    if (aVoice.IsEmpty())
        return;
    const tMelodyScale lScale(lSetup, aVoiceList.Key());
    if (tMelodyComposer(lSetup, lScale).Compose(aVoice)) {
        aVoiceList.Key().CalculateAccidentals(aVoice);
    } else {
        // Replaces the whole rhythm, not just its tones, by one note of a beat.
        WriteMiddleCs(aVoice, 1, aVoiceList.TimeSignature().BeatNoteValue());
        GiveUp(text::NoMelodyPossible);
    }
    aVoiceList.UpdateStavesContentsInfo(true);
    aVoiceList.AutoSetClefOfStaves(lSetup.ToneRangeClef());
}

void tVGMelodyGenerator::GenerateRhythm(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList, const tMelodyExSetup& aSetup)
{
    if (aSetup.GetMelodySource() != tMelodySource::msGeneratedPitchRhythm) {
        // Here the number of notes is the setup's number of tones, and no bars limit it.
        aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        aVoiceList.SetSwingOptions(false, false);
        WriteMiddleCs(aVoice, aSetup.TonesCount(), nvWhole);
        return;
    }
    fRhythmGenerator.SetMaterial(MelodyRhythms(aSetup));
    fRhythmGenerator.SetRequiredLastNoteValue(LastNoteValue(aSetup));
    fRhythmGenerator.GenerateNew(aVoice, aVoiceList);
    // `tRhythmComposer` creates percussive notes. They have to become pitched ones to carry a
    // melody.
    for (const tNotePtr& lNote : aVoice)
        lNote->SetIsPercussive(false);
    aVoice.SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    aVoice.SetStemDirectionSetting(tStemDirectionSetting::sdAutoFromPitch);
}

} // namespace velkora
