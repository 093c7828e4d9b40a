/*
 * Lays out short scores written as text and checks where notes, accidentals, rests, beams, ties,
 * labels and stave markings end up. A test writes its voices, sets options on the sheet or the
 * engraving, calls LayOut() and then reads the result from two places: positions stored in the
 * notes and the sheet, and the returned rows with their beams, stems, dots and ties. Later changes
 * to a voice show only after another LayOut(). Vertical positions grow downwards.
 */
#include "instruments/staff/layout/Layout.h"

#include "StaffTest.h"
#include "instruments/staff/layout/NoteSpacing.h"
#include "music/labels/Label.h"
#include "score/voice/UpdateScope.h"

namespace velkora::test {
namespace {

using enum tStaffTimeNotationMode;
using enum tStemDirectionSetting;

/// At a staff gap of 10 pixels.
class StaffLayout : public testing::Test {
protected:
    tSheetParams& Sheet() { return fScore.SheetParams(); }
    int StaveTop() { return Sheet().Staves()[0].GetRowRect(0).Top; }

    tVoiceStaff& Write(const QString& aText, tStemDirectionSetting aStems = sdAutoFromPitch)
    {
        tVoiceStaff& lVoice = fScore.Write(aText);
        lVoice.SetStemDirectionSetting(aStems);
        return lVoice;
    }

    tStaffLayout LayOut(tLayoutRequest aRequest = {.Width = 800})
    {
        // Voices and time signature may have changed since the last layout, so the settings are
        // brought up to date first. value() insists on a layout; the test that expects a refusal
        // calls LayOutScore() itself.
        fScore.UpdateTimeSignatureSettings(false);
        return LayOutScore(fEngraving, aRequest).value();
    }

