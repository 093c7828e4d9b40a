#pragma once

#include "library/database/SQLiteScoreLib.h"

namespace velkora {

inline constexpr std::uint32_t cScoreDatabaseChunkID = ChunkID("QVMD");

/// A library that travels inside a course as a whole database file. That file is a temporary one, named after the
/// course's id, and is deleted with this object.
class tSQLiteStreamScoreLib final : public tSQLiteScoreLib {
public:
    explicit tSQLiteStreamScoreLib(std::uint64_t aID);
    ~tSQLiteStreamScoreLib() override;

    /// Builds the file afresh from the list, which `Assign` has filled. Answers how many scores were written.
    int WriteScoreListToSQL();

    /// Both leave the database closed and the scores in the list.
    bool LoadFromStream(tStream& aStream, std::uint32_t aSize) override;
    /// The blobs keep their version. Answers 0 when there is no file.
    int SaveToStream(tStream& aStream, tVoiceListVersion aVersion) override;

private:
    bool RemoveFile() const;
};

} // namespace velkora
