/*
 * Imports a MusicXML file under a stopwatch and turns the voices of a score into JSON. ImportFile
 * fills one result with the outcome, the time and the details, and adds a score if the file was
 * accepted. VoicesToJson works on any voice list and leaves each voice to VoiceToJson.
 */
#include "Scores.h"

#include "Command.h"
#include "foundation/files/Files.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "library/scores/StreamScoreLib.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"

#include <QElapsedTimer>
#include <QJsonObject>

namespace velkora::probe {
namespace {

QJsonObject VoiceToJson(const tVoiceStaff& aVoice)
{
    QJsonArray lNotes;
    for (const tNotePtr& lNote : aVoice)
        lNotes.append(QJsonObject{
            {"tick", aVoice.GetNoteAbsolutePosition(*lNote)}, {"length", lNote->Length()}, {"tone", lNote->Tone()}});
    const bool lHasTitle = aVoice.VoiceTitleEnum() != tVoiceTitleEnum::vtNoTitle;
    return {{"title", lHasTitle ? aVoice.Title() : QString()},
            {"chords", IsChordVoice(aVoice) || IsHarmonyVoice(aVoice)},
            {"notes", lNotes}};
}

} // namespace

tTimedImport ImportFile(const QString& aFileName)
{
    constexpr double cNanosecondsPerMillisecond = 1e6;
    if (!OSFileExists(aFileName))
        throw tBadInput("cannot read " + aFileName);

    tTimedImport lImport;
    // From here on a failure becomes a rejected result instead of an exception, so a caller can
    // report a broken file like any other refusal.
    try {
        tMusicXMLImporter lImporter;
        tVoiceListEdit lVoiceList;
        QElapsedTimer lTimer;
        lTimer.start();
        lImport.Result = lImporter.ImportXmlFile(aFileName, lVoiceList);
        lImport.Milliseconds = static_cast<double>(lTimer.nsecsElapsed()) / cNanosecondsPerMillisecond;
        lImport.Details = lImporter.ParseErrorDetails();
        // The time has been taken by now, so building the score does not count. For a refused file
        // Score stays empty.
        if (IsAcceptance(lImport.Result))
            lImport.Score = CreateImportedScore(lImporter, lVoiceList, tStreamScoreLib());
    } catch (const std::exception& aError) {
        // This also replaces an acceptance, when it was CreateImportedScore that threw.
        lImport.Result = xiRejectInvalidXML;
        lImport.Details = ExceptionMessage(aError);
    }
    return lImport;
}

QJsonArray VoicesToJson(const tVoiceListStaff& aScore)
{
    QJsonArray lVoices;
    for (const tVoiceStaffPtr& lVoice : aScore)
        lVoices.append(VoiceToJson(*lVoice));
    return lVoices;
}

} // namespace velkora::probe
