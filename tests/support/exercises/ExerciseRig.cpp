/*
 * Runs an exercise list in a test, doing the work of the screen and the kernel around it. The
 * constructor hooks the list and the global player to the rig; after that, moving the clock with
 * Play or PlayToEnd lets the player call back, and RoutePlayerCallback passes the beats to the
 * selected exercise. Managers are made on demand in AssignManager and stay with the rig.
 */
#include "support/exercises/ExerciseRig.h"

#include "instruments/managers/ManagerFactory.h"
#include "instruments/managers/MngrBase.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "users/settings/UserSettings.h"

#include <algorithm>

namespace velkora::test {

int tGuiRecorder::Count(tExcGuiProperty aProperty) const
{
    return static_cast<int>(std::ranges::count(Changes, aProperty));
}

tExerciseRig::tExerciseRig(tExerciseSet aKinds, const tExerciseList::tExerciseFactory& aFactory)
{
    gSettings = std::make_unique<tUserSettings>();
    fList = std::make_unique<tExerciseList>(aKinds, &Host, aFactory);
    fList->OnExcGuiPropertyChanged = Gui.Handler();
    fList->ExSharedRes().OnQuestionAndScoreChanged = [] {};
    fList->ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { AssignManager(aExercise); };
    // The exercise screen listens to what the settings offer.
    for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
        if (tExcBase* lExercise = fList->GetItem(lIndex))
            lExercise->ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
    gMidiPlayer->BufferPlayer().OnPlayerCallback = [this](std::uint64_t aData, int aTimeStamp) {
        RoutePlayerCallback(aData, aTimeStamp);
    };
}

tExerciseRig::~tExerciseRig()
{
    // The callback captures this rig and reads fList, so it is removed before the list goes.
    // Playback is cleared ahead of that, while a callback can still be served.
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll();
        gMidiPlayer->BufferPlayer().OnPlayerCallback = nullptr;
    }
    // The exercises hold plain pointers into fManagers, so the list goes before the managers.
    fList.reset();
    fManagers.clear();
    gSettings.reset();
}

tExcBase& tExerciseRig::Select(tExerciseID aExerciseID)
{
    fList->SetSelectedIndex(Ordinal(aExerciseID));
    return Selected();
}

tExcBase& tExerciseRig::Activate(tExerciseID aExerciseID)
{
    Select(aExerciseID);
    fList->SetSelectedPaused(false);
    return Selected();
}

tExcBase& tExerciseRig::Selected() const
{
    if (!fList->Selected())
        throw std::logic_error("tExerciseRig: no exercise is selected");
    return *fList->Selected();
}

// Works on the entry in the list, selected or not, so a setup can be given before Select.
void tExerciseRig::Customize(tExerciseID aExerciseID, const tExSetupPtr& aSetup)
{
    tExcBase* lExercise = fList->Item(aExerciseID);
    if (!lExercise)
        throw std::logic_error("tExerciseRig: the list lacks that kind");
    lExercise->SetCustomExSetup(aSetup);
}

void tExerciseRig::Play(int aMilliseconds)
{
    Advance(aMilliseconds);
}

void tExerciseRig::PlayToEnd()
{
    // The state is read once for each step of 100 ms, so the clock may run a little past the end
    // of the playback.
    for (int lStep = 0; lStep < 600 && gMidiPlayer->IsPlaying(); ++lStep)
        Advance(100);
    Settle();
}

tMngrBase* tExerciseRig::Manager() const
{
    return fList->Selected() ? fList->Selected()->InstrumentManager() : nullptr;
}

void tExerciseRig::AssignManager(tExcBase& aExercise)
{
    const tManagerID lID = aExercise.WantedManager();
    if (lID == tManagerID::mIdNotSet) {
        aExercise.SetInstrumentManager(nullptr);
        return;
    }
    // The first request for an ID leaves an empty entry, which is filled here; exercises that want
    // the same ID later share that manager.
    auto& lManager = fManagers[lID];
    if (!lManager)
        lManager = CreateManager(lID);
    aExercise.SetInstrumentManager(lManager.get());
}

void tExerciseRig::RoutePlayerCallback(std::uint64_t aData, int aTimeStamp)
{
    const tPlayerCallbackData lData = UnpackCallbackData(aData);
    tExcBase* lExercise = fList->Selected();
    // The kernel gives the beats only to the exercise that started the playback, while it is selected.
    if (!lExercise || Ordinal(lExercise->ExerciseID()) != lData.CallingID)
        return;
    // Bar 2, beat 3 becomes "2.3". It is written down before the exercise hears of it, so whatever
    // the exercise sets off in answer comes later in the list.
    Beats << (lData.CurrentBeat == tPlayerCallbackData::cPlayingEnded ? QStringLiteral("end")
              : lData.CurrentBeat == tPlayerCallbackData::cPlayingAborted
                  ? QStringLiteral("abort")
                  : QStringLiteral("%1.%2").arg(lData.BarNum).arg(lData.CurrentBeat));
    lExercise->ReceiveTiming(lData, aTimeStamp);
}

} // namespace velkora::test
