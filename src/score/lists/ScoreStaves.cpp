// The staves of a score, and what stands on them.

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "music/labels/Label.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListStaff.h"

#include <map>

namespace velkora {
namespace {

using enum tClefType;
using enum tStaveGroupType;
using enum tVoiceMidiProfile;

// Stave indexes from this size upwards do not fit in a tStaveIndexSet, so they are tested against
// it before use.
constexpr int cStaveSetSize = tStaveIndexSet().size();
constexpr int cNoStem = -1;

// These values mean that nothing has been recorded yet: 0 for a tone and cNoStem for stem room.
// The functions below test for them, so they must change together.
constexpr tStaveContent cEmptyStave{.HighestNotationMidiTone = 0,
                                    .LowestNotationMidiTone = 0,
                                    .HighestNotationToneStemUp = cNoStem,
                                    .LowestNotationToneStemDown = cNoStem,
                                    .FirstNotationMidiTone = 0};

void RecordFirstTone(tStaveContent& aStave, const tNote& aNote)
{
    // The highest tone wins when several notes stand at the start, and the accidental goes with
    // it. For 60 and 67 the stave keeps 67 and whether that note has an accidental. Of two equal
    // tones the first one stays.
    if (aNote.NotationMidiTone() <= aStave.FirstNotationMidiTone)
        return;
    aStave.FirstNotationMidiTone = aNote.NotationMidiTone();
    aStave.FirstNotationMidiToneHasAccidental = aNote.AbsoluteAccidental().Code() != cNoAccidental;
}

void RecordRange(tStaveContent& aStave, const tNote& aNote)
{
    const int lTone = aNote.NotationMidiTone();
    aStave.HighestNotationMidiTone = std::max(aStave.HighestNotationMidiTone, lTone);
    // Zero means no note so far, so the first tone is taken whatever its height. Without that test
    // the lowest tone would stay at 0.
    if (aStave.LowestNotationMidiTone <= 0 || lTone < aStave.LowestNotationMidiTone)
        aStave.LowestNotationMidiTone = lTone;

    // Room for a stem is kept above every note, and below every note once a stem points down.
    aStave.HighestNotationToneStemUp = aStave.HighestNotationMidiTone;
    // A stem down on 72 sets this to 72, and a later note on 64 lowers it to 64 whichever way its
    // own stem points.
    int& lDown = aStave.LowestNotationToneStemDown;
    if (lDown == cNoStem ? aNote.StemDirection() == tStemDirection::sdDown : lTone < lDown)
        lDown = lTone;
}

void RecordMarks(tStaveContent& aStave, const tNote& aNote)
{
    // Marks are only ever added, since several voices may share the stave. They are cleared once,
    // before the first voice is recorded.
    aStave.HasTuplets |= aNote.GetIsTuplet();
    aStave.HasSymbols |= aNote.Evaluation() != tNoteEvaluation::neNotEvaluated;
    if (const tLabelNote* lLabel = aNote.NoteLabel())
        (lLabel->BelowNote() ? aStave.HasLabelsBelow : aStave.HasLabelsAbove) = true;
}

void RecordVoice(const tSystem& aStaves, tVoiceStaff& aVoice)
{
    // The loop below reads the stave of each note, so the notes must be assigned to their staves
    // first.
    aVoice.CalculateNotesStave(aStaves);
    if (!aStaves.HasIndex(aVoice.StaffDestStave()))
        return;
    tStaveContent& lOwnStave = aStaves[aVoice.StaffDestStave()];
    const bool lIsRhythm = aVoice.MidiProfile() == vmpClap;
    lOwnStave.HasRhythmVoices |= lIsRhythm;
    lOwnStave.HasSymbols |= aVoice.Visible() && aVoice.Count() > 1 && aVoice.StaffToneSteps();
    // Room for the input cursor.
    lOwnStave.HasLabelsBelow |=
        dynamic_cast<const tVoiceEdit*>(&aVoice) && aVoice.StaffDestStave() == aStaves.Count() - 1;

    for (const tNotePtr& lNote : aVoice) {
        // This changes the note itself, not just the record of the stave, and comes before the
        // tone is tested below.
        if (lIsRhythm)
            lNote->SetTone(cNoTone);
        if (!aStaves.HasIndex(lNote->DestStave()))
            continue;
        // In a grand staff a note may stand on another stave than the voice's own, so the stave is
        // looked up for each note.
        tStaveContent& lStave = aStaves[lNote->DestStave()];
        RecordMarks(lStave, *lNote);
        // Notes without a tone still leave their marks, but must not pull the range down.
        if (lNote->Tone() <= 0)
            continue;
        RecordRange(lStave, *lNote);
        if (lNote->Position().IsStart())
            RecordFirstTone(lStave, *lNote);
    }
}

void RecordLeadSheet(const tSystem& aStaves, const tVoiceStaff& aVoice)
{
    if (Check(aStaves.HasIndex(aVoice.StaffDestStave()),
              "_WARNINTERNAL_tVoiceStaff.UpdateStavesContentsInfo: warning LeadSheetVoice.StaffDestStave:%d Count:%d",
              aVoice.StaffDestStave(), aStaves.Count()))
        aStaves[aVoice.StaffDestStave()].HasLeadSheetChords = true;
}

/// The lower half of the stave's own grand staff stays, since it would take the upper half with it.
void RemoveStavesBelow(tSystem& aStaves, int aStaveIndex)
{
    // A stave that begins a grand staff keeps the one after it. For index 2 that means staves up
    // to 3 remain; otherwise 2 is the last.
    const bool lHasLowerHalf = aStaves.HasIndex(aStaveIndex) && aStaves[aStaveIndex].GroupType() == sgtGrandStaffBegin;
    const int lLastKept = aStaveIndex + (lHasLowerHalf ? 1 : 0);
    // Working from the back leaves the lower indexes valid. The index is tested again each time
    // because removing one stave may take its other half along.
    for (int lIndex = aStaves.Count() - 1; lIndex > lLastKept; --lIndex)
        if (aStaves.HasIndex(lIndex))
            aStaves.RemoveStave(lIndex);
}

} // namespace

tStaveIndexSet tVoiceListStaff::GetStavesUsed() const
{
    tStaveIndexSet lUsed;
    // Only visible voices count. A voice without a stave has a negative index, which must not
    // reach the set.
    for (const auto& lVoice : VisibleItems())
        if (const int lStave = lVoice->StaffDestStave(); lStave >= 0 && lStave < cStaveSetSize)
            lUsed.set(lStave);
    return lUsed;
}

void tVoiceListStaff::CreateStavesInUse(const tSystem& aStaves, tStaveIndexSet aStavesUsed)
{
    // The template may be this score's own staves.
    tSystem lTemplate;
    lTemplate.Assign(aStaves);

    tSystem& lStaves = fSheetParams.Staves();
    lStaves.Clear();
    // Maps old indexes to new ones, as unused staves close up: if 0 and 2 are in use, they become
    // 0 and 1. Looking up an index that was not taken over gives 0, so such a voice goes to the
    // first stave.
    std::map<int, int> lNewIndexes;
    // Limited to the size of the set as well, because reading past its end is undefined.
    for (int lIndex = 0; lIndex < std::min(lTemplate.Count(), cStaveSetSize); ++lIndex) {
        if (!aStavesUsed[lIndex])
            continue;
        const tStave& lSource = lTemplate[lIndex];
        const int lNewIndex = lStaves.AddStave(lSource.ClefType(), lSource.GroupType());
        lStaves[lNewIndex].SetDynamicsLines(lSource.DynamicsLines());
        lNewIndexes[lIndex] = lNewIndex;
        // The other half of a grand staff comes along even if no voice uses it. The loop reaches
        // the next index right after this, so marking it now is enough; the set is a copy, and the
        // caller's own does not change.
        if (lSource.GroupType() == sgtGrandStaffBegin && lIndex + 1 < cStaveSetSize)
            aStavesUsed.set(lIndex + 1);
    }
    // From the back, so that a harmony voice is moved before its chord voice takes it along.
    for (int lIndex = Count() - 1; lIndex >= 0; --lIndex)
        Voice(lIndex).SetStaffDestStave(lNewIndexes[Voice(lIndex).StaffDestStave()]);
}

// A negative aLockStave offers the vocal range clef to every stave outside a grand staff. With
// aLockStave 1 only stave 1 is offered it, and the others are passed ctNoClef.
void tVoiceListStaff::AutoSetClefOfStaves(tClefType aVocalRangeClef, int aLockStave)
{
    const tSystem& lStaves = fSheetParams.Staves();
    for (int lIndex = 0; lIndex < lStaves.Count(); ++lIndex)
        if (!lStaves[lIndex].IsPartOfGrandStaff())
            lStaves[lIndex].AutoSetClef(aLockStave < 0 || aLockStave == lIndex ? aVocalRangeClef : ctNoClef);
}

void tVoiceListStaff::UpdateStavesContentsInfo(bool aIncludeInvisibleVoices)
{
    const tSystem& lStaves = fSheetParams.Staves();
    if (lStaves.Count() == 0)
        return;
    Guarded("tVoiceStaff.UpdateStavesContentsInfo", [&](int& aStep) {
        // The cast limits the assignment to the recorded contents, so clef and group type stay.
        // Without this reset, ranges and marks of an earlier run would linger, as recording only
        // widens them.
        for (const auto& lStave : lStaves)
            static_cast<tStaveContent&>(*lStave) = cEmptyStave;
        ++aStep;
        for (const auto& lVoice : *this)
            if (lVoice->IncludeInStaffRangeCalculations() && (aIncludeInvisibleVoices || lVoice->Visible()))
                RecordVoice(lStaves, *lVoice);
        ++aStep;
        if (const tVoiceStaffPtr lLeadSheet = LeadSheetVoice())
            RecordLeadSheet(lStaves, *lLeadSheet);
    });
}

void tVoiceListStaff::SetAllAutoCalcNotesStave(bool aAutoCalcEnabled)
{
    for (const auto& lVoice : *this)
        lVoice->SetAutoCalculateNotesStave(aAutoCalcEnabled);
}

void tVoiceListStaff::ConvertToPercussive(const tStaffVoiceArray& aVoices)
{
    // Stems first: voices may share a stave, and automatic stems have no place on a percussion line.
    for (const auto& lVoice : aVoices)
        lVoice->SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    for (const auto& lVoice : aVoices) {
        // A voice may have no stave; its profile and notes are converted all the same.
        if (tStave* lStave = lVoice->GetStave())
            lStave->SetClefType(ctPercussionLine);
        lVoice->SetMidiProfile(vmpClap);
        for (const tNotePtr& lNote : *lVoice)
            lNote->SetIsPercussive(true);
    }
}

void tVoiceListStaff::ConvertToPitchOnly()
{
    // The selection goes first, because the index would point at another voice or past the end
    // once voices are deleted.
    SetSelectedVoiceIndex(-1);
    // A voice without a stave passes the second test, since there is no clef to ask about.
    const auto lHasTones = [](const tVoiceStaff& aVoice) {
        return !IsChordVoice(aVoice) && !(aVoice.HasStave() && aVoice.IsPercussive());
    };
    const tVoiceStaffPtr lKept = RealVoices().Where(lHasTones).First();
    // Deleting from the back keeps the indexes still to be visited valid. If no voice qualifies,
    // lKept is null and every voice goes.
    for (int lIndex = Count() - 1; lIndex >= 0; --lIndex)
        if (&Voice(lIndex) != lKept.get())
            Delete(lIndex);
    if (!lKept)
        return;

    // The staves are cut only after the other voices have gone, so no remaining voice stands on a
    // stave that is removed.
    RemoveStavesBelow(fSheetParams.Staves(), lKept->StaffDestStave());
    SetSwingOptions(false, false);
    fTimeSignature.SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    lKept->ConvertToPitchOnly();
    UpdateTimeSignatureSettings(false);
}

} // namespace velkora
