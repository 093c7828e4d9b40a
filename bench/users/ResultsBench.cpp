/*
 * Times the loading of a results file and the organising of its contents into a tree with sums.
 * The file is written once, before the loop, into a temporary folder. SomeResult derives each
 * result from its index alone, so every run reads the same mix.
 */
#include "users/results/OrganizedResults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// A mix as a year of practice leaves it: course lessons, and customised exercises with a few intervals each.
tResultInfo SomeResult(int aIndex)
{
    tResultSummary lSummary;
    lSummary.ExerciseID = aIndex % 3 == 0 ? tExerciseID::excIntvalId : tExerciseID::excChordId;
    // Begin times lie 0.05 apart, so that no two results share one: index 0 gives 45000, index 999
    // gives 45049.95.
    lSummary.ExerciseBeginDateTime = 45000 + aIndex * 0.05;
    lSummary.DurationSum = 300;
    lSummary.QuestionsInLesson = 10;
    lSummary.ResultCorrectLevel = 80;
    lSummary.ResultFailLevel = 50;
    lSummary.QuestionsAsked = 10;
    lSummary.QuestionsAnswered = 10;
    // Climbs from 0 to 100 and starts again: index 100 gives 100, index 101 gives 0.
    lSummary.TotalScore = static_cast<float>(aIndex % 101);
    for (int lQuestion = 0; lQuestion < 10; ++lQuestion) {
        tAnswerDetails& lDetails = lSummary.AnswerDetails.emplace_back();
        lDetails.Score = lQuestion % 2 == 0 ? 100.0f : 0.0f;
        lDetails.AnswerDuration = 3;
        lDetails.QuestionOptions = {1, 2, 3, 4, 5};
        lDetails.QuestionID = lQuestion;
        lDetails.AnswerID = lQuestion;
    }
    tResultInfo lResult;
    lResult.InitNewResult(ExerciseIdToType(lSummary.ExerciseID), lSummary);
    // Seven of every ten results belong to a course: index 16 does, index 17 is customised.
    if (aIndex % 10 < 7)
        lResult.InitCourseResult(1 + aIndex % 3, aIndex % 5, aIndex % 12, -1, "Course", "Module", "Lesson");
    else
        lResult.InitCustomizedResult("Practice");
    lResult.SetQuestionItemCount(4);
    // The first number of an item wraps at 12: index 10 gives 10, 11, 0 and 1.
    for (int lItem = 0; lItem < 4; ++lItem)
        lResult.SetQuestionItem(lItem, {(aIndex + lItem) % 12, 2, 3, "Interval"});
    return lResult;
}

/// What follows every lesson: reading the user's results and organising them.
void LoadAndOrganise(benchmark::State& aState)
{
    const QTemporaryDir lFolder;
    tResultFileList lFile(lFolder.filePath("Results.er2"));
    for (int lIndex = 0; lIndex < aState.range(0); ++lIndex)
        lFile.Add(std::make_shared<tResultInfo>(SomeResult(lIndex)));
    // The timed loop reads this file back, so without it there is nothing to measure.
    if (!lFile.SaveAllResults())
        aState.SkipWithError("the results cannot be saved");
    for (auto _ : aState) {
        tResultFileList lResults(lFile.FileName());
        lResults.LoadResults();
        tOrganizedResults lTree;
        lTree.AddResults(lResults);
        lTree.CalculateAllSums();
        benchmark::DoNotOptimize(lTree.AllResults().SumAttemptsAll());
    }
}
BENCHMARK(LoadAndOrganise)->Name("results/load")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora
