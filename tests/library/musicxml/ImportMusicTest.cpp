#include "Documents.h"
#include "foundation/core/Format.h"
#include "score/dynamics/VoiceDynamicsList.h"

namespace velkora::test {
namespace {

using musicxml::tImportReport;
using musicxml::tMeasureName;
using testing::ElementsAre;
using ImportMusic = tLibraryTest;

struct tCase {
    const char* Name;
    QStringList Measures;
    const char* Stored;
};

void ExpectStored(std::initializer_list<tCase> aCases)
{
    for (const tCase& lCase : aCases)
        EXPECT_EQ(ImportMeasures(lCase.Measures).StoredVoice(), lCase.Stored) << lCase.Name;
}

QString Lasting(const QString& aPitch, int aDuration)
{
    return NoteXml(aPitch, "", OSFormat("<duration>%d</duration>", aDuration));
}

QString Harmony(const QString& aRoot, const QString& aKind, const QString& aMore = {})
{
    return OSFormat("<harmony><root><root-step>%s</root-step></root><kind>%s</kind>%s</harmony>", aRoot, aKind, aMore);
}

QString Degree(const char* aType, int aValue, int aAlter)
{
    return OSFormat("<degree><degree-value>%d</degree-value><degree-alter>%d</degree-alter>"
                    "<degree-type>%s</degree-type></degree>",
                    aValue, aAlter, aType);
}

QString Direction(const QString& aContent, const QString& aMore = {})
{
    return "<direction><direction-type>" + aContent + "</direction-type>" + aMore + "</direction>";
}

const QString cHalf = NoteXml("C4", "half");
const QString cWhole = NoteXml("C4", "whole");

TEST_F(ImportMusic, FindsNoteValuesAndConvertsThoseItCannotDraw)
{
    ExpectStored({
        {"durations alone", {Lasting("C4", 18) + Lasting("D4", 6) + Lasting("E4", 24)}, "C4/4. D4/8 E4/2"},
        {"sextuplet",
         {TimeXml(2, 4) + Lasting("C4", 2).repeated(6) + Lasting("r", 12)},
         "C4/16t C4/16t C4/16t C4/16t C4/16t C4/16t r/4"},
        {"double dot", {NoteXml("F#4", "half", "<dot/><dot/>") + NoteXml("Gb4", "eighth")}, "F#4/2~ F#4/4. Gb4/8"},
        {"grace", {NoteXml("D4", "eighth", "<grace/>") + cWhole}, "C4/1"},
        {"grace without a type", {NoteXml("D4", "", "<grace/>") + cWhole}, "C4/1"},
        {"a bar of rest without a type in 9/8",
         {TimeXml(9, 8) + Lasting("r", 54), Lasting("C4", 36) + Lasting("D4", 18)},
         "r/4. r/4. r/4. | C4/2. D4/4."},
        {"whole rest in 3/4",
         {TimeXml(3, 4) + NoteXml("r", "whole", "<duration>36</duration>"), Lasting("C4", 36)},
         "r/4 r/4 r/4 | C4/2."},
    });

    const tImported lTuplets = ImportMeasures({Lasting("C4", 4).repeated(6) + cHalf});
    EXPECT_THAT(EachNote(lTuplets.Score.Voice(0), &tNote::PosInTuplet), ElementsAre(1, 2, 3, 1, 2, 3, -1));
}

TEST_F(ImportMusic, ADocumentWithoutAMetreStartsWithItsMusicAndKeepsItsValues)
{
    const QString lWholeRest = NoteXml("r", "whole", "<duration>48</duration>");
    const struct {
        const char* Name;
        QStringList Measures;
        const char* Stored;
        tMusicXMLImportResult Result = xiSuccess;
    } cCases[] = {
        {"runs of notes count in common time",
         {NoteXml("D4", "quarter").repeated(2) + cHalf, NoteXml("E4", "eighth")},
         "D4/4 D4/4 C4/2 | E4/8 r/8 r/4 r/4 r/4"},
        {"a run with a bar of rest",
         {NoteXml("D4", "quarter").repeated(2) + cHalf, lWholeRest},
         "D4/4 D4/4 C4/2 | r/1"},
        {"a run of bare durations", {Lasting("D4", 12).repeated(2) + Lasting("C4", 24)}, "D4/4 D4/4 C4/2"},
        {"a note to a measure stays in free time",
         {cWhole, NoteXml("D4", "whole") + NoteXml("F4", "whole", "<chord/>")},
         "C4 F4",
         xiAcceptUnsupported},
        {"shorter notes, one to a measure",
         {NoteXml("C4", "quarter"), NoteXml("D4", "quarter"), NoteXml("C4", "quarter")},
         "C4 D4 C4"},
        {"a rest to a measure", {lWholeRest, lWholeRest}, "r r"},
        {"a metre written as none",
         {"<attributes><time><senza-misura/></time></attributes>" + NoteXml("C4", "quarter"), NoteXml("D4", "half")},
         "C4 D4"},
        {"a rest before the notes", {lWholeRest, NoteXml("D4", "half")}, "r D4"},
        {"runs in measures of differing lengths, each note a bar",
         {NoteXml("D4", "quarter").repeated(3), NoteXml("E4", "quarter").repeated(5) + NoteXml("F4", "eighth"), cHalf},
         "D4 D4 D4 E4 E4 E4 E4 E4 F4 C4"},
        {"runs in measures of three quarters",
         {NoteXml("D4", "quarter"), NoteXml("E4", "quarter") + cHalf, NoteXml("E4", "quarter") + cHalf},
         "r/4 r/4 D4/4 | E4/4 C4/2 | E4/4 C4/2"},
        {"runs in measures of seven eighths",
         {NoteXml("D4", "half", "<dot/>") + NoteXml("E4", "quarter", "<dot/>"),
          NoteXml("D4", "half", "<dot/>") + NoteXml("E4", "quarter", "<dot/>")},
         "D4/2. E4/4. | D4/2. E4/4."},
        {"runs in measures that no metre fills",
         {NoteXml("D4", "half").repeated(3) + NoteXml("E4", "quarter"), NoteXml("E4", "half")},
         "D4 D4 D4 E4 E4"},
        {"chord symbols in free time",
         {Harmony("C", "major") + NoteXml("C4", "quarter"), NoteXml("r", "quarter"),
          Harmony("G", "major") + NoteXml("D4", "quarter")},
         "C4:maj r G4:maj"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(ScoreXml({MeasuresXml(lCase.Measures).remove(TimeXml(4, 4))}));
        EXPECT_EQ(lImported.Result, lCase.Result) << lCase.Name;
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
    }
}

// A work whose first movement names no metre, and whose second does.
TEST_F(ImportMusic, MeasuresBeforeTheFirstMetreCountAsADocumentWithoutOne)
{
    const QString lBar = NoteXml("D4", "quarter").repeated(4);
    const auto lPart = [&](const QStringList& aMeasures, int aChangeAt, const QString& aMetre) {
        return MeasuresXml(aMeasures)
            .remove(TimeXml(4, 4))
            .replace(OSFormat(R"(<measure number="%d">)", aChangeAt),
                     OSFormat(R"(<measure number="%d">)", aChangeAt) + aMetre);
    };
    const QString lDottedHalf = NoteXml("E4", "half", "<dot/>");
    const struct {
        const char* Name;
        QString Part;
        tMusicXMLImportResult Result;
        const char* Stored;
        const char* Cut;
    } cCases[] = {
        {"runs of notes, then another metre", lPart({lBar, lBar, lBar, lDottedHalf, lDottedHalf}, 4, TimeXml(6, 8)),
         xiAcceptPartly, "D4/4 D4/4 D4/4 D4/4 | D4/4 D4/4 D4/4 D4/4 | D4/4 D4/4 D4/4 D4/4",
         R"(Part id "P1" Measure "4": Multiple time signatures found: 6/8, 4/4, )"},
        {"runs of notes, then common time", lPart({lBar, lBar, lBar, lBar}, 3, TimeXml(4, 4)), xiSuccess,
         "D4/4 D4/4 D4/4 D4/4 | D4/4 D4/4 D4/4 D4/4 | D4/4 D4/4 D4/4 D4/4 | D4/4 D4/4 D4/4 D4/4", ""},
        {"a note to a measure, then a metre", lPart({cWhole, NoteXml("D4", "whole"), lDottedHalf}, 3, TimeXml(3, 4)),
         xiAcceptPartly, "C4 D4", R"(Part id "P1" Measure "3": Multiple time signatures found: 3/4, NoTime, )"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(ScoreXml({lCase.Part, lCase.Part}));
        EXPECT_EQ(lImported.Result, lCase.Result) << lCase.Name;
        EXPECT_EQ(lImported.StoredVoice(0), lCase.Stored) << lCase.Name;
        EXPECT_EQ(lImported.StoredVoice(1), lCase.Stored) << lCase.Name;
        EXPECT_EQ(lImported.Importer.ParseErrorDetails().left(qstrlen(lCase.Cut)), lCase.Cut) << lCase.Name;
    }
}

// The measures of all parts sound at once: a metre that a part names before its first note is the metre of the parts
// above it too, and their measures that do not fit it are cut at its bar line.
TEST_F(ImportMusic, AMetreThatALaterPartNamesFirstIsTheEarlierPartsToo)
{
    const auto lMeasure = [](int aNumber, const QString& aContent) {
        return OSFormat(R"(<measure number="%d">%s</measure>)", aNumber, aContent);
    };
    const auto lQuarters = [](const QStringList& aPitches) {
        QString lNotes;
        for (const QString& lPitch : aPitches)
            lNotes += OSFormat("<note><pitch><step>%s</step><octave>%s</octave></pitch><duration>1</duration>"
                               "<type>quarter</type></note>",
                               lPitch.left(1), lPitch.mid(1));
        return lNotes;
    };
    const QString lTwoFour = "<attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4</beat-type>"
                             "</time></attributes>";
    const QString lInTwoFour = lMeasure(1, lTwoFour + lQuarters({"A4", "B4"})) + lMeasure(2, lQuarters({"C5", "D5"}));
    const struct {
        const char* Name;
        QStringList Parts;
        tMusicXMLImportResult Result;
        const char* Stored;
        const char* Details;
    } cCases[] = {
        {"a first part of four quarters in a bar",
         {lMeasure(1, lQuarters({"D4", "E4", "F4", "G4"})), lInTwoFour},
         xiAcceptUnsupported,
         "D4/4 E4/4 | r/4 r/4",
         R"(Part id "P1" Measure "1": Longer than the time signature, cut at the bar line, )"},
        {"a first part that fits it",
         {lMeasure(1, lQuarters({"D4", "E4"})) + lMeasure(2, lQuarters({"F4", "G4"})), lInTwoFour},
         xiSuccess,
         "D4/4 E4/4 | F4/4 G4/4",
         ""},
        {"a metre named in a later measure, after music of the part above",
         {lMeasure(1, lQuarters({"D4", "E4"})) + lMeasure(2, lQuarters({"F4", "G4"})),
          lMeasure(1, "") + lMeasure(2, lTwoFour + lQuarters({"C5", "D5"}))},
         xiSuccess,
         "D4/4 E4/4 | F4/4 G4/4",
         ""},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(ScoreXml(lCase.Parts));
        EXPECT_EQ(lImported.Result, lCase.Result) << lCase.Name;
        EXPECT_EQ(lImported.StoredVoice(0), lCase.Stored) << lCase.Name;
        EXPECT_EQ(lImported.Importer.ParseErrorDetails(), lCase.Details) << lCase.Name;
    }
}

TEST_F(ImportMusic, NotesStayOnTheirBeats)
{
    const QString lRepeat = R"(<barline><repeat direction="backward"/></barline>)";
    const QString lChord = cHalf + NoteXml("E4", "half", "<chord/>");
    const QString lTriplet = Lasting("A3", 4).repeated(3);
    ExpectStored({
        {"forward", {cWhole, MoveXml("forward", 24) + cHalf, cWhole}, "C4/1 | r/4 r/4 C4/2 | C4/1"},
        {"forward at the end", {cWhole, cHalf + MoveXml("forward", 24), cWhole}, "C4/1 | C4/2 r/4 r/4 | C4/1"},
        {"forward in a triplet",
         {cWhole, MoveXml("forward", 4) + Lasting("D4", 4) + MoveXml("forward", 28) + Lasting("E4", 12)},
         "C4/1 | r/8t D4/8t r/8t r/4 r/4 E4/4"},
        {"a lower voice that gives way",
         {cWhole + MoveXml("backup", 48) + Lasting("G4", 12), cWhole},
         "G4/4 r/4 r/4 r/4 | C4/1"},
        {"a triplet that gives way",
         {Lasting("E4", 6) + Lasting("F4", 6) + Lasting("G4", 36) + MoveXml("backup", 48) + lTriplet, cWhole},
         "E4/8 F4/8 G4/2. | C4/1"},
        {"backup past the bar line", {cWhole, cHalf + MoveXml("backup", 96) + NoteXml("G4", "whole")}, "C4/1 | G4/1"},
        {"chords before a repeat", {lChord + lChord + lRepeat, cWhole}, "E4/2 E4/2 | C4/1"},
        {"a bar split by a repeat", {cWhole, cHalf + lRepeat, cHalf, cWhole}, "C4/1 | C4/2 C4/2 | C4/1"},
    });
}

/// Each part of a document, as stored.
QStringList StoredParts(const QStringList& aParts)
{
    tImported lImported(ScoreXml(aParts));
    QStringList lVoices;
    for (int lPart = 0; lPart < aParts.size(); ++lPart)
        lVoices += lImported.StoredVoice(lPart);
    return lVoices;
}

QString FullBarRest(const QString& aDuration)
{
    return "<note><rest measure=\"yes\"/>" + aDuration + "</note>";
}

TEST_F(ImportMusic, AWholeBarRestLastsAsLongAsItsBarInTheOtherParts)
{
    const QString lDotted = NoteXml("C4", "half", "<dot/>");
    const QString lShort = NoteXml("E4", "half");
    const QString lPickup = NoteXml("G4", "quarter");
    const struct {
        const char* Name;
        QStringList Voice;
        QStringList Piano;
        QStringList Stored;
    } cCases[] = {
        {"a short bar, the rest with its duration",
         {TimeXml(3, 4) + lDotted, FullBarRest("<duration>24</duration>"), lPickup + lShort},
         {TimeXml(3, 4) + lDotted, lShort, lPickup + lShort},
         {"C4/2. | r/4 r/4 r/4 | G4/4 E4/2", "C4/2. | E4/2 r/4 | G4/4 E4/2"}},
        {"a short bar, the rest without one",
         {TimeXml(3, 4) + lDotted, FullBarRest(""), lPickup + lShort},
         {TimeXml(3, 4) + lDotted, lShort, lPickup + lShort},
         {"C4/2. | r/4 r/4 r/4 | G4/4 E4/2", "C4/2. | E4/2 r/4 | G4/4 E4/2"}},
        {"a pickup",
         {TimeXml(3, 4) + FullBarRest("<duration>12</duration>"), lDotted},
         {TimeXml(3, 4) + lPickup, lDotted},
         {"r/4 r/4 r/4 | C4/2.", "r/4 r/4 G4/4 | C4/2."}},
        {"a pickup that one part leaves short",
         {TimeXml(3, 4) + lPickup, lDotted},
         {TimeXml(3, 4) + lShort, lDotted},
         {"r/4 G4/4 r/4 | C4/2.", "r/4 E4/2 | C4/2."}},
    };
    for (const auto& lCase : cCases) {
        const QStringList lStored = StoredParts({MeasuresXml(lCase.Voice), MeasuresXml(lCase.Piano)});
        EXPECT_EQ(lStored, lCase.Stored) << lCase.Name;
    }

    const QString lRepeat = R"(<barline><repeat direction="backward"/></barline>)";
    const auto lSplit = [](const QStringList& aMeasures) {
        return MeasuresXml(aMeasures).replace(R"(<measure number="3">)", R"(<measure number="2a">)");
    };
    EXPECT_EQ(StoredParts({lSplit({TimeXml(3, 4) + lDotted, FullBarRest("<duration>24</duration>") + lRepeat,
                                   FullBarRest("<duration>12</duration>"), lDotted}),
                           lSplit({TimeXml(3, 4) + lDotted, lShort + lRepeat, lPickup, lDotted})}),
              QStringList({"C4/2. | r/4 r/4 r/4 | C4/2.", "C4/2. | E4/2 G4/4 | C4/2."}))
        << "the halves of a bar split at a repeat";
}

TEST_F(ImportMusic, TupletsOfOtherRatiosKeepTheirDurations)
{
    const auto lTuplet = [](const char* aType, int aActual, int aNormal, int aDuration, int aCount,
                            const QString& aDots = {}) {
        const QString lRatio =
            OSFormat("<time-modification><actual-notes>%d</actual-notes><normal-notes>%d</normal-notes>"
                     "</time-modification><duration>%d</duration>",
                     aActual, aNormal, aDuration);
        return NoteXml("C5", aType, aDots + lRatio).repeated(aCount);
    };
    const auto lInDivisions = [](int aDivisions, const QStringList& aMeasures) {
        return tImported(
            ScoreXml({MeasuresXml(aMeasures).replace("<divisions>12<", OSFormat("<divisions>%d<", aDivisions))}));
    };
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        const char* Stored;
    } cCases[] = {
        {"seven quarters in the time of three",
         7,
         {TimeXml(3, 4) + lTuplet("quarter", 7, 3, 3, 7), Lasting("D4", 7) + Lasting("E4", 7) + Lasting("F4", 7)},
         "C5/16. C5/8 C5/16. C5/8 C5/16. C5/8 C5/16. | D4/4 E4/4 F4/4"},
        {"seven sixteenths in a dotted quarter",
         28,
         {TimeXml(6, 8) + lTuplet("16th", 7, 6, 6, 7) + Lasting("D4", 42), Lasting("E4", 84)},
         "C5/16 C5/32 C5/16 C5/16 C5/16 C5/32 C5/16 D4/4. | E4/2."},
        {"nine eighths in a bar of four quarters",
         18,
         {lTuplet("eighth", 9, 8, 8, 9), Lasting("D4", 72)},
         "C5/8 C5/16. C5/8 C5/16. C5/8 C5/16. C5/8 C5/16. C5/8 | D4/1"},
        {"eleven sixteenths in a half, in divisions that could round a sixteenth to them",
         11,
         {lTuplet("16th", 11, 8, 2, 11) + Lasting("D4", 22), Lasting("E4", 44)},
         "C5/32 C5/16 C5/32 C5/16 C5/32 C5/16 C5/32 C5/16 C5/32 C5/16 C5/32 D4/2 | E4/1"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported = lInDivisions(lCase.Divisions, lCase.Measures);
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                    Mentions(R"(Part id "P1" Measure "1": Tuplets that the staff cannot draw as written)"))
            << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("do not match")))
            << lCase.Name << ": their durations are their values";
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("Polyphonic"))) << lCase.Name;
    }

    EXPECT_EQ(lInDivisions(4, {lTuplet("half", 2, 1, 7, 2, "<dot/><dot/>") + Lasting("D4", 2)}).StoredVoice(),
              "C5/4~ C5/8. C5/4~ C5/8. D4/8")
        << "two notes in the time of one";
    EXPECT_EQ(lInDivisions(3, {Lasting("F4", 3) + lTuplet("eighth", 3, -2, 2, 1) + lTuplet("eighth", 3, 2, 1, 1)
                               + Lasting("D4", 6)})
                  .StoredVoice(),
              "F4/4 C5/8t~ C5/8t C5/8t D4/2")
        << "a ratio of a number below 1 is none";
}

/// A note in a tuplet of that ratio.
QString InTuplet(const QString& aPitch, const char* aType, int aActual, int aNormal, int aDuration,
                 const QString& aMore = {})
{
    return NoteXml(aPitch, aType,
                   aMore
                       + OSFormat("<duration>%d</duration><time-modification><actual-notes>%d</actual-notes>"
                                  "<normal-notes>%d</normal-notes></time-modification>",
                                  aDuration, aActual, aNormal));
}

