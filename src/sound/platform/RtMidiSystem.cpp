#include "foundation/core/Exception.h"
#include "sound/platform/DeviceWatcher.h"
#include "sound/platform/SystemDevices.h"

#include <QDir>
#include <QRegularExpression>

#include <RtMidi.h>

namespace velkora {
namespace {

constexpr const char* cClientName = "VelMIDI";

/// ALSA ends a name with the numbers of the client and the port, which change when the device is plugged in again.
QString PortName(RtMidi& aClient, unsigned aIndex)
{
    return QString::fromStdString(aClient.getPortName(aIndex)).remove(QRegularExpression(R"( \d+:\d+$)"));
}

QStringList ForeignPortNames(RtMidi& aClient)
{
    QStringList lNames;
    for (unsigned lIndex = 0, lCount = aClient.getPortCount(); lIndex < lCount; ++lIndex)
        if (const QString lName = PortName(aClient, lIndex); !lName.isEmpty() && !lName.startsWith(cClientName))
            lNames << lName;
    return lNames;
}

void OpenPort(RtMidi& aClient, const QString& aName, const char* aOwnName)
{
    for (unsigned lIndex = 0, lCount = aClient.getPortCount(); lIndex < lCount; ++lIndex)
        if (PortName(aClient, lIndex) == aName)
            return aClient.openPort(lIndex, aOwnName);
    Raise("the MIDI port \"%s\" is gone", aName);
}

class tRtMidiOutPort final : public tMidiOutPort {
public:
    tRtMidiOutPort(RtMidi::Api aApi, const QString& aName)
        : fClient(aApi, cClientName)
    {
        OpenPort(fClient, aName, "VelMIDIOut");
        // Between the unplugging of a device and the next listing, every message fails.
        fClient.setErrorCallback([](RtMidiError::Type, const std::string&, void*) {});
    }

    void Send(tMidiBytes aMessage) override { fClient.sendMessage(aMessage.data(), aMessage.size()); }

private:
    RtMidiOut fClient;
};

class tRtMidiInPort final : public tMidiInPort {
public:
    tRtMidiInPort(RtMidi::Api aApi, const QString& aName, tMidiReceiver aReceive)
        : fReceive(std::move(aReceive))
        , fClient(aApi, cClientName)
    {
        fClient.setCallback(&Callback, this);
        OpenPort(fClient, aName, "VelMIDIIn");
    }

private:
    static void Callback(double, std::vector<unsigned char>* aMessage, void* aPort)
    {
        Guarded(omtExceptionInternal, "MidiReadProc", [&] { static_cast<tRtMidiInPort*>(aPort)->fReceive(*aMessage); });
    }

    tMidiReceiver fReceive;
    RtMidiIn fClient;
};

class tRtMidiSystem final : public tMidiSystem {
public:
    explicit tRtMidiSystem(RtMidi::Api aApi)
        : fApi(aApi)
        , fOutputLister(aApi, cClientName)
        , fInputLister(aApi, cClientName)
    {
    }

    QStringList OutputNames() override { return fWatcher.Current().Outputs; }
    QStringList InputNames() override { return fWatcher.Current().Inputs; }

    std::unique_ptr<tMidiOutPort> OpenOutput(const QString& aName) override
    {
        return std::make_unique<tRtMidiOutPort>(fApi, aName);
    }

    std::unique_ptr<tMidiInPort> OpenInput(const QString& aName, tMidiReceiver aReceive) override
    {
        return std::make_unique<tRtMidiInPort>(fApi, aName, std::move(aReceive));
    }

private:
    struct tPorts {
        QStringList Outputs;
        QStringList Inputs;
        bool operator==(const tPorts&) const = default;
    };

    tPorts Scan() { return {ForeignPortNames(fOutputLister), ForeignPortNames(fInputLister)}; }

    RtMidi::Api fApi;
    RtMidiOut fOutputLister;
    RtMidiIn fInputLister;
    tDeviceWatcher<tPorts> fWatcher{[this] { return Scan(); }, [this](const tPorts&) { Fire(OnPortsChanged); }};
};

/// Both libraries complain on the terminal when they find nothing, so their files are looked for first.
bool HasTraces(RtMidi::Api aApi)
{
    if (aApi == RtMidi::LINUX_ALSA)
        return QFileInfo::exists("/dev/snd/seq");
    return !QDir("/dev/shm").entryList({"jack_*_0", "jack-[0-9]*"}, QDir::AllEntries | QDir::System).isEmpty();
}

/// The library throws when there is no sequencer, but only warns when there is no JACK server.
bool Answers(RtMidi::Api aApi)
try {
    bool lFailed = false;
    RtMidiOut lClient(aApi, cClientName);
    lClient.setErrorCallback(
        [](RtMidiError::Type, const std::string&, void* aFailed) { *static_cast<bool*>(aFailed) = true; }, &lFailed);
    lClient.getPortCount();
    return !lFailed;
} catch (const RtMidiError&) {
    return false;
}

} // namespace

bool IsLoopBackPort(const QString& aName)
{
    return aName.contains("Midi Through", Qt::CaseInsensitive);
}

std::unique_ptr<tMidiSystem> MakeMidiSystem()
{
    for (const RtMidi::Api lApi : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK})
        if (HasTraces(lApi) && Answers(lApi))
            return std::make_unique<tRtMidiSystem>(lApi);
    return nullptr;
}

} // namespace velkora