    tScopedTonesNaming fNaming;
    tTestScore fScore;
    tStaffTruetype fTTF{tTTFStyle::ttClassical};
    // Built from fScore and fTTF, so it has to be declared after them: members are initialised in
    // the order of their declaration.
    tEngraving fEngraving{fScore, fTTF, tnTimeProportional};
};

TEST_F(StaffLayout, ANoteTakesRoomByItsLengthAndTheNotationMode)
{
    // With sixteenths as the shortest value a quarter gets 84 in proportional spacing, four times
    // the 21 of fixed spacing, and the other two modes lie between. Accidentals add half to the
    // proportional width, giving 126, but double the fixed one to 42. With a whole note as the
    // shortest value the quarter gets 21 despite the accidentals.
    const struct {
        tNoteValue Shortest;
        bool HasAccidentals;
        tStaffTimeNotationMode Mode;
        int QuarterWidth;
    } cCases[] = {{tNoteValue::nv16th, false, tnTimeProportional, 84}, {tNoteValue::nv16th, false, tnPropFixed1, 46},
                  {tNoteValue::nv16th, false, tnPropFixed2, 34},       {tNoteValue::nv16th, false, tnFixedSpace, 21},
                  {tNoteValue::nv16th, true, tnTimeProportional, 126}, {tNoteValue::nv16th, true, tnFixedSpace, 42},
                  {tNoteValue::nvWhole, true, tnTimeProportional, 21}};
    for (const auto& lCase : cCases) {
        Sheet().SetShortestNoteValue(lCase.Shortest);
        Sheet().SetContainsAccidentals(lCase.HasAccidentals);
        fEngraving.TimeNotationMode = lCase.Mode;
        EXPECT_EQ(CalcNoteWidth(fEngraving, cTicksPerQuarter), lCase.QuarterWidth);
    }
}

TEST_F(StaffLayout, NotesThatStartTogetherStandTogetherAlsoWhenAVoiceEntersInsideABar)
{
    const tVoiceStaff& lUpper = Write("E5/4 E5/4 E5/4 E5/4 | E5/1");
    // The number after @ is the start in ticks. A quarter has 1680, so 3360 is the third beat,
    // where lUpper[2] stands.
    const tVoiceStaff& lLower = Write("C4/2@3360");
    LayOut();

    EXPECT_EQ(lUpper[0].XPos(), Sheet().FirstBarLeft + Sheet().BarMarginLeft());
    EXPECT_EQ(lUpper[1].XPos() - lUpper[0].XPos(), 42);
    EXPECT_EQ(lLower[0].XPos(), lUpper[2].XPos());
    EXPECT_EQ(Sheet().Bars()[0].LineType, tBarLineType::blStandard);
    EXPECT_EQ(Sheet().Bars()[1].LineType, tBarLineType::blDouble);
}

// As a run of seventeen notes in the time of three eighths does, where each note gets room of its own.
TEST_F(StaffLayout, ABarWiderThanTheStaffClosesUpToEndAtTheRowsEdge)
{
    fEngraving.TimeNotationMode = tnFixedSpace;
    // At the 21 pixels that fixed spacing gives a quarter in the table above, 32 notes would need
    // 672, well over the 400 available.
    const tVoiceStaff& lVoice = Write(QString("C5/32 ").repeated(32) + "| C5/1");
    LayOut({.Width = 400});

    const tStaffBar& lWide = Sheet().Bars()[0];
    EXPECT_EQ(lWide.BarRect.Right, 400 - Sheet().SystemMargins().Right);
    EXPECT_EQ(lVoice[0].XPos(), Sheet().FirstBarLeft + Sheet().BarMarginLeft());
    EXPECT_LT(lVoice[31].NoteRect().Right, lWide.BarRect.Right);
    const int lStep = lVoice[1].XPos() - lVoice[0].XPos();
    // The squeezed steps are rounded to whole pixels, so neighbouring ones may differ by one.
    for (int lIndex = 1; lIndex < 31; ++lIndex)
        EXPECT_NEAR(lVoice[lIndex + 1].XPos() - lVoice[lIndex].XPos(), lStep, 1) << lIndex;
    // The first bar fills its row, which sends the second to the next one.
    EXPECT_EQ(Sheet().Bars()[1].RowIndex, 1);
    EXPECT_EQ(Sheet().Bars()[1].GetBarWidth(), NarrowestBarWidth(fEngraving)) << "a bar that fits keeps its width";
}

TEST_F(StaffLayout, HiddenPickupRestsTakeNoRoom)
{
    tVoiceStaff& lVoice = Write("r/2 r/4 G4/4 | C5/1");
    lVoice.ConvertRestNotesToPickupRests();
    LayOut();
    // Index 2 is the G4: the two rests before it remain in the voice but take no width, so it
    // stands where the first of them does.
    EXPECT_EQ(lVoice[2].XPos(), lVoice[0].XPos());
}

TEST_F(StaffLayout, LayingOutAgainMovesNothingAndAVoiceInAnUpdateStopsIt)
{
    // The chord with a second, the accidental, the rests and the second voice all call for shifted
    // places. A layout that added its shifts to the previous ones would drift on the second run.
    tVoiceStaff& lVoice = Write("C4+D4+F#4/4 r/4 G4/8 r/16 A4/16 G4/4");
    const tVoiceStaff& lSecond = Write("D4/4 B4/4 r/2");
    const auto lPlaces = [&] {
        return std::pair(EachNote(lVoice, &tNote::NoteRect), EachNote(lSecond, &tNote::NoteRect));
    };
    LayOut();
    const auto lFirstTime = lPlaces();
    LayOut();
    EXPECT_EQ(lPlaces(), lFirstTime);

    // The voice stays in its update until the end of the test. A width of 300 differs from the
    // first layout, so equal places afterwards show that the refused layout moved nothing.
    const tUpdateScope lUpdate(lVoice);
    ExpectReport("Staff invalidates while voice is being updated");
    EXPECT_FALSE(LayOutScore(fEngraving, {.Width = 300}));
    EXPECT_EQ(lPlaces(), lFirstTime);
}

TEST_F(StaffLayout, AnAccidentalHoldsUntilTheBarLine)
{
    fScore.Key().SetSignature(1);
    const tVoiceStaff& lVoice = Write("F#4/4 F4/4 F4/4 Bb4/4 | F#4/4 Bb4/4 B4/2");
    LayOut();
    // The key has F#. The natural on the first F4 also covers the second. After the bar line the
    // F#4 follows the key again and needs no sign, while Bb4 needs its flat once more.
    EXPECT_THAT(EachNote(lVoice, [](const tNote& aNote) { return aNote.DrawnAccidental().Code(); }),
                ElementsAre(0, cNatural, 0, cFlat, 0, cFlat, cNatural));
}

TEST_F(StaffLayout, TheAccidentalsOfAChordStandInColumnsUnlessTheyAreFarApart)
{
    const tVoiceStaff& lVoice = Write("C#4+E#4+G#4+G#5/1");
    LayOut();
    // Offsets count staff gaps to the left of the usual place. G#4 keeps that place, E#4 steps out
    // by about a sharp's width and C#4 further still. G#5, an octave above G#4, can share its
    // column.
    EXPECT_THAT(EachNote(lVoice, &tNote::AccidentalOffset),
                ElementsAre(testing::Ge(2), testing::FloatNear(1.15F, 0.1F), 0, 0));
}

TEST_F(StaffLayout, ABlockChordsAccidentalsStepOutFromItsFirstNoteAndGiveWayWhereTheyWouldOverlap)
{
    // Columns holds the expected column of each note in the order written, with -1 for a note that
    // has no sign. Unlike in the test above, C#4 as the first note stays in column 0 and the later
    // ones step out.
    const struct {
        const char* Chord;
        std::vector<float> Columns;
    } cCases[] = {
        // Each within three gaps of the one before it stands a column further out, two after a double flat, and the
        // third column is the last that a sign shares with the one before it.
        {"Eb4+Gb4+Bbb4/1", {0, 1, 2}},
        {"Bbb4+Db5/1", {0, 2}},
        {"Db5+Bb4+Gb4+Eb4/1", {0, 1, 2, 0}},
        {"C#4+E#4+G#4+G#5/1", {0, 1, 2, 0}},
        // Column 0 for C# and G#, two gaps apart, would set one sharp into the other.
        {"C#4+E4+G#4/1", {1, -1, 0}},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Chord);
        // The score is shared by the cases, so the previous chord has to go before the next is
        // written.
        fScore.Clear();
        tVoiceStaff& lVoice = Write(lCase.Chord);
        lVoice.SetStaffBlockChords(true);
        LayOut();
        // Divided by the staff gap of 10, the width is in the same unit as the offsets.
        const float lSharp = static_cast<float>(fTTF.AccidentalWidth(cSharp)) / 10;
        for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex) {
            const float lColumn = lCase.Columns[lIndex];
            const float lOffset = lVoice[lIndex].AccidentalOffset();
            // Columns 0 and -1 are exact. For the others a range is enough: column 2 lies at least
            // 2 gaps out and at most twice a sharp's width plus 0.3.
            if (lColumn <= 0)
                EXPECT_EQ(lOffset, lColumn) << lIndex;
            else
                EXPECT_THAT(lOffset, testing::AllOf(testing::Ge(lColumn), testing::Le(lColumn * (lSharp + 0.3F))))
                    << lIndex;
        }
    }
}

