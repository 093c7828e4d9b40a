/*
 * Lets the user log in to the cloud, go online, refresh and log off, from a panel shown inside a
 * host widget. tLoginFrame holds two pages, one for logging in and one for a user who is logged
 * in, and passes the clicks to its tVMCloudLogin. That object starts a synchronisation through
 * gCloudSync and gets the outcome back in callbacks: the frame's own, which closes or updates the
 * panel, and DoCompleted, which reports the new status. fIsProcessing is set during an operation,
 * and a second one is turned away meanwhile. Logging off runs directly and returns its result.
 */
#include "screens/cloud/CloudLogin.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "foundation/platform/Desktop.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "users/people/LocalUsers.h"
#include "users/settings/ClientSettings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace velkora {

namespace {

// Height of the title bar and of the footer on both pages; the vertical positions in LayoutPanels
// start from it.
constexpr int cBarHeight = 52;

tLoginFrame* gLoginFrame = nullptr;

// Gives uaNone when there is no login user, so that callers can compare the state without testing
// for null.
tUserAuthentication Authentication()
{
    const tLoginUser* lUser = LoginUser();
    return lUser ? lUser->UserAuthentication : tUserAuthentication::uaNone;
}

} // namespace

tVMCloudLogin::tVMCloudLogin(tNotifyEvent aStatusChangeEvent)
    : fStatusChangeEvent(std::move(aStatusChangeEvent))
{
}

// Name of the account used for personal users, in lower case. GetLoginStatusStr compares it with
// case taken into account, so the user's account name has to be in lower case to match.
QString tVMCloudLogin::PersonalAccount()
{
    const QString lPersonal = gProductSettings.PersonalAccount();
    return lPersonal.isEmpty() ? QString("velkora") : lPersonal.toLower();
}

// Offline counts as logged in too: the user then gets the page with the button for going online.
bool tVMCloudLogin::IsLoggedIn() const
{
    const tUserAuthentication lAuthentication = Authentication();
    return lAuthentication == tUserAuthentication::uaCloudOnline
           || lAuthentication == tUserAuthentication::uaCloudOffline;
}

// Builds the text of the logged-in page: user name, account and, when offline, a last line in
// capitals. Empty without a login user.
QString tVMCloudLogin::GetLoginStatusStr() const
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return {};
    QString lText = Text(text::CloudLoggedIn) + "\n\n" + gProgStr.StrNoColon(text::CloudUsername) + gProgStr.GetColon(2)
                    + lUser->CloudUsername() + '\n';
    // The account is named just when it is another than the personal one; an empty account name
    // counts as personal.
    if (lUser->CloudAccountname() != PersonalAccount() && !lUser->CloudAccountname().isEmpty())
        lText += gProgStr.StrNoColon(text::CloudAccount) + gProgStr.GetColon(2) + lUser->CloudAccountname();
    else
        lText += Text(text::CloudPersonalAccount);
    if (lUser->UserAuthentication == tUserAuthentication::uaCloudOffline)
        lText += "\n\n" + Text(text::CloudOffline).toUpper();
    return lText;
}

// Returns whether results still wait for upload and fills in the text for both cases. Without
// gCloudSync the count is 0, which gives the text for uploaded results.
bool tVMCloudLogin::GetResultsPending(QString& aResultsPendingInfo) const
{
    const int lPending = gCloudSync ? gCloudSync->CountResultsToUpload() : 0;
    aResultsPendingInfo = lPending > 0 ? CountedText(lPending, text::OneResultPending, text::ResultsPending)
                                       : Text(text::ResultsUploaded);
    return lPending > 0;
}

void tVMCloudLogin::SendStatusChanged() const
{
    if (fStatusChangeEvent)
        fStatusChangeEvent();
}

// Ends an operation begun by DoLogin or Start. The status event goes out while fIsProcessing is
// still set, so a handler cannot start a new operation from within it. The flag is cleared after a
// failure too, or the user could not try again.
void tVMCloudLogin::DoCompleted(bool aSuccess)
{
    if (aSuccess)
        SendStatusChanged();
    fIsProcessing = false;
}

