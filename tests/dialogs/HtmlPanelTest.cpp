#include "dialogs/HtmlPanel.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"

#include <QTest>

namespace velkora {
namespace {

QImage Square(QColor aColor)
{
    QImage lImage(100, 100, QImage::Format_RGB32);
    lImage.fill(aColor);
    return lImage;
}

TEST(HtmlPanel, FontShrinksWithTheLengthOfTheTextAndUntilItFits)
{
    tHtmlPanel lPanel;
    lPanel.resize(400, 2000);
    const QString lWords = QString("tone ").repeated(200);
    for (const auto& [lLength, lSize] : {std::pair{699, 18}, {700, 16}, {999, 16}, {1000, 14}})
        EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(lLength), true), lSize) << lLength;

    lPanel.SetHtPanelText(lWords.left(600), true);
    lPanel.resize(400, lPanel.GetRenderTextHeight());
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 18);
    lPanel.resize(400, lPanel.height() - 1);
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 16);
    lPanel.resize(400, 10);
    EXPECT_EQ(lPanel.SetHtPanelText(lWords.left(600), true), 14);
}

TEST(HtmlPanel, PicturesComeOnlyFromTheHandler)
{
    const QString lFile = gPath.GetTempFolder() + "private.png";
    Square(Qt::red).save(lFile);
    tHtmlPanel lPanel;
    lPanel.resize(200, 200);
    const auto lShownColor = [&](const QString& aSource) {
        lPanel.SetHtml("<img src='" + aSource + "'>");
        return lPanel.grab().toImage().pixelColor(50, 50);
    };
    EXPECT_NE(lShownColor(lFile), Qt::red);
    EXPECT_NE(lShownColor("file://" + lFile), Qt::red);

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
    QTest::mouseClick(lPanel.viewport(), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(lClicked, "file:///etc/passwd");
    EXPECT_TRUE(lPanel.toPlainText().startsWith("Intervals"));
    test::SavePicture(lPanel, "dialogs/html-panel");
}

} // namespace
} // namespace velkora
