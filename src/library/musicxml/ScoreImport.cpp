/*
 * Runs the importer on a file and, if the result is an acceptance, builds a library score from the
 * voices and properties it read.
 */
#include "library/musicxml/ScoreImport.h"

#include "library/musicxml/MusicXMLImporter.h"
#include "library/scores/ScoreLibraryBase.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

// The try block spans the whole function, so an exception while the score is being created also
// becomes a rejection, with its message as the details.
tScoreImport ImportScore(const QString& aFileName, const tScoreLibraryBase& aLibrary)
try {
    tMusicXMLImporter lImporter;
    tVoiceListEdit lVoiceList;
    const tMusicXMLImportResult lResult = lImporter.ImportXmlFile(aFileName, lVoiceList);
    return {lResult, lImporter.ParseErrorDetails(),
            IsAcceptance(lResult) ? CreateImportedScore(lImporter, lVoiceList, aLibrary) : nullptr};
} catch (const std::exception& aError) {
    return {xiRejectInvalidXML, ExceptionMessage(aError), nullptr};
}

tLibScorePtr CreateImportedScore(const tMusicXMLImporter& aImporter, tVoiceListStaff& aVoiceList,
                                 const tScoreLibraryBase& aLibrary)
{
    // The voices come from the list that the import filled, the other properties from the
    // importer, which must therefore have run first.
    tLibScorePtr lScore = aLibrary.CreateNewScore();
    lScore->AssignVoiceList(aVoiceList);
    lScore->SetTitle(aImporter.Title());
    lScore->SetComposer(aImporter.Composer());
    lScore->SetTempo(aImporter.TempoBPM());
    lScore->SetChords(aImporter.GetContains(xicChords));
    return lScore;
}

} // namespace velkora
