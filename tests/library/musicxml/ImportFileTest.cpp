/*
 * Imports MusicXML from fixtures, from archives and from documents built in place, and compares
 * notes, markings, remarks and verdicts. A group of tests turns on the onsets check itself: they
 * import a sound document, spoil the resulting score and expect the check to name the damage.
 * Others break one value of a good document or go one past a limit. Positions are in ticks: a
 * quarter has 1680, a 32nd 210, one of 12 divisions 140, and a bar of 4/4 has 6720.
 */
#include "Documents.h"
#include "foundation/files/ZipReader.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/musicxml/MeasureCursor.h"
#include "library/musicxml/ScoreFile.h"
#include "library/musicxml/ScoreImport.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/lists/VoiceListEdit.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Zip.h"
#include "support/library/Onsets.h"

#include <QStringEncoder>

namespace velkora::test {
namespace {

using testing::Not;
using ImportFile = tLibraryTest;

// The extension comes without its dot; the same score exists as plain "xml" and as an "mxl"
// archive.
QString LeadSheet(const char* aExtension)
{
    return FixturePath("library/fixtures/LeadSheet.") + aExtension;
}

TEST_F(ImportFile, ALeadSheetIsTheSameAfterARestart)
{
    tSQLiteScoreLib lLibrary(PathOf("songs.db"));
    ASSERT_TRUE(lLibrary.Open());
    const tScoreImport lImport = ImportScore(LeadSheet("xml"), lLibrary);
    ASSERT_EQ(lImport.Result, xiSuccess) << lImport.Details;
    lLibrary.WriteScore(lImport.Score, true);

    // Opening again replaces the imported score by the one read from the file, so everything below
    // has been through storage.
    ASSERT_TRUE(lLibrary.Open());
    tLibScore& lScore = *lLibrary.Scores().at(0);
    EXPECT_EQ(lScore.Title(), "Café 2 - Allegro");
    EXPECT_EQ(lScore.Composer(), "Zoë O'Neill");
    // Compared as one tuple, so that a failure prints all four values together: chords present,
    // tempo, key and number of bars.
    EXPECT_EQ(std::tuple(lScore.Chords(), lScore.Tempo(), lScore.Key(), lScore.BarCount()),
              std::tuple(true, 96, -1, 3));

    // The chord symbols fill voice 0, which puts the melody at 1.
    const tVoiceStaff& lMelody = *lScore.VoiceList().RealVoices(1);
    EXPECT_EQ(VoiceText(lMelody), "r/4 r/4 r/4 C4/4 | F4/4 G4/8t G#4/8t A4/8t Bb4/2~ | Bb4/4 A4/2 r/4");
    EXPECT_EQ(VoiceText(*lScore.VoiceList().RealVoices(0)),
              "r/4 r/4 r/4 C4:7/4 | F4:maj/2 Bb4:maj_D4/2 | r/4 F4:6/2 r/4");
    // The index counts rests too: 2 is the third rest of the pickup bar and 7 is the A4 that ends
    // the triplet.
    EXPECT_LT(lMelody[2].Accentuation(), lMelody[7].Accentuation()) << "piano, then forte";
}

TEST_F(ImportFile, AChoraleWithAnUncountedPickupAndABarSplitAtARepeatImportsWhole)
{
    // A library without a file is enough here, as the import result is inspected directly and
    // nothing is stored.
    const tSQLiteScoreLib lLibrary;
    const tScoreImport lImport = ImportScore(FixturePath("library/fixtures/Chorale.xml"), lLibrary);
    ASSERT_EQ(lImport.Result, xiAcceptUnsupported) << lImport.Details;
    EXPECT_THAT(lImport.Details, Not(Mentions("was not found")));
    EXPECT_THAT(lImport.Details, Mentions(R"(Part id "P4" Measures "X1", "4": Unsupported "repeat" marks)"));

    const tVoiceListStaff& lScore = lImport.Score->VoiceList();
    ASSERT_EQ(lScore.CountRealVoices(false), 4);
    // The pickup counts as a bar: it is filled up with three quarter rests in front, so its single
    // note lands on the fourth beat.
    EXPECT_EQ(lImport.Score->BarCount(), 9);
    EXPECT_EQ(VoiceText(*lScore.RealVoices(0)), "r/4 r/4 r/4 D5/4 | B4/4 A4/4 G4/4 A4/4 | B4/4 C5/4 A4/4 G4/4 | "
                                                "A4/4 B4/4 C5/4 B4/4 | A4/4 A4/4 G4/4 B4/4 | D5/4 C5/4 B4/4 A4/4 | "
                                                "B4/4 A4/8 G4/8 A4/4 D5/4 | E5/4 D5/4 C5/4 B4/4 | A4/4 A4/4 G4/4 r/4");
    EXPECT_EQ(VoiceText(*lScore.RealVoices(3)), "r/4 r/4 r/4 D3/4 | G3/4 F#3/4 E3/4 D3/4 | G3/4 C3/4 D3/4 G2/4 | "
                                                "D3/4 G3/4 C3/4 G3/4 | C3/4 D3/4 G2/4 G3/4 | G3/4 A3/4 G3/4 D3/4 | "
                                                "G3/4 C3/4 D3/4 D3/4 | C3/4 D3/4 A2/4 B2/4 | C3/4 D3/4 G2/4 r/4");
}

TEST_F(ImportFile, EveryFixtureKeepsEachPartOnItsBeats)
{
    for (const char* lName : {"Chorale.xml", "LeadSheet.xml", "PianoWaltz.xml"}) {
        const QString lPath = FixturePath("library/fixtures/") + lName;
        tMusicXMLImporter lImporter;
        tVoiceListEdit lScore;
        ASSERT_TRUE(IsAcceptance(lImporter.ImportXmlFile(lPath, lScore))) << lName;
        const QByteArray lDocument = ReadFile(lPath);
        // Without this, a document in which the check found no parts would pass with nothing
        // compared.
        ASSERT_FALSE(MeasureOnsets(lDocument, lScore).empty()) << lName;
        ExpectEveryPartOnItsBeats(lDocument, lScore, lName);
    }
}

TEST_F(ImportFile, TheOnsetsCheckSeesANoteThatIsLost)
{
    const QString lDocument = ScoreXml({MeasuresXml({NoteXml("C4", "half") + NoteXml("D4", "half")})});
    tImported lImported(lDocument);
    // Note 1 is the D4, tone 62. It follows a half note of 24 divisions, so the file has it at 24
    // * 140 = 3360, the position that the fault must name.
    lImported.Score.RealVoices(0)->DeleteNote(1);
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 1U);
    EXPECT_THAT(lParts.front().Faults.join('\n'), Mentions("P1 bar 1: the file's tone 62 at 3360.0 is lost"));
}

// A note of a tuplet stands at its place where the staff can draw it there, and may stand off it only where the
// tuplet that holds it cannot hold the next note too.
TEST_F(ImportFile, TheOnsetsCheckHoldsATupletsNoteToItsPlace)
{
    const QString lTriplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                             "</time-modification>";
    const QString lDocument =
        ScoreXml({MeasuresXml({NoteXml("D4", "eighth", "<duration>4</duration>" + lTriplet).repeated(3)
                               + NoteXml("C4", "half") + NoteXml("C4", "quarter")})});
    tImported lImported(lDocument);
    tVoiceStaff& lVoice = *lImported.Score.RealVoices(0);
    // The triplet's second note starts after 4 divisions, at 560. The new place, 630, is three
    // 32nds into the bar, but a triplet can be drawn exactly, so being near is not good enough.
    lVoice.SetNoteAbsolutePosition(1, 630);
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 1U);
    EXPECT_THAT(lParts.front().Faults.join('\n'),
                Mentions("P1 bar 1: tone 62 at 630, the nearest of the file's at 560.0"));
}

