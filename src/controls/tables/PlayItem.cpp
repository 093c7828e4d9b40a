/*
 * Moves a play or stop button between the rows of a list, with each row keeping its own button
 * state. Selection changes bring the triangle to the selected row, a click switches between
 * triangle and square around the owner's events, and the end of playback clears the square. A row
 * showing the square is left alone by selection changes, so the playing row keeps its stop button.
 */
#include "controls/tables/PlayItem.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/lists/ListBox.h"
#include "foundation/core/Check.h"

namespace velkora {
namespace {

using enum tPlayButtonState;

constexpr QSize cButtonSize(20, 18);
constexpr int cButtonRightMargin = 10;

/// All the rows but the header.
std::vector<tCustomPlayListBoxItem*> PlayableRows(const tListBox& aList, const char* aMethod)
{
    std::vector<tCustomPlayListBoxItem*> lRows;
    // Row 0 is the header and is skipped. The whole list is checked before the caller changes any
    // row.
    for (int lIndex = 1; lIndex < aList.Count(); ++lIndex) {
        lRows.push_back(dynamic_cast<tCustomPlayListBoxItem*>(&aList.Item(lIndex)));
        Check(lRows.back(), "tCustomPlayListBoxItem.%s: lItem not tCustomPlayListBoxItem", aMethod);
    }
    return lRows;
}

} // namespace

void tCustomPlayListBoxItem::SetPlayButtonState(tPlayButtonState aState)
{
    // A new row is hidden already, so hiding it again returns here and creates no button. Buttons
    // are made only for rows that once show one.
    if (std::exchange(fPlayButtonState, aState) == aState)
        return;
    if (!fPlayButton)
        CreatePlayButton();
    fPlayButton->setVisible(aState != pbsHidden);
    if (aState != pbsHidden)
        fPlayButton->SetVectorSymbolID(aState == pbsPlayTriangle ? tVectorSymbolID::vsPlayTriangle
                                                                 : tVectorSymbolID::vsStopSquare);
}

void tCustomPlayListBoxItem::CreatePlayButton()
{
    fPlayButton = new tCtrlSkinBtnIcon(Widget());
    fPlayButton->resize(cButtonSize);
    fPlayButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ToolButton));
    // The handler captures this, so the button must not outlive the row.
    fPlayButton->OnClick = [this] { PlayButtonClicked(); };
    AnchorRight(fPlayButton, cButtonRightMargin, (Height() - cButtonSize.height()) / 2);
}

void tCustomPlayListBoxItem::PlayButtonClicked()
{
    if (fPlayButtonState == pbsPlayTriangle && OnPlayClick) {
        // The handler may destroy the row, so it is watched across the call. The triangle stays
        // until the handler returns, so a PlayingStop called inside it for another track passes
        // over this row.
        const QPointer lSelf(this);
        Fire(OnPlayClick);
        if (lSelf)
            SetPlayButtonState(pbsStopSquare);
    } else if (fPlayButtonState == pbsStopSquare && OnStopClick) {
        // The state changes before the event, so the row is not touched after a handler that may
        // destroy it.
        SetPlayButtonState(pbsPlayTriangle);
        Fire(OnStopClick);
    }
}

tCustomPlayListBoxItem* tCustomPlayListBoxItem::ListBoxMouseMove(tListBox& aList, QPoint aPoint)
{
    aList.SelectAt(aPoint);
    // Null when the row under the pointer is of another kind, such as the header, although
    // SelectAt has been called by then.
    return dynamic_cast<tCustomPlayListBoxItem*>(aList.ItemAt(aPoint));
}

void tCustomPlayListBoxItem::ListBoxChange(tListBox& aList, const tListBoxItem* aPlayingItem)
{
    for (tCustomPlayListBoxItem* lRow : PlayableRows(aList, "ListBoxSender")) {
        if (lRow->fPlayButtonState == pbsStopSquare)
            continue;
        if (lRow->IsSelected())
            lRow->SetPlayButtonState(pbsPlayTriangle);
        else if (lRow != aPlayingItem)
            lRow->SetPlayButtonState(pbsHidden);
    }
}

void tCustomPlayListBoxItem::PlayingStop(tListBox& aList, const tListBoxItem* aItem)
{
    for (tCustomPlayListBoxItem* lRow : PlayableRows(aList, "PlayingStop"))
        if (lRow->fPlayButtonState == pbsStopSquare)
            lRow->SetPlayButtonState(lRow == aItem ? pbsPlayTriangle : pbsHidden);
}

} // namespace velkora
