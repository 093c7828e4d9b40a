/*
 * Writes short voices from text, lets the score lay them out and compares what the notes then
 * report with literal expectations. The table-driven tests take a fresh score for each row, and
 * metre, clef and swing are set before the text goes in. EachNote collects one property per note,
 * and the picture helpers turn beams and directions into strings. Other tests change a voice
 * afterwards and check that the derived values follow.
 */
#include "score/voice/UpdateScope.h"
#include "support/score/TestScore.h"

namespace velkora::test {

using enum tTimeSignatureIndex;
using testing::ElementsAre;

namespace {

/// Each note as "n", with the number of beams between it and the next, or a blank for none.
QString Beams(const tVoiceStaff& aVoice)
{
    QString lPicture;
    // The last note adds a blank as well: counts 1, 0, 1, 0 give "n1n n1n " until the end is
    // trimmed.
    for (const tNotePtr& lNote : aVoice)
        lPicture += (lNote->IsARest() ? "r" : "n")
                    + (lNote->BeamRightCount() > 0 ? QString::number(lNote->BeamRightCount()) : " ");
    return lPicture.trimmed();
}

QString Arrows(const std::vector<tStemDirection>& aDirections)
{
    QString lPicture;
    // The ordinal is the index into the four characters, so their order must match the order of
    // the enumerators.
    for (const tStemDirection lDirection : aDirections)
        lPicture += "?-^v"[Ordinal(lDirection)];
    return lPicture;
}

QString Stems(const tVoiceStaff& aVoice)
{
    return Arrows(EachNote(aVoice, &tNote::StemDirection));
}

QString Eighths(int aCount)
{
    return QString("C4/8 ").repeated(aCount);
}

} // namespace

TEST(Layout, BeamsFollowTheBeatGroups)
{
    // In 7/8 the groups are 2+2+3 eighths; nine eighths fill one bar and start the next with a
    // pair. In 2/2 eight sixteenths share one group, but its inner beam breaks after the fourth,
    // which leaves a single beam there.
    const struct {
        tTimeSignatureIndex Metre;
        QString Notes, Beams;
    } cCases[] = {
        {ts4_4, Eighths(4), "n1n n1n"},
        {ts6_8, Eighths(6), "n1n1n n1n1n"},
        {ts7_8, Eighths(9), "n1n n1n n1n1n n1n"},
        {ts4_4, "C4/8 C4/4 C4/8", "n n n"},
        {ts4_4, "C4/8 C4/16 C4/16 C4/16 r/8 C4/16 r/8 C4/8", "n1n2n n2r n r n"},
        {ts2_2, QString("C4/16 ").repeated(8), "n2n2n2n1n2n2n2n"},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(Beams(tTestScore(lCase.Metre).Write(lCase.Notes)), lCase.Beams) << lCase.Notes;
}

TEST(Layout, PartialBeamsPointIntoTheirGroup)
{
    // The flag is expected on the note that opens a beat, whatever its value. The sixteenth
    // opening beat one therefore points right, while the one closing beat two does not.
    const auto lPointsRight = [](const tNote& aNote) { return aNote.GetOption(tNoteOption::opRSnip); };
    EXPECT_THAT(EachNote(tTestScore().Write("C4/16 C4/8. C4/8. C4/16"), lPointsRight),
                ElementsAre(true, false, true, false));
}

TEST(Layout, StemsTurnAtTheMiddleLine)
{
    using enum tClefType;
    // A note on the middle line turns down, and an accidental does not count: Bb4 sits on the
    // line, A#4 below it. In a beam or chord the tone farthest from the line decides: C6 is eight
    // steps above, C4 six below, so both turn down. A4 and C5 are equally far, and the tie goes
    // down. Chord tones are listed one by one, hence "vv^^" for two chords.
    const struct {
        tClefType Clef;
        QString Notes, Stems;
    } cCases[] = {
        {ctG, "A4/4 B4/4 Bb4/4 A#4/4 | C4/1", "^vv^-"},   {ctF, "C3/4 D3/4 r/2", "^v-"},
        {ctG, "C4/8 C5/8 A4/8 F5/8 A4/8 C5/8", "^^vvvv"}, {ctG, "C4+C6/4 C4+E4/4", "vv^^"},
        {ctPercussionLine, "x/8 x/8 x/4", "^^^"},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(Stems(tTestScore(ts4_4, lCase.Clef).Write(lCase.Notes)), lCase.Stems) << lCase.Notes;
}

TEST(Layout, ImportedStemsAreKeptAndTiesCurveAwayFromThem)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("C4/2~ C4/4 C4/8 C4/8");
    // Both ends of a tie report its direction, here down because the stems go up.
    EXPECT_EQ(Arrows(EachNote(lVoice, &tNote::TieDirection)), "vv--");

    lVoice[0].SetStemDirection(tStemDirection::sdDown);
    lVoice[2].SetStemDirection(tStemDirection::sdDown);
    lVoice.SetStemDirectionSetting(tStemDirectionSetting::sdIndividual);
    // The last eighth was not set by hand; it is beamed to the third note and takes its stem.
    EXPECT_EQ(Stems(lVoice), "v^vv");
    EXPECT_EQ(lVoice[0].TieDirection(), tStemDirection::sdUp);
}

TEST(Layout, MarksBarLinesWhenTheLastBracketCloses)
{
    using enum tLastIn;
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("C4/1 | D4/2");
    {
        // Two updates are open at once. Closing the inner one must not recalculate, so the old
        // last note still has the double line and the new one has no mark. The end of the scope
        // brings the marks up to date.
        const tUpdateScope lOuter(lVoice);
        lVoice.BeginUpdate();
        lVoice.AddMonophonicNote(Note("E4/2"));
        lVoice.EndUpdate();
        EXPECT_THAT(EachNote(lVoice, &tNote::LastIn), ElementsAre(liBar, liDoubleLineBar, liNone));
    }
    EXPECT_THAT(EachNote(lVoice, &tNote::LastIn), ElementsAre(liBar, liNone, liDoubleLineBar));
    EXPECT_TRUE(lVoice[0].GetOption(tNoteOption::opFillsBar));

    // This call has no matching BeginUpdate and must not upset the balance.
    lVoice.EndUpdate();
    EXPECT_TRUE(lVoice.AutoCalculateEnabled());
}

TEST(Layout, AccentsFollowTheMetreAndLeaveVelocitiesAlone)
{
    // The higher accents fall where groups begin: in 7/8 on eighths 0, 2 and 4, with the first
    // eighth highest.
    const struct {
        tTimeSignatureIndex Metre;
        QString Notes;
        std::vector<int> Accents;
    } cCases[] = {
        {ts4_4, "C4/8 C4/4 C4/8 C4/4 C4/8t C4/8t C4/8t", {0, -1, -2, -1, 1, -1, 0}},
        {ts6_8, Eighths(6), {1, -1, -1, 0, -1, -1}},
        {ts7_8, Eighths(7), {1, -1, 0, -1, 0, -1, -1}},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore(lCase.Metre);
        tVoiceStaff& lVoice = lScore.Write(lCase.Notes);
        EXPECT_EQ(EachNote(lVoice, &tNote::Accentuation), lCase.Accents);

        // An accent set by hand has to survive a recalculation.
        lVoice.Last()->SetAccentuation(100);
        lVoice.CalculateStaffProperties();
        EXPECT_EQ(lVoice.Last()->Accentuation(), 100);
    }

    tTestScore lScore;
    lScore.SetSwingOptions(true, false);
    EXPECT_THAT(EachNote(lScore.Write("C4/8 C4/8 C4/8. C4/16 C4/4 C4/4"), &tNote::Accentuation),
                ElementsAre(-1, 1, 0, 2, -1, 0));
}

TEST(Layout, SwingDelaysTheOffBeats)
{
    // A quarter has 1680 ticks. Swung eighths split it 2:1 into 1120 and 560, so the off-beat
    // starts 280 after its written 840. With both kinds of swing the eighths split 3:1, 1260 and
    // 420, and the sixteenths divide 840 into 560 and 280. An offset can be negative: the
    // sixteenth after a dotted eighth moves from 1260 to 1120. Triplets stay even.
    const struct {
        bool Eighths, Sixteenths;
        QString Notes;
        std::vector<int> Lengths, Offsets;
    } cCases[] = {
        {true, false, "C4/8 C4/8 C4/4", {1120, 560, 1680}, {0, 280, 0}},
        {true, true, "C4/8 C4/8 C4/16 C4/16", {1260, 420, 560, 280}, {0, 420, 0, 140}},
        {false, true, "C4/8 C4/8", {840, 840}, {0, 0}},
        {true, false, "C4/16 C4/8. C4/8. C4/16 C4/4", {560, 1120, 1120, 560, 1680}, {0, 140, 0, -140, 0}},
        {true, false, "C4/8t C4/8t C4/8t", {560, 560, 560}, {0, 0, 0}},
        {true, false, "C4+E4/4. D4+F4/8", {2800, 2800, 560, 560}, {0, 0, 280, 280}},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        lScore.SetSwingOptions(lCase.Eighths, lCase.Sixteenths);
        tVoiceStaff& lVoice = lScore.Write();
        // Block chords have to be allowed before the text is written, so the voice is created
        // empty first.
        lVoice.SetStaffBlockChords(lCase.Notes.contains('+'));
        WriteVoice(lVoice, lCase.Notes);
        EXPECT_EQ(EachNote(lVoice, &tNote::PlayedLength), lCase.Lengths) << lCase.Notes;
        EXPECT_EQ(EachNote(lVoice, &tNote::PlayedOffset), lCase.Offsets) << lCase.Notes;
    }
}

TEST(Layout, PlayedTimesFollowSwingOnAndOff)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("C4/8 C4/8 C4/4");
    // At tempo 60 a quarter lasts 1000 ms, so the off-beat falls at two thirds, rounded to 667, or
    // at half. Going back to straight shows that no swing is left behind.
    for (const auto& [lSwings, lOffBeat] : {std::pair{true, 667}, {false, 500}}) {
        lVoice.SetSwing8th(lSwings);
        lVoice.UpdatedPlayedPosition(60);
        EXPECT_THAT(EachNote(lVoice, &tNote::PlayedPositionTime), ElementsAre(0, lOffBeat, 1000));
    }
}

TEST(Layout, SharesAVoiceOutOverAGrandStaff)
{
    // There is no fixed split tone: B3 goes to the lower stave after G2 but to the upper one
    // before C5. With KeepTogether both notes share a stave, even when they lie an octave or more
    // apart.
    const struct {
        QString Notes;
        bool KeepTogether;
        std::vector<int> Staves;
    } cCases[] = {
        {"G2 B3 r C4 C5", false, {1, 1, 0, 0, 0}},
        {"A2 r D4", false, {1, 1, 1}},
        {"B3 C5", false, {0, 0}},
        {"C3 G4", true, {1, 1}},
        {"G3 G4", true, {0, 0}},
    };
    tSystem lStaves;
    lStaves.AddGrandStaff();
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        const tVoiceStaff& lVoice = lScore.Write(lCase.Notes);
        // The result is stored in the notes, which the const reference to the voice does not
        // prevent. The numbers are indices into lStaves, with 0 the upper stave.
        tVoiceStaff::SetNotesDestStave(lVoice, 0, true, lCase.KeepTogether, lStaves);
        EXPECT_EQ(EachNote(lVoice, &tNote::DestStave), lCase.Staves) << lCase.Notes;
    }
}

} // namespace velkora::test
