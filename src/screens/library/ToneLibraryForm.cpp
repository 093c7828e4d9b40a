/*
 * Runs the one modal window in which chords, inversions, progressions, scales and scores are
 * browsed and edited, a score is chosen for an exercise, or a score reference is changed. A caller
 * first prepares a mode and then runs the dialog; closing goes through done, which can refuse. A
 * definition list travels from ShowList over OpenPage and FillList to ItemSelected, which hands
 * the row's id to the chord or progression editor, and the editors answer through
 * EditStateChanged. The score pages use the same detail area, switched by SetScoreMode. Where code
 * itself moves a tab or refills the rows it raises fFilling, so that the signal handlers don't
 * take this for a user's click.
 */
#include "screens/library/ToneLibraryForm.h"

#include "controls/base/PageKeys.h"
#include "controls/base/TabOrder.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/theme/Theme.h"
#include "dialogs/Forms.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/library/ChordEditFrame.h"
#include "screens/library/ChordProgEditFrame.h"
#include "screens/library/ScoreRefEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/main/WindowPosition.h"
#include "setup/tones/ToneLibrary.h"
#include "users/settings/UserSettings.h"
#include "users/texts/EnumString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace velkora {

namespace {

using enum tToneDefinitionType;

// The position in this array is the tab index, and cTabWindows and the captions in LoadTexts
// follow the same order. A new kind has to be put at the same place in all three.
constexpr std::array cTypeTabs{tdtChord, tdtChordInversion, tdtChordProgression, tdtScale};
constexpr std::array cTabWindows{tWindowShowing::wsMusicLibChord, tWindowShowing::wsMusicLibChordInversion,
                                 tWindowShowing::wsMusicLibChordProgression, tWindowShowing::wsMusicLibScale};
constexpr int cLeftListMinWidth = 200;
constexpr int cLeftListMaxWidth = 420;
constexpr int cItemHeight = 28;
// Index of the user's own definitions in the tab bar above the list; index 0 holds the factory's.
constexpr int cCustomPage = 1;
// The scores tab follows the definition kinds, so with four kinds it has index 4. It has no entry
// in cTypeTabs or cTabWindows, and code that indexes those arrays must rule it out first.
constexpr int cScoresTab = static_cast<int>(cTypeTabs.size());

// The dialog has no parent that would delete it, so it lives from the first Instance call until
// Release.
tToneLibraryForm* gToneLibraryForm = nullptr;

QPushButton* Button(QWidget* aParent, const char* aName, tWidgetStyle aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter pressed in
    // an edit field would then click it.
    lButton->setAutoDefault(false);
    lButton->setDefault(false);
    // Tab reaches it and Space presses it; a click leaves the keyboard where it was.
    lButton->setFocusPolicy(Qt::TabFocus);
    SetStyleLookup(*lButton, aStyle);
    return lButton;
}

} // namespace

// Creates the window on first use. Later calls get the same object, so the current tab, the mode
// and the button states are left over from the last show, and each prepare method has to set what
// it depends on.
tToneLibraryForm& tToneLibraryForm::Instance()
{
    if (!gToneLibraryForm)
        gToneLibraryForm = new tToneLibraryForm();
    return *gToneLibraryForm;
}

// Resetting the pointer lets a second Release do nothing and a later Instance build a new window.
void tToneLibraryForm::Release()
{
    delete gToneLibraryForm;
    gToneLibraryForm = nullptr;
}

