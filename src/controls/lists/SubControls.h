#pragma once

#include "controls/lists/ListBoxItem.h"
#include "dialogs/ProcControls.h"
#include "music/tones/PitchRange.h"

#include <QLabel>
#include <QRadioButton>

namespace velkora {

class tCtrlComboBox;
class tCtrlSkinBtnSegmentedList;
class tCtrlStepperBase;

/// A radio button that knows which value of which setting it stands for.
class tRadioButton : public QRadioButton {
public:
    explicit tRadioButton(QWidget* aParent = nullptr);

    int SettingID = 0;
    int EnumValue = 0;
    /// Whenever it is checked or unchecked, also by code. Assign it after the first state.
    tBooleanNotifyEvent OnChange;
};

/// The handler may correct the range, and the steppers then show what it leaves.
using tToneRangeChangedEvent = std::function<void(tPitchRangeFileV6& aRange)>;

/// A row of a settings list, which builds its controls. The caller fills them and handles their events.
/// `Add...` places a control; `AddSub...` leaves that to the caller. "Large" is a text of 15 in place of 12.
class tListBoxItemSubControls : public tListBoxItem {
public:
    /// Without white text the captions take the list's text colour. Custom controls are the steppers with a skin.
    explicit tListBoxItemSubControls(tListBox& aList, bool aUseWhiteText = true, bool aUseCustomCtrls = false,
                                     int aEnumValue = -1);

    /// The value of its setting that the row stands for.
    int EnumValue() const { return fEnumValue; }

    QLabel* AddLabel(const QString& aText);
    QLabel* AddSubLabel(const QString& aText, bool aLarge);
    /// At the right.
    QLabel* AddDetailLabel(const QString& aText);

    /// A text that is not empty becomes the row's label.
    virtual tProcComboBox* AddComboBox(const QString& aText = {});
    virtual tCtrlComboBox* AddSubCustomCombo(const QString& aText = {});
    tCtrlStepperBase* AddStepper(const QString& aText = {});
    /// The steppers of the lowest and the highest tone, on a second line. They show tone names.
    void AddToneRangeSteppers(tPitchRangeFileV6 aRange, int aRightMargin);

    /// The radio buttons of all rows with the same tag form one group, so set the tag first.
    tRadioButton* AddRadioButton(bool aLarge);
    tRadioButton* AddSubRadioButton(bool aLarge);
    tProcCheckbox* AddCheckBox(bool aLarge);
    tProcCheckbox* AddCheckBox(const QString& aCaption, bool aLarge);
    tProcCheckbox* AddSubCheckBox(bool aLarge);
    tCtrlSkinBtnSegmentedList* AddSubSegmentButtons(int aButtonCount, int aSettingID);

    /// Concerns the combo boxes only.
    void SetSubControlsEnabled(bool aEnabled);

    // The last control of each kind that was added, or null.
    QLabel* TextLabel() const { return fTextLabel; }
    QLabel* DetailLabel() const { return fDetailLabel; }
    tProcCheckbox* CheckBox() const { return fCheckBox; }
    tProcComboBox* ComboBox() const { return fComboBox; }
    tCtrlComboBox* CustomComboBox() const { return fCustomComboBox; }
    tCtrlSkinBtnSegmentedList* SegmentButtons() const { return fSegmentButtons; }
    /// The low one of a tone range.
    tCtrlStepperBase* Stepper() const { return fStepperLo; }
    tCtrlStepperBase* StepperHigh() const { return fStepperHigh; }
    /// The first radio button, and the last of the others.
    tRadioButton* RadioButton() const { return fRadioButton; }
    tRadioButton* RadioButton2() const { return fRadioButton2; }

    tToneRangeChangedEvent OnToneRangeChanged;

protected:
    QLabel* CreateCaption(const QString& aText, bool aLarge);
    tCtrlStepperBase* CreateStepper();

private:
    void StyleText(QWidget& aControl, bool aLarge) const;
    void AddLabelIfGiven(const QString& aText);
    tCtrlStepperBase* AddToneStepper(int aTone, int aRightMargin);
    void ToneRangeChanged();

    int fEnumValue;
    bool fUseWhiteText;
    bool fUseCustomCtrls;
    bool fIsCorrectingRange = false;
    QLabel* fTextLabel = nullptr;
    QLabel* fDetailLabel = nullptr;
    tRadioButton* fRadioButton = nullptr;
    tRadioButton* fRadioButton2 = nullptr;
    tProcCheckbox* fCheckBox = nullptr;
    tProcComboBox* fComboBox = nullptr;
    tCtrlComboBox* fCustomComboBox = nullptr;
    tCtrlStepperBase* fStepperLo = nullptr;
    tCtrlStepperBase* fStepperHigh = nullptr;
    tCtrlSkinBtnSegmentedList* fSegmentButtons = nullptr;
};

/// One line of a label and a stepper.
struct tSubControlItem {
    QLabel* TxtLabel = nullptr;
    tCtrlStepperBase* Stepper = nullptr;

    void SetVisible(bool aVisible) const;
};

/// A settings row that also holds any number of lines with a label and a stepper.
class tListBoxItemSubControlList : public tListBoxItemSubControls {
public:
    using tListBoxItemSubControls::tListBoxItemSubControls;

    /// The caller places both.
    tSubControlItem AddSubLabelStepper(const QString& aText);
    int SubItemCount() const { return static_cast<int>(fSubControlItems.size()); }
    /// Throws for an index that has no line.
    tSubControlItem GetItem(int aIndex) const;

    void SetSubControlsVisible(bool aVisible);
    /// These ignore a line that does not exist. The id is the tag of its stepper.
    void SetSubControlIndexVisible(int aIndex, bool aVisible);
    void SetSubControlIdVisible(int aID, bool aVisible);

    /// How high the row must be for its segmented list, its first radio button and its visible lines.
    int GetBottomControlEdge(int aMinimum) const;

private:
    std::vector<tSubControlItem> fSubControlItems;
};

} // namespace velkora
