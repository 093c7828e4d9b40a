#pragma once

#include "exercises/base/ExcGuiState.h"
#include "foundation/core/Owner.h"
#include "foundation/messages/Notifications.h"
#include "instruments/base/InstMessages.h"
#include "kernel/ExerciseScreenLink.h"
#include "screens/exercise/ScreenElements.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace velkora {

class tCtrlBackground;
class tCtrlImage;
class tCtrlImitationBars;
class tCtrlQuestionProgress;
class tExcBase;
class tExerciseList;
class tInstChordQuality;
class tInstGuitar;
class tInstMultipleChoice;
class tInstPiano;
class tInstSolfege;
class tInstStaff;
class tInstToneLadder;
class tInstToneNames;
class tMngrBase;
class tMngrClap;
class tMngrPitch;
class tMngrRhythmCorrection;
class tMngrTimedChordProg;
class tMngrTimedCursor;
class tMngrUntimedCursor;
class tNoteToolbar;
class tVMNoteToolbar;

/// The exercise screen: every control that an exercise shows or takes input from. It knows no kind of exercise. It
/// shows what the selected exercise's GUI state says, gives the exercise the input manager that it wants, and shows the
/// instruments that its control settings choose, stacked by `tScreenElements`.
///
/// There is one for the whole run. The main window hosts `LayoutMain`, enables it while it is shown, and sends it the
/// Tab presses that no control of the screen took. The exercise list must outlive the screen: a manager that goes
/// tells its exercise.
class tExerciseContentsForm final : public iExerciseScreen {
public:
    /// Needs the controls and the instrument artwork to have been started. Subscribes to the text table, the GUI
    /// notifications and the audio input, and registers with the kernel if there is one.
    explicit tExerciseContentsForm(tExerciseList& aExercises);
    ~tExerciseContentsForm();
    tExerciseContentsForm(const tExerciseContentsForm&) = delete;
    tExerciseContentsForm& operator=(const tExerciseContentsForm&) = delete;

    // iExerciseScreen
    QAction& PlayTonicAction() override { return *fActionPlayTonic; }
    QAction& UndoAction() override { return *fActionUndo; }
    QWidget& LayoutMain() override { return *fLayoutMain; }
    void UpdateFromSettings() override;
    void UpdateGUIfromProfiles() override;
    tInstMidiInput& MidiInput() override { return *fMidiInput; }
    tInstAudioInput& AudioInput() override { return *fAudioInput; }
    tCtrlBtnHost& ControlBar() override { return *fControlButtons; }
    tCtrlMicrophone& CtrlMicrophone() override { return *fCtrlMicrophone; }
    tCtrlClap& CtrlClap() override { return *fCtrlClap; }
    tVMNoteToolbar* NoteToolbar() override { return fVMNoteToolbar.get(); }
    void UpdateClapIsAudible() override;

    /// Chooses the visible instruments from the selected exercise's control settings, and lays out. The exercise
    /// settings call it too, after a controlled setting changed.
    void UpdateWorkareaGUI();
    void ApplyVisibleInstruments();
    void UpdateLayout();
    void UpdateSafeSideMargin();
    /// The manager that the exercise wants, for it and for the instruments.
    void SetActiveManager(tExcBase& aExercise);
    /// For the main window: Tab from outside the screen's controls.
    void DoMainTabAction(tVisibleElement aFromControl, bool aDirectionForward, int aCurrentIndex);
    void DoLoadLanguage();
    void UpdateFromUserSettings(tGUINotifyEventType aEventType);

    tScreenElements& ScreenElements() { return fScreenElements; }

