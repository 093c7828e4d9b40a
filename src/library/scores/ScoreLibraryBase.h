#pragma once

#include "library/scores/ScoreLibFilter.h"
#include "library/scores/ScoreList.h"

namespace velkora {

/// What every score library offers. This base keeps its scores in memory alone.
class tScoreLibraryBase {
public:
    virtual ~tScoreLibraryBase() = default;
    Q_DISABLE_COPY_MOVE(tScoreLibraryBase)

    /// The author of the scores that this library creates or inserts.
    const QString& DefaultAuthor() const { return fDefaultAuthor; }
    void SetDefaultAuthor(const QString& aValue) { fDefaultAuthor = aValue; }

    // Finding

    const tScoreList& Scores() const { return fScoreList; }
    virtual int TotalCount() const;
    virtual void Refresh() {}
    /// With `aByHash`, a score with the same music will do when none has the id.
    tLibScorePtr GetScoreByUniqueID(tScoreID aID, bool aByHash = false) const;
    tScoreList GetFilteredScorelist(const tScoreLibFilter& aFilter) const;
    /// Sorted.
    virtual QStringList ReadCategories() const;

    // Adding

    /// The score joins the library when it is written.
    tLibScorePtr CreateNewScore() const;
    /// Stores a new or a changed score. With `aStamp` it gets the present time, and so a new unique id.
    virtual bool WriteScore(const tLibScorePtr& aScore, bool aStamp);
    /// The library's own score of that id, which is a new copy if it had none.
    virtual tLibScorePtr AddCopyOfScore(const tLibScore& aScore);
    /// These three only append to the list, and write nothing. The first shares the source's scores; the others
    /// answer the number of copies that they made.
    void Assign(const tScoreLibraryBase& aSource);
    int CopyScoresFromLibrary(const tScoreLibraryBase& aSource);
    int CopyScoresFromLibrary(const tScoreLibraryBase& aSource, const tScoreIDList& aIDs);

    // Removing. The lists answer how many scores went.

    virtual bool Remove(const tLibScore& aScore);
    virtual int RemoveScoreList(tScoreList aScores);
    virtual int RemoveIDlist(const tScoreIDList& aIDs);
    void RemoveUnusedScores(const tScoreIDList& aUsedIDs);

    // As a chunk of another stream

    /// Reads the chunk's content in place of the present scores.
    virtual bool LoadFromStream(tStream& aStream, std::uint32_t aSize);
    /// Writes the whole chunk, and answers its size.
    virtual int SaveToStream(tStream& aStream, tVoiceListVersion aVersion);

    /// Pads the voices to whole bars, without writing the score. Answers whether that was needed.
    static bool CheckFixScoreIncompleteBars(tLibScore& aScore);
    /// One id on each line, in up to 16 hexadecimal digits. Throws for any other line that is not blank.
    static tScoreIDList ReadIdListFromCSV(const QString& aFileName);

protected:
    tScoreLibraryBase() = default;

    tScoreList& ScoreList() { return fScoreList; }

private:
    tScoreList fScoreList;
    QString fDefaultAuthor;
};

} // namespace velkora
