/*
 * Builds the page that lists the scores of a library and lets the user filter, choose, play, edit,
 * delete, import and export them. SetLibrary must come before PrepareToShow, which re-reads the
 * library and fills the page; FinishedShow hides it and stops playback. A change of filter or of
 * the stored scores ends in RefreshList, which throws the rows away and builds new ones, so a
 * choice that should survive is made again with SelectScore. The chosen scores are kept in
 * fSelectedScores and their rows carry the marks; SetSelectedItem keeps both in step. Editing and
 * the import of a single file share one score editor, opened by OpenScoreEditor, which hands the
 * outcome to a callback.
 */
#include "screens/library/ScoresFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/theme/Theme.h"
#include "dialogs/ProcControls.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/PostModalStack.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/musicxml/ScoreImport.h"
#include "music/keys/TonesNaming.h"
#include "music/metre/TimeSignature.h"
#include "screens/TextIds.h"
#include "screens/exsetup/SetupPlayback.h"
#include "screens/library/ScoreEditFrame.h"
#include "sound/player/MidiPlayer.h"
#include "users/settings/UserSettings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkora {

namespace {

// Used for the rows and for the column set alike, so that the two agree on the height.
constexpr int cRowHeight = 36;
constexpr QRgb cRowText = 0xFF000000;
constexpr QRgb cListBackground = 0xFFF4F4F2;
constexpr int cMaxListedMessages = 5;
const QString cDatabaseExtension = QStringLiteral(".db");

QLabel* FilterLabel(QWidget* aParent, const char* aName)
{
    QLabel* lLabel = CreateLabel(aParent, {}, {13}, color::cSecondText);
    lLabel->setObjectName(aName);
    return lLabel;
}

/// At most a few entries, and a mark that there were more.
QString JoinMessages(const QStringList& aMessages)
{
    // mid() returns the whole list when it is shorter. Seven messages give the first five and the
    // dots; exactly five give no dots.
    QString lText = aMessages.mid(0, cMaxListedMessages).join("\n\n");
    if (aMessages.size() > cMaxListedMessages)
        lText += "\n\n...";
    return lText;
}

/// The help page on the web site, or where none is named the program's own copy of it.
QString HelpPageLines()
{
    const QString lAddress = gContactInfo.GetURL(uidMusicXMLHelp);
    // Without an address nothing is added, so callers can append the result unconditionally.
    // Otherwise it opens with a blank line of its own.
    if (lAddress.isEmpty())
        return {};
    return "\n\n" + Text(text::MoreInfo) + '\n' + lAddress;
}

bool Contains(const tScoreList& aScores, const tLibScorePtr& aScore)
{
    // Searches with the == of tLibScorePtr, the same comparison that SetSelectedItem and
    // SelectScore use to find a row, so choice and rows agree on what is the same score.
    return std::find(aScores.begin(), aScores.end(), aScore) != aScores.end();
}

QString DatabaseFilter()
{
    // Gives the form "caption|*.db" that the file dialogs take, built from the same extension that
    // the export appends.
    return Text(text::ScoreDatabaseFilter) + "|*" + cDatabaseExtension;
}

QString LastDir()
{
    // Without settings the dialogs get an empty start directory.
    return gSettings ? gSettings->GetLastDir(false) : QString();
}

} // namespace

// The row

tListBoxItemScoreLibItem::tListBoxItemScoreLibItem(tListBox& aList, tListBoxColumnsPtr aColumns, tLibScorePtr aScore)
    : tCustomPlayListBoxItem(aList, std::move(aColumns))
    , fScoreItem(std::move(aScore))
{
    SetHeight(cRowHeight);
    // Orange on the light rows would not read; the mark and the selection show the choice.
    AllowHover = false;
    const tLibScore& lScore = *fScoreItem;
    // The key column stays blank when the tone naming does not exist.
    const QString lKey = gTonesNaming ? gTonesNaming->GetKeyNameLong(lScore.Key(), lScore.ScaleMode()) : QString();
    // The order must match the titles set in LoadTexts and the widths given in the page's
    // constructor. The seven texts go to columns 1 to 7; column 0 is the narrow one at the left
    // edge and gets no text.
    const std::array lTexts{lScore.Title(),
                            lScore.Category(),
                            lScore.Composer(),
                            lKey,
                            tTimeSignature::ToStr(lScore.TimeSignature()),
                            QString::number(lScore.BarCount()),
                            lScore.VoiceCountString()};
    for (int lColumn = 1; const QString& lText : lTexts)
        TextFields.push_back({.Column = lColumn++, .Text = lText, .FontSize = 15, .Color = cRowText});
}

// The page

