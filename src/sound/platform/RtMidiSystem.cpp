#include "foundation/core/Exception.h"
#include "sound/platform/DeviceWatcher.h"
#include "sound/platform/SystemDevices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <RtMidi.h>
#include <jack/jack.h>
#include <sys/mman.h>

#include <atomic>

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

/// Both libraries complain on the terminal when they find nothing, so their files are looked for first.
bool HasTraces(RtMidi::Api aApi)
{
    if (aApi == RtMidi::LINUX_ALSA)
        return QFileInfo::exists("/dev/snd/seq");
    return !QDir("/dev/shm").entryList({"jack_*_0", "jack-[0-9]*"}, QDir::AllEntries | QDir::System).isEmpty();
}

/// A client of the system, if it answers. The library throws when there is no sequencer, but only warns when there is
/// no JACK server.
std::unique_ptr<RtMidiOut> Probe(RtMidi::Api aApi)
try {
    bool lFailed = false;
    auto lClient = std::make_unique<RtMidiOut>(aApi, cClientName);
    lClient->setErrorCallback(
        [](RtMidiError::Type, const std::string&, void* aFailed) { *static_cast<bool*>(aFailed) = true; }, &lFailed);
    lClient->getPortCount();
    lClient->setErrorCallback(nullptr);
    return lFailed ? nullptr : std::move(lClient);
} catch (const RtMidiError&) {
    return nullptr;
}

/// The JACK client library maps all of a server's shared memory, some 100 MiB, locks it into memory when it may, and
/// reads it from end to end for every listing of the ports. MIDI needs none of it locked, and only a little of it
/// between listings, so the pages are handed back: the memory stays the server's, and what is read again is mapped
/// again.
void ReleaseJackMemory()
{
    QFile lMaps("/proc/self/maps");
    if (!lMaps.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression cJackMapping(R"(^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s+/dev/shm/jack-)");
    for (const QByteArray& lLine : lMaps.readAll().split('\n'))
        if (const auto lMatch = cJackMapping.match(QString::fromLatin1(lLine)); lMatch.hasMatch()) {
            auto* lStart = reinterpret_cast<void*>(lMatch.captured(1).toULongLong(nullptr, 16));
            const std::size_t lSize =
                lMatch.captured(2).toULongLong(nullptr, 16) - lMatch.captured(1).toULongLong(nullptr, 16);
            // Pages of a shared mapping keep their contents when they are dropped from it.
            munlock(lStart, lSize);
            madvise(lStart, lSize, MADV_DONTNEED);
        }
}

/// Tells when a JACK server's ports may have changed, so that they are listed only then; a listing maps the whole of
/// its shared memory again.
class tJackPortChanges {
public:
    tJackPortChanges()
        : fClient(jack_client_open(cClientName, JackNoStartServer, nullptr))
    {
        if (!fClient)
            return;
        jack_set_port_registration_callback(
            fClient, [](jack_port_id_t, int, void* aThis) { Note(aThis); }, this);
        jack_set_port_rename_callback(
            fClient, [](jack_port_id_t, const char*, const char*, void* aThis) { Note(aThis); }, this);
        jack_on_shutdown(
            fClient, [](void* aThis) { Note(aThis); }, this);
        if (jack_activate(fClient) != 0) {
            jack_client_close(std::exchange(fClient, nullptr));
        }
    }
    ~tJackPortChanges()
    {
        if (fClient)
            jack_client_close(fClient);
    }
    tJackPortChanges(const tJackPortChanges&) = delete;
    tJackPortChanges& operator=(const tJackPortChanges&) = delete;

    /// Whether the ports may have changed since the last call. Without a client of its own it cannot tell, and says so.
    bool TakeChanged() { return !fClient || fChanged.exchange(false); }

private:
    static void Note(void* aThis) { static_cast<tJackPortChanges*>(aThis)->fChanged = true; }

    std::atomic<bool> fChanged = true;
    jack_client_t* fClient;
};

/// A sound server may take a good part of a second to let a client in, so the system is chosen and its ports are
/// listed on the watcher's thread; until then there are none.
class tRtMidiSystem final : public tMidiSystem {
public:
    /// The systems to try, the best first.
    explicit tRtMidiSystem(std::vector<RtMidi::Api> aApis)
        : fApis(std::move(aApis))
    {
    }

    QStringList OutputNames() override { return fWatcher.Current().Outputs; }
    QStringList InputNames() override { return fWatcher.Current().Inputs; }

    std::unique_ptr<tMidiOutPort> OpenOutput(const QString& aName) override
    {
        return std::make_unique<tRtMidiOutPort>(Api(), aName);
    }

    std::unique_ptr<tMidiInPort> OpenInput(const QString& aName, tMidiReceiver aReceive) override
    {
        return std::make_unique<tRtMidiInPort>(Api(), aName, std::move(aReceive));
    }

private:
    struct tPorts {
        RtMidi::Api Api = RtMidi::UNSPECIFIED;
        QStringList Outputs;
        QStringList Inputs;
        bool operator==(const tPorts&) const = default;
    };

    RtMidi::Api Api() const
    {
        const RtMidi::Api lApi = fWatcher.Current().Api;
        if (lApi == RtMidi::UNSPECIFIED)
            Raise("no MIDI system answers");
        return lApi;
    }

    /// On the watcher's thread only. The first call looks for a system that answers, once.
    tPorts Scan()
    {
        for (const RtMidi::Api lApi : std::exchange(fApis, {}))
            if (std::unique_ptr<RtMidiOut> lOutputLister = Probe(lApi)) {
                fInputLister = std::make_unique<RtMidiIn>(lApi, cClientName);
                fOutputLister = std::move(lOutputLister);
                if (lApi == RtMidi::UNIX_JACK)
                    fJackChanges = std::make_unique<tJackPortChanges>();
                break;
            }
        if (!fOutputLister)
            return {};
        if (!fJackChanges)
            return List();
        if (fJackChanges->TakeChanged())
            fLast = List();
        ReleaseJackMemory();
        return fLast;
    }

    tPorts List() const
    {
        return {fOutputLister->getCurrentApi(), ForeignPortNames(*fOutputLister), ForeignPortNames(*fInputLister)};
    }

    std::vector<RtMidi::Api> fApis;
    std::unique_ptr<RtMidiOut> fOutputLister;
    std::unique_ptr<RtMidiIn> fInputLister;
    std::unique_ptr<tJackPortChanges> fJackChanges;
    tPorts fLast;
    tDeviceWatcher<tPorts> fWatcher{[this] { return Scan(); }, [this](const tPorts&) { Fire(OnPortsChanged); },
                                    tFirstScan::fsInBackground};
};

} // namespace

bool IsLoopBackPort(const QString& aName)
{
    return aName.contains("Midi Through", Qt::CaseInsensitive);
}

std::unique_ptr<tMidiSystem> MakeMidiSystem()
{
    std::vector<RtMidi::Api> lApis;
    for (const RtMidi::Api lApi : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK})
        if (HasTraces(lApi))
            lApis.push_back(lApi);
    return lApis.empty() ? nullptr : std::make_unique<tRtMidiSystem>(std::move(lApis));
}

} // namespace velkora
