/*
 * Shows the exercise settings as one scrolling list and keeps that list and the settings model in
 * step. Refill builds the sections, and AddRow joins each visible setting to a row through
 * callbacks in both directions. A user's change runs from the control through a handler into the
 * model; a change in the model comes back through DoElementChanged or DoElementBooleanChanged.
 * While a handler runs, fIsUpdating names the row being edited, so that the echo of a change does
 * not overwrite the control that caused it. The model has to exist before the frame and is
 * destroyed after it.
 */
#include "screens/options/ExerciseSettingsFrame.h"

#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/ListBox.h"
#include "foundation/core/Check.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace velkora {

namespace {

constexpr int cHeaderHeight = 35;
constexpr int cUntitledHeaderHeight = 20;
constexpr int cGrowMilliseconds = 200;
// Divides the growing time into ticks of 200 / 10 = 20 ms and is also the divisor in StepHeight.
constexpr int cGrowSteps = 10;
// The top byte is alpha; the style sheets mask it off and keep dcdcdc.
constexpr QRgb cSubLabelColor = 0xFFDCDCDC;
/// Between an extra line's label and its control.
constexpr int cLabelGap = 8;

/// The model and the frame, which live as long as the window that started them.
struct tOptionsScreen {
    // A child of the window, so it is destroyed with the window and this pointer then turns null.
    QPointer<QObject> Holder;
    // The frame keeps a reference to the model, so the model is declared first and destroyed last.
    std::unique_ptr<tVMExerciseSettings> Model;
    std::unique_ptr<tExerciseSettingsFrame> Frame;
};
tOptionsScreen gOptions;

// Ties gOptions to the window: Qt deletes children with their parent, and this destructor then
// empties the two pointers. A later window can start with a new model.
class tOptionsHolder final : public QObject {
public:
    using QObject::QObject;
    ~tOptionsHolder() override
    {
        // The frame's destructor still calls the model, so the frame has to go first.
        gOptions.Frame.reset();
        gOptions.Model.reset();
    }
};

int BandTop(int aLine, int aControlHeight)
{
    return aLine * tListBoxItemExSetting::cLineHeight + (tListBoxItemExSetting::cLineHeight - aControlHeight) / 2;
}

} // namespace

// One row

void tListBoxItemExSetting::tSubItem::SetVisible(bool aVisible) const
{
    // An extra line has either a stepper or a list, so one of these pointers is null.
    for (QWidget* lWidget :
         {static_cast<QWidget*>(Stepper), static_cast<QWidget*>(ComboBox), static_cast<QWidget*>(Text)})
        if (lWidget)
            lWidget->setVisible(aVisible);
}

// The row starts one line high and without controls; AddRow adds those that suit the element. The
// element is held by reference and must outlive the row.
tListBoxItemExSetting::tListBoxItemExSetting(tListBox& aList, tUIEMainExerciseSettingBase& aElement, int aListWidth)
    : tListBoxItem(aList, aElement.Title())
    , fElement(aElement)
    , fListWidth(aListWidth)
    , fGrowTimer(cGrowMilliseconds / cGrowSteps, [this] { StepHeight(); })
{
    SetStyleLookup(tListItemStyle::ListBoxItemWhiteTopStyle);
    SetHeight(cLineHeight);
    SetTag(Ordinal(aElement.ExerciseSetting()));
    SetSelectable(false);
    setObjectName(QStringLiteral("ListBoxItem_") + GUIExerciseSettingName(aElement.ExerciseSetting()));
}

// Index -1 (a plain on/off setting) and index 0 (the first sub-variable) both make this the main
// switch, which PlaceControls positions and Switch() returns.
tCtrlSwitch* tListBoxItemExSetting::AddSwitch(int aSubIndex)
{
    auto* lSwitch = AddControl(new tCtrlSwitch(Widget()));
    lSwitch->setObjectName(QStringLiteral("Switch_") + GUIExerciseSettingName(fElement.ExerciseSetting()));
    if (aSubIndex <= 0)
        fSwitch = lSwitch;
    PlaceControls();
    return lSwitch;
}

