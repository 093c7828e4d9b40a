/*
 * Makes the material of library tests: MusicXML from a compact notation, and library scores from
 * voices given as text. MakeScore writes the voices into a scratch tTestScore, hands that to a new
 * library score, and then sets the title, the chord flag and the time stamp.
 */
#include "support/library/TestLibrary.h"

#include "foundation/files/Paths.h"
#include "foundation/time/Clock.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "support/score/TestScore.h"

namespace velkora::test {

QByteArray MusicXML(const QString& aTitle, const QString& aComposer, const QString& aBars, const char* aRoot)
{
    QString lMeasures;
    int lNumber = 1;
    // Bars are not filled up or checked against the metre: "C4 D4|E4" gives measure 1 two notes
    // and measure 2 one.
    for (const QString& lBar : aBars.split('|')) {
        lMeasures += QString("<measure number=\"%1\">").arg(lNumber);
        // Only measure 1 carries the attributes. One division to the quarter is what makes a
        // duration of 1 a quarter.
        if (lNumber++ == 1)
            lMeasures += "<attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
                         "<time><beats>4</beats><beat-type>4</beat-type></time>"
                         "<clef><sign>G</sign><line>2</line></clef></attributes>";
        // The first character is the step and the rest the octave, so this notation has no place
        // for accidentals.
        for (const QString& lNote : lBar.split(' ', Qt::SkipEmptyParts))
            lMeasures += QString("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                                 "<type>quarter</type></note>")
                             .arg(lNote.left(1), lNote.mid(1));
        lMeasures += "</measure>";
    }
    // Title and composer go in as they are and must be valid XML text. One call of arg fills all
    // four places, so a "%1" in a title is left alone.
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 version=\"3.1\"><work><work-title>%2</work-title>"
                   "</work><identification><creator type=\"composer\">%3</creator></identification>"
                   "<part-list><score-part id=\"P1\"><part-name>Melody</part-name></score-part></part-list>"
                   "<part id=\"P1\">%4</part></%1>")
        .arg(aRoot, aTitle, aComposer, lMeasures)
        .toUtf8();
}

tLibScorePtr MakeScore(const QString& aTitle, const QStringList& aVoices)
{
    tTestScore lVoices;
    tSystem& lStaves = lVoices.SheetParams().Staves();
    // An empty list gives an empty text here, so front() is reached only when there is a voice.
    const bool lHasChords = aVoices.value(0).contains(':');
    if (lHasChords)
        lVoices.Write<tVoiceChordLeadSheet>(aVoices.front());
    // The scratch score begins with one stave. After a chord voice, two more voices take stave 0
    // and an added stave 1.
    for (int lStave = 0; const QString& lText : aVoices.mid(lHasChords ? 1 : 0)) {
        if (!lStaves.HasIndex(lStave))
            lStaves.AddStave(tClefType::ctG);
        lVoices.Write(lText).SetStaffDestStave(lStave++);
    }

    tLibScorePtr lScore = tLibScore::CreateNew("Teacher");
    lScore->AssignVoiceList(lVoices);
    lScore->SetTitle(aTitle);
    lScore->SetChords(lHasChords);
    lScore->Stamp(Now());
    return lScore;
}

QStringList Titles(const tScoreList& aScores)
{
    QStringList lTitles;
    for (const tLibScorePtr& lScore : aScores)
        lTitles += lScore->Title();
    return lTitles;
}

QString FactoryDatabasePath()
{
    return gPath.GetResourcesFolder() + "SongDatabase/songdatabase.db";
}

QString tLibraryTest::PathOf(const QString& aFileName)
{
    return gPath.GetDataFolder() + aFileName;
}

} // namespace velkora::test
