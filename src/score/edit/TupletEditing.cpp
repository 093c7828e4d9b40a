// A tuplet in an editable voice is always whole: rests hold the places that are not written yet.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"

namespace velkora {

// Finds, tests and builds tuplets from the place, counted from 1, that a tuplet note stores. The
// start is found by stepping back: place 3 at index 6 gives 6 - 3 + 1 = 4, which must be a first
// note whose tuplet reaches index 6. Otherwise the answer is -1 after a report, and `TupletAt`
// treats the note as standing alone. Insertion and removal use these ranges to replace or merge
// tuplets whole.
int tVoiceEdit::GetTupletStartIndex(int aIndex) const
{
    const tNote& lNote = (*this)[aIndex];
    if (!Check(lNote.GetIsTuplet(), "_WARNINTERNAL_tVoiceEdit.GetTupletStartIndex: Error not a tuplet note Index:%d ",
               aIndex))
        return -1;

    const int lStart = aIndex - lNote.PosInTuplet() + 1;
    const bool lFound =
        HasIndex(lStart) && (*this)[lStart].GetIsTupletFirstNote() && TupletFrom(lStart).Contains(aIndex);
    Check(lFound, "_WARNINTERNAL_tVoiceEdit.GetTupletStartIndex: Error expected start index not tuplet note Index:%d ",
          aIndex);
    return lFound ? lStart : -1;
}

tNoteIndexRange tVoiceEdit::TupletAt(int aIndex) const
{
    const int lStart = (*this)[aIndex].GetIsTuplet() ? GetTupletStartIndex(aIndex) : -1;
    return lStart < 0 ? tNoteIndexRange{aIndex, aIndex} : TupletFrom(lStart);
}

bool tVoiceEdit::IsTupletFilteredOut(tNoteIndexRange aTuplet, tNotesFilterOut aFilter, int aExceptIndex) const
{
    return std::ranges::all_of(aTuplet.Indexes(), [&](int aIndex) {
        return aIndex == aExceptIndex || IsFilteredOut((*this)[aIndex], aFilter);
    });
}

bool tVoiceEdit::IsSingleTupletNote(int aIndex) const
{
    // The mode decides which rests still count as unwritten places. The note at `aIndex` itself is
    // left out of the test.
    const tNotesFilterOut lUnwritten =
        NewNotationInputMode() ? tNotesFilterOut::nfoRest : tNotesFilterOut::nfoGrayedRest;
    return CheckIndex(aIndex, "tVoiceEdit.IsSingleTupletNote") && (*this)[aIndex].GetIsTuplet()
           && IsTupletFilteredOut(TupletAt(aIndex), lUnwritten, aIndex);
}

bool tVoiceEdit::IsSingleTupletNote(const tNote& aNote) const
{
    const int lIndex = IndexOf(&aNote);
    // A note outside the voice has no neighbours to look at, so being a tuplet note is enough.
    return lIndex < 0 ? aNote.GetIsTuplet() : IsSingleTupletNote(lIndex);
}

/// The note at the start of a new tuplet, or alone when it is of a plain value.
tNoteArray tVoiceEdit::CreateInsertNoteArrayTuplet(int aIndex, const tNotePtr& aNote) const
{
    // Overwrites the place that the caller's note had. At index 4 with a tuplet length of 3, rests
    // with places 2 and 3 follow at 5 and 6.
    aNote->SetPosInTuplet(aNote->GetIsTuplet() ? 1 : -1);
    tNoteArray lNotes;
    lNotes.AddItem(aIndex, aNote);
    for (int lPosInTuplet = 2; lPosInTuplet <= aNote->GetTupletLength(); ++lPosInTuplet)
        lNotes.AddItem(aIndex + lPosInTuplet - 1, CreateTupletRest(lPosInTuplet, *aNote));
    return lNotes;
}

tNotePtr tVoiceEdit::CreateTupletRest(int aPosInTuplet, const tNote& aNote) const
{
    tNotePtr lRest = CreateUnlinkedCopy(aNote);
    ConvertNoteToRest(*lRest);
    lRest->SetPosInTuplet(aPosInTuplet);
    return lRest;
}

} // namespace velkora
