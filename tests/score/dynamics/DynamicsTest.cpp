/*
 * These tests check how markings and hairpins turn into note velocities, and how the dynamics list
 * sorts, stores and cuts its items. The fixture holds a voice of eight equal quarters and the
 * dynamics list that belongs to it. Items are added by note index, and the import stages then
 * write the resulting loudness into the notes, where the tests read it. Excerpts instead go by the
 * positions of the items, so that test sets these directly.
 */
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/lists/VoiceListImportMusicXml.h"
#include "score/voice/VoiceImportMusicXml.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

using enum tAssignMode;
using enum tDynamicsMarking;
using enum tImportMusicXmlProcessType;
using enum tNotationPlacement;

using testing::ElementsAre;

constexpr int cBar = 4 * cTicksPerQuarter;

// The list is fetched for fVoice, so fVoice has to be declared before fDynamics.
class Dynamics : public tScoreTest {
protected:
    tVoiceDynamicsMarking& Mark(tDynamicsMarking aMark, int aNoteIndex)
    {
        return fDynamics.Add(std::make_unique<tVoiceDynamicsMarking>(aMark, npAbove, aNoteIndex));
    }

    // The item is added first and given its stop afterwards; aFrom and aTo are note indices, and
    // aTo may be one past the last note.
    tVoiceDynamicsWedge& Hairpin(const QString& aName, int aFrom, int aTo)
    {
        auto& lWedge = fDynamics.Add(std::make_unique<tVoiceDynamicsWedge>(aName, npBelow, aFrom));
        lWedge.UpdateStop(aTo, 0, -1, false);
        return lWedge;
    }

    // Runs both import stages in order before reading the notes, since adding an item does not by
    // itself change a velocity.
    std::vector<int> Velocities()
    {
        for (const tImportMusicXmlProcessType lStage : {impParsed, impSorted})
            fScore.GenericItemList().ImportMusicXmlUpdate(&fVoice, lStage);
        return EachNote(fVoice, &tNote::Accentuation);
    }

    tVoiceStaff& fVoice = fScore.Write("C4/4 C4/4 C4/4 C4/4 | C4/4 C4/4 C4/4 C4/4");
    tVoiceDynamicsList& fDynamics = *fScore.GenericItemList().GetVoiceDynamicsList(&fVoice, true);
};

TEST_F(Dynamics, SoundDynamicsAreAPercentageOfForte)
{
    // The percentage applies to 90: 150 would give 135 and is capped at 127, and 5 would give 4.5
    // and is raised to 10. A value of 0 leaves the marking its own loudness, 49 for p.
    const std::pair<float, int> cPercentAndVelocity[] = {{100, 90}, {150, 127}, {5, 10}, {0, 49}};
    for (const auto& [lPercent, lVelocity] : cPercentAndVelocity) {
        tVoiceDynamicsMarking& lMarking = Mark(dmP, 0);
        lMarking.SetSoundDynamics(0, lPercent);
        EXPECT_EQ(lMarking.Point.Velocity, lVelocity);
    }
}

TEST_F(Dynamics, AMarkingHoldsUntilTheNextButAnAccentChangesNothing)
{
    Mark(dmP, 1);
    Mark(dmSFZ, 3);
    Mark(dmF, 5);
    // An accentuation set on the note itself survives the update, and the following note returns
    // to the 88 of the f. The first note, ahead of any marking, has 70, and the sfz at note 3
    // leaves the 49 in force.
    fVoice[6].SetAccentuation(100);
    EXPECT_THAT(Velocities(), ElementsAre(70, 49, 49, 49, 49, 88, 100, 88));
}

TEST_F(Dynamics, AHairpinEndsOneDegreeAwayOrAtAKnownLoudness)
{
    // The crescendo has no loudness at its end, so it climbs one degree from 49 to 62, passing 55.
    // The diminuendo ends on a marking with velocity 30, so it goes from 62 to 30, with 46
    // halfway.
    Mark(dmP, 0);
    Hairpin("crescendo", 0, 2);
    Hairpin("diminuendo", 3, 5);
    Mark(dmPP, 5).SetSoundVelocity(30);
    EXPECT_THAT(Velocities(), ElementsAre(49, 55, 62, 62, 46, 30, 30, 30));
}

