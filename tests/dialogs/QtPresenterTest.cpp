/*
 * Drives the Qt presenter as a user would: a test asks for a message, a text or a file, finds the
 * real dialog among the open windows and operates it. Messages without Wait, like text prompts,
 * open only once the event loop runs, so test::Settle stands between the request and the search.
 * Waiting messages and file dialogs block the caller, so the reaction has to be queued beforehand
 * with RunQueued. Answers to messages gather in the fixture's fAnswers. Several tests also check
 * which window a box belongs to and which one it covers.
 */
#include "dialogs/QtPresenter.h"
#include "foundation/files/Paths.h"
#include "foundation/time/Deferred.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace velkora {
namespace {

// Closed dialogs may still exist until they are deleted, so only visible ones count. Callers take
// the first with at(0), which throws when nothing has opened.
template <class tDialog>
std::vector<tDialog*> OpenDialogs()
{
    std::vector<tDialog*> lDialogs;
    for (QWidget* lWindow : QApplication::topLevelWidgets())
        if (auto* lDialog = dynamic_cast<tDialog*>(lWindow); lDialog && lDialog->isVisible())
            lDialogs.push_back(lDialog);
    return lDialogs;
}

class QtPresenter : public testing::Test {
protected:
    tQtPresenter fPresenter;
    std::vector<tModalResult> fAnswers;
    // Appends rather than overwrites, so a test can see a missing or a doubled answer.
    const tCloseQueryEvent fRecord = [this](tModalResult aResult) { fAnswers.push_back(aResult); };
};

TEST_F(QtPresenter, QuestionOpensAfterTheCallAsPlainTextAndIsAnsweredOnce)
{
    fPresenter.ShowDialog({.Text = "Delete <b>Jazz</b>?", .Buttons = {mbYes, mbNo}}, fRecord);
    // The box must not open inside the call; the caller gets control back first.
    EXPECT_TRUE(OpenDialogs<QMessageBox>().empty());
    test::Settle();

    QMessageBox* lBox = OpenDialogs<QMessageBox>().at(0);
    // With plain text the tags in the name appear literally instead of turning it bold.
    EXPECT_EQ(lBox->textFormat(), Qt::PlainText);
    EXPECT_EQ(lBox->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    lBox->button(QMessageBox::Yes)->click();
    test::Settle();
    EXPECT_THAT(fAnswers, testing::ElementsAre(mrYes));
}

TEST_F(QtPresenter, AnAddressOnALineOfItsOwnCanBeClickedAndTheRestStaysPlainText)
{
    const QString lPage = "https://example.org/support/musicxml-import.html";
    fPresenter.ShowDialog(
        {.Text = "These files could not be imported:\n\n<b>Duet</b>.xml: see https://example.org/x\n\n"
                 "More information\n"
                 + lPage},
        fRecord);
    test::Settle();
    QMessageBox* lBox = OpenDialogs<QMessageBox>().at(0);
    // This is the object name that Qt gives to the text label of its message box.
    auto* lLabel = lBox->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_TRUE(lLabel);
    // One link makes the whole label rich text, so everything else has to be escaped and line ends
    // become br tags to look as plain as before.
    EXPECT_EQ(lLabel->textFormat(), Qt::RichText);
    EXPECT_TRUE(lLabel->text().contains(R"(<a href=")" + lPage + R"(">)" + lPage + "</a>"));
    EXPECT_TRUE(lLabel->text().contains("&lt;b&gt;Duet&lt;/b&gt;.xml: see https://example.org/x<br>"))
        << "an address within a line is text";
    EXPECT_FALSE(lLabel->openExternalLinks()) << "links open as the program's others do";
    EXPECT_TRUE(lLabel->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    test::SavePicture(*lBox, "dialogs/message-with-a-link");

    // The list of opened addresses is shared by the tests, so leftovers are removed first.
    test::User().OpenedUrls.clear();
    Q_EMIT lLabel->linkActivated(lPage);
    EXPECT_THAT(test::User().OpenedUrls, testing::ElementsAre(QUrl(lPage)));
    // The signal can carry any string, and one with a script scheme must not be opened; the count
    // stays at 1.
    Q_EMIT lLabel->linkActivated("javascript:alert(1)");
    EXPECT_EQ(test::User().OpenedUrls.size(), 1U);
    lBox->button(QMessageBox::Ok)->click();
    test::Settle();
}

TEST_F(QtPresenter, AQuestionStandsOverTheEditorInFrontThoughItBelongsToTheMainWindow)
{
    QWidget lMain;
    lMain.setGeometry(0, 0, 640, 480);
    lMain.show();
    QDialog lEditor(&lMain);
    // The centres of the two windows are about 630 pixels apart across and 260 down, so a box
    // centred on the main window would miss the tolerance by far.
    lEditor.setGeometry(700, 300, 500, 400);
    lEditor.show();
    lEditor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lEditor));

    fPresenter.ShowDialog({.Text = "Delete this lesson?", .Buttons = {mbYes, mbNo}}, fRecord);
    test::Settle();
    QMessageBox* lBox = OpenDialogs<QMessageBox>().at(0);
    EXPECT_EQ(lBox->parentWidget(), &lMain) << "the editor may close before the box is answered";
    const QPoint lOffset = lBox->frameGeometry().center() - lEditor.frameGeometry().center();
    // The tolerance allows for window frames and rounding.
    EXPECT_LE(lOffset.manhattanLength(), 16);
    lBox->button(QMessageBox::No)->click();
    test::Settle();
}

TEST_F(QtPresenter, ANoticeBelongsToTheProgramsWindowWhenTheDesktopActivatesNone)
{
    QWidget lMain;
    lMain.setGeometry(40, 40, 640, 480);
    lMain.show();
    // The state in which a desktop reports no active window although the program has one open.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    // No buttons are named, and the box then offers OK.
    fPresenter.ShowDialog({.Text = "The backup was restored."}, fRecord);
    test::Settle();
    QMessageBox* lBox = OpenDialogs<QMessageBox>().at(0);
    EXPECT_EQ(lBox->parentWidget(), &lMain);
    const QPoint lOffset = lBox->frameGeometry().center() - lMain.frameGeometry().center();
    EXPECT_LE(lOffset.manhattanLength(), 16) << "over the window, not in the middle of the screen";
    lBox->button(QMessageBox::Ok)->click();
    test::Settle();
}

// The music library is such a window: a student who imports a file there must see the report over what was imported.
TEST_F(QtPresenter, AReportFromAWindowOfItsOwnStandsOverItAndLeavesTheMainWindowBehind)
{
    enum tActive : std::uint8_t { aLibrary, aNone, aMain };
    // In the second and third round the active window does not lead to the library, yet it is
    // still visible and modal, and the box must find it.
    for (const tActive lActive : {aLibrary, aNone, aMain}) {
        SCOPED_TRACE(lActive == aLibrary ? "the window is active"
                     : lActive == aNone  ? "a dialog has just closed, none is active"
                                         : "the window manager has not yet moved the activation");
        QWidget lMain;
        lMain.setGeometry(0, 0, 640, 480);
        lMain.show();
        // It has no parent, so unlike the editor above it does not belong to the main window.
        QDialog lLibrary(nullptr, Qt::Window);
        lLibrary.setModal(true);
        lLibrary.setGeometry(120, 60, 500, 400);
        lLibrary.show();
        lLibrary.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lLibrary));
        if (lActive != aLibrary)
            QApplication::setActiveWindow(lActive == aMain ? &lMain : nullptr);

