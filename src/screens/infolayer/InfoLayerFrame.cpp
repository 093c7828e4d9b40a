/*
 * Lays a darkened layer with orange rings over a host widget and shows a hint box, joined to its
 * ring by a line, while a ring has the pointer or the keyboard. CreateShow reuses one frame
 * object, which stays hidden itself and lends its layer to the host until HideInfoLayer takes it
 * back. ShowOver collects the topics, sorts them and builds one ring per topic. From then on a
 * ring's place in the topic list is its identity: ShowHint, StepRing and PaintLine all index that
 * list, so it must not be reordered while the rings exist. A click, Escape or a resize of the host
 * ends the overlay.
 */
#include "screens/infolayer/InfoLayerFrame.h"

#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "screens/main/MainForm.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace velkora {
namespace {

// Turns null by itself when the frame is destroyed, for instance along with its parent, the main
// form. Instance can therefore return null, and the next CreateShow builds a new frame.
QPointer<tInfoLayerFrame> gInfoLayerFrame;

constexpr QRgb cOrange = 0xFFFFA500;
constexpr int cRingSize = 50;

/// A ring around a control that has a hint. The pointer over it or the keyboard on it shows the hint.
class tRing : public QWidget {
public:
    // The callback gets true on entering or gaining focus and false on leaving or losing it, so
    // pointer and keyboard take the same path to ShowHint and HideHint.
    tRing(QWidget* aParent, std::function<void(bool)> aOnHover)
        : QWidget(aParent)
        , fOnHover(std::move(aOnHover))
    {
        setObjectName("Circle_Popup");
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        resize(cRingSize, cRingSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The ring that has the keyboard is drawn bolder.
        const double lWidth = hasFocus() ? 4 : 2;
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(QPen(QColor::fromRgba(cOrange), lWidth));
        // The outline is inset by half the pen width, because a pen paints to both sides of its
        // path. At width 4 the inset is 2, and without it the widget's edge would clip the stroke.
        lPainter.drawEllipse(QRectF(rect()).adjusted(lWidth / 2, lWidth / 2, -lWidth / 2, -lWidth / 2));
    }
    void enterEvent(QEnterEvent*) override { fOnHover(true); }
    void leaveEvent(QEvent*) override { fOnHover(false); }
    void focusInEvent(QFocusEvent*) override
    {
        update();
        fOnHover(true);
    }
    void focusOutEvent(QFocusEvent*) override
    {
        update();
        fOnHover(false);
    }
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }

private:
    std::function<void(bool)> fOnHover;
};

/// The darkened layer: a click closes the overlay, and it draws the line from a ring to its hint. Tab, on it or on a
/// ring, goes to the next ring or the one before, never beyond the layer.
class tBackground : public QWidget {
public:
    tBackground(QWidget* aParent, std::function<void(QPainter&)> aOnPaint, tNotifyEvent aOnClick,
                std::function<void(bool)> aOnTab)
        : QWidget(aParent)
        , fOnPaint(std::move(aOnPaint))
        , fOnClick(std::move(aOnClick))
        , fOnTab(std::move(aOnTab))
    {
        setObjectName("Rectangle_Background");
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        // The alpha of 0x70, 112 of 255, lets the screen underneath show through. The fill comes
        // before the callback, or it would dim the line as well.
        lPainter.fillRect(rect(), QColor::fromRgba(0x70000000));
        fOnPaint(lPainter);
    }
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }
    // The rings ask their parent, this layer, as every widget does.
    bool focusNextPrevChild(bool aNext) override
    {
        fOnTab(aNext);
        // True tells Qt that Tab has been dealt with, even when there is no ring to step to, so
        // the focus does not wander to the screens underneath.
        return true;
    }
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        // A ring does not handle keys itself, so Qt passes its Escape on to this layer and the key
        // works from there too.
        if (aEvent->key() == Qt::Key_Escape)
            Fire(fOnClick);
        else
            QWidget::keyPressEvent(aEvent);
    }
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        // A press that is dragged off the layer before the release does not count as a click.
        if (rect().contains(aEvent->position().toPoint()))
            Fire(fOnClick);
    }

private:
    std::function<void(QPainter&)> fOnPaint;
    tNotifyEvent fOnClick;
    std::function<void(bool)> fOnTab;
};

