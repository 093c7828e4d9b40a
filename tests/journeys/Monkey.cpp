#include "journeys/Monkey.h"

#include "cloud/http/AsyncHTTP.h"
#include "foundation/core/Random.h"
#include "foundation/log/Reports.h"
#include "foundation/time/Clock.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace velkora::test {

namespace {

/// More events than this between two of the monkey's own means that the loop no longer comes back to it.
constexpr int cMostEventsBetweenSteps = 500'000;
/// After the last event, the open dialogs must be closed within this many steps.
constexpr int cMostStepsToClose = 2'000;
constexpr int cRecentKept = 40;

/// Actions that would end the program rather than try it.
const QStringList cForbiddenActions = {"MenuItem_Exit"};

struct tKeyChoice {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

const std::array cKeys = {
    tKeyChoice{Qt::Key_Tab, Qt::NoModifier},
    tKeyChoice{Qt::Key_Backtab, Qt::ShiftModifier},
    tKeyChoice{Qt::Key_Left, Qt::NoModifier},
    tKeyChoice{Qt::Key_Right, Qt::NoModifier},
    tKeyChoice{Qt::Key_Up, Qt::NoModifier},
    tKeyChoice{Qt::Key_Down, Qt::NoModifier},
    tKeyChoice{Qt::Key_Return, Qt::NoModifier},
    tKeyChoice{Qt::Key_Enter, Qt::KeypadModifier},
    tKeyChoice{Qt::Key_Escape, Qt::NoModifier},
    tKeyChoice{Qt::Key_Space, Qt::NoModifier},
    tKeyChoice{Qt::Key_Backspace, Qt::NoModifier},
    tKeyChoice{Qt::Key_Delete, Qt::NoModifier},
    tKeyChoice{Qt::Key_Home, Qt::NoModifier},
    tKeyChoice{Qt::Key_End, Qt::NoModifier},
    tKeyChoice{Qt::Key_PageUp, Qt::NoModifier},
    tKeyChoice{Qt::Key_PageDown, Qt::NoModifier},
    tKeyChoice{Qt::Key_F1, Qt::NoModifier},
    tKeyChoice{Qt::Key_F2, Qt::NoModifier},
    tKeyChoice{Qt::Key_F3, Qt::NoModifier},
    tKeyChoice{Qt::Key_F4, Qt::NoModifier},
    tKeyChoice{Qt::Key_F5, Qt::NoModifier},
    tKeyChoice{Qt::Key_F6, Qt::NoModifier},
    tKeyChoice{Qt::Key_F7, Qt::NoModifier},
    tKeyChoice{Qt::Key_F8, Qt::NoModifier},
    tKeyChoice{Qt::Key_F9, Qt::NoModifier},
    tKeyChoice{Qt::Key_F10, Qt::NoModifier},
    tKeyChoice{Qt::Key_F11, Qt::NoModifier},
    tKeyChoice{Qt::Key_F12, Qt::NoModifier},
    tKeyChoice{Qt::Key_Z, Qt::ControlModifier},
    tKeyChoice{Qt::Key_Y, Qt::ControlModifier},
    tKeyChoice{Qt::Key_C, Qt::ControlModifier},
    tKeyChoice{Qt::Key_V, Qt::ControlModifier},
    tKeyChoice{Qt::Key_X, Qt::ControlModifier},
    tKeyChoice{Qt::Key_A, Qt::ControlModifier},
    tKeyChoice{Qt::Key_S, Qt::ControlModifier},
    tKeyChoice{Qt::Key_N, Qt::ControlModifier},
    tKeyChoice{Qt::Key_O, Qt::ControlModifier},
    tKeyChoice{Qt::Key_P, Qt::ControlModifier},
    tKeyChoice{Qt::Key_Plus, Qt::ControlModifier},
    tKeyChoice{Qt::Key_Minus, Qt::ControlModifier},
    tKeyChoice{Qt::Key_F, Qt::AltModifier},
    tKeyChoice{Qt::Key_E, Qt::AltModifier},
    tKeyChoice{Qt::Key_C, Qt::AltModifier},
    tKeyChoice{Qt::Key_H, Qt::AltModifier},
    tKeyChoice{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    tKeyChoice{Qt::Key_Up, Qt::ShiftModifier},
    tKeyChoice{Qt::Key_Down, Qt::ControlModifier},
    tKeyChoice{Qt::Key_A, Qt::NoModifier},
    tKeyChoice{Qt::Key_C, Qt::NoModifier},
    tKeyChoice{Qt::Key_G, Qt::NoModifier},
    tKeyChoice{Qt::Key_1, Qt::NoModifier},
    tKeyChoice{Qt::Key_5, Qt::NoModifier},
    tKeyChoice{Qt::Key_NumberSign, Qt::ShiftModifier},
};

const QStringList cPieces = {"a", "Z", "7",  " ", "-",  "'", "\"", ";",  "<b>", "&", "%1", "é",
                             "ü", "ß", "音", "😀", "\t", "/", "..", "\\", "C#4", "0", "-1", "99999999999"};

int Below(std::mt19937& aRandom, int aLimit)
{
    return std::uniform_int_distribution<int>(0, aLimit - 1)(aRandom);
}

QString RandomText(std::mt19937& aRandom)
{
    QString lText;
    const int lLength = Below(aRandom, 8) == 0 ? 120 + Below(aRandom, 200) : Below(aRandom, 12);
    for (int lPiece = 0; lPiece < lLength; ++lPiece)
        lText += cPieces[Below(aRandom, int(cPieces.size()))];
    return lText;
}

bool IsForbidden(const QAction* aAction)
{
    return aAction && cForbiddenActions.contains(aAction->objectName());
}

bool CanTake(const QWidget* aWidget)
{
    return aWidget && aWidget->isVisible() && aWidget->isEnabled() && !aWidget->visibleRegion().isEmpty();
}

/// Answers the program's questions and file dialogs at random, with files only inside the home folder.
class tRandomUser : public tScriptedUser {
public:
    explicit tRandomUser(std::mt19937& aRandom)
        : fRandom(aRandom)
    {
    }

    void ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose) override
    {
        Answers = {std::array{mrOk, mrCancel, mrYes, mrNo}[Below(4)]};
        tScriptedUser::ShowDialog(aRequest, std::move(aOnClose));
    }

    void AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose) override
    {
        TypedTexts.clear();
        if (Below(3) > 0)
            TypedTexts.push_back(Below(2) ? RandomText() : aRequest.Default + RandomText());
        tScriptedUser::AskForText(aRequest, std::move(aOnClose));
    }

