/*
 * Sorts results into a tree of all results, customized exercises, statistics and courses, and sums
 * up each node. A result is shared by the nodes it belongs to. Course results whose course has not
 * been added wait in fGuessedResults, from which RebuildGuesses makes a provisional course;
 * AddCourse replaces that with the real structure. Adding results or courses does not update the
 * sums: CalculateAllSums or ApplyFilter must follow before they are read. Both rebuild outdated
 * guesses first and then work from the lists upwards.
 */
#include "users/results/OrganizedResults.h"

#include "courses/model/Course.h"
#include "foundation/core/Format.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "users/TextIds.h"
#include "users/texts/EnumString.h"

#include <algorithm>
#include <set>

namespace velkora {
namespace {

using enum tResultContentType;
using enum tResultGroupIDtype;

// Eleven bits, the width of the module field and of the lesson field in an encoded id.
constexpr std::uint32_t cFieldMask = 0x7FF;

tToneDefinitionType ToneDefinitionTypeOf(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case tExerciseID::excIntvalId: return tToneDefinitionType::tdtInterval;
    case tExerciseID::excIntvalSing: return tToneDefinitionType::tdtIntervalSing;
    case tExerciseID::excChordId: return tToneDefinitionType::tdtChord;
    case tExerciseID::excChordInv: return tToneDefinitionType::tdtChordInversion;
    case tExerciseID::excChordProg: return tToneDefinitionType::tdtChordProgression;
    case tExerciseID::excScaleId: return tToneDefinitionType::tdtScale;
    default: return tToneDefinitionType::tdtNone;
    }
}

int DisplayRank(tExerciseID aExerciseID)
{
    const auto lFound = std::ranges::find(cExerciseDisplayOrder, aExerciseID);
    // An exercise that is not in the display order gets the length of that list as its rank, and
    // so sorts behind the listed ones.
    return static_cast<int>(lFound - cExerciseDisplayOrder.begin());
}

QString Percent(double aValue)
{
    return aValue < 0 ? QString() : OSFormat("%d %%", Round(aValue));
}

// Returns the child with this id, or makes one and sorts it in. The cast requires that children of
// this parent with such an id were created as tNode. The reference outlives the sort, because
// sorting moves the owning pointers and not the nodes.
template <class tNode, class tMake, class tLess>
tNode& FindOrAdd(tResultSumList& aParent, std::int64_t aID, const tMake& aMake, const tLess& aLess)
{
    if (tResultSumBase* lFound = aParent.GetItemByID(aID))
        return static_cast<tNode&>(*lFound);
    std::unique_ptr<tNode> lNode = aMake();
    tNode& lAdded = *lNode;
    aParent.Add(std::move(lNode));
    aParent.Sort(aLess);
    return lAdded;
}

} // namespace

std::uint32_t tEncodedIDsHelper::Create(tExerciseID aActivity, int aModule, int aLesson)
{
    const auto lField = [](int aValue) {
        // A negative index and one too large for the field are both stored as cNone, which
        // GetModule and GetLesson turn back into -1.
        return aValue < 0 || aValue >= cNone ? cNone : static_cast<std::uint32_t>(aValue);
    };
    // The lesson takes bits 0 to 10, the module bits 11 to 21 and the activity bits 22 to 27.
    // Activity value 3, module 2 and lesson 5 give 3 * 4194304 + 2 * 2048 + 5 = 12587013.
    return lField(aLesson) | lField(aModule) << 11 | (static_cast<std::uint32_t>(aActivity) & 0x3F) << 22;
}

tExerciseID tEncodedIDsHelper::GetActivity(std::uint32_t aID)
{
    const auto lActivity = (aID >> 22) & 0x3F;
    // Six bits can hold numbers beyond the last exercise, so the range is checked before the cast
    // to the enumeration.
    return lActivity <= static_cast<std::uint32_t>(cLastExerciseID) ? static_cast<tExerciseID>(lActivity)
                                                                    : tExerciseID::excNone;
}

int tEncodedIDsHelper::GetModule(std::uint32_t aID)
{
    const auto lModule = static_cast<int>((aID >> 11) & cFieldMask);
    return lModule == cNone ? -1 : lModule;
}

int tEncodedIDsHelper::GetLesson(std::uint32_t aID)
{
    const auto lLesson = static_cast<int>(aID & cFieldMask);
    return lLesson == cNone ? -1 : lLesson;
}

int tDetailedResultIDs::IndexOfID(std::int32_t aID) const
{
    const auto lFound = std::ranges::find(fItems, aID, &tDetailedResultID::ToneDefinitionID);
    return lFound == fItems.end() ? -1 : static_cast<int>(lFound - fItems.begin());
}

void tDetailedResultIDs::Add(std::int32_t aID, const QString& aName)
{
    // An id keeps the name and the position it was first added with.
    if (IndexOfID(aID) < 0)
        fItems.push_back({aID, aName});
}

void tResultSums::Add(const tResultSums& aOther)
{
    Lessons += aOther.Lessons;
    LessonsAttempted += aOther.LessonsAttempted;
    LessonsCompleted += aOther.LessonsCompleted;
    LessonsPassed += aOther.LessonsPassed;
    AttemptsAll += aOther.AttemptsAll;
    QuestionsAnswered += aOther.QuestionsAnswered;
    Duration += aOther.Duration;
    ScoreSumAll += aOther.ScoreSumAll;
    ScoreSumBestAttemptCompleted += aOther.ScoreSumBestAttemptCompleted;
    ItemsCorrect += aOther.ItemsCorrect;
    ItemsTotal += aOther.ItemsTotal;
    // One child with course progress is enough to give the parent percentages instead of the -1
    // for "none".
    HasCourseProgress = HasCourseProgress || aOther.HasCourseProgress;
}

