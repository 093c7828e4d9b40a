// Imports a MusicXML file, and prints the verdict and every rule that one of its parts breaks of those that
// each import keeps, whatever the file holds: its notes follow one another from the first bar line, none passes a bar
// line, and it reaches its last one. Then how many of each part's notes stand where the file puts them, and each note
// that does not or that is lost, as the document read apart from the importer has them.

#include "Command.h"
#include "foundation/files/Files.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "library/musicxml/ScoreFile.h"
#include "onsets/Onsets.h"
#include "score/lists/VoiceListEdit.h"

#include <iostream>

namespace velkora::probe {
namespace {

void RunBars(const QStringList& aArguments)
{
    for (const QString& lFile : aArguments.mid(0, 1)) {
        if (!OSFileExists(lFile))
            throw tBadInput("cannot read " + lFile);
        tMusicXMLImporter lImporter;
        tVoiceListEdit lScore;
        QString lVerdict;
        QStringList lBroken;
        std::vector<onsets::tPartOnsets> lParts;
        try {
            const tMusicXMLImportResult lResult = lImporter.ImportXmlFile(lFile, lScore);
            lVerdict = "xi" + cMusicXMLImportResultNames.Name(lResult);
            lBroken = musicxml::BrokenBarRules(lImporter.PartBars());
            if (IsAcceptance(lResult))
                lParts = onsets::MeasureOnsets(musicxml::ReadScoreFile(lFile), lScore);
        } catch (const std::exception& aError) {
            lVerdict = "xiRejectInvalidXML";
        }
        std::cout << lFile.toStdString() << ": " << lVerdict.toStdString() << ", " << lBroken.size() << " broken\n";
        for (const QString& lRule : lBroken)
            std::cout << "  " << lRule.toStdString() << '\n';
        for (const onsets::tPartOnsets& lPart : lParts) {
            std::cout << "  " << lPart.Id.toStdString() << ": " << lPart.InPlace << " of " << lPart.Notes
                      << " notes in place, " << lPart.Faults.size() << " faults\n";
            for (const QString& lFault : lPart.Faults)
                std::cout << "    " << lFault.toStdString() << '\n';
        }
    }
}

const bool cRegistered = Register({"bars", "FILE", RunBars});

} // namespace
} // namespace velkora::probe
