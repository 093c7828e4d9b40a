/*
 * Stands in for the instruments and the exercise around a manager. The probe instrument sends
 * events as a test asks for them and logs those that the manager gives it; the probe exercise
 * registers a handler and logs what is reported.
 */
#include "support/instruments/Probes.h"

#include "foundation/core/Lists.h"
#include "instruments/managers/MngrBase.h"
#include "music/notes/Note.h"

namespace velkora::test {

using enum tInstrumentType;

tProbeInstrument::tProbeInstrument(tInstrumentType aType, tMngrBase* aManager)
    : tInstBase(aType, nullptr)
{
    tInstBase::SetInstrumentManager(aManager);
}

bool tProbeInstrument::IsLimited() const
{
    return IsAnyOf(InstrumentType(), instPiano, instGuitar, instSolfege, instMultipleChoice, instChordQuality);
}

void tProbeInstrument::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // Logged before OnEvent fires, so a handler that calls TakeEvents finds this event too.
    fEvents << cInstEventStr.Name(aEvent) + (aData.Note() ? QString(" %1").arg(aData.Note()->Tone()) : QString());
    Fire(OnEvent, aEvent, aData);
}

void tProbeInstrument::SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The string is put on the note at the moment of sending, so String must be set before Press
    // or Click.
    if (aData.Note() && InstrumentType() == instGuitar)
        aData.Note()->SetOnString(String);
    tInstBase::SendInstEvent(aEvent, aData);
}

void tProbeInstrument::Press(int aTone, tInstEvent aEvent)
{
    Point(aTone);
    SendInstEvent(aEvent, InstrumentsHoverTone());
}

void tProbeInstrument::Release(tInstEvent aEvent)
{
    SendInstEvent(aEvent, InstrumentsHoverTone());
}

void tProbeInstrument::Click(int aTone)
{
    Press(aTone);
    Release();
    // Leaves only after the release, since Release sends the tone that is hovered at that moment.
    Point(cNoTone);
}

void tProbeExercise::Register(tMngrBase& aManager, tVoiceListStaff& aScore)
{
    const auto lNote = [this](tManagerEvent aEvent, const tInstMsgData&, int aInteger) {
        // Zero counts as no integer: after 3 and then 0, LastInteger is still 3.
        Events.push_back(aEvent);
        if (aInteger != 0)
            LastInteger = aInteger;
    };
    // The handler captures this probe, which must therefore outlive its use by the manager.
    aManager.RegisterExercise(this, lNote, &aScore);
}

int tProbeExercise::Count(tManagerEvent aEvent) const
{
    return static_cast<int>(std::ranges::count(Events, aEvent));
}

} // namespace velkora::test