/// A document in these divisions to the quarter.
QString InDivisions(int aDivisions, const QStringList& aParts)
{
    return ScoreXml(aParts).replace("<divisions>12<", OSFormat("<divisions>%d<", aDivisions));
}

TEST_F(ImportMusic, EveryBarStartsWhereTheBarsBeforeItEndInTheFile)
{
    // Four notes in the time of three: a dotted quarter lasts 1,890 ticks, which no value draws.
    const QString lFour = InTuplet("C5", "quarter", 4, 3, 54, "<dot/>") + InTuplet("D5", "eighth", 4, 3, 18)
                          + InTuplet("E5", "eighth", 4, 3, 18) + InTuplet("F5", "quarter", 4, 3, 54, "<dot/>");
    QStringList lUpper(8, lFour);
    QStringList lLower(8, NoteXml("G3", "half", "<dot/><duration>144</duration>"));
    lUpper.front().prepend(TimeXml(3, 4));
    lLower.front().prepend(TimeXml(3, 4));
    tImported lImported(InDivisions(48, {MeasuresXml(lUpper), MeasuresXml(lLower)}));

    const QString lBar = "C5/4~ C5/32 D5/16. E5/16. F5/4~ F5/32";
    EXPECT_EQ(lImported.StoredVoice(0), QStringList(8, lBar).join(" | "));
    EXPECT_EQ(lImported.StoredVoice(1), QStringList(8, "G3/2.").join(" | "));
    EXPECT_EQ(lImported.Result, xiAcceptUnsupported);
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                Mentions(R"(Part id "P1" Measures "1", "2", "3", "4", "5" and 3 more: Tuplets that the staff )"
                         R"(cannot draw as written, drawn in the nearest values, )"));
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("Polyphonic")));
}

TEST_F(ImportMusic, NothingPassesABarLineAndEachDurationPlacesTheNextNote)
{
    const QString cRedrawn = R"(Part id "P1" Measure "1": Note values do not match their "duration")";
    const QString cOverfull = R"(Part id "P1" Measure "1": Longer than the time signature, cut at the bar line)";
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        const char* Stored;
        QString Remark;
    } cCases[] = {
        {"nine eighths in the time of four, in a triplet",
         27,
         {InTuplet("C5", "eighth", 9, 4, 4).repeated(9) + InTuplet("D5", "quarter", 3, 2, 18) + Lasting("E5", 54),
          Lasting("F5", 108)},
         "C5/32t~ C5/32t C5/32t~ C5/32t C5/32t C5/32t~ C5/32t C5/32t~ C5/32t C5/32t~ C5/32t C5/32t C5/32t~ C5/32t "
         "C5/32t~ C5/32t D5/32t~ D5/32t~ D5/8 E5/2 | F5/1",
         cRedrawn},
        {"a sixteenth as long as an eighth",
         4,
         {TimeXml(2, 4) + Lasting("C4", 2) + Lasting("D4", 2) + NoteXml("E4", "16th", "<duration>2</duration>")
              + NoteXml("F4", "16th", "<duration>1</duration>").repeated(2),
          Lasting("G4", 8)},
         "C4/8 D4/8 E4/8 F4/16 F4/16 | G4/2",
         cRedrawn},
        {"sextuplets that a program rounded",
         22,
         {InTuplet("C5", "16th", 6, 4, 4).repeated(2) + InTuplet("C5", "16th", 6, 4, 3)
              + InTuplet("C5", "16th", 6, 4, 4).repeated(2) + InTuplet("C5", "16th", 6, 4, 3) + Lasting("D4", 22)
              + Lasting("E4", 44),
          Lasting("G4", 88)},
         "C5/16t C5/16t C5/16t C5/16t C5/16t C5/16t D4/4 E4/2 | G4/1",
         ""},
        {"eighth triplets that a program rounded to whole divisions",
         4,
         {InTuplet("C5", "eighth", 3, 2, 1).repeated(2) + InTuplet("C5", "eighth", 3, 2, 2) + Lasting("D4", 12),
          Lasting("G4", 16)},
         "C5/8t C5/8t C5/8t D4/2. | G4/1",
         ""},
        {"sextuplets a division too long, which keep their exact places",
         22,
         {InTuplet("C5", "16th", 6, 4, 4).repeated(6) + Lasting("D4", 22) + Lasting("E4", 44), Lasting("G4", 88)},
         "C5/16t C5/16t C5/16t C5/16t C5/16t C5/16t D4/4 E4/2 | G4/1",
         ""},
        {"eighths a quarter apart, in divisions of a quarter",
         1,
         {NoteXml("C4", "eighth", "<duration>1</duration>") + NoteXml("D4", "eighth", "<duration>1</duration>")
              + NoteXml("E4", "half", "<duration>2</duration>"),
          Lasting("G4", 4)},
         "C4/4 D4/4 E4/2 | G4/1",
         cRedrawn},
        {"a bar fuller than its metre",
         12,
         {NoteXml("C4", "quarter", "<duration>12</duration>").repeated(5) + Lasting("D4", 24), Lasting("E4", 48)},
         "C4/4 C4/4 C4/4 C4/4 | E4/1",
         cOverfull},
        {"a tuplet's note longer than the rest of its bar",
         3,
         {Lasting("C4", 9) + InTuplet("D4", "half", 3, 2, 4), Lasting("E4", 12)},
         "C4/2. D4/8t~ D4/8t~ D4/8t | E4/1",
         cOverfull},
        {"quintuplet sixteenths whose last one is too short, and a note behind them at the bar line",
         20,
         {NoteXml("C4", "half", "<dot/><duration>60</duration>") + InTuplet("D4", "16th", 5, 4, 4).repeated(4)
              + InTuplet("E4", "16th", 5, 4, 3) + NoteXml("F4", "32nd", "<duration>1</duration>"),
          Lasting("A4", 80)},
         "C4/2. D4/32q~ D4/32q D4/32q~ D4/32q D4/32q~ D4/32q D4/32q~ D4/32q E4/32q F4/32q | A4/1",
         cRedrawn},
        {"a note that ends before the tuplet before it, and a half note on the beat after them",
         20,
         {Lasting("E4", 20) + InTuplet("C5", "16th", 5, 4, 4).repeated(4) + InTuplet("D5", "16th", 5, 4, 3)
              + NoteXml("F4", "32nd", "<duration>1</duration>") + Lasting("A4", 40),
          Lasting("G4", 80)},
         "E4/4 C5/32q~ C5/32q C5/32q~ C5/32q C5/32q~ C5/32q C5/32q~ C5/32q D5/32q F4/32q A4/2 | G4/1",
         cRedrawn},
        {"a note after the end of a tuplet that the notes before it left open",
         20,
         {InTuplet("C5", "16th", 5, 4, 4).repeated(3) + NoteXml("E5", "quarter", "<duration>20</duration>")
              + NoteXml("F5", "eighth", "<duration>8</duration>") + Lasting("A4", 40),
          Lasting("G4", 80)},
         "C5/16q C5/16q C5/16q E5/16q~ E5/16q~ E5/8~ E5/32 F5/16. A4/2 | G4/1",
         cRedrawn},
        {"notes that take the places of a tuplet nearest to where the file puts them",
         20,
         {InTuplet("C5", "16th", 5, 4, 4) + NoteXml("D5", "eighth", "<duration>8</duration>")
              + NoteXml("E5", "16th", "<duration>4</duration>").repeated(2) + Lasting("A4", 20) + Lasting("B4", 40),
          Lasting("G4", 80)},
         "C5/16q D5/16q~ D5/16q E5/16q E5/16q A4/4 B4/2 | G4/1",
         cRedrawn},
        {"a sixteenth where the last of five quintuplet sixteenths belongs",
         20,
         {InTuplet("C5", "16th", 5, 4, 4).repeated(4) + NoteXml("D5", "16th", "<duration>5</duration>")
              + NoteXml("E4", "16th", "<duration>5</duration>") + NoteXml("F4", "half", "<duration>54</duration>"),
          Lasting("G4", 80)},
         "C5/16q C5/16q C5/16q C5/16q D5/16q E4/16 F4/2~ F4/8. | G4/1",
         cRedrawn},
        {"a sixteenth in the last place of quintuplet sixteenths, after a grace note",
         20,
         {InTuplet("C5", "16th", 5, 4, 4).repeated(4) + NoteXml("B4", "eighth", "<grace/>")
              + NoteXml("D5", "16th", "<duration>5</duration>") + NoteXml("E4", "16th", "<duration>5</duration>")
              + NoteXml("F4", "half", "<duration>54</duration>"),
          Lasting("G4", 80)},
         "C5/16q C5/16q C5/16q C5/16q D5/16q E4/16 F4/2~ F4/8. | G4/1",
         cRedrawn},
        {"a last note longer than its bar",
         12,
         {TimeXml(3, 4) + Lasting("C4", 24) + Lasting("D4", 24), Lasting("E4", 36)},
         "C4/2 D4/4 | E4/2.",
         cOverfull},
        // The first eighth in 15:4 stands on a place of the triplet before it, which no quintuplet has.
        {"triplet eighths lasting twice their value, then eighths in 15:4 doing so past the bar line",
         15,
         {TimeXml(2, 4) + InTuplet("B4", "eighth", 3, 2, 10) + InTuplet("C4", "eighth", 3, 2, 10)
              + InTuplet("D4", "eighth", 15, 4, 4) + InTuplet("E4", "eighth", 15, 4, 4)
              + InTuplet("F4", "eighth", 15, 4, 4) + InTuplet("G4", "eighth", 15, 4, 4)
              + InTuplet("A4", "eighth", 15, 4, 4),
          cHalf},
         "B4/8t~ B4/8t C4/8t~ C4/16t~ C4/16t D4/16t~ D4/32q E4/32q~ E4/32q~ E4/32q F4/32q | C4/2",
         cOverfull},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml(lCase.Measures)}));
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
        EXPECT_EQ(lImported.Result, lCase.Remark.isEmpty() ? xiSuccess : xiAcceptUnsupported) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lCase.Remark)) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("Polyphonic"))) << lCase.Name;
    }
}

// The staff draws no note shorter than a 32nd, nor one between the 32nds outside a tuplet. Where two places round to
// one, the longer note keeps it; a note whose place rounds to the bar line is left out. The report names the bar.
TEST_F(ImportMusic, ANoteIsLeftOutOnlyWhereItsPlaceRoundsToAnother)
{
    const QString cAtBarLine = R"(Part id "P1" Measure "1": No room left to draw notes before the bar line, left out)";
    const QString cTooClose = R"(Part id "P1" Measure "1": Notes closer together than the staff can draw, left out)";
    const QString cInBarOfNoTime =
        R"(Part id "P1" Measure "2": No room left to draw notes before the bar line, left out)";
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        const char* Stored;
        const QString& Remark;
    } cCases[] = {
        {"a 32nd in the last half 32nd of its bar",
         48,
         {NoteXml("C4", "whole", "<duration>191</duration>") + NoteXml("D4", "32nd", "<duration>1</duration>"),
          Lasting("E4", 192)},
         "C4/1 | E4/1",
         cAtBarLine},
        {"a grace note goes with the note after it",
         48,
         {NoteXml("r", "half", "<duration>96</duration>") + NoteXml("r", "quarter", "<duration>48</duration>")
              + NoteXml("r", "eighth", "<duration>24</duration>") + NoteXml("C4", "eighth", "<duration>23</duration>")
              + NoteXml("G4", "eighth", "<grace/>") + NoteXml("D4", "32nd", "<duration>1</duration>"),
          Lasting("E4", 192)},
         "r/2 r/4 r/8 C4/8 | E4/1",
         cAtBarLine},
        {"two notes of a division after a note drawn to its bar line",
         48,
         {Lasting("C4", 96) + NoteXml("D4", "quarter", "<duration>46</duration>")
              + NoteXml("E4", "32nd", "<duration>1</duration>") + NoteXml("F4", "32nd", "<duration>1</duration>"),
          Lasting("G4", 192)},
         "r/4 C4/2 D4/4 | G4/1",
         cAtBarLine},
        {"notes that round to no ticks",
         10080,
         {NoteXml("C4", "32nd", "<duration>1</duration>") + NoteXml("D4", "32nd", "<duration>1</duration>")
              + NoteXml("E4", "32nd", "<duration>1</duration>") + NoteXml("F4", "whole", "<duration>40317</duration>"),
          NoteXml("G4", "whole", "<duration>40320</duration>")},
         "F4/1 | G4/1",
         cTooClose},
        {"a note behind a tuplet that reaches the bar line takes the last place of shorter tuplet values",
         48,
         {NoteXml("C4", "half", "<dot/><duration>144</duration>") + InTuplet("D4", "eighth", 3, 2, 16).repeated(2)
              + InTuplet("E4", "eighth", 3, 2, 15) + NoteXml("F4", "32nd", "<duration>1</duration>"),
          Lasting("G4", 192)},
         "C4/2. D4/8t D4/8t E4/8t | G4/1",
         cAtBarLine},
        {"a second note there takes the place of the last tied continuation before them",
         48,
         {NoteXml("C4", "half", "<dot/><duration>144</duration>") + InTuplet("D4", "eighth", 3, 2, 16).repeated(2)
              + InTuplet("E4", "eighth", 3, 2, 14) + NoteXml("F4", "32nd", "<duration>1</duration>")
              + NoteXml("A4", "32nd", "<duration>1</duration>"),
          Lasting("G4", 192)},
         "C4/2. D4/16t~ D4/16t D4/16t~ D4/32t~ D4/32t E4/32t~ E4/32t~ E4/32t F4/32t | G4/1",
         cAtBarLine},
        {"a grace note before such a tuplet",
         48,
         {NoteXml("C4", "half", "<dot/><duration>144</duration>") + NoteXml("B4", "eighth", "<grace/>")
              + InTuplet("D4", "eighth", 3, 2, 16).repeated(2) + InTuplet("E4", "eighth", 3, 2, 15)
              + NoteXml("F4", "32nd", "<duration>1</duration>"),
          Lasting("G4", 192)},
         "C4/2. D4/8t D4/8t E4/8t | G4/1",
         cAtBarLine},
        {"a grace note before the note behind such a tuplet",
         48,
         {NoteXml("C4", "half", "<dot/><duration>144</duration>") + InTuplet("D4", "eighth", 3, 2, 16).repeated(2)
              + InTuplet("E4", "eighth", 3, 2, 15) + NoteXml("B4", "eighth", "<grace/>")
              + NoteXml("F4", "32nd", "<duration>1</duration>"),
          Lasting("G4", 192)},
         "C4/2. D4/8t D4/8t E4/8t | G4/1",
         cAtBarLine},
        {"a note of no time on the bar line",
         48,
         {Lasting("C4", 192) + NoteXml("D4", "quarter", "<duration>0</duration>"), Lasting("E4", 192)},
         "C4/1 | E4/1",
         cAtBarLine},
        {"a note of no time in a measure of no time, which keeps the next one on its bar line",
         48,
         {Lasting("C4", 192), NoteXml("D4", "quarter", "<duration>0</duration>"), Lasting("E4", 192)},
         "C4/1 | E4/1",
         cInBarOfNoTime},
        {"a marked note of no time, the only note of its part: its marking has no note to stand on",
         48,
         {"<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>"
          + NoteXml("D4", "quarter", "<duration>0</duration>")},
         "r/1",
         cAtBarLine},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml(lCase.Measures)}));
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
        EXPECT_EQ(lImported.Result, xiAcceptUnsupported) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lCase.Remark)) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("Polyphonic"))) << lCase.Name;
    }

    // A chord goes with its first note; one voice keeps one note of a chord.
    tImported lChord(InDivisions(
        48, {MeasuresXml({NoteXml("C4", "half", "<dot/><duration>144</duration>")
                              + InTuplet("D4", "eighth", 3, 2, 16).repeated(2) + InTuplet("E4", "eighth", 3, 2, 15)
                              + InTuplet("G4", "eighth", 3, 2, 15, "<chord/>")
                              + NoteXml("F4", "32nd", "<duration>1</duration>"),
                          Lasting("G4", 192)})}));
    EXPECT_EQ(lChord.StoredVoice(), "C4/2. D4/8t D4/8t E4/8t | G4/1");
    EXPECT_THAT(lChord.Importer.ParseErrorDetails(), Mentions(cAtBarLine));
}