// Index 0 puts the stepper beside the title; a higher index opens an extra line with its own
// label. The caller attaches OnValueChanged afterwards, so the starting value set here does not go
// back to the model.
tCtrlStepperBase* tListBoxItemExSetting::AddStepper(tUIESubInteger& aSub, int aSubIndex)
{
    auto* lStepper = AddControl(new tCtrlStepperCustom(Widget()));
    lStepper->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExerciseSettings_Stepper));
    lStepper->setObjectName(QStringLiteral("Stepper_") + GUIExerciseSettingName(aSub.ExerciseSetting()));
    // A value with its unit, such as "10 sec", needs more room between the buttons than a bare number.
    QFont lFont = lStepper->font();
    lFont.setPixelSize(12);
    // Measures the format filled with the bound of larger magnitude: "%d %%" with bounds 0 and 100
    // is measured as "100 %".
    const QString lWidest =
        QString(aSub.ShortFormatStr())
            .replace("%d", QString::number(std::max(std::abs(aSub.MaxValue()), std::abs(aSub.MinValue()))))
            .replace("%%", "%");
    // Each of the two buttons is reckoned to be as wide as the stepper is high.
    const int lTextRoom = QFontMetrics(lFont).horizontalAdvance(lWidest) + 2 * lStepper->height() + 6;
    lStepper->resize(std::max(cStepperWidth, lTextRoom), lStepper->height());
    lStepper->SetFormatString(aSub.ShortFormatStr());
    lStepper->SetValueMin(aSub.MinValue());
    lStepper->SetValueMax(aSub.MaxValue());
    lStepper->SetValue(aSub.Value());
    lStepper->setEnabled(aSub.Enabled());
    if (aSubIndex == 0)
        fStepper = lStepper;
    else {
        auto* lLabel = AddControl(new QLabel(aSub.Title(), Widget()));
        lLabel->setStyleSheet(
            QStringLiteral("color: #%1; font-size: 12px;").arg(cSubLabelColor & 0xFFFFFF, 6, 16, QChar('0')));
        // fSubItems and fSubIndexes must grow together: the same position in both describes the
        // same line.
        fSubItems.push_back({lStepper, nullptr, lLabel});
        fSubIndexes.push_back(aSubIndex);
    }
    // PlaceControls knows only the controls stored in the members, so it runs after they are set.
    PlaceControls();
    return lStepper;
}

// Chooses between title line and extra line as AddStepper does, then fills the options before the
// caller attaches OnChanged.
tCtrlComboBox* tListBoxItemExSetting::AddComboBox(tUIESubRadio& aRadio, int aSubIndex)
{
    auto* lCombo = AddControl(new tCtrlComboBox(Widget()));
    // UpdateComboBox finds the list of an extra line by the setting name that ends this object
    // name.
    lCombo->setObjectName(QStringLiteral("ComboBox_") + GUIExerciseSettingName(aRadio.ExerciseSetting()));
    if (aSubIndex == 0)
        fComboBox = lCombo;
    else {
        auto* lLabel = AddControl(new QLabel(aRadio.Title(), Widget()));
        lLabel->setStyleSheet(
            QStringLiteral("color: #%1; font-size: 12px;").arg(cSubLabelColor & 0xFFFFFF, 6, 16, QChar('0')));
        fSubItems.push_back({nullptr, lCombo, lLabel});
        fSubIndexes.push_back(aSubIndex);
    }
    UpdateComboBox(
        aRadio,
        {tSettingChangeType::sctSubSetting, tSettingChangeType::sctSubVisible, tSettingChangeType::sctSubEnabled},
        lCombo);
    PlaceControls();
    return lCombo;
}

