#pragma once

#include "controls/buttons/SkinBtn.h"

#include <vector>

namespace velkora {

/// A choice shown as a row of adjoining buttons of equal width, of which at most one is checked.
class tCtrlSkinBtnSegmentedList : public tCtrlDoubleBuffer {
public:
    explicit tCtrlSkinBtnSegmentedList(QWidget* aParent = nullptr, int aButtonCount = 0);

    int ButtonCount() const { return static_cast<int>(fButtons.size()); }
    /// Clears the choice when its segment goes.
    void SetButtonCount(int aCount);
    /// Throws for an index that has no segment.
    tCtrlSkinBtnBase& GetButton(int aIndex) const;

    /// -1 for none. Setting an index beyond the last segment does nothing.
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int aIndex);

    const tSkinBtnHost* SkinBtnHost() const { return fSkinBtnHost; }
    void SetSkinBtnHost(const tSkinBtnHost* aSkin);

    /// Free for the owner, to tell which setting the list edits.
    int SettingID() const { return fSettingID; }
    void SetSettingID(int aID) { fSettingID = aID; }

    /// After every change of `ItemIndex`, by a click or by the setter.
    tNotifyEvent OnChanged;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void AddSegment();
    void ArrangeSegments();

    std::vector<tCtrlSkinBtnBase*> fButtons;
    const tSkinBtnHost* fSkinBtnHost = nullptr;
    int fItemIndex = -1;
    int fSettingID = 0;
};

} // namespace velkora