// Each note starts on the place nearest to its own in the file that the staff can draw, and lasts to the next note's:
// so a bar closes at its bar line whatever tuplets it holds, and so do the bars after it. A drawn tuplet whose
// durations a program rounded keeps its exact places. Each group of a tuplet is drawn in the longest value that its
// places allow, a note in one value where it fills one.
TEST_F(ImportMusic, ABarClosesAtItsBarLineWhateverItsTuplets)
{
    const auto lTriplet = [](const char* aPitch, const char* aType) {
        return NoteXml(aPitch, aType,
                       "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                       "</time-modification>");
    };
    const QString cClose = R"(Part id "P1" Measure "1": Notes closer together than the staff can draw, left out)";
    const QString lNinthsMarked =
        InTuplet("D5", "eighth", 9, 4, 4, R"(<notations><tuplet type="start"/></notations>)")
        + InTuplet("E5", "eighth", 9, 4, 4)
        + InTuplet("F5", "eighth", 9, 4, 4, R"(<notations><tuplet type="stop"/></notations>)");
    const QString lNinths =
        InTuplet("D5", "eighth", 9, 4, 4) + InTuplet("E5", "eighth", 9, 4, 4) + InTuplet("F5", "eighth", 9, 4, 4);
    const auto lSevenIn32nds = [](std::initializer_list<int> aDurations) {
        QString lXml;
        for (const int lDuration : aDurations)
            lXml += InTuplet(QString("CDEFGAB"[lXml.count("<note>")]) + "5", "32nd", 7, 6, lDuration);
        return lXml;
    };
    const QString lNinthsIn480 =
        InTuplet("C5", "eighth", 9, 4, 107) + InTuplet("D5", "eighth", 9, 4, 107) + InTuplet("E5", "eighth", 9, 4, 106);
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        const char* Stored;
        QString Remark;
    } cCases[] = {
        {"five quintuplet sixteenths that a program rounded down",
         24,
         {TimeXml(2, 4) + Lasting("C5", 24) + InTuplet("D5", "16th", 5, 4, 4) + InTuplet("E5", "16th", 5, 4, 4)
              + InTuplet("F5", "16th", 5, 4, 4) + InTuplet("G5", "16th", 5, 4, 4) + InTuplet("A5", "16th", 5, 4, 4),
          Lasting("C4", 48), Lasting("D4", 48)},
         "C5/4 D5/16q E5/16q F5/16q G5/16q A5/16q | C4/2 | D4/2",
         ""},
        {"septuplet 32nds a tick short each",
         480,
         {TimeXml(6, 8) + InTuplet("C5", "32nd", 7, 4, 34).repeated(7)
              + NoteXml("D5", "quarter", "<dot/><duration>720</duration>") + Lasting("E5", 480),
          NoteXml("F5", "half", "<dot/><duration>1440</duration>")},
         "C5/32s C5/32s C5/32s C5/32s C5/32s C5/32s C5/32s D5/4. E5/4 | F5/2.",
         ""},
        {"septuplet eighths whose last one holds five 32nds in 35:16, then a half on beat 3",
         420,
         {InTuplet("C5", "eighth", 7, 4, 120).repeated(6) + InTuplet("D5", "32nd", 35, 16, 24).repeated(5)
              + Lasting("E5", 840),
          Lasting("F5", 1680)},
         "C5/16s~ C5/16s C5/16s~ C5/16s C5/16s~ C5/16s C5/16s~ C5/32s~ C5/32s C5/32s~ C5/32s~ C5/32s~ C5/32s C5/32s~ "
         "C5/32s~ C5/32s~ C5/32s D5/32s D5/32s D5/32s D5/32s E5/2 | F5/1",
         cClose},
        {"septuplet eighths that share their group with sixteenths, then a group of eighths alone",
         28,
         {InTuplet("C5", "eighth", 7, 4, 8).repeated(5) + InTuplet("D5", "16th", 7, 4, 4).repeated(4)
              + InTuplet("E5", "eighth", 7, 4, 8).repeated(7),
          Lasting("F5", 112)},
         "C5/16s~ C5/16s C5/16s~ C5/16s C5/16s~ C5/16s C5/16s~ C5/16s C5/16s~ C5/16s D5/16s D5/16s D5/16s D5/16s E5/8s "
         "E5/8s E5/8s E5/8s E5/8s E5/8s E5/8s | F5/1",
         ""},
        {"eighths in 15:4, a triplet eighth, then a dotted half on beat 2",
         60,
         {InTuplet("C5", "eighth", 15, 4, 8).repeated(5) + InTuplet("D5", "eighth", 3, 2, 20)
              + NoteXml("E5", "half", "<dot/><duration>180</duration>"),
          Lasting("F5", 240)},
         "C5/32t~ C5/32t C5/32t C5/32t~ C5/32t C5/32t C5/32t~ C5/32t D5/32t~ D5/16 E5/2. | F5/1",
         ""},
        {"a triplet eighth, three eighths in 9:4 marked as a tuplet, then a quarter",
         18,
         {TimeXml(2, 4) + InTuplet("C5", "eighth", 3, 2, 6) + lNinthsMarked + Lasting("G5", 18), Lasting("A5", 36)},
         "C5/16t~ C5/16t D5/16t~ D5/32t E5/32t~ E5/32t F5/32t~ F5/32t~ F5/32t G5/4 | A5/2",
         ""},
        {"three eighths in 9:4, a triplet eighth, then a dotted half on beat 2",
         18,
         {lNinths + InTuplet("G5", "eighth", 3, 2, 6) + NoteXml("A5", "half", "<dot/><duration>54</duration>"),
          Lasting("B5", 72)},
         "D5/32t~ D5/32t~ D5/32t E5/32t~ E5/32t F5/32t~ F5/16t G5/16t~ G5/16t A5/2. | B5/1",
         ""},
        {"three eighths in 9:4 in the second place of quarter triplets, as a program rounds them",
         24,
         {TimeXml(2, 4) + InTuplet("C5", "quarter", 3, 2, 16) + InTuplet("D5", "eighth", 9, 4, 5)
              + InTuplet("E5", "eighth", 9, 4, 5) + InTuplet("F5", "eighth", 9, 4, 6)
              + InTuplet("G5", "quarter", 3, 2, 16),
          Lasting("A5", 48)},
         "C5/16t~ C5/16t~ C5/16t~ C5/32t~ C5/32t D5/32t~ D5/16t E5/16t F5/16t~ F5/32t G5/32t~ G5/32t~ G5/16t~ G5/16t~ "
         "G5/16t | A5/2",
         ""},
        {"triplet eighths, then three sixteenths in 15:8 in the first place of quintuplet eighths",
         960,
         {TimeXml(3, 4) + InTuplet("C5", "eighth", 3, 2, 320).repeated(3)
              + InTuplet("D5", "16th", 15, 8, 128).repeated(3) + InTuplet("E5", "eighth", 5, 4, 384).repeated(4),
          Lasting("A5", 2880)},
         "C5/8t C5/8t C5/8t D5/32q D5/32q~ D5/32q D5/32q E5/32q~ E5/32q~ E5/32q~ E5/32q E5/32q~ E5/32q~ E5/16q E5/16q~ "
         "E5/16q E5/16q~ E5/16q | A5/2.",
         ""},
        {"eighths in 9:4 and sixteenths in 15:8 in places of quarter triplets, then quintuplet sixteenths",
         480,
         {TimeXml(3, 4) + lNinthsIn480 + InTuplet("F5", "16th", 15, 8, 64).repeated(5) + lNinthsIn480
              + InTuplet("A5", "16th", 5, 4, 96).repeated(5),
          Lasting("B5", 1440)},
         "C5/32t~ C5/32t~ C5/32t D5/32t~ D5/32t E5/32t~ E5/32t~ E5/32t F5/32t~ F5/32t F5/32t F5/32t~ F5/32t F5/32t "
         "F5/32t~ F5/32t C5/32t~ C5/32t~ C5/32t D5/32t~ D5/32t E5/32t~ E5/32t~ E5/32t A5/16q A5/16q A5/16q A5/16q "
         "A5/16q "
         "| B5/2.",
         ""},
        {"a note without a value that takes no time, then triplet eighths",
         6,
         {NoteXml("F4", "", "<duration>0</duration>") + InTuplet("G4", "eighth", 3, 2, 2).repeated(3)
              + NoteXml("A4", "half", "<dot/><duration>18</duration>"),
          Lasting("B4", 24)},
         "G4/8t G4/8t G4/8t A4/2. | B4/1",
         cClose},
        {"a triplet eighth that takes no time, then other notes",
         6,
         {Lasting("F4", 6) + InTuplet("G4", "eighth", 3, 2, 0) + Lasting("A4", 6)
              + NoteXml("B4", "half", "<duration>12</duration>"),
          Lasting("C5", 24)},
         "F4/4 A4/4 B4/2 | C5/1",
         cClose},
        {"a note that takes no time inside triplet eighths",
         6,
         {InTuplet("G4", "eighth", 3, 2, 2) + InTuplet("G#4", "eighth", 3, 2, 0) + InTuplet("A4", "eighth", 3, 2, 2)
              + InTuplet("B4", "eighth", 3, 2, 2) + NoteXml("C5", "half", "<dot/><duration>18</duration>"),
          Lasting("D5", 24)},
         "G4/8t A4/8t B4/8t C5/2. | D5/1",
         cClose},
        {"a dotted eighth rest and seven sixteenths in 7:6 as a program writes them",
         12,
         {TimeXml(2, 2) + NoteXml("r", "eighth", "<dot/><duration>9</duration>") + InTuplet("C5", "16th", 7, 6, 3)
              + InTuplet("D5", "16th", 7, 6, 2) + InTuplet("E5", "16th", 7, 6, 3) + InTuplet("F5", "16th", 7, 6, 2)
              + InTuplet("G5", "16th", 7, 6, 3) + InTuplet("A5", "16th", 7, 6, 2) + InTuplet("B5", "16th", 7, 6, 3)
              + NoteXml("C4", "eighth", "<dot/><duration>9</duration>") + Lasting("D4", 12),
          Lasting("E4", 48)},
         "r/8. C5/16 D5/32 E5/16 F5/16 G5/16 A5/32 B5/16 C4/8. D4/4 | E4/1",
         ""},
        {"seven 32nds in 7:6: where the 32nds would take two of them in one place, a drawn tuplet's hold them apart",
         28,
         {TimeXml(2, 4) + lSevenIn32nds({3, 3, 3, 3, 3, 3, 3}) + Lasting("C4", 7) + Lasting("D4", 28),
          Lasting("E4", 56)},
         "C5/32 D5/32q E5/32q F5/32q G5/32q A5/32q B5/32 C4/16 D4/4 | E4/2",
         ""},
        {"seven 32nds in 7:6 rounded to the nearest division",
         16,
         {TimeXml(2, 4) + lSevenIn32nds({2, 1, 2, 2, 2, 1, 2}) + Lasting("C4", 4) + Lasting("D4", 16),
          Lasting("E4", 32)},
         "C5/32 D5/32t E5/32t F5/32t~ F5/32t G5/32t A5/32t B5/32 C4/16 D4/4 | E4/2",
         ""},
        {"seven 32nds in 7:6 rounded down",
         16,
         {TimeXml(2, 4) + lSevenIn32nds({1, 2, 2, 1, 2, 2, 2}) + Lasting("C4", 4) + Lasting("D4", 16),
          Lasting("E4", 32)},
         "C5/32t D5/32t E5/32t F5/32 G5/32 A5/32 B5/32 C4/16 D4/4 | E4/2",
         ""},
        // The last in 7:6 and the first in 4:3 would share a 32nd: both groups borrow a triplet's places.
        {"32nds in 7:6, then 32nds in 4:3 whose first would share a 32nd with the last of them",
         84,
         {TimeXml(2, 4) + lSevenIn32nds({9, 9, 9, 9}) + InTuplet("G4", "32nd", 4, 3, 7)
          + InTuplet("A4", "32nd", 4, 3, 7) + InTuplet("B4", "32nd", 4, 3, 7) + InTuplet("C4", "32nd", 4, 3, 7)
          + InTuplet("D4", "32nd", 4, 3, 7) + InTuplet("E4", "32nd", 4, 3, 7) + MoveXml("forward", 90)},
         "C5/32 D5/32t E5/32t F5/32t~ F5/32t G4/32t A4/32t B4/32t C4/32t D4/32t E4/32 r/4",
         ""},
        // The 4:3 notes' stretch would start on the 32nd that the last in 9:8 takes: both look for places together.
        {"32nds in 9:8, then 32nds in 4:3 whose stretch would start under the last of them",
         288,
         {TimeXml(2, 4) + InTuplet("C5", "32nd", 9, 8, 32) + InTuplet("D5", "32nd", 9, 8, 32)
          + InTuplet("F5", "32nd", 4, 3, 27) + InTuplet("G5", "32nd", 4, 3, 27) + InTuplet("A5", "32nd", 4, 3, 27)
          + InTuplet("B5", "32nd", 4, 3, 27) + MoveXml("forward", 404)},
         "C5/32 D5/32q F5/32q G5/32q A5/32q B5/32q r/16 r/32 r/4",
         ""},
        {"three eighths in 9:4 and two quarter triplets, as a program rounds them",
         16,
         {TimeXml(2, 4) + InTuplet("D5", "eighth", 9, 4, 4) + InTuplet("E5", "eighth", 9, 4, 3)
              + InTuplet("F5", "eighth", 9, 4, 4) + InTuplet("G5", "quarter", 3, 2, 10)
              + InTuplet("A5", "quarter", 3, 2, 11),
          Lasting("C4", 32)},
         "D5/32t~ D5/32t~ D5/32t E5/32t~ E5/32t F5/32t~ F5/16t G5/16t~ G5/16t~ G5/16t~ G5/16t A5/16t~ A5/8 | C4/2",
         ""},
        {"three septuplet eighths, a silence, then sixteenths on the beat",
         28,
         {TimeXml(3, 4) + InTuplet("C5", "eighth", 7, 4, 8) + InTuplet("D5", "eighth", 7, 4, 8)
              + InTuplet("E5", "eighth", 7, 4, 8) + MoveXml("forward", 4) + Lasting("F5", 7) + Lasting("G5", 7)
              + Lasting("A5", 7) + Lasting("B5", 7) + Lasting("C4", 28),
          Lasting("D4", 84)},
         "C5/16s~ C5/16s D5/16s~ D5/16s E5/16s~ E5/16s r/16s F5/16 G5/16 A5/16 B5/16 C4/4 | D4/2.",
         ""},
        {"two sixteenths in 9:4, a silence of one, then triplet eighths on the beat's third",
         9,
         {TimeXml(2, 4) + InTuplet("C5", "16th", 9, 4, 1) + InTuplet("E4", "16th", 9, 4, 1) + MoveXml("forward", 1)
              + InTuplet("G4", "eighth", 3, 2, 3) + InTuplet("C4", "eighth", 3, 2, 3) + Lasting("B3", 9),
          Lasting("G4", 18)},
         "C5/32t E4/32t~ E4/32t r/32t G4/32t~ G4/32t~ G4/16t C4/16t~ C4/16t B3/4 | G4/2",
         ""},
        {"quintuplet sixteenths whose second is a silence",
         10,
         {TimeXml(3, 8) + InTuplet("E4", "16th", 5, 4, 2) + MoveXml("forward", 2) + InTuplet("B4", "16th", 5, 4, 2)
              + InTuplet("r", "16th", 5, 4, 2) + InTuplet("D5", "16th", 5, 4, 2) + Lasting("G4", 5),
          Lasting("C5", 15)},
         "E4/16q r/16q B4/16q r/16q D5/16q G4/8 | C5/4.",
         ""},
        // A program rounded the move before each of these runs to its divisions, down or to the nearest: each group
        // starts where the exact places put it, on a 32nd or on a place of its tuplet.
        {"sixteenths in 9:4 after a move that a program rounded down",
         480,
         {TimeXml(3, 8) + MoveXml("forward", 226) + InTuplet("A5", "16th", 9, 4, 54) + InTuplet("G5", "16th", 9, 4, 53)
              + InTuplet("E3", "16th", 9, 4, 53) + InTuplet("C4", "16th", 9, 4, 54)
              + InTuplet("E5", "eighth", 3, 2, 160) + Lasting("E5", 120),
          Lasting("C4", 720)},
         "r/8 A5/32t G5/32t E3/32t~ E3/32t C4/32t E5/32t~ E5/16 E5/16 | C4/4.",
         ""},
        {"sixteenths in 9:4 in a triplet's second place, after a move that a program rounded",
         256,
         {TimeXml(3, 4) + MoveXml("forward", 85) + InTuplet("C4", "16th", 9, 4, 29) + InTuplet("B5", "16th", 9, 4, 28)
              + InTuplet("D3", "16th", 9, 4, 29) + InTuplet("r", "eighth", 3, 2, 85)
              + NoteXml("E4", "quarter", "<dot/><duration>384</duration>") + Lasting("D5", 128),
          NoteXml("C4", "half", "<dot/><duration>768</duration>")},
         "r/16 r/32t C4/32t B5/32t~ B5/32t D3/32t r/32t r/16 E4/4. D5/8 | C4/2.",
         ""},
        {"an eighth in 9:4 after a move that a program rounded up, then quarter triplets",
         256,
         {TimeXml(3, 4) + MoveXml("forward", 114) + InTuplet("A3", "eighth", 9, 4, 57)
              + InTuplet("B3", "quarter", 3, 2, 171) + InTuplet("C4", "quarter", 3, 2, 170) + Lasting("D4", 256),
          NoteXml("C4", "half", "<dot/><duration>768</duration>")},
         "r/16 r/32t r/32t A3/32t~ A3/16t B3/16t~ B3/16t~ B3/16t~ B3/16t C4/16t~ C4/8 D4/4 | C4/2.",
         ""},
        {"a sixteenth in 15:8 in a quintuplet's second place after a move, then quintuplet eighths",
         96,
         {TimeXml(3, 4) + MoveXml("forward", 64) + InTuplet("r", "16th", 15, 8, 13) + InTuplet("G5", "eighth", 5, 4, 38)
              + InTuplet("C4", "eighth", 5, 4, 39) + InTuplet("r", "eighth", 5, 4, 38) + Lasting("A5", 96),
          NoteXml("C4", "half", "<dot/><duration>288</duration>")},
         "r/8 r/32q r/32q r/32q G5/32q~ G5/32q~ G5/16q C4/16q~ C4/16q r/16q r/16q A5/4 | C4/2.",
         ""},
        {"septuplet sixteenths after the beat, two of them a silence",
         56,
         {TimeXml(2, 4) + Lasting("E4", 14) + Lasting("F5", 7) + InTuplet("F5", "16th", 7, 4, 8)
              + InTuplet("G5", "16th", 7, 4, 8) + InTuplet("B3", "16th", 7, 4, 8) + InTuplet("C4", "16th", 7, 4, 8)
              + MoveXml("forward", 16) + InTuplet("E5", "16th", 7, 4, 8) + Lasting("G5", 21) + Lasting("r", 14),
          Lasting("C4", 112)},
         "E4/16 F5/32 F5/16s G5/16s B3/16s C4/16s r/16s r/16s E5/16s G5/16. r/16 | C4/2",
         ""},
        {"a triplet eighth that lasts a 32nd: no tuplet holds both its place and the next note's",
         24,
         {TimeXml(2, 4) + InTuplet("G4", "eighth", 3, 2, 8) + InTuplet("G#4", "eighth", 3, 2, 3)
              + InTuplet("A4", "eighth", 3, 2, 8) + NoteXml("B4", "16th", "<duration>5</duration>") + Lasting("C5", 24),
          Lasting("D5", 48)},
         "G4/32t~ G4/32t~ G4/32t~ G4/32t G#4/32t A4/32t~ A4/16 B4/16 C5/4 | D5/2",
         R"(Note values do not match their "duration")"},
        {"a triplet eighth that lasts a 32nd on the 32nds, then one of an unreadable value: the 32nds hold them",
         8,
         {TimeXml(2, 4) + InTuplet("G4", "eighth", 3, 2, 1) + InTuplet("A4", "eihhtg", 3, 2, 2)
              + InTuplet("B4", "eighth", 3, 2, 1) + Lasting("C5", 12),
          Lasting("D5", 16)},
         "G4/32 A4/16 B4/32 C5/4. | D5/2",
         R"(Note values do not match their "duration")"},
        {"a sixteenth in 15:8 and a silence in a quintuplet's first place",
         15,
         {Lasting("F5", 15) + InTuplet("D3", "16th", 15, 8, 2) + MoveXml("forward", 10)
              + InTuplet("G4", "eighth", 5, 4, 6) + InTuplet("G4", "eighth", 5, 4, 6)
              + InTuplet("A4", "eighth", 5, 4, 6) + Lasting("B5", 15),
          Lasting("C4", 60)},
         "F5/4 D3/32q r/32q r/32q r/32q r/32q r/32q r/32q r/32q G4/32q~ G4/32q~ G4/16q G4/16q~ G4/16q A4/16q~ A4/16q "
         "B5/4 | C4/1",
         ""},
        {"sixteenths in 15:8 and a silence in a quintuplet's first place, then quintuplet eighths",
         960,
         {TimeXml(2, 4) + InTuplet("G5", "16th", 15, 8, 128) + InTuplet("r", "16th", 15, 8, 128)
              + MoveXml("forward", 128) + InTuplet("G5", "eighth", 5, 4, 384) + InTuplet("D5", "eighth", 5, 4, 384)
              + InTuplet("G3", "eighth", 5, 4, 384) + InTuplet("B5", "eighth", 5, 4, 384),
          Lasting("C4", 1920)},
         "G5/32q r/32q r/32q r/32q G5/32q~ G5/32q~ G5/32q~ G5/32q D5/32q~ D5/32q~ D5/16q G3/16q~ G3/16q B5/16q~ "
         "B5/16q | C4/2",
         ""},
        {"quintuplet eighths, a silence, then sixteenths in 15:8 in the quintuplet's places",
         120,
         {Lasting("G4", 60) + InTuplet("C4", "eighth", 5, 4, 48) + InTuplet("E4", "eighth", 5, 4, 48)
              + MoveXml("forward", 16) + InTuplet("A3", "16th", 15, 8, 16) + InTuplet("r", "16th", 15, 8, 16)
              + InTuplet("G5", "eighth", 5, 4, 48) + InTuplet("B4", "eighth", 5, 4, 48)
              + NoteXml("F3", "quarter", "<dot/><duration>180</duration>"),
          Lasting("C4", 480)},
         "G4/8 C4/32q~ C4/32q~ C4/32q~ C4/32q E4/32q~ E4/32q~ E4/32q~ E4/32q r/32q A3/32q~ A3/32q r/32q "
         "G5/32q~ G5/32q~ G5/32q~ G5/32q B4/32q~ B4/32q~ B4/32q~ B4/32q F3/4. | C4/1",
         ""},
        {"five sixteenths in 15:8 across a silence, then quarter triplets",
         120,
         {TimeXml(2, 4) + InTuplet("D4", "16th", 15, 8, 16) + MoveXml("forward", 16) + InTuplet("C4", "16th", 15, 8, 16)
              + InTuplet("r", "16th", 15, 8, 16) + InTuplet("D5", "16th", 15, 8, 16)
              + InTuplet("D5", "quarter", 3, 2, 80) + InTuplet("A3", "quarter", 3, 2, 80),
          Lasting("C4", 240)},
         "D4/32t~ D4/32t r/32t C4/32t~ C4/32t r/32t D5/16t D5/16t~ D5/16t~ D5/16t~ D5/16t A3/16t~ A3/8 | C4/2",
         ""},
        {"a quintuplet eighth and five sixteenths in 15:8 before a silence of one",
         960,
         {TimeXml(3, 4) + InTuplet("G3", "eighth", 5, 4, 384) + InTuplet("F3", "16th", 15, 8, 128).repeated(5)
              + MoveXml("forward", 128) + InTuplet("E3", "eighth", 5, 4, 384) + InTuplet("C3", "eighth", 5, 4, 384)
              + NoteXml("E4", "16th", "<dot/><duration>360</duration>") + Lasting("B4", 120) + Lasting("D3", 480),
          Lasting("C4", 2880)},
         "G3/32q~ G3/32q~ G3/32q~ G3/32q F3/32q F3/32q~ F3/32q F3/32q F3/32q F3/32q~ F3/32q r/32q E3/32q~ "
         "E3/32q~ E3/32q~ E3/32q C3/32q~ C3/32q~ C3/32q~ C3/32q E4/16. B4/32 D3/8 | C4/2.",
         ""},
        {"after a silence, the third sixteenth in 15:8 of a quintuplet's place",
         960,
         {Lasting("G5", 240) + MoveXml("forward", 496) + InTuplet("D4", "16th", 15, 8, 128)
              + InTuplet("F3", "eighth", 5, 4, 384) + InTuplet("G4", "eighth", 5, 4, 384)
              + InTuplet("D5", "16th", 15, 8, 128).repeated(6) + Lasting("F3", 480) + Lasting("C3", 960),
          Lasting("C4", 3840)},
         "G5/16 r/16 r/32q r/32q r/32q D4/32q F3/32q~ F3/32q~ F3/32q~ F3/32q G4/32q~ G4/32q~ G4/32q~ G4/32q "
         "D5/32q D5/32q~ D5/32q D5/32q D5/32q D5/32q~ D5/32q D5/32q F3/8 C3/4 | C4/1",
         ""},
        {"a quarter triplet, a silence, then eighths in 9:4 that go on in the triplet's third place",
         120,
         {InTuplet("B3", "quarter", 3, 2, 80) + MoveXml("forward", 80) + InTuplet("C4", "eighth", 9, 4, 26)
              + InTuplet("r", "eighth", 9, 4, 27) + InTuplet("D4", "eighth", 9, 4, 27) + Lasting("E4", 240),
          Lasting("C4", 480)},
         "B3/8t~ B3/8t r/8t r/16t r/16t C4/16t~ C4/32t r/32t r/32t D4/32t~ D4/32t~ D4/32t E4/2 | C4/1",
         ""},
        {"an eighth triplet, a silence, then a quarter triplet and sixteenth triplets in its group",
         12,
         {InTuplet("C4", "eighth", 3, 2, 4) + MoveXml("forward", 4) + InTuplet("D4", "quarter", 3, 2, 8)
              + InTuplet("E4", "eighth", 3, 2, 4) + InTuplet("F4", "16th", 3, 2, 2) + InTuplet("A4", "16th", 3, 2, 2)
              + Lasting("G4", 24),
          Lasting("C4", 48)},
         "C4/8t r/8t D4/8t~ D4/16t~ D4/16t E4/16t~ E4/16t F4/16t A4/16t G4/2 | C4/1",
         ""},
        {"the same without durations: the notes of the tuplet last as their values and its ratio make them",
         12,
         {lTriplet("C4", "eighth") + MoveXml("forward", 4) + lTriplet("D4", "quarter") + lTriplet("E4", "eighth")
              + lTriplet("F4", "16th") + lTriplet("A4", "16th") + Lasting("G4", 24),
          Lasting("C4", 48)},
         "C4/8t r/8t D4/8t~ D4/16t~ D4/16t E4/16t~ E4/16t F4/16t A4/16t G4/2 | C4/1",
         ""},
        {"a sixteenth triplet, a silence, then eighth triplets that go on in its group",
         12,
         {InTuplet("C4", "16th", 3, 2, 2) + MoveXml("forward", 2) + InTuplet("D4", "eighth", 3, 2, 4)
              + InTuplet("E4", "eighth", 3, 2, 4) + NoteXml("G4", "half", "<dot/><duration>36</duration>"),
          Lasting("C4", 48)},
         "C4/16t r/16t D4/16t~ D4/16t E4/16t~ E4/16t G4/2. | C4/1",
         ""},
        {"half triplets, then quarters in 9:4 across a silence",
         9,
         {InTuplet("E4", "half", 3, 2, 12) + InTuplet("F4", "half", 3, 2, 12) + InTuplet("B4", "quarter", 9, 4, 4)
              + MoveXml("forward", 4) + InTuplet("F4", "quarter", 9, 4, 4),
          Lasting("C4", 36)},
         "E4/4t~ E4/4t F4/4t~ F4/8t~ F4/8t B4/8t~ B4/32t r/32t r/32t r/16t r/16t F4/16t~ F4/32t~ F4/32t~ F4/32t | C4/1",
         ""},
        // The sixteenths in 15:8 stand in the last place of a group of quintuplet eighths that ends on the beat, not
        // on the places of the quintuplet sixteenths before the silence.
        {"quintuplet sixteenths, a silence, then sixteenths in 15:8 that end on the beat",
         60,
         {TimeXml(2, 2) + InTuplet("D4", "16th", 5, 4, 12) + InTuplet("E4", "16th", 5, 4, 12) + MoveXml("forward", 147)
              + InTuplet("A4", "16th", 15, 8, 8) + InTuplet("D3", "16th", 15, 8, 8) + InTuplet("E5", "16th", 15, 8, 8)
              + Lasting("A5", 30) + Lasting("r", 15),
          Lasting("C4", 240)},
         "D4/16q E4/16q r/16q r/16q r/16q r/4 r/8 r/16 r/32q A4/32q D3/32q~ D3/32q E5/32q A5/8 r/16 | C4/1",
         ""},
        // The rest's quintuplet holds no note: it would reach into the other voice's notes, which follow no note
        // that they sound with, and take the 32nd off its place.
        {"a quintuplet rest, a silence, then a 32nd of another voice on the beat",
         40,
         {TimeXml(3, 4) + MoveXml("forward", 55) + InTuplet("r", "16th", 5, 4, 8) + MoveXml("forward", 57)
              + MoveXml("backup", 120) + MoveXml("forward", 65) + NoteXml("r", "16th", "<dot/><duration>15</duration>")
              + NoteXml("E5", "32nd", "<duration>5</duration>") + MoveXml("forward", 35),
          Lasting("C4", 120)},
         "r/4 r/16. r/16 r/16. E5/32 r/8 r/16. | C4/2.",
         ""},
        // The rest's quintuplet ends with its first group, before the 32nd from which the triplet after the silence
        // draws its note where the file puts it.
        {"a quintuplet rest, a silence, then a triplet eighth whose group starts in the rest's second one",
         96,
         {TimeXml(3, 4) + MoveXml("forward", 60) + InTuplet("r", "16th", 5, 4, 19) + MoveXml("forward", 81)
              + InTuplet("G4", "eighth", 6, 4, 32) + MoveXml("forward", 96),
          Lasting("C4", 288)},
         "r/8 r/32 r/32q r/32q r/32q r/32q r/32q r/16. r/16t G4/16t~ G4/16t r/4 | C4/2.",
         ""},
        // The note ends where its voice falls silent, a triplet 32nd before the other voice's triplet rest: that
        // silence is the first place of the rest's group, and the note does not take the group's time.
        {"a note in 4:3 before a silence, then a triplet rest of the other voice",
         480,
         {TimeXml(3, 8) + MoveXml("forward", 90) + InTuplet("G5", "16th", 4, 3, 90) + MoveXml("forward", 480)
              + NoteXml("r", "32nd", "<duration>60</duration>") + MoveXml("backup", 720) + MoveXml("forward", 220)
              + InTuplet("r", "16th", 6, 4, 80) + MoveXml("forward", 240)
              + NoteXml("r", "16th", "<dot/><duration>180</duration>"),
          Lasting("C4", 720)},
         "r/32 G5/16 r/32t r/32t r/32t r/16. r/32 r/16. | C4/4.",
         ""},
        {"quarter triplets across a silence, then eighths in 9:4 in the tuplet's next group",
         120,
         {InTuplet("C4", "quarter", 3, 2, 80) + MoveXml("forward", 80) + InTuplet("D4", "quarter", 3, 2, 80)
              + InTuplet("E4", "eighth", 9, 4, 26) + InTuplet("F4", "eighth", 9, 4, 27)
              + InTuplet("G4", "eighth", 9, 4, 27) + InTuplet("A4", "quarter", 3, 2, 80)
              + InTuplet("B4", "quarter", 3, 2, 80),
          Lasting("C4", 480)},
         "C4/4t r/4t D4/4t E4/32t~ E4/32t~ E4/32t F4/32t~ F4/32t G4/32t~ G4/16t A4/16t~ A4/16t~ A4/8t B4/8t~ B4/8t | "
         "C4/1",
         ""},
        // The three after the odd one fill a place of a quintuplet, whose stretch would reach into the triplet after
        // them: they stand in the triplet's places.
        {"eighths in 15:4 broken by one of an unreadable value, between triplet eighths",
         30,
         {TimeXml(2, 4) + InTuplet("C5", "eighth", 3, 2, 10).repeated(2) + InTuplet("D5", "eighth", 15, 4, 4)
              + InTuplet("E5", "eihhtg", 15, 4, 4) + InTuplet("F5", "eighth", 15, 4, 4).repeated(3)
              + InTuplet("G5", "eighth", 3, 2, 10) + InTuplet("A5", "eighth", 3, 2, 10),
          Lasting("C4", 60)},
         "C5/16t~ C5/16t C5/16t~ C5/32t~ C5/32t D5/32t~ D5/32t E5/32t F5/32t~ F5/32t F5/32t F5/32t~ F5/32t G5/32t~ "
         "G5/32t~ G5/32t~ G5/32t A5/32t~ A5/16 | C4/2",
         ""},
        {"a quarter, eighths in 15:4 broken by one of an unreadable value, then a triplet eighth",
         30,
         {TimeXml(2, 4) + Lasting("C5", 30) + InTuplet("D5", "eighth", 15, 4, 4) + InTuplet("E5", "eihhtg", 15, 4, 4)
              + InTuplet("F5", "eighth", 15, 4, 4).repeated(3) + InTuplet("G5", "eighth", 3, 2, 10),
          Lasting("C4", 60)},
         "C5/4 D5/32t~ D5/32t E5/32t F5/32t~ F5/32t F5/32t F5/16t G5/16t~ G5/16t | C4/2",
         ""},
        // Its triplet's group would reach past the next one's start: it keeps its place on the beat without one.
        {"a quarter triplet lasting less than a triplet eighth, on the beat, then quarter triplets",
         96,
         {Lasting("F4", 192) + InTuplet("A4", "quarter", 3, 2, 28) + InTuplet("B4", "quarter", 3, 2, 64)
              + InTuplet("C5", "quarter", 3, 2, 64) + Lasting("D5", 36),
          Lasting("C4", 384)},
         "F4/2 A4/32~ A4/16t B4/16t~ B4/16t~ B4/16t~ B4/16t C5/16t~ C5/8 D5/16. | C4/1",
         ""},
        {"eighths in 15:4 broken by one in 38:4, between triplet eighths",
         30,
         {TimeXml(2, 4) + InTuplet("C5", "eighth", 3, 2, 10).repeated(2) + InTuplet("D5", "eighth", 15, 4, 4)
              + InTuplet("E5", "eighth", 38, 4, 4) + InTuplet("F5", "eighth", 15, 4, 4).repeated(3)
              + InTuplet("G5", "eighth", 3, 2, 10) + InTuplet("A5", "eighth", 3, 2, 10),
          Lasting("C4", 60)},
         "C5/16t~ C5/16t C5/16t~ C5/32t~ C5/32t D5/32t~ D5/32t E5/32t F5/32t~ F5/32t F5/32t F5/32t~ F5/32t G5/32t~ "
         "G5/32t~ G5/32t~ G5/32t A5/32t~ A5/16 | C4/2",
         ""},
        // The first triplet ends before the second one's group, and the plain eighth between them, which no tuplet
        // draws where the file puts it, stands on the 32nd nearest to it.
        {"a triplet eighth a program rounded, an eighth in 3:3, then a triplet eighth half a place off the first's",
         8,
         {Lasting("F4", 6) + InTuplet("G4", "eighth", 3, 2, 2) + InTuplet("G#4", "eighth", 3, 3, 1)
              + InTuplet("A4", "eighth", 3, 2, 2) + Lasting("B4", 5) + Lasting("C5", 16),
          Lasting("C4", 32)},
         "F4/8. G4/32t~ G4/32t~ G4/32t~ G4/32 G#4/32t A4/32t~ A4/32t~ A4/32t~ A4/32t B4/32t~ B4/8 C5/4.~ C5/16. | C4/1",
         ""},
        // The quintuplet quarter starts where the group of the sixteenths before it ends, between the 32nds, where no
        // quintuplet of its own can start: it goes on in theirs, and so do the notes after the silence.
        {"sixteenths in 25:16, a quintuplet quarter, a silence, then an eighth in 15:8 and a quintuplet quarter",
         75,
         {InTuplet("C5", "16th", 25, 16, 12) + InTuplet("D5", "16th", 25, 16, 12) + InTuplet("E5", "16th", 25, 16, 12)
              + InTuplet("F5", "16th", 25, 16, 12) + InTuplet("G5", "16th", 25, 16, 12)
              + InTuplet("A5", "quarter", 5, 4, 60) + MoveXml("forward", 40) + InTuplet("B5", "eighth", 15, 8, 20)
              + InTuplet("C6", "quarter", 5, 4, 60) + MoveXml("forward", 60),
          Lasting("C4", 300)},
         "C5/32q~ C5/32q D5/32q E5/32q~ E5/32q F5/32q G5/32q~ G5/32q A5/32q~ A5/32q~ A5/16q~ A5/16q~ A5/16q r/16q "
         "r/16q "
         "r/32q B5/32q~ B5/32q~ B5/32q C6/32q~ C6/32q~ C6/32q~ C6/32q~ C6/32q~ C6/32q~ C6/32q~ C6/32q r/32q r/32q "
         "r/32q r/8 | C4/1",
         ""},
        // Five of them fill a place of the quarter triplet after them, the three after that one a place of the
        // quintuplet eighth after those: the triplet's stretch, which holds the first five, ends before the three.
        {"after a silence, sixteenths in 15:8 in a triplet's place, then in a quintuplet's",
         15,
         {MoveXml("forward", 10) + InTuplet("B3", "16th", 15, 8, 2) + InTuplet("C4", "16th", 15, 8, 2)
              + InTuplet("D4", "16th", 15, 8, 2) + InTuplet("E4", "16th", 15, 8, 2) + InTuplet("F4", "16th", 15, 8, 2)
              + InTuplet("G4", "quarter", 3, 2, 10) + InTuplet("B4", "16th", 15, 8, 2)
              + InTuplet("C5", "16th", 15, 8, 2) + InTuplet("D5", "16th", 15, 8, 2) + InTuplet("E5", "eighth", 5, 4, 6)
              + MoveXml("forward", 22),
          Lasting("C4", 60)},
         "r/8 r/32t r/32t B3/32t~ B3/32t C4/32t D4/32t~ D4/32t E4/32t F4/32t~ F4/32t G4/32t~ G4/32t~ G4/8 B4/32q "
         "C5/32q~ C5/32q D5/32q E5/32q~ E5/32q~ E5/32q~ E5/32q r/32q r/32q r/4 | C4/1",
         ""},
        // The quintuplet ends with the group that holds the fifth, so that the sixteenth after the silence keeps its
        // 32nd: the last in 15:8 stands on the 32nds, within half a 32nd of its place.
        {"a quintuplet eighth, sixteenths in 15:8 in two of its places, a silence, then a sixteenth in its group",
         120,
         {TimeXml(2, 4) + InTuplet("C5", "eighth", 5, 4, 48) + InTuplet("D3", "16th", 15, 8, 16)
              + InTuplet("G3", "16th", 15, 8, 16) + InTuplet("F5", "16th", 15, 8, 16)
              + InTuplet("E3", "16th", 15, 8, 16) + InTuplet("E4", "16th", 15, 8, 16)
              + InTuplet("C4", "16th", 15, 8, 16) + MoveXml("forward", 6) + Lasting("B4", 30) + Lasting("D5", 60),
          Lasting("C4", 240)},
         "C5/32q~ C5/32q~ C5/32q~ C5/32q D3/32q G3/32q~ G3/32q F5/32q E3/32q E4/32q~ E4/32 C4/32 B4/16 D5/8 | C4/2",
         ""},
        // The triplet's own group starts before the sixteenth, which stands on one of its places: on the 32nds it would
        // take the 32nd that the triplet eighth after it needs.
        {"a sixteenth between the 32nds, then triplet eighths whose group starts before it",
         24,
         {TimeXml(2, 4) + NoteXml("F4", "quarter", "<duration>23</duration>")
              + NoteXml("G4", "16th", "<duration>2</duration>") + InTuplet("A4", "eighth", 3, 2, 8)
              + NoteXml("C5", "eighth", "<duration>15</duration>"),
          Lasting("C4", 48)},
         "F4/16.~ F4/16t~ F4/16t~ F4/16t~ F4/32t G4/32t A4/32t~ A4/16 C5/8~ C5/32 | C4/2",
         ""},
        // The eighth's nearest place is the triplet's that the note before it takes, and the 32nd after the triplet is
        // more than half a 32nd after its own: of the two, the longer keeps the place.
        {"triplet eighths, an eighth in 15:4 lasting one division, then a plain eighth",
         96,
         {TimeXml(2, 4) + InTuplet("C5", "eighth", 3, 2, 32).repeated(2) + InTuplet("A4", "eighth", 15, 4, 1)
              + NoteXml("B4", "eighth", "<duration>31</duration>") + Lasting("C5", 96),
          Lasting("C4", 192)},
         "C5/16t~ C5/16t C5/16t~ C5/32t~ C5/32t B4/32t~ B4/16 C5/4 | C4/2",
         cClose},
        // The quintuplet that the eighth in 15:8 opens goes on over the rest after it: no quintuplet of the quarter's
        // own could start after the rest's place on the 32nds.
        {"an eighth in 15:8 between rests off the 32nds, then a quintuplet quarter",
         120,
         {InTuplet("A4", "half", 5, 4, 192) + NoteXml("r", "eighth", "<duration>32</duration>")
              + InTuplet("B5", "eighth", 15, 8, 32) + NoteXml("r", "eighth", "<duration>32</duration>")
              + InTuplet("C3", "quarter", 5, 4, 96) + Lasting("C4", 96),
          Lasting("C4", 480)},
         "A4/32q~ A4/32q~ A4/32q~ A4/32q~ A4/32q~ A4/4~ A4/32q r/32q r/32q r/32q B5/32q~ B5/32q r/32q r/32q r/32q "
         "C3/32q~ "
         "C3/8~ C3/16q C4/16q~ C4/16q~ C4/16q~ C4/16q | C4/1",
         ""},
        // The move stands for the second note of the group, as long as the others once a program rounded them.
        {"quintuplet sixteenths that a program rounded, one place of them a move forward",
         24,
         {TimeXml(3, 8) + InTuplet("C5", "16th", 5, 4, 4) + MoveXml("forward", 5) + InTuplet("D5", "16th", 5, 4, 5)
              + InTuplet("E5", "16th", 5, 4, 5) + InTuplet("F5", "16th", 5, 4, 5) + Lasting("G5", 12),
          Lasting("C4", 36)},
         "C5/16q r/16q D5/16q E5/16q F5/16q G5/8 | C4/4.",
         R"("forward" element does not match "backup" element)"},
        // Past a whole group, the move is time of its own, and the next group starts where it ends.
        {"septuplet sixteenths that a program rounded, a move after their group, then another group",
         12,
         {InTuplet("C5", "16th", 7, 4, 2) + InTuplet("D5", "16th", 7, 4, 1) + InTuplet("E5", "16th", 7, 4, 2)
              + InTuplet("F5", "16th", 7, 4, 2) + InTuplet("G5", "16th", 7, 4, 2) + InTuplet("A5", "16th", 7, 4, 1)
              + InTuplet("B5", "16th", 7, 4, 2) + MoveXml("forward", 9) + InTuplet("C4", "16th", 7, 4, 2)
              + InTuplet("D4", "16th", 7, 4, 1) + InTuplet("E4", "16th", 7, 4, 2) + InTuplet("F4", "16th", 7, 4, 2)
              + InTuplet("G4", "16th", 7, 4, 2) + InTuplet("A4", "16th", 7, 4, 1) + InTuplet("B4", "16th", 7, 4, 2)
              + Lasting("C5", 12) + Lasting("D5", 3),
          Lasting("C4", 48)},
         "C5/16s D5/16s E5/16s F5/16s G5/16s A5/16s B5/16s r/8 r/16 C4/16s D4/16s E4/16s F4/16s G4/16s A4/16s B4/16s "
         "C5/4 D5/16 | C4/1",
         R"("forward" element does not match "backup" element)"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml(lCase.Measures)}));
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lCase.Remark)) << lCase.Name;
        if (lCase.Remark.isEmpty()) {
            EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("left out"))) << lCase.Name;
        }
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("No room left"))) << lCase.Name;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("cut at the bar line")))
            << lCase.Name;
        // Each group of a tuplet is drawn in one value: the voice has none to convert.
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("TupletMixed"))) << lCase.Name;
    }
}

