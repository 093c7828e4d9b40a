/*
 * Holds the sampler and one output per hardware port, and assigns them to the pitch and percussion
 * roles. Choose stores the user's choice, then FillRole or SetDevice puts an output into the role,
 * opening it and closing the one it replaces unless the other role still uses it. UpdateDevices
 * matches outputs to ports by name, retires those left over, then fills the roles again. The
 * sending methods look up the output of a role and do nothing if there is none. The sampler must
 * stay at the front of fDevices, since it is the fallback for both roles.
 */
#include "sound/midi/MidiOutList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/streams/Checksums.h"
#include "sound/banks/SoundFont.h"
#include "sound/midi/HWMidiOut.h"
#include "sound/midi/SF2MidiOut.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

using enum tMidiOutDevice;

/// The samplers at the head of the list.
constexpr int cSoundFontCount = 1;
constexpr int cResetAllControllers = 121;

// The predicate keeps a reference to aName, so it may not outlive that string.
auto HasName(const QString& aName)
{
    return [&aName](const tMidiOutPtr& aDevice) { return aDevice->DeviceName() == aName; };
}

tMidiOutPtr MakeHardwareOutput(const QString& aName, int aIndex)
{
    // The identifier comes from the name alone, so a port that returns gets the same one at
    // whatever index.
    return std::make_shared<tHWMidiOut>(tMidiDeviceInfo{int(StringCrc32(aName)), aIndex, aName});
}

} // namespace

tMidiOutList::tMidiOutList()
{
    Add(std::make_shared<tSF2MidiOut>(tSoundFont::GetSoundFontFilePath()));
    Sampler().Open();
    const QStringList lPorts = MidiSystem().OutputNames();
    for (int lIndex = 0; lIndex < CountOf(lPorts); ++lIndex)
        Add(MakeHardwareOutput(lPorts[lIndex], lIndex));
}

tMidiOutList::~tMidiOutList()
{
    // Those who listened may be gone by now.
    OnDeviceClose = {};
    for (const tMidiOutPtr& lDevice : fDevices)
        Retire(lDevice);
}

tSF2MidiOut& tMidiOutList::Sampler() const
{
    // The cast holds because the constructor adds the tSF2MidiOut first and UpdateDevices keeps
    // the head of the list.
    return static_cast<tSF2MidiOut&>(*fDevices.front());
}

tMidiOutPtr tMidiOutList::DeviceByName(const QString& aName) const
{
    const auto lFound = std::ranges::find_if(fDevices, HasName(aName));
    return lFound == fDevices.end() ? nullptr : *lFound;
}

QStringList tMidiOutList::ListDevices() const
{
    QStringList lNames;
    for (const tMidiOutPtr& lDevice : fDevices)
        lNames << lDevice->DeviceName();
    return lNames;
}

QStringList tMidiOutList::ListSoundFonts() const
{
    return ListDevices().first(cSoundFontCount);
}

QString tMidiOutList::DeviceName() const
{
    return ActiveDevice() ? ActiveDevice()->DeviceName() : QString();
}

bool tMidiOutList::UpdateDevices()
{
    const QStringList lPorts = MidiSystem().OutputNames();
    if (lPorts == ListDevices().sliced(cSoundFontCount))
        return false;

    // Known ports keep their output object, and with it their role. If ports A and B become B and
    // C, B moves to index 0, C is made new and A is retired. Taking a match out of lSetAside gives
    // two ports of one name an object each.
    std::vector<tMidiOutPtr> lSetAside(fDevices.begin() + cSoundFontCount, fDevices.end());
    fDevices.resize(cSoundFontCount);
    for (int lIndex = 0; lIndex < CountOf(lPorts); ++lIndex) {
        const int lKnown = IndexWhere(lSetAside, HasName(lPorts[lIndex]));
        Add(lKnown >= 0 ? TakeAt(lSetAside, lKnown) : MakeHardwareOutput(lPorts[lIndex], lIndex));
        fDevices.back()->SetDeviceIndex(lIndex);
    }
    for (const tMidiOutPtr& lUnplugged : lSetAside)
        Retire(lUnplugged);

    FillRole(modPitch);
    FillRole(modPercussion);
    return true;
}

void tMidiOutList::Add(tMidiOutPtr aDevice)
{
    tMidiOut& lDevice = *fDevices.emplace_back(std::move(aDevice));
    lDevice.OnDeviceOpen = [this, &lDevice] { Fire(OnDeviceOpen, lDevice); };
    lDevice.OnDeviceClose = [this, &lDevice] { Fire(OnDeviceClose, lDevice); };
}

