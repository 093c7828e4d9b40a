#pragma once

#include "library/scores/LibScore.h"

#include <QStringList>

namespace velkora {

enum class tScoreSortMode : std::uint8_t { ssmTitle, ssmUniqueId };

/// The scores of a library, or a selection of them. A lookup that finds nothing answers null.
class tScoreList : public std::vector<tLibScorePtr> {
public:
    using vector::vector;

    tLibScorePtr GetByRowId(std::int64_t aRowId) const;
    tLibScorePtr GetByUniqueId(tScoreID aID) const;
    /// The last score with the same music, whatever its time stamp.
    tLibScorePtr GetByBlobHashId(tScoreID aID) const;

    /// Each category once, whatever its case.
    QStringList GetCategoryList() const;
    /// Leaves out the scores without bars, and tells the user how many those are.
    tScoreIDList GetUniqueIdList() const;
    void Sort(tScoreSortMode aMode = tScoreSortMode::ssmTitle);

    /// Appends the stored scores. Those read before a failure stay.
    bool LoadFromStream(tStream& aStream);
    /// Answers the bytes written.
    int SaveToStream(tStream& aStream, tVoiceListVersion aVersion) const;
};

} // namespace velkora
