/*
 * Sends pointer events to a staff and checks which tone, cursor shape, events and written text
 * come of them. The pointing tests use the fixture from StaffTest.h as it is, while the editing
 * tests add a toolbar and an exercise and call Start before they read a note's position. An edit
 * is judged by turning the voice back into text, a message by the event names that the recording
 * staff has gathered since they were last taken.
 */
#include "StaffTest.h"
#include "instruments/managers/editing/MngrTimedCursor.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "instruments/staff/input/Tones.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "score/edit/VoiceEditRhythm.h"
#include "support/instruments/Probes.h"

#include <QAction>

namespace velkora::test {
namespace {

using enum tNoteToolElement;

using StaffPointing = tStaffTest<>;

// Drawing and hit testing must agree: a hover on a head that the layout has placed gives back that
// note's own tone, for each clef at three pairs of screen scale and zoom.
TEST_F(StaffPointing, EveryDrawnPitchIsFoundWhereItStands)
{
    using enum tCleffSettingV6;
    const std::pair<tCleffSettingV6, const char*> cCases[] = {
        {csG, "G3/8 A3/8 C4/8 F4/8 B4/8 E5/8 A5/8 D6/8"},
        {csF, "C2/8 D2/8 G2/8 C3/8 F3/8 B3/8 C4/8 F4/8"},
        {csC, "C3/8 D3/8 G3/8 C4/8 D4/8 G4/8 B4/8 E5/8"},
        {csG_8vb, "G2/8 A2/8 C3/8 F3/8 B3/8 E4/8 A4/8 D5/8"},
        {csGrandStaff, "C2/8 F2/8 A3/8 B3/8 C4/8 D4/8 G5/8 C6/8"}};
    const tVoiceStaff& lVoice = fScore.Write();
    for (const auto& [lClef, lBar] : cCases)
        for (const auto& [lScale, lZoom] : {std::pair(1, 50), {1, 110}, {2, 100}}) {
            // The scale is global and would outlast the test; the fixture's destructor puts it
            // back to 1.
            gScreenScale.SetScaleFactor(lScale);
            Sheet().Staves().ResetToClef(lClef);
            WriteVoice(fScore.Voice(0), Repeated(lBar, 30));
            fStaff.SetZoom(lZoom);
            Show();
            // The assertion makes sure that the view has left the top, as otherwise the scroll
            // offset would take no part in the hovers. Only the last eight notes, one bar of the
            // text, are tried, since they stand at that end.
            fStaff.SetScrollValues({0, -100000}, false);
            ASSERT_GT(fStaff.VisibleRect().Top, 0);

            for (int lIndex = lVoice.Count() - 8; lIndex < lVoice.Count(); ++lIndex) {
                Hover(Head(lVoice[lIndex]));
                EXPECT_EQ(fStaff.GetHoverMidiTone(), lVoice[lIndex].Tone()) << lBar << " at " << lScale << "x" << lZoom;
            }
        }
}

// The bottom edge of a row is exclusive: one pixel above it still gives the lowest tone, the edge
// itself gives cNoTone.
TEST_F(StaffPointing, FarBelowTheSelectedStaveLiesItsLowestTone)
{
    fScore.Write("B4/1");
    for (int lStave = 0; lStave < 6; ++lStave)
        Sheet().Staves().AddStave(tClefType::ctF);
    Show();
    EXPECT_EQ(fStaff.YToNote(Sheet().SystemRowRects()[0].Bottom - 1), fStaff.GetLowestMidiTone());
    EXPECT_EQ(fStaff.YToNote(Sheet().SystemRowRects()[0].Bottom), cNoTone);
}

TEST_F(StaffPointing, WithoutAScoreNothingHappens)
{
    // Not Show(), which would hand the score to the manager. Without voices the tone range is 48
    // to 72.
    fStaff.show();
    Hover({100, 50});
    Click({100, 50});
    Painted(fStaff);
    EXPECT_THAT(fStaff.TakeEvents(), testing::IsEmpty());
    EXPECT_EQ(fStaff.GetLowestMidiTone(), 48);
    EXPECT_EQ(fStaff.GetHighestMidiTone(), 72);
}

TEST(StaffAccidentalDrag, EachAccidentalHasAZoneOfTwoSteps)
{
    // With a step of 20 a zone is 40 wide and centred on the accidental at the press: 20 changes
    // nothing, 21 to 60 gives a sharp, 61 a double sharp, and -900 stops at the double flat. Code
    // 0 keeps to the key, so where the key has a sharp, a drag of -40 from 0 gives the natural.
    const struct {
        int AtPress, InKey, Distance, Code;
    } cCases[] = {{0, 0, 20, 0},
                  {0, 0, 21, cSharp},
                  {0, 0, 60, cSharp},
                  {0, 0, 61, cDoubleSharp},
                  {0, 0, -21, cFlat},
                  {0, 0, -900, cDoubleFlat},
                  {cFlat, 0, 0, cFlat},
                  {cFlat, 0, 40, 0},
                  {cNatural, 0, 0, cNatural},
                  {0, cSharp, 0, 0},
                  {0, cSharp, -40, cNatural},
                  {cSharp, cSharp, 0, cSharp}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(DraggedAccidental(lCase.AtPress, lCase.InKey, lCase.Distance, 20), lCase.Code)
            << lCase.AtPress << " in " << lCase.InKey << " by " << lCase.Distance;
}

template <class tManager>
class tStaffEditingTest : public tStaffTest<tManager> {
protected:
    void Start()
    {
        fToolbar.OnCanFitToolCount = [](int) { return true; };
        this->fManager.SetVMNoteToolbar(fToolbar);
        fExercise.Register(this->fManager, this->fScore);
        this->fManager.SetReadOnly(false);
        this->Show();
    }

    /// At the height of a written tone on the first stave.
    tPoint At(int aX, int aTone)
    {
        // CalculateNoteY counts from the top of the row, so that top is added; only row 0 is
        // served.
        const tStave& lStave = this->Sheet().Staves()[0];
        return {aX, lStave.GetRowRect(0).Top + lStave.CalculateNoteY(aTone)};
    }

    void Tool(tNoteToolElement aTool) { fToolbar.GetNoteToolAction(aTool)->trigger(); }
    // The exercise is a member of this class and dies before the base's fManager, so the manager
    // has to let go of it here.
    ~tStaffEditingTest() override { this->fManager.UnregisterExercise(&fExercise); }

    tVMNoteToolbar fToolbar;
    tProbeExercise fExercise;
};

class StaffDictation : public tStaffEditingTest<tMngrTimedCursor> {
protected:
    // The text and the permitted tools come before the base's Start, which lays out the sheet, so
    // positions read afterwards belong to this text. The quarter chosen last is the value that a
    // press enters.
    void Start(const QString& aText)
    {
        WriteVoice(fAnswer, aText);
        fAnswer.AllowedTools().Eraser = fAnswer.AllowedTools().PlayCursor = true;
        fStaff.SetMouseControlsAccidentals(true);
        fStaff.SetPlayCursorEnabled(true);
        tStaffEditingTest::Start();
        fToolbar.SetSelectedNoteValue(tNoteValue::nvQuarter);
        Settle();
    }

    tVoiceEdit& fAnswer = WriteAnswer<tVoiceEditRhythm>(fScore);
};

TEST_F(StaffDictation, APressEntersANoteWhosePitchAndAccidentalFollowTheDrag)
{
    Start("r/1 | r/1");
    const int lX = fAnswer[0].XPos();
    Hover(At(lX, 67));
    EXPECT_EQ(fStaff.cursor().shape(), Qt::UpArrowCursor);
    Press(At(lX, 67));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("StaffCursorUpdate", "MouseDownOnNote"));
    EXPECT_EQ(VoiceText(fAnswer), "G4/4 r/4 r/4 r/4 | r/1");

    // The first move is vertical and lowers G4 to F4 (67 to 65); the second keeps the height and
    // goes 30 to the right, which adds the sharp.
    Drag(At(lX, 65));
    Drag(At(lX + 30, 65));
    SavePicture(fStaff, "staff/dragging");
    Release();
    EXPECT_EQ(VoiceText(fAnswer), "F#4/4 r/4 r/4 r/4 | r/1");
    EXPECT_EQ(fStaff.InputCursorRect(), fAnswer[0].ClickRect());

    Click(At(fAnswer[2].XPos(), 72));
    EXPECT_EQ(fStaff.InputCursorRect(), fAnswer[2].ClickRect());
}

TEST_F(StaffDictation, ThePointerShowsWhatAPressWouldDo)
{
    Start("G4/4 A4/2 r/4");
    const auto lShapeOn = [&](int aIndex) {
        Hover(Head(fAnswer[aIndex]));
        return fStaff.cursor().shape();
    };
    // The toolbar holds a quarter. Note 0 is one too and shows the vertical shape, while note 1 is
    // a half and shows the arrow that a rest also gets.
    EXPECT_EQ(lShapeOn(0), Qt::SizeVerCursor);
    EXPECT_EQ(lShapeOn(1), Qt::UpArrowCursor);
    Tool(nteEraser);
    EXPECT_EQ(lShapeOn(0), Qt::PointingHandCursor);
    EXPECT_TRUE(fAnswer[0].IsHovered());
    Hover({5, 5});
    EXPECT_EQ(fStaff.cursor().shape(), Qt::ArrowCursor);

    Click(Head(fAnswer[0]));
    EXPECT_TRUE(fAnswer[0].IsARest());
}

TEST_F(StaffDictation, ThePlayCursorToolPlacesTheCursorAtTheNearestNoteAndEditsNothing)
{
    Start("G4/4 A4/2 B4/4 | C5/2 D5/2");
    // A voice without a note in the bar must not count as the nearest.
    fScore.Write("C4/1");
    Tool(ntePlayCursorSet);
    Show();
    // Drops what the start has reported, so that the exact match below sees the click alone.
    fStaff.TakeEvents();

    // A point 35 to the left of D5 is still nearest to it. D5 begins after the four quarters of
    // the first bar and the two of C5, hence 6 quarters.
    Click(Head(fAnswer[4]) - tPoint(35, 0));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("SetPlayCursorPosition"));
    EXPECT_EQ(fStaff.LastData.As<tPlayCursorInfo>()->AbsolutePosition, 6 * cTicksPerQuarter);
    EXPECT_NEAR(fStaff.GetPlayCursorRect().left(), fAnswer[4].XPos(), 1);