    QStringList ChooseFiles(const tFileRequest& aRequest) override
    {
        FileRequests.push_back(aRequest);
        if (Below(2) == 0)
            return {};
        const QString lHome = QDir::homePath();
        if (aRequest.Mode == tFileDialogMode::fdmSave) {
            const QString lExtension = aRequest.DefaultExtension.isEmpty() ? "" : "." + aRequest.DefaultExtension;
            QDir(lHome).mkpath("chosen");
            return {QString("%1/chosen/file-%2%3").arg(lHome).arg(Below(5)).arg(lExtension)};
        }
        // A file dialog offers only files that exist, and of those only the kinds that its filters name.
        QStringList lPatterns;
        static const QRegularExpression cPatternsOfFilter(R"(\(([^)]*)\))");
        for (const QString& lFilter : aRequest.NameFilters)
            if (const QRegularExpressionMatch lMatch = cPatternsOfFilter.match(lFilter); lMatch.hasMatch())
                lPatterns += lMatch.captured(1).split(' ', Qt::SkipEmptyParts);
        QStringList lFiles;
        QDirIterator lFound(lHome, lPatterns, QDir::Files, QDirIterator::Subdirectories);
        while (lFound.hasNext())
            lFiles.append(lFound.next());
        if (lFiles.isEmpty())
            return {};
        return {lFiles[Below(int(lFiles.size()))]};
    }

private:
    int Below(int aLimit) { return test::Below(fRandom, aLimit); }
    QString RandomText() { return test::RandomText(fRandom); }

    std::mt19937& fRandom;
};

} // namespace

/// Counts every event that the application delivers, to tell a loop that never returns to the monkey.
class tMonkey::tWatchdog : public QObject {
public:
    explicit tWatchdog(tMonkey& aMonkey)
        : fMonkey(aMonkey)
    {
        qApp->installEventFilter(this);
    }
    ~tWatchdog() override { qApp->removeEventFilter(this); }

    void Reset() { fEvents = 0; }

