#pragma once

#include <QStringList>

#include <mutex>

namespace velkora::test {

// A report is a failed check, a caught exception, or an alert that is no question. One that the test did not ask for
// fails it. Texts are compared without the check's prefix.

/// By the end of the test there must have been a report that contains the text; all such reports are accepted.
void ExpectReport(const QString& aPart);
/// Accepts the reports that contain the text, however many there are; without a text, all.
void AllowReports(const QString& aPart = {});
/// The reports so far, which thereby count as asked for.
QStringList TakeReports();

/// Collects the reports of the running test, from any thread.
class tReportRecorder {
public:
    tReportRecorder();
    ~tReportRecorder();

    void Accept(const QString& aPart, bool aRequired);
    QStringList Take();
    /// What was reported and not asked for, and the reverse.
    QStringList Complaints();

private:
    std::mutex fLock;
    QStringList fReports;
    QStringList fAccepted;
    QStringList fRequired;
};

} // namespace velkora::test