// Builds all parts once, for all modes; the prepare methods only show, hide and fill them. The
// tabs are added before their signals are connected, because a QTabBar reports a current change
// when it gets its first tab, and the handlers would then run on a half-built window.
tToneLibraryForm::tToneLibraryForm()
    : QDialog(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::WindowTitleHint)
{
    setObjectName("tToneLibraryForm");
    setModal(true);
    resize(OSWithinScreen(*this, {972, 643}));
    setMinimumSize(OSWithinScreen(*this, {720, 480}));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#tToneLibraryForm { background: #1E293A; } #tToneLibraryForm QLabel { color: white; }");
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    fRectangleTopBar = new QWidget(this);
    fRectangleTopBar->setObjectName("Rectangle_TopBar");
    fRectangleTopBar->setFixedHeight(52);
    auto* lTop = new QHBoxLayout(fRectangleTopBar);
    lTop->setContentsMargins(16, 8, 16, 0);
    fLabelTitle = new QLabel(fRectangleTopBar);
    fLabelTitle->setObjectName("Label_Title");
    fLabelTitle->setTextFormat(Qt::PlainText);
    SetFontSize(*fLabelTitle, 20);
    fTabControlDefType = new QTabBar(fRectangleTopBar);
    fTabControlDefType->setObjectName("TabControl_DefType");
    fTabControlDefType->setDrawBase(false);
    fTabControlDefType->setExpanding(false);
    // The loop includes the size itself and so adds one tab more than there are kinds: the last
    // one is for the scores. The captions come from LoadTexts.
    for (std::size_t lTab = 0; lTab <= cTypeTabs.size(); ++lTab)
        fTabControlDefType->addTab({});
    lTop->addWidget(fLabelTitle);
    lTop->addWidget(fTabControlDefType, 0, Qt::AlignBottom);
    lTop->addStretch();
    lLayout->addWidget(fRectangleTopBar);

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName("Splitter_Left");
    fSplitter->setChildrenCollapsible(false);
    fRectangleLeftList = new QWidget(fSplitter);
    fRectangleLeftList->setObjectName("Rectangle_LeftList");
    fRectangleLeftList->setMinimumWidth(cLeftListMinWidth);
    fRectangleLeftList->setMaximumWidth(cLeftListMaxWidth);
    auto* lLeft = new QVBoxLayout(fRectangleLeftList);
    lLeft->setContentsMargins(10, 5, 0, 10);
    lLeft->setSpacing(4);
    fTabControlChordList = new QTabBar(fRectangleLeftList);
    fTabControlChordList->setObjectName("TabControl_ChordList");
    fTabControlChordList->setExpanding(true);
    fTabControlChordList->addTab({});
    fTabControlChordList->addTab({});
    fListBoxItemList = new QListWidget(fRectangleLeftList);
    fListBoxItemList->setObjectName("ListBox_ItemList");
    fListBoxItemList->setUniformItemSizes(true);
    SetFontSize(*fListBoxItemList, 18);
    fRectangleBottomBar = new QWidget(fRectangleLeftList);
    fRectangleBottomBar->setObjectName("Rectangle_BottomBar");
    auto* lBar = new QHBoxLayout(fRectangleBottomBar);
    lBar->setContentsMargins(0, 0, 0, 0);
    fButtonAddItem = Button(fRectangleBottomBar, "Button_AddItem", tWidgetStyle::AddToolButton);
    fButtonDeleteItem = Button(fRectangleBottomBar, "Button_DeleteItem", tWidgetStyle::DeleteItemButton);
    for (QPushButton* lButton : {fButtonAddItem, fButtonDeleteItem})
        lButton->setFixedSize(32, 32);
    lBar->addWidget(fButtonAddItem);
    lBar->addWidget(fButtonDeleteItem);
    lBar->addStretch();
    lLeft->addWidget(fTabControlChordList);
    lLeft->addWidget(fListBoxItemList, 1);
    lLeft->addWidget(fRectangleBottomBar);

    // The detail keeps its place when it hides, as beside an empty list: a splitter would give it to the list.
    auto* lDetailPlace = new QWidget(fSplitter);
    lDetailPlace->setObjectName("Rectangle_DetailPlace");
    auto* lDetailLayout = new QVBoxLayout(lDetailPlace);
    lDetailLayout->setContentsMargins(0, 0, 0, 0);
    fLayoutDetail = new QWidget(lDetailPlace);
    fLayoutDetail->setObjectName("Layout_Detail");
    lDetailLayout->addWidget(fLayoutDetail);
    fSplitter->addWidget(fRectangleLeftList);
    fSplitter->addWidget(lDetailPlace);
    // Index 1 is the detail side: it takes the extra width when the window grows, while the list
    // keeps its own.
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setSizes({260, 700});
    lLayout->addWidget(fSplitter, 1);

    fLayoutBottomPanel = new QWidget(this);
    fLayoutBottomPanel->setObjectName("Layout_BottomPanel");
    auto* lBottom = new QHBoxLayout(fLayoutBottomPanel);
    lBottom->setContentsMargins(16, 8, 16, 12);
    lBottom->addStretch();
    fButtonCancel = Button(fLayoutBottomPanel, "Button_Cancel", tWidgetStyle::ButtonBlueStyle);
    fButtonNext = Button(fLayoutBottomPanel, "Button_Next", tWidgetStyle::ButtonOrangeStyle);
    fButtonOk = Button(fLayoutBottomPanel, "Button_Ok", tWidgetStyle::ButtonOrangeStyle);
    fButtonClose = Button(fLayoutBottomPanel, "Button_Close", tWidgetStyle::ButtonBlueStyle);
    // All four start hidden and only Close is shown again. Choosing a score swaps it for Next and
    // Cancel, and editing a reference for OK and Cancel.
    for (QPushButton* lButton : {fButtonCancel, fButtonNext, fButtonOk, fButtonClose}) {
        lButton->setMinimumWidth(110);
        lBottom->addWidget(lButton);
        lButton->hide();
    }
    fButtonClose->show();
    lLayout->addWidget(fLayoutBottomPanel);

    // No layout arranges the pages and panels inside the detail area, so its resize and show
    // events are caught here and CenterEditors places them.
    fLayoutDetail->installEventFilter(this);
    // Both definition editors report to the same handler. Their main panels are what appears in
    // the detail area, put there by ShowIt when a row is selected.
    fChordEditor = new tToneLibChordEditFrame(this);
    fProgEditor = new tToneLibChordProgEditFrame(this);
    fChordEditor->OnEditStateChanged = [this](tToneEditState aState) { EditStateChanged(aState); };
    fProgEditor->OnEditStateChanged = [this](tToneEditState aState) { EditStateChanged(aState); };
    fScoresFrame = new tToneLibraryScoresFrame(fLayoutDetail);
    fScoreRefEditor = new tToneLibScoreRefEditFrame(fLayoutDetail);

    connect(fTabControlDefType, &QTabBar::currentChanged, this, [this](int aIndex) { TypeTabChanged(aIndex); });
    // The kinds of the library are its pages; a list shown alone turns between the factory's and the user's own.
    AddPageKeys(*this, *fSplitter, [this]() -> QTabBar* {
        // The kinds win when both tab bars are there. In a single list the kinds are hidden and
        // the factory and custom pages are turned instead; a list without factory definitions
        // hides these too, which leaves null.
        for (QTabBar* lPages : {fTabControlDefType, fTabControlChordList})
            if (!lPages->isHidden())
                return lPages;
        return nullptr;
    });
    connect(fTabControlChordList, &QTabBar::currentChanged, this, [this](int aIndex) {
        if (!fFilling)
            OpenPage(aIndex == cCustomPage);
    });
    connect(fListBoxItemList, &QListWidget::currentRowChanged, this, [this] {
        if (!fFilling)
            ItemSelected();
    });
    connect(fButtonAddItem, &QPushButton::clicked, this, [this] { ClickAdd(); });
    connect(fButtonDeleteItem, &QPushButton::clicked, this, [this] { ClickDelete(); });
    // An open score editor is ended before done asks CloseQuery, so it has given the window back
    // even if the close is then refused.
    connect(fButtonClose, &QPushButton::clicked, this, [this] {
        EndScoreShows();
        done(QDialog::Accepted);
    });
    connect(fButtonOk, &QPushButton::clicked, this, [this] { Button_OkClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { Button_CancelClick(); });
    connect(fButtonNext, &QPushButton::clicked, this, [this] { Button_NextClick(); });
    LoadTexts();
}

tToneLibraryForm::~tToneLibraryForm()
{
    // A window that never closed still holds its questions waiting.
    if (fSyncMessages)
        OSForceSyncMessages(false);
}

void tToneLibraryForm::LoadTexts()
{
    // Same order as cTypeTabs; the scores caption is set apart, at cScoresTab.
    const std::array lTabs{text::TabChords, text::TabChordInversions, text::TabChordProgressions, text::TabScales};
    for (std::size_t lTab = 0; lTab < lTabs.size(); ++lTab)
        fTabControlDefType->setTabText(static_cast<int>(lTab), Text(lTabs.at(lTab)));
    fTabControlDefType->setTabText(cScoresTab, Text(text::TabScores));
    fTabControlChordList->setTabText(0, Text(text::PredefinedDefinitions));
    fTabControlChordList->setTabText(1, Text(text::CustomDefinitions));
    fButtonDeleteItem->setToolTip(Text(text::DeleteDefinition));
    fButtonClose->setText(Text(text::Close));
    fButtonOk->setText(Text(text::OK));
    fButtonCancel->setText(Text(text::Cancel));
    fButtonNext->setText(Text(text::Next));
    // The caption is borrowed from a menu, where '&' marks the shortcut letter; a window title
    // would show it as a character.
    setWindowTitle(Text(text::MenuMusicLibrary).remove('&'));
}

// Shows the library at the tab that was current last. The score library may be null, which hides
// the scores tab. Both libraries are kept as plain pointers and must live as long as the window
// shows them.
void tToneLibraryForm::PrepareLibrary(tToneLibrary& aToneLibrary, tScoreLibraryBase* aScoreLibrary)
{
    fMode = tToneLibraryMode::tlmLibrary;
    fToneLibrary = &aToneLibrary;
    fScoreLibrary = aScoreLibrary;
    setWindowTitle(Text(text::MenuMusicLibrary).remove('&'));
    fScoreRefConfig = {};
    fRectangleTopBar->show();
    fTabControlDefType->show();
    fTabControlDefType->setTabVisible(cScoresTab, aScoreLibrary != nullptr);
    fLayoutBottomPanel->show();
    fLabelTitle->hide();
    // With no current tab the index is -1 and becomes 0, the chords. The scores tab without a
    // score library falls back to 0 as well, because index 4 would lie outside cTypeTabs.
    int lTab = std::max(fTabControlDefType->currentIndex(), 0);
    if (lTab == cScoresTab && !aScoreLibrary)
        lTab = 0;
    // Remembered so that TypeTabChanged can go back to this tab when it refuses a change during an
    // edit.
    fShownTab = lTab;
    // Without the flag a changed index would run TypeTabChanged, and the page would be opened
    // there and then again below.
    fFilling = true;
    fTabControlDefType->setCurrentIndex(lTab);
    fFilling = false;
    if (lTab == cScoresTab)
        ShowScorePage();
    else {
        SetScoreMode(false);
        ShowList(aToneLibrary.GetToneDefinitionList(cTypeTabs.at(static_cast<std::size_t>(lTab))), true);
    }
}

// Shows one list without the tabs of the kinds. The null libraries and the mode keep
// TypeTabChanged from acting. ShowList hides the bottom panel with the Close button, so this
// window is left by its close box or by Escape.
void tToneLibraryForm::PrepareSingleList(const tToneDefinitionListPtr& aList)
{
    fMode = tToneLibraryMode::tlmSingleList;
    fToneLibrary = nullptr;
    fScoreLibrary = nullptr;
    setWindowTitle(Text(text::MenuMusicLibrary).remove('&'));
    SetScoreMode(false);
    fRectangleTopBar->show();
    ShowList(aList, false);
}

// Runs the whole library and returns when the window has closed. The window outlives the call but
// the libraries are only borrowed, so both pointers are cleared after exec.
void tToneLibraryForm::CreateShowMusicLibrary(tScoreLibraryBase* aScoreLibrary, tToneLibrary& aToneLibrary,
                                              tShowWindowAction aShowWindowAction)
{
    tToneLibraryForm& lForm = Instance();
    lForm.fShowWindowAction = std::move(aShowWindowAction);
    lForm.BeginSyncMessages();
    if (aScoreLibrary) {
        // PrepareLibrary opens whatever tab is current, so the scores tab is chosen before it. The
        // flag holds back TypeTabChanged, which would otherwise work with libraries not yet set
        // for this show.
        lForm.fFilling = true;
        lForm.fTabControlDefType->setCurrentIndex(cScoresTab);
        lForm.fFilling = false;
    }
    lForm.PrepareLibrary(aToneLibrary, aScoreLibrary);
    lForm.exec();
    lForm.fScoresFrame->FinishedShow();
    lForm.fToneLibrary = nullptr;
    lForm.fScoreLibrary = nullptr;
}

// Hands out the window without preparing a mode or running it; both are left to the caller.
// Messages stay synchronous from here until done or the destructor switches them back.
tToneLibraryForm& tToneLibraryForm::CheckCreate(tShowWindowAction aShowWindowAction)
{
    tToneLibraryForm& lForm = Instance();
    lForm.BeginSyncMessages();
    lForm.fShowWindowAction = std::move(aShowWindowAction);
    lForm.ReportShown(true);
    return lForm;
}

// The list is checked before Instance, so a null list neither creates the window nor changes its
// state.
void tToneLibraryForm::CreateShow(const tToneDefinitionListPtr& aList, tShowWindowAction aShowWindowAction)
{
    if (!Check(aList, "tToneLibraryForm.CreateShow: there is no list"))
        return;
    tToneLibraryForm& lForm = Instance();
    lForm.fShowWindowAction = std::move(aShowWindowAction);
    lForm.BeginSyncMessages();
    lForm.PrepareSingleList(aList);
    lForm.exec();
}

// The flag pairs one switch on with one switch off: CheckCreate followed by another entry method
// still switches on once, and done or the destructor switches off once.
void tToneLibraryForm::BeginSyncMessages()
{
    if (fSyncMessages)
        return;
    fSyncMessages = true;
    OSForceSyncMessages(true);
}

// Takes over a list and opens the page that suits it; aList must not be null. With aFromTypeTab
// false the title stands in for the tabs of the kinds and the bottom panel goes.
void tToneLibraryForm::ShowList(const tToneDefinitionListPtr& aList, bool aFromTypeTab)
{
    fRectangleLeftList->show();
    if (!aFromTypeTab) {
        fLayoutBottomPanel->hide();
        fTabControlDefType->hide();
        fLabelTitle->show();
    }
    fCurrentToneDefinitionList = aList;
    const tToneDefinitionType lType = aList->ToneDefinitionType();
    const bool lHasFactory = aList->PredefinedCount() > 0;
    fTabControlChordList->setVisible(lHasFactory);
    // Without the page tabs above it the list gets a larger top margin.
    fRectangleLeftList->layout()->setContentsMargins(10, lHasFactory ? 5 : 20, 0, 10);
    fButtonAddItem->setToolTip(tEnumString::NewCustomToneDefinition(lType));
    fLabelTitle->setText(tEnumString::ToneDefinitionBaseType(lType));
    // Laid out while hidden, the label would keep the width of no text.
    fLabelTitle->setMinimumWidth(fLabelTitle->fontMetrics().horizontalAdvance(fLabelTitle->text()) + 8);
    // The user's page opens first if it has something to show or is the only one. With 12 factory
    // definitions and a single temporary custom one, lAnyCustom stays false and the factory page
    // opens; one custom definition that isn't temporary turns that round.
    bool lAnyCustom = false;
    for (const tChordDefinitionPtr& lItem : aList->CustomTones())
        lAnyCustom = lAnyCustom || !lItem->IsTemporary();
    OpenPage(!lHasFactory || lAnyCustom);
}

// Hidden page tabs mean a list without factory definitions, so its rows are custom whatever index
// the tab bar still holds. isVisibleTo is asked because the list is filled before exec shows the
// window, when isVisible would be false for every child.
bool tToneLibraryForm::IsCustomPage() const
{
    return !fTabControlChordList->isVisibleTo(this) || fTabControlChordList->currentIndex() == cCustomPage;
}

// Switches the tab, the Delete button and the rows together. The flag keeps the tab's own signal
// from calling OpenPage again from inside.
void tToneLibraryForm::OpenPage(bool aCustom)
{
    fButtonDeleteItem->setEnabled(aCustom);
    fFilling = true;
    fTabControlChordList->setCurrentIndex(aCustom ? cCustomPage : 0);
    fFilling = false;
    FillList(aCustom, -1);
}

// Rebuilds the rows and shows the selected one. A negative aSelectID means the id of the row that
// is current now: with id 7 selected, the new row with id 7 is selected again, and if there is
// none, the first row. Callers that don't want this clear the current item first. The page tab
// must already be set, because ItemSelected reads it.
void tToneLibraryForm::FillList(bool aCustom, int aSelectID)
{
    if (!fCurrentToneDefinitionList)
        return;
    const tToneDefinitionList& lList = *fCurrentToneDefinitionList;
    // Taken before anything hides, since hiding a focused control moves the focus on.
    const QPointer<QWidget> lFocus = QApplication::focusWidget();
    if (aSelectID < 0 && fListBoxItemList->currentItem())
        aSelectID = fListBoxItemList->currentItem()->data(Qt::UserRole).toInt();
    // Clearing the list and setting a current row both send currentRowChanged. They are held back
    // here and ItemSelected runs once at the end, on the finished list.
    fFilling = true;
    fListBoxItemList->clear();
    const QString lNewCaption = tEnumString::NewCustomToneDefinition(lList.ToneDefinitionType());
    // Temporary definitions get no row, and a definition without a name is listed under the
    // caption for a new one. The id stored in the row is the way back to the definition; row
    // numbers can't serve, because skipped items shift them.
    const auto lAdd = [&](const tChordDefinitionDynamic& aItem) {
        if (aItem.IsTemporary())
            return;
        const QString lName = aItem.NamePlainText();
        auto* lRow = new QListWidgetItem(lName.isEmpty() ? lNewCaption : lName, fListBoxItemList);
        lRow->setData(Qt::UserRole, aItem.ChordID());
        lRow->setSizeHint({0, cItemHeight});
        if (aItem.ChordID() == aSelectID)
            fListBoxItemList->setCurrentItem(lRow);
    };
    if (aCustom) {
        for (const tChordDefinitionPtr& lItem : lList.CustomTones())
            lAdd(*lItem);
    } else {
        // Factory definitions are fetched by id from 0 up to the count, and an id that gives null
        // is passed over.
        for (int lID = 0; lID < lList.PredefinedCount(); ++lID)
            if (const tChordDefinitionPtr lItem = lList.GetDefinedByIDDynamic(lID))
                lAdd(*lItem);
    }
    if (!fListBoxItemList->currentItem() && fListBoxItemList->count() > 0)
        fListBoxItemList->setCurrentRow(0);
    fFilling = false;
    // With no row there is nothing to edit, so the detail area and both panels hide and
    // ItemSelected is left out. The keyboard is moved on if it was in a part that has just gone.
    if (fListBoxItemList->count() == 0) {
        fLayoutDetail->hide();
        fChordEditor->MainPanel().hide();
        fProgEditor->MainPanel().hide();
        KeepKeyboardOnPage(lFocus);
        return;
    }
    fListBoxItemList->scrollToItem(fListBoxItemList->currentItem());
    // Needed even if the row kept its id, because the definition behind it may have changed and
    // the signals were held back.
    ItemSelected();
}

// Shows the current row's definition in the editor for its kind and hides the other panel, since
// both use the same place. Custom definitions may be edited, factory ones only looked at. It also
// sets the edit state, so an edit must be started after the selection, as ClickAdd does.
void tToneLibraryForm::ItemSelected()
{
    const QListWidgetItem* lItem = fListBoxItemList->currentItem();
    if (!lItem || !fCurrentToneDefinitionList)
        return;
    const int lID = lItem->data(Qt::UserRole).toInt();
    const bool lCustom = IsCustomPage();
    const tToneEditState lState = lCustom ? tToneEditState::tesEditAllowed : tToneEditState::tesReadOnly;
    fLayoutDetail->show();
    if (fCurrentToneDefinitionList->ToneDefinitionType() == tdtChordProgression) {
        fChordEditor->MainPanel().hide();
        fProgEditor->ShowIt(*fLayoutDetail, fCurrentToneDefinitionList, lID);
        fProgEditor->SetEditState(lState);
    } else {
        fProgEditor->MainPanel().hide();
        fChordEditor->ShowIt(*fLayoutDetail, fCurrentToneDefinitionList, lID);
        fChordEditor->SetEditState(lState);
    }
    // The panel may only now have moved into the detail area, and no resize event would follow to
    // centre it.
    CenterEditors();
}

// Answers both definition editors: it locks the window during an edit, refreshes the list after a
// save, and takes a new definition out again when its edit is cancelled. A cancelled edit of an
// existing definition only unlocks.
void tToneLibraryForm::EditStateChanged(tToneEditState aState)
{
    // While a definition is in edit nothing may take the list away from under it: neither the other page nor the
    // other kinds.
    const bool lUnlocked = aState != tToneEditState::tesEditBegin;
    // Set before the check for a list, so the lock follows the editors even when no list is shown.
    fEditing = !lUnlocked;
    fRectangleLeftList->setEnabled(lUnlocked);
    fTabControlChordList->setEnabled(lUnlocked);
    fTabControlDefType->setEnabled(lUnlocked);
    if (!fCurrentToneDefinitionList)
        return;
    // A saved definition is no longer a new one. Were its id kept, cancelling a later edit would
    // delete it. The refill keeps the row and picks up its new name.
    if (aState == tToneEditState::tesEditSaved) {
        fCurrentToneDefinitionList->SetIsChanged(true);
        fNewIDBeginEdited = -1;
        FillList(true, -1);
    } else if (aState == tToneEditState::tesEditCancelled && fNewIDBeginEdited >= 0) {
        // The id is copied and cleared first, so that a state change raised while the list refills
        // can't start the same deletion again.
        const int lID = fNewIDBeginEdited;
        fNewIDBeginEdited = -1;
        // Puts the changed mark back as it stood before the delete, so that taking out an unsaved
        // definition doesn't by itself mark the list.
        const bool lWasChanged = fCurrentToneDefinitionList->IsChanged();
        // Only the list that received the new definition loses it; another list may use the same id.
        const tToneDefinitionListPtr lList = fNewIDList.lock();
        if (lList == fCurrentToneDefinitionList) {
            fCurrentToneDefinitionList->Delete(lID, false);
            fCurrentToneDefinitionList->SetIsChanged(lWasChanged);
        }
        // With no current row FillList goes to the first one instead of looking for the deleted
        // id.
        fListBoxItemList->setCurrentItem(nullptr);
        FillList(true, -1);
    }
}

// Opens the page of a clicked tab. Changes made by code, other modes, a missing library and index
// -1 are ignored.
void tToneLibraryForm::TypeTabChanged(int aIndex)
{
    if (fFilling || fMode != tToneLibraryMode::tlmLibrary || !fToneLibrary || aIndex < 0
        || (aIndex == cScoresTab && !fScoreLibrary))
        return;
    // A change during an edit is undone: the bar returns to fShownTab, under the flag so that this
    // doesn't count as a new change.
    if (fEditing) {
        fFilling = true;
        fTabControlDefType->setCurrentIndex(fShownTab);
        fFilling = false;
        return;
    }
    fShownTab = aIndex;
    const QPointer<QWidget> lFocus = QApplication::focusWidget();
    if (aIndex == cScoresTab) {
        ShowScorePage();
    } else {
        // Leaving the scores stops what they play.
        fScoresFrame->FinishedShow();
        SetScoreMode(false);
        // Ids belong to one list. If chord 3 stayed current, FillList would look for id 3 among
        // the scales and could open on an unrelated one.
        fListBoxItemList->setCurrentItem(nullptr);
        ShowList(fToneLibrary->GetToneDefinitionList(cTypeTabs.at(static_cast<std::size_t>(aIndex))), true);
    }
    KeepKeyboardOnPage(lFocus);
    ReportShown(true);
}

void tToneLibraryForm::KeepKeyboardOnPage(const QPointer<QWidget>& aFocus)
{
    // A control that hides hands the keyboard on along the window's chain, past the page to Close, which a Space
    // would then press; the page takes it instead, as Tab reaches it from the kinds.
    if (!aFocus || aFocus->isVisible() || !isAncestorOf(aFocus))
        return;
    if (QWidget* lFirst = NextTabStopIn(*fSplitter, *fTabControlDefType))
        lFirst->setFocus(Qt::TabFocusReason);
}

// Adds a definition and starts its edit at once, on the custom page. A list that can't have custom
// definitions is left alone.
void tToneLibraryForm::ClickAdd()
{
    if (!fCurrentToneDefinitionList || !fCurrentToneDefinitionList->CanHaveCustomTones())
        return;
    if (!IsCustomPage()) {
        // Does by hand what OpenPage would do, without its fill, because the list is filled below
        // with the new item in it.
        fFilling = true;
        fTabControlChordList->setCurrentIndex(cCustomPage);
        fFilling = false;
        fButtonDeleteItem->setEnabled(true);
    }
    const tChordDefinitionPtr lNew = fCurrentToneDefinitionList->NewCustomItem();
    // The id and its list are noted before the editor starts, as EditStateChanged and CloseQuery
    // need them to undo the addition.
    fNewIDBeginEdited = lNew->ChordID();
    fNewIDList = fCurrentToneDefinitionList;
    FillList(true, lNew->ChordID());
    // Has to come after FillList, whose selection sets the editor to merely editable and would end
    // an edit begun earlier.
    if (fCurrentToneDefinitionList->ToneDefinitionType() == tdtChordProgression)
        fProgEditor->SetEditState(tToneEditState::tesEditBegin);
    else
        fChordEditor->SetEditState(tToneEditState::tesEditBegin);
}

// Asks first and deletes in the answer. The handler keeps the id and not the row, since rows are
// destroyed at each refill, and it checks the list again because closing the window resets it.
void tToneLibraryForm::ClickDelete()
{
    const QListWidgetItem* lItem = fListBoxItemList->currentItem();
    if (!lItem || !IsCustomPage() || !fCurrentToneDefinitionList)
        return;
    const int lID = lItem->data(Qt::UserRole).toInt();
    const QString lQuestion = QString("%1 (%2)...").arg(Text(text::DeleteDefinition), lItem->text());
    OSAskQuestionSync(tOSMessageType::omtGeneral, lQuestion, Text(text::DeleteDefinitionHint), {mbOK, mbCancel},
                      mtConfirmation, [this, lID](tModalResult aResult) {
                          if (aResult != mrOk || !fCurrentToneDefinitionList)
                              return;
                          fCurrentToneDefinitionList->Delete(lID, true);
                          fListBoxItemList->setCurrentItem(nullptr);
                          FillList(true, -1);
                      });
}

// Tells whether the window may close, after winding up open edits. A new progression is cancelled
// outright, while the chord editor is asked and may refuse; false then leaves the window and the
// edit as they are.
bool tToneLibraryForm::CloseQuery()
{
    if (fNewIDBeginEdited >= 0) {
        if (!fCurrentToneDefinitionList) {
            Fail("_WARNINTERNAL_tToneLibraryForm.FormCloseQuery: fCurrentToneDefinitionList not assigned");
        } else if (fCurrentToneDefinitionList->ToneDefinitionType() == tdtChordProgression) {
            fProgEditor->ClickCancel();
        } else if (!fChordEditor->CloseRequest()) {
            return false;
        }
    }
    // An existing definition in edit is left as it was stored.
    if (fChordEditor->EditState() == tToneEditState::tesEditBegin)
        fChordEditor->SetEditState(tToneEditState::tesEditCancelled);
    if (fProgEditor->EditState() == tToneEditState::tesEditBegin)
        fProgEditor->SetEditState(tToneEditState::tesEditCancelled);
    return true;
}

// The Close, OK and Cancel buttons, the close box and Escape all end here. The list is released
// only after CloseQuery, which may still have to take a new definition out of it, and the position
// is stored before QDialog::done hides the window.
void tToneLibraryForm::done(int aResult)
{
    if (fClosing || !CloseQuery())
        return;
    // A nested call made while the window is going down returns at the top, so nothing is reported
    // or stored twice.
    fClosing = true;
    EndScoreShows();
    StoreWindowPosition();
    fCurrentToneDefinitionList.reset();
    fNewIDBeginEdited = -1;
    ReportShown(false);
    QDialog::done(aResult);
    fClosing = false;
    // Switched back once the close has gone through; a refused close keeps messages synchronous
    // for the window that stays open.
    if (fSyncMessages) {
        fSyncMessages = false;
        OSForceSyncMessages(false);
    }
}

void tToneLibraryForm::closeEvent(QCloseEvent* aEvent)
{
    // The close box takes the same way as the buttons and Escape.
    aEvent->ignore();
    // As the event was ignored, the window hides only if done goes through, and stays when
    // CloseQuery refuses.
    done(QDialog::Rejected);
}

void tToneLibraryForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape in the score editor cancels the edit; elsewhere it closes the window.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        if (QPushButton* lCancel = fScoresFrame->ScoreEditCancelButton()) {
            lCancel->click();
            return;
        }
    }
    // QDialog turns Escape into a reject, which arrives in done as Rejected.
    QDialog::keyPressEvent(aEvent);
}