// Starts a login with the typed credentials and returns; the outcome arrives through aPostEvent.
// When the call is turned away by one of the tests at the top, aPostEvent is not called. The
// strings are taken by value because GetCredentials changes them.
void tVMCloudLogin::DoLogin(QString aAccountName, QString aUsername, QString aPassword, tPostSyncEvent aPostEvent)
{
    if (gLocalUsers && gLocalUsers->CloudMode()) {
        Fail("_WARNINTERNAL_tVMCloudLogin.DoLogin: Already logged in on Cloud");
        return;
    }
    if (fIsProcessing || !gCloudSync)
        return;
    // Set before the synchronisation starts, so that a completion arriving during the call is not
    // overwritten afterwards.
    fIsProcessing = true;
    // Trims all three, and takes an e-mail address without an account to the personal account.
    tLoginUserSyncData::GetCredentials(aAccountName, aUsername, aPassword);
    // The second callback holds this, so the object must live until the synchronisation has ended.
    // Leaving it out would keep fIsProcessing set and block later operations.
    auto lData = tLoginUserSyncData::CreateManualLogin(aAccountName, aUsername, aPassword,
                                                       {std::move(aPostEvent), [this](bool aOk) { DoCompleted(aOk); }});
    gCloudSync->SyncLoginUser(std::move(lData), true, true, "tVMCloudLogin.DoLogin");
}

// Shared part of DoGoOnline and DoRefreshUser. It does not test fIsProcessing or gCloudSync
// itself; a caller must have done so.
void tVMCloudLogin::Start(tLoginUserSyncType aType, tPostSyncEvent aPostEvent, const QString& aCaller)
{
    fIsProcessing = true;
    auto lData = std::make_unique<tLoginUserSyncData>(
        aType, std::vector<tPostSyncEvent>{std::move(aPostEvent), [this](bool aOk) { DoCompleted(aOk); }});
    gCloudSync->SyncLoginUser(std::move(lData), true, true, aCaller);
}

// Ignored, without a call to aPostEvent, while another operation runs or when there is no
// gCloudSync.
void tVMCloudLogin::DoGoOnline(tPostSyncEvent aPostEvent)
{
    if (fIsProcessing || !gCloudSync)
        return;
    Check(Authentication() == tUserAuthentication::uaCloudOffline,
          "_WARNINTERNAL_tVMCloudLogin.DoGoOnline: Not offline");
    Start(tLoginUserSyncType::lstGoOnline, std::move(aPostEvent), "tVMCloudLogin.DoGoOnline");
}

void tVMCloudLogin::DoRefreshUser(tPostSyncEvent aPostEvent)
{
    if (fIsProcessing || !gCloudSync)
        return;
    Check(Authentication() == tUserAuthentication::uaCloudOnline,
          "_WARNINTERNAL_tVMCloudLogin.DoRefreshUser: Not online");
    Start(tLoginUserSyncType::lstRefresh, std::move(aPostEvent), "tVMCloudLogin.DoRefreshUser");
}

// Logs off and falls back to the automatic local login. Returns false just when another operation
// is running; the caller then keeps its panel open.
bool tVMCloudLogin::DoLogoff()
{
    if (fIsProcessing)
        return false;
    fIsProcessing = true;
    // Resets fIsProcessing when the function is left, also by an exception. That happens after
    // SendStatusChanged, so the flag is still set while the status handler runs.
    struct tClear {
        bool& Flag;
        ~tClear() { Flag = false; }
    } lClear{fIsProcessing};
    // Saves the account and user name again with an empty password: the next login page is filled
    // in except for the password.
    if (gClientSettings)
        gClientSettings->SetSaveCloudDefaults(gClientSettings->CloudDefaultAccount(),
                                              gClientSettings->CloudDefaultUsername(), {});
    if (gVelKernel) {
        // Pending results are uploaded on the way out.
        gVelKernel->DoPerformLogout(true);
        // The local login has to come before AfterLogin and the refresh of the home screen, which
        // then work with the new user.
        if (gLocalUsers)
            gLocalUsers->PerformLocalAutoLogin();
        gVelKernel->AfterLogin();
        if (iHomeScreen* lHome = gVelKernel->HomeScreen())
            lHome->RefreshContents(true, false);
    } else if (gLocalUsers) {
        // Without a kernel there is no logout to perform; the login user is removed directly
        // before the local login.
        gLocalUsers->SetLoginUser(nullptr);
        gLocalUsers->PerformLocalAutoLogin();
    }
    SendStatusChanged();
    return true;
}

