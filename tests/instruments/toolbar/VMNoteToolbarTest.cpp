/*
 * Tests the toolbar's model without any widget: its actions are triggered directly or through
 * shortcuts, and the selection, the enabled tools and the callbacks are checked. The model asks a
 * callback whether a number of tools fits, and the fixture answers from fRoom. Settings are
 * changed between BeginUpdate and EndUpdate, which Offer() does for the common case.
 */
#include "instruments/toolbar/VMNoteToolbar.h"

#include "instruments/base/KeyEvents.h"
#include "music/notes/Accidental.h"

#include <QAction>
#include <QKeyEvent>

#include <gmock/gmock.h>

namespace velkora::test {

namespace {

using enum tNoteToolElement;
using enum tNoteValue;

class ToolbarModel : public testing::Test {
protected:
    ToolbarModel()
    {
        // Reads fRoom at the time of the question, so a test changes fRoom first and then calls
        // Offer() to make the model ask again.
        fModel.OnCanFitToolCount = [this](int aCount) { return aCount <= fRoom; };
        fModel.OnButtonsChanged = [this] { ++fRearrangements; };
        Offer();
    }

    void Offer(tNoteValueSet aValues = tNoteValueSet::Range(nv32nd, nvWhole))
    {
        fModel.BeginUpdate(true);
        fModel.SetAllowAdvancedNoteTypes(true);
        fModel.SetAllowedNoteValues(aValues);
        // Keeps undo hidden, which the last shortcut test depends on.
        fModel.SetAllowUndo(false);
        fModel.EndUpdate(true);
        fModel.SetIsRestSelected(false);
    }

    QAction& Tool(tNoteToolElement aTool) { return *fModel.GetNoteToolAction(aTool); }

    // Returns whether the model accepted the shortcut; a disabled or hidden tool gives false.
    bool Ctrl(Qt::Key aKey, Qt::KeyboardModifiers aMore = {})
    {
        return fModel.ProcessShortCut(ShortCutOfKeyEvent({QEvent::KeyPress, aKey, Qt::ControlModifier | aMore}));
    }

    // A snapshot of all tools, so that a test can compare the whole state before and after a mode.
    tNoteToolElementSet Enabled()
    {
        tNoteToolElementSet lTools;
        for (const tNoteToolElement lTool : cAllNoteTools)
            lTools.Set(lTool, Tool(lTool).isEnabled());
        return lTools;
    }

