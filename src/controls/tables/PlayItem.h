#pragma once

#include "controls/tables/ColumnItem.h"

namespace velkora {

class tCtrlSkinBtnIcon;

enum class tPlayButtonState : std::uint8_t { pbsHidden, pbsPlayTriangle, pbsStopSquare };

/// A table row with a button at its right end: play on the selected row, and stop on the one that is playing.
/// The static functions are for a list whose first row is the header; they throw when another is not playable.
class tCustomPlayListBoxItem : public tCustomListBoxItem {
public:
    using tCustomListBoxItem::tCustomListBoxItem;

    tPlayButtonState PlayButtonState() const { return fPlayButtonState; }
    void SetPlayButtonState(tPlayButtonState aState);
    /// Null until it is first shown.
    tCtrlSkinBtnIcon* PlayButton() const { return fPlayButton; }

    /// For the list's `OnMouseMove`: selects the row under the pointer, and answers it if it is playable.
    static tCustomPlayListBoxItem* ListBoxMouseMove(tListBox& aList, QPoint aPoint);
    /// For the list's `OnChange`: moves the play button to the selected row.
    static void ListBoxChange(tListBox& aList, const tListBoxItem* aPlayingItem);
    /// For the end of playback: the stop button turns into play on the given row, and vanishes on any other.
    static void PlayingStop(tListBox& aList, const tListBoxItem* aItem);

    /// The button turns into stop after this.
    tNotifyEvent OnPlayClick;
    tNotifyEvent OnStopClick;

private:
    void CreatePlayButton();
    void PlayButtonClicked();

    tPlayButtonState fPlayButtonState = tPlayButtonState::pbsHidden;
    tCtrlSkinBtnIcon* fPlayButton = nullptr;
};

} // namespace velkora