// Only listens: the event is passed on and the detail area still handles it.
bool tToneLibraryForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fLayoutDetail && (aEvent->type() == QEvent::Resize || aEvent->type() == QEvent::Show))
        CenterEditors();
    return QDialog::eventFilter(aWatched, aEvent);
}

// Places whatever is in the detail area now; a panel that still has another parent is left alone.
// In an area 700 wide a panel of 500 starts at 100. One of 800 would start at -50 and is held at
// 0, so that its left edge stays in view; the height works the same way.
void tToneLibraryForm::CenterEditors()
{
    // The score pages fill the detail area; the definition editors keep to its middle.
    for (QWidget* lPage : {static_cast<QWidget*>(fScoresFrame), static_cast<QWidget*>(fScoreRefEditor)})
        if (lPage->parentWidget() == fLayoutDetail)
            lPage->setGeometry(fLayoutDetail->rect());
    for (QWidget* lPanel : {&fChordEditor->MainPanel(), &fProgEditor->MainPanel()})
        if (lPanel->parentWidget() == fLayoutDetail)
            lPanel->move(std::max(0, (fLayoutDetail->width() - lPanel->width()) / 2),
                         std::max(0, (fLayoutDetail->height() - lPanel->height()) / 2));
}

void tToneLibraryForm::showEvent(QShowEvent* aEvent)
{
    // Its tool buttons are drawn; the keyboard reaches them as the pushed ones.
    MakeOwnDrawnButtonsTabStops(*this);
    // Comes after the line above, so that the drawn buttons already count as stops when the order
    // is collected.
    OrderTabAsRead();
    // Without settings the window keeps the size from the constructor.
    if (gSettings)
        SetToForm(gSettings->D.WindowPosition(tWindowIndex::wniMusicLibrary), *this);
    ReportShown(true);
    QDialog::showEvent(aEvent);
}