tToneLibraryScoresFrame::tToneLibraryScoresFrame(QWidget* aParent)
    : QWidget(aParent)
    , fLibraryColumns(
          std::make_shared<tListBoxColumns>(std::vector<int>{6, 300, 120, 200, 90, 90, 90, 90}, 1, false, cRowHeight))
{
    setObjectName("tToneLibraryScoresFrame");
    // Stays hidden until PrepareToShow. This also keeps the LoadTexts call at the end of the
    // constructor from filling the list.
    hide();
    fLibraryColumns->RowSeperatorColor = 0xFFDDDDDD;
    fLibraryColumns->LastColumnFloats = true;

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(16, 8, 16, 8);
    lLayout->setSpacing(8);

    fLayoutTopPanel = new QWidget(this);
    fLayoutTopPanel->setObjectName("Layout_TopPanel");
    auto* lTop = new QVBoxLayout(fLayoutTopPanel);
    lTop->setContentsMargins(0, 0, 0, 0);
    lTop->setSpacing(8);
    auto* lTools = new QHBoxLayout();
    lTools->setSpacing(0);
    fLabelScoreCount = CreateLabel(fLayoutTopPanel, {}, {16});
    fLabelScoreCount->setObjectName("Label_ScoreCount");
    using enum tButtonPosInGroup;
    using enum tVectorSymbolID;
    fButtonScoreAdd = CreateSymbolButton(fLayoutTopPanel, "Button_ScoreAdd", tSkinID::SkinBtnHost_ToolButton, vsPlus,
                                         {40, 32}, pigLeft);
    fButtonScoreClone = CreateSymbolButton(fLayoutTopPanel, "Button_ScoreClone", tSkinID::SkinBtnHost_ToolButton,
                                           vsClone, {40, 32}, pigMiddleHoriz);
    // Neither has an action: a score comes from an import.
    fButtonScoreAdd->hide();
    fButtonScoreClone->hide();
    fButtonScoreEdit = CreateSymbolButton(fLayoutTopPanel, "Button_ScoreEdit", tSkinID::SkinBtnHost_ToolButton,
                                          vsEditPen, {40, 32}, pigLeft);
    fButtonScoreDelete = CreateSymbolButton(fLayoutTopPanel, "Button_ScoreDelete", tSkinID::SkinBtnHost_ToolButton,
                                            vsBin, {40, 32}, pigRight);
    // The bin stands on its base line, and is taller than the others.
    fButtonScoreDelete->SetVectorSymbolOffset(0, 10);
    fButtonScoreDelete->SetVectorSymbolScale(0.85);
    fButtonSelectAll = CreateSymbolButton(fLayoutTopPanel, "Button_SelectAll", tSkinID::SkinBtnHost_ToolButton,
                                          vsSelectAll, {40, 32}, pigLeft);
    fButtonUnselectAll = CreateSymbolButton(fLayoutTopPanel, "Button_UnselectAll", tSkinID::SkinBtnHost_ToolButton,
                                            vsUnSelectAll, {40, 32}, pigMiddleHoriz);
    fButtonImportDB = CreateSymbolButton(fLayoutTopPanel, "Button_ImportDB", tSkinID::SkinBtnHost_ToolButton, vsImport,
                                         {40, 32}, pigMiddleHoriz);
    fButtonExportDB = CreateSymbolButton(fLayoutTopPanel, "ButtonExportDB", tSkinID::SkinBtnHost_ToolButton, vsExport,
                                         {40, 32}, pigRight);
    fButtonImportXML = CreateSymbolButton(fLayoutTopPanel, "Button_ImportXML", tSkinID::SkinBtnHost_ToolButton, vsPlus,
                                          {40, 32}, pigAlone);
    fButtonImportXML->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fButtonImportXML->SetVectorSymbolOffset(14, 0);
    fButtonImportXML->setFixedSize(190, 32);
    lTools->addWidget(fLabelScoreCount);
    lTools->addStretch();
    for (QWidget* lButton : {static_cast<QWidget*>(fButtonScoreAdd), static_cast<QWidget*>(fButtonScoreClone)})
        lTools->addWidget(lButton);
    lTools->addWidget(fButtonScoreEdit);
    lTools->addWidget(fButtonScoreDelete);
    lTools->addSpacing(12);
    lTools->addWidget(fButtonSelectAll);
    lTools->addWidget(fButtonUnselectAll);
    lTools->addWidget(fButtonImportDB);
    lTools->addWidget(fButtonExportDB);
    lTools->addSpacing(12);
    lTools->addWidget(fButtonImportXML);
    lTop->addLayout(lTools);

    fRectangleFilter = new QWidget(fLayoutTopPanel);
    fRectangleFilter->setObjectName("Rectangle_Filter");
    SetBackgroundColor(*fRectangleFilter, 0xFF293445);
    auto* lFilter = new QHBoxLayout(fRectangleFilter);
    lFilter->setContentsMargins(12, 6, 12, 6);
    lFilter->setSpacing(8);
    fLabelFilter = CreateLabel(fRectangleFilter, {}, {14, QFont::Medium});
    fLabelFilter->setObjectName("Label_Filter");
    fLabelFilterTitle = FilterLabel(fRectangleFilter, "Label_FilterTitle");
    fEditFilterTitle = new QLineEdit(fRectangleFilter);
    fEditFilterTitle->setObjectName("Edit_FilterTitle");
    SetStyleLookup(*fEditFilterTitle, tWidgetStyle::ClearingEditStyle);
    fLabelFilterComposer = FilterLabel(fRectangleFilter, "Label_FilterComposer");
    fEditFilterComposer = new QLineEdit(fRectangleFilter);
    fEditFilterComposer->setObjectName("Edit_FilterComposer");
    SetStyleLookup(*fEditFilterComposer, tWidgetStyle::ClearingEditStyle);
    fLabelFilterCategory = FilterLabel(fRectangleFilter, "Label_FilterCategory");
    fComboBoxFilterCategory = new tCtrlComboBox(fRectangleFilter);
    fComboBoxFilterCategory->setObjectName("ComboBox_FilterCategory");
    fComboBoxFilterCategory->SetIsFramed(true);
    fComboBoxFilterCategory->setFixedSize(170, 28);
    fButtonClearFilter = CreateSymbolButton(fRectangleFilter, "Button_ClearFilter", tSkinID::SkinBtnHost_ToolButton,
                                            vsClear, {40, 32}, pigAlone);
    // The symbol sits in the blanks that open the caption; its circle is drawn above its origin.
    fButtonClearFilter->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fButtonClearFilter->SetVectorSymbolScale(0.8);
    fButtonClearFilter->SetVectorSymbolOffset(0, 3.6);
    fButtonClearFilter->setFixedSize(120, 28);
    lFilter->addWidget(fLabelFilter);
    lFilter->addSpacing(8);
    lFilter->addWidget(fLabelFilterTitle);
    lFilter->addWidget(fEditFilterTitle, 3);
    lFilter->addSpacing(8);
    lFilter->addWidget(fLabelFilterComposer);
    lFilter->addWidget(fEditFilterComposer, 2);
    lFilter->addSpacing(8);
    lFilter->addWidget(fLabelFilterCategory);
    lFilter->addWidget(fComboBoxFilterCategory);
    lFilter->addSpacing(8);
    lFilter->addWidget(fButtonClearFilter);
    lTop->addWidget(fRectangleFilter);
    lLayout->addWidget(fLayoutTopPanel);

    fListBoxScoreList = new tListBox(this);
    fListBoxScoreList->setObjectName("ListBox_ScoreList");
    fListBoxScoreList->SetBackgroundColor(cListBackground);
    fListBoxScoreList->SetSelectionColor(0x306200C4);
    lLayout->addWidget(fListBoxScoreList, 1);

    // One editor serves all edits and single imports. OpenScoreEditor loads it with a score each
    // time and may give it another parent while it is open.
    fScoreEditor = new tToneLibScoreEditFrame(this);

    fButtonScoreDelete->OnClick = [this] { Button_ScoreDeleteClick(); };
    fButtonScoreEdit->OnClick = [this] { Button_ScoreEditClick(); };
    fButtonSelectAll->OnClick = [this] { Button_SelectAllClick(); };
    fButtonUnselectAll->OnClick = [this] { Button_UnselectAllClick(); };
    fButtonImportDB->OnClick = [this] { Button_ImportDBClick(); };
    fButtonExportDB->OnClick = [this] { ButtonExportDBClick(); };
    fButtonImportXML->OnClick = [this] { Button_ImportXMLClick(); };
    fButtonClearFilter->OnClick = [this] { Button_ClearFilterClick(); };
    // The list is filtered while the user types: each changed text reaches the setter, which
    // rebuilds the rows.
    connect(fEditFilterTitle, &QLineEdit::textChanged, this, [this](const QString& aText) { SetTitleFilter(aText); });
    connect(fEditFilterComposer, &QLineEdit::textChanged, this,
            [this](const QString& aText) { SetComposerFilter(aText); });
    // Entry 0 is the one for all categories and is passed on as an empty filter. Changes made
    // while FillCategoryFilter or Button_ClearFilterClick works on the box are ignored, as is an
    // index below 0, which means no entry.
    fComboBoxFilterCategory->OnChanged = [this] {
        if (fIsUpdating || fComboBoxFilterCategory->ItemIndex() < 0)
            return;
        SetCategoryFilter(fComboBoxFilterCategory->ItemIndex() == 0 ? QString() : fComboBoxFilterCategory->Text());
    };
    fListBoxScoreList->OnItemClick = [this](tListBoxItem& aItem) { ItemClicked(aItem); };
    // The delayed call keeps the score and not the row, because a RefreshList in between would
    // have removed the row. EditScore checks whether the score can still be edited.
    fListBoxScoreList->OnItemDblClick = [this](tListBoxItem& aItem) {
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibItem*>(&aItem))
            RunDelayed(10, this, [this, lScore = lRow->ScoreItem()] { EditScore(lScore); });
    };
    fListBoxScoreList->OnChange = [this] { tCustomPlayListBoxItem::ListBoxChange(*fListBoxScoreList, fPlayingItem); };
    // The row under the mouse is remembered because the play button's callback names no row;
    // PlayButtonClick takes it from fHoverItem. Over the column header the cast gives null.
    fListBoxScoreList->OnMouseMove = [this](QPoint aPoint) {
        fHoverItem = dynamic_cast<tListBoxItemScoreLibItem*>(
            tCustomPlayListBoxItem::ListBoxMouseMove(*fListBoxScoreList, aPoint));
    };
    fListBoxScoreList->OnResize = [this] { UpdateListWidth(); };

    // LoadTexts runs again whenever the program's texts are loaded; the direct call below sets
    // them for the first time.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tToneLibraryScoresFrame.Create: DoLoadLanguage");
    LoadTexts();
}

