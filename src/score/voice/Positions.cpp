// Where the notes of a staff voice stand.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {

namespace {

// Translates between the bar number and position in bar that each note stores and a single
// absolute position counted from the start of the voice. BarLength() is the factor between the
// two, so absolute positions mean something only with a valid time signature. The overloads that
// take an index check it first: getters then answer -1 or a default position, setters do nothing.
// SetAbsolutePositions() lays the whole voice out anew in list order.
bool CheckBarLength(int aBarLength)
{
    return Check(aBarLength > 0, "_WARNINTERNAL_tVoiceStaff.SetNoteAbsolutePosition: BarLength:%d", aBarLength);
}

} // namespace

tNotePosition tVoiceStaff::GetNotePosition(const tNote& aNote) const
{
    return {aNote.BarNum(), aNote.PositionInBar()};
}

tNotePosition tVoiceStaff::GetNotePosition(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNotePosition") ? GetNotePosition((*this)[aIndex]) : tNotePosition();
}

tNotePosition tVoiceStaff::GetNoteEndPosition(const tNote& aNote) const
{
    // The end isn't carried into the next bar: a note in bar 1 at 72 with length 48 ends at {1,
    // 120}, even if a bar is 96 long.
    return {aNote.BarNum(), GetNoteEndPositionInBar(aNote)};
}

tNotePosition tVoiceStaff::GetNoteEndPosition(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteEndPosition") ? GetNoteEndPosition((*this)[aIndex]) : tNotePosition();
}

int tVoiceStaff::GetNoteBarNum(const tNote& aNote) const
{
    return aNote.BarNum();
}