void tVMCloudLogin::DoForgotPassword() const
{
    OSOpenURL(gContactInfo.GetURL(uidCloudForgotPsw));
}

void tVMCloudLogin::DoMoreInfo() const
{
    OSOpenURL(gContactInfo.GetURL(uidCloudInfo));
}

void tVMCloudLogin::DoCloudDashboard() const
{
    OSOpenURL(gContactInfo.GetURL(uidCloudDashboard));
}

QString tVMCloudLogin::GetMoreInfoText() const
{
    return Text(text::HelpCloudLogin);
}

// Shows the one login frame in the given control, or returns null without a control. The status
// event is handed over when the frame is created, and later calls do not replace it; the window
// action is replaced on each call.
tLoginFrame* tLoginFrame::CreateShow(QWidget* aParentControl, tShowWindowAction aShowWindowAction,
                                     tNotifyEvent aStatusChangeEvent)
{
    if (!aParentControl)
        return nullptr;
    if (!gLoginFrame)
        gLoginFrame = new tLoginFrame(tMainForm::Instance(), std::move(aStatusChangeEvent));
    gLoginFrame->fShowWindowAction = std::move(aShowWindowAction);
    if (gLoginFrame->fShowWindowAction)
        gLoginFrame->fShowWindowAction(tWindowShowing::wsCloudLogin, true, tWindowShowingAction::wsaNone, {});
    gLoginFrame->ShowIn(*aParentControl);
    return gLoginFrame;
}

tLoginFrame* tLoginFrame::Instance()
{
    return gLoginFrame;
}