tToneLibraryScoresFrame::~tToneLibraryScoresFrame()
{
    // The callback set in PlayButtonClick captures this frame, so the player must drop it before
    // the frame is gone.
    if (gMidiPlayer)
        gMidiPlayer->ClearOnPlayerNotification(this);
}

void tToneLibraryScoresFrame::LoadTexts()
{
    fButtonScoreAdd->setToolTip(Text(text::AddScore));
    fButtonScoreDelete->setToolTip(Text(text::DeleteScore));
    fButtonScoreEdit->setToolTip(Text(text::EditScore));
    fButtonSelectAll->setToolTip(Text(text::SelectAll));
    fButtonUnselectAll->setToolTip(Text(text::UnselectAll));
    fButtonImportDB->setToolTip(Text(text::ImportDatabase));
    fButtonExportDB->setToolTip(Text(text::ExportDatabase));
    // The leading blanks leave room for the plus symbol, which the constructor places at the
    // button's leading edge.
    fButtonImportXML->SetText("        " + Text(text::ImportMusicXML));
    fLabelFilter->setText(Text(text::Filter));
    fLabelFilterTitle->setText(Text(text::ScoreTitle));
    fLabelFilterComposer->setText(Text(text::Composer));
    fLabelFilterCategory->setText(Text(text::Category));
    fButtonClearFilter->SetText("    " + Text(text::ClearFilter));
    // Seven titles for columns 1 to 7, in the same order as the texts of a row.
    const std::array lTitles{text::ScoreTitle,          text::Category,   text::Composer, text::Key,
                             text::TimeSignatureColumn, text::BarsColumn, text::Voices};
    for (int lColumn = 1; const int lTitle : lTitles)
        fLibraryColumns->SetColumnTitle(lColumn++, Text(lTitle));
    // A visible list is rebuilt so that its texts and the score count follow the new language;
    // this drops the choice. A hidden page needs nothing here, since PrepareToShow fills it
    // anyway.
    if (fScoreLibrary && isVisible())
        RefreshList();
}

