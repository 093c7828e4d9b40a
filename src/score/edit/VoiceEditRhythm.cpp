/*
 * Decides which values may be written at a place in the answer and where the cursor may stand.
 * Questions about space, for a note or a bare value, lead to FitsInBar, which measures free time
 * in one of two ways depending on NewNotationInputMode; tuplets add rules of their own before
 * that. Cursor requests must pass IsSetInputCursorAllowed and are then adjusted. Notify reacts to
 * added and removed notes while automatic calculation is off. Assign, Clear and SetBarCountFixed
 * share fBarCountFixed: Clear reads it, so the other two set it before clearing starts.
 */
#include "score/edit/VoiceEditRhythm.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

// Both parts must match: an eighth and a triplet eighth share the value but not the type, and so
// count as different.
bool HasValue(const tNote& aNote, tNoteValue aNoteValue, tNoteType aNoteType)
{
    return aNote.NoteValue() == aNoteValue && aNote.NoteType() == aNoteType;
}

// A greyed note that is preselected does not count, so MoveCursorToUnwrittenTime stops behind it.
bool IsUnwritten(const tNote& aNote)
{
    return aNote.IsGrayed() && aNote.QuestionRelation() != tQuestionRelation::qrPreselected;
}

} // namespace

tVoiceEditRhythm::tVoiceEditRhythm(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceEdit(aVoiceRole, aVoiceName)
{
    AllowedTools().NoteValues = tNoteValueSet::Range(tNoteValue::nv32nd, tNoteValue::nvWhole);
    AllowedTools().Eraser = true;
}

tVoiceStaffPtr tVoiceEditRhythm::CreateEmpty() const
{
    return std::make_shared<tVoiceEditRhythm>(VoiceRole(), VoiceName());
}

void tVoiceEditRhythm::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    // Copying begins by clearing, which must not leave bars of rests ahead of the copies.
    const int lOwnBarCount = std::exchange(fBarCountFixed, 0);
    tVoiceEdit::Assign(aVoice, aAssignMethod);
    const auto* lSource = dynamic_cast<const tVoiceEditRhythm*>(&aVoice);
    // When the source is not of this class, the number set aside above is put back; otherwise the
    // voice would stay at 0.
    fBarCountFixed = lSource ? lSource->BarCount() : lOwnBarCount;
}

void tVoiceEditRhythm::Clear()
{
    const tUpdateScope lUpdate(*this);
    tVoiceEdit::Clear();
    if (NewNotationInputMode() && fBarCountFixed > 0 && HasRhythm())
        AddBarsWithRests(fBarCountFixed);
}

// Without a metre the value passed in is dropped and -1 stored. Otherwise 0 and negative numbers
// count as equal: going from -1 to 0 changes nothing, 4 to 0 is stored but keeps the notes, and 4
// to 8 clears.
void tVoiceEditRhythm::SetBarCountFixed(int aValue)
{
    if (!HasRhythm()) {
        fBarCountFixed = -1;
    } else if (std::max(fBarCountFixed, 0) != std::max(aValue, 0)) {
        fBarCountFixed = aValue;
        if (aValue > 0)
            Clear();
    }
}

tNotePtr tVoiceEditRhythm::CreateRest(tNoteValue aNoteValue, tNoteType aNoteType, tNoteOptions aNoteOptions) const
{
    tNotePtr lRest = tVoiceEdit::CreateRest(aNoteValue, aNoteType, aNoteOptions);
    lRest->SetIsPercussive(true);
    return lRest;
}

bool tVoiceEditRhythm::FitsInBar(const tInputCursor& aInputCursor, int aLength) const
{
    const tNote* lNote = HasIndex(aInputCursor.Index()) ? &(*this)[aInputCursor.Index()] : nullptr;
    // Everything from the cursor's note to the bar line counts as room, written or not: on the
    // third quarter of a 4/4 bar a half fits and a dotted half does not.
    if (NewNotationInputMode())
        return aLength <= BarLength() - (lNote ? lNote->PositionInBar() : 0);

    // Behind the last note the last bar is measured, or bar 0 in an empty voice.
    const int lBarNum = lNote ? lNote->BarNum() : std::max(BarCount() - 1, 0);
    // The note under the cursor gives up its place, so its time is added to what is left. A
    // removable greyed rest is excepted: the filter already leaves it out of the used time, and
    // adding it would count it twice.
    const bool lFreesNote = lNote && !aInputCursor.IsBefore() && !lNote->IsGrayedRestRemovable();
    return aLength <= GetBarTimeLeft(lBarNum, tNotesFilterOut::nfoGrayedRestRemovable)
                          + (lFreesNote ? lNote->LengthCombined() : 0);
}

