/*
 * Drives the HTML message box as its callers and users would, and checks which answer comes back,
 * which links open, and what becomes of focus, menus and input underneath. A test builds a
 * description with Message, hands it to OSCustomMessageBoxHtml and picks up the newest box through
 * tCustomMessageBoxFrame::Current, which is null again once that box has been answered. Answers
 * are button indexes counted from 0, and -1 reports a box closed without a button. Where routing
 * matters, input goes through the main window's handle; elsewhere a button is clicked directly.
 */
#include "controls/buttons/SkinBtn.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/settings/ProductSettings.h"
#include "screens/main/MainForm.h"
#include "screens/messagebox/CustomMessageBoxFrame.h"
#include "screens/progress/ProgressFrame.h"
#include "support/Files.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace velkora {
namespace {

class MessageBox : public test::tScreensTest {};

// The callback appends instead of overwriting, so a box that answers twice shows up as two entries
// and one that has not answered as an empty vector. It holds a pointer, so the vector has to live
// as long as the box can still answer.
tHtmlMessage Message(const QString& aHtml, QStringList aButtons, std::vector<int>* aAnswers, bool aCloseIfShown = false)
{
    return {.HtmlText = aHtml,
            .ButtonTitles = std::move(aButtons),
            .OnClick = [aAnswers](int aButton) { aAnswers->push_back(aButton); },
            .CloseIfShown = aCloseIfShown};
}

TEST_F(MessageBox, OpensOnlyWebAndMailLinksAndTheFeedbackMail)
{
    const std::vector<std::pair<QString, bool>> lLinks{{"https://velkora.example/help", true},
                                                       {"http://velkora.example", true},
                                                       {"mailto:a@b.example", true},
                                                       {"EmailFeedback", true},
                                                       {"file:///etc/passwd", false},
                                                       {"/home/student/course.tut", false},
                                                       {"javascript:alert(1)", false},
                                                       {"Lesson1.html", false},
                                                       {"", false}};
    // The EmailFeedback link carries no address of its own, so one is put into the settings before
    // the loop expects a mail URL from it.
    gProductSettings.SetValue("FeedbackMail", "feedback@school.example");
    for (const auto& [lHref, lOpens] : lLinks) {
        // Emptied for each link, so the size check counts what this link opened and nothing from
        // the ones before.
        test::User().OpenedUrls.clear();
        EXPECT_EQ(tCustomMessageBoxFrame::OpenMessageLink(lHref), lOpens) << lHref.toStdString();
        EXPECT_EQ(test::User().OpenedUrls.size(), lOpens ? 1U : 0U) << lHref.toStdString();
        // The checks above do not stop the test when they fail, so the list may be empty here, and
        // front() on an empty list is undefined.
        if (lHref == "EmailFeedback" && !test::User().OpenedUrls.empty()) {
            EXPECT_EQ(test::User().OpenedUrls.front().scheme(), "mailto");
        }
    }
}

TEST_F(MessageBox, AnswersOnceAndForgetsOnlyItself)
{
    std::vector<int> lFirst;
    std::vector<int> lSecond;
    OSCustomMessageBoxHtml(Message("First", {"OK"}, &lFirst));
    tCustomMessageBoxFrame* lFirstBox = tCustomMessageBoxFrame::Current();
    ASSERT_NE(lFirstBox, nullptr);
    OSCustomMessageBoxHtml(Message("Second", {"Later", "OK"}, &lSecond));
    tCustomMessageBoxFrame* lSecondBox = tCustomMessageBoxFrame::Current();
    EXPECT_NE(lSecondBox, lFirstBox);
    // A QPointer turns null when its widget is destroyed, which lets the last check tell deleted
    // boxes from hidden ones.
    const QPointer<QWidget> lFirstAlive = lFirstBox;
    const QPointer<QWidget> lSecondAlive = lSecondBox;

    lFirstBox->Button(0).Click();
    // The second click reaches a box that has already answered. The vector must stay at {0}, and
    // the box object must outlive its own answer until events are processed.
    lFirstBox->Button(0).Click();
    EXPECT_EQ(lFirst, std::vector<int>{0});
    EXPECT_EQ(tCustomMessageBoxFrame::Current(), lSecondBox) << "the older box must not forget the newer one";

    test::Advance(100);
    OSCustomMessageBoxHtmlCloseIfShown();
    // The second call finds no box to close, so it must not report another -1.
    OSCustomMessageBoxHtmlCloseIfShown();
    EXPECT_EQ(lFirst, std::vector<int>{0});
    EXPECT_EQ(lSecond, std::vector<int>{-1});
    EXPECT_EQ(tCustomMessageBoxFrame::Current(), nullptr);
    // Deletion is checked after events have been processed, not straight after the answers. The
    // check passes when both pointers are null.
    test::Settle();
    EXPECT_FALSE(lFirstAlive || lSecondAlive);
}

// A box over the dimmed window takes the window's input while it shows, even above the progress overlay, whose own
// button answers again once the box is gone; a box that hangs below a point leaves the window usable.
TEST_F(MessageBox, ABoxOverTheDimmedWindowTakesItsInputAndOneBelowAPointDoesNot)
{
    test::ShowActive(Window());
    // Fetched after the window is shown, because a widget has no window handle before its native
    // window exists.
    QWindow* lWindow = Window().windowHandle();
    auto* lEdit = new QLineEdit(Window().centralWidget());
    lEdit->setGeometry(20, 20, 200, 30);
    lEdit->show();
    lEdit->raise();
    lEdit->setFocus();
    // The click is given to the window at a position, so Qt itself picks the receiver. Clicking
    // the widget directly would bypass whatever lies over it.
    const auto lClick = [&](QWidget& aWidget) {
        QTest::mouseClick(lWindow, Qt::LeftButton, {}, aWidget.mapTo(&Window(), aWidget.rect().center()));
    };
    int lSkipped = 0;
    iProgressGUI& lOverlay = ProgressGUI();
    lOverlay.SetCancelClickEvent([&] { ++lSkipped; });

    for (const bool lOverProgress : {false, true}) {
        if (lOverProgress)
            lOverlay.ShowProgress();
        std::vector<int> lAnswers;
        OSCustomMessageBoxHtml(Message("Over the window", {"Later", "OK"}, &lAnswers));
        tCustomMessageBoxFrame& lBox = *tCustomMessageBoxFrame::Current();
        // Space would leave a blank in the focused line edit if it got past the box, so an empty
        // text proves that it did not.
        QTest::keyClick(lWindow, Qt::Key_Space);
        lClick(tProgressFrame::Instance().CancelButton());
        EXPECT_EQ(lEdit->text(), "") << lOverProgress;
        EXPECT_EQ(lSkipped, 0) << lOverProgress;
        lClick(lBox.Button(1));
        EXPECT_EQ(lAnswers, std::vector<int>{1}) << lOverProgress;
        test::Settle();
        // The overlay's button is tried after the box has gone, and its one click makes the count
        // 1. This happens in the last pass, so the expectation of 0 inside the loop still holds
        // for both.
        if (lOverProgress) {
            lClick(tProgressFrame::Instance().CancelButton());
            EXPECT_EQ(lSkipped, 1);
            lOverlay.CloseProgress();
        }
    }

    std::vector<int> lAnswers;
    tHtmlMessage lBelow = Message("Below a point", {"OK"}, &lAnswers);
    // Message leaves Position unset. Giving it a point is what selects the kind of box that does
    // not block the window.
    lBelow.Position = {600, 100};
    OSCustomMessageBoxHtml(lBelow);
    lEdit->setFocus();
    // The line edit is still empty after both passes, so a text of exactly "a" means that this
    // key, and none of the earlier ones, got through.
    QTest::keyClick(lWindow, Qt::Key_A);
    EXPECT_EQ(lEdit->text(), "a");
    lClick(tCustomMessageBoxFrame::Current()->Button(0));
    EXPECT_EQ(lAnswers, std::vector<int>{0});
}

TEST_F(MessageBox, ClosingTheShownBoxFirstAnswersIt)
{
    std::vector<int> lFirst;
    std::vector<int> lSecond;
    OSCustomMessageBoxHtml(Message("First", {"OK"}, &lFirst));
    // The last argument asks for the shown box to be closed first. That box reports -1 before this
    // call returns, while the new one stays unanswered until its button is clicked.
    OSCustomMessageBoxHtml(Message("Second", {"OK"}, &lSecond, true));
    EXPECT_EQ(lFirst, std::vector<int>{-1});
    EXPECT_TRUE(lSecond.empty());
    ASSERT_NE(tCustomMessageBoxFrame::Current(), nullptr);
    tCustomMessageBoxFrame::Current()->Button(0).Click();
    EXPECT_EQ(lSecond, std::vector<int>{0});
}

TEST_F(MessageBox, DisablesTheMenusAndRestoresOnlyThoseThatWereEnabled)
{
    QMenuBar* lMenuBar = Window().menuBar();
    QAction* lOn = lMenuBar->addMenu("On")->menuAction();
    QAction* lOff = lMenuBar->addMenu("Off")->menuAction();
    // Disabled before the box opens, so a box that simply enabled every menu on closing would fail
    // the last check.
    lOff->setEnabled(false);
    std::vector<int> lAnswers;
    OSCustomMessageBoxHtml(Message("Wait", {"OK"}, &lAnswers));
    EXPECT_FALSE(lOn->isEnabled());
    tCustomMessageBoxFrame::Current()->Button(0).Click();
    EXPECT_TRUE(lOn->isEnabled());
    EXPECT_FALSE(lOff->isEnabled());
}

TEST_F(MessageBox, TheKeyboardReachesALinkInTheTextWithItsMarkAndReturnOpensItButPlainTextIsPassedBy)
{
    test::ShowActive(Window());
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    for (const bool lLink : {true, false}) {
        SCOPED_TRACE(lLink ? "a link" : "plain text");
        std::vector<int> lAnswers;
        OSCustomMessageBoxHtml(
            Message(lLink ? "Read <a href=\"https://velkora.example/help\">the help</a>." : "Read on.", {"Later", "OK"},
                    &lAnswers, true));
        tCustomMessageBoxFrame& lBox = *tCustomMessageBoxFrame::Current();
        test::Settle();
        tHtmlPanel& lPanel = lBox.Panel();
        // Reads one pixel of the drawn box, two to the left of the panel and halfway down, where
        // the panel's focus mark appears.
        const auto lEdge = [&] {
            return lBox.grab().toImage().pixelColor(lPanel.x() - 2, lPanel.y() + lPanel.height() / 2);
        };
        const QColor lAtRest = lEdge();
        // Starting from the first button, one step backwards lands on the panel if the panel takes
        // the focus at all. With plain text it must not.
        lBox.Button(0).setFocus(Qt::TabFocusReason);
        test::Settle();

        lPress(Qt::Key_Backtab);
        if (!lLink) {
            EXPECT_NE(QApplication::focusWidget(), &lPanel);
            EXPECT_EQ(lEdge(), lAtRest);
            continue;
        }
        ASSERT_EQ(QApplication::focusWidget(), &lPanel);
        EXPECT_EQ(lEdge(), QColor(0xFF, 0xA5, 0x00));
        // The first step back focused the panel as a whole. This one stays in the panel and moves
        // on to the link, which then shows as the text cursor's selection.
        lPress(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), &lPanel);
        EXPECT_TRUE(lPanel.textCursor().hasSelection()) << "on the link";
        test::SavePicture(Window(), "screens/message-box-link-focused");
        test::User().OpenedUrls.clear();
        lPress(Qt::Key_Return);
        EXPECT_THAT(test::User().OpenedUrls, testing::ElementsAre(QUrl("https://velkora.example/help")));
        // Following a link is not an answer: the same box stays current and the callback has not
        // run.
        EXPECT_EQ(tCustomMessageBoxFrame::Current(), &lBox);
        EXPECT_TRUE(lAnswers.empty());
    }
}

