/*
 * Draws a ring of key sectors and lets a click check or uncheck them. `tRing` holds the geometry
 * and is built anew from the contents rectangle for painting and for each mouse position, so
 * drawing and hit testing agree. Mouse moves update the hovered sector; a press remembers it, and
 * a release on the same sector toggles it and fires `OnChanged`. Sectors are numbered clockwise
 * from the top, and `KeySignatureOf` and `Section` convert between that number and a signed key
 * signature.
 */
#include "controls/pickers/CircleOfFifths.h"

#include "controls/painting/Drawing.h"
#include "controls/theme/Colors.h"
#include "foundation/core/Numbers.h"
#include "glyphs/notation/StaffTruetype.h"

#include <QMouseEvent>
#include <QtMath>

#include <utility>

namespace velkora {
namespace {

constexpr int cSectionCount = tCtrlCircleOfFifths::cSectionCount;
constexpr double cSectionAngle = 360.0 / cSectionCount;
constexpr double cLabelSize = 10;
constexpr QRgb cCircleColor = 0xFF808080;

constexpr int cStaffGap = 4;
/// In staff gaps below the top line, in the order of a key signature.
constexpr double cSharpPositions[] = {0, 1.5, -0.5, 1, 2.5, 0.5};
// Six entries suffice in each table, because `KeySignatureOf` stays within -6 to 5.
constexpr double cFlatPositions[] = {2, 0.5, 2.5, 1, 3, 1.5};

/// The geometry of the ring. Angles are in degrees, clockwise from the top.
struct tRing {
    explicit tRing(const QRectF& aBounds)
        : Center(aBounds.center())
        , Outer(std::min(aBounds.width(), aBounds.height()) / 2)
        , Inner(Outer / 3)
        , Middle((Inner + Outer) / 2)
    {
    }

    // The cosine is negated because y grows downwards: 0 degrees gives the point above the centre,
    // 90 degrees the one to its right.
    QPointF At(double aAngle, double aRadius) const
    {
        return Center + aRadius * QPointF(std::sin(qDegreesToRadians(aAngle)), -std::cos(qDegreesToRadians(aAngle)));
    }

    std::optional<int> SectionAt(QPointF aPoint) const
    {
        const QPointF lRay = aPoint - Center;
        if (!InRange(std::hypot(lRay.x(), lRay.y()), Inner, Outer))
            return std::nullopt;
        // Sectors are centred on multiples of their angle, so rounding finds the nearest. A point
        // straight to the left has -90 degrees, which gives -3 and wraps to sector 9.
        return Mod(Round(qRadiansToDegrees(std::atan2(lRay.x(), -lRay.y())) / cSectionAngle), cSectionCount);
    }

    /// Both straight sides stand one unit inside the sector, which leaves a gap between neighbours.
    QPainterPath SectionOutline(int aSection) const
    {
        // Takes off the angle that one unit spans at the given radius, which is larger near the
        // centre: about 2.9 of the 15 degrees at radius 20, but only 1 at radius 60.
        const auto lHalfAngle = [](double aRadius) {
            return cSectionAngle / 2 - qRadiansToDegrees(std::atan2(1, aRadius));
        };
        const double lAngle = aSection * cSectionAngle;
        // `arcTo` adds the first straight side itself, as a line from this point to the start of
        // the arc. Closing the path makes the inner edge a straight line, not an arc.
        QPainterPath lPath(At(lAngle - lHalfAngle(Inner), Inner));
        // Qt counts from three o'clock, counter-clockwise.
        lPath.arcTo({Center - QPointF(Outer, Outer), Center + QPointF(Outer, Outer)}, 90 - lAngle + lHalfAngle(Outer),
                    -2 * lHalfAngle(Outer));
        lPath.lineTo(At(lAngle + lHalfAngle(Inner), Inner));
        lPath.closeSubpath();
        return lPath;
    }

