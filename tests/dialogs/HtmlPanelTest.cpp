/*
 * Exercises the HTML panel through what a reader meets: font size, pictures, links, the tab order
 * and the focus ring. Text goes in through SetHtPanelText, which picks and returns a font size, or
 * through SetHtml. Pictures and links come back out through the OnGetImage and OnUrlClick
 * handlers. The handlers also influence behaviour, since a link is worth a tab stop only if
 * something handles it. Rendering is judged by pixels grabbed from the panel or its window.
 */
#include "dialogs/HtmlPanel.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace velkora {
namespace {

QImage Square(QColor aColor)
{
    QImage lImage(100, 100, QImage::Format_RGB32);
    lImage.fill(aColor);
    return lImage;
}

// The height of 2000 leaves room for all lengths, so the first loop sees the length limits alone:
// 700 characters bring 16 and 1000 bring 14.
TEST(HtmlPanel, FontShrinksWithTheLengthOfTheTextAndUntilItFits)
{
    tHtmlPanel lPanel;
    lPanel.resize(400, 2000);
    const QString lWords = QString("tone ").repeated(200);
    for (const auto& [lLength, lSize] : {std::pair{699, 18}, {700, 16}, {999, 16}, {1000, 14}})
        EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(lLength), true), lSize) << lLength;

    lPanel.SetHtPanelText(lWords.left(600), true);
    // GetRenderTextHeight measures the text set just before, so the panel now fits it exactly at
    // size 18. One pixel less must cost a step.
    lPanel.resize(400, lPanel.GetRenderTextHeight());
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 18);
    lPanel.resize(400, lPanel.height() - 1);
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 16);
    // Nothing fits into 10 pixels, and the size still stops at 14.
    lPanel.resize(400, 10);
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 14);
}

TEST(HtmlPanel, PicturesComeOnlyFromTheHandler)
{
    // The picture really exists on disk, so a panel that read files by itself would show red.
    const QString lFile = gPath.GetTempFolder() + "private.png";
    Square(Qt::red).save(lFile);
    tHtmlPanel lPanel;
    lPanel.resize(200, 200);
    const auto lShownColor = [&](const QString& aSource) {
        lPanel.SetHtml("<img src='" + aSource + "'>");
        // The picture is 100 pixels square, so (50, 50) lies inside it despite the document's
        // margin.
        return lPanel.grab().toImage().pixelColor(50, 50);
    };
    EXPECT_NE(lShownColor(lFile), Qt::red);
    EXPECT_NE(lShownColor("file://" + lFile), Qt::red);

    // The same name is answered with a second colour, so a picture kept from the first round would
    // show up as green.
    for (const QColor lColor : {Qt::green, Qt::blue}) {
        lPanel.OnGetImage = [=](const QString& aSource) { return aSource == "clef.png" ? Square(lColor) : QImage(); };
        EXPECT_EQ(lShownColor("clef.png"), lColor);
    }
}

