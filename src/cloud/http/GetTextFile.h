#pragma once

#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Events.h"

#include <QStringList>

namespace velkora {

using tStringListNotify = std::function<void(const QStringList& aLines)>;

/// Fetches text files from the web site in the background. Destroying it cancels what it has started.
class tHTTPGetTextFile {
public:
    tHTTPGetTextFile() = default;
    ~tHTTPGetTextFile();
    Q_DISABLE_COPY_MOVE(tHTTPGetTextFile)

    /// Takes the place of a fetch in progress. An empty file counts as a failure. No handler is called while no web
    /// site is set up, or when the HTTP manager is full.
    void Fetch(const QString& aPath, int aRequestPurpose, tStringListNotify aOnSuccess, tNotifyEvent aOnFailure = {});

    bool IsInProgress() const { return !fAsyncSend.expired(); }

private:
    void Cancel();

    tHTTPRequestHandle fAsyncSend;
    tLifetime fLifetime;
};

} // namespace velkora