    bool eventFilter(QObject*, QEvent*) override
    {
        // A loop of the program's own has begun inside a step: it is driven from inside.
        if (fMonkey.fBusyLevel >= 0 && !fMonkey.fPending && QThread::currentThread()->loopLevel() > fMonkey.fBusyLevel)
            fMonkey.PostStep();
        if (++fEvents == cMostEventsBetweenSteps) {
            // The loop cannot be left from here: report and end, as a crash would.
            std::fprintf(stderr, "Monkey: hang, %d events without a step\n%s\n", fEvents,
                         qPrintable(fMonkey.fRecent.join('\n')));
            std::abort();
        }
        return false;
    }

private:
    tMonkey& fMonkey;
    int fEvents = 0;
};

/// Moves Qt's animations on the program's clock rather than the wall clock, so that a seed gives the same screens
/// however fast the machine is.
class tMonkey::tAnimationClock : public QAnimationDriver {
public:
    tAnimationClock() { install(); }
    ~tAnimationClock() override { uninstall(); }

    qint64 elapsed() const override { return OSGetTickCount() - fStart; }

private:
    const int fStart = OSGetTickCount();
};

tMonkey::tMonkey(std::uint32_t aSeed, int aEvents)
    : fRandom(aSeed)
    , fEvents(aEvents)
{
    SeedRandom(aSeed);
}

tMonkey::~tMonkey()
{
    SetPresenter(&User());
}

bool tMonkey::Run()
{
    tRandomUser lUser(fRandom);
    fWatchdog = std::make_unique<tWatchdog>(*this);
    fAnimations = std::make_unique<tAnimationClock>();
    QEventLoop lLoop;
    fLoop = &lLoop;
    QTimer lTimer;
    lTimer.setInterval(0);
    QObject::connect(&lTimer, &QTimer::timeout, [this] { Step(); });
    lTimer.start();
    lLoop.exec();
    lTimer.stop();
    fLoop = nullptr;
    fAnimations.reset();
    fWatchdog.reset();
    SetPresenter(&User());
    if (gOSMessageLog && fOwnLogType && gOSMessageLog.target_type() == *fOwnLogType)
        gOSMessageLog = fInnerLog;
    if (fFailure.isEmpty() && !fSurveyed.isEmpty())
        fFailure = QString("%1 different reports:\n%2").arg(fSurveyed.size()).arg(fSurveyed.join('\n'));
    return fFailure.isEmpty();
}

void tMonkey::Step()
{
    // Qt's own loops reach this timer too; a dialog's loop is driven, a mere processing of events is not.
    fPending = false;
    const int lLevel = QThread::currentThread()->loopLevel();
    if (lLevel <= fBusyLevel)
        return;
    if (fBaseLevel < 0)
        fBaseLevel = lLevel;
    const int lSaved = std::exchange(fBusyLevel, lLevel);
    fWatchdog->Reset();

    HearUserMessages();
    QStringList lReports = TakeReports();
    lReports.removeIf([this](const QString& aReport) {
        return std::ranges::any_of(Tolerated, [&](const QString& aPart) { return aReport.contains(aPart); })
               || std::ranges::any_of(fUserMessages, [&](const QString& aText) { return aReport.contains(aText); });
    });
    fUserMessages.clear();
    if (!lReports.isEmpty() && KeepGoing) {
        // For a survey of the faults: each distinct report once, and the run goes on.
        for (const QString& lReport : std::as_const(lReports))
            if (!fSurveyed.contains(lReport)) {
                fSurveyed.append(lReport);
                std::fprintf(stderr, "Monkey: after %d events: %s\n", fSent, qPrintable(lReport));
            }
    } else if (!lReports.isEmpty())
        Fail("the program reported:\n" + lReports.join('\n'));
    if (fDone) {
        if (!CloseModal()) {
            if (lLevel == fBaseLevel || ++fStepsClosing > cMostStepsToClose)
                fLoop->quit();
            else
                PassTime(100);
        }
    } else {
        SendOne();
        if (++fSent >= fEvents)
            fDone = true;
    }
    fBusyLevel = lSaved;
    // The timer of the outer loop does not fire while it runs a step, so the loops inside are driven by steps posted.
    if (lLevel > fBaseLevel && !fPending)
        PostStep();
}

