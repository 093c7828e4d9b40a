// velkora-courses SOURCE SCORE-DATABASE COURSE-FILE compiles a built-in course with the program's own writer.

#include "CourseSource.h"
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/scores/LibScore.h"
#include "music/keys/TonesNaming.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"
#include "setup/tones/ToneLibrary.h"

#include <QCoreApplication>

#include <iostream>

namespace velkora {
namespace {

void Compile(const QString& aSourceFile, const tScoreList& aScores, const QString& aCourseFile)
{
    // The name of the source file alone decides which course of the catalogue is built.
    const tStdCourseIndexId lIndex = cStdCourseNames.Find(OSExtractFileName(aSourceFile, true)).value_or(sciNone);
    if (lIndex == sciNone)
        Raise("%s: the catalogue has no course of this name", aSourceFile);
    // The finder holds the score list by reference, so the list must outlive the source object. Of
    // several scores with one title the first is taken; an unknown title gives null.
    tCourseSource lSource(lIndex, [&](const QString& aTitle) {
        const auto lScore = std::ranges::find(aScores, aTitle, &tLibScore::Title);
        return lScore == aScores.end() ? nullptr : *lScore;
    });

    int lLineNumber = 0;
    try {
        for (const QString& lLine : ReadLines(aSourceFile)) {
            ++lLineNumber;
            lSource.ReadLine(lLine);
        }
        if (!lSource.Finish().SaveToFile(aCourseFile))
            Raise("cannot write %s", aCourseFile);
    } catch (const std::exception& aError) {
        Raise("%s:%d: %s", aSourceFile, lLineNumber, ExceptionMessage(aError));
    }
}

/// From a copy, because opening a library locks it, and several courses are compiled at once.
tScoreList ReadScores(const QString& aDatabase, const QString& aScratchFolder)
{
    tSQLiteScoreLib lLibrary(aScratchFolder + "/scores.db");
    // The copy must be in place before the library opens it; if copying fails, opening is not
    // tried.
    if (!OSCopyFile(aDatabase, lLibrary.Path()) || !lLibrary.Open())
        Raise("cannot read %s", aDatabase);
    return lLibrary.Scores();
}

} // namespace
} // namespace velkora

int main(int aArgumentCount, char* aArguments[])
try {
    using namespace velkora;
    const tSandbox lSandbox;
    const QCoreApplication lApplication(aArgumentCount, aArguments);
    const QStringList lArguments = QCoreApplication::arguments();
    // The program's own name counts as the first of the four.
    if (lArguments.size() != 4)
        Raise("usage: velkora-courses SOURCE SCORE-DATABASE COURSE-FILE");

    const tSandboxedFoundation lFoundation;
    gTonesNaming = std::make_unique<tTonesNaming>();
    // tCourseSource reads this global when it applies a setup for chord progressions, so it must
    // exist before Compile.
    gToneLibrary = std::make_unique<tToneLibrary>();
    Compile(lArguments[1], ReadScores(lArguments[2], lSandbox.HomeFolder()), lArguments[3]);
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 1;
}
