/*
 * Drives the tone library window through its public controls and checks both what it shows and
 * what reaches the tone lists behind it. A test usually fills the library with custom definitions,
 * obtains the shared form, prepares it with the whole library or one list, then adds, saves,
 * cancels, deletes or closes. Results are read back by definition ID from the list, because a
 * row's text says nothing about what is stored. The later tests go through real key and mouse
 * events, so they depend on the window being active and on where the focus lies.
 */
#include "screens/library/ToneLibraryForm.h"

#include "controls/inputs/ComboBox.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/toolbar/SkinBtnNoteTool.h"
#include "score/edit/VoiceEdit.h"
#include "screens/TextIds.h"
#include "screens/library/ChordEditFrame.h"
#include "screens/library/ChordProgEditFrame.h"
#include "setup/tones/ToneLibrary.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tToneDefinitionType;

// Fixture for all the tests here. The form is a single shared instance, so each test has to leave
// none behind; otherwise the next one would start with the tabs, selection and edit state of the
// last.
class ToneLibraryForm : public test::tControlsTest {
protected:
    ToneLibraryForm() { gInstArtwork = std::make_unique<tInstArtwork>(); }
    // The order matters: the form goes first, while the artwork still exists, and the artwork
    // after it. The library in fTones is a member, so it is destroyed only after this body has run
    // and outlives the form too.
    ~ToneLibraryForm() override
    {
        tToneLibraryForm::Release();
        gInstArtwork.reset();
    }
    // Returns the one shared instance, shown at a fixed size so that pictures and width checks can
    // be repeated. Preparing it with a library or a list is left to the test, and must come before
    // its tabs and lists are used.
    tToneLibraryForm& Form()
    {
        tToneLibraryForm& lForm = tToneLibraryForm::Instance();
        lForm.resize(972, 643);
        lForm.show();
        return lForm;
    }
    const tToneDefinitionListPtr& List(tToneDefinitionType aType) const
    {
        return gToneLibrary->GetToneDefinitionList(aType);
    }
    void AddCustom(tToneDefinitionType aType, const QString& aName, std::initializer_list<int> aTones) const
    {
        const tChordDefinitionPtr lItem = List(aType)->NewCustomItem();
        tChordDefinitionStatic lDefinition = test::Definition(aName, aTones);
        // The new item already has an ID from its list. The definition made by the helper replaces
        // the item's whole content, so the ID is copied in first; without that the item could no
        // longer be found under the ID the list gave it.
        lDefinition.ChordID = lItem->ChordID();
        lItem->SetAsStatic(lDefinition);
    }
    // The visible texts in list order. Tests use it to find a row by name, and to tell a hidden
    // definition from one that is still listed.
    static QStringList Rows(const tToneLibraryForm& aForm)
    {
        QStringList lRows;
        for (int lRow = 0; lRow < aForm.ItemList().count(); ++lRow)
            lRows.push_back(aForm.ItemList().item(lRow)->text());
        return lRows;
    }

    test::tScopedToneLibrary fTones;
};

// IDs are unique only within one list, so a chord and a scale can share one. Cancelling the new
// chord must delete by list and ID together; a deletion by ID in the wrong list would take the
// Blues scale with it.
TEST_F(ToneLibraryForm, ANewDefinitionLocksTheKindsAndItsCancelDeletesNothingInAnotherList)
{
    AddCustom(tdtScale, "Blues", {60, 63, 65, 66, 67, 70});
    const int lScaleID = List(tdtScale)->CustomTones().front()->ChordID();
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    lForm.ClickAdd();
    // The new definition is in its list as soon as Add is clicked, before any save, and is the
    // last of the custom ones. That is how its ID can be read while it is still being entered.
    const int lNewID = List(tdtChord)->CustomTones().back()->ChordID();
    ASSERT_EQ(lNewID, lScaleID) << "the fixture needs the same id in both lists";
    EXPECT_FALSE(lForm.TypeTabs().isEnabled());
    EXPECT_FALSE(lForm.LeftList().isEnabled());

    // A disabled tab bar stops the user, but not a call from code. This sets the index directly to
    // check that the form itself holds on to tab 0 during the edit.
    lForm.TypeTabs().setCurrentIndex(3);
    EXPECT_EQ(lForm.TypeTabs().currentIndex(), 0) << "the kind cannot change under a definition in edit";
    lForm.ChordEditor().ClickCancel();

    EXPECT_TRUE(lForm.TypeTabs().isEnabled());
    // A cancelled new definition is gone from the list altogether, unlike a deleted saved one,
    // which stays and is marked temporary.
    EXPECT_EQ(List(tdtChord)->GetDefinedByIDDynamic(lNewID), nullptr);
    ASSERT_NE(List(tdtScale)->GetDefinedByIDDynamic(lScaleID), nullptr);
    EXPECT_FALSE(List(tdtScale)->GetDefinedByIDDynamic(lScaleID)->IsTemporary());
}

