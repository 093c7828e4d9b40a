#pragma once

#include "courses/model/CourseAssets.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "library/scores/ScoreTypes.h"

namespace velkora {

class tCourseFileReader;
class tStreamScoreLib;
class tToneLibrary;

/// A whole course. Its file carries all that the lessons need: custom chords and scales, scores and pictures.
///
/// In memory the lessons name their definitions by ids of `gToneLibrary`, to which the course lends its own.
class tCourse {
public:
    tCourse();
    ~tCourse();
    Q_DISABLE_COPY_MOVE(tCourse)

    void Clear();

    tCourseHeader& Header() { return fHeader; }
    const tCourseHeader& Header() const { return fHeader; }
    const QString& GetCoursePath() const { return fHeader.GetCoursePath(); }
    tCourseCategory GetCourseCategory() const { return fHeader.GetCourseCategory(); }
    tCourseOrganizeType GetOrganizeType() const { return fHeader.GetOrganizeType(); }
    tCourseID GetUniqueId() const { return fHeader.GetUniqueId(); }
    tCourseAssets& Assets() { return fAssets; }
    const tCourseAssets& Assets() const { return fAssets; }

    // The modules. A mixed-mode course has one list, and ignores the kind that it is given.
    tCourseModuleList& GetModuleList(tExerciseID aExerciseID) { return fLists[fHeader.ListOf(aExerciseID)]; }
    const tCourseModuleList& GetModuleList(tExerciseID aExerciseID) const
    {
        return fLists[fHeader.ListOf(aExerciseID)];
    }
    tExerciseID ActiveExerciseID() const { return fHeader.ListOf(fActiveExerciseID); }
    void SetActiveExerciseID(tExerciseID aExerciseID) { fActiveExerciseID = aExerciseID; }
    tCourseModuleList& GetActiveModuleList() { return GetModuleList(fActiveExerciseID); }
    const tCourseModuleList& GetActiveModuleList() const { return GetModuleList(fActiveExerciseID); }
    /// The kinds whose lists are in use, in display order: `excNone` alone in mixed mode.
    tExerciseArray Activities() const;
    std::vector<tCourseLessonPtr> AllLessons() const;
    /// Whether there is no lesson.
    bool IsEmpty() const;

    // Editing
    /// Gives the lesson a new setup, which keeps the old values where both kinds have the same type of setup.
    static void ChangeLessonExerciseID(tCourseLesson& aLesson, tExerciseID aExerciseID);
    /// Forces the settings that the lesson's exercise leaves no choice about.
    static void ApplyLessonPermissions(tCourseLesson& aLesson);
    /// The course's own copy of a score, for a reference in one of its lessons.
    tLibScorePtr AddCopyOfScore(const tLibScore& aScore);
    /// With nothing checked.
    tCourseLessonsChecked GetLessonsChecked() const;
    /// Appends copies to the active list. A checked module becomes a new one, with its checked lessons. Other checked
    /// lessons join the target module or, for -1, one new module.
    void ImportLessonsFromCourse(const tCourse& aSource, const tCourseLessonsChecked& aChecked, int aTargetModule);

    /// The titles and descriptions as lines of text, for a translator or a spelling checker.
    void ExportTextToClipboard() const;
    /// Takes such lines back, and tells the user of those that it cannot place. True when any text changed.
    bool ImportTextFromClipboard();

    // Files
    /// Shows no message. After a failure the course is empty, and the version is `lvFuture` if the file is too new.
    bool LoadFromFile(const QString& aPath, tLessonVersion& aLessonVersion);
    /// A failure is shown to the user, and leaves both the file and the course as they were.
    ///
    /// Results are kept by id, module and lesson. So the course gets a new id when it is saved under another path,
    /// and when lessons have changed their numbers.
    bool SaveToFile(const QString& aPath);

    /// Lends the course's definitions to `gToneLibrary` again, after that was loaded anew.
    void MergeToneDefinitions();

    /// Stores a downloaded course in the account's cloud cache. Throws unless the name is a bare file name, the
    /// bytes are a course, and they could be written.
    static void ExportCourseFile(const QString& aFilename, const QByteArray& aData);
    /// Copies a course out of the cloud cache, as a file that any installation reads. A failure is shown to the user.
    static bool CopyDecryptedCourseFile(const QString& aSource, const QString& aTarget);

private:
    struct tSavedLesson {
        tExerciseID List;
        tModuleNLesson Position;
        std::weak_ptr<tCourseLesson> Lesson;
    };

    void AdoptLessons(const tCourse& aSource, const tCourseModule& aCopies, tCourseModule& aTarget);
    void ReadContents(tCourseFileReader& aFile);
    void ReadScores(std::uint32_t aChunkID, tStream& aContent);
    void ReadModules(tStream& aStream, tLessonVersion aLessonVersion);
    void CompleteLessons();
    QByteArray WriteContents(const tCourseHeader& aHeader) const;
    void WriteModules(tStream& aStream) const;
    tCourseHeader HeaderForSaving(const QString& aPath) const;
    void RememberNumbering();
    bool HasNumberingChanged() const;

    tCourseHeader fHeader;
    tEnumArray<cLastExerciseID, tCourseModuleList> fLists;
    tExerciseID fActiveExerciseID = tExerciseID::excNone;
    tCourseAssets fAssets;
    std::unique_ptr<tStreamScoreLib> fScoreLibrary;
    /// What the course has lent, under the ids that the lessons use now.
    std::unique_ptr<tToneLibrary> fToneDefinitions;
    std::vector<tSavedLesson> fSavedNumbering;
};

} // namespace velkora