void tToneLibraryForm::OrderTabAsRead()
{
    // As the window reads: the kinds at the top, the list at the left, the page beside it, the buttons at the bottom.
    // The editors, which move into the page when they show, and the score pages are made after the buttons and
    // would otherwise follow Close.
    std::vector<QWidget*> lOrder;
    // An editor panel that has moved into the detail area is met twice, once by itself and once
    // inside the area. The search keeps its first place, so each stop enters the chain once.
    for (QWidget* lPart : {fRectangleTopBar, fRectangleLeftList, &fChordEditor->MainPanel(), &fProgEditor->MainPanel(),
                           fLayoutDetail, fLayoutBottomPanel})
        for (QWidget* lStop : TabStopsIn(*lPart))
            if (std::ranges::find(lOrder, lStop) == lOrder.end())
                lOrder.push_back(lStop);
    ChainTabOrder(lOrder);
}

// A hidden window stores nothing, which is why done calls this before QDialog::done.
void tToneLibraryForm::StoreWindowPosition()
{
    if (gSettings && isVisible())
        GetFromForm(gSettings->D.WindowPosition(tWindowIndex::wniMusicLibrary), *this);
}

// Tells the callback which screen is shown. In the library, tab 1 reports the inversions window;
// the scores tab, index 4, is past the end of cTabWindows and reports the library as a whole.
// Hiding reports the library whatever tab is open.
void tToneLibraryForm::ReportShown(bool aShown)
{
    if (!fShowWindowAction)
        return;
    tWindowShowing lWindow = tWindowShowing::wsMusicLibrary;
    const int lTab = fTabControlDefType->currentIndex();
    if (aShown && fMode == tToneLibraryMode::tlmLibrary && lTab >= 0 && lTab < static_cast<int>(cTabWindows.size()))
        lWindow = cTabWindows.at(static_cast<std::size_t>(lTab));
    fShowWindowAction(lWindow, aShown, tWindowShowingAction::wsaNone, {});
}