void tMidiOutList::Retire(const tMidiOutPtr& aDevice)
{
    // The role is emptied before Close, so listeners to OnDeviceClose no longer find the output
    // there. aDevice must refer to a pointer outside fRoles, as the reset would empty it.
    for (tRole& lRole : fRoles)
        if (lRole.Device == aDevice)
            lRole.Device.reset();
    aDevice->Close();
    // The player may hold on to the output for longer than this list lives.
    aDevice->OnDeviceOpen = {};
    aDevice->OnDeviceClose = {};
}

void tMidiOutList::Choose(tMidiOutDevice aRole, const QString& aName)
{
    fRoles[aRole].UserChosen = aName;
    // FillRole would leave the present output in the role, so a name that is not found switches to
    // the sampler here. An empty name keeps what the role has.
    if (!aName.isEmpty() && !DeviceByName(aName))
        SetDevice(aRole, fDevices.front());
    else
        FillRole(aRole);
}

void tMidiOutList::FillRole(tMidiOutDevice aRole)
{
    if (const tMidiOutPtr lChosen = DeviceByName(fRoles[aRole].UserChosen))
        SetDevice(aRole, lChosen);
    // True as well when the chosen device failed to open, because SetDevice then leaves the role
    // empty.
    if (!DeviceByTag(aRole))
        SetDevice(aRole, fDevices.front());
}

void tMidiOutList::SetDevice(tMidiOutDevice aRole, const tMidiOutPtr& aDevice)
{
    const tMidiOutPtr lOld = std::exchange(fRoles[aRole].Device, aDevice);
    // The exchange comes first, so this sees the new assignment: the old output stays open if the
    // other role holds it or if it was assigned to the same role again.
    if (lOld && !IsAnyOf(lOld, PitchDevice(), PercussionDevice()))
        lOld->Close();
    if (aDevice->Opened() || aDevice->Open())
        return;
    Fail("_WARNINTERNAL_tMidiOutList.%s: error opening Midi device: %s",
         aRole == modPitch ? "SetPitchDevice" : "SetPercussionDevice", aDevice->DeviceName());
    fRoles[aRole].Device.reset();
}

std::vector<tMidiOutPtr> tMidiOutList::DevicesInUse() const
{
    // An output with both roles is listed once, so that it gets each message once.
    std::vector<tMidiOutPtr> lDevices;
    for (const tRole& lRole : fRoles)
        if (lRole.Device && !IsIn(lDevices, lRole.Device))
            lDevices.push_back(lRole.Device);
    return lDevices;
}

void tMidiOutList::ProgramSelect(tMidiOutDevice aRole, int aChannel, int aBank, int aProgram) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aRole))
        lDevice->ProgramSelect(aChannel, aBank, aProgram);
}

void tMidiOutList::ProgramSelect(tMidiOutDevice aRole, const tInstrumentSoundV6& aSound) const
{
    ProgramSelect(aRole, aSound.Channel, aSound.Bank, aSound.Instrument);
}

void tMidiOutList::ProgramChange(tMidiOutDevice aRole, int aChannel, int aProgram) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aRole))
        lDevice->ProgramChange(aChannel, aProgram);
}

void tMidiOutList::NoteOn(tMidiOutDevice aRole, int aChannel, int aNote, int aVelocity) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aRole))
        lDevice->NoteOn(aChannel, aNote, aVelocity);
}

void tMidiOutList::NoteOff(tMidiOutDevice aRole, int aChannel, int aNote) const
{
    if (const tMidiOutPtr& lDevice = DeviceByTag(aRole))
        lDevice->NoteOff(aChannel, aNote);
}

void tMidiOutList::NoteOn(tMidiOutDevice aRole, const tInstrumentSoundV6& aSound)
{
    NoteOn(aRole, aSound.Channel, aSound.Tone, aSound.Attack);
    // One channel serves both roles, and it is stored even if the role was empty.
    fNoteOnChannel = aSound.Channel;
}

void tMidiOutList::NoteOff(tMidiOutDevice aRole, int aNote) const
{
    NoteOff(aRole, fNoteOnChannel, aNote);
}

void tMidiOutList::ResetControllers() const
{
    for (const tMidiOutPtr& lDevice : DevicesInUse())
        for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
            lDevice->ControlChange(lChannel, cResetAllControllers, 0);
}

void tMidiOutList::AllNotesOff() const
{
    for (const tMidiOutPtr& lDevice : DevicesInUse())
        lDevice->AllNotesOff();
}

} // namespace velkora
