#pragma once

#include "instruments/buttons/InstButton.h"
#include "instruments/buttons/SolfegeButton.h"
#include "music/instruments/SolfegeSettings.h"

namespace velkora {

/// One or two octaves of buttons from the tonic up, placed like the keys of a piano and named in the user's scheme.
/// It fits them to the exercise's tones, and keeps the result in the score's `SolfegeSettings`.
class tInstSolfege : public tInstButton {
public:
    explicit tInstSolfege(QWidget* aParent = nullptr);

    /// Lowers the buttons further on a small screen.
    void SetReduceHeight(bool aValue);

    /// Null for a tone that has no button.
    tSolfegeButton* ButtonOfTone(int aTone) const;

    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    tCtrlSkinBtnFramed* CreateButton() override;
    void ButtonMouseDown(int aIndex, Qt::MouseButton aButton) override;
    void ButtonMouseUp(int aIndex, Qt::MouseButton aButton) override;
    void ButtonSpaceKey(int aIndex, bool aIsDown) override;
    int ArrangeButtons() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    tSolfegeSettings GetSolfegeSettings() const;
    int ButtonIndexToTone(int aIndex) const { return GetSolfegeSettings().GetFirstButtonTone() + aIndex; }
    /// Semitones from "do" up to the first button.
    int FirstRelativeTone() const;
    QString GetButtonCaption(int aIndex, const tKey& aKey) const;

    void UpdateLayoutFromRange(bool aToneRangeChanged);
    void RebuildButtons();
    void UpdateMarks();
    int ButtonHeight() const;
    int RowGap() const;
    int KeyboardHeight() const;

    bool fReduceHeight = false;
    QPointer<QWidget> fPressedButton;
};

} // namespace velkora
