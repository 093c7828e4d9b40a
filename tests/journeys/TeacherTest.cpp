/*
 * Plays out the work of a school between a teacher's and a student's computer, with a cloud
 * service that runs inside the test. One process stands for both computers: moving to the other
 * one stops the program, exchanges its folders, settings and remembered password, and starts it
 * again, while the service keeps its store throughout. What one side publishes or uploads can
 * therefore reach the other only through the service. Modal windows block the code that opens
 * them, so the work to do in them is handed over before the click that opens them.
 */
#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CloudSync.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "controls/tables/ColumnItem.h"
#include "courses/assignments/Assignments.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/texts/Texts.h"
#include "instruments/piano/InstPiano.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "library/database/SQLiteScoreLib.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/TextIds.h"
#include "screens/cloud/AssignmentManagerFrame.h"
#include "screens/cloud/CloudCourseList.h"
#include "screens/cloud/CloudLogin.h"
#include "screens/courseeditor/CourseEditorForm.h"
#include "screens/courseeditor/CoursePropertiesFrame.h"
#include "screens/courseeditor/LessonPropertiesFrame.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/library/ScoreEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "screens/results/ResultReportFrame.h"
#include "screens/usersresults/UsersResultsFrame.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/library/TestLibrary.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/reports/ReportWriters.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tWindowShowing;

/// The cloud of the school, and the folders of two computers, alive before either starts the program and after both
/// have closed it.
struct tSchoolCloud {
    // The global credential store outlives each run of the program, so it is dropped here, after
    // the last one. This base is listed before the journey in Teacher and is therefore destroyed
    // after it.
    ~tSchoolCloud() { gCredentialStore.reset(); }

    test::tService fService;
    // Holds one folder for each computer's name, next to the files the tests write, and is deleted
    // with everything in it at the end.
    QTemporaryDir fComputers;
    // The computer the program now runs on; empty until the first move.
    QString fComputer;
    // The password each computer's desktop remembers, by the computer's name. Without it a second
    // visit to a computer would have to log in by hand.
    std::map<QString, QString> fKeychains;
};

/// The teacher's computer and the student's: each its own data and settings, and its own start of the program.
class Teacher : public tSchoolCloud, public test::tJourney {
protected:
    /// Closes the program and starts it on the other computer's data, with the passwords that its desktop keeps.
    void MoveTo(const QString& aComputer)
    {
        // The program has to be down before its folders change, otherwise it could write the old
        // user's data into the new computer's folder.
        Stop();
        // On the first move there is no store yet and nothing to keep. Saving comes before
        // loading, so that a move to the computer already in use, from teacher to teacher, finds
        // its latest password.
        if (gCredentialStore)
            fKeychains[fComputer] = gCredentialStore->ReadPassword();
        fComputer = aComputer;
        auto lKeychain = std::make_unique<test::tFakeCredentialStore>();
        // A computer visited for the first time has no entry, and the map then supplies an empty
        // password.
        lKeychain->Password = fKeychains[aComputer];
        gCredentialStore = std::move(lKeychain);
        tRootFolders lFolders = tRootFolders::Standard();
        lFolders.DataRoot = fComputers.filePath(aComputer + "/data");
        lFolders.Settings = fComputers.filePath(aComputer + "/settings");
        // The paths are set first, then the settings are made anew, and only then does the program
        // start, so it begins with nothing but the new computer's data.
        gPath.Init(lFolders);
        gRegAccess = std::make_unique<tOSregAccess>();
        Start();
    }

    template <class tWidget = QWidget>
    static tWidget& Find(const QWidget& aParent, const QString& aName)
    {
        // Looks through all descendants, not just direct children. A missing widget stops at the
        // Check with its name, so callers can use the reference without a test of their own.
        auto* lWidget = aParent.findChild<tWidget*>(aName);
        Check(lWidget, "Find: no %s", aName);
        return *lWidget;
    }

