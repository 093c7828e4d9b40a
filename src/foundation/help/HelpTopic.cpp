/*
 * Describes one help hint and converts it to and from a short string: a dollar sign, a packed
 * number in hexadecimal and, after a semicolon, the full text if there is one. `ToHintString` and
 * `FromHintString` share the field constants and `StepOf`, so changing either alters the meaning
 * of strings already stored. `CircleCenter` turns the offsets into a position within a control's
 * bounds.
 */
#include "foundation/help/HelpTopic.h"

#include "foundation/core/Enums.h"
#include "foundation/texts/Html.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

constexpr int cPixelStep = 5;
constexpr int cLongestText = 300;
constexpr QChar cIdeographicFullStop(0x3002);
constexpr int cHexadecimal = 16;

/// A run of bits in the packed topic.
struct tField {
    int Shift;
    int Width;

    constexpr int Highest() const { return (1 << Width) - 1; }
    // Keeps the low bits only, so that a value cannot spill into the neighbouring field. A text id
    // must therefore lie within 0 to 8191.
    constexpr std::uint64_t Pack(int aValue) const { return std::uint64_t(aValue & Highest()) << Shift; }
    constexpr int Unpack(std::uint64_t aPacked) const { return static_cast<int>(aPacked >> Shift & Highest()); }
};

// An offset as a sign and a number of steps. The division rounds towards zero and the count stops
// at the field's highest value: with a step of 5, -17 becomes 3 negative steps and comes back as
// -15, and 8 bits reach as far as 1275 pixels.
struct tOffsetField {
    tField IsNegative;
    tField Steps;

    std::uint64_t Pack(int aOffset, int aStep) const
    {
        return IsNegative.Pack(aOffset < 0) | Steps.Pack(std::min(std::abs(aOffset / aStep), Steps.Highest()));
    }
    int Unpack(std::uint64_t aPacked, int aStep) const
    {
        return Steps.Unpack(aPacked) * (IsNegative.Unpack(aPacked) ? -aStep : aStep);
    }
};

// The fields lie side by side without overlapping and take bits 0 to 34, which is why the packed
// value needs 64 bits.
constexpr tField cTextID{0, 13};
constexpr tOffsetField cOffsetX{{13, 1}, {14, 8}};
constexpr tOffsetField cOffsetY{{22, 1}, {23, 8}};
constexpr tField cReference{31, 3};
constexpr tField cPopUpOffset{34, 1};

// Relative offsets are kept unit by unit, pixel offsets in steps of 5. Packing and unpacking must
// use the same step.
int StepOf(tReferencePoint aReferencePoint)
{
    return aReferencePoint == rpsIsRelative ? 1 : cPixelStep;
}

/// Cuts a long text before the end of a sentence or a line, or else of a word.
QString Shortened(QString aText)
{
    if (aText.size() <= cLongestText)
        return aText;
    aText.replace("\n\n", "\n").truncate(cLongestText);
    // The mark found is itself cut off: a last full stop at index 280 leaves 280 characters. A
    // mark at index 0 would leave nothing, so the last space is used instead.
    const qsizetype lSentenceEnd =
        std::max({aText.lastIndexOf('.'), aText.lastIndexOf(cIdeographicFullStop), aText.lastIndexOf('\n')});
    // A text with none of these stays whole: a negative count takes all.
    return aText.left(lSentenceEnd > 0 ? lSentenceEnd : aText.lastIndexOf(' '));
}

} // namespace

// The new value is built in full, with a copy of the present `FullHelpText`, before it replaces
// this one. A field added at the end of the struct would fall back to its default here.
void tHelpTopicData::SetData(int aProgStringID, int aPosOffsetX, int aPosOffsetY, tReferencePoint aReferencePoint,
                             int aPopUpOffsetX)
{
    *this = {aProgStringID, FullHelpText, aPosOffsetX, aPosOffsetY, aReferencePoint, aPopUpOffsetX};
}

void tHelpTopicData::SetData(int aProgStringID, QPoint aOffset, tReferencePoint aReferencePoint, int aPopUpOffsetX)
{
    SetData(aProgStringID, aOffset.x(), aOffset.y(), aReferencePoint, aPopUpOffsetX);
}

