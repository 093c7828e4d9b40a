#pragma once

#include "courses/model/Course.h"
#include "setuptext/SetupText.h"

namespace velkora {

/// Builds a built-in course from the lines of its source, which resources/courses/README.md describes. Whatever it
/// cannot accept throws.
class tCourseSource {
public:
    tCourseSource(tStdCourseIndexId aIndex, setuptext::tScoreFinder aFindScore);

    void ReadLine(const QString& aLine);
    tCourse& Finish();

private:
    void ReadKeyword(const QString& aKeyword, const QString& aValue);
    void BeginActivity(const QString& aKind);
    void BeginModule(const QString& aTitle);
    void BeginLesson(const QString& aHeading, bool aIsInstruction);
    void ReadSetup(const QString& aWords);
    void ApplySetup(const QString& aWords);
    void ReadText(const QString& aLine);
    void EndLesson();
    tCourseLesson& Lesson() const;

    tCourse fCourse;
    setuptext::tScoreFinder fFindScore;
    tCourseModulePtr fModule;
    tCourseLessonPtr fLesson;
    /// What the lessons of the module share.
    QStringList fModuleSetup;
    bool fAfterBlankLine = false;
};

} // namespace velkora