// The scores

void tToneLibraryForm::SetScoreMode(bool aOn)
{
    // Switches the window between definition lists and score pages. Turning it on drops the
    // current list, so that the list handlers return early, and brings back the bottom panel,
    // which a single list may have hidden. Turning it off hides both score pages and leaves Close
    // as the only button. Callers must therefore set their own buttons afterwards.
    fScoreMode = aOn;
    fRectangleLeftList->setVisible(!aOn);
    if (aOn) {
        fCurrentToneDefinitionList.reset();
        fNewIDBeginEdited = -1;
        fChordEditor->MainPanel().hide();
        fProgEditor->MainPanel().hide();
        fLayoutDetail->show();
        fLayoutBottomPanel->show();
    } else {
        fScoreRefEditor->hide();
        fScoresFrame->hide();
        for (QPushButton* lButton : {fButtonOk, fButtonCancel, fButtonNext})
            lButton->hide();
        fButtonClose->show();
    }
}

void tToneLibraryForm::ShowScorePage()
{
    if (fScoreLibrary)
        PrepareToShowScoreLibrary(*fScoreLibrary, {}, tToneLibraryMode::tlmLibrary);
}

// Shows the score page either as a tab of the library or as the first of two steps in choosing a
// score. Choosing drops the tone library, which hides the kinds and keeps TypeTabChanged from
// acting. The page gets its library before it is prepared to show.
void tToneLibraryForm::PrepareToShowScoreLibrary(tScoreLibraryBase& aScoreLibrary, tScoreRefConfigSet aConfig,
                                                 tToneLibraryMode aUse)
{
    const bool lChoose = aUse == tToneLibraryMode::tlmChooseScore;
    if (lChoose) {
        fMode = aUse;
        fToneLibrary = nullptr;
    }
    fScoreLibrary = &aScoreLibrary;
    SetScoreMode(true);
    fScoreRefEditor->hide();
    fScoresFrame->SetLibrary(aScoreLibrary, fShowWindowAction);
    fScoreRefConfig = aConfig;
    // A reference left from an earlier choice must not be returned by this one.
    fNewScoreRef.reset();
    fRectangleTopBar->show();
    const auto lShowFullWindow = [this](QWidget& aFrame, bool aShow) { ShowFrameFullWindow(aFrame, aShow); };
    if (!lChoose) {
        fTabControlDefType->setVisible(fToneLibrary != nullptr);
        for (QWidget* lHidden : {static_cast<QWidget*>(fLabelTitle), static_cast<QWidget*>(fButtonNext),
                                 static_cast<QWidget*>(fButtonCancel), static_cast<QWidget*>(fButtonOk)})
            lHidden->hide();
        fButtonClose->show();
        setWindowTitle(Text(text::MenuMusicLibrary).remove('&'));
        fScoresFrame->PrepareToShow(lShowFullWindow, nullptr);
    } else {
        setWindowTitle(Text(text::MenuMusicLibrary).remove('&') + " - " + Text(text::TabScores));
        fTabControlDefType->hide();
        fLabelTitle->show();
        fButtonNext->show();
        fButtonCancel->show();
        fButtonClose->hide();
        fButtonOk->hide();
        // Handing over Next limits the page to one selected score, which Button_NextClick relies
        // on.
        fScoresFrame->PrepareToShow(lShowFullWindow, fButtonNext);
        fLabelTitle->setText(Text(text::StepOfSteps, 1, 2) + gProgStr.GetColon(1) + Text(text::ChooseScore));
        fLabelTitle->setMinimumWidth(fLabelTitle->fontMetrics().horizontalAdvance(fLabelTitle->text()) + 8);
    }
    // In Qt a widget that gets a new parent is hidden, so show comes last.
    fScoresFrame->setParent(fLayoutDetail);
    fScoresFrame->setGeometry(fLayoutDetail->rect());
    fScoresFrame->show();
}