// Builds both pages once, hidden. The frame itself stays hidden as well and serves as the owner of
// the page that is not on show.
tLoginFrame::tLoginFrame(QWidget* aOwner, tNotifyEvent aStatusChangeEvent)
    : QWidget(aOwner)
    , fVMCloudLogin(std::move(aStatusChangeEvent))
{
    setObjectName("tLoginFrame");
    hide();
    // Makes a page with a title bar, a title and a footer. The object names matter: the bars are
    // found again by name below and in LayoutPanels, so a name must be changed in those places
    // together.
    const auto lMakeLayout = [this](const char* aName, const char* aTitleBar, const char* aTitle, const char* aFooter,
                                    QLabel*& aTitleLabel) {
        auto* lLayout = new QWidget(this);
        lLayout->setObjectName(aName);
        SetBackgroundColor(*lLayout, color::cPanel);
        auto* lBar = new QWidget(lLayout);
        lBar->setObjectName(aTitleBar);
        SetBackgroundColor(*lBar, color::cPanelDark);
        aTitleLabel = CreateLabel(lBar, {}, TitleFont(22));
        aTitleLabel->setObjectName(aTitle);
        aTitleLabel->setAlignment(Qt::AlignCenter);
        auto* lFooter = new QWidget(lLayout);
        lFooter->setObjectName(aFooter);
        SetBackgroundColor(*lFooter, color::cPanelDark);
        // Lets eventFilter see the page's resize, and the keys when the page itself has the focus.
        lLayout->installEventFilter(this);
        return lLayout;
    };
    const auto lMakeButton = [](QWidget* aParent, const char* aName, tWidgetStyle aStyle) {
        auto* lPush = new QPushButton(aParent);
        lPush->setObjectName(aName);
        SetStyleLookup(*lPush, aStyle);
        return lPush;
    };
    // The filter on the fields gives them the Enter and Escape keys and the selection of their
    // text on focus.
    const auto lEdit = [this](QWidget* aParent, const char* aName) {
        auto* lLine = new QLineEdit(aParent);
        lLine->setObjectName(aName);
        lLine->installEventFilter(this);
        return lLine;
    };

    fLayoutLogin = lMakeLayout("Layout_Login", "Rectangle_Title_Login", "Label_Title_Login", "Rectangle_Footer_Login",
                               fLabelTitleLogin);
    fSkinButtonBack =
        CreateSymbolButton(fLayoutLogin->findChild<QWidget*>("Rectangle_Title_Login"), "SkinButton_Back",
                           tSkinID::SkinBtnHost_Transparent, tVectorSymbolID::vsCircleArrowBack, {44, 44});
    fSkinButtonBack->OnClick = [this] { HidePanel(); };
    fLabelCloudAccount = CreateLabel(fLayoutLogin, {}, {14}, color::cSecondText);
    fLabelCloudAccount->setObjectName("Label_CloudAccount");
    fEditCloudAccount = lEdit(fLayoutLogin, "Edit_CloudAccount");
    fLabelCloudUser = CreateLabel(fLayoutLogin, {}, {14}, color::cSecondText);
    fLabelCloudUser->setObjectName("Label_CloudUser");
    fEditCloudUsername = lEdit(fLayoutLogin, "Edit_CloudUsername");
    fEditCloudPassword = lEdit(fLayoutLogin, "Edit_CloudPassword");
    fEditCloudPassword->setEchoMode(QLineEdit::Password);
    fButtonLogin = lMakeButton(fLayoutLogin, "Button_Login", tWidgetStyle::ButtonCloudStyle);
    connect(fButtonLogin, &QPushButton::clicked, this, [this] { Button_LoginClick(); });
    fButtonForgotPsw = lMakeButton(fLayoutLogin, "Button_ForgotPsw", tWidgetStyle::ButtonTransStyle);
    connect(fButtonForgotPsw, &QPushButton::clicked, this, [this] { fVMCloudLogin.DoForgotPassword(); });
    fSkinButtonMoreInfo =
        CreateSymbolButton(fLayoutLogin->findChild<QWidget*>("Rectangle_Footer_Login"), "SkinButton_MoreInfo",
                           tSkinID::SkinBtnHost_Transparent, tVectorSymbolID::vsCircleInfo, {44, 44});
    fSkinButtonMoreInfo->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fSkinButtonMoreInfo->SetVectorSymbolOffset(14, 0);
    fSkinButtonMoreInfo->OnClick = [this] { fVMCloudLogin.DoMoreInfo(); };

    fLayoutLogoff = lMakeLayout("Layout_Logoff", "Rectangle_Title_Logoff", "Label_Title_Logoff",
                                "Rectangle_Footer_Logoff", fLabelTitleLogoff);
    fLabelSyncStatus = CreateLabel(fLayoutLogoff, {}, {14}, color::cCorrect);
    fLabelSyncStatus->setObjectName("Label_SyncStatus");
    fLabelSyncStatus->setAlignment(Qt::AlignCenter);
    fLabelLoggedInAs = CreateLabel(fLayoutLogoff, {}, {15}, color::cText);
    fLabelLoggedInAs->setObjectName("Label_LoggedInAs");
    fLabelLoggedInAs->setAlignment(Qt::AlignCenter);
    fLabelLoggedInAs->setWordWrap(true);
    fButtonGoOnline = lMakeButton(fLayoutLogoff, "Button_GoOnline", tWidgetStyle::ButtonCloudStyle);
    connect(fButtonGoOnline, &QPushButton::clicked, this, [this] { Button_GoOnlineClick(); });
    fButtonLogoff = lMakeButton(fLayoutLogoff, "Button_Logoff", tWidgetStyle::ButtonBlueStyle);
    connect(fButtonLogoff, &QPushButton::clicked, this, [this] { Button_LogoffClick(); });
    fButtonRefreshUser = lMakeButton(fLayoutLogoff, "Button_RefreshUser", tWidgetStyle::ButtonBlueStyle);
    connect(fButtonRefreshUser, &QPushButton::clicked, this, [this] { Button_RefreshUserClick(); });
    fSkinButtonCloudDashboard =
        CreateSymbolButton(fLayoutLogoff->findChild<QWidget*>("Rectangle_Footer_Logoff"), "SkinButton_CloudDashboard",
                           tSkinID::SkinBtnHost_Transparent, tVectorSymbolID::vsUser, {44, 44});
    fSkinButtonCloudDashboard->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fSkinButtonCloudDashboard->SetVectorSymbolOffset(14, 0);
    fSkinButtonCloudDashboard->OnClick = [this] { fVMCloudLogin.DoCloudDashboard(); };
    fLayoutLogin->hide();
    fLayoutLogoff->hide();

    // The frame is kept between showings, so its texts are set again when the program texts are
    // loaded.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tLoginFrame.Create: DoLoadLanguage");
}