// A voice drawn wrong on purpose, each time in a way that keeps every bar's sum: a note that stands for one that
// another stored note already stands for, a rest moved over the note after it, two notes of a run in each other's
// places, and in a pickup that starts between the 32nds a note off its place, which the staff can draw from the bar
// line before.
TEST_F(ImportFile, TheOnsetsCheckHoldsEachNoteToAPlaceOfItsOwnInItsOrder)
{
    // Gives the duration apart from the note type, because these notes start and end between the
    // values that the staff can draw.
    const auto lNote = [](const QString& aPitch, int aDuration, const QString& aType) {
        return NoteXml(aPitch, aType, OSFormat("<duration>%d</duration>", aDuration));
    };
    // Each division is 140 ticks, two thirds of a 32nd: the second note below starts between two 32nds.
    const QString lLoose = lNote("r", 1, "32nd") + lNote("C4", 2, "16th") + lNote("D4", 45, "half");
    // The staff cannot draw its second note apart from the first.
    const QString lCrowded =
        lNote("r", 1, "32nd") + lNote("C4", 1, "32nd") + lNote("D4", 1, "32nd") + lNote("r", 45, "half");
    const QString lPlain = NoteXml("C4", "quarter") + NoteXml("r", "quarter") + NoteXml("E4", "half");
    const struct {
        const char* Name;
        QString Document;
        // Applied after the import, so the document first passes the check undamaged and any fault
        // found later comes from this change alone.
        std::function<void(tVoiceStaff&)> Mistake;
        QString Fault;
    } cCases[] = {
        {"a second note for one of the file's", ScoreXml({MeasuresXml({lLoose})}),
         [](tVoiceStaff& aVoice) {
             // Turns the opening rest into a second C4 at 100. The file has one C4, at 140, which
             // the untouched note already stands for, so the extra note has no place of its own.
             aVoice[0].SetIsARest(false);
             aVoice[0].SetTone(60);
             aVoice.SetNoteAbsolutePosition(0, 100);
         },
         "a second note for the file's at 140.0"},
        {"a rest over the note after it", ScoreXml({MeasuresXml({lPlain})}),
         [](tVoiceStaff& aVoice) { aVoice.SetNoteAbsolutePosition(1, 1890); },
         "P1 bar 1: a note at 3360 where the one before it ends at 3570"},
        {"two notes of a run in each other's places", ScoreXml({MeasuresXml({lCrowded})}),
         [](tVoiceStaff& aVoice) {
             // The rest becomes a D4 at 180, ahead of the C4. The file has the C4 at 140 and the
             // D4 at 280, so the two tones now come in the wrong order.
             aVoice[0].SetIsARest(false);
             aVoice[0].SetTone(62);
             aVoice.SetNoteAbsolutePosition(0, 180);
         },
         "P1 bar 1: the file's tone 62 at 280.0 is drawn before the note before it"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(lCase.Document);
        ASSERT_TRUE(IsAcceptance(lImported.Result)) << lCase.Name;
        lCase.Mistake(*lImported.Score.RealVoices(0));
        const std::vector<tPartOnsets> lParts = MeasureOnsets(lCase.Document.toUtf8(), lImported.Score);
        ASSERT_EQ(lParts.size(), 1U) << lCase.Name;
        EXPECT_THAT(lParts.front().Faults.join('\n'), Mentions(lCase.Fault)) << lCase.Name << ":\n"
                                                                             << lParts.front().Faults.join('\n');
    }
}

// A marking belongs to the note drawn at its place. A loss counts where the report does not name its measure with
// one; where it names only the first few, the measures after them count as named.
TEST_F(ImportFile, TheOnsetsCheckSeesAMarkingOffItsNoteAndALossThatTheReportDoesNotName)
{
    const QString lMarked = "<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>";
    const QString lDocument = ScoreXml({MeasuresXml(
        {NoteXml("C4", "half") + lMarked + NoteXml("D4", "half"), NoteXml("E4", "half") + NoteXml("F4", "half")})});
    tImported lImported(lDocument);
    tVoiceStaff& lVoice = *lImported.Score.RealVoices(0);
    // The marking stands before the D4, which is note 1. Pointing it at note 0 leaves it with the
    // C4 at the start of the bar, half a bar too early.
    lImported.Score.GenericItemList().GetVoiceDynamicsList(&lVoice, false)->Item(0).Point.NoteIndex = 0;
    // Note 3 is the F4, tone 65. Bar 2 starts at 6720 and the note half a bar later, at 10080.
    lVoice.DeleteNote(3);
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 1U);
    const tPartOnsets& lPart = lParts.front();
    EXPECT_THAT(lPart.Faults.join('\n'), Mentions("P1 bar 1: the marking at 3360.0 belongs to the note at 0"));
    const QString lLost = "P1 bar 2: the file's tone 65 at 10080.0 is lost";
    EXPECT_THAT(lPart.Faults, testing::Contains(lLost));

    const QString lLeftOut = "Notes closer together than the staff can draw, left out";
    // The loss is in measure 2 of P1. A remark excuses it if the part, the measure and the whole
    // message agree; the fourth row shows that the right words inside a longer message do not
    // count. An empty list of measures stands for the whole part.
    const struct {
        musicxml::tWrittenRemark Remark;
        bool IsAccountedFor;
    } cRemarks[] = {
        {{"P1", {{"1"}}, lLeftOut}, false},
        {{"P2", {{"2"}}, lLeftOut}, false},
        {{"P1", {{"2"}}, "Rewind error"}, false},
        {{"P1", {{"2"}}, "Rewind error, " + lLeftOut + ", Rewind error"}, false},
        {{"P1", {{"2"}}, lLeftOut}, true},
        {{"P1", {{"1"}, {"2"}}, lLeftOut}, true},
        {{"P1", {}, lLeftOut}, true},
    };
    // A fault that is accounted for is missing from the unreported ones, hence the negation.
    for (const auto& lCase : cRemarks)
        EXPECT_EQ(!UnreportedFaults(lPart, {lCase.Remark}).contains(lLost), lCase.IsAccountedFor)
            << lCase.Remark.Message.toStdString() << " in " << lCase.Remark.Measures.size() << " measures";
    EXPECT_THAT(UnreportedFaults(lPart, {{"P1", {{"2"}}, lLeftOut}}).join('\n'), Mentions("marking"))
        << "only losses are accounted for";
}

