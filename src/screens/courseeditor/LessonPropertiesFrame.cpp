/*
 * Edits one lesson: the page picked in the master list decides which setting rows are built in the
 * detail list. DoShow takes the lesson and its module and fills both lists; Release lets go of
 * them. Settings in the rows are written to the lesson as they change, whereas title, description
 * and the check boxes outside the rows wait for SaveDataToLesson. The master list's tag holds the
 * current page through refills, and fIsUpdating keeps handlers from taking changes made by the
 * code for the user's. Rows that let the student choose or fix a value unfold their value controls
 * while it is fixed.
 */
#include "screens/courseeditor/LessonPropertiesFrame.h"

#include "controls/buttons/SkinBtnSegmentedList.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/MasterDetail.h"
#include "controls/theme/Theme.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVariantAnimation>

namespace velkora {
namespace {

// A controlled row shows caption and radios within 29 pixels. Its value lines start at 31 and
// follow 28 apart, so the second starts at 59 and the third at 87.
constexpr int cCollapsedHeight = 29;
constexpr int cSubLineHeight = 28;
constexpr int cSubTop = 31;
constexpr int cRightMargin = 12;
constexpr int cValueWidth = 200;
constexpr int cStepperWidth = 110;
constexpr int cOwnRowHeight = 36;
constexpr int cMasterWidth = 250;
constexpr int cMasterFontSize = 18;
constexpr int cMasterItemHeight = 56;
constexpr int cLayoutMaxWidth = 1040;
constexpr int cAnimationMilliseconds = 200;
/// The property that tells which value a control of a settings row edits.
constexpr const char* cValueID = "ValueID";

// What LessonPropertyStr takes out of a text that is also used elsewhere: cpNoColon the colon,
// cpNoAccelerator the ampersands, cpPlain nothing but outer blanks.
enum class tCaption : std::uint8_t { cpPlain, cpNoColon, cpNoAccelerator };
using enum tCaption;

// An id with neither a row in this table nor a branch of its own in LessonPropertyStr makes that
// method fail, so a new setting needs its caption before it gets a row or a page.
struct tCaptionRow {
    tLessonPropertyID ID;
    int TextID;
    tCaption Kind = cpPlain;
};

// Rows 105 and 108 have captions that depend on the lesson, and come first.
constexpr tCaptionRow cCaptions[] = {
    {lpPageTitle, text::LessonTitlePage, cpNoColon},
    {lpPageQuestions, text::LessonQuestionsPage},
    {lpQuestionCount, text::LessonQuestionCount, cpNoColon},
    {lpSupplementalCount, text::LessonSupplementalCount, cpNoColon},
    {lpAdaptiveQuestions, text::LessonAdaptiveQuestions},
    {lpAutoNewQuestionDelay, text::OptionDelay},
    {lpAutoReplayQuestion, text::OptionAutoReplay, cpNoAccelerator},
    {lpAutoReplayQuestionDelay, text::OptionDelay},
    {lpMaxPlayQuestion, text::OptionMaxPlayQuestion, cpNoAccelerator},
    {lpAnswerTimeLimit, text::OptionAnswerTimeLimit, cpNoAccelerator},
    {lpAutoAnswer, text::OptionAutoEvaluate, cpNoAccelerator},
    {lpPageThresholds, text::LessonThresholdsPage, cpNoColon},
    {lpFailLevel, text::LessonFailLevel, cpNoColon},
    {lpCorrectLevel, text::LessonCorrectLevel, cpNoColon},
    {lpFallBackLesson, text::LessonFallBack, cpNoColon},
    {lpShowEvalEachQuestion, text::ShowAnswerAfterEachQuestion},
    {lpPageSettings, text::OptionsExerciseSection, cpNoAccelerator},
    {lpToneNaming, text::OptionToneNaming},
    {lpMetronome, text::OptionMetronome},
    {lpPlayQuestionWithMetro, text::OptionQuestionWithMetronome},
    {lpTempo, text::Tempo},
    {lpPlayCountIn, text::OptionPlayCountIn},
    {lpCountInPos, text::OptionCountInPosition},
    {lpCountInBars, text::OptionCountInBars},
    {lpShowFirstTone, text::OptionShowFirstTone, cpNoAccelerator},
    {lpPlayFirstTone, text::OptionPlayFirstTone},
    {lpShowClaps, text::OptionShowClaps},
    {lpShowPitchCurve, text::OptionShowPitchCurve},
    {lpEvaluateLength, text::OptionEvaluateLength, cpNoAccelerator},
    {lpSilentInput, text::OptionSilentInput},
    {lpVoiceSoloing, text::OptionVoiceSoloing},
    {lpStoreVoicesInResult, text::IncludeQuestionAndAnswer},
    {lpTransposingInstrument, text::TransposingInstrument},
    {lpPageInstruments, text::OptionsAnswerSection, cpNoAccelerator},
    {lpMultipleChoice, text::MultipleChoice},
    {lpPiano, text::Piano},
    {lpGuitar, text::Guitar},
    {lpStaff, text::Staff},
    {lpSolfege, text::SolfegeKeyboard},
    {lpInstToneNames, text::InstToneNames},
    {lpInstToneLadder, text::InstToneLadder},
    {lpMidiIn, text::MidiInput},
    {lpWave, text::Microphone},
};

/// What a controlled setting shows below its caption while the lesson fixes it.
struct tValueControls {
    // A pair of off and on segments, placed above the list and the lines.
    bool OnOff = false;
    /// The id whose value the list edits; the setting's own for none.
    std::optional<tLessonPropertyID> Choice;
    /// Lines of a caption and a stepper, or a caption and a list, in this order.
    std::vector<tLessonPropertyID> Lines;
    // A text in place of an editor, for a value that is not entered here.
    bool TempoLabel = false;
};

// For lpPlayCountIn this gives the on/off at 31, the list of positions at 59 and the stepper for
// the bars at 87. A setting that is not named here gets a bare on/off, so one with more than two
// values needs its own case.
tValueControls ValueControlsOf(tLessonPropertyID aID)
{
    switch (aID) {
    case lpAutoNewQuestion:
        return {.Choice = lpAutoNewQuestionChoice, .Lines = {lpAutoNewQuestionDelay, lpAutoNewQuestionThreshold}};
    case lpAutoReplayQuestion: return {.OnOff = true, .Lines = {lpAutoReplayQuestionDelay}};
    case lpMaxPlayQuestion: return {.Choice = lpMaxPlayQuestionChoice};
    case lpAnswerTimeLimit: return {.Choice = lpAnswerTimeLimitChoice};
    case lpAutoAnswer: return {.Choice = lpAutoAnswerChoice};
    case lpToneNaming: return {.Choice = lpToneNamingChoice};
    case lpMetronome: return {.Choice = lpMetronomeChoice};
    // The setting is its own value here, so the list carries the same id as the row.
    case lpTransposingInstrument: return {.Choice = lpTransposingInstrument};
    case lpTempo: return {.TempoLabel = true};
    case lpPlayCountIn: return {.OnOff = true, .Lines = {lpCountInPos, lpCountInBars}};
    // Fixing this setting means forbidding it. The radio says that by itself, and
    // OnDetailCtrlRadioClicked takes the missing segments as forced off.
    case lpVoiceSoloing: return {};
    default: return {.OnOff = true};
    }
}

bool IsInstrument(tLessonPropertyID aID)
{
    // Relies on the instrument ids standing together in the enumeration. An id inserted between
    // these two counts as an instrument and goes through CorrectForcedInstruments.
    return aID >= lpMultipleChoice && aID <= lpWave;
}

/// The rows whose state captions speak of allowing, not of choosing.
bool AllowsOrNot(tLessonPropertyID aID)
{
    return aID == lpVoiceSoloing || IsInstrument(aID);
}

bool IsIntegerSetting(tLessonPropertyID aID)
{
    // The set holds permissions, not lesson ids, hence the conversion. A setting found in it has
    // one forced state, while the others are forced on or forced off.
    return cIntegerSettings.Contains(tCourseLesson::SettingIDToPermission(aID));
}

tLessonPropertyID IDOf(const tListBoxItem& aRow)
{
    // Valid for rows whose tag is a property id. Loops over a list have to pass over headers and
    // the instrument text before they use the result.
    return static_cast<tLessonPropertyID>(aRow.Tag());
}

QString SecondsText(int aValue)
{
    return Text(text::SecondsCount, aValue);
}

} // namespace

tLessonPropertiesFrame::tLessonPropertiesFrame(QWidget* aParent)
    : QWidget(aParent)
{
    setObjectName("tLessonPropertiesFrame");
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, color::cPanel);
    lOuter->addWidget(fRectangleMain);