void tToneLibraryScoresFrame::SetLibrary(tScoreLibraryBase& aLibrary, tShowWindowAction aShowWindowAction)
{
    // The callback is needed as soon as an editor or a file dialog opens. Reporting it here shows
    // the mistake at its source; ReportWindow checks once more before it calls.
    if (!aShowWindowAction)
        Fail("_WARNINTERNAL_tToneLibraryScoresFrame.CheckCreate: ShowWindowAction not assigned");
    // Setting the same library again keeps the rows and the choice and just replaces the callback.
    if (fScoreLibrary != &aLibrary) {
        // The rows and the choice belong to the library that is left.
        fSelectedScores.clear();
        fListBoxScoreList->Clear();
        // The header was an item of the list just cleared. RefreshList makes a new one.
        fListboxLibraryColumnHeader = nullptr;
    }
    // The address is kept without ownership, so the library has to live as long as this page uses
    // it.
    fScoreLibrary = &aLibrary;
    fShowWindowAction = std::move(aShowWindowAction);
}

void tToneLibraryScoresFrame::ReportWindow(tWindowShowing aWindow, bool aShown)
{
    if (!fShowWindowAction) {
        Fail("_WARNINTERNAL_tToneLibraryScoresFrame.ShowWindowAction: ShowWindowAction not assigned");
        return;
    }
    // Closing a window is not reported as that window being hidden but as the music library being
    // shown again, whichever window it was.
    if (aShown)
        fShowWindowAction(aWindow, true, tWindowShowingAction::wsaNone, {});
    else
        fShowWindowAction(tWindowShowing::wsMusicLibrary, true, tWindowShowingAction::wsaNone, {});
}

void tToneLibraryScoresFrame::PrepareToShow(tShowFrameEvent aPopupParentShow, QPushButton* aNextButton)
{
    fPopupParentShow = std::move(aPopupParentShow);
    fNextButton = aNextButton;
    // With a Next button the page serves to pick one score for a following step. Without one it
    // manages the library: several scores can be chosen, and the buttons for choosing all and for
    // whole databases are shown.
    fAllowMultiScoreSelect = aNextButton == nullptr;
    // Clears the choice of the last visit while the old rows still exist, because SetSelectedItem
    // looks them up to remove their marks.
    SetSelectedItem(nullptr, false);
    for (QWidget* lButton :
         std::initializer_list<QWidget*>{fButtonSelectAll, fButtonUnselectAll, fButtonImportDB, fButtonExportDB})
        lButton->setVisible(fAllowMultiScoreSelect);
    // RefreshList below may enable the button again: when exactly one score is listed, it is
    // chosen at once.
    if (fNextButton)
        fNextButton->setEnabled(false);
    // Must come before the next two calls, which read the categories and the scores from the
    // library. The filter of the last visit is kept.
    if (fScoreLibrary)
        fScoreLibrary->Refresh();
    FillCategoryFilter();
    RefreshList();
    show();
}

void tToneLibraryScoresFrame::FinishedShow()
{
    hide();
    // Stops the player only if a row of this page started it. The notification is removed in
    // either case.
    StopButtonClick();
    if (gMidiPlayer)
        gMidiPlayer->ClearOnPlayerNotification(this);
}

void tToneLibraryScoresFrame::Abortshow()
{
    // Closes an open editor by pressing its Cancel button, so that the closing steps set up in
    // OpenScoreEditor run as they do for the user. The pointer is null when no editor is open.
    if (fScoreEditCancelButton)
        fScoreEditCancelButton->click();
}

std::vector<tListBoxItemScoreLibItem*> tToneLibraryScoresFrame::Rows() const
{
    // The list also holds the column header, which the cast leaves out. The pointers are valid
    // until the list is next cleared, so the result must not be kept across RefreshList.
    std::vector<tListBoxItemScoreLibItem*> lRows;
    for (tListBoxItem* lItem : fListBoxScoreList->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibItem*>(lItem))
            lRows.push_back(lRow);
    return lRows;
}

// The filter

void tToneLibraryScoresFrame::FillCategoryFilter()
{
    // Emptying and refilling the box may report changes; while the flag is set, they do not reach
    // the filter.
    fIsUpdating = true;
    // The selection is remembered by its text, since positions shift when categories come or go.
    // Entry 0 counts as no selection.
    const QString lSelected = fComboBoxFilterCategory->ItemIndex() > 0 ? fComboBoxFilterCategory->Text() : QString();
    fComboBoxFilterCategory->Clear();
    fComboBoxFilterCategory->AddItem(Text(text::FilterAll), 0);
    int lIndex = 0;
    if (fScoreLibrary)
        for (const QString& lCategory : fScoreLibrary->ReadCategories()) {
            fComboBoxFilterCategory->AddItem(lCategory, fComboBoxFilterCategory->ItemCount());
            // The entry has just been added, so its index is the count less one. For the second
            // category the box holds three entries, the one for all included, and the index is 2.
            if (!lSelected.isEmpty() && lCategory == lSelected)
                lIndex = fComboBoxFilterCategory->ItemCount() - 1;
        }
    fComboBoxFilterCategory->SetItemIndex(lIndex);
    fIsUpdating = false;
}

void tToneLibraryScoresFrame::SetTitleFilter(const QString& aText)
{
    // An unchanged text is ignored, which saves a new query and keeps the user's choice, as
    // RefreshList would drop it.
    if (fIsUpdating || fScoreLibFilter.Title == aText)
        return;
    fScoreLibFilter.Title = aText;
    RefreshList();
}

void tToneLibraryScoresFrame::SetComposerFilter(const QString& aText)
{
    if (fIsUpdating || fScoreLibFilter.Composer == aText)
        return;
    fScoreLibFilter.Composer = aText;
    RefreshList();
}

void tToneLibraryScoresFrame::SetCategoryFilter(const QString& aCategory)
{
    if (fIsUpdating || fScoreLibFilter.Category == aCategory)
        return;
    fScoreLibFilter.Category = aCategory;
    RefreshList();
}

