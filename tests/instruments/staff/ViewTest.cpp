/*
 * Drives a staff through zoom, resize, toolbar, play cursor and live input, and checks it by its
 * notifications, its layout figures and its painted pixels. A test writes music into fScore, calls
 * Show() to get a first layout, changes something on fStaff or the manager, and then calls
 * Settle() or Advance() before it reads the result. The fixtures for clapping, singing and playing
 * add a question voice and, where needed, a list of recorded items beside it. Their input is
 * stored in that list first and announced through fManager afterwards, and the staff has to draw
 * it without a new layout.
 */
#include "StaffTest.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "instruments/staff/paint/Layers.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/labels/Label.h"
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListRealTime.h"

#include <QAbstractEventDispatcher>

namespace velkora::test {
namespace {

// One full bar of 4/4, so the count given to Repeated is the number of bars: 300 repeats make bars
// 0 to 299.
constexpr char cQuarters[] = "G4/4 G4/4 G4/4 G4/4";

using StaffView = tStaffTest<>;

TEST_F(StaffView, TheZoomIsLimitedAndGoesByWholeStaffGaps)
{
    std::vector<double> lNotified;
    fStaff.OnZoomChanged = [&](double aZoom) { lNotified.push_back(aZoom); };
    // From the initial 100, 95 rounds back to 100 and notifies nobody. 20 is raised to 50, 52
    // rounds to that same 50 and is silent again, and 1000 is cut to 300.
    for (const int lZoom : {95, 20, 52, 1000})
        fStaff.SetZoom(lZoom);
    EXPECT_THAT(lNotified, ElementsAre(50, 300));

    fStaff.SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    // The text is not an echo of the argument: with the small adaption, a zoom set to 50 reads as
    // 57%.
    fStaff.SetZoom(50);
    EXPECT_EQ(fStaff.ZoomStr(), "57%");
}

TEST_F(StaffView, TheButtonsStepTheZoomAndAnotherScreenScaleKeepsIt)
{
    fScore.Write(cQuarters);
    Show();
    // The button is found by its place near the top right corner. The cast to a reference throws
    // if another type of widget stands there. One click takes the zoom from 100 to 110.
    dynamic_cast<tCtrlSkinBtnIcon&>(*fStaff.childAt(fStaff.width() - 30, 15)).Click();
    EXPECT_EQ(fStaff.Zoom(), 110);

    gScreenScale.SetScaleFactor(2);
    Painted(fStaff);
    Settle();
    EXPECT_EQ(fStaff.Zoom(), 110);
    // A gap is 10 pixels at zoom 100 and scale 1, so zoom 110 at scale 2 gives 10 * 1.1 * 2 = 22.
    EXPECT_EQ(Sheet().LineHeight(), 22);
}

TEST_F(StaffView, AutomaticZoomStepsDownUntilTheBarsFit)
{
    fScore.Write(cQuarters);
    Show();
    std::vector<double> lNotified;
    fStaff.OnZoomChanged = [&](double aZoom) { lNotified.push_back(aZoom); };
    // The score has one bar, so the argument and not the music sets how much must fit. The steps
    // down end in one notification, for 90; asking for 40 runs into the lower limit of 50.
    fStaff.AutoAdjustZoom(4);
    EXPECT_THAT(lNotified, ElementsAre(90));
    fStaff.AutoAdjustZoom(40);
    EXPECT_EQ(fStaff.Zoom(), 50);
}

TEST_F(StaffView, TheTwoRowZoomBringsTwoRowsIntoViewWithoutNotifying)
{
    fScore.Write(Repeated(cQuarters, 8));
    // The zoom is set before the failing callback is installed, so that just the automatic zoom
    // and the layout in Show() are held to silence.
    fStaff.SetZoom(250);
    fStaff.OnZoomChanged = [](double) { ADD_FAILURE(); };
    fStaff.AutoZoomTwoRows();
    Show();
    EXPECT_GE(fStaff.Zoom(), 100);
    EXPECT_LE(Sheet().SystemRowRects().at(1).Bottom, fStaff.height());
    // Bars count from 0, so a last bar above 0 means that the first row holds at least two.
    EXPECT_GT(Sheet().Bars().GetLastBarInRow(0), 0);
}

TEST_F(StaffView, StavesThatNoLongerFitTheViewLowerTheZoomUntilTheyDoAndGiveItBackOnceTheyFitAgain)
{
    // Compares a position on the sheet with the height of the view, which is valid while the view
    // stands at the top. It is evaluated anew at each call, so it follows the latest layout.
    const auto lRowFits = [&] { return Sheet().SystemRowRects().at(0).Bottom <= fStaff.VisibleRect().Height(); };
    std::vector<double> lNotified;
    fStaff.OnZoomChanged = [&](double aZoom) { lNotified.push_back(aZoom); };
    fStaff.SetKeepsRowInView(true);
    // At zoom 100 a height of 140 has room for one stave, as asserted below, but not for two.
    fStaff.resize(800, 140);
    fScore.Write(cQuarters);
    Show();
    ASSERT_EQ(fStaff.Zoom(), 100);

    Sheet().Staves().AddStave(tClefType::ctG);
    tVoiceStaff& lAdded = WriteOnStave(1, cQuarters);
    // SetRecalculate requests the layout and Settle lets it happen; the zoom must not be read in
    // between.
    fStaff.SetRecalculate();
    Settle();
    const double lFitted = fStaff.Zoom();
    EXPECT_LT(lFitted, 100);
    EXPECT_TRUE(lRowFits());
    // One step of 10 above the fitted zoom has to overflow. The probe passes false, and lNotified
    // must still hold nothing but the chosen 100 at the end.
    fStaff.SetZoom(lFitted + 10, false);
    fStaff.UpdateLayout();
    EXPECT_FALSE(lRowFits()) << "the zoom is the largest that fits";

    // A zoom chosen now stays, until the size changes.
    fStaff.SetZoom(100);
    Settle();
    EXPECT_EQ(fStaff.Zoom(), 100);
    // Ten pixels more are not enough for two staves at zoom 100, but the new size ends the hold of
    // the chosen zoom and fitting starts again.
    fStaff.resize(800, 150);
    Settle();
    EXPECT_TRUE(lRowFits());

    // The voice moves to stave 0 before stave 1 is removed, so that no voice is left on a stave
    // that is gone.
    lAdded.SetStaffDestStave(0);
    Sheet().Staves().RemoveStave(1);
    fStaff.SetRecalculate();
    Settle();
    EXPECT_EQ(fStaff.Zoom(), 100);
    EXPECT_THAT(lNotified, ElementsAre(100)) << "only a chosen zoom is stored";
}

TEST_F(StaffView, StavesThatFitTheViewAtNoZoomRestAtTheSmallest)
{
    fStaff.SetKeepsRowInView(true);
    // 40 pixels cannot hold two staves even at the smallest zoom, so the search for a fitting zoom
    // has no solution and must still come to rest.
    fStaff.resize(800, 40);
    fScore.Write(cQuarters);
    Sheet().Staves().AddStave(tClefType::ctG);
    WriteOnStave(1, cQuarters);
    Show();
    EXPECT_EQ(fStaff.Zoom(), tInstStaff::cMinZoom);
    // processEvents returns true if it handled an event. A staff that asked for another layout
    // after each one would keep the queue filled and make this true.
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
        << "the staff goes on laying itself out";
}

TEST_F(StaffView, LabelsKeepAReadableSizeAtTheSmallestZoomAndTheLayoutMakesRoomForThem)
{
    Sheet().Staves().AddStave(tClefType::ctG);
    Sheet().SetStaveLabel(0, "Your answer", tLabelStyle::lsWrong);
    Sheet().SetStaveLabel(1, "Correct answer", tLabelStyle::lsCorrect);
    // The notes stand high, and the answer's label hangs under its marks, in the way of the next stave's label.
    tVoiceStaff& lAnswer = WriteOnStave(0, "A5/4 C6/4 D4/4 E4/4", tVoiceRole::vrAnswer);
    const tVoiceStaff& lQuestion = WriteOnStave(1, "C6/4 A5/4 D4/4 E4/4", tVoiceRole::vrQuestion);
    for (const tNotePtr& lNote : lAnswer)
        lNote->SetEvaluation(tNoteEvaluation::neWrong);
    // Hangs below the third note, D4, which is the low part of the upper stave's melody.
    lAnswer[2].SetNoteLabel("D Ionian (major)", tLabelStyle::lsWrong, tVerticalAlignment::vaBottom,
                            tHorizontalAlignment::haLeft);
    fStaff.SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);

