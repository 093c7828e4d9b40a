#pragma once

#include "controls/lists/ListBoxItem.h"
#include "setup/presets/CustomExSetupPresets.h"

#include <QPointer>
#include <QWidget>

#include <QLineEdit>
class QPropertyAnimation;

namespace velkora {

class tCtrlSkinBtnIcon;
class tListBox;

/// A row of the presets panel: the title, which the user may edit in place, and for own presets a rename button.
class tListBoxItemPreset : public tListBoxItem {
public:
    /// `aIndex` < 0 appends.
    tListBoxItemPreset(tListBox& aList, tExSetupPresetPtr aPreset, int aIndex);

    const tExSetupPresetPtr& Preset() const { return fPreset; }
    bool EditMode() const { return fEditBox != nullptr; }
    void SetEditMode(bool aEditMode);
    /// The rename button shows on the selected row; a row that loses the selection leaves editing.
    void UpdateSelectedStatus();
    QLineEdit* EditBox() const { return fEditBox; }

    std::function<void(const tExSetupPresetPtr& aPreset, const QString& aTitle)> OnPresetRename;

protected:
    void Paint(QPainter& aPainter) const override;
    void Resized() override;

private:
    tExSetupPresetPtr fPreset;
    QPointer<QLineEdit> fEditBox;
    tCtrlSkinBtnIcon* fEditButton = nullptr;
};

/// The panel that slides in over the setup's details: the presets of one exercise, the factory ones first, to
/// choose, save, save as, rename and delete.
class tExSetupPresetsFrame : public QWidget {
public:
    explicit tExSetupPresetsFrame(QWidget* aOwner);
    ~tExSetupPresetsFrame() override;

    /// Fills the list and slides the panel in at the right of the parent, following its size.
    void PrepareToShow(QWidget& aParent, tCustomExSetupPresets& aPresets, tExerciseID aExerciseID);
    void DoHide(bool aAnimated);
    bool IsVisible() const;
    /// Brings a slide to its end at once.
    void FinishAnimation();

    tListBox& Presets() const { return *fListBoxPresets; }
    tListBoxItemPreset* RowOf(const tExSetupPresetPtr& aPreset) const;
    void ChooseRow(tListBoxItemPreset& aRow);
    void Save();
    void SaveAs();
    void Delete();

    std::function<void(const tExSetupPresetPtr& aPreset)> OnPresetSelected;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    static constexpr int cWidth = 300;

    void DoLoadLanguage();
    void FillList();
    void SelectPreset(const tExSetupPresetPtr& aPreset);
    void SelectRowQuietly(const tExSetupPresetPtr& aPreset);
    void UpdateButtons();
    void ListChanged();
    void PlaceInParent();
    tListBoxItemPreset* SelectedRow() const;

    QPointer<QWidget> fParent;
    tCustomExSetupPresets* fExSetupPresets = nullptr;
    tExerciseID fExerciseID = tExerciseID::excNone;
    bool fIgnoreListBoxChanges = false;
    bool fSlidingIn = false;
    QWidget* fRectangleMain = nullptr;
    tListBox* fListBoxPresets = nullptr;
    QWidget* fRectangleToolbar = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonSave = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonSaveAs = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonDelete = nullptr;
    QPropertyAnimation* fSlideIn = nullptr;
};

} // namespace velkora