// Clears the pointer so that the next CreateShow builds a new frame, but leaves it alone if it
// refers to another instance.
tLoginFrame::~tLoginFrame()
{
    if (gLoginFrame == this)
        gLoginFrame = nullptr;
}

void tLoginFrame::DoLoadLanguage()
{
    fLabelTitleLogin->setText(Text(text::CloudTitle));
    fLabelTitleLogoff->setText(Text(text::CloudTitle));
    fLabelCloudAccount->setText(gProgStr.StrNoColon(text::CloudAccount));
    fEditCloudAccount->setPlaceholderText(Text(text::CloudAccountPrompt));
    fLabelCloudUser->setText(Text(text::CloudUser));
    fEditCloudUsername->setPlaceholderText(gProgStr.StrNoColon(text::CloudUsername));
    fEditCloudPassword->setPlaceholderText(gProgStr.StrNoColon(text::CloudPassword));
    fButtonLogin->setText(Text(text::CloudLogIn));
    fButtonForgotPsw->setText(Text(text::ForgotPassword));
    fSkinButtonMoreInfo->SetText(' ' + Text(text::MoreInfo));
    fButtonGoOnline->setText(Text(text::CloudGoOnline));
    fButtonLogoff->setText(Text(text::CloudLogOff));
    fButtonRefreshUser->setText(Text(text::Refresh));
    fSkinButtonCloudDashboard->SetText(' ' + Text(text::CloudDashboard));
}

// Chooses the page by the login state, fills it, moves it into the host and sets the focus. On the
// login page the focus goes to the user name if that is empty, and otherwise to the password.
void tLoginFrame::ShowIn(QWidget& aHost)
{
    DoLoadLanguage();
    const bool lLoggedIn = fVMCloudLogin.IsLoggedIn();
    QWidget* lShown = lLoggedIn ? fLayoutLogoff : fLayoutLogin;
    QWidget* lParked = lLoggedIn ? fLayoutLogin : fLayoutLogoff;
    if (lLoggedIn) {
        fLabelLoggedInAs->setText(fVMCloudLogin.GetLoginStatusStr());
        UpdateSyncStatus();
        const tLoginUser* lUser = LoginUser();
        // The dashboard is offered to personal subscribers only.
        fSkinButtonCloudDashboard->setVisible(lUser && lUser->IsPersonalSubscriber());
    } else if (gClientSettings) {
        // The saved values replace what was typed in an earlier showing. After a log-off the saved
        // password is empty.
        fEditCloudAccount->setText(gClientSettings->CloudDefaultAccount());
        fEditCloudUsername->setText(gClientSettings->CloudDefaultUsername());
        fEditCloudPassword->setText(gClientSettings->CloudDefaultPassword());
    }
    // The other page goes back to the frame, because it may still be in the host from an earlier
    // showing with another login state.
    lParked->hide();
    lParked->setParent(this);
    lShown->setParent(&aHost);
    lShown->setGeometry(aHost.rect());
    lShown->show();
    // At most one of these two buttons shows. Both must be set before LayoutPanels, which gives
    // hidden buttons no place, and after the page is shown, as isVisible is false under a hidden
    // parent.
    fButtonGoOnline->setVisible(Authentication() == tUserAuthentication::uaCloudOffline);
    fButtonRefreshUser->setVisible(Authentication() == tUserAuthentication::uaCloudOnline);
    LayoutPanels();
    // The logged-in page has no field; it takes the keyboard itself, so that Escape closes it and Tab reaches its
    // buttons rather than the screen beneath.
    if (lLoggedIn)
        fLayoutLogoff->setFocus();
    else
        (fEditCloudUsername->text().isEmpty() ? fEditCloudUsername : fEditCloudPassword)->setFocus();
}

