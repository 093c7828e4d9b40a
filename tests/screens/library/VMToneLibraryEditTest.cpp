/*
 * Tests the editing model of the tone library without its window. A definition is created in a
 * list, shown, opened for editing, changed through the voice or a base chord and saved, and the
 * result is compared as plain tone numbers. The model works on a copy while editing, so the tests
 * look separately at the voice, the working copy and the stored definition. All of them share the
 * fixture's library, and a definition must be shown before read-only is switched off.
 */
#include "screens/library/VMToneLibraryEdit.h"

#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/tones/DefinitionLists.h"
#include "support/setup/Tones.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tToneDefinitionType;

// The tones as the staff holds them at this moment, saved or not. The other reader below takes
// them from a definition, so comparing the two tells an entered note from a stored one.
std::vector<int> VoiceTones(const tVMToneLibraryEdit& aVM)
{
    std::vector<int> lTones;
    for (int lIndex = 0; lIndex < aVM.EditVoice().Count(); ++lIndex)
        lTones.push_back(aVM.EditVoice()[lIndex].AsBasicNote().Tone);
    return lTones;
}

std::vector<int> DefinitionTones(const tChordDefinitionDynamic& aDefinition)
{
    std::vector<int> lTones;
    for (const tBasicNote& lTone : aDefinition.Tones())
        lTones.push_back(lTone.Tone);
    return lTones;
}

class VMToneLibraryEdit : public testing::Test {
protected:
    const tToneDefinitionListPtr& List(tToneDefinitionType aType) const
    {
        return gToneLibrary->GetToneDefinitionList(aType);
    }
    /// A custom chord of the user's library, for a base chord.
    int AddChord(const QString& aName, std::initializer_list<int> aTones) const
    {
        const tChordDefinitionPtr lChord = List(tdtChord)->NewCustomItem();
        tChordDefinitionStatic lDefinition = test::Definition(aName, aTones);
        // Carries over the ID that the list assigned, since the next line replaces the item's
        // whole content. The returned ID must keep leading to this chord.
        lDefinition.ChordID = lChord->ChordID();
        lChord->SetAsStatic(lDefinition);
        return lChord->ChordID();
    }
    /// A new definition of the list, shown and in edit, as the window's Add leaves it.
    tChordDefinitionPtr BeginNew(tToneDefinitionType aType)
    {
        const tChordDefinitionPtr lNew = List(aType)->NewCustomItem();
        fVM.PrepareToShow(lNew, aType, List(aType));
        // Leaving read-only is what makes the working copy; until then there is none, and
        // switching back to read-only drops it again.
        fVM.SetIsReadOnly(false);
        return lNew;
    }
    // Adds to the notes already in the voice and does not replace them. Each number becomes a note
    // by way of a definition with that one tone.
    void Enter(std::initializer_list<int> aTones)
    {
        for (const int lTone : aTones)
            fVM.EditVoice().AddBasicNote(test::Definition({}, {lTone}).Tones[0]);
    }

    // Declared before the model so that it is set up first and destroyed last; the model holds
    // lists and definitions from this library.
    test::tScopedToneLibrary fTones;
    tVMToneLibraryEdit fVM{nullptr};
};

TEST_F(VMToneLibraryEdit, AnInversionShowsTheUpperTonesFirstAndTheLowerOnesAnOctaveHigher)
{
    const int lSeventh = AddChord("Seventh", {60, 64, 67, 70});
    BeginNew(tdtChordInversion);
    int lInversion = 2;
    EXPECT_TRUE(fVM.BaseChordSelected(lSeventh, lInversion));
    EXPECT_EQ(lInversion, 2);
    // The second inversion of 60, 64, 67, 70 starts at its third tone: 67 and 70 stay, then 60 and
    // 64 follow an octave up as 72 and 76.
    EXPECT_EQ(VoiceTones(fVM), (std::vector{67, 70, 72, 76}));
    EXPECT_TRUE(fVM.EditVoice()[3].LastInBlockChord());
}

