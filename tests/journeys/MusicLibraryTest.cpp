#include "journeys/Journey.h"
#include "library/scores/LibScore.h"
#include "screens/library/ScoreEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <gmock/gmock.h>

namespace velkora {
namespace {

class MusicLibrary : public test::tJourney {
protected:
    /// Opens the library from the File menu, runs the steps while it shows, and closes it.
    void WithLibrary(const std::function<void(tToneLibraryForm&)>& aSteps)
    {
        bool lRan = false;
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
        EXPECT_GE(lRows.size(), 60U) << "the factory scores are installed";
        test::SavePicture(aForm, "screens/journeys/music-library-factory-scores");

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
            EXPECT_FALSE(lStaff->grab().isNull());

            lEditor.Button_PlayClick();
            ASSERT_TRUE(lEditor.IsPlaying());
            EXPECT_TRUE(gMidiPlayer->IsPlaying());
            // However long the piece, its end arrives and turns the button back.
            for (int lSecond = 0; lSecond < 900 && lEditor.IsPlaying(); ++lSecond) {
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

} // namespace
} // namespace velkora