bool tVoiceEditRhythm::TupletNoteFitsInBar(const tInputCursor& aInputCursor, const tNote& aNote) const
{
    const int lIndex = aInputCursor.Index();
    // Where the cursor's note is of another kind a new tuplet has to start, so there must be room
    // for its combined length.
    if (!HasIndex(lIndex) || !HasValue((*this)[lIndex], aNote.NoteValue(), aNote.NoteType()))
        return FitsInBar(aInputCursor, aNote.LengthCombined());
    if (!aInputCursor.IsBefore())
        return true;
    if (lIndex == 0)
        return false;

    // Between two notes of the tuplet there is room only where one of them is still unwritten.
    const tNote& lPrevious = (*this)[lIndex - 1];
    const tNote& lNext = (*this)[lIndex];
    // Consecutive places show that both notes belong to one tuplet; the end of one triplet and the
    // start of the next, 3 and 1, fail here.
    return lPrevious.NoteType() == aNote.NoteType() && lNext.PosInTuplet() == lPrevious.PosInTuplet() + 1
           && (lPrevious.IsGrayed() || lNext.IsGrayed());
}

bool tVoiceEditRhythm::NoteValueFitsInBar(const tInputCursor& aInputCursor, tNoteValue aNoteValue,
                                          tNoteType aNoteType) const
{
    const int lIndex = aInputCursor.Index();
    // Count itself is accepted, as the place behind the last note.
    if (lIndex < 0 || lIndex > Count()) {
        Fail("_WARNINTERNAL_tVoiceEdit.NoteValueFitsInBar: aInputCursor:%s out of range Count:%d",
             aInputCursor.PrintStr(), Count());
        return false;
    }
    const bool lTakesOnePlace = HasIndex(lIndex) && HasValue((*this)[lIndex], aNoteValue, aNoteType);
    return FitsInBar(aInputCursor,
                     lTakesOnePlace ? GetLengthTicks(aNoteType, aNoteValue) : GetLengthCombined(aNoteType, aNoteValue));
}

bool tVoiceEditRhythm::NoteValueFitsInBar(tNoteValue aNoteValue, tNoteType aNoteType) const
{
    return NoteValueFitsInBar(InputCursor(), aNoteValue, aNoteType);
}

bool tVoiceEditRhythm::EnoughSpace(const tInputCursor& aInputCursor, const tNote& aNote) const
{
    return aNote.GetIsTuplet() ? TupletNoteFitsInBar(aInputCursor, aNote) : FitsInBar(aInputCursor, aNote.Length());
}

bool tVoiceEditRhythm::IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, tNoteValue aNoteValue,
                                               tNoteType aNoteType) const
{
    // There must be a note at the cursor, so the place behind the last note is refused here,
    // although NoteValueFitsInBar accepts it.
    if (!tVoiceEdit::IsInsertAtCursorAllowed(aInputCursor, aNoteValue, aNoteType) || !HasIndex(aInputCursor.Index()))
        return false;
    const tNote& lNote = (*this)[aInputCursor.Index()];
    // From its second place on, a tuplet takes only its own value: a quarter is refused on the
    // second note of an eighth triplet. On the first place another value gets past this test and
    // is left to the bar check.
    const bool lBreaksTuplet =
        lNote.GetIsTuplet() && lNote.PosInTuplet() > 1 && !HasValue(lNote, aNoteValue, aNoteType);
    return !lBreaksTuplet && !lNote.Permanent() && NoteValueFitsInBar(aInputCursor, aNoteValue, aNoteType);
}

