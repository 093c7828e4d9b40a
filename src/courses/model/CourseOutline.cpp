/*
 * Moves through a list of lesson counts without needing the lessons themselves. One scan forwards
 * and one backwards skip empty modules, and the public methods fall back on them when a position
 * is not in its module.
 */
#include "courses/model/CourseOutline.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

// Starts behind `aModule`, so -1 searches the whole list.
std::optional<tModuleNLesson> FirstLessonAfter(const std::vector<int>& aLessonCounts, int aModule)
{
    for (int lModule = aModule + 1; lModule < CountOf(aLessonCounts); ++lModule)
        if (aLessonCounts[lModule] > 0)
            return tModuleNLesson{lModule, 0};
    return std::nullopt;
}

std::optional<tModuleNLesson> LastLessonBefore(const std::vector<int>& aLessonCounts, int aModule)
{
    for (int lModule = std::min(aModule, CountOf(aLessonCounts)) - 1; lModule >= 0; --lModule)
        if (aLessonCounts[lModule] > 0)
            return tModuleNLesson{lModule, aLessonCounts[lModule] - 1};
    return std::nullopt;
}

} // namespace

bool tCourseOutline::HasLessons() const
{
    return FirstLessonAfter(LessonCounts, -1).has_value();
}

bool tCourseOutline::Contains(tModuleNLesson aPosition) const
{
    // For an empty module the range runs from 0 to -1 and holds nothing.
    return IsValidIndex(LessonCounts, aPosition.Module)
           && InRange(aPosition.Lesson, 0, LessonCounts[aPosition.Module] - 1);
}

tModuleNLesson tCourseOutline::Clamped(tModuleNLesson aPosition) const
{
    // One step beyond either end is allowed, so that the scans start from outside and still see
    // the end modules. With counts 2, 0, 3: {0, 7} gives {0, 1}, {1, 5} gives {2, 0}, and {9, 0}
    // gives {2, 2}. A following lesson is preferred to an earlier one.
    const int lModule = Clamp(aPosition.Module, -1, CountOf(LessonCounts));
    if (Contains({lModule, 0}))
        return {lModule, Clamp(aPosition.Lesson, 0, LessonCounts[lModule] - 1)};
    if (const auto lFollowing = FirstLessonAfter(LessonCounts, lModule))
        return *lFollowing;
    return LastLessonBefore(LessonCounts, lModule).value_or(cNoLesson);
}

std::optional<tModuleNLesson> tCourseOutline::Next(tModuleNLesson aPosition) const
{
    const tModuleNLesson lNext{aPosition.Module, aPosition.Lesson + 1};
    return Contains(lNext) ? lNext : FirstLessonAfter(LessonCounts, aPosition.Module);
}

std::optional<tModuleNLesson> tCourseOutline::Previous(tModuleNLesson aPosition) const
{
    // With counts 2, 0, 3, going back from {2, 0} tries {2, -1}, then passes the empty module and
    // ends at {0, 1}.
    const tModuleNLesson lPrevious{aPosition.Module, aPosition.Lesson - 1};
    return Contains(lPrevious) ? lPrevious : LastLessonBefore(LessonCounts, aPosition.Module);
}

} // namespace velkora
