/*
 * Turns incoming MIDI events into remote commands or ordinary input and passes them to the current
 * receiver. DoMidiInEvent transposes notes, records held notes and controllers, asks
 * GetMidiInRemoteMessage whether a mapping in the settings claims the event, and then picks the
 * receiver by gMidiInIndex: the selected exercise or the preferences. SetMidiInEnabled sets that
 * index to the selected exercise or to none, so it has to run again after another exercise is
 * selected; DoMidiInEvent refuses an event whose index does not agree with the selection.
 */
#include "controls/exercise/ControlButtons.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "kernel/Kernel.h"
#include "sound/midi/MidiDevices.h"
#include "sound/profiles/Profiles.h"

#include <QAction>

namespace velkora {
namespace {

constexpr std::uint32_t cOnBit = 0x0200;
constexpr std::uint32_t cOffBit = 0x0100;
constexpr std::uint32_t cControllerBit = 0x1000;
constexpr std::uint32_t cProgramBit = 0x2000;
/// The message type and the number: what a mapping must name.
constexpr std::uint32_t cMatchMask = 0x00FF3000;

} // namespace

// Packs a message so that it can be compared with a stored mapping: the two data bytes move up to
// bits 16 to 31, the channel stays in the low four bits, and the flags go between. Controller 0x40
// with value 0x7F and channel bits 3 arrives as 0x7F40B3 and, with aOnOff true, becomes
// 0x7F401203.
tMidiInRemoteMessage tVelKernel::ConvertMidiIn(tMidiData aData, bool aOnOff)
{
    tMidiInRemoteMessage lResult;
    lResult.Data = ((aData.Word() & 0x00FFFF00u) << 8) | (aData.Word() & 0x0Fu);
    switch (aData.DataType()) {
    case tMidiType::mtNoteOn: lResult.Data |= cOnBit; break;
    case tMidiType::mtNoteOff: lResult.Data |= cOffBit; break;
    // A controller message does not say by itself whether it is a press or a release, so the
    // caller decides with aOnOff.
    case tMidiType::mtControlChange: lResult.Data |= cControllerBit | (aOnOff ? cOnBit : cOffBit); break;
    // Both bits are set, as no release follows a program change.
    case tMidiType::mtProgramChange: lResult.Data |= cOffBit | cOnBit | cProgramBit; break;
    case tMidiType::mtOther: break;
    }
    return lResult;
}

// When two enabled mappings name the same message, the first in enum order wins. Both out
// parameters are filled even when the result is false, and aMessageType is then a mere default, so
// callers must go by the return value.
bool tVelKernel::GetMidiInRemoteMessage(tMidiData aData, bool aOnOff, tMidiInRemoteMessageType& aMessageType,
                                        tMidiInRemoteMessage& aConverted) const
{
    aConverted = ConvertMidiIn(aData, aOnOff);
    aMessageType = tMidiInRemoteMessageType::mrtNewQuestion;
    if (!gSettings)
        return false;
    for (const tMidiInRemoteMessageType lType :
         EnumRange(tMidiInRemoteMessageType::mrtNewQuestion, tMidiInRemoteMessageType::mrtInsertTone)) {
        const tMidiInRemoteMessage lMapping = gSettings->D.Midi.MidiInRemoteMessages[lType];
        // The mask drops the value and the on and off bits, so the press and the release of one
        // key find the same mapping. 0x7F401203 is reduced to 0x00401000, while note 0x40 gives
        // 0x00400000 and so is not mistaken for controller 0x40.
        if (lMapping.GetEnabled() && (lMapping.Data & cMatchMask) == (aConverted.Data & cMatchMask)
            && (lMapping.GetAnyChannel() || lMapping.GetChannel() == aConverted.GetChannel())) {
            aMessageType = lType;
            return true;
        }
    }
    return false;
}

void tVelKernel::DoMidiInEvent(tMidiData aEvent)
{
    const tMidiType lType = aEvent.DataType();
    if (lType == tMidiType::mtOther)
        return;
    tMidiData lData = aEvent;
    bool lOnOff = false;
    Guarded("tVelKernel.DoMidiInEvent: Error converting Midi in data", [&] {
        // With profiles loaded, the held notes, the mappings and the exercise all see the notated
        // note, not the sounding one.
        if (lData.IsNote() && gProfiles)
            lData.SetNote(gProfiles->Primary().SoundToNotation(lData.Note()));
        if (!gMidi)
            return;
        switch (lType) {
        case tMidiType::mtNoteOn: gMidi->Input().AddNotesOn(lData.Note()); break;
        case tMidiType::mtNoteOff: gMidi->Input().RemoveNotesOn(lData.Note()); break;
        case tMidiType::mtControlChange:
            // The input decides whether this value counts as on. Without gMidi this is not
            // reached, and the controller counts as off.
            lOnOff = gMidi->Input().SetMidiCtrlsOn(lData.Controller(), lData.ControllerValue() & 0x7F);
            break;
        default: break;
        }
    });
    tMidiInRemoteMessageType lMessageType{};
    tMidiInRemoteMessage lConverted;
    const bool lRemote = GetMidiInRemoteMessage(lData, lOnOff, lMessageType, lConverted);
    if (fExercises && gMidiInIndex >= 1 && gMidiInIndex <= Ordinal(cLastExerciseID)) {
        if (gMidiInIndex != fExercises->SelectedIndex()) {
            Fail("_WARNINTERNAL_tVelKernel.DoMidiInEvent: gMidiInIndex <> Exercises.Selected");
            return;
        }
        if (lRemote)
            Guarded([] { return OSFormat("tVelKernel.DoMidiInEvent: Error Exercises DoRemoteMessage:%d", 1); },
                    [&] { DoMidiInRemoteMessage(lMessageType, lConverted, gMidiInIndex); });
        else if (fExerciseScreen)
            fExerciseScreen->MidiInput().MidiInData(lData);
    } else if (gMidiInIndex == cMidiInPreferences) {
        const bool lDelivered = Guarded(
            [lRemote] {
                return OSFormat("tVelKernel.DoMidiInEvent: Error Preferences OnMidiInActivity DoRemoteMessage:%d",
                                lRemote ? 1 : 0);
            },
            [&] {
                if (lRemote)
                    Fire(OnMidiInActivityRemoteMessage, lData, lMessageType, lConverted);
                else
                    Fire(OnMidiInActivity, lData);
            });
        if (!lDelivered)
            OnMidiInActivity = nullptr;
    }
}

// Returns true once a press is accepted, even if the command then finds no button or editor to act
// on. False means a release, or that there are no exercises.
bool tVelKernel::DoMidiInRemoteMessage(tMidiInRemoteMessageType aMessageType, tMidiInRemoteMessage aConverted,
                                       int aExerciseIndex)
{
    // A command answers the press, never the release.
    if (!fExercises || !aConverted.GetIsOn())
        return false;
    switch (aMessageType) {
    // The ordinal of the message type doubles as the button index, so these four entries must keep
    // the order of the buttons.
    case tMidiInRemoteMessageType::mrtNewQuestion:
    case tMidiInRemoteMessageType::mrtRepeatQuestion:
    case tMidiInRemoteMessageType::mrtButton3:
    case tMidiInRemoteMessageType::mrtButton4:
        // Through the button's action, so that a disabled button does nothing.
        if (tCtrlBtnHost* lBar = ControlBar())
            if (QAction* lAction = lBar->GetButtonAction(Ordinal(aMessageType)))
                lAction->trigger();
        break;
    case tMidiInRemoteMessageType::mrtStop:
        if (tCtrlBtnHost* lBar = ControlBar())
            lBar->StopPlaying();
        break;
    case tMidiInRemoteMessageType::mrtUndo: fExercises->Action_UndoExecute(); break;
    // Exercises that are answered by clapping are left out, and without a tMngrEditVoice the
    // command has no effect.
    case tMidiInRemoteMessageType::mrtInsertTone:
        if (tExcBase* lExercise = fExercises->GetItem(aExerciseIndex);
            lExercise && !lExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput))
            if (auto* lManager = dynamic_cast<tMngrEditVoice*>(lExercise->InstrumentManager()))
                lManager->ForceEndDrag(true);
        break;
    }
    return true;
}

