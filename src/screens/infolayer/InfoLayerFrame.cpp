#include "screens/infolayer/InfoLayerFrame.h"

#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "screens/main/MainForm.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace velkora {
namespace {

QPointer<tInfoLayerFrame> gInfoLayerFrame;

constexpr QRgb cOrange = 0xFFFFA500;
constexpr int cRingSize = 50;

/// A ring around a control that has a hint.
class tRing : public QWidget {
public:
    tRing(QWidget* aParent, std::function<void(bool)> aOnHover)
        : QWidget(aParent)
        , fOnHover(std::move(aOnHover))
    {
        setObjectName("Circle_Popup");
        setAttribute(Qt::WA_Hover);
        resize(cRingSize, cRingSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(QPen(QColor::fromRgba(cOrange), 2));
        lPainter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    void enterEvent(QEnterEvent*) override { fOnHover(true); }
    void leaveEvent(QEvent*) override { fOnHover(false); }
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }

private:
    std::function<void(bool)> fOnHover;
};

/// The darkened layer: a click closes the overlay, and it draws the line from a ring to its hint.
class tBackground : public QWidget {
public:
    tBackground(QWidget* aParent, std::function<void(QPainter&)> aOnPaint, tNotifyEvent aOnClick)
        : QWidget(aParent)
        , fOnPaint(std::move(aOnPaint))
        , fOnClick(std::move(aOnClick))
    {
        setObjectName("Rectangle_Background");
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.fillRect(rect(), QColor::fromRgba(0x70000000));
        fOnPaint(lPainter);
    }
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        if (aEvent->key() == Qt::Key_Escape)
            Fire(fOnClick);
        else
            QWidget::keyPressEvent(aEvent);
    }
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        if (rect().contains(aEvent->position().toPoint()))
            Fire(fOnClick);
    }

private:
    std::function<void(QPainter&)> fOnPaint;
    tNotifyEvent fOnClick;
};

} // namespace

tInfoLayerFrame* tInfoLayerFrame::Instance()
{
    return gInfoLayerFrame;
}

bool tInfoLayerFrame::IsShown()
{
    return gInfoLayerFrame && gInfoLayerFrame->IsVisible();
}

void tInfoLayerFrame::CreateShow(QWidget& aRootControl, tShowWindowAction aShowWindowAction, QWidget* aParent)
{
    if (!gInfoLayerFrame)
        gInfoLayerFrame = new tInfoLayerFrame(tMainForm::Instance());
    gInfoLayerFrame->fShowWindowAction = std::move(aShowWindowAction);
    gInfoLayerFrame->ShowOver(aRootControl, aParent);
}

tInfoLayerFrame::tInfoLayerFrame(QWidget* aParent)
    : QWidget(aParent)
    , fBackground(new tBackground(
          this, [this](QPainter& aPainter) { PaintLine(aPainter); }, [this] { HideInfoLayer(); }))
    , fRectanglePopup(new QWidget(fBackground))
    , fLabelPopup(CreateLabel(fRectanglePopup, {}, {15}, color::cText))
{
    setObjectName("InfoLayerFrame");
    hide();
    fBackground->hide();
    fRectanglePopup->setObjectName("Rectangle_Popup");
    fRectanglePopup->setStyleSheet("#Rectangle_Popup { background-color: rgba(0, 0, 0, 144); "
                                   "border: 2px solid #FFA500; border-radius: 2px; }");
    fRectanglePopup->setAttribute(Qt::WA_StyledBackground);
    fRectanglePopup->resize(200, 105);
    fRectanglePopup->hide();
    fLabelPopup->setObjectName("Label_Popup");
    fLabelPopup->setWordWrap(true);
    fLabelPopup->setContentsMargins(8, 8, 8, 8);
}

tInfoLayerFrame::~tInfoLayerFrame()
{
    if (fHost)
        fHost->removeEventFilter(this);
    fHelpTopicList.Clear();
    if (fBackground && fBackground->parent() != this)
        delete fBackground.data();
}

bool tInfoLayerFrame::IsVisible() const
{
    return fBackground && fBackground->isVisible();
}

void tInfoLayerFrame::ShowOver(QWidget& aRootControl, QWidget* aParent)
{
    fCloseOnResize = false;
    fRectanglePopup->hide();
    fPopupRing = -1;
    QWidget* lHost = aParent;
    if (!lHost)
        if (tMainForm* lWindow = tMainForm::Instance())
            lHost = lWindow->centralWidget();
    if (!lHost)
        lHost = aRootControl.window();
    if (fHost && fHost != lHost)
        fHost->removeEventFilter(this);
    fHost = lHost;
    fBackground->setParent(lHost);
    fBackground->setGeometry(lHost->rect());

    fBackground->setUpdatesEnabled(false);
    fHelpTopicList.Clear();
    // Circle centres are wanted in the layer's coordinates: from the origin of the root's parent.
    const QWidget* lRootParent = aRootControl.parentWidget();
    const QPointF lOrigin =
        lRootParent
            ? QPointF(lHost->mapFrom(lRootParent->window(), lRootParent->mapTo(lRootParent->window(), QPoint(0, 0))))
            : QPointF(lHost->mapFromGlobal(QPoint(0, 0)));
    fHelpTopicList.AddTopics(&aRootControl, lOrigin);
    for (std::size_t lIndex = 0; lIndex < fHelpTopicList.Items.size(); ++lIndex) {
        tShowHelpData& lItem = fHelpTopicList.Items[lIndex];
        const int lRing = static_cast<int>(lIndex);
        auto* lCircle = new tRing(fBackground, [this, lRing](bool aEnter) {
            if (aEnter)
                ShowHint(lRing);
            else
                HideHint();
        });
        lCircle->move((lItem.CircleCenter - QPointF(cRingSize / 2.0, cRingSize / 2.0)).toPoint());
        lCircle->show();
        lItem.Control = lCircle;
    }
    fBackground->show();
    fBackground->raise();
    fBackground->setUpdatesEnabled(true);
    // The screens underneath must not take keys meanwhile.
    fBackground->setFocus();
    lHost->installEventFilter(this);
    fCloseOnResize = true;
    ShowWindowAction(tWindowShowing::wsHelpOverlay, true);
}