    /// Runs the work in the modal window that the next step opens, once it runs. The work closes the window; where
    /// it does not, the test fails and the window is closed.
    template <class tDialog>
    static void WhenModal(std::function<void(tDialog&)> aWork)
    {
        // A modal window runs its own event loop inside the call that opens it, and the timer
        // fires in that loop. This must therefore be called before the step that opens the window;
        // afterwards the caller would already be blocked.
        auto* lPoll = new QTimer(QApplication::instance());
        QObject::connect(lPoll, &QTimer::timeout, lPoll, [lPoll, lWork = std::move(aWork)] {
            auto* lDialog = dynamic_cast<tDialog*>(QApplication::activeModalWidget());
            // Nothing is open yet, or another kind of window is in front, or it is not shown yet:
            // the timer goes on and looks again.
            if (!lDialog || !lDialog->isVisible())
                return;
            // Stopped before the work starts, because the work lets events run and a timer still
            // going would begin it a second time. The deletion is put off, since the running
            // lambda belongs to the timer.
            lPoll->stop();
            lPoll->deleteLater();
            lWork(*lDialog);
            // An assertion that fails inside the work returns from the work only and leaves the
            // window open. Rejecting it lets the blocked call return, so the test ends with a
            // failure and does not hang.
            if (lDialog->isVisible()) {
                ADD_FAILURE() << "the window stays open, after " << test::User().TakeMessages().join('|').toStdString();
                lDialog->reject();
            }
        });
        // An interval of 0 makes the timer fire at each turn of the event loop, so the work begins
        // as soon as the window is visible.
        lPoll->start(0);
    }

    /// Logs in on the home screen's cloud panel, as the user types it.
    void LogIn(const QString& aAccount, const QString& aUsername)
    {
        Click(Find(Home(), "Button_CloudLogin"));
        tLoginFrame* lLogin = tLoginFrame::Instance();
        ASSERT_TRUE(lLogin);
        ASSERT_TRUE(Until([&] { return lLogin->LayoutLogin().isVisible(); }));
        for (auto [lEdit, lText] : {std::pair{&lLogin->EditAccount(), aAccount},
                                    {&lLogin->EditUsername(), aUsername},
                                    {&lLogin->EditPassword(), fService.Password(aAccount, aUsername)}}) {
            // Whatever the field already held is removed first, as typed characters are added to
            // it.
            lEdit->clear();
            QTest::keyClicks(lEdit, lText);
        }
        Picture("cloud-login-" + aUsername);
        QTest::keyClick(&lLogin->EditPassword(), Qt::Key_Return);
        // The user may be null or still a local one while the login is under way. The outcome is
        // not asserted here; the tests check it after the call.
        test::RunUntil([] { return LoginUser() && LoginUser()->IsCloudUser(); });
        test::FinishRequests();
        Pause();
    }
};

