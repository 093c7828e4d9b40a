#pragma once

class QAction;
class QWidget;

namespace velkora {

class tCtrlBtnHost;
class tCtrlClap;
class tCtrlMicrophone;
class tInstAudioInput;
class tInstMidiInput;
class tVMNoteToolbar;

/// What the kernel reaches on the exercise screen. The screen registers itself with `tVelKernel::SetExerciseScreen`
/// once it is built, and withdraws before it is destroyed; until then the kernel does without it.
///
/// All members are called on the main thread, and the references stay valid while the screen is registered.
class iExerciseScreen {
public:
    /// Plays the tonic of the question; the kernel shows it only for exercises that can play one.
    virtual QAction& PlayTonicAction() = 0;
    /// Undoes the last edit of the answer; the kernel shows and enables it only for exercises that can undo.
    virtual QAction& UndoAction() = 0;
    /// The area that holds the staff, the instruments and the control bar; hidden while a lesson has no setup.
    virtual QWidget& LayoutMain() = 0;

    /// The user's program settings were loaded: take the staff style, the fretboard, the accidentals by mouse and
    /// whatever else the screen shows from them.
    virtual void UpdateFromSettings() = 0;
    /// The sound profiles changed: the guitar's strings and handedness, and the tones that the instruments sound.
    virtual void UpdateGUIfromProfiles() = 0;

    /// The MIDI keyboard, which posts its keys to the active input manager.
    virtual tInstMidiInput& MidiInput() = 0;
    /// The microphone, which posts sung pitches to the active input manager.
    virtual tInstAudioInput& AudioInput() = 0;
    /// The control bar; remote commands run its buttons' actions, so that a disabled button does nothing.
    virtual tCtrlBtnHost& ControlBar() = 0;
    /// The microphone display: its clap mode, its lock symbol and the flash of a detected clap.
    virtual tCtrlMicrophone& CtrlMicrophone() = 0;
    /// The pad on which rhythms are tapped; the kernel only asks whether it is visible.
    virtual tCtrlClap& CtrlClap() = 0;
    /// The model of the note tools, whose actions the main window's Notes menu shows; null without one.
    virtual tVMNoteToolbar* NoteToolbar() { return nullptr; }
    /// The latency or the user changed: mutes the pad's tap sound (and its manager's) while the output is too slow,
    /// without touching the user's stored preference. Needs a logged-in user; the screen skips it without one.
    virtual void UpdateClapIsAudible() = 0;

protected:
    ~iExerciseScreen() = default;
};

/// What the kernel asks of the home screen's view model. It registers itself with `tVelKernel::SetHomeScreen`.
class iHomeScreen {
public:
    /// Rebuilds the list of training modes; with the second flag it may resume the selected activity at once.
    virtual void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity) = 0;
    virtual void SetVisible(bool aVisible) = 0;
    /// Turns from the teacher's view to the student's, where the courses are listed, as after opening a course.
    virtual void ShowCourses() = 0;
    /// The home screen offers to resume the last training.
    virtual bool IsResumeTrainingMode() const = 0;

protected:
    ~iHomeScreen() = default;
};

} // namespace velkora