// Shows the text for pending or uploaded results, in the colour for wrong when something is
// pending and in that for correct otherwise.
void tLoginFrame::UpdateSyncStatus()
{
    QString lText;
    const bool lPending = fVMCloudLogin.GetResultsPending(lText);
    fLabelSyncStatus->setText(lText);
    SetTextColor(*fLabelSyncStatus, lPending ? color::cWrong : color::cCorrect);
}

// Closes the panel once the login has succeeded. After a failure it stays open with the fields as
// typed, ready for another try.
void tLoginFrame::Button_LoginClick()
{
    fVMCloudLogin.DoLogin(fEditCloudAccount->text(), fEditCloudUsername->text(), fEditCloudPassword->text(),
                          [this](bool aOk) {
                              if (aOk)
                                  HidePanel();
                          });
}

void tLoginFrame::Button_GoOnlineClick()
{
    fVMCloudLogin.DoGoOnline([this](bool aOk) {
        if (aOk)
            HidePanel();
    });
}

// Unlike going online, a refresh leaves the panel open and brings just the line about pending
// results up to date.
void tLoginFrame::Button_RefreshUserClick()
{
    fVMCloudLogin.DoRefreshUser([this](bool aOk) {
        if (aOk)
            UpdateSyncStatus();
    });
}

// DoLogoff gives its answer at once, so no callback is needed here.
void tLoginFrame::Button_LogoffClick()
{
    if (fVMCloudLogin.DoLogoff())
        HidePanel();
}

// Tells the owner of the window action that the panel is to close. The page is not hidden here;
// that is left to the action.
void tLoginFrame::HidePanel()
{
    if (!Check(fShowWindowAction, "_WARNINTERNAL_tLoginFrame.ShowWindowAction: ShowWindowAction not assigned"))
        return;
    fShowWindowAction(tWindowShowing::wsCloudLogin, false, tWindowShowingAction::wsaNone, {});
}

