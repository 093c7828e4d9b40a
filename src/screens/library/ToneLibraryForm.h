#pragma once

#include "foundation/types/Windows.h"
#include "screens/library/ToneEditState.h"
#include "setup/tones/ToneDefinitionList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabBar;

namespace velkora {

class tToneLibChordEditFrame;
class tToneLibChordProgEditFrame;
class tToneLibrary;

/// How the window was opened: with a tab for each kind of definition, or on the one list of a setup.
enum class tToneLibraryMode : std::uint8_t { tlmLibrary, tlmSingleList };

/// The music library: a modal window that lists the predefined and custom definitions of a kind on the left and
/// shows the selected one in its editor. It marks the lists changed; whoever opened it saves them.
class tToneLibraryForm final : public QDialog {
public:
    /// The one window, made on first use.
    static tToneLibraryForm& Instance();
    /// Frees the window, for the end of the run.
    static void Release();

    /// The chords, inversions, progressions and scales of the library, as tabs.
    static void CreateShowMusicLibrary(tToneLibrary& aToneLibrary, tShowWindowAction aShowWindowAction);
    /// One list, such as the custom definitions that a setup may use.
    static void CreateShow(const tToneDefinitionListPtr& aList, tShowWindowAction aShowWindowAction);

    /// Prepares the window as the two above do, without running it, for the modal loop or for a test.
    void PrepareLibrary(tToneLibrary& aToneLibrary);
    void PrepareSingleList(const tToneDefinitionListPtr& aList);

    tToneLibraryMode Mode() const { return fMode; }
    const tToneDefinitionListPtr& CurrentList() const { return fCurrentToneDefinitionList; }
    tToneLibChordEditFrame& ChordEditor() const { return *fChordEditor; }
    tToneLibChordProgEditFrame& ProgressionEditor() const { return *fProgEditor; }
    QTabBar& TypeTabs() const { return *fTabControlDefType; }
    QTabBar& PageTabs() const { return *fTabControlChordList; }
    QListWidget& ItemList() const { return *fListBoxItemList; }
    QWidget& LeftList() const { return *fRectangleLeftList; }

    void ClickAdd();
    void ClickDelete();
    /// OK, Cancel, Escape and the close box all come here: false keeps the window open.
    bool CloseQuery();

    void done(int aResult) override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    tToneLibraryForm();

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

    tShowWindowAction fShowWindowAction;
    tToneLibrary* fToneLibrary = nullptr;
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
    QPushButton* fButtonClose;
    tToneLibChordEditFrame* fChordEditor;
    tToneLibChordProgEditFrame* fProgEditor;
};

} // namespace velkora
