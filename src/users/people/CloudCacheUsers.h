#pragma once

#include "users/people/UserInfo.h"
#include "users/results/ResultFile.h"

#include <QDateTime>

#include <set>

namespace velkora {

/// A student as the teacher's machine remembers one.
class tCloudCacheUser : public tUserInfo {
public:
    using tUserInfo::tUserInfo;

    /// The student's results as the service last sent them, read from the cache on first use, and again when the
    /// file has changed since. A file that cannot be read gives none.
    tResultFileList& GetResultList();
    /// Whether the tree is missing, or older than the results.
    bool NeedsOrganizedResults();

    /// When the student's results were last asked for; 0 for never.
    tDateTime LastResultRequest = 0;
    /// When results last arrived; a tree built before then is built again.
    tDateTime ResultsReceived = 0;

private:
    /// When the file was last read, and how long it was then.
    std::pair<QDateTime, qint64> FileStamp() const;

    std::unique_ptr<tResultFileList> fResultList;
    std::pair<QDateTime, qint64> fLoadedStamp;
};
using tCloudCacheUserPtr = std::shared_ptr<tCloudCacheUser>;

/// The students of the account that `gPath` has logged in. Their files are named by a local id, never by a name from
/// the service.
class tCloudCacheUsers {
public:
    /// A page of the reply to "listusers".
    struct tPage {
        /// Empty on the last page.
        QString Cursor;
        int TotalCount = 0;
    };

    const std::vector<tCloudCacheUserPtr>& Items() const { return fUsers; }
    const QString& LoadedAccountName() const { return fLoadedAccountName; }
    /// The server's time up to which all changes are known.
    std::int64_t LastSyncServertime() const { return fLastSyncServertime; }

    void LoadAccountUsers(const QString& aAccountName);
    /// Forgets the users; the second also deletes their files.
    void Clear() { *this = {}; }
    void ClearAccountCache();
    /// By user name.
    void Sort();
    /// Drops the result trees of all, to be built again.
    void ClearOrganizedResults();

    /// These answer null for an unknown user. The last reads the user's file again.
    tCloudCacheUserPtr FindUsername(const QString& aCloudUsername) const;
    tCloudCacheUserPtr FindUserID(int aUserID) const;
    tCloudCacheUserPtr SearchLoadUser(const QString& aCloudUsername) const;
    /// With the user's files.
    void Remove(const QString& aCloudUsername);

    /// Both throw for a malformed reply.
    static tPage PreprocessCloudXMLList(const QByteArray& aReply);
    /// Stores the reply's users and answers how many. A server time of 0 or more becomes the last sync time.
    int UpdateUsersFromCloudXMLList(tCloudApiVersion aCloudApiVersion, const QByteArray& aReply,
                                    std::int64_t aServerTimestamp);

    /// The second removes the users whom no reply has listed since the first.
    void PrepareForCleanup();
    void CleanupLocalCloudUsers();

private:
    tCloudCacheUser& FindOrAdd(const QString& aCloudUsername);

    std::vector<tCloudCacheUserPtr> fUsers;
    QString fLoadedAccountName;
    QString fFolder;
    std::int64_t fLastSyncServertime = 0;
    std::set<QString> fUnlisted;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tCloudCacheUsers> gCloudCacheUsers;

// Set by the synchronisation after a login: whether the results of customised exercises are uploaded, and whether a
// teacher sees them.
extern bool gCloudAllowsCustomizedUpload;
extern bool gCloudAllowsCustomizedView;

} // namespace velkora