// Where a part's voices are merged into one, each note that stays lasts to the next one, on the places of the tuplet
// that holds it: the bar still closes at its bar line, and what follows the tuplet stands where the file puts it. The
// import's own check holds the bar to its rules.
TEST_F(ImportMusic, VoicesMergedIntoOneCloseTheirBarsAtTheBarLine)
{
    const auto lQuintuplet = [](const char* aPitch, const char* aType, int aDuration) {
        return InTuplet(aPitch, aType, 5, 4, aDuration);
    };
    const auto lNote = [](const char* aPitch, const char* aType, int aDuration, const char* aMore = "") {
        return NoteXml(aPitch, aType, OSFormat("%s<duration>%d</duration>", aMore, aDuration));
    };
    const struct {
        const char* Name;
        int Divisions;
        QString Measure;
        int BarTicks;
        /// Each tone that starts a note, with its place.
        std::vector<std::pair<int, int>> Starts;
    } cCases[] = {
        {"a note after three quintuplet eighths of the other voice",
         10,
         TimeXml(2, 4) + lNote("C4", "quarter", 15, "<dot/>") + lNote("D6", "eighth", 5) + MoveXml("backup", 20)
             + lQuintuplet("A5", "eighth", 4) + lQuintuplet("B5", "eighth", 4) + lQuintuplet("C6", "eighth", 4)
             + MoveXml("forward", 8),
         3360,
         {{81, 0}, {83, 672}, {84, 1344}, {86, 2520}}},
        {"the rest of a quintuplet after a note that its first notes gave way to",
         10,
         TimeXml(2, 4) + lQuintuplet("E3", "16th", 2) + lQuintuplet("G4", "16th", 2) + lQuintuplet("D5", "16th", 2)
             + lQuintuplet("r", "16th", 2) + lQuintuplet("B4", "16th", 2) + lNote("A5", "half", 10)
             + MoveXml("backup", 20) + lNote("C4", "eighth", 7, "<dot/>") + MoveXml("forward", 13),
         3360,
         {{60, 0}, {71, 1344}, {81, 1680}}},
        // The note that the quintuplet's first notes gave way to ends on a place of the quintuplet, so that the rest
        // before what is left of it starts there, and that keeps its places.
        {"the rest of a quintuplet after a note that ends between its places",
         20,
         TimeXml(2, 4) + lNote("C5", "16th", 5) + MoveXml("forward", 35) + MoveXml("backup", 40)
             + lQuintuplet("D3", "16th", 4) + lQuintuplet("G5", "16th", 4) + lQuintuplet("B4", "16th", 4)
             + lQuintuplet("D4", "16th", 4) + lQuintuplet("F4", "16th", 4) + lNote("A5", "quarter", 20),
         3360,
         {{72, 0}, {71, 672}, {62, 1008}, {65, 1344}, {81, 1680}}},
        // The triplet's rest is part of the silence before what is left of the quintuplet.
        {"the rest of a quintuplet after a triplet's rest",
         60,
         TimeXml(2, 4) + InTuplet("A4", "16th", 3, 2, 10) + InTuplet("B4", "16th", 3, 2, 10)
             + InTuplet("C5", "16th", 3, 2, 10) + InTuplet("r", "16th", 3, 2, 10) + MoveXml("forward", 80)
             + MoveXml("backup", 120) + lQuintuplet("D3", "16th", 12) + lQuintuplet("E3", "16th", 12)
             + lQuintuplet("F3", "16th", 12) + lQuintuplet("G3", "16th", 12) + lQuintuplet("A3", "16th", 12)
             + lNote("A5", "quarter", 60),
         3360,
         {{69, 0}, {71, 280}, {72, 560}, {57, 1344}, {81, 1680}}},
        // The triplet note ends where the silence before what is left of the quintuplet starts, on the quintuplet's
        // place: it opens no triplet, whose group would reach into the quintuplet's.
        {"the rest of a quintuplet after a triplet note",
         120,
         TimeXml(2, 4) + lNote("C5", "32nd", 15) + lQuintuplet("D5", "16th", 24) + lQuintuplet("E5", "16th", 24)
             + lQuintuplet("E3", "16th", 24) + lQuintuplet("A4", "16th", 24) + lQuintuplet("F4", "16th", 24)
             + lNote("G3", "eighth", 60) + lNote("A3", "16th", 30) + lNote("B3", "32nd", 15) + MoveXml("backup", 240)
             + InTuplet("G5", "16th", 3, 2, 20) + MoveXml("forward", 220),
         3360,
         {{79, 0}, {76, 546}, {52, 882}, {69, 1218}, {65, 1554}, {55, 1890}, {57, 2730}, {59, 3150}}},
        // A note of the other voice on a place of the septuplet's group is drawn in the septuplet's values.
        {"the rest of a septuplet after a triplet note on its places",
         84,
         TimeXml(2, 4) + InTuplet("C4", "eighth", 7, 4, 24) + InTuplet("D4", "eighth", 7, 4, 24)
             + InTuplet("E4", "eighth", 7, 4, 24) + InTuplet("F4", "eighth", 7, 4, 24)
             + InTuplet("G4", "eighth", 7, 4, 24) + InTuplet("A4", "eighth", 7, 4, 24)
             + InTuplet("B4", "eighth", 7, 4, 24) + MoveXml("backup", 168) + lNote("C5", "eighth", 63, "<dot/>")
             + lNote("B3", "16th", 21) + InTuplet("C3", "16th", 3, 2, 14) + MoveXml("forward", 70),
         3360,
         {{72, 0}, {59, 1260}, {48, 1680}, {69, 2400}, {71, 2880}}},
        // The silence before it starts inside the quintuplet's group, where the other voice's note ends: the bar is
        // drawn again as one stretch, so that the silence starts on a place of the quintuplet.
        {"a quintuplet after a silence that starts in its group",
         40,
         TimeXml(2, 4) + lNote("D3", "eighth", 20) + lNote("D4", "32nd", 5) + MoveXml("forward", 35)
             + lNote("F4", "eighth", 20) + MoveXml("backup", 80) + MoveXml("forward", 36) + lQuintuplet("C4", "16th", 8)
             + lQuintuplet("E4", "16th", 8) + lQuintuplet("A4", "16th", 8) + lNote("A3", "eighth", 20),
         3360,
         {{50, 0}, {62, 840}, {60, 1512}, {64, 1848}, {69, 2184}, {65, 2520}}},
        {"32nds after a triplet eighth of the other voice",
         24,
         TimeXml(3, 8) + lNote("A4", "32nd", 3) + lNote("E3", "16th", 9, "<dot/>") + lNote("B4", "32nd", 3)
             + lNote("C4", "32nd", 3) + lNote("D4", "eighth", 18, "<dot/>") + MoveXml("backup", 36)
             + InTuplet("B5", "eighth", 3, 2, 8) + MoveXml("forward", 28),
         2520,
         {{83, 0}, {71, 840}, {60, 1050}, {62, 1260}}},
        // The other voice's note lasts on over a gap that no value draws, in the quintuplet's values.
        {"a quintuplet note soon after the other voice's note",
         480,
         TimeXml(3, 4) + lNote("E4", "quarter", 480) + lNote("D3", "eighth", 240) + MoveXml("forward", 384)
             + lQuintuplet("C4", "16th", 96) + lNote("D3", "eighth", 240) + MoveXml("backup", 1440)
             + lNote("C5", "quarter", 480) + lNote("F4", "half", 600),
         5040,
         {{72, 0}, {65, 1680}, {60, 3864}, {50, 4200}}},
        // A rest where the other voice's rest gave way after a whole group of the quintuplet is no quintuplet's.
        {"a note of the other voice after a whole quintuplet",
         8,
         TimeXml(2, 4) + lQuintuplet("F5", "16th", 2) + lQuintuplet("G5", "16th", 1) + lQuintuplet("B5", "16th", 2)
             + lQuintuplet("G4", "16th", 1) + lQuintuplet("D5", "16th", 2) + MoveXml("forward", 8)
             + MoveXml("backup", 16) + lNote("r", "quarter", 11, "<dot/>") + lNote("C5", "32nd", 1)
             + lNote("D5", "eighth", 4),
         3360,
         {{77, 0}, {79, 336}, {83, 672}, {67, 1008}, {74, 1344}, {72, 2310}, {74, 2520}}},
        // The rests that draw a silence inside a tuplet are no notes of the file.
        {"a note of the other voice where a triplet falls silent",
         12,
         TimeXml(3, 8) + lNote("C5", "eighth", 6) + InTuplet("A4", "16th", 6, 4, 2) + MoveXml("forward", 8)
             + InTuplet("B3", "16th", 6, 4, 2) + MoveXml("backup", 18) + MoveXml("forward", 12) + lNote("A3", "16th", 3)
             + MoveXml("forward", 3),
         2520,
         {{72, 0}, {69, 840}, {57, 1680}, {59, 2240}}},
        // A quintuplet whose durations were rounded down lasts as written, and the note that it reaches gives way.
        {"a note where a rounded quintuplet of the other voice ends",
         16,
         TimeXml(3, 8) + lNote("C4", "eighth", 12, "<dot/>") + lNote("A4", "eighth", 12, "<dot/>")
             + MoveXml("backup", 24) + lQuintuplet("A5", "16th", 3) + lQuintuplet("B5", "16th", 3)
             + lQuintuplet("B3", "16th", 3) + lQuintuplet("C3", "16th", 3) + MoveXml("forward", 12),
         2520,
         {{81, 0}, {83, 336}, {59, 672}, {48, 1008}}},
        // The sextuplet ends before the note of the other voice that starts in its last group, which stays in place.
        {"a note in a silence after a sextuplet of the other voice",
         120,
         TimeXml(3, 8) + InTuplet("E3", "16th", 6, 4, 20) + InTuplet("G5", "16th", 6, 4, 20)
             + InTuplet("G4", "16th", 6, 4, 20) + InTuplet("D5", "16th", 6, 4, 20) + InTuplet("G5", "16th", 6, 4, 20)
             + MoveXml("forward", 65) + lNote("C4", "32nd", 15) + MoveXml("backup", 180) + MoveXml("forward", 105)
             + lNote("G5", "eighth", 60) + lNote("r", "32nd", 15),
         2520,
         {{52, 0}, {79, 280}, {67, 560}, {74, 840}, {79, 1120}, {79, 1470}, {60, 2310}}},
        // The quintuplet cannot end before the other voice's note: the note takes its nearest place in it.
        {"a note in the last group of a quintuplet of the other voice",
         480,
         TimeXml(3, 8) + lNote("B5", "16th", 120) + lQuintuplet("G5", "16th", 96) + lQuintuplet("F3", "16th", 96)
             + lQuintuplet("C4", "16th", 96) + lQuintuplet("D5", "16th", 96) + MoveXml("forward", 96)
             + lNote("C4", "32nd", 60) + lNote("D3", "32nd", 60) + MoveXml("backup", 720) + MoveXml("forward", 540)
             + lNote("C5", "16th", 120) + lNote("G3", "32nd", 60),
         2520,
         {{83, 0}, {79, 420}, {53, 756}, {60, 1092}, {74, 1428}, {72, 1932}, {60, 2100}, {55, 2310}}},
        // What is left of the quintuplet keeps its place in the group: the other voice's 32nd before it, between the
        // quintuplet's places, takes the nearest of them.
        {"a note of the other voice in a quintuplet's group before what is left of it",
         40,
         TimeXml(2, 4) + MoveXml("forward", 48) + lQuintuplet("r", "16th", 8) + lQuintuplet("C3", "16th", 8)
             + MoveXml("forward", 16) + MoveXml("backup", 80) + MoveXml("forward", 45) + lNote("A5", "32nd", 5)
             + MoveXml("forward", 30),
         3360,
         {{81, 1848}, {48, 2352}}},
        // The sextuplet that the first voice's note opens ends with its group, before the other voice's sextuplet,
        // whose places lie between its own.
        {"sextuplets of two voices whose places lie between one another's",
         24,
         TimeXml(3, 8) + InTuplet("A4", "16th", 6, 4, 4) + MoveXml("forward", 32) + MoveXml("backup", 36)
             + lNote("r", "16th", 9, "<dot/>") + InTuplet("r", "16th", 6, 4, 4).repeated(5)
             + InTuplet("C5", "16th", 6, 4, 4) + MoveXml("forward", 3),
         2520,
         {{69, 0}, {72, 2030}}},
        // The quintuplet ends with its first group that it can at the rest after it, before the note after the rest.
        {"a note after a rest after a quintuplet note of the other voice",
         40,
         TimeXml(3, 8) + lNote("B4", "32nd", 5) + MoveXml("forward", 10) + lNote("E5", "16th", 10)
             + lNote("r", "16th", 15, "<dot/>") + lNote("G3", "eighth", 20) + MoveXml("backup", 60)
             + lNote("r", "32nd", 5) + lNote("F3", "32nd", 5) + lQuintuplet("C4", "16th", 8) + MoveXml("forward", 42),
         2520,
         {{71, 0}, {53, 210}, {60, 420}, {55, 1680}}},
        // Rests keep no places of their own: those of a tuplet that no note of it sounds in are plain rests.
        {"a note after quintuplet rests of the other voice",
         20,
         TimeXml(3, 4) + lNote("r", "quarter", 20) + lNote("A4", "quarter", 20) + MoveXml("forward", 20)
             + MoveXml("backup", 60) + MoveXml("forward", 5) + InTuplet("r", "16th", 10, 8, 4) + MoveXml("forward", 4)
             + InTuplet("r", "16th", 10, 8, 4) + MoveXml("forward", 43),
         5040,
         {{69, 1680}}},
        // The quintuplet ends with its group of 32nds before the note of the other voice that starts on a 32nd.
        {"notes of the other voice after a quintuplet note, the second on a 32nd",
         40,
         TimeXml(2, 4) + lQuintuplet("C3", "16th", 8) + MoveXml("forward", 72) + MoveXml("backup", 80)
             + lNote("r", "16th", 10) + lNote("B3", "16th", 10) + lNote("r", "32nd", 5) + lNote("E5", "32nd", 5)
             + MoveXml("forward", 50),
         3360,
         {{48, 0}, {59, 336}, {76, 1050}}},
        // The rest after the quintuplet's notes is drawn plain once their group ends, before the other voice's note.
        {"a note of the other voice after quintuplet notes and a rest of theirs",
         40,
         TimeXml(2, 4) + lNote("F5", "quarter", 40) + lNote("A4", "quarter", 40) + MoveXml("backup", 80)
             + lNote("D4", "32nd", 5) + lNote("A5", "32nd", 5) + InTuplet("B3", "16th", 10, 8, 8)
             + InTuplet("G5", "16th", 10, 8, 8) + InTuplet("r", "16th", 10, 8, 8) + MoveXml("forward", 46),
         3360,
         {{77, 0}, {81, 210}, {59, 420}, {79, 756}, {69, 1680}}},
        // Triplets of the other voice are no notes of the quintuplet: its rest before them is drawn plain.
        {"triplet sixteenths of the other voice after quintuplet notes and a rest of theirs",
         120,
         TimeXml(3, 8) + lQuintuplet("C5", "16th", 24) + lQuintuplet("E5", "16th", 24) + lQuintuplet("r", "16th", 24)
             + MoveXml("forward", 108) + MoveXml("backup", 180) + lNote("r", "eighth", 90, "<dot/>")
             + InTuplet("A4", "16th", 3, 2, 20) + InTuplet("A3", "16th", 3, 2, 20) + InTuplet("G5", "16th", 3, 2, 20)
             + lNote("D3", "16th", 30),
         2520,
         {{72, 0}, {76, 336}, {69, 1260}, {57, 1540}, {79, 1820}, {50, 2100}}},
        // Each voice's own placing draws the 4:3 note at 210, inside the septuplet note, which the file ends before
        // it: neither gives way, and the bar is drawn again from the file's places.
        {"a note after a rounded septuplet note of the other voice, drawn inside it",
         12,
         TimeXml(3, 8) + MoveXml("forward", 2) + InTuplet("F5", "16th", 4, 3, 2) + MoveXml("forward", 14)
             + MoveXml("backup", 18) + InTuplet("F3", "16th", 7, 4, 1) + MoveXml("forward", 17),
         2520,
         {{53, 0}, {77, 240}}},
        // The same as a short first bar, whose rests move both notes later before the voices are merged.
        {"a note after a rounded septuplet note of the other voice, drawn inside it, in a short first bar",
         12,
         TimeXml(4, 8) + MoveXml("forward", 2) + InTuplet("F5", "16th", 4, 3, 2) + MoveXml("forward", 14)
             + MoveXml("backup", 18) + InTuplet("F3", "16th", 7, 4, 1) + MoveXml("forward", 17),
         3360,
         {{53, 840}, {77, 1080}}},
        // The quintuplet's last group would take the 7:6 notes after it more than half a 32nd off: drawn again from
        // the file's places, they stand on the 32nds after it.
        {"32nds in 7:6 after the other voice's quintuplet note, where their rests gave way",
         280,
         TimeXml(3, 4) + MoveXml("forward", 336) + lQuintuplet("G5", "eighth", 112) + MoveXml("forward", 392)
             + MoveXml("backup", 840) + MoveXml("forward", 375) + InTuplet("r", "32nd", 7, 6, 30).repeated(3)
             + InTuplet("A5", "32nd", 7, 6, 30) + InTuplet("D4", "32nd", 7, 6, 30) + MoveXml("forward", 315),
         5040,
         {{79, 2016}, {81, 2730}, {62, 2940}}},
        // Both would take the 32nd at 1470: they borrow a triplet's places.
        {"a note in 4:3 just after the other voice's note in 7:6",
         256,
         TimeXml(3, 4) + MoveXml("forward", 240) + InTuplet("G5", "16th", 4, 3, 48) + MoveXml("forward", 480)
             + MoveXml("backup", 768) + MoveXml("forward", 210) + InTuplet("G5", "32nd", 7, 6, 28)
             + MoveXml("forward", 530),
         5040,
         {{79, 1400}, {79, 1540}}},
        // The backup stops at the bar line, and the forward after it counts from there.
        {"the same where the first voice ends early and the backup goes back past the bar line",
         256,
         TimeXml(3, 4) + MoveXml("forward", 240) + InTuplet("G5", "16th", 4, 3, 48) + MoveXml("forward", 21)
             + MoveXml("backup", 768) + MoveXml("forward", 210) + InTuplet("G5", "32nd", 7, 6, 28)
             + MoveXml("forward", 530),
         5040,
         {{79, 1400}, {79, 1540}}},
        // The two voices' quintuplets lie half a place apart. Its voice drew E5 at 3444, 56 ticks before its place,
        // halfway between two places of the other voice's quintuplet: it takes the one nearer its own.
        {"sixteenths in 15:8 after quintuplet eighths half a place off the other voice's",
         120,
         TimeXml(3, 4) + lQuintuplet("r", "eighth", 48).repeated(4) + lQuintuplet("D4", "eighth", 48)
             + MoveXml("forward", 120) + MoveXml("backup", 360)
             + NoteXml("r", "eighth", "<dot/><duration>90</duration>") + lQuintuplet("C4", "eighth", 48)
             + lQuintuplet("B4", "eighth", 48) + lQuintuplet("E4", "eighth", 48) + InTuplet("E4", "16th", 15, 8, 16)
             + InTuplet("E5", "16th", 15, 8, 16) + InTuplet("F4", "16th", 15, 8, 16) + lQuintuplet("r", "eighth", 48)
             + lNote("r", "16th", 30),
         5040,
         {{62, 2688}, {76, 3528}, {65, 3696}}},
        // The quintuplet eighth gives way to the septuplet note, and the sixteenths in 15:8 after it stand in its
        // places. Its voice drew the last of them at 3318, so that the quintuplet's last group reached past the other
        // voice's B4 on the 32nd at 3570. Drawn again from the file's places, the quintuplet runs from 2310 to 3150,
        // E3 keeps its place at 2814, and the last of them stands on the 32nd at 3360.
        {"sixteenths in 15:8 after a quintuplet eighth that gave way, before the other voice's note on a 32nd",
         840,
         TimeXml(3, 4) + MoveXml("forward", 720) + InTuplet("C4", "16th", 7, 4, 120) + MoveXml("forward", 105)
             + lNote("F4", "16th", 315, "<dot/>") + MoveXml("forward", 525) + lNote("B4", "16th", 210)
             + MoveXml("forward", 525) + MoveXml("backup", 2520) + MoveXml("forward", 735)
             + lQuintuplet("C5", "eighth", 336) + InTuplet("D3", "16th", 15, 8, 112)
             + InTuplet("G3", "16th", 15, 8, 112) + InTuplet("F5", "16th", 15, 8, 112)
             + InTuplet("E3", "16th", 15, 8, 112).repeated(2) + InTuplet("C5", "16th", 15, 8, 112)
             + MoveXml("forward", 777),
         5040,
         {{60, 1440}, {65, 1890}, {55, 2310}, {77, 2646}, {52, 2814}, {52, 2982}, {72, 3360}, {71, 3570}}},
        // Its voice drew the sixteenths in 15:8 on a triplet's places, as the quarter triplet after them tells. Drawn
        // again from the file's places, where the other voice's rest comes in, they keep a triplet's places.
        {"sixteenths in 15:8 before a quarter triplet, under the other voice's rest",
         48,
         TimeXml(3, 4) + MoveXml("forward", 96) + lNote("r", "quarter", 48) + MoveXml("backup", 144)
             + MoveXml("forward", 42) + InTuplet("C4", "16th", 15, 8, 6) + MoveXml("forward", 7)
             + InTuplet("G3", "16th", 15, 8, 6) + InTuplet("A5", "16th", 15, 8, 7) + MoveXml("forward", 6)
             + InTuplet("C3", "16th", 15, 8, 6) + InTuplet("D5", "16th", 15, 8, 7) + InTuplet("r", "16th", 15, 8, 6)
             + InTuplet("A5", "16th", 15, 8, 7) + InTuplet("B5", "16th", 15, 8, 6) + InTuplet("E5", "quarter", 3, 2, 32)
             + MoveXml("forward", 6),
         5040,
         {{60, 1470}, {55, 1890}, {81, 2170}, {48, 2590}, {74, 2870}, {81, 3290}, {83, 3430}, {76, 3710}}},
        // The same with values that do not read. Its voice drew C4 on the 32nd at 1470, in a triplet: drawn again, it
        // neither takes another triplet's places nor another kind's.
        {"sixteenths in 15:8 of values that do not read before a quarter triplet, under the other voice's rest",
         48,
         TimeXml(3, 4) + MoveXml("forward", 96) + lNote("r", "quarter", 48) + MoveXml("backup", 144)
             + MoveXml("forward", 42) + InTuplet("C4", "16th", 15, 8, 6) + MoveXml("forward", 7)
             + InTuplet("G3", "32th", 30, 8, 6) + InTuplet("r", "16th", 15, 8, 7) + MoveXml("forward", 6)
             + InTuplet("r", "06th", 15, 7, 6) + InTuplet("r", "16th", 15, 8, 7) + InTuplet("r", "16th", -5, 8, 6)
             + InTuplet("r", "16th", 15, 8, 7) + InTuplet("r", "16th", 15, 8, 6) + InTuplet("E5", "quarter", 3, 2, 32)
             + MoveXml("forward", 6),
         5040,
         {{60, 1470}, {55, 1890}, {76, 3640}}},
        // The same with a silence after C4, where the voice drew it in a triplet from 1470 and no rest: drawn again,
        // the triplet is no longer refused for the quarter triplet after the 15:8 notes, which a triplet of its own
        // draws at its place after that one's groups end.
        {"sixteenths in 15:8 after a silence before a quarter triplet, under the other voice's rest",
         48,
         TimeXml(3, 4) + MoveXml("forward", 96) + lNote("r", "quarter", 48) + MoveXml("backup", 144)
             + MoveXml("forward", 42) + InTuplet("C4", "16th", 15, 8, 6) + MoveXml("forward", 7)
             + InTuplet("r", "16th", 15, 8, 6) + InTuplet("r", "16th", 15, 8, 7) + InTuplet("r", "16th", 15, 8, 6)
             + InTuplet("D5", "16th", 15, 8, 7) + InTuplet("r", "16th", 15, 8, 3) + InTuplet("r", "16th", 15, 8, 7)
             + InTuplet("r", "16th", 15, 8, 6) + InTuplet("E5", "quarter", 3, 2, 32) + MoveXml("forward", 3),
         5040,
         {{60, 1470}, {74, 2590}, {76, 3360}}},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml({lCase.Measure})}));
        const tVoiceStaff& lVoice = lImported.Score.Voice(0);
        std::vector<std::pair<int, int>> lStarts;
        for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex)
            if (!lVoice[lIndex].IsARest() && !lVoice[lIndex].IsTiedBackward())
                lStarts.emplace_back(lVoice[lIndex].Tone(), lVoice.GetNoteAbsolutePosition(lIndex));
        EXPECT_EQ(lStarts, lCase.Starts) << lCase.Name;
        EXPECT_TRUE(lVoice.IsPolyphonicConverted()) << lCase.Name;
        EXPECT_EQ(lVoice.GetNoteEndAbsolutePosition(lVoice.Count() - 1), lCase.BarTicks) << lCase.Name;
    }
}

