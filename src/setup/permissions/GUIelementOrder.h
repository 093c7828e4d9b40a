#pragma once

#include "foundation/types/ExerciseType.h"
#include "music/instruments/InstrumentTypes.h"

namespace velkora {

/// A student's order of the answer instruments for one exercise kind. The first is shown above and the last below;
/// those between take a place when a lesson rules these out. `ewNone` is an element like any other.
class tGUIelementOrder {
public:
    tGUIelementOrder() = default;
    /// The default order of the kind.
    explicit tGUIelementOrder(tExerciseID aExerciseID) { SetDefault(aExerciseID); }

    const tVisibleElementList& Elements() const { return fElements; }
    void SetAsArray(tVisibleElementList aElements) { fElements = std::move(aElements); }
    void SetDefault(tExerciseID aExerciseID);
    /// Appends the element that an order stored by an older version may lack.
    void ValidityCheck(tExerciseID aExerciseID);

    /// These two throw for an empty order.
    tVisibleElement UpperInstrument() const;
    tVisibleElement LowerInstrument() const;
    /// These move the one element to its end of the order. One that cannot stand in that area only warns.
    void SetUpperInstrument(tVisibleElement aElement);
    void SetLowerInstrument(tVisibleElement aElement);

    bool operator==(const tGUIelementOrder&) const = default;

private:
    tVisibleElementList fElements;
};

} // namespace velkora
