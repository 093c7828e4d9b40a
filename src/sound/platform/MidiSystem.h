#pragma once

#include "foundation/core/Events.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>

namespace velkora {

using tMidiBytes = std::span<const std::uint8_t>;
/// Runs on a thread of the port's own.
using tMidiReceiver = std::function<void(tMidiBytes)>;

/// Ports are connected for as long as they exist.
class tMidiOutPort {
public:
    virtual ~tMidiOutPort() = default;
    /// Sends one whole message at once, from any one thread at a time. What cannot be sent is dropped.
    virtual void Send(tMidiBytes aMessage) = 0;
};

class tMidiInPort {
public:
    virtual ~tMidiInPort() = default;
};

/// The MIDI ports of other devices and programs. A port keeps its name when it is plugged in again. Main thread only.
class tMidiSystem {
public:
    virtual ~tMidiSystem() = default;

    virtual QStringList OutputNames() = 0;
    virtual QStringList InputNames() = 0;
    /// These throw when the port is gone or refuses the connection.
    virtual std::unique_ptr<tMidiOutPort> OpenOutput(const QString& aName) = 0;
    virtual std::unique_ptr<tMidiInPort> OpenInput(const QString& aName, tMidiReceiver aReceive) = 0;

    tNotifyEvent OnPortsChanged;
};

/// Whether the port only hands back what is sent to it. Listening to that could take a question for its answer.
bool IsLoopBackPort(const QString& aName);

} // namespace velkora