    for (const double lScale : {1.0, 2.0}) {
        SCOPED_TRACE(lScale);
        gScreenScale.SetScaleFactor(lScale);
        fStaff.SetZoom(tInstStaff::cMinZoom);
        Show();
        Painted(fStaff);
        // Guards the test itself: the least text size matters just when the gap is small. At scale
        // 2 the limit is 16 pixels.
        ASSERT_LT(Sheet().LineHeight(), 8 * lScale) << "a gap at which the text would follow it down to 6 pixels";

        // Index 0 is the note's label, 1 and 2 are those of the staves; the trace below prints
        // this index.
        std::vector<tRect> lLabels{lAnswer[2].NoteLabel()->LabelRect()};
        for (const auto& lStave : Sheet().Staves())
            lLabels.push_back(lStave->StaveLabel()->LabelRect());
        const tRect lView = fStaff.VisibleRect();
        for (int lIndex = 0; lIndex < CountOf(lLabels); ++lIndex) {
            const tRect& lLabel = lLabels[lIndex];
            SCOPED_TRACE(lIndex);
            EXPECT_GE(lLabel.Height(), tInstStaff::cLeastTextSize * lScale);
            // The intersection equals the label itself when no part of it sticks out of the view.
            EXPECT_EQ(lView.Intersected(lLabel), lLabel) << "inside the view";
            // as_const gives both pointers the same type, which the braced list needs to deduce
            // its element type.
            for (const tVoiceStaff* lVoice : {&std::as_const(lAnswer), &lQuestion})
                for (const tNotePtr& lNote : *lVoice)
                    EXPECT_FALSE(lNote->NoteRect().Intersects(lLabel)) << lNote->AsDebugStr();
            for (const auto& lStave : Sheet().Staves())
                EXPECT_FALSE(lStave->GetRowRect(0).Intersects(lLabel));
            // Starting after lIndex compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
            for (int lOther = lIndex + 1; lOther < CountOf(lLabels); ++lOther)
                EXPECT_FALSE(lLabels[lOther].Intersects(lLabel)) << lOther;
        }
    }
}

TEST_F(StaffView, ResizingReflowsTheRowsAndMovesTheFloatingBar)
{
    // Collects the places from both layouts in order: the first pair comes from Show(), the second
    // from the resize.
    std::vector<std::pair<int, int>> lPlaces;
    fStaff.OnFitFloatingBar = [&](int aPosition, int aMargin) { lPlaces.emplace_back(aPosition, aMargin); };
    fScore.Write(Repeated(cQuarters, 6));
    Show();
    // Has to be read before the resize, because the first recorded place is measured against the
    // rows of the wide layout.
    const int lRowsBottom = Sheet().SystemRowRects().back().Bottom;
    EXPECT_EQ(Sheet().RowCount(), 2);

    fStaff.resize(400, 400);
    Settle();
    // At a width of 400 the six bars get a row each. The rows no longer fit, so the scroll bar
    // appears and the reported position becomes -1, with a margin of 12.
    EXPECT_EQ(Sheet().RowCount(), 6);
    EXPECT_TRUE(fStaff.IsScrollbarVisible());
    // In the sheet's bottom margin, and not over the last row's, where the cursors stand.
    ASSERT_THAT(lPlaces, ElementsAre(testing::Pair(testing::Ge(lRowsBottom), 0), std::pair(-1, 12)));
}

TEST_F(StaffView, ARowThatEndsInTheViewGetsNoScrollBarForTheMarginBelowIt)
{
    fScore.Write(cQuarters);
    Show();
    const int lRowsBottom = Sheet().SystemRowRects().back().Bottom;
    ASSERT_GT(Sheet().ScoreRect().Height(), lRowsBottom + 2) << "a margin below the row";
    // Takes off exactly the space under the last row. If the view is 400 high and the row ends at
    // 150, the widget loses 250 and the view ends where the row does.
    fStaff.resize(fStaff.width(), fStaff.height() - (fStaff.VisibleRect().Height() - lRowsBottom));
    Settle();
    ASSERT_EQ(fStaff.VisibleRect().Height(), lRowsBottom);
    EXPECT_FALSE(fStaff.IsScrollbarVisible());

    // One pixel less cuts into the row itself, which is the limit between margin and music.
    fStaff.resize(fStaff.width(), fStaff.height() - 1);
    Settle();
    EXPECT_TRUE(fStaff.IsScrollbarVisible()) << "the row is cut";
}

TEST_F(StaffView, MusicTallerThanTheViewEndsAboveTheToolbarAndScrollsOutFromUnderIt)
{
    // The two tools that stay after an answer.
    tVMNoteToolbar lModel;
    tNoteToolbar lToolbar(fStaff, Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar), lModel);
    lModel.BeginUpdate(false);
    lModel.HideAllNotetools(true);
    lModel.SetAllowPlayCursor(true);
    lModel.EndUpdate(false);
    // Staff and toolbar inform each other: the staff says where the toolbar may float, and the
    // toolbar reports the height of its band, which the staff keeps free when docked.
    fStaff.OnFitFloatingBar = [&](int aPosition, int aMargin) { lToolbar.DoFitFloatingBar(aPosition, aMargin); };
    lToolbar.OnBandChanged = [&](int aBand) { fStaff.SetToolbarRoom(aBand); };
    // The tools were chosen before OnBandChanged was connected, so the first height is handed over
    // here.
    fStaff.SetToolbarRoom(lToolbar.BandHeight());
    fScore.Write(Repeated(cQuarters, 6));
    Show();
    EXPECT_FALSE(fStaff.IsToolbarDocked()) << "the toolbar floats below music that fits";
    EXPECT_EQ(fStaff.VisibleRect().Height(), fStaff.height());

