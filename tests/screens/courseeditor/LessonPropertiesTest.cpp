/*
 * Checks the lesson properties frame by itself, without the editor form around it. The frame is
 * given the lesson directly and not a copy, so most checks operate a control and then read the
 * lesson at once. Show() builds a lesson of the wanted kind inside a module and opens the frame on
 * it; the pages, rows and heights are then read back from the frame's two lists. Rows change
 * height by animation, so it has to be finished before a final height is read.
 */
#include "screens/courseeditor/LessonPropertiesFrame.h"

#include "controls/buttons/SkinBtnSegmentedList.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"
#include "courses/model/Course.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Time.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::ElementsAre;

class LessonProperties : public test::tScreensTest {
protected:
    LessonProperties() { fFrame.resize(900, 420); }

    // Each call adds two lessons to the current module: the one shown and a chord lesson after it,
    // which gives the list of lessons to go back to a further entry. Calling it twice in a test
    // therefore leaves four, unless fModule is replaced first.
    void Show(tExerciseID aKind)
    {
        fLesson = std::make_shared<tCourseLesson>(aKind);
        tCourse::ApplyLessonPermissions(*fLesson);
        fModule->AddLesson(fLesson);
        fModule->AddLesson(std::make_shared<tCourseLesson>(excChordId));
        fFrame.DoShow(fLesson, fModule);
        fFrame.show();
        test::Settle();
    }
    std::vector<int> Pages() const
    {
        std::vector<int> lPages;
        for (const tListBoxItem* lItem : fFrame.MasterList().Items())
            lPages.push_back(lItem->Tag());
        return lPages;
    }
    // Shows the page only if it is not the current one, so a test can hold several rows of one
    // page without the page being shown again between them. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    tListBoxItemSubControlList& Row(tLessonPropertyID aPage, tLessonPropertyID aID)
    {
        if (fFrame.CurrentPage() != Ordinal(aPage))
            fFrame.ShowPage(aPage);
        tListBoxItemSubControlList* lRow = fFrame.DetailRow(aID);
        EXPECT_TRUE(lRow) << Ordinal(aID);
        return *lRow;
    }

    test::tScopedCourses fCourses;
    tCourseModulePtr fModule = std::make_shared<tCourseModule>(excNone);
    tCourseLessonPtr fLesson;
    tLessonPropertiesFrame fFrame;
};

TEST_F(LessonProperties, AnInstructionLessonHasOnlyItsTextAndALessonWithoutSetupNoSettings)
{
    // The tag of the heading that stands among the pages. The pages behind it are gone for a
    // lesson without an exercise, as the second half shows.
    constexpr int cHeader = -1;
    Show(excChordId);
    EXPECT_THAT(Pages(), ElementsAre(100, 101, 117, cHeader, 141, 122));
    // Starts from a page that is about to disappear, so that the frame has to fall back to the one
    // that remains.
    fFrame.ShowPage(lpPageQuestions);
    fFrame.findChild<QCheckBox*>("CheckBox_InstructionLesson")->click();
    EXPECT_THAT(Pages(), ElementsAre(100));
    EXPECT_EQ(fFrame.CurrentPage(), 100);
    EXPECT_TRUE(fFrame.findChild<QPlainTextEdit*>("Memo_Description")->isVisibleTo(&fFrame));
    fFrame.findChild<QCheckBox*>("CheckBox_InstructionLesson")->click();
    EXPECT_THAT(Pages(), ElementsAre(100, 101, 117, cHeader, 141, 122));
    // The option is read only after the frame has saved its data to the lesson.
    fFrame.SaveDataToLesson();
    EXPECT_FALSE(fLesson->HasOption(loInstructionLesson));

    Show(excNone);
    EXPECT_THAT(Pages(), ElementsAre(100, 101, 117));
    fFrame.ShowPage(lpPageQuestions);
    // Relies on the order of the property IDs: those below lpAutoNewQuestion do not need an
    // exercise setup.
    for (const tListBoxItem* lRow : fFrame.DetailList().Items())
        EXPECT_LT(lRow->Tag(), Ordinal(lpAutoNewQuestion)) << "only the lesson's own numbers";
}

