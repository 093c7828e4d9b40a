/*
 * Builds small MusicXML documents from strings and imports them for the tests. The helpers nest:
 * notes go into measures, measures into a part, parts into a document. An import writes that
 * document to a file, runs the importer on it and, with the default importer, checks an accepted
 * score against the document.
 */
#include "Documents.h"

#include "foundation/core/Format.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/library/Onsets.h"

namespace velkora::test {

QString NoteXml(const QString& aPitch, const QString& aType, const QString& aMore)
{
    // The alteration is the number of sharps less that of flats: "F#4" gives 1 and "Bb3" gives -1,
    // as the capital B is not counted. The octave is the last character, so it has one digit.
    const QString lSound = aPitch == "r"
                               ? "<rest/>"
                               : OSFormat("<pitch><step>%s</step><alter>%d</alter><octave>%s</octave></pitch>",
                                          aPitch[0], aPitch.count('#') - aPitch.count('b'), aPitch.back());
    return "<note>" + aMore + lSound + (aType.isEmpty() ? "" : "<type>" + aType + "</type>") + "</note>";
}

QString TimeXml(int aBeats, int aBeatType)
{
    return OSFormat("<attributes><time><beats>%d</beats><beat-type>%d</beat-type></time></attributes>", aBeats,
                    aBeatType);
}

QString MoveXml(const QString& aElement, int aDuration)
{
    return OSFormat("<%0:s><duration>%1:d</duration></%0:s>", aElement, aDuration);
}

QString MeasuresXml(const QStringList& aMeasures)
{
    // The first measure alone carries the divisions and, where it names no metre itself, 4/4. With
    // 12 divisions a quarter lasts 12, an eighth 6 and a triplet eighth 4.
    const QString lOpening = "<attributes><divisions>12</divisions></attributes>"
                             + (aMeasures.front().contains("<time>") ? QString() : TimeXml(4, 4));
    QString lXml;
    for (int lBar = 0; lBar < aMeasures.size(); ++lBar)
        lXml +=
            OSFormat(R"(<measure number="%d">%s%s</measure>)", lBar + 1, lBar == 0 ? lOpening : "", aMeasures[lBar]);
    return lXml;
}

QString ScoreXml(const QStringList& aParts, const QString& aScorePartMore)
{
    QString lList;
    QString lParts;
    for (int lNumber = 1; lNumber <= aParts.size(); ++lNumber) {
        lList +=
            OSFormat(R"(<score-part id="P%d"><part-name>Part</part-name>%s</score-part>)", lNumber, aScorePartMore);
        lParts += OSFormat(R"(<part id="P%d">%s</part>)", lNumber, aParts[lNumber - 1]);
    }
    return "<score-partwise><part-list>" + lList + "</part-list>" + lParts + "</score-partwise>";
}

tImported::tImported(const QString& aDocument)
    : tImported(aDocument, tMusicXMLImporter())
{
    // A rejected document skips the checks, so a test that relies on them must also assert that
    // the result is an acceptance.
    if (!IsAcceptance(Result))
        return;
    ExpectEveryPartOnItsBeats(aDocument.toUtf8(), Score, "the document");
    for (const QString& lBroken : musicxml::BrokenBarRules(Importer.PartBars()))
        ADD_FAILURE() << "the document: " << lBroken.toStdString();
}

tImported::tImported(const QString& aDocument, tMusicXMLImporter aImporter)
    : Importer(std::move(aImporter))
{
    // Each import overwrites the same file, whose name gives an untitled score the title
    // "Untitled".
    const QString lPath = gPath.GetDataFolder() + "Untitled.xml";
    WriteFile(lPath, aDocument.toUtf8());
    Result = Importer.ImportXmlFile(lPath, Score);
}

QString tImported::StoredVoice(int aRealVoice)
{
    // Returning the importer's reason as text makes a comparison with expected notes fail with
    // that reason in view.
    if (!IsAcceptance(Result))
        return "rejected: " + Importer.ParseErrorDetails();
    const tLoadedScore lStored(ScoreBytes(Score));
    return VoiceText(*At(lStored.RealVoices(), aRealVoice));
}

} // namespace velkora::test