tResultSumBase::tResultSumBase(tResultContentType aContentType, tResultGroupIDtype aIDtype, std::int64_t aIDvalue,
                               QString aTitle, int aGUIsection)
    : fContentType(aContentType)
    , fIDtype(aIDtype)
    , fIDvalue(aIDvalue)
    , fTitle(std::move(aTitle))
    , fGUIsection(aGUIsection)
{
}

int tResultSumBase::LessonsCompletedPercent() const
{
    // -1 means that the node has no lessons to speak of, as with customized exercises, while 0 is
    // a course part where nothing is completed or that has no lessons to count. Callers tell the
    // two apart by the sign.
    if (!fSums.HasCourseProgress)
        return -1;
    return fSums.Lessons == 0 ? 0 : Round(100.0 * fSums.LessonsCompleted / fSums.Lessons);
}

int tResultSumBase::LessonsPassedPercent() const
{
    if (!fSums.HasCourseProgress)
        return -1;
    return fSums.Lessons == 0 ? 0 : Round(100.0 * fSums.LessonsPassed / fSums.Lessons);
}

QString tResultSumBase::LessonsCompletedPercentStr(bool aTextFlag, bool aCountsFlag) const
{
    const int lPercent = LessonsCompletedPercent();
    if (lPercent < 0)
        return {};
    QString lText = aTextFlag ? Text(text::LessonsCompletedPercent, lPercent) : OSFormat("%d %%", lPercent);
    if (aCountsFlag)
        lText += OSFormat(" (%d/%d)", fSums.LessonsCompleted, fSums.Lessons);
    return lText;
}

double tResultSumBase::ScoreAllAttempts() const
{
    // The sum holds each score times its answered questions, so longer attempts weigh more: 80 %
    // over 10 questions and 50 % over 30 give (800 + 1500) / 40 = 57.5 %.
    return fSums.QuestionsAnswered > 0 ? fSums.ScoreSumAll / fSums.QuestionsAnswered : -1;
}

double tResultSumBase::ScoreBestAttemptsCompleted() const
{
    // Here each completed lesson counts once with its best attempt, however many questions it had.
    return fSums.LessonsCompleted > 0 ? fSums.ScoreSumBestAttemptCompleted / fSums.LessonsCompleted : -1;
}

double tResultSumBase::StatisticsPercent() const
{
    return fSums.ItemsTotal > 0 ? 100.0 * fSums.ItemsCorrect / fSums.ItemsTotal : -1;
}

// The kind of content decides which score is shown: correct items for statistics, the best
// completed attempts for courses, and all attempts otherwise. The number goes out through aValue
// and is negative when there is none; courses then get a text that says so, the others an empty
// one.
QString tResultSumBase::GetScoreValues(double& aValue) const
{
    if (fContentType == rctStatistics) {
        aValue = StatisticsPercent();
        return Percent(aValue);
    }
    if (IsCourseContent(fContentType)) {
        aValue = ScoreBestAttemptsCompleted();
        return aValue < 0 ? Text(text::NoLessonCompleted) : Percent(aValue);
    }
    aValue = ScoreAllAttempts();
    return Percent(aValue);
}

void tResultSumBase::CreateAndCalcDetailedResultIDs(const tFilterSettings* aFilter)
{
    fDetailedResultIDs.Clear();
    ForEachResult([&](const tResultInfo& aResult) {
        // ForEachResult visits the results regardless of any filter, so the filter has to be asked
        // here.
        if (aFilter && !aFilter->Accepts(aResult))
            return;
        // Every item of a listed result has its column, also on the page of a single definition: a row shows all.
        for (const tQuestionItemRec& lItem : aResult.QuestionItems())
            fDetailedResultIDs.Add(lItem.ID, lItem.Name);
    });
}

void tResultSumBase::ApplyFilter(const tFilterSettings* aFilter)
{
    CalculateSums(aFilter);
}

tResultSumBase* tResultSumList::GetItemByID(std::int64_t aID) const
{
    const auto lFound = std::ranges::find(fSumList, aID, &tResultSumBase::IDvalue);
    return lFound == fSumList.end() ? nullptr : lFound->get();
}

tResultSumBase& tResultSumList::Add(std::unique_ptr<tResultSumBase> aItem)
{
    // The node is on the heap, so the returned reference stays valid when the list grows or is
    // sorted.
    return *fSumList.emplace_back(std::move(aItem));
}

void tResultSumList::Sort(const std::function<bool(const tResultSumBase&, const tResultSumBase&)>& aLess)
{
    // The sort is stable, so nodes that rank equal stay in the order they were added.
    std::ranges::stable_sort(fSumList, [&](const auto& aLeft, const auto& aRight) { return aLess(*aLeft, *aRight); });
}

