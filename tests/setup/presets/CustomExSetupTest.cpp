/*
 * Checks the collection that holds one setup for each exercise kind, by writing it as text, stream
 * or file and reading it into a second collection. A stream of an older version is put together by
 * hand to test the upgrade, and a shortened file to test how damage is told.
 */
#include "setup/presets/CustomExSetup.h"
#include "foundation/files/Paths.h"
#include "setup/model/ChordExSetup.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/setup/Setups.h"

namespace velkora {
namespace {

using enum tExerciseID;
using enum tLessonVersion;

using CustomExSetup = test::tSetupTest;

TEST_F(CustomExSetup, KeepsTheMaterialOfAllKindsButNoPermissions)
{
    tCustomExSetup lSaved(&fScores);
    Edit(*lSaved.Exercise(excChordId), "items=dim,aug questions=40 piano=on");
    Edit(*lSaved.Exercise(excMelodyRead), "score=Duet");

    tCustomExSetup lLoaded(&fScores);
    ASSERT_TRUE(lLoaded.SetAsBase64String(lSaved.AsBase64String()));
    // The forced piano was not saved, so it is released here as well before the comparison;
    // otherwise the chord setups would differ.
    Edit(*lSaved.Exercise(excChordId), "piano=free");
    for (const tExerciseID lKind : cAllExercises)
        EXPECT_TRUE(lLoaded.Exercise(lKind)->IsEqual(*lSaved.Exercise(lKind))) << Ordinal(lKind);
}

TEST_F(CustomExSetup, UpgradesAStreamOfVersionSixOne)
{
    tMemoryStream lStream;
    // The header is 16 bytes: the length 11, eleven characters and four zero bytes. The size is
    // given because the zeros would otherwise end the text.
    lStream.write(QByteArray("\x0BVelkora 6.1\0\0\0\0", 16));
    for (const tExerciseID lKind : cAllExercises) {
        const tExSetupPtr lSetup = Setup(lKind, lKind == excScaleId ? "root-first=no" : "");
        if (lKind == excChordProg)
            lSetup->AsChord()->SetCheckedIDlist({12, 257});
        lSetup->SaveToStream(lStream, lv61);
    }
    // Writing left the position at the end, so the stream has to be rewound before loading.
    lStream.seek(0);

    tCustomExSetup lSetups(&fScores);
    lSetups.Exercise(excChordProg)->SetQuestionCount(9);
    ASSERT_TRUE(lSetups.LoadFromStream(lStream));
    // The progression 12 is renumbered to 12 + 256 = 268, while 257 stays. The 9 questions set
    // before loading also stay, although the stream holds a setup of that kind.
    EXPECT_THAT(lSetups.Exercise(excChordProg)->AsChord()->CheckedIDlist(), testing::ElementsAre(268, 257));
    EXPECT_EQ(lSetups.Exercise(excChordProg)->QuestionCount(), 9);

    test::ExpectReport("unsupported value of LessonVersion:61");
    EXPECT_EQ(lSetups.SaveToStream(lStream, lv61), 0);
}

TEST_F(CustomExSetup, TellsOfAFileThatIsDamaged)
{
    const QString lPath = gPath.GetDataFolder() + "Setups.dat";
    tCustomExSetup lSetups(&fScores);
    EXPECT_FALSE(lSetups.LoadFromFile(lPath, false));
    ASSERT_TRUE(lSetups.SaveToFile(lPath, lv72));
    EXPECT_TRUE(lSetups.LoadFromFile(lPath, false));

    // One byte less is enough for the file to be refused. With true the failure is silent, with
    // false it is also reported.
    test::WriteFile(lPath, test::ReadFile(lPath).chopped(1));
    EXPECT_FALSE(lSetups.LoadFromFile(lPath, true));
    EXPECT_TRUE(test::TakeReports().isEmpty());
    test::ExpectReport("could not be read");
    EXPECT_FALSE(lSetups.LoadFromFile(lPath, false));
}

} // namespace
} // namespace velkora
