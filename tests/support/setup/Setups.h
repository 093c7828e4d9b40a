#pragma once

#include "foundation/streams/Stream.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/setup/Tones.h"

#include <gmock/gmock.h>

namespace velkora::test {

/// A test with a tone library and a library of scores, which comes by its setups through their text form.
class tSetupTest : public testing::Test {
protected:
    /// The scores are "Duet" (four bars, two voices) and "Solo" (two bars).
    tSetupTest();

    tExSetupPtr Setup(tExerciseID aExerciseID, const QString& aText = {}) const;
    void Edit(tExSetupBaseLegacy& aSetup, const QString& aText) const;

    static QByteArray Saved(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion);
    /// As a course reads it: with its scores, and its permissions completed.
    tExSetupPtr Loaded(tExerciseID aExerciseID, const QByteArray& aBytes, tLessonVersion aLessonVersion) const;
    tExSetupPtr Reloaded(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion) const;

    tScopedToneLibrary fToneLibrary;
    tStreamScoreLib fScores;
};

} // namespace velkora::test
