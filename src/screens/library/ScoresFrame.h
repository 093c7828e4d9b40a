#pragma once

#include "controls/tables/PlayItem.h"
#include "foundation/types/Windows.h"
#include "library/musicxml/ImportResult.h"
#include "library/scores/ScoreLibFilter.h"
#include "library/scores/ScoreList.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkora {

class tColumnHeaderListBoxItem;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tListBox;
class tScoreLibraryBase;
class tToneLibScoreEditFrame;

/// Shows a frame over the whole window, or gives the window back.
using tShowFrameEvent = std::function<void(QWidget& aFrame, bool aShow)>;

/// A painted row of the score library: title, category, composer, key, metre, bars and voices, and a play button.
/// It shares its score, so a library that drops the score leaves the row readable.
class tListBoxItemScoreLibItem final : public tCustomPlayListBoxItem {
public:
    tListBoxItemScoreLibItem(tListBox& aList, tListBoxColumnsPtr aColumns, tLibScorePtr aScore);

    const tLibScorePtr& ScoreItem() const { return fScoreItem; }

private:
    tLibScorePtr fScoreItem;
};

/// The score page of the music library: the scores of the score database in columns, filtered by title, composer and
/// category. Scores are played from their rows, edited, deleted, imported from MusicXML, and imported and exported as
/// whole databases. In the library several scores can be marked; when a score is chosen for an exercise, just one, and
/// the window's Next button follows the choice.
class tToneLibraryScoresFrame final : public QWidget {
public:
    explicit tToneLibraryScoresFrame(QWidget* aParent = nullptr);
    ~tToneLibraryScoresFrame() override;

    /// The library is borrowed; the window reports its screens through the callback.
    void SetLibrary(tScoreLibraryBase& aLibrary, tShowWindowAction aShowWindowAction);
    tScoreLibraryBase* ScoreLibrary() const { return fScoreLibrary; }
    /// With a Next button only one score can be chosen at a time. The handler shows the score editor full-window.
    void PrepareToShow(tShowFrameEvent aPopupParentShow, QPushButton* aNextButton);
    /// Hides the page and stops what plays.
    void FinishedShow();
    /// Cancels an open score editor.
    void Abortshow();

    const tScoreList& SelectedScores() const { return fSelectedScores; }
    const tScoreLibFilter& Filter() const { return fScoreLibFilter; }
    tListBox& ScoreList() const { return *fListBoxScoreList; }
    /// The score rows as they are listed, without the header.
    std::vector<tListBoxItemScoreLibItem*> Rows() const;
    tToneLibScoreEditFrame& ScoreEditor() const { return *fScoreEditor; }
    /// The Cancel button of the open score editor, or null.
    QPushButton* ScoreEditCancelButton() const { return fScoreEditCancelButton; }
    QLabel& ScoreCount() const { return *fLabelScoreCount; }

    /// Marks a row, or with the toggle flag adds it to or takes it from the marked ones. Null clears the marks.
    void SetSelectedItem(tListBoxItemScoreLibItem* aItem, bool aToggle);
    void Button_SelectAllClick();
    void Button_UnselectAllClick();
    void Button_ScoreDeleteClick();
    /// Opens the score editor a moment later, after the click that asked for it.
    void Button_ScoreEditClick();
    void Button_ImportXMLClick();
    /// The files that the dialog of the button gives: one is imported with a look at it, several at once.
    void ImportFiles(const QStringList& aFileNames);
    void Button_ImportDBClick();
    void ButtonExportDBClick();
    void Button_ClearFilterClick();
    void SetTitleFilter(const QString& aText);
    void SetComposerFilter(const QString& aText);
    /// An empty category stands for all.
    void SetCategoryFilter(const QString& aCategory);

    /// What the user reads for an import result.
    static QString ImportResultText(tMusicXMLImportResult aResult, const QString& aDetails);

private:
    void LoadTexts();
    void LayoutTopPanel();
    void ReportWindow(tWindowShowing aWindow, bool aShown);
    void FillCategoryFilter();
    void RefreshList();
    void UpdateListWidth();
    void UpdateButtons();
    void SelectScore(const tLibScorePtr& aScore);
    void FilterChanged();
    void ItemClicked(tListBoxItem& aItem);
    void EditScore(const tLibScorePtr& aScore);
    /// Opens the editor; `aDone` learns whether OK was pressed and whether anything had changed.
    void OpenScoreEditor(const tLibScorePtr& aScore, std::function<void(bool aOk, bool aChanged)> aDone);
    void ImportOneFile(const QString& aFileName);
    void ImportBatch(const QStringList& aFileNames);
    void AfterImport();
    void ShowImportMessages(const QStringList& aErrors, const QStringList& aWarnings);
    void PlayButtonClick();
    void StopButtonClick();
    void PlayerNotification(int aCurrentBeat);

    tShowWindowAction fShowWindowAction;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tScoreLibFilter fScoreLibFilter;
    tScoreList fSelectedScores;
    tListBoxColumnsPtr fLibraryColumns;
    tColumnHeaderListBoxItem* fListboxLibraryColumnHeader = nullptr;
    QPointer<tListBoxItemScoreLibItem> fHoverItem;
    QPointer<tListBoxItemScoreLibItem> fPlayingItem;
    QPointer<QPushButton> fNextButton;
    tShowFrameEvent fPopupParentShow;
    bool fIsUpdating = false;
    bool fAllowMultiScoreSelect = true;
    QPointer<QPushButton> fScoreEditCancelButton;
    tLibScorePtr fImportedScore;

    QWidget* fLayoutTopPanel;
    QLabel* fLabelScoreCount;
    tCtrlSkinBtnIcon* fButtonScoreAdd;
    tCtrlSkinBtnIcon* fButtonScoreClone;
    tCtrlSkinBtnIcon* fButtonScoreDelete;
    tCtrlSkinBtnIcon* fButtonScoreEdit;
    tCtrlSkinBtnIcon* fButtonSelectAll;
    tCtrlSkinBtnIcon* fButtonUnselectAll;
    tCtrlSkinBtnIcon* fButtonImportDB;
    tCtrlSkinBtnIcon* fButtonExportDB;
    tCtrlSkinBtnIcon* fButtonImportXML;
    QWidget* fRectangleFilter;
    QLabel* fLabelFilter;
    QLabel* fLabelFilterTitle;
    QLineEdit* fEditFilterTitle;
    QLabel* fLabelFilterComposer;
    QLineEdit* fEditFilterComposer;
    QLabel* fLabelFilterCategory;
    tCtrlComboBox* fComboBoxFilterCategory;
    tCtrlSkinBtnIcon* fButtonClearFilter;
    tListBox* fListBoxScoreList;
    tToneLibScoreEditFrame* fScoreEditor;
};

} // namespace velkora