// Gives the whole window to a frame, or takes it back. The frame becomes a child of the window
// only while it shows and afterwards returns to the score page as its parent.
void tToneLibraryForm::ShowFrameFullWindow(QWidget& aFrame, bool aShow)
{
    auto* lLayout = static_cast<QVBoxLayout*>(layout());
    const QPointer<QWidget> lFocus = QApplication::focusWidget();
    // Noted before the parts hide, because hiding them moves the focus.
    if (aShow)
        fFocusBeforeFullWindow = lFocus;
    // Painting waits until all parts are exchanged, so that no half-changed window appears.
    setUpdatesEnabled(false);
    fRectangleTopBar->setVisible(!aShow);
    fSplitter->setVisible(!aShow);
    fLayoutBottomPanel->setVisible(!aShow);
    if (aShow) {
        aFrame.setParent(this);
        lLayout->addWidget(&aFrame, 1);
        aFrame.show();
        fFullWindowFrame = &aFrame;
    } else {
        lLayout->removeWidget(&aFrame);
        aFrame.hide();
        aFrame.setParent(fScoresFrame);
        fFullWindowFrame = nullptr;
        // As from a dialog, the keyboard goes back to where it was when the frame showed.
        if (fFocusBeforeFullWindow && fFocusBeforeFullWindow->isVisible() && fFocusBeforeFullWindow->isEnabled())
            fFocusBeforeFullWindow->setFocus(Qt::OtherFocusReason);
        else
            KeepKeyboardOnPage(lFocus);
        fFocusBeforeFullWindow = nullptr;
    }
    setUpdatesEnabled(true);
}