tResultSumBase* tResultSumList::FindEncoded(std::uint32_t aEncodedID)
{
    // The node itself is tested before its children, and each branch is searched to its end before
    // the next one, so the first match from the top wins.
    if (fEncodedID == aEncodedID)
        return this;
    for (const auto& lItem : fSumList) {
        if (lItem->EncodedID() == aEncodedID)
            return lItem.get();
        if (lItem->IsSumList())
            if (tResultSumBase* lFound = static_cast<tResultSumList&>(*lItem).FindEncoded(aEncodedID))
                return lFound;
    }
    return nullptr;
}

void tResultSumList::CalculateSums(const tFilterSettings* aFilter)
{
    fSums = {};
    for (const auto& lItem : fSumList) {
        // The children are calculated first, as their sums are added up here. A parent's own sums
        // are thus right only as long as no child changes afterwards.
        lItem->CalculateSums(aFilter);
        fSums.Add(lItem->Sums());
    }
    // A course without any counted lesson still has progress, and shows 0 % rather than nothing.
    if (IsCourseContent(fContentType))
        fSums.HasCourseProgress = true;
}

void tResultSumList::ForEachResult(const std::function<void(const tResultInfo&)>& aProcess) const
{
    for (const auto& lItem : fSumList)
        lItem->ForEachResult(aProcess);
}

void tResultList::AddResult(tResultInfoPtr aResult)
{
    // The entry copies the values that the sums need, so CalculateSums can run through them
    // without opening the results. A result changed after this call would not be reflected in the
    // sums.
    tEntry lEntry{
        aResult->DateTime(),   aResult->TotalScore(), aResult->DurationSum(), aResult->QuestionsAnswered(), 0, 0,
        aResult->ExerciseID(), aResult->IsCompleted()};
    // Correct and total items are gathered just for the list of a single definition. If the result
    // has two records for it, with 3 of 4 and 2 of 5 correct, the entry gets 5 of 9.
    if (fIDtype == rgiToneDefinition)
        for (const tQuestionItemRec& lItem : aResult->QuestionItems())
            if (lItem.ID == fIDvalue) {
                lEntry.Correct += lItem.Correct;
                lEntry.Total += lItem.Total;
            }
    // Both vectors must grow together: CalculateSums finds the best entry by index and takes the
    // result at the same index.
    fEntries.push_back(lEntry);
    fResults.push_back(std::move(aResult));
}

void tResultList::Reserve(std::size_t aCount)
{
    fResults.reserve(aCount);
    fEntries.reserve(aCount);
}

void tResultList::CalculateSums(const tFilterSettings* aFilter)
{
    fSums = {};
    fBestResult = nullptr;
    const bool lHeeds = Heeds(aFilter);
    // The limits are read once before the loop, and the filter is not touched when this list does
    // not heed it.
    const tDateTime lFrom = lHeeds ? aFilter->EffectiveFromDate() : 0;
    const tDateTime lTo = lHeeds ? aFilter->EffectiveToDate() : 0;
    const tExerciseID lExercise = lHeeds ? aFilter->ExerciseID() : tExerciseID::excNone;
    const tEntry* lBest = nullptr;
    std::size_t lBestIndex = 0;
    double lSeconds = 0;
    for (std::size_t lIndex = 0; lIndex < fEntries.size(); ++lIndex) {
        const tEntry& lEntry = fEntries[lIndex];
        // The start of the period is included and its end is not, so an attempt exactly at lTo is
        // left out. The exercise is compared only if the filter names one.
        if (lHeeds
            && (lEntry.DateTime < lFrom || lEntry.DateTime >= lTo
                || (lExercise != tExerciseID::excNone && lEntry.ExerciseID != lExercise)))
            continue;
        ++fSums.AttemptsAll;
        fSums.QuestionsAnswered += lEntry.Answered;
        lSeconds += lEntry.DurationSum;
        // Weighted by the answered questions, to match the division in ScoreAllAttempts. An
        // attempt without answers counts as an attempt but leaves the mean as it is.
        fSums.ScoreSumAll += double{lEntry.Score} * lEntry.Answered;
        fSums.ItemsCorrect += lEntry.Correct;
        fSums.ItemsTotal += lEntry.Total;
        // A complete attempt beats an incomplete one, then the higher score.
        if (!lBest || (lEntry.Completed != lBest->Completed ? lEntry.Completed : lEntry.Score > lBest->Score)) {
            // A completed attempt with 60 % replaces an incomplete one with 90 %. On a tie the
            // earlier entry stays, because only a strictly higher score wins.
            lBest = &lEntry;
            lBestIndex = lIndex;
        }
    }
    // Entries are in seconds, the sum in days: 5400 seconds become 0.0625.
    fSums.Duration = lSeconds / 86400;
    if (lBest)
        fBestResult = fResults[lBestIndex];
    fPassStatus = fBestResult ? fBestResult->PassStatus() : tPassStatus::pasNotSet;
    // Lists of an activity, of a definition or of all results end here, so their lesson counts
    // stay 0 and they have no course progress.
    if (fIDtype != rgiLesson)
        return;
    fSums.HasCourseProgress = true;
    // An instruction lesson belongs to the course but is not counted as a lesson, so it neither
    // raises nor lowers the percentages.
    if (fIsInstruction)
        return;
    fSums.Lessons = 1;
    fSums.LessonsAttempted = fSums.AttemptsAll > 0 ? 1 : 0;
    // The best attempt is an incomplete one only if no accepted attempt was completed, so this
    // test speaks for the whole list.
    if (fBestResult && fBestResult->IsCompleted()) {
        fSums.LessonsCompleted = 1;
        fSums.ScoreSumBestAttemptCompleted = fBestResult->TotalScore();
    }
    // The status comes from the best attempt alone; a pass in an attempt that ranks lower does not
    // count.
    if (fPassStatus == tPassStatus::pasPassed || fPassStatus == tPassStatus::pasAccepted)
        fSums.LessonsPassed = 1;
}

