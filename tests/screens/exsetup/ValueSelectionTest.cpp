/*
 * Checks the selection lists for note values and time signatures, which correct a user's choice so
 * that it stays usable. A click goes through ItemClicked, which may add or remove other items, and
 * a new time signature disables values longer than the bar. The fixture sets a starting choice
 * directly on the items, clicks, and then compares the names of the chosen items and the number of
 * change notifications. Two further tests cover the exchange with a rhythm setup and the list that
 * holds one metre at a time.
 */
#include "screens/exsetup/ValueSelection.h"

#include "setup/model/RhythmExSetup.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tNoteValue;
using enum tNoteType;
using enum tTimeSignatureIndex;

class NoteValueSelection : public ::testing::Test {
protected:
    NoteValueSelection()
    {
        fList.OnNotifyChange = [this] { ++fChanges; };
    }

    // A missing item is reported by the EXPECT but still dereferenced, so ask here only for notes
    // the list has.
    tNoteValueSelectionItem& Note(tNoteType aType, tNoteValue aValue, bool aRest = false)
    {
        tNoteValueSelectionItem* lItem = fList.NoteItem(aType, aValue, aRest);
        EXPECT_NE(lItem, nullptr);
        return *lItem;
    }
    /// Only these notes are chosen.
    void Choose(std::initializer_list<tNoteValueSelectionItem*> aItems)
    {
        for (int i = 0; i < fList.Count(); ++i)
            fList.Item(i).SetSelected(false);
        for (tNoteValueSelectionItem* lItem : aItems)
            lItem->SetSelected(true);
    }
    void Click(tRhythmBaseSelectionItem& aItem, bool aSelected) { fList.ItemClicked(aItem, aSelected); }
    // The names come in the order of the list, not of the clicks, and the expected lists below
    // must follow it.
    QStringList Chosen() const
    {
        QStringList lNames;
        for (int i = 0; i < fList.Count(); ++i)
            if (fList.Item(i).Selected())
                lNames << fList.Item(i).AsString();
        return lNames;
    }

    // Built with true the list is shorter: two groups of special patterns instead of three, and no
    // quintuplet eighth.
    tVMNoteValueSelectionList fList{false};
    int fChanges = 0;
};

TEST_F(NoteValueSelection, ItemsKnowTheirLengthAndName)
{
    EXPECT_EQ(Note(ntTriplet, nvEighth, true).AsString(), "R8^3");
    // Three triplet eighths last as long as one quarter, so 3 x 1680 makes a quarter of 5040
    // ticks.
    EXPECT_EQ(Note(ntTriplet, nvEighth).LengthTicks(), 1680);
    EXPECT_EQ(Note(ntDotted, nvQuarter).AsString(), "4.");
    EXPECT_TRUE(Note(ntDotted, nvQuarter).LengthIsDotted());
    EXPECT_FALSE(Note(ntTriplet, nvQuarter).LengthIsDotted());
    EXPECT_EQ(fList.GetNoteValueList(ntNormal).GUIindent(), 0);
    EXPECT_EQ(fList.GetNoteValueList(ntTriplet).GUIindent(), 1);
    EXPECT_EQ(fList.SpecialPatternsGroupCount(), 3);
    EXPECT_EQ(tVMNoteValueSelectionList(true).SpecialPatternsGroupCount(), 2);
    EXPECT_EQ(tVMNoteValueSelectionList(true).NoteItem(ntQuintuplet, nvEighth, false), nullptr);
}

TEST_F(NoteValueSelection, TheLastNoteSwitchedOffBringsTheEighthOrTheQuarter)
{
    Choose({&Note(ntNormal, nvHalf)});
    Click(Note(ntNormal, nvHalf), false);
    EXPECT_EQ(Chosen(), QStringList{"8"});
    // The eighth is the usual replacement, but here it is the note being switched off, so the
    // quarter comes instead. Each click notifies once, with its replacement included.
    Click(Note(ntNormal, nvEighth), false);
    EXPECT_EQ(Chosen(), QStringList{"4"});
    EXPECT_EQ(fChanges, 2);
}

TEST_F(NoteValueSelection, DottedValuesThatCannotFillTheBarBringTheirComplement)
{
    fList.SetTimeSignature(ts3_4);
    Choose({&Note(ntNormal, nvQuarter)});
    // A dotted half fills the three quarters of the bar by itself, and two dotted quarters do so
    // below, so neither brings another value.
    Click(Note(ntDotted, nvHalf), true);
    EXPECT_EQ(Chosen(), (QStringList{"4", "2."}));
    Choose({&Note(ntNormal, nvQuarter)});
    Click(Note(ntDotted, nvQuarter), true);
    EXPECT_EQ(Chosen(), (QStringList{"4", "4."}));

    // A bar of five eighths is no multiple of the dotted quarter's three, so the eighth is added
    // although a quarter is already chosen.
    fList.SetTimeSignature(ts5_8);
    Choose({&Note(ntNormal, nvQuarter)});
    Click(Note(ntDotted, nvQuarter), true);
    EXPECT_EQ(Chosen(), (QStringList{"4", "8", "4."}));
}