// Without aComboBox, the target is the main list if the radio has the row's own setting, otherwise
// the extra line with the matching object name. The xseCountInPos list, for example, stands below
// the xsePlayCountIn switch and is found by name. If there is no match, nothing happens.
void tListBoxItemExSetting::UpdateComboBox(const tUIESubRadio& aRadio, tSettingChangeTypes aUpdateWhat,
                                           tCtrlComboBox* aComboBox)
{
    tCtrlComboBox* lCombo = aComboBox ? aComboBox : fComboBox;
    if (!aComboBox && fComboBox && fElement.ExerciseSetting() != aRadio.ExerciseSetting())
        lCombo = nullptr;
    if (!lCombo)
        for (const tSubItem& lItem : fSubItems)
            if (lItem.ComboBox
                && lItem.ComboBox->objectName().endsWith(GUIExerciseSettingName(aRadio.ExerciseSetting())))
                lCombo = lItem.ComboBox;
    if (!lCombo)
        return;
    // Otherwise refilling and selecting could reach the model through OnChanged as if the user had
    // chosen.
    lCombo->SetAllowFireOnChanged(false);
    // Options are listed anew only when their visibility or enabling may have changed; a new value
    // alone just moves the selection.
    if (aUpdateWhat.ContainsAny({tSettingChangeType::sctSubVisible, tSettingChangeType::sctSubEnabled})) {
        lCombo->Clear();
        // A list that the student cannot change shows the value even when a lesson forces one of the hidden options.
        const bool lChoosable = aRadio.Enabled() && fElement.Enabled();
        for (int lIndex = 0; lIndex < aRadio.Count(); ++lIndex) {
            const tUIEbase& lOption = aRadio.GetItem(lIndex);
            if (!lChoosable || (lOption.Enabled() && lOption.Visible()))
                lCombo->AddItem(lOption.Title(), lOption.TagValue());
        }
    }
    // The IDs are the packed tags of the options. If the chosen one is not in the list, no entry
    // stays selected.
    if (!aUpdateWhat.IsEmpty() && !lCombo->SelectItemByID(aRadio.SelectedTagValue()))
        lCombo->SetItemIndex(-1);
    lCombo->setEnabled(aRadio.Enabled());
    lCombo->SetAllowFireOnChanged(true);
}

void tListBoxItemExSetting::SetVisibleSubItems(const tUIEexerciseSettingSubVar& aSubVar, bool aAnimate)
{
    int lVisible = 0;
    for (std::size_t lLine = 0; lLine < fSubItems.size(); ++lLine) {
        const bool lShow = aSubVar.GetSubVariable(fSubIndexes[lLine]).Visible();
        fSubItems[lLine].SetVisible(lShow);
        lVisible += lShow ? 1 : 0;
    }
    // With two extra lines visible the target is 30 * (1 + 2) = 90.
    fTargetHeight = cLineHeight * (1 + lVisible);
    // Placement tests visibility, so it follows the loop. The controls take their final places at
    // once while the height catches up.
    PlaceControls();
    if (aAnimate && Height() != fTargetHeight) {
        // Starting from the present height lets a change during a running animation continue
        // without a jump.
        fGrowStart = Height();
        fGrowStep = 0;
        fGrowTimer.Start();
    } else {
        // Without the stop, an animation still running would go on setting heights in between.
        fGrowTimer.Stop();
        SetHeight(fTargetHeight);
    }
}

void tListBoxItemExSetting::StepHeight()
{
    ++fGrowStep;
    if (fGrowStep >= cGrowSteps) {
        fGrowTimer.Stop();
        SetHeight(fTargetHeight);
        return;
    }
    // Multiplying before dividing keeps the integer steps: from 30 to 90 the first tick gives 30 +
    // 60 * 1 / 10 = 36. A negative difference shrinks the row in the same way.
    SetHeight(fGrowStart + (fTargetHeight - fGrowStart) * fGrowStep / cGrowSteps);
}

void tListBoxItemExSetting::Resized()
{
    PlaceControls();
}

// Gives the main list the room that the title leaves, but at least 40 % of the list width known
// when the row was made. With a width of 350 and a left margin of 5, a title of 150 leaves 350 -
// 150 - 5 - 35 = 160; a title of 200 leaves 110, so the minimum of 140 applies.
int tListBoxItemExSetting::ComboWidth() const
{
    const QFontMetrics lMetrics(Font().ToQFont());
    const int lRoom = Width() - lMetrics.horizontalAdvance(Text()) - TextMargins().left() - 35;
    return std::max(lRoom, static_cast<int>(fListWidth * 0.4));
}