    // Lies in no layout of its parent; resizeEvent places it, which is how it gets a greatest
    // width and stays centred.
    fLayoutMain = new QWidget(fRectangleMain);
    fLayoutMain->setObjectName("Layout_Main");
    auto* lMain = new QVBoxLayout(fLayoutMain);
    lMain->setContentsMargins(12, 8, 12, 0);
    lMain->setSpacing(6);

    auto* lTop = new QHBoxLayout();
    lTop->setSpacing(12);
    fLabelTitle = CreateLabel(fLayoutMain, {}, {15}, color::cSecondText);
    fLabelTitle->setObjectName("Label_Title");
    fEditTitle = new QLineEdit(fLayoutMain);
    fEditTitle->setObjectName("Edit_Title");
    fEditTitle->setClearButtonEnabled(true);
    SetFontSize(*fEditTitle, 16);
    fCheckBoxInstructionLesson = new QCheckBox(fLayoutMain);
    fCheckBoxInstructionLesson->setObjectName("CheckBox_InstructionLesson");
    SetFontSize(*fCheckBoxInstructionLesson, 15);
    SetTextColor(*fCheckBoxInstructionLesson, color::cText);
    // The box decides which pages exist, so both lists are rebuilt at once. The lesson's own
    // option is set later by SaveDataToLesson, which is why RefillMasterList reads the box and not
    // the lesson.
    connect(fCheckBoxInstructionLesson, &QCheckBox::toggled, this, [this] {
        if (fIsUpdating || !fEditedLesson)
            return;
        Guarded("tLessonPropertiesFrame.CheckBox_InstructionLessonChange", [&] {
            RefillMasterList();
            BuildDetailList(CurrentPage());
        });
    });
    lTop->addWidget(fLabelTitle);
    lTop->addWidget(fEditTitle, 1);
    lTop->addSpacing(8);
    lTop->addWidget(fCheckBoxInstructionLesson);
    lMain->addLayout(lTop);

    auto* lLine1 = new QFrame(fLayoutMain);
    lLine1->setObjectName("Line1");
    lLine1->setFixedHeight(1);
    SetBackgroundColor(*lLine1, color::cBorder);
    lMain->addWidget(lLine1);

    auto* lPages = new QHBoxLayout();
    lPages->setSpacing(0);
    fListBoxMasterList = new tListBox(fLayoutMain);
    fListBoxMasterList->setObjectName("ListBox_MasterList");
    fListBoxMasterList->setFixedWidth(cMasterWidth);
    auto* lLine2 = new QFrame(fLayoutMain);
    lLine2->setObjectName("Line2");
    lLine2->setFixedWidth(1);
    SetBackgroundColor(*lLine2, color::cBorder);
    auto* lDetail = new QVBoxLayout();
    lDetail->setContentsMargins(12, 4, 0, 4);
    fListBoxDetailList = new tListBox(fLayoutMain);
    fListBoxDetailList->setObjectName("ListBox_DetailList");
    fMemoDescription = new QPlainTextEdit(fLayoutMain);
    fMemoDescription->setObjectName("Memo_Description");
    fMemoDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    fMemoDescription->setTabChangesFocus(true);
    SetFontSize(*fMemoDescription, 14);
    // The description is also the small text of the title page in the master list and follows the
    // typing there.
    connect(fMemoDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!fIsUpdating)
            UpdateMasterListSettings();
    });
    fCheckBoxShowExamples = new QCheckBox(fLayoutMain);
    fCheckBoxShowExamples->setObjectName("CheckBox_ShowExamples");
    SetTextColor(*fCheckBoxShowExamples, color::cText);
    fCheckBoxAutoPlay = new QCheckBox(fLayoutMain);
    fCheckBoxAutoPlay->setObjectName("CheckBox_AutoPlay");
    // Stays hidden and in no layout. It carries loLessonIntroAutoPlay from LoadEditFields to
    // SaveDataToLesson, so that saving writes back the value that was loaded.
    fCheckBoxAutoPlay->hide();
    // The list and the description take turns in the same place; BuildDetailList shows one and
    // hides the other.
    lDetail->addWidget(fListBoxDetailList, 1);
    lDetail->addWidget(fMemoDescription, 1);
    lDetail->addWidget(fCheckBoxShowExamples);
    lPages->addWidget(fListBoxMasterList);
    lPages->addWidget(lLine2);
    lPages->addLayout(lDetail, 1);
    lMain->addLayout(lPages, 1);

    fLists = std::make_unique<tMasterDetailListBoxSet>(*fListBoxMasterList, *fListBoxDetailList);
    // The tag is set before the page is built, for CurrentPage reads it. While RefillMasterList
    // selects an item this does nothing, as the callers of that method build the detail list
    // themselves.
    fListBoxMasterList->OnChange = [this] {
        if (const tListBoxItem* lItem = fListBoxMasterList->Selected(); lItem && !fIsUpdating) {
            fListBoxMasterList->SetTag(lItem->Tag());
            BuildDetailList(lItem->Tag());
        }
    };
    // A tag of -1 means that no page is chosen.
    fListBoxMasterList->SetTag(-1);
    fListBoxDetailList->OnMouseLeave = [this] { fListBoxDetailList->SetItemIndex(-1); };

    tHelpTopics::Add(fEditTitle, text::HelpLessonTitleEdit);
    tHelpTopics::Add(fCheckBoxInstructionLesson, text::HelpInstructionLesson);
    tHelpTopics::Add(fMemoDescription, text::HelpLessonDescription);
    // No lesson is set yet, so this first call fills in captions and leaves the lists alone.
    DoLoadLanguage();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tLessonPropertiesFrame.Create: DoLoadLanguage");
    // Hides the description and its check box until a lesson is shown.
    BuildDetailList(-1);
}