TEST_F(VMToneLibraryEdit, AnInversionBeyondTheChordIsClampedAndSavedWithItsTonesAndBaseChord)
{
    const int lSeventh = AddChord("Seventh", {60, 64, 67, 70});
    const int lTriad = AddChord("Triad", {60, 64, 67});
    const tChordDefinitionPtr lNew = BeginNew(tdtChordInversion);
    int lInversion = 3;
    ASSERT_TRUE(fVM.BaseChordSelected(lSeventh, lInversion));
    EXPECT_EQ(lInversion, 3);
    // The inversion is passed by reference and corrected in place. A triad has positions 0 to 2,
    // so the 3 left from the four-tone chord becomes 2, and the tones saved below are 67, then 60
    // + 12 and 64 + 12.
    ASSERT_TRUE(fVM.BaseChordSelected(lTriad, lInversion));
    EXPECT_EQ(lInversion, 2);

    ASSERT_TRUE(fVM.Save({}));
    EXPECT_EQ(lNew->BaseChordID(), lTriad);
    EXPECT_EQ(lNew->BaseChordInversion(), 2);
    EXPECT_EQ(DefinitionTones(*lNew), (std::vector{67, 72, 76}));
    EXPECT_FALSE(lNew->Name().isEmpty()) << "an inversion is named after its base chord";
    EXPECT_TRUE(List(tdtChordInversion)->IsChanged());
}

TEST_F(VMToneLibraryEdit, ASymmetricChordHasOnlyTheRootPositionAndTheInversionListStopsAtFive)
{
    // These tones lie 3 apart, and so do 69 and the octave at 72. Every inversion would have the
    // same shape, so the choice is refused and the inversion is set to 0.
    const int lDiminished = AddChord("Diminished", {60, 63, 66, 69});
    const int lSix = AddChord("Six", {60, 62, 64, 67, 69, 71});
    BeginNew(tdtChordInversion);
    int lInversion = 2;
    EXPECT_FALSE(fVM.BaseChordSelected(lDiminished, lInversion));
    EXPECT_EQ(lInversion, 0);
    EXPECT_EQ(VoiceTones(fVM), (std::vector{60, 63, 66, 69}));
    // The list has one entry per tone up to five: six tones give 5, four give 4. Symmetry does not
    // shorten it, as the diminished chord shows.
    EXPECT_EQ(fVM.GetInversionList(lSix).size(), 5);
    EXPECT_EQ(fVM.GetInversionList(lDiminished).size(), 4);

    QStringList lNames;
    std::vector<int> lIDs;
    // Names and IDs are filled in parallel, so an index chosen among the names is used to look up
    // the ID.
    fVM.GetBaseChordList(lNames, lIDs);
    EXPECT_EQ(lNames.size(), static_cast<qsizetype>(lIDs.size()));
    EXPECT_NE(std::ranges::find(lIDs, lSix), lIDs.end());
}

TEST_F(VMToneLibraryEdit, SavingAnUnchangedDefinitionStoresNothingAndLeavesTheListUnchanged)
{
    const int lID = AddChord("Cluster", {60, 61, 62});
    const tChordDefinitionPtr lChord = List(tdtChord)->GetDefinedByIDDynamic(lID);
    // Clears the mark first, so that a change seen afterwards can only come from the save under
    // test.
    List(tdtChord)->SetIsChanged(false);
    fVM.PrepareToShow(lChord, tdtChord, List(tdtChord));
    fVM.SetIsReadOnly(false);
    // False here means that there was nothing to store, not that the input was refused. One added
    // tone is enough to make the same call return true.
    EXPECT_FALSE(fVM.Save("Cluster"));
    EXPECT_FALSE(List(tdtChord)->IsChanged());

    Enter({65});
    EXPECT_TRUE(fVM.Save("Cluster"));
    EXPECT_EQ(DefinitionTones(*lChord), (std::vector{60, 61, 62, 65}));
    EXPECT_TRUE(List(tdtChord)->IsChanged());
}

TEST_F(VMToneLibraryEdit, TheWorkingCopyLivesOnlyWhileEditingAndAProgressionIsNotReadFromTheVoice)
{
    EXPECT_EQ(fVM.EditedToneDefinition(), nullptr);
    const tChordDefinitionPtr lProgression = BeginNew(tdtChordProgression);
    ASSERT_NE(fVM.EditedToneDefinition(), nullptr);
    const std::vector<int> lBefore = DefinitionTones(*fVM.EditedToneDefinition());
    // The note does enter the voice, but for a progression the update must not carry it over: its
    // entries are chords with a quality, which a plain note cannot supply.
    Enter({70});
    fVM.UpdateToneDefFromVoice();
    EXPECT_EQ(DefinitionTones(*fVM.EditedToneDefinition()), lBefore);
    fVM.SetIsReadOnly(true);
    EXPECT_EQ(fVM.EditedToneDefinition(), nullptr);
}