TEST_F(StaffLayout, TheStepsOfAnAnsweredScaleStandUnderItsMarksAndItsLabelUnderBoth)
{
    // Notes as close as in a narrow window, the first low enough to push its mark further down.
    tVoiceStaff& lScale = Write("D4/8 E4/8 F4/8 G4/8 A4/8 Bb4/8 C5/8 D5/8");
    lScale.SetStaffToneSteps(true);
    lScale.SetStaffBlockChords(true);
    // Even tones are marked right and odd ones wrong, so both kinds of mark occur: D4 is 62, F4 is
    // 65.
    for (const tNotePtr& lNote : lScale)
        lNote->SetEvaluation(lNote->Tone() % 2 == 0 ? tNoteEvaluation::neCorrect : tNoteEvaluation::neWrong);
    lScale[0].SetNoteLabel("D Aeolian (minor)", tLabelStyle::lsWrong, tVerticalAlignment::vaBottom,
                           tHorizontalAlignment::haLeft);
    for (const auto& [lWidth, lShowsClaps] : {std::pair(800, false), {400, false}, {800, true}}) {
        SCOPED_TRACE(lWidth);
        fEngraving.LeavesRoomForClaps = lShowsClaps;
        const tStaffLayout lLayout = LayOut({.Width = lWidth});
        const std::vector<tToneStep>& lSteps = lLayout.Rows.at(0).ToneSteps;
        // Eight notes have seven steps between them. Step i belongs to notes i and i + 1 and has
        // to clear the marks of both.
        ASSERT_EQ(lSteps.size(), 7U);
        int lLowestStep = 0;
        for (int lIndex = 0; lIndex < CountOf(lSteps); ++lIndex) {
            const int lTop = lSteps[lIndex].TopCenter.y();
            EXPECT_GT(lTop, fEngraving.EvaluationMarkFoot(lScale[lIndex])) << lIndex << " under the marks";
            EXPECT_GT(lTop, fEngraving.EvaluationMarkFoot(lScale[lIndex + 1])) << lIndex << " under the marks";
            // The foot of the lowest step's text, which the label has to stay below.
            lLowestStep = std::max(lLowestStep, lTop + static_cast<int>(fTTF.TextHeight()));
        }
        EXPECT_GT(lScale[0].NoteLabel()->LabelRect().Top, lLowestStep) << "under the steps";
    }
}

