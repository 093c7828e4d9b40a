#include "screens/preferences/PreferencesFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "music/keys/TonesNaming.h"
#include "users/people/LocalUsers.h"
#include "users/texts/EnumString.h"

#include <QLabel>
#include <QResizeEvent>

namespace velkora {

namespace {

using enum tPreferenceSettingID;

constexpr int cMasterWidth = 400;
constexpr int cMasterItemHeight = 44;
constexpr int cTopBarHeight = 40;
constexpr QRgb cMasterColor = 0xFF1A2433;
constexpr QRgb cDetailColor = 0xFF1E293A;
constexpr QRgb cTopBarColor = 0xFF293445;

std::unique_ptr<tPreferencesFrame> gPreferences;

QString NoColon(int aID)
{
    return gProgStr.StrNoColon(aID);
}

int Tag(tPreferenceSettingID aSetting)
{
    return static_cast<int>(aSetting);
}

} // namespace

tPreferencesFrame& tPreferencesFrame::CreateShow(QWidget& aParent, int aPage)
{
    if (!gPreferences)
        gPreferences = std::make_unique<tPreferencesFrame>();
    tPreferencesFrame& lFrame = *gPreferences;
    lFrame.fVMPreferences.PrepareToShow();
    lFrame.fRectangleMain->setParent(&aParent);
    lFrame.fRectangleMain->setGeometry(aParent.rect());
    lFrame.fRectangleMain->show();
    lFrame.FillMasterList();
    lFrame.SetPage(aPage);
    return lFrame;
}

tPreferencesFrame* tPreferencesFrame::Instance()
{
    return gPreferences.get();
}

void tPreferencesFrame::Release()
{
    gPreferences.reset();
}

tPreferencesFrame::tPreferencesFrame()
    : fRectangleMain(new QWidget(this))
{
    setObjectName("PreferencesFrame");
    fRectangleMain->setObjectName("Rectangle_Main");
    fListBoxMasterList = new tListBox(fRectangleMain);
    fListBoxMasterList->setObjectName("ListBox_MasterList");
    fListBoxMasterList->SetBackgroundColor(cMasterColor);
    fListBoxMasterList->setFrameShape(QFrame::NoFrame);
    fRectangleDetail = new QWidget(fRectangleMain);
    fRectangleDetail->setObjectName("Rectangle_Detail");
    fRectangleDetail->setAutoFillBackground(true);
    QPalette lPalette = fRectangleDetail->palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(cTopBarColor));
    fRectangleDetail->setPalette(lPalette);
    fLabelDetailTitle = new QLabel(fRectangleDetail);
    fLabelDetailTitle->setObjectName("Label_DetailTitle");
    fLabelDetailTitle->setAlignment(Qt::AlignCenter);
    fLabelDetailTitle->setStyleSheet("color: white; font-size: 20px;");
    fListBoxDetail = new tListBox(fRectangleDetail);
    fListBoxDetail->setObjectName("ListBox_Detail");
    fListBoxDetail->SetBackgroundColor(cDetailColor);
    fListBoxDetail->setFrameShape(QFrame::NoFrame);
    fListBoxMasterList->OnChange = [this] {
        if (fIsUpdating)
            return;
        if (const tListBoxItem* lItem = fListBoxMasterList->Selected(); lItem && lItem->Tag() >= 0)
            ShowPage(static_cast<tPreferenceSettingID>(lItem->Tag()));
    };
}

tPreferencesFrame::~tPreferencesFrame()
{
    delete fRectangleMain.data();
}

std::vector<tPreferenceSettingID> tPreferencesFrame::Pages()
{
    return {VocalRange,
            GRPStaff,
            TransposingInstrument,
            HomeScreen,
            GRPOptions,
            GRPKeyboardSettings,
            GRPFingerboardSettings,
            GRPProfileMetronome,
            GRPProfileClap,
            GRPResetApp,
            About};
}

QString tPreferencesFrame::PageTitle(tPreferenceSettingID aPage)
{
    switch (aPage) {
    case VocalRange: return gProgStr.Str(1735);
    case GRPStaff: return gProgStr.Str(4760);
    case TransposingInstrument: return gProgStr.Str(162);
    case HomeScreen: return gProgStr.Str(4770);
    case GRPOptions: return gProgStr.Str(912);
    case GRPKeyboardSettings: return gProgStr.Str(4744);
    case GRPFingerboardSettings: return gProgStr.Str(4750);
    case GRPProfileMetronome: return NoColon(115);
    case GRPProfileClap: return NoColon(110);
    case GRPResetApp: return gProgStr.Str(4820);
    case About: return gProgStr.Str(85);
    default: return {};
    }
}

