#pragma once

#include "courses/model/CourseOutline.h"
#include "foundation/core/Lists.h"

#include <QStringList>

namespace velkora {

// Every edit renumbers what it has moved. An index outside a list throws, and so does growing one beyond
// `cMaxCourseItems`.

/// A run of lessons on one topic.
class tCourseModule {
public:
    /// The kind is that of the module's list: `excNone` in mixed mode.
    explicit tCourseModule(tExerciseID aExerciseID, const QString& aTitle = {});
    Q_DISABLE_COPY_MOVE(tCourseModule)

    /// With copies of the lessons.
    tCourseModulePtr Clone() const;

    /// -1 before the module has joined a list.
    int Index() const { return fIndex; }
    tExerciseID ExerciseID() const { return fExerciseID; }

    /// The own title, else one after the first lesson that has a setup.
    QString GetTitle() const;
    const QString& OwnTitle() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }

    const std::vector<tCourseLessonPtr>& Lessons() const { return fLessons; }
    int LessonCount() const { return CountOf(fLessons); }
    const tCourseLessonPtr& Lesson(int aIndex) const { return At(fLessons, aIndex); }
    /// With their numbers.
    QStringList GetLessonTitles() const;

    // A lesson's fall-back goes on naming the same lesson, and is dropped when either of them leaves the module.
    void AddLesson(tCourseLessonPtr aLesson);
    void InsertLesson(int aIndex, tCourseLessonPtr aLesson);
    /// The index that the lesson had, or -1 if it is not here.
    int RemoveLesson(const tCourseLesson& aLesson);
    tCourseLessonPtr ExtractLesson(int aIndex);
    void MoveLesson(int aFrom, int aTo);

private:
    friend class tCourseModuleList;

    void SetIndex(int aIndex);
    void NumberLessons();
    void RetargetFallBacks(const std::vector<tCourseLessonPtr>& aOldOrder);

    tExerciseID fExerciseID;
    QString fTitle;
    int fIndex = -1;
    std::vector<tCourseLessonPtr> fLessons;
};

/// The modules of one exercise kind, or all those of a mixed-mode course.
class tCourseModuleList {
public:
    const std::vector<tCourseModulePtr>& Modules() const { return fModules; }
    int Count() const { return CountOf(fModules); }
    const tCourseModulePtr& Module(int aIndex) const { return At(fModules, aIndex); }
    /// Whether there is no lesson; there may be modules.
    bool IsEmpty() const;
    /// Null where there is none.
    tCourseLessonPtr GetLesson(tModuleNLesson aPosition) const;
    tCourseOutline Outline() const;

    void AddModule(tCourseModulePtr aModule);
    void InsertModule(int aIndex, tCourseModulePtr aModule);
    void RemoveModule(const tCourseModule& aModule);
    void MoveModule(int aFrom, int aTo);

private:
    void RenumberModules();

    std::vector<tCourseModulePtr> fModules;
};

} // namespace velkora
