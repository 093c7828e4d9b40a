#pragma once

#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "foundation/time/Timer.h"
#include "screens/main/Hosting.h"
#include "screens/options/VMExerciseSettings.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velkora {

class tCtrlComboBox;
class tCtrlStepperBase;
class tCtrlSwitch;

/// One row of the exercise options: the setting's title with a switch, a stepper or a list at the right, and for some
/// settings further labelled steppers and lists on lines below.
class tListBoxItemExSetting final : public tListBoxItem {
public:
    static constexpr int cLineHeight = 30;
    static constexpr int cRightMargin = 5;
    static constexpr int cStepperWidth = 70;

    struct tSubItem {
        tCtrlStepperBase* Stepper = nullptr;
        tCtrlComboBox* ComboBox = nullptr;
        QLabel* Text = nullptr;
        void SetVisible(bool aVisible) const;
    };

    tListBoxItemExSetting(tListBox& aList, tUIEMainExerciseSettingBase& aElement, int aListWidth);

    tUIEMainExerciseSettingBase& Element() const { return fElement; }
    tCtrlSwitch* Switch() const { return fSwitch; }
    tCtrlStepperBase* Stepper() const { return fStepper; }
    tCtrlComboBox* ComboBox() const { return fComboBox; }
    const std::vector<tSubItem>& SubItems() const { return fSubItems; }
    /// The sub-variable behind each extra line.
    const std::vector<int>& SubIndexes() const { return fSubIndexes; }
    /// The row's height once it has stopped growing or shrinking.
    int TargetHeight() const { return fTargetHeight; }

    tCtrlSwitch* AddSwitch(int aSubIndex);
    tCtrlStepperBase* AddStepper(tUIESubInteger& aSub, int aSubIndex);
    tCtrlComboBox* AddComboBox(tUIESubRadio& aRadio, int aSubIndex);
    /// Lists the options as the radio allows and selects its choice.
    void UpdateComboBox(const tUIESubRadio& aRadio, tSettingChangeTypes aUpdateWhat,
                        tCtrlComboBox* aComboBox = nullptr);
    /// Shows the lines of the visible sub-variables and grows or shrinks to hold them.
    void SetVisibleSubItems(const tUIEexerciseSettingSubVar& aSubVar, bool aAnimate);

protected:
    void Resized() override;

private:
    void PlaceControls();
    int ComboWidth() const;
    void StepHeight();

    tUIEMainExerciseSettingBase& fElement;
    int fListWidth;
    tCtrlSwitch* fSwitch = nullptr;
    tCtrlStepperBase* fStepper = nullptr;
    tCtrlComboBox* fComboBox = nullptr;
    std::vector<tSubItem> fSubItems;
    /// The sub-variable behind each line.
    std::vector<int> fSubIndexes;
    int fTargetHeight = cLineHeight;
    tTimer fGrowTimer;
    int fGrowStart = cLineHeight;
    int fGrowStep = 0;
};

/// The exercise options, the slide-in at the right of the exercise screen: one scrolling list with a header per
/// section and a row per setting that the exercise offers. Every change goes to the model at once; the user is saved
/// when the slide-in has closed.
class tExerciseSettingsFrame final : public QWidget, public iHostedFrame {
public:
    /// Makes the model, which must hear the kernel from the start; it and the frame live as long as the window.
    static tVMExerciseSettings& StartModel(QWidget& aWindowPart);
    static tVMExerciseSettings* Model();
    /// Makes the frame on first use and fills its list into the host.
    static tExerciseSettingsFrame& CreateShow(QWidget& aParent);
    static tExerciseSettingsFrame* Instance();

    explicit tExerciseSettingsFrame(tVMExerciseSettings& aModel);
    ~tExerciseSettingsFrame() override;

    tListBox& ListBox() const { return *fListBox; }
    /// The row of a setting, or null while it has none.
    tListBoxItemExSetting* Row(tGUIExerciseSetting aSetting) const;

    /// Rebuilds the list from the model, in the order of the sections.
    void Refill();

    // iHostedFrame
    QWidget& MainPanel() override;
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;

    void Switch_BooleanValueChanged(tCtrlSwitch& aSender, tListBoxItemExSetting& aRow, int aSubIndex);
    void ComboBox_SelectedValueChanged(tCtrlComboBox& aSender);
    void Stepper_IntegerValueChanged(tCtrlStepperBase& aSender, tListBoxItemExSetting& aRow, int aSubIndex);

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void ClearAll();
    void AddSection(const tUIEsection& aSection);
    void AddRow(tUIEMainExerciseSettingBase& aElement);
    void DoElementChanged(tUIEbase& aSender, QObject* aDestViewElement, tSettingChangeTypes aChanges);
    void DoElementBooleanChanged(tUIEMainExerciseSettingBase& aSender, QObject* aDestViewElement);

    tVMExerciseSettings& fVMExerciseSettings;
    QPointer<tListBox> fListBox;
    QPointer<QWidget> fHost;
    tGUIExerciseSetting fIsUpdating = xseNone;
    int fListBoxItemCount = 0;
    int fListWidth = 350;
};

} // namespace velkora