// Runs the choice of a score, prepared before by PrepareToShowScoreLibrary, and returns the new
// reference, or null when the window was left without OK. The reference is moved out, so the
// window keeps no hold on it.
tLessonScoreReferencePtr tToneLibraryForm::ShowScoreLibrary()
{
    if (exec() != QDialog::Accepted)
        fNewScoreRef.reset();
    tLessonScoreReferencePtr lResult = std::move(fNewScoreRef);
    fNewScoreRef.reset();
    fScoresFrame->FinishedShow();
    fScoreRefEditor->hide();
    fScoreLibrary = nullptr;
    return lResult;
}

// Goes from the first step to the second: the chosen score becomes a new reference, and its bars
// and voices are then picked in the reference editor.
void tToneLibraryForm::Button_NextClick()
{
    const tScoreList& lSelected = fScoresFrame->SelectedScores();
    if (!Check(lSelected.size() == 1, "tToneLibraryForm.Button_NextClick: SelectedScores.Count=%d",
               static_cast<int>(lSelected.size())))
        return;
    // Copied before FinishedShow, because lSelected refers to the page's own list, which may
    // change when the page ends.
    const tLibScorePtr lScore = lSelected.front();
    fScoresFrame->FinishedShow();
    fLabelTitle->setText(Text(text::StepOfSteps, 2, 2) + gProgStr.GetColon(1) + Text(text::ChooseBarsAndVoices));
    fLabelTitle->setMinimumWidth(fLabelTitle->fontMetrics().horizontalAdvance(fLabelTitle->text()) + 8);
    fButtonNext->hide();
    fButtonOk->show();
    fNewScoreRef = tLessonScoreReference::CreateFromScore(lScore, fScoreRefConfig);
    ShowScoreRefEditor(*fNewScoreRef, -1);
}

