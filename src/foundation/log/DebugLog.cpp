/*
 * Collects debug lines and writes them later to whichever destinations are enabled. `Add` filters
 * by group and `LogAssert` does not; both go through `Post`, which notes the time and queues
 * `Write`. `Write` asks `IsDebugDestinationEnabledCheckAll` about each destination in turn, and
 * that method lets the memory log fill while the view has no event or the file no write access.
 * `SetFormLogEvent` and `SetHasWriteAccess` then hand the collected lines on.
 */
#include "foundation/log/DebugLog.h"

#include "foundation/core/Format.h"
#include "foundation/log/SystemLog.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"

#include <QDateTime>
#include <QFile>

namespace velkora {

using enum tDebugDestination;

tDebugInfo gDebugInfo;

namespace {

/// A failure passes in silence, since its report would come back here.
void WriteLines(const QString& aPath, QIODevice::OpenMode aMode, const QStringList& aLines)
{
    QFile lFile(aPath);
    if (lFile.open(aMode))
        for (const QString& lLine : aLines)
            lFile.write(lLine.toUtf8() + '\n');
}

} // namespace

void tDebugInfo::Initialize()
{
    // Assigning a whole new struct also drops the destinations, the view's event and the settled
    // file name and path.
    fSettings = {.HasWriteAccess = true};
    fInShutdown = false;
    fMemoryLog.reset();
    fContextProviders = {};
    SetDebugGroup({tDebugGroup::dgTemp1});
}

bool tDebugInfo::IsDebugGroupEnabled(tDebugGroup aGroup) const
{
    return aGroup == tDebugGroup::dgAlways || fGroups[aGroup];
}

void tDebugInfo::SetDebugGroupEnabled(tDebugGroup aGroup, bool aEnabled)
{
    fGroups[aGroup] = aEnabled;
}

void tDebugInfo::SetDebugGroup(std::initializer_list<tDebugGroup> aGroups)
{
    // The flags are atomic because `Add` reads them on any thread. They change one by one, so a
    // line added meanwhile may meet a mixture of old and new.
    for (auto& lEnabled : fGroups)
        lEnabled = false;
    for (const tDebugGroup lGroup : aGroups)
        fGroups[lGroup] = true;
}

bool tDebugInfo::IsDebugDestinationEnabled(tDebugDestination aDestination) const
{
    return aDestination == dgEverywhere || fSettings.Destinations.Contains(aDestination);
}

// With `ddFile` as the only destination and no write access, `ddFile` yields false and `ddMemory`
// true; once access is granted the two swap. Asking about `ddFile` may settle the log path, so
// this method is not const.
bool tDebugInfo::IsDebugDestinationEnabledCheckAll(tDebugDestination aDestination)
{
    const bool lEnabled = IsDebugDestinationEnabled(aDestination);
    const bool lWaitsForView = IsDebugDestinationEnabled(ddForm) && !fSettings.FormLogEvent;
    const bool lWaitsForFile = IsDebugDestinationEnabled(ddFile) && !fSettings.HasWriteAccess;
    switch (aDestination) {
    case ddForm: return lEnabled && !lWaitsForView;
    case ddFile: return lEnabled && !lWaitsForFile && !GetDebugFilenameFileLogPath().isEmpty();
    case ddMemory: return fMemoryLog && (lEnabled || lWaitsForView || lWaitsForFile);
    default: return lEnabled;
    }
}

void tDebugInfo::SetDebugDestinationEnabled(tDebugDestination aDestination, bool aEnabled)
{
    fSettings.Destinations.Set(aDestination, aEnabled);
    // The memory log starts as soon as a view or a file is enabled, so that it is there if either
    // has to wait.
    if (!fMemoryLog && fSettings.Destinations.ContainsAny({ddMemory, ddForm, ddFile}))
        fMemoryLog.emplace();
}

void tDebugInfo::SetDebugDestination(tDebugDestination aDestination)
{
    fSettings.Destinations.Clear();
    SetDebugDestinationEnabled(aDestination, true);
}

void tDebugInfo::SetFormLogEvent(tFormLogEvent aEvent)
{
    // The event must be stored before the check, which wants one for `ddForm`. An empty event
    // replays nothing and sends later lines back to memory.
    fSettings.FormLogEvent = std::move(aEvent);
    if (fMemoryLog && IsDebugDestinationEnabledCheckAll(ddForm))
        for (const QString& lLine : std::as_const(*fMemoryLog))
            fSettings.FormLogEvent(lLine, Now(), false);
}

void tDebugInfo::SetHasWriteAccess(bool aHasAccess)
{
    // Only a change counts: granting access twice must not overwrite the file, to which `Write`
    // has been appending since.
    const bool lChanged = std::exchange(fSettings.HasWriteAccess, aHasAccess) != aHasAccess;
    if (lChanged && fMemoryLog && IsDebugDestinationEnabledCheckAll(ddFile))
        WriteLines(GetDebugFilenameFileLogPath(), QIODevice::WriteOnly, *fMemoryLog);
}

QString tDebugInfo::GetDebugFilenameFileLog()
{
    // The name is kept once made, as a time stamp taken anew for each line would start a new file
    // each time.
    if (fSettings.FileName.isEmpty()) {
        const QString lTime = ToQDateTime(Now()).toString("_yyyy_MM_dd_hh_mm_ss");
        fSettings.FileName = "VelkoraFileLog" + (fSettings.IncludeLogFileDateTime ? lTime : QString()) + ".txt";
    }
    return fSettings.FileName;
}

QString tDebugInfo::GetDebugFilenameFileLogPath()
{
    // A path set explicitly wins over the folder. Once settled, the path no longer follows a
    // change of folder or file name.
    if (fSettings.FilePath.isEmpty() && !fSettings.DefaultLogPath.isEmpty())
        fSettings.FilePath = fSettings.DefaultLogPath + GetDebugFilenameFileLog();
    return fSettings.FilePath;
}

void tDebugInfo::SaveMemoryLogToFile()
{
    if (fMemoryLog && IsDebugDestinationEnabled(ddMemory) && fSettings.HasWriteAccess
        && !fSettings.DefaultLogPath.isEmpty())
        WriteLines(fSettings.DefaultLogPath + "VelkoraMemoryLog.txt", QIODevice::WriteOnly, *fMemoryLog);
    // The log ends even when nothing was saved. `SetDebugDestinationEnabled` can start a new one.
    fMemoryLog.reset();
}

void tDebugInfo::Add(tDebugGroup aGroup, const QString& aText)
{
    if (IsDebugGroupEnabled(aGroup))
        Post(aText, false);
}

void tDebugInfo::LogAssert(const QString& aAssertType, const QString& aText, const QString& aHint, const QString& aFunc)
{
    // The hint follows the text without a space, so the caller supplies one. Type "Check", text
    // "x<0" and function "Load" give "*** Check  *** x<0- Load".
    Post(OSFormat("*** %s  *** %s%s%s", aAssertType, aText, aHint, aFunc.isEmpty() ? aFunc : "- " + aFunc), true);
}

void tDebugInfo::Post(const QString& aText, bool aIsAssert)
{
    // The time is that of the call, not of the writing, and the text is captured by value because
    // the caller may be gone by then. `Write` does not look at the shutdown flag again.
    if (!fInShutdown)
        RunQueued(fLifetime, [this, aText, aIsAssert, lTime = Now()] { Write(aText, lTime, aIsAssert); });
}

void tDebugInfo::Write(const QString& aText, tDateTime aTime, bool aIsAssert)
{
    // The view gets the bare text and the time as separate arguments; the other destinations get
    // this line, stamped if so set.
    const QString lLine = fSettings.AddTimeStamp ? ToQDateTime(aTime).toString("hh:mm:ss:zzz ") + aText : aText;
    if (IsDebugDestinationEnabledCheckAll(ddForm))
        fSettings.FormLogEvent(aText, aTime, aIsAssert);
    if (IsDebugDestinationEnabledCheckAll(ddConsole))
        OSSystemLog(lLine, tOSSystemLogSeverity::slsDebug);
    if (IsDebugDestinationEnabledCheckAll(ddFrameworkLog))
        qDebug("%s", qUtf8Printable(lLine));
    if (IsDebugDestinationEnabledCheckAll(ddFile))
        WriteLines(GetDebugFilenameFileLogPath(), QIODevice::Append, {lLine});
    if (IsDebugDestinationEnabledCheckAll(ddMemory))
        fMemoryLog->append(lLine);
}

void tDebugInfo::RegisterContextRequestEvent(tDebugContextType aType, tDebugContextRequestEvent aProvider)
{
    fContextProviders[aType] = std::move(aProvider);
}

QString tDebugInfo::GetContextStr(tSetOfDebugContextType aTypes) const
{
    if (!IsMainThread())
        return {};
    QStringList lTexts;
    for (const tDebugContextType lType : aTypes)
        if (fContextProviders[lType])
            lTexts.append(fContextProviders[lType]());
    // An empty answer would leave a stray semicolon; this removes empty strings as well as null
    // ones.
    lTexts.removeAll(QString());
    return lTexts.join(u';');
}

} // namespace velkora