    // The controls, by their names
    tInstStaff& Staff() const { return *fStaff; }
    tInstPiano& Piano() const { return *fPiano; }
    tInstGuitar& Guitar() const { return *fGuitar; }
    tInstSolfege& SolfegeKeyboard() const { return *fSolfegeKeyboard; }
    tInstChordQuality& ChordQuality() const { return *fChordQuality; }
    tInstMultipleChoice& MultipleChoice() const { return *fMultipleChoice; }
    tInstToneNames& InstToneNames() const { return *fInstToneNames; }
    tInstToneLadder& InstToneLadder() const { return *fInstToneLadder; }
    tCtrlImitationBars& CtrlImitationBars() const { return *fCtrlImitationBars; }
    tCtrlQuestionProgress& QuestionProgress() const { return *fQuestionProgress; }
    tCtrlImage& QuestionMark() const { return *fQuestionMark; }
    /// Shows or hides the two first-use hints, which point at the control bar and the exercise options.
    void SetHintsVisible(bool aVisible);
    /// While the main window covers the screen with another panel, the hints wait, so that they never show beside
    /// or through it.
    void SetHintsCovered(bool aCovered);
    /// While a dialog stands over the window, the hints wait as well.
    void SetHintsBlocked(bool aBlocked);
    QWidget& LayoutInstructionsHere() const { return *fLayoutInstructionsHere; }
    QWidget& LayoutExOptionsHere() const { return *fLayoutExOptionsHere; }
    QLabel& TextInstructionsHere() const { return *fTextInstructionsHere; }
    QLabel& TextExOptionsHere() const { return *fTextExOptionsHere; }
    tNoteToolbar& NoteToolbarControl() const { return *fNoteToolbar; }
    tMngrBase* Manager(tManagerID aID) const;

private:
    class tLayoutMain;

    void CreateControls();
    void CreateHints();
    void CreateScreenElements();
    void CreateManagers();
    void ConnectEvents();
    void AddHelpHints();

    tExcBase* SelectedExercise() const;
    void DoExcGuiPropertyChanged(tExcGuiProperty aProperty);
    void FocusControlButton(int aIndex);
    void PlaceHints();
    void FitHintTexts();
    void ApplyHints();
    void ClapByMouse(bool aDown);
    void StaffZoomChanged(double aZoom);
    void DoClapIsAudibleChanged(bool aValue);

    tExerciseList& fExercises;
    QPointer<QWidget> fLayoutMain;
    tCtrlBackground* fCtrlBackground = nullptr;
    tInstChordQuality* fChordQuality = nullptr;
    tCtrlBtnHost* fControlButtons = nullptr;
    tInstGuitar* fGuitar = nullptr;
    tInstMultipleChoice* fMultipleChoice = nullptr;
    tInstPiano* fPiano = nullptr;
    tInstSolfege* fSolfegeKeyboard = nullptr;
    tInstStaff* fStaff = nullptr;
    tInstToneNames* fInstToneNames = nullptr;
    tCtrlClap* fCtrlClap = nullptr;
    tCtrlImitationBars* fCtrlImitationBars = nullptr;
    tCtrlImage* fQuestionMark = nullptr;
    tCtrlMicrophone* fCtrlMicrophone = nullptr;
    tCtrlQuestionProgress* fQuestionProgress = nullptr;
    tInstToneLadder* fInstToneLadder = nullptr;
    bool fHintsWanted = false;
    bool fHintsCovered = false;
    bool fHintsBlocked = false;
    QWidget* fLayoutInstructionsHere = nullptr;
    QLabel* fTextInstructionsHere = nullptr;
    tCtrlImage* fImageArrow = nullptr;
    QWidget* fLayoutExOptionsHere = nullptr;
    QLabel* fTextExOptionsHere = nullptr;
    tCtrlImage* fImageExOptionsHere = nullptr;
    tInstAudioInput* fAudioInput = nullptr;
    tInstMidiInput* fMidiInput = nullptr;
    QAction* fActionPlayTonic = nullptr;
    QAction* fActionUndo = nullptr;

    std::unique_ptr<tMngrPitch> fMngrPitch;
    std::unique_ptr<tMngrClap> fMngrClap;
    std::unique_ptr<tMngrBase> fMngrBase;
    std::unique_ptr<tMngrTimedChordProg> fMngrTimedChordProg;
    std::unique_ptr<tMngrUntimedCursor> fMngrUntimedCursor;
    std::unique_ptr<tMngrTimedCursor> fMngrTimedCursor;
    std::unique_ptr<tMngrRhythmCorrection> fMngrRhythmCorrection;

    bool fLastShowFocusEffect = true;
    std::unique_ptr<tVMNoteToolbar> fVMNoteToolbar;
    std::unique_ptr<tNoteToolbar> fNoteToolbar;
    tScreenElements fScreenElements;
    tLifetime fLifetime;
};

/// The one exercise screen while it lives; null before and after.
extern tExerciseContentsForm* gExerciseContentsForm;

} // namespace velkora