// Works from the right edge and has to run again after each change of width, visibility or
// controls. It may run while the row is still being built, since main controls not yet made are
// skipped.
void tListBoxItemExSetting::PlaceControls()
{
    const int lRight = Width() - cRightMargin;
    for (QWidget* lMain :
         {static_cast<QWidget*>(fSwitch), static_cast<QWidget*>(fStepper), static_cast<QWidget*>(fComboBox)})
        if (lMain) {
            const int lWidth = lMain == fComboBox ? ComboWidth() : lMain->width();
            lMain->setGeometry(lRight - lWidth, BandTop(0, lMain->height()), lWidth, lMain->height());
        }
    int lLine = 1;
    for (const tSubItem& lItem : fSubItems) {
        QWidget* lControl = lItem.Stepper ? static_cast<QWidget*>(lItem.Stepper) : lItem.ComboBox;
        // isVisibleTo tells whether the control would show if the row did, so the layout also
        // works before the panel is on screen. A hidden line uses no line number, and those below
        // move up.
        if (!lControl->isVisibleTo(Widget()))
            continue;
        const int lLeft = TextMargins().left() + 15;
        // An extra line's list is measured against its own label, as the row's is against the row's title, so that a
        // long choice ("Before question and answer") is not cut while the short label leaves room.
        const int lWidth = lItem.ComboBox ? std::max(lRight - cLabelGap - lLeft - lItem.Text->sizeHint().width(),
                                                     static_cast<int>(fListWidth * 0.4))
                                          : lControl->width();
        lControl->setGeometry(lRight - lWidth, BandTop(lLine, lControl->height()), lWidth, lControl->height());
        // The lower limit of 0 covers a control so wide that it leaves the label no room.
        lItem.Text->setGeometry(lLeft, lLine * cLineHeight, std::max(lRight - lWidth - cLabelGap - lLeft, 0),
                                cLineHeight);
        ++lLine;
    }
}

// The frame

tVMExerciseSettings& tExerciseSettingsFrame::StartModel(QWidget& aWindowPart)
{
    if (!gOptions.Model) {
        gOptions.Model = std::make_unique<tVMExerciseSettings>();
        gOptions.Holder = new tOptionsHolder(aWindowPart.window());
    }
    return *gOptions.Model;
}

// Null before StartModel and again once the window is gone.
tVMExerciseSettings* tExerciseSettingsFrame::Model()
{
    return gOptions.Model.get();
}

// Null until CreateShow has run; asking for it creates nothing.
tExerciseSettingsFrame* tExerciseSettingsFrame::Instance()
{
    return gOptions.Frame.get();
}

tExerciseSettingsFrame& tExerciseSettingsFrame::CreateShow(QWidget& aParent)
{
    tVMExerciseSettings& lModel = StartModel(aParent);
    if (!gOptions.Frame)
        gOptions.Frame = std::make_unique<tExerciseSettingsFrame>(lModel);
    tExerciseSettingsFrame& lFrame = *gOptions.Frame;
    // The event filter moves with the host. If the former host was destroyed, fHost is already
    // null.
    if (lFrame.fHost != &aParent) {
        if (lFrame.fHost)
            lFrame.fHost->removeEventFilter(&lFrame);
        lFrame.fHost = &aParent;
        aParent.installEventFilter(&lFrame);
    }
    // Qt hides a widget when its parent changes, hence the show() below. Parent and size come
    // before Refill, which takes the row width from the list.
    lFrame.fListBox->setParent(&aParent);
    lFrame.fListBox->setGeometry(aParent.rect());
    lFrame.fListBox->show();
    lFrame.Refill();
    return lFrame;
}

// The list starts as the frame's child; CreateShow lends it to the host and ReturnPanel takes it
// back.
tExerciseSettingsFrame::tExerciseSettingsFrame(tVMExerciseSettings& aModel)
    : fVMExerciseSettings(aModel)
    , fListBox(new tListBox(this))
{
    setObjectName(QStringLiteral("ExerciseSettingsFrame"));
    fListBox->setObjectName(QStringLiteral("ListBox_ExerciseSettings"));
    fListBox->SetBackgroundColor(0x00000000);
    fListBox->SetDefaultItemStyle(tListItemStyle::ListBoxItemWhiteTopStyle);
    fListBox->setFrameShape(QFrame::NoFrame);
}

tExerciseSettingsFrame::~tExerciseSettingsFrame()
{
    // The model outlives the frame, and its callbacks capture the frame.
    fVMExerciseSettings.ClearViewCallbacks();
    if (fHost)
        fHost->removeEventFilter(this);
    // The list may belong to the host at this moment, so it is deleted explicitly. If it went with
    // the host, the pointer is null and delete does nothing.
    delete fListBox.data();
}

QWidget& tExerciseSettingsFrame::MainPanel()
{
    return *fListBox;
}

void tExerciseSettingsFrame::ParentPositionChanged(const QRect& aRect)
{
    fListBox->setGeometry(aRect);
}