    Click(Head(fAnswer[1]));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("SetPlayCursorPosition", "PlaySelected"));
    EXPECT_EQ(VoiceText(fAnswer), "G4/4 A4/2 B4/4 | C5/2 D5/2");
    SavePicture(fStaff, "staff/play-cursor");
}

TEST_F(StaffDictation, OnceAnsweredAPressSelectsAndPlaysANoteSoloesAVoiceOrAsksForTheTonic)
{
    Sheet().Staves().AddStave(tClefType::ctG);
    Sheet().SetOptions(
        Sheet().Options()
        | tSheetParamsOptions{soShowStaveMarkings, soSelectedVoice, soSoloSelectedVoice, soAutoChangeSelectedVoice});
    tVoiceStaff& lQuestion = WriteOnStave(1, "G4/2 B4/2", tVoiceRole::vrQuestion);
    for (const tVoiceStaffPtr& lVoice : fScore) {
        lVoice->SetSoloEnabled(true);
        lVoice->SetSelectedVoiceEnabled(true);
    }
    fScore.Key().SetTonicType(tTonicType::tncChord);
    fScore.Key().SetScaleRootMidiTone(cMiddleC);
    // Start makes the manager writable, so the read-only and answered states have to be set after
    // it.
    Start("G4/2 A4/2");
    fManager.SetReadOnly(true);
    fManager.SetIsAnswered(true);
    const tStave& lStave = Sheet().Staves()[0];

    Click(Head(fAnswer[1]));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("PlaySelected", "StaffCursorUpdate"));
    EXPECT_EQ(fAnswer.InputCursor().Index(), 1);

    Click(lStave.TonicTonesRect().Center());
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("PlayLeadIn"));

    Click(lStave.GetRowRectMarkingRect(0).Center());
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("SoloSelectedVoiceChanged"));
    EXPECT_EQ(lStave.GetMarkingType(tStaveVoiceType::svtNormal), tStaveMarkingType::smtSolo);
    EXPECT_EQ(fStaff.GetHelpTopics().size(), 3);

    // Solo is on from the click before. The other stave's marking turns it off and moves the
    // selection to the question, which is reported as two events in this order.
    Click(Sheet().Staves()[1].GetRowRectMarkingRect(0).Center());
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("SoloSelectedVoiceChanged", "SelectedVoiceChanged"));
    EXPECT_TRUE(fScore.IsSelectedVoice(&lQuestion));
    EXPECT_FALSE(fScore.SoloSelectedVoice());
}

