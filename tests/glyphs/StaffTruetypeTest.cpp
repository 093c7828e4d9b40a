/*
 * Draws notes, rests, clefs, text and curves on blank pictures and compares the bounds of the ink
 * with the sizes and offsets that the same renderer reports, so that layout and drawing cannot
 * drift apart. The tests of the fixture run once for the classical and once for the jazz style,
 * with a known line gap and a fixed drawing point. The tests of the curves use the base renderer
 * and its own gap of 10. The last two tests look at fonts that fail and at the shared renderer, a
 * global that is null when they are done.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Enums.h"
#include "glyphs/Painting.h"
#include "music/notes/Note.h"
#include "support/Reports.h"
#include "support/glyphs/Ink.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tNoteHeadStyle;
using enum tNoteValue;
using enum tStemDirection;
using enum tTTFStyle;

constexpr int cGap = 20;
/// Where the symbols are drawn, on both axes.
constexpr int cAt = 200;

// The picture measures 400 by 400, so a symbol drawn at cAt has 200 pixels on each side before its
// ink would be cut off and measured too small.
tRect Ink(const std::function<void(QPainter&)>& aDraw)
{
    return test::InkBounds(test::Drawn({2 * cAt, 2 * cAt}, aDraw));
}

class StaffTruetype : public testing::TestWithParam<tTTFStyle> {
protected:
    StaffTruetype() { fRenderer.SetLineheight(cGap); }

    // The stem's start is handed over in picture coordinates, so the renderer's own offset for
    // that direction is added to the point of the head.
    tRect NoteInk(tNoteValue aValue, tStemDirection aStem) const
    {
        const QPoint lOrigin = QPoint(cAt, cAt) + fRenderer.GetStemStartpointOffsetScaled(nhsNormal, aStem);
        return Ink([&](QPainter& aPainter) {
            fRenderer.DrawNoteWStem(aPainter, cAt, cAt, aValue, nhsNormal, aStem, lOrigin);
        });
    }

    tRect RestInk(tNoteValue aValue) const
    {
        return Ink([&](QPainter& aPainter) { fRenderer.DrawRest(aPainter, cAt, cAt, aValue); });
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() works here,
    // and the constructor's body finds a finished renderer.
    tStaffTruetype fRenderer{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Styles, StaffTruetype, testing::Values(ttClassical, ttJazz));

TEST_P(StaffTruetype, AHeadIsCenteredOnItsPointAndAsWideAsItMeasures)
{
    for (const tNoteValue lValue : {nvQuarter, nvHalf}) {
        const tRect lHead = NoteInk(lValue, sdNone);
        EXPECT_NEAR(lHead.Center().x(), cAt, 1);
        EXPECT_NEAR(lHead.Center().y(), cAt, 1);
        EXPECT_NEAR(lHead.Width(), fRenderer.GetNoteHeadWidth(lValue, nhsNormal, false), 1.5);
    }
    // A whole note that is asked for with a stem gets none: its ink stays below 40 pixels in
    // height. It is checked by its left edge, which lines up with that of a quarter.
    EXPECT_NEAR(NoteInk(nvWhole, sdUp).Left, NoteInk(nvQuarter, sdNone).Left, 1);
    EXPECT_LT(NoteInk(nvWhole, sdUp).Height(), 2 * cGap);
}

TEST_P(StaffTruetype, AStemRunsAlongTheEdgeOfItsHeadAtEveryZoom)
{
    // The offsets of the stems fit heads of another design: at their x the jazz stem would stand inside its head.
    for (int lGap = 5; lGap <= 45; ++lGap)
        for (const auto& [lValue, lStyle] : {std::pair(nvQuarter, nhsNormal), {nvHalf, nhsHalfNote}}) {
            fRenderer.SetLineheight(lGap);
            // The offsets count from the centre of the head, so its edges lie at plus and minus
            // half its width.
            const double lHalfWidth = fRenderer.GetNoteHeadWidth(lValue, nhsNormal, false) / 2;
            // The init capture turns the structured binding into an ordinary variable, since not
            // every compiler lets a lambda capture a binding.
            const auto lStem = [&, lStyle = lStyle](tStemDirection aStem) {
                return fRenderer.StemRect(fRenderer.GetStemStartpointOffsetScaled(lStyle, aStem), 100);
            };
            EXPECT_NEAR(lStem(sdUp).right(), lHalfWidth, 0.5) << "gap " << lGap << " " << Ordinal(lValue);
            EXPECT_NEAR(lStem(sdDown).left(), -lHalfWidth, 0.5) << "gap " << lGap << " " << Ordinal(lValue);
            // With y growing downwards, a stem that goes up starts above the centre of the head
            // and one that goes down starts below it.
            EXPECT_EQ(fRenderer.GetStemStartpointOffsetScaled(lStyle, sdUp).y(), fRenderer.GetScaled(-10));
            EXPECT_EQ(fRenderer.GetStemStartpointOffsetScaled(lStyle, sdDown).y(), fRenderer.GetScaled(10));
        }
}

TEST_P(StaffTruetype, AFlagEndsAtTheTipOfItsStem)
{
    EXPECT_NEAR(NoteInk(nvEighth, sdUp).Top, NoteInk(nvQuarter, sdUp).Top, 1);
    EXPECT_NEAR(NoteInk(nvEighth, sdDown).Bottom, NoteInk(nvQuarter, sdDown).Bottom, 1);
    // The stem of a 32nd is longer by one and a half gaps, 30 pixels here, than that of a quarter.
    EXPECT_NEAR(NoteInk(nv32nd, sdDown).Bottom, NoteInk(nvQuarter, sdDown).Bottom + 1.5 * cGap, 1);
    // The flag begins at the left edge of the stem, while the ink of a quarter ends at the right
    // edge. Adding the thickness of the stem gives the full width of the flag.
    EXPECT_NEAR(NoteInk(nvEighth, sdUp).Right - NoteInk(nvQuarter, sdUp).Right + fRenderer.StemThickness(),
                fRenderer.GetFlagWidth(true), 1);
}

TEST_P(StaffTruetype, ADotStandsClearOfAFlag)
{
    // Lifted off a line, a dot at the usual distance would lie on the tail of an eighth's flag.
    for (const tNoteValue lValue : EnumRange(nv32nd, nvQuarter)) {
        // The dot is drawn half a gap above the head, at y 190, where the flag of a stem that
        // points up can come down beside it.
        const double lDotX = cAt + fRenderer.GetDotOffsetXToNote(lValue, true);
        EXPECT_GT(Ink([&](QPainter& aPainter) { fRenderer.DrawDot(aPainter, lDotX, cAt - cGap / 2); }).Left,
                  NoteInk(lValue, sdUp).Right);
    }
}

TEST_P(StaffTruetype, TheWholeRestHangsFromTheFourthLineAndTheHalfRestSitsOnTheThird)
{
    // The rest is placed by the third line, at y 200, which puts the fourth at 180. Both edges may
    // miss their line by 4 pixels.
    EXPECT_NEAR(RestInk(nvWhole).Top, cAt - cGap, 0.2 * cGap);
    EXPECT_NEAR(RestInk(nvHalf).Bottom, cAt, 0.2 * cGap);
    EXPECT_EQ(RestInk(nvNotSet), RestInk(nvWhole));
}

TEST_P(StaffTruetype, ClefsAndTimeSignaturesTakeTheRoomThatTheyMeasure)
{
    for (const tClefType lClef : EnumRange(tClefType::ctG, tClefType::ctG_8vb)) {
        const tRect lInk = Ink([&](QPainter& aPainter) { fRenderer.DrawClef(aPainter, cAt, cAt, lClef); });
        EXPECT_NEAR(lInk.Width(), fRenderer.ClefWidth(lClef), 2) << "clef " << Ordinal(lClef);
    }
    EXPECT_EQ(fRenderer.ClefWidth(tClefType::ctNoClef), 0);

    // Both start at the point: an upper "12" centred over the "8" would reach into the clef before it.
    for (const auto& [lUp, lDown] : {std::pair(12, 8), {3, 16}}) {
        const QImage lPicture = test::Drawn({2 * cAt, 2 * cAt}, [&, lUp = lUp, lDown = lDown](QPainter& aPainter) {
            fRenderer.DrawTimeSignature(aPainter, cAt, cAt, lUp, lDown);
        });
        // The y of the signature is the border between its two numbers, so a cut at cAt parts
        // them. The lower piece counts y from 0 again, which does not matter because the checks
        // below use x alone.
        const tRect lUpper = test::InkBounds(lPicture.copy(0, 0, 2 * cAt, cAt));
        const tRect lLower = test::InkBounds(lPicture.copy(0, cAt, 2 * cAt, cAt));
        EXPECT_NEAR(lUpper.Center().x(), lLower.Center().x(), 1);
        EXPECT_NEAR(lUpper.United(lLower).Left, cAt, 1);
        EXPECT_NEAR(lUpper.United(lLower).Width(), fRenderer.TimeSignatureWidth(lUp, lDown), 2);
    }
}

TEST_P(StaffTruetype, AFlatMarkerBecomesASignWithRoomOfItsOwn)
{
    // Text starts at x 10 to leave it room on the right. The y is the top of the text and not its
    // baseline: the foot of an "E" is expected 0.9 font sizes below it.
    const auto lInk = [&](const QString& aText) {
        return Ink([&](QPainter& aPainter) { fRenderer.DrawText(aPainter, 10, cAt, aText, 0xFF000000); });
    };
    EXPECT_GT(lInk("E{b}").Right, lInk("E").Right + cGap / 4);
    EXPECT_LT(lInk("E{b}").Right, lInk("Ebb").Right);
    // The letter behind the sign makes this fail if DrawText() and TextWidth() disagree about how
    // far the sign advances.
    EXPECT_NEAR(lInk("E{b}m").Right, 10 + fRenderer.TextWidth("E{b}m"), 0.2 * cGap);
    EXPECT_NEAR(lInk("E").Bottom, cAt + 0.9 * fRenderer.TextFont().Size, 2);

    // Like a letter of the name: clear of the one before it, on its baseline and hardly taller.
    const tRect lFlat = lInk("{b}");
    const tRect lLetter = lInk("E");
    EXPECT_GT(lFlat.Left, 10);
    EXPECT_NEAR(lFlat.Bottom, lLetter.Bottom, 0.1 * lLetter.Height());
    EXPECT_GE(lFlat.Top, lLetter.Top - 0.25 * lLetter.Height());
}

TEST_P(StaffTruetype, AReadableTextGrowsToTheLeastSizeAndNoFurther)
{
    EXPECT_EQ(fRenderer.ReadableTextSize(150), 150) << "without a least size";
    constexpr double cLeast = 10;
    fRenderer.SetLeastTextSize(cLeast);
    for (const int lGap : {4, 6, 20})
        for (const int lSize : {0, 150, 260}) {
            SCOPED_TRACE(testing::Message() << "gap " << lGap << ", size " << lSize);
            fRenderer.SetLineheight(lGap);
            // A size of 0 stands for the default size, so the result is compared with that and not
            // with 0.
            const int lOwn = lSize > 0 ? lSize : tStaffTruetype::cDefaultTextSize;
            const int lReadable = fRenderer.ReadableTextSize(lSize);
            if (fRenderer.TextFont(lOwn).Size >= cLeast) {
                EXPECT_EQ(lReadable, lOwn);
                continue;
            }
            EXPECT_GE(fRenderer.TextFont(lReadable).Size, cLeast);
            EXPECT_LT(fRenderer.TextFont(lReadable - 1).Size, cLeast) << "the smallest size that reads";
        }
}

TEST_P(StaffTruetype, ABeamedNoteLeavesItsStemToTheBeamAndALongOneIsReported)
{
    const tNotePtr lNote = tNote::Create(60);
    lNote->SetXPos(cAt);
    lNote->SetYPos(cAt);
    lNote->SetBeamRightCount(1);
    for (const tNoteValue lValue : {nvEighth, nvHalf}) {
        lNote->SetNoteValue(lValue);
        // The bare head of a quarter serves for both values: the eighth leaves its stem and flag
        // to the beam, and the head of the half note fills the same bounds.
        EXPECT_EQ(Ink([&](QPainter& aPainter) { fRenderer.DrawFullNote(aPainter, *lNote, sdUp, false, nhsNormal); }),
                  NoteInk(nvQuarter, sdNone));
    }
    // A half note cannot carry a beam, yet its head is still drawn. The report names the counts
    // that contradict the value.
    test::ExpectReport("BeamLeftCount:0 BeamRightCount:1 NoteValue:Half");
}

TEST(StaffCurves, ATieBowsToItsSideAsHighForEveryLength)
{
    const tStaffTruetypeBase lRenderer; // a gap of 10
    const auto lTie = [&](int aRight, tStemDirection aSide) {
        return Ink([&](QPainter& aPainter) { lRenderer.DrawTieCurve(aPainter, 100, aRight, 50, aSide); });
    };
    // The ends stand 0.4 gap inside the heads and 0.8 gap off their middle, the right one a pixel higher.
    EXPECT_NEAR(lTie(200, sdUp).Left, 104, 1);
    EXPECT_NEAR(lTie(200, sdUp).Right, 197, 1);
    EXPECT_NEAR(lTie(200, sdUp).Bottom, 42, 1);
    // Without a side the tie hangs below the heads.
    EXPECT_NEAR(lTie(200, sdNotSet).Top, 58, 1);

    // Control points half a gap further out raise the middle three quarters of that.
    for (const int lRight : {125, 200, 900}) {
        EXPECT_NEAR(42 - lTie(lRight, sdUp).Top, 3.75, 1) << lRight;
        EXPECT_NEAR(lTie(lRight, sdDown).Bottom - 58, 3.75, 1) << lRight;
    }
}

TEST(StaffCurves, ALongTieFromALineKeepsClearOfTheNextLine)
{
    const tStaffTruetypeBase lRenderer; // a gap of 10
    // As thick as the staff draws it. The heads stand on the line at y 50, and the next line above is at 40.
    const auto lMiddle = [&](int aRight, bool aFromALine) {
        // A tie to x 900 has its middle at x 500, which the 400 pixels of Ink() would cut off,
        // hence a wider picture.
        const QImage lTie = test::Drawn({1000, 100}, [&](QPainter& aPainter) {
            SetInk(aPainter, 0xFF000000, 2);
            lRenderer.DrawTieCurve(aPainter, 100, aRight, 50, sdUp, aFromALine);
        });
        // The strip of 10 pixels around the middle leaves out the ends, which stand lower. It
        // starts at y 0, so its heights are those of the whole picture.
        const int lCenter = (100 + aRight) / 2;
        return test::InkBounds(lTie.copy(lCenter - 5, 0, 10, 100));
    };
    // With the shape of other ties its flat middle would touch the line.
    EXPECT_GE(lMiddle(900, false).Bottom, 39);
    EXPECT_LT(lMiddle(900, true).Bottom, 36);
    // The ends stand at y 42, so a rise of one gap puts the top at 32.
    EXPECT_NEAR(lMiddle(900, true).Top, 42 - 10, 1.5) << "no higher than a gap";
    EXPECT_EQ(lMiddle(125, true), lMiddle(125, false)) << "a short one crosses the line steeply";
}

TEST(StaffCurves, WithoutRoomABraceTurnsStraightAndABracketIsLeftOut)
{
    const tStaffTruetypeBase lRenderer;
    const tRect lRoomy{50, 100, 300, 240};
    // Leaves 8 pixels to the left of the area, less than the 10 that the brace takes up below.
    const tRect lTight{8, 100, 300, 240};

    const tRect lBracket = Ink([&](QPainter& aPainter) { lRenderer.DrawBracketCurly(aPainter, lRoomy); });
    EXPECT_NEAR(lRoomy.Top - lBracket.Top, 11, 1);
    EXPECT_EQ(lRoomy.Top - lBracket.Top, lBracket.Bottom - lRoomy.Bottom);
    EXPECT_TRUE(Ink([&](QPainter& aPainter) { lRenderer.DrawBracketCurly(aPainter, lTight); }).IsEmpty());

    EXPECT_NEAR(Ink([&](QPainter& aPainter) { lRenderer.DrawBraceGrandStaff(aPainter, lRoomy); }).Left, 40, 1);
    EXPECT_EQ(Ink([&](QPainter& aPainter) { lRenderer.DrawBraceGrandStaff(aPainter, lTight); }),
              Ink([&](QPainter& aPainter) { lRenderer.DrawBracketStraight(aPainter, lTight, 2.5, 4, false); }));
}

TEST(MusicFont, WhatCannotBeReadOrMeasuredIsReported)
{
    // Neither a missing file nor a missing glyph throws here: the path comes back empty, and the
    // report tells which of the two it was.
    EXPECT_TRUE(tMusicFont(FontFilePath("absent.otf")).Outline(tGlyph::GClef).Path.isEmpty());
    test::ExpectReport("cannot read the music font");

    EXPECT_TRUE(tMusicFont(FontFilePath("petalumascript.otf")).Outline(tGlyph::Flag32ndUp).Path.isEmpty());
    test::ExpectReport("no glyph U+E244");
    test::AllowReports("no glyph");

    EXPECT_EQ(tStaffTruetype(ttClassical).GetNoteHeadWidth(nvNotSet, nhsNormal, true), 0);
    test::ExpectReport("GetNoteHeadWidth: result=0 NoteValue:NotSet");
}

TEST(SharedRenderer, IsReplacedOnlyWhenTheStyleChanges)
{
    SetStaffTrueTypeStyle(ttClassical);
    // The odd line height marks the object: it survives the second call with the same style
    // because the renderer was kept and not built anew.
    gStaffTrueType->SetLineheight(17);
    SetStaffTrueTypeStyle(ttClassical);
    EXPECT_EQ(gStaffTrueType->Lineheight(), 17);

    SetStaffTrueTypeStyle(ttJazz);
    EXPECT_EQ(gStaffTrueType->TTFStyle(), ttJazz);
    // QFontInfo names the font that Qt really uses, so a substitute for a jazz font that did not
    // load would fail here.
    EXPECT_EQ(QFontInfo(gStaffTrueType->TextFont().ToQFont()).family(), cJazzTextFontFamily);

    // Leaves the shared pointer null, so code that draws afterwards has to choose a style first.
    SetStaffTrueTypeStyle(ttNone);
    EXPECT_EQ(gStaffTrueType, nullptr);
}

} // namespace
} // namespace velkora
