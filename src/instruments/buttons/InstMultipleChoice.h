#pragma once

#include "instruments/buttons/ButtonGroups.h"
#include "instruments/buttons/InstButton.h"

namespace velkora {

/// One button for each option of the question: in rows, in groups side by side, or like the keys of a piano.
/// A button finds its option by its index when it is used, so the exercise may replace the options at any time.
class tInstMultipleChoice : public tInstButton {
public:
    explicit tInstMultipleChoice(QWidget* aParent = nullptr);

    void SetGroupSpacing(int aValue) { fGroupSpacing = aValue; }

    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void ButtonMouseDown(int aIndex, Qt::MouseButton aButton) override;
    void ButtonSpaceKey(int aIndex, bool aIsDown) override;
    int FindNeighbour(int aIndex, tButtonNavigation aArrow) const override;
    int ArrangeButtons() override;
    bool GetShowCaption() const override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;

private:
    /// The lengths that are reduced to fit many groups onto a small screen.
    struct tGroupGaps {
        int Button;
        int Group;
        QMargins Sides;
    };

    const tMultipleChoiceOptionList* GetMultipleChoiceList() const;
    /// The plain one while there are no buttons.
    tMultipleChoiceLayout Layout() const { return ButtonCount() > 0 ? fLayout : tMultipleChoiceLayout::mlDefault; }
    void RebuildButtons();
    void MergeLoneOctaves();
    void UpdateQuestionRelations();

    tGroupGaps ChooseGroupFontAndGaps();
    int UpdateLayoutGroups();
    int UpdateLayoutPiano();
    void FitCaptionsToKeys();
    /// From the top of its octave. Key 12 is the C above.
    tRect GetPianoKeyRect(int aKey) const;

    void PaintHeading(QPainter& aPainter, const tButtonGroup& aGroup, const QLineF& aLine) const;
    void PaintMissingKeys(QPainter& aPainter, const tButtonGroup& aGroup) const;

    tMultipleChoiceLayout fLayout = tMultipleChoiceLayout::mlDefault;
    tListOfButtonGroups fListOfButtonGroups;
    /// The `OptionID` of each button.
    std::vector<int> fActiveButtonIDs;
    int fGroupSpacing = 20;
    /// Of the piano layout.
    int fButtonWidth = 0;
    int fKeySpacing = 0;
};

} // namespace velkora
