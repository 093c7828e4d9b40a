#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Owner.h"
#include "foundation/log/DebugGroups.h"
#include "foundation/time/DateTime.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <span>

class QIODevice;
class QPainterPath;

namespace velkora {

enum class tDebugDestination : std::uint8_t { ddForm, ddConsole, ddFile, ddFrameworkLog, ddMemory, dgEverywhere };

enum class tDebugContextType : std::uint8_t { dctCurrentScreen, dctCurrentLesson };
using tSetOfDebugContextType = tEnumSet<tDebugContextType>;
using tDebugContextRequestEvent = std::function<QString()>;

using tFormLogEvent = std::function<void(const QString& aText, tDateTime aTime, bool aIsAssert)>;

/// The developers' trace. A line of an enabled group goes to every enabled destination; at first there is none.
/// Any thread may add lines, which are written later on the main thread. The settings belong to the main thread.
class tDebugInfo {
public:
    /// Back to the defaults, with write access and the group `dgTemp1`.
    void Initialize();
    /// No more lines are taken.
    void PrepareForShutdown() { fInShutdown = true; }

    bool IsDebugGroupEnabled(tDebugGroup aGroup) const;
    void SetDebugGroupEnabled(tDebugGroup aGroup, bool aEnabled);
    /// Enables these groups and no others.
    void SetDebugGroup(std::initializer_list<tDebugGroup> aGroups);

    bool IsDebugDestinationEnabled(tDebugDestination aDestination) const;
    /// Whether a line really goes there now. The memory log stands in for a view or a file that is not ready yet.
    bool IsDebugDestinationEnabledCheckAll(tDebugDestination aDestination);
    void SetDebugDestinationEnabled(tDebugDestination aDestination, bool aEnabled);
    /// Makes it the only one.
    void SetDebugDestination(tDebugDestination aDestination);
    void SetAddTimeStamp(bool aAdd) { fSettings.AddTimeStamp = aAdd; }

    /// The view receives what has collected in memory.
    void SetFormLogEvent(tFormLogEvent aEvent);
    /// Gaining access replaces the log file by what has collected in memory.
    void SetHasWriteAccess(bool aHasAccess);
    /// The folder of the log files, ending in "/".
    void SetDefaultLogPath(const QString& aFolder) { fSettings.DefaultLogPath = aFolder; }
    void SetIncludeLogFileDateTime(bool aInclude) { fSettings.IncludeLogFileDateTime = aInclude; }
    void SetDebugFilenameFileLog(const QString& aFileName) { fSettings.FileName = aFileName; }
    void SetDebugFilenameFileLogPath(const QString& aFilePath) { fSettings.FilePath = aFilePath; }
    /// These two are settled by their first use. The path is empty while there is no folder.
    QString GetDebugFilenameFileLog();
    QString GetDebugFilenameFileLogPath();
    /// Saves the memory log, if it is a destination, and ends it.
    void SaveMemoryLogToFile();

    void Add(tDebugGroup aGroup, const QString& aText);
    void LogAssert(const QString& aAssertType, const QString& aText, const QString& aHint = {},
                   const QString& aFunc = {});
    void AddArrayOfSingle(tDebugGroup aGroup, const QString& aText, std::span<const float> aValues);
    void AddArrayOfInt(tDebugGroup aGroup, const QString& aText, std::span<const int> aValues);
    void AddStringList(tDebugGroup aGroup, const QString& aText, const QStringList& aLines);
    void AddPathData(tDebugGroup aGroup, const QString& aText, const QPainterPath& aPath);
    /// These three log the whole stream and rewind it: as text, in hexadecimal, and as a mix of both.
    void AddUTF8Stream(tDebugGroup aGroup, const QString& aText, QIODevice& aStream, bool aTidyXML);
    void AddDebugInfoStream(tDebugGroup aGroup, const QString& aText, QIODevice& aStream);
    void AddMixedStream(tDebugGroup aGroup, const QString& aText, QIODevice& aStream);

    /// An empty provider withdraws the one before.
    void RegisterContextRequestEvent(tDebugContextType aType, tDebugContextRequestEvent aProvider);
    /// What the providers say of where the user is, joined with ";". Empty off the main thread, whose state they read.
    QString GetContextStr(tSetOfDebugContextType aTypes) const;

private:
    struct tSettings {
        tEnumSet<tDebugDestination> Destinations;
        tFormLogEvent FormLogEvent;
        bool HasWriteAccess = false;
        bool AddTimeStamp = false;
        bool IncludeLogFileDateTime = false;
        QString DefaultLogPath;
        QString FileName;
        QString FilePath;
    };

    void Post(const QString& aText, bool aIsAssert);
    void Write(const QString& aText, tDateTime aTime, bool aIsAssert);

    tSettings fSettings;
    tEnumArray<tDebugGroup::dgNever, std::atomic<bool>> fGroups;
    std::atomic<bool> fInShutdown = false;
    std::optional<QStringList> fMemoryLog;
    tEnumArray<tDebugContextType::dctCurrentLesson, tDebugContextRequestEvent> fContextProviders;
    tLifetime fLifetime;
};

extern tDebugInfo gDebugInfo;

} // namespace velkora
