/*
 * Builds the controls of a settings row on the row's widget, gives them the row's text style and
 * remembers them by kind, so that the caller can fetch them later. The tone range steppers work as
 * a pair: a change in either one sends both values to the handler, and whatever range the handler
 * leaves is written back into both. The list variant keeps its label and stepper lines in a vector
 * of its own, apart from the row's main label and stepper, and measures how far down its controls
 * reach.
 */
#include "controls/lists/SubControls.h"

#include "controls/buttons/SkinBtnSegmentedList.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "music/keys/TonesNaming.h"

#include <QButtonGroup>
#include <QScopedValueRollback>

namespace velkora {
namespace {

constexpr int cLargeFontSize = 15;
constexpr int cSmallFontSize = 12;
constexpr int cIndent = 15;
constexpr QMargins cControlMargins(0, 2, 10, 2);

constexpr int cLowestTone = 12;
constexpr int cHighestTone = 108;
constexpr int cToneStepperTop = 29;
constexpr int cToneStepperGap = 30;

} // namespace

tRadioButton::tRadioButton(QWidget* aParent)
    : QRadioButton(aParent)
{
    // In an exclusive group one switch is reported twice: by the button that goes off and by the
    // one that goes on.
    connect(this, &QRadioButton::toggled,
            [this](bool aChecked) { Guarded("tRadioButton.Change", [&] { Fire(OnChange, aChecked); }); });
}

tListBoxItemSubControls::tListBoxItemSubControls(tListBox& aList, bool aUseWhiteText, bool aUseCustomCtrls,
                                                 int aEnumValue)
    : tListBoxItem(aList)
    , fEnumValue(aEnumValue)
    , fUseWhiteText(aUseWhiteText)
    , fUseCustomCtrls(aUseCustomCtrls)
{
}

void tListBoxItemSubControls::StyleText(QWidget& aControl, bool aLarge) const
{
    // The qualification is needed because the row's inherited SetFontSize and SetTextColor would
    // otherwise hide the free functions of the same names.
    velkora::SetFontSize(aControl, aLarge ? cLargeFontSize : cSmallFontSize);
    if (fUseWhiteText)
        velkora::SetTextColor(aControl, color::cText);
}

QLabel* tListBoxItemSubControls::CreateCaption(const QString& aText, bool aLarge)
{
    auto* lLabel = AddControl(new QLabel(aText, Widget()));
    // By default a QLabel guesses the format, and a text that contains tags would be shown as rich
    // text.
    lLabel->setTextFormat(Qt::PlainText);
    StyleText(*lLabel, aLarge);
    lLabel->adjustSize();
    return lLabel;
}

QLabel* tListBoxItemSubControls::AddSubLabel(const QString& aText, bool aLarge)
{
    return fTextLabel = CreateCaption(aText, aLarge);
}

QLabel* tListBoxItemSubControls::AddLabel(const QString& aText)
{
    AlignClient(AddSubLabel(aText, true), {cIndent, 0, 10, 0});
    fTextLabel->setWordWrap(true);
    return fTextLabel;
}

void tListBoxItemSubControls::AddLabelIfGiven(const QString& aText)
{
    if (!aText.isEmpty())
        AddLabel(aText);
}

QLabel* tListBoxItemSubControls::AddDetailLabel(const QString& aText)
{
    fDetailLabel = CreateCaption(aText, true);
    fDetailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AlignRight(fDetailLabel, {0, 0, cIndent, 0});
    return fDetailLabel;
}

tProcComboBox* tListBoxItemSubControls::AddComboBox(const QString& aText)
{
    fComboBox = new tProcComboBox(Widget());
    AlignRight(fComboBox, cControlMargins);
    AddLabelIfGiven(aText);
    return fComboBox;
}

tCtrlComboBox* tListBoxItemSubControls::AddSubCustomCombo(const QString& aText)
{
    fCustomComboBox = AddControl(new tCtrlComboBox(Widget()));
    AddLabelIfGiven(aText);
    return fCustomComboBox;
}

tCtrlStepperBase* tListBoxItemSubControls::CreateStepper()
{
    if (fUseCustomCtrls)
        return AddControl(new tCtrlStepperCustom(Widget()));
    return AddControl(new tCtrlStepper(Widget()));
}

tCtrlStepperBase* tListBoxItemSubControls::AddStepper(const QString& aText)
{
    fStepperLo = CreateStepper();
    AlignRight(fStepperLo, cControlMargins);
    AddLabelIfGiven(aText);
    return fStepperLo;
}

void tListBoxItemSubControls::AddToneRangeSteppers(tPitchRangeFileV6 aRange, int aRightMargin)
{
    // The high stepper comes first because its width decides where the low one goes. With a right
    // margin of 10 and a width of 80, the low stepper gets a margin of 10 + 80 + 30 = 120.
    fStepperHigh = AddToneStepper(aRange.Hi, aRightMargin);
    fStepperLo = AddToneStepper(aRange.Lo, aRightMargin + fStepperHigh->width() + cToneStepperGap);
    // The steppers were created from right to left, so without this the Tab key would reach the
    // high one before the low one.
    QWidget::setTabOrder(fStepperLo, fStepperHigh);
}

tCtrlStepperBase* tListBoxItemSubControls::AddToneStepper(int aTone, int aRightMargin)
{
    auto* lStepper = new tCtrlStepper(Widget());
    lStepper->SetValueMin(cLowestTone);
    lStepper->SetValueMax(cHighestTone);
    lStepper->SetValue(aTone);
    lStepper->SetOnCustomText([](int aValue, QString& aText) { aText = gTonesNaming->GetStdToneNameWoctave(aValue); });
    // Assigned after the first value is set, so that this value cannot reach ToneRangeChanged,
    // which reads both steppers while one or both are still null.
    lStepper->OnValueChanged = [this] { ToneRangeChanged(); };
    AnchorRight(lStepper, aRightMargin, cToneStepperTop);
    return lStepper;
}

void tListBoxItemSubControls::ToneRangeChanged()
{
    // Between the two corrections the steppers show a range that nobody chose.
    if (!OnToneRangeChanged || fIsCorrectingRange)
        return;
    // The steppers are limited to 12 to 108, so their values fit into eight signed bits.
    tPitchRangeFileV6 lRange{static_cast<std::int8_t>(fStepperLo->Value()),
                             static_cast<std::int8_t>(fStepperHigh->Value())};
    // The handler may destroy this row. The guarded pointer then turns null, and no member may be
    // touched after the call.
    const QPointer lSelf(this);
    Fire(OnToneRangeChanged, lRange);
    if (!lSelf)
        return;

    // Writing the corrected values back must not call the handler again. If the handler turns 74
    // to 72 into 74 to 74, the high stepper moves to 74 without a second event. The rollback
    // clears the flag on an exception too.
    const QScopedValueRollback lCorrecting(fIsCorrectingRange, true);
    fStepperLo->SetValue(lRange.Lo);
    fStepperHigh->SetValue(lRange.Hi);
}

tRadioButton* tListBoxItemSubControls::AddSubRadioButton(bool aLarge)
{
    auto* lButton = AddControl(new tRadioButton(Widget()));
    List().RadioGroup(Tag()).addButton(lButton);
    StyleText(*lButton, aLarge);
    (fRadioButton ? fRadioButton2 : fRadioButton) = lButton;
    return lButton;
}

tRadioButton* tListBoxItemSubControls::AddRadioButton(bool aLarge)
{
    tRadioButton* lButton = AddSubRadioButton(aLarge);
    // Only here does the button take over the row's value. One from AddSubRadioButton keeps 0
    // until the caller sets it.
    lButton->EnumValue = fEnumValue;
    // A button with small text is indented twice as far, by 30 in place of 15.
    AlignClient(lButton, {aLarge ? cIndent : 2 * cIndent, 0, 0, 0});
    return lButton;
}

tProcCheckbox* tListBoxItemSubControls::AddSubCheckBox(bool aLarge)
{
    fCheckBox = AddControl(new tProcCheckbox(Widget(), {}));
    StyleText(*fCheckBox, aLarge);
    return fCheckBox;
}

tProcCheckbox* tListBoxItemSubControls::AddCheckBox(bool aLarge)
{
    AlignClient(AddSubCheckBox(aLarge), {cIndent, 0, 0, 0});
    return fCheckBox;
}

tProcCheckbox* tListBoxItemSubControls::AddCheckBox(const QString& aCaption, bool aLarge)
{
    AddCheckBox(aLarge)->setText(aCaption);
    return fCheckBox;
}

tCtrlSkinBtnSegmentedList* tListBoxItemSubControls::AddSubSegmentButtons(int aButtonCount, int aSettingID)
{
    fSegmentButtons = AddControl(new tCtrlSkinBtnSegmentedList(Widget(), aButtonCount));
    fSegmentButtons->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_CourseEditLesson_Stepper));
    fSegmentButtons->SetSettingID(aSettingID);
    return fSegmentButtons;
}

