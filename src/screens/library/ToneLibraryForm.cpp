#include "screens/library/ToneLibraryForm.h"

#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/library/ChordEditFrame.h"
#include "screens/library/ChordProgEditFrame.h"
#include "screens/main/WindowPosition.h"
#include "setup/tones/ToneLibrary.h"
#include "users/settings/UserSettings.h"
#include "users/texts/EnumString.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace velkora {

namespace {

using enum tToneDefinitionType;

constexpr std::array cTypeTabs{tdtChord, tdtChordInversion, tdtChordProgression, tdtScale};
constexpr std::array cTabWindows{tWindowShowing::wsMusicLibChord, tWindowShowing::wsMusicLibChordInversion,
                                 tWindowShowing::wsMusicLibChordProgression, tWindowShowing::wsMusicLibScale};
constexpr int cLeftListMinWidth = 200;
constexpr int cLeftListMaxWidth = 420;
constexpr int cItemHeight = 28;
constexpr int cCustomPage = 1;

tToneLibraryForm* gToneLibraryForm = nullptr;

QPushButton* Button(QWidget* aParent, const char* aName, tWidgetStyle aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    lButton->setAutoDefault(false);
    lButton->setDefault(false);
    lButton->setFocusPolicy(Qt::NoFocus);
    SetStyleLookup(*lButton, aStyle);
    return lButton;
}

} // namespace

tToneLibraryForm& tToneLibraryForm::Instance()
{
    if (!gToneLibraryForm)
        gToneLibraryForm = new tToneLibraryForm();
    return *gToneLibraryForm;
}

void tToneLibraryForm::Release()
{
    delete gToneLibraryForm;
    gToneLibraryForm = nullptr;
}

tToneLibraryForm::tToneLibraryForm()
    : QDialog(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::WindowTitleHint)
{
    setObjectName("tToneLibraryForm");
    setModal(true);
    resize(972, 643);
    setMinimumSize(720, 480);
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
    for (std::size_t lTab = 0; lTab < cTypeTabs.size(); ++lTab)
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

    fLayoutDetail = new QWidget(fSplitter);
    fLayoutDetail->setObjectName("Layout_Detail");
    fSplitter->addWidget(fRectangleLeftList);
    fSplitter->addWidget(fLayoutDetail);
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setSizes({260, 700});
    lLayout->addWidget(fSplitter, 1);

    fLayoutBottomPanel = new QWidget(this);
    fLayoutBottomPanel->setObjectName("Layout_BottomPanel");
    auto* lBottom = new QHBoxLayout(fLayoutBottomPanel);
    lBottom->setContentsMargins(16, 8, 16, 12);
    lBottom->addStretch();
    fButtonClose = Button(fLayoutBottomPanel, "Button_Close", tWidgetStyle::ButtonBlueStyle);
    fButtonClose->setMinimumWidth(110);
    lBottom->addWidget(fButtonClose);
    lLayout->addWidget(fLayoutBottomPanel);

    fLayoutDetail->installEventFilter(this);
    fChordEditor = new tToneLibChordEditFrame(this);
    fProgEditor = new tToneLibChordProgEditFrame(this);
    fChordEditor->OnEditStateChanged = [this](tToneEditState aState) { EditStateChanged(aState); };
    fProgEditor->OnEditStateChanged = [this](tToneEditState aState) { EditStateChanged(aState); };

    connect(fTabControlDefType, &QTabBar::currentChanged, this, [this](int aIndex) { TypeTabChanged(aIndex); });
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
    connect(fButtonClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    LoadTexts();
}

void tToneLibraryForm::LoadTexts()
{
    const std::array lTabs{text::TabChords, text::TabChordInversions, text::TabChordProgressions, text::TabScales};
    for (std::size_t lTab = 0; lTab < lTabs.size(); ++lTab)
        fTabControlDefType->setTabText(static_cast<int>(lTab), Text(lTabs.at(lTab)));
    fTabControlChordList->setTabText(0, Text(text::PredefinedDefinitions));
    fTabControlChordList->setTabText(1, Text(text::CustomDefinitions));
    fButtonDeleteItem->setToolTip(Text(text::DeleteDefinition));
    fButtonClose->setText(Text(text::Close));
    setWindowTitle(Text(text::MenuMusicLibrary).remove('&'));
}

void tToneLibraryForm::PrepareLibrary(tToneLibrary& aToneLibrary)
{
    fMode = tToneLibraryMode::tlmLibrary;
    fToneLibrary = &aToneLibrary;
    fTabControlDefType->show();
    fLayoutBottomPanel->show();
    fLabelTitle->hide();
    const int lTab = std::max(fTabControlDefType->currentIndex(), 0);
    fShownTab = lTab;
    ShowList(aToneLibrary.GetToneDefinitionList(cTypeTabs.at(static_cast<std::size_t>(lTab))), true);
}

void tToneLibraryForm::PrepareSingleList(const tToneDefinitionListPtr& aList)
{
    fMode = tToneLibraryMode::tlmSingleList;
    fToneLibrary = nullptr;
    ShowList(aList, false);
}

void tToneLibraryForm::CreateShowMusicLibrary(tToneLibrary& aToneLibrary, tShowWindowAction aShowWindowAction)
{
    tToneLibraryForm& lForm = Instance();
    lForm.fShowWindowAction = std::move(aShowWindowAction);
    lForm.BeginSyncMessages();
    lForm.PrepareLibrary(aToneLibrary);
    lForm.exec();
    lForm.fToneLibrary = nullptr;
}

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

void tToneLibraryForm::BeginSyncMessages()
{
    if (fSyncMessages)
        return;
    fSyncMessages = true;
    OSForceSyncMessages(true);
}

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
    fRectangleLeftList->layout()->setContentsMargins(10, lHasFactory ? 5 : 20, 0, 10);
    fButtonAddItem->setToolTip(tEnumString::NewCustomToneDefinition(lType));
    fLabelTitle->setText(tEnumString::ToneDefinitionBaseType(lType));
    // Laid out while hidden, the label would keep the width of no text.
    fLabelTitle->setMinimumWidth(fLabelTitle->fontMetrics().horizontalAdvance(fLabelTitle->text()) + 8);
    bool lAnyCustom = false;
    for (const tChordDefinitionPtr& lItem : aList->CustomTones())
        lAnyCustom = lAnyCustom || !lItem->IsTemporary();
    OpenPage(!lHasFactory || lAnyCustom);
}