TEST_F(LessonProperties, ThePassMarkIsPushedUpByTheMarkToGoOn)
{
    Show(excIntvalId);
    tCtrlStepperBase& lLow = *Row(lpPageThresholds, lpFailLevel).Stepper();
    tCtrlStepperBase& lHigh = *Row(lpPageThresholds, lpCorrectLevel).Stepper();
    // The two marks push each other. Raising the lower one to 95 lifts the upper to 95, and
    // lowering the upper to 60 then pulls the lower down to 60, so the lower never ends above the
    // upper.
    lLow.SetValue(95);
    EXPECT_EQ(fLesson->FailLevel(), 95);
    EXPECT_EQ(lHigh.Value(), 95);
    EXPECT_EQ(fLesson->CorrectLevel(), 95);
    lHigh.SetValue(60);
    EXPECT_EQ(fLesson->FailLevel(), 60);
    // Item 2 is the third entry of the page list. Its summary has to follow a mark that was
    // changed only through the other stepper.
    EXPECT_EQ(fFrame.MasterList().Item(2).Detail(), Text(text::LessonFailLevel) + " 60 %");

    // The lessons of the module to go back to, after the previous one.
    tCtrlComboBox& lBack = *Row(lpPageThresholds, lpFallBackLesson).CustomComboBox();
    ASSERT_EQ(lBack.ItemCount(), 3);
    // Entry 0 is the previous lesson and the two lessons of the module follow, which makes three.
    // Entry 2 is thus the lesson with index 1.
    lBack.SetItemIndex(2);
    EXPECT_EQ(fLesson->FallBackLesson(), 1);
}

TEST_F(LessonProperties, FixingASettingGrowsItsRowToShowTheValue)
{
    Show(excIntvalId);
    tListBoxItemSubControlList& lRow = Row(lpPageQuestions, lpMaxPlayQuestion);
    EXPECT_EQ(lRow.Height(), 29);
    EXPECT_TRUE(lRow.RadioButton()->isChecked());
    lRow.RadioButton2()->click();
    EXPECT_EQ(fLesson->GetSettingState(lpMaxPlayQuestion), tControlSettingState::cssForcedValue);
    // Read straight after the click, before any time has passed, so the row is still near its
    // closed height of 29.
    EXPECT_LT(lRow.Height(), 40) << "it grows over a moment";
    fFrame.FinishAnimations();
    EXPECT_GT(lRow.Height(), 50);
    EXPECT_TRUE(lRow.CustomComboBox()->isVisibleTo(lRow.Widget()));
    lRow.CustomComboBox()->SelectItemByID(3);
    lRow.CustomComboBox()->SetItemIndex(lRow.CustomComboBox()->ItemIndex());
    EXPECT_EQ(fLesson->GetSettingInteger(lpMaxPlayQuestionChoice), 3);

    // The pause of an automatic new question shows only once it goes on, the threshold only "if good enough".
    tListBoxItemSubControlList& lNext = Row(lpPageQuestions, lpAutoNewQuestion);
    lNext.RadioButton2()->click();
    fFrame.FinishAnimations();
    // The baseline is the row with its value fixed but new questions disabled, which is not the
    // same as the fully closed row. The assertion below makes sure that the lesson starts from
    // that choice.
    const int lClosed = lNext.Height();
    tCtrlComboBox& lChoice = *lNext.CustomComboBox();
    const auto lHeightFor = [&](tAutoNewQuestionType aType) {
        lChoice.SelectItemByID(Ordinal(aType));
        lChoice.SetItemIndex(lChoice.ItemIndex());
        fFrame.FinishAnimations();
        return lNext.Height();
    };
    ASSERT_EQ(fLesson->GetSettingInteger(lpAutoNewQuestionChoice), Ordinal(tAutoNewQuestionType::anqDisabled));
    const int lAlways = lHeightFor(tAutoNewQuestionType::anqAlways);
    EXPECT_GT(lAlways, lClosed);
    if (fLesson->HasPropertyID(lpAutoNewQuestionThreshold)) {
        EXPECT_GT(lHeightFor(tAutoNewQuestionType::anqIfAboveThreshold), lAlways);
    }
    EXPECT_EQ(lHeightFor(tAutoNewQuestionType::anqDisabled), lClosed);

    lRow.RadioButton()->click();
    fFrame.FinishAnimations();
    EXPECT_EQ(lRow.Height(), 29);
    EXPECT_EQ(fLesson->GetSettingState(lpMaxPlayQuestion), tControlSettingState::cssUserMayChoose);
}

