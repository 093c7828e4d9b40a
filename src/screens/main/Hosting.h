#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace velkora {

struct tShowSpecificUserResults;
enum class tMicWizardConfigMode : std::uint8_t;

/// A frame that one of the main window's layers shows. The frame is made once and kept; the window moves its panel
/// into a layer and asks the frame to take it back when the layer has closed.
class iHostedFrame {
public:
    /// The panel that lies in the layer while the frame shows.
    virtual QWidget& MainPanel() = 0;
    /// The layer's area changed, in the layer's coordinates: lay the panel out in it.
    virtual void ParentPositionChanged(const QRect& aRect) = 0;
    /// The layer has closed or shows something else: take the panel back into the frame (and hide it).
    virtual void ReturnPanel() = 0;
    /// The full-page slide-in is leaving this page: keep or apply what was edited, as the page does.
    virtual void Aftershow() {}
    /// The window closes while this page shows: apply what was edited.
    virtual void ApplyChangesOnExit() {}
    /// The caption of the full-page slide-in's top bar while this page shows.
    virtual QString Title() const { return {}; }
    /// The layer that holds the frame has started (false) or stopped (true) moving.
    virtual void SetAnimationFinished(bool /*aFinished*/, const QString& /*aCaller*/) {}
    /// The page of the preferences to show, for a frame that has pages.
    virtual void SetPage(int /*aPage*/) {}
    /// The user pressed Escape: leave as the frame's own way out does, and answer true; false for a frame that has
    /// none, which Escape then leaves alone.
    virtual bool Dismiss() { return false; }
    /// The user pressed Return where no control took it: press the frame's default button, as a dialog does, and
    /// answer true; false for a frame that has none.
    virtual bool PressDefault() { return false; }

protected:
    ~iHostedFrame() = default;
};

/// How the main window reaches the frames that it hosts. Each screen's folder fills its entry from
/// `StartScreens`; an empty entry leaves that screen out. Every factory makes its frame on first use and answers the
/// same one afterwards; it puts the frame's panel into the host that it is given, visible, and lays it out there.
struct tHostedScreens {
    /// The home screen, made once at start-up behind all other layers and laid out over the whole client area.
    std::function<QWidget*(QWidget& aHost)> HomeScreen;
    /// The drop-down over the exercise screen: the lesson introduction. `aIsDropDown` is true when the toolbar opened
    /// it over a running lesson, false when a lesson starts with it.
    std::function<iHostedFrame*(QWidget& aHost, bool aIsDropDown)> LessonIntro;
    /// The drop-down: the exercise setup, for a new customised exercise or to view the running one. The frame saves
    /// the user's presets itself (`tVelKernel::SaveLoginUser` without upload) when they change.
    std::function<iHostedFrame*(QWidget& aHost, bool aNewExercise)> ExerciseSetup;
    /// The options slide-in at the right of the exercise screen (350 wide, below the toolbar). Its `Aftershow` runs
    /// when the slide-in starts to close (the options are then checked for changes and saved once), and
    /// `ReturnPanel` once it has closed.
    std::function<iHostedFrame*(QWidget& aHost)> ExerciseOptions;
    /// The full-page slide-in: the preferences on the given page.
    std::function<iHostedFrame*(QWidget& aHost, int aPage)> Preferences;
    /// The full-page slide-in: the results of the logged-in user, or of the user named.
    std::function<iHostedFrame*(QWidget& aHost, const tShowSpecificUserResults* aUser)> Results;
    /// The popup layer over the whole window: the teacher's view of the students' results.
    std::function<iHostedFrame*(QWidget& aHost)> UsersResults;
    /// The report button of the students' results, for the Tools menu while they show.
    std::function<void()> UsersResultsReport;
    /// The popup layer: the assignment manager.
    std::function<iHostedFrame*(QWidget& aHost)> AssignmentManager;
    /// The popup layer: the microphone tuning wizard, for a clapping exercise or not, resuming the exercise when it
    /// closes or not.
    std::function<iHostedFrame*(QWidget& aHost, bool aPercussive, bool aSetActiveWhenClosed,
                                tMicWizardConfigMode aMode)>
        MicWizard;
    /// Windows of their own, shown modally by the menus: the course editor, the music library (which saves the tone
    /// library when it changed) and the cloud course list of a teacher.
    std::function<void()> CourseEditor;
    std::function<void()> MusicLibrary;
    std::function<void()> CloudCourseList;
};

} // namespace velkora
