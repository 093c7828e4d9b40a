#pragma once

#include "courses/model/CourseTypes.h"

#include <QImage>
#include <QPointF>

namespace velkora {

class tCourseAssets;

/// The pictures that stand for a course. They are never null. The assets are those of a loaded course, or null.
struct tCourseIconAssets {
    /// A square of about 256 pixels: the course's own icon, else that of the built-in course with that id, else the
    /// category's.
    static QImage CourseImage(tCourseID aCourseID, tCourseCategory aCategory, const tCourseAssets* aAssets = nullptr);
    /// Dark enough for white text.
    static QImage CourseBackgroundImage(const tCourseAssets* aAssets = nullptr);
};

/// What the home screen and the preferences tell about a course.
struct tCourseIconData {
    /// Takes the texts from the course's header, and where that has none from the category.
    void Init(tCourseID aCourseID, tCourseCategory aCategory);

    tCourseID CourseID = 0;
    tCourseCategory Category = ccNotSet;
    QString Title;
    QString DescriptionHTML;
    /// Where on the screen the description is to appear; by default in the middle.
    std::optional<QPointF> Anchor;
};

struct tCourseDescription {
    /// In the HTML message box.
    static void ShowCourseDescription(const tCourseIconData& aCourseData);
};

} // namespace velkora