// Of two measures with one number, the report names the second as such, and a loss counts unless the report names
// the measure that holds it: the second "2" here is a bar of its own.
TEST_F(ImportFile, TheOnsetsCheckExcusesALossOnlyInTheMeasureOfItsNumberThatTheReportMeans)
{
    // The third measure is renumbered, so the numbers run 1, 2, 2 while the bars are still 1, 2
    // and 3.
    const QString lDocument =
        ScoreXml({MeasuresXml({NoteXml("C4", "whole"), NoteXml("D4", "half") + NoteXml("E4", "half"),
                               NoteXml("F4", "half") + NoteXml("G4", "half")})
                      .replace(R"(<measure number="3">)", R"(<measure number="2">)")});
    tImported lImported(lDocument);
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                Mentions(R"(Part id "P1" Measure "2" (2nd): Measure number repeated)"));
    tVoiceStaff& lVoice = *lImported.Score.RealVoices(0);
    // The last note is the G4, tone 67, in the middle of the third bar: 2 * 6720 + 3360 = 16800.
    lVoice.DeleteNote(lVoice.Count() - 1);
    const tPartOnsets lPart = MeasureOnsets(lDocument.toUtf8(), lImported.Score).front();
    const QString lLost = "P1 bar 3: the file's tone 67 at 16800.0 is lost";
    ASSERT_THAT(lPart.Faults, testing::Contains(lLost));
    const QString lLeftOut = "Notes closer together than the staff can draw, left out";
    // The number alone means the first measure "2", which lost nothing. With the 2 beside it, as
    // in the next check, it means the second one, and the loss is excused.
    EXPECT_THAT(UnreportedFaults(lPart, {{"P1", {{"2"}}, lLeftOut}}), testing::Contains(lLost));
    EXPECT_THAT(UnreportedFaults(lPart, {{"P1", {{"2", 2}}, lLeftOut}}), testing::Not(testing::Contains(lLost)));
}

// Where the metre changes inside a measure, the notes before the change are the import's to keep, those after it not.
TEST_F(ImportFile, TheOnsetsCheckHoldsTheNotesBeforeAChangeOfMetreInItsMeasure)
{
    const QString lDocument = ScoreXml(
        {MeasuresXml({NoteXml("C4", "whole"), NoteXml("D4", "half") + TimeXml(3, 4) + NoteXml("F4", "quarter")})});
    tImported lImported(lDocument);
    tVoiceStaff& lVoice = *lImported.Score.RealVoices(0);
    // Removes the D4, which comes before the change and is therefore missed. The F4 after the
    // change was not imported at all, and the check must not ask for it.
    lVoice.DeleteNote(1);
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 1U);
    EXPECT_THAT(lParts.front().Faults, testing::Contains("P1 bar 2: the file's tone 62 at 6720.0 is lost"));
    EXPECT_THAT(lParts.front().Faults.join('\n'), testing::Not(Mentions("tone 65")));
}

// The second part changes metre in its first measure, which holds two whole notes: it is cut there, and the first
// part's short measure is a pickup, as the import makes it.
TEST_F(ImportFile, TheOnsetsCheckTakesNoBarLengthFromAPartPastItsChangeOfMetre)
{
    // The first part names 5/4 itself, so it gets no 4/4 in front. Its notes fill four of the five
    // quarters. The second part names no metre and is given 4/4, which is the change.
    const QString lDocument = ScoreXml(
        {MeasuresXml({TimeXml(5, 4) + NoteXml("B4", "quarter") + NoteXml("r", "half") + NoteXml("r", "quarter")}),
         MeasuresXml({NoteXml("D5", "whole") + NoteXml("G4", "whole")})});
    tImported lImported(lDocument);
    // The missing quarter goes in front as a rest, as for a pickup, and moves the B4 to the second
    // beat.
    EXPECT_EQ(lImported.StoredVoice(), "r/4 B4/4 r/2 r/4");
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 2U);
    EXPECT_EQ(lParts.front().InPlace, 1);
    EXPECT_THAT(lParts.front().Faults, testing::IsEmpty());
}

// A measure may run over its bar line: the import leaves out a note that the staff would draw on it, and says so, and
// the same tone at the next bar's start is that bar's own.
TEST_F(ImportFile, TheOnsetsCheckTakesNoNoteOfTheNextBarForOneLeftOutAtItsBarLine)
{
    // With 408 divisions to a quarter the bar has 1632. The second C5 starts at 1631, one division
    // or about 4 ticks before the bar line, and the nearest place to draw it is the line itself.
    const QString lDocument = ScoreXml({MeasuresXml({NoteXml("C5", "whole", "<duration>1631</duration>")
                                                         + NoteXml("C5", "quarter", "<duration>408</duration>"),
                                                     NoteXml("C5", "whole", "<duration>1632</duration>")})})
                                  .replace("<divisions>12<", "<divisions>408<");
    tImported lImported(lDocument);
    EXPECT_EQ(lImported.StoredVoice(), "C5/1 | C5/1");
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions("No room left to draw notes before the bar line"));
    const std::vector<tPartOnsets> lParts = MeasureOnsets(lDocument.toUtf8(), lImported.Score);
    ASSERT_EQ(lParts.size(), 1U);
    // The two notes are the long C5 of each bar. The one left out must not be matched with the C5
    // that opens the second bar.
    EXPECT_EQ(lParts.front().InPlace, 2);
    EXPECT_THAT(lParts.front().Faults, testing::IsEmpty());
}

