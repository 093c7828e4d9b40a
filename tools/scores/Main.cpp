// velkora-scores DATABASE SOURCE... compiles the factory scores. Each tune goes through MusicXML and the importer, as
// a teacher's file would.

#include "MusicXmlWriter.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/musicxml/ScoreImport.h"
#include "music/keys/TonesNaming.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"
#include "score/lists/VoiceListEdit.h"

#include <QCoreApplication>

#include <iostream>

namespace velkora::scores {
namespace {

/// What MusicXML has no way to say.
void AddSwingAndRhythmLines(tLibScore& aScore, const tTune& aTune)
{
    // The swing holds for the whole score, while the clef and the clap sound go just to voices of
    // percussive pitch. VoiceListChanged comes last, when all of these edits are in place.
    tVoiceListStaff& lVoices = aScore.VoiceList();
    lVoices.SetSwingOptions(aTune.Swing, false);
    for (const tVoiceStaffPtr& lVoice : lVoices) {
        if (lVoice->IsPercussivePitch()) {
            lVoice->GetStave()->SetClefType(tClefType::ctPercussionLine);
            lVoice->SetMidiProfile(tVoiceMidiProfile::vmpClap);
        }
    }
    aScore.VoiceListChanged();
}

// Takes one tune through a scratch file and back: written as MusicXML, imported, completed with
// what the format lacks, then given its category and time. Each tune overwrites the same scratch
// file, so tunes have to be compiled one after another.
tLibScorePtr CompileTune(const tTune& aTune, const tScoreLibraryBase& aLibrary, const QString& aScratchFile)
{
    // Lessons name a score by its hash and this time, so it stays as it is for good.
    const tDateTime lPublished = EncodeDateTime(2024, 1, 1);

    if (!tSharedFiles::SaveAtomically(aScratchFile, ToMusicXml(aTune)))
        Raise("cannot write %s", aScratchFile);
    const tScoreImport lImport = ImportScore(aScratchFile, aLibrary);
    // Any result but xiSuccess ends the compilation, and the message names the tune.
    if (lImport.Result != xiSuccess)
        Raise("%s: %s", aTune.Title, lImport.Message());

    AddSwingAndRhythmLines(*lImport.Score, aTune);
    lImport.Score->SetCategory(aTune.Category);
    lImport.Score->Stamp(lPublished);
    return lImport.Score;
}

// The database is built in the scratch folder and copied to its place only when it is complete, so
// an unreadable tune or a failed write leaves an existing aDatabase as it was.
void CompileScores(const QString& aDatabase, const QStringList& aSources, const QString& aScratchFolder)
{
    tSQLiteScoreLib lLibrary(aScratchFolder + "/scores.db");
    lLibrary.SetDefaultAuthor("Velkora");
    tScoreList lScores;
    for (const QString& lSource : aSources)
        for (const tTune& lTune : ReadTunes(lSource))
            lScores.push_back(CompileTune(lTune, lLibrary, aScratchFolder + "/tune.xml"));

    // A smaller count than that of the list means that some score was not stored, which is a
    // failure too.
    const bool lWasWritten = lLibrary.Open() && lLibrary.WriteScores(lScores, false) == CountOf(lScores);
    // The library is closed before its file is copied, and also when writing failed.
    lLibrary.Close();
    if (!lWasWritten || !OSCopyFile(lLibrary.Path(), aDatabase))
        Raise("cannot write %s", aDatabase);
}

} // namespace
} // namespace velkora::scores

// The try block spans the whole function, so the locals are already destroyed, and the temporary
// folder with them, when the handler prints the message.
int main(int aArgumentCount, char* aArguments[])
try {
    const velkora::tSandbox lSandbox;
    const QCoreApplication lApplication(aArgumentCount, aArguments);
    const QStringList lArguments = QCoreApplication::arguments();
    // The first argument is the program's own name, so three are the least that hold a database
    // and one source.
    if (lArguments.size() < 3)
        velkora::Raise("usage: velkora-scores DATABASE SOURCE...");

    const velkora::tSandboxedFoundation lFoundation;
    velkora::gTonesNaming = std::make_unique<velkora::tTonesNaming>();
    velkora::scores::CompileScores(lArguments[1], lArguments.mid(2), lSandbox.HomeFolder());
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 1;
}
