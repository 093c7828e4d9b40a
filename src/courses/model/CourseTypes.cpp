/*
 * Turns course ids and built-in lesson positions into text, and ids back.
 */
#include "courses/model/CourseTypes.h"

#include "foundation/core/Format.h"

namespace velkora {

QString CourseIDToStr(tCourseID aCourseID)
{
    return QString::number(static_cast<qlonglong>(aCourseID));
}

tCourseID StrToCourseID(const QString& aText)
{
    // An id past the signed maximum needs the unsigned parse, while "-1" wraps to the largest id.
    return aText.contains('-') ? static_cast<tCourseID>(aText.toLongLong()) : aText.toULongLong();
}

QString tCoursePositionID::PrintStr() const
{
    return OSFormat("%s_%s_%d.%d", cStdCourseNames.Name(Course), cExerciseShortNames.Name(Activity),
                    Position.Module + 1, Position.Lesson + 1);
}

} // namespace velkora