    // The declaration order is the order of initialization: `Inner` needs `Outer`, and `Middle`
    // needs both.
    QPointF Center;
    double Outer;
    double Inner;
    double Middle;
};

struct tSectionColors {
    QRgb Fill;
    QRgb Label;
};

tSectionColors SectionColors(bool aIsChecked)
{
    // The unchecked fill is translucent, with an alpha of 0x32, so the background shows through.
    return aIsChecked ? tSectionColors{0xFFD5AC42, 0xFFFFFFFF} : tSectionColors{0x32366252, 0xFFC0C0C0};
}

int KeySignatureOf(int aSection)
{
    // Sectors 0 to 5 are sharps and the rest flats: 6 becomes -6 and 11 becomes -1. The bottom
    // sector is therefore drawn with six flats.
    return aSection < cSectionCount / 2 ? aSection : aSection - cSectionCount;
}

void DrawKeySignature(QPainter& aPainter, tStaffTruetype& aRenderer, QPointF aCenter, int aKeySignature)
{
    aRenderer.SetLineheight(cStaffGap);
    // The staff is 8 gaps wide and 4 high, centred on the point. The extra half puts thin lines on
    // pixel centres.
    const double lLeft = Round(aCenter.x()) - 4 * cStaffGap + 0.5;
    const double lTop = Round(aCenter.y()) - 2 * cStaffGap + 0.5;
    for (int lLine = 0; lLine < 5; ++lLine)
        aPainter.drawLine(QLineF(0, 0, 8 * cStaffGap, 0).translated(lLeft, lTop + lLine * cStaffGap));
    // Three gaps below the top is the second line from the bottom, the G that this clef marks.
    aRenderer.DrawClef(aPainter, Round(lLeft + 1.5 * cStaffGap), Round(lTop + 3 * cStaffGap), tClefType::ctG);

    const int lCount = std::abs(aKeySignature);
    const auto& lPositions = aKeySignature > 0 ? cSharpPositions : cFlatPositions;
    // Each further sign moves the start one unit left, so that long signatures stay on the staff.
    // One sign starts at 1 right of the centre; six run from -4 to 16, where the staff ends.
    const double lFirstX = aCenter.x() + 0.5 * cStaffGap - lCount;
    for (int lSign = 0; lSign < lCount; ++lSign)
        aRenderer.DrawAccidental(aPainter, lFirstX + lSign * cStaffGap, lTop + lPositions[lSign] * cStaffGap,
                                 aKeySignature > 0 ? cSharp : cFlat);
}

void DrawSection(QPainter& aPainter, const tRing& aRing, int aSection, const tKeySection& aKey, tSectionColors aColors)
{
    const double lAngle = aSection * cSectionAngle;
    aPainter.fillPath(aRing.SectionOutline(aSection), QColor::fromRgba(aColors.Fill));

    // The shares run from the inner to the middle circle. With radii of 20 and 40, the major name
    // sits at 35 and the minor at 25.
    for (const auto& [lText, lShare] : {std::pair(aKey.TextMajor, 0.75), std::pair(aKey.TextMinor, 0.25)}) {
        // Only the centre of the box counts, since the text is centred in it and never clipped.
        QRectF lBox(0, 0, 60, 40);
        lBox.moveCenter(aRing.At(lAngle, std::lerp(aRing.Inner, aRing.Middle, lShare)));
        DrawText(aPainter, lBox, lText, {cLabelSize}, aColors.Label);
    }

    if (gStaffTrueType) {
        SetInk(aPainter, aColors.Label);
        DrawKeySignature(aPainter, *gStaffTrueType, aRing.At(lAngle, (aRing.Middle + aRing.Outer) / 2),
                         KeySignatureOf(aSection));
    }
}

} // namespace

tCtrlCircleOfFifths::tCtrlCircleOfFifths(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fKeySections{{{"C", "am"},
                    {"G", "em"},
                    {"D", "bm"},
                    {"A", "f#m"},
                    {"E", "c#m"},
                    {"B", "g#m"},
                    {"Gb", "ebm"},
                    {"Db", "Bbm"},
                    {"Ab", "fm"},
                    {"Eb", "cm"},
                    {"Bb", "gm"},
                    {"F", "dm"}}}
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

tKeySection& tCtrlCircleOfFifths::Section(int aKeySignature)
{
    // Wrapping lets 6 and -6 reach the same sector, and -1 reach sector 11.
    return fKeySections.at(Mod(aKeySignature, cSectionCount));
}

const tKeySection& tCtrlCircleOfFifths::Section(int aKeySignature) const
{
    return fKeySections.at(Mod(aKeySignature, cSectionCount));
}

void tCtrlCircleOfFifths::SetKeySignatureTextMajor(int aKeySignature, const QString& aValue)
{
    Change(Section(aKeySignature).TextMajor, aValue);
}

void tCtrlCircleOfFifths::SetKeySignatureTextMinor(int aKeySignature, const QString& aValue)
{
    Change(Section(aKeySignature).TextMinor, aValue);
}

void tCtrlCircleOfFifths::mouseMoveEvent(QMouseEvent* aEvent)
{
    Change(fHoverSection, tRing(contentsRect()).SectionAt(aEvent->position()));
}

void tCtrlCircleOfFifths::mousePressEvent(QMouseEvent* aEvent)
{
    // A touch presses without having moved there first.
    mouseMoveEvent(aEvent);
    fMouseDownSection = fHoverSection;
}

void tCtrlCircleOfFifths::mouseReleaseEvent(QMouseEvent* aEvent)
{
    mouseMoveEvent(aEvent);
    // The press is forgotten whether or not the click counts. Releasing outside the ring leaves no
    // hovered sector, so it toggles nothing.
    const std::optional<int> lPressed = std::exchange(fMouseDownSection, std::nullopt);
    if (!lPressed || lPressed != fHoverSection)
        return;
    const int lKeySignature = KeySignatureOf(*lPressed);
    SetKeySignatures(lKeySignature, !GetKeySignatures(lKeySignature));
    Fire(OnChanged);
}

void tCtrlCircleOfFifths::leaveEvent(QEvent*)
{
    Change(fHoverSection, std::nullopt);
}

void tCtrlCircleOfFifths::InternalPaint(QPainter& aPainter)
{
    const tRing lRing(contentsRect());
    if (!isEnabled())
        aPainter.setOpacity(color::cDisabledOpacity);
    for (int lSection = 0; lSection < cSectionCount; ++lSection) {
        const tKeySection& lKey = fKeySections.at(lSection);
        DrawSection(aPainter, lRing, lSection, lKey, SectionColors(lKey.Checked));
    }

    // The circles are drawn after the sectors so that the fills do not cover them; the hover
    // outline comes last, on top of both.
    aPainter.setBrush(Qt::NoBrush);
    aPainter.setPen(QColor::fromRgba(cCircleColor));
    // Half a line width in, so that the widget's edge does not cut the outer circle.
    for (const double lRadius : {lRing.Inner, lRing.Middle, lRing.Outer - 0.5})
        aPainter.drawEllipse(lRing.Center, lRadius, lRadius);

    if (fHoverSection && isEnabled())
        aPainter.strokePath(lRing.SectionOutline(*fHoverSection), FlatPen(Qt::white, 2));
}

} // namespace velkora
