/*
 * Provides the fixture that the manager tests share, with the manager and the score as template
 * parameters. Construction only joins the inputs to the manager; a test prepares its score and
 * options and then calls Start, which registers the exercise and lifts read-only. From then on
 * tests act through the probe instruments, the MIDI and audio inputs or the toolbar, and read back
 * the events and sounds that result.
 */
#pragma once

#include "instruments/external/InstAudioInput.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "sound/midi/MidiDevices.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/instruments/Probes.h"
#include "support/music/Naming.h"
#include "support/score/Editing.h"
#include "support/sound/SoundRig.h"

#include <QAction>

#include <gmock/gmock.h>

namespace velkora::test {

using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;
using testing::ElementsAre;
using testing::IsEmpty;

/// A manager with a score, an exercise, instruments and sound.
template <class tManager, class tScore = tTestScore>
class tManagerTest : public testing::Test {
protected:
    tManagerTest()
    {
        fMidiInput.SetInstrumentManager(&fManager);
        fAudioInput.SetInstrumentManager(&fManager);
        // Every tool counts as fitting, so none is dropped for lack of room.
        fToolbar.OnCanFitToolCount = [](int) { return true; };
    }

    void Start()
    {
        // Compiled only for managers derived from tMngrEditVoice, so the fixture also serves
        // managers that have no such setter.
        if constexpr (std::is_base_of_v<tMngrEditVoice, tManager>)
            fManager.SetVMNoteToolbar(fToolbar);
        fExercise.Register(fManager, fScore);
        fManager.SetReadOnly(false);
    }

    void Tool(tNoteToolElement aTool) { fToolbar.GetNoteToolAction(aTool)->trigger(); }

    void KeyDown(int aTone, int aVelocity = 100)
    {
        // The list of held notes is brought up to date before the message is delivered, so a
        // handler that looks at it finds the key already down, or already gone in KeyUp.
        gMidi->Input().AddNotesOn(aTone);
        fMidiInput.MidiInData({tMidiType::mtNoteOn, 0, aTone, aVelocity});
    }

    void KeyUp(int aTone)
    {
        gMidi->Input().RemoveNotesOn(aTone);
        // A note-on with velocity 0 is the MIDI form of a note-off.
        fMidiInput.MidiInData({tMidiType::mtNoteOn, 0, aTone, 0});
    }

    /// The notes that began and ended since the last call: "+60 -60".
    QString TakeSounds()
    {
        QStringList lSounds;
        // Taking the messages empties the queue. Those that are not notes are skipped, yet they
        // are gone for the next call as well.
        for (const tSentMidi& lSent : fSound.Midi.TakeSent())
            if (const tMidiData lEvent = lSent.Event(); lEvent.IsNote())
                lSounds << (lEvent.DataType() == tMidiType::mtNoteOn ? "+" : "-") + QString::number(lEvent.Note());
        return lSounds.join(' ');
    }

    tScopedTonesNaming fNaming;
    tSoundRig fSound;
    tScore fScore;
    tProbeExercise fExercise;
    tVMNoteToolbar fToolbar;
    // Declared before the instruments, which take its address, and after the score, exercise and
    // toolbar. Destruction runs the other way, so the instruments go first and the manager still
    // has the rest when it is destroyed.
    tManager fManager;
    tProbeInstrument fPiano{instPiano, &fManager};
    tProbeInstrument fGuitar{instGuitar, &fManager};
    tProbeInstrument fStaff{instStaff, &fManager};
    tInstMidiInput fMidiInput;
    tInstAudioInput fAudioInput;
};

} // namespace velkora::test