bool tVoiceEditRhythm::HasGrayedNotesBefore(int aIndex) const
{
    if (NewNotationInputMode())
        return false;
    Check(aIndex <= Count(), "_WARNINTERNAL_tVoiceEditRhythm.HasGrayedNotes: aEndIndex:%d Count:%d", aIndex - 1,
          Count());
    // The clamp keeps the iterators inside the list even after the check has reported a bad index.
    // The note at aIndex is not looked at, so the first greyed note can still take the cursor.
    return std::any_of(begin(), begin() + std::clamp(aIndex, 0, Count()), std::mem_fn(&tNote::IsGrayed));
}

bool tVoiceEditRhythm::IsSetInputCursorAllowed(const tInputCursor& aInputCursor) const
{
    const int lIndex = aInputCursor.Index();
    if (!aInputCursor.IsValid() || HasGrayedNotesBefore(lIndex))
        return false;
    if (!aInputCursor.IsBefore())
        return true;
    return !NewNotationInputMode() && !IsEmpty() && !(HasIndex(lIndex) && (*this)[lIndex].Permanent());
}

void tVoiceEditRhythm::SetInputCursor(const tInputCursor& aInputCursor)
{
    // A refused request leaves the cursor where it was.
    if (!IsSetInputCursorAllowed(aInputCursor))
        return;

    int lIndex = aInputCursor.Index();
    if (!HasIndex(lIndex)) {
        SetInputCursor(lIndex, aInputCursor.IsBefore());
        return;
    }

    const tNote& lNote = (*this)[lIndex];
    const bool lIsInsideTuplet = lNote.GetIsTuplet() && lNote.PosInTuplet() > 1;
    const auto lContinuesGrayedRun = [this](int aIndex) {
        const tNote& lPrevious = (*this)[aIndex - 1];
        const tNote& lCurrent = (*this)[aIndex];
        return lPrevious.IsGrayed() && lPrevious.BarNum() == lCurrent.BarNum() && !lPrevious.GetIsTuplet()
               && !lCurrent.GetIsTuplet();
    };
    // Steps back only in the new mode, since otherwise a cursor with greyed notes ahead of it was
    // refused above. With greyed rests at 4, 5 and 6 in one bar, a request for 6 ends at 4. lNote
    // remains the note asked for.
    while (lNote.IsGrayed() && lIndex > 0 && lContinuesGrayedRun(lIndex))
        --lIndex;
    SetInputCursor(lIndex, aInputCursor.IsBefore() && !lIsInsideTuplet && !lNote.IsGrayed());
}

void tVoiceEditRhythm::Notify(const tNotePtr& aNote, tListNotification aAction)
{
    tVoiceEdit::Notify(aNote, aAction);

    if (aAction == tListNotification::lnAdded) {
        if (!NewNotationInputMode() && aNote->IsGrayed())
            aNote->SetOption(tNoteOption::opSkipRest, false); // Placeholders are always drawn.
        if (!AutoCalculateEnabled() && TimeSignature())
            PlaceAfterPredecessor(*aNote);
    } else if (aAction == tListNotification::lnRemoved && !NewNotationInputMode() && !AutoCalculateEnabled()) {
        MoveCursorToUnwrittenTime();
    }
}

void tVoiceEditRhythm::PlaceAfterPredecessor(tNote& aNote)
{
    // Trying the last note first spares the search when a note is appended.
    const int lIndex = Last().get() == &aNote ? Count() - 1 : IndexOf(&aNote);
    // Builds on the position of the note before, which must therefore be right already.
    SetNoteAbsolutePosition(aNote, lIndex > 0 ? GetPositionAfterNote((*this)[lIndex - 1]) : 0);
}

void tVoiceEditRhythm::MoveCursorToUnwrittenTime()
{
    const tInputCursor lCursor = InputCursorDirect();
    if (lCursor.IsBefore() || !HasIndex(lCursor.Index()))
        return;
    int lIndex = lCursor.Index();
    while (lIndex > 1 && IsUnwritten((*this)[lIndex - 1]))
        --lIndex;
    SetInputCursor(lIndex, false);
}

} // namespace velkora