// Under the frame again, the list no longer depends on the host's lifetime. fHost and the event
// filter stay, so hiding the host afterwards still reaches eventFilter.
void tExerciseSettingsFrame::ReturnPanel()
{
    fListBox->hide();
    fListBox->setParent(this);
}

bool tExerciseSettingsFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // The slide-in hides once it has closed: only then is the user saved, once for all changes.
    if (aObject == fHost && aEvent->type() == QEvent::Hide)
        fVMExerciseSettings.CheckValuesChanged();
    return QWidget::eventFilter(aObject, aEvent);
}

// The element points to its row, so the list box is not searched; a null view object gives null.
tListBoxItemExSetting* tExerciseSettingsFrame::Row(tGUIExerciseSetting aSetting) const
{
    const tUIEMainExerciseSettingBase* lElement = fVMExerciseSettings.GetElement(aSetting);
    return lElement ? dynamic_cast<tListBoxItemExSetting*>(lElement->ViewElementObject()) : nullptr;
}

void tExerciseSettingsFrame::ClearAll()
{
    // The callbacks go before the rows, so that no change is sent to a deleted row.
    fVMExerciseSettings.ClearViewCallbacks();
    fListBox->Clear();
    fListBoxItemCount = 0;
}

void tExerciseSettingsFrame::Refill()
{
    // AddRow copies the elements' state into the new controls, so the model is prepared first.
    fVMExerciseSettings.PrepareToShow();
    fListWidth = fListBox->width() > 0 ? fListBox->width() : 350;
    ClearAll();
    // AddRow numbers only elements whose order is negative, so the old numbers are cleared before
    // the sections are added.
    fVMExerciseSettings.ClearGUIorders();
    for (const tUIEsection* lSection : {&fVMExerciseSettings.MetronomeSettings(), &fVMExerciseSettings.AnswerInput(),
                                        &fVMExerciseSettings.QuestionFlow(), &fVMExerciseSettings.ExerciseSettings()})
        AddSection(*lSection);
}

// The header is added even if the section has no visible row. Its tag of -1 sets it apart from
// setting rows, which carry the setting's ordinal.
void tExerciseSettingsFrame::AddSection(const tUIEsection& aSection)
{
    auto* lHeader = new tListBoxItem(*fListBox, aSection.Title());
    lHeader->SetStyleLookup(tListItemStyle::ListBoxItemHeaderStyle);
    lHeader->SetHeight(aSection.Title().isEmpty() ? cUntitledHeaderHeight : cHeaderHeight);
    lHeader->SetTag(-1);
    lHeader->SetSelectable(false);
    for (int lIndex = 0; lIndex < aSection.Count(); ++lIndex)
        AddRow(aSection.GetItem(lIndex));
}

