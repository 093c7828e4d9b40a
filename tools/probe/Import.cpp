// Imports a MusicXML file, and prints the verdict and the voices as the library would store them.

#include "Command.h"
#include "Scores.h"
#include "library/scores/LibScore.h"
#include "score/lists/VoiceListEdit.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>

namespace velkora::probe {
namespace {

void RunImport(const QStringList& aArguments)
{
    const tTimedImport lImport = ImportFile(aArguments.front());
    const QJsonObject lAnswer{{"result", "xi" + cMusicXMLImportResultNames.Name(lImport.Result)},
                              {"details", lImport.Details},
                              {"ms", lImport.Milliseconds},
                              {"voices", lImport.Score ? VoicesToJson(lImport.Score->VoiceList()) : QJsonArray()}};
    std::cout << QJsonDocument(lAnswer).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

const bool cRegistered = Register({"import", "FILE", RunImport});

} // namespace
} // namespace velkora::probe