void tResultList::ForEachResult(const std::function<void(const tResultInfo&)>& aProcess) const
{
    for (const tResultInfoPtr& lResult : fResults)
        aProcess(*lResult);
}

tResultListAll::tResultListAll(QString aTitle)
    : tResultList(rctAllResults, rgiMaster, 0, std::move(aTitle), 0)
    , fCustomizedResults(rctCustomized, rgiMaster, 0, Text(text::CustomizedResults), 0)
{
}

void tResultListAll::CalculateSums(const tFilterSettings* aFilter)
{
    tResultList::CalculateSums(aFilter);
    // The customized results are a second list beside the one of all results. Their sums are
    // calculated separately and not added, since the same results are already in the main list.
    fCustomizedResults.CalculateSums(aFilter);
}

tOrganizedResults::tOrganizedResults()
{
    // The three fixed items have section 0 and courses have 1 or 2, so InsertItem places courses
    // behind them. The plain pointers refer to nodes that fItems owns, and stay valid when the
    // vector moves its elements.
    auto lAll = std::make_unique<tResultListAll>(Text(text::AllResults));
    fAllResults = lAll.get();
    fItems.push_back(std::move(lAll));
    auto lCustomized = std::make_unique<tResultSumList>(rctCustomized, rgiMaster, 0, Text(text::CustomizedResults), 0);
    fCustomized = lCustomized.get();
    fItems.push_back(std::move(lCustomized));
    auto lStatistics = std::make_unique<tResultSumList>(rctStatistics, rgiMaster, 0, Text(text::ResultStatistics), 0);
    fStatistics = lStatistics.get();
    fItems.push_back(std::move(lStatistics));
}

tOrganizedResults::~tOrganizedResults() = default;

tResultSumList* tOrganizedResults::CourseItem(std::uint64_t aCourseID) const
{
    // This finds a guessed course as well as a real one; callers that need the difference look at
    // the content type. The cast holds because course items are created as tResultSumList.
    for (const auto& lItem : fItems)
        if (IsCourseContent(lItem->ContentType()) && static_cast<std::uint64_t>(lItem->IDvalue()) == aCourseID)
            return static_cast<tResultSumList*>(lItem.get());
    return nullptr;
}

tResultSumBase* tOrganizedResults::FindItem(const tSelectedResultItem& aItem) const
{
    for (const auto& lItem : fItems) {
        const bool lIsCourse = IsCourseContent(lItem->ContentType());
        if (lIsCourse != IsCourseContent(aItem.ContentType))
            continue;
        // Courses are matched by id whatever their type, so a stored selection of a guessed course
        // also finds the real one that has taken its place.
        if (lIsCourse ? lItem->IDvalue() == aItem.CourseID : lItem->ContentType() == aItem.ContentType)
            return lItem.get();
    }
    return nullptr;
}

void tOrganizedResults::InsertItem(std::unique_ptr<tResultSumBase> aItem)
{
    const int lSection = aItem->GUIsection();
    // Behind the last item of the same section, so courses of one section keep the order in which
    // they were inserted.
    const auto lAfter =
        std::ranges::find_if(fItems, [&](const auto& aExisting) { return aExisting->GUIsection() > lSection; });
    fItems.insert(lAfter, std::move(aItem));
}

