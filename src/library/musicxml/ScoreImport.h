#pragma once

#include "library/musicxml/ImportResult.h"
#include "library/scores/ScoreTypes.h"

namespace velkora {

class tMusicXMLImporter;
class tScoreLibraryBase;
class tVoiceListStaff;

struct tScoreImport {
    tMusicXMLImportResult Result = xiNotSet;
    QString Details;
    /// With its title, composer, tempo and chords flag, but not yet written. Null after a rejection.
    tLibScorePtr Score;

    /// What to tell the user, unless the result is `xiSuccess`.
    QString Message() const { return cMusicXMLImportResultTexts.Name(Result) + '\n' + Details; }
};

/// Makes a new score for the library from a MusicXML file. It never throws: what fails is invalid MusicXML.
tScoreImport ImportScore(const QString& aFileName, const tScoreLibraryBase& aLibrary);

/// The second half of that, for a caller that has run the importer itself and got an acceptance.
tLibScorePtr CreateImportedScore(const tMusicXMLImporter& aImporter, tVoiceListStaff& aVoiceList,
                                 const tScoreLibraryBase& aLibrary);

} // namespace velkora
