/*
 * Drives the tone library window and its score pages through googletest: clicks, keys and direct
 * handler calls go in, and texts, rows, focus, playback and the stored database are read back. One
 * fixture opens a SQLite score library and creates the single window; a second one, built on it,
 * opens the editor that picks bars and voices of a score for an exercise. Most tests store scores
 * first, then show the window on them, then act and let pending events run before they check.
 * Dialog answers and expected reports are laid out before the action that asks for them. The
 * window, artwork, paths, settings, player and kernel are globals, so what a test changes in them
 * is put back before the next one.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/ListBox.h"
#include "dialogs/Forms.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/staff/InstStaff.h"
#include "kernel/Kernel.h"
#include "library/database/SQLiteScoreLib.h"
#include "score/lists/VoiceListEdit.h"
#include "screens/TextIds.h"
#include "screens/library/ScoreEditFrame.h"
#include "screens/library/ScoreRefEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "screens/main/WindowPosition.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/library/TestLibrary.h"
#include "support/music/Naming.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace velkora {
namespace {

using enum tVoiceRoleType;

// Base fixture for the tests on the window. Its members are built before the constructor body runs
// and destroyed after the destructor body, so the window lives entirely within the lifetime of the
// library, the tones and the list that its callback writes to.
class ScoreLibrary : public test::tControlsTest {
protected:
    ScoreLibrary()
    {
        // The artwork is in place before the window is created, and the destructor gives it up
        // last, after the window has gone.
        gInstArtwork = std::make_unique<tInstArtwork>();
        // The callback keeps a pointer to this fixture, so the window must not outlive it. It
        // notes windows being shown and ignores those being hidden.
        tToneLibraryForm::CheckCreate(
            [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction, const tNotifyEvent&) {
                if (aShow)
                    fShown.push_back(aWindow);
            });
        // SQLite creates a missing database file but not a missing folder, so the folder has to
        // exist before the library is opened.
        QDir().mkpath(gPath.GetSongDatabaseFolder());
        fLibrary.SetPath(gPath.GetSongDatabaseFile());
        // An EXPECT, because the ASSERT macros return from the function they stand in and cannot
        // be used in a constructor.
        EXPECT_TRUE(fLibrary.Open());
    }
    ~ScoreLibrary() override
    {
        // The window goes first: it was handed a pointer to fLibrary and still holds the callback
        // into this fixture.
        tToneLibraryForm::Release();
        fLibrary.Close();
        gInstArtwork.reset();
    }
    QString File(const QString& aName, const QByteArray& aContent) const
    {
        // The file's own name stays as given, since reports are checked for it: "bad.xml" becomes
        // a path ending in imports/bad.xml, and the report is expected to hold "bad.xml".
        const QString lPath = QDir::temp().filePath("imports/" + aName);
        test::WriteFile(lPath, aContent);
        return lPath;
    }
    // Stores a score straight in the database without telling the window, so the tests call it
    // before Library(), which fills the list. The defaults give four bars of one whole note each
    // and a dash as composer, which the properties show as an empty field.
    void Add(const QString& aTitle, const QString& aCategory, const QString& aComposer = "-",
             const QStringList& aVoices = {"C4/1 | D4/1 | E4/1 | F4/1"})
    {
        const tLibScorePtr lScore = test::MakeScore(aTitle, aVoices);
        lScore->SetCategory(aCategory);
        lScore->SetComposer(aComposer);
        // A failed write ends this function but not the test that called it; the test is marked as
        // failed and runs on.
        ASSERT_TRUE(fLibrary.WriteScore(lScore, true));
    }
    /// The window in the library, on the scores.
    tToneLibraryScoresFrame& Library()
    {
        // Tests that loop call this again to bring the same window back on a changed library. The
        // library is handed over before the tab is turned, and the returned panel belongs to the
        // window, so it is gone once the window is released.
        tToneLibraryForm& lForm = tToneLibraryForm::Instance();
        lForm.resize(972, 643);
        lForm.show();
        lForm.PrepareLibrary(*gToneLibrary, &fLibrary);
        // The scores are on tab 4; the tests that leave them turn to tab 0, the chords.
        lForm.TypeTabs().setCurrentIndex(4);
        test::Settle();
        return lForm.ScoresPanel();
    }
    static QStringList Titles(const tToneLibraryScoresFrame& aPanel)
    {
        QStringList lTitles;
        // Reads the rows as listed, not the database, so a comparison with a list of titles checks
        // the filter and the sort order together.
        for (const tListBoxItemScoreLibItem* lRow : aPanel.Rows())
            lTitles += lRow->ScoreItem()->Title();
        return lTitles;
    }
    static void Picture(const QString& aName)
    {
        test::Settle();
        test::SavePicture(tToneLibraryForm::Instance(), "screens/library-" + aName);
    }

    // These are built in this order and destroyed in reverse, so the naming and the tones are
    // there before the library and outlast it.
    test::tScopedTonesNaming fNaming;
    test::tScopedToneLibrary fTones;
    tSQLiteScoreLib fLibrary;
    // Windows reported as shown, in the order of the reports. The same window can stand here more
    // than once.
    std::vector<tWindowShowing> fShown;
};

// Makes failure messages readable: a desktop of {0, 27, 1280, 693} reads "1280x693 at 0,27".
QString Shown(const QRect& aRect)
{
    return QString("%1x%2 at %3,%4").arg(aRect.width()).arg(aRect.height()).arg(aRect.x()).arg(aRect.y());
}

// The buttons stand at the bottom of the window: its whole frame must be on the screen, the title bar above it too.
TEST_F(ScoreLibrary, TheWindowOpensWithItsWholeFrameOnItsScreen)
{
    // The offscreen display is 800 wide, narrower than the window's design, as a small screen at scale 2 is, and
    // frames its windows. The program keeps every window on its screen so.
    const tWindowsOnScreen lRule;
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    const QRect lScreen = lForm.screen()->availableGeometry();
    // A precondition of the test: on a screen of 972 or more the window would fit without being
    // shrunk and the check below would show nothing.
    ASSERT_LT(lScreen.width(), 972);
    lForm.show();
    test::Settle();
    EXPECT_TRUE(lScreen.contains(lForm.frameGeometry())) << Shown(lForm.frameGeometry()) << " on " << Shown(lScreen);
    // In the middle, where the screen is higher.
    EXPECT_NEAR(lForm.frameGeometry().center().y(), lScreen.center().y(), 2);

    // As it opens in the middle of the desktop, on desktops of many sizes and with frames of a few kinds. Where it
    // fits, it is left as it is.
    const QRect cDesktops[] = {{0, 0, 972, 643},  {0, 0, 1024, 600},     {0, 27, 1280, 693}, {0, 0, 1366, 768},
                               {0, 0, 1440, 900}, {-1440, 0, 1440, 900}, {0, 0, 640, 480}};
    // Margins are left, top, right, bottom. A frame of {4, 30, 4, 4} turns the 972x643 window into
    // 980x677, which fits a 1280x693 desktop but not one of 1024x600.
    const QMargins cFrames[] = {{1, 20, 1, 1}, {4, 30, 4, 4}, {0, 0, 0, 0}};
    for (const QRect& lDesktop : cDesktops)
        for (const QMargins& lFrame : cFrames) {
            // Set afresh in each round. On the 640 wide desktop the window has to end narrower
            // than this minimum of 720, so KeepOnScreen must get below it, and the next round must
            // not start from what that left behind.
            lForm.setMinimumSize(720, 480);
            lForm.resize(972, 643);
            const QSize lOuter = lForm.size().grownBy(lFrame);
            // Centring alone can push the title bar off the top. For a 974x664 frame on the
            // 1024x600 desktop the centre is 511,299, less 487,332, so the frame would start at
            // 24,-33.
            const QPoint lCentred = lDesktop.center() - QPoint(lOuter.width(), lOuter.height()) / 2;
            lForm.move(lCentred);
            KeepOnScreen(lForm, lDesktop, lFrame);
            // In Qt pos() is the corner of the frame while size() leaves the frame out, so the
            // margins are added to the size alone.
            const QRect lFramed(lForm.pos(), lForm.size().grownBy(lFrame));
            EXPECT_TRUE(lDesktop.contains(lFramed))
                << Shown(lFramed) << " on " << Shown(lDesktop) << ", title bar " << lFrame.top();
            // Where the centred frame already lies inside the desktop, neither size nor place may
            // change. A 974x664 frame on 1440x900 starts at 232,117 and must stay there.
            if (lDesktop.contains(QRect(lCentred, lOuter))) {
                EXPECT_EQ(lForm.size(), QSize(972, 643)) << Shown(lDesktop);
                EXPECT_EQ(lForm.pos(), lCentred) << Shown(lDesktop);
            }
        }
}

// The window's drawn tool buttons are reached by Tab as its pushed ones are, with their mark.
TEST_F(ScoreLibrary, TabReachesTheDrawnToolButtons)
{
    tToneLibraryScoresFrame& lScores = Library();
    // The window must be active before keys are sent: without a focused widget
    // QApplication::focusWidget() is null, and the loop below uses it unchecked.
    test::ShowActive(tToneLibraryForm::Instance());
    lScores.findChild<QWidget*>("Edit_FilterTitle")->setFocus(Qt::TabFocusReason);
    std::set<QString> lReached;
    // The number of presses is a bound, not the number of controls. The set takes repeats once the
    // round starts again, and it shows which controls were reached but not in what order.
    for (int lTab = 0; lTab < 40; ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lReached.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* lDrawn : {"Button_SelectAll", "Button_ImportDB", "ButtonExportDB", "Button_ImportXML"})
        EXPECT_TRUE(lReached.contains(lDrawn)) << lDrawn;
    QWidget& lImport = *lScores.findChild<QWidget*>("Button_ImportXML");
    // Two pictures of the same button, without and with the keyboard on it, can differ only if the
    // focus is drawn.
    const QImage lAtRest = lImport.grab().toImage();
    lImport.setFocus(Qt::TabFocusReason);
    EXPECT_NE(lImport.grab().toImage(), lAtRest) << "its focus mark";
}

// A control hides with its page when the keyboard or the pointer turns it: the keyboard goes to the first control of
// the page turned to, as in a tab widget, and not on to the window's Close, which a Space there would press.
TEST_F(ScoreLibrary, APageTurnedFromAControlOfItGivesTheKeyboardToTheFirstControlOfTheNext)
{
    Add("Amazing Grace", "Folk songs");
    tToneLibraryScoresFrame& lScores = Library();
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    test::ShowActive(lForm);
    // The widget with the focus is looked up when the function is called, not when it is defined,
    // so each case sends the key to the field it has just focused.
    const auto lByKey = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); };
    const auto lByClick = [&lForm] {
        QTest::mouseClick(&lForm.TypeTabs(), Qt::LeftButton, {}, lForm.TypeTabs().tabRect(0).center());
    };
    const struct {
        const char* Field;
        std::function<void()> Turn;
        const char* By;
    } cCases[] = {{"Edit_FilterTitle", lByKey, "Ctrl+Tab"},
                  {"Edit_FilterComposer", lByKey, "Ctrl+Tab"},
                  {"Edit_FilterTitle", lByClick, "a click on the tab"}};
    for (const auto& lCase : cCases) {
        // The case before has left the window on tab 0, so the scores are turned to again before
        // their field can take the focus.
        lForm.TypeTabs().setCurrentIndex(4);
        lScores.findChild<QWidget*>(lCase.Field)->setFocus(Qt::TabFocusReason);
        lCase.Turn();
        // Ctrl+Tab goes from tab 4 to tab 0, so the round of pages wraps at its end.
        ASSERT_EQ(lForm.TypeTabs().currentIndex(), 0) << lCase.Field << " by " << lCase.By;
        EXPECT_EQ(QApplication::focusWidget(), &lForm.PageTabs())
            << lCase.Field << " by " << lCase.By << ": the chords' own pages come first";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(lForm.isVisible()) << lCase.Field << " by " << lCase.By;
    }

    // Back to the scores, from the chords' pages, which hide with their list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(lForm.TypeTabs().currentIndex(), 4);
    // The control is remembered as found and compared below with the one that Tab reaches from the
    // tab bar. That ties "first" to the tab order itself, and the test need not change when
    // another control is put in front.
    QWidget* lFocus = QApplication::focusWidget();
    ASSERT_TRUE(lFocus);
    EXPECT_TRUE(lScores.isAncestorOf(lFocus)) << lFocus->objectName().toStdString();
    lForm.TypeTabs().setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lFocus) << "the control that Tab reaches first from the bar";
}

TEST_F(ScoreLibrary, AnImportedFileIsStoredWhenAcceptedEvenUnchangedAndDroppedOnCancel)
{
    tToneLibraryScoresFrame& lPanel = Library();
    const QString lFile = File("tune.xml", test::MusicXML("Little Tune", "Anna Berg", "C4 D4 E4 F4|G4 A4 B4 C5"));
    // Cancel comes first, while the library is empty: it must leave 0 scores, and OK on the same
    // file then makes 1. The other way round, a score stored by mistake on Cancel would be harder
    // to tell apart.
    for (const bool lAccept : {false, true}) {
        SCOPED_TRACE(lAccept ? "OK" : "Cancel");
        // The answer to the file dialog is laid out anew before each click that opens one.
        test::User().ChosenFiles = {{lFile}};
        lPanel.Button_ImportXMLClick();
        // The Cancel button exists just while the properties are open, so the tests take a null
        // pointer here to mean that they are closed.
        ASSERT_TRUE(lPanel.ScoreEditCancelButton()) << "the import opens the score's properties";
        tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
        EXPECT_EQ(lEditor.TitleEdit().text(), "Little Tune");
        EXPECT_EQ(lEditor.ComposerEdit().text(), "Anna Berg");
        if (lAccept)
            Picture("score-properties");
        QPushButton* lOk = nullptr;
        // The button is found by its caption. It is kept and clicked after the loop, where the
        // Cancel round can share the same line.
        for (QPushButton* lButton : lEditor.findChildren<QPushButton*>())
            if (lButton->text() == Text(text::OK))
                lOk = lButton;
        ASSERT_TRUE(lOk);
        (lAccept ? lOk : lPanel.ScoreEditCancelButton())->click();
        test::Settle();
        EXPECT_EQ(fLibrary.TotalCount(), lAccept ? 1 : 0);
    }
    EXPECT_EQ(Titles(lPanel), QStringList{"Little Tune"});
    // The order of the two windows is left open; it is enough that both were reported at some
    // point in the two rounds.
    for (const tWindowShowing lWindow : {tWindowShowing::wsMusicXmlImport, tWindowShowing::wsScoreViewer})
        EXPECT_NE(std::find(fShown.begin(), fShown.end(), lWindow), fShown.end()) << static_cast<int>(lWindow);
    ASSERT_EQ(lPanel.SelectedScores().size(), 1u) << "the new score is chosen";
    // The bar sign in the notes parts the measures, so "C4 D4 E4 F4|G4 A4 B4 C5" must come back as
    // 2 bars.
    EXPECT_EQ(lPanel.SelectedScores().front()->BarCount(), 2);
}

TEST_F(ScoreLibrary, AFileImportedOnlyInPartIsNamedAndStoredUpToItsNewTimeSignature)
{
    QByteArray lContent = test::MusicXML("Changing", "Anna Berg", "C4 D4 E4 F4|G4 A4 B4|C5 C5 C5");
    // Puts a change to 3/4 at the start of the second measure. Measures 2 and 3 hold three notes
    // each, so they are full in the new time, and it is the change itself that ends the import
    // after bar 1.
    lContent.replace("<measure number=\"2\">", "<measure number=\"2\"><attributes><time><beats>3</beats>"
                                               "<beat-type>4</beat-type></time></attributes>");
    const QString lFile = File("changing.xml", lContent);
    tToneLibraryScoresFrame& lPanel = Library();

    // Both reports are announced before the import: the line naming the file, then the text for a
    // partial result.
    test::ExpectReport(Text(text::ImportedPartly, "changing.xml"));
    test::ExpectReport(cMusicXMLImportResultTexts.Name(xiAcceptPartly));
    lPanel.ImportFiles({lFile});
    ASSERT_TRUE(lPanel.ScoreEditCancelButton()) << "the part that was read still opens in the editor";
    for (QPushButton* lButton : lPanel.ScoreEditor().findChildren<QPushButton*>())
        if (lButton->text() == Text(text::OK))
            lButton->click();
    test::Settle();
    ASSERT_EQ(fLibrary.TotalCount(), 1);
    EXPECT_EQ(fLibrary.Scores().front()->BarCount(), 1);

    test::ExpectReport("* changing.xml");
    // One file opens the properties, several are stored at once. The count is 1 from before plus 2
    // from this batch, so the same file read again is stored as a further score.
    lPanel.ImportFiles({lFile, File("plain.xml", test::MusicXML("Plain", "B", "E4 E4 E4 E4"))});
    EXPECT_EQ(fLibrary.TotalCount(), 3) << "a batch stores the partial import beside the whole one";
}

TEST_F(ScoreLibrary, ABatchStoresTheGoodFilesAndNamesTheBadOne)
{
    tToneLibraryScoresFrame& lPanel = Library();
    // The category is set as a filter although no score has it yet; the imported scores are
    // expected to take it over.
    lPanel.SetCategoryFilter("Folk");
    // The bad file stands between two good ones, so the test also shows that the batch goes on
    // after a failure.
    const QStringList lFiles{File("one.xml", test::MusicXML("One", "A", "C4 C4 C4 C4")),
                             File("bad.xml", test::MusicXML("Bad", "B", "D4 D4 D4 D4", "score-timewise")),
                             File("two.xml", test::MusicXML("Two", "C", "E4 E4 E4 E4"))};
    test::ExpectReport("bad.xml");
    test::ExpectReport(cMusicXMLImportResultTexts.Name(xiRejectNotPartwise));
    lPanel.ImportFiles(lFiles);

    EXPECT_EQ(fLibrary.TotalCount(), 2);
    // With the filter off, a score that had landed in another category would be listed as well and
    // fail the check below.
    lPanel.Button_ClearFilterClick();
    EXPECT_EQ(Titles(lPanel), (QStringList{"One", "Two"}));
    for (const tListBoxItemScoreLibItem* lRow : lPanel.Rows())
        EXPECT_EQ(lRow->ScoreItem()->Category(), "Folk") << "an import joins the category in view";
}

TEST_F(ScoreLibrary, ASingleFileThatIsNotPartwiseIsNamedAndCreatesNoScore)
{
    tToneLibraryScoresFrame& lPanel = Library();
    // A single file is named after a label and a colon, whereas the lines of a batch start with an
    // asterisk.
    test::ExpectReport(Text(text::CourseFileColumn) + gProgStr.GetColon(1) + "timewise.xml");
    test::ExpectReport(cMusicXMLImportResultTexts.Name(xiRejectNotPartwise));
    lPanel.ImportFiles({File("timewise.xml", test::MusicXML("T", "X", "C4 C4 C4 C4", "score-timewise"))});
    EXPECT_FALSE(lPanel.ScoreEditCancelButton()) << "no editor opens";
    EXPECT_EQ(fLibrary.TotalCount(), 0);
}

TEST_F(ScoreLibrary, SevenFailingFilesListFiveAndThenAnEllipsis)
{
    tToneLibraryScoresFrame& lPanel = Library();
    QStringList lFiles;
    // The content is a tag that is not closed, so it cannot be read as XML. The names run from
    // broken0.xml to broken6.xml.
    for (int i = 0; i < 7; ++i)
        lFiles += File(QString("broken%1.xml").arg(i), "<not-music");
    // Reports are let through and collected rather than expected by their text, because the test
    // has to look at what is missing from them as well.
    test::AllowReports();
    lPanel.ImportFiles(lFiles);
    const QStringList lReports = test::TakeReports();
    ASSERT_FALSE(lReports.isEmpty());
    const QString& lText = lReports.front();
    // Five names means broken0 to broken4; broken5 is the sixth and must already be replaced by
    // the dots.
    EXPECT_TRUE(lText.contains("broken4.xml"));
    EXPECT_FALSE(lText.contains("broken5.xml"));
    EXPECT_TRUE(lText.contains("\n\n...")) << qPrintable(lText);
    EXPECT_EQ(fLibrary.TotalCount(), 0);
}

// Where no web site is named, the report names the program's own copy of the help page.
TEST_F(ScoreLibrary, TheReportNamesTheHelpPageOfTheWebSiteOrOfTheProgramsOwnCopy)
{
    tToneLibraryScoresFrame& lPanel = Library();
    const QString lFile = File("broken.xml", "<not-music");
    // Gives the text of the first report of a failed import. The same file is passed twice to make
    // it a batch, and value(0) yields an empty string when there was no report, so the checks fail
    // instead of reading past the end.
    const auto lReport = [&] {
        test::AllowReports();
        lPanel.ImportFiles({lFile, lFile});
        return test::TakeReports().value(0);
    };

    const QString lOwn = lReport();
    EXPECT_TRUE(lOwn.contains("broken.xml")) << qPrintable(lOwn);
    EXPECT_FALSE(lOwn.contains("http")) << qPrintable(lOwn);
    const QString lOwnPage = gPath.GetSitePagesFolder() + "support/musicxml-import.html";
    // Checked on disk too, so the report cannot name a page that does not exist.
    ASSERT_TRUE(QFileInfo(lOwnPage).isFile());
    EXPECT_TRUE(lOwn.endsWith(Text(text::MoreInfo) + '\n' + QUrl::fromLocalFile(lOwnPage).toString()))
        << qPrintable(lOwn);

    gProductSettings.SetValue("WebSite", "https://scores.test/");
    const QString lLinked = lReport();
    // The setting is global, so it is put back before the checks on the text.
    gProductSettings.SetValue("WebSite", {});
    EXPECT_TRUE(lLinked.endsWith(Text(text::MoreInfo) + "\nhttps://scores.test/support/musicxml-import.html"))
        << qPrintable(lLinked);
}

TEST_F(ScoreLibrary, TheFilterNarrowsAtEveryKeystrokeAndAllCategoriesIsTheEmptyOne)
{
    Add("Amazing Grace", "Hymns");
    Add("Greensleeves", "Folk", "Traditional");
    Add("Grand March", "Marches", "Verdi");
    tToneLibraryScoresFrame& lPanel = Library();
    auto& lTitle = *lPanel.findChild<QLineEdit*>("Edit_FilterTitle");
    auto& lClear = *lPanel.findChild<QWidget*>("Button_ClearFilter");
    // Two different texts count the scores: this one gives the whole library while nothing is
    // filtered, the other the number listed once a filter is on.
    EXPECT_EQ(lPanel.ScoreCount().text(), Text(text::ScoresInLibrary, 3));
    EXPECT_FALSE(lClear.isVisible());

    lTitle.setText("g");
    // Greensleeves was stored before Grand March but is listed after it, so the rows are sorted by
    // title and not by the order of storing.
    EXPECT_EQ(Titles(lPanel), (QStringList{"Amazing Grace", "Grand March", "Greensleeves"}));
    lTitle.setText("gr");
    EXPECT_EQ(Titles(lPanel), (QStringList{"Amazing Grace", "Grand March", "Greensleeves"}));
    lTitle.setText("gra");
    // "gra" finds Amazing Grace by its second word, so the match ignores case and is not tied to
    // the start of the title.
    EXPECT_EQ(Titles(lPanel), (QStringList{"Amazing Grace", "Grand March"}));
    EXPECT_TRUE(lClear.isVisible());
    EXPECT_EQ(lPanel.ScoreCount().text(), Text(text::ScoresListed, 2));

    auto& lCategory = *lPanel.findChild<tCtrlComboBox*>("ComboBox_FilterCategory");
    // Three categories and the entry for all of them in front make 4. The categories therefore
    // start at 1, and Marches is item 3.
    ASSERT_EQ(lCategory.ItemCount(), 4);
    EXPECT_EQ(lCategory.GetItem(0).Text, Text(text::FilterAll));
    lCategory.SetItemIndex(3);
    EXPECT_EQ(lPanel.Filter().Category, "Marches");
    // The title filter "gra" still holds, so both filters apply together here.
    EXPECT_EQ(Titles(lPanel), QStringList{"Grand March"});
    EXPECT_EQ(lPanel.SelectedScores().size(), 1u) << "a single match is chosen";
    lCategory.SetItemIndex(0);
    EXPECT_TRUE(lPanel.Filter().Category.isEmpty()) << "all categories filter nothing";
    // The title is emptied and the category is already back on all, so the composer alone decides
    // in the next check.
    lTitle.clear();
    lPanel.findChild<QLineEdit*>("Edit_FilterComposer")->setText("trad");
    EXPECT_EQ(Titles(lPanel), QStringList{"Greensleeves"});
    Picture("scores-filtered");

    lPanel.Button_ClearFilterClick();
    EXPECT_EQ(Titles(lPanel).size(), 3);
    EXPECT_TRUE(lTitle.text().isEmpty());
    EXPECT_FALSE(lClear.isVisible());
    Picture("scores");
    tToneLibraryForm::Instance().resize(1440, 900);
    test::Settle();
    test::SavePicture(tToneLibraryForm::Instance(), "screens/library-scores-large", 2);
}

TEST_F(ScoreLibrary, ChoosingAndDeletingFollowOneScoreOrSeveral)
{
    Add("Alpha", "A");
    Add("Beta", "A");
    Add("Gamma", "A");
    tToneLibraryScoresFrame& lPanel = Library();
    // These pointers serve up to the deletion. The list changes with it, so the rows are fetched
    // again for the second half of the test.
    const std::vector<tListBoxItemScoreLibItem*> lRows = lPanel.Rows();
    ASSERT_EQ(lRows.size(), 3u);
    auto& lDelete = *lPanel.findChild<QWidget*>("Button_ScoreDelete");
    // The second argument stands for a held Ctrl key. Without it the row replaces the choice, with
    // it the row is switched in or out: Alpha, then Alpha and Gamma, then Gamma alone.
    lPanel.SetSelectedItem(lRows[0], false);
    lPanel.SetSelectedItem(lRows[2], true);
    EXPECT_EQ(lPanel.SelectedScores().size(), 2u) << "Ctrl adds in the library";
    EXPECT_FALSE(lDelete.isEnabled()) << "delete wants exactly one";
    lPanel.SetSelectedItem(lRows[0], true);
    ASSERT_EQ(lPanel.SelectedScores().size(), 1u);
    EXPECT_TRUE(lRows[2]->IsMarked());
    EXPECT_FALSE(lRows[0]->IsMarked());

    // Deleting asks first, so the answer has to be ready before the click. Gamma is the one
    // chosen, which leaves Alpha and Beta.
    test::User().Answers = {mrYes};
    lPanel.Button_ScoreDeleteClick();
    EXPECT_EQ(Titles(lPanel), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(fLibrary.TotalCount(), 2);
    EXPECT_TRUE(lPanel.SelectedScores().empty());

    // To choose a score for an exercise there is only ever one.
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    lForm.PrepareToShowScoreLibrary(fLibrary, {tScoreRefConfig::tsrcPitchEvaluation}, tToneLibraryMode::tlmChooseScore);
    const std::vector<tListBoxItemScoreLibItem*> lChoice = lPanel.Rows();
    EXPECT_FALSE(lForm.NextButton().isEnabled());
    lPanel.SetSelectedItem(lChoice[0], false);
    // The same call with Ctrl that added a row before now replaces the choice, because the window
    // is in the mode for choosing a score.
    lPanel.SetSelectedItem(lChoice[1], true);
    EXPECT_EQ(lPanel.SelectedScores().size(), 1u);
    EXPECT_TRUE(lForm.NextButton().isEnabled());
    EXPECT_FALSE(lPanel.findChild<QWidget*>("Button_SelectAll")->isVisibleTo(&lPanel));
    Picture("choose-score");
}

TEST_F(ScoreLibrary, ARowPlaysItsScoreAndItsButtonTurnsBackAtTheEnd)
{
    test::tSoundRig lSound;
    // The kernel hands the player's reports to whoever listens.
    gVelKernel = std::make_unique<tVelKernel>();
    Add("Alpha", "A");
    Add("Beta", "A", "-", {"G4/1 | A4/1"});
    tToneLibraryScoresFrame& lPanel = Library();
    // The rows are sorted by title, so the last one is Beta with its two whole notes.
    tListBoxItemScoreLibItem& lRow = *lPanel.Rows().back();
    // The row offers its play button while the pointer is over it, so the pointer is moved there
    // before the button is used.
    test::MovePointer(*lPanel.ScoreList().viewport(), lRow.Bounds().center());
    test::Settle();
    ASSERT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsPlayTriangle) << "the row under the pointer offers to play";
    lRow.PlayButton()->Click();
    EXPECT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsStopSquare);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    // Long enough to run past the end of the score, so the player stops by itself and its report
    // has to turn the button back.
    test::Advance(10000);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsPlayTriangle);

    lRow.PlayButton()->Click();
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    tToneLibraryForm::Instance().TypeTabs().setCurrentIndex(0);
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "leaving the scores stops them";
    // The window is released while the kernel and the local sound rig still exist, as both end
    // before the fixture's destructor runs. The destructor then calls Release a second time, so
    // Release must bear being called with no window.
    tToneLibraryForm::Release();
    gVelKernel.reset();
}

TEST_F(ScoreLibrary, ThePropertiesPlayTheScoreToItsEndAndClosingStopsIt)
{
    test::tSoundRig lSound;
    gVelKernel = std::make_unique<tVelKernel>();
    Add("Alpha", "A");
    tToneLibraryScoresFrame& lPanel = Library();
    tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
    // The editor is handed the score directly, without going through the button on the panel, so
    // nothing has to be chosen in the list.
    lEditor.PrepareToShow(lPanel.Rows().front()->ScoreItem());
    lEditor.Button_PlayClick();
    EXPECT_TRUE(lEditor.IsPlaying());
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    test::Advance(10000);
    EXPECT_FALSE(lEditor.IsPlaying()) << "the end of the score turns the button back";

    lEditor.Button_PlayClick();
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    lEditor.Button_PlayClick();
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "a second press stops";
    lEditor.Button_PlayClick();
    // Closing without a change returns false, and it must stop the player as well, since the play
    // button is no longer there to do it.
    EXPECT_FALSE(lEditor.FinishedShow());
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "closing stops";
    EXPECT_FALSE(lEditor.IsPlaying());
    // As in the test before, the window has to go before the kernel and the sound rig.
    tToneLibraryForm::Release();
    gVelKernel.reset();
}

TEST_F(ScoreLibrary, EditedPropertiesAreStoredOnOKAndLeftAsTheyWereOnCancel)
{
    Add("Waltz", "Dances");
    tToneLibraryScoresFrame& lPanel = Library();
    // Cancel comes first, so the second round still starts from the title "Waltz" with the swing
    // off.
    for (const bool lConfirm : {false, true}) {
        SCOPED_TRACE(lConfirm ? "OK" : "Cancel");
        lPanel.SetSelectedItem(lPanel.Rows().front(), false);
        lPanel.Button_ScoreEditClick();
        // The click does not open the properties at once but leaves that to a moment later, so
        // time has to pass before the editor is there.
        test::Advance(10);
        ASSERT_TRUE(lPanel.ScoreEditCancelButton());
        tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
        EXPECT_TRUE(lEditor.ComposerEdit().text().isEmpty()) << "the stored dash shows as empty";
        lEditor.TitleEdit().setText("Slow Waltz");
        lEditor.SwingSwitch().Click();
        if (lConfirm) {
            for (QPushButton* lButton : lEditor.findChildren<QPushButton*>())
                if (lButton->text() == Text(text::OK))
                    lButton->click();
        } else {
            // Escape is sent to the window and not to a field of the editor, so it is the window
            // that must pass it on to the open edit.
            QTest::keyClick(&tToneLibraryForm::Instance(), Qt::Key_Escape);
            EXPECT_TRUE(tToneLibraryForm::Instance().isVisible()) << "Escape cancels the edit, not the window";
        }
        test::Settle();
        // The library is closed and opened again so that the checks read what is in the file and
        // not the objects changed in memory.
        fLibrary.Close();
        ASSERT_TRUE(fLibrary.Open());
        ASSERT_EQ(fLibrary.Scores().size(), 1u);
        const tLibScorePtr& lStored = fLibrary.Scores().front();
        EXPECT_EQ(lStored->Title(), lConfirm ? "Slow Waltz" : "Waltz");
        EXPECT_EQ(lStored->VoiceList().Swing8th(), lConfirm);
        // The field was shown empty, and storing it must give the dash again, not an empty
        // composer.
        EXPECT_EQ(lStored->Composer(), "-");
        // The rows were made before the library was opened again, so the list is filled anew for
        // the next round.
        lPanel.PrepareToShow({}, nullptr);
    }
}

// The properties cover the whole window; when they close, the keyboard goes back to the scores, where it was, and not
// on to the window's Close, which a Space there would press.
TEST_F(ScoreLibrary, ThePropertiesGiveTheKeyboardBackToTheScoresWhenTheyClose)
{
    Add("Waltz", "Dances");
    tToneLibraryScoresFrame& lPanel = Library();
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    test::ShowActive(lForm);
    for (const bool lConfirm : {false, true}) {
        SCOPED_TRACE(lConfirm ? "OK" : "Escape");
        lPanel.SetSelectedItem(lPanel.Rows().front(), false);
        // The keyboard is put on the list first and on the title field later. Without both steps
        // there would be no place to return to, or nothing to return from.
        lPanel.ScoreList().setFocus(Qt::TabFocusReason);
        lPanel.Button_ScoreEditClick();
        test::Advance(10);
        ASSERT_TRUE(lPanel.ScoreEditCancelButton());
        lPanel.ScoreEditor().TitleEdit().setFocus(Qt::TabFocusReason);
        if (lConfirm) {
            for (QPushButton* lButton : lPanel.ScoreEditor().findChildren<QPushButton*>())
                if (lButton->text() == Text(text::OK))
                    lButton->click();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        test::Settle();
        ASSERT_FALSE(lPanel.ScoreEditCancelButton());
        // Checked for both ways of closing, as OK and Escape leave the editor by different paths.
        EXPECT_EQ(QApplication::focusWidget(), &lPanel.ScoreList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(lForm.isVisible());
    }
}

TEST_F(ScoreLibrary, OnlyAConversionToFreeTimeReplacesTheStoredVoices)
{
    // Voices is the number expected after the edit. The score starts with two, so 1 shows that the
    // stored voices were replaced and 2 that they were left alone.
    struct tCase {
        const char* Name;
        bool FreeTimeAlready;
        bool Convert;
        int Voices;
    };
    // The third case tells the time signature and the conversion apart: a score that is already in
    // free time still has two voices until it is converted.
    const tCase cCases[] = {{"a title edited", false, false, 2},
                            {"converted", false, true, 1},
                            {"converted while already in free time", true, true, 1}};
    gPath.SetCloudAccountLoggedIn(true, gProductSettings.PlayAccounts().value(0, "play"), tCloudApiVersion::cavApi12);
    ASSERT_TRUE(gPath.IsOnPlayAccount()) << "the fixture needs an authoring account";
    for (const tCase& lCase : cCases) {
        SCOPED_TRACE(lCase.Name);
        // Empties the library between cases, so the first row is the score of this case. The call
        // returns how many were removed, which is 0 in the first round.
        ASSERT_EQ(fLibrary.RemoveScoreList(fLibrary.Scores()), CountOf(fLibrary.Scores()));
        const tLibScorePtr lScore = test::MakeScore("Duet", {"C4/1 | D4/1", "E4/1 | F4/1"});
        if (lCase.FreeTimeAlready) {
            // Sets free time by hand and keeps both voices, unlike a conversion. The score is told
            // of the change afterwards, before it is stored.
            lScore->VoiceList().TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
            lScore->VoiceListChanged();
        }
        ASSERT_TRUE(fLibrary.WriteScore(lScore, true));
        tToneLibraryScoresFrame& lPanel = Library();
        tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
        // Makes sure that both voices came through storing and listing, so that a single voice
        // further down can be put down to the conversion.
        ASSERT_EQ(CountOf(lPanel.Rows().front()->ScoreItem()->VoiceList().RealVoices()), 2);
        lEditor.PrepareToShow(lPanel.Rows().front()->ScoreItem());
        EXPECT_TRUE(lEditor.ConvertButton().isVisibleTo(&lEditor));
        if (lCase.Convert)
            lEditor.ConvertButton().Click();
        else
            lEditor.TitleEdit().setText("Duo");
        // FinishedShow tells whether something was changed, and UpdateScore then carries the edit
        // over to the score. The row is read again after both.
        ASSERT_TRUE(lEditor.FinishedShow());
        lEditor.UpdateScore();
        const tVoiceListEdit& lStored = lPanel.Rows().front()->ScoreItem()->VoiceList();
        EXPECT_EQ(CountOf(lStored.RealVoices()), lCase.Voices);
        EXPECT_EQ(lStored.TimeSignature().Index() == tTimeSignatureIndex::tsNoTime,
                  lCase.Convert || lCase.FreeTimeAlready);
    }
    // The account is part of the global paths and would otherwise stay logged in for the tests
    // that follow.
    gPath.SetCloudAccountLoggedIn(false, {}, tCloudApiVersion::cavApi12);
}

TEST_F(ScoreLibrary, AnEditAskedForBeforeItsScoreOrTheWindowIsGoneOpensNothing)
{
    // Before is run between the click that asks for the edit and the moment at which the edit
    // would open.
    struct tCase {
        const char* Name;
        std::function<void(tToneLibraryScoresFrame&)> Before;
    };
    const tCase cCases[] = {
        {"the score deleted",
         [](tToneLibraryScoresFrame& aPanel) {
             test::User().Answers = {mrYes};
             aPanel.Button_ScoreDeleteClick();
         }},
        {"the window closed", [](tToneLibraryScoresFrame&) { tToneLibraryForm::Instance().CloseButton().click(); }}};
    for (const tCase& lCase : cCases) {
        SCOPED_TRACE(lCase.Name);
        // Adds a score in the first round and again after the first case has deleted it. Without
        // this the row fetched below would not exist.
        if (fLibrary.TotalCount() == 0)
            Add("Gavotte", "Dances");
        tToneLibraryScoresFrame& lPanel = Library();
        lPanel.SetSelectedItem(lPanel.Rows().front(), false);
        lPanel.Button_ScoreEditClick();
        lCase.Before(lPanel);
        // Lets the delayed opening come due. It must notice that the score or the window has gone
        // and open nothing.
        test::Advance(10);
        EXPECT_FALSE(lPanel.ScoreEditCancelButton());
        EXPECT_FALSE(lPanel.ScoreEditor().isVisible());
    }
}

TEST_F(ScoreLibrary, AnUnchangedEditCountsAsNoChange)
{
    Add("Minuet", "Dances");
    tToneLibraryScoresFrame& lPanel = Library();
    tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
    lEditor.PrepareToShow(lPanel.Rows().front()->ScoreItem());
    EXPECT_FALSE(lEditor.FinishedShow());
    // Showing the score again starts a new edit, so the second answer rests on the changed mode
    // alone.
    lEditor.PrepareToShow(lPanel.Rows().front()->ScoreItem());
    lEditor.ModeCombo().SelectItemByID(static_cast<int>(tScaleMode::scmDorian));
    EXPECT_TRUE(lEditor.FinishedShow());
}

TEST_F(ScoreLibrary, DatabasesAreExportedFromTheChoiceAndImportedElsewhere)
{
    Add("Alpha", "A");
    Add("Beta", "B", "-", {"G4/1 | A4/1"});
    tToneLibraryScoresFrame& lPanel = Library();
    // Nothing is chosen yet, so the export must stop at a message.
    lPanel.ButtonExportDBClick();
    EXPECT_TRUE(test::User().TakeMessages().contains(Text(text::NothingChosen)));
    EXPECT_TRUE(test::User().FileRequests.empty()) << "nothing chosen opens no dialog";

    // Given without a suffix, to see the export add ".db"; from then on the full name is used.
    const QString lExported = QDir::temp().filePath("exported");
    lPanel.SetSelectedItem(lPanel.Rows().back(), false);
    test::User().ChosenFiles = {{lExported}};
    lPanel.ButtonExportDBClick();
    ASSERT_TRUE(QFile::exists(lExported + ".db")) << "the suffix is added";
    EXPECT_TRUE(test::User().TakeMessages().join('\n').contains(Text(text::ScoresExported, 1)));

    // Beta is taken out behind the window's back, so the list has to be filled again before it is
    // checked.
    fLibrary.Remove(*fLibrary.Scores().back());
    lPanel.PrepareToShow({}, nullptr);
    ASSERT_EQ(Titles(lPanel), QStringList{"Alpha"});
    test::User().ChosenFiles = {{lExported + ".db"}};
    lPanel.Button_ImportDBClick();
    // The import adds to the library and does not replace it: Alpha, which is not in the exported
    // file, is still there.
    EXPECT_EQ(Titles(lPanel), (QStringList{"Alpha", "Beta"}));
    test::User().ChosenFiles = {{lExported + ".db"}};
    lPanel.Button_ImportDBClick();
    // A score that is already in the library is recognised and left out of the count, while
    // importing a MusicXML file twice stores it twice.
    EXPECT_TRUE(test::User().TakeMessages().join('\n').contains(Text(text::ScoresImported) + " 0"))
        << "nothing new the second time";
}

// Adds the editor for a score reference to the base fixture. The tests act on the editor, read the
// result from fCopy and use fReference to see that the original was left alone.
class ScoreReference : public ScoreLibrary {
protected:
    // Makes a reference to the score and opens the editor on it. The score need not be in the
    // library. A second call replaces both references, so what was read from the first ones no
    // longer applies.
    tToneLibScoreRefEditFrame& Edit(const tLibScorePtr& aScore, tScoreRefConfigSet aConfig)
    {
        fReference = tLessonScoreReference::CreateFromScore(aScore, aConfig);
        tToneLibraryForm& lForm = tToneLibraryForm::Instance();
        lForm.resize(972, 643);
        lForm.show();
        fCopy = lForm.PrepareScoreRefEdit(*fReference, aConfig, -1);
        test::Settle();
        return lForm.ScoreRefEditor();
    }

    // The reference as the caller made it; editing must not change it.
    tLessonScoreReferencePtr fReference;
    // The copy that the window hands back and edits, so changes show here without closing the
    // window.
    tLessonScoreReferencePtr fCopy;
};

TEST_F(ScoreReference, TheBarsFollowEachOtherAndTrimmingNeedsMoreThanOneBar)
{
    const tLibScorePtr lScore =
        test::MakeScore("Ode", {"E4/4 E4/4 F4/4 G4/4 | G4/4 F4/4 E4/4 D4/4 | C4/1 | E4/2 D4/2"});
    tToneLibScoreRefEditFrame& lEditor = Edit(lScore, {tScoreRefConfig::tsrcPitchEvaluation});
    // A new reference to this score covers 2 of its 4 bars, which leaves room to trim from the
    // start.
    EXPECT_EQ(lEditor.SelectedBarsLabel().text(), Text(text::BarsSelected, 2, 4));
    EXPECT_TRUE(lEditor.TrimSwitch().isVisible());

    // The start moves from 1 to 3, past the end at 2. The end must follow to 3, so the range never
    // turns round and one bar is left.
    lEditor.StartBarStepper().SetValue(3);
    EXPECT_EQ(lEditor.EndBarStepper().Value(), 3) << "the end moves along";
    EXPECT_EQ(lEditor.SelectedBarsLabel().text(), Text(text::BarsSelected, 1, 4));
    lEditor.TrimSwitch().Click();
    EXPECT_FALSE(lEditor.TrimEditButton().isEnabled()) << "one bar cannot be trimmed";

    lEditor.StartBarStepper().SetValue(1);
    lEditor.EndBarStepper().SetValue(2);
    EXPECT_TRUE(lEditor.TrimEditButton().isEnabled());
    lEditor.Button_TrimSelectionEditClick();
    // The two calls move the start and the end of the trim. In these 4/4 bars one quarter is the
    // second beat, and three quarters are the fourth.
    lEditor.SubBarPositionChanged({0, cTicksPerQuarter});
    lEditor.SubBarPositionChanged({1, 3 * cTicksPerQuarter});
    EXPECT_EQ(fCopy->PositionStart().PositionInBar(), cTicksPerQuarter);
    EXPECT_EQ(fCopy->PositionEnd().PositionInBar(), 3 * cTicksPerQuarter);
    EXPECT_TRUE(fCopy->GetIsSubBarActive());
    Picture("score-reference");

    lEditor.TrimSwitch().Click();
    // Switching the trim off must keep the two positions, since the next click has to bring them
    // back.
    EXPECT_FALSE(fCopy->GetIsSubBarActive()) << "without trimming whole bars are asked";
    lEditor.TrimSwitch().Click();
    EXPECT_EQ(fCopy->PositionStart().PositionInBar(), cTicksPerQuarter) << "and the trim comes back";
    // Bars are numbered from 0 in the reference and from 1 in the steppers, so 1 is the second
    // bar, where the untouched original still ends.
    EXPECT_EQ(fReference->PositionEnd().BarNum(), 1) << "the window edits a copy";
}

TEST_F(ScoreReference, TheTrimHandlesFollowThePointerOnTheStaff)
{
    const tLibScorePtr lScore = test::MakeScore("Ode", {"E4/4 E4/4 F4/4 G4/4 | G4/4 F4/4 E4/4 D4/4 | C4/1"});
    tToneLibScoreRefEditFrame& lEditor = Edit(lScore, {tScoreRefConfig::tsrcPitchEvaluation});
    lEditor.TrimSwitch().Click();
    lEditor.Button_TrimSelectionEditClick();
    test::Settle();
    tInstStaff& lStaff = lEditor.Staff();
    // Gives the place of a note head on the widget by its index in the first voice, counted
    // through all bars shown. The notes must have been laid out before, which is why the editor is
    // opened and settled first.
    const auto lHead = [&](int aIndex) {
        const tNote& lNote = (*lEditor.Excerpt().RealVoices().front())[aIndex];
        return lStaff.FromSheet(QPoint(lNote.XPos(), lNote.YPos())).toPoint();
    };
    QTest::mousePress(&lStaff, Qt::LeftButton, {}, lHead(2));
    QTest::mouseRelease(&lStaff, Qt::LeftButton, {}, lHead(2));
    test::Settle();
    // Index 2 is the third quarter of the first bar, so the start lands two quarters in.
    EXPECT_EQ(fCopy->PositionStart().PositionInBar(), 2 * cTicksPerQuarter) << "the start moves within the first bar";
    QTest::mousePress(&lStaff, Qt::LeftButton, {}, lHead(5));
    QTest::mouseRelease(&lStaff, Qt::LeftButton, {}, lHead(5));
    test::Settle();
    // The first bar holds indexes 0 to 3, so 5 is the second note of bar 2 and the end lands one
    // quarter into it. The start must stay where it was put.
    EXPECT_EQ(fCopy->PositionEnd().PositionInBar(), 1 * cTicksPerQuarter) << "and the end within the last";
    EXPECT_EQ(fCopy->PositionStart().PositionInBar(), 2 * cTicksPerQuarter);
}

TEST_F(ScoreReference, AScoreInFreeTimeIsAskedInWholeBars)
{
    const tLibScorePtr lScore = test::MakeScore("Chant", {"E4/4 F4/4 G4/4 A4/4 | G4/1"});
    // The conversion takes the time signature away, which the assertion below makes sure of before
    // the editor is opened.
    lScore->VoiceList().ConvertToPitchOnly();
    lScore->VoiceListChanged();
    ASSERT_EQ(lScore->TimeSignature(), tTimeSignatureIndex::tsNoTime);
    tToneLibScoreRefEditFrame& lEditor = Edit(lScore, {tScoreRefConfig::tsrcPitchEvaluation});
    EXPECT_FALSE(lEditor.TrimSwitch().isVisibleTo(&lEditor));
    EXPECT_FALSE(lEditor.TrimEditButton().isVisibleTo(&lEditor));
    EXPECT_FALSE(fCopy->GetIsSubBarActive());
}

TEST_F(ScoreReference, OneEvaluatedVoiceAtATimeAndNoneDisablesOK)
{
    const tLibScorePtr lScore = test::MakeScore("Duet", {"C5/1 | D5/1", "C4/1 | B3/1"});
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    for (const bool lAccompaniment : {true, false}) {
        SCOPED_TRACE(lAccompaniment ? "with accompaniment" : "without");
        tScoreRefConfigSet lConfig{tScoreRefConfig::tsrcPitchEvaluation};
        if (lAccompaniment)
            lConfig.Include(tScoreRefConfig::tsrcAccompanying);
        tToneLibScoreRefEditFrame& lEditor = Edit(lScore, lConfig);
        ASSERT_EQ(lEditor.VoiceCount(), 2);
        EXPECT_TRUE(fCopy->GetVoiceIsEvaluated(0));
        EXPECT_TRUE(lForm.OkButton().isEnabled());
        // Just one voice can be evaluated, so giving the role to voice 1 takes it from voice 0.
        // That voice becomes accompaniment if the configuration allows it, and otherwise has no
        // such role or button.
        lEditor.VoiceRoleTypeChanged(1, vrtEvaluated);
        EXPECT_TRUE(fCopy->GetVoiceIsEvaluated(1));
        EXPECT_FALSE(fCopy->GetVoiceIsEvaluated(0));
        EXPECT_EQ(fCopy->GetVoiceIsAccompanying(0), lAccompaniment);
        EXPECT_TRUE(lEditor.RoleButton(1, vrtEvaluated)->Checked());
        EXPECT_EQ(lEditor.RoleButton(0, vrtAccompanying)->isVisibleTo(&lEditor), lAccompaniment);
        if (lAccompaniment) {
            Picture("score-reference-voices");
            // Voice 0 is accompanying by now, so leaving out voice 1 leaves no voice to evaluate:
            // OK is disabled and the hint stands in the first row.
            lEditor.VoiceRoleTypeChanged(1, vrtNotIncluded);
            EXPECT_FALSE(lForm.OkButton().isEnabled());
            EXPECT_EQ(lEditor.CommentLabel(0)->text(), Text(text::ChooseEvaluatedVoice));
        }
    }
}

TEST_F(ScoreReference, AScoreOfNineVoicesAndChordsShowsEightRows)
{
    // One line of chords and nine voices make ten parts, more than the rows there are, so the
    // editor has to cut the list.
    QStringList lVoices{"C4:maj/1"};
    for (int i = 0; i < 9; ++i)
        lVoices += "C4/1";
    tToneLibScoreRefEditFrame& lEditor = Edit(test::MakeScore("Tutti", lVoices), {});
    EXPECT_EQ(lEditor.VoiceCount(), tToneLibScoreRefEditFrame::cMaxVoiceRows);
    EXPECT_TRUE(lEditor.CommentLabel(7));
    // Rows count from 0, so 7 is the eighth and last, and asking for row 8 gives a null pointer.
    EXPECT_FALSE(lEditor.CommentLabel(8));
    Picture("score-reference-eight-voices");
}

TEST_F(ScoreReference, ChoosingAScoreAndItsBarsGivesTheCallerANewReference)
{
    Add("Alpha", "A", "-", {"C4/1 | D4/1 | E4/1"});
    tToneLibraryForm& lForm = tToneLibraryForm::Instance();
    lForm.resize(972, 643);
    lForm.PrepareToShowScoreLibrary(fLibrary, {tScoreRefConfig::tsrcPitchEvaluation}, tToneLibraryMode::tlmChooseScore);
    // ShowScoreLibrary does not return until the window is closed, so the steps are queued before
    // the call and run inside it. The references they capture stay valid, as the call ends before
    // this function does.
    QTimer::singleShot(0, [&] {
        // Nothing was clicked in the list: the lone score is already chosen, so Next can be used
        // at once.
        EXPECT_TRUE(lForm.NextButton().isEnabled());
        lForm.NextButton().click();
        // The voices' rows, made now, are read before the buttons at the bottom.
        test::ShowActive(lForm);
        lForm.ScoreRefEditor().EndBarStepper().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QApplication::focusWidget());
        QStringList lRound;
        for (int lTab = 0; lTab < 30; ++lTab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            lRound.push_back(QApplication::focusWidget()->objectName());
        }
        // indexOf gives the first visit and -1 for a name that was not reached. Either button
        // missing fails the check, as -1 is below 0 and no valid index is below -1.
        const qsizetype lRole = lRound.indexOf(lForm.ScoreRefEditor().RoleButton(0, vrtEvaluated)->objectName());
        EXPECT_TRUE(0 <= lRole && lRole < lRound.indexOf("Button_Ok")) << lRound.join(", ").toStdString();
        lForm.ScoreRefEditor().EndBarStepper().SetValue(3);
        lForm.OkButton().click();
    });
    const tLessonScoreReferencePtr lReference = lForm.ShowScoreLibrary();
    ASSERT_TRUE(lReference);
    // The end was set to 3 and the start left alone. The text counts bars from 1, as the steppers
    // do.
    EXPECT_EQ(lReference->PositionStartEndStr(), "1-3");
    EXPECT_EQ(lReference->Score()->Title(), "Alpha");

    lForm.PrepareToShowScoreLibrary(fLibrary, {tScoreRefConfig::tsrcPitchEvaluation}, tToneLibraryMode::tlmChooseScore);
    QTimer::singleShot(0, [&] {
        // Goes on to the bars before giving up, so the window must drop a reference that has
        // already been made.
        lForm.NextButton().click();
        lForm.reject();
    });
    EXPECT_FALSE(lForm.ShowScoreLibrary()) << "Escape returns none";
}

} // namespace
} // namespace velkora
