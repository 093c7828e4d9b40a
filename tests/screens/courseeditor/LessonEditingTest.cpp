/*
 * Drives the course editor form through its own widgets and checks the course model, the saved
 * files and the exercise setup screen behind them. Selecting a row puts a lesson in edit:
 * LessonInEdit() is the lesson of the course itself, while LessonCopyInEdit() is the copy that the
 * properties panel and the setup screen change. Edits reach the course when another lesson is
 * selected, when the course is saved or when an action such as cloning runs. Dialogs and the
 * clipboard are played by test::User(), so an answer is queued before the step that may ask for
 * it. The setup screen is one instance shared with the main window, so some tests follow its panel
 * from parent to parent.
 */
#include "screens/courseeditor/CourseEditorForm.h"

#include "controls/buttons/SkinBtnSegmentedList.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Kernel.h"
#include "library/references/LessonScoreRefList.h"
#include "screens/TextIds.h"
#include "screens/courseeditor/LessonPropertiesFrame.h"
#include "screens/courseeditor/VMCourseEditor.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/main/MainForm.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LoginUser.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// The editor with a course of two modules: chord identification, interval identification and an instruction
/// lesson, then a melodic dictation.
class LessonEditing : public test::tScreensTest {
protected:
    // The form is a member and so already exists when this body runs, but it is prepared only
    // after the two globals are made. Counted from zero, the lessons are then (0, 0) excChordId,
    // (0, 1) excIntvalId and (1, 0) excMelodyDict.
    LessonEditing()
    {
        gInstArtwork = std::make_unique<tInstArtwork>();
        gVelKernel = std::make_unique<tVelKernel>();
        fForm.Prepare({}, &LoginUser()->CustomExPresets());
        tCourse& lCourse = fForm.Model().Course();
        tCourseModuleList& lList = lCourse.GetModuleList(excNone);
        for (const std::vector<tExerciseID>& lKinds :
             {std::vector{excChordId, excIntvalId}, std::vector{excMelodyDict}}) {
            auto lModule = std::make_shared<tCourseModule>(excNone);
            lList.AddModule(lModule);
            for (const tExerciseID lKind : lKinds) {
                auto lLesson = std::make_shared<tCourseLesson>(lKind);
                tCourse::ApplyLessonPermissions(*lLesson);
                lModule->AddLesson(lLesson);
            }
        }
        fForm.resize(972, 643);
        fForm.show();
        // The modules were added straight to the model, so the list has to be filled from it here.
        // excNone picks the module list of a course that mixes exercises. With row 0 expanded,
        // rows 1 and 2 are the lessons of the first module.
        fForm.LessonList().Fill(excNone);
        fForm.LessonList().SetExpanded(0, true);
        test::Settle();
    }
    // This body runs before the members are destroyed, so the form still exists, though hidden,
    // while the shared setup screen is deleted. The kernel and the artwork go after that screen,
    // in the reverse order of their creation.
    ~LessonEditing() override
    {
        fForm.hide();
        delete tExSetupMainFrame::Instance();
        gVelKernel.reset();
        gInstArtwork.reset();
    }

    // Looks the lesson up in the course at each call, so after a clone or a reopened file the same
    // indexes can give another lesson. It is not the copy in edit: changes made in the panel show
    // here only once they are written back.
    tCourseLessonPtr Lesson(int aModule, int aLesson)
    {
        return fForm.Model().Course().GetModuleList(excNone).Module(aModule)->Lesson(aLesson);
    }
    /// Selects the lesson's row, as a click does.
    void Edit(int aModule, int aLesson)
    {
        // Two passes are needed, because a lesson has a row to select only while its module is
        // open. RowCount() is read again at each step, as opening a module adds rows. If another
        // lesson was in edit, this selection leaves it and so writes its changes back.
        const tCourseLessonPtr lLesson = Lesson(aModule, aLesson);
        for (int lRow = 0; lRow < fForm.LessonList().RowCount(); ++lRow)
            if (fForm.LessonList().Rows()[static_cast<std::size_t>(lRow)].Module->Index() == aModule)
                fForm.LessonList().SetExpanded(lRow, true);
        for (int lRow = 0; lRow < fForm.LessonList().RowCount(); ++lRow)
            if (fForm.LessonList().Rows()[static_cast<std::size_t>(lRow)].Lesson == lLesson)
                fForm.LessonList().Select(lRow);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_EQ(fForm.LessonInEdit(), lLesson);
        test::Settle();
    }
    tLessonPropertiesFrame& Properties() const { return fForm.LessonProperties(); }
    QLineEdit& TitleEdit() const { return *Properties().findChild<QLineEdit*>("Edit_Title"); }
    // The page is shown first, so that DetailRow() finds the row there. The tests finish with one
    // row before they ask for a row of another page.
    tListBoxItemSubControlList& Row(tLessonPropertyID aPage, tLessonPropertyID aID) const
    {
        Properties().ShowPage(aPage);
        tListBoxItemSubControlList* lRow = Properties().DetailRow(aID);
        Check(lRow, "LessonEditing.Row: no row");
        return *lRow;
    }
    tExSetupMainFrame& SetupScreen() const { return *tExSetupMainFrame::Instance(); }

