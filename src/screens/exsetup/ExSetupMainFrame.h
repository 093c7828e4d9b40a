#pragma once

#include "library/references/LessonScoreReference.h"
#include "screens/exsetup/ExSetupRows.h"
#include "screens/exsetup/VMExSetupMain.h"
#include "screens/main/Hosting.h"
#include "setup/presets/ExSetupPreset.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace velkora {

class tCtrlBtnPiano;
class tCtrlCircleOfFifths;
class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tCustomExSetupPresets;
class tExSetupPresetsFrame;
class tListBox;
class tListBoxColumns;
class tListBoxItem;

/// Gives a score a place in the library of whoever keeps the setup, and answers the copy there.
using tAddCopyOfScoreEvent = std::function<tLibScorePtr(const tLibScore& aScore)>;

/// The exercise setup screen: the settings of the selected exercise as a master list and the options of the chosen
/// one, its presets, examples to listen to, and Begin. One frame serves the program; its panel moves into the host
/// that shows it.
class tExSetupMainFrame : public QWidget, public iHostedFrame {
public:
    /// Makes the frame on first use and shows it in the host. The custom modes take the login user's presets and no
    /// setup; the course editor gives the lesson's setup.
    static tExSetupMainFrame& CreateShow(QWidget& aHost, tExSetupShowMode aShowMode, tCustomExSetupPresets* aPresets,
                                         const tExSetupPtr& aExSetup, tNotifyEvent aOnSavePresets);
    static tExSetupMainFrame* Instance();

    tExSetupMainFrame();
    ~tExSetupMainFrame() override;

    tVMExSetupMain& VMExSetupMain() { return fVMExSetupMain; }
    tExSetupFrameCtrl& Controller() { return *fController; }
    tExSetupPresetsFrame* PresetsFrame() const { return fExSetupPresetsFrame; }
    bool MinimizeHeight() const { return fMinimizeHeight; }
    void SetMinimizeHeight(bool aValue) { fMinimizeHeight = aValue; }
    bool PresetsModified() const { return fPresetsModified; }
    /// Saves the presets through the host when they changed.
    void SavePresetsIfModified();

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aHostRect) override;
    void ReturnPanel() override;
    /// Escape closes the presets when they are open, and otherwise leaves as the way out of the mode does: back home
    /// from a new exercise, on with the one that runs.
    bool Dismiss() override;
    /// Return is Begin, or the lesson button that applies the setup to the running exercise.
    bool PressDefault() override;

    void Button_BeginClick();
    /// After the music library on the list of definitions: the choices that lost their definition are repaired.
    void Button_ToneLibraryClosed();
    void SkinButton_PresetsClick();
    /// Chooses a score and its range in the music library, for a new question.
    void Button_QuestionAddClick();
    /// Edits the range and the voices of the chosen question in the music library.
    void Button_QuestionEditClick();
    /// With Ctrl, on a play account, the reference is cut into one per bar.
    void Button_QuestionCloneClick();
    /// With Ctrl, on a play account, all but the first go.
    void Button_QuestionDeleteClick();
    /// With Ctrl by ten places, as far as the list goes.
    void Button_QuestionMoveClick(int aOffset);
    void ChooseQuestion(int aIndex);
    /// The position in the question list of the chosen row, or -1.
    int ChosenQuestion() const { return fChosenQuestion; }

    /// Raised for the material, the tone count and the number of questions, with the change.
    std::function<void(tExSetupSettingID aSettingID, int aValue)> OnExSetupSettingChanged;
    /// Copies a score of the question list into the library of the preset or the course. Cleared at each showing.
    tAddCopyOfScoreEvent CopyScoreToLibraryEvent;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void ShowIt(QWidget& aHost, tExSetupShowMode aShowMode, const tExSetupPtr& aExSetup,
                tCustomExSetupPresets* aPresets);
    void DoLoadLanguage();
    void LayoutPanel();
    void UpdatePresetLabel();
    void DoPresetSelected(const tExSetupPresetPtr& aPreset);
    void DoDetailListBuilt(tExSetupSettingID aSettingID);
    void OrderTabAsRead();
    void BuildQuestionRows();
    void UpdateFirstIsSample();
    bool ShowsQuestionRows() const;
    void PlayQuestion(tListBoxItem& aRow);
    void QuestionPlayingEnded();
    /// Beside the chosen option, while its example can be played and the option is in view.
    void PlaceExamplePlayButton();
    void QuestionsChanged(int aChange);
    void UpdateQuestionButtons();
    tScoreLibExSetup* ScoreLibSetup() const;
    void SetCopyScoreToPreset(const tExSetupPresetPtr& aPreset);
    tScoreRefConfigSet QuestionListConfiguration() const;

    tVMExSetupMain fVMExSetupMain;
    std::unique_ptr<tExSetupFrameCtrl> fController;
    tCustomExSetupPresets* fExSetupPresets = nullptr;
    tNotifyEvent fOnSavePresets;
    bool fPresetsModified = false;
    bool fMinimizeHeight = true;
    bool fPresetsPanelOpened = false;
    int fChosenQuestion = -1;
    /// The width of the detail list when its rows were last made; -1 before.
    int fDetailBuiltWidth = -1;
    bool fExampleCanPlay = false;
    tExSetupShowMode fShowMode = tExSetupShowMode::exmCustomNew;
    QString fDetailTitle;

    QPointer<QWidget> fRectangleMain;
    QWidget* fRectangleTopbar = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonBack = nullptr;
    QLabel* fLabelLessonTitle = nullptr;
    QLabel* fLabelSelectedPreset = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonPresets = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHelp = nullptr;
    QWidget* fRectangleBottombar = nullptr;
    QPushButton* fButtonBegin = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonLessonInfo = nullptr;
    tListBox* fListBoxMasterList = nullptr;
    QWidget* fRectangleDetailSettings = nullptr;
    QWidget* fRectangleDetailToolbar = nullptr;
    QLabel* fLabelDetailTitle = nullptr;
    QCheckBox* fCheckBoxSelectAll = nullptr;
    QPushButton* fButtonToneLibrary = nullptr;
    QCheckBox* fCheckBoxRandomOrder = nullptr;
    QCheckBox* fCheckBoxFirstIsSample = nullptr;
    std::array<tCtrlSkinBtnIcon*, 6> fQuestionButtons{};
    tListBox* fListBoxDetailList = nullptr;
    tCtrlSkinBtnIcon* fButtonPlay = nullptr;
    QWidget* fLayoutKeySettings = nullptr;
    tCtrlCircleOfFifths* fCircleOfFifths = nullptr;
    QLabel* fLabelKeyCycle = nullptr;
    std::array<tCtrlSkinBtnBase*, 3> fKeyCycleButtons{};
    QLabel* fLabelKeyChordRootPos = nullptr;
    tCtrlComboBox* fComboBoxKeyChordRootPos = nullptr;
    tCtrlBtnPiano* fCtrlBtnPiano = nullptr;
    tExSetupPresetsFrame* fExSetupPresetsFrame = nullptr;
    QLabel* fImageCourseIcon = nullptr;
    /// The four columns of the question list: title, bars, evaluated and accompanying voices.
    std::shared_ptr<tListBoxColumns> fLibraryColumns;
    QPointer<tListBoxItem> fPlayingQuestion;
};

} // namespace velkora
