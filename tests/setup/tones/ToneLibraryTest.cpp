#include "setup/tones/DefinitionLists.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/setup/Tones.h"

#include <QDir>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tToneDefinitionType;

constexpr int cID = tToneDefinitionList::cFirstCustomID;

void AddChordWithInversion(tToneLibrary& aLibrary, const QString& aName, int aTop)
{
    aLibrary.GetToneDefinitionList(tdtChord)->SetCustomChord(cID, test::Definition(aName, {60, 65, aTop}));
    tChordDefinitionDynamic lInversion(test::Definition({}, {65, aTop, 72}));
    lInversion.SetBaseChordID(cID);
    lInversion.SetBaseChordInversion(1);
    aLibrary.Inversions().SetCustomChord(cID, lInversion.AsStatic());
}

TEST(ToneLibrary, SurvivesItsFileAndFallsBackWhenThatIsDamaged)
{
    const QString lFile = QDir::homePath() + "/Chord.da7";
    tToneLibrary lSaved, lLoaded;
    AddChordWithInversion(lSaved, "Quartal", 70);
    ASSERT_TRUE(lSaved.SaveToFile(lFile) && lLoaded.LoadFromFile(lFile));
    EXPECT_TRUE(lLoaded.Inversions().GetDefinedByIDStatic(cID).Name.startsWith("Quartal ("));

    test::WriteFile(lFile, test::ReadFile(lFile).chopped(9));
    test::ExpectReport("Error with file");
    EXPECT_FALSE(lLoaded.LoadFromFile(lFile));
    EXPECT_EQ(lLoaded.Inversions().CustomCount(), 0);
    EXPECT_EQ(lLoaded.Progressions().Count(), 35);
}

TEST(ToneLibrary, AMergedInversionFollowsItsRenumberedChord)
{
    tToneLibrary lOwn, lOther;
    AddChordWithInversion(lOwn, "Quartal", 70);
    AddChordWithInversion(lOther, "Viennese", 71);
    tToneLibraryIDs lIDs;
    lIDs.GetToneDefList(tdtChordInversion).Add(cID);
    tToneLibraryRemap lRemap;
    lOwn.MergeToneLibrary(lOther, lIDs, lRemap);

    EXPECT_EQ(lRemap.GetRemap(tdtChordInversion).Remapped(cID), cID + 1);
    EXPECT_TRUE(lOwn.Inversions().GetDefinedByIDStatic(cID).Name.startsWith("Quartal ("));
    EXPECT_TRUE(lOwn.Inversions().GetDefinedByIDStatic(cID + 1).Name.startsWith("Viennese ("));
}

} // namespace
} // namespace velkora
