/*
 * Times reading a standard course from its file, for the course index given at registration; all
 * iterations load into the same tCourse, and a file that cannot be read marks the run as failed.
 */
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/Course.h"
#include "music/keys/TonesNaming.h"
#include "setup/tones/ToneLibrary.h"

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// What the first click on a course costs.
void LoadCourse(benchmark::State& aState, tStdCourseIndexId aIndex)
{
    // Both globals are made anew before the loop, so their construction is not measured. The
    // search for the course's path is, as it stands inside the loop.
    gTonesNaming = std::make_unique<tTonesNaming>();
    gToneLibrary = std::make_unique<tToneLibrary>();
    tCourse lCourse;
    tLessonVersion lVersion{};
    for (auto _ : aState)
        if (!lCourse.LoadFromFile(tStandardCourses::GetCoursePathBestMatch(aIndex), lVersion))
            aState.SkipWithError("the course cannot be read");
}
BENCHMARK_CAPTURE(LoadCourse, , sciWorkshops)->Name("courses/load/workshops")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCourse, , sciTraditionalTunes)->Name("courses/load/with-scores")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora
