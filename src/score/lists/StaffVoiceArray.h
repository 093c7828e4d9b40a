#pragma once

#include "score/voice/VoiceStaff.h"

#include <functional>
#include <vector>

namespace velkora {

/// Some voices of a score, and what can be asked of them together.
class tStaffVoiceArray : public std::vector<tVoiceStaffPtr> {
public:
    using vector::vector;

    /// -1 when the voice is not among them.
    int IndexOf(const tVoiceBase* aVoice) const;
    bool IsInList(const tVoiceBase* aVoice) const { return IndexOf(aVoice) >= 0; }
    /// Those for which the condition, asked of a `const tVoiceStaff&`, holds.
    template <class tCondition>
    tStaffVoiceArray Where(tCondition aCondition) const
    {
        tStaffVoiceArray lVoices;
        for (const tVoiceStaffPtr& lVoice : *this)
            if (std::invoke(aCondition, *lVoice))
                lVoices.push_back(lVoice);
        return lVoices;
    }
    /// Null when there is none.
    tVoiceStaffPtr First() const { return empty() ? nullptr : front(); }

    /// (-1, -1) when no note has a pitch.
    tPitchRangeFileV6 GetHighestAndLowestTone() const;
    /// A whole note when there is no note.
    tNoteValue GetShortestNoteValue() const;
    int GetMaximumCount() const;
    int GetBarCount() const;
    /// The index of the earliest note behind the leading rests; -1 without voices.
    int GetFirstNoteIndex() const;

    /// Whether there are voices, and each has that many notes that pass the filter.
    bool CheckCount(int aMinimumCount, tNotesFilterOut aFilter) const;
    bool CheckNonRestCount(int aMinimumCount) const { return CheckCount(aMinimumCount, tNotesFilterOut::nfoRest); }
    bool CheckNonGrayedCount(int aMinimumCount) const { return CheckCount(aMinimumCount, tNotesFilterOut::nfoGrayed); }

    void SetVisible(bool aVisible) const;
};

} // namespace velkora