TEST_F(Dynamics, ACrescendoDoesNotGrowBySavingAndLoading)
{
    // Index 8 is one past the last note, so the hairpin covers the whole voice and is still rising
    // at its end.
    Hairpin("crescendo", 0, 8);
    const std::vector<int> lVelocities = Velocities();
    EXPECT_THAT(lVelocities, ElementsAre(70, 71, 71, 72, 72, 73, 74, 74));

    // Loading computes velocities again. If it started from the values already raised, the second
    // round would be louder than the first; equal bytes show that the stored form does not drift
    // either.
    tLoadedScore lOnce(ScoreBytes(fScore));
    const tLoadedScore lTwice(ScoreBytes(lOnce));
    EXPECT_EQ(EachNote(lTwice.Voice(0), &tNote::Accentuation), lVelocities);
    EXPECT_EQ(ScoreBytes(lOnce), ScoreBytes(fScore));
}

TEST_F(Dynamics, APickupBarTakesItsDynamicsAlong)
{
    tVoiceListImportMusicXml lScore;
    lScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts3_4);
    tVoiceImportMusicXml& lVoice = *lScore.AddNew<tVoiceImportMusicXml>();
    WriteVoice(lVoice, "G3/4 C4/2@5040 D4/4");
    tVoiceDynamicsList& lDynamics = *lScore.GenericItemList().GetVoiceDynamicsList(&lVoice, true);
    auto& lWedge = lDynamics.Add(std::make_unique<tVoiceDynamicsWedge>("crescendo", npBelow, 0));
    lWedge.UpdateStop(1, 0, 0, false);
    // This line is given no stop, and it is gone by the time the items are counted.
    lDynamics.Add(std::make_unique<tVoiceDynamicsLine>("never stopped", npBelow, 1));

    lScore.GenericItemList().ImportMusicXmlUpdate(&lVoice, impParsed);
    ASSERT_GT(tVoiceListImportMusicXml::AddPickupRestNotes(lScore, lVoice), 0);
    EXPECT_EQ(lDynamics.Count(), 1);
    // The rests put in front shift the note indices, so the ends of the hairpin are checked by
    // tone: still G3 (55) and C4 (60). With the pickup bar filled, C4 begins a bar, which makes
    // the stop one at the bar line.
    EXPECT_EQ(lVoice[lWedge.Point.NoteIndex].Tone(), 55);
    EXPECT_EQ(lVoice[lWedge.PointStop.NoteIndex].Tone(), 60);
    EXPECT_TRUE(lWedge.StopAtBar);
}

TEST_F(Dynamics, SortKeepsAMarkingAheadOfItsHairpinsAndCollisionsTakeASecondRow)
{
    // Items are added out of order on purpose, with the longer hairpin ahead of the shorter. The
    // references must outlive the sort, because the test compares addresses.
    const tVoiceDynamics& lUnder = Mark(dmF, 2);
    const tVoiceDynamics& lMarking = Mark(dmP, 1);
    const tVoiceDynamics& lLong = Hairpin("crescendo", 1, 5);
    const tVoiceDynamics& lShort = Hairpin("crescendo", 1, 3);
    fDynamics.Sort();
    EXPECT_THAT((std::vector<const tVoiceDynamics*>{&fDynamics.Item(0), &fDynamics.Item(1), &fDynamics.Item(2)}),
                ElementsAre(&lMarking, &lShort, &lLong));

    // Called for its effect, not its result: the import stages also assign the row numbers checked
    // below.
    Velocities();
    EXPECT_EQ(fDynamics.GetLines(), 2);
    EXPECT_THAT((std::vector{lMarking.Number, lShort.Number, lLong.Number, lUnder.Number}), ElementsAre(0, 0, 1, 1));
}

