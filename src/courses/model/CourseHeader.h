#pragma once

#include "courses/model/CourseOutline.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/Versions.h"

namespace velkora {

/// What a list shows of a course. It stands first in the file, and can be read without the rest.
class tCourseHeader {
public:
    /// Null, without a message, for a file that cannot be read. The version is `lvFuture` if it is too new.
    static std::shared_ptr<tCourseHeader> LoadCreateFromFile(const QString& aPath, tLessonVersion& aLessonVersion);

    /// An untitled course in mixed mode, with a new id.
    void InitNewCourse(const QString& aAuthor);
    bool IsValidHeader() const { return fUniqueId != 0 && fOrganizeType != ttNotSet; }

    // Texts
    /// The own title, else the name of the file, else a default.
    QString GetTitle() const;
    const QString& OwnTitle() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    const QString& Author() const { return fAuthor; }
    void SetAuthor(const QString& aAuthor) { fAuthor = aAuthor; }
    const QString& Description() const { return fDescription; }
    void SetDescription(const QString& aDescription) { fDescription = aDescription; }

    // Identity
    tCourseID GetUniqueId() const { return fUniqueId; }
    bool IsUniqueId(tCourseID aID) const { return aID == fUniqueId; }
    /// Makes it another course, and no longer a built-in one.
    void RenewUniqueId();
    /// `sciNone` unless the file is a built-in course, in whatever category it was opened.
    tStdCourseIndexId GetStdCourseIndexId() const { return fStdCourse; }
    bool IsStandardCourse() const { return fStdCourse != sciNone; }
    void SetStandardCourse(tStdCourseIndexId aIndex, tCourseID aID);

    // Shape
    tCourseOrganizeType GetOrganizeType() const { return fOrganizeType; }
    void SetOrganizeType(tCourseOrganizeType aType) { fOrganizeType = aType; }
    bool HasOption(tCourseOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tCourseOption aOption, bool aOn) { fOptions.Set(aOption, aOn); }
    /// The module list that serves a kind: in mixed mode always that of `excNone`.
    tExerciseID ListOf(tExerciseID aExerciseID) const;
    /// As the course was last read or saved.
    const tCourseOutline& Outline(tExerciseID aExerciseID) const { return fOutlines[ListOf(aExerciseID)]; }
    void SetOutline(tExerciseID aList, tCourseOutline aOutline) { fOutlines[aList] = std::move(aOutline); }
    /// The kinds that have lessons in lists of their own; none in mixed mode.
    tExerciseSet ExercisesWithLessons() const;
    static constexpr tLessonVersion GetSaveLessonVersion() { return tLessonVersion::lv72; }

    // Neither of these is stored.
    const QString& GetCoursePath() const { return fCoursePath; }
    void SetCoursePath(const QString& aPath) { fCoursePath = aPath; }
    tCourseCategory GetCourseCategory() const { return fCategory; }
    void SetCourseCategory(tCourseCategory aCategory) { fCategory = aCategory; }

    /// Throws for damaged data.
    void LoadFromStream(tStream& aStream);
    void SaveToStream(tStream& aStream) const;

    bool operator==(const tCourseHeader&) const = default;

private:
    tCourseID fUniqueId = 0;
    QString fTitle;
    QString fAuthor;
    QString fDescription;
    tCourseOrganizeType fOrganizeType = ttNotSet;
    tCourseOptions fOptions;
    tStdCourseIndexId fStdCourse = sciNone;
    tEnumArray<cLastExerciseID, tCourseOutline> fOutlines;
    QString fCoursePath;
    tCourseCategory fCategory = ccNotSet;
};

} // namespace velkora
