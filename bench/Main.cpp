/*
 * Runs the benchmarks that the command line selects and returns 0 if at least one ran; an
 * unrecognised argument or a filter that matches nothing gives 2.
 */
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int aArgumentCount, char* aArguments[])
{
    constexpr int cBadArguments = 2;

    benchmark::Initialize(&aArgumentCount, aArguments);
    if (benchmark::ReportUnrecognizedArguments(aArgumentCount, aArguments))
        return cBadArguments;

    // Locals are destroyed in reverse order, so the foundation goes before the application, and
    // the sandbox goes last.
    const velkora::tSandbox lSandbox;
    const QApplication lApplication(aArgumentCount, aArguments);
    const velkora::tSandboxedFoundation lFoundation;
    const bool lFoundAny = benchmark::RunSpecifiedBenchmarks() > 0;
    benchmark::Shutdown();
    return lFoundAny ? 0 : cBadArguments;
}
