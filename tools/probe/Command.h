#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velkora::probe {

/// A wrong argument or an unreadable file. It becomes one line on standard error and exit code 2.
class tBadInput : public std::runtime_error {
public:
    explicit tBadInput(const QString& aMessage)
        : std::runtime_error(aMessage.toStdString())
    {
    }
};

struct tCommand {
    const char* Name;
    /// The arguments as the usage line shows them, one word each, with optional ones in brackets: "FILE [jazz]".
    /// Their number is checked before the command runs.
    const char* Arguments;
    void (*Run)(const QStringList& aArguments);
};

/// Adds a sub-command. Each file ends with `const bool cRegistered = Register({...});`, so that no list names them.
bool Register(const tCommand& aCommand);

} // namespace velkora::probe
