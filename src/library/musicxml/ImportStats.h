#pragma once

#include "library/musicxml/ImportResult.h"

#include <QStringList>

#include <vector>

namespace velkora {

/// A summary of an imported file, for lists and logs.
struct tMusicXMLImporterStats {
    /// All of it in one line.
    QString PrintStr() const;

    QString MusicXmlVersion;
    QString Title;
    QString Composer;
    QString Lyricist;
    QString Tempo;
    int PartCount = 0;
    int BarCount = 0;
    tMusicXMLImporterContents Contains;
    QStringList PartList;
    QStringList ClefList;
    QStringList TimeSignatureList;
    QStringList KeySignatureList;
    QStringList TempoList;
    tMusicXMLImportResult ImportResult = xiNotSet;
    std::vector<tMusicXMLImportProblem> Problems;
    QString ImportDetails;
};

} // namespace velkora
