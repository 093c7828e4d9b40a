/*
 * Redirects the process's home folder, locale and Qt platform through environment variables, which
 * have to be set before the code that reads them runs.
 */
#include "sandbox/Sandbox.h"

#include <QFile>

#include <stdexcept>

namespace velkora {

tSandbox::tSandbox()
{
    if (!fHome.isValid())
        throw std::runtime_error("cannot make a temporary folder: " + fHome.errorString().toStdString());

    qputenv("HOME", QFile::encodeName(fHome.path()));
    // These take precedence over HOME, so one left set would still lead to the user's own folders.
    for (const char* lOverride : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qunsetenv(lOverride);
    // Where there is none, Qt says so on standard error.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fHome.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
}

} // namespace velkora