void tToneLibraryScoresFrame::Button_ClearFilterClick()
{
    // Clearing the two fields emits textChanged, and each signal would rebuild the list. The flag
    // holds these back, so the list is built once, after all parts of the filter are empty.
    fIsUpdating = true;
    fScoreLibFilter.Reset();
    fEditFilterTitle->clear();
    fEditFilterComposer->clear();
    if (fComboBoxFilterCategory->ItemCount() > 0)
        fComboBoxFilterCategory->SetItemIndex(0);
    fIsUpdating = false;
    RefreshList();
}

void tToneLibraryScoresFrame::RefreshList()
{
    // The order matters: the marks are removed while the rows still exist. If the list were
    // cleared first, SetSelectedItem would report each chosen score as missing from it.
    SetSelectedItem(nullptr, false);
    // Both refer to rows that the next lines remove.
    fHoverItem = nullptr;
    fPlayingItem = nullptr;
    fListBoxScoreList->Clear();
    fListboxLibraryColumnHeader = new tColumnHeaderListBoxItem(*fListBoxScoreList, fLibraryColumns, {}, -16);
    // Without a library the page shows an empty list with its header.
    tScoreList lScores = fScoreLibrary ? fScoreLibrary->GetFilteredScorelist(fScoreLibFilter) : tScoreList();
    lScores.Sort(tScoreSortMode::ssmTitle);
    // The number of rows is announced first; the loop then sets them by index from 0 in title
    // order.
    fListboxLibraryColumnHeader->SetSubItemCount(static_cast<int>(lScores.size()));
    for (int lIndex = 0; const tLibScorePtr& lScore : lScores) {
        auto* lRow = new tListBoxItemScoreLibItem(*fListBoxScoreList, fLibraryColumns, lScore);
        // Neither handler is told which row was clicked; both methods work with fHoverItem.
        lRow->OnPlayClick = [this] { PlayButtonClick(); };
        lRow->OnStopClick = [this] { StopButtonClick(); };
        fListboxLibraryColumnHeader->SetSubItem(lIndex++, lRow);
    }
    // A single hit is chosen right away, so that Next, Edit and Delete can be used without a click
    // on it.
    if (lScores.size() == 1)
        SetSelectedItem(Rows().front(), false);
    fButtonClearFilter->setVisible(!fScoreLibFilter.IsEmpty());
    const int lTotal = fScoreLibrary ? fScoreLibrary->TotalCount() : 0;
    const int lListed = static_cast<int>(lScores.size());
    // The two counts decide the wording, not whether a filter is set. With 12 of 40 scores listed
    // the label speaks of 12 listed ones; a filter that lets all 40 through gives the text for the
    // whole library.
    fLabelScoreCount->setText(lListed == lTotal ? Text(text::ScoresInLibrary, lTotal)
                                                : Text(text::ScoresListed, lListed));
    UpdateListWidth();
}

void tToneLibraryScoresFrame::UpdateListWidth()
{
    // The title takes what the other columns leave, so that a small window needs no sideways scrolling.
    int lOthers = 0;
    for (int lColumn = 0; lColumn < fLibraryColumns->Count(); ++lColumn)
        if (lColumn != 1)
            lOthers += fLibraryColumns->GetItem(lColumn).Width;
    // With the constructor's widths the other columns take 6 + 120 + 200 + 4 * 90 = 686, and 4
    // more are left free. A view 900 wide gives the title 210. Below 850 it stays at 160, and from
    // 990 on at 300.
    fLibraryColumns->SetColumnWidth(1, std::clamp(fListBoxScoreList->viewport()->width() - lOthers - 4, 160, 300));
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxScoreList, {fLibraryColumns});
}

// The choice

void tToneLibraryScoresFrame::SetSelectedItem(tListBoxItemScoreLibItem* aItem, bool aToggle)
{
    // A toggle on a chosen score removes just that one and leaves the others. In all other cases
    // the score is added, after the old choice is cleared where needed.
    if (aItem && aToggle && Contains(fSelectedScores, aItem->ScoreItem())) {
        aItem->SetIsMarked(false);
        std::erase(fSelectedScores, aItem->ScoreItem());
    } else {
        // The old choice survives only a toggle with multiple selection allowed. With A and B
        // chosen, a plain click on C leaves C alone, and a toggle gives A, B and C; where one
        // score is allowed, the toggle also leaves C alone. Null just clears the choice.
        if (!aItem || !aToggle || !fAllowMultiScoreSelect) {
            const std::vector<tListBoxItemScoreLibItem*> lRows = Rows();
            for (const tLibScorePtr& lScore : fSelectedScores) {
                const auto lRow = std::find_if(lRows.begin(), lRows.end(), [&](tListBoxItemScoreLibItem* aRow) {
                    return aRow->ScoreItem() == lScore;
                });
                // Each chosen score must have a row in the list. Code that empties the list
                // therefore clears the choice before or along with it.
                if (lRow == lRows.end())
                    Fail("_WARNINTERNAL_tToneLibraryScoresFrame.SetSelectedItem: fSelectedScores contained score not "
                         "found in ListBox");
                else
                    (*lRow)->SetIsMarked(false);
            }
            fSelectedScores.clear();
        }
        // The test prevents duplicates, on which the counts in UpdateButtons and in the export
        // message rely.
        if (aItem && !Contains(fSelectedScores, aItem->ScoreItem())) {
            aItem->SetIsMarked(true);
            fSelectedScores.push_back(aItem->ScoreItem());
        }
    }
    UpdateButtons();
}

void tToneLibraryScoresFrame::UpdateButtons()
{
    const auto lCount = fSelectedScores.size();
    // Next asks for at least one score, while editing and deleting work on exactly one.
    if (fNextButton)
        fNextButton->setEnabled(lCount >= 1);
    fButtonScoreEdit->setEnabled(lCount == 1);
    fButtonScoreClone->setEnabled(lCount == 1);
    fButtonScoreDelete->setEnabled(lCount == 1);
}

