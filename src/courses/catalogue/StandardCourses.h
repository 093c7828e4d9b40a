#pragma once

#include "courses/model/CourseTypes.h"

namespace velkora {

/// The catalogue of the courses that come with the program. `cStdCourseNames` has their names.
struct tStandardCourses {
    static constexpr int Count() { return Ordinal(cLastStdCourse); }
    /// In the order of the home screen.
    static constexpr auto Indexes() { return EnumRange(sciFirstSteps, cLastStdCourse); }
    /// The course for a newcomer.
    static constexpr tStdCourseIndexId GetDefaultCourseIndex() { return sciFirstSteps; }

    /// Throws for `sciNone`.
    static tCourseID CourseID(tStdCourseIndexId aIndex);
    /// `sciNone` for any other course.
    static tStdCourseIndexId IndexOfCourseID(tCourseID aCourseID);
    /// None of them has to be bought.
    static constexpr tCourseCategory CourseCategory(tStdCourseIndexId) { return ccStandard; }

    /// The file in the loaded language if there is one, and else the English one, which a damaged installation may
    /// lack.
    static QString GetCoursePathBestMatch(tStdCourseIndexId aIndex);
};

} // namespace velkora