// Where merging the voices leaves notes out, the report names the bar that lost them, as each voice's own placing does.
TEST_F(ImportMusic, VoicesMergedTooCloseNameTheBarThatLosesNotes)
{
    QString lSevenInSix;
    for (const char* lPitch : {"C5", "D5", "E5", "F5", "G5", "A5", "B5"})
        lSevenInSix += InTuplet(lPitch, "32nd", 7, 6, 24);
    const QString lFourInThree = InTuplet("C4", "32nd", 4, 3, 21).repeated(7);
    tImported lImported(InDivisions(
        224, {MeasuresXml({TimeXml(2, 4) + NoteXml("C4", "half", "<duration>448</duration>"),
                           lSevenInSix + MoveXml("backup", 168) + MoveXml("forward", 24) + lFourInThree})}));
    EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                Mentions(R"(Part id "P1" Measure "2": Notes closer together than the staff can draw, left out)"));
}

// Plain rests cannot make up the rest of such a bar: the rests that complete the tuplet do, before its notes.
TEST_F(ImportMusic, APickupOfTupletNotesEndsAtItsBarLine)
{
    const QString lRests = InTuplet("r", "quarter", 3, 2, 8);
    EXPECT_EQ(StoredParts({MeasuresXml({InTuplet("D5", "eighth", 3, 2, 4).repeated(2), cWhole}),
                           MeasuresXml({lRests, cWhole})}),
              QStringList({"r/4 r/4 r/4 r/8t D5/8t D5/8t | C4/1", "r/4 r/4 r/4t r/4t r/4t | C4/1"}));
    EXPECT_EQ(tImported(InDivisions(20, {MeasuresXml({InTuplet("D5", "16th", 5, 4, 4).repeated(2),
                                                      NoteXml("C4", "whole", "<duration>80</duration>")})}))
                  .StoredVoice(),
              "r/4 r/4 r/4 r/16q r/16q r/16q D5/16q D5/16q | C4/1");
    // A note that takes no time before them does not decide where the pickup starts.
    EXPECT_EQ(StoredParts({MeasuresXml(
                  {NoteXml("F4", "quarter", "<duration>0</duration>") + InTuplet("D5", "eighth", 3, 2, 4).repeated(2),
                   cWhole})}),
              QStringList({"r/4 r/4 r/4 r/8t D5/8t D5/8t | C4/1"}));
    // Notes without a duration last as their ratio says, whatever values draw them: three eighths in the time of one,
    // in a pickup that a measure of the same number goes on in.
    const QString lThirds = NoteXml("G4", "eighth",
                                    "<time-modification><actual-notes>3</actual-notes><normal-notes>1</normal-notes>"
                                    "</time-modification>");
    QString lContinued = MeasuresXml({Lasting("F4", 12), lThirds.repeated(3) + Lasting("C5", 12), cWhole});
    lContinued.replace(R"(<measure number="2">)", R"(<measure number="1">)")
        .replace(R"(<measure number="3">)", R"(<measure number="2">)");
    EXPECT_EQ(StoredParts({lContinued}), QStringList({"r/4 r/8 F4/4 G4/32 G4/16 G4/32 C5/4 | C4/1"}));
}

