#pragma once

#include "library/scores/ScoreLibraryBase.h"
#include "support/music/Naming.h"

#include <gmock/gmock.h>

namespace velkora::test {

/// A stamped score in 4/4 with a stave for each voice, given as `VoiceText`. A first voice with a ":" in it holds
/// chord symbols. Scores with the same voices have the same hash.
tLibScorePtr MakeScore(const QString& aTitle, const QStringList& aVoices = {"C4/1 | D4/1"});

QStringList Titles(const tScoreList& aScores);

/// A partwise file of one part in 4/4; the notes are quarters, written as "C4 D4 E4 F4|G4 A4 B4 C5", a bar to each
/// group.
QByteArray MusicXML(const QString& aTitle, const QString& aComposer, const QString& aBars,
                    const char* aRoot = "score-partwise");

/// The built library of factory scores. Copy it before opening it, which takes a lock beside the file.
QString FactoryDatabasePath();

/// A test that may spell notes, and has a folder of its own.
class tLibraryTest : public testing::Test {
protected:
    static QString PathOf(const QString& aFileName);

    tScopedTonesNaming fNaming;
};

} // namespace velkora::test
