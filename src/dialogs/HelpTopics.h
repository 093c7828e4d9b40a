#pragma once

#include "foundation/help/HelpTopic.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velkora {

/// Gives controls their hints for the help overlay. A control keeps them itself, in the stored form of
/// `tHelpTopicData`, unless it is an `iMultiHelpTopic`.
struct tHelpTopics {
    static void Add(QWidget* aControl, int aProgStringID, int aOffsetX = 0, int aOffsetY = 0,
                    tReferencePoint aReferencePoint = rpsCenter);
    /// A blank text adds nothing.
    static void Add(QWidget* aControl, const QString& aHintText, int aOffsetX = 0, int aOffsetY = 0,
                    tReferencePoint aReferencePoint = rpsCenter);
    /// The offset is from the centre, in fractions of the control's size.
    static void AddRelative(QWidget* aControl, int aProgStringID, QPointF aOffset, int aPopUpOffsetX = 0);
    static void Add(QWidget* aControl, const tHelpTopicData& aTopicData);

    /// These change the control's first topic, if it has one.
    static void ModifyPosition(QWidget* aControl, QPointF aRelativeOffset);
    static void ModifyPosition(QWidget* aControl, int aOffsetX, int aOffsetY, tReferencePoint aReferencePoint);
    static void ModifyStringID(QWidget* aControl, int aNewStringID);
    static void Clear(QWidget* aControl);

    /// Without those whose text is empty.
    static tHelpTopicDataArray TopicsOf(const QWidget* aControl);

    using tAddTopicProc = std::function<void(const tHelpTopicData&, QPointF aCircleCenter)>;
    /// Reports the topics of all controls inside the parent, except hidden ones and those scrolled out of view.
    /// The point is the origin of the coordinates in which the parent has its position; for a window, its own origin.
    static void SearchTopicControls(const QWidget* aParent, QPointF aAbsoluteTopLeft, const tAddTopicProc& aAddTopic);

    /// The side of a circle on which its text has room.
    static Qt::Corner GetPopUpDirection(QPointF aCircleCenter, QSizeF aFrameSize, double aPopupHeight = 0);
    /// -1 for left or up, 1 for right or down.
    static QPoint GetDirectionSigns(Qt::Corner aCorner);
};

struct tShowHelpData {
    QPointF CircleCenter;
    tHelpTopicData HelpTopicData;
    /// What the overlay shows for the topic, if anything. The list destroys it.
    QPointer<QWidget> Control;
};

/// The circles of an open help overlay.
class tShowHelpList {
public:
    tShowHelpList() = default;
    ~tShowHelpList();
    Q_DISABLE_COPY_MOVE(tShowHelpList)

    void AddTopics(const QWidget* aRootControl, QPointF aAbsoluteTopLeft = {});
    /// From top to bottom.
    void Sort();
    void Clear();

    /// The nearest circle within reach of the point, or -1.
    int GetClickedIndex(QPointF aClickedPoint) const;
    /// The top of a text block that is centred in the first gap between circles with room for it, or else in the
    /// largest. The list must be sorted.
    double GetYposForText(double aTextHeight) const;

    std::vector<tShowHelpData> Items;
};

} // namespace velkora
