/*
 * Gives a course its identity and its shown title, and finds the module list that serves an
 * exercise kind. `SetStandardCourse` sets the id and the built-in index together, so renewing the
 * id also cuts the tie to a built-in course.
 */
#include "courses/model/CourseHeader.h"

#include "courses/TextIds.h"
#include "foundation/core/Random.h"
#include "foundation/files/Files.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

tCourseID RandomCourseID()
{
    constexpr int cBitsPerDraw = 16;
    tCourseID lID = 0;
    // Shifts in 16 bits at a time until the id is full, so 64 digits take four draws. It goes on
    // while the id is 0, which `IsValidHeader` rejects.
    for (int lBits = 0; lBits < std::numeric_limits<tCourseID>::digits || lID == 0; lBits += cBitsPerDraw)
        lID = lID << cBitsPerDraw | static_cast<tCourseID>(Random(1 << cBitsPerDraw));
    return lID;
}

} // namespace

void tCourseHeader::InitNewCourse(const QString& aAuthor)
{
    *this = {};
    fAuthor = aAuthor;
    fOrganizeType = ttOrganizeMixedMode;
    fOptions = {croShowModuleNumber};
    RenewUniqueId();
}

QString tCourseHeader::GetTitle() const
{
    if (!fTitle.trimmed().isEmpty())
        return fTitle;
    return fCoursePath.isEmpty() ? Text(text::UntitledCourse) : OSExtractFileName(fCoursePath, true);
}

void tCourseHeader::RenewUniqueId()
{
    SetStandardCourse(sciNone, RandomCourseID());
}

void tCourseHeader::SetStandardCourse(tStdCourseIndexId aIndex, tCourseID aID)
{
    fStdCourse = aIndex;
    fUniqueId = aID;
}

tExerciseID tCourseHeader::ListOf(tExerciseID aExerciseID) const
{
    return fOrganizeType == ttOrganizeByExercise ? aExerciseID : tExerciseID::excNone;
}

tExerciseSet tCourseHeader::ExercisesWithLessons() const
{
    tExerciseSet lExercises;
    // `Outline` leads to the one shared list in mixed mode, so without the test of the mode every
    // kind would seem to have lessons.
    for (const tExerciseID lExerciseID : cAllExercises)
        lExercises.Set(lExerciseID, fOrganizeType == ttOrganizeByExercise && Outline(lExerciseID).HasLessons());
    return lExercises;
}

} // namespace velkora
