#pragma once

#include "users/people/LoginUser.h"

namespace velkora {

/// The users who have logged in on this machine, and the one who is logged in now. Names are compared without regard
/// to case. The local user is the one without a user name.
class tMainUserFileList {
public:
    /// The library is borrowed for the presets, and may be null.
    explicit tMainUserFileList(tScoreLibraryBase* aScoreLibrary);
    ~tMainUserFileList();

    tScoreLibraryBase* ScoreLibrary() const { return fScoreLibrary; }

    /// Null between a logout and the next login. Do not keep it across anything that runs the event loop.
    tLoginUser* LoginUser() const { return fLoginUser.get(); }
    /// Null logs out, without saving. It also tells `gPath` when no cloud account is logged in.
    void SetLoginUser(std::unique_ptr<tLoginUser> aUser);
    bool CloudMode() const { return fLoginUser && fLoginUser->IsCloudUser(); }
    bool TeacherMode() const { return fLoginUser && fLoginUser->IsTeacher(); }

    /// Logs the local user in, who is created the first time.
    void PerformLocalAutoLogin();
    /// Logs a known cloud user in, as offline until the caller says otherwise. False leaves all as it was.
    bool LogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                   bool aCheckPassword);
    bool CheckLogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword) const;
    /// Gives the user an id, or the one that those names had, and saves the file.
    bool SaveNewCloudLoginUser(tLoginUser& aUser);

private:
    struct tEntry {
        int UserID = 0;
        QString Account;
        QString Username;
    };

    void LoadIndex();
    void AdoptUnlistedFiles();
    bool SaveIndex() const;
    std::optional<int> FindUserID(const QString& aAccountName, const QString& aUsername) const;
    bool SaveNewUser(tLoginUser& aUser);

    tScoreLibraryBase* fScoreLibrary;
    std::vector<tEntry> fIndex;
    std::unique_ptr<tLoginUser> fLoginUser;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tMainUserFileList> gLocalUsers;

/// Null while nobody is logged in, or there is no list.
tLoginUser* LoginUser();

} // namespace velkora