TEST_F(StaffDictation, APressOnAnotherAnswerOnlySelectsIt)
{
    fScore.SetCanHaveMultiVoiceEvaluation(true);
    Sheet().Staves().AddStave(tClefType::ctG);
    Sheet().SetOptions(Sheet().Options() | tSheetParamsOptions{soSelectedVoice, soAutoChangeSelectedVoice});
    tVoiceEdit& lSecond = WriteAnswer<tVoiceEditRhythm>(fScore, "r/1");
    lSecond.SetStaffDestStave(1);
    lSecond.SetSelectedVoiceEnabled(true);
    lSecond.SetRelatedVoices(*fScore.AddNew(tVoiceRole::vrQuestion));
    Start("r/1");
    fStaff.TakeEvents();

    Click(Head(lSecond[0]));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("SelectedVoiceChanged"));
    EXPECT_EQ(VoiceText(lSecond), "r/1");
}

TEST_F(StaffDictation, InFreeTimeAPressBetweenTwoNotesPlacesTheCursorAndTheNextInserts)
{
    fScore.TimeSignature().SetTimeSignatureIndex(tsNoTime);
    tVoiceEdit& lTones = WriteAnswer(fScore, "C4 G4");
    // The fixture's own answer is hidden and loses its role, which leaves lTones as the answer to
    // edit.
    fAnswer.SetVisible(false);
    fAnswer.SetVoiceRole(tVoiceRole::vrNone);
    lTones.SetRelatedVoices(*fScore.AddNew(tVoiceRole::vrQuestion));
    fScore.SetEditVoice(&lTones);
    tStaffEditingTest::Start();

    const tPoint lBetween = At(lTones[1].ClickRect().Left - 5, 64);
    Hover(lBetween);
    EXPECT_EQ(fStaff.cursor().shape(), Qt::IBeamCursor);
    // The first press only moves the cursor into the gap; the second, at the same point, inserts
    // E4 (64) there.
    Click(lBetween);
    EXPECT_EQ(VoiceText(lTones), "C4 G4");
    EXPECT_TRUE(fStaff.InputCursorRect().Contains(lBetween));
    Click(lBetween);
    EXPECT_EQ(VoiceText(lTones), "C4 E4 G4");
}