// A measure number may hold quotes, commas and the report's own words: the check takes the measures of a loss from
// what the import says, not from its text.
TEST_F(ImportFile, TheOnsetsCheckCannotBeMisledByAMeasureNumber)
{
    // A 16th of a 32nd, and the rest of the bar.
    const QString lCrowded =
        "<attributes><divisions>96</divisions></attributes>" + NoteXml("C4", "32nd", "<duration>1</duration>")
        + NoteXml("D4", "whole", "<duration>383</duration>") + "<attributes><divisions>12</divisions></attributes>";
    // Each first measure draws a remark from the import, and its number is made to look as if that
    // remark reached measure 2. Read as text, the first would name the measures "1" and "2".
    const struct {
        const char* Name;
        QString Number;
        QString First;
    } cCases[] = {
        {"a number that reads as two", R"(1&quot;, &quot;2)", lCrowded},
        {"a number that reads as a remark of the whole part",
         R"(1&quot;: Rewind error, Part id &quot;P1&quot;: left out)", NoteXml("C4", "whole") + MoveXml("backup", 12)},
    };
    for (const auto& lCase : cCases) {
        const QString lDocument =
            ScoreXml({MeasuresXml({lCase.First, NoteXml("E4", "half") + NoteXml("F4", "half")})})
                .replace(R"(<measure number="1">)", R"(<measure number=")" + lCase.Number + R"(">)");
        tImported lImported(lDocument);
        ASSERT_TRUE(IsAcceptance(lImported.Result)) << lCase.Name;
        tVoiceStaff& lVoice = *lImported.Score.RealVoices(0);
        // Removes the F4 of the second measure, about which the import has said nothing, so the
        // loss must stay unreported.
        lVoice.DeleteNote(lVoice.Count() - 1);
        const tPartOnsets lPart = MeasureOnsets(lDocument.toUtf8(), lImported.Score).front();
        const QString lLost = "P1 bar 2: the file's tone 65 at 10080.0 is lost";
        ASSERT_THAT(lPart.Faults, testing::Contains(lLost)) << lCase.Name;
        // WrittenRemarks() keeps part, measures and message apart, so quotes within a number
        // cannot be taken for separators.
        EXPECT_THAT(UnreportedFaults(lPart, lImported.Importer.WrittenRemarks()), testing::Contains(lLost))
            << lCase.Name << ": " << lImported.Importer.ParseErrorDetails().toStdString();
    }
}

// As the import reads them: a note of a negative duration takes no time, an alteration far beyond two semitones
// leaves the tone as it is, a ratio whose normal notes do not read is that of the tuplet that its actual notes make,
// and a note without a duration lasts as its ratio says: one in 8:1 an eighth of its first `type`, also in a pickup.
TEST_F(ImportFile, TheOnsetsCheckReadsOddNumbersAsTheImportDoes)
{
    const QString lOddRatio = "<time-modification><actual-notes>3</actual-notes><normal-notes>2'</normal-notes>"
                              "</time-modification>";
    // One odd note at a time between two halves: a negative duration, an absurd alteration and a
    // ratio with an unreadable number.
    for (const QString& lOdd : {NoteXml("G3", "eighth", "<duration>-2</duration>"),
                                NoteXml("G4", "eighth", "<duration>6</duration>").replace("<alter>0", "<alter>1e86"),
                                NoteXml("G4", "eighth", lOddRatio)}) {
        const QString lDocument =
            ScoreXml({MeasuresXml({NoteXml("C4", "half") + lOdd + NoteXml("D4", "half"), NoteXml("E4", "whole")})});
        tImported lImported(lDocument);
        // The comparison with the file happens inside the tImported constructor, and just for
        // accepted documents. Asserting acceptance makes sure that it took place; the same holds
        // for the other checks of this test.
        ASSERT_TRUE(IsAcceptance(lImported.Result)) << lImported.Importer.ParseErrorDetails().toStdString();
    }
    // The first type is an eighth of 840 ticks, so at 8:1 the rest lasts 105. The second type must
    // be ignored.
    const QString lNoLength = "<note><rest/><type>eighth</type><type>quarter</type><time-modification><actual-notes>8"
                              "</actual-notes><normal-notes>1</normal-notes></time-modification></note>";
    // The order of the replacements matters: changing "2" to "1" first would leave two measures
    // numbered "1", and both would then become "0".
    const QString lPickup = MeasuresXml({lNoLength + NoteXml("A4", "half"), NoteXml("B4", "whole")})
                                .replace(R"(number="1")", R"(number="0")")
                                .replace(R"(number="2")", R"(number="1")");
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lPickup})).Result));
    // Takes the ratio as text, so that it can also hold something that is no number.
    const auto lEighth = [](const char* aActual, const char* aNormal) {
        return NoteXml("G4", "eighth",
                       OSFormat("<duration>4</duration><time-modification><actual-notes>%s</actual-notes>"
                                "<normal-notes>%s</normal-notes></time-modification>",
                                aActual, aNormal));
    };
    // The three notes of 4 divisions make up a quarter, and the dotted half adds 36, so this
    // measure fills its bar of 48 exactly.
    const QString lAfterPickup =
        MeasuresXml({NoteXml("C4", "quarter"),
                     lEighth("7", "D") + lEighth("3", "2") + lEighth("4", "2") + NoteXml("A4", "half", "<dot/>"),
                     NoteXml("B4", "whole")})
            .replace(R"(number="1")", R"(number="0")")
            .replace(R"(number="2")", R"(number="1")")
            .replace(R"(number="3")", R"(number="2")");
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lAfterPickup})).Result));
    // An empty measure numbered " 0" counts as the "0" after it, which goes on in its bar.
    const QString lBlankNumber = MeasuresXml({"", NoteXml("C4", "whole"), NoteXml("D4", "whole")})
                                     .replace(R"(number="1")", R"(number=" 0")")
                                     .replace(R"(number="2")", R"(number="0")")
                                     .replace(R"(number="3")", R"(number="1")");
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lBlankNumber})).Result));
    // A marking in a part without notes belongs to none.
    const QString lMarked = "<direction><direction-type><dynamics><p/></dynamics></direction-type></direction>";
    EXPECT_TRUE(
        IsAcceptance(tImported(ScoreXml({MeasuresXml({lMarked}), MeasuresXml({NoteXml("C4", "whole")})})).Result));
    // Two parts of one id fill one voice, which holds the markings of both, and where a note of one sounds with one
    // of the other, either may give way.
    const QString lTwice = MeasuresXml({lMarked + NoteXml("C4", "whole")});
    // Renames the second part everywhere, in the part list as well as in the body, so both claim
    // the id "P1".
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lTwice, lTwice}).replace(R"("P2")", R"("P1")")).Result));
    // The middle note lasts 24 divisions, half of the bar, while the same tone in the other part
    // sounds through the whole bar.
    const QString lShortened = MeasuresXml(
        {NoteXml("C5", "whole"), NoteXml("C5", "whole", "<duration>24</duration>"), NoteXml("C5", "whole")});
    const QString lWhole = MeasuresXml(QStringList(3, NoteXml("C5", "whole")));
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lShortened, lWhole}).replace(R"("P2")", R"("P1")")).Result));
    const QString lOther = MeasuresXml({NoteXml("B2", "quarter") + NoteXml("r", "quarter") + NoteXml("r", "half")});
    EXPECT_TRUE(IsAcceptance(tImported(ScoreXml({lTwice, lOther}).replace(R"("P2")", R"("P1")")).Result));
    // Their pickups fill one first bar, whose rests go before the notes of both.
    const auto lThreeQuarters = [](const char* aOctave) {
        QString lNotes;
        for (const char* lStep : {"C", "D", "E"})
            lNotes += NoteXml(lStep + QString(aOctave), "quarter");
        return MeasuresXml({lNotes});
    };
    // Each pickup has three quarters and gets one rest in front, not one for each part. Where the
    // two parts sound together, the higher notes stay.
    EXPECT_EQ(
        tImported(ScoreXml({lThreeQuarters("5"), lThreeQuarters("4")}).replace(R"("P2")", R"("P1")")).StoredVoice(),
        "r/4 C5/4 D5/4 E5/4");
}