tLessonPropertiesFrame::~tLessonPropertiesFrame()
{
    // Removes the language callback, which captures this panel and would otherwise be called on a
    // destroyed object.
    gProgStr.RemoveNotify(this);
}

void tLessonPropertiesFrame::DoLoadLanguage()
{
    fLabelTitle->setText(Text(text::LessonTitleLabel));
    fCheckBoxInstructionLesson->setText(Text(text::InstructionLesson));
    fCheckBoxShowExamples->setText(Text(text::ShowExamples));
    fEditTitle->setPlaceholderText(Text(text::LessonTitlePrompt));
    // The radio widths were measured with the texts of the former language. They are reset before
    // the lists are rebuilt, because the first controlled row measures them again.
    fTextWidthUserChoice = -1;
    fTextWidthForceSetting = -1;
    if (fEditedLesson) {
        RefillMasterList();
        BuildDetailList(CurrentPage());
    }
}

void tLessonPropertiesFrame::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // Above 1040 pixels the content stops growing and is centred: a width of 1400 gives 1040 at x
    // = 180, while a width of 800 is filled from 0.
    const int lWidth = std::min(fRectangleMain->width(), cLayoutMaxWidth);
    fLayoutMain->setGeometry(static_cast<int>(std::nearbyint((fRectangleMain->width() - lWidth) / 2.0)), 0, lWidth,
                             fRectangleMain->height());
}

tCourseLesson& tLessonPropertiesFrame::Lesson() const
{
    // For code that runs only with a lesson shown. Handlers that may be called after Release test
    // fEditedLesson themselves and return.
    Check(fEditedLesson, "tLessonPropertiesFrame.Lesson: fEditedLesson not assigned");
    return *fEditedLesson;
}

QString tLessonPropertiesFrame::LessonPropertyStr(tLessonPropertyID aID) const
{
    if (aID == lpAutoNewQuestion) {
        // A lesson with the threshold but without the delay goes by the caption for continuous
        // questions. Without a lesson the usual caption is given.
        const bool lContinuous = fEditedLesson && fEditedLesson->HasPropertyID(lpAutoNewQuestionThreshold)
                                 && !fEditedLesson->HasPropertyID(lpAutoNewQuestionDelay);
        return lContinuous ? Text(text::ContinuousQuestions) : Text(text::OptionAutoNewQuestion).remove(u'&');
    }
    // The stored text is a format for a number in per cent. The stepper shows that number, so the
    // placeholders go, and simplified() closes the gap they leave.
    if (aID == lpAutoNewQuestionThreshold)
        return Text(text::AutoNewQuestionThreshold).remove("%%").remove("%d").simplified();
    const auto* lRow = std::ranges::find(cCaptions, aID, &tCaptionRow::ID);
    if (lRow == std::end(cCaptions))
        Fail("tLessonPropertiesFrame.LessonPropertyStr: Unknown ID");
    QString lText = Text(lRow->TextID);
    switch (lRow->Kind) {
    case cpNoColon: lText.remove(gProgStr.GetColon()); break;
    case cpNoAccelerator: lText.remove(u'&'); break;
    case cpPlain: break;
    }
    return lText.trimmed();
}

// Showing a lesson

void tLessonPropertiesFrame::DoShow(tCourseLessonPtr aLesson, tCourseModulePtr aModule)
{
    // A module that prescribes an exercise cannot hold a lesson without one. The test stands
    // before the members are replaced.
    if (aModule && aLesson && aModule->ExerciseID() != tExerciseID::excNone
        && aLesson->GetExerciseID() == tExerciseID::excNone)
        Fail("tLessonPropertiesFrame.DoShow");
    fEditedLesson = std::move(aLesson);
    fModule = std::move(aModule);
    fExerciseIdLocked = fModule && fModule->ExerciseID() != tExerciseID::excNone;
    // Must come before the refill, which reads the instruction box for its pages and the
    // description for the title page's detail. It needs a lesson, as it goes through Lesson().
    LoadEditFields();
    // Forgets the page of the previous lesson. No selectable page has this tag, so the refill
    // falls back to the first one.
    fListBoxMasterList->SetTag(-1);
    RefillMasterList();
    BuildDetailList(CurrentPage());
}

void tLessonPropertiesFrame::Release()
{
    // What was typed into the title, the description and the check boxes is not stored here;
    // SaveDataToLesson has to run before. With the lesson gone, the last call clears the detail
    // rows and returns early.
    fEditedLesson.reset();
    fModule.reset();
    fListBoxMasterList->Clear();
    fListBoxMasterList->SetTag(-1);
    BuildDetailList(-1);
}

void tLessonPropertiesFrame::LoadEditFields()
{
    // Filling the fields fires their change signals. Without the guard the instruction box could
    // rebuild both lists while only some of the fields belong to the new lesson.
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    const tCourseLesson& lLesson = Lesson();
    fEditTitle->setText(lLesson.OwnTitle());
    fMemoDescription->setPlainText(lLesson.Description());
    fCheckBoxInstructionLesson->setChecked(lLesson.HasOption(loInstructionLesson));
    // The option says hide and the box says show, so the value is turned round here and back again
    // in SaveDataToLesson.
    fCheckBoxShowExamples->setChecked(!lLesson.HasOption(loHideExamples));
    fCheckBoxAutoPlay->setChecked(lLesson.HasOption(loLessonIntroAutoPlay));
}

void tLessonPropertiesFrame::SaveDataToLesson() const
{
    if (!fEditedLesson)
        return;
    // Covers just the values that wait in the fields, the setting rows having written theirs
    // already. It has to run before another lesson is shown, for LoadEditFields overwrites the
    // fields without storing them.
    fEditedLesson->SetTitle(fEditTitle->text());
    fEditedLesson->SetDescription(fMemoDescription->toPlainText());
    fEditedLesson->SetOption(loInstructionLesson, fCheckBoxInstructionLesson->isChecked());
    fEditedLesson->SetOption(loHideExamples, !fCheckBoxShowExamples->isChecked());
    fEditedLesson->SetOption(loLessonIntroAutoPlay, fCheckBoxAutoPlay->isChecked());
}

void tLessonPropertiesFrame::ExerciseIDChanged(bool aRebuild)
{
    if (!fEditedLesson)
        return;
    // A rebuild is for changes that add or remove pages, as when the lesson gains or loses its
    // exercise setup. The current page is kept if it still exists.
    if (aRebuild)
        RefillMasterList();
    UpdateMasterListSettings();
    BuildDetailList(CurrentPage());
}

