/*
 * Collects what output ports send in fSent, and passes played packets to the receiver of an open
 * input. Each direction has its own lock, so a receiver may send to an output while Play still
 * holds fReceiveLock. The port owns its receiver and the map holds only a weak pointer, so closing
 * the port is enough to silence it.
 */
#include "support/sound/FakeMidiSystem.h"

#include "foundation/core/Exception.h"
#include "foundation/time/Clock.h"

#include <QtEndian>

namespace velkora::test {

class tFakeMidiSystem::tOutPort final : public tMidiOutPort {
public:
    tOutPort(tFakeMidiSystem& aSystem, QString aName)
        : fSystem(aSystem)
        , fName(std::move(aName))
    {
    }

    void Send(tMidiBytes aMessage) override
    {
        const std::scoped_lock lLock(fSystem.fSentLock);
        fSystem.fSent.push_back({fName, OSGetTickCount(), QByteArrayView(aMessage).toByteArray()});
    }

private:
    tFakeMidiSystem& fSystem;
    QString fName;
};

class tFakeMidiSystem::tInPort final : public tMidiInPort {
public:
    explicit tInPort(tFakeMidiSystem& aSystem)
        : fSystem(aSystem)
    {
    }

    ~tInPort() override
    {
        // Play holds this lock while a receiver runs, so closing waits for it to return; later
        // packets find the pointer expired.
        const std::scoped_lock lLock(fSystem.fReceiveLock);
        Receiver.reset();
    }

    std::shared_ptr<tMidiReceiver> Receiver;

private:
    tFakeMidiSystem& fSystem;
};

tMidiData tSentMidi::Event() const
{
    // Four bytes are read, so shorter messages are padded with zeros: 90 3C 40 becomes 0x00403C90.
    return tMidiData(qFromLittleEndian<std::uint32_t>(Bytes.leftJustified(sizeof(std::uint32_t), 0).data()));
}

void tFakeMidiSystem::SetInputs(const QStringList& aNames)
{
    fInputs = aNames;
    Fire(OnPortsChanged);
}

void tFakeMidiSystem::SetOutputs(const QStringList& aNames)
{
    fOutputs = aNames;
    Fire(OnPortsChanged);
}

std::vector<tSentMidi> tFakeMidiSystem::TakeSent()
{
    const std::scoped_lock lLock(fSentLock);
    return std::exchange(fSent, {});
}

QString tFakeMidiSystem::TakeSentHex()
{
    QStringList lMessages;
    for (const tSentMidi& lSent : TakeSent())
        lMessages << lSent.Bytes.toHex(' ').toUpper();
    return lMessages.join(", ");
}

void tFakeMidiSystem::Play(const QString& aPort, const QByteArray& aHex)
{
    const QByteArray lBytes = QByteArray::fromHex(aHex);
    // The mutex is not recursive: a receiver must not open or close an input, or call Play, on
    // this thread.
    const std::scoped_lock lLock(fReceiveLock);
    // An unknown port gets an empty entry here, whose lock gives null.
    if (const auto lReceiver = fReceivers[aPort].lock())
        (*lReceiver)(std::vector<std::uint8_t>(lBytes.begin(), lBytes.end()));
}

std::unique_ptr<tMidiOutPort> tFakeMidiSystem::OpenOutput(const QString& aName)
{
    CheckPort(fOutputs, aName);
    return std::make_unique<tOutPort>(*this, aName);
}

std::unique_ptr<tMidiInPort> tFakeMidiSystem::OpenInput(const QString& aName, tMidiReceiver aReceive)
{
    CheckPort(fInputs, aName);
    auto lPort = std::make_unique<tInPort>(*this);
    const std::scoped_lock lLock(fReceiveLock);
    // Opening a name again redirects its packets to the new port; the earlier one hears nothing
    // more.
    fReceivers[aName] = lPort->Receiver = std::make_shared<tMidiReceiver>(std::move(aReceive));
    return lPort;
}

void tFakeMidiSystem::CheckPort(const QStringList& aPorts, const QString& aName) const
{
    if (Busy || !aPorts.contains(aName))
        Raise("%s is busy or gone", aName);
}

} // namespace velkora::test