// A note without a pitch, which the import makes a rest of, is another voice's silence as a written rest is: the check
// lets the notes that sound with it give way to it, though the import keeps them.
TEST_F(ImportFile, TheOnsetsCheckTakesANoteWithoutAPitchForARest)
{
    // Lasts one division of the 3 that a quarter has below, a third of a quarter, although its
    // type says a plain eighth.
    const auto lEighth = [](const char* aPitch) {
        return NoteXml(aPitch, "eighth", "<duration>1</duration><voice>2</voice>");
    };
    for (const QString& lSilent : {QString("<note><duration>8</duration><voice>1</voice></note>"),
                                   NoteXml("r", "", "<duration>8</duration><voice>1</voice>")}) {
        // A3 takes the first division and the silence the next eight. The backup returns to the
        // second division, so the other four notes of voice 2 sound while voice 1 is silent.
        const QString lDocument =
            ScoreXml({MeasuresXml({lEighth("A3") + lSilent + MoveXml("backup", 8) + lEighth("C3") + lEighth("C4")
                                   + lEighth("C3") + lEighth("G1")
                                   + NoteXml("r", "half", "<duration>4</duration><voice>2</voice>")})})
                .replace("<divisions>12<", "<divisions>3<");
        // The import says that it makes a rest of a note that is none.
        if (!lSilent.contains("<rest/>"))
            ExpectReport("Tone not rest, but not pitch either");
        // The onsets check runs within this constructor, so it is here that a note giving way to
        // the silence would be held against the import.
        tImported lImported(lDocument);
        EXPECT_TRUE(IsAcceptance(lImported.Result)) << lSilent.toStdString();
        // Given no value, its duration draws it in triplet values; it gives way to the notes that sound in it all
        // the same.
        EXPECT_THAT(lImported.StoredVoice(), Mentions("C3/16 C4/16. C3/16. G1/16")) << lSilent.toStdString();
    }
}

TEST_F(ImportFile, ArchivesAndUtf16GiveTheSameScore)
{
    // The encoding named in the XML declaration is changed along with the bytes, so that the two
    // agree.
    const QString lText = QString::fromUtf8(ReadFile(LeadSheet("xml"))).replace("UTF-8", "UTF-16");
    WriteFile(PathOf("Zoë's.musicxml"), QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(lText));
    WriteFile(PathOf("Copy.mxl"), ReadFile(LeadSheet("mxl")));
    // Writes Copy.xml beside the archive; the loop below imports it.
    ASSERT_TRUE(tMusicXMLImporter::ConvertMxlFileToXmlFile(PathOf("Copy.mxl")));
    // As some systems name their files.
    WriteFile(PathOf("SCORE.MXL"), ReadFile(LeadSheet("mxl")));

    const tSQLiteScoreLib lLibrary;
    const tLibScorePtr lPlain = ImportScore(LeadSheet("xml"), lLibrary).Score;
    for (const QString& lFile : {LeadSheet("mxl"), PathOf("Zoë's.musicxml"), PathOf("Copy.xml"), PathOf("SCORE.MXL")}) {
        const tScoreImport lImport = ImportScore(lFile, lLibrary);
        ASSERT_EQ(lImport.Result, xiSuccess) << lFile;
        EXPECT_EQ(lImport.Score->Title(), lPlain->Title());
        // Equal blobs mean that the stored music is the same byte for byte, whichever container or
        // encoding it came in.
        EXPECT_EQ(lImport.Score->Blob(), lPlain->Blob());
    }
}