void tListBoxItemSubControls::SetSubControlsEnabled(bool aEnabled)
{
    if (fComboBox)
        fComboBox->setEnabled(aEnabled);
    if (fCustomComboBox)
        fCustomComboBox->setEnabled(aEnabled);
}

void tSubControlItem::SetVisible(bool aVisible) const
{
    if (TxtLabel)
        TxtLabel->setVisible(aVisible);
    if (Stepper)
        Stepper->setVisible(aVisible);
}

tSubControlItem tListBoxItemSubControlList::AddSubLabelStepper(const QString& aText)
{
    // The protected creators are used in place of AddSubLabel and AddStepper, so TextLabel() and
    // Stepper() keep pointing to the row's main controls. The caller gets a copy of the two
    // pointers, which stays usable when the vector grows.
    return fSubControlItems.emplace_back(tSubControlItem{CreateCaption(aText, false), CreateStepper()});
}

tSubControlItem tListBoxItemSubControlList::GetItem(int aIndex) const
{
    return At(fSubControlItems, aIndex);
}

void tListBoxItemSubControlList::SetSubControlsVisible(bool aVisible)
{
    for (const tSubControlItem& lLine : fSubControlItems)
        lLine.SetVisible(aVisible);
}

void tListBoxItemSubControlList::SetSubControlIndexVisible(int aIndex, bool aVisible)
{
    if (IsValidIndex(fSubControlItems, aIndex))
        fSubControlItems[aIndex].SetVisible(aVisible);
}

