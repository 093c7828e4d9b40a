/*
 * Keeps a library's scores as a list of shared pointers and finds, adds, copies and removes them
 * there. Lookups go by unique id, while removal goes by object, so an id is first turned into the
 * held score. The bulk removals pass through the virtual Remove, which lets a derived library do
 * its own work for each score. Reading and writing a chunk is left to derived classes.
 */
#include "library/scores/ScoreLibraryBase.h"

#include "foundation/core/Check.h"
#include "foundation/files/TextFiles.h"
#include "foundation/time/Clock.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

int tScoreLibraryBase::TotalCount() const
{
    return CountOf(fScoreList);
}

// The hash is tried after the id has failed, so an exact match wins over a score with the same
// music.
tLibScorePtr tScoreLibraryBase::GetScoreByUniqueID(tScoreID aID, bool aByHash) const
{
    const tLibScorePtr lScore = fScoreList.GetByUniqueId(aID);
    return !lScore && aByHash ? fScoreList.GetByBlobHashId(aID) : lScore;
}

tScoreList tScoreLibraryBase::GetFilteredScorelist(const tScoreLibFilter& aFilter) const
{
    tScoreList lMatches;
    std::ranges::copy_if(fScoreList, std::back_inserter(lMatches),
                         [&](const tLibScorePtr& aScore) { return aFilter.ScoreMatchFilter(*aScore); });
    return lMatches;
}

QStringList tScoreLibraryBase::ReadCategories() const
{
    QStringList lCategories = fScoreList.GetCategoryList();
    lCategories.sort(Qt::CaseInsensitive);
    return lCategories;
}

tLibScorePtr tScoreLibraryBase::CreateNewScore() const
{
    return tLibScore::CreateNew(fDefaultAuthor);
}

// Stores the pointer itself, not a copy. A score that is already held was changed in place, so it
// is not added a second time.
bool tScoreLibraryBase::WriteScore(const tLibScorePtr& aScore, bool aStamp)
{
    if (aStamp)
        aScore->Stamp(Now());
    if (!IsIn(fScoreList, aScore))
        fScoreList.push_back(aScore);
    return true;
}

tLibScorePtr tScoreLibraryBase::AddCopyOfScore(const tLibScore& aScore)
{
    tLibScorePtr lOwn = GetScoreByUniqueID(aScore.UniqueId());
    if (!lOwn) {
        lOwn = tLibScore::CreateCopy(aScore);
        // Without a stamp the copy does not get a new id, so the next call with the same score can
        // find it.
        WriteScore(lOwn, false);
    }
    return lOwn;
}

void tScoreLibraryBase::Assign(const tScoreLibraryBase& aSource)
{
    // Iterates over a copy of the list, since aSource may be this library and appending would then
    // invalidate the iterators.
    std::ranges::copy(tScoreList(aSource.fScoreList), std::back_inserter(fScoreList));
}

int tScoreLibraryBase::CopyScoresFromLibrary(const tScoreLibraryBase& aSource)
{
    // The copy of the list lets a library duplicate itself: 3 scores become 6, and the answer is
    // 3.
    const tScoreList lScores = aSource.fScoreList;
    for (const tLibScorePtr& lScore : lScores)
        fScoreList.push_back(tLibScore::CreateCopy(*lScore));
    return CountOf(lScores);
}

int tScoreLibraryBase::CopyScoresFromLibrary(const tScoreLibraryBase& aSource, const tScoreIDList& aIDs)
{
    const int lCountBefore = CountOf(fScoreList);
    // Unknown ids are skipped, and an id that is listed twice gives two copies.
    for (const tScoreID lID : aIDs)
        if (const tLibScorePtr lScore = aSource.GetScoreByUniqueID(lID))
            fScoreList.push_back(tLibScore::CreateCopy(*lScore));
    return CountOf(fScoreList) - lCountBefore;
}

bool tScoreLibraryBase::Remove(const tLibScore& aScore)
{
    // Compares addresses, so another object with the same id does not count. The score may be
    // destroyed here if the list held the last pointer to it.
    return std::erase_if(fScoreList, [lGone = &aScore](const tLibScorePtr& aHeld) { return aHeld.get() == lGone; }) > 0;
}

// Takes the list by value, so that a caller can pass the library's own list while Remove shortens
// it.
int tScoreLibraryBase::RemoveScoreList(tScoreList aScores)
{
    int lRemoved = 0;
    for (const tLibScorePtr& lScore : aScores)
        lRemoved += Remove(*lScore) ? 1 : 0;
    return lRemoved;
}

int tScoreLibraryBase::RemoveIDlist(const tScoreIDList& aIDs)
{
    int lRemoved = 0;
    // lScore keeps the score alive until Remove has returned.
    for (const tScoreID lID : aIDs)
        if (const tLibScorePtr lScore = GetScoreByUniqueID(lID); lScore && Remove(*lScore))
            ++lRemoved;
    return lRemoved;
}

void tScoreLibraryBase::RemoveUnusedScores(const tScoreIDList& aUsedIDs)
{
    // Walks a copy, because Remove erases from the list itself. With no used ids, none_of holds
    // for every score and the library is emptied.
    for (const tLibScorePtr& lScore : tScoreList(fScoreList))
        if (std::ranges::none_of(aUsedIDs, [&](tScoreID aID) { return lScore->CompareID(aID); }))
            Remove(*lScore);
}

bool tScoreLibraryBase::LoadFromStream(tStream&, std::uint32_t)
{
    Fail("_ERRINTERNAL_tScoreLibraryBase.LoadFromStream: Not implemented in descending class");
    return false;
}

int tScoreLibraryBase::SaveToStream(tStream&, tVoiceListVersion)
{
    Fail("_ERRINTERNAL_tScoreLibraryBase.SaveToStream: Not implemented in descending class");
    return 0;
}

bool tScoreLibraryBase::CheckFixScoreIncompleteBars(tLibScore& aScore)
{
    if (!aScore.VoiceList().HasIncompleteBars())
        return false;
    aScore.VoiceList().SyncVoiceLengths();
    // The voices were changed in place, so the score has to be told afterwards.
    aScore.VoiceListChanged();
    return true;
}

tScoreIDList tScoreLibraryBase::ReadIdListFromCSV(const QString& aFileName)
{
    constexpr int cHexDigits = 16;
    tScoreIDList lIDs;
    for (const QString& lLine : ReadLines(aFileName)) {
        if (lLine.trimmed().isEmpty())
            continue;
        bool lIsNumber = false;
        // An id of 64 bits fills 16 digits, and what follows them on the line is ignored. A
        // shorter line works too: "12AB" gives 4779.
        lIDs.push_back(lLine.left(cHexDigits).toULongLong(&lIsNumber, 16));
        if (!lIsNumber)
            Raise("\"%s\" in %s is not a score id.", lLine, aFileName);
    }
    return lIDs;
}

} // namespace velkora
