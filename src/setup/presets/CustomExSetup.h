#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/types/ExerciseType.h"
#include "foundation/types/Versions.h"
#include "setup/model/SetupTypes.h"

namespace velkora {

class tScoreLibraryBase;
class tToneLibraryRemap;

/// One setup for each exercise kind: how versions without presets kept a student's own exercises. A login reads them
/// to carry them over into the presets.
class tCustomExSetup {
public:
    /// The library is borrowed. Without one, references find no scores.
    explicit tCustomExSetup(tScoreLibraryBase* aScoreLibrary);
    tCustomExSetup(const tCustomExSetup&) = delete;
    tCustomExSetup& operator=(const tCustomExSetup&) = delete;

    void Assign(const tCustomExSetup& aSource);
    void SetDefaultValues();

    /// Null for `excNone`.
    const tExSetupPtr& Exercise(tExerciseID aExerciseID) const { return fExercise[aExerciseID]; }
    /// False when any setup had ids that the tone library lacks.
    bool VerifySelectedChords();
    void RemapCustomIndexes(const tToneLibraryRemap& aRemap);

    /// The permissions get their defaults, whatever was stored. After false the setups may be partly read.
    bool LoadFromStream(tStream& aStream);
    /// Answers the bytes written: none, after a warning, for a version before `lv63`.
    int SaveToStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// A file that exists and cannot be read is shown to the user, unless `aQuiet`.
    bool LoadFromFile(const QString& aFileName, bool aQuiet);
    bool SaveToFile(const QString& aFileName, tLessonVersion aLessonVersion);
    QString AsBase64String();
    /// False, as from `LoadFromStream`, also for an empty text.
    bool SetAsBase64String(const QString& aText);

private:
    void ReadSetups(tStream& aStream, tLessonVersion aLessonVersion);
    void AttachScores(tExSetupBaseLegacy& aSetup);
    void UpgradeProgressionIDs();

    tScoreLibraryBase* fScoreLibrary;
    tEnumArray<cLastExerciseID, tExSetupPtr> fExercise;
};

} // namespace velkora
