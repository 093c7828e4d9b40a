#pragma once

#include "instruments/base/InstBase.h"
#include "instruments/base/InstMessages.h"

#include <QStringList>

#include <vector>

namespace velkora {
class tMngrBase;
}

namespace velkora::test {

/// An instrument of any kind without a surface: the test points and presses by tone, and reads what it was told.
class tProbeInstrument : public tInstBase {
public:
    tProbeInstrument(tInstrumentType aType, tMngrBase* aManager);

    bool IsLimited() const override;
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;
    void SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData = {}) override;

    /// -1 leaves the instrument.
    void Point(int aTone) { SetHoverTone(aTone); }
    void Press(int aTone, tInstEvent aEvent = tInstEvent::ieMouseDown);
    void Release(tInstEvent aEvent = tInstEvent::ieMouseUp);
    /// Enters, presses, releases and leaves.
    void Click(int aTone);

    /// The events since the last call, each with the tone of its note: "ToneEnter 60".
    QStringList TakeEvents() { return std::exchange(fEvents, {}); }

    /// The guitar string that its notes are on.
    int String = -1;
    std::function<void(tInstEvent, const tInstMsgData&)> OnEvent;

private:
    QStringList fEvents;
};

/// Stands for an exercise, and notes what its manager reports.
struct tProbeExercise {
    void Register(tMngrBase& aManager, tVoiceListStaff& aScore);
    int Count(tManagerEvent aEvent) const;

    std::vector<tManagerEvent> Events;
    /// The integer of the latest event that had one.
    int LastInteger = 0;
};

} // namespace velkora::test
