/*
 * Turns the module list of one activity into flat rows of modules and lessons and carries out the
 * edits on the course itself. Fill picks the activity; a typical edit then has the lesson in edit
 * saved through OnCheckSaveLesson, changes the course, moves the selection with SelectItem and
 * ends in Rebuild, which makes the rows anew and fires OnRowsChanged. Selection and open modules
 * are held as shared pointers, not row numbers, so they survive a rebuild. SelectItem tells the
 * owner which lesson to show; Fill and Rebuild can alter the selection without telling it.
 */
#include "screens/courseeditor/CourseEditorLessonList.h"

#include "courses/model/Course.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/courseeditor/VMCourseEditor.h"
#include "setup/TextIds.h"

#include <algorithm>

namespace velkora {

namespace {

// Puts the suffix in brackets behind the title: with a suffix of "copy", "Verbs" becomes "Verbs
// (copy)". The callers skip it for an empty own title, so an untitled copy gets no title made of
// the suffix alone.
QString CopyTitle(const QString& aTitle)
{
    return OSFormat("%s (%s)", aTitle, Text(text::CopySuffix));
}

} // namespace

tCourseEditorLessonList::tCourseEditorLessonList(tVMCourseEditor& aModel)
    : fModel(aModel)
{
}

tCourseModuleList& tCourseEditorLessonList::List() const
{
    return fModel.Course().GetModuleList(fExerciseID);
}

void tCourseEditorLessonList::CheckSaveLesson() const
{
    if (OnCheckSaveLesson)
        OnCheckSaveLesson();
}

// Sets the selection directly instead of through SelectItem, so neither OnCheckSaveLesson nor
// OnShowLesson fires; the owner hears only OnRowsChanged, from Rebuild. A lesson still in edit has
// to be dealt with before this call.
void tCourseEditorLessonList::Fill(tExerciseID aExerciseID)
{
    fExerciseID = aExerciseID;
    fModel.Course().SetActiveExerciseID(aExerciseID);
    fExpanded.clear();
    fSelectedModule.reset();
    fSelectedLesson.reset();
    const int lSelected = fModel.GetSelectedModule(aExerciseID);
    if (lSelected >= 0 && lSelected < List().Count()) {
        fSelectedModule = List().Module(lSelected);
        fExpanded.insert(fSelectedModule);
    }
    Rebuild();
}

// Modules are compared by pointer, so a renamed or moved module stays open, while a removed one is
// dropped from fExpanded, which would otherwise keep it alive.
void tCourseEditorLessonList::Rebuild()
{
    const std::vector<tCourseModulePtr>& lModules = List().Modules();
    std::erase_if(fExpanded, [&](const tCourseModulePtr& aModule) {
        return std::ranges::find(lModules, aModule) == lModules.end();
    });
    fRows.clear();
    for (const tCourseModulePtr& lModule : lModules) {
        fRows.push_back({lModule, nullptr});
        if (fExpanded.contains(lModule))
            for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                fRows.push_back({lModule, lLesson});
    }
    // A selection whose row is gone, because its item was removed or its module is closed, is
    // cleared without OnShowLesson. Code that removes or hides the lesson in edit therefore calls
    // SelectItem before it gets here.
    if (SelectedRow() < 0) {
        fSelectedModule.reset();
        fSelectedLesson.reset();
    }
    if (OnRowsChanged)
        OnRowsChanged();
}

QString tCourseEditorLessonList::RowText(int aRow) const
{
    const tLessonListRow& lRow = fRows.at(static_cast<std::size_t>(aRow));
    if (!lRow.IsModule())
        return lRow.Lesson->GetNumberedTitle();
    if (fModel.Course().Header().HasOption(tCourseOption::croShowModuleNumber))
        return OSFormat("%d: %s", lRow.Module->Index() + 1, lRow.Module->GetTitle());
    return lRow.Module->GetTitle();
}

bool tCourseEditorLessonList::IsExpanded(int aRow) const
{
    return CanExpand(aRow) && fExpanded.contains(fRows[static_cast<std::size_t>(aRow)].Module);
}

bool tCourseEditorLessonList::CanExpand(int aRow) const
{
    if (aRow < 0 || aRow >= RowCount())
        return false;
    const tLessonListRow& lRow = fRows[static_cast<std::size_t>(aRow)];
    return lRow.IsModule() && lRow.Module->LessonCount() > 0;
}

void tCourseEditorLessonList::SetExpanded(int aRow, bool aExpanded)
{
    if (!CanExpand(aRow) || IsExpanded(aRow) == aExpanded)
        return;
    const tCourseModulePtr lModule = fRows[static_cast<std::size_t>(aRow)].Module;
    if (aExpanded) {
        fExpanded.insert(lModule);
        Rebuild();
        return;
    }
    // Collapsing selects the module, so that no hidden lesson stays in edit.
    fExpanded.erase(lModule);
    if (fSelectedLesson && fSelectedModule == lModule)
        SelectItem(lModule, nullptr);
    Rebuild();
}

int tCourseEditorLessonList::SelectedRow() const
{
    if (!fSelectedModule)
        return -1;
    const auto lFound = std::ranges::find_if(fRows, [&](const tLessonListRow& aRow) {
        return aRow.Module == fSelectedModule && aRow.Lesson == fSelectedLesson;
    });
    return lFound == fRows.end() ? -1 : static_cast<int>(lFound - fRows.begin());
}

void tCourseEditorLessonList::Select(int aRow)
{
    if (aRow < 0 || aRow >= RowCount()) {
        SelectItem(nullptr, nullptr);
        return;
    }
    const tLessonListRow& lRow = fRows[static_cast<std::size_t>(aRow)];
    SelectItem(lRow.Module, lRow.Lesson);
}

// Saves before the fields change, so OnCheckSaveLesson still sees the old selection, and shows
// afterwards, so OnShowLesson sees the new one. The pointers come by value and stay valid even if
// a callback rebuilds fRows. Choosing the current item again does nothing.
void tCourseEditorLessonList::SelectItem(tCourseModulePtr aModule, tCourseLessonPtr aLesson)
{
    if (aModule == fSelectedModule && aLesson == fSelectedLesson)
        return;
    CheckSaveLesson();
    fSelectedModule = std::move(aModule);
    fSelectedLesson = std::move(aLesson);
    // Only a module's own row is remembered in the model, where a later Fill finds it. Index needs
    // the module to be in the list already, so callers insert first and select second.
    if (fSelectedModule && !fSelectedLesson)
        fModel.SetSelectedModule(fExerciseID, fSelectedModule->Index());
    if (OnShowLesson)
        OnShowLesson(fSelectedLesson);
}

tCourseModulePtr tCourseEditorLessonList::SelectedModule() const
{
    return fSelectedModule;
}

void tCourseEditorLessonList::Changed()
{
    fModel.SetCourseChanged(true);
    Rebuild();
}

void tCourseEditorLessonList::NewModule()
{
    CheckSaveLesson();
    auto lModule = std::make_shared<tCourseModule>(fModel.Course().Header().ListOf(fExerciseID));
    // Goes right behind the selected module, or to the end when none or the last is selected: with
    // three modules, selected index 0 gives position 1, while index 2 fails 3 < 3 and leads to
    // AddModule.
    if (fSelectedModule && fSelectedModule->Index() + 1 < List().Count())
        List().InsertModule(fSelectedModule->Index() + 1, lModule);
    else
        List().AddModule(lModule);
    SelectItem(lModule, nullptr);
    Changed();
}

void tCourseEditorLessonList::RenameModule()
{
    if (!Check(ModuleActionsEnabled(), "_WARNINTERNAL_tCourseEditorForm.RenameModule: Selected not tListBoxItemModule"))
        return;
    // The callback holds its own pointer, so the answer renames this module even if the selection
    // has changed by then.
    const tCourseModulePtr lModule = fSelectedModule;
    OSInputQuery(Text(text::CourseEditorRenameModule), {}, lModule->OwnTitle(),
                 [this, lModule](bool aAccepted, const QString& aText) {
                     if (!aAccepted || aText == lModule->OwnTitle())
                         return;
                     lModule->SetTitle(aText);
                     Changed();
                 });
}

void tCourseEditorLessonList::CloneModule()
{
    if (!Check(ModuleActionsEnabled(), "_WARNINTERNAL_tCourseEditorForm.CloneModule: Selected not tListBoxItemModule"))
        return;
    CheckSaveLesson();
    const tCourseModulePtr lCopy = fSelectedModule->Clone();
    if (!lCopy->OwnTitle().isEmpty())
        lCopy->SetTitle(CopyTitle(lCopy->OwnTitle()));
    List().InsertModule(fSelectedModule->Index() + 1, lCopy);
    SelectItem(lCopy, nullptr);
    Changed();
}

void tCourseEditorLessonList::DeleteModule()
{
    if (!Check(ModuleActionsEnabled(), "_WARNINTERNAL_tCourseEditorForm.DeleteModule: Selected not tListBoxItemModule"))
        return;
    const tCourseModulePtr lModule = fSelectedModule;
    if (lModule->LessonCount() > 0
        && OSAskQuestion(omtGeneral,
                         CountedText(lModule->LessonCount(), text::CourseEditorDeleteModuleOneLesson,
                                     text::CourseEditorDeleteModule),
                         Text(text::CourseEditorDeleteModuleHint), {mbYes, mbNo})
               != mrYes)
        return;
    SelectItem(nullptr, nullptr);
    List().RemoveModule(*lModule);
    Changed();
}

void tCourseEditorLessonList::MoveModule(int aStep)
{
    if (!Check(ModuleActionsEnabled(), aStep < 0 ? "_WARNINTERNAL_tCourseEditorForm.MoveModuleUp: Selected not "
                                                   "tListBoxItemModule"
                                                 : "_WARNINTERNAL_tCourseEditorForm.MoveModuleDown: Selected not "
                                                   "tListBoxItemModule"))
        return;
    const int lFrom = fSelectedModule->Index();
    const int lTo = lFrom + aStep;
    if (lTo < 0 || lTo >= List().Count())
        return;
    CheckSaveLesson();
    List().MoveModule(lFrom, lTo);
    // The selected pointer is still the same, so SelectItem would return early; the model's index
    // has to follow the move here.
    fModel.SetSelectedModule(fExerciseID, lTo);
    Changed();
}

void tCourseEditorLessonList::AddLesson()
{
    auto lLesson = std::make_shared<tCourseLesson>(fExerciseID);
    tCourse::ApplyLessonPermissions(*lLesson);
    if (List().Count() == 0) {
        List().AddModule(std::make_shared<tCourseModule>(fModel.Course().Header().ListOf(fExerciseID)));
    } else {
        CheckSaveLesson();
    }
    tCourseModulePtr lModule = fSelectedModule;
    // The target is, in this order, the selected module, the first open module with lessons, or
    // the first module. The list holds at least one by now, so Module(0) exists.
    if (!lModule) {
        const auto lOpen = std::ranges::find_if(List().Modules(), [&](const tCourseModulePtr& aModule) {
            return fExpanded.contains(aModule) && aModule->LessonCount() > 0;
        });
        lModule = lOpen != List().Modules().end() ? *lOpen : List().Module(0);
    }
    if (fSelectedLesson && fSelectedModule == lModule && fExpanded.contains(lModule))
        lModule->InsertLesson(fSelectedLesson->IndexInModule() + 1, lLesson);
    else
        lModule->AddLesson(lLesson);
    fExpanded.insert(lModule);
    Rebuild();
    SelectItem(lModule, lLesson);
    // Rebuild reported the rows while the old selection still stood, so they are reported once
    // more with the new lesson selected. Changed is not used because it would mark the course as
    // changed.
    if (OnRowsChanged)
        OnRowsChanged();
}

void tCourseEditorLessonList::CloneLesson()
{
    if (!Check(LessonActionsEnabled(), "_WARNINTERNAL_tCourseEditorForm.CloneLesson: Selected not tListBoxItemLesson"))
        return;
    // The copy is made of the lesson with its latest edits.
    CheckSaveLesson();
    const auto lCopy = std::make_shared<tCourseLesson>(*fSelectedLesson);
    if (!lCopy->OwnTitle().isEmpty())
        lCopy->SetTitle(CopyTitle(lCopy->OwnTitle()));
    fSelectedModule->InsertLesson(fSelectedLesson->IndexInModule() + 1, lCopy);
    SelectItem(fSelectedModule, lCopy);
    Changed();
}

void tCourseEditorLessonList::DeleteLesson()
{
    if (!Check(LessonActionsEnabled(), "_WARNINTERNAL_tCourseEditorForm.DeleteLesson: Selected not tListBoxItemLesson"))
        return;
    const tCourseModulePtr lModule = fSelectedModule;
    const tCourseLessonPtr lLesson = fSelectedLesson;
    if (OSAskQuestion(omtGeneral, Text(text::CourseEditorDeleteLesson), '"' + lLesson->GetNumberedTitle() + '"',
                      {mbYes, mbNo})
        != mrYes)
        return;
    // Selecting the module makes the editor let go of the lesson while it is still in the course;
    // the local pointers keep module and lesson usable afterwards.
    SelectItem(lModule, nullptr);
    Check(lModule->RemoveLesson(*lLesson) >= 0,
          "_WARNINTERNAL_tCourseEditorForm.DeleteLesson: ModuleId:%d LessonId:%d not found", lLesson->ModuleIndex(),
          lLesson->IndexInModule());
    Changed();
}

void tCourseEditorLessonList::MoveLesson(int aStep)
{
    if (!Check(LessonActionsEnabled(), aStep < 0 ? "_WARNINTERNAL_tCourseEditorForm.MoveLessonUp: Selected not "
                                                   "tListBoxItemLesson"
                                                 : "_WARNINTERNAL_tCourseEditorForm.MoveLessonDown: Selected not "
                                                   "tListBoxItemLesson"))
        return;
    const tCourseModulePtr lSource = fSelectedModule;
    const tCourseLessonPtr lLesson = fSelectedLesson;
    const int lFrom = lLesson->IndexInModule();
    const int lTo = lFrom + aStep;
    int lTargetModule = lSource->Index();
    int lPosition = lTo;
    // From index 0, step -1 gives lTo -1, so the previous module is the target and -1 stands for
    // its end. From index 2 of 3 lessons, step 1 gives 3, so the lesson goes to position 0 of the
    // next module.
    if (lTo < 0) {
        --lTargetModule;
        lPosition = -1;
    } else if (lTo >= lSource->LessonCount()) {
        ++lTargetModule;
        lPosition = 0;
    }
    if (lTargetModule < 0 || lTargetModule >= List().Count())
        return;
    CheckSaveLesson();
    const tCourseModulePtr lTarget = List().Module(lTargetModule);
    if (lTarget == lSource) {
        lSource->MoveLesson(lFrom, lTo);
    } else {
        const tCourseLessonPtr lMoved = lSource->ExtractLesson(lFrom);
        lTarget->InsertLesson(lPosition < 0 ? lTarget->LessonCount() : lPosition, lMoved);
        // In a closed module the lesson would have no row, and Rebuild would clear the selection.
        fExpanded.insert(lTarget);
        SelectItem(lTarget, lMoved);
    }
    Changed();
}

void tCourseEditorLessonList::ImportLessons(const tCourse& aSource, const tCourseLessonsChecked& aChecked)
{
    // Taken before the selection is cleared, since it decides where the lessons go; -1 is passed
    // on when no module was selected.
    const tCourseModulePtr lTarget = fSelectedModule;
    SelectItem(nullptr, nullptr);
    fModel.Course().ImportLessonsFromCourse(aSource, aChecked, lTarget ? lTarget->Index() : -1);
    fModel.SetCourseChanged(true);
    if (lTarget)
        fExpanded.insert(lTarget);
    Rebuild();
}

} // namespace velkora
