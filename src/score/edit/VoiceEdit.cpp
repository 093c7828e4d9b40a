// An editable voice's life, and the help that it takes from its question.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"
#include "music/keys/CurrentAccidentals.h"
#include "music/tones/PlayType.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

// Copies, clears and prints the state that an editable voice adds, and lets an answer take its
// first tone and leading rests from its question, which `RelatedQuestionVoice` finds unless the
// caller hands one over. `FirstPlayedIndex` chooses the question's note that playing begins with,
// so the last one when descending. Its index may not exist: an empty question gives -1 when
// descending, and one of nothing but rests gives `Count()` by default, so the caller must test it.
int FirstPlayedIndex(const tVoiceStaff& aQuestion, const tPlayType& aPlayType)
{
    switch (aPlayType.PlayChoice()) {
    case tPlayMethodFileV6::pcDescending: return aQuestion.Count() - 1;
    case tPlayMethodFileV6::pcRandom: return aPlayType.GetOrderedFirstIndex(aQuestion.Count());
    default: return aQuestion.GetNumberOfLeadingRests();
    }
}

} // namespace

tVoiceEdit::tVoiceEdit(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceStaff(aVoiceRole, aVoiceName)
{
}

tVoiceStaffPtr tVoiceEdit::CreateEmpty() const
{
    return std::make_shared<tVoiceEdit>(VoiceRole(), VoiceName());
}

void tVoiceEdit::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    tVoiceStaff::Assign(aVoice, aAssignMethod);
    const auto* lSource = dynamic_cast<const tVoiceEdit*>(&aVoice);
    if (!lSource || IsPolyphonic())
        return;

    // Not through the setter, which would sort the melody of a voice whose cursor is hidden.
    fInputCursorVisible = lSource->fInputCursorVisible;
    fAllowedInput.NoteValues = lSource->fAllowedInput.NoteValues;
    fReadOnly = lSource->fReadOnly;
    SetNewNotationInputMode(lSource->NewNotationInputMode());

    tInputCursor lCursor = lSource->InputCursor();
    // The source may allow places before notes where this voice does not, so the cursor takes this
    // voice's flag before `SetInputCursor` tests it against the notes assigned above.
    lCursor.SetIsBeforeAllowed(fInputCursorIsBeforeAllowed);
    if (!IsEmpty())
        SetInputCursor(lCursor);
}

void tVoiceEdit::Clear()
{
    SetInputCursorIndex(0);
    ClearFirstTone();
    tVoiceStaff::Clear();
}

void tVoiceEdit::Clear(bool aClearFirstTone)
{
    // Held here because the full `Clear` drops the first tone.
    tNotePtr lKept = aClearFirstTone ? nullptr : fFirstTone;
    Clear();
    fFirstTone = std::move(lKept);
}

QString tVoiceEdit::AsDebugStr(const QString& aPrefix) const
{
    const QString lText = tVoiceStaff::AsDebugStr(aPrefix);
    if (lText.isEmpty())
        return {};
    // Prints the stored fields, since `InputCursor` could repair them. A cursor before note 3
    // reads `[^3]`.
    return lText + OSFormat(" InputCursor = [%s%d]", fInputCursorIsBefore ? "^" : "", fInputCursorIndex);
}

tVoiceStaffPtr tVoiceEdit::RelatedQuestionVoice() const
{
    tVoiceStaffPtr lQuestion = RelatedVoice();
    // Wrong roles are only reported, and the related voice is returned all the same.
    if (lQuestion && !(IsAnswerVoice() && lQuestion->IsQuestionVoice()))
        Fail("_WARNINTERNAL_tVoiceEdit.GetRelatedQuestionVoice: wrong VoiceRoles: %s - %s",
             cVoiceRoleNames.Name(VoiceRole()), cVoiceRoleNames.Name(lQuestion->VoiceRole()));
    return lQuestion;
}

int tVoiceEdit::GetFirstTone(bool aFirstIsLast) const
{
    int lTone = cNoTone;
    if (NewNotationInputMode() && IsAnswerVoice()) {
        const tVoiceStaffPtr lQuestion = RelatedQuestionVoice();
        if (Check(lQuestion, "_WARNINTERNAL_tVoiceEdit.GetFirstTone: QuestionVoice not assigned"))
            lTone = lQuestion->GetFirstTone(aFirstIsLast);
    }
    return lTone == cNoTone ? tVoiceStaff::GetFirstTone(aFirstIsLast) : lTone;
}

