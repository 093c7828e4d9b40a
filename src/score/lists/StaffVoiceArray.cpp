/*
 * Answers questions about a group of voices by combining what each voice answers for itself, and
 * keeps nothing between calls. The entries are shared pointers, so a change of visibility reaches
 * the voices themselves although the method is const. Apart from the lookup by address, the
 * methods dereference each entry they visit, so none may be null.
 */
#include "score/lists/StaffVoiceArray.h"

#include "foundation/core/Lists.h"

namespace velkora {

using enum tNoteValue;

int tStaffVoiceArray::IndexOf(const tVoiceBase* aVoice) const
{
    return IndexWhere(*this, [=](const tVoiceStaffPtr& aOwn) { return aOwn.get() == aVoice; });
}

tPitchRangeFileV6 tStaffVoiceArray::GetHighestAndLowestTone() const
{
    tPitchRangeFileV6 lRange;
    for (const auto& lVoice : *this)
        lRange.ExtendWithRange(lVoice->GetHighestAndLowestTone());
    return lRange;
}

tNoteValue tStaffVoiceArray::GetShortestNoteValue() const
{
    // Starting at nvWhole also caps the result. Voices that answer nvNotSet stay out of the
    // comparison.
    tNoteValue lShortest = nvWhole;
    for (const auto& lVoice : *this)
        if (const tNoteValue lValue = lVoice->GetShortestNoteValue(); lValue != nvNotSet)
            lShortest = std::min(lShortest, lValue);
    return lShortest;
}

int tStaffVoiceArray::GetMaximumCount() const
{
    int lCount = 0;
    for (const auto& lVoice : *this)
        lCount = std::max(lCount, lVoice->Count());
    return lCount;
}

int tStaffVoiceArray::GetBarCount() const
{
    int lCount = 0;
    for (const auto& lVoice : *this)
        lCount = std::max(lCount, lVoice->BarCount());
    return lCount;
}

int tStaffVoiceArray::GetFirstNoteIndex() const
{
    const auto lEarliest = std::ranges::min_element(*this, {}, &tVoiceStaff::GetFirstNoteIndex);
    return lEarliest == end() ? -1 : (*lEarliest)->GetFirstNoteIndex();
}

bool tStaffVoiceArray::CheckCount(int aMinimumCount, tNotesFilterOut aFilter) const
{
    // all_of holds for an empty range, so an empty array is refused separately.
    return !empty() && std::ranges::all_of(*this, [=](const auto& aVoice) {
        return aVoice->CheckCount(aMinimumCount, aFilter);
    });
}

void tStaffVoiceArray::SetVisible(bool aVisible) const
{
    for (const auto& lVoice : *this)
        lVoice->SetVisible(aVisible);
}

} // namespace velkora
