#pragma once

#include "screens/library/ToneEditState.h"
#include "screens/library/VMToneLibraryEdit.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkora {

class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tInstStaff;

/// The music library's panel for a chord, a chord inversion or a scale: its tones on a staff and its name. Tones are
/// entered on the staff; an inversion is chosen as a base chord and an inversion of it.
class tToneLibChordEditFrame final : public QWidget {
public:
    explicit tToneLibChordEditFrame(QWidget* aParent = nullptr);
    ~tToneLibChordEditFrame() override;

    void ShowIt(QWidget& aHost, const tToneDefinitionListPtr& aList, int aID);
    void ShowIt(QWidget& aHost, const tChordDefinitionPtr& aDefinition, tToneDefinitionType aType);
    void SetEditState(tToneEditState aState);
    tToneEditState EditState() const { return fEditState; }
    /// Asked before the window closes on a new definition in edit: saves it when it has tones, and answers whether
    /// the window may close. A definition with tones that cannot be saved keeps it open, with the arrow shown.
    bool CloseRequest();

    QWidget& MainPanel() const { return *fRectangleMain; }
    tVMToneLibraryEdit& Model() const { return *fVMToneLibraryEdit; }
    QLineEdit& NameEdit() const { return *fEditName; }
    QLabel& RedArrow() const { return *fLabelRedArrow; }
    tCtrlComboBox& BaseChords() const { return *fComboBoxBaseChord; }
    tCtrlComboBox& Inversions() const { return *fComboBoxInversion; }

    void ClickEdit();
    void ClickSave();
    void ClickCancel();

    tEditStateChangedEvent OnEditStateChanged;

private:
    void LoadTexts();
    bool ValidateInput();
    void BaseChordChanged();
    void InversionChanged();
    void ShowArrowAt(int aY);
    void PlacePanel(QWidget& aHost);

    QWidget* fRectangleMain;
    tInstStaff* fStaff;
    std::unique_ptr<tVMToneLibraryEdit> fVMToneLibraryEdit;
    tToneDefinitionListPtr fToneDefinitionList;
    QLabel* fLabelStaffHeading;
    QLabel* fLabelNameHeading;
    QLineEdit* fEditName;
    QLabel* fLabelName;
    tCtrlComboBox* fComboBoxBaseChord;
    QLabel* fLabelInversionHeading;
    tCtrlComboBox* fComboBoxInversion;
    QLabel* fLabelRedArrow;
    QPushButton* fButtonEdit;
    QPushButton* fButtonSave;
    QPushButton* fButtonCancel;
    tCtrlSkinBtnIcon* fSkinButtonPlay;
    std::vector<int> fBaseChordIDs;
    int fPendingInversion = -1;
    tToneEditState fEditState = tToneEditState::tesReadOnly;
};

} // namespace velkora
