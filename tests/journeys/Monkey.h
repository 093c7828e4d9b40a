#pragma once

#include "foundation/log/Reports.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <typeinfo>

class QEventLoop;

namespace velkora::test {

/// A seeded stream of random clicks, double clicks, drags, wheel turns, keys and typed text over the visible, enabled
/// widgets of the program's windows, at points where they lie on top, with the modal dialog or popup first when one is
/// open. Questions and file
/// dialogs of the program are answered at random, always inside the test's home folder.
///
/// It runs from a timer of the event loop, so that a dialog with a loop of its own is driven too. Time and Qt's
/// animations move only on the program's clock, and each event waits for the cloud's answers to what came before, so
/// that a seed gives the same run on any machine.
/// A run stops at the first report of the program, or when the loop delivers more events between two of its own
/// than any healthy screen needs, which means a hang.
class tMonkey {
public:
    tMonkey(std::uint32_t aSeed, int aEvents);
    ~tMonkey();

    /// Called before each event with the main window hidden: brings the program back.
    std::function<void()> OnWindowClosed;
    /// Called after each event, to let the program's time pass.
    std::function<void(int aMilliseconds)> OnPassTime;

    /// Reports that contain one of these do not end the run.
    QStringList Tolerated;

    /// Whether a report is only noted, once, and the run goes on; it still fails at the end.
    bool KeepGoing = false;

    /// Sends the events; false at the first fault, which `Failure` then describes.
    bool Run();
    QString Failure() const { return fFailure; }
    int EventsSent() const { return fSent; }

private:
    class tWatchdog;
    class tAnimationClock;

    void Step();
    void PostStep();
    void HearUserMessages();
    void SendOne();
    void PassTime(int aMilliseconds);
    bool CloseModal();
    void Fail(const QString& aWhat);

    QWidget* PickWindow();
    QWidget* PickTarget(QWidget& aWindow, QPoint& aPoint);
    void Click(QWidget& aTarget, QPoint aPoint);
    void DoubleClick(QWidget& aTarget, QPoint aPoint);
    void Drag(QWidget& aTarget, QPoint aPoint);
    /// Lets go of the left button that was pressed on the target.
    void Release(QWidget& aTarget, QPoint aPoint);
    void Wheel(QWidget& aTarget, QPoint aPoint);
    /// Whether a popup has opened over the window of the target, which then takes the pointer.
    static bool PopupOpenedOver(const QWidget& aTarget);
    /// Whether the target is what the pointer reaches at that point of it.
    static bool LiesOnTop(QWidget& aTarget, QPoint aPoint);
    void Key(QWidget& aTarget);
    void Type(QWidget& aTarget);

    int Below(int aLimit) { return std::uniform_int_distribution<int>(0, aLimit - 1)(fRandom); }
    bool Chance(int aPercent) { return Below(100) < aPercent; }
    void Note(const QString& aAction, const QWidget* aTarget);

    std::mt19937 fRandom;
    int fEvents;
    int fSent = 0;
    int fBusyLevel = -1;
    int fBaseLevel = -1;
    int fStepsClosing = 0;
    bool fDone = false;
    bool fPending = false;
    QObject fContext;
    QString fFailure;
    QStringList fRecent;
    QStringList fSurveyed;
    QStringList fUserMessages;
    tOSMessageLogProc fInnerLog;
    const std::type_info* fOwnLogType = nullptr;
    QEventLoop* fLoop = nullptr;
    std::unique_ptr<tWatchdog> fWatchdog;
    std::unique_ptr<tAnimationClock> fAnimations;
};

} // namespace velkora::test