TEST_F(Dynamics, ItemsOfALaterVersionArePassedOver)
{
    Mark(dmP, 3).SetSoundDynamics(3, 100);
    tMemoryStream lWritten;
    fDynamics.WriteStream(lWritten);
    EXPECT_EQ(lWritten.data(), QByteArray::fromHex("00 0100"
                                                   "01 0901 0300 06 5a"));

    tMemoryStream lStream(QByteArray::fromHex("01 ff 0200"
                                              "07 1000 0000 0100"
                                              "01 0903 0300 06 5a ff"));
    tVoiceDynamicsList lRead;
    bool lHasUnknownData = false;
    EXPECT_TRUE(lRead.ReadStream(lStream, lHasUnknownData));
    // Reaching the end matters as much as the flag: an item that is passed over must still be
    // consumed in full, or what follows would be read from the wrong place.
    EXPECT_TRUE(lHasUnknownData && lStream.atEnd());
    ASSERT_EQ(lRead.Count(), 1);
    EXPECT_EQ(lRead.Item(0).Point.Velocity, 90);
}

/// "start-stop" in beats of 4/4, in brackets when greyed, with "|" for a stop at the bar line.
QString Describe(const tVoiceDynamicsList& aDynamics)
{
    if (aDynamics.IsEmpty())
        return {};
    const auto lBeat = [](const tDynamicsPoint& aPoint) {
        return QString::number(aPoint.Position.AbsolutePosition(cBar) / cTicksPerQuarter) + MarkingName(aPoint.Mark);
    };
    const tVoiceDynamics& lItem = aDynamics.Item(0);
    QString lText = lBeat(lItem.Point);
    // A marking is not a range, so the cast gives null and the text holds the start alone, as in
    // "2p".
    if (const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&lItem))
        lText += '-' + lBeat(lRange->PointStop) + (lRange->StopAtBar ? "|" : "");
    return lItem.Grayed ? '(' + lText + ')' : lText;
}

TEST_F(Dynamics, AnExcerptGraysOrCutsWhatSticksOut)
{
    // The excerpt runs from beat 6 to beat 10, in the bars of the beats 4 to 11. A stop of -1 makes a marking.
    const struct {
        int Start, Stop;
        const char* Grayed;
        const char* Exact;
    } cCases[] = {
        {0, 3, "", ""},          {0, 4, "", ""},         {0, 5, "(0p-1)", ""},       {0, 17, "(0p-8|)", "2-6"},
        {5, 7, "(1p-3)", "2-3"}, {6, 9, "2p-5", "2p-5"}, {7, 12, "(3p-8|)", "3p-6"}, {11, 15, "(7p-8|)", ""},
        {12, 15, "", ""},        {5, -1, "(1p)", ""},    {6, -1, "2p", "2p"},
    };
    const auto lAt = [&](int aBeat) { return fScore.TimeSignature().GetNotePosition(aBeat * cTicksPerQuarter); };
    for (const auto& lCase : cCases) {
        fDynamics.Clear();
        if (lCase.Stop < 0) {
            Mark(dmP, 0);
        } else {
            tVoiceDynamicsWedge& lWedge = Hairpin("crescendo", 0, 1);
            lWedge.PointStop.Position = lAt(lCase.Stop);
            // A stop at beat 12 is the first position of a bar and counts as a stop at the bar
            // line.
            lWedge.StopAtBar = lWedge.PointStop.Position.PositionInBar() == 0;
        }
        // Set for hairpins too, so that the text shows whether the original start was kept.
        fDynamics.Item(0).Point.Mark = dmP;
        fDynamics.Item(0).Point.Position = lAt(lCase.Start);

        tVoiceDynamicsList lExcerpt;
        lExcerpt.AssignRange(fDynamics, lAt(6), lAt(10), cBar, amGrayed);
        EXPECT_EQ(Describe(lExcerpt), lCase.Grayed) << lCase.Start << " to " << lCase.Stop;
        lExcerpt.AssignRange(fDynamics, lAt(6), lAt(10), cBar, amPreview);
        EXPECT_EQ(Describe(lExcerpt), lCase.Exact) << lCase.Start << " to " << lCase.Stop;
    }
}

} // namespace
} // namespace velkora::test
