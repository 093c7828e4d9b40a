/*
 * Drives the chord progression editor through its step and quality boxes, its chord count and its
 * save, and checks what reaches the tone library. ShowNew adds a custom progression and opens it
 * for editing; the stored one is opened by the test itself. The frame reports each change of its
 * edit state through a handler that collects them in fStates, so the last entry tells how a save
 * ended.
 */
#include "screens/library/ChordProgEditFrame.h"

#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class ChordProgEditFrame : public test::tControlsTest {
protected:
    ChordProgEditFrame()
    {
        fHost.resize(700, 500);
        fStates.clear();
        fFrame.OnEditStateChanged = [this](tToneEditState aState) { fStates.push_back(aState); };
    }
    const tToneDefinitionListPtr& Progressions() const
    {
        return gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChordProgression);
    }
    tChordDefinitionPtr ShowNew()
    {
        // The item is added to the list first because ShowIt finds it by its ID. Tests read the
        // saved rows through the returned pointer.
        const tChordDefinitionPtr lNew = Progressions()->NewCustomItem();
        fFrame.ShowIt(fHost, Progressions(), lNew->ChordID());
        fFrame.SetEditState(tToneEditState::tesEditBegin);
        return lNew;
    }

    // Declared before the frame, so the library is in place when the frame is built and is
    // destroyed after it.
    test::tScopedToneLibrary fTones;
    QWidget fHost;
    tToneLibChordProgEditFrame fFrame;
    std::vector<tToneEditState> fStates;
};

TEST_F(ChordProgEditFrame, TheChosenStepsAndQualitiesCanBeReadOnThePanel)
{
    ShowNew();
    fHost.show();
    const QImage lPanel = fFrame.MainPanel().grab().toImage();
    const QColor lFill = lPanel.pixelColor(fFrame.MainPanel().width() / 2, 100);
    for (const tCtrlComboBox* lBox : {fFrame.Row(0).Combobox_Step, fFrame.Row(0).Combobox_Quality}) {
        // A contrast of 1 means equal colours. The best pixel counts, since most of the area is
        // background and only the strokes of the text stand out.
        double lBest = 1;
        // Trims the edges of the box, so that what is drawn there is not taken for text.
        const QRect lText = lBox->geometry().adjusted(0, 4, -20, -4);
        for (int lY = lText.top(); lY <= lText.bottom(); ++lY)
            for (int lX = lText.left(); lX <= lText.right(); ++lX)
                lBest = std::max(lBest, test::Contrast(lPanel.pixelColor(lX, lY), lFill));
        EXPECT_GE(lBest, 4.5) << lBox->Text().toStdString();
    }
}

TEST_F(ChordProgEditFrame, RowsAreStoredAsTonesOverMiddleCWithAFlatForTheStepsOutsideTheScale)
{
    const tChordDefinitionPtr lNew = ShowNew();
    fFrame.ChordCount().SetValue(3);
    // The index counts semitones above C: 3 is stored as 60 + 3 = 63 with a flat, and 5 as 65
    // without one.
    fFrame.Row(1).Combobox_Step->SetItemIndex(3); // bIII
    fFrame.Row(2).Combobox_Step->SetItemIndex(5); // IV
    fFrame.Row(2).Combobox_Quality->SetItemIndex(1);
    fFrame.ClickSave();

    ASSERT_EQ(lNew->TonesCount(), 3);
    EXPECT_EQ(lNew->Tones()[1].Tone, 63);
    EXPECT_EQ(lNew->Tones()[1].Accidental, 1);
    EXPECT_EQ(lNew->Tones()[2].Tone, 65);
    EXPECT_EQ(lNew->Tones()[2].Accidental, 0);
    // The stored quality is one above the index in the box: index 1 becomes 2.
    EXPECT_EQ(lNew->Tones()[2].ChordQuality, static_cast<tChordQuality>(2));
    EXPECT_FALSE(lNew->Name().isEmpty());
    EXPECT_EQ(fStates.back(), tToneEditState::tesEditSaved);
    EXPECT_TRUE(Progressions()->IsChanged());
}

TEST_F(ChordProgEditFrame, FewerChordsHideTheirRowsAndKeepTheirChoicesWithinOneToEight)
{
    ShowNew();
    fFrame.ChordCount().SetValue(4);
    fFrame.Row(3).Combobox_Step->SetItemIndex(7);
    fFrame.ChordCount().SetValue(2);
    // isVisibleTo asks whether the row would show if the panel did. The host is not shown in this
    // test, so isVisible would be false for every row.
    EXPECT_FALSE(fFrame.Row(3).Combobox_Step->isVisibleTo(&fFrame.MainPanel()));
    fFrame.ChordCount().SetValue(4);
    EXPECT_TRUE(fFrame.Row(3).Combobox_Step->isVisibleTo(&fFrame.MainPanel()));
    // The row was only hidden while the count was 2, so its choice is still there.
    EXPECT_EQ(fFrame.Row(3).Combobox_Step->ItemIndex(), 7);

    fFrame.ChordCount().SetValue(0);
    EXPECT_EQ(fFrame.ChordCount().Value(), 1);
    fFrame.ChordCount().SetValue(9);
    EXPECT_EQ(fFrame.ChordCount().Value(), 8);
}

TEST_F(ChordProgEditFrame, AStoredProgressionFillsItsRowsAndSavingItUnchangedCancels)
{
    const tChordDefinitionPtr lFirst = Progressions()->CustomTones().front();
    const int lCount = lFirst->TonesCount();
    ASSERT_GE(lCount, 2);
    // Cleared first, so that the flag checked at the end can only come from this save.
    Progressions()->SetIsChanged(false);
    fFrame.ShowIt(fHost, Progressions(), lFirst->ChordID());
    EXPECT_EQ(fFrame.ChordCount().Value(), lCount);
    // Reduces the tone to its step within the octave: 63 gives 75 % 12 = 3. Adding 12 keeps the
    // result from going negative for tones down to -12.
    EXPECT_EQ(fFrame.Row(0).Combobox_Step->ItemIndex(), (lFirst->Tones()[0].Tone + 12) % 12);
    // The first unused row must stand at its default, and it exists only if the progression does
    // not fill all the rows.
    if (lCount < tToneLibChordProgEditFrame::cMaxChords) {
        EXPECT_EQ(fFrame.Row(lCount).Combobox_Step->ItemIndex(), 0);
    }

    fFrame.SetEditState(tToneEditState::tesEditBegin);
    fFrame.ClickSave();
    EXPECT_EQ(fStates.back(), tToneEditState::tesEditCancelled);
    EXPECT_FALSE(Progressions()->IsChanged());
}

} // namespace
} // namespace velkora
