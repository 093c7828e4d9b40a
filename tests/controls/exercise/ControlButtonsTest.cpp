/*
 * Exercises the bar of four buttons with its information area for text, stars and thumbs. The
 * buttons follow a settings struct that the fixture owns and passes by pointer, and a button that
 * runs reports its tag, which the fixture logs. The tests cover the function keys, the playing
 * state, moving the focus by arrow and Tab, and the rule that text and stars exclude each other.
 */
#include "controls/exercise/ControlButtons.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tCtrlBtnImageKind;

class ControlBar : public test::tControlsTest {
protected:
    ControlBar()
    {
        fBar.SetPictures(fPictures);
        fBar.SetButtonSettings(&fSettings);
        fBar.SetButtonActionExecuteEvent([this](int aTag) { fExecuted.push_back(aTag); });
        fBar.resize(972, fBar.height());
        test::ShowActive(fBar);
    }

    bool Shows(int aButton, tCtrlBtnImageKind aKind) const
    {
        // Compares the picture on the button with the one in the list, as QImage compares by
        // content.
        return fBar.GetButton(aButton).Image() == fPictures.ImageList[aKind];
    }

    const tCtrlBtnHost::tPictures fPictures = tCtrlBtnHost::tPictures::FromAssets();
    // Button 1 is disabled, which the tests below rely on. The settings are declared before the
    // bar and so outlive it.
    tCtrlBtnSettings fSettings{.ButtonSettings = {{{true, cbiNewQuestion, "&New question"},
                                                   {false, cbiPlayQuestion, "Repeat question"},
                                                   {true, cbiPlayAnswer, "Play my answer"},
                                                   {true, cbiEvaluate, "Evaluate"}}}};
    tCtrlBtnHost fBar;
    std::vector<int> fExecuted;
};

TEST_F(ControlBar, RunsItsEnabledButtonsOnTheFunctionKeys)
{
    // F5 to F8 stand for buttons 0 to 3. F6 meets the disabled button, so it runs nothing and
    // ProcessShortCut returns false.
    for (const Qt::Key lKey : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        QTest::keyClick(&fBar, lKey);
    EXPECT_TRUE(fBar.ProcessShortCut(Qt::Key_F8));
    EXPECT_FALSE(fBar.ProcessShortCut(Qt::Key_F6));
    EXPECT_THAT(fExecuted, ElementsAre(0, 2, 3));

    fBar.SetButtonSettings(nullptr);
    EXPECT_FALSE(fBar.ProcessShortCut(Qt::Key_F5));
}

TEST_F(ControlBar, KeepsThePlayingButtonAsStopUntilItIsCleared)
{
    // No button plays yet, so this leaves no stop tag; the log at the end holds just one.
    fBar.StopPlaying();
    EXPECT_TRUE(fBar.SetPlayingButton(2));
    // The button is already the playing one, so there is no change to make.
    EXPECT_FALSE(fBar.SetPlayingButton(2));
    fBar.SetButtonText(2, "Play again");
    // A new text must not bring back the play picture while the button serves as stop.
    EXPECT_TRUE(Shows(2, cbiStop));
    fBar.StopPlaying();

    test::ExpectReport("aButtonIndex out of range:5");
    EXPECT_FALSE(fBar.SetPlayingButton(5));
    test::ExpectReport("aButtonIndex is not enabled = 1");
    // A disabled button is reported but the call still returns true. Button 1 keeps its own
    // picture, and button 2 gets its play picture back.
    EXPECT_TRUE(fBar.SetPlayingButton(1));
    EXPECT_TRUE(Shows(1, cbiPlayQuestion) && Shows(2, cbiPlayAnswer));
    fBar.GetButton(2).Click();
    EXPECT_THAT(fExecuted, ElementsAre(cStopButtonTag, 2));
}

TEST_F(ControlBar, SkipsDisabledButtonsWithTheArrowKeysAndReportsTab)
{
    EXPECT_FALSE(fBar.SetFocusedButton(1, true));
    fBar.SetFocusedButton(2, true);
    // Each key continues from the button the previous one left. Left and Right jump over the
    // disabled button 1, while Up and Down move nothing, even though button 3 is enabled.
    for (const auto& [lKey, lButton] :
         {std::pair{Qt::Key_Left, 0}, {Qt::Key_Up, 0}, {Qt::Key_Right, 2}, {Qt::Key_Down, 2}}) {
        QTest::keyClick(fBar.focusWidget(), lKey);
        EXPECT_EQ(fBar.focusWidget(), &fBar.GetButton(lButton));
    }

    std::optional<std::pair<bool, int>> lTab;
    fBar.OnTabAction = [&](tVisibleElement, bool aForward, int aIndex) { lTab = {aForward, aIndex}; };
    QTest::keyClick(fBar.focusWidget(), Qt::Key_Backtab);
    // The report carries the direction, false for backward, and the index of the focused button.
    EXPECT_EQ(lTab, std::pair(false, 2));
}

TEST_F(ControlBar, ShowsEitherTextOrStars)
{
    fBar.SetInfoText("Correct!");
    EXPECT_EQ(fBar.StarRating(), -1);
    fBar.SetInfoTextSubTmp("Listening");
    fBar.SetInfoTextSub("That was a perfect fifth");
    // The final subtext replaces the temporary one, which is cleared.
    EXPECT_EQ(fBar.InfoTextSubTmp(), "");
    fBar.SetThumbsUpDown(1);
    fBar.SetTimeLimitText("12 s");
    fBar.SetFocusedButton(0, true);
    EXPECT_EQ(fBar.GetHelpTopics().size(), 3u);
    test::SavePicture(fBar, "controls/bar-text", 1.5);

    fBar.SetStarRating(3);
    // Setting stars removes the text, just as the text above had reset the rating to -1.
    EXPECT_EQ(fBar.InfoText(), "");
    fBar.SetThumbsUpDown(0);
    fSettings.ButtonSettings = {{{true, cbiTryAgain, "Try again"},
                                 {true, cbiPlayA, "Play A"},
                                 {true, cbiPlayB, "Play B"},
                                 {true, cbiBeginRecord, "Record"}}};
    // After the struct has been changed it is handed over again, so that the bar takes up the new
    // buttons.
    fBar.SetButtonSettings(&fSettings);
    test::SavePicture(fBar, "controls/bar-stars", 1.5);

    fBar.SetStarRating(tCtrlBtnHost::cPerfectRating);
    fSettings.ButtonSettings[2] = {true, cbiPlayOriginal, "Play original"};
    fSettings.ButtonSettings[3] = {true, cbiPlayChanged, "Play changed"};
    fBar.SetButtonSettings(&fSettings);
    fBar.SetPlayingButton(1);
    test::SavePicture(fBar, "controls/bar-perfect", 1.5);
}

} // namespace
} // namespace velkora