void tListBoxItemSubControlList::SetSubControlIdVisible(int aID, bool aVisible)
{
    // The tag is read at each call, so the caller may set it after the line was added.
    const auto lHasID = [&](const tSubControlItem& aLine) { return aLine.Stepper->Tag() == aID; };
    SetSubControlIndexVisible(IndexWhere(fSubControlItems, lHasID), aVisible);
}

// Takes the largest lower edge and never returns less than the minimum: with a minimum of 40 and a
// stepper of height 24 at y = 60, the result is 84.
int tListBoxItemSubControlList::GetBottomControlEdge(int aMinimum) const
{
    int lEdge = aMinimum;
    const auto lInclude = [&](const QWidget* aControl) {
        if (aControl)
            lEdge = std::max(lEdge, aControl->y() + aControl->height());
    };
    // These two may be null, and unlike the lines below they count even while they are hidden.
    lInclude(SegmentButtons());
    lInclude(RadioButton());
    // isHidden tells whether the control itself was hidden. isVisible would also be false while a
    // parent is not on screen, and the row would be measured too low before it is first shown.
    for (const tSubControlItem& lLine : fSubControlItems)
        for (const QWidget* lControl : std::initializer_list<QWidget*>{lLine.TxtLabel, lLine.Stepper})
            if (!lControl->isHidden())
                lInclude(lControl);
    return lEdge;
}

} // namespace velkora