TEST_F(ImportFile, RefusedFilesGiveTheirTextAndNoScore)
{
    const QByteArray lWhole = ScoreXml({MeasuresXml({NoteXml("C4", "whole")})}).toUtf8();
    const struct {
        // The name decides how the contents are read: plain XML under an ".mxl" name is refused
        // because it is no archive.
        const char* Name;
        QByteArray Contents;
        const char* Message;
    } cCases[] = {
        {"a.xml", "<score-timewise/>", "Partwise score expected\n"},
        {"a.xml", "", "Invalid MusicXML\n"},
        {"a.xml", "<!-- no root -->", "Invalid MusicXML\n"},
        {"a.xml", "<score-partwise><part-list/></score-partwise>", "Invalid MusicXML\n"},
        {"a.xml", lWhole.chopped(30), "Invalid MusicXML\n"},
        {"a.mxl", lWhole, "Invalid MusicXML\n"},
        {"a.xml", R"(<?xml version="4.0"?>)" + lWhole, "Unsupported MusicXML version\n"},
        {"a.xml", R"(<?xml version="1"?>)" + lWhole, "Unsupported MusicXML version\n"},
        {"a.xml", QByteArray(lWhole).replace("whole", "64th"),
         "Contains unsupported note values\nPart id \"P1\" Measure \"1\": 64th Note types are not supported"},
    };
    for (const auto& lCase : cCases) {
        WriteFile(PathOf(lCase.Name), lCase.Contents);
        const tScoreImport lImport = ImportScore(PathOf(lCase.Name), tSQLiteScoreLib());
        // Compares just the start, as the message may go on with details after the part given
        // here.
        EXPECT_EQ(lImport.Message().left(qstrlen(lCase.Message)), lCase.Message) << lCase.Contents.left(40).data();
        EXPECT_FALSE(lImport.Score);
    }
}

TEST_F(ImportFile, AnArchiveWhoseContainerCannotBeReadIsDamaged)
{
    const QByteArray lWhole = ScoreXml({MeasuresXml({NoteXml("C4", "whole")})}).toUtf8();
    // The first container breaks off before its closing tags; the second is well formed but names
    // t.xml, which the archive does not hold. Either way the import throws instead of returning a
    // result.
    for (const QByteArray lContainer :
         {R"(<container><rootfiles><rootfile full-path="s.xml"/>)",
          R"(<container><rootfiles><rootfile full-path="t.xml"/></rootfiles></container>)"}) {
        WriteZip(PathOf("a.mxl"), {{"META-INF/container.xml", lContainer}, {"s.xml", lWhole}});
        tMusicXMLImporter lImporter;
        tVoiceListEdit lScore;
        EXPECT_THROW(lImporter.ImportXmlFile(PathOf("a.mxl"), lScore), tZipError) << lContainer.data();
    }
}

TEST_F(ImportFile, RejectsValuesThatCannotBeRead)
{
    // Contains each value that a case below spoils. The note has no type, so its length rests on
    // the duration alone, which is 48 divisions or a whole bar.
    const QString lGood = ScoreXml({MeasuresXml(
        {"<attributes><key><fifths>0</fifths></key><clef><sign>G</sign></clef></attributes><sound tempo=\"90\"/>"
         "<harmony><root><root-step>D</root-step></root></harmony>"
         + NoteXml("C4", "", "<duration>48</duration>")})});
    // From is replaced by To in the good document, and Message is a part of what the importer must
    // then say.
    const struct {
        const char *From, *To, *Message;
    } cCases[] = {
        {"<part-name>Part</part-name>", "", R"(part: Part "P1" has no "part-name" in the part list)"},
        {R"(<part id="P1">)", R"(<part id="P2">)", R"(part: Part "P2" was not found)"},
        {R"(number="1")", R"(number="")", R"(Measure number "" was not found)"},
        {"<divisions>12", "<divisions>0", R"(Invalid value of "divisions" 0)"},
        {"<fifths>0", "<fifths>0.5", R"(Invalid value of "fifths": "0.5")"},
        {"<beats>4", "<beats>3+x", R"(Invalid value of "beats": "3+x")"},
        {"<beat-type>4", "<beat-type>-1", R"(Invalid value of "beat-type")"},
        {"<beats>4", "<beats>13", R"(Part id "P1" Measure "1": Unsupported time signature: 13/4, )"},
        {"<beats>4", "<beats>2147483647", "Unsupported time signature: 2147483647/4"},
        {"<sign>G</sign>", "", R"("sign" node was not found)"},
        {"90", "9,5", R"(Invalid value of "tempo")"},
        {"<root-step>D", "<root-step>Db", R"(Invalid value of "root-step" in harmony)"},
        {"<step>C", "<step>Do", R"(Invalid value of "step":do)"},
        {"<octave>4</octave>", "", R"("octave" not found)"},
        {"<octave>4", "<octave>four", R"(Invalid value of "octave":four)"},
        {"<octave>4", "<octave>10000000000", R"(Invalid value of "octave":10000000000)"},
        {"<octave>4", "<octave>25", R"(Measure "1": Pitch out of range: C25)"},
        {"<octave>4", "<octave>1000000000", "Pitch out of range: C1000000000"},
        {"<step>C</step><alter>0</alter><octave>4", "<step>G</step><alter>1</alter><octave>9",
         "Pitch out of range: G#9"},
        {"0</alter><octave>4", "-1</alter><octave>-1", "Pitch out of range: Cb-1"},
        {"<duration>48", "<duration>50", R"(invalid "duration" value:50)"},
        {"<duration>48", "<duration>2147483647", R"(invalid "duration" value:2147483647)"},
        {"<sound", "<backup><duration>-1000</duration></backup><sound",
         R"(Invalid value of "duration" in "backup": -1000)"},
        {"<sound", "<forward><duration>-12</duration></forward><sound",
         R"(Invalid value of "duration" in "forward": -12)"},
    };
    // The unspoiled document must import without a remark, or a rejection below would prove
    // nothing about the value that was changed.
    ASSERT_EQ(tImported(lGood).Result, xiSuccess);
    for (const auto& lCase : cCases) {
        // The replacement works on a copy, so the cases do not build on one another.
        const tImported lImported(QString(lGood).replace(lCase.From, lCase.To));
        EXPECT_FALSE(IsAcceptance(lImported.Result)) << lCase.To;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lCase.Message));
    }
}

