#pragma once

#include "screens/library/ToneEditState.h"
#include "screens/library/VMToneLibraryEdit.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace velkora {

class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tCtrlStepper;

/// One chord of a progression: its number, its scale step and its quality.
struct tChordProgStepEdit {
    QLabel* Label_ChordNumber = nullptr;
    tCtrlComboBox* Combobox_Step = nullptr;
    tCtrlComboBox* Combobox_Quality = nullptr;

    void SetVisible(bool aValue) const;
    void SetEnabled(bool aValue) const;
    void SetPositionY(int aY) const;
};

/// The music library's panel for a chord progression: one to eight chords, each a step over C and a quality.
class tToneLibChordProgEditFrame final : public QWidget {
public:
    static constexpr int cMaxChords = 8;

    explicit tToneLibChordProgEditFrame(QWidget* aParent = nullptr);
    ~tToneLibChordProgEditFrame() override;

    /// Shows a definition of the list in the host.
    void ShowIt(QWidget& aHost, const tToneDefinitionListPtr& aList, int aID);
    void ShowIt(QWidget& aHost, const tChordDefinitionPtr& aDefinition, tToneDefinitionType aType);
    void SetEditState(tToneEditState aState);
    tToneEditState EditState() const { return fEditState; }

    QWidget& MainPanel() const { return *fRectangleMain; }
    tVMToneLibraryEdit& Model() { return fVMToneLibraryEdit; }
    tCtrlStepper& ChordCount() const { return *fSpinBoxChordCount; }
    const tChordProgStepEdit& Row(int aIndex) const
    {
        return fStepEditComponentList.at(static_cast<std::size_t>(aIndex));
    }
    QString ComputedName() const;

    void ClickEdit();
    void ClickSave();
    void ClickCancel();

    tEditStateChangedEvent OnEditStateChanged;

private:
    void LoadTexts();
    void UpdateFromToneDefinition();
    void LayoutRows(int aCount);
    void EditChanged();

    tVMToneLibraryEdit fVMToneLibraryEdit{nullptr};
    tToneDefinitionListPtr fToneDefinitionList;
    QWidget* fRectangleMain;
    QPushButton* fButtonEdit;
    QPushButton* fButtonSave;
    QPushButton* fButtonCancel;
    QLabel* fLabelNumberOfChords;
    tCtrlStepper* fSpinBoxChordCount;
    QLabel* fLabelNameHeading;
    tCtrlSkinBtnIcon* fSkinButtonPlay;
    std::array<tChordProgStepEdit, cMaxChords> fStepEditComponentList;
    tToneEditState fEditState = tToneEditState::tesReadOnly;
    bool fIsUpdating = false;
};

} // namespace velkora