// A pickup that lasts no whole number of 32nds starts on the 32nd nearest to where it would, and ends at its bar line.
TEST_F(ImportMusic, APickupBetweenThe32ndsEndsAtItsBarLine)
{
    tImported lImported(InDivisions(6, {MeasuresXml({NoteXml("C4", "quarter", "<duration>2</duration>"), cWhole})}));
    EXPECT_EQ(lImported.StoredVoice(), "r/4 r/4 r/4 r/8 r/32 C4/16. | C4/1");
    // A duration that only a tuplet's value lasts, though no tuplet's place is where the pickup would start.
    EXPECT_EQ(tImported(InDivisions(5, {MeasuresXml({Lasting("C4", 6), cWhole})})).StoredVoice(),
              "r/4 r/4 r/8 r/16 C4/8t~ C4/8t~ C4/8t~ C4/16 | C4/1");
    // Less than half a 32nd short of a whole bar, it starts on the bar's first beat: by its durations, or by the value
    // of a triplet eighth whose duration a program rounded down.
    EXPECT_EQ(tImported(InDivisions(24, {MeasuresXml({NoteXml("C4", "whole", "<duration>95</duration>"), cWhole})}))
                  .StoredVoice(),
              "C4/1 | C4/1");
    // So it does where it is the only bar.
    EXPECT_EQ(
        tImported(InDivisions(24, {MeasuresXml({NoteXml("C4", "whole", "<duration>95</duration>")})})).StoredVoice(),
        "C4/1");
    EXPECT_EQ(tImported(InDivisions(8, {MeasuresXml({NoteXml("C4", "whole", "<duration>29</duration>")
                                                         + InTuplet("D5", "eighth", 3, 2, 2),
                                                     cWhole})}))
                  .StoredVoice(),
              "C4/2.~ C4/8~ C4/32 D5/32t~ D5/32t~ D5/32t~ D5/32 | C4/1");
    // Drawn from the 32nd after its first beat, a pickup that its durations fill is cut nowhere, in no voice.
    const auto lRoundedVoice = [](const char* aFirst, const char* aSecond, const char* aThird) {
        return NoteXml(aFirst, "16th", "<duration>7</duration>") + NoteXml(aSecond, "16th", "<duration>6</duration>")
               + NoteXml(aThird, "quarter", "<duration>24</duration>");
    };
    for (const QString& lPickup :
         {lRoundedVoice("C4", "D4", "E4"),
          lRoundedVoice("C4", "D4", "E4") + MoveXml("backup", 37) + lRoundedVoice("A3", "B3", "C3")}) {
        tImported lRounded(InDivisions(24, {MeasuresXml({lPickup, cWhole})}));
        EXPECT_EQ(lRounded.StoredVoice(), "r/4 r/4 r/8 C4/16 D4/16 E4/4 | C4/1");
        EXPECT_THAT(lRounded.Importer.ParseErrorDetails(), testing::Not(Mentions("cut at the bar line")));
    }
    // Where its first beat is a silence, no note stands on it: the notes keep their places from the bar line.
    EXPECT_EQ(tImported(InDivisions(28, {MeasuresXml({TimeXml(3, 4) + MoveXml("forward", 24)
                                                          + InTuplet("C4", "16th", 7, 4, 4) + MoveXml("forward", 55),
                                                      Lasting("D4", 84)})}))
                  .StoredVoice(),
              "r/8. r/16s C4/16s r/16s r/16s r/16s r/16s r/16s r/16 r/4 | D4/2.");
    // Its first note stands on its first beat, also where the places of a tuplet that starts before that beat come
    // nearer to the file's: the pickup's rests draw only the time before it.
    const QString lInQuintuplets = InTuplet("B4", "eighth", 15, 4, 10) + InTuplet("C5", "eighth", 15, 4, 4)
                                   + InTuplet("D5", "eighth", 15, 4, 4) + Lasting("E5", 4)
                                   + InTuplet("F5", "eighth", 3, 2, 10);
    EXPECT_EQ(tImported(InDivisions(30, {MeasuresXml({TimeXml(2, 4) + lInQuintuplets, cHalf})})).StoredVoice(),
              "r/8 r/16 r/32 B4/16t~ B4/16t C5/16t D5/32 E5/32 F5/16. | C4/2");
    // Only the first beat moves to the 32nd: the notes after it keep their places from the bar line, where the nearest
    // places of their tuplets stand.
    const QString lAfterTriplets = InTuplet("B4", "eighth", 3, 2, 10) + InTuplet("C5", "eighth", 3, 2, 10)
                                   + InTuplet("D5", "eighth", 15, 4, 4) + InTuplet("E5", "eighth", 15, 4, 4)
                                   + InTuplet("F5", "eighth", 15, 4, 4);
    EXPECT_EQ(tImported(InDivisions(30, {MeasuresXml({TimeXml(2, 4) + lAfterTriplets, cHalf})})).StoredVoice(),
              "r/8 r/16 r/32 B4/32t~ B4/32t~ B4/32t~ B4/32t~ B4/32t C5/32t~ C5/32~ C5/32q D5/32q E5/32q~ E5/32q F5/32q "
              "| C4/2");
}

// A tuplet's note needs room for its own value before the bar line, not for a 32nd on the 32nds. A note of no
// duration takes no time in the file.
TEST_F(ImportMusic, ATupletThatFillsItsBarKeepsEveryNote)
{
    const auto lBar = [](int aDivisions) {
        QString lNotes;
        // As a program writes them where its divisions cannot: each rounded down, what is left carried on.
        for (int lIndex = 0; lIndex < 48; ++lIndex)
            lNotes += InTuplet(lIndex % 2 == 0 ? "D5" : "C5", "32nd", 3, 2,
                               (lIndex + 1) * aDivisions / 12 - lIndex * aDivisions / 12);
        return InDivisions(
            aDivisions,
            {MeasuresXml({lNotes, NoteXml("E4", "whole", OSFormat("<duration>%d</duration>", 4 * aDivisions))})});
    };
    for (const int lDivisions : {12, 8, 10}) {
        tImported lImported(lBar(lDivisions));
        EXPECT_EQ(lImported.StoredVoice(), QStringList(24, "D5/32t C5/32t").join(' ') + " | E4/1") << lDivisions;
        EXPECT_EQ(lImported.Result, xiSuccess) << lDivisions << lImported.Importer.ParseErrorDetails().toStdString();
    }
}

/// A part whose measures have these numbers.
tImported Numbered(const QStringList& aNumbers, const QStringList& aMeasures)
{
    QString lPart = MeasuresXml(aMeasures);
    for (int lIndex = 0; lIndex < aNumbers.size(); ++lIndex)
        lPart.replace(OSFormat(R"(<measure number="%d">)", lIndex + 1),
                      OSFormat(R"(<measure number="%s" implicit="yes">)", aNumbers[lIndex]));
    return tImported(ScoreXml({lPart}));
}

// A measure that goes on in the bar of the one before goes on in its notes, and in the tuplet that that one ends in:
// the bar stays whole, and the note after the tuplet stands at its place.
TEST_F(ImportMusic, AMeasureThatGoesOnInItsBarGoesOnInTheTupletBeforeIt)
{
    // Quintuplet values that the durations alone give, in divisions of 5.
    QString lPart = MeasuresXml({TimeXml(3, 4) + Lasting("F4", 4) + Lasting("r", 2),
                                 NoteXml("C5", "", "<dot/><duration>6</duration>"), Lasting("D5", 15)});
    lPart.replace(R"(<measure number="2">)", R"(<measure number="1">)")
        .replace(R"(<measure number="3">)", R"(<measure number="2">)")
        .replace("<divisions>12<", "<divisions>5<");
    tImported lImported(ScoreXml({lPart}));
    EXPECT_EQ(lImported.StoredVoice(),
              "r/16q r/16q r/16q F4/16q~ F4/16q~ F4/32q~ F4/32q~ F4/32q~ F4/32q r/32q r/16 C5/4~ C5/16 | D5/2.");
    EXPECT_THAT(musicxml::BrokenBarRules(lImported.Importer.PartBars()), testing::IsEmpty());

    // Triplet eighths that a program rounded down to 2 of 7 divisions end where they are written, and the measure
    // that goes on in the bar starts there.
    const QString lTriplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                             "</time-modification><duration>%1</duration>";
    QString lRounded =
        MeasuresXml({TimeXml(4, 4) + Lasting("F5", 7) + NoteXml("G4", "eighth", lTriplet.arg(2))
                         + NoteXml("A4", "eighth", lTriplet.arg(2)) + NoteXml("B4", "eighth", lTriplet.arg(2)),
                     Lasting("C5", 14), Lasting("D5", 28)});
    lRounded.replace(R"(<measure number="2">)", R"(<measure number="1">)")
        .replace(R"(<measure number="3">)", R"(<measure number="2">)")
        .replace("<divisions>12<", "<divisions>7<");
    EXPECT_EQ(tImported(ScoreXml({lRounded})).StoredVoice(), "F5/4 G4/8t A4/8t B4/8t C5/2 | D5/1");

    // Where the notes that the rounded tuplet leaves room for by their durations do not fit in the bar as the tuplet
    // fills it, the measure of the same number is a bar of its own.
    QString lNoRoom =
        MeasuresXml({NoteXml("G4", "eighth", lTriplet.arg(1)) + NoteXml("A4", "eighth", lTriplet.arg(1))
                         + NoteXml("B4", "eighth", lTriplet.arg(1)) + Lasting("C5", 8),
                     Lasting("D5", 4) + NoteXml("E5", "16th", "<duration>1</duration>"), Lasting("F5", 16)});
    lNoRoom.replace(R"(<measure number="2">)", R"(<measure number="1">)")
        .replace(R"(<measure number="3">)", R"(<measure number="2">)")
        .replace("<divisions>12<", "<divisions>4<");
    // Rounded up, the measure that goes on in the bar starts where the tuplet and the notes after it end as written.
    QString lRoundedUp = MeasuresXml(
        {cWhole, NoteXml("G4", "eighth", lTriplet.arg(4)).repeated(3) + Lasting("C5", 20), Lasting("D5", 8), cWhole});
    lRoundedUp.replace(R"(<measure number="3">)", R"(<measure number="2">)")
        .replace(R"(<measure number="4">)", R"(<measure number="3">)")
        .replace("<divisions>12<", "<divisions>10<");
    EXPECT_EQ(tImported(ScoreXml({lRoundedUp})).StoredVoice(),
              "C4/1 | G4/8t G4/8t G4/8t C5/2 D5/16q~ D5/16q~ D5/16q~ D5/16q r/16q | C4/1");
    EXPECT_EQ(tImported(ScoreXml({lNoRoom})).StoredVoice(),
              "r/4 G4/8t A4/8t B4/8t C5/2 | D5/4 E5/16 r/8 r/16 r/4 r/4 | F5/1");
}