TEST_F(VMToneLibraryEdit, AScaleShowsWithoutBarLinesOrMarginsAndEveryOtherTypeWithThem)
{
    const struct {
        tToneDefinitionType Type;
        bool BarLines;
        int MarginLeft;
        int MarginRight;
    } cCases[] = {{tdtScale, false, 0, 0}, {tdtChord, true, 500, 10}, {tdtChordProgression, true, 500, 10}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(Ordinal(lCase.Type));
        // Showing alone sets up the sheet, so no edit is begun. The same model is reused for each
        // type, starting with the scale, so the bar lines and margins must be set again each time.
        fVM.PrepareToShow(List(lCase.Type)->NewCustomItem(), lCase.Type, List(lCase.Type));
        const tSheetParams& lSheet = fVM.VoiceList().SheetParams();
        EXPECT_EQ(lSheet.GetOption(tSheetParamsOption::soShowBarlines), lCase.BarLines);
        EXPECT_EQ(lSheet.BarMarginLeftScaled(), lCase.MarginLeft);
        EXPECT_EQ(lSheet.BarMarginRightScaled(), lCase.MarginRight);
        EXPECT_EQ(fVM.EditVoice().StaffBlockChords(), lCase.Type != tdtScale);
    }
}

TEST_F(VMToneLibraryEdit, EnteredChordInversionScaleAndProgressionSurviveAReloadOfTheLibrary)
{
    const tChordDefinitionPtr lChord = BeginNew(tdtChord);
    Enter({60, 62, 67});
    ASSERT_TRUE(fVM.Save("Sus two"));
    const int lChordID = lChord->ChordID();

    const tChordDefinitionPtr lInversion = BeginNew(tdtChordInversion);
    int lFirst = 1;
    // The inversion refers to the chord saved just before by its ID, so the chord has to come
    // first. Both must survive the reload for that link to hold.
    fVM.BaseChordSelected(lChordID, lFirst);
    ASSERT_TRUE(fVM.Save({}));

    const tChordDefinitionPtr lScale = BeginNew(tdtScale);
    Enter({60, 62, 63, 65, 67, 68, 71, 72});
    ASSERT_TRUE(fVM.Save("Harmonic minor"));

    const tChordDefinitionPtr lProgression = BeginNew(tdtChordProgression);
    // A progression is entered in the working copy directly, not through the voice. The reference
    // is valid only while the edit lasts, so its name is read for the save before read-only is
    // switched on.
    tChordDefinitionDynamic& lEdited = *fVM.EditedToneDefinition();
    lEdited.SetTonesCount(3);
    lEdited.Tones() = {
        {60, 0, 0, tChordQuality::cqMaj}, {65, 0, 0, tChordQuality::cqMaj}, {67, 0, 0, tChordQuality::cqMaj}};
    lEdited.AutoCalcName();
    ASSERT_TRUE(fVM.Save(lEdited.Name()));
    fVM.SetIsReadOnly(true);

    const QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("Tones.dat");
    ASSERT_TRUE(gToneLibrary->SaveToFile(lFile));
    // A second library reads the file, so the values compared below cannot come from the objects
    // still in memory.
    tToneLibrary lReloaded;
    ASSERT_TRUE(lReloaded.LoadFromFile(lFile));

    // Returns a copy, or an empty definition if the item is missing, so that a lost item fails its
    // own checks without ending the test on a null pointer.
    const auto lStored = [&](tToneDefinitionType aType, int aID) {
        const tChordDefinitionPtr lItem = lReloaded.GetToneDefinitionList(aType)->GetDefinedByIDDynamic(aID);
        EXPECT_NE(lItem, nullptr) << Ordinal(aType);
        return lItem ? *lItem : tChordDefinitionDynamic{};
    };
    const tChordDefinitionDynamic lChordBack = lStored(tdtChord, lChordID);
    EXPECT_EQ(lChordBack.Name(), "Sus two");
    EXPECT_EQ(DefinitionTones(lChordBack), (std::vector{60, 62, 67}));
    const tChordDefinitionDynamic lInversionBack = lStored(tdtChordInversion, lInversion->ChordID());
    EXPECT_EQ(lInversionBack.BaseChordID(), lChordID);
    EXPECT_EQ(lInversionBack.BaseChordInversion(), 1);
    // First inversion of 60, 62, 67: the lowest tone moves up to 72.
    EXPECT_EQ(DefinitionTones(lInversionBack), (std::vector{62, 67, 72}));
    const tChordDefinitionDynamic lScaleBack = lStored(tdtScale, lScale->ChordID());
    EXPECT_EQ(lScaleBack.Name(), "Harmonic minor");
    EXPECT_EQ(lScaleBack.TonesCount(), 8);
    EXPECT_EQ(DefinitionTones(lStored(tdtChordProgression, lProgression->ChordID())), (std::vector{60, 65, 67}));
}

} // namespace
} // namespace velkora
