/*
 * Places a real toolbar in a window and checks the geometry, grouping and visibility of its
 * buttons, and that clicks reach the model. Offer() sets the tools in the model, the toolbar
 * arranges its buttons to match, and resizing the window or fitting the floating bar moves them.
 */
#include "instruments/toolbar/NoteToolbar.h"

#include "controls/buttons/Skins.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "support/Printers.h"
#include "support/instruments/Stage.h"

#include <QTest>

namespace velkora::test {

namespace {

using enum tNoteToolElement;
using enum tNoteValue;

class NoteToolbar : public tStageTest {
protected:
    NoteToolbar() { fWindow.setPalette(QColor(0xFFFDFBF5)); }

    void Offer(tNoteValueSet aValues, bool aEverything)
    {
        fModel.BeginUpdate(true);
        // Starts from nothing, so that no tool of an earlier Offer() stays behind.
        fModel.HideAllNotetools(true);
        fModel.SetAllowAdvancedNoteTypes(aEverything);
        fModel.SetAllowedNoteValues(aValues);
        fModel.SetAccidentalsAllowed(true);
        fModel.SetAllowEraser(true);
        if (aEverything) {
            fModel.SetAllowedNoteTypes(tEnumSet<tNoteType>::Range(tNoteType::ntNormal, tNoteType::ntSeptuplet));
            fModel.SetAllowUndo(true);
            fModel.SetAllowClearStaff(true);
            fModel.SetAllowPlayCursor(true);
        }
        fModel.EndUpdate(true);
        fModel.SetIsRestSelected(false);
    }

    tCtrlSkinBtnNoteTool& Button(tNoteToolElement aTool) const { return *fToolbar.GetNoteToolButton(aTool); }

    // Declared before the toolbar, which takes it in its constructor, and so destroyed after it.
    tVMNoteToolbar fModel;
    tNoteToolbar fToolbar{fWindow, Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar), fModel};
};

TEST_F(NoteToolbar, TheRowFollowsItsHostAndItsFloatingPlace)
{
    Offer({nvWhole, nvHalf, nvQuarter, nvEighth}, false);
    // With top 0 the row stands 10 pixels above the bottom: 200 - 60 - 10 = 130; another top is
    // used as it is. Buttons narrow from 60 to 57 to 40, and at 300 the eraser lies outside the
    // host. A host of 700 with a margin of 100 leaves 600, so x and width equal those of the
    // second case.
    const struct {
        int HostWidth, Top, RightMargin;
        QRect Eraser;
    } cCases[] = {{900, 0, 0, {554, 130, 60, 60}},
                  {600, 0, 0, {527, 130, 57, 60}},
                  {300, 0, 0, {374, 130, 40, 60}},
                  {700, 25, 100, {527, 25, 57, 60}}};
    for (const auto& lCase : cCases) {
        fToolbar.DoFitFloatingBar(lCase.Top, lCase.RightMargin);
        fWindow.resize(lCase.HostWidth, 200);
        EXPECT_EQ(Button(nteEraser).geometry(), lCase.Eraser) << lCase.HostWidth;
    }
    EXPECT_EQ(Button(nteEraser).ButtonPosInGroup(), tButtonPosInGroup::pigRight);
    EXPECT_FALSE(Button(nteTied).isVisible());
}

TEST_F(NoteToolbar, NotesAndRestsShareTheirButtonsWhenTheyDoNotFit)
{
    for (const int lWidth : {1440, 972}) {
        fWindow.resize(lWidth, 80);
        // Offered after the resize, so that the tools are chosen for the new width.
        Offer(tNoteValueSet::Range(nv32nd, nvWhole), true);
        EXPECT_EQ(Button(nteRestNoteToggle).isVisible(), lWidth == 972);
        // Another value is clicked in each round, so the second cannot pass on a selection left by
        // the first.
        QTest::mouseClick(&Button(lWidth == 972 ? nteEighth : nteQuarter), Qt::LeftButton);
        EXPECT_EQ(fModel.SelectedNoteValue(), lWidth == 972 ? nvEighth : nvQuarter);
        Portray(fWindow, QString("toolbar-%1").arg(lWidth));
    }
}

} // namespace

} // namespace velkora::test