bool tToneLibraryForm::IsCustomPage() const
{
    return !fTabControlChordList->isVisibleTo(this) || fTabControlChordList->currentIndex() == cCustomPage;
}

void tToneLibraryForm::OpenPage(bool aCustom)
{
    fButtonDeleteItem->setEnabled(aCustom);
    fFilling = true;
    fTabControlChordList->setCurrentIndex(aCustom ? cCustomPage : 0);
    fFilling = false;
    FillList(aCustom, -1);
}

void tToneLibraryForm::FillList(bool aCustom, int aSelectID)
{
    if (!fCurrentToneDefinitionList)
        return;
    const tToneDefinitionList& lList = *fCurrentToneDefinitionList;
    if (aSelectID < 0 && fListBoxItemList->currentItem())
        aSelectID = fListBoxItemList->currentItem()->data(Qt::UserRole).toInt();
    fFilling = true;
    fListBoxItemList->clear();
    const QString lNewCaption = tEnumString::NewCustomToneDefinition(lList.ToneDefinitionType());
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
        for (int lID = 0; lID < lList.PredefinedCount(); ++lID)
            if (const tChordDefinitionPtr lItem = lList.GetDefinedByIDDynamic(lID))
                lAdd(*lItem);
    }
    if (!fListBoxItemList->currentItem() && fListBoxItemList->count() > 0)
        fListBoxItemList->setCurrentRow(0);
    fFilling = false;
    if (fListBoxItemList->count() == 0) {
        fLayoutDetail->hide();
        fChordEditor->MainPanel().hide();
        fProgEditor->MainPanel().hide();
        return;
    }
    fListBoxItemList->scrollToItem(fListBoxItemList->currentItem());
    ItemSelected();
}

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
    CenterEditors();
}

