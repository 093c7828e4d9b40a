/*
 * Times a mouse press on a piano key until the staff and the piano have been repainted. tDictation
 * joins a score, a manager and two instruments in a visible window, and its Send delivers a mouse
 * event to the piano and then lets the application paint. PressKey measures the press alone; the
 * release and the move of the selection take place while the clock is paused.
 */
#include "controls/Startup.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/managers/editing/MngrTimedCursor.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/keys/TonesNaming.h"
#include "score/edit/VoiceEditRhythm.h"
#include "score/lists/VoiceListEdit.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace velkora {

namespace {

/// A dictation of eight bars, on a staff above a piano in a window of 1440 by 900.
struct tDictation {
    tDictation()
    {
        Score.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Score.SheetParams().Staves().AddStave(tClefType::ctG);
        tVoiceEditRhythm& lAnswer = *Score.AddNew<tVoiceEditRhythm>(tVoiceRole::vrAnswer);
        lAnswer.SetNewNotationInputMode(true);
        lAnswer.SetVisible(true);
        lAnswer.SetBarCountFixed(8);
        lAnswer.SetInputCursorIsBeforeAllowed(false);
        lAnswer.SetInputCursorVisible(true);
        lAnswer.AllowedTools().NoteValues = {tNoteValue::nvQuarter};

        Toolbar.OnCanFitToolCount = [](int) { return true; };
        Manager.SetVMNoteToolbar(Toolbar);
        // The type of the list is spelled out because &Staff and &Piano point to different
        // classes, from which none could be deduced.
        for (tInstBase* lInstrument : std::initializer_list<tInstBase*>{&Staff, &Piano}) {
            Artwork.Dress(*lInstrument);
            lInstrument->SetInstrumentManager(&Manager);
        }
        Manager.RegisterExercise(
            this, [](auto&&...) {}, &Score);
        Manager.SetReadOnly(false);

        Window.resize(1440, 900);
        Staff.SetBounds(0, 0, 1440, 500);
        Piano.SetBounds(0, 500, 1440, 264);
        Window.show();
        // Handles the events that showing the window has queued, so that they are not counted with
        // the first press.
        QApplication::processEvents();
    }

    /// Returns once what changed has been painted.
    void Send(QEvent::Type aType, int aTone)
    {
        const QPoint lPoint = Piano.Keyboard().RectByMidiTone(aTone, true)->Center();
        QMouseEvent lEvent(aType, lPoint, Piano.mapToGlobal(lPoint), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Piano, &lEvent);
        QApplication::processEvents();
    }

    // The order of the members matters, as they are destroyed from the last to the first. The
    // instruments go before the window that is their parent; a parent destroyed first would try to
    // delete them, although they are members and not on the heap. The manager, the score and the
    // artwork outlast them all.
    tInstArtwork Artwork;
    tVoiceListEdit Score;
    tVMNoteToolbar Toolbar;
    tMngrTimedCursor Manager;
    QWidget Window;
    tInstStaff Staff{&Window};
    tInstPiano Piano{&Window};
};

/// A key goes down, and the staff and the piano show it. The releases, which are not timed, fill the answer.
void PressKey(benchmark::State& aState)
{
    StartControls();
    gTonesNaming = std::make_unique<tTonesNaming>();
    {
        // The inner block ends the dictation before gTonesNaming is reset and the controls are
        // stopped.
        tDictation lDictation;
        int lCount = 0;
        for (auto _ : aState) {
            // The remainder is taken before the sum: the first press is one semitone above middle
            // C, the eleventh is eleven above, and the twelfth is middle C itself.
            const int lTone = cMiddleC + ++lCount % cSemitonesPerOctave;
            lDictation.Send(QEvent::MouseButtonPress, lTone);
            // A press that was accepted leaves the manager dragging. Without this check the loop
            // could go on to time presses that enter nothing.
            if (lDictation.Manager.DragState() != tDragState::dsDragOn) {
                aState.SkipWithError("The press was refused.");
                break;
            }
            aState.PauseTiming();
            lDictation.Send(QEvent::MouseButtonRelease, lTone);
            // The remainder keeps the index inside the voice while the selection moves on with the
            // count. This relies on the answer holding at least one item by now.
            lDictation.Score.EditVoice()->SetSelectedItemIndex(lCount % lDictation.Score.EditVoice()->Count());
            aState.ResumeTiming();
        }
    }
    gTonesNaming.reset();
    StopControls();
}

} // namespace

BENCHMARK(PressKey)->Name("instruments/press")->Unit(benchmark::kMillisecond);

} // namespace velkora