void tToneLibraryScoresFrame::ItemClicked(tListBoxItem& aItem)
{
    auto* lRow = dynamic_cast<tListBoxItemScoreLibItem*>(&aItem);
    // Command is Ctrl here.
    const bool lToggle = lRow && QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    // A click on the column header gives a null row and so clears the choice.
    SetSelectedItem(lRow, lToggle);
}

void tToneLibraryScoresFrame::Button_SelectAllClick()
{
    if (!Check(fAllowMultiScoreSelect, "tToneLibraryScoresFrame.Button_SelectAllClick: no multiple selection"))
        return;
    // Fills the choice in one pass instead of calling SetSelectedItem per row, which would search
    // the choice and update the buttons each time. It covers the listed rows only, so scores
    // hidden by the filter are not chosen.
    fSelectedScores.clear();
    for (tListBoxItemScoreLibItem* lRow : Rows()) {
        lRow->SetIsMarked(true);
        fSelectedScores.push_back(lRow->ScoreItem());
    }
    UpdateButtons();
}

void tToneLibraryScoresFrame::Button_UnselectAllClick()
{
    for (tListBoxItemScoreLibItem* lRow : Rows())
        lRow->SetIsMarked(false);
    fSelectedScores.clear();
    UpdateButtons();
}

void tToneLibraryScoresFrame::SelectScore(const tLibScorePtr& aScore)
{
    // A score that the current filter hides has no row; then nothing is chosen and the list does
    // not scroll.
    for (tListBoxItemScoreLibItem* lRow : Rows())
        if (lRow->ScoreItem() == aScore) {
            SetSelectedItem(lRow, false);
            fListBoxScoreList->ScrollToItem(*lRow);
            return;
        }
}

// Deleting and editing

void tToneLibraryScoresFrame::Button_ScoreDeleteClick()
{
    if (fSelectedScores.size() != 1 || !fScoreLibrary)
        return;
    // Holds a pointer of its own, because clearing the choice below empties fSelectedScores before
    // the score is removed.
    const tLibScorePtr lScore = fSelectedScores.front();
    if (OSAskQuestion(omtGeneral, Text(text::DeleteScoreQuestion), '"' + lScore->Title() + '"', {mbYes, mbNo},
                      mtConfirmation)
        != mrYes)
        return;
    SetSelectedItem(nullptr, false);
    if (!fScoreLibrary->Remove(*lScore))
        OSShowMessage(omtAlert, "tToneLibraryScoresFrame.Button_ScoreDeleteClick: Error Deleting Score from Database");
    // The list is read again even after an error, so that it shows what the library really holds.
    RefreshList();
}

void tToneLibraryScoresFrame::Button_ScoreEditClick()
{
    // Uses the same delay as the double click and also captures the score, since the choice may be
    // different when the call runs.
    if (fSelectedScores.size() == 1)
        RunDelayed(10, this, [this, lScore = fSelectedScores.front()] { EditScore(lScore); });
}

void tToneLibraryScoresFrame::EditScore(const tLibScorePtr& aScore)
{
    // The delayed click may come after the score left the library, while an editor is open, or after the window
    // closed, which would leave the player in the editor's mode.
    if (!fScoreLibrary || fScoreEditCancelButton || !isVisible() || !Contains(fScoreLibrary->Scores(), aScore))
        return;
    OpenScoreEditor(aScore, [this, aScore](bool aOk, bool aChanged) {
        // An OK without a change writes nothing.
        if (!aOk || !aChanged || !fScoreLibrary)
            return;
        // The second argument is false for a score that is already in the library; both imports
        // pass true for a new one.
        if (!fScoreLibrary->WriteScore(aScore, false))
            OSShowMessage(omtAlert, Text(text::ScoreNotStored));
        // The edit may have brought in a new category or used up an old one, so the box is
        // refilled as well. SelectScore comes last because RefreshList drops the choice and makes
        // new rows.
        FillCategoryFilter();
        RefreshList();
        SelectScore(aScore);
    });
}

void tToneLibraryScoresFrame::OpenScoreEditor(const tLibScorePtr& aScore,
                                              std::function<void(bool aOk, bool aChanged)> aDone)
{
    // An empty first entry stands for no category.
    QStringList lCategories{QString()};
    if (fScoreLibrary)
        lCategories += fScoreLibrary->ReadCategories();
    // Categories go in before PrepareToShow, so that the editor has its list when it receives the
    // score.
    fScoreEditor->SetCategories(lCategories);
    fScoreEditor->PrepareToShow(aScore);
    ReportWindow(tWindowShowing::wsScoreViewer, true);

    tPostModalStack lStack;
    // Runs when the editor is closed, with aOk telling OK from Cancel. The callback was moved in
    // here because it has to outlive OpenScoreEditor, which returns while the editor is still
    // open.
    lStack.Add([this, lDone = std::move(aDone)](bool& aOk) {
        ReportWindow(tWindowShowing::wsScoreViewer, false);
        const bool lChanged = fScoreEditor->FinishedShow();
        // The editor's values go into the score only on OK and only if something changed. This
        // happens before lDone, which may write the score to the library.
        if (aOk && lChanged)
            fScoreEditor->UpdateScore();
        if (fPopupParentShow)
            fPopupParentShow(*fScoreEditor, false);
        else
            fScoreEditor->hide();
        // A set pointer means that an editor is open, and EditScore refuses to start while it is.
        // It is reset before lDone, which comes last because it may rebuild the list.
        fScoreEditCancelButton = nullptr;
        lDone(aOk, lChanged);
    });
    // Returns the Cancel button, which Abortshow presses. The panel has to exist before the loop
    // below, so that its own buttons are covered too.
    fScoreEditCancelButton = CreateProcButtonPanel(fScoreEditor, std::move(lStack), Text(text::OK), Text(text::Cancel));
    // Return in a field of the editor must not press OK.
    for (QPushButton* lButton : fScoreEditor->findChildren<QPushButton*>()) {
        lButton->setAutoDefault(false);
        lButton->setDefault(false);
    }
    // The host of the page shows the editor if it gave a callback for that. Otherwise the editor
    // is laid over this page at its full size.
    if (fPopupParentShow) {
        fPopupParentShow(*fScoreEditor, true);
    } else {
        // setParent hides a widget, so show() is needed after it, and raise() puts the editor
        // above the list and the filter.
        fScoreEditor->setParent(this);
        fScoreEditor->setGeometry(rect());
        fScoreEditor->show();
        fScoreEditor->raise();
    }
}