void tInfoLayerFrame::HideInfoLayer()
{
    if (fHost)
        fHost->removeEventFilter(this);
    if (!fBackground)
        return;
    fBackground->hide();
    fBackground->setParent(this);
    fRectanglePopup->hide();
    fPopupRing = -1;
    fHelpTopicList.Clear();
    ShowWindowAction(tWindowShowing::wsHelpOverlay, false);
}

void tInfoLayerFrame::ShowWindowAction(tWindowShowing aWindow, bool aShow)
{
    if (Check(static_cast<bool>(fShowWindowAction),
              "_WARNINTERNAL_tInfoLayerFrame.ShowWindowAction: ShowWindowAction not assigned"))
        fShowWindowAction(aWindow, aShow, tWindowShowingAction::wsaNone, {});
}

bool tInfoLayerFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fHost && aEvent->type() == QEvent::Resize && fCloseOnResize && IsVisible())
        HideInfoLayer();
    return QWidget::eventFilter(aWatched, aEvent);
}

void tInfoLayerFrame::ShowHint(int aIndex)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(fHelpTopicList.Items.size()))
        return;
    const tShowHelpData& lItem = fHelpTopicList.Items[static_cast<std::size_t>(aIndex)];
    const QString lText = lItem.HelpTopicData.GetHelpHintStr();
    const int lWidth = lText.size() <= 200 ? 200 : 300;
    const QMargins lMargins = fLabelPopup->contentsMargins();
    QTextDocument lDocument;
    lDocument.setDefaultFont(fLabelPopup->font());
    lDocument.setDocumentMargin(0);
    lDocument.setPlainText(lText);
    lDocument.setTextWidth(lWidth - lMargins.left() - lMargins.right());
    const int lHeight = qCeil(lDocument.size().height()) + 20;
    fRectanglePopup->resize(lWidth, lHeight);
    fLabelPopup->setGeometry(fRectanglePopup->rect());
    fLabelPopup->setText(lText);

    const QPointF lCentre = lItem.CircleCenter;
    fPopupDirection = tHelpTopics::GetPopUpDirection(lCentre, fBackground->size(), lHeight + 50);
    const QPoint lSigns = tHelpTopics::GetDirectionSigns(fPopupDirection);
    QPointF lTopLeft = lCentre;
    switch (fPopupDirection) {
    case Qt::TopLeftCorner: lTopLeft -= QPointF(lWidth, lHeight); break;
    case Qt::TopRightCorner: lTopLeft -= QPointF(0, lHeight); break;
    case Qt::BottomLeftCorner: lTopLeft -= QPointF(lWidth, 0); break;
    case Qt::BottomRightCorner: break;
    }
    lTopLeft += QPointF((lItem.HelpTopicData.PopUpOffsetX * 40 + 50) * lSigns.x(), 50 * lSigns.y());
    fRectanglePopup->move(lTopLeft.toPoint());
    fPopupRing = aIndex;
    fRectanglePopup->raise();
    fRectanglePopup->show();
    fBackground->update();
}

void tInfoLayerFrame::HideHint()
{
    fRectanglePopup->hide();
    fPopupRing = -1;
    fBackground->update();
}

void tInfoLayerFrame::PaintLine(QPainter& aPainter) const
{
    if (!fRectanglePopup->isVisible() || fPopupRing < 0 || fPopupRing >= static_cast<int>(fHelpTopicList.Items.size()))
        return;
    const QRectF lBox = fRectanglePopup->geometry();
    QPointF lCorner;
    switch (fPopupDirection) {
    case Qt::TopLeftCorner: lCorner = lBox.bottomRight(); break;
    case Qt::TopRightCorner: lCorner = lBox.bottomLeft(); break;
    case Qt::BottomLeftCorner: lCorner = lBox.topRight(); break;
    case Qt::BottomRightCorner: lCorner = lBox.topLeft(); break;
    }
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setPen(QPen(QColor::fromRgba(cOrange), 2));
    aPainter.drawLine(fHelpTopicList.Items[static_cast<std::size_t>(fPopupRing)].CircleCenter, lCorner);
}

} // namespace velkora
