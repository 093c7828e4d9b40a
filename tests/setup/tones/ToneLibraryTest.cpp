/*
 * Takes custom chords, scales, inversions and progressions through files, streams and merges of
 * tone libraries. Most tests start from AddChordWithInversion, which stores a chord and an
 * inversion that refers to it by ID. The inversion is given no name of its own and shows that of
 * its base chord, so a check of its name also proves that the reference still leads to the right
 * chord after IDs have changed.
 */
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

void AddChordWithInversion(tToneLibrary& aLibrary, const QString& aName, int aTop, int aID = cID)
{
    aLibrary.GetToneDefinitionList(tdtChord)->SetCustomChord(aID, test::Definition(aName, {60, 65, aTop}));
    // The lowest tone moves up an octave, from 60 to 72: with a top of 70, the chord 60 65 70
    // becomes 65 70 72. The inversion goes into a separate list, so it can use the same ID as its
    // chord.
    tChordDefinitionDynamic lInversion(test::Definition({}, {65, aTop, 72}));
    lInversion.SetBaseChordID(aID);
    lInversion.SetBaseChordInversion(1);
    aLibrary.Inversions().SetCustomChord(aID, lInversion.AsStatic());
}

TEST(ToneLibrary, SurvivesItsFileAndFallsBackWhenThatIsDamaged)
{
    const QString lFile = QDir::homePath() + "/Chord.da7";
    tToneLibrary lSaved, lLoaded;
    AddChordWithInversion(lSaved, "Quartal", 70);
    lSaved.GetToneDefinitionList(tdtScale)->SetCustomChord(cID,
                                                           test::Definition("Hexatonic", {60, 62, 64, 66, 68, 70}));
    tChordDefinitionStatic lProgression = test::Definition({}, {0, 5, 0});
    for (tBasicNote& lChord : std::span(lProgression.Tones).first(3))
        lChord.ChordQuality = tChordQuality::cqMaj;
    const int lProgressionID = cID + 100; // after the built-in ones
    lSaved.Progressions().SetCustomChord(lProgressionID, lProgression);
    ASSERT_TRUE(lSaved.SaveToFile(lFile) && lLoaded.LoadFromFile(lFile));
    EXPECT_TRUE(lLoaded.Inversions().GetDefinedByIDStatic(cID).Name.startsWith("Quartal ("));
    EXPECT_EQ(lLoaded.GetToneDefinitionList(tdtScale)->GetDefinedByIDStatic(cID).Name, "Hexatonic");
    EXPECT_EQ(lLoaded.GetToneDefinitionList(tdtScale)->GetDefinedByIDStatic(cID).TonesCount, 6);
    EXPECT_EQ(lLoaded.Progressions().GetDefinedByIDStatic(lProgressionID).Name, "I - IV - I");

    // Nine bytes off the end are enough to make the load fail. lLoaded still holds the entries of
    // the good load, and these must go too: no custom inversion is left, and 35 progressions are
    // the built-in ones.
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
    // Only the inversion is selected, yet its chord has to come along. Both libraries use cID for
    // their own chord, so the incoming pair moves to cID + 1; with an unchanged base chord ID the
    // inversion would show up as Quartal.
    lIDs.GetToneDefList(tdtChordInversion).Add(cID);
    tToneLibraryRemap lRemap;
    lOwn.MergeToneLibrary(lOther, lIDs, lRemap);

    EXPECT_EQ(lRemap.GetRemap(tdtChordInversion).Remapped(cID), cID + 1);
    EXPECT_TRUE(lOwn.Inversions().GetDefinedByIDStatic(cID).Name.startsWith("Quartal ("));
    EXPECT_TRUE(lOwn.Inversions().GetDefinedByIDStatic(cID + 1).Name.startsWith("Viennese ("));
}

TEST(ToneLibrary, AnOlderLibraryIsRenumberedAndItsNamesComeThrough)
{
    // Older libraries numbered their own chords right after the built-in ones, and had no signature.
    constexpr int cOldID = 40;
    tToneLibrary lOld;
    AddChordWithInversion(lOld, "Quartal", 70, cOldID);
    tMemoryStream lStream;
    lOld.SaveToStream(lStream);
    // Writing leaves the stream at its end, so it has to go back before it can be read.
    lStream.seek(0);

    tToneLibrary lLoaded;
    ASSERT_TRUE(lLoaded.LoadFromStream(lStream));
    ASSERT_TRUE(lLoaded.UpgradedIdMap());
    EXPECT_EQ(lLoaded.UpgradedIdMap()->GetRemap(tdtChord).Remapped(cOldID), cID);
    // The base chord ID inside the inversion has to move from 40 to cID together with the chord.
    EXPECT_EQ(lLoaded.Inversions().GetDefinedByIDStatic(cID).GetInversionBaseChordID(), cID);
    EXPECT_TRUE(lLoaded.Inversions().GetDefinedByIDStatic(cID).Name.startsWith("Quartal ("));

    tToneDefinitionList& lChords = *lLoaded.GetToneDefinitionList(tdtChord);
    EXPECT_EQ(lChords.GetAsTextList(), "\"Quartal\"");
    // The text list covers only the custom chords and needs exactly one name for each: two names
    // for a single chord are refused, one renames it.
    EXPECT_FALSE(lChords.SetAsTextList({"Quartal", "Extra"}));
    EXPECT_TRUE(lChords.SetAsTextList({"Fourths"}));
    EXPECT_EQ(lChords.GetDefinedByIDStatic(cID).Name, "Fourths");
}

TEST(ToneLibrary, AListOfInversionsWithoutChordsLeavesTheSharedNamesAlone)
{
    test::tScopedToneLibrary lTones;
    // Copied before the load, so that a change to the shared table can be noticed afterwards.
    const QString lFirst = PredefinedTones().ChordInversions[1].Name;
    const tToneDefinitionListPtr lLoose = tToneLibrary::CreateToneDefList(tdtChordInversion);
    tMemoryStream lStream;
    gToneLibrary->Inversions().SaveToStream(lStream);
    lStream.seek(sizeof(tToneDefinitionType)); // which the library reads
    lLoose->LoadFromStream(lStream);
    EXPECT_EQ(PredefinedTones().ChordInversions[1].Name, lFirst);
    // Without this, a name that was already spoiled before the load would pass the comparison
    // above.
    EXPECT_FALSE(lFirst.contains("ERROR"));
}

} // namespace
} // namespace velkora
