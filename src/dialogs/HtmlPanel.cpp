#include "dialogs/HtmlPanel.h"

#include "foundation/core/Guarded.h"

#include <QFocusEvent>
#include <QStyle>
#include <QtMath>

namespace velkora {
namespace {

constexpr int cLargestFont = 18;
constexpr int cSmallestFont = 14;
constexpr int cFontStep = 2;
/// A body of at least so many characters starts one step smaller.
constexpr std::array cLongBodies{700, 1000};

/// Gets its pictures from a handler, and nothing from anywhere else.
class tSealedDocument : public QTextDocument {
public:
    tSealedDocument(const tGetImageEvent& aOnGetImage, QObject* aParent)
        : QTextDocument(aParent)
        , fOnGetImage(aOnGetImage)
    {
        setDocumentMargin(0);
    }

protected:
    // Every answer is a valid one, because after any other Qt looks for a file of that name.
    QVariant loadResource(int aType, const QUrl& aName) override
    {
        if (aType != ImageResource)
            return QString("");
        const QImage lImage = Picture(aName.toString());
        addResource(aType, aName, lImage);
        return lImage;
    }

private:
    QImage Picture(const QString& aSource) const
    {
        QImage lImage;
        if (fOnGetImage)
            Guarded("tHtmlPanel.OnGetImage", [&] { lImage = fOnGetImage(aSource); });
        if (lImage.isNull()) {
            lImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            lImage.fill(Qt::transparent);
        }
        return lImage;
    }

    const tGetImageEvent& fOnGetImage;
};

int HeightAtWidth(const QString& aHtml, int aWidth, const QFont& aFont, const tGetImageEvent& aOnGetImage)
{
    tSealedDocument lDocument(aOnGetImage, nullptr);
    lDocument.setDefaultFont(aFont);
    lDocument.setHtml(aHtml);
    lDocument.setTextWidth(aWidth);
    return qCeil(lDocument.size().height());
}

} // namespace

tHtmlPanel::tHtmlPanel(QWidget* aParent)
    : QTextBrowser(aParent)
{
    setDocument(new tSealedDocument(OnGetImage, this));
    setOpenLinks(false);
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("QTextBrowser { background: transparent; border: none; padding: 0; }");
    connect(this, &QTextBrowser::anchorClicked, [this](const QUrl& aUrl) {
        if (!aUrl.isEmpty())
            Guarded("tHtmlPanel.OnUrlClick", [&] { Fire(OnUrlClick, aUrl.toString()); });
    });
}

void tHtmlPanel::SetHtml(const QString& aHtml)
{
    fHtml = aHtml;
    // Forgets the pictures too: another course may use the same names.
    document()->clear();
    setHtml(aHtml);
}

int tHtmlPanel::SetHtPanelText(const QString& aBody, bool aDark)
{
    const auto lSteps = std::ranges::count_if(cLongBodies, [&](int aLength) { return aBody.size() >= aLength; });
    for (int lSize = cLargestFont - static_cast<int>(lSteps) * cFontStep;; lSize -= cFontStep) {
        // Qt sizes headings from the widget's font, not from the body's.
        QFont lFont = font();
        lFont.setPixelSize(lSize);
        setFont(lFont);
        SetHtml(tHtml::GetWrapped(aBody + "<p>&nbsp;</p>", lSize, aDark ? "#FFFFFF" : "#000000"));
        if (lSize == cSmallestFont || GetRenderTextHeight() <= height())
            return lSize;
    }
}

void tHtmlPanel::SetFocusFrame(QWidget* aFrame)
{
    fFocusFrame = aFrame;
    MarkFocus();
}

bool tHtmlPanel::ShowsFocusMark() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void tHtmlPanel::focusInEvent(QFocusEvent* aEvent)
{
    QTextBrowser::focusInEvent(aEvent);
    MarkFocus();
}

void tHtmlPanel::focusOutEvent(QFocusEvent* aEvent)
{
    QTextBrowser::focusOutEvent(aEvent);
    MarkFocus();
}

void tHtmlPanel::MarkFocus()
{
    if (!fFocusFrame)
        return;
    const bool lMarked = ShowsFocusMark();
    if (fFocusFrame->property("keyboardFocus").toBool() == lMarked)
        return;
    fFocusFrame->setProperty("keyboardFocus", lMarked);
    // A style sheet reads a property again only when it is applied again.
    fFocusFrame->style()->unpolish(fFocusFrame);
    fFocusFrame->style()->polish(fFocusFrame);
    fFocusFrame->update();
}

int tHtmlPanel::GetRenderTextHeight() const
{
    // Measured apart: the panel's own document has a stale width until it is shown, and loses some to a scroll bar.
    return HeightAtWidth(fHtml, width(), font(), OnGetImage);
}

int tHtmlPanel::GetRenderTextHeight(const QString& aHtml, int aWidth, const tGetImageEvent& aOnGetImage)
{
    return HeightAtWidth(aHtml, aWidth, QApplication::font(), aOnGetImage);
}

} // namespace velkora
