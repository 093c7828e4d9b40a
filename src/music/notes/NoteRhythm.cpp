/*
 * Answers questions about a note's value, tuplet place, ties and beams. Ties are not stored here
 * but looked up in fNoteLinks, so tie state follows the links. Beam counts are kept on both sides
 * of a note, and BeamToPrevNote writes the facing sides of two neighbours together.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/notes/Note.h"

namespace velkora {

using enum tStemDirection;

namespace {

// Relies on tNoteValue listing shorter values before longer ones: each step below nvQuarter adds a
// beam.
int BeamsOf(tNoteValue aValue)
{
    return Ordinal(tNoteValue::nvQuarter) - Ordinal(aValue);
}

/// Whether a tuplet group begins or ends between two neighbours.
bool HasTupletBoundary(const tNote& aPrevNote, const tNote& aNote)
{
    if (!aNote.GetIsTuplet())
        return aPrevNote.GetIsTuplet();
    // Positions rise within a group, so 1 then 2 continues it, while 3 then 1 starts a new one.
    return aPrevNote.PosInTuplet() < 0 || aPrevNote.PosInTuplet() >= aNote.PosInTuplet();
}

} // namespace

void tNote::SetRhythmProperties(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest)
{
    fNoteValue = aNoteValue;
    fNoteType = aNoteType;
    fIsARest = aRest;
}

bool tNote::IsNoteTypeEx() const
{
    return fNoteValueEx != NoteValueToEx(fNoteValue) || fNoteTypeEx != NoteTypeToEx(fNoteType);
}

bool tNote::IsAFullBarRest() const
{
    return fNoteTypeEx == tNoteTypeEx::ntxFullBarRest && fNoteValueEx == tNoteValueEx::nvxFullBarRest;
}

bool tNote::GetIsTupletIdenticalType(const tNote& aNote) const
{
    return GetIsTuplet() && fNoteType == aNote.fNoteType && fNoteValue == aNote.fNoteValue;
}

void tNote::SetPosInTuplet(int aValue)
{
    // -1 stands for no position. A value out of range warns but is still stored.
    Check(!GetIsTuplet() || aValue == -1 || InRange(aValue, 1, GetTupletLength()),
          "_WARNINTERNAL_tNote.SetPosInTuplet: %d/%d", aValue, GetTupletLength());
    fPosInTuplet = aValue;
}

bool tNote::IsTied() const
{
    return !fIsARest && (IsTiedBackward() || fNoteLinks.TiedNextNote());
}

bool tNote::IsTiedBackward() const
{
    return fNoteLinks.TiedPrevNote() != nullptr;
}

tStemDirection tNote::TieDirection() const
{
    if (!IsTied())
        return sdNone;
    // A direction set explicitly wins; otherwise the tie curves away from the stem.
    if (fTieDirection == sdUp || fTieDirection == sdDown)
        return fTieDirection;
    return StemDirection() == sdNotSet ? sdNone : GetTieDirection(StemDirection());
}

void tNote::SetTieDirection(tStemDirection aValue)
{
    // A direction given before the tie exists is dropped, so link the notes first.
    fTieDirection = IsTied() ? aValue : sdNone;
}

tStemDirection tNote::GetTieDirection(tStemDirection aValue)
{
    switch (aValue) {
    case sdUp: return sdDown;
    case sdDown: return sdUp;
    default: return aValue;
    }
}

tNotationPlacement tNote::GetTiedPlacement(tStemDirection aValue)
{
    switch (GetTieDirection(aValue)) {
    case sdUp: return tNotationPlacement::npAbove;
    case sdDown: return tNotationPlacement::npBelow;
    default: return tNotationPlacement::npNone;
    }
}

void tNote::ClearTied(bool aNoteDestroyed)
{
    fNoteLinks.SetTiedNotePrev(nullptr, true, aNoteDestroyed);
    // The forward tie goes only when the note is destroyed; otherwise clearing affects just the
    // tie from the previous note.
    if (aNoteDestroyed && fNoteLinks.TiedNextNote())
        fNoteLinks.SetTiedNoteNext(nullptr, true, aNoteDestroyed);
}

bool tNote::IsBeamable(bool aIncludeRests) const
{
    return InRange(fNoteValue, tNoteValue::nv32nd, tNoteValue::nvEighth) && (aIncludeRests || !fIsARest);
}

void tNote::BeamToPrevNote(tNote* aPrevNote, bool aSplitSubGroup)
{
    if (!aPrevNote) {
        SetIsBeamed(false);
        return;
    }
    const bool lSingleBeam = aSplitSubGroup || HasTupletBoundary(*aPrevNote, *this);
    // Neighbours share as many beams as the one with fewer has, so counts of 2 and 1 give 1. A
    // split or tuplet boundary gives 1 without looking at the note values.
    fBeamLeftCount = lSingleBeam ? 1 : std::min(BeamsOf(fNoteValue), BeamsOf(aPrevNote->fNoteValue));
    aPrevNote->fBeamRightCount = fBeamLeftCount;
}

void tNote::SetIsBeamed(bool aValue)
{
    // Passing true warns and changes nothing. Passing false leaves the neighbours' counts as they
    // were.
    if (Check(!aValue, "_WARNINTERNAL_tNote.SetIsBeamed: only supports turning OFF beaming"))
        fBeamLeftCount = fBeamRightCount = 0;
}

} // namespace velkora
