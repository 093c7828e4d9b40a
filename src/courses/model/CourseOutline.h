#pragma once

#include "courses/model/CourseTypes.h"

namespace velkora {

/// How many lessons each module of one list has, which is all that is needed to move through it. Modules without
/// lessons are passed over.
struct tCourseOutline {
    std::vector<int> LessonCounts;

    bool HasLessons() const;
    bool Contains(tModuleNLesson aPosition) const;
    /// The nearest lesson; `cNoLesson` when there is none at all.
    tModuleNLesson Clamped(tModuleNLesson aPosition) const;
    /// From a lesson of the list, across the borders of modules. Nothing beyond either end.
    std::optional<tModuleNLesson> Next(tModuleNLesson aPosition) const;
    std::optional<tModuleNLesson> Previous(tModuleNLesson aPosition) const;

    bool operator==(const tCourseOutline&) const = default;
};

} // namespace velkora