// The second step of a choice and the editing of a stored reference meet here. fScoreRefConfig
// must be set before. The editor works on the object it is given, so the caller has to keep that
// alive while the editor shows.
void tToneLibraryForm::ShowScoreRefEditor(tLessonScoreReference& aReference, int aPlayBackTempo)
{
    fScoreRefEditor->setParent(fLayoutDetail);
    fScoreRefEditor->setGeometry(fLayoutDetail->rect());
    fScoreRefEditor->PrepareToShow(fScoreRefConfig, aReference, aPlayBackTempo, fButtonOk);
    fScoreRefEditor->show();
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsScoreEditor, true, tWindowShowingAction::wsaNone, {});
}

// Sets the window up for editing a copy, so that the caller's reference stays untouched until OK.
// The returned pointer is the copy's owner and must be held until the editor has finished.
tLessonScoreReferencePtr tToneLibraryForm::PrepareScoreRefEdit(const tLessonScoreReference& aReference,
                                                               tScoreRefConfigSet aConfig, int aPlayBackTempo)
{
    fMode = tToneLibraryMode::tlmEditReference;
    fToneLibrary = nullptr;
    fScoreRefConfig = aConfig;
    SetScoreMode(true);
    fScoresFrame->hide();
    setWindowTitle(Text(text::MenuMusicLibrary).remove('&') + " - " + Text(text::TabScores));
    auto lCopy = std::make_shared<tLessonScoreReference>(aReference.ScoreRefConfig());
    lCopy->Assign(aReference);
    ShowScoreRefEditor(*lCopy, aPlayBackTempo);
    // SetScoreMode leaves the buttons of the last use as they were, so each one is set here.
    fButtonNext->hide();
    fButtonClose->hide();
    fButtonOk->show();
    fButtonCancel->show();
    fRectangleTopBar->hide();
    return lCopy;
}

// Returns true only if OK was pressed and the copy differs; only then is the caller's reference
// overwritten. OK without a change returns false, just as Cancel does.
bool tToneLibraryForm::ShowScoreRefEdit(tLessonScoreReference& aReference, tScoreRefConfigSet aConfig,
                                        int aPlayBackTempo)
{
    // A reference whose score was not found has nothing to show.
    if (!Check(aReference.Score() != nullptr, "_WARNINTERNAL_tToneLibraryForm.ShowScoreRefEdit: Score not assigned"))
        return false;
    const tLessonScoreReferencePtr lCopy = PrepareScoreRefEdit(aReference, aConfig, aPlayBackTempo);
    const bool lOk = exec() == QDialog::Accepted;
    // PrepareScoreRefEdit hid the top bar, and the same window serves the next caller.
    fRectangleTopBar->show();
    fScoreRefEditor->EndOfShow();
    const bool lChanged = lOk && !aReference.IsEqual(*lCopy);
    if (lChanged)
        aReference.Assign(*lCopy);
    return lChanged;
}

// The editor hears of the OK before done, since the caller reads the reference as soon as exec
// returns.
void tToneLibraryForm::Button_OkClick()
{
    if (fScoreRefEditor->isVisible())
        fScoreRefEditor->OnOkClick();
    fScoreRefEditor->EndOfShow();
    done(QDialog::Accepted);
}

// Rejected makes ShowScoreLibrary return null and ShowScoreRefEdit leave its reference as it was.
void tToneLibraryForm::Button_CancelClick()
{
    fScoreRefEditor->EndOfShow();
    done(QDialog::Rejected);
}

// Ends both kinds of score editing before the window goes. It runs twice when Close is clicked,
// once from the button and once from done, so it has to bear repeating.
void tToneLibraryForm::EndScoreShows()
{
    // An editor open over the window is cancelled; it gives the window back.
    fScoresFrame->Abortshow();
    if (fScoreRefEditor->isVisible())
        fScoreRefEditor->EndOfShow();
}

} // namespace velkora