void tOrganizedResults::AddCourse(const tCourse& aCourse, bool aIsAssigned)
{
    const tCourseID lCourseID = aCourse.GetUniqueId();
    // A course that is already there with its real structure is kept together with its results. A
    // guessed one does not stop the call and is replaced further down.
    if (const tResultSumList* lExisting = CourseItem(lCourseID);
        lExisting
        && (lExisting->ContentType() == rctIsMixedMode || lExisting->ContentType() == rctIsOrganizedByExercise))
        return;
    const bool lByExercise = aCourse.GetOrganizeType() == ttOrganizeByExercise;
    const tResultContentType lType = lByExercise ? rctIsOrganizedByExercise : rctIsMixedMode;
    const int lSection = aIsAssigned ? 1 : 2;
    auto lCourse = std::make_unique<tResultSumList>(lType, rgiCourseID, static_cast<std::int64_t>(lCourseID),
                                                    aCourse.Header().GetTitle(), lSection);
    for (const tExerciseID lActivity : aCourse.Activities()) {
        const tCourseModuleList& lModules = aCourse.GetModuleList(lActivity);
        if (lByExercise && lModules.IsEmpty())
            continue;
        // Organized by exercise, the modules hang below an activity node; in mixed mode they hang
        // directly below the course. AddToCourse follows the same two shapes.
        tResultSumList* lParent = lCourse.get();
        if (lByExercise) {
            auto& lNode = static_cast<tResultSumList&>(lCourse->Add(std::make_unique<tResultSumList>(
                lType, rgiActivity, static_cast<int>(lActivity), gProgStr.ExerciseName(lActivity), lSection)));
            lNode.SetEncodedID(tEncodedIDsHelper::Create(lActivity, -1, -1));
            lNode.SetExerciseID(lActivity);
            lParent = &lNode;
        }
        for (int lModuleIndex = 0; lModuleIndex < lModules.Count(); ++lModuleIndex) {
            const tCourseModule& lModule = *lModules.Module(lModuleIndex);
            // Modules and lessons have their index as id, which is what AddToCourse looks up from
            // the module and lesson index of a result.
            auto& lModuleNode = static_cast<tResultSumList&>(lParent->Add(
                std::make_unique<tResultSumList>(lType, rgiModule, lModuleIndex, lModule.GetTitle(), lSection)));
            lModuleNode.SetEncodedID(tEncodedIDsHelper::Create(lActivity, lModuleIndex, -1));
            lModuleNode.SetExerciseID(lActivity);
            for (int lLessonIndex = 0; lLessonIndex < lModule.LessonCount(); ++lLessonIndex) {
                const tCourseLesson& lLesson = *lModule.Lesson(lLessonIndex);
                auto& lLessonNode = static_cast<tResultList&>(lModuleNode.Add(
                    std::make_unique<tResultList>(lType, rgiLesson, lLessonIndex, lLesson.GetTitle(), lSection)));
                lLessonNode.SetEncodedID(tEncodedIDsHelper::Create(lActivity, lModuleIndex, lLessonIndex));
                lLessonNode.SetExerciseID(lLesson.GetExerciseID());
                lLessonNode.SetIsInstruction(lLesson.HasOption(loInstructionLesson));
            }
        }
    }
    // Results that came before their course now find their lessons.
    std::vector<tResultInfoPtr> lWaiting;
    if (const auto lFound = fGuessedResults.find(lCourseID); lFound != fGuessedResults.end()) {
        // Taken out of the waiting results, so that a later RebuildGuesses does not create a guess
        // beside the real course.
        lWaiting = std::move(lFound->second);
        fGuessedResults.erase(lFound);
    }
    std::erase_if(fItems, [&](const auto& aItem) {
        return IsCourseContent(aItem->ContentType()) && static_cast<std::uint64_t>(aItem->IDvalue()) == lCourseID;
    });
    // The selection may point into the course just removed, so it is dropped and the caller has to
    // select again.
    fSelectedRoot = fSelectedNode = nullptr;
    InsertItem(std::move(lCourse));
    // This must follow the insertion, as AddToCourse looks the course up in fItems and would
    // otherwise put the results back among the waiting ones. AddResult would be wrong here,
    // because they are already in the list of all results and in the statistics.
    for (const tResultInfoPtr& lResult : lWaiting)
        AddToCourse(lResult);
}

void tOrganizedResults::AddResult(const tResultInfoPtr& aResult)
{
    fAllResults->AddResult(aResult);
    if (aResult->IsCourseResult()) {
        AddToCourse(aResult);
    } else {
        fAllResults->CustomizedResults().AddResult(aResult);
        const tExerciseID lActivity = aResult->ExerciseID();
        // The list of an activity is created with its first result, so activities without
        // customized results do not appear.
        auto& lNode = FindOrAdd<tResultList>(
            *fCustomized, static_cast<int>(lActivity),
            [&] {
                auto lList = std::make_unique<tResultList>(rctCustomized, rgiActivity, static_cast<int>(lActivity),
                                                           gProgStr.ExerciseName(lActivity), 0);
                lList->SetExerciseID(lActivity);
                lList->SetEncodedID(tEncodedIDsHelper::Create(lActivity, -1, -1));
                return lList;
            },
            [](const tResultSumBase& aLeft, const tResultSumBase& aRight) {
                return DisplayRank(aLeft.ExerciseID()) < DisplayRank(aRight.ExerciseID());
            });
        lNode.AddResult(aResult);
    }
    if (aResult->QuestionItemCount() > 0)
        AddToStatistics(aResult);
}

void tOrganizedResults::AddToCourse(const tResultInfoPtr& aResult)
{
    tResultSumList* lCourse = CourseItem(aResult->CourseID());
    // A guessed course is not extended in place. The result joins the waiting ones, and the flag
    // makes the next RebuildGuesses build the course anew from all of them.
    if (!lCourse || lCourse->ContentType() == rctGuessMixedMode || lCourse->ContentType() == rctGuessOrgByExercise) {
        fGuessedResults[aResult->CourseID()].push_back(aResult);
        fGuessesChanged = true;
        return;
    }
    tResultSumList* lParent = lCourse;
    if (lCourse->ContentType() == rctIsOrganizedByExercise) {
        // Activity nodes have the exercise as their id. When the course lacks that exercise, the
        // null parent passes through the lookups below and no lesson is found.
        tResultSumBase* lActivity = lCourse->GetItemByID(static_cast<int>(aResult->ExerciseID()));
        lParent = lActivity && lActivity->IsSumList() ? static_cast<tResultSumList*>(lActivity) : nullptr;
    }
    tResultSumBase* lModule = lParent ? lParent->GetItemByID(aResult->ModuleIndex()) : nullptr;
    tResultSumBase* lLesson = lModule && lModule->IsSumList()
                                  ? static_cast<tResultSumList*>(lModule)->GetItemByID(aResult->LessonIndex())
                                  : nullptr;
    // A lesson that the course no longer has keeps its result in the list of all results only.
    if (lLesson && lLesson->IDtype() == rgiLesson)
        static_cast<tResultList*>(lLesson)->AddResult(aResult);
}

