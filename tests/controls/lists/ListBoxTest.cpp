/*
 * Checks the list box from finding rows by position up to rows that carry controls, and then a
 * pair of lists where choosing a row in one builds the rows of the other. The list tests count on
 * a viewport 100 high with rows of 20, so the y of a click tells which row is meant. Callbacks
 * append to vectors, and the order of the entries is the proof. The hard cases are callbacks that
 * remove rows or rebuild the page while the mouse event that caused them is still running.
 */
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/MasterDetail.h"
#include "controls/lists/ModeListItem.h"
#include "controls/lists/SubControls.h"
#include "controls/theme/Colors.h"
#include "controls/theme/Theme.h"
#include "foundation/assets/AssetContainer.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/music/Naming.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace velkora {
namespace {

using testing::ElementsAre;

class ListBox : public test::tControlsTest {
protected:
    ListBox()
    {
        fList.resize(400, 100);
        fList.SetItemHeight(20);
        test::ShowActive(fList);
    }

    void AddRows(int aCount)
    {
        // Each row is tagged with its first index, so a test can still recognise it after rows
        // have moved. The list takes over the rows created here.
        for (int lRow = 0; lRow < aCount; ++lRow)
            (new tListBoxItem(fList))->SetTag(lRow);
        test::Settle();
    }

    void Click(int aY) { QTest::mouseClick(fList.viewport(), Qt::LeftButton, {}, {10, aY}); }

