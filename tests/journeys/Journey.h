#pragma once

#include "screens/main/MainForm.h"
#include "support/controls/ControlsTest.h"
#include "support/sound/SoundRig.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace velkora {
class tExcBase;
enum class tExerciseID : std::uint8_t;
class tExerciseContentsForm;
class tHomeScreenFrame;
} // namespace velkora

namespace velkora::test {

/// The program as the executable starts it, with fake sound cards and MIDI ports, on the test's own data folder;
/// closed as the user closes it. `Restart` closes it and starts it again on the same data.
class tJourney : public tControlsTest {
protected:
    tJourney();
    ~tJourney() override;

    void Start();
    void Stop();
    void Restart();

    tMainForm& Window() const { return *fWindow; }
    tExerciseContentsForm& ExerciseScreen() const { return *fExerciseScreen; }
    tHomeScreenFrame& Home() const;
    /// The running exercise; the test fails without one.
    tExcBase& Exercise() const;
    /// The frame in the drop-down, if it is one of that type.
    template <class tFrame>
    tFrame* DropDown() const
    {
        return dynamic_cast<tFrame*>(fWindow->DropDownFrame());
    }

    /// Clicks the home screen's entry of that index in its list of courses, and waits until what it holds shows.
    void ChooseEntry(int aIndex);
    /// The customised exercises, the last entry.
    void ChooseCustomised();
    /// Clicks the tile of that kind among the activities, turning the wheel until it is in view.
    void ChooseKind(tExerciseID aKind);
    /// From the customised entry of the home screen, through that kind's setup, to its running exercise.
    void BeginCustomised(tExerciseID aKind);

    /// Lets time pass, as the user would wait, until the condition holds; false when it never does. The layers'
    /// movements run on the display's time, so each step ends them.
    [[nodiscard]] bool Until(const std::function<bool()>& aCondition) const;
    /// Waits a moment, and ends the movements.
    void Pause() const;

    /// A key pressed and released on the focused widget, or on the window.
    void Press(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier);
    /// A click of the left button at that point of the widget, by default its middle.
    void Click(QWidget& aWidget, QPoint aPoint = {-1, -1});

    /// Saves the window at 1440 x 900, at the smallest size, and at the smallest again with two device pixels to each.
    void Picture(const QString& aName);
    /// Every stave of the exercise's first row shows whole, with its label at a size that reads, inside the staff's
    /// view and clear of the note tools, so that it is read without scrolling; a single row shows no scroll bar.
    void ExpectStavesReadable() const;

    tFakeDevices fDevices;
    /// False for a desktop that never activates the window by itself, as one without a window manager.
    bool fDesktopActivates = true;

private:
    std::unique_ptr<tMainForm> fWindow;
    std::unique_ptr<tExerciseContentsForm> fExerciseScreen;
};

} // namespace velkora::test