    test::tSoundRig fSound;
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    // Declared last, so that it is built after the sound, course and user rigs and destroyed
    // before them.
    tCourseEditorForm fForm{&Window()};
};

TEST_F(LessonEditing, EditsOfPropertiesAndSetupAreSavedAndReopened)
{
    Edit(0, 0);
    TitleEdit().setText("Major or minor");
    Properties().findChild<QPlainTextEdit*>("Memo_Description")->setPlainText("Listen to the third.");
    Row(lpPageQuestions, lpQuestionCount).Stepper()->SetValue(24);
    tListBoxItemSubControlList& lHearings = Row(lpPageQuestions, lpMaxPlayQuestion);
    lHearings.RadioButton2()->click();
    // A choice takes two calls: SelectItemByID turns the ID into an index, and SetItemIndex is
    // then given that index. The tests look for the result in the lesson only after both.
    lHearings.CustomComboBox()->SelectItemByID(2);
    lHearings.CustomComboBox()->SetItemIndex(lHearings.CustomComboBox()->ItemIndex());
    // One setting of each of the other pages.
    Row(lpPageThresholds, lpCorrectLevel).Stepper()->SetValue(85);
    tListBoxItemSubControlList& lFirstTone = Row(lpPageSettings, lpShowFirstTone);
    lFirstTone.RadioButton2()->click();
    // Segment 1 is the "on" side: it is expected back from the file as cssForcedOn.
    lFirstTone.SegmentButtons()->SetItemIndex(1);
    tListBoxItemSubControlList& lPiano = Row(lpPageInstruments, lpPiano);
    lPiano.RadioButton2()->click();
    lPiano.SegmentButtons()->SetItemIndex(1);
    // The setup screen below edits the same copy of the lesson.
    ASSERT_EQ(SetupScreen().VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(), fForm.LessonCopyInEdit()->ExSetup());
    // The assertion above has shown that both sides hold the same setup object, so a change made
    // through the copy stands for one made on the setup screen.
    fForm.LessonCopyInEdit()->ExSetup()->SetKeySignatureSetting(3, true);
    EXPECT_FALSE(fForm.Model().CourseChanged()) << "edits stay in the copy until the lesson is left";

    test::User().ChosenFiles = {{gPath.SharedRootFolder() + "Chords.tut"}};
    // The lesson is still in edit at this point. The checks on the loaded file can pass only if
    // saving takes the edits from the copy first.
    ASSERT_TRUE(fForm.SaveCourseAs());
    const tCoursePtr lSaved = test::LoadCourse(gPath.SharedRootFolder() + "Chords.tut");
    const tCourseLessonPtr lLesson = lSaved->GetModuleList(excNone).Module(0)->Lesson(0);
    EXPECT_EQ(lLesson->OwnTitle(), "Major or minor");
    EXPECT_EQ(lLesson->Description(), "Listen to the third.");
    EXPECT_EQ(lLesson->QuestionCount(), 24);
    // The second radio button and the combo box end up in two separate settings: the state says
    // that the value is forced, and the choice property holds the number 2.
    EXPECT_EQ(lLesson->GetSettingState(lpMaxPlayQuestion), tControlSettingState::cssForcedValue);
    EXPECT_EQ(lLesson->GetSettingInteger(lpMaxPlayQuestionChoice), 2);
    EXPECT_TRUE(lLesson->ExSetup()->GetKeySignatureSetting(3));
    EXPECT_EQ(lLesson->CorrectLevel(), 85);
    EXPECT_EQ(lLesson->GetSettingState(lpShowFirstTone), tControlSettingState::cssForcedOn);
    EXPECT_EQ(lLesson->GetSettingState(lpPiano), tControlSettingState::cssForcedOn);

    // Reopening shows the edits in the panel.
    fForm.OpenCourseFile(gPath.SharedRootFolder() + "Chords.tut");
    fForm.LessonList().SetExpanded(0, true);
    Edit(0, 0);
    EXPECT_EQ(TitleEdit().text(), "Major or minor");
    EXPECT_EQ(Row(lpPageQuestions, lpQuestionCount).Stepper()->Value(), 24);
    EXPECT_TRUE(Row(lpPageQuestions, lpMaxPlayQuestion).RadioButton2()->isChecked());
    EXPECT_EQ(Row(lpPageInstruments, lpPiano).SegmentButtons()->ItemIndex(), 1);
    EXPECT_FALSE(fForm.Model().CourseChanged()) << "opening and showing a lesson changes nothing";
}