void tExerciseSettingsFrame::AddRow(tUIEMainExerciseSettingBase& aElement)
{
    // An element that comes here again on becoming visible keeps its number.
    if (aElement.ViewObjectGUIOrder() < 0)
        aElement.SetViewObjectGUIOrder(fListBoxItemCount++);
    aElement.OnViewElementChanged = [this](tUIEbase& aSender, QObject* aDest, tSettingChangeTypes aChanges) {
        DoElementChanged(aSender, aDest, aChanges);
    };
    // A hidden element has its number and callback by now, but no row. Once it becomes visible, it
    // calls back with a null view and DoElementChanged runs this method again.
    if (!aElement.Visible()) {
        aElement.SetViewElementObject(nullptr);
        return;
    }
    auto* lRow = new tListBoxItemExSetting(*fListBox, aElement, fListWidth);
    fVMExerciseSettings.CheckAddHelpTopic(lRow->Widget(), aElement.ExerciseSetting());
    aElement.SetViewElementObject(lRow);
    lRow->SetEnabled(aElement.Enabled());
    if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aElement)) {
        tCtrlSwitch* lSwitch = lRow->AddSwitch(-1);
        // The state is set before OnSwitch is attached, so that building the row does not count as
        // a click.
        lSwitch->SetIsChecked(lBool->CheckedGUI());
        lSwitch->setEnabled(lBool->Enabled());
        lSwitch->OnSwitch = [this, lSwitch, lRow] { Switch_BooleanValueChanged(*lSwitch, *lRow, -1); };
        lBool->OnCheckedChanged = [this](tUIEMainExerciseSettingBase& aSender, QObject* aDest) {
            DoElementBooleanChanged(aSender, aDest);
        };
        return;
    }
    auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&aElement);
    if (!lSubVar)
        return;
    // The index decides the place, 0 beside the title and the others below, and goes into the
    // handlers so that they find their sub-variable again.
    for (int lIndex = 0; lIndex < lSubVar->SubVariableCount(); ++lIndex) {
        tUIESubVariable& lSub = lSubVar->GetSubVariable(lIndex);
        if (auto* lBoolean = dynamic_cast<tUIESubBoolean*>(&lSub)) {
            tCtrlSwitch* lSwitch = lRow->AddSwitch(lIndex);
            lSwitch->SetIsChecked(lBoolean->Checked());
            lSwitch->setEnabled(lBoolean->Enabled());
            lSwitch->OnSwitch = [this, lSwitch, lRow, lIndex] { Switch_BooleanValueChanged(*lSwitch, *lRow, lIndex); };
        } else if (auto* lInteger = dynamic_cast<tUIESubInteger*>(&lSub)) {
            tCtrlStepperBase* lStepper = lRow->AddStepper(*lInteger, lIndex);
            lStepper->OnValueChanged = [this, lStepper, lRow, lIndex] {
                Stepper_IntegerValueChanged(*lStepper, *lRow, lIndex);
            };
        } else if (auto* lRadio = dynamic_cast<tUIESubRadio*>(&lSub)) {
            tCtrlComboBox* lCombo = lRow->AddComboBox(*lRadio, lIndex);
            lCombo->OnChanged = [this, lCombo] { ComboBox_SelectedValueChanged(*lCombo); };
        }
    }
    // A new row takes its full height at once, without animation.
    lRow->SetVisibleSubItems(*lSubVar, false);
}

// On an inverted on/off setting the switch shows the opposite of the stored value, so the value is
// turned round before it goes to the model.
void tExerciseSettingsFrame::Switch_BooleanValueChanged(tCtrlSwitch& aSender, tListBoxItemExSetting& aRow,
                                                        int aSubIndex)
{
    tUIEMainExerciseSettingBase& lElement = aRow.Element();
    bool lValue = aSender.IsChecked();
    if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&lElement)) {
        // SetChecked leads straight back to DoElementChanged; with this mark it still shows or
        // hides extra lines but leaves the controls alone.
        fIsUpdating = lElement.ExerciseSetting();
        if (auto* lBoolean = dynamic_cast<tUIESubBoolean*>(&lSubVar->GetSubVariable(std::max(aSubIndex, 0))))
            lBoolean->SetChecked(lValue);
        fIsUpdating = xseNone;
    } else if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&lElement); lBool && lBool->IsInvertedInGUI())
        lValue = !lValue;
    fVMExerciseSettings.SetCheckedElement(lElement, lValue, true);
}

void tExerciseSettingsFrame::ComboBox_SelectedValueChanged(tCtrlComboBox& aSender)
{
    const int lID = aSender.GetSelectedID();
    // The packed tag names the row: the xseCountInPos list has xsePlayCountIn as its master, and
    // that is what DoElementChanged compares.
    fIsUpdating = tUIESubRadio::ExtractTagValue(lID).Master;
    if (lID >= 0)
        fVMExerciseSettings.DoRadioClicked(lID);
    fIsUpdating = xseNone;
}

void tExerciseSettingsFrame::Stepper_IntegerValueChanged(tCtrlStepperBase& aSender, tListBoxItemExSetting& aRow,
                                                         int aSubIndex)
{
    auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&aRow.Element());
    if (!Check(lSubVar, "_WARNINTERNAL_tExerciseSettingsFrame.Stepper_IntegerValueChanged: TagObject not "
                        "tUIEexerciseSettingSubVar"))
        return;
    fIsUpdating = lSubVar->ExerciseSetting();
    // Both settings are passed because a row can have several steppers, as xseAutoNewQuestion has
    // for delay and threshold.
    fVMExerciseSettings.DoIntegerClicked(lSubVar->ExerciseSetting(),
                                         lSubVar->GetSubVariable(aSubIndex).ExerciseSetting(), aSender.Value());
    fIsUpdating = xseNone;
}

