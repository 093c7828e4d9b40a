#pragma once

#include "courses/model/CourseTypes.h"
#include "foundation/types/Basic.h"

#include <QString>

#include <functional>

namespace velkora {

class tExerciseStatistics;

/// The student's choice on the lesson finish.
enum class tNavigationOptionID : std::uint8_t {
    noiPreviousLesson,
    noiRepeat,
    noiNextLesson,
    noiEditExerciseSetup,
    noiBackClicked
};

/// What the lesson finish says and offers once a lesson or a customised exercise has ended: the verdict, an advice,
/// the buttons that make sense and the one to suggest. It moves the student's selected lesson when the choice asks.
class tVMLessonFinish {
public:
    /// Publishes everything for a lesson of the kernel's course, or for a customised exercise.
    void PrepareToShow(const tExerciseStatistics& aStatistics, bool aIsCourseMode);
    /// The same for a lesson at a position of a course; without a course, for a customised exercise.
    void Prepare(const tExerciseStatistics& aStatistics, const tCourse* aCourse, tModuleNLesson aPosition);

    /// Moves the selected lesson back (to the fall-back lesson, if there is one) or on, and saves the user.
    void ChangeCurrentLesson(tNavigationOptionID aOption);

    /// Leaving applies the suggestion.
    void DoBackClicked();
    void DoNextLessonClicked();
    void DoRepeatLessonClicked();
    void DoPreviousLessonClicked();

    tNavigationOptionID SuggestedOption() const { return fSuggestedOption; }
    const tCourseLessonPtr& Lesson() const { return fLesson; }

    std::function<void(tNavigationOptionID aOption, bool aVisible, bool aEnabled, const QString& aOptionText,
                       const QString& aOptionLessonTitle)>
        OnNavOptionConfig;
    std::function<void(const tExerciseStatistics& aStatistics, tNavigationOptionID aSuggestedOption,
                       const QString& aInfoHeader, const QString& aInfoText)>
        OnLessonFinishConfig;
    std::function<void(tNavigationOptionID aChoice)> OnCloseLessonFinish;

private:
    void CloseLessonFinish(tNavigationOptionID aChoice);

    tCourseLessonPtr fLesson;
    tNavigationOptionID fSuggestedOption = tNavigationOptionID::noiRepeat;
};

} // namespace velkora
