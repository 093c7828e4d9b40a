#pragma once

#include "controls/lists/SubControls.h"
#include "screens/exsetup/VMExSetupMain.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;

namespace velkora {

class tCtrlBtnPiano;
class tCtrlCircleOfFifths;
class tCtrlComboBox;
class tCtrlSkinBtnBase;
class tListBox;
class tMasterDetailListBoxSet;

/// A settings row of the detail list, for one setting, or one value of it.
class tListBoxItemExSetup : public tListBoxItemSubControls {
public:
    tListBoxItemExSetup(tListBox& aList, tExSetupSettingID aSettingID, int aEnumValue = -1);

    tExSetupSettingID SettingID() const { return fSettingID; }
    /// A combo box on a new line of the row, captioned at its left.
    tCtrlComboBox* AddSubCustomCombo(const QString& aText = {}) override;

    /// Keeps the row's own controls in a band of this height at the top, once; later lines go below.
    void KeepTopBand(int aHeight);

private:
    tExSetupSettingID fSettingID;
    bool fHasTopBand = false;
};

/// A row of toggles for note values, patterns or metres, of one list of selection items.
class tListBoxItemImageButtons : public tListBoxItem {
public:
    tListBoxItemImageButtons(tListBox& aList, const tRhythmBaseSelectionList& aItems, tVMValueSelectionList& aSelection,
                             int aButtonWidth, bool aAllowToggle, double aScale);

    /// Mirrors the items' choice and whether they fit.
    void UpdateButtons();
    const std::vector<tCtrlSkinBtnBase*>& Buttons() const { return fButtons; }

    tNotifyEvent OnButtonClick;

private:
    std::vector<tCtrlSkinBtnBase*> fButtons;
    std::vector<tRhythmBaseSelectionItem*> fItems;
    tVMValueSelectionList& fSelection;
    bool fAllowToggle;
};

/// The controls that the screen lends to the rows of the keys and of the custom scale.
struct tExSetupSharedControls {
    QPointer<QWidget> KeySettings;
    tCtrlCircleOfFifths* CircleOfFifths = nullptr;
    std::array<tCtrlSkinBtnBase*, 3> KeyCycleButtons{};
    tCtrlComboBox* ChordRootCombo = nullptr;
    QWidget* ChordRootLabel = nullptr;
    QPointer<tCtrlBtnPiano> Piano;
    /// Where they return before the detail list is cleared.
    QWidget* Home = nullptr;
};

/// Fills and runs the master list (one row per setting or group) and the detail list (the options of the master row
/// chosen) for the active kind of setup, through the setup's generic settings.
class tExSetupFrameCtrl {
public:
    tExSetupFrameCtrl(tVMExSetupMain& aVM, tListBox& aMaster, tListBox& aDetail, tExSetupSharedControls aShared);
    ~tExSetupFrameCtrl();

    tVMExSetupBase* VMExSetup() const { return fVM.ActiveVMExSetup(); }
    /// Builds the master list and chooses a row: the one before when asked and it is still there, or the default.
    void PrepareToShow(bool aKeepSelection);
    void ReBuildMasterList();
    /// Refreshes the values, then rebuilds the detail list of the chosen row.
    void ReBuildDetailList();
    bool SelectMasterItemByID(tExSetupSettingID aSettingID, bool aWarn = true);
    tExSetupSettingID SelectedMasterID() const;
    tListBoxItemSubControls* GetDetailItemByID(tExSetupSettingID aSettingID, int aEnumValue) const;
    /// The values under the master rows.
    void UpdateMasterListSettings();
    void ExSetupChanged();
    /// The setting and the option value of the chosen detail row, if any.
    bool GetSelectedIDs(tExSetupSettingID& aSettingID, int& aEnumValue) const;
    void PlaySelected();
    void SetAllSelected(bool aSelected);

    /// The setup was changed by the rows.
    std::function<void(const tExSetupPtr& aSetup)> OnExSetupChangedNotify;
    /// The material, the tone count or the questions of the list changed, by this value.
    std::function<void(tExSetupSettingID aSettingID, int aValue)> OnExSetupSettingChanged;
    /// The detail list was built anew for this master setting.
    std::function<void(tExSetupSettingID aSettingID)> OnDetailListBuilt;
    /// An answer choice was checked or unchecked.
    tNotifyEvent OnChoiceChanged;
    /// A detail row was chosen: whether its example can be played.
    std::function<void(bool aCanPlay)> OnCanPlayChanged;

private:
    tExSetupBaseLegacy& Setup() const { return *VMExSetup()->ExerciseSetup(); }
    tExerciseSetupType Kind() const { return fVM.ActiveExSetupType(); }
    bool Supported(tExSetupSettingID aID) const;
    bool Visible(tExSetupSettingID aID) const;
    QString Caption(tExSetupSettingID aID) const;

    void AddMasterRow(tExSetupSettingID aID);
    void AddMasterHeader(int aTextID = -1);
    void BuildDetailList(int aTag);
    void DetachShared();

    tListBoxItemExSetup* AddCheckRow(tExSetupSettingID aID, bool aSubRow = false);
    tListBoxItemExSetup* AddOptionRow(tExSetupSettingID aID, int aValue, bool aSubRow = false);
    void AddOptionGroup(tExSetupSettingID aID, bool aSubRows = false);
    tListBoxItemExSetup* AddStepperRow(tExSetupSettingID aID);
    tListBoxItemExSetup* AddComboRow(tExSetupSettingID aID);
    tCtrlComboBox* AddCombo(tListBoxItemExSetup& aRow, tExSetupSettingID aID, bool aOwnRow);
    void AddImageButtonRows(const tRhythmBaseSelectionList& aItems, tVMValueSelectionList& aSelection, int aWidth,
                            bool aAllowToggle);
    void AddPlayOrderRows(tExSetupSettingID aMain);
    void RegisterHint(tListBoxItem& aRow, tExSetupSettingID aID, int aEnumValue);

    void BuildMultipleChoice();
    void BuildTransposition();
    void BuildMelodyGenerator();
    void BuildTempo();
    void BuildNoteValues();

    void CheckChanged(tListBoxItemExSetup& aRow, bool aChecked);
    void DefinitionChecked(int aID, bool aChecked);
    void OptionChanged(tExSetupSettingID aID, int aValue);
    void IntegerValueChanged(tExSetupSettingID aID, int aValue);
    void KeysChanged();
    void PianoChanged();
    void UpdateKeysAndRootsEnabled();
    void UpdateKeyCycleChecked();
    void UpdateNewKeyEachQuestion();
    void UpdatePlayButtonForSelection();

    tVMExSetupMain& fVM;
    tListBox& fMaster;
    tListBox& fDetail;
    tExSetupSharedControls fShared;
    std::unique_ptr<tMasterDetailListBoxSet> fLists;
    std::vector<tListBoxItemImageButtons*> fImageRows;
    bool fIsUpdating = false;
};

} // namespace velkora