void tMonkey::HearUserMessages()
{
    // A message for the user, such as that nothing is chosen yet, answers the random input rightly; only the program's
    // own checks and failures count. The kernel sets the hook anew at each start, so it is wrapped again.
    if (gOSMessageLog && fOwnLogType && gOSMessageLog.target_type() == *fOwnLogType)
        return;
    fInnerLog = gOSMessageLog;
    gOSMessageLog = [this](tOSMessageType aType, const QString& aText, const QString& aHint) {
        if ((aType == tOSMessageType::omtGeneral || aType == tOSMessageType::omtAlert) && !aText.trimmed().isEmpty())
            fUserMessages.append(aText.trimmed());
        if (fInnerLog)
            fInnerLog(aType, aText, aHint);
    };
    fOwnLogType = &gOSMessageLog.target_type();
}

void tMonkey::PostStep()
{
    fPending = true;
    QTimer::singleShot(0, &fContext, [this] { Step(); });
}

void tMonkey::SendOne()
{
    if (QWidget* lPopup = QApplication::activePopupWidget(); lPopup && !Chance(85)) {
        // A press outside a popup closes it and goes no further; the events here are sent to their widgets, past the
        // window system that would do so.
        Note("click outside", lPopup);
        lPopup->close();
        PassTime(0);
        return;
    }
    QWidget* lWindow = PickWindow();
    if (!lWindow) {
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget() && OnWindowClosed) {
            Note("restart", nullptr);
            OnWindowClosed();
        } else
            PassTime(100);
        return;
    }
    QPoint lPoint;
    QWidget* lTarget = PickTarget(*lWindow, lPoint);
    if (!lTarget)
        return;
    const QPointer<QWidget> lGuard = lTarget;
    const int lKind = Below(100);
    if (lKind < 40)
        Click(*lTarget, lPoint);
    else if (lKind < 47)
        DoubleClick(*lTarget, lPoint);
    else if (lKind < 52)
        Drag(*lTarget, lPoint);
    else if (lKind < 58)
        Wheel(*lTarget, lPoint);
    else if (lKind < 88)
        Key(*lTarget);
    else if (lKind < 96)
        Type(*lTarget);
    else if (lKind < 98 && !lWindow->isModal() && lWindow->isWindow()) {
        const QSize lMinimum = lWindow->minimumSize();
        const QSize lSize(std::max(lMinimum.width(), 600 + Below(1000)), std::max(lMinimum.height(), 400 + Below(600)));
        Note(QString("resize %1x%2").arg(lSize.width()).arg(lSize.height()), lWindow);
        lWindow->resize(lSize);
    }
    PassTime(Chance(25) ? Below(3000) : 0);
}

void tMonkey::PassTime(int aMilliseconds)
{
    // The cloud answers on threads of its own, as fast as the machine is; a user waits far longer than it takes.
    const auto lAnswered = [] { return !gAsyncHTTPManager || gAsyncHTTPManager->RequestCountPending() == 0; };
    if (!WaitUntil(lAnswered))
        Fail("the cloud did not answer");
    if (OnPassTime)
        OnPassTime(aMilliseconds);
    if (!WaitUntil(lAnswered))
        Fail("the cloud did not answer");
    fAnimations->advance();
}

bool tMonkey::CloseModal()
{
    if (QWidget* lPopup = QApplication::activePopupWidget()) {
        lPopup->close();
        return true;
    }
    if (QWidget* lModal = QApplication::activeModalWidget()) {
        if (auto* lDialog = qobject_cast<QDialog*>(lModal))
            lDialog->reject();
        else
            lModal->close();
        return true;
    }
    return false;
}

void tMonkey::Fail(const QString& aWhat)
{
    if (!fFailure.isEmpty())
        return;
    fFailure = QString("after %1 events: %2\nThe last actions:\n%3").arg(fSent).arg(aWhat, fRecent.join('\n'));
    fDone = true;
}

QWidget* tMonkey::PickWindow()
{
    if (QWidget* lPopup = QApplication::activePopupWidget())
        return lPopup;
    if (QWidget* lModal = QApplication::activeModalWidget())
        return lModal;
    QWidgetList lWindows;
    for (QWidget* lWindow : QApplication::topLevelWidgets())
        if (CanTake(lWindow) && lWindow->windowType() != Qt::ToolTip)
            lWindows.append(lWindow);
    // Qt keeps its windows in a set, in an order that changes from run to run; a seed must pick the same one.
    std::ranges::sort(lWindows, {}, [](const QWidget* aWindow) {
        const QRect lPlace = aWindow->geometry();
        return std::tuple(QString(aWindow->metaObject()->className()), aWindow->objectName(), aWindow->windowTitle(),
                          lPlace.x(), lPlace.y(), lPlace.width(), lPlace.height());
    });
    return lWindows.isEmpty() ? nullptr : lWindows[Below(int(lWindows.size()))];
}