void tOrganizedResults::AddToStatistics(const tResultInfoPtr& aResult)
{
    const tToneDefinitionType lType = ToneDefinitionTypeOf(aResult->ExerciseID());
    // Exercises outside the table in ToneDefinitionTypeOf have no statistics, even if their
    // results carry question items.
    if (lType == tToneDefinitionType::tdtNone)
        return;
    auto& lTypeNode = FindOrAdd<tResultSumList>(
        *fStatistics, static_cast<int>(lType),
        [&] {
            return std::make_unique<tResultSumList>(rctStatistics, rgiToneDefinitionType, static_cast<int>(lType),
                                                    tEnumString::ToneDefinitionBaseType(lType), 0);
        },
        [](const tResultSumBase& aLeft, const tResultSumBase& aRight) { return aLeft.IDvalue() < aRight.IDvalue(); });
    lTypeNode.SetExerciseID(aResult->ExerciseID());
    const std::vector<tQuestionItemRec>& lItems = aResult->QuestionItems();
    // With the ids 4, 7, 4 the result is added once to list 4 and once to list 7. Nothing is lost
    // by skipping the third item, since tResultList::AddResult itself adds up all records with the
    // list's id.
    for (auto lItem = lItems.begin(); lItem != lItems.end(); ++lItem) {
        // A result that names a definition twice is one attempt at it.
        if (std::any_of(lItems.begin(), lItem,
                        [&](const tQuestionItemRec& aEarlier) { return aEarlier.ID == lItem->ID; }))
            continue;
        auto& lNode = FindOrAdd<tResultList>(
            lTypeNode, lItem->ID,
            [&]() -> std::unique_ptr<tResultList> {
                auto lList = std::make_unique<tResultList>(rctStatistics, rgiToneDefinition, lItem->ID, lItem->Name, 0);
                lList->SetExerciseID(aResult->ExerciseID());
                return lList;
            },
            [](const tResultSumBase& aLeft, const tResultSumBase& aRight) {
                return aLeft.IDvalue() < aRight.IDvalue();
            });
        lNode.AddResult(aResult);
    }
}

// Makes provisional courses from the waiting results alone, so they show just the modules and
// lessons that have results. The old guesses are thrown away first, and the selection with them,
// as it may point into one.
void tOrganizedResults::RebuildGuesses()
{
    fGuessesChanged = false;
    std::erase_if(fItems, [](const auto& aItem) {
        return aItem->ContentType() == rctGuessMixedMode || aItem->ContentType() == rctGuessOrgByExercise;
    });
    fSelectedRoot = fSelectedNode = nullptr;
    for (const auto& [lCourseID, lResults] : fGuessedResults) {
        // In a course organised by exercise each kind numbers its own modules, so one place holds several kinds.
        std::map<std::pair<int, int>, tExerciseID> lKinds;
        bool lByExercise = false;
        bool lAssigned = false;
        for (const tResultInfoPtr& lResult : lResults) {
            // try_emplace keeps the first exercise seen at a place. If module 0, lesson 2 first
            // has an interval result and then a chord result, the kinds differ and the course is
            // taken as organized by exercise.
            const auto [lPlace, lNew] =
                lKinds.try_emplace({lResult->ModuleIndex(), lResult->LessonIndex()}, lResult->ExerciseID());
            lByExercise = lByExercise || (!lNew && lPlace->second != lResult->ExerciseID());
            lAssigned = lAssigned || lResult->GetOption(tResultOption::roTeacherAssigned);
        }
        // The results may not show the organization, for instance when only one kind was
        // practised; a course named in SetGuessOrganizedByExercise counts as such regardless.
        lByExercise = lByExercise || fGuessedByExercise.contains(lCourseID);
        const tResultContentType lType = lByExercise ? rctGuessOrgByExercise : rctGuessMixedMode;
        const int lSection = lAssigned ? 1 : 2;
        // back() is valid here, because AddToCourse creates an entry by adding a result to it. The
        // title is thus that of the result added last, and one assigned result is enough for
        // section 1.
        auto lCourse = std::make_unique<tResultSumList>(lType, rgiCourseID, static_cast<std::int64_t>(lCourseID),
                                                        lResults.back()->CourseTitle(), lSection);
        const auto lByIndex = [](const tResultSumBase& aLeft, const tResultSumBase& aRight) {
            return aLeft.IDvalue() < aRight.IDvalue();
        };
        for (const tResultInfoPtr& lResult : lResults) {
            // In mixed mode a module may hold several kinds of exercise, so its encoded id and
            // those of its lessons carry excNone as the activity. The lesson node still gets the
            // exercise of the result that created it.
            const tExerciseID lActivity = lByExercise ? lResult->ExerciseID() : tExerciseID::excNone;
            tResultSumList* lParent = lCourse.get();
            if (lByExercise) {
                lParent = &FindOrAdd<tResultSumList>(
                    *lCourse, static_cast<int>(lActivity),
                    [&] {
                        auto lNode = std::make_unique<tResultSumList>(lType, rgiActivity, static_cast<int>(lActivity),
                                                                      gProgStr.ExerciseName(lActivity), lSection);
                        lNode->SetEncodedID(tEncodedIDsHelper::Create(lActivity, -1, -1));
                        lNode->SetExerciseID(lActivity);
                        return lNode;
                    },
                    [](const tResultSumBase& aLeft, const tResultSumBase& aRight) {
                        return DisplayRank(aLeft.ExerciseID()) < DisplayRank(aRight.ExerciseID());
                    });
            }
            auto& lModule = FindOrAdd<tResultSumList>(
                *lParent, lResult->ModuleIndex(),
                [&] {
                    auto lNode = std::make_unique<tResultSumList>(lType, rgiModule, lResult->ModuleIndex(),
                                                                  lResult->ModuleTitle(), lSection);
                    lNode->SetEncodedID(tEncodedIDsHelper::Create(lActivity, lResult->ModuleIndex(), -1));
                    lNode->SetExerciseID(lActivity);
                    return lNode;
                },
                lByIndex);
            auto& lLesson = FindOrAdd<tResultList>(
                lModule, lResult->LessonIndex(),
                [&] {
                    auto lNode = std::make_unique<tResultList>(lType, rgiLesson, lResult->LessonIndex(),
                                                               lResult->LessonTitle(), lSection);
                    lNode->SetEncodedID(
                        tEncodedIDsHelper::Create(lActivity, lResult->ModuleIndex(), lResult->LessonIndex()));
                    lNode->SetExerciseID(lResult->ExerciseID());
                    return lNode;
                },
                lByIndex);
            // The results also stay in fGuessedResults, from where the next rebuild or AddCourse
            // takes them again.
            lLesson.AddResult(lResult);
        }
        InsertItem(std::move(lCourse));
    }
}