TEST_F(Teacher, QuotesAnImportedScoreInACourseThatAStudentDoesAndSeesTheResult)
{
    // The teacher's computer.
    MoveTo("teacher");
    LogIn("school", "teacher");
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    Picture("teacher-home");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // The music library imports a MusicXML file into the score library.
    const QString lTune = fComputers.filePath("teacher/Ode.xml");
    // Four bars of quarter notes. The first two, E E F G and G F E D, are the ones that the
    // student is asked for later; the composer's name serves to find the score again.
    test::WriteFile(
        lTune, test::MusicXML("Evening Song", "Maja Lindqvist", "E4 E4 F4 G4|G4 F4 E4 D4|C4 C4 D4 E4|E4 D4 D4 C4"));
    test::User().ChosenFiles = {{lTune}};
    // Registered before the click on the music library button further down, which does not return
    // until this work has closed the window.
    WhenModal<tToneLibraryForm>([&](tToneLibraryForm& lLibrary) {
        test::SavePicture(lLibrary, "screens/journeys/teacher-music-library");
        tToneLibraryScoresFrame& lScores = lLibrary.ScoresPanel();
        lScores.Button_ImportXMLClick();
        ASSERT_TRUE(lScores.ScoreEditCancelButton());
        test::SavePicture(lLibrary, "screens/journeys/teacher-imported-score");
        // The editor's OK button is found by its caption in the program's current language, so the
        // loop goes through the buttons and compares texts.
        for (QPushButton* lButton : lScores.ScoreEditor().findChildren<QPushButton*>())
            if (lButton->text() == Text(text::OK))
                lButton->click();
        test::Settle();
        test::SavePicture(lLibrary, "screens/journeys/teacher-score-library");
        lLibrary.CloseButton().click();
    });
    Click(Find(Home(), "SkinButton_MusicLibrary"));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    // Looks into the library itself and not at the list on the screen, to show that the import was
    // stored. It is opened for this look and closed again after it.
    tSQLiteScoreLib& lLibrary = gVelKernel->ScoreLibrary();
    ASSERT_TRUE(lLibrary.Open());
    EXPECT_THAT(test::Titles(lLibrary.Scores()), testing::Contains("Evening Song"));
    lLibrary.Close();

    // The course editor makes a course of one lesson, a melodic dictation that quotes the first bars of the score.
    const QString lCoursePath = fComputers.filePath("teacher/Courses/Evening.tut");
    ASSERT_TRUE(QDir().mkpath(fComputers.filePath("teacher/Courses")));
    // The whole course is made inside the editor's modal window, in the order its parts need: the
    // course's title, a new lesson, the lesson's activity, its musical material, the quoted bars,
    // and last the saved file.
    WhenModal<tCourseEditorForm>([&](tCourseEditorForm& lEditor) {
        lEditor.resize(1200, 800);
        Pause();
        lEditor.Action("Action_CourseProperties").trigger();
        // The panel slides in and out; its animation is ended here and again after closing, so
        // that the next click is not caught by a panel still on the move.
        lEditor.FinishPopUpAnimation();
        auto& lTitle = Find<QLineEdit>(*lEditor.CourseProperties(), "Edit_Title");
        QTest::keyClicks(&lTitle, "Evening songs");
        test::SavePicture(lEditor, "screens/journeys/teacher-course-properties");
        Click(Find<QPushButton>(*lEditor.CourseProperties(), "Button_Close"));
        lEditor.FinishPopUpAnimation();

        Click(Find<QPushButton>(lEditor, "Button_LessonNew"));
        ASSERT_TRUE(lEditor.LessonCopyInEdit());
        auto& lKind = Find<tCtrlComboBox>(lEditor, "ComboBox_LessonActivity");
        // The activity is picked by the exercise's number and not by its place in the list, so a
        // new order of the entries does not matter. The assertion below confirms that the lesson
        // being edited took it.
        lKind.SelectItemByID(Ordinal(tExerciseID::excMelodyDict));
        lKind.SetItemIndex(lKind.ItemIndex());
        test::Settle();
        ASSERT_EQ(lEditor.LessonCopyInEdit()->GetExerciseID(), tExerciseID::excMelodyDict);
        auto& lLessonTitle = Find<QLineEdit>(lEditor.LessonProperties(), "Edit_Title");
        QTest::keyClicks(&lLessonTitle, "The first bars");

        // The editor shows the lesson's setup in the same kind of frame that customised exercises
        // use, so it is reached through the frame's Instance and its widgets by their names.
        tExSetupMainFrame& lSetup = *tExSetupMainFrame::Instance();
        Click(Find(lSetup.MainPanel(), "Master_ecsGRPMusicalMaterial"));
        QWidget& lFromLibrary = Find(lSetup.MainPanel(), "RadioButton_ecsGRPMusicalMaterial_0");
        // Clicks 8 pixels from the left edge at half height, where the round mark is; the middle
        // of a wide button may be empty space.
        Click(lFromLibrary, {8, lFromLibrary.height() / 2});
        test::SavePicture(lEditor, "screens/journeys/teacher-lesson-material");
        Click(Find(lSetup.MainPanel(), "Master_ecsLibraryQuestionList"));
        test::SavePicture(lEditor, "screens/journeys/teacher-lesson-question-list");
        // A second modal window opens from within the first. The outer timer has already stopped,
        // and this one waits for the library form, which becomes the active modal window when a
        // question is added.
        WhenModal<tToneLibraryForm>([&](tToneLibraryForm& lChoice) {
            tToneLibraryScoresFrame& lScores = lChoice.ScoresPanel();
            QTest::keyClicks(&Find<QLineEdit>(lScores, "Edit_FilterComposer"), "Lindqvist");
            test::Settle();
            // The filter must leave exactly the imported score, because the steps below go on
            // without choosing a row.
            ASSERT_EQ(lScores.Rows().size(), 1u);
            test::SavePicture(lChoice, "screens/journeys/teacher-choose-score");
            Click(lChoice.NextButton());
            test::SavePicture(lChoice, "screens/journeys/teacher-choose-bars");
            Click(lChoice.OkButton());
        });
        Click(Find(lSetup.MainPanel(), "Button_QuestionAdd"));
        test::SavePicture(lEditor, "screens/journeys/teacher-lesson-quotes-score");

        // The queue of chosen files answers the save dialog as well as the open one, so the path
        // has to be in place before the action is triggered.
        test::User().ChosenFiles = {{lCoursePath}};
        lEditor.Action("Action_CourseSaveAs").trigger();
        test::Settle();
        test::SavePicture(lEditor, "screens/journeys/teacher-course-editor");
        test::SavePicture(lEditor, "screens/journeys/teacher-course-editor-scale2", 2);
        lEditor.Action("Action_Quit").trigger();
    });
    Click(Find(Home(), "SkinButton_CourseEditor"));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    {
        // A new course object reads the file back, so the title comes from what was saved and not
        // from what the editor held.
        tCourse lCourse;
        tLessonVersion lVersion{};
        ASSERT_TRUE(lCourse.LoadFromFile(lCoursePath, lVersion));
        EXPECT_EQ(lCourse.Header().OwnTitle(), "Evening songs");
    }

    // The course is published, and assigned to the choir.
    Window().MenuAction("MenuItem_CloudFileManage")->trigger();
    tCloudCourseList* lPublished = tCloudCourseList::Instance();
    ASSERT_TRUE(lPublished);
    test::User().ChosenFiles = {{lCoursePath}};
    Click(Find(lPublished->MainPanel(), "Button_Upload"));
    // Runs the requests to the service to their end, so that the list already shows the uploaded
    // file when its selection is checked.
    test::FinishRequests();
    EXPECT_EQ(lPublished->SelectedFileName(), "Evening.tut");
    Picture("teacher-published");
    Click(lPublished->ButtonOk());

    Click(Find(Home(), "SkinButton_Assignments"));
    tAssignmentManagerFrame* lManager = tAssignmentManagerFrame::Instance();
    ASSERT_TRUE(lManager);
    test::FinishRequests();
    Pause();
    QTreeWidget& lClasses = lManager->TreeViewClassList();
    // The class may stand at any depth of the tree and its row may carry more text after the name,
    // hence the recursive search by the beginning of the text. Exactly one match is required, so
    // the click below is not left to chance.
    const QList<QTreeWidgetItem*> lChoir = lClasses.findItems("Choir", Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(lChoir.size(), 1);
    // Tree rows are not widgets of their own; the click goes to the viewport, in whose coordinates
    // visualItemRect answers.
    Click(*lClasses.viewport(), lClasses.visualItemRect(lChoir.front()).center());
    Picture("teacher-assignments");
    Click(lManager->ButtonAddAssignment());
    // The list of courses was closed after the upload, so its instance is asked for again and the
    // earlier pointer is not reused.
    lPublished = tCloudCourseList::Instance();
    Pause();
    Picture("teacher-choose-course");
    const QList<QTableWidgetItem*> lRow = lPublished->Grid().findItems("Evening.tut", Qt::MatchExactly);
    ASSERT_EQ(lRow.size(), 1);
    Click(*lPublished->Grid().viewport(), lPublished->Grid().visualItemRect(lRow.front()).center());
    Click(lPublished->ButtonOk());
    test::FinishRequests();
    Pause();
    // The manager shows the title from inside the course, whereas the row was chosen by its file
    // name.
    EXPECT_EQ(lManager->AssignedCourseTitle().text(), "Evening songs");
    Picture("teacher-assigned");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // The student's computer: her first start, and her login, bring the course that the choir was given, under the
    // name of the class.
    MoveTo("student");
    LogIn("school", "anna");
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    tListBox& lCourses = Home().ListBoxTrainingMode();
    // Gives the row of the class's assignment, or null while it has not arrived. It searches again
    // at each call, so no pointer is kept to a row that a refresh of the list may replace.
    const auto lAssigned = [&]() -> tListBoxItem* {
        for (tListBoxItem* lItem : lCourses.Items())
            if (lItem->Text().contains(Text(text::ClassAssignmentTitle, "Choir")))
                return lItem;
        return nullptr;
    };
    // The course comes with the login and may take a moment, so its row is polled for before it is
    // used.
    ASSERT_TRUE(Until([&] { return lAssigned() != nullptr; })) << "the assignment never reached the student";
    Picture("student-home");
    Click(*lCourses.viewport(), lAssigned()->Bounds().center());
    ASSERT_TRUE(Until([&] { return Home().TreeViewLesson().isVisible(); }));
    QTreeWidget& lLessons = Home().TreeViewLesson();
    ASSERT_EQ(lLessons.topLevelItemCount(), 1);
    QTreeWidgetItem* lModule = lLessons.topLevelItem(0);
    // The first click opens the module. The lesson's row has a place on the screen only once its
    // module is expanded, which is why the wait stands between the two clicks.
    Click(*lLessons.viewport(), lLessons.visualItemRect(lModule).center());
    ASSERT_TRUE(Until([&] { return lModule->isExpanded(); }));
    QTreeWidgetItem* lLesson = lModule->child(0);
    ASSERT_TRUE(lLesson);
    EXPECT_THAT(lLesson->text(0).toStdString(), testing::HasSubstr("The first bars"));
    Click(*lLessons.viewport(), lLessons.visualItemRect(lLesson).center());
    Picture("student-lesson");
    Click(Home().ButtonBegin());
    // Asked for anew at each use, because the introduction becomes the drop-down's content only
    // after Begin was clicked.
    const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible()
               && lIntro()->HtmlText().isVisible();
    }));
    Picture("student-lesson-intro");
    Click(lIntro()->ButtonBegin());
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));

    // The one question is the quoted bars, which she writes down on the piano.
    ASSERT_EQ(Exercise().ExerciseID(), tExerciseID::excMelodyDict);
    Click(ExerciseScreen().ControlBar().GetButton(0));
    // The notes are entered only when the player is silent, so the playback cannot get in the way
    // of the answer.
    ASSERT_TRUE(Until([&] { return !gMidiPlayer->IsPlaying(); }));
    std::vector<int> lTones;
    // Rests have no tone to play and are left out; the remaining MIDI tones serve both as the
    // check and as the answer.
    for (const tNotePtr& lNote : *Exercise().VoiceList()->QuestionVoiceFirst())
        if (!lNote->IsARest())
            lTones.push_back(lNote->Tone());
    // E4 is MIDI tone 64, F4 65, G4 67 and D4 62, so the two quoted bars read 64 64 65 67 and 67
    // 65 64 62. The last two bars of the score must not appear.
    EXPECT_THAT(lTones, testing::ElementsAre(64, 64, 65, 67, 67, 65, 64, 62)) << "the bars that the lesson quotes";
    Picture("student-question");
    test::SavePicture(Window(), "screens/journeys/student-question-scale2", 2);
    // The quarter note is chosen before the first key is clicked, since the answer must match the
    // question in its note lengths too.
    Window().MenuAction("MenuItem_NoteQuarter")->trigger();
    tInstPiano& lPiano = ExerciseScreen().Piano();
    for (const int lTone : lTones) {
        // Empty where the keyboard shows no key for the tone, which would make the answer
        // impossible to enter.
        const std::optional<tRect> lKey = lPiano.Keyboard().RectByMidiTone(lTone, true);
        ASSERT_TRUE(lKey) << "no key " << lTone;
        // Aims three quarters of the way down the key: for a height of 100 that is 50 + 25 = 75.
        // There a white key is free of the black keys that cover its upper part.
        Click(lPiano, lKey->Center() + QPoint(0, lKey->Height() / 4));
    }
    // The exercise may take the answer as complete with the last note; only where it does not is
    // the answer handed in with the button.
    if (!Exercise().Answered())
        Click(ExerciseScreen().ControlBar().GetButton(3));
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_TRUE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();
    Picture("student-answered");
    Press(Qt::Key_F5);
    // The lesson has this one question, so going on from it leads to the finish screen, which is
    // awaited until it has come to rest at the top.
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == wsLessonFinish && Window().DropDown().isVisible()
               && Window().DropDown().y() == 0;
    }));
    Picture("student-lesson-finish");
    test::FinishRequests();
    // A result counts as waiting until the service has taken it, so 0 after a finished lesson
    // means that it was delivered.
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0) << "the result went to the cloud";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // Back on the teacher's computer, the students' results show hers, and go to a table.
    MoveTo("teacher");
    // LogIn is not called this time: the password kept for this computer has to be enough. The
    // requests are run inside the wait because the login depends on their answers.
    ASSERT_TRUE(Until([] {
        test::FinishRequests();
        return LoginUser() && LoginUser()->IsCloudUser();
    })) << "the teacher stays logged in";
    Click(Find(Home(), "SkinButton_UsersResults"));
    tUsersResultsFrame* lResults = tUsersResultsFrame::Instance();
    ASSERT_TRUE(lResults);
    ASSERT_TRUE(Until([&] {
        // Each answer may lead to another request, so they are run again at each poll until the
        // screen is no longer busy.
        test::FinishRequests();
        return !lResults->IsBusy();
    }));
    Picture("teacher-users-results");
    tCtrlComboBox& lRoots = lResults->ComboBoxRootElements();
    bool lCourseListed = false;
    // Picks the entry by part of its text, as it may hold more than the course's title, and notes
    // whether it was there at all; without it the table below would show something else.
    for (int lIndex = 0; lIndex < lRoots.ItemCount(); ++lIndex)
        if (lRoots.GetItem(lIndex).Text.contains("Evening songs")) {
            lRoots.SetItemIndex(lIndex);
            lCourseListed = true;
        }
    ASSERT_TRUE(lCourseListed) << "the course that the students did";
    Pause();
    // Joins the texts of the first row that mentions the name, so a check need not know which
    // column holds what. No such row gives an empty string, and an item of another kind counts as
    // a row without texts.
    const auto lRowOf = [&](const QString& aName) {
        tListBox& lList = lResults->ListBoxUsers();
        for (int lIndex = 0; lIndex < lList.Count(); ++lIndex) {
            auto* lItem = dynamic_cast<tCustomListBoxItem*>(&lList.Item(lIndex));
            QStringList lTexts;
            for (const tItemTextField& lField : lItem ? lItem->TextFields : std::vector<tItemTextField>{})
                lTexts << lField.Text;
            if (lTexts.join('|').contains(aName))
                return lTexts.join('|');
        }
        return QString();
    };
    // One question answered correctly out of one gives the 100 %.
    EXPECT_THAT(lRowOf("anna").toStdString(), testing::HasSubstr("100 %"));
    Picture("teacher-users-results-course");
    test::SavePicture(Window(), "screens/journeys/teacher-users-results-course-scale2", 2);

    Click(Find(lResults->MainPanel(), "SkinButton_Report"));
    tResultReportFrame* lReport = tResultReportFrame::Instance();
    ASSERT_TRUE(lReport);
    QRadioButton& lTables = lReport->CsvExport();
    Click(lTables, {8, lTables.height() / 2});
    ASSERT_TRUE(lTables.isChecked());
    Picture("teacher-report");
    Click(lReport->GenerateButton());
    // The export is read back from the folder the program writes to on this computer, which
    // follows the paths set by the last move.
    const QString lSummary = QString::fromUtf8(test::ReadFile(gPath.GetVelkoraCSVExportPath() + cCsvSummaryFile));
    const QString lAll = QString::fromUtf8(test::ReadFile(gPath.GetVelkoraCSVExportPath() + cCsvResultsFile));
    // The leading line break ties the match to the start of a row. The 1/1 is one correct answer
    // of one, repeated in the next column because there is just this one lesson to add up.
    EXPECT_THAT(lSummary.toStdString(), testing::HasSubstr("\nAnna Berg (anna),100 % (1/1),100 % (1/1),"));
    EXPECT_THAT(lAll.toStdString(), testing::HasSubstr("\nAnna Berg (anna),The first bars,100 %,"));
    // The class's tile has a heading of its own; the table names the course that the lesson was done in.
    const QStringList lAnnasRows = lAll.split('\n').filter("Anna Berg (anna),The first bars,");
    // Exactly one row: the result came back from the service once and was not listed twice.
    ASSERT_EQ(lAnnasRows.size(), 1);
    EXPECT_THAT(lAnnasRows[0].toStdString(), testing::HasSubstr(",Evening songs,"));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(Teacher, KeepsTheFileAndTeacherMenusAfterTheCloudCoursesAndTheTeacherScreens)
{
    MoveTo("teacher");
    LogIn("school", "teacher");
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    // Returns an assertion result and not a plain bool, so a failure names the first menu that is
    // not usable and how it stands. Both the action and the menu behind it are asked, since either
    // can be disabled by itself.
    const auto lMenusOpen = [&] {
        for (const char* lMenu : {"Menu_File", "Menu_TeacherTools"}) {
            const QAction* lAction = Window().MenuAction(lMenu);
            if (!lAction->isVisible() || !lAction->isEnabled() || !lAction->menu()->isEnabled())
                return ::testing::AssertionFailure()
                       << lMenu << " visible " << lAction->isVisible() << " enabled " << lAction->isEnabled();
        }
        return ::testing::AssertionSuccess();
    };
    // The state before the first screen is opened; the later checks compare against this, each
    // after one more screen was left.
    ASSERT_TRUE(lMenusOpen());

    const tCoursePtr lCourse = test::MakeCourse();
    lCourse->Header().SetTitle("Scales");
    const QString lCoursePath = fComputers.filePath("teacher/Scales.tut");
    ASSERT_TRUE(lCourse->SaveToFile(lCoursePath));
    Window().MenuAction("MenuItem_CloudFileManage")->trigger();
    tCloudCourseList* lPublished = tCloudCourseList::Instance();
    ASSERT_TRUE(lPublished);
    test::User().ChosenFiles = {{lCoursePath}};
    Click(Find(lPublished->MainPanel(), "Button_Upload"));
    test::FinishRequests();
    // The list is closed before the menus are checked, as the question is whether they come back
    // afterwards.
    Click(lPublished->ButtonOk());
    Pause();
    EXPECT_TRUE(lMenusOpen()) << "after the cloud courses";

    Click(Find(Home(), "SkinButton_Assignments"));
    ASSERT_TRUE(tAssignmentManagerFrame::Instance());
    test::FinishRequests();
    Pause();
    // Leaves by the screen's own home button, searched in its main panel, because other panels
    // have a button of the same name.
    Click(Find(tAssignmentManagerFrame::Instance()->MainPanel(), "SkinButton_Home"));
    Pause();
    EXPECT_TRUE(lMenusOpen()) << "after the assignments";

    Click(Find(Home(), "SkinButton_UsersResults"));
    tUsersResultsFrame* lResults = tUsersResultsFrame::Instance();
    ASSERT_TRUE(lResults);
    ASSERT_TRUE(Until([&] {
        // The results screen is left only when its requests are done, so that no late answer
        // changes the menus after they were checked.
        test::FinishRequests();
        return !lResults->IsBusy();
    }));
    Click(Find(lResults->MainPanel(), "SkinButton_Home"));
    Pause();
    EXPECT_TRUE(lMenusOpen()) << "after the students' results";
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
}

