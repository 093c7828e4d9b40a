/*
 * Keeps an ordered list without duplicates and tells derived lists about each arrival and
 * departure through two hooks. Additions and copies pass through Insert and removals through
 * Delete, so code that bypassed these two would leave the hooks uninformed. Update brackets are
 * passed on to the voices and counted here.
 */
#include "score/lists/VoiceListBase.h"

#include "foundation/core/Check.h"
#include "score/chords/VoiceChordQuality.h"

namespace velkora {

tVoiceListBase::tVoiceListBase(bool aOwnsObjects)
    : fOwnsObjects(aOwnsObjects)
{
}

int tVoiceListBase::Add(const tVoiceStaffPtr& aVoice)
{
    Insert(Count(), aVoice);
    // The index is looked up because a harmony voice may have joined behind: a chord voice added
    // to two voices gets 2, its harmony voice 3.
    return IndexOf(aVoice.get());
}

void tVoiceListBase::Insert(int aIndex, const tVoiceStaffPtr& aVoice)
{
    Check(aVoice, "tVoiceListBase.Insert: aVoice not assigned");
    if (fVoices.IsInList(aVoice.get()))
        return;
    InsertAt(fVoices, aIndex, aVoice);
    // The harmony voice joins first, because the chord voice fills it as soon as it gets its metre.
    if (const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(aVoice.get()); lChords && fOwnsObjects)
        Insert(aIndex + 1, lChords->HarmonyVoice());
    VoiceAdded(aVoice);
}

void tVoiceListBase::Delete(int aIndex)
{
    VoiceRemoved(*TakeAt(fVoices, aIndex));
}

int tVoiceListBase::Remove(const tVoiceStaff& aVoice)
{
    const int lIndex = IndexOf(&aVoice);
    if (lIndex >= 0)
        Delete(lIndex);
    return lIndex;
}

tVoiceStaffPtr tVoiceListBase::Extract(const tVoiceStaff& aVoice)
{
    const int lIndex = IndexOf(&aVoice);
    if (lIndex < 0)
        return nullptr;
    // This pointer keeps the voice alive once the list lets go of it.
    tVoiceStaffPtr lVoice = fVoices[lIndex];
    Delete(lIndex);
    return lVoice;
}

void tVoiceListBase::Clear()
{
    while (!IsEmpty())
        Delete(Count() - 1);
}

void tVoiceListBase::AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    // Clear() would empty the source too.
    if (&aVoiceList == this)
        return;
    Clear();
    AddCopies(aVoiceList, aAssignVoices);
}

void tVoiceListBase::AddCopies(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    for (const auto& lSource : aVoiceList) {
        // In an owning list the copied chord voice brings its own harmony voice through Add.
        if (IsHarmonyVoice(*lSource))
            continue;
        const tVoiceStaffPtr lCopy = lSource->CreateEmpty();
        if (IsUpdating())
            lCopy->BeginUpdate();
        Add(lCopy);
        if (aAssignVoices)
            lCopy->Assign(*lSource);
        if (const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(lCopy.get()))
            lChords->HarmonyVoice()->SetVisible(false);
    }
}

void tVoiceListBase::BeginUpdate()
{
    ++fBeginUpdateCount;
    for (const auto& lVoice : fVoices)
        lVoice->BeginUpdate();
}

void tVoiceListBase::EndUpdate()
{
    // The count drops last, so IsUpdating() still holds while the voices close.
    for (const auto& lVoice : fVoices)
        lVoice->EndUpdate();
    if (fBeginUpdateCount > 0)
        --fBeginUpdateCount;
}

} // namespace velkora
