/*
 * Keeps a row of child buttons in step with a wanted count and one chosen index. A click on a
 * segment and a call from outside both end in `SetItemIndex`, which moves the checked state and
 * then raises `OnChanged`. Count changes and resizes share `ArrangeSegments` for the geometry.
 */
#include "controls/buttons/SkinBtnSegmentedList.h"

namespace velkora {

tCtrlSkinBtnSegmentedList::tCtrlSkinBtnSegmentedList(QWidget* aParent, int aButtonCount)
    : tCtrlDoubleBuffer(aParent)
{
    SetButtonCount(aButtonCount);
}

void tCtrlSkinBtnSegmentedList::SetButtonCount(int aCount)
{
    while (ButtonCount() > std::max(aCount, 0)) {
        // This may be running inside the segment's own click.
        fButtons.back()->hide();
        fButtons.back()->deleteLater();
        fButtons.pop_back();
    }
    while (ButtonCount() < aCount)
        AddSegment();

    if (aCount > 1)
        for (tCtrlSkinBtnBase* lButton : fButtons)
            lButton->SetButtonPosInGroup(PosInRow(lButton->Tag(), aCount));
    ArrangeSegments();
    // Going from four segments to two with index 3 chosen ends here and raises `OnChanged`. The
    // surplus segments are already out of the list, so the setter does not touch them.
    if (fItemIndex >= aCount)
        SetItemIndex(-1);
}

void tCtrlSkinBtnSegmentedList::AddSegment()
{
    // Stays right for the button's whole life, since segments are removed from the end only.
    const int lIndex = ButtonCount();
    auto* lButton = new tCtrlSkinBtnInternal(this);
    lButton->SetSkinBtnHost(fSkinBtnHost);
    lButton->SetTag(lIndex);
    lButton->OnClick = [this, lIndex] { SetItemIndex(lIndex); };
    lButton->show();
    fButtons.push_back(lButton);
}

tCtrlSkinBtnBase& tCtrlSkinBtnSegmentedList::GetButton(int aIndex) const
{
    return *fButtons.at(static_cast<std::size_t>(aIndex));
}

void tCtrlSkinBtnSegmentedList::SetItemIndex(int aIndex)
{
    const int lIndex = std::max(aIndex, -1);
    if (lIndex >= ButtonCount() || lIndex == fItemIndex)
        return;
    fItemIndex = lIndex;
    for (int lSegment = 0; lSegment < ButtonCount(); ++lSegment)
        GetButton(lSegment).SetChecked(lSegment == lIndex);
    Fire(OnChanged);
}

void tCtrlSkinBtnSegmentedList::SetSkinBtnHost(const tSkinBtnHost* aSkin)
{
    // Kept for segments that are added later.
    fSkinBtnHost = aSkin;
    for (tCtrlSkinBtnBase* lButton : fButtons)
        lButton->SetSkinBtnHost(aSkin);
}

void tCtrlSkinBtnSegmentedList::resizeEvent(QResizeEvent*)
{
    ArrangeSegments();
}

void tCtrlSkinBtnSegmentedList::ArrangeSegments()
{
    for (int lSegment = 0; lSegment < ButtonCount(); ++lSegment) {
        // Rounds down: a width of 100 with three segments gives 33 each and leaves 1 unit free at
        // the right.
        const int lWidth = width() / ButtonCount();
        GetButton(lSegment).setGeometry(lSegment * lWidth, 0, lWidth, height());
    }
}

} // namespace velkora