    fStaff.resize(400, 400);
    Settle();
    ASSERT_TRUE(fStaff.IsScrollbarVisible());
    EXPECT_TRUE(fStaff.IsToolbarDocked());
    const QRect lTool = lToolbar.GetNoteToolButton(tNoteToolElement::ntePlayCursorSet)->geometry();
    EXPECT_LE(OnScreen({0, fStaff.VisibleRect().Bottom}).y(), lTool.top()) << "no music under the tools";
    fStaff.SetScrollValues({}, false);
    // Scrolls far beyond the end from a known start. The staff limits the value, and that limit
    // must leave the last row above the band.
    fStaff.SetScrollValues({0, -10000}, false);
    EXPECT_LE(Sheet().SystemRowRects().back().Bottom, fStaff.VisibleRect().Bottom) << "the last row can be read";

    // Empties the events gathered so far, so that the check below sees just those of this press.
    fStaff.TakeEvents();
    // Aims at the height of the tools but at the middle of the staff's width, where the sheet
    // would go on if the band did not hide it.
    Press(fStaff.ToSheet(QPointF(fStaff.width() / 2.0, lTool.center().y())));
    Release();
    EXPECT_THAT(fStaff.TakeEvents(), testing::IsEmpty()) << "the band hides the music below the view";
}