// A note of no time after the last one of a measure stands in the silence after them. Where the next measure goes on
// in the same bar at once there is none: the note is left out, and moves no note of that measure.
TEST_F(ImportMusic, ANoteOfNoTimeAtTheEndOfAMeasureMovesNoNoteOfTheNext)
{
    for (const char* lPitch : {"D4", "r"}) {
        tImported lImported =
            Numbered({"1", "1", "2"}, {cHalf + NoteXml(lPitch, "quarter", "<duration>0</duration>"), cHalf, cWhole});
        EXPECT_EQ(lImported.StoredVoice(), "C4/2 C4/2 | C4/1") << lPitch;
        EXPECT_EQ(lImported.Importer.ParseErrorDetails().contains("closer together"), lPitch != QString("r"))
            << lImported.Importer.ParseErrorDetails().toStdString();
    }
}

TEST_F(ImportMusic, MeasuresTakeTheBarsInTheOrderOfTheFile)
{
    const QString lRepeat = R"(<barline><repeat direction="backward"/></barline>)";
    const QString lQuarter = NoteXml("G4", "quarter");
    const QStringList lSix{cWhole,
                           NoteXml("D4", "whole"),
                           NoteXml("E4", "whole"),
                           NoteXml("F4", "whole"),
                           NoteXml("G4", "whole"),
                           NoteXml("A4", "whole")};
    const QStringList lHalves{cHalf + lRepeat, NoteXml("E4", "half"), NoteXml("F4", "whole")};
    const char* const cOutOfOrder = "Measure numbers out of order";
    const char* const cRepeated = "Measure number repeated";
    const struct {
        const char* Name;
        QStringList Numbers;
        QStringList Measures;
        const char* Stored;
        const char* Remark = nullptr;
    } cCases[] = {
        {"a bar split at a repeat",
         {"1", "2", "2a", "3"},
         {cWhole, NoteXml("D4", "half") + lRepeat, NoteXml("E4", "half"), NoteXml("F4", "whole")},
         "C4/1 | D4/2 E4/2 | F4/1"},
        {"the same number for both halves", {"4", "4", "5"}, lHalves, "C4/2 E4/2 | F4/1"},
        {"the same number on a bar that does not fit",
         {"12", "13", "14", "14", "15"},
         {cWhole, cHalf, NoteXml("D4", "half"), NoteXml("E4", "whole"), NoteXml("F4", "whole")},
         "C4/1 | C4/2 D4/2 | E4/1 | F4/1",
         cRepeated},
        {"short bars that make up no whole one",
         {"1", "2", "3", "4"},
         {cWhole, NoteXml("D4", "half"), NoteXml("E4", "half", "<dot/>"), NoteXml("F4", "whole")},
         "C4/1 | D4/2 r/4 r/4 | E4/2. r/4 | F4/1"},
        {"the same number for two whole bars",
         {"4", "4", "5"},
         {cWhole, NoteXml("E4", "whole"), NoteXml("F4", "whole")},
         "C4/1 | E4/1 | F4/1",
         cRepeated},
        {"a pickup left out of the count",
         {"X1", "1", "2"},
         {lQuarter, cWhole, NoteXml("D4", "whole")},
         "r/4 r/4 r/4 G4/4 | C4/1 | D4/1"},
        {"a bar left out of the count in the middle",
         {"1", "X1", "2", "3", "3b"},
         {cWhole, NoteXml("G4", "whole"), NoteXml("D4", "whole"), cHalf, NoteXml("E4", "half")},
         "C4/1 | G4/1 | D4/1 | C4/2 E4/2"},
        {"numbers that run back",
         {"12", "16", "17", "15", "16", "17"},
         lSix,
         "C4/1 | D4/1 | E4/1 | F4/1 | G4/1 | A4/1",
         cOutOfOrder},
        {"numbers that repeat",
         {"7", "10", "11", "10", "11"},
         QStringList(lSix.mid(0, 5)),
         "C4/1 | D4/1 | E4/1 | F4/1 | G4/1",
         cOutOfOrder},
        {"a first measure numbered 3", {"3", "4"}, {cWhole, NoteXml("D4", "whole")}, "C4/1 | D4/1"},
        {"a first measure numbered 11", {"11", "12"}, {cWhole, NoteXml("D4", "whole")}, "C4/1 | D4/1"},
        {"numbers that no score could count",
         {"65536", "-4"},
         {cWhole, NoteXml("D4", "whole")},
         "C4/1 | D4/1",
         cOutOfOrder},
    };
    for (const auto& lCase : cCases) {
        tImported lImported = Numbered(lCase.Numbers, lCase.Measures);
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
        for (const char* lRemark : {cOutOfOrder, cRepeated})
            EXPECT_EQ(lImported.Importer.ParseErrorDetails().contains(lRemark), lCase.Remark == lRemark)
                << lCase.Name << ": " << lRemark;
    }
    // A part that leaves such a measure short decides as the others do.
    const auto lRenumbered = [](const QStringList& aMeasures) {
        return MeasuresXml(aMeasures).replace(R"(<measure number="4">)", R"(<measure number="3">)");
    };
    EXPECT_EQ(StoredParts({lRenumbered({cWhole, cHalf, NoteXml("D4", "half"), NoteXml("E4", "whole"), cWhole}),
                           lRenumbered({cWhole, cHalf, NoteXml("D4", "half"), NoteXml("E4", "half"), cWhole})}),
              QStringList({"C4/1 | C4/2 D4/2 | E4/1 | C4/1", "C4/1 | C4/2 D4/2 | E4/2 r/4 r/4 | C4/1"}));
    EXPECT_THAT(Numbered({"12", "16", "17", "15"}, lSix.mid(0, 4)).Importer.ParseErrorDetails(),
                Mentions(QString(R"(Part id "P1" Measure "15": )") + cOutOfOrder));
}

TEST_F(ImportMusic, ReportsWhatItLeavesOut)
{
    const std::pair<QString, const char*> cCases[] = {
        {cWhole + MoveXml("backup", 12), "Rewind error"},
        {MoveXml("forward", 24) + cHalf, R"("forward" element does not match "backup" element)"},
        {NoteXml("C4", "whole", R"(<tie type="stop"/>)"), "No matching note found for tied note:"},
        {cWhole + "<barline><ending/></barline>", R"(Unsupported "ending" (volta) brackets)"},
        {"<attributes><staves>2</staves></attributes>" + cWhole, R"(Multiple "clef"s found (grand staff))"},
        {Harmony("C", "none") + cWhole, R"(Unsupported chord "none")"},
        {Harmony("C", "dominant", Degree("add", 9, 0)) + cWhole, R"(Unsupported alteration of chord "7": add 9)"},
    };
    for (const auto& [lMeasure, lMessage] : cCases) {
        const tImported lImported = ImportMeasures({lMeasure});
        EXPECT_EQ(lImported.Result, xiAcceptUnsupported) << lMessage;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                    Mentions(R"(Part id "P1" Measure "1": )" + QString(lMessage)));
    }

    // Each part says it once, with its measures; many parts still fill the report, and never hide a refusal.
    const QStringList lRewinds(3, cWhole + MoveXml("backup", 12));
    EXPECT_EQ(ImportMeasures(lRewinds).Importer.ParseErrorDetails(),
              R"(Part id "P1" Measures "1", "2", "3": Rewind error, )");
    QStringList lFlood(40, MeasuresXml(lRewinds));
    const tImported lFlooded(ScoreXml(lFlood));
    EXPECT_LT(lFlooded.Importer.ParseErrorDetails().size(), 1200);
    EXPECT_THAT(lFlooded.Importer.ParseErrorDetails(), Mentions("Rewind error, ....."));

    lFlood.append(MeasuresXml({NoteXml("C4", "whole").replace("<octave>4", "<octave>25")}));
    EXPECT_TRUE(tImported(ScoreXml(lFlood))
                    .Importer.ParseErrorDetails()
                    .endsWith(R"(..Part id "P41" Measure "1": Pitch out of range: C25, )"))
        << "the reason of a refusal is always there";
}

// A short bar is closed up with the next one where that fits in what it leaves of the metre, and a tie from its last
// note into the next bar holds. Where rests fill the short bar up instead, they would be tied over: the tie is left
// out, and the report says why.
TEST_F(ImportMusic, ATieFromAShortBarHoldsWhereTheNextBarJoinsIt)
{
    const QString lStart = NoteXml("E4", "quarter", R"(<tie type="start"/>)");
    const QString lStop = NoteXml("E4", "quarter", R"(<tie type="stop"/>)");
    const QString lQuarter = NoteXml("C4", "quarter");
    tImported lJoined = ImportMeasures({cWhole, lQuarter + lStart, lStop + lQuarter, cWhole});
    EXPECT_EQ(lJoined.Result, xiSuccess) << lJoined.Importer.ParseErrorDetails().toStdString();
    EXPECT_EQ(lJoined.StoredVoice(), "C4/1 | C4/4 E4/4~ E4/4 C4/4 | C4/1");

    tImported lFilled = ImportMeasures({cWhole, cHalf + lStart, lStop + cHalf + lQuarter, cWhole});
    EXPECT_EQ(lFilled.StoredVoice(), "C4/1 | C4/2 E4/4 r/4 | E4/4 C4/2 C4/4 | C4/1");
    EXPECT_EQ(lFilled.Importer.ParseErrorDetails(),
              R"(Part id "P1" Measure "3": Ties over the rests that fill up a short bar, left out, )");
}

// A note whose `duration` is not its value is redrawn in many a bar of some files. The report says so once for each
// part, so that it cannot hide what else it has to say.
TEST_F(ImportMusic, TheReportNamesTheMeasuresOfARemarkOnceForEachPart)
{
    const QString lRedrawn = NoteXml("C4", "16th", "<duration>6</duration>") + Lasting("D4", 6) + Lasting("E4", 36);
    const auto lPart = [&](int aRedrawnBars, const QString& aLast) {
        QStringList lMeasures(aRedrawnBars, lRedrawn);
        lMeasures.insert(1, cWhole);
        return MeasuresXml(lMeasures << aLast);
    };
    const tImported lImported(ScoreXml({lPart(12, TimeXml(3, 4) + cHalf), lPart(2, cWhole)}));
    const QString lRemark = R"(: Note values do not match their "duration", drawn as the nearest values, )";
    EXPECT_EQ(lImported.Importer.ParseErrorDetails(),
              R"(Part id "P1" Measure "14": Multiple time signatures found: 3/4, 4/4, )"
              R"(Part id "P1" Measures "1", "3", "4", "5", "6" and 7 more)"
                  + lRemark + R"(Part id "P2" Measures "1", "3")" + lRemark);
    EXPECT_EQ(lImported.Result, xiAcceptUnsupported) << "the last remark in reading order";
    EXPECT_EQ(std::ranges::count(lImported.Importer.Problems(), xieDuration, &tMusicXMLImportProblem::Kind), 14)
        << "one for each measure";
}

// Thirty bars of two parts, each bar with a few remarks, and a change of metre at the end: every kind of remark can
// be read, and the cut too.
TEST_F(ImportMusic, EveryRemarkIsGivenOnceForEachPartWithItsMeasures)
{
    const QString lPlainBarLine = "<barline><bar-style>regular</bar-style></barline>";
    QStringList lMeasures(30, MoveXml("forward", 12) + NoteXml("C4", "half", R"(<tie type="stop"/>)")
                                  + NoteXml("C4", "quarter") + MoveXml("backup", 6) + lPlainBarLine);
    lMeasures.front() += R"(<barline><repeat direction="backward"/></barline>)";
    lMeasures.append(TimeXml(3, 4) + NoteXml("C4", "half", "<dot/>"));
    const QString lPart = MeasuresXml(lMeasures);
    const tImported lImported(ScoreXml({lPart, lPart}));

    const QString lText = lImported.Importer.ParseErrorDetails();
    EXPECT_EQ(lImported.Result, xiAcceptPartly);
    EXPECT_LT(lText.size(), 1000) << lText.toStdString();
    for (const QString lPartId : {"P1", "P2"}) {
        const QString lAll = OSFormat(R"(Part id "%s" Measures "1", "2", "3", "4", "5" and 25 more: )", lPartId);
        EXPECT_THAT(lText, Mentions(OSFormat(R"(Part id "%s" Measure "31": Multiple time signatures found: 3/4, 4/4, )",
                                             lPartId)));
        EXPECT_THAT(lText, Mentions(lAll + R"("forward" element does not match "backup" element, )"));
        EXPECT_THAT(lText, Mentions(lAll + "No matching note found for tied note:"));
        EXPECT_THAT(lText, Mentions(lAll + "Rewind error, "));
        EXPECT_THAT(lText, Mentions(OSFormat(R"(Part id "%s" Measure "1": Unsupported "repeat" marks, )", lPartId)))
            << "a plain bar line after a repeat repeats nothing";
    }
    EXPECT_EQ(std::ranges::count(lImported.Importer.Problems(), xieRewind, &tMusicXMLImportProblem::Kind), 2 * 60)
        << "each counts where it stands";

    // However much the parts before it have to say, the first cut leads the report.
    QStringList lParts(25, MeasuresXml(QStringList(3, cWhole + MoveXml("backup", 12))));
    lParts.append(MeasuresXml({cWhole, TimeXml(3, 4) + NoteXml("C4", "half", "<dot/>")}));
    const QString lLong = tImported(ScoreXml(lParts)).Importer.ParseErrorDetails();
    EXPECT_TRUE(
        lLong.startsWith(R"(Part id "P26" Measure "2": Multiple time signatures found: 3/4, 4/4, Part id "P1")"))
        << lLong.left(200).toStdString();
    EXPECT_TRUE(lLong.endsWith("..."));

    // Voices merged into one are named with the measures where they sound together, not those of one voice alone.
    const QString lTwoVoices = cHalf + cHalf + MoveXml("backup", 48) + NoteXml("E3", "whole");
    const tImported lMerged(ScoreXml({MeasuresXml({cWhole, lTwoVoices, cWhole, lTwoVoices})}));
    EXPECT_EQ(lMerged.Importer.ParseErrorDetails(),
              R"(Part id "P1" Measures "2", "4": Polyphonic voices found and converted to monophonic, )");

    // The steps of the reading remark on bars in their own order: each bar is named and counted once, where it came
    // first, and a second bar of the same number is a bar of its own.
    tImportReport lReport;
    lReport.BeginPart("P1");
    for (const tMeasureName& lMeasure : std::initializer_list<tMeasureName>{
             {"2"}, {"5"}, {"2"}, {"1"}, {"5"}, {"2", 2}, {"8"}, {"9"}, {"2"}, {"2", 2}, {"1"}})
        lReport.RemarkInMeasure(xieDuration, "Notes closer together than the staff can draw, left out", lMeasure);
    lReport.EndPart();
    EXPECT_EQ(lReport.Text(), R"(Part id "P1" Measures "2", "5", "1", "2" (2nd), "8" and 1 more: )"
                              "Notes closer together than the staff can draw, left out, ");
    ASSERT_EQ(lReport.WrittenRemarks().size(), 1U);
    EXPECT_EQ(lReport.WrittenRemarks().front().Measures.size(), 6U);
}

// A measure number, a part id or a value of the file, however long, is quoted with its middle left out: the report
// stays short, and still names the cut and where each remark stands.
TEST_F(ImportMusic, ALongTextOfTheFileCannotCrowdTheReport)
{
    const QString lLong(3000, '9');
    const QString lShown = QString(20, '9') + u'\u2026' + QString(19, '9');
    const QString lClef = "<attributes><clef><sign>" + QString(3000, 'Q') + "</sign></clef></attributes>";
    const QString lTwoVoices = cHalf + cHalf + MoveXml("backup", 48) + NoteXml("E3", "whole");
    const QString lDoubleDotted = NoteXml("C4", "half", "<dot/><dot/>") + NoteXml("D4", "eighth");
    QString lPart =
        MeasuresXml({lClef + lDoubleDotted, lTwoVoices, lTwoVoices, TimeXml(3, 4) + NoteXml("C4", "half", "<dot/>")});
    for (const char* lNumber : {"1", "2", "3", "4"})
        lPart.replace(OSFormat(R"(number="%s")", lNumber), OSFormat(R"(number="%s%s")", lLong, lNumber));
    const QString lDocument = ScoreXml({lPart}).replace(R"(id="P1")", R"(id=")" + QString(3000, 'P') + '"');
    const tImported lImported(lDocument);

    const QString lPartId = R"(Part id ")" + QString(20, 'P') + u'\u2026' + QString(19, 'P') + '"';
    const QString lMeasure = QString(20, '9') + u'\u2026' + QString(18, '9');
    EXPECT_EQ(lImported.Importer.ParseErrorDetails(),
              lPartId + R"( Measure ")" + lMeasure + R"(4": Multiple time signatures found: 3/4, 4/4, )" + lPartId
                  + ": Unsupported notes converted, details:DoubleDotted, " + lPartId + R"( Measure ")" + lMeasure
                  + R"(1": Clef ("sign") is ")" + QString(20, 'q') + u'\u2026' + QString(19, 'q') + R"(", )" + lPartId
                  + R"( Measures ")" + lMeasure + R"(2", ")" + lMeasure
                  + R"(3": Polyphonic voices found and converted to monophonic, )");

    // A refusal quotes the value that it cannot read the same way.
    const struct {
        const char* Written;
        QString Read;
        const char* Message;
    } cRefusals[] = {{"<step>C", "<step>" + lLong, R"(Invalid value of "step":)"},
                     {"<octave>4", "<octave>" + lLong + "x", R"(Invalid value of "octave":)"},
                     {"<octave>4", "<octave>" + QString(3000, '0') + "99", "Pitch out of range: "}};
    for (const auto& lRefusal : cRefusals) {
        const QString lNote = NoteXml("C4", "whole").replace(lRefusal.Written, lRefusal.Read);
        const QString lRead = lRefusal.Read.mid(lRefusal.Read.indexOf('>') + 1);
        const QString lWritten = lRefusal.Message == QString("Pitch out of range: ") ? 'C' + lRead : lRead;
        EXPECT_EQ(tImported(ScoreXml({MeasuresXml({lNote})})).Importer.ParseErrorDetails(),
                  R"(Part id "P1" Measure "1": )" + (lRefusal.Message + lWritten.left(20)) + u'\u2026'
                      + lWritten.right(19) + ", ")
            << lRefusal.Message;
    }
}