/// Puts the topics in the order in which the screen reads: by rows from the top, each row from the left. Rings whose
/// centres lie within half a ring of the row's first share its row.
void SortInReadingOrder(tShowHelpList& aList)
{
    aList.Sort();
    std::vector<tShowHelpData>& lItems = aList.Items;
    for (auto lRow = lItems.begin(); lRow != lItems.end();) {
        // Only the row's first ring sets the limit, not each neighbour in turn. With centres at
        // heights 100, 120 and 126 the limit is 125: the first two share a row and the third
        // starts the next. The first ring never exceeds its own limit, so each pass moves on by at
        // least one item.
        const double lTop = lRow->CircleCenter.y();
        const auto lEnd = std::find_if(lRow, lItems.end(), [lTop](const tShowHelpData& aItem) {
            return aItem.CircleCenter.y() > lTop + cRingSize / 2.0;
        });
        std::stable_sort(lRow, lEnd, [](const tShowHelpData& aLeft, const tShowHelpData& aRight) {
            return aLeft.CircleCenter.x() < aRight.CircleCenter.x();
        });
        lRow = lEnd;
    }
}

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
    // Must be set before ShowOver, which ends by calling it.
    gInfoLayerFrame->fShowWindowAction = std::move(aShowWindowAction);
    gInfoLayerFrame->ShowOver(aRootControl, aParent);
}

tInfoLayerFrame::tInfoLayerFrame(QWidget* aParent)
    : QWidget(aParent)
    , fBackground(new tBackground(
          this, [this](QPainter& aPainter) { PaintLine(aPainter); }, [this] { HideInfoLayer(); },
          [this](bool aForward) { StepRing(aForward); }))
    , fRectanglePopup(new QWidget(fBackground))
    , fLabelPopup(CreateLabel(fRectanglePopup, {}, {15}, color::cText))
{
    setObjectName("InfoLayerFrame");
    hide();
    fBackground->hide();
    fRectanglePopup->setObjectName("Rectangle_Popup");
    // The name selector confines the border and background to the box. Without it, the label
    // inside would take them on as well.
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
    // While the overlay is open the layer belongs to the host, so Qt would not delete it with this
    // frame. It has to go here because its callbacks and those of its rings hold a pointer to the
    // frame.
    if (fBackground && fBackground->parent() != this)
        delete fBackground.data();
}

bool tInfoLayerFrame::IsVisible() const
{
    return fBackground && fBackground->isVisible();
}

void tInfoLayerFrame::ShowOver(QWidget& aRootControl, QWidget* aParent)
{
    // When the overlay is shown again while open, the filter from the last time may still be
    // installed. This keeps a resize of the host during the setup from closing it.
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
    // Changing the parent hides a widget in Qt, which is why the layer needs the explicit show
    // further down.
    fBackground->setParent(lHost);
    fBackground->setGeometry(lHost->rect());

    // Holds back painting until the rings are in place, so that no half-built layer appears.
    fBackground->setUpdatesEnabled(false);
    fHelpTopicList.Clear();
    // Circle centres are wanted in the layer's coordinates: from the origin of the root's parent.
    const QWidget* lRootParent = aRootControl.parentWidget();
    // Goes through the window that both share: a root parent at (300, 200) in the window and a
    // host at (0, 40) give the origin (300, 160). The host must lie within that window. A root
    // without a parent is placed in screen coordinates, hence the mapping from the global origin.
    const QPointF lOrigin =
        lRootParent
            ? QPointF(lHost->mapFrom(lRootParent->window(), lRootParent->mapTo(lRootParent->window(), QPoint(0, 0))))
            : QPointF(lHost->mapFromGlobal(QPoint(0, 0)));
    fHelpTopicList.AddTopics(&aRootControl, lOrigin);
    // Has to come before the rings are made, since each ring's callback keeps its index.
    SortInReadingOrder(fHelpTopicList);
    for (std::size_t lIndex = 0; lIndex < fHelpTopicList.Items.size(); ++lIndex) {
        tShowHelpData& lItem = fHelpTopicList.Items[lIndex];
        const int lRing = static_cast<int>(lIndex);
        auto* lCircle = new tRing(fBackground, [this, lRing](bool aEnter) {
            if (aEnter)
                ShowHint(lRing);
            else
                HideHint();
        });
        // Moves from centre to top left corner: a centre of (120, 80) puts the ring at (95, 55).
        lCircle->move((lItem.CircleCenter - QPointF(cRingSize / 2.0, cRingSize / 2.0)).toPoint());
        lCircle->show();
        // From here the item points to its ring, which is how StepRing finds the one with the
        // focus.
        lItem.Control = lCircle;
    }
    fBackground->show();
    fBackground->raise();
    fBackground->setUpdatesEnabled(true);
    // The screens underneath must not take keys meanwhile.
    if (QWidget* lFocus = QApplication::focusWidget(); lFocus && !fBackground->isAncestorOf(lFocus))
        fFocusBefore = lFocus;
    fBackground->setFocus();
    // Installing the filter again on the same host does not double it, as Qt first removes the
    // earlier entry.
    lHost->installEventFilter(this);
    fCloseOnResize = true;
    ShowWindowAction(tWindowShowing::wsHelpOverlay, true);
}

