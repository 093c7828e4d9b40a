#pragma once

#include "instruments/buttons/InstButton.h"
#include "music/tones/ChordQuality.h"

namespace velkora {

/// One button for each chord quality that a progression may use. Clicking the chosen one withdraws the choice.
class tInstChordQuality : public tInstButton {
public:
    explicit tInstChordQuality(QWidget* aParent = nullptr);

    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void UpdateFontSize(bool aNarrow) override;
    void UpdateButtonHeight(int aRowCount) override;
    void ButtonClick(int aIndex) override;

private:
    void RebuildButtons();
    void UpdateQuestionRelations();

    /// One for each button.
    std::vector<tChordQuality> fQualities;
};

} // namespace velkora