void tToneLibraryForm::EditStateChanged(tToneEditState aState)
{
    // While a definition is in edit nothing may take the list away from under it: neither the other page nor the
    // other kinds.
    const bool lUnlocked = aState != tToneEditState::tesEditBegin;
    fEditing = !lUnlocked;
    fRectangleLeftList->setEnabled(lUnlocked);
    fTabControlChordList->setEnabled(lUnlocked);
    fTabControlDefType->setEnabled(lUnlocked);
    if (!fCurrentToneDefinitionList)
        return;
    if (aState == tToneEditState::tesEditSaved) {
        fCurrentToneDefinitionList->SetIsChanged(true);
        fNewIDBeginEdited = -1;
        FillList(true, -1);
    } else if (aState == tToneEditState::tesEditCancelled && fNewIDBeginEdited >= 0) {
        const int lID = fNewIDBeginEdited;
        fNewIDBeginEdited = -1;
        const bool lWasChanged = fCurrentToneDefinitionList->IsChanged();
        // Only the list that received the new definition loses it; another list may use the same id.
        const tToneDefinitionListPtr lList = fNewIDList.lock();
        if (lList == fCurrentToneDefinitionList) {
            fCurrentToneDefinitionList->Delete(lID, false);
            fCurrentToneDefinitionList->SetIsChanged(lWasChanged);
        }
        fListBoxItemList->setCurrentItem(nullptr);
        FillList(true, -1);
    }
}

void tToneLibraryForm::TypeTabChanged(int aIndex)
{
    if (fFilling || fMode != tToneLibraryMode::tlmLibrary || !fToneLibrary || aIndex < 0)
        return;
    if (fEditing) {
        fFilling = true;
        fTabControlDefType->setCurrentIndex(fShownTab);
        fFilling = false;
        return;
    }
    fShownTab = aIndex;
    fListBoxItemList->setCurrentItem(nullptr);
    ShowList(fToneLibrary->GetToneDefinitionList(cTypeTabs.at(static_cast<std::size_t>(aIndex))), true);
    ReportShown(true);
}

void tToneLibraryForm::ClickAdd()
{
    if (!fCurrentToneDefinitionList || !fCurrentToneDefinitionList->CanHaveCustomTones())
        return;
    if (!IsCustomPage()) {
        fFilling = true;
        fTabControlChordList->setCurrentIndex(cCustomPage);
        fFilling = false;
        fButtonDeleteItem->setEnabled(true);
    }
    const tChordDefinitionPtr lNew = fCurrentToneDefinitionList->NewCustomItem();
    fNewIDBeginEdited = lNew->ChordID();
    fNewIDList = fCurrentToneDefinitionList;
    FillList(true, lNew->ChordID());
    if (fCurrentToneDefinitionList->ToneDefinitionType() == tdtChordProgression)
        fProgEditor->SetEditState(tToneEditState::tesEditBegin);
    else
        fChordEditor->SetEditState(tToneEditState::tesEditBegin);
}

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

void tToneLibraryForm::done(int aResult)
{
    if (fClosing || !CloseQuery())
        return;
    fClosing = true;
    StoreWindowPosition();
    fCurrentToneDefinitionList.reset();
    fNewIDBeginEdited = -1;
    ReportShown(false);
    QDialog::done(aResult);
    fClosing = false;
    if (fSyncMessages) {
        fSyncMessages = false;
        OSForceSyncMessages(false);
    }
}

void tToneLibraryForm::closeEvent(QCloseEvent* aEvent)
{
    // The close box takes the same way as the buttons and Escape.
    aEvent->ignore();
    done(QDialog::Rejected);
}

bool tToneLibraryForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fLayoutDetail && (aEvent->type() == QEvent::Resize || aEvent->type() == QEvent::Show))
        CenterEditors();
    return QDialog::eventFilter(aWatched, aEvent);
}

void tToneLibraryForm::CenterEditors()
{
    for (QWidget* lPanel : {&fChordEditor->MainPanel(), &fProgEditor->MainPanel()})
        if (lPanel->parentWidget() == fLayoutDetail)
            lPanel->move(std::max(0, (fLayoutDetail->width() - lPanel->width()) / 2),
                         std::max(0, (fLayoutDetail->height() - lPanel->height()) / 2));
}

void tToneLibraryForm::showEvent(QShowEvent* aEvent)
{
    if (gSettings)
        SetToForm(gSettings->D.WindowPosition(tWindowIndex::wniMusicLibrary), *this);
    ReportShown(true);
    QDialog::showEvent(aEvent);
}

void tToneLibraryForm::StoreWindowPosition()
{
    if (gSettings && isVisible())
        GetFromForm(gSettings->D.WindowPosition(tWindowIndex::wniMusicLibrary), *this);
}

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

} // namespace velkora