TEST_F(Teacher, SeesACourseThatTheyOpenInTheTeachersViewAmongTheCourses)
{
    MoveTo("teacher");
    LogIn("school", "teacher");
    // The journey needs to begin in the teacher's view, with its tiles showing and the list of
    // courses hidden; otherwise the switch below would go unnoticed.
    QWidget& lTiles = Find(Home(), "Layout_TeacherView");
    ASSERT_TRUE(lTiles.isVisible());
    ASSERT_FALSE(Home().ListBoxTrainingMode().isVisible());

    const tCoursePtr lCourse = test::MakeCourse({2});
    lCourse->Header().SetTitle("Sight singing");
    const QString lPath = fComputers.filePath("teacher/Sight.tut");
    // Written to a folder outside the program's data, so the course can become known only through
    // the menu item.
    ASSERT_TRUE(lCourse->SaveToFile(lPath));
    test::User().ChosenFiles = {{lPath}};
    Window().MenuAction("MenuItem_OpenCourse")->trigger();
    const auto lListed = [&] {
        return std::ranges::any_of(Home().ListBoxTrainingMode().Items(),
                                   [](const tListBoxItem* aItem) { return aItem->Text().contains("Sight singing"); });
    };
    // The row alone is not enough, since it could be added to a list that stays hidden; both have
    // to hold at the same moment.
    EXPECT_TRUE(Until([&] { return Home().ListBoxTrainingMode().isVisible() && lListed(); }));
    EXPECT_FALSE(lTiles.isVisible());
    // The button of the view has to agree with what is shown, not only the list and the tiles.
    EXPECT_TRUE(Find<tCtrlSkinBtn>(Home(), "SkinButton_StudentView").Checked());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    Picture("course-opened-by-a-teacher");
}