    tVMNoteToolbar fModel;
    int fRoom = 100;
    int fRearrangements = 0;
};

TEST_F(ToolbarModel, SelectsOnlyEnabledValues)
{
    Tool(nteTriplet).trigger();
    // A triplet goes with the half note here and rules out the dot.
    EXPECT_EQ(fModel.SelectedNoteValue(), nvHalf);
    EXPECT_FALSE(Tool(nteDotted).isEnabled());

    Offer({nvQuarter, nvEighth});
    // With two values on offer the rotation wraps round: quarter, eighth and quarter again.
    for (const tNoteValue lValue : {nvQuarter, nvEighth, nvQuarter}) {
        EXPECT_EQ(fModel.SelectedNoteValue(), lValue);
        fModel.RotateSelection();
    }
}

TEST_F(ToolbarModel, ASecondClickDeselectsAValueOnlyWhereThatIsAllowed)
{
    Tool(nteWhole).trigger();
    EXPECT_TRUE(Tool(nteWhole).isChecked());
    fModel.BeginUpdate(false);
    fModel.SetAllowNoNoteValue(true);
    fModel.EndUpdate(false);
    // The note and the rest of one value exclude each other, so the first click moves the check;
    // the second one clears it, as no value is now allowed.
    Tool(nteRestWhole).trigger();
    EXPECT_TRUE(Tool(nteRestWhole).isChecked() && !Tool(nteWhole).isChecked());
    Tool(nteRestWhole).trigger();
    EXPECT_TRUE(fModel.IsNoNoteSelected());
}

TEST_F(ToolbarModel, AModeDisablesAllOtherInputUntilItEnds)
{
    const tNoteToolElementSet lAtRest = Enabled();
    for (const tNoteToolElement lMode : {nteEraser, nteTied, ntePlayCursorSet}) {
        Tool(lMode).trigger();
        // The mode's own tool stays enabled, since triggering it again is how the mode ends.
        EXPECT_EQ(Enabled(), tNoteToolElementSet({lMode, nteClearStaff, ntePlayCursorRewind}));
        Tool(lMode).trigger();
        EXPECT_EQ(Enabled(), lAtRest);
    }
    fModel.BeginUpdate(false);
    fModel.SetLockPlayCursor(true);
    fModel.EndUpdate(false);
    Tool(ntePlayCursorSet).trigger();
    EXPECT_FALSE(fModel.IsPlayCursorSetSelected());
}

TEST_F(ToolbarModel, AnAccidentalReportsItsAlterationAndIsCheckedOnlyByItsCode)
{
    std::vector<int> lReported;
    fModel.OnAccidentalChanged = [&](int aValue) { lReported.push_back(aValue); };
    // The click reports -1 but checks nothing; the check mark follows SetSelectedAccidental. Once
    // the flat is selected, clicking it again reports 0, and the natural reports its own code.
    Tool(nteFlat).trigger();
    EXPECT_FALSE(Tool(nteFlat).isChecked());
    fModel.SetSelectedAccidental(cFlat);
    Tool(nteFlat).trigger();
    Tool(nteNatural).trigger();
    EXPECT_THAT(lReported, testing::ElementsAre(-1, 0, cNatural));
}

TEST_F(ToolbarModel, NotesAndRestsShareTheirPlacesWhenRoomIsShort)
{
    Offer();
    // The constructor's Offer() has arranged the buttons once; the same offer again must not do so
    // a second time.
    EXPECT_EQ(fRearrangements, 1);
    // While notes and rests have separate buttons there is nothing to toggle, so the shortcut is
    // refused.
    EXPECT_FALSE(Ctrl(Qt::Key_0));

    fRoom = 20;
    Offer();
    EXPECT_TRUE(Tool(nteQuarter).isVisible() && !Tool(nteRestQuarter).isVisible());
    Ctrl(Qt::Key_0);
    // The toggle is now on rests, so the key for a quarter picks the quarter rest, which has taken
    // the note's place.
    Ctrl(Qt::Key_4);
    EXPECT_TRUE(Tool(nteRestQuarter).isChecked() && !Tool(nteQuarter).isVisible());
}

TEST_F(ToolbarModel, ShortcutsWorkFromTheKeypadAndUnderShiftedSymbols)
{
    // The eraser has to stay last, because its mode disables the other tools and the check after
    // the loop builds on it.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifier Modifier;
        tNoteToolElement Tool;
    } cCases[] = {
        {Qt::Key_3, Qt::KeypadModifier, nteEighth},         {Qt::Key_NumberSign, Qt::ShiftModifier, nteTriplet},
        {Qt::Key_Asterisk, Qt::KeypadModifier, nteTriplet}, {Qt::Key_Percent, Qt::ShiftModifier, nteQuintuplet},
        {Qt::Key_Comma, Qt::KeypadModifier, nteDotted},     {Qt::Key_Delete, Qt::NoModifier, nteEraser}};
    for (const auto& lCase : cCases) {
        // Undoes the triplet or quintuplet of the round before, as a triplet would keep the dot
        // disabled.
        fModel.SetSelectedNoteType(tNoteType::ntNormal);
        EXPECT_TRUE(Ctrl(lCase.Key, lCase.Modifier) && Tool(lCase.Tool).isChecked()) << Ordinal(lCase.Tool);
    }
    EXPECT_FALSE(Ctrl(Qt::Key_4)) << "disabled by the eraser";
    EXPECT_FALSE(Ctrl(Qt::Key_Z)) << "hidden";
}

} // namespace

} // namespace velkora::test