void tLessonPropertiesFrame::DoValueChanged(const tLessonPropertyIDs& aIDs)
{
    if (!fEditedLesson)
        return;
    UpdateMasterListSettings();
    // The detail list is rebuilt when aIDs names the page itself: with lpPageQuestions open,
    // lpPageQuestions rebuilds it, whereas lpQuestionCount alone refreshes the master list and no
    // more. The comparison with lpPageTitle keeps out the -1 of no page.
    const int lPage = CurrentPage();
    if (lPage >= Ordinal(lpPageTitle) && aIDs.contains(static_cast<tLessonPropertyID>(lPage)))
        BuildDetailList(lPage);
}

int tLessonPropertiesFrame::CurrentPage() const
{
    // Kept in the tag and not read from the selection, which is lost when the master list is
    // cleared for a refill.
    return fListBoxMasterList->Tag();
}

void tLessonPropertiesFrame::ShowPage(tLessonPropertyID aPage)
{
    // Selecting the item leaves the building of its rows to the list's OnChange. If the page is
    // not in the list, as lpPageThresholds in an instruction lesson, the current one stays.
    for (tListBoxItem* lItem : fListBoxMasterList->Items())
        if (lItem->Tag() == Ordinal(aPage))
            fListBoxMasterList->SetSelected(lItem);
}

tListBoxItemSubControlList* tLessonPropertiesFrame::DetailRow(tLessonPropertyID aID) const
{
    // Gives null if the current page has no such row, or if the item found is of another type.
    for (tListBoxItem* lItem : fListBoxDetailList->Items())
        if (lItem->Tag() == Ordinal(aID))
            return dynamic_cast<tListBoxItemSubControlList*>(lItem);
    return nullptr;
}

void tLessonPropertiesFrame::FinishAnimations()
{
    // Setting the time to the end applies the final row height and stops the animation. A stopped
    // one is deleted later by the event loop, so the list being walked stays valid.
    for (QVariantAnimation* lAnimation : findChildren<QVariantAnimation*>())
        lAnimation->setCurrentTime(lAnimation->duration());
}

// The pages

void tLessonPropertiesFrame::RefillMasterList()
{
    // The page is noted first, and the refill returns to it if it is still there. Selecting under
    // fIsUpdating does not build the detail list, so callers do that afterwards.
    const int lPage = CurrentPage();
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        fListBoxMasterList->Clear();
        const auto lAddPage = [this](tLessonPropertyID aID) {
            tListBoxItem* lItem = fLists->AddMasterItem();
            lItem->SetTag(Ordinal(aID));
            lItem->SetText(LessonPropertyStr(aID));
            lItem->SetFontSize(cMasterFontSize);
            lItem->SetHeight(cMasterItemHeight);
        };
        lAddPage(lpPageTitle);
        // An instruction lesson keeps the title page alone. The last two pages need an exercise
        // setup besides, since they edit its settings and show the instruments its permissions
        // lead to.
        if (!fCheckBoxInstructionLesson->isChecked()) {
            lAddPage(lpPageQuestions);
            lAddPage(lpPageThresholds);
            if (Lesson().ExSetup()) {
                fLists->AddMasterHeaderItem(Text(text::MoreSettingsHeader));
                lAddPage(lpPageInstruments);
                lAddPage(lpPageSettings);
            }
        }
        tListBoxItem* lSelected = nullptr;
        for (tListBoxItem* lItem : fListBoxMasterList->Items())
            if (lItem->Tag() == lPage && lItem->Selectable())
                lSelected = lItem;
        // Item 0 is the title page, which is added for every lesson, so there is one to fall back
        // on. Ticking the instruction box on the questions page therefore leads to the title page.
        if (!lSelected)
            lSelected = &fListBoxMasterList->Item(0);
        fListBoxMasterList->SetSelected(lSelected);
        // Set by hand, since the OnChange handler that does it for a click is muted here.
        fListBoxMasterList->SetTag(lSelected->Tag());
    }
    UpdateMasterListSettings();
}

void tLessonPropertiesFrame::UpdateMasterListSettings()
{
    if (!fEditedLesson)
        return;
    const tCourseLesson& lLesson = *fEditedLesson;
    for (tListBoxItem* lItem : fListBoxMasterList->Items()) {
        // Headers have no property id and would end in the failing default branch.
        if (!lItem->Selectable())
            continue;
        switch (IDOf(*lItem)) {
        // Taken from the field and not from the lesson, which gets the new description only when
        // it is saved.
        case lpPageTitle: lItem->SetDetail(fMemoDescription->toPlainText().simplified()); break;
        case lpPageQuestions:
            // With 10 questions and 3 supplemental ones the caption is followed by "10 (+3)".
            lItem->SetDetail(OSFormat("%s %d (+%d)", Text(text::LessonQuestionCount),
                                      lLesson.GetSettingInteger(lpQuestionCount),
                                      lLesson.GetSettingInteger(lpSupplementalCount)));
            break;
        case lpPageThresholds:
            lItem->SetDetail(OSFormat("%s %d %%", Text(text::LessonFailLevel), lLesson.GetSettingInteger(lpFailLevel)));
            break;
        case lpPageSettings:
        case lpPageInstruments: lItem->SetDetail({}); break;
        default: Fail("_WARNINTERNAL_tLessonPropertiesFrame.UpdateMasterListSettings: Unsupported ID:%d", lItem->Tag());
        }
    }
}

bool tLessonPropertiesFrame::IsOffered(tLessonPropertyID aID) const
{
    // Tells whether the lesson shows the property at all. A setting that passes here can still be
    // left out by AddDetailCtrlSettingSubItems, when its state is cssNotAvailable.
    return fEditedLesson && fEditedLesson->GetVisiblePropertyIDs().contains(aID);
}

