#include "dialogs/HtmlPanel.h"

#include "foundation/core/Guarded.h"

#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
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

/// The focus mark of a panel that has no frame of its own: a ring just outside its edge, so that it covers no text.
/// It lies beside the panel in the panel's parent, and follows it.
class tFocusRing : public QWidget {
public:
    static constexpr int cGap = 3;

    /// Where the ring lies: beside the panel, or on it when it stands alone.
    static QWidget& Host(QWidget& aPanel) { return aPanel.parentWidget() ? *aPanel.parentWidget() : aPanel; }

    explicit tFocusRing(QWidget& aPanel)
        : QWidget(&Host(aPanel))
        , fPanel(aPanel)
    {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        aPanel.installEventFilter(this);
        Follow();
    }

    void Follow()
    {
        setGeometry(parentWidget() == &fPanel ? fPanel.rect() : fPanel.geometry().adjusted(-cGap, -cGap, cGap, cGap));
        raise();
    }

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Move || aEvent->type() == QEvent::Resize)
            Follow();
        else if (aEvent->type() == QEvent::Hide)
            hide();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(QPen(QColor(0xFF, 0xA5, 0x00), 2));
        lPainter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }

private:
    QWidget& fPanel;
};

bool HasLink(const QTextDocument& aDocument)
{
    for (QTextBlock lBlock = aDocument.begin(); lBlock.isValid(); lBlock = lBlock.next())
        for (auto lFragment = lBlock.begin(); !lFragment.atEnd(); ++lFragment) {
            const QTextCharFormat lFormat = lFragment.fragment().charFormat();
            if (lFormat.isAnchor() && !lFormat.anchorHref().isEmpty())
                return true;
        }
    return false;
}

/// Whether a link begins after the selection, or ends before it.
bool HasLinkToward(const QTextDocument& aDocument, const QTextCursor& aFrom, bool aForward)
{
    for (QTextBlock lBlock = aDocument.begin(); lBlock.isValid(); lBlock = lBlock.next())
        for (auto lFragment = lBlock.begin(); !lFragment.atEnd(); ++lFragment) {
            const QTextFragment lPart = lFragment.fragment();
            if (!lPart.charFormat().isAnchor() || lPart.charFormat().anchorHref().isEmpty())
                continue;
            if (aForward ? lPart.position() >= aFrom.selectionEnd()
                         : lPart.position() + lPart.length() <= aFrom.selectionStart())
                return true;
        }
    return false;
}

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
    // Takes Tab until it is shown or given its text, so that a tab order can be set around it beforehand.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { UpdateTabStop(); });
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
    UpdateTabStop();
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

void tHtmlPanel::showEvent(QShowEvent* aEvent)
{
    QTextBrowser::showEvent(aEvent);
    UpdateTabStop();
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

bool tHtmlPanel::StepLink(bool aForward)
{
    if (!textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard))
        return false;
    QTextCursor lCursor = textCursor();
    if (!lCursor.hasSelection()) {
        lCursor.movePosition(aForward ? QTextCursor::Start : QTextCursor::End);
        setTextCursor(lCursor);
    }
    if (!HasLinkToward(*document(), lCursor, aForward)) {
        lCursor.clearSelection();
        setTextCursor(lCursor);
        return false;
    }
    // Qt finds the same link from there, and marks it as its own Tab does.
    return QTextBrowser::focusNextPrevChild(aForward);
}

void tHtmlPanel::UpdateTabStop()
{
    const bool lLinks =
        OnUrlClick && textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard) && HasLink(*document());
    setFocusPolicy(lLinks || verticalScrollBar()->maximum() > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void tHtmlPanel::MarkFocus()
{
    const bool lMarked = ShowsFocusMark();
    if (!fFocusFrame) {
        if (!fFocusRing && !lMarked)
            return;
        if (!fFocusRing || fFocusRing->parentWidget() != &tFocusRing::Host(*this)) {
            delete fFocusRing;
            fFocusRing = new tFocusRing(*this);
        }
        static_cast<tFocusRing*>(fFocusRing.data())->Follow();
        fFocusRing->setVisible(lMarked);
        return;
    }
    if (fFocusRing)
        fFocusRing->hide();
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