/// A server that answers every request with a bare "ok", holding no user nor anything else, for as long as it lives.
class tBareOkServer {
public:
    tBareOkServer()
    {
        // Listens on this machine only. As no port is named, the system picks a free one, which
        // Address reads back, so tests running side by side do not collide.
        EXPECT_TRUE(fServer.listen(QHostAddress::LocalHost));
        QObject::connect(&fServer, &QTcpServer::newConnection, &fServer, [this] {
            // One signal may stand for several waiting connections, hence the loop. Each socket is
            // the context of its own handler, so the handler goes when the socket does.
            while (QTcpSocket* lSocket = fServer.nextPendingConnection())
                QObject::connect(lSocket, &QTcpSocket::readyRead, lSocket, [this, lSocket] { Answer(*lSocket); });
        });
    }
    QString Address() const { return QString("http://127.0.0.1:%1").arg(fServer.serverPort()); }
    // Everything received over all connections, kept so that a test can tell what was, and was
    // not, sent to this server.
    QByteArray Received;

private:
    void Answer(QTcpSocket& aSocket)
    {
        Received += aSocket.readAll();
        // A request may arrive in pieces, each with its own call; nothing is answered until the
        // end of an XML element has been seen.
        if (!Received.contains("</request>") && !Received.contains("/>"))
            return;
        // A well-formed answer with a good status but no user in it. The program has to notice
        // what is missing and must not trust the status alone.
        const QByteArray lBody = R"(<response status="ok" datetime="1798500000000" apiversion="1.2"/>)";
        aSocket.write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(lBody.size())
                      + "\r\n\r\n" + lBody);
        // Qt sends what is still waiting to be written before it closes the connection, so the
        // answer is not cut off.
        aSocket.disconnectFromHost();
    }

    QTcpServer fServer;
};