TEST_F(LessonEditing, LeavingALessonWritesBackOnlyWhatChanged)
{
    Edit(0, 0);
    Edit(0, 1);
    EXPECT_FALSE(fForm.Model().CourseChanged()) << "a lesson left as it was";

    TitleEdit().setText("Thirds and sixths");
    // Selecting the other lesson is what leaves the edited one; no save is involved.
    Edit(0, 0);
    EXPECT_EQ(Lesson(0, 1)->OwnTitle(), "Thirds and sixths");
    EXPECT_TRUE(fForm.Model().CourseChanged());
    const QStringList lRows = [&] {
        QStringList lTexts;
        for (int lRow = 0; lRow < fForm.LessonList().RowCount(); ++lRow)
            lTexts.append(fForm.LessonList().RowText(lRow));
        return lTexts;
    }();
    // Numbers in the list count from one, so the lesson at (0, 1) reads "1.2".
    EXPECT_THAT(lRows, testing::Contains("1.2 Thirds and sixths"));

    // A structural change writes back first, so that the clone has the latest edit.
    fForm.Model().SetCourseChanged(false);
    Row(lpPageQuestions, lpQuestionCount).Stepper()->SetValue(30);
    // The clone is expected right behind its original, at (0, 1), where the interval lesson was.
    // The count of 30 at both places shows that the edit reached the original before it was
    // copied.
    fForm.Action("Action_LessonClone").trigger();
    EXPECT_EQ(Lesson(0, 0)->QuestionCount(), 30);
    EXPECT_EQ(Lesson(0, 1)->QuestionCount(), 30);
}

TEST_F(LessonEditing, TheTextsGoToTheClipboardWithTheLatestEditAndComeBackChanged)
{
    Edit(0, 1);
    TitleEdit().setText("Thirds and sixths");
    // The plan from the template that comes with the program.
    QDir().mkpath(gPath.GetReportTemplatesFolder());
    ASSERT_TRUE(QFile::copy(gPath.GetResourcesFolder() + tVMCourseEditor::cReportTemplate,
                            gPath.GetReportTemplatesFolder() + tVMCourseEditor::cReportTemplate));
    fForm.Action("MenuItem_CoursePlanReport").trigger();
    EXPECT_TRUE(test::ReadFile(fForm.Model().CourseOverviewReportPath()).contains("Thirds and sixths"))
        << "the plan shows the lesson in edit as it is";
    fForm.Action("MenuItem_ExportClipBoard").trigger();
    // A reference, so that the replacement below changes the very text that the import reads.
    QString& lClipboard = test::User().Clipboard;
    EXPECT_TRUE(lClipboard.contains("=Thirds and sixths")) << lClipboard.toStdString();

    lClipboard.replace("=Thirds and sixths", "=Fourths");
    // Cleared so that the flag checked below can only come from the import, not from the title
    // typed earlier.
    fForm.Model().SetCourseChanged(false);
    fForm.Action("MenuItem_ImportClipBoard").trigger();
    EXPECT_EQ(Lesson(0, 1)->OwnTitle(), "Fourths");
    EXPECT_TRUE(fForm.Model().CourseChanged());
    // Row 0 is the first module and rows 1 and 2 are its lessons, so row 2 is the lesson at (0,
    // 1).
    EXPECT_THAT(fForm.LessonList().RowText(2).toStdString(), testing::HasSubstr("Fourths"));
}

