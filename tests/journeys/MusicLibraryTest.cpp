/*
 * Opens the score library from the main window's menu and works it as a user would: one test draws
 * and plays each listed score, the other imports a MusicXML file and looks at the report box that
 * follows. Both hand their steps to `WithLibrary`, which runs them from the event loop while the
 * form shows and then clicks it closed. The import test also swaps the program's presenter for one
 * that picks a prepared file but still shows real message boxes, and puts the test's own presenter
 * back after each pass.
 */
#include "dialogs/QtPresenter.h"
#include "journeys/Journey.h"
#include "library/scores/LibScore.h"
#include "screens/library/ScoreEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

namespace velkora {
namespace {

// A fatal assertion inside the steps returns only from their own lambda, so the form is still
// closed and `lRan` still set; the failure itself is what fails the test.
class MusicLibrary : public test::tJourney {
protected:
    /// Opens the library from the File menu, runs the steps while it shows, and closes it.
    void WithLibrary(const std::function<void(tToneLibraryForm&)>& aSteps)
    {
        bool lRan = false;
        // Queued before the menu action is triggered, so the steps run even if the action stays in
        // a loop of its own until the library closes. If it returns at once, the `Settle` below
        // gives the timer its turn.
        QTimer::singleShot(0, [&] {
            tToneLibraryForm& lForm = tToneLibraryForm::Instance();
            aSteps(lForm);
            lForm.CloseButton().click();
            lRan = true;
        });
        Window().MenuAction("MenuItem_ScoreLibrary")->trigger();
        test::Settle();
        ASSERT_TRUE(lRan) << "the library did not open";
    }
};

TEST_F(MusicLibrary, AFirstStartListsTheFactoryScoresAndEachOneDrawsAndPlaysToItsEnd)
{
    WithLibrary([&](tToneLibraryForm& aForm) {
        ASSERT_TRUE(aForm.isVisible());
        tToneLibraryScoresFrame& lPanel = aForm.ScoresPanel();
        ASSERT_TRUE(Until([&] { return lPanel.isVisible(); })) << "the library opens on the scores";
        const std::vector<tListBoxItemScoreLibItem*> lRows = lPanel.Rows();
        // A lower bound, so adding scores does not break the test.
        EXPECT_GE(lRows.size(), 60U) << "the factory scores are installed";
        test::SavePicture(aForm, "screens/journeys/music-library-factory-scores");

        // One editor serves all the rows, so each pass has to stop playing, finish and hide it
        // before the next score is prepared.
        tToneLibScoreEditFrame& lEditor = lPanel.ScoreEditor();
        for (const tListBoxItemScoreLibItem* lRow : lRows) {
            const tLibScorePtr& lScore = lRow->ScoreItem();
            SCOPED_TRACE(lScore->Title().toStdString());
            lEditor.resize(900, 600);
            lEditor.PrepareToShow(lScore);
            lEditor.show();
            test::Settle();
            // Painting the staff lays the score out and draws every symbol; any check that fails on the way is a
            // report, which fails the journey.
            auto* lStaff = lEditor.findChild<QWidget*>("Staff");
            ASSERT_TRUE(lStaff);
            // `grab` renders the widget there and then, so the staff's painting code runs without
            // waiting for a paint event.
            EXPECT_FALSE(lStaff->grab().isNull());

            lEditor.Button_PlayClick();
            ASSERT_TRUE(lEditor.IsPlaying());
            // The editor and the shared player hold separate playing states; both are checked at
            // the start and again at the end, so that neither is left behind.
            EXPECT_TRUE(gMidiPlayer->IsPlaying());
            // However long the piece, its end arrives and turns the button back.
            for (int lSecond = 0; lSecond < 900 && lEditor.IsPlaying(); ++lSecond) {
                // At most 900 steps of 1000 ms, which is 15 minutes of the piece. One of 90
                // seconds leaves the loop after about 90 steps, and one that never ends fails the
                // check below instead of hanging the run.
                test::Advance(1000);
                test::Settle();
            }
            EXPECT_FALSE(lEditor.IsPlaying());
            EXPECT_FALSE(gMidiPlayer->IsPlaying());
            lEditor.FinishedShow();
            lEditor.hide();
        }
    });
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

/// The boxes of the program itself, with a file chosen in place of the user.
class tChoosingPresenter : public tQtPresenter {
public:
    explicit tChoosingPresenter(QString aFile)
        : fFile(std::move(aFile))
    {
    }
    // Gives the same single path whatever the request asks for; the other dialogs keep the
    // behaviour of `tQtPresenter`.
    QStringList ChooseFiles(const tFileRequest&) override { return {fFile}; }

private:
    QString fFile;
};

/// The whole display, as a window manager stacks its windows; none where there is no display.
QImage Display()
{
    QScreen* lScreen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen, so the stacking of separate windows is visible in the
    // picture. On other platforms the image is null, and callers must test for that before saving
    // it.
    return QGuiApplication::platformName() == "xcb" && lScreen ? lScreen->grabWindow(0).toImage() : QImage();
}

// A repeat is imported partially, with a warning before the score's properties.
constexpr char cSongWithARepeat[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <work><work-title>Round</work-title></work>
  <part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>
        <clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
      <barline location="right"><repeat direction="backward"/></barline>
    </measure>
  </part>
</score-partwise>
)";

TEST_F(MusicLibrary, TheReportOfAnImportStandsOverTheLibraryThatItCameFrom)
{
    // The folder is deleted with this object, so it has to outlive both passes, which import the
    // same file.
    QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("round.musicxml");
    test::WriteFile(lFile, cSongWithARepeat);

    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        SCOPED_TRACE(lSize.width());
        Window().resize(lSize);
        test::Settle();
        tChoosingPresenter lPresenter(lFile);
        SetPresenter(&lPresenter);
        WithLibrary([&](tToneLibraryForm& aForm) {
            ASSERT_TRUE(Until([&] { return aForm.ScoresPanel().isVisible(); }));
            // Taken before the import, to prove later that the box neither moved nor resized the
            // library.
            const QRect lPlace = aForm.geometry();
            // For the first size the pictures are named
            // `program/music-library-import-972x643-before` and `-report`.
            const QString lName = QString("program/music-library-import-%1x%2").arg(lSize.width()).arg(lSize.height());
            if (const QImage lBefore = Display(); !lBefore.isNull())
                test::SavePicture(lBefore, lName + "-before");

            // The box may wait for its answer inside the click: it is looked at and answered from a timer.
            bool lAnswered = false;
            QTimer lLook;
            QObject::connect(&lLook, &QTimer::timeout, [&] {
                auto* lBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // The timer repeats, so a tick may find no modal window, another kind of dialog or
                // a box already answered; it then does nothing and leaves the next tick to look
                // again.
                if (!lBox || !lBox->isVisible() || lAnswered)
                    return;
                // Set before the picture and the click, so that a tick arriving while either of
                // them handles events cannot answer twice.
                lAnswered = true;
                if (const QImage lReport = Display(); !lReport.isNull())
                    test::SavePicture(lReport, lName + "-report");
                EXPECT_EQ(lBox->parentWidget(), &aForm) << "a box of the main window raises that one over the library";
                EXPECT_TRUE(aForm.isVisible());
                EXPECT_EQ(aForm.geometry(), lPlace);
                lBox->button(QMessageBox::Ok)->click();
            });
            // Must be running before the import is clicked: if the click waits for the box,
            // nothing after it is reached until the timer has answered.
            lLook.start(50);
            // Announced ahead of the click, because the import raises the report and an unexpected
            // one fails the journey.
            test::ExpectReport(R"(Unsupported "repeat" marks)");
            aForm.ScoresPanel().Button_ImportXMLClick();
            ASSERT_TRUE(Until([&] { return lAnswered; })) << "the import reports the repeat";
            lLook.stop();
            test::Settle();

            QPushButton* lCancel = aForm.ScoresPanel().ScoreEditCancelButton();
            ASSERT_TRUE(lCancel) << "the score's properties follow the report";
            lCancel->click();
            test::Settle();
        });
        // `lPresenter` ends with this pass, so the program must stop pointing at it first. A
        // failed assertion in the steps still reaches this line.
        SetPresenter(&test::User());
    }
}

} // namespace
} // namespace velkora
