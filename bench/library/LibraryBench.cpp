/*
 * Times three operations on a generated chorale: importing its MusicXML file, opening a database
 * of copies, and filtering those copies by title. tChoraleFile writes the file into a temporary
 * folder and makes gTonesNaming before anything is imported. FillLibrary imports the file once and
 * stores numbered copies of it. Open and Filter call it ahead of their loops, so the filling is
 * not measured.
 */
#include "foundation/core/Format.h"
#include "foundation/files/SharedFiles.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "library/musicxml/ScoreImport.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListEdit.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

constexpr int cChoraleParts = 4;

/// Three quarters and two eighths, the last of them tied over the bar line.
QString Measure(int aNumber, int aOctave)
{
    // Durations count in halves of a quarter, as the divisions below are 2: a quarter is 2 and an
    // eighth is 1. The notes of a bar add up to 2 + 2 + 2 + 1 + 1 = 8, which fills 4/4. The tie is
    // ready markup, or empty for none.
    const auto lNote = [&](QChar aStep, const char* aType, int aDuration, const char* aTie) {
        return OSFormat("<note><pitch><step>%s</step><octave>%d</octave></pitch><duration>%d</duration>%s"
                        "<voice>1</voice><type>%s</type><stem>up</stem></note>\n",
                        aStep, aOctave, aDuration, aTie, aType);
    };
    // Only bar 1 states the divisions, key and time; in MusicXML they stay in force for the bars
    // that follow.
    const char* lOpening = aNumber > 1 ? ""
                                       : "<attributes><divisions>2</divisions><key><fifths>0</fifths></key>"
                                         "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>";
    // The closing C of a bar starts a tie that the opening C of the next bar, in the same octave,
    // stops. Bar 1 has no bar before it and so stops none.
    return OSFormat(R"(<measure number="%d">%s)", aNumber, lOpening)
           + lNote('C', "quarter", 2, aNumber > 1 ? R"(<tie type="stop"/>)" : "") + lNote('E', "quarter", 2, "")
           + lNote('G', "quarter", 2, "") + lNote('D', "eighth", 1, "")
           + lNote('C', "eighth", 1, R"(<tie type="start"/>)") + "</measure>\n";
}

/// A four-part MusicXML file, and all else that importing it needs.
class tChoraleFile {
public:
    explicit tChoraleFile(std::int64_t aBars)
    {
        QString lPartList;
        QString lParts;
        for (int lPart = 0; lPart < cChoraleParts; ++lPart) {
            lPartList += OSFormat(R"(<score-part id="P%d"><part-name>Voice</part-name></score-part>)", lPart);
            lParts += OSFormat(R"(<part id="P%d">)", lPart);
            // Bars count from 1, because Measure writes the attributes for that number only. Each
            // part lies an octave below the one before: the first in octave 5, the fourth in
            // octave 2.
            for (int lBar = 1; lBar <= aBars; ++lBar)
                lParts += Measure(lBar, 5 - lPart);
            lParts += "</part>";
        }
        const QString lScore =
            OSFormat("<score-partwise><part-list>%s</part-list>%s</score-partwise>", lPartList, lParts);
        tSharedFiles::SaveAtomically(Path(), lScore.toUtf8());
        gTonesNaming = std::make_unique<tTonesNaming>();
    }

    QString Path() const { return fFolder.filePath("Chorale.xml"); }
    QString LibraryPath() const { return fFolder.filePath("Library.db"); }

private:
    // Removes the folder with the score and the database when it is destroyed, so a tChoraleFile
    // has to outlive the library that is opened in it.
    QTemporaryDir fFolder;
};

void FillLibrary(tSQLiteScoreLib& aLibrary, const tChoraleFile& aFile, std::int64_t aCount)
{
    const tLibScorePtr lChorale = ImportScore(aFile.Path(), aLibrary).Score;
    tScoreList lScores;
    // emplace_back returns the new list entry, so the title is set on the copy and the imported
    // score keeps its own.
    for (int lNumber = 0; lNumber < aCount; ++lNumber)
        lScores.emplace_back(tLibScore::CreateCopy(*lChorale))->SetTitle(OSFormat("Chorale %d", lNumber));
    aLibrary.Open();
    aLibrary.WriteScores(lScores, true);
}

constexpr int cBarsOfLibraryScores = 20;

void Import(benchmark::State& aState)
{
    const tChoraleFile lFile(aState.range());
    for (auto _ : aState) {
        // A new score for each iteration, so that an import never adds to the result of the one
        // before.
        tVoiceListEdit lScore;
        if (tMusicXMLImporter().ImportXmlFile(lFile.Path(), lScore) != xiSuccess)
            aState.SkipWithError("The file was not imported whole.");
    }
}

void Open(benchmark::State& aState)
{
    const tChoraleFile lFile(cBarsOfLibraryScores);
    tSQLiteScoreLib lLibrary(lFile.LibraryPath());
    FillLibrary(lLibrary, lFile, aState.range());
    // FillLibrary has opened the library already, so each pass opens it again. The comparison of
    // the count makes sure that a partial read is not taken for a fast one.
    for (auto _ : aState)
        if (!lLibrary.Open() || CountOf(lLibrary.Scores()) != aState.range())
            aState.SkipWithError("The library was not read whole.");
}

/// What the library window does for each key that is typed.
void Filter(benchmark::State& aState)
{
    const tChoraleFile lFile(cBarsOfLibraryScores);
    tSQLiteScoreLib lLibrary(lFile.LibraryPath());
    FillLibrary(lLibrary, lFile, aState.range());
    // All the titles begin with Chorale and differ in their number. The sorting is measured
    // together with the filter.
    for (auto _ : aState)
        lLibrary.GetFilteredScorelist({.Title = "chor"}).Sort();
}

// The argument is a number of bars here, but a number of scores for the two benchmarks below.
BENCHMARK(Import)->Name("library/import")->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Name("library/open")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter)->Name("library/filter")->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora
