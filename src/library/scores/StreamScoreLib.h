#pragma once

#include "library/scores/ScoreLibraryBase.h"

namespace velkora {

inline constexpr std::uint32_t cScoreLibraryChunkID = ChunkID("VS75");

/// The scores that a preset, a setup or a course carries with it.
class tStreamScoreLib final : public tScoreLibraryBase {
public:
    tStreamScoreLib() = default;

    /// Takes the next chunk for a library, whatever its id. After a failure, which is reported, the library holds the
    /// scores that could be read.
    static std::unique_ptr<tStreamScoreLib> LoadCreateFromStream(tStream& aStream, tLessonVersion aLessonVersion);

    /// Reads the header too; false for a chunk of another kind. Both forms throw when the data does not inflate.
    bool LoadFromStream(tStream& aStream);
    bool LoadFromStream(tStream& aStream, std::uint32_t aSize) override;

    /// Compresses.
    int SaveToStream(tStream& aStream, tVoiceListVersion aVersion) override;
    int SaveToStream(tStream& aStream, tVoiceListVersion aVersion, bool aCompress);
};

} // namespace velkora
