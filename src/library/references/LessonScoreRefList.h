#pragma once

#include "foundation/core/Lists.h"
#include "library/references/LessonScoreReference.h"

namespace velkora {

class tScoreLibraryBase;
class tScoreList;

/// The score references of one setup. An index outside the list throws, unless a comment says otherwise.
class tLessonScoreRefList {
public:
    explicit tLessonScoreRefList(tScoreRefConfigSet aConfig);
    Q_DISABLE_COPY_MOVE(tLessonScoreRefList)

    /// Copies the references, under this list's configuration.
    void Assign(const tLessonScoreRefList& aSource);
    bool IsEqual(const tLessonScoreRefList& aOther) const;
    tScoreRefConfigSet ScoreRefConfig() const { return fScoreRefConfig; }

    int Count() const { return CountOf(fItems); }
    bool IsEmpty() const { return fItems.empty(); }
    tLessonScoreReference& operator[](int aIndex) const { return *At(fItems, aIndex); }
    /// The same reference, for whoever keeps it.
    tLessonScoreReferencePtr Item(int aIndex) const { return At(fItems, aIndex); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    /// Null when no reference names that score.
    tLessonScoreReferencePtr ItemsByUniqueID(tScoreID aID) const;

    // Editing

    /// With this list's configuration, but not yet in it.
    tLessonScoreReferencePtr CreateScoreRef() const;
    void Add(tLessonScoreReferencePtr aReference) { fItems.push_back(std::move(aReference)); }
    void AddScoresFromList(const tScoreList& aScores);
    void Delete(int aIndex) { TakeAt(fItems, aIndex); }
    void Clear() { fItems.clear(); }
    /// False unless both places are in the list.
    bool CheckMove(int aIndex, int aOffset);
    /// Inserts a copy behind the reference; null for an index outside the list.
    tLessonScoreReferencePtr CloneItem(int aIndex);
    /// Inserts behind a reference its parts of that many bars, and answers their number.
    int SplitInBars(int aIndex, int aBarsPerPart);

    // The scores

    /// Appends those that the list lacks.
    void GetScoreIDs(tScoreIDList& aIDs) const;
    int CountScores() const;
    /// Attaches the library's scores. References that find none are dropped, the user is told, and the answer is false.
    bool PopulateScores(const tScoreLibraryBase& aLibrary);
    /// Exchanges each attached score for the one of the same id in the list, or for none.
    void ReplaceScores(const tScoreList& aScores);
    /// Removes the references to a score, or gives them its new version. Answers their number.
    int UpdateScore(tScoreID aID, bool aRemove, const tLibScorePtr& aNewScore);
    /// The tempo that all share, or -1.
    int GetFixedTempo() const;
    /// Whether all share their key and mode. False when one of several has no score.
    bool GetIsSingleKey() const;

    /// Replaces the references. False when the data is cut short; throws as a reference does.
    bool LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// Answers the bytes written.
    int SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const;

private:
    tLessonScoreReferencePtr CreateCopy(const tLessonScoreReference& aSource) const;

    tScoreRefConfigSet fScoreRefConfig;
    std::vector<tLessonScoreReferencePtr> fItems;
};

} // namespace velkora
