#pragma once

#include "foundation/types/ExerciseType.h"
#include "foundation/types/Versions.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

class tChordInvDefinitionList;
class tChordProgDefinitionList;

inline constexpr std::uint32_t cToneLibraryChunkID = ChunkID("QVTD");

/// Every interval, chord, inversion, progression and scale that an exercise can ask about. The user has one, and so
/// has each course.
class tToneLibrary {
public:
    /// Has no custom items but the built-in progressions.
    tToneLibrary();
    tToneLibrary(const tToneLibrary&) = delete;
    tToneLibrary& operator=(const tToneLibrary&) = delete;

    /// An empty list outside any library. Warns and gives null for `tdtNone`.
    static tToneDefinitionListPtr CreateToneDefList(tToneDefinitionType aType);

    /// A list stays the same object through loading and assigning. Null for `tdtNone`.
    const tToneDefinitionListPtr& GetToneDefinitionList(tToneDefinitionType aType) const
    {
        return fToneDefinition[aType];
    }
    /// Null for a kind that uses no list.
    const tToneDefinitionListPtr& GetToneDefinitionByExID(tExerciseID aExerciseID) const;
    tChordInvDefinitionList& Inversions() const;
    tChordProgDefinitionList& Progressions() const;

    bool IsChanged() const;
    void SetIsChanged(bool aValue);
    void SetExerciseSetupMode(bool aValue);
    /// Names the inversions and progressions anew: after a language was loaded, or a chord renamed.
    void UpdateNames();

    /// Removes the built-in progressions too.
    void Clear();
    void Assign(const tToneLibrary& aSource);
    /// Takes in the source's custom items with those ids, and the base chords of the inversions among them.
    void MergeToneLibrary(const tToneLibrary& aSource, const tToneLibraryIDs& aIDs, tToneLibraryRemap& aRemap);
    void UpgradeIDs(tToneLibraryRemap& aRemap);
    /// Null unless the last load was of an older format and has renumbered items.
    const tToneLibraryRemap* UpgradedIdMap() const { return fToneLibraryRemap ? &*fToneLibraryRemap : nullptr; }

    // Stored forms. The readers of streams throw for damaged data.

    /// Reads a file's signature, if there is one, and the chunk. False when not even the chunk's header is there.
    bool LoadFromStream(tStream& aStream);
    /// Reads the content of the chunk, behind its header.
    void LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// A new library, read as by the first of the two. The version is for the warning if that fails.
    static std::unique_ptr<tToneLibrary> LoadCreateFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// Writes the whole chunk, which is the same in every lesson version, and answers its size.
    int SaveToStream(tStream& aStream);

    /// False without a file. A damaged one is reported to the user, and leaves the library as a new one is.
    bool LoadFromFile(const QString& aFileName);
    /// A failure leaves the library changed.
    bool SaveToFile(const QString& aFileName);

private:
    tToneDefinitionList& List(tToneDefinitionType aType) const { return *fToneDefinition[aType]; }

    tPerToneDefinitionType<tToneDefinitionListPtr> fToneDefinition;
    std::optional<tToneLibraryRemap> fToneLibraryRemap;
};

/// The user's library, made by the kernel.
extern std::unique_ptr<tToneLibrary> gToneLibrary;

} // namespace velkora