void tExerciseSettingsFrame::DoElementChanged(tUIEbase& aSender, QObject* aDestViewElement,
                                              tSettingChangeTypes aChanges)
{
    auto* lElement = dynamic_cast<tUIEMainExerciseSettingBase*>(&aSender);
    if (!Check(lElement, "_WARNINTERNAL_tExerciseSettingsFrame.DoElementChanged: aVMSenderItem not "
                         "tUIEMainExerciseSettingBase"))
        return;
    auto* lRow = dynamic_cast<tListBoxItemExSetting*>(aDestViewElement);
    if (!lRow) {
        // A row that appears while the panel is open is appended; the next show puts it in its place.
        if (aChanges.Contains(tSettingChangeType::sctVisible) && lElement->Visible() && fListBox->isVisible())
            AddRow(*lElement);
        return;
    }
    if (aChanges.Contains(tSettingChangeType::sctVisible))
        lRow->SetVisible(lElement->Visible());
    // Rows with sub-variables enable their controls under sctSubEnabled further down.
    if (aChanges.Contains(tSettingChangeType::sctEnabled)) {
        lRow->SetEnabled(lElement->Enabled());
        if (dynamic_cast<tUIEexerciseSettingBool*>(lElement) && lRow->Switch())
            lRow->Switch()->setEnabled(lElement->Enabled());
    }
    if (aChanges.Contains(tSettingChangeType::sctText))
        lRow->SetText(lElement->Title());
    auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(lElement);
    if (!lSubVar
        || !aChanges.ContainsAny(
            {tSettingChangeType::sctSubVisible, tSettingChangeType::sctSubEnabled, tSettingChangeType::sctSubSetting}))
        return;
    // Comes before the fIsUpdating test because the user's own click may open or close lines.
    if (aChanges.Contains(tSettingChangeType::sctSubVisible))
        lRow->SetVisibleSubItems(*lSubVar, true);
    if (fIsUpdating == lSubVar->ExerciseSetting())
        return;
    for (int lIndex = 0; lIndex < lSubVar->SubVariableCount(); ++lIndex)
        if (auto* lRadio = dynamic_cast<tUIESubRadio*>(&lSubVar->GetSubVariable(lIndex)))
            lRow->UpdateComboBox(*lRadio, aChanges);
    if (aChanges.Contains(tSettingChangeType::sctSubSetting)) {
        // If the row has a main stepper, as for xseTempo, it belongs to the first integer. Where a
        // switch or list stands beside the title, Stepper() is null.
        if (tUIESubInteger* lInteger = lSubVar->GetSubInteger(); lInteger && lRow->Stepper())
            lRow->Stepper()->SetValue(lInteger->Value());
        if (tUIESubBoolean* lBoolean = lSubVar->GetSubBoolean(); lBoolean && lRow->Switch())
            lRow->Switch()->SetIsChecked(lBoolean->Checked());
    }
    if (aChanges.Contains(tSettingChangeType::sctSubEnabled)) {
        if (lRow->Stepper())
            lRow->Stepper()->setEnabled(lSubVar->GetSubVariable(0).Enabled());
        if (lRow->Switch())
            lRow->Switch()->setEnabled(lSubVar->GetSubVariable(0).Enabled());
        // UpdateComboBox has already enabled the lists, which leaves the steppers of the extra
        // lines.
        for (std::size_t lLine = 0; lLine < lRow->SubItems().size(); ++lLine) {
            const bool lEnabled = lSubVar->GetSubVariable(lRow->SubIndexes()[lLine]).Enabled();
            if (lRow->SubItems()[lLine].Stepper)
                lRow->SubItems()[lLine].Stepper->setEnabled(lEnabled);
        }
    }
}

void tExerciseSettingsFrame::DoElementBooleanChanged(tUIEMainExerciseSettingBase& aSender, QObject* aDestViewElement)
{
    auto* lRow = dynamic_cast<tListBoxItemExSetting*>(aDestViewElement);
    auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aSender);
    if (!Check(lRow, "_WARNINTERNAL_tExerciseSettingsFrame.DoElementBooleanChanged: aDestViewElement not "
                     "tListBoxItemExSetting")
        || !Check(lBool, "_WARNINTERNAL_tExerciseSettingsFrame.DoElementBooleanChanged: aVMSenderItem not "
                         "tUIEexerciseSettingBool"))
        return;
    // CheckedGUI gives the state as the switch shows it, inversion included.
    if (lRow->Switch())
        lRow->Switch()->SetIsChecked(lBool->CheckedGUI());
}

} // namespace velkora
