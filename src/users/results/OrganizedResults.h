#pragma once

#include "foundation/types/Basic.h"
#include "users/results/ResultFile.h"
#include "users/results/ResultFilter.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace velkora {

class tCourse;

enum class tResultContentType : std::uint8_t {
    rctAllResults,
    rctCustomized,
    rctStatistics,
    rctIsMixedMode,
    rctIsOrganizedByExercise,
    /// Courses that are not at hand, rebuilt from the titles that their results carry.
    rctGuessMixedMode,
    rctGuessOrgByExercise
};

constexpr bool IsCourseContent(tResultContentType aType)
{
    return aType >= tResultContentType::rctIsMixedMode;
}

/// What the last id of a node's chain names.
enum class tResultGroupIDtype : std::uint8_t {
    rgiMaster,
    rgiCourseID,
    rgiActivity,
    rgiModule,
    rgiLesson,
    rgiResult,
    rgiToneDefinitionType,
    rgiToneDefinition
};

enum class tResultViewPermission : std::uint8_t { rvpNotSet, rvpNone, rvpLimited, rvpAll };

/// A place in a course in 32 bits: the lesson in bits 0 to 10, the module in bits 11 to 21 and the activity in bits 22
/// to 27. A module or lesson of 2047 is none. 0 is a place too: the first lesson of the first module of a course that
/// mixes its activities.
struct tEncodedIDsHelper {
    static constexpr int cNone = 2047;
    /// No module and no lesson: a node that has no place below its top item, or the top item itself.
    static constexpr std::uint32_t cNoPlace = cNone | cNone << 11;

    static std::uint32_t Create(tExerciseID aActivity, int aModule, int aLesson);
    static tExerciseID GetActivity(std::uint32_t aID);
    /// -1 for none.
    static int GetModule(std::uint32_t aID);
    static int GetLesson(std::uint32_t aID);
};

/// Which top item of a tree is meant: a content type, and for a course its id.
struct tSelectedResultItem {
    tResultContentType ContentType = tResultContentType::rctAllResults;
    std::int64_t CourseID = 0;

    bool operator==(const tSelectedResultItem&) const = default;
};

/// A column of details: one tone definition that the results asked.
struct tDetailedResultID {
    std::int32_t ToneDefinitionID = 0;
    QString Name;
};

class tDetailedResultIDs {
public:
    const std::vector<tDetailedResultID>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    /// -1 when absent.
    int IndexOfID(std::int32_t aID) const;
    void Add(std::int32_t aID, const QString& aName);
    void Clear() { fItems.clear(); }

private:
    std::vector<tDetailedResultID> fItems;
};

/// What a node adds up. Durations are days.
struct tResultSums {
    int Lessons = 0;
    int LessonsAttempted = 0;
    int LessonsCompleted = 0;
    int LessonsPassed = 0;
    int AttemptsAll = 0;
    int QuestionsAnswered = 0;
    double Duration = 0;
    /// Scores weighted by their answered questions.
    double ScoreSumAll = 0;
    double ScoreSumBestAttemptCompleted = 0;
    /// Of the question items, in statistics.
    int ItemsCorrect = 0;
    int ItemsTotal = 0;
    bool HasCourseProgress = false;

    void Add(const tResultSums& aOther);
};

/// A node of the result tree.
class tResultSumBase {
public:
    tResultSumBase(tResultContentType aContentType, tResultGroupIDtype aIDtype, std::int64_t aIDvalue, QString aTitle,
                   int aGUIsection);
    virtual ~tResultSumBase() = default;
    Q_DISABLE_COPY_MOVE(tResultSumBase)

