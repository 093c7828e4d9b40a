/*
 * Keeps one password in the desktop's keychain through QtKeychain jobs. Reading, writing and
 * deleting each build a job on the stack and pass it to one helper, which turns the asynchronous
 * job into a blocking call. The outcome is then read from the finished job.
 */
#include "users/platform/CredentialStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace velkora {

std::unique_ptr<iCredentialStore> gCredentialStore;

namespace {

constexpr char cService[] = "Velkora";

void RunToEnd(QKeychain::Job& aJob)
{
    aJob.setKey("CloudDefaultPassword");
    // The jobs live on the caller's stack, so one that deleted itself on finishing would be
    // destroyed twice.
    aJob.setAutoDelete(false);
    aJob.setInsecureFallback(false);
    QEventLoop lLoop;
    QObject::connect(&aJob, &QKeychain::Job::finished, &lLoop, &QEventLoop::quit);
    aJob.start();
    lLoop.exec(QEventLoop::ExcludeUserInputEvents);
}

class tKeychainStore final : public iCredentialStore {
public:
    QString ReadPassword() override
    {
        QKeychain::ReadPasswordJob lJob(cService);
        RunToEnd(lJob);
        return lJob.error() == QKeychain::NoError ? lJob.textData() : QString();
    }

    bool WritePassword(const QString& aPassword) override
    {
        if (aPassword.isEmpty()) {
            QKeychain::DeletePasswordJob lJob(cService);
            RunToEnd(lJob);
            // An entry that is already gone is the state asked for, so it counts as success.
            return lJob.error() == QKeychain::NoError || lJob.error() == QKeychain::EntryNotFound;
        }
        QKeychain::WritePasswordJob lJob(cService);
        lJob.setTextData(aPassword);
        RunToEnd(lJob);
        return lJob.error() == QKeychain::NoError;
    }
};

} // namespace

std::unique_ptr<iCredentialStore> MakeKeychainStore()
{
    return std::make_unique<tKeychainStore>();
}

} // namespace velkora