// Gives the focus back before hiding the layer, because Qt moves the focus by itself when the
// widget that has it is hidden. Focus that has meanwhile gone outside the layer is left alone.
void tInfoLayerFrame::HideInfoLayer()
{
    if (fHost)
        fHost->removeEventFilter(this);
    if (!fBackground)
        return;
    // The keyboard goes back where it was before the overlay showed.
    if (const QWidget* lFocus = QApplication::focusWidget();
        fFocusBefore && (!lFocus || lFocus == fBackground || fBackground->isAncestorOf(lFocus))
        && fFocusBefore->isVisible() && fFocusBefore->isEnabled())
        fFocusBefore->setFocus(Qt::OtherFocusReason);
    fFocusBefore = nullptr;
    fBackground->hide();
    // Back under the frame, the layer no longer depends on the life of the host and can be lent to
    // another one.
    fBackground->setParent(this);
    fRectanglePopup->hide();
    fPopupRing = -1;
    fHelpTopicList.Clear();
    ShowWindowAction(tWindowShowing::wsHelpOverlay, false);
}

// Called last in both showing and hiding, so the callback finds the overlay already in its new
// state.
void tInfoLayerFrame::ShowWindowAction(tWindowShowing aWindow, bool aShow)
{
    if (Check(static_cast<bool>(fShowWindowAction),
              "_WARNINTERNAL_tInfoLayerFrame.ShowWindowAction: ShowWindowAction not assigned"))
        fShowWindowAction(aWindow, aShow, tWindowShowingAction::wsaNone, {});
}

bool tInfoLayerFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The rings were placed for the old size of the host, so the overlay closes instead of moving
    // them. The event still goes on to the host.
    if (aWatched == fHost && aEvent->type() == QEvent::Resize && fCloseOnResize && IsVisible())
        HideInfoLayer();
    return QWidget::eventFilter(aWatched, aEvent);
}

// Measures the text, sizes the box to it and places the box diagonally off the ring. An index
// outside the topic list is ignored.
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
    // The text wraps at the width the label really has: 200 less two margins of 8 leaves 184. The
    // document's own margin is set to zero above, or it would narrow the lines further.
    lDocument.setTextWidth(lWidth - lMargins.left() - lMargins.right());
    // Of the 20 extra, 16 are the label's top and bottom margins and 4 are spare: text 60 high
    // gives a box of 80.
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
    // The switch has put one corner of the box on the centre, and this pushes it away by 50 each
    // way, plus 40 sideways per unit of PopUpOffsetX. For a centre of (400, 300), a 200 by 80 box
    // to the top left, signs of -1 and no offset, the box lands at (150, 170).
    lTopLeft += QPointF((lItem.HelpTopicData.PopUpOffsetX * 40 + 50) * lSigns.x(), 50 * lSigns.y());
    fRectanglePopup->move(lTopLeft.toPoint());
    fPopupRing = aIndex;
    fRectanglePopup->raise();
    fRectanglePopup->show();
    // The line is painted by the layer, not by the box, so the layer must be repainted when the
    // box moves.
    fBackground->update();
}

void tInfoLayerFrame::StepRing(bool aForward)
{
    const auto lCount = static_cast<int>(fHelpTopicList.Items.size());
    if (lCount == 0)
        return;
    const QWidget* lFocus = QApplication::focusWidget();
    const auto lAt = std::ranges::find(fHelpTopicList.Items, lFocus, [](const tShowHelpData& aItem) {
        return static_cast<const QWidget*>(aItem.Control);
    });
    // With the focus on no ring, as just after opening, Tab starts at the first ring and Backtab
    // at the last.
    int lNext = aForward ? 0 : lCount - 1;
    // Going back adds the count less one, which keeps the sum from turning negative. With five
    // rings, 4 forward gives 5 % 5 = 0, and 0 backward gives 4 % 5 = 4.
    if (lAt != fHelpTopicList.Items.end())
        lNext = (static_cast<int>(lAt - fHelpTopicList.Items.begin()) + (aForward ? 1 : lCount - 1)) % lCount;
    // The focus change itself swaps the hints: the old ring hides its hint, then the new one shows
    // its own.
    if (QWidget* lRing = fHelpTopicList.Items[static_cast<std::size_t>(lNext)].Control)
        lRing->setFocus(aForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
    // The line ends at the corner nearest the ring, which is opposite to the direction: a box to
    // the top left is met at its bottom right.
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