TEST_F(StaffView, ALongScoreShowsItsLastBarFromABitmapOfTheViewsSize)
{
    const tVoiceStaff& lVoice = fScore.Write(Repeated(cQuarters, 300));
    fStaff.SetZoom(300);
    fStaff.SetPlayCursorEnabled(true);
    Show();
    // Puts the cursor in bar 299, the last one, so that the scrolling that follows has to bring
    // this bar into view.
    fStaff.UpdatePlayCursorPosition({299, 0}, tPlayCursorEventType::petClick, false, false);
    fStaff.ScrollToStart();
    // Five pixels below the head's reference point is still inside a head at this zoom, where a
    // gap is about 30 pixels.
    EXPECT_EQ(PixelAt(Head(*lVoice.Last()) + tPoint(0, 5)), cInkColor);
    // The bitmap has the size of the widget, so its memory does not grow with the 300 bars.
    EXPECT_EQ(fStaff.OffscreenBitmap().size(), fStaff.size());
}

TEST_F(StaffView, RewindingStopsAtTheFirstNoteAndThenAtTheCountIn)
{
    // The voice starts with a rest, so the first note is at index 1 and the first rewind has to
    // skip index 0.
    const tVoiceStaff& lVoice = fScore.Write("r/2 G4/2", tVoiceRole::vrQuestion);
    // Gives the second rewind a place to go: bar -1, the count-in, drawn in the middle of the time
    // signature.
    Sheet().SetOption(soPlayCursorAtCountIn, true);
    fStaff.SetPlayCursorEnabled(true);
    Show();

    fStaff.RewindPlayCursor();
    EXPECT_NEAR(fStaff.GetPlayCursorRect().left(), lVoice[1].XPos(), 1);
    fStaff.RewindPlayCursor();
    EXPECT_EQ(fStaff.LastData.As<tPlayCursorInfo>()->NotePosition.BarNum(), -1);
    EXPECT_NEAR(fStaff.GetPlayCursorRect().left(), Sheet().TimeSignatureLeft + Sheet().TimeSignatureWidth / 2, 1);

    // Clicking is allowed first, so that switching the cursor off and on can be seen to reset it.
    fStaff.SetPlayCursorEnabledClick(true);
    fStaff.SetPlayCursorEnabled(false);
    fStaff.SetPlayCursorEnabled(true);
    EXPECT_FALSE(fStaff.PlayCursorEnabledClick());
}