QString tPreferencesFrame::PageValue(tPreferenceSettingID aPage) const
{
    const tVMPreferences& lModel = fVMPreferences;
    const auto lSelected = [&lModel](tPreferenceSettingID aSetting) {
        int lIndex = -1;
        const auto lOptions = lModel.GetStringListOptions(aSetting, lIndex);
        return lIndex >= 0 ? lOptions[static_cast<std::size_t>(lIndex)].Text : QString();
    };
    switch (aPage) {
    case VocalRange:
        return tEnumString::ToneRangeOption(static_cast<tToneRangeOption>(lModel.GetSettingInteger(VocalRange)));
    case GRPStaff: return gProgStr.Str(lModel.GetSettingBool(StaffJazzFont) ? 198 : 197);
    case TransposingInstrument:
        return gTonesNaming
                   ? gTonesNaming->GetTransposingInstrumentText(lModel.GetSettingInteger(TransposingInstrument))
                   : QString();
    case GRPKeyboardSettings: return lSelected(KeyboardInstrument);
    case GRPFingerboardSettings: return lSelected(FingerboardInstrument);
    case GRPProfileMetronome: return lSelected(MetronomeInstrument);
    case GRPProfileClap: return lSelected(ClapInstrument);
    default: return {};
    }
}

void tPreferencesFrame::FillMasterList()
{
    fIsUpdating = true;
    fListBoxMasterList->Clear();
    for (tPreferenceSettingID lPage : Pages()) {
        if (lPage == GRPResetApp) {
            auto* lSpacer = new tListBoxItem(*fListBoxMasterList);
            lSpacer->SetHeight(20);
            lSpacer->SetTag(-1);
            lSpacer->SetSelectable(false);
        }
        if (lPage == GRPKeyboardSettings) {
            auto* lHeader = new tListBoxItem(*fListBoxMasterList, gProgStr.Str(4740));
            lHeader->SetStyleLookup(tListItemStyle::ListBoxItemHeaderWhiteStyle);
            lHeader->SetHeight(30);
            lHeader->SetTag(-1);
            lHeader->SetSelectable(false);
        }
        auto* lItem = new tListBoxItem(*fListBoxMasterList, PageTitle(lPage));
        lItem->SetStyleLookup(tListItemStyle::ListBoxItemBottomDetailCustomStyle);
        lItem->SetHeight(cMasterItemHeight);
        lItem->SetTag(Tag(lPage));
        lItem->SetDetail(PageValue(lPage));
    }
    fIsUpdating = false;
}

void tPreferencesFrame::UpdateMasterDetails()
{
    for (tListBoxItem* lItem : fListBoxMasterList->Items())
        if (lItem->Tag() >= 0)
            lItem->SetDetail(PageValue(static_cast<tPreferenceSettingID>(lItem->Tag())));
}

void tPreferencesFrame::SetPage(int aPage)
{
    const auto lPages = Pages();
    const auto lPage = static_cast<tPreferenceSettingID>(aPage);
    ShowPage(std::ranges::find(lPages, lPage) != lPages.end() ? lPage : VocalRange);
}

void tPreferencesFrame::ShowPage(tPreferenceSettingID aPage)
{
    fPage = aPage;
    fIsUpdating = true;
    for (tListBoxItem* lItem : fListBoxMasterList->Items())
        if (lItem->Tag() == Tag(aPage))
            fListBoxMasterList->SetSelected(lItem);
    fIsUpdating = false;
    fLabelDetailTitle->setText(PageTitle(aPage));
    BuildPage();
}

void tPreferencesFrame::Changed()
{
    if (!fIsUpdating)
        UpdateMasterDetails();
}

tListBoxItemSubControls* tPreferencesFrame::AddHeader(const QString& aText, bool aFooter)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetStyleLookup(aFooter ? tListItemStyle::ListBoxItemFooterWhiteStyle
                                  : tListItemStyle::ListBoxItemHeaderWhiteStyle);
    lItem->SetText(aText);
    lItem->SetTag(-1);
    lItem->SetSelectable(false);
    lItem->SetHeight(aText.isEmpty() ? 20 : aText.size() < 71 ? 32 : 60);
    return lItem;
}