// MusicXML

QString tToneLibraryScoresFrame::ImportResultText(tMusicXMLImportResult aResult, const QString& aDetails)
{
    return Text(text::ImportResult) + ' ' + cMusicXMLImportResultTexts.Name(aResult) + '\n' + aDetails;
}

void tToneLibraryScoresFrame::Button_ImportXMLClick()
{
    QStringList lFiles;
    ReportWindow(tWindowShowing::wsMusicXmlImport, true);
    const bool lChosen = OSShowMultiSelectDialog(this, lFiles, Text(text::ImportMusicXML),
                                                 "MusicXML|*.xml; *.mxl; *.musicxml", LastDir());
    // Reported right after the dialog and before the import starts, since a single file reports
    // the score editor as the next window.
    ReportWindow(tWindowShowing::wsMusicXmlImport, false);
    // A cancelled dialog becomes an empty list, for which ImportFiles does nothing further.
    ImportFiles(lChosen ? lFiles : QStringList());
}

void tToneLibraryScoresFrame::ImportFiles(const QStringList& aFileNames)
{
    // Drops the score of an earlier import, so that AfterImport cannot choose it again when this
    // one stores nothing.
    fImportedScore.reset();
    if (aFileNames.isEmpty() || !fScoreLibrary)
        return;
    if (aFileNames.size() == 1)
        ImportOneFile(aFileNames.front());
    else
        ImportBatch(aFileNames);
}

void tToneLibraryScoresFrame::ImportOneFile(const QString& aFileName)
{
    const QString lName = QFileInfo(aFileName).fileName();
    tScoreImport lImport = ImportScore(aFileName, *fScoreLibrary);
    const QString lResultText = ImportResultText(lImport.Result, lImport.Details);
    // A missing score is what counts as failure here. A score with a result other than xiSuccess
    // was read in part: the user gets a warning and can still edit and accept it.
    if (!lImport.Score) {
        fImportedScore.reset();
        ShowImportMessages({Text(text::CourseFileColumn) + gProgStr.GetColon(1) + lName + '\n' + lResultText}, {});
        AfterImport();
        return;
    }
    if (lImport.Result != xiSuccess)
        ShowImportMessages({}, {Text(text::ImportedPartly, lName) + "\n\n" + lResultText});
    // The new score takes the category being filtered for, so that this part of the filter does
    // not hide it. The title or composer filter still can.
    if (!fScoreLibFilter.Category.isEmpty())
        lImport.Score->SetCategory(fScoreLibFilter.Category);
    // Held in the member while the editor is open, because this method returns before the user
    // decides.
    fImportedScore = lImport.Score;
    // The import is stored when the user accepts it, changed or not; the editor's changes come first.
    OpenScoreEditor(fImportedScore, [this](bool aOk, bool /*aChanged*/) {
        // The conditions are checked from left to right, so the score is written only after OK. If
        // that fails, the score is dropped and AfterImport has nothing to select.
        if (aOk && fImportedScore && fScoreLibrary && !fScoreLibrary->WriteScore(fImportedScore, true)) {
            OSShowMessage(omtAlert, Text(text::ScoreNotStored));
            fImportedScore.reset();
        }
        if (!aOk)
            fImportedScore.reset();
        AfterImport();
    });
}

void tToneLibraryScoresFrame::ImportBatch(const QStringList& aFileNames)
{
    // Failures are collected and the loop goes on, so one bad file does not stop the rest and the
    // user gets the messages together at the end.
    QStringList lErrors;
    QStringList lWarnings;
    for (const QString& lFile : aFileNames) {
        const QString lName = QFileInfo(lFile).fileName();
        tScoreImport lImport = ImportScore(lFile, *fScoreLibrary);
        const QString lResultText = ImportResultText(lImport.Result, lImport.Details);
        if (!lImport.Score) {
            lErrors << lName + gProgStr.GetColon(1) + lResultText;
            continue;
        }
        if (!fScoreLibFilter.Category.isEmpty())
            lImport.Score->SetCategory(fScoreLibFilter.Category);
        if (!fScoreLibrary->WriteScore(lImport.Score, true)) {
            lErrors << lName + gProgStr.GetColon(1) + Text(text::ScoreNotStored);
            continue;
        }
        // The last stored score wins and is selected afterwards. If A is stored, B cannot be read
        // and C is read in part, then A and C are in the library, C is selected, and there is one
        // error and one warning.
        fImportedScore = lImport.Score;
        // Unlike the import of one file, a score read in part is stored here without the editor;
        // the warning is what tells the user.
        if (lImport.Result != xiSuccess)
            lWarnings << "* " + lName + '\n' + lResultText;
    }
    if (!lErrors.isEmpty() || !lWarnings.isEmpty())
        ShowImportMessages(lErrors, lWarnings);
    AfterImport();
}

void tToneLibraryScoresFrame::AfterImport()
{
    // The rows have to be rebuilt before SelectScore, which looks for the score among them. This
    // runs after failed imports as well.
    RefreshList();
    FillCategoryFilter();
    if (fImportedScore)
        SelectScore(fImportedScore);
}