TEST_F(ImportFile, AScoreOfMoreBarsThanItCanCountIsRefusedForThat)
{
    QString lMeasures;
    // The added measures are numbered 2 to 65536. With the first that makes 65536, one more than a
    // score can count, and the message names the one that is too many.
    for (int lNumber = 2; lNumber <= musicxml::tMeasureCursor::cMostBars + 1; ++lNumber)
        lMeasures += OSFormat(R"(<measure number="%d"/>)", lNumber);
    const tImported lImported(ScoreXml({MeasuresXml({NoteXml("C4", "whole")}) + lMeasures}));
    EXPECT_EQ(lImported.Result, xiRejectUnsupported);
    EXPECT_EQ(lImported.Importer.ParseErrorDetails(),
              R"(Part id "P1" Measure "65536": A score holds at most 65535 bars, )");
}

TEST_F(ImportFile, AScoreThatAStoredScoreCouldNotHoldIsRefusedAsItIsRead)
{
    const QString lPart = MeasuresXml({NoteXml("C4", "whole")});
    // The limit is tested from both sides: 255 parts fit, 256 do not, and neither do 255 with
    // chord symbols, because the chords take a voice too.
    const struct {
        int Parts;
        bool HasChords;
        const char* Message;
    } cCases[] = {
        {255, false, ""},
        {256, false, "part-list: 256 parts are more voices than the 255 that a score holds"},
        {255, true, "255 parts and the chord symbols are more voices than the 255 that a score holds"},
    };
    for (const auto& lCase : cCases) {
        QStringList lParts(lCase.Parts, lPart);
        if (lCase.HasChords)
            lParts[0] =
                MeasuresXml({"<harmony><root><root-step>C</root-step></root></harmony>" + NoteXml("C4", "whole")});
        tImported lImported(ScoreXml(lParts));
        if (*lCase.Message == '\0') {
            EXPECT_EQ(lImported.Result, xiSuccess);
            // Index 254 is the last of the 255 voices, so the whole list has survived the trip
            // through the stream.
            EXPECT_EQ(lImported.StoredVoice(254), "C4/1");
        } else {
            EXPECT_EQ(lImported.Result, xiRejectUnsupported) << lCase.Parts;
            EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lCase.Message));
        }
    }

    // Two halves in each of 32768 measures make 65536 notes, one more than a part holds, while the
    // number of bars stays well within its own limit.
    const tImported lLong(ScoreXml({MeasuresXml(QStringList(32768, NoteXml("C4", "half").repeated(2)))}));
    EXPECT_EQ(lLong.Result, xiRejectUnsupported);
    EXPECT_THAT(lLong.Importer.ParseErrorDetails(),
                Mentions(R"(Part "Part" has 65536 notes and rests, more than the 65535 that a part holds)"));
}

TEST_F(ImportFile, AScoreLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    const QByteArray lWhole = ScoreXml({MeasuresXml({NoteXml("C4", "whole")})}).toUtf8();
    WriteFile(PathOf("a.xml"), lWhole);
    WriteZip(PathOf("a.mxl"), {{"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="s.xml"/>)"
                                                          "</rootfiles></container>"},
                               {"s.xml", lWhole}});
    for (const char* lName : {"a.xml", "a.mxl"}) {
        // A document of exactly the permitted size is read, and one byte over it throws. For the
        // archive, the size that counts is that of the document packed in it.
        EXPECT_EQ(musicxml::ReadScoreFile(PathOf(lName), lWhole.size()), lWhole) << lName;
        EXPECT_THROW(musicxml::ReadScoreFile(PathOf(lName), lWhole.size() - 1), tException) << lName;
    }
}

TEST_F(ImportFile, AChangeOfMetreEndsThePartAndTheLastRemarkGivesTheVerdict)
{
    // Two notes that sound together become one, and the upper stays, which is why the stored voice
    // shows an E4.
    const QString lChord = NoteXml("C4", "whole") + NoteXml("E4", "whole", "<chord/>");
    // The part ends where the second measure turns to 3/4. The return to 4/4 in the third does not
    // resume it, so one bar is left.
    tImported lImported = ImportMeasures({lChord, TimeXml(3, 4) + NoteXml("D4", "half"), TimeXml(4, 4) + lChord});

    EXPECT_EQ(lImported.Result, xiAcceptUnsupported) << "that of the chord made one note, after the change";
    EXPECT_EQ(lImported.StoredVoice(), "E4/1");
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions("Multiple time signatures found: 3/4, 4/4"));

    // A change within a measure ends the part there: what comes before it stays, with its marking.
    const QString lMarked = "<direction><direction-type><dynamics><p/></dynamics></direction-type></direction>";
    // The marking appears on both sides of the change. Just the first may be kept, so one is
    // counted below.
    tImported lWithin = ImportMeasures(
        {NoteXml("C4", "whole"), lMarked + NoteXml("D4", "half") + TimeXml(3, 4) + lMarked + NoteXml("F4", "quarter")});
    EXPECT_EQ(lWithin.Result, xiAcceptPartly);
    // The half note before the change stays, and rests fill the remaining two beats of its 4/4
    // bar.
    EXPECT_EQ(lWithin.StoredVoice(), "C4/1 | D4/2 r/4 r/4");
    const tVoiceDynamicsList* lMarkings =
        lWithin.Score.GenericItemList().GetVoiceDynamicsList(lWithin.Score.RealVoices(0).get(), false);
    ASSERT_TRUE(lMarkings);
    EXPECT_EQ(lMarkings->Count(), 1);

    // Works on a copy whose flags and clefs are set by hand, so the printed line shows how they
    // are laid out. Its list of metres starts with the first one, 4/4, which the remark above
    // leaves out.
    tMusicXMLImporterStats lStats = lImported.Importer.Stats();
    lStats.Problems = lImported.Importer.Problems();
    lStats.Contains = {xicChords, xicTies};
    lStats.ClefList = {"G", "F"};
    EXPECT_EQ(lStats.PrintStr(), "Title:Untitled                   Parts:0 Bars:0  Clef:G,F      Contains:Chords,Ties "
                                 "NotSet: Multiple timeSignatures: 4/4,3/4,4/4, Polyphonic ");
}

