// Imports a MusicXML file, and prints the verdict and every rule that one of its parts breaks of those that
// each import keeps, whatever the file holds: its notes follow one another from the first bar line, none passes a bar
// line, and it reaches its last one.

#include "Command.h"
#include "foundation/files/Files.h"
#include "library/musicxml/MusicXMLImporter.h"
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
        try {
            const tMusicXMLImportResult lResult = lImporter.ImportXmlFile(lFile, lScore);
            lVerdict = "xi" + cMusicXMLImportResultNames.Name(lResult);
            lBroken = musicxml::BrokenBarRules(lImporter.PartBars());
        } catch (const std::exception& aError) {
            lVerdict = "xiRejectInvalidXML";
        }
        std::cout << lFile.toStdString() << ": " << lVerdict.toStdString() << ", " << lBroken.size() << " broken\n";
        for (const QString& lRule : lBroken)
            std::cout << "  " << lRule.toStdString() << '\n';
    }
}

const bool cRegistered = Register({"bars", "FILE", RunBars});

} // namespace
} // namespace velkora::probe