TEST_F(LessonEditing, TheSetupScreenGoesBackToTheMainWindowIntact)
{
    // The user had the setup screen open for a customised exercise.
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(excIntvalId));
    iHostedFrame* lHosted = tMainForm::Screens().ExerciseSetup(Window().DropDown(), true);
    Window().SetDropDownContent(tWindowShowing::wsExerciseSetup, lHosted);
    tExSetupMainFrame& lFrame = SetupScreen();

    Edit(0, 0);
    EXPECT_EQ(lFrame.MainPanel().parentWidget()->objectName(), "Rectangle_ExSetup");
    // A weak pointer watches the setup without keeping it alive; a shared one would make the check
    // for expiry below fail.
    const std::weak_ptr<tExSetupBaseLegacy> lLessonSetup = fForm.LessonCopyInEdit()->ExSetup();
    Edit(1, 0);
    EXPECT_EQ(lFrame.VMExSetupMain().ActiveExSetupType(), tExerciseSetupType::xstMelody);

    test::User().Answers = {mrNo};
    ASSERT_TRUE(fForm.CloseQuery());
    EXPECT_FALSE(fForm.LessonCopyInEdit());
    EXPECT_TRUE(lLessonSetup.expired()) << "no setup of the editor stays alive";
    // The panel has to be back in the parent it was borrowed from, not merely out of the editor,
    // and it must not have stayed hidden on the way.
    EXPECT_EQ(lFrame.MainPanel().parentWidget(), &Window().DropDown());
    EXPECT_FALSE(lFrame.MainPanel().isHidden());
    EXPECT_EQ(lFrame.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup()->ExerciseID(), excIntvalId);
    // Empties the drop-down before the fixture's destructor deletes the setup screen that it
    // hosts.
    Window().SetDropDownContent(tWindowShowing::wsNone, nullptr);
}

TEST_F(LessonEditing, AWindowDestroyedWithALessonInEditLeavesTheSetupScreenWhole)
{
    // A second editor on the heap, because the fixture's own form lives until the end of the test
    // and this one has to be destroyed in the middle of it.
    auto lEditor = std::make_unique<tCourseEditorForm>(&Window());
    lEditor->Prepare();
    test::AddModules(lEditor->Model().Course(), excChordId, {1});
    lEditor->LessonList().Fill(excNone);
    lEditor->LessonList().SetExpanded(0, true);
    // Row 0 is the expanded module, so row 1 is its first lesson.
    lEditor->LessonList().Select(1);
    ASSERT_TRUE(lEditor->LessonCopyInEdit());
    // Destroyed without CloseQuery() while a lesson is in edit, so giving the panel back is left
    // to the destruction of the window itself.
    lEditor.reset();

    // The panel came back to the frame, and the main window can show it again.
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(excChordId));
    iHostedFrame* lHosted = tMainForm::Screens().ExerciseSetup(Window().DropDown(), true);
    EXPECT_EQ(lHosted->MainPanel().parentWidget(), &Window().DropDown());
    test::Settle();
    // Hands the panel back before the fixture deletes the frame.
    lHosted->ReturnPanel();
}

TEST_F(LessonEditing, AnotherKindOfSetupAsksFirstAndNoPutsTheChoiceBack)
{
    Edit(0, 0);
    auto& lCombo = *fForm.findChild<tCtrlComboBox*>("ComboBox_LessonActivity");
    EXPECT_TRUE(lCombo.isEnabled()) << "a mixed course";
    // Within one type of setup the old values carry over, and nothing is asked.
    fForm.LessonCopyInEdit()->ExSetup()->SetKeySignatureSetting(2, true);
    lCombo.SelectItemByID(Ordinal(excIntvalComp));
    lCombo.SetItemIndex(lCombo.ItemIndex());
    EXPECT_TRUE(test::User().TakeMessages().isEmpty());
    // Lesson() reads the course and not the copy, so this also shows that the change did not wait
    // for the lesson to be left.
    EXPECT_EQ(Lesson(0, 0)->GetExerciseID(), excIntvalComp);
    EXPECT_TRUE(Lesson(0, 0)->ExSetup()->GetKeySignatureSetting(2));
    EXPECT_TRUE(fForm.Model().CourseChanged()) << "the change is written back at once";

    test::User().Answers = {mrNo};
    lCombo.SelectItemByID(Ordinal(excRhythmRead));
    lCombo.SetItemIndex(lCombo.ItemIndex());
    const QStringList lAsked = test::User().TakeMessages();
    ASSERT_EQ(lAsked.size(), 1);
    EXPECT_TRUE(lAsked[0].startsWith(Text(text::ChangeLessonExercise)));
    // Time is moved on before the combo box is read, so that a choice put back with a short delay
    // has arrived.
    test::Advance(50);
    EXPECT_EQ(lCombo.GetSelectedID(), Ordinal(excIntvalComp));
    EXPECT_EQ(Lesson(0, 0)->GetExerciseID(), excIntvalComp);

    test::User().Answers = {mrYes};
    lCombo.SelectItemByID(Ordinal(excRhythmRead));
    lCombo.SetItemIndex(lCombo.ItemIndex());
    EXPECT_EQ(Lesson(0, 0)->GetExerciseID(), excRhythmRead);
    EXPECT_EQ(SetupScreen().VMExSetupMain().ActiveExSetupType(), tExerciseSetupType::xstRhythm);
}

