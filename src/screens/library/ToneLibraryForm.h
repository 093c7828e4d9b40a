#pragma once

#include "foundation/types/Windows.h"
#include "library/references/LessonScoreReference.h"
#include "screens/library/ToneEditState.h"
#include "setup/tones/ToneDefinitionList.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabBar;

namespace velkora {

class tScoreLibraryBase;
class tToneLibChordEditFrame;
class tToneLibChordProgEditFrame;
class tToneLibScoreRefEditFrame;
class tToneLibrary;
class tToneLibraryScoresFrame;

/// How the window was opened: with a tab for each kind of definition and for the scores, on the one list of a setup,
/// to choose a score and a range of it for an exercise, or to edit such a range.
enum class tToneLibraryMode : std::uint8_t { tlmLibrary, tlmSingleList, tlmChooseScore, tlmEditReference };

/// The music library: a modal window that lists the predefined and custom definitions of a kind on the left and
/// shows the selected one in its editor. It marks the lists changed; whoever opened it saves them.
class tToneLibraryForm final : public QDialog {
public:
    /// The one window, made on first use.
    static tToneLibraryForm& Instance();
    /// Frees the window, for the end of the run.
    static void Release();
    ~tToneLibraryForm() override;

    /// The chords, inversions, progressions and scales of the library, and its scores when there is a score
    /// library, as tabs. It opens on the scores.
    static void CreateShowMusicLibrary(tScoreLibraryBase* aScoreLibrary, tToneLibrary& aToneLibrary,
                                       tShowWindowAction aShowWindowAction);
    /// One list, such as the custom definitions that a setup may use.
    static void CreateShow(const tToneDefinitionListPtr& aList, tShowWindowAction aShowWindowAction);
    /// The window, ready for a score reference: questions wait for their answers until it closes.
    static tToneLibraryForm& CheckCreate(tShowWindowAction aShowWindowAction);

    /// Prepares the window as the two above do, without running it, for the modal loop or for a test.
    void PrepareLibrary(tToneLibrary& aToneLibrary, tScoreLibraryBase* aScoreLibrary = nullptr);
    void PrepareSingleList(const tToneDefinitionListPtr& aList);
    /// The scores page, in the library or to choose a score for a new reference (`tlmChooseScore`). The set says
    /// what the reference may hold.
    void PrepareToShowScoreLibrary(tScoreLibraryBase& aScoreLibrary, tScoreRefConfigSet aConfig, tToneLibraryMode aUse);
    /// Runs the choice that `PrepareToShowScoreLibrary` prepared: a score, then its bars and voices. Null when the
    /// user cancelled; the caller owns the reference.
    tLessonScoreReferencePtr ShowScoreLibrary();
    /// Edits a copy of the reference, and takes it back on OK. True when the user confirmed a change.
    bool ShowScoreRefEdit(tLessonScoreReference& aReference, tScoreRefConfigSet aConfig, int aPlayBackTempo);
    /// Prepares `ShowScoreRefEdit` without running it, and answers the copy that is edited.
    tLessonScoreReferencePtr PrepareScoreRefEdit(const tLessonScoreReference& aReference, tScoreRefConfigSet aConfig,
                                                 int aPlayBackTempo);

