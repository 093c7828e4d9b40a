/*
 * Keeps the in-memory score list and the rows of an SQLite file in step. Opening takes the lock
 * file first, then opens the database, checks its version and schema, and merges the valid rows
 * into the list; a failure on the way closes everything again. Writing and removing change the row
 * before the list, so the list follows what the file accepted. The connection's read-only flag
 * also decides which kind of lock is taken.
 */
#include "library/database/SQLiteScoreLib.h"

#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/FileLock.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "library/TextIds.h"
#include "library/database/RestrictedDatabase.h"
#include "library/database/Schema.h"
#include "library/database/ScoreRows.h"

#include <QFile>
#include <QScopeGuard>

#include <unordered_map>

namespace velkora {
namespace {

constexpr char cUnnamed[] = "-";

// The table's DEFAULT '-' cannot do this, because both INSERT and UPDATE name the two columns and
// would store the empty text.
void NameWhatIsUnnamed(tLibScore& aScore)
{
    if (aScore.Composer().isEmpty())
        aScore.SetComposer(cUnnamed);
    if (aScore.Category().isEmpty())
        aScore.SetCategory(cUnnamed);
}

} // namespace

tSQLiteScoreLib::tSQLiteScoreLib(const QString& aPath)
    : fPath(aPath)
    , fSQLite3Database(std::make_unique<tSQLite3DatabaseRestrictedWrapper>())
{
    // The connection starts in read-only mode, in which a missing table could not be created.
    SetReadOnly(false);
}

tSQLiteScoreLib::~tSQLiteScoreLib()
{
    Close();
}

bool tSQLiteScoreLib::ReadOnly() const
{
    return fSQLite3Database->ReadOnly();
}

void tSQLiteScoreLib::SetReadOnly(bool aValue)
{
    fSQLite3Database->SetReadOnly(aValue);
}

bool tSQLiteScoreLib::IsOpened() const
{
    return fSQLite3Database->IsOpen();
}

bool tSQLiteScoreLib::Open(bool aKeepList)
{
    // Gives up a lock and connection from an earlier opening. The list stays for now, because
    // `OpenLocked` decides about it.
    Close(true);
    // Without a file there is nothing to lock, and the lock would land in the working folder.
    if (fPath.isEmpty())
        return false;
    // Covers exceptions as well as false, such as the one thrown for a schema that read-only mode
    // cannot correct. Without it the lock would stay held.
    auto lCloseAgain = qScopeGuard([this] { Close(true); });
    if (!TakeLock() || !OpenLocked(aKeepList))
        return false;
    lCloseAgain.dismiss();
    return true;
}

bool tSQLiteScoreLib::TakeLock()
{
    fDBLockFile = std::make_unique<QFile>(LockFileName());
    // Opening for reading alone does not create a file, so even a reader needs ReadWrite when the
    // lock file is missing. Once it exists, read access is enough for a reader.
    const bool lMayOnlyRead = ReadOnly() && fDBLockFile->exists();
    return fDBLockFile->open(lMayOnlyRead ? QIODevice::ReadOnly : QIODevice::ReadWrite)
           && TryLockFile(*fDBLockFile, ReadOnly() ? tFileLock::flShared : tFileLock::flExclusive);
}

bool tSQLiteScoreLib::OpenLocked(bool aKeepList)
{
    fSQLite3Database->Open(fPath);
    // The version comes first, because `CheckSchema` may rebuild tables and must not touch a file
    // of a later version. A refusal here empties the list even with `aKeepList`.
    if (!schema::CheckDatabaseVersion(*fSQLite3Database, ClassVersion()) || !schema::CheckSchema(*fSQLite3Database)) {
        ScoreList().clear();
        return false;
    }
    if (!aKeepList)
        ScoreList().clear();
    ReadScoreRange(0);
    return true;
}

// Merges the rows from `aFromRow` on into the list. A score already held under the same row number
// is assigned in place, so pointers to it stay good. With rows 3 and 5 held and 3, 5 and 8 read,
// the first two are updated and 8 is appended. Nothing is taken off the list.
void tSQLiteScoreLib::ReadScoreRange(std::int64_t aFromRow)
{
    std::unordered_map<std::int64_t, tLibScorePtr> lHeld;
    for (const tLibScorePtr& lScore : Scores())
        lHeld.emplace(lScore->RowId(), lScore);

    for (const tLibScorePtr& lRead : ReadScoreRows(*fSQLite3Database, aFromRow)) {
        if (const auto lFound = lHeld.find(lRead->RowId()); lFound != lHeld.end())
            lFound->second->Assign(*lRead);
        else
            ScoreList().push_back(lRead);
    }
}

void tSQLiteScoreLib::Close(bool aKeepList)
{
    // On a library that is already closed the list survives, whatever `aKeepList` says.
    if (IsOpened() && !aKeepList)
        ScoreList().clear();
    // The connection closes before the lock goes, so no other library can take the lock while this
    // one still has the file open.
    fSQLite3Database->Close();
    fDBLockFile.reset();
}

bool tSQLiteScoreLib::EnsureOpened()
{
    return IsOpened() || Open(true);
}

void tSQLiteScoreLib::Refresh()
{
    if (!Open(true))
        OSShowMessage(omtGeneral, Text(text::LibraryNotOpened));
}

void tSQLiteScoreLib::CompactDatabase()
{
    // SQLite refuses VACUUM inside a transaction, so this must not be called from work given to
    // `Transaction`.
    Check(fSQLite3Database->Run("VACUUM;"), "VACUUM failed");
}

int tSQLiteScoreLib::CountRows(const char* aTable) const
{
    return IsOpened() ? static_cast<int>(fSQLite3Database->QueryInteger(OSFormat("SELECT COUNT(*) FROM '%s'", aTable)))
                      : 0;
}

QStringList tSQLiteScoreLib::ReadColumnList(const char* aColumn, const char* aTable) const
{
    return IsOpened() ? fSQLite3Database->QueryTexts(OSFormat("SELECT %s FROM '%s'", aColumn, aTable)) : QStringList();
}

QStringList tSQLiteScoreLib::ReadCategories() const
{
    // The view promises no order, hence the sorting here.
    QStringList lCategories = ReadColumnList("Category", "Categories");
    lCategories.sort(Qt::CaseInsensitive);
    return lCategories;
}

bool tSQLiteScoreLib::WriteScore(const tLibScorePtr& aScore, bool aStamp)
{
    if (!IsOpened())
        return false;

    NameWhatIsUnnamed(*aScore);
    // A copy is stamped first, so that a failure leaves the score its id.
    tLibScore lStored(aScore->Header(), aScore->Blob());
    if (aStamp)
        lStored.Stamp(Now());

    // The row number alone chooses between updating and inserting. A failed insert sets it back to
    // `cNoRow`, so a later attempt inserts again.
    if (aScore->RowId() != cNoRow) {
        if (!UpdateScoreRow(*fSQLite3Database, lStored))
            return false;
    } else {
        aScore->SetRowId(InsertScoreRow(*fSQLite3Database, lStored, DefaultAuthor()));
        if (aScore->RowId() == cNoRow)
            return false;
        tScoreLibraryBase::WriteScore(aScore, false);
    }
    // Takes the stored time instead of asking the clock again, so that row and score agree.
    if (aStamp)
        aScore->Stamp(lStored.TimeStamp());
    return true;
}

int tSQLiteScoreLib::WriteScores(tScoreList aScores, bool aStamp)
{
    int lWritten = 0;
    if (IsOpened())
        fSQLite3Database->Transaction([&] {
            // A score that fails is only left uncounted and does not undo the others: if the
            // second of three fails, two are committed. An exception rolls all of them back.
            for (const tLibScorePtr& lScore : aScores)
                lWritten += WriteScore(lScore, aStamp) ? 1 : 0;
            return true;
        });
    return lWritten;
}

tLibScorePtr tSQLiteScoreLib::AddCopyOfScore(const tLibScore& aScore)
{
    EnsureOpened();
    return tScoreLibraryBase::AddCopyOfScore(aScore);
}

bool tSQLiteScoreLib::Remove(const tLibScore& aScore)
{
    // The row goes first, so a failed deletion leaves the score in the list.
    if (!IsOpened() || !DeleteScoreRow(*fSQLite3Database, aScore.RowId()))
        return false;
    tScoreLibraryBase::Remove(aScore);
    return true;
}

int tSQLiteScoreLib::RemoveScoreList(tScoreList aScores)
{
    if (!EnsureOpened())
        return 0;
    const int lRemoved = tScoreLibraryBase::RemoveScoreList(std::move(aScores));
    CompactDatabase();
    return lRemoved;
}

int tSQLiteScoreLib::RemoveIDlist(const tScoreIDList& aIDs)
{
    const int lRemoved = tScoreLibraryBase::RemoveIDlist(aIDs);
    if (IsOpened())
        CompactDatabase();
    return lRemoved;
}

} // namespace velkora
