#include "foundation/platform/StopSignals.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace velkora {

#ifdef Q_OS_UNIX

namespace {

constexpr int cStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

/// A signal handler may do next to nothing: it writes a byte to one end of this pair, which the event loop reads at
/// the other.
int gSignalPipe[2] = {-1, -1};

extern "C" void NoteStopSignal(int)
{
    const char lByte = 1;
    [[maybe_unused]] const auto lWritten = ::write(gSignalPipe[0], &lByte, 1);
}

} // namespace

struct tStopSignals::tImpl {
    std::unique_ptr<QSocketNotifier> Notifier;
    struct sigaction Previous[std::size(cStopSignals)] = {};
};

tStopSignals::tStopSignals(tRefProc aOnStop)
{
    if (!Check(gSignalPipe[0] < 0, "tStopSignals: there is one already"))
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        Fail("tStopSignals: no socket pair");
        gSignalPipe[0] = gSignalPipe[1] = -1;
        return;
    }
    // A burst of signals must never block the handler.
    ::fcntl(gSignalPipe[0], F_SETFL, ::fcntl(gSignalPipe[0], F_GETFL) | O_NONBLOCK);
    fImpl = std::make_unique<tImpl>();
    fImpl->Notifier = std::make_unique<QSocketNotifier>(gSignalPipe[1], QSocketNotifier::Read);
    QObject::connect(fImpl->Notifier.get(), &QSocketNotifier::activated, [lOnStop = std::move(aOnStop)] {
        char lByte = 0;
        [[maybe_unused]] const auto lRead = ::read(gSignalPipe[1], &lByte, 1);
        Guarded("tStopSignals", lOnStop);
    });
    struct sigaction lAction = {};
    lAction.sa_handler = NoteStopSignal;
    sigemptyset(&lAction.sa_mask);
    // A system call that the signal interrupts goes on, rather than failing in code that does not expect it.
    lAction.sa_flags = SA_RESTART;
    for (std::size_t lIndex = 0; lIndex < std::size(cStopSignals); ++lIndex)
        ::sigaction(cStopSignals[lIndex], &lAction, &fImpl->Previous[lIndex]);
}

tStopSignals::~tStopSignals()
{
    if (!fImpl)
        return;
    for (std::size_t lIndex = 0; lIndex < std::size(cStopSignals); ++lIndex)
        ::sigaction(cStopSignals[lIndex], &fImpl->Previous[lIndex], nullptr);
    fImpl->Notifier.reset();
    for (int& lEnd : gSignalPipe)
        ::close(std::exchange(lEnd, -1));
}

#else

// Elsewhere the system ends the program as it always does.
struct tStopSignals::tImpl {};

tStopSignals::tStopSignals(tRefProc) {}

tStopSignals::~tStopSignals() = default;

#endif

} // namespace velkora
