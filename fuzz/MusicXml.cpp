// A MusicXML file that a teacher imports into the library, plain or as an archive.

#include "Rig.h"
#include "World.h"

#include "foundation/core/Exception.h"
#include "foundation/files/ZipReader.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "library/musicxml/ScoreFile.h"
#include "library/musicxml/ScoreImport.h"
#include "library/scores/StreamScoreLib.h"
#include "onsets/Onsets.h"
#include "score/lists/VoiceListEdit.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    WriteSeed(aFolder, "Small.xml", cSmallScore);
    // The lead sheet of the library's tests, plain and as an archive.
    for (const QString lName : {"LeadSheet.xml", "LeadSheet.mxl"}) {
        QFile lFile(QStringLiteral(VELKORA_SOURCE_DIR "/tests/library/fixtures/") + lName);
        if (!lFile.open(QIODevice::ReadOnly))
            std::abort();
        WriteSeed(aFolder, lName, lFile.readAll());
    }
}

/// Every note of the file is kept with its tone, at its place, and sounds about as long as the file's, but for what
/// the report says that the import leaves out or cuts in its measure; every marking stands on the note drawn at its
/// place. As the library imports it, without mapping or transposing instruments, which change the tones.
void CheckNotes(const QString& aPath)
{
    tMusicXMLImporter lImporter;
    tVoiceListEdit lScore;
    if (!IsAcceptance(lImporter.ImportXmlFile(aPath, lScore)))
        return;
    for (const onsets::tPartOnsets& lPart : onsets::MeasureOnsets(musicxml::ReadScoreFile(aPath), lScore)) {
        if (const QStringList lFaults = onsets::UnreportedFaults(lPart, lImporter.WrittenRemarks());
            !lFaults.isEmpty()) {
            std::fprintf(stderr, "A note out of place: %s\n", qPrintable(lFaults.join("\n")));
            std::abort();
        }
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareTones();
    const QByteArray lBytes = fuzz::Bytes(aData, aSize);
    // As the file dialog hands it over: an archive by its extension.
    const QString lPath = fuzz::WriteScratchFile(lBytes.startsWith("PK") ? "Score.mxl" : "Score.xml", lBytes);
    tMusicXMLImporter lImporter;
    lImporter.SetEnableInstrumentMapping(true);
    lImporter.SetEnableInstrumentTransposing(true);
    tVoiceListEdit lScore;
    try {
        const tMusicXMLImportResult lResult = lImporter.ImportXmlFile(lPath, lScore);
        // However the file's texts are shortened, the report is whole characters.
        if (!lImporter.ParseErrorDetails().isValidUtf16()) {
            std::fprintf(stderr, "A character cut in the report: %s\n", qPrintable(lImporter.ParseErrorDetails()));
            std::abort();
        }
        if (IsAcceptance(lResult)) {
            // Whatever the file holds, every bar of every part closes at its bar line.
            if (const QStringList lBroken = musicxml::BrokenBarRules(lImporter.PartBars()); !lBroken.isEmpty()) {
                std::fprintf(stderr, "A broken bar: %s\n", qPrintable(lBroken.join("\n")));
                std::abort();
            }
            fuzz::CheckNotes(lPath);
            const tStreamScoreLib lLibrary;
            CreateImportedScore(lImporter, lScore, lLibrary);
        }
    } catch (const tException&) {
        // An archive that cannot be read, or a file too large to read, which the import reports as invalid.
    }
    return velkora::fuzz::Finish();
}