void tLessonPropertiesFrame::BuildDetailList(int aPage)
{
    fListBoxDetailList->Clear();
    // The stepper pairs and the label point to controls of the rows just cleared, so they are
    // dropped together with them.
    fLists->SteppersInterchange.clear();
    fLabelResolvedInstruments = nullptr;
    // The title page has no rows; the description and the examples box stand in place of the list.
    const bool lTitlePage = aPage == Ordinal(lpPageTitle);
    fMemoDescription->setVisible(lTitlePage);
    fCheckBoxShowExamples->setVisible(lTitlePage);
    fListBoxDetailList->setVisible(!lTitlePage);
    fCheckBoxAutoPlay->hide();
    if (!fEditedLesson)
        return;
    const bool lHasSetup = static_cast<bool>(Lesson().ExSetup());
    // Rows appear in the order of the ids given, less those the lesson does not offer.
    const auto lAddControlled = [this](std::initializer_list<tLessonPropertyID> aIDs) {
        for (const tLessonPropertyID lID : aIDs)
            if (IsOffered(lID))
                AddDetailCtrlSettingSubItems(lID);
    };
    switch (static_cast<tLessonPropertyID>(aPage)) {
    case lpPageQuestions:
        AddOwnStepper(lpQuestionCount, text::HelpLessonQuestionCount);
        fLists->AddDetailHeaderItem();
        if (IsOffered(lpAdaptiveQuestions))
            AddOwnCheckBox(lpAdaptiveQuestions, text::HelpLessonAdaptive);
        AddOwnStepper(lpSupplementalCount, text::HelpLessonSupplemental);
        // Without an exercise setup the page ends with the lesson's own counts, for the settings
        // below need one.
        if (lHasSetup) {
            AddDetailHeader(text::MoreSettingsHeader);
            lAddControlled({lpAutoNewQuestion, lpAutoReplayQuestion, lpMaxPlayQuestion, lpAnswerTimeLimit, lpAutoAnswer,
                            lpShowEvalEachQuestion});
        }
        break;
    case lpPageThresholds:
        // The fail level has to be added before the correct level, because AddOwnStepper looks up
        // the first stepper when it makes the second.
        AddOwnStepper(lpFailLevel, text::HelpLessonFailLevel, "%d %%");
        AddFallBackChoice();
        fLists->AddDetailHeaderItem();
        AddOwnStepper(lpCorrectLevel, text::HelpLessonCorrectLevel, "%d %%");
        break;
    case lpPageSettings:
        lAddControlled({lpMetronome, lpTempo, lpPlayCountIn, lpPlayQuestionWithMetro, lpToneNaming, lpShowFirstTone,
                        lpPlayFirstTone, lpShowClaps, lpShowPitchCurve, lpEvaluateLength, lpSilentInput, lpVoiceSoloing,
                        lpTransposingInstrument});
        if (IsOffered(lpStoreVoicesInResult))
            AddOwnCheckBox(lpStoreVoicesInResult, -1);
        break;
    case lpPageInstruments:
        AddResolvedInstruments();
        AddDetailHeader(text::LessonInstrumentsHeader);
        // MIDI input stays the student's choice in every lesson, so it has no row.
        lAddControlled(
            {lpStaff, lpInstToneNames, lpInstToneLadder, lpPiano, lpGuitar, lpSolfege, lpMultipleChoice, lpWave});
        // The label was created empty at the top of the page and is filled here; later changes to
        // an instrument row fill it anew.
        UpdateResolvedInstrumentText();
        break;
    // The title page and -1 end up here and add no rows.
    default: break;
    }
}

void tLessonPropertiesFrame::AddDetailHeader(int aTextID)
{
    fLists->AddDetailHeaderItem(Text(aTextID));
}

void tLessonPropertiesFrame::AddOwnStepper(tLessonPropertyID aID, int aHelpID, const QString& aFormat)
{
    // A row for a value of the lesson itself, which the student cannot be given to choose. It
    // therefore has no radios and is not touched by UpdateDetailContent.
    auto* lRow = new tListBoxItemSubControlList(*fListBoxDetailList, true, true);
    lRow->SetTag(Ordinal(aID));
    lRow->SetHeight(cOwnRowHeight);
    tCtrlStepperBase* lStepper = lRow->AddStepper(LessonPropertyStr(aID));
    lStepper->setFixedWidth(cStepperWidth);
    lStepper->SetTag(Ordinal(aID));
    // The range comes before the value, so that the value is met by its own limits and not by
    // those the stepper starts with.
    lStepper->SetValueMin(tCourseLesson::GetSettingIntegerMin(aID));
    lStepper->SetValueMax(tCourseLesson::GetSettingIntegerMax(aID));
    lStepper->SetFormatString(aFormat);
    lStepper->SetValue(Lesson().GetSettingInteger(aID));
    // Attached after the value has been set, so filling the row does not write to the lesson.
    lStepper->OnValueChanged = [this, lStepper] {
        Guarded("tLessonPropertiesFrame.CtrlStepper_Change", [&] { CtrlStepper_Change(*lStepper); });
    };
    tHelpTopics::Add(lRow->Widget(), aHelpID);
    if (aID == lpFailLevel || aID == lpCorrectLevel) {
        // The pass mark never falls below the mark from which the student may go on.
        const tListBoxItemSubControlList* lLow = DetailRow(lpFailLevel);
        // The pair needs both steppers, so it is made with the second one, lpCorrectLevel.
        // CtrlStepper_Change passes a change of either to it.
        if (aID == lpCorrectLevel && lLow)
            fLists->SteppersInterchange = {{lStepper, lLow->Stepper(), 0}};
    }
}

void tLessonPropertiesFrame::AddOwnCheckBox(tLessonPropertyID aID, int aHelpID)
{
    auto* lRow = new tListBoxItemSubControlList(*fListBoxDetailList);
    lRow->SetTag(Ordinal(aID));
    lRow->SetHeight(cOwnRowHeight);
    tProcCheckbox* lBox = lRow->AddCheckBox(LessonPropertyStr(aID), true);
    lBox->setChecked(Lesson().GetSettingChecked(aID));
    lBox->OnClickProc = [this, aID](bool aChecked) {
        if (fEditedLesson && !fIsUpdating)
            fEditedLesson->SetSettingChecked(aID, aChecked);
    };
    // An id of -1 stands for a row without a help topic.
    if (aHelpID > 0)
        tHelpTopics::Add(lRow->Widget(), aHelpID);
}

void tLessonPropertiesFrame::AddFallBackChoice()
{
    auto* lRow = new tListBoxItemSubControlList(*fListBoxDetailList);
    lRow->SetTag(Ordinal(lpFallBackLesson));
    lRow->SetHeight(cOwnRowHeight);
    tCtrlComboBox* lCombo = lRow->AddSubCustomCombo();
    lCombo->setFixedWidth(cValueWidth);
    lRow->AlignRight(lCombo, {0, 4, cRightMargin, 4});
    lRow->AddLabel(LessonPropertyStr(lpFallBackLesson));
    // The first entry is the previous lesson and the module's lessons follow from index 1. The
    // lesson stores the index plus the setting's minimum: if that minimum were -1, then -1 would
    // mean the previous lesson and 0 the first of the module.
    lCombo->AddItem(Text(text::PreviousLesson), 0);
    if (fModule)
        for (const QString& lTitle : fModule->GetLessonTitles())
            lCombo->AddItem(lTitle, lCombo->ItemCount());
    const int lMinimum = tCourseLesson::GetSettingIntegerMin(lpFallBackLesson);
    const int lIndex = Lesson().GetSettingInteger(lpFallBackLesson) - lMinimum;
    lCombo->SetAllowFireOnChanged(false);
    // A stored number without an entry, as when the module has fewer lessons than it points to,
    // shows the previous lesson. The lesson keeps its number until the user picks another entry.
    lCombo->SetItemIndex(lIndex >= 0 && lIndex < lCombo->ItemCount() ? lIndex : 0);
    lCombo->SetAllowFireOnChanged(true);
    // Without a module, or with an empty one, the previous lesson is the sole entry and there is
    // nothing to pick.
    lCombo->setEnabled(lCombo->ItemCount() > 1);
    lCombo->OnChanged = [this, lCombo, lMinimum] {
        if (fEditedLesson && !fIsUpdating)
            fEditedLesson->SetSettingInteger(lpFallBackLesson, lCombo->ItemIndex() + lMinimum);
    };
    tHelpTopics::Add(lRow->Widget(), text::HelpLessonFallBack);
}