TEST(HtmlPanel, LinkIsReportedAndNotFollowed)
{
    tHtmlPanel lPanel;
    QString lClicked;
    lPanel.OnUrlClick = [&](const QString& aUrl) { lClicked = aUrl; };
    lPanel.SetHtPanelText("<a href='file:///etc/passwd'>Intervals</a><h2>The fifth</h2><p>Hear it <b>rise</b>.</p>",
                          false);
    lPanel.show();
    // The link opens the text, so a point near the top left corner hits it. The click goes to the
    // viewport, which is the widget that receives the mouse in a scroll area.
    QTest::mouseClick(lPanel.viewport(), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(lClicked, "file:///etc/passwd");
    // Had the panel followed the link, its own text would have been replaced.
    EXPECT_TRUE(lPanel.toPlainText().startsWith("Intervals"));
    test::SavePicture(lPanel, "dialogs/html-panel");
}

TEST(HtmlPanel, TabStopsOnlyWhereALinkOpensOrTheTextScrolls)
{
    const QString lLink = "Hear <a href='https://example.org/fifth'>the fifth</a>.";
    const QString lLong = QString("<p>tone</p>").repeated(40);
    // TabStop is the expectation at a height of 200, where only the long text has to scroll. A
    // link earns the stop only with an address, a handler and access by keyboard together.
    struct tCase {
        const char* Name;
        QString Body;
        bool Handled;
        Qt::TextInteractionFlags Flags;
        bool TabStop;
    };
    const Qt::TextInteractionFlags lBrowser = Qt::TextBrowserInteraction;
    for (const tCase& lCase :
         {tCase{"plain", "Hear the fifth.", true, lBrowser, false}, tCase{"a link", lLink, true, lBrowser, true},
          tCase{"a link that opens nothing", lLink, false, lBrowser, false},
          tCase{"a link for the mouse only", lLink, true, Qt::LinksAccessibleByMouse, false},
          tCase{"a link without an address", "<a name='top'>Top</a>", true, lBrowser, false},
          tCase{"text to scroll", lLong, false, lBrowser, true}}) {
        SCOPED_TRACE(lCase.Name);
        tHtmlPanel lPanel;
        lPanel.resize(300, 200);
        lPanel.show();
        // The handler and the flags are in place before the text is set, and the tab stop is read
        // after the pending events have run.
        if (lCase.Handled)
            lPanel.OnUrlClick = [](const QString&) {};
        lPanel.setTextInteractionFlags(lCase.Flags);
        lPanel.SetHtml(tHtml::GetWrapped(lCase.Body, 14, "#000000"));
        QApplication::processEvents();
        EXPECT_EQ(lPanel.IsTabStop(), lCase.TabStop);
        // Text that comes to fit has nothing more to scroll.
        lPanel.resize(300, 2000);
        QApplication::processEvents();
        EXPECT_EQ(lPanel.IsTabStop(), lCase.TabStop && lCase.Body != lLong);
    }
}

TEST(HtmlPanel, APanelWithoutAFrameRingsItsEdgeWhileTheKeyboardIsThereAndReturnOpensTheLinkItIsOn)
{
    QWidget lWindow;
    auto* lLayout = new QVBoxLayout(&lWindow);
    auto* lBefore = new QPushButton("Before", &lWindow);
    auto* lPanel = new tHtmlPanel(&lWindow);
    auto* lAfter = new QPushButton("After", &lWindow);
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (QWidget* lWidget :
         {static_cast<QWidget*>(lBefore), static_cast<QWidget*>(lPanel), static_cast<QWidget*>(lAfter)})
        lLayout->addWidget(lWidget);
    QStringList lOpened;
    lPanel->OnUrlClick = [&](const QString& aUrl) { lOpened << aUrl; };
    lPanel->SetHtml(tHtml::GetWrapped("Hear <a href='https://example.org/fifth'>the fifth</a>.", 14, "#000000"));
    lWindow.resize(300, 300);
    lWindow.show();
    QApplication::setActiveWindow(&lWindow);
    // Keyboard focus needs an active window; without one focusWidget could be null and the key
    // presses would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lWindow));
    // Keys go to whatever holds the focus at that moment, so the same call walks through the
    // buttons, the panel and its link.
    const auto lPress = [&](Qt::Key aKey) {
        QTest::keyClick(QApplication::focusWidget(), aKey);
        QApplication::processEvents();
    };
    // The ring lies just outside the panel, over no text.
    const auto lEdge = [&] { return lWindow.grab().toImage().pixelColor(lPanel->x() - 2, lPanel->y() + 10); };
    lBefore->setFocus(Qt::TabFocusReason);
    // Sampled while the button before the panel has the focus, as the colour to which the edge
    // must return.
    const QColor lAtRest = lEdge();

    lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lPanel);
    EXPECT_EQ(lEdge(), QColor(0xFF, 0xA5, 0x00));
    // The first Tab enters the panel as a whole. The second stays inside and selects the link, so
    // that Return has something to open, and the third leaves.
    lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lPanel) << "on the link";
    EXPECT_TRUE(lPanel->textCursor().hasSelection());
    test::SavePicture(lWindow, "dialogs/html-panel-link-focused");
    lPress(Qt::Key_Return);
    EXPECT_EQ(lOpened, QStringList{"https://example.org/fifth"});

    lPress(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lAfter);
    EXPECT_EQ(lEdge(), lAtRest);
}

} // namespace
} // namespace velkora