    tResultContentType ContentType() const { return fContentType; }
    tResultGroupIDtype IDtype() const { return fIDtype; }
    std::int64_t IDvalue() const { return fIDvalue; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    /// 0 for the results and statistics, 1 for assigned courses, 2 for the others.
    int GUIsection() const { return fGUIsection; }
    /// Where the node is in its course; `tEncodedIDsHelper::cNoPlace` for a top item and outside courses.
    std::uint32_t EncodedID() const { return fEncodedID; }
    void SetEncodedID(std::uint32_t aID) { fEncodedID = aID; }
    tExerciseID ExerciseID() const { return fExerciseID; }
    void SetExerciseID(tExerciseID aExerciseID) { fExerciseID = aExerciseID; }

    const tResultSums& Sums() const { return fSums; }
    int SumQuestionsAnswered() const { return fSums.QuestionsAnswered; }
    double SumDuration() const { return fSums.Duration; }
    int SumLessonsAttempted() const { return fSums.LessonsAttempted; }
    int SumAttemptsAll() const { return fSums.AttemptsAll; }
    /// -1 without course progress, 0 without lessons.
    int LessonsCompletedPercent() const;
    int LessonsPassedPercent() const;
    /// "40 %", or with the text flag "40 % completed"; with counts followed by " (2/5)". Empty without course progress.
    QString LessonsCompletedPercentStr(bool aTextFlag, bool aCountsFlag) const;
    /// Mean score of all attempts, by their answered questions; -1 without any.
    double ScoreAllAttempts() const;
    /// Mean best score of the completed lessons; -1 without any.
    double ScoreBestAttemptsCompleted() const;
    /// Percent of the question items answered correctly; -1 without any.
    double StatisticsPercent() const;
    /// The figure that the node stands for, with its text: for statistics the correct answers, for results all
    /// attempts, for courses the best attempts of completed lessons. -1 when there is none.
    QString GetScoreValues(double& aValue) const;

    tDetailedResultIDs& DetailedResultIDs() { return fDetailedResultIDs; }
    const tDetailedResultIDs& DetailedResultIDs() const { return fDetailedResultIDs; }
    /// The tone definitions that the results below asked, in the order first met.
    void CreateAndCalcDetailedResultIDs(const tFilterSettings* aFilter);

    /// Adds up again, with the filter where the node heeds one: only results and statistics do.
    void ApplyFilter(const tFilterSettings* aFilter);
    virtual void CalculateSums(const tFilterSettings* aFilter) = 0;
    virtual void ForEachResult(const std::function<void(const tResultInfo&)>& aProcess) const = 0;
    virtual bool IsSumList() const { return false; }

protected:
    bool Heeds(const tFilterSettings* aFilter) const { return aFilter && fGUIsection == 0; }

    tResultContentType fContentType;
    tResultGroupIDtype fIDtype;
    std::int64_t fIDvalue;
    QString fTitle;
    int fGUIsection;
    std::uint32_t fEncodedID = tEncodedIDsHelper::cNoPlace;
    tExerciseID fExerciseID = tExerciseID::excNone;
    tResultSums fSums;
    tDetailedResultIDs fDetailedResultIDs;
};

/// A node with nodes below.
class tResultSumList : public tResultSumBase {
public:
    using tResultSumBase::tResultSumBase;

    const std::vector<std::unique_ptr<tResultSumBase>>& SumList() const { return fSumList; }
    /// Null when no child has that id.
    tResultSumBase* GetItemByID(std::int64_t aID) const;
    tResultSumBase& Add(std::unique_ptr<tResultSumBase> aItem);
    void Sort(const std::function<bool(const tResultSumBase&, const tResultSumBase&)>& aLess);
    /// This node or one below with that place in the course; null when there is none.
    tResultSumBase* FindEncoded(std::uint32_t aEncodedID);

    void CalculateSums(const tFilterSettings* aFilter) override;
    void ForEachResult(const std::function<void(const tResultInfo&)>& aProcess) const override;
    bool IsSumList() const override { return true; }

private:
    std::vector<std::unique_ptr<tResultSumBase>> fSumList;
};

/// A node with results: a lesson, a list of results, or one tone definition in the statistics.
class tResultList : public tResultSumBase {
public:
    using tResultSumBase::tResultSumBase;

    /// In the order in which they were added.
    const std::vector<tResultInfoPtr>& ResultList() const { return fResults; }
    void AddResult(tResultInfoPtr aResult);
    void Reserve(std::size_t aCount);
    /// The highest complete attempt, else the highest; null without results.
    tResultInfoPtr BestResult() const { return fBestResult; }
    /// The best attempt's.
    tPassStatus PassStatus() const { return fPassStatus; }
    /// An instruction lesson is only read, and is not counted.
    bool IsInstruction() const { return fIsInstruction; }
    void SetIsInstruction(bool aIsInstruction) { fIsInstruction = aIsInstruction; }

    void CalculateSums(const tFilterSettings* aFilter) override;
    void ForEachResult(const std::function<void(const tResultInfo&)>& aProcess) const override;

protected:
    /// What the sums need of a result, kept together so that adding up touches little memory.
    struct tEntry {
        tDateTime DateTime;
        float Score;
        float DurationSum;
        int Answered;
        /// Of the question item of a tone definition.
        int Correct;
        int Total;
        tExerciseID ExerciseID;
        bool Completed;
    };

    std::vector<tResultInfoPtr> fResults;
    std::vector<tEntry> fEntries;
    tResultInfoPtr fBestResult;
    tPassStatus fPassStatus = tPassStatus::pasNotSet;
    bool fIsInstruction = false;
};

/// All results, newest last, with those of customised exercises apart as well.
class tResultListAll : public tResultList {
public:
    explicit tResultListAll(QString aTitle);

    tResultList& CustomizedResults() { return fCustomizedResults; }
    const tResultList& CustomizedResults() const { return fCustomizedResults; }

    void CalculateSums(const tFilterSettings* aFilter) override;

private:
    tResultList fCustomizedResults;
};

/// A user's results, organised: first all results, customised results and statistics; then the courses, assigned ones
/// first. Courses are seeded from the user's courses, so that the lessons not yet tried count too.
class tOrganizedResults {
public:
    tOrganizedResults();
    ~tOrganizedResults();
    Q_DISABLE_COPY_MOVE(tOrganizedResults)

