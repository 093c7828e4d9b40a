/*
 * Builds articulation marks from MusicXML texts and checks the type name, glyph and loudness that
 * follow from them, then sends a list of marks through a stream. Name, shape and type together
 * select one articulation. The stream test includes a mark that has no stored form, to show that
 * its neighbours survive on both sides.
 */
#include "music/notes/Articulation.h"

#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(Articulation, IsRecognisedByItsMusicXmlTexts)
{
    // A text that adds nothing is dropped from the result: "up" and "upright" vanish, while
    // "down", "inverted" and "square" become a suffix. Glyph 0 means that the type is known but
    // has no character.
    const struct {
        const char *Name, *Shape, *Type, *Result;
        int Glyph;
        float Louder;
    } cCases[] = {{"accent", "", "", "accent", 62, 36},
                  {"strong-accent", "", "up", "strong-accent", 94, 72},
                  {"strong-accent", "", "down", "strong-accent-down", 111, 72},
                  {"fermata", "", "inverted", "fermata-inverted", 117, 0},
                  {"fermata", "square", "upright", "fermata-square", 0, 0},
                  {"technical", "up-bow", "", "technical-up-bow", 178, 0}};
    for (const auto& lCase : cCases) {
        const tNoteArticulationMark lMark(lCase.Name, lCase.Shape, lCase.Type);
        EXPECT_EQ(lMark.GetArticulationTypeNameStr(), lCase.Result);
        EXPECT_EQ(tNoteArticulationMark::GetNoteArticulationTypeChar(lMark.ArticulationType()), lCase.Glyph)
            << lCase.Result;
        EXPECT_EQ(lMark.SoundDynamicsPercent(), lCase.Louder) << lCase.Result;
    }
    test::ExpectReport("error MarkType:");
    // Matching is case-sensitive, so "Accent" is unknown.
    EXPECT_EQ(tNoteArticulationMark("Accent").GetArticulationTypeNameStr(), "");
    test::ExpectReport("error TechnicalType:");
    EXPECT_EQ(tNoteArticulationMark("technical", "fret").GetArticulationTypeNameStr(), "technical-");
}

TEST(Articulation, AMarkThatCannotBeStoredDoesNotEndTheList)
{
    tNoteArticulationList lWritten;
    lWritten.Add(tNoteArticulationMark("technical", "stopped"));
    lWritten.Add(tNoteArticulationMark("staccato", "", "", "", tNotationPlacement::npBelow, 3, -2));
    lWritten.Add(tNoteArticulationMark("technical", "down-bow"));
    tMemoryStream lStream;
    EXPECT_EQ(lWritten.WriteStream(lStream, tVoiceListVersion::vlv80), 8);
    // The count byte is 3 and includes the stopped mark, which is written as 00. Staccato follows
    // as c4 with its offsets 3 and -2 in two bytes each, and down-bow as 15, which makes 1 + 1 + 5
    // + 1 = 8 bytes.
    EXPECT_EQ(lStream.data().toHex(' '), "03 00 c4 03 00 fe ff 15");

    tNoteArticulationList lRead;
    bool lUnknown = false;
    lStream.seek(0);
    ASSERT_TRUE(lRead.ReadStream(lStream, tVoiceListVersion::vlv80, lUnknown));
    // The 00 raises the flag and yields no mark, so two of the three come back.
    EXPECT_TRUE(lUnknown);
    ASSERT_EQ(lRead.Count(), 2);
    EXPECT_EQ(lRead[0].OffsetY(), -2);
    EXPECT_EQ(lRead[0].Placement(), tNotationPlacement::npBelow);
    EXPECT_EQ(lRead[1].GetArticulationTypeNameStr(), "technical-down-bow");
}

} // namespace
} // namespace velkora