void tPreferencesFrame::AddCheckBox(tPreferenceSettingID aSetting, const QString& aCaption)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetTag(Tag(aSetting));
    lItem->SetHeight(30);
    lItem->SetSelectable(false);
    tProcCheckbox* lBox = lItem->AddCheckBox(aCaption, true);
    lBox->setObjectName("CheckBox_" + QString::number(Tag(aSetting)));
    lBox->setChecked(fVMPreferences.GetSettingBool(aSetting));
    lBox->OnClickProc = [this, aSetting](bool aChecked) {
        fVMPreferences.SetSettingBool(aSetting, aChecked);
        Changed();
    };
}

void tPreferencesFrame::AddRadioButtons(tPreferenceSettingID aSetting, const std::vector<tPreferenceOption>& aOptions)
{
    const int lCurrent = fVMPreferences.GetSettingInteger(aSetting);
    for (const tPreferenceOption& lOption : aOptions) {
        auto* lItem = new tListBoxItemSubControls(*fListBoxDetail, true, false, lOption.Value);
        lItem->SetTag(Tag(aSetting));
        lItem->SetHeight(28);
        lItem->SetSelectable(false);
        tRadioButton* lButton = lItem->AddRadioButton(true);
        lButton->setObjectName(QString("RadioButton_%1_%2").arg(Tag(aSetting)).arg(lOption.Value));
        lButton->setText(lOption.Text);
        lButton->setChecked(lOption.Value == lCurrent);
        lButton->OnChange = [this, aSetting, lValue = lOption.Value](bool aChecked) {
            if (!aChecked)
                return;
            fVMPreferences.SetSettingInteger(aSetting, lValue);
            Changed();
        };
    }
}

void tPreferencesFrame::AddStepper(tPreferenceSettingID aSetting, int aMin, int aMax, int aStep, const QString& aFormat)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetTag(Tag(aSetting));
    lItem->SetHeight(32);
    lItem->SetSelectable(false);
    const QString lTitle = aSetting == KeyboardAttack || aSetting == FingerboardAttack || aSetting == MetronomeAttack
                                   || aSetting == Metronome1beatAttack || aSetting == ClapAttack
                                   || aSetting == ClapSustainedAttack
                               ? NoColon(132)
                           : aSetting == AutoInsertToneDelay ? gProgStr.Str(187)
                                                             : NoColon(120);
    tCtrlStepperBase* lStepper = lItem->AddStepper(lTitle);
    lStepper->setObjectName("Stepper_" + QString::number(Tag(aSetting)));
    lStepper->setFixedWidth(150);
    lStepper->SetValueMin(aMin);
    lStepper->SetValueMax(aMax);
    lStepper->SetValueStep(aStep);
    lStepper->SetFormatString(aFormat);
    lStepper->SetValue(fVMPreferences.GetSettingInteger(aSetting));
    lStepper->OnValueChanged = [this, aSetting, lStepper] {
        fVMPreferences.SetSettingInteger(aSetting, lStepper->Value());
        Changed();
    };
}

void tPreferencesFrame::AddComboBox(tPreferenceSettingID aSetting, const QString& aTitle)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetTag(Tag(aSetting));
    lItem->SetHeight(32);
    lItem->SetSelectable(false);
    tProcComboBox* lCombo = lItem->AddComboBox(aTitle);
    lCombo->setObjectName("ComboBox_" + QString::number(Tag(aSetting)));
    lCombo->setFixedWidth(200);
    int lSelected = -1;
    const std::vector<tPreferenceOption> lOptions = fVMPreferences.GetStringListOptions(aSetting, lSelected);
    QStringList lTexts;
    for (const tPreferenceOption& lOption : lOptions)
        lTexts << lOption.Text;
    lCombo->SetItems(lTexts, lSelected);
    lCombo->OnClickProc = [this, aSetting, lOptions](int aIndex) {
        if (aIndex >= 0 && aIndex < static_cast<int>(lOptions.size())) {
            fVMPreferences.SetSettingInteger(aSetting, lOptions[static_cast<std::size_t>(aIndex)].Value);
            Changed();
        }
    };
}

void tPreferencesFrame::AddSoundRows(tPreferenceSettingID aInstrument, tPreferenceSettingID aAttack,
                                     tPreferenceSettingID aChannel)
{
    AddComboBox(aInstrument, gProgStr.Str(4745));
    AddStepper(aAttack, 1, 127, 1);
    if (aChannel != None)
        AddStepper(aChannel, 1, 16, 1);
}