    tToneLibraryMode Mode() const { return fMode; }
    /// What a reference of the present use may hold; empty in the library.
    tScoreRefConfigSet ScoreRefConfig() const { return fScoreRefConfig; }
    const tToneDefinitionListPtr& CurrentList() const { return fCurrentToneDefinitionList; }
    tToneLibChordEditFrame& ChordEditor() const { return *fChordEditor; }
    tToneLibChordProgEditFrame& ProgressionEditor() const { return *fProgEditor; }
    QTabBar& TypeTabs() const { return *fTabControlDefType; }
    QTabBar& PageTabs() const { return *fTabControlChordList; }
    QListWidget& ItemList() const { return *fListBoxItemList; }
    QWidget& LeftList() const { return *fRectangleLeftList; }
    tToneLibraryScoresFrame& ScoresPanel() const { return *fScoresFrame; }
    tToneLibScoreRefEditFrame& ScoreRefEditor() const { return *fScoreRefEditor; }
    QLabel& Title() const { return *fLabelTitle; }
    QPushButton& OkButton() const { return *fButtonOk; }
    QPushButton& CancelButton() const { return *fButtonCancel; }
    QPushButton& NextButton() const { return *fButtonNext; }
    QPushButton& CloseButton() const { return *fButtonClose; }
    /// The reference that the second step of a choice works on, or null.
    const tLessonScoreReferencePtr& NewScoreRef() const { return fNewScoreRef; }

    void ClickAdd();
    void ClickDelete();
    void Button_NextClick();
    void Button_OkClick();
    void Button_CancelClick();
    /// OK, Cancel, Escape and the close box all come here: false keeps the window open.
    bool CloseQuery();

    void done(int aResult) override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    tToneLibraryForm();
    void OrderTabAsRead();

    void LoadTexts();
    void ShowList(const tToneDefinitionListPtr& aList, bool aFromTypeTab);
    void OpenPage(bool aCustom);
    void FillList(bool aCustom, int aSelectID);
    void ItemSelected();
    void EditStateChanged(tToneEditState aState);
    void TypeTabChanged(int aIndex);
    bool IsCustomPage() const;
    void ReportShown(bool aShown);
    void StoreWindowPosition();
    /// The editors keep to the middle of the detail area.
    void CenterEditors();
    /// Questions wait for their answer while the window runs; `done` switches that off again.
    void BeginSyncMessages();
    void SetScoreMode(bool aOn);
    void ShowScorePage();
    void ShowScoreRefEditor(tLessonScoreReference& aReference, int aPlayBackTempo);
    /// Shows a frame over the whole window, for the score editor, or gives the window back.
    void ShowFrameFullWindow(QWidget& aFrame, bool aShow);
    void EndScoreShows();
    /// Gives the keyboard to the first control of the page shown when `aFocus`, which had it, has hidden since.
    void KeepKeyboardOnPage(const QPointer<QWidget>& aFocus);

    tShowWindowAction fShowWindowAction;
    tToneLibrary* fToneLibrary = nullptr;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tScoreRefConfigSet fScoreRefConfig;
    tLessonScoreReferencePtr fNewScoreRef;
    bool fScoreMode = false;
    tToneDefinitionListPtr fCurrentToneDefinitionList;
    int fNewIDBeginEdited = -1;
    std::weak_ptr<tToneDefinitionList> fNewIDList;
    int fShownTab = 0;
    bool fEditing = false;
    tToneLibraryMode fMode = tToneLibraryMode::tlmLibrary;
    bool fFilling = false;
    bool fClosing = false;
    bool fSyncMessages = false;

    QWidget* fRectangleTopBar;
    QLabel* fLabelTitle;
    QTabBar* fTabControlDefType;
    QSplitter* fSplitter;
    QWidget* fRectangleLeftList;
    QTabBar* fTabControlChordList;
    QListWidget* fListBoxItemList;
    QWidget* fRectangleBottomBar;
    QPushButton* fButtonAddItem;
    QPushButton* fButtonDeleteItem;
    QWidget* fLayoutDetail;
    QWidget* fLayoutBottomPanel;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
    QPushButton* fButtonNext;
    QPushButton* fButtonClose;
    tToneLibChordEditFrame* fChordEditor;
    tToneLibChordProgEditFrame* fProgEditor;
    tToneLibraryScoresFrame* fScoresFrame;
    tToneLibScoreRefEditFrame* fScoreRefEditor;
    QPointer<QWidget> fFullWindowFrame;
    QPointer<QWidget> fFocusBeforeFullWindow;
};

} // namespace velkora