// A quoted text is cut between the characters that the reader sees, whatever their width in the file.
TEST_F(ImportMusic, AShortenedTextKeepsItsCharactersWhole)
{
    const QString lNote = QString::fromUtf8("\U0001F3B5");
    const QString lAccented = QString::fromUtf8("e\u0301");
    // A letter with a hundred accents, and one with fifty stems beyond the first plane.
    const QString lWide = 'a' + QString(100, QChar(0x0301));
    const QString lStemmed = 'a' + QString::fromUtf8("\U0001D165").repeated(50);
    const struct {
        QString Text;
        QString Shown;
    } cCases[] = {
        {lNote.repeated(30), lNote.repeated(10) + u'\u2026' + lNote.repeated(9)},
        {lAccented.repeated(30), lAccented.repeated(10) + u'\u2026' + lAccented.repeated(9)},
        {'x' + lNote.repeated(30), 'x' + lNote.repeated(9) + u'\u2026' + lNote.repeated(9)},
        // One character as wide as the room is cut, though never within a code point.
        {lNote + lWide + lNote, lNote + u'\u2026' + lNote},
        {lWide, lWide.left(20) + u'\u2026' + lWide.right(19)},
        {lStemmed, lStemmed.left(19) + u'\u2026' + lStemmed.right(18)},
        {lNote.repeated(20), lNote.repeated(20)},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(musicxml::ReportedText(lCase.Text), lCase.Shown) << qPrintable(lCase.Text);

    // A measure numbered that way, and cut at a change of metre.
    const QString lMeasures = MeasuresXml({NoteXml("C4", "whole"), TimeXml(3, 4) + NoteXml("C4", "half", "<dot/>")});
    const tImported lImported(
        ScoreXml({QString(lMeasures).replace(R"(number="2")", R"(number=")" + lNote.repeated(30) + '"')}));
    EXPECT_TRUE(lImported.Importer.ParseErrorDetails().isValidUtf16());
    EXPECT_TRUE(lImported.Importer.ParseErrorDetails().startsWith(R"(Part id "P1" Measure ")" + lNote.repeated(10)
                                                                  + u'\u2026' + lNote.repeated(9) + '"'))
        << qPrintable(lImported.Importer.ParseErrorDetails());
}

// Past the cut a part is read only for the metres that it names: each is named with its measure, and so is a metre
// that refuses the file.
TEST_F(ImportMusic, AChangeOfMetreIsNamedWithItsMeasure)
{
    const auto lBars = [](const QStringList& aMetres) {
        QStringList lMeasures;
        for (const QString& lMetre : aMetres) {
            const QString lTime =
                OSFormat("<attributes><time><beats>%s</beats><beat-type>%s</beat-type></time></attributes>",
                         lMetre.section('/', 0, 0), lMetre.section('/', 1));
            lMeasures.append((lMetre.isEmpty() ? QString() : lTime) + NoteXml("C4", "eighth"));
        }
        return tImported(ScoreXml({MeasuresXml(lMeasures)}));
    };
    QStringList lSwaying;
    for (int lBar = 0; lBar < 30; ++lBar)
        lSwaying.append(lBar % 2 == 0 ? "3/4" : "2/4");
    const struct {
        const char* Name;
        QStringList Metres;
        tMusicXMLImportResult Result;
        QStringList Mentioned;
    } cCases[] = {
        {"a metre that none stands in for, after a change",
         {"", "3/4", "", "2/8"},
         xiRejectUnsupported,
         {R"(Part id "P1" Measure "2": Multiple time signatures found: 3/4, 4/4, )",
          R"(Part id "P1" Measure "4": Unsupported time signature: 2/8, )"}},
        {"the same after thirty changes",
         QStringList{"4/4"} + lSwaying + QStringList{"2/8"},
         xiRejectUnsupported,
         {R"(Part id "P1" Measure "2": Multiple time signatures found: 3/4, 4/4, )",
          R"(Part id "P1" Measures "3", "5", "7", "9", "11" and 10 more: Multiple time signatures found: 2/4, 3/4, )",
          R"(Part id "P1" Measures "4", "6", "8", "10", "12" and 9 more: Multiple time signatures found: 3/4, 2/4, )",
          R"(Part id "P1" Measure "32": Unsupported time signature: 2/8, )"}},
        {"the way back to the first metre",
         {"6/8", "3/4", "6/8"},
         xiAcceptPartly,
         {R"(Part id "P1" Measure "2": Multiple time signatures found: 3/4, 6/8, )",
          R"(Part id "P1" Measure "3": Multiple time signatures found: 6/8, 3/4, )"}},
        {"a change that comes again",
         {"", "3/4", "4/4", "3/4"},
         xiAcceptPartly,
         {R"(Part id "P1" Measures "2", "4": Multiple time signatures found: 3/4, 4/4, )"
          R"(Part id "P1" Measure "3": Multiple time signatures found: 4/4, 3/4, )"}},
        {"a composite metre",
         {"", "", "3+4/8"},
         xiAcceptPartly,
         {R"(Part id "P1" Measure "3": Multiple time signatures found: 7/8, 4/4, )"}},
    };
    for (const auto& lCase : cCases) {
        const tImported lImported = lBars(lCase.Metres);
        EXPECT_EQ(lImported.Result, lCase.Result) << lCase.Name;
        for (const QString& lMentioned : lCase.Mentioned)
            EXPECT_THAT(lImported.Importer.ParseErrorDetails(), Mentions(lMentioned)) << lCase.Name;
    }
    EXPECT_EQ(lBars({"3 + 2/4", "5/4"}).Result, xiSuccess) << "a composite metre counts its groups together";
}

// A change of metre inside a measure cuts the part there, and the measure keeps the length that the file gives it:
// the notes before the cut stay where they stand from its bar line, in a pickup too.
TEST_F(ImportMusic, AMeasureCutByAChangeOfMetreKeepsItsLength)
{
    const QString lCut = cHalf + TimeXml(3, 4) + NoteXml("D4", "quarter");
    const QString lUntimed = InTuplet("F3", "16th", 7, 4, 0) + InTuplet("A3", "16th", 7, 4, 0) + TimeXml(4, 4)
                             + InTuplet("C3", "16th", 7, 4, 1) + NoteXml("E3", "half", "<dot/><duration>6</duration>");
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        const char* Stored;
    } cCases[] = {
        {"in a pickup", 12, {TimeXml(4, 4) + lCut, cWhole}, "r/4 C4/2 r/4"},
        {"after a whole bar", 12, {cWhole, lCut, cWhole}, "C4/1 | C4/2 r/4 r/4"},
        {"at a measure's start", 12, {cWhole, TimeXml(3, 4) + lCut}, "C4/1"},
        // Coarse divisions give septuplet sixteenths no time before the change: they keep their places all the same.
        {"after septuplet sixteenths whose durations the divisions round to none",
         2,
         {TimeXml(2, 4) + cHalf, lUntimed},
         "C4/2 | F3/16s A3/16s r/16s r/16s r/16s r/16s r/16s r/4"},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml(lCase.Measures)}));
        EXPECT_EQ(lImported.Result, xiAcceptPartly) << lCase.Name;
        EXPECT_EQ(lImported.StoredVoice(), lCase.Stored) << lCase.Name;
    }
}

TEST_F(ImportMusic, ChordSymbolsStayOnTheirBeats)
{
    const QString lTonic = Harmony("C", "major");
    const QString lDominant = Harmony("G", "dominant");
    const QString lExtras = NoteXml("D4", "eighth", "<grace/>") + cHalf + NoteXml("E4", "half", "<chord/>");
    const QString lFullBar = R"(<note><rest measure="yes"/><duration>60</duration></note>)";
    ExpectStored({
        {"chord members and grace notes", {lTonic + lExtras + lDominant + cHalf}, "C4:maj/2 G4:7/2"},
        {"a full-bar rest in 5/4",
         {TimeXml(5, 4) + lFullBar, lDominant + lFullBar},
         "r/4 r/4 r/4 r/4 r/4 | G4:7/4 r/4 r/4 r/4 r/4"},
        {"an offset", {lTonic + Harmony("G", "dominant", "<offset>36</offset>") + cWhole}, "C4:maj/2. G4:7/4"},
        {"drawn left of its note",
         {lTonic + cHalf + QString(lDominant).replace("<harmony", R"(<harmony relative-x="-20")") + cHalf},
         "C4:maj/4 G4:7/2."},
        {"short bars", {lTonic + cWhole, cHalf, lDominant + cHalf}, "C4:maj/1 | r/4 r/4 G4:7/2"},
        {"degrees",
         {Harmony("D", "minor-seventh", Degree("alter", 5, -1)) + cHalf + Harmony("G", "7", Degree("add", 4, 0))
          + cHalf},
         "D4:m7b5/2 G4:7sus4/2"},
    });

    const QString lPart = MeasuresXml({lTonic + cWhole});
    const tImported lTwice(ScoreXml({lPart, lPart}));
    EXPECT_THAT(lTwice.Importer.ParseErrorDetails(), Mentions("Multiple voices with Chords"));
    EXPECT_EQ(lTwice.Score.CountRealVoices(), 3);
}

TEST_F(ImportMusic, DirectionsBecomeDynamicsOfTheNextNote)
{
    tImported lImported = ImportMeasures({
        Direction("<dynamics><other-dynamics>più </other-dynamics></dynamics><dynamics><P/></dynamics>")
            + Direction(R"(<wedge type="crescendo"/>)") + cHalf + cHalf,
        Direction(R"(<wedge type="stop"/><dynamics><f/></dynamics>)", R"(<sound dynamics="120"/>)") + cHalf
            + Direction(R"(<words>Dim.</words><dashes type="start"/>)") + cHalf,
        Direction(R"(<dashes type="stop"/>)") + cWhole,
    });
    EXPECT_FALSE(lImported.Importer.GetContains(xicDynamics)) << "only chords are recorded";

    const tVoiceDynamicsList& lItems =
        *lImported.Score.GenericItemList().GetVoiceDynamicsList(&lImported.Score.Voice(0), false);
    ASSERT_EQ(lItems.Count(), 4);
    EXPECT_EQ(lItems.GetLastDynamicsMarking(0)->DOM, tDynamicsOtherMarking::domPiu);
    EXPECT_EQ(lItems.GetLastDynamicsWedge(0)->PointStop.NoteIndex, 2);
    EXPECT_EQ(lItems.GetLastDynamicsMarking(2)->SoundDynamics(), 120);
    EXPECT_EQ(std::pair(lItems.GetLastDynamicsLine(0)->Name, lItems.GetLastDynamicsLine(0)->Point.NoteIndex),
              std::pair(QString("dim."), 3));

    tImported lLoud = ImportMeasures({Direction("<dynamics><f/></dynamics>", R"(<sound dynamics="1e30"/>)") + cWhole});
    EXPECT_EQ(lLoud.Score.GenericItemList()
                  .GetVoiceDynamicsList(&lLoud.Score.Voice(0), false)
                  ->GetLastDynamicsMarking(0)
                  ->SoundDynamics(),
              1000);
}

// A file may give a loudness where it writes no marking, or end a hairpin that it never began. The test's rig fails
// it on any internal error that the import reports.
TEST_F(ImportMusic, DynamicsWithoutTheirPartnersAreNoFault)
{
    const QString lWedge = Direction(R"(<wedge type="crescendo"/>)");
    const QString lStop = Direction(R"(<wedge type="stop"/>)");
    const struct {
        const char* Name;
        QString Measure;
        int Items;
    } cCases[] = {
        {"a loudness after words", cHalf + Direction("<words>dolce</words>", R"(<sound dynamics="80"/>)") + cHalf, 1},
        {"a loudness with an unknown marking",
         Direction("<dynamics><other-dynamics>sempre p</other-dynamics></dynamics>", R"(<sound dynamics="54"/>)")
             + cWhole,
         0},
        {"a hairpin ended and never begun", cHalf + lStop + cHalf, 0},
        {"a hairpin ended twice", lWedge + cHalf + lStop + cHalf + lStop, 1},
        {"a hairpin ended where it begins", cHalf + lWedge + lStop + cHalf, 1},
        {"dashes ended and never begun", cHalf + Direction(R"(<dashes type="stop"/>)") + cHalf, 0},
    };
    for (const auto& lCase : cCases) {
        tImported lImported = ImportMeasures({lCase.Measure});
        EXPECT_EQ(lImported.Result, xiSuccess) << lCase.Name;
        const tVoiceDynamicsList* lItems =
            lImported.Score.GenericItemList().GetVoiceDynamicsList(&lImported.Score.Voice(0), false);
        EXPECT_EQ(lItems ? lItems->Count() : 0, lCase.Items) << lCase.Name;
    }

    // The loudness of the lower staff's first note, after a step back, is the marking's that stands at that time.
    tImported lLower = ImportMeasures({Direction("<dynamics><p/></dynamics>") + cWhole + MoveXml("backup", 48)
                                       + R"(<sound dynamics="40"/>)" + NoteXml("C3", "whole")});
    const tVoiceDynamicsList& lItems =
        *lLower.Score.GenericItemList().GetVoiceDynamicsList(&lLower.Score.Voice(0), false);
    ASSERT_EQ(lItems.Count(), 1);
    EXPECT_EQ(lItems.GetLastDynamicsMarking(0)->SoundDynamics(), 40);
}

// A direction at the end of one staff's bar, before the step back to the other staff, stands at the bar line.
TEST_F(ImportMusic, AWedgeThatEndsBeforeTheOtherStaffEndsAtTheBarLine)
{
    const auto lNote = [](const char* aPitch, const char* aType, int aDuration) {
        return NoteXml(aPitch, aType, OSFormat("<duration>%d</duration>", aDuration));
    };
    const QString lBass = MoveXml("backup", 48) + lNote("C3", "whole", 48);
    tImported lImported = ImportMeasures({
        lNote("C4", "half", 24) + Direction(R"(<wedge type="crescendo"/>)") + lNote("D4", "half", 24)
            + Direction(R"(<wedge type="stop"/>)") + lBass,
        lNote("E4", "whole", 48) + lBass,
        lNote("F4", "whole", 48) + lBass,
    });

    const tVoiceDynamicsWedge& lWedge = *lImported.Score.GenericItemList()
                                             .GetVoiceDynamicsList(&lImported.Score.Voice(0), false)
                                             ->GetLastDynamicsWedge(0);
    EXPECT_EQ(lWedge.Point.Position.BarNum(), 0);
    EXPECT_GT(lWedge.Point.Position.PositionInBar(), 0) << "from the second note";
    EXPECT_EQ(lWedge.PointStop.Position.BarNum(), 1) << "to the bar line, not back to the bass's first note";
    EXPECT_EQ(lWedge.PointStop.Position.PositionInBar(), 0);
    EXPECT_GT(lWedge.VelocityCoef, 0) << "it grows louder";
    // The bass goes with the voice made of one line; the loudness stays with the notes that it was written for.
    const tVoiceStaff& lVoice = lImported.Score.Voice(0);
    const auto lLoudness = [&](int aTone) {
        const auto lFound = std::ranges::find_if(lVoice, [=](const tNotePtr& aNote) { return aNote->Tone() == aTone; });
        return lFound == lVoice.end() ? -1 : (*lFound)->Accentuation();
    };
    EXPECT_EQ(lLoudness(62), lLoudness(60)) << "D4 starts the crescendo at the loudness before it";
    EXPECT_GT(lLoudness(64), lLoudness(62)) << "E4 ends it louder";
}

// A marking belongs to the note drawn where it stands, whatever notes the placing left out or the merging of voices
// took away before it.
TEST_F(ImportMusic, AMarkingBelongsToTheNoteDrawnAtItsPlace)
{
    using enum tDynamicsMarking;
    const QString lF = Direction("<dynamics><f/></dynamics>");
    const QString lP = Direction("<dynamics><p/></dynamics>");
    const auto lVoiced = [](const char* aPitch, const char* aType, int aDuration, int aVoice) {
        return NoteXml(aPitch, aType, OSFormat("<duration>%d</duration><voice>%d</voice>", aDuration, aVoice));
    };
    const auto lUpper = [&](const char* aPitch) { return lVoiced(aPitch, "quarter", 12, 1); };
    const auto lLower = [&](const char* aPitch) { return lVoiced(aPitch, "half", 24, 2); };
    const struct {
        const char* Name;
        int Divisions;
        QStringList Measures;
        /// Each marking with the tone and the place of its note.
        std::vector<std::tuple<tDynamicsMarking, int, int>> Markings;
    } cCases[] = {
        {"after a 35:16 32nd that rounds onto the one before it, and before the next",
         420,
         {InTuplet("C5", "eighth", 7, 4, 120).repeated(6) + InTuplet("D5", "32nd", 35, 16, 24).repeated(3) + lF
              + InTuplet("E5", "32nd", 35, 16, 24) + lP + InTuplet("E5", "32nd", 35, 16, 24) + Lasting("F5", 840),
          Lasting("G4", 1680)},
         {{dmF, 74, 3120}, {dmP, 76, 3240}}},
        {"on the second bar of two voices merged into one",
         12,
         {lUpper("E5") + lUpper("F5") + lUpper("G5") + lUpper("A5") + MoveXml("backup", 48) + lP + lLower("C4")
              + lLower("D4"),
          lF + lUpper("B5") + lUpper("A5") + lUpper("G5") + lUpper("F5") + MoveXml("backup", 48) + lLower("E4")
              + lLower("F4"),
          lVoiced("C5", "whole", 48, 1)},
         {{dmP, 76, 0}, {dmF, 83, 6720}}},
        {"after triplet eighths whose durations a program rounded up: on the next note, at its exact place",
         4,
         {Lasting("F4", 4) + InTuplet("G4", "eighth", 3, 2, 2).repeated(3) + lF + Lasting("B4", 2) + Lasting("C5", 4),
          cWhole},
         {{dmF, 71, 3360}}},
        {"before a note past the bar line, which is left out: on the next one that starts after its place",
         5,
         {NoteXml("C4", "half", "<dot/><duration>15</duration>") + NoteXml("D4", "quarter", "<duration>6</duration>")
              + lF + NoteXml("E4", "quarter", "<duration>5</duration>"),
          NoteXml("F4", "half", "<duration>10</duration>") + NoteXml("G4", "half", "<duration>10</duration>")},
         {{dmF, 67, 10080}}},
    };
    for (const auto& lCase : cCases) {
        tImported lImported(InDivisions(lCase.Divisions, {MeasuresXml(lCase.Measures)}));
        ASSERT_TRUE(IsAcceptance(lImported.Result)) << lImported.Importer.ParseErrorDetails().toStdString();
        tVoiceStaff& lVoice = lImported.Score.Voice(0);
        const tVoiceDynamicsList& lItems = *lImported.Score.GenericItemList().GetVoiceDynamicsList(&lVoice, false);
        std::vector<std::tuple<tDynamicsMarking, int, int>> lMarkings;
        for (int lIndex = 0; lIndex < lItems.Count(); ++lIndex) {
            const tDynamicsPoint& lPoint = lItems.Item(lIndex).Point;
            lMarkings.emplace_back(lPoint.Mark, lVoice[lPoint.NoteIndex].Tone(),
                                   lVoice.GetNoteAbsolutePosition(lPoint.NoteIndex));
        }
        EXPECT_EQ(lMarkings, lCase.Markings) << lCase.Name;
    }
}

TEST_F(ImportMusic, ANoteMayBringItsOwnLoudnessAndStem)
{
    const auto lNote = [](const char* aPercent) {
        return NoteXml("C5", "quarter", "<stem>Up</stem>")
            .replace("<note", OSFormat(R"(<note dynamics="%s")", aPercent));
    };
    const tImported lImported = ImportMeasures({lNote("100") + lNote("200") + lNote("50") + lNote("8")});
    const tVoiceStaff& lVoice = lImported.Score.Voice(0);
    EXPECT_THAT(EachNote(lVoice, &tNote::Accentuation), ElementsAre(90, 127, 45, 7));
    EXPECT_EQ(lVoice.StemDirectionSetting(), tStemDirectionSetting::sdIndividual);
    EXPECT_EQ(lVoice[0].StemDirection(), tStemDirection::sdUp);
}

} // namespace
} // namespace velkora::test
