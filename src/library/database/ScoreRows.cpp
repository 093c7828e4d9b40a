/*
 * Translates between rows of `Songs` and score objects. Reading takes the header columns by
 * position, drops rows that fail the validity condition, and fetches the music of each remaining
 * row through a blob handle of its own. Writing binds by name, with parameters made from
 * `schema::cScoreColumns`, so that list and the binding functions must change together. The
 * functions keep no state and work on the connection they are given.
 */
#include "library/database/ScoreRows.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "library/database/RestrictedDatabase.h"
#include "library/database/Schema.h"
#include "music/metre/TimeSignatureFile.h"

namespace velkora {
namespace {

/// The column may not be null, so a score without music stores one zero.
QByteArray BlobOfEmptyScore()
{
    return QByteArray(1, '\0');
}

// The order must be that of `tSelected`. VoiceList is absent because `ReadBlob` fetches it.
constexpr char cSelectedColumns[] =
    "rowid, ModTime, Author, Composer, Title, Category, KeySignature, ScaleMode, Tempo, "
    "TimeSignature, Chords, PlayInSwing, BlobHash, VoiceCount, BarCount";

enum tSelected : int {
    colRow,
    colModTime,
    colAuthor,
    colComposer,
    colTitle,
    colCategory,
    colKeySignature,
    colScaleMode,
    colTempo,
    colTimeSignature,
    colChords,
    colPlayInSwing,
    colBlobHash,
    colVoiceCount,
    colBarCount,
    // Not a column of the table: `ReadScoreRows` appends the validity condition after the fifteen
    // selected columns, so its result is at index 15.
    colIsValid
};

// Call this only for a row that passed the validity condition, since the scale mode and time
// signature are cast without a further test. The hash is stored signed and turned back here: -1
// becomes 4294967295.
tScoreHeader ReadHeader(const tSQLite3Statement& aRow)
{
    return {.Title = aRow.ColumnText(colTitle),
            .Composer = aRow.ColumnText(colComposer),
            .Creator = aRow.ColumnText(colAuthor),
            .Category = aRow.ColumnText(colCategory),
            .Key = aRow.ColumnInt(colKeySignature),
            .ScaleMode = static_cast<tScaleMode>(aRow.ColumnInt(colScaleMode)),
            .Tempo = aRow.ColumnInt(colTempo),
            .TimeSignature = TimeSignatureFromV6(static_cast<tTimeSignatureFileV6>(aRow.ColumnInt(colTimeSignature))),
            .BarCount = aRow.ColumnInt(colBarCount),
            .VoiceCount = aRow.ColumnInt(colVoiceCount),
            .Chords = aRow.ColumnInt(colChords) != 0,
            .PlayInSwing = static_cast<tSwingPlayV5file>(aRow.ColumnInt(colPlayInSwing)),
            .TimeStamp = aRow.ColumnDouble(colModTime),
            .RowId = aRow.ColumnInt64(colRow),
            .BlobHash = static_cast<std::uint32_t>(aRow.ColumnInt(colBlobHash))};
}

QByteArray ReadBlob(tSQLite3DatabaseRestrictedWrapper& aDatabase, std::int64_t aRowId)
{
    const tSQLite3BlobHandler lHandler = aDatabase.BlobOpen("Songs", "VoiceList", aRowId, false);
    const QByteArray lBlob = lHandler.Read(lHandler.Bytes());
    // Undoes the placeholder that `BindBlob` stores, so a score without music comes back with an
    // empty blob.
    return lBlob == BlobOfEmptyScore() ? QByteArray() : lBlob;
}

/// "@ModTime, @Author": each column's parameter bears its name.
QString ParametersOf(const QString& aColumns)
{
    return '@' + QString(aColumns).replace(", ", ", @");
}

// Binds all but VoiceList and BlobHash, which an update may leave out. The author is passed
// separately, because a new row gets the library's default author while an update keeps the
// score's own. SQLite treats a parameter that is never bound as null, so a new column needs a line
// here.
void BindHeader(tSQLite3Statement& aStatement, const tLibScore& aScore, const QString& aAuthor)
{
    aStatement.BindDouble("@ModTime", aScore.TimeStamp());
    aStatement.BindText("@Author", aAuthor);
    aStatement.BindText("@Composer", aScore.Composer());
    aStatement.BindText("@Title", aScore.Title());
    aStatement.BindText("@Category", aScore.Category());
    aStatement.BindInt("@KeySignature", aScore.Key());
    aStatement.BindInt("@ScaleMode", Ordinal(aScore.ScaleMode()));
    aStatement.BindInt("@Tempo", aScore.Tempo());
    aStatement.BindInt("@TimeSignature", Ordinal(TimeSignatureToV6(aScore.TimeSignature())));
    aStatement.BindInt("@BarCount", aScore.BarCount());
    aStatement.BindInt("@VoiceCount", aScore.VoiceCount());
    aStatement.BindInt("@EditVoiceIndex", aScore.EditVoiceIndex());
    aStatement.BindInt("@Chords", aScore.Chords());
    aStatement.BindInt("@PlayInSwing", aScore.PlayInSwing());
}

void BindBlob(tSQLite3Statement& aStatement, const tLibScore& aScore)
{
    aStatement.BindBlob("@VoiceList", aScore.Blob().isEmpty() ? BlobOfEmptyScore() : aScore.Blob());
    // Signed, as in every existing file: imports compare the stored numbers.
    aStatement.BindInt("@BlobHash", static_cast<std::int32_t>(aScore.BlobHash()));
}

} // namespace

tScoreList ReadScoreRows(tSQLite3DatabaseRestrictedWrapper& aDatabase, std::int64_t aFromRow)
{
    tSQLite3Statement lRow = aDatabase.Prepare(
        OSFormat("SELECT %s, %s FROM 'Songs' WHERE rowid >= @fromrow", cSelectedColumns, schema::ValidRowCondition()));
    lRow.BindInt64("@fromrow", aFromRow);

    tScoreList lScores;
    while (lRow.NextRow()) {
        const std::int64_t lRowId = lRow.ColumnInt64(colRow);
        // Tested before the header and blob are read. An invalid row is skipped and reading goes
        // on with the next.
        if (Check(lRow.ColumnInt(colIsValid), "_WARNINTERNAL_tSQLiteScoreLib.ReadScoreRange: row %d is invalid",
                  lRowId))
            lScores.push_back(std::make_shared<tLibScore>(ReadHeader(lRow), ReadBlob(aDatabase, lRowId)));
    }
    return lScores;
}

std::int64_t InsertScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, const tLibScore& aScore,
                            const QString& aAuthor)
{
    // `Row` is not named, so SQLite assigns the number. The score itself is left unchanged; the
    // caller records the number returned.
    tSQLite3Statement lInsert = aDatabase.Prepare(
        OSFormat("INSERT INTO Songs (%s) VALUES (%s)", schema::cScoreColumns, ParametersOf(schema::cScoreColumns)));
    BindHeader(lInsert, aScore, aAuthor);
    BindBlob(lInsert, aScore);
    // The number belongs to this row only if the insert succeeded, so it is not asked for
    // otherwise.
    return lInsert.Step() == cSQLiteDone ? aDatabase.LastInsertRowID() : cNoRow;
}

