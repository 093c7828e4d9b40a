/*
 * Keeps the order of answer instruments as one list whose two ends carry the meaning: the front
 * element is the upper instrument and the back element the lower. Defaults come from a table by
 * exercise kind, which also serves to complete a list that was stored without one of its elements.
 * The setters move an element to an end by erasing it and inserting it again.
 */
#include "setup/permissions/GUIelementOrder.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"

namespace velkora {

using enum tExerciseID;
using enum tVisibleElement;

namespace {

// Guitar, piano and solfege stand in both sets, so the same element may be sent to either end.
constexpr tVisibleElements cAllowedUpper{ewStaff, ewGuitar, ewPiano, ewSolfege, ewInstToneNames, ewInstToneLadder};
constexpr tVisibleElements cAllowedLower{ewClap, ewMicrophone, ewGuitar, ewPiano, ewMultipleChoice, ewSolfege};

/// The place, in a default order, of the element that older stored orders lack.
constexpr int cLateElementIndex = 6;

// Each list has eight entries, with `ewNone` filling unused places, so index `cLateElementIndex`
// exists for every kind.
tVisibleElementList DefaultOrder(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case excRhythmImit:
    case excRhythmRead: return {ewStaff, ewNone, ewNone, ewNone, ewNone, ewNone, ewMicrophone, ewClap};
    case excRhythmCorr: return {ewStaff, ewNone, ewNone, ewNone, ewNone, ewNone, ewNone, ewMicrophone};
    case excMelodyDict:
        return {ewStaff, ewInstToneNames, ewInstToneLadder, ewNone, ewMicrophone, ewGuitar, ewSolfege, ewPiano};
    case excChordProg:
    case excRhythmDict:
        return {ewStaff, ewInstToneNames, ewInstToneLadder, ewNone, ewGuitar, ewPiano, ewSolfege, ewMultipleChoice};
    case excIntvalSing:
    case excMelodyRead:
    case excMelodyImit:
        return {ewStaff, ewInstToneNames,  ewInstToneLadder, ewGuitar,
                ewPiano, ewMultipleChoice, ewSolfege,        ewMicrophone};
    default:
        return {ewStaff,  ewInstToneNames, ewInstToneLadder, ewMicrophone,
                ewGuitar, ewPiano,         ewSolfege,        ewMultipleChoice};
    }
}

} // namespace

void tGUIelementOrder::SetDefault(tExerciseID aExerciseID)
{
    fElements = DefaultOrder(aExerciseID);
}

void tGUIelementOrder::ValidityCheck(tExerciseID aExerciseID)
{
    // The element depends on the kind: place 6 holds `ewMicrophone` for `excRhythmImit` but
    // `ewSolfege` for `excMelodyDict`. It is appended, so it becomes the lower instrument.
    const tVisibleElement lElement = DefaultOrder(aExerciseID)[cLateElementIndex];
    if (!IsIn(fElements, lElement))
        fElements.push_back(lElement);
}

tVisibleElement tGUIelementOrder::UpperInstrument() const
{
    return At(fElements, 0);
}

tVisibleElement tGUIelementOrder::LowerInstrument() const
{
    return At(fElements, CountOf(fElements) - 1);
}

void tGUIelementOrder::SetUpperInstrument(tVisibleElement aElement)
{
    if (!Check(cAllowedUpper.Contains(aElement),
               "_WARNINTERNAL_tGUIelementOrder.SetUpperInstrument: VisibleElement:%s not in cAllowedUpperVisi",
               cVisibleElementNames.Name(aElement)))
        return;
    // Erasing first keeps the element from standing in the list twice. An element that was absent
    // is simply added, and the list grows by one.
    std::erase(fElements, aElement);
    fElements.insert(fElements.begin(), aElement);
}

void tGUIelementOrder::SetLowerInstrument(tVisibleElement aElement)
{
    if (!Check(cAllowedLower.Contains(aElement),
               "_WARNINTERNAL_tGUIelementOrder.SetLowerInstrument: VisibleElement:%s not in cAllowedLowerVisi",
               cVisibleElementNames.Name(aElement)))
        return;
    std::erase(fElements, aElement);
    fElements.push_back(aElement);
}

} // namespace velkora
