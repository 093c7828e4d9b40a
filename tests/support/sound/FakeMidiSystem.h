#pragma once

#include "music/midi/MidiData.h"
#include "sound/platform/MidiSystem.h"

#include <map>
#include <mutex>

namespace velkora::test {

struct tSentMidi {
    QString Port;
    /// The tick count at which it was sent.
    int Time = 0;
    QByteArray Bytes;

    tMidiData Event() const;
};

/// MIDI ports that record what any thread sends to them, and play what the test gives them.
class tFakeMidiSystem final : public tMidiSystem {
public:
    /// These replace the ports of one direction and announce the change.
    void SetInputs(const QStringList& aNames);
    void SetOutputs(const QStringList& aNames);

    /// What was sent since the last call of either.
    std::vector<tSentMidi> TakeSent();
    /// The same in hexadecimal: "90 3C 40, C0 05".
    QString TakeSentHex();
    /// Plays a packet, given in hexadecimal, on an input. Nothing happens unless the input is open. Any thread may
    /// play, as a port's own thread does; closing the port waits for it.
    void Play(const QString& aPort, const QByteArray& aHex);

    QStringList OutputNames() override { return fOutputs; }
    QStringList InputNames() override { return fInputs; }
    std::unique_ptr<tMidiOutPort> OpenOutput(const QString& aName) override;
    std::unique_ptr<tMidiInPort> OpenInput(const QString& aName, tMidiReceiver aReceive) override;

    /// While set, no port opens.
    bool Busy = false;

private:
    class tOutPort;
    class tInPort;

    void CheckPort(const QStringList& aPorts, const QString& aName) const;

    QStringList fInputs;
    QStringList fOutputs;
    /// Guards the receivers, and is held while one runs.
    std::mutex fReceiveLock;
    std::map<QString, std::weak_ptr<tMidiReceiver>> fReceivers;
    std::mutex fSentLock;
    std::vector<tSentMidi> fSent;
};

} // namespace velkora::test