        fPresenter.ShowDialog({.Text = "Imported partially"}, fRecord);
        test::Settle();
        QMessageBox* lBox = OpenDialogs<QMessageBox>().at(0);
        EXPECT_EQ(lBox->parentWidget(), &lLibrary) << "a box of the main window raises that one over the library";
        // The centres of the library and the main window differ by 50 and 20, 70 in all, so the
        // limit of 16 tells them apart.
        const QPoint lOffset = lBox->frameGeometry().center() - lLibrary.frameGeometry().center();
        EXPECT_LE(lOffset.manhattanLength(), 16);
        lBox->button(QMessageBox::Ok)->click();
        test::Settle();
        EXPECT_TRUE(lLibrary.isVisible());
    }
}

TEST_F(QtPresenter, WaitingQuestionThatIsClosedIsCancelled)
{
    // ShowDialog with Wait returns only when the box is answered. The closing is queued first and
    // runs in the event loop of that wait.
    RunQueued(&fPresenter, [] { OpenDialogs<QMessageBox>().at(0)->close(); });
    fPresenter.ShowDialog({.Buttons = {mbYes, mbNo, mbCancel}, .Wait = true}, fRecord);
    // Closing the window counts as Cancel, and the answer is there as soon as the call returns.
    EXPECT_THAT(fAnswers, testing::ElementsAre(mrCancel));
}