TEST_F(LessonEditing, AModuleOfAnotherKindOfLessonIsShownUnderTheNameThatTheStudentReads)
{
    // An untitled module is named after its first lesson: choosing that lesson's kind renames the module.
    fForm.Model().NewCourse();
    fForm.LessonList().Fill(excNone);
    fForm.LessonList().AddLesson();
    test::Settle();
    auto& lCombo = *fForm.findChild<tCtrlComboBox*>("ComboBox_LessonActivity");
    lCombo.SelectItemByID(Ordinal(excChordId));
    lCombo.SetItemIndex(lCombo.ItemIndex());
    test::Settle();
    const QString lPath = gPath.SharedRootFolder() + "Named.tut";
    test::User().ChosenFiles = {{lPath}};
    fForm.Action("Action_CourseSaveAs").trigger();
    test::Settle();
    // Loading the file into a separate course gives the title as stored, independent of what the
    // editor holds in memory.
    tCourse lSaved;
    tLessonVersion lVersion{};
    ASSERT_TRUE(lSaved.LoadFromFile(lPath, lVersion));
    const QString lStudentReads = lSaved.GetModuleList(excNone).Module(0)->GetTitle();
    // Without this check the comparison at the end would also pass if both sides still showed the
    // name for no exercise.
    EXPECT_NE(lStudentReads, gProgStr.ExerciseName(excNone));
    const auto& lShown = *fForm.findChild<QTreeWidget*>("ListBox_LessonList");
    ASSERT_GT(lShown.topLevelItemCount(), 0);
    // section(": ", 1) returns everything after the first ": ", so "A: B: C" gives "B: C" and a
    // title that itself contains a colon is compared whole.
    EXPECT_EQ(lShown.topLevelItem(0)->text(0).section(": ", 1), lStudentReads);
}

TEST_F(LessonEditing, ALessonOfACourseByActivityKeepsItsExercise)
{
    fForm.Model().NewCourse();
    // The organisation is set before the list is filled, and Fill() then gets the exercise itself
    // and not excNone, which stands for the mixed list.
    fForm.Model().Course().Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(fForm.Model().Course(), excScaleId, {2});
    fForm.LessonList().Fill(excScaleId);
    fForm.LessonList().SetExpanded(0, true);
    // Row 0 is the module, so row 2 is its second lesson.
    fForm.LessonList().Select(2);
    ASSERT_TRUE(fForm.LessonCopyInEdit());
    const auto& lCombo = *fForm.findChild<tCtrlComboBox*>("ComboBox_LessonActivity");
    EXPECT_FALSE(lCombo.isEnabled());
    EXPECT_EQ(lCombo.GetSelectedID(), Ordinal(excScaleId));
}

TEST_F(LessonEditing, TheQuestionCountFollowsTheListOfScores)
{
    Edit(1, 0);
    tScoreLibExSetup& lSetup = *fForm.LessonCopyInEdit()->ExSetup()->AsScoreLib();
    ASSERT_EQ(lSetup.ScoreReferenceList().Count(), 0);
    // A count of 7 is planted while the list of scores is empty, and the notification is called
    // directly, so only its arguments differ between the two halves. With 0 as the last argument
    // the count returns to cDefaultQuestionCount.
    fForm.LessonCopyInEdit()->SetSettingInteger(lpQuestionCount, 7);
    SetupScreen().OnExSetupSettingChanged(tExSetupSettingID::ecsLibraryQuestionList, 0);
    EXPECT_EQ(fForm.LessonCopyInEdit()->QuestionCount(), tCourseLesson::cDefaultQuestionCount);
    // The first call has overwritten the count, so 7 is set again. With 1 as the last argument it
    // has to survive.
    fForm.LessonCopyInEdit()->SetSettingInteger(lpQuestionCount, 7);
    SetupScreen().OnExSetupSettingChanged(tExSetupSettingID::ecsLibraryQuestionList, 1);
    EXPECT_EQ(fForm.LessonCopyInEdit()->QuestionCount(), 7) << "a count of its own stays";
}

