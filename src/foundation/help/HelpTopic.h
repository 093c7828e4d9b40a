#pragma once

#include <QPoint>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velkora {

/// The point of a control from which a help circle's offset counts. `rpsIsRelative` counts from the centre, in
/// `cRelativeHelpUnits` of the control's size; the others count in pixels.
enum class tReferencePoint : std::uint8_t { rpsCenter, rpsCenterLeft, rpsTopLeft, rpsTopRight, rpsIsRelative };
using enum tReferencePoint;

constexpr int cRelativeHelpUnits = 200;

/// One hint of the help overlay: its text, and where its circle goes. "dialogs/HelpTopics.h" gives it to a control.
struct tHelpTopicData {
    int ProgStringID = 0;
    /// Takes the place of the text id.
    QString FullHelpText;
    int PositionOffsetX = 0;
    int PositionOffsetY = 0;
    tReferencePoint ReferencePoint = rpsCenter;
    /// A flag: only 0 or 1 is stored.
    int PopUpOffsetX = 0;

    /// These leave the full text alone.
    void SetData(int aProgStringID, int aPosOffsetX, int aPosOffsetY, tReferencePoint aReferencePoint,
                 int aPopUpOffsetX = 0);
    void SetData(int aProgStringID, QPoint aOffset, tReferencePoint aReferencePoint, int aPopUpOffsetX = 0);

    QString GetHelpHintStr() const;
    /// The centre of the circle for a control with these bounds.
    QPointF CircleCenter(const QRectF& aBounds) const;

    /// The stored form, which holds no "|". It keeps pixel offsets in steps of 5, and a full text as plain text of at
    /// most 300 characters.
    QString ToHintString() const;
    static std::optional<tHelpTopicData> FromHintString(const QString& aHintString);
    QString AsDebugString() const;

    bool operator==(const tHelpTopicData&) const = default;
};

using tHelpTopicDataArray = std::vector<tHelpTopicData>;

/// For a control that draws several things to explain, and says where they are when the overlay opens.
class iMultiHelpTopic {
public:
    virtual tHelpTopicDataArray GetHelpTopics() const = 0;

protected:
    ~iMultiHelpTopic() = default;
};

} // namespace velkora
