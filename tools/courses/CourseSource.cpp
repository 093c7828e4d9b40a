/*
 * Builds a course line by line, with the open module and lesson as its state. ReadLine sends
 * indented lines to ReadText and the others to ReadKeyword, whose handlers open activities,
 * modules and lessons or change the setup of the open lesson. A lesson is checked and completed
 * only when the next activity, module or lesson begins, so Finish must follow the last line to
 * close the last one.
 */
#include "CourseSource.h"

#include "courses/catalogue/StandardCourses.h"
#include "foundation/core/Exception.h"
#include "foundation/core/Numbers.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {
namespace {

// The name of excNone, if it has one, is refused like an unknown name.
tExerciseID KindNamed(const QString& aName)
{
    const auto lKind = cExerciseShortNames.Find(aName);
    if (!lKind || lKind == tExerciseID::excNone)
        Raise("there is no exercise %s", aName);
    return *lKind;
}

} // namespace

tCourseSource::tCourseSource(tStdCourseIndexId aIndex, setuptext::tScoreFinder aFindScore)
    : fFindScore(std::move(aFindScore))
{
    fCourse.Header().InitNewCourse("Velkora");
    fCourse.Header().SetStandardCourse(aIndex, tStandardCourses::CourseID(aIndex));
}

void tCourseSource::ReadLine(const QString& aLine)
{
    const bool lIsBlank = aLine.trimmed().isEmpty();
    // Only a space marks text, and it is tested before "#": an indented "#" is part of a
    // description, not a comment.
    if (!lIsBlank && aLine.startsWith(' '))
        ReadText(aLine.trimmed());
    else if (!lIsBlank && !aLine.startsWith('#'))
        ReadKeyword(aLine.section(' ', 0, 0), aLine.section(' ', 1).trimmed());
    // Set last, because ReadText needs to know about the line before its own.
    fAfterBlankLine = lIsBlank;
}

// The course stays a member of this object, so the reference is good only as long as the object
// lives.
tCourse& tCourseSource::Finish()
{
    EndLesson();
    if (fCourse.IsEmpty())
        Raise("the course has no lessons");
    return fCourse;
}

void tCourseSource::ReadKeyword(const QString& aKeyword, const QString& aValue)
{
    if (aKeyword == "course")
        fCourse.Header().SetTitle(aValue);
    else if (aKeyword == "activity")
        BeginActivity(aValue);
    else if (aKeyword == "module")
        BeginModule(aValue);
    else if (aKeyword == "lesson" || aKeyword == "instruction")
        BeginLesson(aValue, aKeyword == "instruction");
    else if (aKeyword == "setup")
        ReadSetup(aValue);
    else if (aKeyword == "fall-back" && InRange(aValue.toInt(), 1, Lesson().IndexInModule()))
        Lesson().SetSettingInteger(lpFallBackLesson, aValue.toInt() - 1);
    else
        Raise("\"%s %s\" is not understood", aKeyword, aValue);
}

void tCourseSource::BeginActivity(const QString& aKind)
{
    EndLesson();
    // The first activity changes the organize type, so later activities may follow modules.
    if (fCourse.GetOrganizeType() == ttOrganizeMixedMode && fModule)
        Raise("the modules above belong to no activity");
    fCourse.Header().SetOrganizeType(ttOrganizeByExercise);
    fCourse.SetActiveExerciseID(KindNamed(aKind));
    // Until the next module, text goes to the course's description and a lesson is refused.
    fModule.reset();
}

void tCourseSource::BeginModule(const QString& aTitle)
{
    EndLesson();
    fModule = std::make_shared<tCourseModule>(fCourse.ActiveExerciseID(), aTitle);
    fCourse.GetActiveModuleList().AddModule(fModule);
    fModuleSetup.clear();
}

void tCourseSource::BeginLesson(const QString& aHeading, bool aIsInstruction)
{
    EndLesson();
    if (!fModule)
        Raise("a lesson needs a module");
    // In a module without a kind of its own, the first word of the heading names the lesson's kind
    // and the rest is its title.
    const bool lNamesKind = fModule->ExerciseID() == tExerciseID::excNone;
    fLesson =
        std::make_shared<tCourseLesson>(lNamesKind ? KindNamed(aHeading.section(' ', 0, 0)) : fModule->ExerciseID());
    fModule->AddLesson(fLesson);
    fLesson->SetTitle(lNamesKind ? aHeading.section(' ', 1) : aHeading);
    fLesson->SetOption(loInstructionLesson, aIsInstruction);
    fLesson->SetStandardPosition({fCourse.Header().GetStdCourseIndexId(), fModule->ExerciseID(), fLesson->Position()});
    fLesson->ExSetup()->SetQuestionCount(tCourseLesson::cDefaultQuestionCount);
    // Applied after the default question count, so that the module's setup can replace it.
    for (const QString& lWords : fModuleSetup)
        ApplySetup(lWords);
}

void tCourseSource::ReadSetup(const QString& aWords)
{
    // Setup lines between a module and its first lesson are kept for all its lessons; a later one
    // changes only the lesson above it.
    if (fModule && !fLesson)
        fModuleSetup << aWords;
    else
        ApplySetup(aWords);
}

void tCourseSource::ApplySetup(const QString& aWords)
{
    // Only a setup that was handed a list may add progressions to it.
    tExSetupBaseLegacy& lSetup = *Lesson().ExSetup();
    if (lSetup.ExerciseID() == tExerciseID::excChordProg)
        lSetup.SetToneDefinitionList(gToneLibrary->GetToneDefinitionByExID(lSetup.ExerciseID()));
    setuptext::Apply(lSetup, aWords, fFindScore);
}

void tCourseSource::ReadText(const QString& aLine)
{
    // "Listen." and "Then sing." become "Listen. Then sing.", or two paragraphs where a blank line
    // parts them.
    const auto lContinued = [&](const QString& aText) {
        return aText.isEmpty() ? aLine : aText + (fAfterBlankLine ? "\n\n" : " ") + aLine;
    };
    if (fModule)
        Lesson().SetDescription(lContinued(Lesson().Description()));
    else
        fCourse.Header().SetDescription(lContinued(fCourse.Header().Description()));
}

void tCourseSource::EndLesson()
{
    // The lesson is let go before the checks, so a second call finds nothing to do.
    const tCourseLessonPtr lLesson = std::exchange(fLesson, nullptr);
    if (!lLesson)
        return;
    if (lLesson->OwnTitle().isEmpty() || lLesson->Description().isEmpty())
        Raise("the lesson above needs a title and a description");

    tExSetupBaseLegacy& lSetup = *lLesson->ExSetup();
    const bool lAsksScores = tExSetupBaseLegacy::ExSetupHasScores(&lSetup);
    // A setup with scores asks one question for each score reference, whatever count was set
    // before. This waits until the end of the lesson because each setup line may still change it.
    lLesson->SetSettingInteger(lpQuestionCount, lAsksScores ? lSetup.AsScoreLib()->ScoreReferenceListCount(false)
                                                            : lSetup.QuestionCount());
    tCourse::ApplyLessonPermissions(*lLesson);
    setuptext::Verify(lSetup, tCourseHeader::GetSaveLessonVersion());
}

tCourseLesson& tCourseSource::Lesson() const
{
    if (!fLesson)
        Raise("this must follow a lesson");
    return *fLesson;
}

} // namespace velkora