void tPreferencesFrame::BuildPage()
{
    fListBoxDetail->Clear();
    switch (fPage) {
    case VocalRange: {
        AddHeader(gProgStr.Str(1734));
        std::vector<tPreferenceOption> lOptions;
        for (tToneRangeOption lRange :
             {tToneRangeOption::trSoprano, tToneRangeOption::trMezzoSoprano, tToneRangeOption::trAlto,
              tToneRangeOption::trAltoCclef, tToneRangeOption::trContraAlto, tToneRangeOption::trCounterTenor,
              tToneRangeOption::trTenor, tToneRangeOption::trBaritone, tToneRangeOption::trBass,
              tToneRangeOption::trInstPiano, tToneRangeOption::trInstGuitar, tToneRangeOption::trInstBass})
            lOptions.push_back({tEnumString::ToneRangeOption(lRange), Ordinal(lRange)});
        lOptions.push_back(
            {tEnumString::ToneRangeOption(tToneRangeOption::trCustom), Ordinal(tToneRangeOption::trCustom)});
        AddRadioButtons(VocalRange, lOptions);
        // The custom range has its lowest and highest tone beside its button.
        auto& lCustom = static_cast<tListBoxItemSubControls&>(fListBoxDetail->Item(fListBoxDetail->Count() - 1));
        lCustom.SetHeight(64);
        lCustom.SetLineHeight(28);
        lCustom.AddToneRangeSteppers(fVMPreferences.User().Voice.CustomRange, 10);
        lCustom.OnToneRangeChanged = [this](tPitchRangeFileV6& aRange) {
            fVMPreferences.SetCustomToneRange(aRange);
            Changed();
        };
        break;
    }
    case GRPStaff:
        AddHeader(gProgStr.Str(196));
        AddRadioButtons(StaffJazzFont, {{gProgStr.Str(197), 0}, {gProgStr.Str(198), 1}});
        AddHeader(gProgStr.Str(163));
        AddRadioButtons(StaffNoteSpacing, {{tEnumString::NoteSpacing(tStaffTimeNotationMode::tnTimeProportional), 0},
                                           {tEnumString::NoteSpacing(tStaffTimeNotationMode::tnPropFixed2), 2},
                                           {tEnumString::NoteSpacing(tStaffTimeNotationMode::tnFixedSpace), 3}});
        AddHeader({});
        AddCheckBox(StaffMouseAccidentals, gProgStr.Str(3445));
        break;
    case TransposingInstrument: {
        AddHeader(gProgStr.Str(5630))->SetHeight(60);
        std::vector<tPreferenceOption> lOptions;
        for (int lSemitones = 12; lSemitones >= -26 && gTonesNaming; --lSemitones)
            lOptions.push_back({gTonesNaming->GetTransposingInstrumentText(lSemitones), lSemitones});
        AddRadioButtons(TransposingInstrument, lOptions);
        break;
    }
    case HomeScreen: {
        AddHeader(gProgStr.Str(4771));
        int lSelected = -1;
        for (const tPreferenceOption& lCourse : fVMPreferences.GetStringListOptions(VisibleHomeElements, lSelected)) {
            auto* lItem = new tListBoxItemSubControls(*fListBoxDetail, true, false, lCourse.Value);
            lItem->SetTag(Tag(VisibleHomeElements));
            lItem->SetHeight(30);
            lItem->SetSelectable(false);
            tProcCheckbox* lBox = lItem->AddCheckBox(lCourse.Text, true);
            lBox->setObjectName("CheckBox_Course_" + QString::number(lCourse.Value));
            lBox->setChecked(fVMPreferences.GetSettingListBool(VisibleHomeElements, lCourse.Value));
            lBox->OnClickProc = [this, lID = lCourse.Value](bool aChecked) {
                fVMPreferences.SetSettingListBool(VisibleHomeElements, lID, aChecked);
            };
        }
        AddHeader(gProgStr.Str(63));
        AddCheckBox(ResumeTrainingMode, gProgStr.Str(4773));
        AddHeader(gProgStr.Str(4774), true);
        break;
    }
    case GRPOptions:
        AddCheckBox(SoundEffects, gProgStr.Str(175));
        AddCheckBox(MultipleChoiceEvaluate, gProgStr.Str(4756));
        AddHeader({});
        AddStepper(AutoInsertToneDelay, 600, 4000, 100, "%d " + gProgStr.Str(153));
        break;
    case GRPKeyboardSettings: AddSoundRows(KeyboardInstrument, KeyboardAttack, KeyboardChannel); break;
    case GRPFingerboardSettings:
        AddSoundRows(FingerboardInstrument, FingerboardAttack, FingerboardChannel);
        AddHeader(gProgStr.Str(4715));
        AddRadioButtons(FingerboardColor, {{tEnumString::StringFretboard(static_cast<tStringFretboard>(0)), 0},
                                           {tEnumString::StringFretboard(static_cast<tStringFretboard>(1)), 1}});
        AddHeader({});
        AddCheckBox(FingerboardLefthanded, gProgStr.Str(3750));
        break;
    case GRPProfileMetronome:
        AddHeader(NoColon(115));
        AddSoundRows(MetronomeInstrument, MetronomeAttack, MetronomeChannel);
        AddHeader(NoColon(117));
        AddSoundRows(Metronome1beatInstrument, Metronome1beatAttack, None);
        break;
    case GRPProfileClap:
        AddHeader(NoColon(110));
        AddSoundRows(ClapInstrument, ClapAttack, ClapChannel);
        AddHeader(NoColon(109));
        AddSoundRows(ClapSustainedInstrument, ClapSustainedAttack, ClapSustainedChannel);
        break;
    case GRPResetApp:
        AddHeader(gProgStr.Str(4824));
        AddButton(ResetSettings, gProgStr.Str(4822), [this] {
            fVMPreferences.ResetSettings();
            FillMasterList();
            ShowPage(GRPResetApp);
        });
        if (!(LoginUser() && LoginUser()->IsCloudUser())) {
            AddHeader(gProgStr.Str(4827));
            AddButton(DeleteResults, gProgStr.Str(26), [this] { fVMPreferences.DeleteResults(); });
        }
        AddHeader(gProgStr.Str(5044));
        AddButton(RepairResults, gProgStr.Str(5044), [this] { fVMPreferences.RepairResults(); });
        break;
    case About: {
        AddHeader(gProgStr.Str(4840));
        auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
        lItem->SetSelectable(false);
        lItem->SetHeight(380);
        QLabel* lCredits = lItem->AddSubLabel(tVMPreferences::GetCreditsStr().trimmed(), false);
        lCredits->setObjectName("Label_Credits");
        lCredits->setWordWrap(true);
        lCredits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lCredits->setStyleSheet("font-size: 13px;");
        lItem->AlignClient(lCredits, {15, 4, 15, 4});
        break;
    }
    default: break;
    }
}