TEST_F(StaffLayout, LabelsOfNeighbouringChordsTakeALineEachRatherThanCoverEachOther)
{
    tVoiceStaff& lChords = Write("C4+E4+G4/4 D4+F4+A4/4 E4+G4+B4/4 r/4");
    // The chords have three notes each, so these are their first notes.
    for (const int lIndex : {0, 3, 6})
        lChords[lIndex].SetNoteLabel("G Minor-major 7 (2nd inversion)", tLabelStyle::lsWrong,
                                     tVerticalAlignment::vaBottom, tHorizontalAlignment::haCenter);
    LayOut();
    const tRect lFirst = lChords[0].NoteLabel()->LabelRect();
    const tRect lSecond = lChords[3].NoteLabel()->LabelRect();
    const tRect lThird = lChords[6].NoteLabel()->LabelRect();
    EXPECT_FALSE(lFirst.Intersects(lSecond));
    EXPECT_FALSE(lSecond.Intersects(lThird));
    // The first and third are compared too, since a layout that merely alternated between two
    // lines could bring them together.
    EXPECT_FALSE(lFirst.Intersects(lThird));
    EXPECT_GT(lFirst.Top, Sheet().Staves()[0].GetRowRect(0).Bottom) << "the first keeps its place under the stave";
}

TEST_F(StaffLayout, AChordsColumnsOfAccidentalsStayInsideItsBar)
{
    const tVoiceStaff& lChords =
        Write("C4/1 | Db4+F4+Bb4/1 | F4+Bb4+Db5/1 | Eb4+Gb4+Bb4/1 | F#4+G#4+A#4+B4/1", sdAutoFromPitch);
    for (const tStaffTimeNotationMode lMode : {tnTimeProportional, tnFixedSpace}) {
        fEngraving.TimeNotationMode = lMode;
        // So wide a staff keeps the bars from being squeezed, and the spacing is what the notation
        // mode gives.
        LayOut({.Width = 10000});
        for (const tNotePtr& lNote : lChords) {
            if (lNote->DrawnAccidental().Code() == cNoAccidental)
                continue;
            // The left edge of the sign: from the head leftwards by the offset, scaled from gaps
            // to pixels, and then by the sign's own width.
            const double lSignLeft = lNote->NoteRect().Left - fTTF.GetScaledF(lNote->AccidentalOffset())
                                     - fTTF.AccidentalWidth(lNote->DrawnAccidental());
            EXPECT_GE(lSignLeft, Sheet().Bars()[lNote->BarNum()].BarRect.Left)
                << lNote->MidiToneName().toStdString() << " in bar " << lNote->BarNum();
        }
    }
}

TEST_F(StaffLayout, AnAccidentalAtTheStartOfABarKeepsClearOfTheBarLineAtEveryZoom)
{
    // Six flats include C, D, E, G, A and B, so the C4 and D4 written here need naturals right
    // after a bar line.
    fScore.Key().SetSignature(-6);
    const tVoiceStaff& lVoice = Write("C4/1 | D4/1 | E##4/2 G4/2 | Eb4+F#4+A4/1 | D4/4 D4/4 F#4/2");
    constexpr double cClearance = 0.3; // Gaps.
    for (const int lGap : {7, 10, 15}) {
        SCOPED_TRACE(lGap);
        fTTF.SetLineheight(lGap);
        Sheet().SetLineHeight(lGap);
        LayOut({.Width = 10000});
        for (const tNotePtr& lNote : lVoice) {
            const tAccidental& lSign = lNote->DrawnAccidental();
            // Signs later in a bar have a note before them instead of the bar line.
            if (lSign.Code() == cNoAccidental || lNote->PositionInBar() > 0)
                continue;
            const double lSignLeft =
                lNote->NoteRect().Left - fTTF.AccidentalReach(lSign) - fTTF.GetScaledF(lNote->AccidentalOffset());
            // The clearance grows with the zoom: 2.1 pixels at a gap of 7, 3 at 10 and 4.5 at 15.
            EXPECT_GE(lSignLeft, Sheet().Bars()[lNote->BarNum()].BarRect.Left + cClearance * lGap)
                << lNote->MidiToneName().toStdString() << " in bar " << lNote->BarNum();
        }
    }
}

