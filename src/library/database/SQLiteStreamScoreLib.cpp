/*
 * Moves a whole library in and out of a course stream by way of a temporary database file. Loading
 * writes the bytes to that file and opens it to fill the list; saving copies the file as it is on
 * disk, so changes to the list must have been written to it before.
 */
#include "library/database/SQLiteStreamScoreLib.h"

#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"

#include <QFile>

namespace velkora {

// The id is padded to sixteen hexadecimal digits: 16 gives "0000000000000010".
tSQLiteStreamScoreLib::tSQLiteStreamScoreLib(std::uint64_t aID)
    : tSQLiteScoreLib(gPath.GetTempCourseLibraryFile(OSFormat("%.16x", aID)))
{
}

tSQLiteStreamScoreLib::~tSQLiteStreamScoreLib()
{
    // Closing must come first, since Windows does not delete a file that is open.
    Close();
    if (!RemoveFile())
        OSShowMessage(omtAlertInternal, "tSQLiteStreamScoreLib.Destroy: Could not delete temp file: " + Path());
    QFile::remove(LockFileName());
}

bool tSQLiteStreamScoreLib::RemoveFile() const
{
    return !QFile::exists(Path()) || QFile::remove(Path());
}

int tSQLiteStreamScoreLib::WriteScoreListToSQL()
{
    Close(true);
    if (!RemoveFile() || !Open(true))
        return 0;
    // The new file has no rows, so a score with an old row number would be sent to UPDATE and
    // match nothing.
    for (const tLibScorePtr& lScore : Scores())
        lScore->SetRowId(cNoRow);
    return WriteScores(Scores(), false);
}

bool tSQLiteStreamScoreLib::LoadFromStream(tStream& aStream, std::uint32_t aSize)
{
    Close();
    QByteArray lContents;
    if (!OSStreamReadBytes(aStream, aSize, lContents))
        return false;

    // Stays false when the guarded work throws.
    bool lWasRead = false;
    Guarded(omtExceptionInternal, "tSQLiteStreamScoreLib.LoadFromStream", [&] {
        QFile lFile(Path());
        if (!lFile.open(QIODevice::WriteOnly) || lFile.write(lContents) != lContents.size() || !lFile.flush())
            throw ESongDatabaseIOError(lFile.errorString());
        // The file must be complete on disk before SQLite opens it.
        lFile.close();
        lWasRead = Open();
    });
    Close(true);
    return lWasRead;
}

int tSQLiteStreamScoreLib::SaveToStream(tStream& aStream, tVoiceListVersion)
{
    Close(true);
    const std::optional<QByteArray> lContents = tSharedFiles::ReadAll(Path());
    if (!lContents)
        return 0;
    return OSStreamWriteChunk(aStream, cScoreDatabaseChunkID, [&] { OSStreamWriteBytes(aStream, *lContents); });
}

} // namespace velkora