QWidget* tMonkey::PickTarget(QWidget& aWindow, QPoint& aPoint)
{
    if (Chance(50)) {
        // As a user points: somewhere in the window, at whatever lies there.
        const QPoint lInWindow(Below(std::max(1, aWindow.width())), Below(std::max(1, aWindow.height())));
        QWidget* lUnder = aWindow.childAt(lInWindow);
        QWidget* lTarget = lUnder ? lUnder : &aWindow;
        aPoint = lTarget->mapFrom(&aWindow, lInWindow);
        if (CanTake(lTarget))
            return lTarget;
    }
    QWidgetList lWidgets{&aWindow};
    for (QWidget* lChild : aWindow.findChildren<QWidget*>())
        if (CanTake(lChild))
            lWidgets.append(lChild);
    QWidget* lTarget = lWidgets[Below(int(lWidgets.size()))];
    const QRect lShown = lTarget->visibleRegion().boundingRect();
    aPoint = Chance(50) || lShown.isEmpty()
                 ? lShown.center()
                 : QPoint(lShown.left() + Below(lShown.width()), lShown.top() + Below(lShown.height()));
    // A user reaches only what lies on top there: a widget under a layer, or under a child of its own, is not his to
    // press, and what covers it gets the event.
    const QPoint lInWindow = lTarget->mapTo(&aWindow, aPoint);
    QWidget* lOnTop = aWindow.childAt(lInWindow);
    if (!lOnTop)
        lOnTop = &aWindow;
    aPoint = lOnTop->mapFrom(&aWindow, lInWindow);
    return CanTake(lOnTop) ? lOnTop : nullptr;
}

void tMonkey::Click(QWidget& aTarget, QPoint aPoint)
{
    if (auto* lMenu = qobject_cast<QMenu*>(&aTarget); lMenu && IsForbidden(lMenu->actionAt(aPoint)))
        return;
    const Qt::MouseButton lButton = Chance(85) ? Qt::LeftButton : Qt::RightButton;
    const Qt::KeyboardModifiers lModifiers = Chance(90) ? Qt::NoModifier : Qt::ShiftModifier;
    Note(QString("click %1 at %2,%3").arg(lButton == Qt::LeftButton ? "left" : "right").arg(aPoint.x()).arg(aPoint.y()),
         &aTarget);
    QTest::mouseMove(&aTarget, aPoint);
    if (QPointer<QWidget> lGuard = &aTarget; lGuard)
        QTest::mouseClick(&aTarget, lButton, lModifiers, aPoint);
}

void tMonkey::DoubleClick(QWidget& aTarget, QPoint aPoint)
{
    if (qobject_cast<QMenu*>(&aTarget))
        return;
    Note(QString("double click at %1,%2").arg(aPoint.x()).arg(aPoint.y()), &aTarget);
    const QPointer<QWidget> lGuard = &aTarget;
    QTest::mouseClick(&aTarget, Qt::LeftButton, {}, aPoint);
    // A popup that the first click opened takes the second, and what the first click hid or covered does not get it;
    // the next event sees to them.
    if (!lGuard || PopupOpenedOver(*lGuard) || !LiesOnTop(*lGuard, aPoint))
        return;
    // Qt's helper sends the second press alone; the user lets go of the button again.
    QTest::mouseDClick(&aTarget, Qt::LeftButton, {}, aPoint);
    if (lGuard)
        Release(*lGuard, aPoint);
}

void tMonkey::Drag(QWidget& aTarget, QPoint aPoint)
{
    if (qobject_cast<QMenu*>(&aTarget))
        return;
    const QPoint lEnd = aPoint + QPoint(Below(201) - 100, Below(201) - 100);
    Note(QString("drag from %1,%2 to %3,%4").arg(aPoint.x()).arg(aPoint.y()).arg(lEnd.x()).arg(lEnd.y()), &aTarget);
    const QPointer<QWidget> lGuard = &aTarget;
    QTest::mousePress(&aTarget, Qt::LeftButton, {}, aPoint);
    for (int lStep = 1; lStep <= 4 && lGuard && !PopupOpenedOver(*lGuard); ++lStep) {
        const QPoint lAt = aPoint + (lEnd - aPoint) * lStep / 4;
        QMouseEvent lMove(QEvent::MouseMove, lAt, aTarget.mapToGlobal(lAt), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&aTarget, &lMove);
    }
    if (lGuard)
        Release(*lGuard, lEnd);
}

