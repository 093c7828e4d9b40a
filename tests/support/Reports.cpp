/*
 * Gathers what the system log writes during a test and compares it with what the test announced.
 * The free functions pass to the recorder in the current rig, which asks for the complaints when
 * the test ends.
 */
#include "support/Reports.h"

#include "foundation/log/SystemLog.h"
#include "support/Rig.h"

#include <algorithm>

namespace velkora::test {

void ExpectReport(const QString& aPart)
{
    Rig().Reports.Accept(aPart, true);
}

void AllowReports(const QString& aPart)
{
    Rig().Reports.Accept(aPart, false);
}

QStringList TakeReports()
{
    return Rig().Reports.Take();
}

tReportRecorder::tReportRecorder()
{
    // The hook holds a pointer to this recorder, so the destructor has to clear it.
    gSystemLogWriter = [this](const QString& aText) {
        const std::scoped_lock lLock(fLock);
        fReports.append(aText);
    };
}

tReportRecorder::~tReportRecorder()
{
    gSystemLogWriter = nullptr;
}

void tReportRecorder::Accept(const QString& aPart, bool aRequired)
{
    const std::scoped_lock lLock(fLock);
    fAccepted.append(aPart);
    if (aRequired)
        fRequired.append(aPart);
}

QStringList tReportRecorder::Take()
{
    const std::scoped_lock lLock(fLock);
    // Taken reports leave the list, so Complaints no longer sees them, neither as unexpected nor
    // as fulfilling a requirement.
    return std::exchange(fReports, {});
}

QStringList tReportRecorder::Complaints()
{
    const std::scoped_lock lLock(fLock);
    QStringList lComplaints;
    // One matching part is enough. An empty part is contained in every text and so accepts
    // everything.
    for (const QString& lReport : std::as_const(fReports))
        if (std::ranges::none_of(fAccepted, [&](const QString& aPart) { return lReport.contains(aPart); }))
            lComplaints.append("Unexpected report: " + lReport);
    for (const QString& lPart : std::as_const(fRequired))
        if (fReports.filter(lPart).isEmpty())
            lComplaints.append("Missing report: " + lPart);
    lComplaints.removeDuplicates();
    return lComplaints;
}

} // namespace velkora::test