void tVoiceEdit::SetFirstTone(const tPlayType& aPlayType, const tVoiceStaff* aQuestionVoice)
{
    // Cleared first, so that every early return leaves no first tone instead of an old one.
    ClearFirstTone();
    if (!Check(aQuestionVoice, "_WARNINTERNAL_tVoiceEdit.SetFirstTone: QuestionVoice not assigned"))
        return;
    if (aQuestionVoice->IsEmpty()) {
        Check(!NewNotationInputMode(), "_WARNINTERNAL_tVoiceEdit.SetFirstTone: QuestionVoice.Count:%d", 0);
        return;
    }
    const int lIndex = FirstPlayedIndex(*aQuestionVoice, aPlayType);
    if (!Check(aQuestionVoice->HasIndex(lIndex),
               "_WARNINTERNAL_tVoiceEdit.SetFirstTone: lFirstToneIndex:%d QuestionVoice.Count:%d", lIndex,
               aQuestionVoice->Count()))
        return;

    // A copy, as the quarter value, the bar number and the other settings below must not reach the
    // question's own note.
    fFirstTone = CreateUnlinkedCopy((*aQuestionVoice)[lIndex]);
    fFirstTone->SetRhythmProperties(tNoteValue::nvQuarter, tNoteType::ntNormal, fFirstTone->IsARest());
    fFirstTone->SetIsBeamed(false);
    fFirstTone->SetOption(tNoteOption::opVisible, true);
    fFirstTone->SetBarNum(-1);
    // The accidental is worked out against the key alone, with no earlier notes counted.
    if (Key() && fFirstTone->Tone() > 0)
        fFirstTone->CalculateDrawnAccidental(tCurrentAccidentals(*Key()).GetCurrent(fFirstTone->NotationMidiTone()),
                                             false);
}

void tVoiceEdit::SetFirstTone(const tPlayType& aPlayType)
{
    if (Check(NewNotationInputMode(), "_WARNINTERNAL_tVoiceEdit.SetFirstTone: not implemented NewNotationInputMode:%d",
              NewNotationInputMode()))
        SetFirstTone(aPlayType, RelatedQuestionVoice().get());
}

void tVoiceEdit::UpdateLeadingRests()
{
    if (!Check(NewNotationInputMode(),
               "_WARNINTERNAL_tVoiceEdit.UpdateLeadingRests: not implemented NewNotationInputMode:%d",
               NewNotationInputMode()))
        return;
    const tVoiceStaffPtr lQuestion = RelatedQuestionVoice();
    if (!Check(lQuestion, "_WARNINTERNAL_tVoiceEdit.UpdateLeadingRests: QuestionVoice not assigned"))
        return;
    const int lRestCount = lQuestion->GetNumberOfLeadingRests();
    // Having no leading rests is normal and needs no report. A question of nothing but rests is
    // reported, and none of them are copied.
    if (lRestCount == 0
        || !Check(lRestCount < lQuestion->Count(),
                  "_WARNINTERNAL_tVoiceEdit.UpdateLeadingRests: NumLeadingRests:%d lQuestionVoice.Count:%d", lRestCount,
                  lQuestion->Count()))
        return;

    const tUpdateScope lUpdate(*this);
    for (int lIndex = 0; lIndex < lRestCount; ++lIndex) {
        const tNotePtr lRest = CreateUnlinkedCopy((*lQuestion)[lIndex]);
        // `RemoveAllNotes` starts behind the preselected notes, so this mark keeps the rests in
        // place.
        lRest->SetQuestionRelation(tQuestionRelation::qrPreselected);
        // In the new mode this goes through `InsertNoteAtCursor`, so in a timed voice a rest
        // overwrites its own length and the remainder is filled. Going up from 0, each rest lands
        // behind those already written.
        InsertNoteAtIndex(lIndex, lRest);
    }
    SetInputCursor(lRestCount, false);
}

} // namespace velkora
