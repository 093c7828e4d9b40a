#pragma once

#include "library/musicxml/MusicXMLImporter.h"
#include "support/library/TestLibrary.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {

// MusicXML in few words. A quarter note has 12 divisions.

/// `aPitch` is "C4", "F#4", "Bb3", or "r" for a rest.
QString NoteXml(const QString& aPitch, const QString& aType, const QString& aMore = {});
QString TimeXml(int aBeats, int aBeatType);
/// A `backup` or a `forward`.
QString MoveXml(const QString& aElement, int aDuration);
/// The content of a `part`: its measures, numbered from 1, the first of them in 4/4 unless it has another metre.
QString MeasuresXml(const QStringList& aMeasures);
/// A whole document, from the contents of its parts.
QString ScoreXml(const QStringList& aParts, const QString& aScorePartMore = {});

/// A document, imported.
struct tImported {
    /// Also checks that every part keeps its notes where the file puts them, and its bars whole.
    explicit tImported(const QString& aDocument);
    /// With an importer that may map and transpose instruments, so that the tones are not the file's.
    tImported(const QString& aDocument, tMusicXMLImporter aImporter);

    /// One voice as it is after a trip through the score stream.
    QString StoredVoice(int aRealVoice = 0);

    tMusicXMLImporter Importer;
    tVoiceListEdit Score;
    tMusicXMLImportResult Result;
};

inline tImported ImportMeasures(const QStringList& aMeasures)
{
    return tImported(ScoreXml({MeasuresXml(aMeasures)}));
}

MATCHER_P(Mentions, aPart, "")
{
    return arg.contains(aPart);
}

} // namespace velkora::test
