#pragma once

#include "foundation/core/Lists.h"
#include "score/lists/StaffVoiceArray.h"

namespace velkora {

/// An ordered list of voices that are updated together.
class tVoiceListBase {
public:
    /// A list that does not own its voices only refers to those of other lists.
    explicit tVoiceListBase(bool aOwnsObjects = true);
    virtual ~tVoiceListBase() = default;
    tVoiceListBase(const tVoiceListBase&) = delete;
    tVoiceListBase& operator=(const tVoiceListBase&) = delete;

    int Count() const { return CountOf(fVoices); }
    bool IsEmpty() const { return fVoices.empty(); }
    /// Throws for an index outside the list.
    tVoiceStaff& Voice(int aIndex) const { return *At(fVoices, aIndex); }
    const tStaffVoiceArray& Voices() const { return fVoices; }
    auto begin() const { return fVoices.begin(); }
    auto end() const { return fVoices.end(); }
    int IndexOf(const tVoiceBase* aVoice) const { return fVoices.IndexOf(aVoice); }
    bool OwnsObjects() const { return fOwnsObjects; }

    bool ContainsNotes() const { return fVoices.GetMaximumCount() > 0; }
    int BarCount() const { return fVoices.GetBarCount(); }

    /// Answers the voice's index. An owning list puts the harmony voice of a chord voice right behind it. A voice that
    /// is in the list already stays where it is.
    int Add(const tVoiceStaffPtr& aVoice);
    void Insert(int aIndex, const tVoiceStaffPtr& aVoice);
    /// Makes a voice from the arguments of its constructor, and adds it.
    template <class tVoice = tVoiceStaff, class... tArguments>
    std::shared_ptr<tVoice> AddNew(tArguments&&... aArguments)
    {
        auto lVoice = std::make_shared<tVoice>(std::forward<tArguments>(aArguments)...);
        Add(lVoice);
        return lVoice;
    }
    /// Throws for an index outside the list.
    void Delete(int aIndex);
    /// Answers the index that the voice had, or -1.
    int Remove(const tVoiceStaff& aVoice);
    /// Null when the voice is not in the list.
    tVoiceStaffPtr Extract(const tVoiceStaff& aVoice);
    virtual void Clear();

    /// Replaces the voices by voices of the same classes, roles and names, which stay empty unless `aAssignVoices`.
    /// Harmony voices are made anew, and hidden.
    virtual void AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices);

    /// Opens and closes a bracket of every voice. Use `tUpdateScope`.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fBeginUpdateCount > 0; }

protected:
    virtual void VoiceAdded(const tVoiceStaffPtr& /*aVoice*/) {}
    virtual void VoiceRemoved(tVoiceStaff& /*aVoice*/) {}
    void AddCopies(const tVoiceListBase& aVoiceList, bool aAssignVoices);

private:
    tStaffVoiceArray fVoices;
    bool fOwnsObjects;
    int fBeginUpdateCount = 0;
};

} // namespace velkora