void tLessonPropertiesFrame::AddResolvedInstruments()
{
    auto* lRow = new tListBoxItemSubControlList(*fListBoxDetailList);
    // The row just carries text. It cannot be selected, and its tag matches no property, so a
    // search by id passes over it.
    lRow->SetSelectable(false);
    lRow->SetTag(-1);
    lRow->SetHeight(80);
    fLabelResolvedInstruments = lRow->AddSubLabel({}, false);
    fLabelResolvedInstruments->setObjectName("Label_ResolvedInstruments");
    SetFontSize(*fLabelResolvedInstruments, 13);
    SetTextColor(*fLabelResolvedInstruments, color::cSecondText);
    fLabelResolvedInstruments->setWordWrap(true);
    fLabelResolvedInstruments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lRow->AlignClient(fLabelResolvedInstruments, {15, 8, 15, 4});
}

void tLessonPropertiesFrame::UpdateResolvedInstrumentText()
{
    // The label exists on the instruments page alone, so handlers of other pages can call this and
    // nothing happens.
    if (!fLabelResolvedInstruments || !fEditedLesson || !fEditedLesson->ExSetup())
        return;
    tExSetupBaseLegacy& lSetup = *fEditedLesson->ExSetup();
    // Asks the permissions for the outcome for this exercise instead of adding up the rows, so the
    // text shows what the settings lead to together.
    const tInstrumentListTexts lLists = lSetup.Permissions().GetUpperLowerInstrumentList(lSetup.ExerciseID());
    fLabelResolvedInstruments->setText(Text(text::LessonResolvedInstruments) + '\n' + Text(text::OptionUpperInstrument)
                                       + gProgStr.GetColon(1) + lLists.Upper + '\n' + Text(text::OptionLowerInstrument)
                                       + gProgStr.GetColon(1) + lLists.Lower);
}

// Controlled settings