TEST_F(LessonProperties, ForcingAnInstrumentCorrectsTheOthersAndTheirRowsFollow)
{
    Show(excChordId);
    fFrame.ShowPage(lpPageInstruments);
    // Looks the row up again at each use, so no reference is kept while forcing one instrument
    // changes the others.
    const auto lRowOf = [&](tLessonPropertyID aID) -> tListBoxItemSubControlList& { return *fFrame.DetailRow(aID); };
    for (const tLessonPropertyID lID : {lpStaff, lpPiano, lpGuitar})
        ASSERT_TRUE(fFrame.DetailRow(lID)) << Ordinal(lID);
    lRowOf(lpPiano).RadioButton2()->click();
    lRowOf(lpPiano).SegmentButtons()->SetItemIndex(1);
    lRowOf(lpGuitar).RadioButton2()->click();
    lRowOf(lpGuitar).SegmentButtons()->SetItemIndex(1);
    lRowOf(lpStaff).RadioButton2()->click();
    lRowOf(lpStaff).SegmentButtons()->SetItemIndex(1);
    // Three forced instruments do not fit the two areas: the permissions switch one off again.
    int lForcedOn = 0;
    // Which instrument gives way is left open: exactly two have to stay forced on, and each row
    // has to show segment 1 or 0 to match the lesson.
    for (const tLessonPropertyID lID : {lpStaff, lpPiano, lpGuitar}) {
        const bool lOn = fLesson->GetSettingState(lID) == tControlSettingState::cssForcedOn;
        lForcedOn += lOn;
        EXPECT_EQ(lRowOf(lID).SegmentButtons()->ItemIndex(), lOn ? 1 : 0) << Ordinal(lID);
    }
    EXPECT_EQ(lForcedOn, 2);
    const QString lResolved = fFrame.findChild<QLabel*>("Label_ResolvedInstruments")->text();
    EXPECT_TRUE(lResolved.startsWith(Text(text::LessonResolvedInstruments)));
    EXPECT_THAT(lResolved.toStdString(), testing::HasSubstr(Text(text::Staff).toStdString()));
}

TEST_F(LessonProperties, TheStateCaptionsFitAtTheRightEdgeOfEveryRow)
{
    for (const tExerciseID lKind : {excChordId, excRhythmImit, excMelodyRead, excIntvalSing}) {
        // A fresh module for each kind, as Show() would otherwise keep adding lessons to the same
        // one.
        fModule = std::make_shared<tCourseModule>(excNone);
        Show(lKind);
        for (const tLessonPropertyID lPage : {lpPageQuestions, lpPageSettings, lpPageInstruments}) {
            fFrame.ShowPage(lPage);
            fFrame.DetailList().UpdateLayout();
            for (tListBoxItem* lItem : fFrame.DetailList().Items()) {
                auto* lRow = dynamic_cast<tListBoxItemSubControlList*>(lItem);
                if (!lRow || !lRow->RadioButton2())
                    continue;
                // Packs kind and row into one number for the failure message: kind 12 and tag 118
                // would read 12118.
                SCOPED_TRACE(Ordinal(lKind) * 1000 + lRow->Tag());
                for (const QRadioButton* lRadio : {lRow->RadioButton(), lRow->RadioButton2()}) {
                    EXPECT_FALSE(lRadio->text().isEmpty());
                    // A width of at least the size hint means that the caption is not cut off.
                    EXPECT_GE(lRadio->width(), lRadio->sizeHint().width());
                    EXPECT_LE(lRadio->geometry().right(), lRow->Width());
                }
                EXPECT_LE(lRow->TextLabel()->geometry().right(), lRow->RadioButton()->x());
            }
        }
    }
}

} // namespace
} // namespace velkora
