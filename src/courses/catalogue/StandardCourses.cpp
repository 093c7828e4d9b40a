/*
 * Maps the built-in courses between their index, their fixed id and their file. Indices start at 1
 * while the id array starts at 0, so both conversions shift by one.
 */
#include "courses/catalogue/StandardCourses.h"

#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

/// Students' results are kept under these: never change one.
constexpr std::array<tCourseID, tStandardCourses::Count()> cCourseIDs = {0x56C1'7A03'94E2'0B01, 0x56C1'7A03'94E2'0B02,
                                                                         0x56C1'7A03'94E2'0B03};

// Part of the path, so it must match the folder name exactly.
constexpr const char* cFallBackLanguage = "English_US";

QString CoursePath(tStdCourseIndexId aIndex, const QString& aLanguage)
{
    return gPath.GetCoursesFolder() + aLanguage + '/' + cStdCourseNames.Name(aIndex) + cCourseFileExtension;
}

} // namespace

tCourseID tStandardCourses::CourseID(tStdCourseIndexId aIndex)
{
    // The first course has ordinal 1 and element 0. `sciNone` has no id, so the index must name a
    // course.
    return At(cCourseIDs, Ordinal(aIndex) - 1);
}

tStdCourseIndexId tStandardCourses::IndexOfCourseID(tCourseID aCourseID)
{
    // The reverse shift: an id found at position 2 belongs to index 3.
    return static_cast<tStdCourseIndexId>(IndexIn(cCourseIDs, aCourseID) + 1);
}

// Prefers the file in the program's language. The existence of the fallback file is not tested, so
// the path returned may name a file that is not there.
QString tStandardCourses::GetCoursePathBestMatch(tStdCourseIndexId aIndex)
{
    const QString lTranslated = CoursePath(aIndex, gProgStr.Language());
    return OSFileExists(lTranslated) ? lTranslated : CoursePath(aIndex, cFallBackLanguage);
}

} // namespace velkora
