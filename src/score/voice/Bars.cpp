// The bars of a staff voice, and how full they are.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "music/metre/TimeSignature.h"

namespace velkora {

// Measures a staff voice against its time signature: how many bars it spans, how much time a bar
// has left, and whether the notes fill their bars. BarLength() supplies the bar size for the
// free-time sums and yields 0 while no time signature is assigned. Free time is found by adding up
// lengths when notes follow one another, and from the furthest note end when they may overlap.
int tVoiceStaff::BarCount() const
{
    // Trusts list order: the last note must stand in the highest bar. Bar numbers start at 0, so a
    // last note in bar 3 means 4 bars.
    return IsEmpty() ? 0 : (*this)[Count() - 1].BarNum() + 1;
}

int tVoiceStaff::BarLength() const
{
    if (!Check(fTimeSignature, "_WARNINTERNAL_tVoiceStaff.GetBarLength: TimeSignature not assigned"))
        return 0;
    return fTimeSignature->BarLength();
}

int tVoiceStaff::GetBarTimeLeft(int aBarNum, tNotesFilterOut aFilter) const
{
    if (fIsPolyphonic)
        return GetBarTimeLeftPolyphonic(aBarNum, aFilter);
    return GetBarTimeLeft(NotesOfBars(aBarNum, aBarNum), aFilter);
}

int tVoiceStaff::GetBarTimeLeft(tNoteIndexRange aNotes, tNotesFilterOut aFilter) const
{
    Check(!fIsPolyphonic, "_WARNINTERNAL_tVoiceStaff.GetBarTimeLeft: Polyphonic not supported");
    // Goes below zero when the notes overfill the bar: lengths 60 and 48 in a bar of 96 leave -12.
    // Filtered notes count as free time.
    int lTimeLeft = BarLength();
    for (const int lIndex : aNotes.Indexes())
        if (!IsFilteredOut((*this)[lIndex], aFilter))
            lTimeLeft -= (*this)[lIndex].Length();
    return lTimeLeft;
}

int tVoiceStaff::GetBarTimeLeftPolyphonic(int aBarNum, tNotesFilterOut aFilter) const
{
    Check(aFilter == tNotesFilterOut::nfoOff, "_WARNINTERNAL_tVoiceStaff.GetBarTimeLeftPolyphonic: Filter <> nfoOff");
    // Lengths of overlapping notes can't be added up. Notes at 0 to 48 and 24 to 72 in a bar of 96
    // leave 24; gaps before the furthest end don't count as free.
    int lEnd = 0;
    for (const tNotePtr& lNote : *this)
        if (lNote->BarNum() == aBarNum)
            lEnd = std::max(lEnd, GetNoteEndPositionInBar(*lNote));
    return BarLength() - lEnd;
}

// Where notes overlap, the last one need not be the one that ends last.
int tVoiceStaff::EndOfNotes() const
{
    int lEnd = 0;
    for (const tNotePtr& lNote : *this)
        lEnd = std::max(lEnd, GetNoteEndAbsolutePosition(*lNote));
    return lEnd;
}

bool tVoiceStaff::IsLastBarComplete() const
{
    return IsEmpty() || EndOfNotes() >= VoiceEndAbsolutePosition();
}

bool tVoiceStaff::ConformsToTimeSignature() const
{
    if (!HasRhythm())
        return true;
    const int lBarLength = BarLength();
    int lFilled = 0;
    for (const tNotePtr& lNote : *this) {
        lFilled += lNote->Length();
        if (lFilled > lBarLength)
            return false;
        // With a bar of 96, lengths 48, 48, 96 come back to 0 twice and conform, while 72 then 48
        // reaches 120 and fails, because that note would cross the bar line. Only lengths and list
        // order matter here, not stored positions.
        lFilled %= lBarLength;
    }
    return lFilled == 0;
}

bool tVoiceStaff::HasPickupBar() const
{
    const int lIndex = GetFirstNonRestIndex();
    // A voice without a sounding note, or without a time signature, has no pickup.
    return lIndex >= 0 && fTimeSignature
           && fTimeSignature->GetEmptySpaceInBar(GetNotePositionInBar(lIndex)) <= fTimeSignature->BeatLength();
}

} // namespace velkora