TEST_F(LessonEditing, PicturesOfTheLessonInEdit)
{
    struct tShot {
        QSize Size;
        tLessonPropertyID Page;
        const char* Name;
    };
    const tShot cShots[] = {
        {{972, 643}, lpPageTitle, "title"},
        {{972, 643}, lpPageQuestions, "questions"},
        {{1440, 900}, lpPageQuestions, "questions-large"},
        {{1440, 900}, lpPageThresholds, "thresholds"},
        {{1440, 900}, lpPageSettings, "settings"},
        {{1440, 900}, lpPageInstruments, "instruments"},
    };
    Edit(0, 0);
    TitleEdit().setText("Major or minor");
    Properties().findChild<QPlainTextEdit*>("Memo_Description")->setPlainText("Listen to the third of each chord.");
    // Both rows are switched to their second state so that the pictures show them opened with
    // their controls.
    Row(lpPageQuestions, lpMaxPlayQuestion).RadioButton2()->click();
    Row(lpPageInstruments, lpPiano).RadioButton2()->click();
    for (const tShot& lShot : cShots) {
        fForm.resize(lShot.Size);
        Properties().ShowPage(lShot.Page);
        // Runs after the resize and the page change, as rows still growing would make the picture
        // depend on timing.
        Properties().FinishAnimations();
        test::Settle();
        test::SavePicture(fForm, QString("screens/course-editor-lesson-") + lShot.Name);
    }

    fForm.resize(972, 643);
    Properties().ShowPage(lpPageQuestions);
    Properties().FinishAnimations();
    test::Settle();
    test::SavePicture(fForm, "screens/course-editor-lesson-scale2", 2);

    // A new lesson of a mixed course has no exercise yet: the hint points at the choice of one.
    fForm.resize(972, 643);
    fForm.Action("Action_LessonNew").trigger();
    test::Settle();
    ASSERT_TRUE(fForm.LessonCopyInEdit());
    EXPECT_EQ(fForm.LessonCopyInEdit()->GetExerciseID(), excNone);
    // isVisibleTo() asks whether the widget would show if the form did, so it does not depend on
    // the form being on screen.
    EXPECT_TRUE(fForm.findChild<QWidget*>("Layout_Instructions")->isVisibleTo(&fForm));
    test::SavePicture(fForm, "screens/course-editor-lesson-new");
    auto& lCombo = *fForm.findChild<tCtrlComboBox*>("ComboBox_LessonActivity");
    const auto* lArrow = fForm.findChild<QWidget*>("Image_Arrow");
    // Brings the combo box into the coordinates of the form, where the arrow is measured too. The
    // centre of the arrow may be off by a quarter of the width: for a box 200 wide, up to 50 to
    // either side, which is its middle half.
    const QRect lChoice(lCombo.mapTo(&fForm, QPoint()), lCombo.size());
    EXPECT_NEAR(lArrow->mapTo(&fForm, lArrow->rect().center()).x(), lChoice.center().x(), lChoice.width() / 4)
        << "the arrow points at the choice";
    lCombo.SelectItemByID(Ordinal(excScaleId));
    lCombo.SetItemIndex(lCombo.ItemIndex());
    EXPECT_TRUE(test::User().TakeMessages().isEmpty()) << "a lesson without exercise loses no setup";
    EXPECT_FALSE(fForm.findChild<QWidget*>("Layout_Instructions")->isVisibleTo(&fForm));
    // The exercise is already in the course's own lesson, with no other lesson selected in
    // between, and the setup screen has moved on to the new setup of the copy.
    EXPECT_EQ(fForm.LessonInEdit()->GetExerciseID(), excScaleId);
    EXPECT_EQ(SetupScreen().VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(), fForm.LessonCopyInEdit()->ExSetup());
}

} // namespace
} // namespace velkora