TEST_F(ToneLibraryForm, TheChordStaffOffersItsNoteToolsWhileANewChordIsEntered)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    lForm.ClickAdd();
    test::Settle();
    tToneLibChordEditFrame& lEditor = lForm.ChordEditor();
    ASSERT_TRUE(lEditor.Model().VMNoteToolbar());
    const auto* lStaff = lEditor.MainPanel().findChild<QWidget*>("Staff");
    ASSERT_TRUE(lStaff);
    QStringList lShown;
    // Visibility is asked relative to the staff, so a tool counts when neither it nor a parent
    // below the staff is hidden, whatever the state of the window around it. Names are collected
    // rather than counted, which makes a failure easier to read.
    for (const tCtrlSkinBtnNoteTool* lTool : lStaff->findChildren<tCtrlSkinBtnNoteTool*>())
        if (lTool->isVisibleTo(lStaff))
            lShown += lTool->objectName();
    EXPECT_FALSE(lShown.isEmpty()) << "the whole note and the eraser are offered";
    test::SavePicture(lForm, "screens/ToneLibraryNewChord");
    lEditor.ClickCancel();
}

// Follows one chord through its whole life: refused without a name, refused without tones, saved,
// listed, and finally deleted. Each refusal leaves the editor open, so the next attempt continues
// with what was already entered.
TEST_F(ToneLibraryForm, AChordIsAddedSavedAndListedAndADeletedOneOnlyHides)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    lForm.ClickAdd();
    tToneLibChordEditFrame& lEditor = lForm.ChordEditor();
    lEditor.ClickSave();
    EXPECT_TRUE(lEditor.RedArrow().isVisibleTo(&lEditor.MainPanel())) << "a chord needs a name";
    // The arrow points at the field that is wrong, so its place is checked along with its
    // visibility: 20 pixels above the name field's top edge.
    EXPECT_EQ(lEditor.RedArrow().y(), lEditor.NameEdit().y() - 20);
    lEditor.NameEdit().setText("Cluster");
    lEditor.ClickSave();
    EXPECT_TRUE(lEditor.RedArrow().isVisibleTo(&lEditor.MainPanel())) << "and tones";
    // The helper turns a tone number into a note: a definition with a single tone is built and its
    // first entry taken. The notes go straight into the editor's voice, as if entered on the
    // staff.
    for (const int lTone : {60, 61, 62})
        lEditor.Model().EditVoice().AddBasicNote(test::Definition({}, {lTone}).Tones[0]);
    lEditor.ClickSave();
    EXPECT_TRUE(lForm.TypeTabs().isEnabled());
    EXPECT_TRUE(List(tdtChord)->IsChanged());
    EXPECT_TRUE(Rows(lForm).contains("Cluster"));
    test::SavePicture(lForm, "screens/ToneLibraryChords");
    const QSize lSize = lForm.size();
    lForm.resize(1440, 900);
    test::Settle();
    test::SavePicture(lForm, "screens/ToneLibraryChords-1440", 2);
    lForm.resize(lSize);

    const int lID = List(tdtChord)->CustomTones().back()->ChordID();
    lForm.ItemList().setCurrentRow(static_cast<int>(Rows(lForm).indexOf("Cluster")));
    // The answer has to be queued before the click, since the delete asks for confirmation while
    // it runs. Cancel must leave the row in place; the Ok below repeats the same delete on the
    // same selected row.
    test::User().Answers = {mrCancel};
    lForm.ClickDelete();
    EXPECT_TRUE(Rows(lForm).contains("Cluster"));
    test::User().Answers = {mrOk};
    lForm.ClickDelete();
    EXPECT_FALSE(Rows(lForm).contains("Cluster"));
    // The row is gone but the definition can still be found by its ID, so anything that refers to
    // that ID still resolves. The temporary mark is what tells it from a listed one.
    ASSERT_NE(List(tdtChord)->GetDefinedByIDDynamic(lID), nullptr);
    EXPECT_TRUE(List(tdtChord)->GetDefinedByIDDynamic(lID)->IsTemporary());
}

