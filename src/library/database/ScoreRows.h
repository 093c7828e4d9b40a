#pragma once

#include "library/scores/ScoreList.h"

namespace velkora {

class tSQLite3DatabaseRestrictedWrapper;

// Between scores and the rows of the table `Songs`.

/// The scores from that row on. A row that is no valid score is reported and passed over.
tScoreList ReadScoreRows(tSQLite3DatabaseRestrictedWrapper& aDatabase, std::int64_t aFromRow);

/// Answers the new row, or `cNoRow`. The row gets `aAuthor` in place of the score's creator.
std::int64_t InsertScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, const tLibScore& aScore,
                            const QString& aAuthor);
/// An empty blob leaves the stored one as it is.
bool UpdateScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, const tLibScore& aScore);
bool DeleteScoreRow(tSQLite3DatabaseRestrictedWrapper& aDatabase, std::int64_t aRowId);

} // namespace velkora