TEST_F(NoteValueSelection, TupletRestsFollowTheirNotes)
{
    Choose({&Note(ntNormal, nvQuarter)});
    // The link works both ways: choosing the rest brings in the note, and switching the note off
    // takes the rest away.
    Click(Note(ntTriplet, nvEighth, true), true);
    EXPECT_TRUE(Note(ntTriplet, nvEighth).Selected());
    Click(Note(ntTriplet, nvEighth), false);
    EXPECT_FALSE(Note(ntTriplet, nvEighth, true).Selected());
}

TEST_F(NoteValueSelection, AShortBarDisablesLongValuesAndTellsOnce)
{
    Choose({&Note(ntNormal, nvHalf), &Note(ntNormal, nvWhole), &Note(ntNormal, nvEighth)});
    fList.PatternItem(7)->SetSelected(true);
    // The bar now holds three eighths. A half is four, a whole eight and a dotted half six, and a
    // triplet quarter belongs to a group of four, so they are disabled. The dotted quarter is
    // exactly three and stays. Several items are deselected, yet one notification comes.
    fList.SetTimeSignature(ts3_8);
    EXPECT_EQ(fChanges, 1);
    EXPECT_EQ(Chosen(), QStringList{"8"});
    for (tRhythmBaseSelectionItem* lItem : std::initializer_list<tRhythmBaseSelectionItem*>{
             &Note(ntNormal, nvHalf), &Note(ntDotted, nvHalf), &Note(ntTriplet, nvQuarter), fList.PatternItem(7)})
        EXPECT_FALSE(lItem->Enabled()) << lItem->AsString().toStdString();
    EXPECT_TRUE(Note(ntDotted, nvQuarter).Enabled());

    fList.SetTimeSignature(ts4_4);
    EXPECT_EQ(fChanges, 1) << "nothing was deselected";
}

TEST_F(NoteValueSelection, AShortBarThatTakesEveryNoteLeavesTheEighth)
{
    Choose({&Note(ntNormal, nvWhole), &Note(ntNormal, nvHalf, true)});
    // Both chosen values are longer than the bar. The eighth replaces them within the same change,
    // so the count stays at one.
    fList.SetTimeSignature(ts3_8);
    EXPECT_EQ(Chosen(), QStringList{"8"});
    EXPECT_EQ(fChanges, 1);
}

TEST(ValueSelection, TheSetupsChoiceGoesBothWays)
{
    const tExSetupPtr lSetup = tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmImit);
    tRhythmGenerateExSetup& lRhythm = *lSetup->AsRhythmGenerate();
    lRhythm.SetSelectedNoteValues(ntNormal, {nvQuarter, nvEighth});
    lRhythm.SetSelectedRestValues(ntDotted, {nvHalf});
    // Bit 2 of the mask stands for PatternItem(2), as the check below shows.
    lRhythm.SetNvSpecialPatterns(0b100);
    tVMNoteValueSelectionList lList(false);
    lList.SetSelected(lRhythm);
    EXPECT_TRUE(lList.PatternItem(2)->Selected());
    // The list writes into a fresh setup, so the comparison is not one of the original with
    // itself.
    const tExSetupPtr lCopy = tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmImit);
    lList.GetSelected(*lCopy->AsRhythmGenerate());
    EXPECT_EQ(lCopy->AsRhythmGenerate()->GetSelectedNoteValues(ntNormal), (tNoteValueSet{nvQuarter, nvEighth}));
    EXPECT_EQ(lCopy->AsRhythmGenerate()->GetSelectedRestValues(ntDotted), tNoteValueSet{nvHalf});
    EXPECT_EQ(lCopy->AsRhythmGenerate()->NvSpecialPatterns(), 0b100);
}

TEST(ValueSelection, OneTimeSignatureAtATime)
{
    int lChanges = 0;
    tVMTimeSignatureSelectionList lList(false, [&] { ++lChanges; });
    EXPECT_EQ(lList.TimeSignaturesGroupCount(), 3);
    EXPECT_EQ(lList.GetTimeSignatureGroup(2).Item(0).AsString(), "3/8");
    // Set from outside, the list takes two metres at once; a click then leaves just the one
    // clicked.
    lList.SetSelectedSet({ts3_4, ts4_4});
    lList.ItemClicked(*lList.GetTimeSignatureItem(ts6_8), true);
    EXPECT_EQ(lList.SelectedSet(), tTimeSignatureIndexSet{ts6_8});
    // Switching off the one metre left has no effect on the selection, so the set does not become
    // empty.
    lList.ItemClicked(*lList.GetTimeSignatureItem(ts6_8), false);
    EXPECT_EQ(lList.SelectedSet(), tTimeSignatureIndexSet{ts6_8});
    EXPECT_EQ(lChanges, 2);
    EXPECT_EQ(tVMTimeSignatureSelectionList(true).GetTimeSignatureItem(ts5_4), nullptr);
}

} // namespace
} // namespace velkora
