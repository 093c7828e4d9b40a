#pragma once

#include "cloud/site/LiveInfo.h"
#include "courses/model/CourseTypes.h"
#include "foundation/core/Owner.h"
#include "glyphs/symbols/VectorSymbolID.h"
#include "kernel/ExerciseScreenLink.h"
#include "screens/home/TrainingModeList.h"

#include <QColor>
#include <QImage>

#include <array>
#include <functional>

namespace velkora {

class tResultList;
class tResultSumList;

/// The activities of one exercise group, as the home screen shows them together.
struct tActivitySection {
    static constexpr int cMaxActivitiesInSection = 4;

    tExerciseGroup GroupID = tExerciseGroup::egIntervals;
    int ActivityCount = 0;
    std::array<tExerciseID, cMaxActivitiesInSection> Activities{};

    QString GroupTitle() const;
    void ResetToGroup(tExerciseGroup aGroupID);
    /// A fifth one is refused with a warning.
    void AddActivity(tExerciseID aExerciseID);
};

/// What the home screen needs of the kernel, which the frame fills.
struct tHomeScreenKernel {
    /// The kernel is changing the exercise: Begin waits.
    std::function<bool()> IsChangingExercise;
    /// Selects the exercise with its lesson or customised setup, and starts it.
    std::function<void(tExerciseID)> StartExercise;
    /// Saves the logged-in user, uploads it and names the caller.
    std::function<void(const QString& aCaller)> SaveLoginUser;
};

/// The model behind the home screen: the training modes, and the user's choice of mode, activity, module and lesson,
/// which lives in the logged-in user's course mode. It tells the frame what to show through its events, which may
/// be left empty, and answers the frame's questions on result marks, pictures and the cloud login. Main thread only.
class tVMHomeScreen final : public iHomeScreen {
public:
    tVMHomeScreen();
    ~tVMHomeScreen();

    // The kernel's calls
    void RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity) override;
    void SetVisible(bool aVisible) override;
    void ShowCourses() override;
    bool IsResumeTrainingMode() const override { return GetResumeSelectedActivityInitial(); }

    tHomeScreenKernel Kernel;

    // Events
    std::function<void(tTrainingModeList&)> OnUpdateModelist;
    std::function<void(tExerciseSet aEnabledExercises, tExerciseID aSelectedExercise)> OnUpdateExerciselist;
    /// Module and lesson -1 and a null lesson: nothing is selected.
    std::function<void(int aModule, int aLessonIndex, const tCourseLessonPtr& aLesson)> OnUpdateLessonList;
    std::function<void(bool aHasActivityList, bool aHasLessonList)> OnSelectedModeChanged;
    std::function<void(tExerciseID aSelectedExercise)> OnSelectedActivityChanged;
    std::function<void(int aModule, int aLessonIndex, const tCourseLessonPtr& aLesson)> OnSelectedModuleChanged;
    std::function<void(bool aVisible)> OnSetVisible;
    std::function<void()> OnShowCourses;
    /// Begin can start something, or no longer.
    std::function<void(bool aEnabled)> OnBeginEnabledChanged;

    tTrainingModeList& TrainingMode() { return fTrainingModeList; }
    bool BeginEnabled() const { return fBeginEnabled; }

    // The user's clicks
    void SetModeClicked(int aTrainingModeIndex);
    void SetExerciseClicked(tExerciseID aExerciseID);
    void SetLessonClicked(int aModuleID, int aLessonID, bool aUserClick);
    void DoBeginClick();
    /// Removes the course that the user opened; the list follows 10 ms later.
    void CourseClearedClicked(tTrainingModeItem& aTrainingModeItem);
    void UpdateSelectedLesson();
    void ResetSelectedActivity();
    /// Whether the user's course mode chooses neither a course nor the customised exercises, as on the list.
    bool ChoosesNothing() const;
    bool ShowSelectedItemInitialDescription() const;
    void SetSelectedItemInitialDescriptionShown();
    /// Both -1 when the selected exercise shows in no section.
    void GetSelectedActivity(int& aSectionIndex, int& aActivityIndex) const;
    tActivitySection GetActivitySection(int aSectionIndex) const;
    int GetActivitySectionCount() const { return static_cast<int>(fActivitySections.size()); }
    tExerciseSet AvailableActivities() const { return fAvailableActivities; }
    bool GetResumeSelectedActivityInitial() const;
    void RequestInfoText(tStringNotifyEvent aCallbackOnSuccess, tLiveInfo::tBehavior aBehavior);
    void UserCourseUpdateCheck();
    /// The next refresh rebuilds every entry, as after a login: the course cache may have been emptied.
    void ForceRebuild() { fTrainingModeList.ForgetUserMode(); }

    // Results and marks
    void CreateResults();
    void UpdateResults();
    bool GetResults(std::int64_t aItemID, std::uint32_t aNodeID, tResultSumList*& aModuleResults,
                    tResultList*& aLessonResults) const;
    tPassState GetPassState(tCourseID aCourseID, const tCourseModule& aModule, int aModuleIndex, int aLessonIndex,
                            int& aScorePercent, int& aCompletedPercent) const;
    static QString GetPassStateDetails(bool aLesson, tPassState aPassState, int aScorePercent, int aCompletedPercent);
    /// Transparent for no mark.
    static QColor GetPassStateDetailsColor(tPassState aPassState);
    static tVectorSymbolID GetPassStateSymbol(tPassState aPassState);

    // Pictures and the login
    /// The course's icon, or its category's; null when there is none.
    QImage CourseImage(const tTrainingModeItem& aTrainingModeItem) const;
    QString GetCloudLoginStatus() const;
    QImage GetCloudLoginBitmap() const;

private:
    /// Whether the course mode takes its lessons from a course other than the entry selected in the list.
    bool SelectionLeftTheCourse(const tCourseMode& aCourseMode) const;
    tExerciseID GetSelectedExercise() const;
    void BuildActivitySections(tExerciseSet aEnabledExercises);
    void SetBeginEnabled(bool aEnabled);
    /// The lesson of that place in the entry's course for the exercise; null when it is not inside the course.
    tCourseLessonPtr LessonAt(tTrainingModeItem& aItem, tExerciseID aExerciseID, tModuleNLesson aPosition,
                              bool aWarn) const;
    void AnnounceLesson(int aModule, int aLessonIndex, const tCourseLessonPtr& aLesson);

    tTrainingModeList fTrainingModeList;
    tExerciseSet fAvailableActivities;
    std::vector<tActivitySection> fActivitySections;
    bool fBeginEnabled = false;
    tLiveInfo fLiveInfo;
    tLifetime fLifetime;
};

} // namespace velkora