// Places the controls of both pages. ShowIn calls it, and so does eventFilter when a page changes
// size.
void tLoginFrame::LayoutPanels()
{
    for (QWidget* lLayout : {fLayoutLogin, fLayoutLogoff}) {
        const int lW = lLayout->width();
        const int lH = lLayout->height();
        if (auto* lBar = lLayout->findChild<QWidget*>(lLayout == fLayoutLogin ? "Rectangle_Title_Login"
                                                                              : "Rectangle_Title_Logoff")) {
            lBar->setGeometry(0, 0, lW, cBarHeight);
            // The margin of 48 on both sides keeps the title centred and clear of the back button,
            // which ends at 4 + 44 = 48.
            lBar->findChild<QLabel*>()->setGeometry(48, 0, lW - 96, cBarHeight);
        }
        if (auto* lFooter = lLayout->findChild<QWidget*>(lLayout == fLayoutLogin ? "Rectangle_Footer_Login"
                                                                                 : "Rectangle_Footer_Logoff"))
            lFooter->setGeometry(0, lH - cBarHeight, lW, cBarHeight);
    }
    fSkinButtonBack->move(4, 4);
    const int lW = fLayoutLogin->width();
    const int lInner = lW - 64;
    // Runs down the page from under the title bar: the account label is at 52 + 20 = 72 and its
    // field at 94, the user label at 144, the user name at 166 and the password at 210. The login
    // button follows at 264 and the button for a forgotten password at 316.
    int lY = cBarHeight + 20;
    fLabelCloudAccount->setGeometry(32, lY, lInner, 20);
    fEditCloudAccount->setGeometry(32, lY + 22, lInner, 36);
    lY += 72;
    fLabelCloudUser->setGeometry(32, lY, lInner, 20);
    fEditCloudUsername->setGeometry(32, lY + 22, lInner, 36);
    fEditCloudPassword->setGeometry(32, lY + 66, lInner, 36);
    lY += 120;
    fButtonLogin->setGeometry(32, lY, lInner, 44);
    fButtonForgotPsw->setGeometry(32, lY + 52, lInner, 32);
    // Coordinates within the footer, which is the button's parent; 4 pixels stay free above and
    // below.
    fSkinButtonMoreInfo->setGeometry(16, 4, lW - 32, cBarHeight - 8);

    const int lW2 = fLayoutLogoff->width();
    const int lInner2 = lW2 - 64;
    fLabelLoggedInAs->setGeometry(32, cBarHeight + 16, lInner2, 150);
    fLabelSyncStatus->setGeometry(32, cBarHeight + 172, lInner2, 24);
    // Visible buttons follow each other in steps of 52, hidden ones leave no gap. Offline, the
    // button for going online is at 52 + 208 = 260 and the one for logging off at 312.
    int lY2 = cBarHeight + 208;
    for (QPushButton* lButton : {fButtonGoOnline, fButtonRefreshUser, fButtonLogoff})
        if (lButton->isVisible()) {
            lButton->setGeometry(32, lY2, lInner2, 44);
            lY2 += 52;
        }
    fSkinButtonCloudDashboard->setGeometry(16, 4, lW2 - 32, cBarHeight - 8);
}

// Handles page resizes, the selection of a field's text on focus, and the Escape and Enter keys. A
// return of true ends the handling of a key; the other events go on to their widget.
bool tLoginFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if ((aObject == fLayoutLogin || aObject == fLayoutLogoff) && aEvent->type() == QEvent::Resize)
        LayoutPanels();
    // The selection waits until the event loop runs again, since a mouse press that gives the
    // focus would set the text cursor afterwards and undo it. The field is the receiver, so
    // nothing is called if it has been deleted by then.
    if (aEvent->type() == QEvent::FocusIn)
        if (auto* lEdit = qobject_cast<QLineEdit*>(aObject))
            QTimer::singleShot(0, lEdit, &QLineEdit::selectAll);
    if (aEvent->type() == QEvent::KeyPress) {
        const int lKey = static_cast<QKeyEvent*>(aEvent)->key();
        // Escape leaves the panel as its back button does, from its fields and from what else has the keyboard there.
        if (lKey == Qt::Key_Escape && static_cast<QKeyEvent*>(aEvent)->modifiers() == Qt::NoModifier
            && (aObject == fLayoutLogin || aObject == fLayoutLogoff || qobject_cast<QLineEdit*>(aObject))) {
            HidePanel();
            return true;
        }
        // Enter leads through the login fields: from account to user name, from there to the
        // password, and from the password to the login itself. On other objects the key keeps its
        // usual effect.
        if (lKey == Qt::Key_Return || lKey == Qt::Key_Enter) {
            if (aObject == fEditCloudAccount)
                fEditCloudUsername->setFocus();
            else if (aObject == fEditCloudUsername)
                fEditCloudPassword->setFocus();
            else if (aObject == fEditCloudPassword)
                Button_LoginClick();
            else
                return QWidget::eventFilter(aObject, aEvent);
            return true;
        }
    }
    return QWidget::eventFilter(aObject, aEvent);
}

} // namespace velkora
