// Filling a staff voice with rests, and rewriting spans in the values that the metre asks for.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/metre/NoteInsertList.h"
#include "music/metre/TimeSignature.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tNoteOption;

namespace {

/// What an excerpt removed is kept apart from its own rests, or its edge would move.
bool MergesWith(const tNote& aRest, const tNote& aNext)
{
    // Both rests must lie in the same bar, so a merged run does not cross a bar line, and a tuplet
    // rest does not join one.
    return aRest.IsARestNonTuplet() && aNext.IsARestNonTuplet() && aRest.BarNum() == aNext.BarNum()
           && aRest.GetOption(opRemoved) == aNext.GetOption(opRemoved);
}

} // namespace

tNotePtr tVoiceStaff::CreateRest(tNoteValue aNoteValue, tNoteType aNoteType, tNoteOptions aNoteOptions) const
{
    // The rest comes back loose, without a position and outside the voice; CreateRests places it
    // and the callers insert it.
    tNotePtr lRest = tNote::Create();
    lRest->SetRhythmProperties(aNoteValue, aNoteType, true);
    // The options are added to those the new note already has, not put in their place.
    lRest->SetOptions(lRest->Options() | aNoteOptions);
    lRest->SetLastInBlockChord(fStaffBlockChords);
    return lRest;
}

// Splits the span into the values that tNoteInsertList gives for this time signature. The start
// counts as well as the length, because the list is built from both ends of the span.
std::vector<tNotePtr> tVoiceStaff::CreateRests(int aStartPosition, int aTicks, tNoteOptions aNoteOptions) const
{
    std::vector<tNotePtr> lRests;
    // A full last bar arrives here with 0 ticks from CompleteLastBarWithRests. It gets an empty
    // result, without the report about an empty list further down.
    if (aTicks <= 0 || BarLength() <= 0)
        return lRests;

    int lPosition = aStartPosition;
    for (const tNoteInsert& lValue : tNoteInsertList(*fTimeSignature, aStartPosition, aStartPosition + aTicks)) {
        tNote& lRest = *lRests.emplace_back(CreateRest(lValue.NoteValue, lValue.NoteType, aNoteOptions));
        SetNoteAbsolutePosition(lRest, lPosition);
        // Each rest starts where the one before it ended: from 960, lengths of 480 and 240 ticks
        // give starts at 960 and 1440.
        lPosition += lRest.Length();
    }
    Check(!lRests.empty(), "_WARNINTERNAL_tVoiceStaff.CreateInsertNoteArrayRests: error empty NoteInsertList");
    return lRests;
}

std::vector<tNotePtr> tVoiceStaff::InsertRests(int aIndex, int aTicks, tNoteOptions aNoteOptions)
{
    // The rests start at the end of the note before the insertion point, or at 0 at the front, so
    // that note must already have its final position and length.
    const int lStart = aIndex == 0 ? 0 : GetNoteEndAbsolutePosition((*this)[aIndex - 1]);
    std::vector<tNotePtr> lRests = CreateRests(lStart, aTicks, aNoteOptions);
    InsertNotes(aIndex, lRests);
    return lRests;
}

void tVoiceStaff::CompleteLastBarWithRests(tNoteOptions aNoteOptions)
{
    // The bar number is read from the last note, so the voice must hold at least one.
    const int lStart = EndOfNotes();
    const int lBarEnd = GetBarNumEndAbsolutePosition(Last()->BarNum());
    InsertNotes(Count(), CreateRests(lStart, lBarEnd - lStart, aNoteOptions));
}

void tVoiceStaff::AddBarsWithRests(int aCount, tNoteOptions aNoteOptions)
{
    // Adds a length, not a bar number: if the notes end halfway through a bar, the new rests end
    // halfway through a bar too. A count of 0 adds nothing.
    InsertNotes(Count(), CreateRests(EndOfNotes(), aCount * BarLength(), aNoteOptions));
}

// Walks the voice in runs of rests that may merge, stretches the first rest of a run over the
// whole of it and deletes the others. A bar number of -1 goes on to the end of the voice, and a
// start index of -1 begins at the first note of the bar.
void tVoiceStaff::ReduceRestNotes(int aBarNum, int aStartIndex)
{
    const tUpdateScope lUpdate(*this);
    int lIndex = aStartIndex == -1 ? NotesOfBars(aBarNum, -1).First : aStartIndex;
    while (HasIndex(lIndex) && (aBarNum == -1 || (*this)[lIndex].BarNum() == aBarNum)) {
        int lLast = lIndex;
        while (HasIndex(lLast + 1) && MergesWith((*this)[lLast], (*this)[lLast + 1]))
            ++lLast;

        // The old rests go only when the new ones are there, so that a span which cannot be written loses nothing.
        const int lOthers = lLast - lIndex;
        // A rest that stands alone yields 0 and is stepped over unchanged, as is a run for which
        // AdjustNoteEndPosition found no values.
        const int lNewRests = lOthers == 0 ? 0 : AdjustNoteEndPosition(lIndex, GetNoteEndAbsolutePosition(lLast), true);
        if (lNewRests == 0) {
            lIndex = lLast + 1;
        } else {
            // Rests 3 to 6 that become two values: one rest is inserted at 4, which pushes the old
            // ones to 5, 6 and 7. The index moves to 5, three notes go, and the walk resumes at
            // the note that followed the run.
            lIndex += lNewRests;
            DeleteRange(lIndex, lOthers);
        }
    }
}

