#pragma once

#include "cloud/sync/SyncBase.h"
#include "users/people/UserInfo.h"

#include <set>

namespace velkora {

/// Sends the profiles of many cached students to the service, or fetches theirs, in one waited batch. It has a
/// connector of its own, and borrows the version of `gCloudSync`, so it needs no login.
class tQueuedCloudUserUpdate : public tCloudSyncBase {
public:
    /// The sections that an edit sends.
    explicit tQueuedCloudUserUpdate(tUserXMLSections aUpdateSections);
    ~tQueuedCloudUserUpdate() override;

    void ClearQueue();
    /// A name is sent once, however often it is queued.
    void QueueUser(const QString& aUsername);
    void QueueUsers(const QStringList& aUsernames);

    /// True when every command of the batch succeeded. Names without a cached user are passed over.
    bool EditUsersSync();
    bool GetUsersSync();

private:
    using tSender = std::function<bool(const QString& aUsername)>;
    void DrainQueue(std::set<QString>& aQueue, const tSender& aSend);
    bool SendEdit(const QString& aUsername);
    bool SendGet(const QString& aUsername);
    void DoOnGetUser(const tResponseData& aData);

    std::set<QString> fEditQueue;
    std::set<QString> fGetQueue;
    tUserXMLSections fUpdateSections;
};

} // namespace velkora