// Three equal notices share one box, but each caller gets its own answer when it closes: 2 rounds
// of 3 make 6. The second round shows that the same text opens a box again once the first is gone.
TEST_F(QtPresenter, RepeatedNoticeOpensOneBoxAtATime)
{
    for (int lRound = 0; lRound < 2; ++lRound) {
        for (int lRepeat = 0; lRepeat < 3; ++lRepeat)
            fPresenter.ShowDialog({.Text = "Painting failed"}, fRecord);
        test::Settle();
        ASSERT_EQ(OpenDialogs<QMessageBox>().size(), 1U);
        OpenDialogs<QMessageBox>().front()->button(QMessageBox::Ok)->click();
        test::Settle();
    }
    EXPECT_EQ(fAnswers, std::vector(6, mrOk));
}

TEST_F(QtPresenter, ANoticeStillOpenVanishesWithThePresenter)
{
    for (const bool lRead : {false, true}) {
        SCOPED_TRACE(lRead);
        auto lPresenter = std::make_unique<tQtPresenter>();
        lPresenter->ShowDialog({.Text = "No microphone was found."}, fRecord);
        test::Settle();
        ASSERT_EQ(OpenDialogs<QMessageBox>().size(), 1U);
        // A box that was just read is closed, but not yet gone.
        if (lRead)
            OpenDialogs<QMessageBox>().front()->button(QMessageBox::Ok)->click();
        // Without a Settle after the click, the presenter goes while the read box still awaits its
        // deletion. Both that box and an unread one must be gone afterwards.
        lPresenter.reset();
        test::Settle();
        EXPECT_TRUE(OpenDialogs<QMessageBox>().empty());
    }
}

TEST_F(QtPresenter, InputHandsOverWhatWasTyped)
{
    QString lName;
    fPresenter.AskForText({.Prompt = "Name", .Default = "Preset"},
                          [&](bool aAccepted, const QString& aText) { lName = aAccepted ? aText : "cancelled"; });
    test::Settle();
    QInputDialog* lDialog = OpenDialogs<QInputDialog>().at(0);
    lDialog->setTextValue(lDialog->textValue() + " 2");
    // The answer arrives within accept, so no events need to run before the check.
    lDialog->accept();
    EXPECT_EQ(lName, "Preset 2");
}

TEST_F(QtPresenter, SavedFileGetsTheDefaultExtension)
{
    // QFileDialog makes accept protected, while it is public in QDialog; the cast reaches the same
    // virtual method. It is queued because ChooseFiles blocks.
    RunQueued(&fPresenter, [] { static_cast<QDialog*>(OpenDialogs<QFileDialog>().at(0))->accept(); });
    const QStringList lChosen = fPresenter.ChooseFiles({.Mode = tFileDialogMode::fdmSave,
                                                        .NameFilters = {"Tables (*.csv)"},
                                                        .DefaultExtension = "csv",
                                                        .InitialDir = gPath.GetTempFolder(),
                                                        .ProposedName = "Results"});
    EXPECT_EQ(lChosen, QStringList{gPath.GetTempFolder() + "Results.csv"});
}

TEST_F(QtPresenter, AFileDialogWithoutAFolderOpensInTheHomeFolder)
{
    QString lShown;
    RunQueued(&fPresenter, [&] {
        auto* lDialog = OpenDialogs<QFileDialog>().at(0);
        // Read inside the closure, while the dialog is still open.
        lShown = lDialog->directory().absolutePath();
        static_cast<QDialog*>(lDialog)->reject();
    });
    fPresenter.ChooseFiles({.Mode = tFileDialogMode::fdmOpen, .NameFilters = {"Scores (*.xml)"}});
    EXPECT_EQ(lShown, QDir::home().absolutePath());
}

} // namespace
} // namespace velkora