// An inversion takes its name and tones from a base chord, so it is complete from the first
// moment. Closing therefore cannot judge by missing input, as it does for a chord, and discards
// the unsaved inversion without asking for anything.
TEST_F(ToneLibraryForm, ANewInversionIsChosenByItsBaseChordAndIsAlwaysDiscardedOnClose)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(1);
    lForm.ClickAdd();
    tToneLibChordEditFrame& lEditor = lForm.ChordEditor();
    EXPECT_TRUE(lEditor.BaseChords().isVisibleTo(&lEditor.MainPanel()));
    EXPECT_FALSE(lEditor.NameEdit().isVisibleTo(&lEditor.MainPanel())) << "an inversion is named after its chord";
    EXPECT_TRUE(lEditor.MainPanel().findChild<QLabel*>("Label_NameHeading")->isVisibleTo(&lEditor.MainPanel()));
    EXPECT_FALSE(lEditor.MainPanel().findChild<QLabel*>("Label_Name")->isVisibleTo(&lEditor.MainPanel()));
    EXPECT_GT(lEditor.Model().EditVoice().Count(), 0) << "the first base chord shows at once";
    test::SavePicture(lForm, "screens/ToneLibraryNewInversion");

    // The ID is taken before the close, because afterwards the definition is no longer in the list
    // to read it from.
    const int lID = List(tdtChordInversion)->CustomTones().back()->ChordID();
    EXPECT_TRUE(lForm.CloseQuery());
    EXPECT_EQ(List(tdtChordInversion)->GetDefinedByIDDynamic(lID), nullptr);
}

TEST_F(ToneLibraryForm, TheChordEditorFollowsAChangeOfLanguage)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.ClickAdd();
    const QWidget& lPanel = lForm.ChordEditor().MainPanel();
    // The language file has one line per text, an ID and its translation joined by an equals sign.
    // Each arg call fills the lowest marker left, so the three IDs must come in the order of the
    // lines. Only these three texts are translated.
    test::WriteFile(gPath.GetTempFolder() + "Deutsch.lan",
                    QString("%1=Name der Definition\n%2=Bearbeiten\n%3=Speichern\n")
                        .arg(text::DefinitionName)
                        .arg(text::Edit)
                        .arg(text::Save)
                        .toUtf8());
    ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetTempFolder(), "Deutsch"));
    // The panel was built before the language was loaded and is not prepared again, so these
    // labels prove that existing controls are updated in place.
    EXPECT_EQ(lPanel.findChild<QLabel*>("Label_NameHeading")->text(), "Name der Definition");
    EXPECT_EQ(lPanel.findChild<QPushButton*>("Button_Edit")->text(), "Bearbeiten");
    EXPECT_EQ(lPanel.findChild<QPushButton*>("Button_Save")->text(), "Speichern");
    lForm.ChordEditor().ClickCancel();
}