void tToneLibraryScoresFrame::ShowImportMessages(const QStringList& aErrors, const QStringList& aWarnings)
{
    if (!aErrors.isEmpty())
        OSShowMessage(omtAlert, Text(text::ImportMusicXML),
                      Text(text::ImportFailedFiles) + "\n\n" + JoinMessages(aErrors) + HelpPageLines());
    if (!aWarnings.isEmpty()) {
        // Several warnings share one heading with "*" in place of the file name, matching the "* "
        // that opens each entry of a batch. A single warning gets no shared heading, as its text
        // already names the file.
        const QString lHead =
            aWarnings.size() > 1 ? Text(text::ImportedPartly, QStringLiteral("*")) + "\n\n" : QString();
        OSShowMessage(omtAlert, Text(text::ImportMusicXML), lHead + JoinMessages(aWarnings) + HelpPageLines());
    }
}

// Whole databases

void tToneLibraryScoresFrame::Button_ImportDBClick()
{
    // The cast also gives null when no library is set, so the check below covers both cases.
    auto* lLibrary = dynamic_cast<tSQLiteScoreLib*>(fScoreLibrary);
    if (!lLibrary) {
        Fail("_WARNINTERNAL_tToneLibraryScoresFrame.ImportDatabaseClicked: fScoreLibrary not tSQLiteScoreLib");
        return;
    }
    QString lFileName;
    if (!OSShowFileDialog(this, false, lFileName, Text(text::ImportDatabaseTitle), DatabaseFilter(), LastDir()))
        return;
    // A negative count stands for a failed import, whether returned or set after an exception.
    // Zero is a successful import that added nothing: it is reported with its count, but the list
    // is not read again.
    int lCount = -1;
    try {
        lCount = lLibrary->ImportDatabase(lFileName);
    } catch (const std::exception& aError) {
        OSShowMessage(omtException, "tToneLibraryScoresFrame.ImportDatabaseClicked", aError);
        lCount = -1;
    }
    if (lCount < 0)
        OSShowMessage(omtGeneral, Text(text::DatabaseNotImported));
    else
        OSShowMessage(omtGeneral, Text(text::ScoresImported) + ' ' + QString::number(lCount));
    if (lCount > 0) {
        FillCategoryFilter();
        RefreshList();
    }
}

void tToneLibraryScoresFrame::ButtonExportDBClick()
{
    auto* lLibrary = dynamic_cast<tSQLiteScoreLib*>(fScoreLibrary);
    if (!lLibrary) {
        Fail("_WARNINTERNAL_tToneLibraryScoresFrame.ExportDatabaseClicked: fScoreLibrary not tSQLiteScoreLib");
        return;
    }
    // Only the chosen scores are exported. Button_SelectAllClick followed by the export covers
    // what is listed, which is the whole library if no filter is set.
    if (fSelectedScores.empty()) {
        OSShowMessage(omtGeneral, Text(text::NothingChosen));
        return;
    }
    QString lFileName;
    if (!OSShowFileDialog(this, true, lFileName, Text(text::ExportBackupTitle), DatabaseFilter(), LastDir()))
        return;
    // "backup" becomes "backup.db", while "BACKUP.DB" stays as it is because case is ignored.
    if (!lFileName.endsWith(cDatabaseExtension, Qt::CaseInsensitive))
        lFileName += cDatabaseExtension;
    // Stays false if ExportDatabase does not return normally, so the message below then says that
    // nothing was exported.
    bool lExported = false;
    Guarded("tToneLibraryScoresFrame.ExportDatabaseClicked",
            [&] { lExported = lLibrary->ExportDatabase(lFileName, fSelectedScores); });
    if (lExported)
        OSShowMessage(omtGeneral, Text(text::ScoresExported, static_cast<int>(fSelectedScores.size())));
    else
        OSShowMessage(omtGeneral, Text(text::ScoresNotExported));
}

// Playback

void tToneLibraryScoresFrame::PlayButtonClick()
{
    // The clicked row is the one under the mouse, as tracked by the list's OnMouseMove.
    if (!fHoverItem || !gMidiPlayer)
        return;
    const QPointer<tListBoxItemScoreLibItem> lRow = fHoverItem;
    // One row at a time shows the stop square, so it is hidden on any other row before the new one
    // plays.
    for (tListBoxItemScoreLibItem* lOther : Rows())
        if (lOther != lRow && lOther->PlayButtonState() == tPlayButtonState::pbsStopSquare)
            lOther->SetPlayButtonState(tPlayButtonState::pbsHidden);
    fPlayingItem = lRow;
    PlayScore(*lRow->ScoreItem());
    // Only the beat is passed on. The frame given as second argument is what
    // ClearOnPlayerNotification later uses to find and remove this callback.
    gMidiPlayer->SetOnPlayerNotification([this](int, int, int, int aCurrentBeat) { PlayerNotification(aCurrentBeat); },
                                         this);
}

void tToneLibraryScoresFrame::StopButtonClick()
{
    // The player is cleared only while a row of this page is playing, so hiding the page does not
    // cut off sound started elsewhere.
    if (gMidiPlayer && fPlayingItem)
        gMidiPlayer->ClearAll();
    if (fListBoxScoreList->Count() > 0)
        tCustomPlayListBoxItem::PlayingStop(*fListBoxScoreList, fHoverItem);
    fPlayingItem = nullptr;
}

void tToneLibraryScoresFrame::PlayerNotification(int aCurrentBeat)
{
    // Only a beat of -2 has an effect: the rows go back to their stopped state as in
    // StopButtonClick, but without a call to the player. Ordinary beats are ignored.
    if (aCurrentBeat != -2)
        return;
    Guarded("tToneLibraryScoresFrame.DoPlayerNotification", [&] {
        if (fListBoxScoreList->Count() > 0)
            tCustomPlayListBoxItem::PlayingStop(*fListBoxScoreList, fHoverItem);
        fPlayingItem = nullptr;
    });
}

} // namespace velkora