TEST_F(StaffView, ThePlayingBarIsUnderlinedAndJumpedTo)
{
    fScore.Write(Repeated(cQuarters, 30));
    Show();
    fManager.SetBarPlaying(15);
    EXPECT_EQ(fStaff.VisibleRect().Top, Sheet().Bars()[15].BarRect.Top);
    // Taken while bar 15 plays and then kept, so the second reading shows that the old underline
    // is erased, not just that a new one is drawn.
    const tPoint lOnLine = Sheet().GetBarPlayingRect(15, false).center().toPoint();
    EXPECT_EQ(PixelAt(lOnLine), cSelectedColor);
    fManager.SetBarPlaying(16);
    EXPECT_EQ(PixelAt(lOnLine), tImagesStaff::cPaperColor);
}

/// Three bars to a row, at two seconds a bar.
template <class tScore>
class tRealTimeStaffTest : public tStaffTest<tMngrBase, tScore> {
protected:
    tRealTimeStaffTest()
    {
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        this->fScore.TimeSignature().SetTimeSignatureIndex(ts4_4);
        this->Sheet().Staves().AddStave(tClefType::ctG);
        fQuestion = &this->WriteOnStave(0, this->Repeated(cQuarters, 30), tVoiceRole::vrQuestion);
        // At 120 a quarter lasts 500 ms and a bar 2000 ms. The times in the tests below rest on
        // this.
        this->fScore.SetRecordedTempo(120);
    }

    tVoiceStaff* fQuestion;
};

using StaffClapping = tRealTimeStaffTest<tVoiceListRhythm>;

// With three bars to a row, bars 6 to 8 form the third row. Bar 6 leaves the view alone, while bar
// 7 starts to roll in the row with bars 9 to 11.
TEST_F(StaffClapping, TheNextRowRollsInAheadOfThePlayingBar)
{
    Show();
    fManager.SetBarPlaying(6);
    Advance(2000);
    EXPECT_EQ(fStaff.VisibleRect().Top, 0);

    fManager.SetBarPlaying(7);
    Advance(400);
    // 400 ms are ten ticks of 40 ms. A tick moves the row height * 40 / 2000, rounded down, plus
    // 1, so it is never zero. A row of 120 pixels gives 2 + 1 = 3 a tick and 30 in all.
    EXPECT_EQ(fStaff.VisibleRect().Top, 10 * (Sheet().RowHeight() * 40 / 2000 + 1));
    Advance(4000);
    // The time would allow more than a row, but the roll stops at exactly one.
    EXPECT_EQ(fStaff.VisibleRect().Top, Sheet().RowHeight());

    fManager.SetBarPlaying(11);
    // Playing stops before any time passes, so the roll that bar 11 would have started must not
    // happen.
    fManager.SetBarPlaying(-1);
    Advance(400);
    EXPECT_EQ(fStaff.VisibleRect().Top, Sheet().RowHeight());
}