TEST_F(ToneLibraryForm, ClosingOnANewChordSavesItDiscardsItOrStaysOpenAsItsInputAllows)
{
    // Three outcomes of closing on unsaved input. Tones without a name keep the window open, as
    // there is something to lose; a name without tones closes and drops the definition; a name
    // with tones closes and saves it.
    const struct {
        const char* Name;
        std::vector<int> Tones;
        bool Closes;
        bool Kept;
    } cCases[] = {{"", {60, 64}, false, false}, {"Named", {}, true, false}, {"Full", {60, 64, 68}, true, true}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Name);
        tToneLibraryForm& lForm = Form();
        lForm.PrepareLibrary(*gToneLibrary);
        lForm.ClickAdd();
        // No tab is chosen here, so the list is asked from the form instead of being assumed. It
        // is also kept in a local below, so that the lookup after the close uses the list the
        // definition was added to.
        const int lID = List(lForm.CurrentList()->ToneDefinitionType())->CustomTones().back()->ChordID();
        const tToneDefinitionListPtr lList = lForm.CurrentList();
        lForm.ChordEditor().NameEdit().setText(lCase.Name);
        for (const int lTone : lCase.Tones)
            lForm.ChordEditor().Model().EditVoice().AddBasicNote(test::Definition({}, {lTone}).Tones[0]);
        EXPECT_EQ(lForm.CloseQuery(), lCase.Closes);
        if (lCase.Closes) {
            const tChordDefinitionPtr lItem = lList->GetDefinedByIDDynamic(lID);
            EXPECT_EQ(lItem != nullptr, lCase.Kept);
        } else {
            EXPECT_TRUE(lForm.ChordEditor().RedArrow().isVisibleTo(&lForm.ChordEditor().MainPanel()));
        }
        // The first case ends with an edit still open. Releasing the form after each case gives
        // the next one a fresh instance, and the reference taken above must not be used past this
        // point.
        tToneLibraryForm::Release();
    }
}

// The same form is prepared twice without a release between, so the second call must also undo
// what the first one hid: the page tabs are absent for progressions and back again for scales.
TEST_F(ToneLibraryForm, AListOfOneSetupOpensOnItsCustomPageWithoutKindsAndProgressionsUseTheirEditor)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareSingleList(List(tdtChordProgression));
    EXPECT_EQ(lForm.Mode(), tToneLibraryMode::tlmSingleList);
    EXPECT_FALSE(lForm.TypeTabs().isVisibleTo(&lForm));
    EXPECT_FALSE(lForm.PageTabs().isVisibleTo(&lForm)) << "progressions have no predefined page";
    EXPECT_GT(lForm.ItemList().count(), 0);
    EXPECT_TRUE(lForm.ProgressionEditor().MainPanel().isVisibleTo(&lForm));
    test::SavePicture(lForm, "screens/ToneLibraryProgressions");

    lForm.PrepareSingleList(List(tdtScale));
    EXPECT_TRUE(lForm.PageTabs().isVisibleTo(&lForm));
    EXPECT_EQ(lForm.PageTabs().currentIndex(), 0) << "no custom scale yet: the predefined ones show";
    test::SavePicture(lForm, "screens/ToneLibraryScales");
}

// A page without entries hides the detail beside its list; the list keeps the width that it has beside an entry.
TEST_F(ToneLibraryForm, AnEmptyPageKeepsItsListPanelAtTheWidthThatItHasBesideAnEntry)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    // Two sizes, because a width that is right at the smaller one could still change when the
    // window has more room to share out.
    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        lForm.resize(lSize);
        lForm.PageTabs().setCurrentIndex(0);
        test::Settle();
        // The reference width is measured on page 0, where an entry is shown beside the list, and
        // compared with page 1 at the same window size. Settling before both readings lets the
        // layout catch up with the resize and the page change.
        const int lWidth = lForm.LeftList().width();
        lForm.PageTabs().setCurrentIndex(1);
        test::Settle();
        ASSERT_EQ(lForm.ItemList().count(), 0) << "the fixture has no custom chord";
        EXPECT_EQ(lForm.LeftList().width(), lWidth) << lSize.width();
        test::SavePicture(lForm, QString("screens/ToneLibraryEmptyCustomPage-%1").arg(lSize.width()));
    }
}

