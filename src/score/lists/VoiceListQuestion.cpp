/*
 * Carries the answer options along when a score is copied, and empties a score for its next
 * question while keeping chosen voices. The options exist only in an exercise that has them, so a
 * pointer from MultipleChoice() may end with a copy.
 */
#include "score/lists/VoiceListQuestion.h"

#include "score/chords/VoiceChordQuality.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

tVoiceListQuestion::tVoiceListQuestion(bool aHasMultipleChoice)
    : fMultipleChoiceOptions(aHasMultipleChoice ? std::make_unique<tMultipleChoiceOptionList>() : nullptr)
{
}

void tVoiceListQuestion::AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    tVoiceListStaff::AssignVoicelist(aVoiceList, aAssignVoices);
    const auto* lSource = dynamic_cast<const tVoiceListQuestion*>(&aVoiceList);
    if (!lSource)
        return;
    if (!lSource->MultipleChoice()) {
        fMultipleChoiceOptions.reset();
        return;
    }
    if (!fMultipleChoiceOptions)
        fMultipleChoiceOptions = std::make_unique<tMultipleChoiceOptionList>();
    fMultipleChoiceOptions->Assign(*lSource->MultipleChoice());
}

void tVoiceListQuestion::ResetVoiceList(tStaffVoiceArray aVoices)
{
    const tUpdateScope lUpdate(*this);
    if (const auto lLimited = LimitedVoice())
        lLimited->Clear();

    std::ranges::copy(QuestionVoices(), std::back_inserter(aVoices));
    // Harmony voices of kept chord voices must be listed as well, or the loop below would delete
    // them.
    for (const auto& lVoice : *this)
        if (const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(lVoice.get());
            lChords && aVoices.IsInList(lChords))
            aVoices.push_back(lChords->HarmonyVoice());

    const tVoiceStaffPtr lSelected = SelectedVoice();
    // Deselects before the voice is deleted; lSelected still holds it.
    if (!lSelected || !aVoices.IsInList(lSelected.get()))
        SetSelectedVoiceIndex(-1);

    // Going backwards, a deletion does not shift the indexes still to come.
    for (int lIndex = Count() - 1; lIndex >= 0; --lIndex) {
        tVoiceStaff& lVoice = Voice(lIndex);
        if (aVoices.IsInList(&lVoice)) {
            lVoice.Clear();
            GenericItemList().ClearRelatedAllTypes(&lVoice);
        } else {
            Delete(lIndex);
        }
    }
    // Deletions may have moved the selected voice: from 2 to 1 if voice 1 went. A deleted one
    // gives -1.
    StoreSelectedVoiceIndex(IndexOf(lSelected.get()));
    ClearToneRanges();
}

} // namespace velkora