TEST_F(Teacher, AResultMadeOfflineReachesTheSchoolOnceItsServerIsBackAndNotAStrangeOne)
{
    using enum tUserAuthentication;
    MoveTo("student");
    LogIn("school", "anna");
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    // The connection dropped, and a lesson was done meanwhile.
    gCloudSync->UpdateOnlineStatus(uaCloudOffline);
    tResultInfo lResult;
    lResult.InitCourseResult(42, 0, 0, 10, "Course", "Module", "Lesson");
    lResult.SetDateTime(Now());
    lResult.SetUserID(LoginUser()->UserID());
    // The mark that makes the result count as waiting for upload; the result is written straight
    // to the student's file in place of a played lesson.
    lResult.SetOption(tResultOption::roDoUpload, true);
    ASSERT_TRUE(tResultFileList(LoginUser()->ResultsFileName()).SaveResult(lResult));
    // Counts in the service's own database, independently of what the program believes. A query
    // without an answer gives -1, which cannot be taken for an empty table.
    const auto lStoredResults = [&] {
        std::int64_t lCount = -1;
        fService.Server().WithStore(
            [&](server::tStore& aStore) { lCount = aStore.Number("SELECT COUNT(*) FROM results").value_or(-1); });
        return lCount;
    };
    // Both attempts go the same way, and both begin by expecting one waiting result. For the
    // second this also proves that the first one neither lost it nor marked it as sent.
    const auto lGoOnline = [&] {
        Click(Find(Home(), "Button_CloudLogin"));
        tLoginFrame* lLogin = tLoginFrame::Instance();
        EXPECT_TRUE(lLogin && Until([&] { return lLogin->ButtonGoOnline().isVisible(); }));
        EXPECT_EQ(lLogin->LabelSyncStatus().text(), "1 result is waiting to be uploaded.");
        Click(lLogin->ButtonGoOnline());
        test::FinishRequests();
        Pause();
    };

    // Another server answers at the cloud's address.
    tBareOkServer lStranger;
    // Only the address changes; the user, the password and the waiting result stay the same, so
    // any difference comes from the server that answers.
    gProductSettings.SetValue("CloudSite", lStranger.Address());
    lGoOnline();
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), testing::HasSubstr("getuser - ParserError"));
    // A failed answer to the user request leaves the program offline, and the upload is not tried:
    // the result still waits and the stranger received no request for it.
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);
    EXPECT_FALSE(lStranger.Received.contains("postresults"));
    Picture("student-strange-server");

    // Back to the real service, where the same steps now bring the user online and empty the
    // queue.
    gProductSettings.SetValue("CloudSite", fService.Server().BaseAddress());
    lGoOnline();
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
    // The service holds the result exactly once, although going online was tried twice.
    EXPECT_EQ(lStoredResults(), 1);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(Teacher, IsLoggedInAgainWhereTheDesktopDoesNotActivateTheWindow)
{
    MoveTo("teacher");
    LogIn("school", "teacher");
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    // Set after the first login, so only the next start runs without the window being activated.
    fDesktopActivates = false;
    // A move to the same computer is a plain restart that keeps its data and its remembered
    // password.
    MoveTo("teacher");
    // Nothing is clicked while waiting, so the login has to start by itself; the loop only runs
    // the requests it makes.
    EXPECT_TRUE(Until([] {
        test::FinishRequests();
        return LoginUser() && LoginUser()->IsCloudUser();
    })) << "the remembered login waits for a click";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