// A keyboard user answers the box: Tab goes round its drawn buttons with their mark, and Space or Return presses the
// one it is on.
TEST_F(MessageBox, TabReachesTheButtonsWithTheirMarkAndSpaceOrReturnAnswers)
{
    test::ShowActive(Window());
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    for (const Qt::Key lKey : {Qt::Key_Space, Qt::Key_Return}) {
        std::vector<int> lAnswers;
        OSCustomMessageBoxHtml(Message("Keep the changes?", {"Later", "OK"}, &lAnswers));
        tCustomMessageBoxFrame& lBox = *tCustomMessageBoxFrame::Current();
        test::Settle();
        // Taken before any button has the focus, as the picture to compare the focused button
        // with.
        const QImage lAtRest = lBox.Button(1).grab().toImage();
        // Two full rounds prove that Tab wraps from the last button to the first. They end on
        // button 1, which is why the key pressed below must answer 1.
        for (const int lButton : {0, 1, 0, 1}) {
            lPress(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), &lBox.Button(lButton)) << lKey;
        }
        EXPECT_NE(lBox.Button(1).grab().toImage(), lAtRest) << "its focus mark";
        if (lKey == Qt::Key_Return)
            test::SavePicture(Window(), "screens/message-box-button-focused");
        lPress(lKey);
        EXPECT_EQ(lAnswers, std::vector<int>{1}) << lKey;
        EXPECT_EQ(tCustomMessageBoxFrame::Current(), nullptr);
    }
}