// The detail hides when its list is left empty, and with it the control that had the keyboard: the keyboard stays on
// the page, and not on Close beyond it, which a Space there would press.
TEST_F(ToneLibraryForm, APageLeftEmptyKeepsTheKeyboardOnItsList)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    test::ShowActive(lForm);
    QWidget& lEditor = lForm.ChordEditor().MainPanel();
    // Presses a button as a keyboard user would: focus by Tab, then Space. A failed ASSERT leaves
    // only this lambda, not the test, so the checks after a call still run.
    const auto lPress = [&](const char* aName) {
        auto* lButton = lEditor.findChild<QPushButton*>(aName);
        ASSERT_TRUE(lButton && lButton->isVisible()) << aName;
        lButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lButton, Qt::Key_Space);
    };
    // Checks the focus twice over: by its place, inside the left panel, and by its effect, since a
    // Space sent to it must leave the window open. Had the focus moved on to Close, that Space
    // would hide the form.
    const auto lExpectOnTheList = [&](const char* aHow) {
        QWidget* lFocus = QApplication::focusWidget();
        ASSERT_TRUE(lFocus) << aHow;
        EXPECT_TRUE(lForm.LeftList().isAncestorOf(lFocus)) << aHow << ": " << lFocus->objectName().toStdString();
        QTest::keyClick(lFocus, Qt::Key_Space);
        EXPECT_TRUE(lForm.isVisible()) << aHow;
    };

    // From the factory's chords to the user's own, of which there are none, by a click on the page's tab.
    ASSERT_EQ(lForm.PageTabs().currentIndex(), 0);
    // The focus is put on a control of the detail on purpose, as that is the part about to
    // disappear when the empty page opens.
    auto* lPlay = lEditor.findChild<QWidget*>("SkinButton_Play");
    ASSERT_TRUE(lPlay && lPlay->isVisible());
    lPlay->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(&lForm.PageTabs(), Qt::LeftButton, {}, lForm.PageTabs().tabRect(1).center());
    ASSERT_EQ(lForm.ItemList().count(), 0);
    lExpectOnTheList("the empty page opened");

    // A new chord cancelled from the keyboard leaves that page empty again.
    lForm.ClickAdd();
    lPress("Button_Cancel");
    ASSERT_EQ(lForm.ItemList().count(), 0);
    lExpectOnTheList("the new chord cancelled");
}

// A keyboard user reaches the window's pushed buttons too: the one that adds to the list, and Close.
TEST_F(ToneLibraryForm, TabReachesThePushedButtonsAndSpacePressesThem)
{
    AddCustom(tdtScale, "Blues", {60, 63, 65, 66, 67, 70});
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(3);
    test::ShowActive(lForm);
    lForm.ItemList().setFocus(Qt::TabFocusReason);
    QStringList lReached;
    // Thirty steps are an upper limit meant to take the focus right round the window. The names
    // met are collected without regard to order, which another test checks. The window must be
    // active, or there would be no focus widget to send the key to.
    for (int lTab = 0; lTab < 30; ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lReached.push_back(QApplication::focusWidget()->objectName());
    }
    for (const char* lName : {"Button_AddItem", "Button_Close"}) {
        ASSERT_TRUE(lForm.findChild<QPushButton*>(lName)->isVisible()) << lName;
        EXPECT_TRUE(lReached.contains(lName)) << lName << " in " << lReached.join(", ").toStdString();
    }
    auto& lClose = *lForm.findChild<QPushButton*>("Button_Close");
    lClose.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&lClose, Qt::Key_Space);
    EXPECT_FALSE(lForm.isVisible()) << "Space closes the window";
}

TEST_F(ToneLibraryForm, TabReachesTheEditorsButtonsAndSpacePressesThem)
{
    AddCustom(tdtScale, "Blues", {60, 63, 65, 66, 67, 70});
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(3);
    test::ShowActive(lForm);
    lForm.PageTabs().setCurrentIndex(1); // the user's own
    ASSERT_GT(lForm.ItemList().count(), 0);
    lForm.ItemList().setCurrentRow(0);
    // Starts from the item list each time and returns the names that Tab reaches. It is run anew
    // for every check, because the buttons on offer change when an edit begins or ends.
    const auto lRound = [&] {
        lForm.ItemList().setFocus(Qt::TabFocusReason);
        QStringList lReached;
        for (int lTab = 0; lTab < 30; ++lTab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            lReached.push_back(QApplication::focusWidget()->objectName());
        }
        return lReached;
    };
    const auto lPress = [&](const char* aName) {
        auto* lButton = lForm.ChordEditor().MainPanel().findChild<QPushButton*>(aName);
        ASSERT_TRUE(lButton && lButton->isVisible()) << aName;
        EXPECT_TRUE(lRound().contains(aName)) << aName;
        // The round above has left the focus somewhere else, so it is set on the button again
        // before Space is sent.
        lButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lButton, Qt::Key_Space);
    };
    lPress("Button_Edit");
    EXPECT_FALSE(lForm.TypeTabs().isEnabled()) << "Space began the edit";
    EXPECT_TRUE(lRound().contains("Button_Save"));
    lPress("Button_Cancel");
    EXPECT_TRUE(lForm.TypeTabs().isEnabled()) << "Space ended it";
}