TEST_F(StaffClapping, AClapAppearsWithoutALayout)
{
    Sheet().SetOption(soShowClaps, true);
    // List and option are in place before Show(), so that the clap is the one thing that changes
    // after the layout.
    tVoiceItemClapList& lClaps = fScore.AddRelatedClapList(*fQuestion);
    lClaps.SetRecordedTempo(120);
    Show();
    const QImage lBefore = Painted(fStaff);

    // 500 ms at tempo 120 is the start of the second note, whose x the clap must take over.
    const tClap& lClap = lClaps.AddAndLinkClap(500, 0, tAnswerInputMethod::aipKeyboard);
    fManager.NotifyAllInstruments(ieClapDown);
    EXPECT_EQ(fStaff.CalcNeeded(), tCalcNeeded::cnNone);
    EXPECT_EQ(lClap.Xpos, (*fQuestion)[1].XPos());
    EXPECT_NE(Painted(fStaff), lBefore);
}

class StaffSinging : public tRealTimeStaffTest<tVoiceListPitch> {
protected:
    // The base constructor has already written the question, and Show() comes last, so that later
    // pitches meet a finished layout.
    StaffSinging()
    {
        fPitches.SetRecordedTempo(120);
        fStaff.SetShowPitchCurve(true);
        Show();
    }

    void Add(tPitchItem aPitch, tPitchItemOption aOption)
    {
        aPitch.SetOption(aOption, true);
        tListOfPitch lBatch;
        lBatch.Add(aPitch);
        // The batch is processed before its item is stored and announced, so the list and the
        // instruments both get the item as this call leaves it.
        fPitches.ProcessNewPitches(0, &lBatch);
        fPitches.ListOfPitch().Add(lBatch.Item(0));
        fManager.NotifyAllInstruments(iePitchData, &std::as_const(lBatch));
    }

    /// Halfway to the next note, on the space above it.
    bool HasCurveAfter(int aIndex)
    {
        const tPoint lPoint = Head((*fQuestion)[aIndex]) + tPoint(25, -6);
        // Any pixel low in red passes, a black one too, so the point has to keep clear of heads
        // and staff lines.
        return qRed(PixelAt(lPoint)) < 100;
    }

    // Initialised after the base constructor has set fQuestion and before the constructor body,
    // which needs it.
    tVoiceItemPitchList& fPitches = fScore.AddRelatedPitchList(*fQuestion);
};

TEST_F(StaffSinging, TheLiveCurveIsUnbrokenOnEveryRowAndSurvivesALayout)
{
    // 36 readings of 250 ms cover 0 to 9000 ms, which is notes 0 to 17. With 12 notes to a row,
    // note 1 is in the first row, note 13 in the second, and note 20 starts at 10000 ms, after the
    // end.
    for (int lTime = 0; lTime < 9000; lTime += 250)
        Add({69, 0, lTime, 250}, tPitchItemOption::pioAudioTriggerOpen);
    EXPECT_EQ(fStaff.CalcNeeded(), tCalcNeeded::cnNone);
    EXPECT_TRUE(HasCurveAfter(1));
    EXPECT_TRUE(HasCurveAfter(13));
    EXPECT_FALSE(HasCurveAfter(20));

    const QImage lLive = Painted(fStaff);
    // Show() lays the staff out anew; the curve drawn from the stored list must match the one
    // built up piece by piece.
    Show();
    EXPECT_EQ(Painted(fStaff), lLive);
}

TEST_F(StaffSinging, AKeyThatIsHeldDrawsALineAcrossTheRows)
{
    // The key sounds from 5000 to 13400 ms. The probe after note n stands at n * 500 + 250: 4750
    // for note 9 is too early, 5250 for note 10 is covered, and 13750 for note 27 is too late.
    Add({69, 0, 5000, 8400}, tPitchItemOption::pioIsMIDI);
    for (const auto& [lIndex, lIsCovered] : {std::pair(9, false), {10, true}, {17, true}, {25, true}, {27, false}})
        EXPECT_EQ(HasCurveAfter(lIndex), lIsCovered) << lIndex;
}

