// The tuplets of a staff voice.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

void tVoiceStaff::CalculatePosInTuplets()
{
    const tNote* lPrevious = nullptr;
    for (const tNotePtr& lNote : *this) {
        if (lNote->GetIsTuplet()) {
            // Uses the position just given to the previous note, so the notes must be visited in
            // order. Six notes of a triplet type get 1 2 3 1 2 3; a note of another type in
            // between starts the count again.
            const bool lContinues = lPrevious && lPrevious->NoteType() == lNote->NoteType()
                                    && lPrevious->PosInTuplet() < lNote->GetTupletLength();
            lNote->SetPosInTuplet(lContinues ? lPrevious->PosInTuplet() + 1 : 1);
        }
        lPrevious = lNote.get();
    }
}

// Collects members until the tuplet is full. It stops early at the end of the voice, at a note of
// another tuplet length or at the first note of the next tuplet, so an unfinished tuplet gives a
// shorter range.
tNoteIndexRange tVoiceStaff::TupletFrom(int aFirstIndex) const
{
    const int lSize = (*this)[aFirstIndex].GetTupletLength();
    const auto lIsMember = [&](int aIndex) {
        return HasIndex(aIndex) && (*this)[aIndex].GetTupletLength() == lSize
               && !(*this)[aIndex].GetIsTupletFirstNote();
    };
    tNoteIndexRange lTuplet{aFirstIndex, aFirstIndex};
    while (lTuplet.Count() < lSize && lIsMember(lTuplet.Last + 1))
        ++lTuplet.Last;
    return lTuplet;
}

bool tVoiceStaff::IsTupletEmptyOrGrayed(int aIndex, bool aEmpty) const
{
    const int lPosInTuplet = (*this)[aIndex].PosInTuplet();
    // A wrong start is reported, but the test still runs from that note.
    Check(lPosInTuplet == 1,
          "_WARNINTERNAL_tVoiceStaff.IsTupletEmptyOrGrayed: Index:%d Check IsEmpty:%d PosInTuplet:%d <> 1", aIndex,
          aEmpty, lPosInTuplet);
    return std::ranges::all_of(TupletFrom(aIndex).Indexes(), [&](int aMember) {
        const tNote& lNote = (*this)[aMember];
        return aEmpty ? lNote.IsGrayedRest() || lNote.GetOption(tNoteOption::opRemoved) : lNote.IsGrayed();
    });
}

tNoteValue tVoiceStaff::GetTupletNoteValue(int aIndex) const
{
    const tNote& lNote = (*this)[aIndex];
    // A combined length that matches no note value ends as nvNotSet, just like a note outside a
    // tuplet.
    const auto lWhole = lNote.GetIsTuplet() ? TicksToNoteValueAndType(lNote.LengthCombined()) : std::nullopt;
    return lWhole ? lWhole->Value : tNoteValue::nvNotSet;
}

void tVoiceStaff::ConvertEmptyTupletToRest(int aIndex)
{
    if (!Check(!fIsPolyphonic, "_WARNINTERNAL_tVoiceStaff.ConvertEmptyTupletToRest: Polyphonic not supported")
        || !Check(IsTupletEmpty(aIndex), "_WARNINTERNAL_tVoiceStaff.ConvertEmptyTupletToRest: Tuplet not empty"))
        return;

    tNote& lFirst = (*this)[aIndex];
    const tNoteIndexRange lTuplet = TupletFrom(aIndex);
    const tNoteValue lValue = GetTupletNoteValue(aIndex);
    // The members must also add up to the full length, or an unfinished tuplet would grow when
    // replaced and push against what follows.
    if (lValue == tNoteValue::nvNotSet || GetTotalDuration(lTuplet.First, lTuplet.Last) != lFirst.LengthCombined())
        return; // No single rest is as long.

    const tUpdateScope lUpdate(*this);
    // The first note stays and becomes the rest, which keeps the reference to it valid; just the
    // members behind it are deleted.
    DeleteRange(aIndex + 1, lTuplet.Count() - 1);
    lFirst.SetRhythmProperties(lValue, tNoteType::ntNormal, true);
    lFirst.SetPosInTuplet(-1);
}

} // namespace velkora