void tPreferencesFrame::AddButton(tPreferenceSettingID aSetting, const QString& aCaption, tRefProc aOnClick)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTransparentStyle);
    lItem->SetTag(Tag(aSetting));
    lItem->SetHeight(50);
    lItem->SetSelectable(false);
    auto* lButton = new tCtrlSkinBtnIcon(lItem->Widget());
    lButton->setObjectName("Button_" + QString::number(Tag(aSetting)));
    lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar));
    lButton->SetText(aCaption);
    lButton->resize(200, 34);
    lButton->OnClick = [lOnClick = std::move(aOnClick)] { Guarded("tPreferencesFrame.FunctionButtonClick", lOnClick); };
    lItem->AnchorRight(lButton, 10, 8);
}

void tPreferencesFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    const int lMaster = std::min(cMasterWidth, aRect.width() * 2 / 5);
    fListBoxMasterList->setGeometry(0, 0, lMaster, aRect.height());
    fRectangleDetail->setGeometry(lMaster, 0, aRect.width() - lMaster, aRect.height());
    fLabelDetailTitle->setGeometry(0, 0, fRectangleDetail->width(), cTopBarHeight);
    fListBoxDetail->setGeometry(0, cTopBarHeight, fRectangleDetail->width(), aRect.height() - cTopBarHeight);
}

void tPreferencesFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

void tPreferencesFrame::Aftershow()
{
    fVMPreferences.ApplyChangesOnClose();
}

void tPreferencesFrame::ApplyChangesOnExit()
{
    fVMPreferences.ApplyChangesOnExit();
}

QString tPreferencesFrame::Title() const
{
    return gProgStr.Str(100);
}

} // namespace velkora
