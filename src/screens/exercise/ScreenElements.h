#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/platform/System.h"
#include "music/instruments/InstrumentTypes.h"

#include <QRectF>

#include <memory>
#include <vector>

class QWidget;

namespace velkora {

class tExGuiState;
class tInstBase;

enum class tScreenElementOption : std::uint8_t {
    seoAutoAdjustHeight,     ///< The layout gives the control its height, so it is no fixed height.
    seoCanReduceFixedHeight, ///< It may switch to its small size when the height runs short.
    seoAllowSpaceAbove,      ///< Spare height may go above it.
    seoAllowSpaceBelow,      ///< Spare height may go below it.
    seoHorizCenter,          ///< Centred, where the others stand at the left edge.
    seoTabStop               ///< Tab and Shift+Tab stop at it.
};
using tScreenElementOptions = tEnumSet<tScreenElementOption>;

/// One control that the exercise screen stacks. The element keeps the padding, the space kept free above and below
/// the control, which is counted in its full height; the controls use their contents margins for themselves.
class tScreenElement {
public:
    tScreenElement(tVisibleElement aElementType, QWidget& aControl, tScreenElementOptions aOptions);
    virtual ~tScreenElement() = default;
    tScreenElement(const tScreenElement&) = delete;
    tScreenElement& operator=(const tScreenElement&) = delete;

    tVisibleElement ElementType() const { return fElementType; }
    QWidget& ScreenControl() const { return fScreenControl; }
    bool AutoAdjustHeight() const { return fOptions.Contains(tScreenElementOption::seoAutoAdjustHeight); }
    bool CanReduceFixedHeight() const { return fOptions.Contains(tScreenElementOption::seoCanReduceFixedHeight); }
    bool AllowSpaceAbove() const { return fOptions.Contains(tScreenElementOption::seoAllowSpaceAbove); }
    bool AllowSpaceBelow() const { return fOptions.Contains(tScreenElementOption::seoAllowSpaceBelow); }
    bool HorizCenter() const { return fOptions.Contains(tScreenElementOption::seoHorizCenter); }
    bool TabStop() const { return fOptions.Contains(tScreenElementOption::seoTabStop); }

    /// Padding above, the control's height, and padding below.
    double FullControlHeight() const;
    double PaddingTop = 0;
    double PaddingBottom = 0;

    /// In logical units. Each element passes them on as its control understands them.
    virtual void SetSafeSideMargin(double aMargin);
    virtual void SetSafeBottomMargin(double aMargin);
    virtual void SetScreenSizeAdaption(tScreenSizeAdaption aValue);

    /// Gives the control a height, keeping its place and width. An instrument may keep another.
    virtual void SetHeight(double aHeight);
    /// Gives the control the width, keeping its height; it may keep a narrower one.
    virtual void SetWidth(double aWidth);

private:
    const tVisibleElement fElementType;
    QWidget& fScreenControl;
    const tScreenElementOptions fOptions;
};

/// An element whose control is an instrument, which keeps its own limits.
class tInstScreenElement final : public tScreenElement {
public:
    tInstScreenElement(tVisibleElement aElementType, tInstBase& aInstrument, tScreenElementOptions aOptions);

    tInstBase& Instrument() const { return fInstrument; }

    void SetSafeSideMargin(double aMargin) override;
    void SetSafeBottomMargin(double aMargin) override;
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    void SetHeight(double aHeight) override;
    void SetWidth(double aWidth) override;

private:
    tInstBase& fInstrument;
};

/// The elements of the exercise screen, and how they share its height: from top to bottom in the order that the
/// exercise asks for, the upper instrument taking what the others leave, spare height going into the gaps that the
/// elements allow, and the clap pad and microphone shrinking when the staff would get less than it wants.
///
/// It also moves the keyboard focus from one element that takes it to the next.
class tScreenElements {
public:
    static constexpr int cDesiredStaffHeight = 310;
    static constexpr int cDesiredStaffHeightSmall = 170;
    static constexpr int cDesiredStaffHeightLarge = 420;

    tScreenElements() = default;
    tScreenElements(const tScreenElements&) = delete;
    tScreenElements& operator=(const tScreenElements&) = delete;

    void Add(std::unique_ptr<tScreenElement> aElement);
    const std::vector<std::unique_ptr<tScreenElement>>& Elements() const { return fElements; }
    /// The first element of that type, or null.
    tScreenElement* FindElement(tVisibleElement aType) const;

    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue);
    const QRectF& WorkArea() const { return fWorkArea; }
    /// A new rectangle gives every control its width.
    void SetWorkArea(const QRectF& aRect);
    void SetSafeSideMargin(double aMargin);
    /// Goes to the bottom-most visible element only.
    double SafeBottomMargin = 0;

    /// Lays out the visible elements vertically.
    void UpdateAll(const tExGuiState& aGuiState);
    /// Shows exactly the elements of the set.
    void UpdateVisible(tVisibleElements aVisible);

    /// The visible elements from top to bottom, as the last layout found them.
    const tVisibleElementList& VisibleOrder() const { return fVisibleOrder; }
    int DesiredStaffHeight() const { return fDesiredStaffHeight; }

    /// Moves the focus on from an element, or from outside them (`ewNone`), to the next visible tab stop. The exercise
    /// screen gives this to every control that reports Tab; the state is that of the selected exercise.
    void DoMainTabAction(tExGuiState& aGuiState, tVisibleElement aFromControl, bool aDirectionForward,
                         int aCurrentIndex);

private:
    /// Answers whether it shrank anything.
    bool SetReducedSize(bool aReduced);
    double GetFixedHeight(const tExGuiState& aGuiState) const;
    void DistributeHeight(double& aRemaining, tVisibleElements aVisible);
    bool OpensSlot(std::size_t aPosition) const;
    void PositionElements(double aTop, double aSpare);
    void PlacePlaceholder(const tExGuiState& aGuiState);
    void PlaceHorizontally(tScreenElement& aElement) const;
    tInstBase* InstrumentOf(tVisibleElement aType) const;

    std::vector<std::unique_ptr<tScreenElement>> fElements;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    QRectF fWorkArea;
    tVisibleElementList fVisibleOrder;
    int fDesiredStaffHeight = cDesiredStaffHeight;
};

} // namespace velkora
