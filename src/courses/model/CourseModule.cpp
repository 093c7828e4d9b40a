/*
 * Holds lessons in modules and modules in a list, and keeps the positions stored in the lessons
 * and modules in step with both. An edit that shifts lessons saves the old order, changes the
 * list, renumbers, and then translates the fall-backs from the old order to the new. Edits of the
 * module list go through `SetIndex`, which hands the module's number down to its lessons. Room is
 * checked before an addition changes anything.
 */
#include "courses/model/CourseModule.h"

#include "courses/TextIds.h"
#include "courses/model/CourseLesson.h"
#include "foundation/core/Exception.h"
#include "foundation/texts/Texts.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {
namespace {

// Takes the count before the addition, so a list can reach exactly `cMaxCourseItems`.
void RequireRoom(int aCount)
{
    if (aCount >= cMaxCourseItems)
        Raise(Text(text::CourseIsFull, cMaxCourseItems));
}

// Compares addresses, not contents, so a lesson with an identical twin is still told apart.
template <class T>
int IndexOfObject(const std::vector<std::shared_ptr<T>>& aList, const T& aObject)
{
    return IndexWhere(aList, [&](const auto& aItem) { return aItem.get() == &aObject; });
}

template <class T>
void MoveItem(std::vector<T>& aList, int aFrom, int aTo)
{
    // Checked before the item is taken out, or a bad target would lose it. `aTo` is the final
    // index: in A B C D, moving 0 to 2 gives B C A D.
    if (!IsValidIndex(aList, aTo))
        RaiseListIndexError(aTo, CountOf(aList));
    InsertAt(aList, aTo, TakeAt(aList, aFrom));
}

} // namespace

tCourseModule::tCourseModule(tExerciseID aExerciseID, const QString& aTitle)
    : fExerciseID(aExerciseID)
    , fTitle(aTitle)
{
}

tCourseModulePtr tCourseModule::Clone() const
{
    auto lClone = std::make_shared<tCourseModule>(fExerciseID, fTitle);
    // `AddLesson` leaves fall-backs alone, so one that names a later lesson, not yet copied,
    // survives.
    for (const tCourseLessonPtr& lLesson : fLessons)
        lClone->AddLesson(std::make_shared<tCourseLesson>(*lLesson));
    return lClone;
}

QString tCourseModule::GetTitle() const
{
    if (!fTitle.trimmed().isEmpty())
        return fTitle;
    for (const tCourseLessonPtr& lLesson : fLessons) {
        if (const auto* lChords = dynamic_cast<const tChordExSetup*>(lLesson->ExSetup().get()))
            return lChords->GetAutoTitleMain();
        if (lLesson->ExSetup())
            return gProgStr.ExerciseName(lLesson->GetExerciseID());
    }
    return gProgStr.ExerciseName(fExerciseID);
}

QStringList tCourseModule::GetLessonTitles() const
{
    QStringList lTitles;
    for (const tCourseLessonPtr& lLesson : fLessons)
        lTitles << lLesson->GetNumberedTitle();
    return lTitles;
}

void tCourseModule::AddLesson(tCourseLessonPtr aLesson)
{
    // Nothing already here moves, so no retargeting is needed. A fall-back that the lesson brings
    // is kept as it is and must already fit this module.
    RequireRoom(LessonCount());
    aLesson->fPosition = {fIndex, LessonCount()};
    fLessons.push_back(std::move(aLesson));
}

void tCourseModule::InsertLesson(int aIndex, tCourseLessonPtr aLesson)
{
    RequireRoom(LessonCount());
    // The new lesson's own fall-back is also read against this old order, so it must be an index
    // from before the insertion. Inserting at 1 turns a fall-back of 2 into 3.
    const auto lOldOrder = fLessons;
    InsertAt(fLessons, aIndex, std::move(aLesson));
    NumberLessons();
    RetargetFallBacks(lOldOrder);
}

int tCourseModule::RemoveLesson(const tCourseLesson& aLesson)
{
    const int lIndex = IndexOfObject(fLessons, aLesson);
    if (lIndex >= 0)
        ExtractLesson(lIndex);
    return lIndex;
}

tCourseLessonPtr tCourseModule::ExtractLesson(int aIndex)
{
    const auto lOldOrder = fLessons;
    tCourseLessonPtr lLesson = TakeAt(fLessons, aIndex);
    // Cleared here because `RetargetFallBacks` visits only the lessons that remain. The extracted
    // lesson keeps its old position until it joins a module again.
    lLesson->fValues.FallBackLesson = tCourseLesson::cNoFallBack;
    NumberLessons();
    RetargetFallBacks(lOldOrder);
    return lLesson;
}

void tCourseModule::MoveLesson(int aFrom, int aTo)
{
    const auto lOldOrder = fLessons;
    MoveItem(fLessons, aFrom, aTo);
    NumberLessons();
    RetargetFallBacks(lOldOrder);
}

void tCourseModule::SetIndex(int aIndex)
{
    fIndex = aIndex;
    NumberLessons();
}

void tCourseModule::NumberLessons()
{
    for (int lIndex = 0; lIndex < LessonCount(); ++lIndex)
        fLessons[lIndex]->fPosition = {fIndex, lIndex};
}

// Looks up which lesson each fall-back named in the old order, and where that lesson is now. After
// moving lesson 0 of three to 2, a fall-back of 0 becomes 2, and one of 2 becomes 1. If the lesson
// is gone, the result is `cNoFallBack`.
void tCourseModule::RetargetFallBacks(const std::vector<tCourseLessonPtr>& aOldOrder)
{
    for (const tCourseLessonPtr& lLesson : fLessons) {
        int& lFallBack = lLesson->fValues.FallBackLesson;
        lFallBack =
            IsValidIndex(aOldOrder, lFallBack) ? IndexIn(fLessons, aOldOrder[lFallBack]) : tCourseLesson::cNoFallBack;
    }
}

bool tCourseModuleList::IsEmpty() const
{
    return !Outline().HasLessons();
}

tCourseLessonPtr tCourseModuleList::GetLesson(tModuleNLesson aPosition) const
{
    return Outline().Contains(aPosition) ? Module(aPosition.Module)->Lesson(aPosition.Lesson) : nullptr;
}

tCourseOutline tCourseModuleList::Outline() const
{
    tCourseOutline lOutline;
    for (const tCourseModulePtr& lModule : fModules)
        lOutline.LessonCounts.push_back(lModule->LessonCount());
    return lOutline;
}

void tCourseModuleList::AddModule(tCourseModulePtr aModule)
{
    RequireRoom(Count());
    // Also renumbers the lessons that were added while the module had no index.
    aModule->SetIndex(Count());
    fModules.push_back(std::move(aModule));
}

void tCourseModuleList::InsertModule(int aIndex, tCourseModulePtr aModule)
{
    RequireRoom(Count());
    InsertAt(fModules, aIndex, std::move(aModule));
    RenumberModules();
}

void tCourseModuleList::RemoveModule(const tCourseModule& aModule)
{
    // Unlike `RemoveLesson`, which returns -1 for a stranger, this throws if the module is not in
    // the list.
    TakeAt(fModules, IndexOfObject(fModules, aModule));
    RenumberModules();
}

void tCourseModuleList::MoveModule(int aFrom, int aTo)
{
    MoveItem(fModules, aFrom, aTo);
    RenumberModules();
}

void tCourseModuleList::RenumberModules()
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        fModules[lIndex]->SetIndex(lIndex);
}

} // namespace velkora