void tOrganizedResults::SetGuessOrganizedByExercise(std::uint64_t aCourseID)
{
    // Tested before the insertion, since afterwards the id would be found in any case. Naming a
    // course a second time therefore causes no rebuild.
    fGuessesChanged = fGuessesChanged || !fGuessedByExercise.contains(aCourseID);
    // With results waiting, the course is rebuilt and summed at once. Without any, the id is
    // remembered for results that come later.
    if (fGuessedByExercise.insert(aCourseID).second && fGuessedResults.contains(aCourseID))
        CalculateAllSums();
}

void tOrganizedResults::AddResults(const tResultMemoryList& aResultList)
{
    const std::size_t lCount = fAllResults->ResultList().size() + aResultList.Items().size();
    fAllResults->Reserve(lCount);
    // Newest last: downloaded results may have joined the list after later ones.
    const auto lEarlier = [](const tResultInfoPtr& aLeft, const tResultInfoPtr& aRight) {
        return aLeft->DateTime() < aRight->DateTime();
    };
    // A list already in order is used directly, which saves the copy. The order is established
    // within one call; results from an earlier call stay in front whatever their dates.
    if (std::ranges::is_sorted(aResultList.Items(), lEarlier)) {
        for (const tResultInfoPtr& lResult : aResultList.Items())
            AddResult(lResult);
    } else {
        std::vector<tResultInfoPtr> lSorted = aResultList.Items();
        std::ranges::stable_sort(lSorted, lEarlier);
        for (const tResultInfoPtr& lResult : lSorted)
            AddResult(lResult);
    }
    // Once after the whole batch rather than for each result, as a rebuild goes through all
    // waiting results. A single AddResult leaves this to CalculateAllSums.
    if (fGuessesChanged)
        RebuildGuesses();
}

void tOrganizedResults::CalculateAllSums()
{
    // Guesses come first, as the rebuild replaces nodes, and new ones need their sums too.
    if (fGuessesChanged)
        RebuildGuesses();
    const tFilterSettings* lFilter = fFilter ? &*fFilter : nullptr;
    for (const auto& lItem : fItems)
        lItem->ApplyFilter(lFilter);
}

void tOrganizedResults::ApplyFilter(const tFilterSettings* aFilter)
{
    // The filter is copied, so later recalculations apply it again without the caller's object.
    // Null removes it.
    fFilter = aFilter ? std::optional<tFilterSettings>(*aFilter) : std::nullopt;
    CalculateAllSums();
}

tResultSumBase* tOrganizedResults::SelectResultRoot(const tSelectedResultItem& aItem)
{
    fSelectedRoot = FindItem(aItem);
    // The old node belongs to the previous root, so it is cleared even if the new root is not
    // found.
    fSelectedNode = nullptr;
    return fSelectedRoot;
}

tResultSumBase* tOrganizedResults::SelectResultSub(std::uint32_t aEncodedID)
{
    // A root must be selected before this call. Without one, or with a root that is a plain list,
    // no node is selected.
    fSelectedNode = fSelectedRoot && fSelectedRoot->IsSumList()
                        ? static_cast<tResultSumList*>(fSelectedRoot)->FindEncoded(aEncodedID)
                        : nullptr;
    return SelectedNode();
}

void tFilteredResultList::FilterResults(const tResultList& aSource, bool aIncludeCustomised, bool aFromLastToFirst)
{
    fItems.clear();
    for (const tResultInfoPtr& lResult : aSource.ResultList())
        if ((aIncludeCustomised || lResult->IsCourseResult()) && fFilterSettings.Accepts(*lResult))
            fItems.push_back(lResult);
    // The source keeps its results in the order they were added, which AddResults makes oldest
    // first for a batch; reversed, the newest leads.
    if (aFromLastToFirst)
        std::ranges::reverse(fItems);
}