void tLessonPropertiesFrame::AddDetailCtrlSettingSubItems(tLessonPropertyID aID)
{
    // Builds a row in a fixed order: radios and caption, then the value controls stacked downwards
    // by lTop, then the lesson's state, and the radios' handlers after that. The row is folded or
    // unfolded last, when its controls have their places and the radios their state.
    tCourseLesson& lLesson = Lesson();
    const tControlSettingState lState = lLesson.GetSettingState(aID);
    // The material of the questions leaves some settings without meaning; they come back when it changes.
    if (lState == tControlSettingState::cssNotAvailable)
        return;
    // Measured once per language. Taking the wider of the two possible captions gives the radios
    // the same width in each row, so they stand in columns: captions of 80 and 60 pixels give 80 +
    // 30 = 110 for the first radio.
    if (fTextWidthUserChoice < 0) {
        QFont lFont = font();
        lFont.setPixelSize(12);
        const QFontMetrics lCaptions(lFont);
        fTextWidthUserChoice = std::max(lCaptions.horizontalAdvance(Text(text::LessonStudentChooses)),
                                        lCaptions.horizontalAdvance(Text(text::LessonAllow)))
                               + 30;
        fTextWidthForceSetting = std::max(lCaptions.horizontalAdvance(Text(text::LessonFixed)),
                                          lCaptions.horizontalAdvance(Text(text::LessonDontAllow)))
                                 + 35;
    }
    auto* lRow = new tListBoxItemSubControlList(*fListBoxDetailList, true, true);
    lRow->SetTag(Ordinal(aID));
    lRow->SetHeight(cCollapsedHeight);
    lRow->SetLineHeight(cCollapsedHeight);
    lRow->SetEnabled(lLesson.IsSettingEditable(aID));

    // The radios stand at the right edge: the forced one last.
    tRadioButton* lUser = lRow->AddSubRadioButton(false);
    // The order of creation matters: the first is read back as RadioButton() and the second as
    // RadioButton2(), which means forced.
    tRadioButton* lForced = lRow->AddSubRadioButton(false);
    lUser->setObjectName("Radio_UserMayChoose");
    lForced->setObjectName("Radio_Forced");
    lUser->setText(Text(AllowsOrNot(aID) ? text::LessonAllow : text::LessonStudentChooses));
    lForced->setText(Text(aID == lpVoiceSoloing ? text::LessonDontAllow : text::LessonFixed));
    lUser->setFixedWidth(fTextWidthUserChoice);
    lForced->setFixedWidth(fTextWidthForceSetting);
    // The forced radio is aligned first and so takes the edge; the other one comes to its left.
    lRow->AlignRight(lForced, {0, 0, 4, 0});
    lRow->AlignRight(lUser);
    // A setting that is always locked can have its value changed but cannot be handed to the
    // student.
    lUser->setEnabled(!lLesson.IsSettingAlwaysLocked(aID));
    QLabel* lCaption = lRow->AddSubLabel(LessonPropertyStr(aID), true);
    lRow->AlignClient(lCaption, {15, 0, 8, 0});

    const tValueControls lControls = ValueControlsOf(aID);
    int lTop = cSubTop;
    if (lControls.OnOff) {
        tCtrlSkinBtnSegmentedList* lOnOff = lRow->AddSubSegmentButtons(2, Ordinal(aID));
        lOnOff->setObjectName("Segments_OnOff");
        lOnOff->GetButton(0).SetText(Text(text::LessonValueOff));
        lOnOff->GetButton(1).SetText(Text(text::LessonValueOn));
        lOnOff->resize(140, 24);
        // The property marks a control as part of the value, and ExpandDetailCtrlSettingItem hides
        // it while the student may choose. The radios and the caption lack it and stay visible. A
        // new value control needs it too.
        lOnOff->setProperty(cValueID, Ordinal(aID));
        lRow->AnchorRight(lOnOff, cRightMargin, lTop);
        lOnOff->OnChanged = [this, lRow, lOnOff] {
            if (!fIsUpdating)
                Guarded("tLessonPropertiesFrame.OnDetailCtrlRadioClicked",
                        [&] { OnDetailCtrlOnOffClicked(*lRow, lOnOff->ItemIndex()); });
        };
        lTop += cSubLineHeight;
    }
    // Serves the main list of a setting and a captioned line alike, and moves lTop on for the next
    // control.
    const auto lAddChoice = [&](tLessonPropertyID aValueID, QLabel* aCaption) {
        tCtrlComboBox* lCombo = lRow->AddSubCustomCombo();
        lCombo->setObjectName(QString("Combo_%1").arg(Ordinal(aValueID)));
        lCombo->SetTag(Ordinal(aValueID));
        const tControlledSetting lSetting = tCourseLesson::SettingIDToPermission(aValueID);
        for (int i = 0; i < tExPermissions::EnumerationCount(lSetting); ++i) {
            const tSettingChoice lChoice = tExPermissions::EnumerationElement(lSetting, i);
            // Entries carry the value as their id, so the stored number is found and saved by
            // value, whatever its position in the list.
            lCombo->AddItem(lChoice.Text, lChoice.Value);
        }
        lCombo->SelectItemByID(lLesson.GetSettingInteger(aValueID));
        lCombo->resize(cValueWidth, 24);
        lCombo->setProperty(cValueID, Ordinal(aValueID));
        lRow->AnchorRight(lCombo, cRightMargin, lTop);
        if (aCaption) {
            aCaption->setProperty(cValueID, Ordinal(aValueID));
            aCaption->move(40, lTop + 3);
            aCaption->adjustSize();
        }
        lCombo->OnChanged = [this, lRow, lCombo, aValueID] {
            if (!fIsUpdating)
                Guarded("tLessonPropertiesFrame.ComboControl_Change",
                        [&] { ComboControl_Change(*lRow, aValueID, lCombo->GetSelectedID()); });
        };
        lTop += cSubLineHeight;
    };
    if (lControls.Choice)
        lAddChoice(*lControls.Choice, nullptr);
    for (const tLessonPropertyID lLine : lControls.Lines) {
        // A line the lesson lacks takes no space. With both lines, lpAutoNewQuestion has its delay
        // at 59 and its threshold at 87; without the delay the threshold moves up to 59.
        if (!lLesson.HasPropertyID(lLine))
            continue;
        // The position is picked from named values, so this line gets a list where the others get
        // a stepper.
        if (lLine == lpCountInPos) {
            lAddChoice(lLine, lRow->AddControl(CreateLabel(lRow->Widget(), LessonPropertyStr(lLine), {12})));
            continue;
        }
        const tSubControlItem lItem = lRow->AddSubLabelStepper(LessonPropertyStr(lLine));
        lItem.TxtLabel->setProperty(cValueID, Ordinal(lLine));
        lItem.Stepper->setProperty(cValueID, Ordinal(lLine));
        lItem.TxtLabel->move(40, lTop + 3);
        lItem.TxtLabel->adjustSize();
        tCtrlStepperBase& lStepper = *lItem.Stepper;
        lStepper.SetTag(Ordinal(lLine));
        lStepper.resize(cStepperWidth, 22);
        lStepper.SetValueMin(tCourseLesson::GetSettingIntegerMin(lLine));
        lStepper.SetValueMax(tCourseLesson::GetSettingIntegerMax(lLine));
        // The threshold is shown in per cent and the bars as a bare number; what remains are the
        // two delays, shown in seconds.
        if (lLine == lpAutoNewQuestionThreshold)
            lStepper.SetFormatString("%d %%");
        else if (lLine != lpCountInBars)
            lStepper.SetOnCustomText([](int aValue, QString& aText) { aText = SecondsText(aValue); });
        lStepper.SetValue(lLesson.GetSettingInteger(lLine));
        lRow->AnchorRight(&lStepper, cRightMargin, lTop + 1);
        lStepper.OnValueChanged = [this, lStepperPtr = &lStepper] {
            Guarded("tLessonPropertiesFrame.CtrlStepper_Change", [&] { CtrlStepper_Change(*lStepperPtr); });
        };
        lTop += cSubLineHeight;
    }
    if (lControls.TempoLabel) {
        QLabel* lLabel =
            lRow->AddControl(CreateLabel(lRow->Widget(), Text(text::LessonTempoFromSetup), {12}, color::cSecondText));
        lLabel->setObjectName("Label_Tempo");
        // Bears the row's own id, so it shows whenever the tempo is fixed.
        lLabel->setProperty(cValueID, Ordinal(aID));
        lLabel->move(40, lTop + 2);
        lLabel->adjustSize();
    }

    {
        // The on/off handler is already attached, and setting its state must not be stored as a
        // click of the user.
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        UpdateRowControls(*lRow);
    }
    // A click changes both radios, one on and one off. Reacting to the one that goes on handles
    // the click once.
    lUser->OnChange = [this, lRow](bool aChecked) {
        if (aChecked && !fIsUpdating)
            Guarded("tLessonPropertiesFrame.OnDetailCtrlRadioClicked", [&] { OnDetailCtrlRadioClicked(*lRow, false); });
    };
    lForced->OnChange = [this, lRow](bool aChecked) {
        if (aChecked && !fIsUpdating)
            Guarded("tLessonPropertiesFrame.OnDetailCtrlRadioClicked", [&] { OnDetailCtrlRadioClicked(*lRow, true); });
    };
    // A new row takes its height at once; the movement is for changes the user makes.
    ExpandDetailCtrlSettingItem(*lRow, false);

    const int lHint = tExPermissions::ControlToHelpHint(tCourseLesson::SettingIDToPermission(aID), true);
    if (lHint > 0 && !gProgStr[lHint].trimmed().isEmpty()) {
        // Successive topics alternate between the offsets -0.4 and 0.15 - 0.4 = -0.25, so those of
        // neighbouring rows do not stand exactly below each other. The flag turns only when a
        // topic is added.
        tHelpTopics::AddRelative(lRow->Widget(), lHint, QPointF(fIndentHelpTopic * 0.15 - 0.4, 0));
        fIndentHelpTopic = !fIndentHelpTopic;
    }
}

void tLessonPropertiesFrame::UpdateRowControls(tListBoxItemSubControlList& aRow)
{
    const tLessonPropertyID lID = IDOf(aRow);
    const tControlSettingState lState = Lesson().GetSettingState(lID);
    // Callers set fIsUpdating first, since checking a radio runs its handler. The forced radio
    // stands for three states, forced on, off and value; a setting that is not available leaves
    // both radios unchecked.
    aRow.RadioButton()->setChecked(lState == tControlSettingState::cssUserMayChoose);
    aRow.RadioButton2()->setChecked(lState != tControlSettingState::cssUserMayChoose
                                    && lState != tControlSettingState::cssNotAvailable);
    if (tCtrlSkinBtnSegmentedList* lOnOff = aRow.SegmentButtons())
        lOnOff->SetItemIndex(Lesson().GetSettingChecked(lID) ? 1 : 0);
}

void tLessonPropertiesFrame::UpdateDetailContent()
{
    // Reads the rows anew from the lesson without replacing them, so a handler running in one of
    // them keeps its row. The second radio tells controlled rows from headers and the lesson's own
    // values.
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    for (tListBoxItem* lItem : fListBoxDetailList->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemSubControlList*>(lItem); lRow && lRow->RadioButton2()) {
            UpdateRowControls(*lRow);
            ExpandDetailCtrlSettingItem(*lRow, true);
        }
}