TEST_F(StaffLayout, HeadsThatWouldCoverEachOtherMoveApartAtEveryZoom)
{
    const tVoiceStaff& lWholes = Write("C4+D4/1 | C4+D4+G4/4 r/4 B4/2");
    // A bar of four quarters has 6720 ticks, so 10080 is the third beat of the second bar, where
    // lWholes has its own B4.
    const tVoiceStaff& lUnison = Write("B4/2@10080", sdAlwaysUp);
    for (const int lGap : {10, 120}) {
        fTTF.SetLineheight(lGap);
        LayOut({.Width = 10000});
        // Whole notes have no stem between them, so the heads of the second touch exactly.
        EXPECT_EQ(lWholes[1].NoteRect().Left, lWholes[0].NoteRect().Right);
        EXPECT_GT(lWholes[3].XPos(), lWholes[2].XPos());
        // Shifted by less, the upper head of the second would lie across the lower one and the stem.
        EXPECT_GE(lWholes[3].NoteRect().Left, lWholes[2].NoteRect().Right - fTTF.StemThickness());
        EXPECT_EQ(lWholes[3].StemOrigin().x(), lWholes[2].StemOrigin().x()) << "a chord has one stem";
        // The G4 is no second to its neighbours and stays in the column of the C4.
        EXPECT_EQ(lWholes[4].XPos(), lWholes[2].XPos());
        EXPECT_EQ(lUnison[0].NoteRect().Left, lWholes[6].NoteRect().Right);
    }
}

TEST_F(StaffLayout, TheDotsOfASecondStandInOneColumnAndInTwoSpaces)
{
    // In their usual places the dot of the E would lie on the F, and both dots in the space between them.
    const tVoiceStaff& lVoice = Write("E4+F4+C5/2. r/4", sdAlwaysUp);
    // Copied, because the layout returned by LayOut() is gone at the end of this statement.
    const tRowContent lRow = LayOut().Rows.at(0);
    // Finds the placed note by the address of the note in the voice. The note must belong to this
    // row, since the result of the search is dereferenced directly.
    const auto lShiftOf = [&](const tNote& aNote) {
        return std::ranges::find(lRow.Notes, &aNote,
                                 [](const tPlacedNote& aPlaced) { return aPlaced.Note.lock().get(); })
            ->DotShift;
    };
    // The dot of the E moves right by as much as the F's head was shifted, which puts both dots in
    // one column, and down by 10, one gap, into the space below its line.
    EXPECT_EQ(lShiftOf(lVoice[0]), tPoint(lVoice[1].XPos() - lVoice[0].XPos(), 10));
    EXPECT_EQ(lShiftOf(lVoice[1]), tPoint());
    EXPECT_EQ(lShiftOf(lVoice[2]), tPoint()) << "a dot far from the second keeps its place";
}

TEST_F(StaffLayout, ARestGivesWayToAnotherVoiceByWholeGaps)
{
    const tVoiceStaff& lUpper = Write("B4/4 r/4 r/2", sdAlwaysUp);
    const tVoiceStaff& lLower = Write("r/4 C4/4 r/2", sdAlwaysDown);
    LayOut();
    // In its usual place the first rest would stand across the B on the middle line.
    const int lUsualY = lUpper[2].YPos();
    // The 30 pixels are three whole gaps, so the rest keeps its position relative to the staff
    // lines.
    EXPECT_EQ(lLower[0].YPos(), lUsualY + 30);
    EXPECT_EQ(lUpper[1].YPos(), lUsualY);
    // The two half rests coincide and both keep the usual place; a rest does not give way to
    // another rest.
    EXPECT_EQ(lLower[2].YPos(), lUsualY);
}

