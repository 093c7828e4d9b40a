/*
 * Reads course files on demand and shares the results by path. An entry starts with a header alone
 * or with a whole course, and a header request never loads the course. Handed-out objects are
 * shared pointers, so erasing an entry only makes the next request read the file again. Loaded
 * courses are also tracked by weak pointers outside the entries, which lets `MergeToneDefinitions`
 * reach those that the cache has forgotten but someone still uses.
 */
#include "courses/catalogue/CourseCache.h"

#include "courses/TextIds.h"
#include "courses/model/Course.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"

namespace velkora {

std::unique_ptr<tCourseCache> gCourseCache;

tCoursePtr tCourseCache::GetCourse(const QString& aCoursePath, tCourseCategory aCourseCategory)
{
    const auto lEntry = fEntries.find(aCoursePath);
    // An entry made by `GetHeader` has no course yet, so finding the path is not enough.
    tCoursePtr lCourse = lEntry != fEntries.end() && lEntry->second.Course ? lEntry->second.Course : Load(aCoursePath);
    if (lCourse && lCourse->GetCourseCategory() == ccNotSet)
        lCourse->Header().SetCourseCategory(aCourseCategory);
    return lCourse;
}

tCoursePtr tCourseCache::Load(const QString& aCoursePath)
{
    const auto lCourse = std::make_shared<tCourse>();
    tLessonVersion lVersion{};
    // A failed load leaves the entries as they are, so the next request tries the file again.
    // `lVersion` then decides which message is shown.
    if (lCourse->LoadFromFile(aCoursePath, lVersion)) {
        // The file may have changed since its header alone was read.
        fEntries[aCoursePath] = {.Header = std::make_shared<tCourseHeader>(lCourse->Header()), .Course = lCourse};
        fLoadedCourses.push_back(lCourse);
        return lCourse;
    }
    if (lVersion == tLessonVersion::lvFuture)
        OSShowMessage(omtAlert, Text(text::CourseTooNew), aCoursePath);
    else
        OSShowMessage(omtGeneral, Text(text::CourseNotRead), aCoursePath);
    return nullptr;
}

tCourseHeaderPtr tCourseCache::GetHeader(const QString& aCoursePath, tCourseCategory aCourseCategory)
{
    tLessonVersion lVersion{};
    return GetHeader(aCoursePath, aCourseCategory, lVersion);
}

tCourseHeaderPtr tCourseCache::GetHeader(const QString& aCoursePath, tCourseCategory aCourseCategory,
                                         tLessonVersion& aLessonVersion)
{
    // When the path is already cached no file is read, and this value is what the caller gets.
    aLessonVersion = tCourseHeader::GetSaveLessonVersion();
    if (!fEntries.contains(aCoursePath)) {
        const tCourseHeaderPtr lRead = tCourseHeader::LoadCreateFromFile(aCoursePath, aLessonVersion);
        // Leaving before the entry is made keeps a rule that `FindHeader` and `ClearCloudCourses`
        // depend on: each entry has a header, which they use without a test for null.
        if (!lRead)
            return nullptr;
        fEntries[aCoursePath].Header = lRead;
    }

    // One file can be assigned both to a student and to the student's class.
    tEntry& lEntry = fEntries[aCoursePath];
    // Each category gets its own copy, made at the first request. Asking for one path as
    // `ccPersonalAssigned` and then as `ccClassAssigned` gives two headers from a single read;
    // setting the category on a shared header would change it for the earlier caller.
    tCourseHeaderPtr& lHeader = lEntry.HeaderByCategory[aCourseCategory];
    if (!lHeader) {
        const auto lCopy = std::make_shared<tCourseHeader>(*lEntry.Header);
        lCopy->SetCourseCategory(aCourseCategory);
        lHeader = lCopy;
    }
    return lHeader;
}

// Gives the entry's common header, not a copy for some category, so its category is not one that a
// caller asked for. If two files carry the same id, the first in path order is found.
tCourseHeaderPtr tCourseCache::FindHeader(tCourseID aCourseID) const
{
    for (const auto& [lPath, lEntry] : fEntries)
        if (lEntry.Header->IsUniqueId(aCourseID))
            return lEntry.Header;
    return nullptr;
}

void tCourseCache::ReloadCourse(const QString& aCoursePath)
{
    fEntries.erase(aCoursePath);
}

void tCourseCache::ClearCloudCourses(const QStringList& aCourseIdList)
{
    std::erase_if(fEntries, [&](const auto& aEntry) {
        const tCourseHeader& lHeader = *aEntry.second.Header;
        // The location is tested as well as the name, so a file elsewhere that happens to have a
        // listed name stays cached. The list may hold either form, as `GetAssignedCourses` names a
        // course by its decimal id while its file is unknown.
        return gPath.IsCloudCachePath(lHeader.GetCoursePath(), true)
               && (aCourseIdList.contains(OSExtractFileName(lHeader.GetCoursePath()))
                   || aCourseIdList.contains(CourseIDToStr(lHeader.GetUniqueId())));
    });
}

void tCourseCache::MergeToneDefinitions()
{
    // Expired pointers have to go first: `lock` would give null for them, and the loop uses its
    // result directly.
    std::erase_if(fLoadedCourses, std::mem_fn(&std::weak_ptr<tCourse>::expired));
    for (const auto& lCourse : fLoadedCourses)
        lCourse.lock()->MergeToneDefinitions();
}

} // namespace velkora
