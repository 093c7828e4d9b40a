/*
 * Keeps one tMidiIn per input port of the system and at most one of them selected. Selecting goes
 * through SelectDeviceByName, which falls back to a default and opens the device only while
 * fListening is set. UpdateDevices builds the devices anew when the port names differ, so pointers
 * to them do not outlast it. The held notes and controller switches belong to the selected device
 * and are emptied when it changes.
 */
#include "sound/midi/MidiInList.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Messages.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

constexpr int cMaxNotesOn = 128;
constexpr int cControllerOnValue = 64;

} // namespace

int gMidiInIndex = cMidiInNone;

tMidiInList::tMidiInList()
{
    AddOSDevices();
}

void tMidiInList::AddOSDevices()
{
    for (const QString& lName : MidiSystem().InputNames())
        fDevices.push_back(std::make_unique<tMidiIn>(lName, [this](tMidiData aEvent) { Fire(OnMidiInEvent, aEvent); }));
}

QStringList tMidiInList::ListDevices() const
{
    QStringList lNames;
    for (const auto& lDevice : fDevices)
        lNames << lDevice->DeviceName();
    return lNames;
}

tMidiIn* tMidiInList::DeviceByName(const QString& aName) const
{
    const auto lFound = std::ranges::find(fDevices, aName, &tMidiIn::DeviceName);
    return lFound == fDevices.end() ? nullptr : lFound->get();
}

tMidiIn* tMidiInList::DefaultDevice() const
{
    // Null when there are no inputs or all of them are loop-backs.
    const auto lFound = std::ranges::find_if_not(fDevices, IsLoopBackPort, &tMidiIn::DeviceName);
    return lFound == fDevices.end() ? nullptr : lFound->get();
}

bool tMidiInList::UpdateDevices()
{
    if (MidiSystem().InputNames() == ListDevices())
        return false;

    // The name is copied because clear() destroys the device, and the selection is dropped first
    // so that its Close still runs on a live object.
    const QString lSelectedName = fSelectedDevice ? fSelectedDevice->DeviceName() : QString();
    SetSelectedDevice(nullptr);
    fDevices.clear();
    AddOSDevices();
    // The user's choice wins if it is present, then the former device, and SelectDeviceByName
    // turns to the default if that is gone too.
    SelectDeviceByName(DeviceByName(fUserChosenDevice) ? fUserChosenDevice : lSelectedName);
    return true;
}

tMidiIn* tMidiInList::SelectDeviceByName(const QString& aName)
{
    tMidiIn* lNamed = aName.isEmpty() ? fSelectedDevice : DeviceByName(aName);
    SetSelectedDevice(lNamed ? lNamed : DefaultDevice());
    if (fListening)
        StartSelectedDevice();
    return fSelectedDevice;
}

void tMidiInList::SetSelectedDevice(tMidiIn* aDevice)
{
    if (aDevice == fSelectedDevice)
        return;
    if (tMidiIn* lOld = std::exchange(fSelectedDevice, aDevice))
        lOld->Close();
    // Their releases will never arrive.
    fMidiNotesOn.clear();
    fMidiCtrlsOn.reset();
}

void tMidiInList::SetUserChosenDevice(const QString& aName)
{
    fUserChosenDevice = aName;
    SelectDeviceByName(aName);
}

void tMidiInList::Start()
{
    fListening = true;
    SelectDeviceByName(fSelectedDevice ? fSelectedDevice->DeviceName() : fUserChosenDevice);
}

void tMidiInList::StartSelectedDevice()
{
    if (!fSelectedDevice)
        return;
    if (fSelectedDevice->Opened() || fSelectedDevice->Open())
        fSelectedDevice->Start();
    else
        OSShowMessage(omtAlert, OSFormat("Error opening Midi input device: %s", fSelectedDevice->DeviceName()));
}

void tMidiInList::Stop()
{
    fListening = false;
    if (fSelectedDevice)
        fSelectedDevice->Stop();
}

void tMidiInList::AddNotesOn(int aNote)
{
    // A repeated note goes in after its equals, so 60, 64 and another 60 become 60, 60, 64;
    // RemoveNotesOn takes out one of them at a time.
    if (MidiNotesOnCount() < cMaxNotesOn)
        fMidiNotesOn.insert(std::ranges::upper_bound(fMidiNotesOn, aNote), aNote);
}

void tMidiInList::RemoveNotesOn(int aNote)
{
    if (const auto lFound = std::ranges::find(fMidiNotesOn, aNote); lFound != fMidiNotesOn.end())
        fMidiNotesOn.erase(lFound);
}

bool tMidiInList::SetMidiCtrlsOn(int aController, int aValue)
{
    if (!InRange(aController, 0, cMaxMidiValue))
        return false;
    // Values 30, 70, 90, 20 and 64 in turn give false, true, false, false and true.
    const bool lWasOn = fMidiCtrlsOn[aController];
    fMidiCtrlsOn[aController] = aValue >= cControllerOnValue;
    return fMidiCtrlsOn[aController] && !lWasOn;
}

} // namespace velkora