TEST_F(StaffLayout, BeamsLieLevelBeyondTheNearestHeadAndALoneSixteenthGetsAPartialBeam)
{
    const tVoiceStaff& lVoice = Write("D4/16 E4/16 F4/16 D4/16 D5/8. D5/16 r/2");
    const tRowContent lRow = LayOut().Rows.at(0);
    ASSERT_EQ(lRow.Beams.size(), 6);

    // F4 is the highest head and so the nearest to a beam above the notes. The beam lies 3.5 gaps
    // above it, and the stems of the lower notes are lengthened to reach it.
    EXPECT_EQ(lRow.Beams[0].Rect.top(), lVoice[2].YPos() - 35);
    EXPECT_EQ(lRow.Beams[1].Rect.top(), lRow.Beams[0].Rect.top() + 8);
    // The rectangle of a note takes in its stem, so it ends at the beam.
    EXPECT_EQ(lVoice[0].NoteRect().Top, lRow.Beams[0].Rect.top());

    const QRectF& lMain = lRow.Beams[4].Rect;
    const QRectF& lPartial = lRow.Beams[5].Rect;
    // Here the stems point down and the beam lies below the heads. The partial beam is therefore 8
    // pixels higher, on the side of the heads.
    EXPECT_EQ(lMain.bottom(), lVoice[4].YPos() + 30);
    EXPECT_EQ(lPartial.bottom(), lMain.bottom() - 8);
    EXPECT_EQ(lMain.left(), lVoice[4].StemOrigin().x());
    // The sixteenth ends its group, so its partial beam extends 7 pixels to the left of its stem.
    EXPECT_EQ(lPartial.right(), lMain.right());
    EXPECT_EQ(lPartial.right(), lVoice[5].StemOrigin().x());
    EXPECT_EQ(lPartial.width(), 7);
}

TEST_F(StaffLayout, AStemFromFarOutsideIsAsLongAsAnyOther)
{
    const tVoiceStaff& lVoice = Write("G6/4 C5/4 G6/8 G6/8 r/4");
    const tRowContent lRow = LayOut().Rows.at(0);
    EXPECT_TRUE(lRow.Notes.at(0).HasOwnStem);
    ASSERT_EQ(lRow.Stems.size(), 2);
    // G6 lies six gaps above the middle line. A stem reaching for that line would be 60 long
    // instead of 30.
    EXPECT_EQ(lRow.Stems[0].EndY, lVoice[2].YPos() + 30) << "from a ledger line";
    EXPECT_EQ(lRow.Beams.at(0).Rect.bottom(), lVoice[2].YPos() + 30);
}

TEST_F(StaffLayout, ATupletBracketBelowClearsItsLowestNote)
{
    // Three triplet quarters fill the time of a half. The lowest note is the middle one, so a
    // bracket placed by its two ends alone would run through the C4.
    const tVoiceStaff& lVoice = Write("G5/4t C4/4t G5/4t r/2", sdAlwaysDown);
    const tRowContent lRow = LayOut().Rows.at(0);
    ASSERT_EQ(lRow.Tuplets.size(), 1);
    EXPECT_EQ(lRow.Tuplets[0].Number, 3);
    EXPECT_GT(lRow.Tuplets[0].Line.boundingRect().top(), lVoice[1].NoteRect().Bottom);
}

TEST_F(StaffLayout, ATieAcrossRowsHasAHalfInEach)
{
    // The ~ ties the last note of the first bar to the first of the second. At a width of 350 the
    // bar line between them is also a row break.
    const tVoiceStaff& lVoice = Write("C5/4 C5/4 C5/4 C5/4~ | C5/4 C5/4 C5/2");
    const tStaffLayout lLayout = LayOut({.Width = 350});
    ASSERT_EQ(lLayout.Rows.size(), 2);
    const tTie& lFirst = lLayout.Rows[0].Ties.at(0);
    const tTie& lSecond = lLayout.Rows[1].Ties.at(0);
    EXPECT_EQ(lFirst.Left, lVoice[3].XPos());
    // Each half runs between its note and the edge of the bar that faces the break.
    EXPECT_EQ(lFirst.Right, Sheet().Bars()[0].BarRect.Right);
    EXPECT_EQ(lSecond.Left, Sheet().Bars()[1].BarRect.Left);
    EXPECT_EQ(lSecond.Right, lVoice[4].XPos());
    EXPECT_EQ(lSecond.Y, lVoice[4].YPos());
}

TEST_F(StaffLayout, TheMarginsHoldTheOutermostNotesAndKeepStillDuringADrag)
{
    tVoiceStaff& lVoice = Write("C7/2 C3/2");
    LayOut();
    // A copy, so the height survives the layouts below for comparison.
    const tRect lRow = Sheet().SystemRowRects().at(0);
    EXPECT_GT(lVoice[0].NoteRect().Top, lRow.Top);
    EXPECT_LT(lVoice[1].NoteRect().Bottom, lRow.Bottom);

    WriteVoice(lVoice, "B4/1");
    // The single B4 needs far less room than C7 and C3 did, yet the row keeps its height while the
    // margins are held. The next layout without the option shrinks it.
    LayOut({.Width = 800, .KeepsStaveMargins = true});
    EXPECT_EQ(Sheet().RowHeight(), lRow.Height());
    LayOut();
    EXPECT_LT(Sheet().RowHeight(), lRow.Height());
}

