/*
 * Treats the selected voice of the score as the one being edited, so there is no second index to
 * keep in step. Whatever changes the selection changes the edit voice, and methods that need an
 * editable voice get null when the selected one is of another class. The read-only flag is held
 * here and also handed to the answer voices.
 */
#include "score/lists/VoiceListEdit.h"

#include "foundation/core/Check.h"

namespace velkora {

void tVoiceListEdit::AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    tVoiceListQuestion::AssignVoicelist(aVoiceList, aAssignVoices);
    if (const auto* lSource = dynamic_cast<const tVoiceListEdit*>(&aVoiceList))
        SolfegeSettings() = lSource->SolfegeSettings();
}

void tVoiceListEdit::ResetVoiceList(tStaffVoiceArray aVoices)
{
    // This may add a null, which matches no voice when the base class looks up which ones to keep.
    aVoices.push_back(EditVoice());
    tVoiceListQuestion::ResetVoiceList(std::move(aVoices));
}

std::shared_ptr<tVoiceEdit> tVoiceListEdit::EditVoice() const
{
    return std::dynamic_pointer_cast<tVoiceEdit>(SelectedVoice());
}

void tVoiceListEdit::SetEditVoice(const tVoiceEdit* aVoice)
{
    SetSelectedVoice(aVoice);
    // A null voice is accepted; for any other, a negative index afterwards means that the list
    // does not hold it.
    Check(!aVoice || SelectedVoiceIndex() >= 0,
          "_WARNINTERNAL_tVoiceListEdit.SetEditVoice: Voice not in VoiceList Index:%d Count:%d", SelectedVoiceIndex(),
          Count());
}

std::shared_ptr<tVoiceEdit> tVoiceListEdit::AnswerVoiceSelected() const
{
    const auto lVoice = EditVoice();
    return lVoice && lVoice->IsAnswerVoice() ? lVoice : AnswerVoiceFirst();
}

// Unlike AnswerVoiceSelected, this does not fall back to the first answer: a selected voice that
// is neither question nor answer gives null.
std::shared_ptr<tVoiceEdit> tVoiceListEdit::SelectedAnswerVoice() const
{
    const tVoiceStaffPtr lVoice = SelectedVoice();
    if (lVoice && lVoice->IsQuestionVoice())
        return lVoice->RelatedAnswerVoice();
    return lVoice && lVoice->IsAnswerVoice() ? EditVoice() : nullptr;
}

bool tVoiceListEdit::EditVoiceAccidentalsAllowed() const
{
    const auto lVoice = EditVoice();
    return lVoice && lVoice->AllowedTools().Accidentals && !lVoice->IsReadOnly() && lVoice->HasPitch();
}

// Voices that are not a tVoiceEdit are passed over, so the result can be shorter than the list.
std::vector<tNotePtr> tVoiceListEdit::VisibleFirstTones() const
{
    std::vector<tNotePtr> lTones;
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (const auto lVoice = GetVoiceIndexEditVoice(lIndex); lVoice && lVoice->VisibleFirstTone())
            lTones.push_back(lVoice->FirstTone());
    return lTones;
}

bool tVoiceListEdit::HasVisibleFirstTones() const
{
    return !VisibleFirstTones().empty();
}

bool tVoiceListEdit::FirstTonesHaveDoubleAccidentals() const
{
    return std::ranges::any_of(VisibleFirstTones(), [](const tNotePtr& aTone) {
        const tAccidental& lSign = aTone->DrawnAccidental();
        return IsAnyOf(lSign.Code(), cDoubleSharp, cDoubleFlat) || lSign.DrawExtraNatural();
    });
}

void tVoiceListEdit::SetIsReadOnly(bool aValue)
{
    fIsReadOnly = aValue;
    for (const auto& lVoice : AnswerVoices())
        if (auto* lEdit = dynamic_cast<tVoiceEdit*>(lVoice.get());
            Check(lEdit, "_WARNINTERNAL_tVoiceListEdit.SetIsReadOnly: AnswerVoice wrong type"))
            lEdit->SetIsReadOnly(aValue);
}

void tVoiceListEdit::SetEditVoiceOption(tEditVoiceOption aOption, bool aValue)
{
    fEditVoiceOptions.Set(aOption, aValue);
}

} // namespace velkora