// Answers how many notes now cover the span from the note's start to the new end: 1 if the note
// was left as it is, 0 if no values could be written. ReduceRestNotes relies on the 0 to keep its
// old rests.
int tVoiceStaff::AdjustNoteEndPosition(int aIndex, int aNewEndPosition, bool aExtendNoteValueAllowed)
{
    tNote& lNote = (*this)[aIndex];
    const int lEnd = GetNoteEndAbsolutePosition(lNote);
    // A forbidden extension is reported and the note keeps its length, which also counts as one
    // note.
    if (lEnd == aNewEndPosition
        || !Check(aExtendNoteValueAllowed || lEnd > aNewEndPosition,
                  "_WARNINTERNAL_tVoiceStaff.AdjustNoteEndPosition: extending not allowed and %d <= %d", lEnd,
                  aNewEndPosition))
        return 1;
    if (!fTimeSignature)
        return 0;

    const tNoteInsertList lValues(*fTimeSignature, GetNoteAbsolutePosition(lNote), aNewEndPosition);
    if (!Check(lValues.Count() > 0, "_WARNINTERNAL_tVoiceStaff.AdjustNoteEndPosition: error empty NoteInsertList"))
        return 0;

    const tUpdateScope lUpdate(*this);
    // The first value goes to the note itself, so that its identity and its links stay; the
    // further values become new notes behind it.
    lNote.SetRhythmProperties(lValues[0].NoteValue, lValues[0].NoteType, lNote.IsARest());
    // Each part is copied from the part before it. With three values at index 4, note 4 yields 5
    // and 5 yields 6, so that the ties form one chain.
    for (int lPart = 1; lPart < lValues.Count(); ++lPart)
        InsertAdditionalTiedNote(aIndex + lPart - 1, lValues[lPart].NoteValue, lValues[lPart].NoteType);
    return lValues.Count();
}

void tVoiceStaff::ConvertRestNotesToPickupRests(int aStartBarNum, int aEndBarNum)
{
    const tNoteIndexRange lNotes = NotesOfBars(aStartBarNum, aEndBarNum);
    // An empty voice returns quietly, whereas bars without notes in a voice that has some are
    // reported.
    if (IsEmpty()
        || !Check(!lNotes.IsEmpty(),
                  "_WARNINTERNAL_tVoiceStaff.ConvertRestNotesToPickupRests: error StartNote:%d <> EndNote:%d",
                  lNotes.First, lNotes.Last))
        return;

    const tUpdateScope lUpdate(*this);
    // Stops at the first note or tuplet rest, so rests later in the bars are not marked.
    for (int lIndex = lNotes.First; lIndex <= lNotes.Last && (*this)[lIndex].IsARestNonTuplet(); ++lIndex)
        (*this)[lIndex].SetOption(opPickupRest, true);
}

int tVoiceStaff::GetNumberOfLeadingRests(int aStartBarNum, int aEndBarNum, bool aRequirePermanent) const
{
    const tNoteIndexRange lNotes = NotesOfBars(aStartBarNum, aEndBarNum);
    if (IsEmpty()
        || !Check(!lNotes.IsEmpty(),
                  "_WARNINTERNAL_tVoiceStaff.GetNumberOfLeadingRests: error StartNote:%d <> EndNote:%d", lNotes.First,
                  lNotes.Last))
        return 0;

    // The result is a place within the range, not an index in the voice, and so it is the count
    // itself: in notes 4 to 7 with the first other note at 6 it is 2.
    const int lFirstOther = IndexWhere(lNotes.Indexes(), [&](int aIndex) {
        return !(*this)[aIndex].IsARest() || (aRequirePermanent && !(*this)[aIndex].Permanent());
    });
    return lFirstOther < 0 ? lNotes.Count() : lFirstOther;
}

int tVoiceStaff::GetLeadingBarsWithRests() const
{
    const int lRests = GetNumberOfLeadingRests();
    // Without this exit the end index below would be -1, which GetTotalDuration takes as the last
    // note, and the whole voice would be counted.
    if (lRests == 0)
        return 0;
    const int lBarLength = BarLength();
    if (!Check(lBarLength > 0, "_WARNINTERNAL_tVoiceStaff.GetLeadingBarsWithRests: BarLength:%d", lBarLength))
        return 0;
    // The division drops a bar that is only partly rests: 4800 ticks in bars of 1920 give 2.
    return GetTotalDuration(0, lRests - 1) / lBarLength;
}

} // namespace velkora