int tVoiceStaff::GetNoteBarNum(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteBarNum") ? GetNoteBarNum((*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNotePositionInBar(const tNote& aNote) const
{
    return aNote.PositionInBar();
}

int tVoiceStaff::GetNotePositionInBar(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNotePositionInBar") ? GetNotePositionInBar((*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteEndPositionInBar(const tNote& aNote) const
{
    return aNote.PositionInBar() + aNote.Length();
}

int tVoiceStaff::GetNoteEndPositionInBar(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteEndPositionInBar") ? GetNoteEndPositionInBar((*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteAbsolutePosition(const tNote& aNote) const
{
    const int lBarLength = BarLength();
    // Bar 2, position 24 with a bar of 96 gives 216. Without a usable bar length the answer is 0,
    // which can't be told from the start of the voice.
    return CheckBarLength(lBarLength) ? aNote.BarNum() * lBarLength + aNote.PositionInBar() : 0;
}

int tVoiceStaff::GetNoteAbsolutePosition(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteAbsolutePosition") ? GetNoteAbsolutePosition((*this)[aIndex]) : -1;
}

int tVoiceStaff::GetNoteEndAbsolutePosition(const tNote& aNote) const
{
    return GetNoteAbsolutePosition(aNote) + aNote.Length();
}

int tVoiceStaff::GetNoteEndAbsolutePosition(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteEndAbsolutePosition") ? GetNoteEndAbsolutePosition((*this)[aIndex])
                                                                        : -1;
}

int tVoiceStaff::GetNotePlayedOffset(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNotePlayedOffset") ? (*this)[aIndex].PlayedOffset() : -1;
}

int tVoiceStaff::GetNoteAbsolutePlayedPosition(const tNote& aNote) const
{
    // The offset shifts only when the note is played; its written position stays as it is.
    return GetNoteAbsolutePosition(aNote) + aNote.PlayedOffset();
}

int tVoiceStaff::GetNoteAbsolutePlayedPosition(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteAbsolutePlayedPosition")
               ? GetNoteAbsolutePlayedPosition((*this)[aIndex])
               : -1;
}

int tVoiceStaff::GetNoteTotalLength(const tNote& aNote) const
{
    int lLength = aNote.Length();
    // Follows ties forward only. For tied lengths 24, 48 and 24 the first note gives 96 and the
    // second 72, so start from the head of the chain for the full duration.
    for (tNotePtr lNext = aNote.NoteLinks().TiedNextNote(); lNext; lNext = lNext->NoteLinks().TiedNextNote())
        lLength += lNext->Length();
    return lLength;
}

int tVoiceStaff::GetNoteTotalLength(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteTotalLength") ? GetNoteTotalLength((*this)[aIndex]) : -1;
}

int tVoiceStaff::GetPositionAfterNote(const tNote& aNote) const
{
    // Notes of a block chord share one start, and only the one marked as last moves time on: three
    // notes of length 96 at 0 answer 0, 0 and 96.
    const bool lChordGoesOn = fStaffBlockChords && !aNote.LastInBlockChord();
    return lChordGoesOn ? GetNoteAbsolutePosition(aNote) : GetNoteEndAbsolutePosition(aNote);
}

void tVoiceStaff::SetNotePosition(int aIndex, const tNotePosition& aPosition)
{
    // The position is rebuilt from its bar number and position in bar alone.
    if (CheckIndex(aIndex, "tVoiceStaff.SetNotePosition"))
        (*this)[aIndex].SetPosition({aPosition.BarNum(), aPosition.PositionInBar()});
}

void tVoiceStaff::SetNoteBarNum(int aIndex, int aBarNum)
{
    if (CheckIndex(aIndex, "tVoiceStaff.SetNoteBarNum"))
        (*this)[aIndex].SetBarNum(aBarNum);
}

void tVoiceStaff::SetNotePositionInBar(int aIndex, int aPositionInBar)
{
    if (CheckIndex(aIndex, "tVoiceStaff.SetNotePositionInBar"))
        (*this)[aIndex].SetPositionInBar(aPositionInBar);
}

void tVoiceStaff::SetNotePlayedOffset(int aIndex, int aOffset)
{
    if (CheckIndex(aIndex, "tVoiceStaff.SetNotePlayedOffset"))
        (*this)[aIndex].SetPlayedOffset(aOffset);
}

void tVoiceStaff::SetNoteAbsolutePosition(int aIndex, int aPosition)
{
    if (CheckIndex(aIndex, "tVoiceStaff.SetNoteAbsolutePosition"))
        SetNoteAbsolutePosition((*this)[aIndex], aPosition);
}

// Changes the note passed in, not the voice, so it also serves notes that haven't been added yet,
// as in AddVoice() and AddMonophonicNote().
void tVoiceStaff::SetNoteAbsolutePosition(tNote& aNote, int aPosition) const
{
    const int lBarLength = BarLength();
    // With a bar of 96, 216 becomes bar 2, position 24. The position must not be negative: integer
    // division truncates towards zero, so -24 would give bar 0, position -24. The check above also
    // keeps a bar length of 0 out of the division.
    if (CheckBarLength(lBarLength))
        aNote.SetPosition({aPosition / lBarLength, aPosition % lBarLength});
}

void tVoiceStaff::SetAbsolutePositions()
{
    int lPosition = 0;
    for (const tNotePtr& lNote : *this) {
        // The note must be placed before the next position is read from it. Former positions are
        // overwritten, so overlaps and gaps vanish, while the notes of a block chord stay
        // together.
        SetNoteAbsolutePosition(*lNote, lPosition);
        lPosition = GetPositionAfterNote(*lNote);
    }
}

void tVoiceStaff::UpdatedPlayedPosition(int aTempoQPM)
{
    // Each time is converted from the absolute position and not added to the previous one, so
    // rounding errors don't build up. The stored times hold for this tempo and these positions;
    // after a change to either, this has to run again.
    for (const tNotePtr& lNote : *this)
        lNote->SetPlayedPositionTime(Round(TicksToMilliseconds(GetNoteAbsolutePlayedPosition(*lNote), aTempoQPM)));
}

} // namespace velkora