TEST_F(MessageBox, LaysOutItsButtonsAndGrowsWithTheText)
{
    std::vector<int> lAnswers;
    OSCustomMessageBoxHtml(Message("<p>Short.</p>", {"OK"}, &lAnswers));
    tCustomMessageBoxFrame& lShort = *tCustomMessageBoxFrame::Current();
    const QRect lPanel = lShort.Panel().geometry();
    const QRect lOk = lShort.Button(0).geometry();
    EXPECT_NEAR(lOk.width(), lPanel.width() / 3, 2);
    // QRect::right() is one less than the true edge, hence the + 1 on both sides. With a panel
    // from 0 to 300 the button has to end at 298, a gap of 2.
    EXPECT_EQ(lOk.right() + 1, lPanel.right() + 1 - 2);
    EXPECT_FALSE(lShort.Button(1).isVisible());
    // Kept as a number because the next message closes this box, after which lShort must not be
    // used.
    const int lShortHeight = lShort.height();
    test::SavePicture(Window(), "screens/message-box-one-button");

    QString lLong = "<h3>Your results were saved</h3>";
    for (int lLine = 0; lLine < 8; ++lLine)
        lLong += "<p>The course <b>Intervals</b> is now on your computer, and the next lesson waits for you.</p>";
    lLong += "<p>Read more on <a href=\"https://velkora.example/help\">our help pages</a>.</p>";
    OSCustomMessageBoxHtml(Message(lLong, {"Never", "Later", "Open the next lesson"}, &lAnswers, true));
    tCustomMessageBoxFrame& lTall = *tCustomMessageBoxFrame::Current();
    EXPECT_GT(lTall.height(), lShortHeight + 100);
    // Holds the edge where the next button is expected. The first starts at the panel's left side,
    // and later ones leave a gap of 2: a button from 10 to 60 puts the next at 62.
    int lRight = lTall.Panel().x();
    for (int lButton = 0; lButton < 3; ++lButton) {
        EXPECT_TRUE(lTall.Button(lButton).isVisible());
        EXPECT_EQ(lTall.Button(lButton).x(), lRight + (lButton > 0 ? 2 : 0));
        lRight = lTall.Button(lButton).geometry().right() + 1;
    }
    // Widths follow the titles, so the long last title gets more room than the short first one.
    EXPECT_GT(lTall.Button(2).width(), lTall.Button(0).width());
    test::SavePicture(Window(), "screens/message-box-three-buttons");
}

} // namespace
} // namespace velkora