bool tVelKernel::MidiInRemoteMessagesEnabled(tMidiInRemoteMessageType aType) const
{
    return gSettings && gSettings->D.Midi.MidiInRemoteMessages[aType].GetEnabled();
}

bool tVelKernel::MidiInRemoteMessagesEnabled() const
{
    for (const tMidiInRemoteMessageType lType :
         EnumRange(tMidiInRemoteMessageType::mrtNewQuestion, tMidiInRemoteMessageType::mrtInsertTone))
        if (MidiInRemoteMessagesEnabled(lType))
            return true;
    return false;
}

// The input on the exercise screen follows aEnabled alone, while the device input also keeps
// running when a remote command is mapped. If neither holds, the device is stopped and
// gMidiInIndex names no receiver.
void tVelKernel::SetMidiInEnabled(bool aEnabled)
{
    if (fExerciseScreen)
        fExerciseScreen->MidiInput().setEnabled(aEnabled);
    if (!fExercises || !fExercises->Selected() || !gMidi)
        return;
    // A single mapped pedal must work also without MIDI answering.
    if (aEnabled || MidiInRemoteMessagesEnabled()) {
        gMidi->Input().Start();
        gMidiInIndex = fExercises->SelectedIndex();
    } else {
        gMidi->Input().Stop();
        gMidiInIndex = cMidiInNone;
    }
}

// Null while there is no exercise screen, so callers must test it.
tCtrlBtnHost* tVelKernel::ControlBar() const
{
    return fExerciseScreen ? &fExerciseScreen->ControlBar() : nullptr;
}

} // namespace velkora
