/*
 * Holds the state behind the course editor: one course, the selected module per exercise, and
 * flags for unsaved changes and for a save having taken place. Opening or creating a course
 * replaces the contents of the same course object and resets the selection. Both ways of saving
 * end in `Save`, which updates the flags only after the file is written. The overview report is
 * built from the course in memory, so it includes edits that are not saved yet.
 */
#include "screens/courseeditor/VMCourseEditor.h"

#include "courses/TextIds.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/reports/HtmlTemplate.h"

namespace velkora {

namespace {

const QString cCRLF = QStringLiteral("\r\n");

} // namespace

tVMCourseEditor::tVMCourseEditor()
{
    // -1 stands for no selected module; other values are indexes into that exercise's module list.
    fSelectedModule.fill(-1);
}

bool tVMCourseEditor::NewCourse()
{
    fCourse.Clear();
    const tLoginUser* lUser = LoginUser();
    // The author name stays empty when nobody is logged in.
    fCourse.Header().InitNewCourse(lUser ? lUser->FirstLastName() : QString());
    fCourse.SetActiveExerciseID(tExerciseID::excNone);
    Check(fCourse.GetOrganizeType() == ttOrganizeMixedMode,
          "tVMCourseEditor.NewCourse: fCourse.OrganizeType<>ttOrganizeMixedMode");
    fSelectedModule.fill(-1);
    fCourseChanged = false;
    return true;
}

// The path is taken by value, so it stays intact through `Clear` even if the caller passes the
// course's own path.
bool tVMCourseEditor::OpenCourse(QString aPath)
{
    fCourse.Clear();
    fCourseChanged = false;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    if (fCourse.LoadFromFile(aPath, lVersion)) {
        ResetSelectedModules();
        return true;
    }
    // A failed load may have filled part of the course, so it is replaced by a new one before the
    // message shows. The editor then holds a usable course although the result is false.
    NewCourse();
    if (lVersion == tLessonVersion::lvFuture)
        OSShowMessage(omtAlert, Text(text::CourseTooNew), aPath);
    else
        OSShowMessage(omtGeneral, Text(text::CourseNotRead), aPath);
    return false;
}

bool tVMCourseEditor::SaveCoursePreCheck() const
{
    if (!fCourse.IsEmpty())
        return true;
    OSShowMessage(omtGeneral, Text(text::CourseEditorNothingToSave));
    return false;
}

tCourseSaveResult tVMCourseEditor::SaveCourse()
{
    const QString& lPath = fCourse.GetCoursePath();
    // Plain saving only overwrites an existing file. A course that has no path yet, or whose file
    // has gone, gives `csrNoFile` and nothing is written.
    if (lPath.isEmpty() || !OSFileExists(lPath)) {
        Fail("_WARNINTERNAL_tVMCourseEditor.SaveCourse: not exists FileName:%s", lPath);
        return tCourseSaveResult::csrNoFile;
    }
    return Save(lPath) ? tCourseSaveResult::csrSaved : tCourseSaveResult::csrFailed;
}

bool tVMCourseEditor::SaveAsCourse(const QString& aPath)
{
    return Save(aPath);
}

bool tVMCourseEditor::Save(const QString& aPath)
{
    // A failed write has been shown to the user and leaves the course as it was: still unsaved, with its old file.
    if (!fCourse.SaveToFile(aPath))
        return false;
    fCourseChanged = false;
    fCourseUpdated = true;
    if (fCourse.GetCourseCategory() == ccNotSet)
        fCourse.Header().SetCourseCategory(ccUserAssigned);
    // The cache is optional. Where there is one, it has to read the file again after the write, or
    // it would keep the course as it was before.
    if (gCourseCache)
        gCourseCache->ReloadCourse(fCourse.GetCoursePath());
    return true;
}

// The first exercise in display order that has modules. `excNone` comes back both for a course not
// organized by exercise and for one that is but has no modules.
tExerciseID tVMCourseEditor::GetActivityWithContent() const
{
    if (fCourse.GetOrganizeType() != ttOrganizeByExercise)
        return tExerciseID::excNone;
    for (const tExerciseID lActivity : cExerciseDisplayOrder)
        if (fCourse.GetModuleList(lActivity).Count() > 0)
            return lActivity;
    return tExerciseID::excNone;
}

void tVMCourseEditor::ResetSelectedModules()
{
    // Clearing everything first leaves -1 for exercises without modules. With modules only under
    // the second and fourth exercise, those two get 0 and the rest stay -1.
    fSelectedModule.fill(-1);
    if (fCourse.GetOrganizeType() == ttOrganizeByExercise) {
        for (const tExerciseID lActivity : cExerciseDisplayOrder)
            if (fCourse.GetModuleList(lActivity).Count() > 0)
                SetSelectedModule(lActivity, 0);
    } else if (fCourse.GetModuleList(tExerciseID::excNone).Count() > 0) {
        SetSelectedModule(tExerciseID::excNone, 0);
    }
}

QString tVMCourseEditor::CourseOverviewReportHtml() const
{
    const QString lTemplatePath = gPath.GetReportTemplatesFolder() + cReportTemplate;
    tHTMLtemplate lTemplate;
    const QString lMissing = lTemplate.LoadFromFile(lTemplatePath, {"DocHeader", "ActivityBegin", "ModuleBegin",
                                                                    "Lesson", "ModuleEnd", "ActivityEnd", "DocFooter"});
    // All sections used below are checked here, which is why `lSection` can dereference its
    // pointer without a test. The empty result tells `CreateCourseOverviewReport` to stop.
    if (!lMissing.isEmpty()) {
        OSShowMessage(omtAlert, "tVMCourseEditor.CreateCourseOverviewReport: Invalid template:" + lTemplatePath,
                      "Missing sections: " + lMissing);
        return {};
    }
    const auto lSection = [&](const char* aName) -> const tHTMLtemplateSection& {
        return *lTemplate.GetTemplateSection(aName);
    };

    QString lHtml;
    lSection("DocHeader").AddMergedContent(lHtml, {"DocTitle"}, {fCourse.Header().GetTitle()});
    const auto lAddModules = [&](const tCourseModuleList& aList) {
        for (const tCourseModulePtr& lModule : aList.Modules()) {
            // Module indexes count from 0 but the report from 1: index 0 titled "Basics" is
            // printed as "1: Basics".
            lSection("ModuleBegin")
                .AddMergedContent(lHtml, {"ModuleTitle"},
                                  {QString::number(lModule->Index() + 1) + ": " + lModule->GetTitle()});
            for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                lSection("Lesson").AddMergedContent(lHtml, {"LessonTitle"}, {lLesson->GetNumberedTitle()});
            lHtml += lSection("ModuleEnd").Text() + cCRLF;
        }
    };
    if (fCourse.GetOrganizeType() == ttOrganizeByExercise) {
        for (const tExerciseID lActivity : cExerciseDisplayOrder) {
            const tCourseModuleList& lList = fCourse.GetModuleList(lActivity);
            // Exercises without modules are left out, so no activity heading stands over an empty
            // block.
            if (lList.Count() == 0)
                continue;
            lSection("ActivityBegin").AddMergedContent(lHtml, {"ActivityTitle"}, {gProgStr.ExerciseName(lActivity)});
            lAddModules(lList);
            lHtml += lSection("ActivityEnd").Text() + cCRLF;
        }
    } else {
        // A course not organized by exercise keeps its modules in the `excNone` list, and they
        // appear without activity sections.
        lAddModules(fCourse.GetModuleList(tExerciseID::excNone));
    }
    lHtml += lSection("DocFooter").Text() + cCRLF;
    return lHtml;
}

QString tVMCourseEditor::CourseOverviewReportPath() const
{
    // The title is the author's: it must not lead the file out of the folder, nor be a name that cannot exist.
    return gPath.GetTempFolder() + OSValidFileName(fCourse.Header().GetTitle() + "-LessonPlan.html");
}

bool tVMCourseEditor::CreateCourseOverviewReport() const
{
    const QString lHtml = CourseOverviewReportHtml();
    if (lHtml.isEmpty())
        return false;
    const QString lPath = CourseOverviewReportPath();
    // The file must be complete before the desktop opens it; a failed write ends here and opens
    // nothing.
    if (!tSharedFiles::SaveAtomically(lPath, lHtml.toUtf8(), Text(text::CourseEditorReportNotWritten)))
        return false;
    OSOpenFile(lPath);
    return true;
}

} // namespace velkora
