/*
 * Copies and compares lessons and supplies their shown texts, using the setup's automatic ones
 * where the author left a blank. A lesson may have no setup, so the methods test for one first.
 */
#include "courses/model/CourseLesson.h"

#include "courses/TextIds.h"
#include "foundation/texts/Html.h"
#include "foundation/texts/Texts.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

tCourseLesson::tCourseLesson(tExerciseID aExerciseID)
    : fExSetup(tExSetupBaseLegacy::CreateType(aExerciseID))
{
}

tCourseLesson::tCourseLesson(const tCourseLesson& aSource)
    : fPosition(aSource.fPosition)
{
    Assign(aSource);
}

void tCourseLesson::Assign(const tCourseLesson& aSource)
{
    fValues = aSource.fValues;
    fExSetup = aSource.fExSetup ? aSource.fExSetup->Clone() : nullptr;
}

bool tCourseLesson::IsEqual(const tCourseLesson& aOther) const
{
    // The kinds are compared before the setups: a lesson without a setup reads as `excNone`, which
    // keeps the dereference from meeting a null on the other side.
    return fValues == aOther.fValues && GetExerciseID() == aOther.GetExerciseID()
           && (!fExSetup || fExSetup->IsEqual(*aOther.fExSetup));
}

tExerciseID tCourseLesson::GetExerciseID() const
{
    return fExSetup ? fExSetup->ExerciseID() : tExerciseID::excNone;
}

QString tCourseLesson::GetTitle() const
{
    if (!OwnTitle().trimmed().isEmpty())
        return OwnTitle();
    return fExSetup ? fExSetup->GetAutoTitle() : Text(text::UntitledLesson);
}

QString tCourseLesson::GetNumberedTitle() const
{
    // Positions count from 0, so module 1, lesson 2 shows as "2.3". A lesson that has not joined a
    // module shows "0.0".
    return OSFormat("%d.%d %s", ModuleIndex() + 1, IndexInModule() + 1, GetTitle());
}

QString tCourseLesson::GetDescriptionHTML() const
{
    if (Description().trimmed().isEmpty() && fExSetup)
        return fExSetup->GetAutoDescription();
    return tHtml::LinebreaksToBR(Description());
}

} // namespace velkora
