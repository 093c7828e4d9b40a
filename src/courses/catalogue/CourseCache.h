#pragma once

#include "courses/model/CourseTypes.h"
#include "foundation/types/Versions.h"

#include <map>

namespace velkora {

/// The courses and headers that have been read, by their paths. What it has handed out stays usable when the cache
/// forgets it. A failure is not remembered.
class tCourseCache {
public:
    /// Loads on a miss. Null when the file cannot be read or is too new, and the user has then been told: the caller
    /// need not. A course keeps the first category in which it was asked for.
    tCoursePtr GetCourse(const QString& aCoursePath, tCourseCategory aCourseCategory);
    /// Reads nothing but the header, and shows no message. It always has the category that was asked for.
    tCourseHeaderPtr GetHeader(const QString& aCoursePath, tCourseCategory aCourseCategory);
    /// The version is `lvFuture` for a file that is too new.
    tCourseHeaderPtr GetHeader(const QString& aCoursePath, tCourseCategory aCourseCategory,
                               tLessonVersion& aLessonVersion);
    /// Among those that have been read; null for any other.
    tCourseHeaderPtr FindHeader(tCourseID aCourseID) const;

    /// After the file has changed: whoever asks next gets what it holds now.
    void ReloadCourse(const QString& aCoursePath);
    /// Forgets the courses of the cloud cache that the list names, by file name or by decimal id.
    void ClearCloudCourses(const QStringList& aCourseIdList);
    void Clear() { fEntries.clear(); }

    /// To be called whenever `gToneLibrary` has been loaded, for that drops what the courses had lent to it.
    void MergeToneDefinitions();

private:
    struct tEntry {
        tCourseHeaderPtr Header;
        std::map<tCourseCategory, tCourseHeaderPtr> HeaderByCategory;
        tCoursePtr Course;
    };

    tCoursePtr Load(const QString& aCoursePath);

    std::map<QString, tEntry> fEntries;
    /// Also those that were forgotten, for a lesson of one may still be running.
    std::vector<std::weak_ptr<tCourse>> fLoadedCourses;
};

/// The start-up creates it before the kernel.
extern std::unique_ptr<tCourseCache> gCourseCache;

} // namespace velkora