tSelectedResultValues GetSelectedResultValues(const tResultSumBase* aNode)
{
    tSelectedResultValues lValues;
    // Without a node the caller gets the default values.
    if (!aNode)
        return lValues;
    const tResultSums& lSums = aNode->Sums();
    lValues.CompletedPercent = aNode->LessonsCompletedPercent();
    lValues.CompletedLessons = aNode->LessonsCompletedPercentStr(false, true);
    lValues.PassedPercent = aNode->LessonsPassedPercent();
    // A negative percentage means no course progress, and the text stays empty instead of showing
    // "0 % (0/0)".
    if (lValues.PassedPercent >= 0)
        lValues.PassedLessons =
            OSFormat("%d %% (%d/%d)", Round(lValues.PassedPercent), lSums.LessonsPassed, lSums.Lessons);
    if (lSums.AttemptsAll > 0)
        lValues.TrainingTime = OSFormatDuration(lSums.Duration);
    lValues.BestScorePercent = aNode->ScoreBestAttemptsCompleted();
    if (lValues.BestScorePercent >= 0)
        lValues.BestScore = OSFormat("%d %% (%d)", Round(lValues.BestScorePercent), lSums.LessonsCompleted);
    lValues.Attempts = QString::number(lSums.AttemptsAll);
    lValues.AttemptsSecondLine =
        CountedText(lSums.QuestionsAnswered, text::OneQuestionAnswered, text::QuestionsAnsweredCount);
    lValues.ScoreAllPercent = aNode->ScoreAllAttempts();
    lValues.ScoreAll = Percent(lValues.ScoreAllPercent);
    // The cast relies on lesson nodes being created as tResultList, both in AddCourse and in
    // RebuildGuesses.
    if (aNode->IDtype() == rgiLesson)
        lValues.Result = static_cast<const tResultList*>(aNode)->BestResult();
    return lValues;
}

// Counts the lessons that have at least one accepted result, unlike the sums of a course, which
// count all its lessons: with results in 3 of 20 lessons, Lessons is 3 here and 20 there. The
// filter is applied directly to the results, so the sums stored in the tree are neither used nor
// changed.
tResultSums LessonsInResults(const tOrganizedResults& aTree, const tFilterSettings* aFilter)
{
    tResultSums lSums;
    // A lambda cannot name itself, so it receives itself as its first argument in order to
    // recurse.
    const auto lCountLessons = [&](const auto& aSelf, const tResultSumBase& aNode) -> void {
        if (aNode.IsSumList()) {
            for (const auto& lItem : static_cast<const tResultSumList&>(aNode).SumList())
                aSelf(aSelf, *lItem);
            return;
        }
        const auto& lLesson = static_cast<const tResultList&>(aNode);
        if (lLesson.IDtype() != rgiLesson || lLesson.IsInstruction())
            return;
        const tResultInfo* lBest = nullptr;
        // The same ranking as in tResultList::CalculateSums: completed before incomplete, then the
        // higher score, and the earlier one on a tie. The two must stay alike, or the figures
        // would disagree.
        for (const tResultInfoPtr& lResult : lLesson.ResultList())
            if ((!aFilter || aFilter->Accepts(*lResult))
                && (!lBest
                    || (lResult->IsCompleted() != lBest->IsCompleted() ? lResult->IsCompleted()
                                                                       : lResult->TotalScore() > lBest->TotalScore())))
                lBest = lResult.get();
        if (!lBest)
            return;
        ++lSums.Lessons;
        ++lSums.LessonsAttempted;
        if (lBest->IsCompleted()) {
            ++lSums.LessonsCompleted;
            lSums.ScoreSumBestAttemptCompleted += lBest->TotalScore();
        }
        if (IsAnyOf(lBest->PassStatus(), tPassStatus::pasPassed, tPassStatus::pasAccepted))
            ++lSums.LessonsPassed;
    };
    // The other top items hold results by activity or definition and not by lesson, so only
    // courses are walked.
    for (const auto& lItem : aTree.Items())
        if (IsCourseContent(lItem->ContentType()))
            lCountLessons(lCountLessons, *lItem);
    return lSums;
}

void GetUserTextFields(const tResultSumBase& aNode, std::array<QString, 9>& aTexts, std::array<double, 4>& aValues)
{
    const tSelectedResultValues lValues = GetSelectedResultValues(&aNode);
    // All texts are emptied first; the last of the nine is not set below and stays empty.
    aTexts = {};
    aTexts[0] = aNode.Title();
    aTexts[1] = aNode.LessonsCompletedPercentStr(true, true);
    aTexts[2] = lValues.PassedLessons;
    aTexts[3] = lValues.TrainingTime;
    aTexts[4] = lValues.BestScore;
    aTexts[5] = lValues.Attempts;
    aTexts[6] = lValues.AttemptsSecondLine;
    // Attempts in which no question was answered have a score of -1, which is raised to 0 for the
    // text. aValues below keeps the negative number, so "none" can still be told from 0.
    aTexts[7] = aNode.SumAttemptsAll() == 0 ? Text(text::NotAttempted)
                                            : OSFormat("%d %% (%s)", Round(std::max(lValues.ScoreAllPercent, 0.0)),
                                                       Text(text::AttemptsCount, aNode.SumAttemptsAll()));
    aValues = {lValues.CompletedPercent, lValues.PassedPercent, lValues.BestScorePercent, lValues.ScoreAllPercent};
}

} // namespace velkora
