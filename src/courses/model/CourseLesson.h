#pragma once

#include "courses/model/CourseTypes.h"
#include "courses/model/LessonProperties.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/Versions.h"
#include "setup/model/SetupTypes.h"
#include "setup/permissions/ControlledSetting.h"

namespace velkora {

class tExPermissions;

/// One step of a course: a text, an exercise setup that is the lesson's own, and what it takes to pass.
class tCourseLesson {
public:
    static constexpr int cDefaultQuestionCount = 10;
    static constexpr int cNoFallBack = -1;

    /// With the default setup of the kind; `excNone` gives a lesson without one.
    explicit tCourseLesson(tExerciseID aExerciseID);
    /// A copy with a setup of its own, and with the same numbers until it joins a module.
    tCourseLesson(const tCourseLesson& aSource);
    tCourseLesson& operator=(const tCourseLesson&) = delete;

    /// Takes all but the place in the course. The setup is a new object.
    void Assign(const tCourseLesson& aSource);
    /// Compares what `Assign` takes.
    bool IsEqual(const tCourseLesson& aOther) const;

    /// `excNone` and null without a setup.
    tExerciseID GetExerciseID() const;
    const tExSetupPtr& ExSetup() const { return fExSetup; }
    void SetExSetup(tExSetupPtr aSetup) { fExSetup = std::move(aSetup); }

    // The place, counted from 0, which the module keeps up to date. -1 before the lesson has joined one.
    int ModuleIndex() const { return fPosition.Module; }
    int IndexInModule() const { return fPosition.Lesson; }
    tModuleNLesson Position() const { return fPosition; }
    const tCoursePositionID& StandardPosition() const { return fValues.StandardPosition; }
    void SetStandardPosition(const tCoursePositionID& aPosition) { fValues.StandardPosition = aPosition; }

    // Texts
    /// The own title, else the setup's automatic one.
    QString GetTitle() const;
    /// "2.3 Title"
    QString GetNumberedTitle() const;
    const QString& OwnTitle() const { return fValues.Title; }
    void SetTitle(const QString& aTitle) { fValues.Title = aTitle; }
    /// As the author typed it: lines of text, which may hold HTML. A picture names an asset of the course.
    const QString& Description() const { return fValues.Description; }
    void SetDescription(const QString& aDescription) { fValues.Description = aDescription; }
    /// The own description, else the setup's automatic one.
    QString GetDescriptionHTML() const;

    // The lesson's own numbers. `SetSettingInteger` changes them.
    int QuestionCount() const { return fValues.QuestionCount; }
    /// The most questions added to a run whose score is below `CorrectLevel` after `QuestionCount` answers.
    int SupplementalCount() const { return fValues.SupplementalCount; }
    /// The scores in percent from which the student may go on, and from which the lesson is mastered.
    int FailLevel() const { return fValues.FailLevel; }
    int CorrectLevel() const { return fValues.CorrectLevel; }
    /// The lesson of the same module to which a failing student returns; with `cNoFallBack`, the one before.
    int FallBackLesson() const { return fValues.FallBackLesson; }

    bool HasOption(tCourseLessonOption aOption) const { return fValues.Options.Contains(aOption); }
    void SetOption(tCourseLessonOption aOption, bool aOn) { fValues.Options.Set(aOption, aOn); }

    // Properties by id. Asking for what the lesson does not have warns, and reads as false or 0.
    /// `lsNotSet` for a page and for the lesson's own properties.
    static tControlledSetting SettingIDToPermission(tLessonPropertyID aID);
    /// Whether it is the lesson's own, or a controlled setting that the setup supports.
    bool HasPropertyID(tLessonPropertyID aID) const;
    tLessonPropertyIDs GetVisiblePropertyIDs() const;
    /// Hides the properties that a lesson of that version cannot store.
    void SetHiddenPropertyIDs(tLessonVersion aLessonVersion);
    bool IsSettingEditable(tLessonPropertyID aID) const;
    bool IsSettingAlwaysLocked(tLessonPropertyID aID) const;
    tControlSettingState GetSettingState(tLessonPropertyID aID) const;
    void SetSettingState(tLessonPropertyID aID, tControlSettingState aState);
    bool GetSettingChecked(tLessonPropertyID aID) const;
    void SetSettingChecked(tLessonPropertyID aID, bool aValue);
    int GetSettingInteger(tLessonPropertyID aID) const;
    /// Clamps the lesson's own numbers.
    void SetSettingInteger(tLessonPropertyID aID, int aValue);
    static int GetSettingIntegerMin(tLessonPropertyID aID);
    static int GetSettingIntegerMax(tLessonPropertyID aID);

    /// Throws for damaged data. The score references have no scores yet.
    void LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    void SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const;

private:
    friend class tCourseModule;

    struct tValues {
        QString Title;
        QString Description;
        int QuestionCount = cDefaultQuestionCount;
        int SupplementalCount = 20;
        int FailLevel = 70;
        int CorrectLevel = 90;
        int FallBackLesson = cNoFallBack;
        tCourseLessonOptions Options;
        tCoursePositionID StandardPosition;

        bool operator==(const tValues&) const = default;
    };

    struct tOwnNumber;
    static const tOwnNumber* FindOwnNumber(tLessonPropertyID aID);
    /// Null, after a warning, unless the id is a controlled setting and there is a setup.
    tExPermissions* PermissionsFor(tLessonPropertyID aID, const char* aCaller) const;

    tValues fValues;
    tExSetupPtr fExSetup;
    tModuleNLesson fPosition = cNoLesson;
    tLessonPropertyIDs fHiddenPropertyIDs;
};

} // namespace velkora