void tMonkey::Release(QWidget& aTarget, QPoint aPoint)
{
    // A popup that the press opened receives the release, as the pointer is its own while it is open.
    if (QWidget* lPopup = QApplication::activePopupWidget(); lPopup && PopupOpenedOver(aTarget))
        QTest::mouseRelease(lPopup, Qt::LeftButton, {}, lPopup->mapFromGlobal(aTarget.mapToGlobal(aPoint)));
    else
        QTest::mouseRelease(&aTarget, Qt::LeftButton, {}, aPoint);
}

bool tMonkey::LiesOnTop(QWidget& aTarget, QPoint aPoint)
{
    QWidget* lWindow = aTarget.window();
    QWidget* lOnTop = lWindow->childAt(aTarget.mapTo(lWindow, aPoint));
    return aTarget.isVisible() && (lOnTop ? lOnTop : lWindow) == &aTarget;
}

bool tMonkey::PopupOpenedOver(const QWidget& aTarget)
{
    const QWidget* lPopup = QApplication::activePopupWidget();
    return lPopup && lPopup != aTarget.window();
}

void tMonkey::Wheel(QWidget& aTarget, QPoint aPoint)
{
    const int lDelta = (Below(2) ? 120 : -120) * (1 + Below(3));
    Note(QString("wheel %1 at %2,%3").arg(lDelta).arg(aPoint.x()).arg(aPoint.y()), &aTarget);
    QWheelEvent lEvent(aPoint, aTarget.mapToGlobal(aPoint), {}, {0, lDelta}, Qt::NoButton,
                       Chance(85) ? Qt::NoModifier : Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&aTarget, &lEvent);
}

void tMonkey::Key(QWidget& aTarget)
{
    QWidget* lFocus = QApplication::focusWidget();
    QWidget& lReceiver = lFocus && lFocus->window() == aTarget.window() && Chance(80) ? *lFocus : aTarget;
    const tKeyChoice lKey = cKeys[Below(int(cKeys.size()))];
    if (auto* lMenu = qobject_cast<QMenu*>(lReceiver.window());
        lMenu && IsForbidden(lMenu->activeAction())
        && (lKey.Key == Qt::Key_Return || lKey.Key == Qt::Key_Enter || lKey.Key == Qt::Key_Space))
        return;
    Note(QString("key %1").arg(QKeySequence(lKey.Key | lKey.Modifiers).toString()), &lReceiver);
    QTest::keyClick(&lReceiver, lKey.Key, lKey.Modifiers);
}

void tMonkey::Type(QWidget& aTarget)
{
    QWidget* lFocus = QApplication::focusWidget();
    QWidget& lReceiver = lFocus && lFocus->window() == aTarget.window() ? *lFocus : aTarget;
    const QString lText = RandomText(fRandom);
    Note(QString("type \"%1\"").arg(lText.left(40)), &lReceiver);
    // Character by character as a keyboard sends them, also those that no key of its own has.
    const QPointer<QWidget> lGuard = &lReceiver;
    for (const QChar lChar : lText) {
        const char16_t lCode = lChar.toUpper().unicode();
        const bool lHasKey = (lCode >= 'A' && lCode <= 'Z') || (lCode >= '0' && lCode <= '9') || lCode == ' ';
        const int lKey = lHasKey ? int(lCode) : int(Qt::Key_unknown);
        for (const QEvent::Type lType : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (!lGuard)
                return;
            QKeyEvent lEvent(lType, lKey, Qt::NoModifier, QString(lChar));
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : lGuard.data(), &lEvent);
        }
    }
}

void tMonkey::Note(const QString& aAction, const QWidget* aTarget)
{
    QString lLine = QString("%1: %2").arg(fSent).arg(aAction);
    if (aTarget)
        lLine += QString(" on %1 \"%2\" in %3")
                     .arg(aTarget->metaObject()->className(), aTarget->objectName(),
                          aTarget->window()->metaObject()->className());
    fRecent.append(lLine);
    if (fRecent.size() > cRecentKept)
        fRecent.removeFirst();
    if (qEnvironmentVariableIsSet("VELKORA_MONKEY_TRACE"))
        std::fprintf(stderr, "%s\n", qPrintable(lLine));
}

} // namespace velkora::test