TEST_F(StaffLayout, MarkingsTellAnswerFromQuestionAndLeaveTheGroupsAlone)
{
    using enum tStaveMarkingType;
    tSystem& lStaves = Sheet().Staves();
    lStaves.Clear();
    // Two grand staffs give four staves. The answer begins at stave 0 and the question is sent to
    // stave 2, the first of the second pair.
    lStaves.AddGrandStaff();
    lStaves.AddGrandStaff();
    Sheet().SetOption(soShowStaveMarkings, true);
    tVoiceStaff& lAnswer = fScore.Write<tVoiceEdit>("C5/1", tVoiceRole::vrAnswer);
    tVoiceStaff& lQuestion = fScore.Write("D5/1", tVoiceRole::vrQuestion);
    lQuestion.SetStaffDestStave(2);
    lAnswer.SetRelatedVoices(lQuestion);

    const struct {
        bool IsAnswered, ShowsQuestion;
        tStaveMarkingType Answer, Question;
    } cCases[] = {{false, false, smtEvaluated, smtNotSet},
                  {true, false, smtCorrect, smtNotSet},
                  {true, true, smtWrong, smtCorrect}};
    for (const auto& lCase : cCases) {
        lQuestion.SetVisible(lCase.ShowsQuestion);
        const tStaffLayout lLayout = LayOut({.Width = 800, .IsAnswered = lCase.IsAnswered});
        EXPECT_EQ(lStaves[0].GetMarkingType(tStaveVoiceType::svtNormal), lCase.Answer);
        EXPECT_EQ(lStaves[2].GetMarkingType(tStaveVoiceType::svtNormal), lCase.Question);
        // The bool serves as the number of elements: no bracket before the answer, one after it.
        EXPECT_EQ(lLayout.AnswerBrackets, std::vector(lCase.IsAnswered, tStaveSpan{0, 3}));
    }
    EXPECT_TRUE(lStaves[2].GetIsMarkingDimmed(tStaveVoiceType::svtNormal));
    EXPECT_EQ(lStaves[0].GroupType(), tStaveGroupType::sgtGrandStaffBegin);

    // With question and answer on the same stave there is nothing for a bracket to tell apart.
    lQuestion.SetStaffDestStave(0);
    EXPECT_THAT(LayOut({.Width = 800, .IsAnswered = true}).AnswerBrackets, testing::IsEmpty());
}

TEST_F(StaffLayout, TheFirstToneStandsInForItsTonicToneUntilTheQuestionIsAnswered)
{
    tVoiceEdit& lAnswer = WriteAnswer(fScore, "r/1");
    tVoiceStaff& lQuestion = fScore.Write("E4/1", tVoiceRole::vrQuestion);
    fScore.Key().SetTonicType(tTonicType::tncChord);
    fScore.Key().SetScaleRootMidiTone(cMiddleC);
    lAnswer.SetFirstTone({}, &lQuestion);
    lAnswer.SetShowFirstTone(true);
    // Taken before the layout, as the number of tonic tones that both layouts have to show.
    const int lTonicCount = fScore.Key().TonicTones().CountVisibleNotes();

    const tTonicTones lAsked = LayOut().TonicTones;
    // The first tone replaces one of the tonic tones instead of joining them, so the count stays
    // the same and the answer's first tone comes last.
    EXPECT_EQ(CountOf(lAsked.Notes), lTonicCount);
    EXPECT_EQ(lAsked.Notes.back().lock(), lAnswer.FirstTone());
    EXPECT_LT(lAsked.Range.Right, Sheet().TimeSignatureLeft);

    const tTonicTones lAnswered = LayOut({.Width = 800, .IsAnswered = true}).TonicTones;
    EXPECT_EQ(CountOf(lAnswered.Notes), lTonicCount);
    // Laying out the answered score also clears the option on the sheet.
    EXPECT_FALSE(Sheet().GetOption(soIsShowingFirstTone));
}

} // namespace
} // namespace velkora::test