    const std::vector<std::unique_ptr<tResultSumBase>>& Items() const { return fItems; }
    tResultListAll& AllResults() { return *fAllResults; }
    tResultSumList& CustomizedResults() { return *fCustomized; }
    tResultSumList& Statistics() { return *fStatistics; }
    /// The top item of a course; null when there is none.
    tResultSumList* CourseItem(std::uint64_t aCourseID) const;
    /// The same, by the id as the node keeps it.
    tResultSumBase* GetItemByID(std::int64_t aID) const { return CourseItem(static_cast<std::uint64_t>(aID)); }
    tResultSumBase* FindItem(const tSelectedResultItem& aItem) const;

    /// Builds the nodes of a course, in section 1 when it is assigned and else in 2. A course that is there already
    /// is left as it is.
    void AddCourse(const tCourse& aCourse, bool aIsAssigned);
    void AddResult(const tResultInfoPtr& aResult);
    /// Another student's results showed that the course that is guessed has a list per activity.
    void SetGuessOrganizedByExercise(std::uint64_t aCourseID);
    void AddResults(const tResultMemoryList& aResultList);
    void CalculateAllSums();
    /// Null removes the filter. Only the results and statistics heed it.
    void ApplyFilter(const tFilterSettings* aFilter);
    const std::optional<tFilterSettings>& Filter() const { return fFilter; }

    tResultViewPermission CustomizedResultsPermit() const { return fCustomizedResultsPermit; }
    void SetCustomizedResultsPermit(tResultViewPermission aPermit) { fCustomizedResultsPermit = aPermit; }

    /// The selection of the teacher's view.
    tResultSumBase* SelectResultRoot(const tSelectedResultItem& aItem);
    tResultSumBase* SelectResultSub(std::uint32_t aEncodedID);
    tResultSumBase* SelectedRoot() const { return fSelectedRoot; }
    tResultSumBase* SelectedNode() const { return fSelectedNode ? fSelectedNode : fSelectedRoot; }

    /// When it was last built from the results; 0 when never.
    tDateTime LastBuilt() const { return fLastBuilt; }
    void SetLastBuilt(tDateTime aTime) { fLastBuilt = aTime; }

private:
    void InsertItem(std::unique_ptr<tResultSumBase> aItem);
    void AddToCourse(const tResultInfoPtr& aResult);
    void AddToStatistics(const tResultInfoPtr& aResult);
    void RebuildGuesses();

    std::vector<std::unique_ptr<tResultSumBase>> fItems;
    tResultListAll* fAllResults;
    tResultSumList* fCustomized;
    tResultSumList* fStatistics;
    /// Results of courses that are not at hand, by course.
    std::map<std::uint64_t, std::vector<tResultInfoPtr>> fGuessedResults;
    bool fGuessesChanged = false;
    std::set<std::uint64_t> fGuessedByExercise;
    std::optional<tFilterSettings> fFilter;
    tResultViewPermission fCustomizedResultsPermit = tResultViewPermission::rvpAll;
    tResultSumBase* fSelectedRoot = nullptr;
    tResultSumBase* fSelectedNode = nullptr;
    tDateTime fLastBuilt = 0;
};

/// The results of a node that a view shows, with the view's own filter.
class tFilteredResultList {
public:
    tFilterSettings& FilterSettings() { return fFilterSettings; }
    const tFilterSettings& FilterSettings() const { return fFilterSettings; }
    const std::vector<tResultInfoPtr>& Items() const { return fItems; }

    /// Takes the results of the source that the filter accepts; those of customised exercises only when asked, and
    /// the newest first when asked.
    void FilterResults(const tResultList& aSource, bool aIncludeCustomised, bool aFromLastToFirst);

private:
    tFilterSettings fFilterSettings;
    std::vector<tResultInfoPtr> fItems;
};

/// The figures of a node as the screens show them.
struct tSelectedResultValues {
    QString CompletedLessons;
    QString PassedLessons;
    QString TrainingTime;
    QString BestScore;
    QString Attempts;
    /// Below the attempts: the questions answered.
    QString AttemptsSecondLine;
    QString ScoreAll;
    /// Percent, -1 for none: completed and passed lessons, best score, score of all attempts.
    double CompletedPercent = -1;
    double PassedPercent = -1;
    double BestScorePercent = -1;
    double ScoreAllPercent = -1;
    /// Of a lesson: its best attempt, with the question items.
    tResultInfoPtr Result;
};

tSelectedResultValues GetSelectedResultValues(const tResultSumBase* aNode);

/// What the results that the filter lets pass hold of the lessons of the tree's courses, in the lesson counts and the
/// best score of the sums: each lesson by its best attempt, as a course's nodes count it. Instruction lessons do not
/// count. For the view of all results, which belongs to no course.
tResultSums LessonsInResults(const tOrganizedResults& aTree, const tFilterSettings* aFilter);

/// Nine texts and four values of a node, for a title bar: text 1 the completed lessons with counts, 3 the training
/// time, 7 the score of all attempts; value 0 the completed percent, 3 the score of all attempts.
void GetUserTextFields(const tResultSumBase& aNode, std::array<QString, 9>& aTexts, std::array<double, 4>& aValues);

} // namespace velkora