TEST_F(ToneLibraryForm, TabGoesRoundTheWindowAsItReads)
{
    AddCustom(tdtScale, "Blues", {60, 63, 65, 66, 67, 70});
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(3);
    test::ShowActive(lForm);
    lForm.PageTabs().setCurrentIndex(1); // the user's own, which can be edited
    lForm.ItemList().setCurrentRow(0);
    lForm.CloseButton().setFocus(Qt::TabFocusReason);
    QStringList lRound;
    // Close has the focus at the start, so the empty list lets the first Tab through; after that
    // the loop ends when the focus is back on Close. The count of 30 stops it if that never
    // happens.
    for (int lTab = 0; lTab < 30 && (lRound.isEmpty() || QApplication::focusWidget() != &lForm.CloseButton()); ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lRound.push_back(QApplication::focusWidget()->objectName());
    }
    // The kinds at the top, the list at the left, the definition beside it, and Close at the bottom right.
    qsizetype lLast = -1;
    for (const char* lName : {"TabControl_DefType", "TabControl_ChordList", "ListBox_ItemList", "Button_AddItem",
                              "Button_Edit", "SkinButton_Play", "Button_Close"}) {
        // A name that was not reached gives -1, which is never greater than lLast, so a missing
        // control fails in the same way as one out of order.
        const qsizetype lAt = lRound.indexOf(lName);
        EXPECT_GT(lAt, lLast) << lName << " in " << lRound.join(", ").toStdString();
        // Keeping the larger value means that one control out of place does not lower the mark for
        // those after it.
        lLast = std::max(lLast, lAt);
    }
}

TEST_F(ToneLibraryForm, CtrlTabAndCtrlPageKeysTurnItsPagesWhereverTheKeyboardIsButNotDuringAnEdit)
{
    tToneLibraryForm& lForm = Form();
    lForm.PrepareLibrary(*gToneLibrary);
    lForm.TypeTabs().setCurrentIndex(0);
    test::ShowActive(lForm);
    lForm.ItemList().setFocus(Qt::TabFocusReason);
    // Each press continues from the page the last one left, so the rows run 0, 1, 2, 3, 0, 3, 2, 1
    // and cannot be reordered alone. Going back is tried both as Backtab and as Tab with Shift,
    // since either can arrive for the same keys.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Page;
    } cPresses[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2}, // the list does not take it for its own paging
        {Qt::Key_Tab, Qt::ControlModifier, 3},
        {Qt::Key_Tab, Qt::ControlModifier, 0}, // round, past the scores that this library has not
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
    };
    for (const auto& lPress : cPresses) {
        // The key goes to whatever has the focus at that moment, not to the tab bar, which is what
        // proves that the shortcut works from elsewhere in the window.
        QTest::keyClick(QApplication::focusWidget(), lPress.Key, lPress.Modifiers);
        EXPECT_EQ(lForm.TypeTabs().currentIndex(), lPress.Page)
            << QKeySequence(lPress.Key | lPress.Modifiers).toString().toStdString();
    }
    EXPECT_EQ(lForm.CurrentList(), List(tdtChordInversion)) << "the page turned shows its list";

    // An edit keeps its page, as the bar does while it lasts.
    lForm.ClickAdd();
    ASSERT_FALSE(lForm.TypeTabs().isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(lForm.TypeTabs().currentIndex(), 1);
    lForm.ChordEditor().ClickCancel();

    // A list shown alone turns between the factory's definitions and the user's own.
    lForm.PrepareSingleList(List(tdtChord));
    ASSERT_TRUE(lForm.PageTabs().isVisible());
    const int lPage = lForm.PageTabs().currentIndex();
    // There are two pages here, so it is enough that the index changes; which page the list opened
    // on does not matter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_NE(lForm.PageTabs().currentIndex(), lPage);
}

} // namespace
} // namespace velkora