void tLessonPropertiesFrame::ExpandDetailCtrlSettingItem(tListBoxItemSubControlList& aRow, bool aAnimated)
{
    const tLessonPropertyID lID = IDOf(aRow);
    const bool lForced = aRow.RadioButton2() && aRow.RadioButton2()->isChecked();
    const tCourseLesson& lLesson = Lesson();
    // The lowest edge of the controls that remain visible; it stays 0 if there are none.
    int lBottom = 0;
    for (QObject* lChild : aRow.Widget()->children()) {
        auto* lControl = qobject_cast<QWidget*>(lChild);
        const QVariant lValueID = lControl ? lControl->property(cValueID) : QVariant();
        if (!lValueID.isValid())
            continue;
        const auto lOf = static_cast<tLessonPropertyID>(lValueID.toInt());
        bool lVisible = lForced;
        if (lForced && lID == lpAutoNewQuestion) {
            // The pause counts for both ways of going on, the threshold only for "if good enough".
            const int lChoice = lLesson.GetSettingInteger(lpAutoNewQuestionChoice);
            // The choice 0 hides the pause too. The list of choices matches neither branch and
            // stays visible as long as the setting is fixed.
            if (lOf == lpAutoNewQuestionDelay)
                lVisible = lChoice > 0;
            else if (lOf == lpAutoNewQuestionThreshold)
                lVisible = lChoice == Ordinal(tAutoNewQuestionType::anqIfAboveThreshold);
        } else if (lForced && lOf != lID) {
            // The lines of a setting with an on/off show while it is on.
            lVisible = !aRow.SegmentButtons() || lLesson.GetSettingChecked(lID);
        }
        lControl->setVisible(lVisible);
        // Goes by the decision just made and not by isVisible(), which is false while a parent is
        // still hidden.
        if (lVisible)
            lBottom = std::max(lBottom, lControl->y() + lControl->height());
    }
    // A fixed count-in that is on ends with its stepper at 88 + 22 = 110 and makes the row 116
    // high. Switched off, only the on/off is left, ending at 31 + 24 = 55, and the row is 61. Left
    // to the student it is 29.
    const int lHeight = lBottom > 0 ? lBottom + 6 : cCollapsedHeight;
    if (!aAnimated || lHeight == aRow.Height()) {
        aRow.SetHeight(lHeight);
        return;
    }
    // Being a child of the panel lets FinishAnimations find it.
    auto* lAnimation = new QVariantAnimation(this);
    lAnimation->setDuration(cAnimationMilliseconds);
    lAnimation->setStartValue(aRow.Height());
    lAnimation->setEndValue(lHeight);
    // The row is the context of the connection, so no height is set on a row that is gone; the
    // next connection then removes the animation as well.
    connect(lAnimation, &QVariantAnimation::valueChanged, &aRow,
            [lRow = &aRow](const QVariant& aValue) { lRow->SetHeight(aValue.toInt()); });
    connect(&aRow, &QObject::destroyed, lAnimation, &QObject::deleteLater);
    lAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

void tLessonPropertiesFrame::CtrlStepper_Change(tCtrlStepperBase& aStepper)
{
    if (fIsUpdating || !fEditedLesson)
        return;
    // The steppers of both kinds of row carry their property id as tag, so this one handler serves
    // them all.
    const auto lID = static_cast<tLessonPropertyID>(aStepper.Tag());
    fEditedLesson->SetSettingInteger(lID, aStepper.Value());
    UpdateMasterListSettings();
    // Pairs exist on the thresholds page alone; on other pages the loop has nothing to do.
    for (const tStepperInterchange& lPair : fLists->SteppersInterchange)
        lPair.StepperChanged(&aStepper);
}

void tLessonPropertiesFrame::ComboControl_Change(tListBoxItemSubControlList& aRow, tLessonPropertyID aID, int aValue)
{
    if (!fEditedLesson)
        return;
    fEditedLesson->SetSettingInteger(aID, aValue);
    // These rows have further lines below their main value. For lpAutoNewQuestion a new choice can
    // show or hide the delay and the threshold, so the row has to be measured again.
    if (IsAnyOf(IDOf(aRow), lpAutoNewQuestion, lpAutoReplayQuestion, lpPlayCountIn))
        ExpandDetailCtrlSettingItem(aRow, true);
}

void tLessonPropertiesFrame::OnDetailCtrlRadioClicked(tListBoxItemSubControlList& aRow, bool aForced)
{
    if (!fEditedLesson)
        return;
    const tLessonPropertyID lID = IDOf(aRow);
    tControlSettingState lState = tControlSettingState::cssUserMayChoose;
    if (aForced) {
        // Comes first because settings edited by a list have no segments either and would
        // otherwise be taken as forced off. A setting with segments is fixed to the value it has
        // now.
        if (IsIntegerSetting(lID))
            lState = tControlSettingState::cssForcedValue;
        else if (!aRow.SegmentButtons())
            lState = tControlSettingState::cssForcedOff;
        else
            lState = fEditedLesson->GetSettingChecked(lID) ? tControlSettingState::cssForcedOn
                                                           : tControlSettingState::cssForcedOff;
    }
    fEditedLesson->SetSettingState(lID, lState);
    // Turns null if the row is deleted during the calls below, and then there is nothing left to
    // update.
    const QPointer lRow(&aRow);
    if (IsInstrument(lID))
        CorrectForcedInstruments(lID, true);
    // Follows the correction, so the text names the instruments as they stand after it.
    UpdateResolvedInstrumentText();
    if (!lRow)
        return;
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    UpdateRowControls(*lRow);
    ExpandDetailCtrlSettingItem(*lRow, true);
}

void tLessonPropertiesFrame::OnDetailCtrlOnOffClicked(tListBoxItemSubControlList& aRow, int aIndex)
{
    if (!fEditedLesson)
        return;
    const tLessonPropertyID lID = IDOf(aRow);
    // Index 1 is the segment captioned as on.
    fEditedLesson->SetSettingChecked(lID, aIndex == 1);
    if (IsAnyOf(lID, lpAutoNewQuestion, lpAutoReplayQuestion, lpPlayCountIn))
        ExpandDetailCtrlSettingItem(aRow, true);
    if (IsInstrument(lID))
        CorrectForcedInstruments(lID, false);
    UpdateResolvedInstrumentText();
}

void tLessonPropertiesFrame::CorrectForcedInstruments(tLessonPropertyID aID, bool aPreferChanged)
{
    // The correction runs with this flag set, so a change it sets off in the controls does not
    // start another one.
    if (fIsUpdating)
        return;
    if (!fEditedLesson)
        Fail("tLessonPropertiesFrame.CorrectForcedInstruments: fEditedLesson not assigned");
    // Instrument rows exist only on a page that requires a setup, so its absence is an error of
    // the program and not a case to pass over.
    if (!fEditedLesson->ExSetup())
        Fail("tLessonPropertiesFrame.CorrectForcedInstruments: fEditedLesson.ExSetup not assigned");
    bool lChanged = false;
    {
        const QScopedValueRollback lUpdating(fIsUpdating, true);
        lChanged = fEditedLesson->ExSetup()->Permissions().CorrectForcedInstruments(
            tCourseLesson::SettingIDToPermission(aID), aPreferChanged);
    }
    // The correction may have altered instruments other than aID, so the whole list is read anew.
    // If nothing was altered, the calling handler takes care of its own row.
    if (lChanged)
        UpdateDetailContent();
}

} // namespace velkora