    // Declared before the list, so the naming is set up first and outlives the rows that show tone
    // names.
    test::tScopedTonesNaming fNaming;
    tListBox fList;
};

TEST_F(ListBox, FindsRowsOfAnyHeightAfterMovingHidingAndScrolling)
{
    AddRows(20);
    fList.Item(1).SetHeight(50);
    fList.Item(2).SetVisible(false);
    fList.Item(19).SetIndex(0);

    // From the top: tag 19, moved to the front, from 0 to 19, tag 0 to 39, tag 1 with its 50
    // pixels to 89, then tag 3, since the hidden tag 2 takes no room.
    for (const auto& [lY, lTag] : {std::pair{0, 19}, {20, 0}, {89, 1}, {90, 3}})
        EXPECT_EQ(fList.ItemAt({5, lY})->Tag(), lTag) << lY;
    EXPECT_EQ(fList.ItemAt({5, -1}), nullptr);

    // Choosing the last row scrolls it to the bottom of the view, so pixel 99 hits it. Pixel 100
    // lies below the viewport and hits nothing, though a row may be there in the contents.
    fList.SetItemIndex(19);
    EXPECT_EQ(fList.ItemAt({5, 99}), fList.Selected());
    EXPECT_EQ(fList.ItemAt({5, 100}), nullptr);
}

TEST_F(ListBox, SkipsRowsThatCannotBeSelected)
{
    AddRows(20);
    fList.Item(0).SetSelectable(false);
    fList.Item(2).SetEnabled(false);
    std::vector<int> lChanges;
    fList.OnChange = [&] { lChanges.push_back(fList.ItemIndex()); };

    // Both clicks land on rows that can't be chosen, 0 and 2, and report nothing.
    Click(5);
    Click(45);
    // Down gives 1, Up stays there because row 0 is barred, and Down skips row 2 to 3. Page Down
    // goes on by the five rows in view to 8, End to 19, and Home stops at 1, the first row that
    // can be chosen.
    for (const Qt::Key lKey : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(&fList, lKey);
    // Home need not scroll all the way up, and the y values below only mean rows 3 and 0 at the
    // very top. Hovering over the barred row 0 clears the selection, hence the final -1.
    fList.verticalScrollBar()->setValue(0);
    fList.SetSelectOnHover(true);
    test::MovePointer(*fList.viewport(), {5, 65});
    test::MovePointer(*fList.viewport(), {5, 5});
    EXPECT_THAT(lChanges, ElementsAre(1, 3, 8, 19, 1, 3, -1));
}

TEST_F(ListBox, ClicksNoRowThatItsPressRemoved)
{
    AddRows(3);
    std::vector<int> lClicks;
    fList.OnItemClick = [&](tListBoxItem& aItem) { lClicks.push_back(aItem.Tag()); };
    // The click and the Return key each report row 1.
    Click(25);
    QTest::keyClick(&fList, Qt::Key_Return);

    // Watches the row without owning it and turns null when the row is deleted.
    const QPointer lRow(&fList.Item(2));
    // The press on row 2 selects it, which removes it before the release arrives. The click must
    // then be dropped instead of reaching a removed row.
    fList.OnChange = [&] { fList.Remove(*fList.Selected()); };
    Click(45);
    EXPECT_THAT(lClicks, ElementsAre(1, 1));
    EXPECT_EQ(fList.ItemIndex(), -1);
    // Delivers the pending deletions now, as no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(lRow);
}

TEST_F(ListBox, GroupsRadioButtonsByTheTagOfTheirRowAndSelectsTheRowUnderAControl)
{
    std::vector<tRadioButton*> lButtons;
    for (const int lTag : {7, 7, 8}) {
        auto* lRow = new tListBoxItemSubControls(fList);
        lRow->SetTag(lTag);
        lButtons.push_back(lRow->AddRadioButton(true));
        lButtons.back()->setChecked(true);
    }
    // The buttons have different rows as parents, so the grouping goes by tag: the second button
    // of tag 7 unchecks the first, and the one of tag 8 stands alone.
    EXPECT_FALSE(lButtons[0]->isChecked());
    EXPECT_TRUE(lButtons[1]->isChecked() && lButtons[2]->isChecked());

    test::MovePointer(*lButtons[1], {5, 5});
    EXPECT_EQ(fList.ItemIndex(), 1);
}

TEST_F(ListBox, TabBringsTheControlItReachesIntoViewAndNoKeyChangesARowOutOfSight)
{
    std::vector<tProcCheckbox*> lBoxes;
    for (int lRow = 0; lRow < 12; ++lRow)
        lBoxes.push_back((new tListBoxItemSubControls(fList))->AddCheckBox("Box", false));
    test::Settle();
    lBoxes[0]->setFocus(Qt::TabFocusReason);
    for (int lTab = 0; lTab < 8; ++lTab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lBoxes[8]);
    // The geometry of the box is relative to its parent and has to be mapped to the viewport
    // before the two can be compared.
    const QRect lShown = lBoxes[8]->geometry().translated(lBoxes[8]->parentWidget()->mapTo(fList.viewport(), QPoint()));
    EXPECT_TRUE(fList.viewport()->rect().contains(lShown)) << "the box reached is in view";
    QTest::keyClick(lBoxes[8], Qt::Key_Space);
    EXPECT_TRUE(lBoxes[8]->isChecked());

    // Scrolled away from the box, the list keeps the keyboard, and its own Space shows the row that it changes.
    fList.verticalScrollBar()->setValue(0);
    EXPECT_EQ(QApplication::focusWidget(), &fList);
    std::vector<int> lClicks;
    fList.OnItemClick = [&](tListBoxItem& aItem) { lClicks.push_back(aItem.Index()); };
    // Choosing a row also scrolls to it, so the list is scrolled back up before Space is pressed.
    fList.SetItemIndex(11);
    fList.verticalScrollBar()->setValue(0);
    QTest::keyClick(&fList, Qt::Key_Space);
    EXPECT_THAT(lClicks, ElementsAre(11));
    EXPECT_TRUE(fList.viewport()->rect().contains(fList.Item(11).Bounds()));
}

TEST_F(ListBox, MarksTheSelectedRowOrItselfWhileItHasTheKeyboard)
{
    AddRows(3);
    const auto lMarked = [&](QPoint aAt) { return fList.viewport()->grab().toImage().pixel(aAt) == color::cAccent; };
    fList.setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(lMarked({0, 50})) << "only for the keyboard";
    // Needed between the two calls: setting the focus on a widget that already has it does
    // nothing, and the new reason would not arrive.
    fList.clearFocus();
    fList.setFocus(Qt::ShortcutFocusReason);
    EXPECT_TRUE(lMarked({0, 50})) << "no row is selected: the list's edge";
    QTest::keyClick(&fList, Qt::Key_Down);
    // Row 0 is selected now, so the mark moves from the edge of the list to that row, and the
    // point at 50, beside row 2, loses it.
    EXPECT_TRUE(lMarked({0, 5}));
    EXPECT_FALSE(lMarked({0, 50}));
    fList.clearFocus();
    EXPECT_FALSE(lMarked({0, 5}));
}

TEST_F(ListBox, ShowsTheToneRangeThatItsHandlerLeaves)
{
    auto* lRow = new tListBoxItemSubControls(fList);
    lRow->AddToneRangeSteppers({60, 72}, 10);
    int lCalls = 0;
    lRow->OnToneRangeChanged = [&](tPitchRangeFileV6& aRange) {
        ++lCalls;
        // Swaps the ends so that the row has to show what the handler left, not what was entered.
        std::swap(aRange.Lo, aRange.Hi);
    };

    // The low end stops at 108, so the handler receives 108 to 72 and turns it into 72 to 108.
    // Writing this back to the steppers must not call the handler again, which the single call
    // proves.
    lRow->Stepper()->SetValue(120);
    EXPECT_EQ(lCalls, 1);
    EXPECT_EQ(lRow->Stepper()->Text(), gTonesNaming->GetStdToneNameWoctave(72));
    EXPECT_EQ(lRow->StepperHigh()->Value(), 108);

    fList.resize(500, 100);
    EXPECT_EQ(lRow->StepperHigh()->x(), 390);
    EXPECT_EQ(lRow->Stepper()->x(), 260);
}

TEST_F(ListBox, MeasuresOnlyTheVisibleLinesOfARow)
{
    auto* lRow = new tListBoxItemSubControlList(fList, true, true);
    // Without controls the given edge of 40 comes back; it is the least possible result.
    EXPECT_EQ(lRow->GetBottomControlEdge(40), 40);
    for (const int lID : {1, 2}) {
        tCtrlStepperBase* lStepper = lRow->AddSubLabelStepper("Times").Stepper;
        lStepper->SetTag(lID);
        lStepper->move(100, 30 * lID);
    }
    // The steppers are 22 high and stand at 30 and 60, so the lower one ends at 82. With it hidden
    // the first decides, at 52. ID 3 belongs to no control, and hiding it changes nothing.
    EXPECT_EQ(lRow->GetBottomControlEdge(40), 82);
    lRow->SetSubControlIdVisible(2, false);
    lRow->SetSubControlIdVisible(3, false);
    EXPECT_EQ(lRow->GetBottomControlEdge(40), 52);
}

TEST_F(ListBox, LightsTheModeUnderThePointer)
{
    fList.resize(400, 160);
    std::vector<tListBoxItemModeList*> lRows;
    for (const char* lTitle : {"Beginner's course", "Jazz & blues workshop for strings", "Missing course"}) {
        lRows.push_back(new tListBoxItemModeList(fList, lTitle));
        lRows.back()->SetImage(gAssetContainer->GetBitmap("AID_StarOn"));
    }
    lRows[1]->CreateCustomButton(tVectorSymbolID::vsBin, nullptr, 10, 10, 0.9);
    lRows[2]->SetErrorMode(true);
    test::Settle();

    test::MovePointer(*fList.viewport(), {100, 110});
    // A row in error mode turns opaque red under the pointer, not the accent colour, and goes back
    // to half transparent grey when the pointer leaves.
    EXPECT_EQ(lRows[2]->TextColor(), 0xFFFF0000);
    test::MovePointer(*fList.viewport(), {100, 10});
    EXPECT_EQ(lRows[0]->TextColor(), color::cAccent);
    EXPECT_EQ(lRows[2]->TextColor(), 0x7FC0C0C0);
    test::SavePicture(fList, "controls/mode-list", 1.5);
}

/// A settings page, every control of which rebuilds it.
class MasterDetail : public test::tControlsTest {
protected:
    MasterDetail()
    {
        fPage.resize(820, 420);
        fMaster.setGeometry(0, 0, 300, 420);
        fDetail.setGeometry(300, 0, 520, 420);
        fMaster.SetBackgroundColor(color::cPanelDark);
        fMaster.SetTag(-1);
        fSet.AddMasterHeaderItem("Questions");
        for (int lTag = 7; const char* lTitle : {"Intervals", "Tone range", "Playback"}) {
            tListBoxItem* lItem = fSet.AddMasterItem();
            lItem->SetText(lTitle);
            lItem->SetDetail("Minor third, major third, perfect fourth, perfect fifth");
            lItem->SetTag(lTag++);
        }
        fSet.OnBuildDetailList = [this](int aTag) { Build(aTag); };
        test::ShowActive(fPage);
    }

    tListBoxItemSubControls& AddRow(bool aCustomControls = false)
    {
        // The detail list owns the row, so the reference holds only until the list is next
        // cleared.
        return *new tListBoxItemSubControls(fDetail, true, aCustomControls);
    }

    void Build(int aTag)
    {
        fBuilt.push_back(aTag);
        // Accepts any arguments, since the callbacks it is assigned to don't all pass the same
        // ones.
        const auto lRebuild = [this](auto...) { fSet.ReBuildDetailList(); };
        // This runs inside callbacks of the very controls that it removes. The pointers in the
        // fixture are replaced below and are good only until the next build.
        fDetail.Clear();
        fSet.AddDetailHeaderItem("How the question is played");
        for (const char* lCaption : {"Ascending", "Descending"}) {
            fRadio = AddRow().AddRadioButton(true);
            fRadio->setText(lCaption);
            // The count includes the header and the row just added, so it is 2 for the first
            // button alone. The callback is assigned afterwards, so that setting the state during
            // a build doesn't start another.
            fRadio->setChecked(fDetail.Count() == 2);
            // One click changes two buttons, and only the newly checked one may rebuild, or the
            // page would be built twice.
            fRadio->OnChange = [this](bool aChecked) { aChecked ? fSet.ReBuildDetailList() : void(); };
        }
        fCheckBox = AddRow().AddCheckBox("Play the tonic first", true);
        fCheckBox->OnClickProc = lRebuild;
        fStepper = AddRow().AddStepper("Tempo");
        fStepper->OnValueChanged = lRebuild;
        AddRow(true).AddStepper("Repetitions");
        AddRow().AddComboBox("Output")->SetItems({"Built-in piano"}, 0);

        tListBoxItemSubControls& lComboRow = AddRow();
        fCombo = lComboRow.AddSubCustomCombo("Instrument");
        lComboRow.AlignRight(fCombo, {0, 0, 10, 0});
        fCombo->AddItem("Acoustic guitar", 1);
        fCombo->SelectItemByID(1);
        fCombo->OnChanged = lRebuild;

        tListBoxItemSubControls& lSwitchRow = AddRow();
        lSwitchRow.AlignRight(fSwitch = new tCtrlSwitch, {0, 0, 4, 0});
        lSwitchRow.AddDetailLabel("Off");
        lSwitchRow.AddLabel("Swing");
        fSwitch->OnSwitch = lRebuild;

        tListBoxItemSubControls& lRangeRow = AddRow();
        lRangeRow.SetHeight(60);
        lRangeRow.SetLineHeight(29);
        lRangeRow.AddLabel("Custom range");
        lRangeRow.AddToneRangeSteppers({48, 73}, 10);
        fSet.AddDetailFooterItem("Questions keep within these two tones.");
    }

    test::tScopedTonesNaming fNaming;
    QWidget fPage;
    tListBox fMaster{&fPage};
    tListBox fDetail{&fPage};
    // Refers to the two lists, so it is declared after them and destroyed before them.
    tMasterDetailListBoxSet fSet{fMaster, fDetail};
    std::vector<int> fBuilt;
    tRadioButton* fRadio = nullptr;
    tProcCheckbox* fCheckBox = nullptr;
    tCtrlStepperBase* fStepper = nullptr;
    tCtrlComboBox* fCombo = nullptr;
    tCtrlSwitch* fSwitch = nullptr;
};

TEST_F(MasterDetail, RebuildsForTheChosenPageAlsoFromInsideItsOwnControls)
{
    // No page is chosen yet, so this builds nothing. The click below chooses the row with tag 8
    // and gives the first build.
    fSet.ReBuildDetailList();
    QTest::mouseClick(fMaster.viewport(), Qt::LeftButton, {}, {50, 130});

    // One gesture for each kind of control. They read the fixture's pointers when they run, and so
    // reach the controls of the latest build. Home sets the combo box to its only entry again,
    // which still counts as a change.
    const std::function<void()> lGestures[] = {
        [&] {
            QTest::mouseClick(fRadio, Qt::LeftButton, {}, {8, 16});
        },
        [&] {
            QTest::mouseClick(fCheckBox, Qt::LeftButton, {}, {8, 16});
        },
        [&] { QTest::mouseClick(fStepper->childAt(5, 5), Qt::LeftButton); },
        [&] { QTest::keyClick(fCombo, Qt::Key_Home); },
        [&] { QTest::mouseClick(fSwitch, Qt::LeftButton); },
    };
    for (const auto& lGesture : lGestures) {
        test::Settle();
        lGesture();
        // Deletes the replaced rows only once the gesture is over: a click still sends its release
        // to the control whose press rebuilt the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A second more may bring no further build, for instance from the repeat of a stepper button
    // that was pressed and then removed.
    test::Advance(1000);
    EXPECT_THAT(fBuilt, ElementsAre(8, 8, 8, 8, 8, 8));

    test::MovePointer(*fStepper, {50, 5});
    // Row 4 holds the tempo stepper, after the header, two radio buttons and the check box.
    EXPECT_EQ(fDetail.ItemIndex(), 4);
    test::SavePicture(fPage, "controls/master-detail", 1.5);
    QEvent lLeave(QEvent::Leave);
    QCoreApplication::sendEvent(&fDetail, &lLeave);
    EXPECT_EQ(fDetail.ItemIndex(), -1);
}

} // namespace
} // namespace velkora
