#pragma once

#include "cloud/sync/CloudSync.h"
#include "foundation/types/Windows.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkora {

class tCtrlSkinBtnIcon;

/// The model of the cloud login panel: logs in with an account, a user name and a password, goes online, refreshes
/// and logs out, and tells who is logged in. One operation runs at a time; another click meanwhile is ignored.
class tVMCloudLogin {
public:
    explicit tVMCloudLogin(tNotifyEvent aStatusChangeEvent);

    bool IsLoggedIn() const;
    bool IsProcessing() const { return fIsProcessing; }
    QString GetLoginStatusStr() const;
    /// True, with the text, when results wait for their upload.
    bool GetResultsPending(QString& aResultsPendingInfo) const;
    void SendStatusChanged() const;

    /// An empty account with an e-mail address logs in to the personal account.
    void DoLogin(QString aAccountName, QString aUsername, QString aPassword, tPostSyncEvent aPostEvent);
    void DoGoOnline(tPostSyncEvent aPostEvent);
    void DoRefreshUser(tPostSyncEvent aPostEvent);
    /// False while another operation runs.
    bool DoLogoff();
    void DoForgotPassword() const;
    void DoMoreInfo() const;
    void DoCloudDashboard() const;
    QString GetMoreInfoText() const;

    /// The account name of the personal subscription.
    static QString PersonalAccount();

private:
    void Start(tLoginUserSyncType aType, tPostSyncEvent aPostEvent, const QString& aCaller);
    void DoCompleted(bool aSuccess);

    bool fIsProcessing = false;
    tNotifyEvent fStatusChangeEvent;
};

/// The cloud login panel, which the home screen shows in an area of its own: the login form, or who is logged in
/// with the buttons to go online, refresh and log out.
class tLoginFrame : public QWidget {
public:
    /// Makes the panel on first use and shows it in the area.
    static tLoginFrame* CreateShow(QWidget* aParentControl, tShowWindowAction aShowWindowAction,
                                   tNotifyEvent aStatusChangeEvent);
    static tLoginFrame* Instance();

    tLoginFrame(QWidget* aOwner, tNotifyEvent aStatusChangeEvent);
    ~tLoginFrame() override;

    tVMCloudLogin& Model() { return fVMCloudLogin; }
    QLineEdit& EditAccount() const { return *fEditCloudAccount; }
    QLineEdit& EditUsername() const { return *fEditCloudUsername; }
    QLineEdit& EditPassword() const { return *fEditCloudPassword; }
    QWidget& LayoutLogin() const { return *fLayoutLogin; }
    QWidget& LayoutLogoff() const { return *fLayoutLogoff; }
    QPushButton& ButtonGoOnline() const { return *fButtonGoOnline; }
    QPushButton& ButtonRefreshUser() const { return *fButtonRefreshUser; }
    QLabel& LabelSyncStatus() const { return *fLabelSyncStatus; }
    QLabel& LabelLoggedInAs() const { return *fLabelLoggedInAs; }

    void Button_LoginClick();
    /// Logs the offline user in to the service again; the panel closes when that worked.
    void Button_GoOnlineClick();
    /// Fetches the online user anew and shows what still waits for upload.
    void Button_RefreshUserClick();
    void Button_LogoffClick();
    void HidePanel();
    void UpdateSyncStatus();

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void ShowIn(QWidget& aHost);
    void DoLoadLanguage();
    void LayoutPanels();

    tVMCloudLogin fVMCloudLogin;
    tShowWindowAction fShowWindowAction;
    QWidget* fLayoutLogin = nullptr;
    QWidget* fLayoutLogoff = nullptr;
    QLabel* fLabelTitleLogin = nullptr;
    QLabel* fLabelTitleLogoff = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonBack = nullptr;
    QLabel* fLabelCloudAccount = nullptr;
    QLineEdit* fEditCloudAccount = nullptr;
    QLabel* fLabelCloudUser = nullptr;
    QLineEdit* fEditCloudUsername = nullptr;
    QLineEdit* fEditCloudPassword = nullptr;
    QPushButton* fButtonLogin = nullptr;
    QPushButton* fButtonForgotPsw = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonMoreInfo = nullptr;
    QLabel* fLabelSyncStatus = nullptr;
    QLabel* fLabelLoggedInAs = nullptr;
    QPushButton* fButtonGoOnline = nullptr;
    QPushButton* fButtonLogoff = nullptr;
    QPushButton* fButtonRefreshUser = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonCloudDashboard = nullptr;
};

} // namespace velkora
