/*
 * Keeps help topics on a control as one dynamic property, a joined list of hint strings, and
 * gathers them from a widget tree as circles in absolute coordinates. SearchTopicControls walks
 * down the tree and hands each topic that shows to a callback, through which tShowHelpList fills
 * its items. The list then finds the circle under a click and a height for a text between circles.
 * That height comes from gaps between neighbouring items, so Sort has to run after AddTopics and
 * before GetYposForText.
 */
#include "dialogs/HelpTopics.h"

#include "foundation/core/Numbers.h"

#include <QImage>

namespace velkora {
namespace {

constexpr const char* cTopicsProperty = "helpTopics";
constexpr QChar cSeparator = u'|';

constexpr double cCircleReach = 24;
constexpr double cTextTopWithoutGaps = 20;
// Fractions of the frame: text pops up below a circle near the top, and to the left of one near the right edge.
constexpr double cTopZone = 0.3;
constexpr double cRightZone = 0.7;

QStringList StoredTopics(const QWidget* aControl)
{
    return aControl->property(cTopicsProperty).toString().split(cSeparator, Qt::SkipEmptyParts);
}

void StoreTopics(QWidget* aControl, const QStringList& aTopics)
{
    aControl->setProperty(cTopicsProperty, aTopics.join(cSeparator));
}

// Changes only the topic that was added first; later ones are written back as they were. value(0)
// yields an empty string for a control without topics, where indexing would read past the list.
void ModifyFirstTopic(QWidget* aControl, const std::function<void(tHelpTopicData&)>& aModify)
{
    QStringList lTopics = StoredTopics(aControl);
    if (auto lTopic = tHelpTopicData::FromHintString(lTopics.value(0))) {
        aModify(*lTopic);
        lTopics.front() = lTopic->ToHintString();
        StoreTopics(aControl, lTopics);
    }
}

QPoint InRelativeUnits(QPointF aFraction)
{
    return {Round(aFraction.x() * cRelativeHelpUnits), Round(aFraction.y() * cRelativeHelpUnits)};
}

/// The heights between which a parent and all its ancestors let a child show.
struct tVisibleBand {
    double Top;
    double Bottom;
};

/// Whether a widget drawn fully opaque at a point of its own, with what it holds, hides what lies beneath it there.
bool IsOpaqueAt(const QWidget& aWidget, QPoint aPoint)
{
    // Only the widget's own drawing tells: a fill, a style sheet's rounded panel or a picture alike. Drawn without
    // the window's background, which a widget drawn alone would otherwise get.
    QImage lPixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Starting from transparent, the alpha reaches 255 only
    // if the drawing itself covers the point; a half-transparent dimming stays well below.
    lPixel.fill(Qt::transparent);
    const_cast<QWidget&>(aWidget).render(&lPixel, {}, QRegion(QRect(aPoint, QSize(1, 1))), QWidget::DrawChildren);
    return lPixel.pixelColor(0, 0).alpha() == 255;
}

/// Whether something laid over a control in its window, such as a panel on the screen, hides a point of it (given
/// in the control's parent). A dimming that lets the control show through hides nothing.
bool IsHiddenBeneath(const QWidget& aControl, QPointF aPoint)
{
    // At the start of each round the point is in the coordinates of lParent, the same as the
    // geometry of the siblings it is tested against.
    QPoint lPoint = aPoint.toPoint();
    for (const QWidget* lBeneath = &aControl; const QWidget* lParent = lBeneath->parentWidget(); lBeneath = lParent) {
        // A parent's children stand in the order they are stacked, the top one last.
        const QObjectList& lSiblings = lParent->children();
        for (auto lAt = lSiblings.indexOf(lBeneath) + 1; lAt < lSiblings.size(); ++lAt) {
            const auto* lOver = qobject_cast<const QWidget*>(lSiblings[lAt]);
            // The cheap tests come first, since IsOpaqueAt has to draw the widget.
            if (lOver && !lOver->isWindow() && lOver->isVisibleTo(lParent) && lOver->geometry().contains(lPoint)
                && IsOpaqueAt(*lOver, lPoint - lOver->pos()))
                return true;
        }
        if (lParent->isWindow())
            break;
        // Takes the point one level up for the next round: (5, 10) in a parent placed at (100, 50)
        // becomes (105, 60).
        lPoint = lParent->mapToParent(lPoint);
    }
    return false;
}

// aOrigin is the absolute top left of aParent, and child geometry is shifted by it. Subtracting it
// again from a circle's centre gives the parent's coordinates that IsHiddenBeneath expects.
void SearchChildren(const QWidget* aParent, QPointF aOrigin, tVisibleBand aBand,
                    const tHelpTopics::tAddTopicProc& aAddTopic)
{
    // The band can only narrow on the way down: within 0 to 600, a parent at 500 with a height of
    // 300 leaves 500 to 600.
    aBand = {std::max(aBand.Top, aOrigin.y()), std::min(aBand.Bottom, aOrigin.y() + aParent->height())};
    for (const QWidget* lChild : aParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (lChild->isWindow() || !lChild->isVisibleTo(aParent))
            continue;
        const QRectF lBounds = QRectF(lChild->geometry()).translated(aOrigin);
        if (InRange(lBounds.center().y(), aBand.Top, aBand.Bottom))
            for (const tHelpTopicData& lTopic : tHelpTopics::TopicsOf(lChild))
                if (const QPointF lCentre = lTopic.CircleCenter(lBounds); !IsHiddenBeneath(*lChild, lCentre - aOrigin))
                    aAddTopic(lTopic, lCentre);
        // Runs even if the child's own centre lies outside the band. Scrolled content from -1000
        // to 2000 in a view from 0 to 400 has its centre at 500, yet some of its children show.
        SearchChildren(lChild, lBounds.topLeft(), aBand, aAddTopic);
    }
}

} // namespace

void tHelpTopics::Add(QWidget* aControl, int aProgStringID, int aOffsetX, int aOffsetY, tReferencePoint aReferencePoint)
{
    Add(aControl, tHelpTopicData{aProgStringID, {}, aOffsetX, aOffsetY, aReferencePoint});
}

void tHelpTopics::Add(QWidget* aControl, const QString& aHintText, int aOffsetX, int aOffsetY,
                      tReferencePoint aReferencePoint)
{
    // A blank text adds no topic.
    if (!aHintText.trimmed().isEmpty())
        Add(aControl, tHelpTopicData{0, aHintText, aOffsetX, aOffsetY, aReferencePoint});
}

void tHelpTopics::AddRelative(QWidget* aControl, int aProgStringID, QPointF aOffset, int aPopUpOffsetX)
{
    tHelpTopicData lTopic;
    lTopic.SetData(aProgStringID, InRelativeUnits(aOffset), rpsIsRelative, aPopUpOffsetX);
    Add(aControl, lTopic);
}

void tHelpTopics::Add(QWidget* aControl, const tHelpTopicData& aTopicData)
{
    StoreTopics(aControl, StoredTopics(aControl) << aTopicData.ToHintString());
}

void tHelpTopics::ModifyPosition(QWidget* aControl, QPointF aRelativeOffset)
{
    const QPoint lOffset = InRelativeUnits(aRelativeOffset);
    ModifyPosition(aControl, lOffset.x(), lOffset.y(), rpsIsRelative);
}

void tHelpTopics::ModifyPosition(QWidget* aControl, int aOffsetX, int aOffsetY, tReferencePoint aReferencePoint)
{
    ModifyFirstTopic(aControl, [&](tHelpTopicData& aTopic) {
        aTopic.SetData(aTopic.ProgStringID, aOffsetX, aOffsetY, aReferencePoint);
    });
}

void tHelpTopics::ModifyStringID(QWidget* aControl, int aNewStringID)
{
    ModifyFirstTopic(aControl, [&](tHelpTopicData& aTopic) { aTopic.ProgStringID = aNewStringID; });
}

void tHelpTopics::Clear(QWidget* aControl)
{
    // The empty list is stored as an empty string, which StoredTopics splits into no topics at
    // all.
    StoreTopics(aControl, {});
}

tHelpTopicDataArray tHelpTopics::TopicsOf(const QWidget* aControl)
{
    tHelpTopicDataArray lTopics;
    // A control that implements iMultiHelpTopic answers for itself, and topics stored on it by Add
    // are then not looked at.
    if (const auto* lMultiTopic = dynamic_cast<const iMultiHelpTopic*>(aControl)) {
        lTopics = lMultiTopic->GetHelpTopics();
    } else {
        for (const QString& lStored : StoredTopics(aControl))
            if (const auto lTopic = tHelpTopicData::FromHintString(lStored))
                lTopics.push_back(*lTopic);
    }
    // Drops topics from either source that have no text to show, so no circle appears for them.
    std::erase_if(lTopics, [](const tHelpTopicData& aTopic) { return aTopic.GetHelpHintStr().isEmpty(); });
    return lTopics;
}

void tHelpTopics::SearchTopicControls(const QWidget* aParent, QPointF aAbsoluteTopLeft, const tAddTopicProc& aAddTopic)
{
    // The position of a window is its place on the desktop and is left out, so aAbsoluteTopLeft is
    // then the window's own corner. For another widget it is the corner of its parent. Topics of
    // aParent itself are not reported, only those of its descendants.
    const QPointF lOrigin = aAbsoluteTopLeft + (aParent->isWindow() ? QPoint() : aParent->pos());
    SearchChildren(aParent, lOrigin, {lOrigin.y(), lOrigin.y() + aParent->height()}, aAddTopic);
}

Qt::Corner tHelpTopics::GetPopUpDirection(QPointF aCircleCenter, QSizeF aFrameSize, double aPopupHeight)
{
    // A text also goes below where the room above is too small for it. In a frame of 1000 by 800,
    // a circle at (750, 300) is under the top zone, which ends at 240, but a popup 320 high does
    // not fit above, so the answer is the bottom left corner.
    const bool lBelow = aCircleCenter.y() < cTopZone * aFrameSize.height() || aCircleCenter.y() <= aPopupHeight;
    const bool lLeft = aCircleCenter.x() >= cRightZone * aFrameSize.width();
    if (lBelow)
        return lLeft ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
    return lLeft ? Qt::TopLeftCorner : Qt::TopRightCorner;
}

QPoint tHelpTopics::GetDirectionSigns(Qt::Corner aCorner)
{
    const bool lLeft = aCorner == Qt::TopLeftCorner || aCorner == Qt::BottomLeftCorner;
    const bool lUp = aCorner == Qt::TopLeftCorner || aCorner == Qt::TopRightCorner;
    // Heights grow downwards, so up is -1: the top left corner gives (-1, -1), the bottom right
    // one (1, 1).
    return {lLeft ? -1 : 1, lUp ? -1 : 1};
}

tShowHelpList::~tShowHelpList()
{
    Clear();
}

void tShowHelpList::AddTopics(const QWidget* aRootControl, QPointF aAbsoluteTopLeft)
{
    tHelpTopics::SearchTopicControls(aRootControl, aAbsoluteTopLeft, [this](const auto& aTopic, QPointF aCenter) {
        Items.push_back({aCenter, aTopic});
    });
}

void tShowHelpList::Sort()
{
    // Circles at the same height keep the order in which they were found.
    std::ranges::stable_sort(Items, {}, [](const tShowHelpData& aItem) { return aItem.CircleCenter.y(); });
}

void tShowHelpList::Clear()
{
    // The overlay may be closing from a click on one of these controls.
    for (const tShowHelpData& lItem : std::exchange(Items, {})) {
        if (lItem.Control) {
            lItem.Control->hide();
            lItem.Control->deleteLater();
        }
    }
}

int tShowHelpList::GetClickedIndex(QPointF aClickedPoint) const
{
    const auto lDistance = [&](const tShowHelpData& aItem) {
        return QLineF(aClickedPoint, aItem.CircleCenter).length();
    };
    const auto lNearest = std::ranges::min_element(Items, {}, lDistance);
    // The end test must come first, as an empty list has no nearest item to measure. A click at a
    // distance of exactly cCircleReach misses.
    const bool lIsHit = lNearest != Items.end() && lDistance(*lNearest) < cCircleReach;
    return lIsHit ? static_cast<int>(lNearest - Items.begin()) : -1;
}

double tShowHelpList::GetYposForText(double aTextHeight) const
{
    double lTextTop = cTextTopWithoutGaps;
    double lLargestGap = -1;
    // Stops at the first gap that holds the text with cCircleReach to spare. With a text 100 high
    // and circles at 50, 100, 300 and 600, the gap of 200 ends the search and the text starts at
    // 100 + (200 - 100) / 2 = 150; the gap of 300 is not tried. If none is that large, the text is
    // centred on the largest gap and may overlap circles. Fewer than two circles leave
    // cTextTopWithoutGaps.
    for (std::size_t lIndex = 1; lIndex < Items.size() && lLargestGap <= aTextHeight + cCircleReach; ++lIndex) {
        const double lUpper = Items[lIndex - 1].CircleCenter.y();
        if (const double lGap = Items[lIndex].CircleCenter.y() - lUpper; lGap > lLargestGap) {
            lLargestGap = lGap;
            lTextTop = lUpper + (lGap - aTextHeight) / 2;
        }
    }
    return lTextTop;
}

} // namespace velkora