// An empty blob means that the score brings no music along, not that the music is to be erased:
// the stored VoiceList and BlobHash then stay as they are.
bool UpdateScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, const tLibScore& aScore)
{
    const bool lHasBlob = !aScore.Blob().isEmpty();
    QString lColumns = schema::cScoreColumns;
    // The parameters are made from the shortened list too, so both sides of the assignment keep
    // equal length. Removing ", VoiceList" with its leading comma works only while that column is
    // not first in the list.
    if (!lHasBlob)
        lColumns.remove(", VoiceList").remove(", BlobHash");

    tSQLite3Statement lUpdate = aDatabase.Prepare(
        OSFormat("UPDATE Songs SET (%s) = (%s) WHERE rowid=@rowid", lColumns, ParametersOf(lColumns)));
    lUpdate.BindInt64("@rowid", aScore.RowId());
    BindHeader(lUpdate, aScore, aScore.Creator());
    if (lHasBlob)
        BindBlob(lUpdate, aScore);
    // Tells that the statement ran to its end, which it also does when no row has that number.
    return lUpdate.Step() == cSQLiteDone;
}

bool DeleteScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, std::int64_t aRowId)
{
    tSQLite3Statement lDelete = aDatabase.Prepare("DELETE FROM Songs WHERE rowid=@rowid");
    lDelete.BindInt64("@rowid", aRowId);
    // As with the update, a row number that matches nothing still counts as success.
    return lDelete.Step() == cSQLiteDone;
}

} // namespace velkora
