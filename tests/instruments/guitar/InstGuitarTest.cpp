/*
 * Checks a fretboard widget: the geometry of its frets, the strings that tones are put on,
 * transposition, string names, markers and pictures. A cell is a pair of string and fret, where
 * string 0 is the highest and fret 0 the open string. Clicks are aimed through the widget's own
 * CellRect, so they follow its layout at any size. Tones entered or evaluated land in the answer,
 * whose notes also record the string they were given.
 */
#include "instruments/guitar/InstGuitar.h"

#include "../AnswerTest.h"
#include "instruments/artwork/ImagesTone.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/base/Rectangles.h"
#include "music/keys/Key.h"
#include "sound/profiles/Profiles.h"

namespace velkora::test {

namespace {

using testing::ElementsAre;

class Guitar : public tAnswerTest {
protected:
    // The limits for the fret width, the left edge of the nut and the profile together settle how
    // many frets there are; with these values it is 12, which a later test relies on.
    Guitar()
    {
        fGuitar.SetFretWidthMinimum(108);
        fGuitar.SetFretWidthMaximum(120);
        fGuitar.SetNutLeft(45);
        fGuitar.SetProfile(&gProfiles->Strings());
        fGuitar.SetFretBoardHeight(150);
    }

    void Pluck(tFretCell aCell) { QTest::mouseClick(&fGuitar, Qt::LeftButton, {}, fGuitar.CellRect(aCell).Center()); }
    // Lists the strings in the order of the answer's notes, not in the order of the clicks.
    auto Strings() const { return EachNote(*fAnswer, &tNote::OnString); }

    tInstGuitar& fGuitar = Add<tInstGuitar>(fManager);
};

// Twelve frets are half of a string, so on a board 400 wide the string is 800 long and the first
// fret 800 * (1 - 2^(-1/12)), about 45. Entry 0 is the cell of the open string, 51 wide; the other
// twelve add up to 400.
TEST(Frets, NarrowTowardsTheBodyAndMirrorForALeftHand)
{
    std::vector<tRect> lFrets = CalculateFrets({50, 0, 450, 100}, 12, 50);
    // Mirroring turns the places round but keeps the order of the list: the open string is still
    // the first entry and now lies rightmost. All widths make 451, so the cells reach from 8 to
    // 459.
    MirrorFrets(lFrets, 8);
    std::vector<int> lWidths;
    std::ranges::transform(lFrets, std::back_inserter(lWidths), &tRect::Width);
    EXPECT_THAT(lWidths, ElementsAre(51, 45, 42, 40, 38, 36, 33, 32, 30, 28, 27, 25, 24));
    EXPECT_EQ(lFrets.back().Left, 8);
    EXPECT_EQ(lFrets.front().Right, 459);
}

// Cell {0, 0} is E5, tone 76, and {1, 5} is 71 + 5, the same tone. Plucking it there changes only
// the string; plucking the cell that already holds the tone removes it.
TEST_F(Guitar, ATonePressedOnAnotherStringMovesThere)
{
    Pluck({0, 0});
    Pluck({5, 3});
    EXPECT_EQ(Answer(), "G3 E5");
    Pluck({1, 5});
    EXPECT_EQ(Answer(), "G3 E5");
    EXPECT_THAT(Strings(), ElementsAre(5, 1));
    Pluck({1, 5});
    EXPECT_EQ(Answer(), "G3");
}

// In a chord each tone needs a string of its own, so 76, 79 and 83 go to strings 2, 1 and 0, at
// frets 9, 8 and 7. A melody may use a string twice: 76 lies at fret 5 of string 1, near 81 and
// 83, although it is also the open string 0. The strings are read after the widget has painted.
TEST_F(Guitar, AChordTakesAStringForEachToneAndAMelodyStaysInPosition)
{
    fAnswer->SetStaffBlockChords(true);
    ShowEvaluated("E5+G5+B5");
    Painted(fGuitar);
    EXPECT_THAT(Strings(), ElementsAre(2, 1, 0));

    fAnswer->SetStaffBlockChords(false);
    ShowEvaluated("E5 A5 B5");
    Painted(fGuitar);
    EXPECT_THAT(Strings(), ElementsAre(1, 0, 0));
}

// With 12 frets the board spans 52 to 88. A range from 36 is raised by 24, to 60. The range 60 to
// 95 fits no octave whole, since 95 is too high as it stands and 60 - 12 = 48 too low; here the
// top decides.
TEST_F(Guitar, TonesBeyondItsRangeAreShownInAnotherOctave)
{
    const struct {
        int Low, High, Shift;
    } cCases[] = {{36, 60, 24}, {45, 60, 12}, {52, 88, 0}, {60, 95, -12}};
    for (const auto& lCase : cCases) {
        SetToneRange(lCase.Low, lCase.High);
        EXPECT_EQ(fGuitar.Fretboard().TransposeToMelody(), lCase.Shift) << lCase.Low;
        // The lowest open string, 52, is given back as a tone of the melody: a shift of 24 makes
        // it 28, a shift of -12 makes it 64.
        EXPECT_EQ(fGuitar.GetLowestMidiTone(), 52 - lCase.Shift);
    }
}

TEST_F(Guitar, AWiderBoardHasMoreFretsEvenBetweenLimitsThatNoCountMeets)
{
    EXPECT_EQ(fGuitar.FretCount(), 12);
    fGuitar.SetBounds(0, 0, 1500, 0);
    EXPECT_GT(fGuitar.FretCount(), 12);
    // Fret 1 is measured because it is the widest, the frets becoming narrower towards the body.
    EXPECT_THAT(fGuitar.CellRect({0, 1}).Width(), testing::AllOf(testing::Ge(108), testing::Le(120)));

    // A minimum above the maximum leaves no width that meets both. The board must still settle on
    // a number of frets whose first is close to 120.
    fGuitar.SetFretWidthMinimum(120);
    fGuitar.SetFretWidthMaximum(119);
    EXPECT_NEAR(fGuitar.CellRect({0, 1}).Width(), 120, 8);
}

// A white key keeps its letter even outside the scale, such as G in E major, which has G#. Only
// black keys look to the key for sharp or flat.
TEST_F(Guitar, NamesItsStringsByTheirTuningAndSpellsOnlyABlackKeyByTheKey)
{
    const auto lNames = [&] {
        QStringList lList;
        for (int lString = 0; lString < fGuitar.Fretboard().StringCount(); ++lString)
            lList << fGuitar.OpenStringName(lString);
        return lList.join(' ');
    };
    // The root is set both as that of the scale and as that of the step, so the two agree when the
    // names are read.
    const auto lSetKey = [&](int aSignature, int aRoot) {
        tKey& lKey = fScore.Key();
        lKey.SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamMelodic);
        lKey.SetSignature(aSignature);
        lKey.SetScaleRootMidiTone(aRoot);
        lKey.SetStepImiditone(aRoot);
    };
    lSetKey(-4, 68);
    EXPECT_EQ(lNames(), "E B G D A E") << "A flat major";
    lSetKey(4, 64);
    EXPECT_EQ(lNames(), "E B G D A E") << "E major";