TEST_F(ImportFile, PartsShareTheFirstKeyAndKeepTheirClefs)
{
    // The element name in capitals, the "g" and the "Dorian" below also check that the case of
    // letters does not matter.
    const auto lPart = [](const QString& aKey, const QString& aClef, int aBars) {
        QStringList lMeasures(aBars, NoteXml("B3", "whole"));
        lMeasures[0].prepend("<ATTRIBUTES><key>" + aKey + "</key><clef>" + aClef + "</clef></ATTRIBUTES>");
        return MeasuresXml(lMeasures);
    };
    tImported lImported(ScoreXml(
        {lPart("<fifths>7</fifths><mode>Dorian</mode>", "<sign>g</sign><clef-octave-change>-1</clef-octave-change>", 2),
         lPart("<fifths>7</fifths>", "<sign>F</sign>", 1), lPart("<fifths>1</fifths>", "<sign>TAB</sign>", 2)}));

    const tSystem& lStaves = lImported.Score.SheetParams().Staves();
    // The octave change of -1 turns the first G clef into the one an octave lower, and the
    // tablature sign falls back to a plain G clef.
    EXPECT_EQ(std::tuple(lStaves[0].ClefType(), lStaves[1].ClefType(), lStaves[2].ClefType()),
              std::tuple(tClefType::ctG_8vb, tClefType::ctF, tClefType::ctG));
    EXPECT_EQ(lImported.Score.Key().Scale(), tScaleMode::scmDorian);
    // This part has one bar where the others have two, so a bar of rest is added to make it as
    // long.
    EXPECT_EQ(lImported.StoredVoice(1), "B3/1 | r/1");
    EXPECT_EQ(lImported.Importer.ParseErrorDetails(), R"(Part id "P3" Measure "1": Multiple key signatures found, )"
                                                      R"(Part id "P3" Measure "1": Clef ("sign") is "tab", )");
}

// One voice on one stave: where the hands overlap, the note that starts later or lies higher stays. A bar of rest is
// written in beats of the metre.
TEST_F(ImportFile, APianoSongOnTwoStavesBecomesOneVoice)
{
    const tScoreImport lImport = ImportScore(FixturePath("library/fixtures/PianoWaltz.xml"), tSQLiteScoreLib());
    ASSERT_EQ(lImport.Result, xiAcceptUnsupported) << lImport.Details;
    EXPECT_THAT(lImport.Details, Mentions(R"(Multiple "clef"s found (grand staff))"));
    EXPECT_THAT(lImport.Details, Mentions("Polyphonic voices found and converted to monophonic"));

    const tVoiceListStaff& lScore = lImport.Score->VoiceList();
    ASSERT_EQ(lScore.CountRealVoices(false), 1);
    EXPECT_EQ(lScore.SheetParams().Staves().Count(), 1);
    // The treble and bass clefs of the two staves come down to one, the F clef, although most of
    // the melody lies higher.
    EXPECT_EQ(lScore.SheetParams().Staves()[0].ClefType(), tClefType::ctF);
    EXPECT_EQ(VoiceText(*lScore.RealVoices(0)), "F2/4 C4/4 C4/4 | C3/4 Bb3/4 Bb3/4 | C5/4 C4/4 A4/4 | r/4 r/4 r/4 | "
                                                "A4/4 Bb4/4 C5/4 | D5/4 Bb3/4 C5/4 | A4/4 G4/4 E4/4 | F4/2.");
}

TEST_F(ImportFile, APartOnTwoStavesTakesTheLastClefThatItNames)
{
    const tImported lImported = ImportMeasures({R"(<attributes><clef number="1"><sign>G</sign></clef>)"
                                                R"(<clef number="2"><sign>F</sign></clef></attributes>)"
                                                + NoteXml("C5", "whole")});
    // The clef of the second stave comes last and wins, even though the only note is a C5.
    EXPECT_EQ(lImported.Score.SheetParams().Staves()[0].ClefType(), tClefType::ctF);
}

TEST_F(ImportFile, TheLastTempoCountsInBeatsOfTheMetre)
{
    const QString lSixEight = TimeXml(6, 8) + NoteXml("C4", "half", "<dot/>");
    // No tempo is given, and the beat of 6/8 is an eighth: 240 eighths a minute are 120 quarters.
    EXPECT_EQ(ImportMeasures({lSixEight}).Importer.TempoBPM(), 240);
    // The later tempo wins. It is rounded before it is turned into eighths: 60.4 becomes 60 and
    // then 120, whereas doubling first would give 120.8 and so 121.
    EXPECT_EQ(ImportMeasures({R"(<sound tempo="96"/>)" + lSixEight, R"(<sound tempo="60.4"/>)"}).Importer.TempoBPM(),
              120);
    // Rounded, 0.4 is 0, so the earlier 96 stays in force and gives 192 eighths.
    EXPECT_EQ(ImportMeasures({R"(<sound tempo="96"/>)" + lSixEight, R"(<sound tempo="0.4"/>)"}).Importer.TempoBPM(),
              192)
        << "a tempo that rounds to nothing is passed over";
}

TEST_F(ImportFile, MapsAndTransposesInstrumentsOnlyOnRequest)
{
    const QString lDocument =
        ScoreXml({MeasuresXml({"<attributes><transpose><chromatic>-2</chromatic></transpose></attributes>"
                               + NoteXml("D4", "whole")}),
                  MeasuresXml({R"(<attributes><clef><sign>percussion</sign></clef></attributes>)"
                               R"(<note><unpitched/><instrument id="I"/><type>whole</type></note>)"})},
                 R"(<score-instrument id="I"><instrument-name>Snare</instrument-name></score-instrument>)"
                 R"(<midi-instrument id="I"><midi-unpitched>39</midi-unpitched></midi-instrument>)");
    tImported lPlain(lDocument);
    EXPECT_EQ(lPlain.StoredVoice(0) + ' ' + lPlain.StoredVoice(1), "D4/1 x/1");

    tMusicXMLImporter lImporter;
    // Both settings must be made before the import, which takes the importer as it is handed over.
    lImporter.SetEnableInstrumentMapping(true);
    lImporter.SetEnableInstrumentTransposing(true);
    // Uses the constructor without the onsets check, since the tones are meant to differ from
    // those in the file.
    const tImported lMapped(lDocument, lImporter);
    // The written D4 is tone 62, and the transposition of -2 brings it to 60.
    EXPECT_EQ(lMapped.Score.Voice(0)[0].Tone(), 60);
    // MusicXML counts unpitched MIDI notes from 1, so the 39 in the file is tone 38.
    EXPECT_EQ(lMapped.Score.Voice(1)[0].Tone(), 38);
    EXPECT_EQ(lMapped.Score.Voice(1).MidiInstrument(), cPercussiveTone);
}

} // namespace
} // namespace velkora::test