// The full text is returned as it stands, markup included, whereas the text found by id is turned
// into plain text.
QString tHelpTopicData::GetHelpHintStr() const
{
    return FullHelpText.isEmpty() ? tHtml::ToText(gProgStr[ProgStringID]) : FullHelpText;
}

QPointF tHelpTopicData::CircleCenter(const QRectF& aBounds) const
{
    const QPointF lOffset(PositionOffsetX, PositionOffsetY);
    switch (ReferencePoint) {
    case rpsCenter: break;
    case rpsCenterLeft: return QPointF(aBounds.left(), aBounds.center().y()) + lOffset;
    case rpsTopLeft: return aBounds.topLeft() + lOffset;
    case rpsTopRight: return aBounds.topRight() + lOffset;
    case rpsIsRelative:
        // An offset of 100 units reaches the edge, being half of 200. For a control 300 wide, an x
        // offset of 50 gives 50 * 300 / 200, or 75 to the right of the centre.
        return aBounds.center()
               + QPointF(lOffset.x() * aBounds.width(), lOffset.y() * aBounds.height()) / cRelativeHelpUnits;
    }
    return aBounds.center() + lOffset;
}

QString tHelpTopicData::ToHintString() const
{
    const int lStep = StepOf(ReferencePoint);
    // Text id 5 with offsets 10 and -5 from `rpsTopLeft` packs to hexadecimal 100c08005: the id, 2
    // steps at bit 14, the sign at bit 22, 1 step at bit 23 and ordinal 2 at bit 31.
    const std::uint64_t lPacked = cTextID.Pack(ProgStringID) | cOffsetX.Pack(PositionOffsetX, lStep)
                                  | cOffsetY.Pack(PositionOffsetY, lStep) | cReference.Pack(Ordinal(ReferencePoint))
                                  | cPopUpOffset.Pack(PopUpOffsetX != 0);
    const QString lNumber = OSFormat("$%.10x", lPacked);
    return FullHelpText.isEmpty() ? lNumber : lNumber + ';' + Shortened(tHtml::ToText(FullHelpText).replace('|', ' '));
}

std::optional<tHelpTopicData> tHelpTopicData::FromHintString(const QString& aHintString)
{
    bool lIsNumber = false;
    const std::uint64_t lPacked = aHintString.section(';', 0, 0).mid(1).toULongLong(&lIsNumber, cHexadecimal);
    // Three bits can hold 0 to 7, but the ordinals end at 4, so a larger number makes the whole
    // string invalid. Text that is not a number unpacks as 0 and is turned down by the next check.
    const auto lReferencePoint = EnumFromOrdinal(cReference.Unpack(lPacked), rpsIsRelative);
    if (!aHintString.startsWith('$') || !lIsNumber || !lReferencePoint)
        return std::nullopt;

    const int lStep = StepOf(*lReferencePoint);
    return tHelpTopicData{.ProgStringID = cTextID.Unpack(lPacked),
                          .FullHelpText = aHintString.section(';', 1),
                          .PositionOffsetX = cOffsetX.Unpack(lPacked, lStep),
                          .PositionOffsetY = cOffsetY.Unpack(lPacked, lStep),
                          .ReferencePoint = *lReferencePoint,
                          .PopUpOffsetX = cPopUpOffset.Unpack(lPacked)};
}

QString tHelpTopicData::AsDebugString() const
{
    constexpr auto cNames =
        EnumNames<tReferencePoint>("Center", "CenterLeft", "rpsTopLeft", "rpsTopRight", "IsRelative");
    const QPointF lFraction = QPointF(PositionOffsetX, PositionOffsetY) / cRelativeHelpUnits;
    const QString lOffset = ReferencePoint == rpsIsRelative ? OSFormat("x:%6.2f y:%6.2f", lFraction.x(), lFraction.y())
                                                            : OSFormat("x:%d y:%d", PositionOffsetX, PositionOffsetY);
    return OSFormat("Ref:%s %s Str:%d", cNames.Name(ReferencePoint), lOffset, ProgStringID);
}

} // namespace velkora
