#pragma once

#include <QString>

namespace velkora {

/// Where input goes in an editable voice: at a note or, where that is allowed, before it.
class tInputCursor {
public:
    /// An invalid cursor.
    tInputCursor() = default;
    tInputCursor(int aIndex, bool aIsBefore, bool aIsBeforeAllowed);

    int Index() const { return fIndex; }
    void SetIndex(int aValue) { fIndex = aValue; }

    bool IsBefore() const { return fIsBefore; }
    /// Warns and stores false when standing before is not allowed.
    void SetIsBefore(bool aValue);

    bool IsBeforeAllowed() const { return fIsBeforeAllowed; }
    void SetIsBeforeAllowed(bool aValue);

    bool IsValid() const { return fIndex != -1; }
    /// Whether the cursor has a place in a voice of `aCount` notes.
    bool IsSane(int aCount) const;
    bool IsEqual(const tInputCursor& aInputCursor) const;

    QString PrintStr() const;

private:
    int fIndex = -1;
    bool fIsBeforeAllowed = false;
    bool fIsBefore = false;
};

} // namespace velkora