    // Tuned a semitone down, every string is a black key.
    tProfileStringCustom lLowered;
    // The tuning is lowered on a local profile filled from the shared one, giving 75, 70, 66, 61,
    // 56 and 51 from the highest string to the lowest.
    lLowered.Assign(gProfiles->Strings());
    for (int lString = 0; lString < lLowered.NumberOfStrings(); ++lString)
        lLowered.SetStringTuning(lString, lLowered.GetStringTuning(lString) - 1);
    fGuitar.SetProfile(&lLowered);
    lSetKey(-4, 68);
    EXPECT_EQ(lNames(), "Eb Bb Gb Db Ab Eb");
}

TEST_F(Guitar, TwoMarkersOfOneCellStandApartOnTheBoardAtTheNutAndOnTheNarrowestFret)
{
    for (const bool lLeftHanded : {false, true}) {
        fGuitar.SetOptions(lLeftHanded ? tGuitarOptions{tGuitarOption::gtLeftHanded} : tGuitarOptions{});
        // The open string, the widest fret and the narrowest one are the places where two markers
        // are most likely to touch or to leave the board.
        for (const int lFret : {0, 1, fGuitar.FretCount()}) {
            const tFretCell lCell{2, lFret};
            // An empty rectangle meets no other, so without this check a missing cell could pass
            // for two markers that stand apart.
            ASSERT_FALSE(fGuitar.CellRect(lCell).IsEmpty()) << lFret;
            const tRect lFirst = CenterRect(fGuitar.MarkerRect(lCell), tImagesTone::cMarkerBox);
            const tRect lSecond = CenterRect(fGuitar.SecondMarkerRect(lCell), tImagesTone::cMarkerBox);
            EXPECT_FALSE(lFirst.Intersects(lSecond)) << "fret " << lFret << (lLeftHanded ? " left-handed" : "");
            // Both edges are tested because the nut changes sides for a left hand.
            EXPECT_TRUE(lSecond.Left >= 0 && lSecond.Right <= fGuitar.width())
                << "fret " << lFret << (lLeftHanded ? " left-handed" : "");
        }
    }
}

TEST_F(Guitar, Pictures)
{
    fAnswer->SetStaffBlockChords(true);
    ShowEvaluated("C4+F#4+A4");
    // The right button stays down while the picture is taken, so the pressed state is part of it.
    QTest::mousePress(&fGuitar, Qt::RightButton, {}, fGuitar.CellRect({1, 5}).Center());
    Portray(fGuitar, "guitar");
    QTest::mouseRelease(&fGuitar, Qt::RightButton);

    fGuitar.SetFrames(&gInstArtwork->GuitarImages2);
    // Adds the flag to the options already set. It is not taken off again below, so the violin is
    // drawn with it too.
    fGuitar.SetOptions(fGuitar.Options() | tGuitarOptions{tGuitarOption::gtLeftHanded});
    // The range begins below the lowest open string, 52, so the board is pictured with a
    // transposition.
    SetToneRange(45, 70);
    Portray(fGuitar, "guitar-light-left-handed");

    fGuitar.SetFrames(&gInstArtwork->GuitarImages);
    fGuitar.SetProfile(gProfiles->GetProfileFromStringScheme(tStringScheme::stViolin));
    SetToneRange(60, 72);
    fScore.Key().SetScaleRootMidiTone(60);
    fScore.SetEditVoiceOption(tEditVoiceOption::soShowScaleDegrees, true);
    ShowEvaluated("C4+F#4+B4");
    Portray(fGuitar, "violin");
}

} // namespace

} // namespace velkora::test