using StaffToneEntry = tStaffEditingTest<tMngrUntimedCursor>;

TEST_F(StaffToneEntry, APressAnywhereOnAnEmptyStaveEntersItsTone)
{
    fScore.TimeSignature().SetTimeSignatureIndex(tsNoTime);
    tVoiceEdit& lAnswer = fScore.Write<tVoiceEdit>({}, tVoiceRole::vrAnswer);
    Start();
    Click(At(500, 64));
    EXPECT_EQ(VoiceText(lAnswer), "E4");
}

TEST_F(StaffPointing, AnExcerptsHandlesAreDraggedFromNoteToNoteInTheirBars)
{
    tVoiceStaff& lVoice = fScore.Write(Repeated("G4/4 A4/4 B4/4 C5/4", 3));
    fScore.SetHasSubBarPositions(true);
    lVoice.SetNoteIndexStart(1);
    lVoice.SetNoteIndexEnd(10);
    std::vector<int> lPositions;
    fStaff.OnSubBarPositionChanged = [&](const tNotePosition& aPosition) {
        lPositions.push_back(aPosition.AbsolutePosition(lVoice.BarLength()) / cTicksPerQuarter);
    };
    Show();
    EXPECT_EQ(PixelAt({(lVoice[0].XPos() + lVoice[1].XPos()) / 2, lVoice[0].YPos()}), 0xFFFFA500);
    SavePicture(fStaff, "staff/sub-bars");

    // Each note is a quarter, so an index equals a position in quarters. The start handle goes to
    // 2 with the press and to 3 with the first drag; notes 5 and 9 lie in later bars and report
    // nothing. The click on 9 then moves the end handle within the last bar.
    Press(Head(lVoice[2]));
    for (const int lIndex : {3, 5, 9})
        Drag(Head(lVoice[lIndex]));
    Release();
    Hover(Head(lVoice[0]));
    Click(Head(lVoice[9]));
    EXPECT_THAT(lPositions, ElementsAre(2, 3, 9));
}

} // namespace
} // namespace velkora::test