/// A melody that lies around middle C, answered on a keyboard in any octave.
class StaffPlaying : public tStaffTest<tMngrBase, tVoiceListPitch> {
protected:
    StaffPlaying()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(ts4_4);
        Sheet().Staves().AddStave(tClefType::ctG);
        fQuestion = &WriteOnStave(0, "Bb3/4 Ab3/4 F3/4 G3/4 | Ab3/1", tVoiceRole::vrQuestion);
        fPitches = &fScore.AddRelatedPitchList(*fQuestion);
        fScore.SetRecordedTempo(120);
        fPitches->SetRecordedTempo(120);
        fPitches->SetOctaveIndependent(true);
        fStaff.SetShowPitchCurve(true);
        Show();
    }

    /// The same tone for each note, pressed a little before the note begins, as it arrives while it sounds.
    void PlayEarly(int aTone, int aEarlyMilliseconds)
    {
        for (const tNotePtr& lNote : *fQuestion) {
            tListOfPitch lBatch;
            // At 100 ms early, the quarters begin at -100, 400, 900 and 1400 ms, so the first tone
            // starts before the music does.
            lBatch.Add(tPitchItem(aTone, 0, static_cast<int>(lNote->PlayedPositionTime()) - aEarlyMilliseconds,
                                  static_cast<int>(lNote->GetDurationAtTempo(120))));
            fPitches->ProcessNewPitches(0, &lBatch);
            fPitches->ListOfPitch().Add(lBatch.Item(0));
            fManager.NotifyAllInstruments(iePitchData, &std::as_const(lBatch));
        }
    }

    /// Where the line crosses the middle of the note's time, against the note's head: above is positive.
    int LineAboveNote(int aIndex)
    {
        const tNote& lNote = (*fQuestion)[aIndex];
        // The note's time ends at the next note, or at the bar's right edge if that note is in
        // another bar. Note 3 therefore ends with bar 0. HasIndex comes first, as the last note
        // has no successor.
        const int lRight = fQuestion->HasIndex(aIndex + 1) && (*fQuestion)[aIndex + 1].BarNum() == lNote.BarNum()
                               ? (*fQuestion)[aIndex + 1].XPos()
                               : Sheet().Bars()[lNote.BarNum()].BarRect.Right;
        const QImage lImage = Painted(fStaff);
        const int lX = OnScreen({(lNote.XPos() + lRight) / 2, 0}).x();
        // Searches downwards for the first pixel that is strongly blue and weakly red. The y axis
        // points down, so head minus line is positive for a line above the head.
        for (int lY = 0; lY < lImage.height(); ++lY)
            if (const QRgb lPixel = lImage.pixel(lX, lY); qBlue(lPixel) > 200 && qRed(lPixel) < 100)
                return OnScreen(Head(lNote)).y() - lY;
        ADD_FAILURE() << "no line over note " << aIndex;
        // Zero counts as not above for the caller; the failure is already recorded.
        return 0;
    }

    tVoiceStaff* fQuestion;
    tVoiceItemPitchList* fPitches;
};

TEST_F(StaffPlaying, APlayedToneStandsOverEachNoteInTheOctaveThatItIsMeasuredIn)
{
    // C4 in the octave nearest each note: above B flat, A flat and G, below F, where C3 is nearer.
    const bool cAbove[] = {true, true, false, true, true};
    // Tone 60 is 2 above B flat (58), 4 above A flat (56) and 5 above G (55). From F (53) it is 7
    // up but 48 is 5 down, so that line runs below.
    PlayEarly(60, 100);
    // The first pass reads what was drawn live, the second what a new layout makes of the same
    // stored pitches.
    for (const bool lAfterLayout : {false, true}) {
        if (lAfterLayout)
            Show();
        SavePicture(fStaff, lAfterLayout ? "staff/played-early" : "staff/played-early-live");
        for (int lIndex = 0; lIndex < fQuestion->Count(); ++lIndex)
            EXPECT_EQ(LineAboveNote(lIndex) > 0, cAbove[lIndex]) << "note " << lIndex << (lAfterLayout ? "" : " live");
    }
}

} // namespace
} // namespace velkora::test
