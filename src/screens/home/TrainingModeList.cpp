/*
 * Turns the course states of a user's course mode into the rows of the home screen's list and
 * tracks which row is selected. UpdateFromUserMode clears the selection, drops or keeps old
 * entries, appends new ones and then selects again from the course mode, so item pointers and
 * indexes taken before it must not be used afterwards. An entry combines the ids from its state
 * with a header from the course cache; the header decides whether the entry is enabled and how it
 * is organised, and it corrects the ids when they are read. The whole course is loaded later, on
 * the first GetCourse.
 */
#include "screens/home/TrainingModeList.h"

#include "courses/assignments/Classes.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "users/people/LocalUsers.h"

#include <QFileInfo>

namespace velkora {

namespace {

QString FileNameOf(const QString& aPath)
{
    return QFileInfo(aPath).fileName();
}

} // namespace

// The setup source is derived from the category: ccCustomized gives ceCustomized, everything else
// ceCourse. aCourseModeIndex is the position of the state in the course mode, not the row in the
// list. The header has been moved into its member before the body runs, so the body must read
// fCourseHeader and not the parameter.
tTrainingModeItem::tTrainingModeItem(tCourseCategory aCourseCategory, tStdCourseIndexId aCourseIndexId,
                                     tCourseID aCourseId, int aCourseModeIndex, tCourseHeaderPtr aCourseHeader,
                                     bool aIsValid)
    : fCourseHeader(std::move(aCourseHeader))
    , fExSetupSource(aCourseCategory == ccCustomized ? ceCustomized : ceCourse)
    , fCourseCategory(aCourseCategory)
    , fCourseIndexId(aCourseIndexId)
    , fCourseId(aCourseId)
    , fCourseModeIndex(aCourseModeIndex)
{
    if (fExSetupSource == ceCustomized)
        Enabled = true;
    else {
        // HasValidHeader also guarantees that the header is not null, which the dereference below
        // relies on.
        Enabled = HasValidHeader() && aIsValid;
        // A built-in entry must be the built-in course that it claims to be.
        if (Enabled && velkora::IsStandardCourse(aCourseCategory))
            Enabled = fCourseHeader->IsStandardCourse() && fCourseHeader->GetStdCourseIndexId() == aCourseIndexId;
    }
}

bool tTrainingModeItem::HasValidHeader() const
{
    return fCourseHeader && fCourseHeader->IsValidHeader();
}

QString tTrainingModeItem::PrintStr(bool aPrintDetails) const
{
    const bool lValid = HasValidHeader();
    // The id is cut to its last three decimal digits to fit the column, so 123456 is printed as
    // 456; -1 stands for no header. The title is read from a valid header only.
    const QString lHeader = OSFormat("CourseHeaderId:%-3d IsSane:%d Title:%s",
                                     fCourseHeader ? static_cast<int>(fCourseHeader->GetUniqueId() % 1000) : -1, lValid,
                                     lValid ? fCourseHeader->GetTitle() : QString());
    const QString lCourseName = cStdCourseNames.Name(fCourseIndexId);
    if (!aPrintDetails)
        return OSFormat("Course:%-16s Title:%s ", lCourseName, Title);
    return OSFormat("CourseModeIndex:%3d Course:%-16s Category:%-20s ExSetupSource:%-10s Enabled:%d Attached:%d "
                    "CourseHeader:%s ",
                    fCourseModeIndex, lCourseName, cCourseCategoryNames.Name(fCourseCategory),
                    cExSetupSourceNames.Name(fExSetupSource), Enabled, static_cast<int>(AttachedFunctionType), lHeader);
}

tTrainingModeItem::tLessonOrganizing tTrainingModeItem::GetLessonOrganizing() const
{
    // The check below fails just for a customised entry that carries a header. A course entry
    // without one passes through the second half of the condition, since a course file that was
    // not found is an expected state.
    const bool lCustomized = fExSetupSource == ceCustomized;
    Check(lCustomized != (fCourseHeader != nullptr) || (!lCustomized && !HasValidHeader()),
          "_WARNINTERNAL_tTrainingModeItem.GetLessonOrganizing");
    // Without a valid header the organise type cannot be read, so such a course is laid out like
    // the customised entry, with activities and no lessons.
    if (lCustomized || !HasValidHeader())
        return {.HasActivityList = true, .HasLessonList = false};
    if (fCourseHeader->GetOrganizeType() == ttOrganizeByExercise)
        return {.HasActivityList = true, .HasLessonList = true};
    // With lessons alone the user picks no activity; the exercise then comes from the chosen
    // lesson, see GetSelectedExerciseID.
    return {.HasActivityList = false, .HasLessonList = true};
}

tExerciseSet tTrainingModeItem::GetEnabledExercises() const
{
    if (!Enabled)
        return {};
    switch (fExSetupSource) {
    case ceCustomized: return cAllExercises;
    case ceCourse:
        // A course that is organised by lessons alone yields an empty set here: its exercises are
        // not offered for choice.
        if (!GetLessonOrganizing().HasActivityList || !HasValidHeader())
            return {};
        return fCourseHeader->ExercisesWithLessons();
    default:
        Fail("_WARNINTERNAL_tTrainingModeItem.GetEnabledExercises: unsupported value of ExSetupSource:%s",
             cExSetupSourceNames.Name(fExSetupSource));
        return cAllExercises;
    }
}

// Not const, because it may take over the header's category. Two different assigned categories are
// tolerated, and the entry then keeps its own. Any other difference is reported and stored, so
// that the next call finds both equal and does not warn again.
tCourseCategory tTrainingModeItem::GetCourseCategory()
{
    if (HasValidHeader()) {
        const tCourseCategory lHeaderCategory = fCourseHeader->GetCourseCategory();
        if (lHeaderCategory != fCourseCategory
            && !(velkora::IsAssignedCourse(lHeaderCategory) && velkora::IsAssignedCourse(fCourseCategory))) {
            Fail("_WARNINTERNAL_tTrainingModeItem.GetCourseCategory: update to CourseHeader CourseCategory:%s (%s)",
                 cCourseCategoryNames.Name(lHeaderCategory), cCourseCategoryNames.Name(fCourseCategory));
            fCourseCategory = lHeaderCategory;
        }
    }
    return fCourseCategory;
}

tStdCourseIndexId tTrainingModeItem::GetCourseIndexId()
{
    // The index id is compared for built-in courses; for other categories it stays as it was given
    // to the constructor.
    if (velkora::IsStandardCourse(fCourseCategory) && HasValidHeader()
        && fCourseHeader->GetStdCourseIndexId() != fCourseIndexId) {
        Fail(
            "_WARNINTERNAL_tTrainingModeItem.GetCourseIndexId: update to CourseHeader CourseIndexId:%s (%s) - UniqueID "
            "CourseIndexId: %s",
            cStdCourseNames.Name(fCourseHeader->GetStdCourseIndexId()), cStdCourseNames.Name(fCourseIndexId),
            cStdCourseNames.Name(tStandardCourses::IndexOfCourseID(fCourseHeader->GetUniqueId())));
        fCourseIndexId = fCourseHeader->GetStdCourseIndexId();
    }
    return fCourseIndexId;
}

tCourseID tTrainingModeItem::GetCourseId()
{
    // Compared for every category. The customised entry has no header and so keeps the 0 that it
    // was made with.
    if (HasValidHeader() && fCourseHeader->GetUniqueId() != fCourseId) {
        Fail("_WARNINTERNAL_tTrainingModeItem.GetCourseId: update to CourseHeader UniqueID:%s (%s)",
             CourseIDToStr(fCourseHeader->GetUniqueId()), CourseIDToStr(fCourseId));
        fCourseId = fCourseHeader->GetUniqueId();
    }
    return fCourseId;
}

const tCoursePtr& tTrainingModeItem::GetCourse()
{
    // The method returns a reference, so the null result needs an object that outlives the call.
    static const tCoursePtr cNone;
    if (fExSetupSource != ceCourse)
        return cNone;
    // A successful load is kept for the life of the entry. A failed one leaves fCourse null, so
    // the next call asks the cache again. The returned reference points into the entry and ends
    // with it.
    if (!fCourse && HasValidHeader() && gCourseCache)
        fCourse = gCourseCache->GetCourse(fCourseHeader->GetCoursePath(), GetCourseCategory());
    return fCourse;
}

tTrainingModeList::tTrainingModeList()
{
    SetSelectedIndex(-1);
}

// Clears one of the two resume flags. fResumeSelectedActivityInitial stays set until the next
// UpdateFromUserMode, so a later choice does not change the answer of
// GetResumeSelectedActivity(true).
void tTrainingModeList::SetSelectedIndex(int aValue)
{
    fSelectedIndex = aValue;
    fResumeSelectedActivity = false;
}

void tTrainingModeList::SetSelectedActivityInitial(int aValue)
{
    fSelectedIndex = aValue;
    fResumeSelectedActivity = true;
    fResumeSelectedActivityInitial = true;
}

// Translates a position among the course states into a row, as states that are not shown have no
// row: with states 0, 1 and 2 and state 1 hidden, state 2 is found in row 1.
void tTrainingModeList::SelectFromCourseMode(int aCourseModeIndex)
{
    if (Check(aCourseModeIndex >= 0, "_WARNINTERNAL_tTrainingModeList.SelectFromCourseMode: aCourseModeIndex < 0"))
        for (int lIndex = 0; lIndex < Count(); ++lIndex)
            if ((*this)[lIndex].CourseModeIndex() == aCourseModeIndex)
                SetSelectedActivityInitial(lIndex);
    // Reached without a match when the course has no row. The first row is taken as a plain
    // choice, so it is not resumed; an empty list keeps its index.
    if (Count() > 0 && (fSelectedIndex < 0 || fSelectedIndex >= Count()))
        SetSelectedIndex(0);
}

tTrainingModeItem* tTrainingModeList::SelectedItem() const
{
    if (!Check(fSelectedIndex >= 0 && fSelectedIndex < Count(),
               "_WARNINTERNAL_tTrainingModeList.GetSelectedItem: SelectedIndex:%d Count:%d", fSelectedIndex, Count()))
        return nullptr;
    return &(*this)[fSelectedIndex];
}

tExerciseID tTrainingModeList::GetSelectedExerciseID() const
{
    // The range is tested before the access, because operator[] uses at(), which throws on an
    // index such as -1.
    tTrainingModeItem* lItem = fSelectedIndex >= 0 && fSelectedIndex < Count() ? &(*this)[fSelectedIndex] : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!Check(lItem, "_WARNINTERNAL_tTrainingModeList.GetSelectedExerciseID: SelectedItem not assigned") || !lUser)
        return tExerciseID::excNone;
    // With an activity list the exercise is the user's own choice and is kept in the course mode;
    // otherwise it belongs to the selected lesson, for which the course has to be loaded.
    if (lItem->GetLessonOrganizing().HasActivityList)
        return lUser->CourseMode.GetExerciseID();
    const tCoursePtr& lCourse = lItem->GetCourse();
    const tCourseLessonPtr lLesson = lCourse ? lUser->CourseMode.GetSelectedLesson(*lCourse) : nullptr;
    if (!Check(lLesson, "_WARNINTERNAL_tTrainingModeList.GetSelectedExerciseID: SelectedLesson not assigned"))
        return tExerciseID::excNone;
    return lLesson->GetExerciseID();
}

// Compares the built-in entries with the visible built-in states by number and by id, not by
// order. With 10 and 20 visible and entries for 10 and 20 the entries stay; if 20 is replaced by
// 30, both counts are still 2, but 20 is not found and the list is rebuilt.
bool tTrainingModeList::KeepsStandardEntries(const tCourseMode& aCourseMode) const
{
    std::vector<tCourseID> lVisible;
    for (const tCourseState& lState : aCourseMode.States())
        if (lState.IsStandardCourse() && lState.GetIsVisible() == tTriStateBoolean::tsbTrue)
            lVisible.push_back(lState.GetCourseID());
    int lStandardEntries = 0;
    for (const auto& lItem : fItems)
        if (velkora::IsStandardCourse(lItem->GetCourseCategory()))
            ++lStandardEntries;
    // The loop below finds entries that are no longer visible, but not courses that became
    // visible; the count catches those.
    if (lStandardEntries != static_cast<int>(lVisible.size()))
        return false;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tTrainingModeItem& lItem = (*this)[lIndex];
        if (!velkora::IsStandardCourse(lItem.GetCourseCategory()))
            continue;
        // An entry without a header gets 0 and so forces a rebuild, which looks its header up
        // again.
        const tCourseID lID = lItem.CourseHeader() ? lItem.CourseHeader()->GetUniqueId() : 0;
        if (!Check(lID != 0,
                   "_WARNINTERNAL_tTrainingModeList.UpdateFromUserMode: standard courses: [%d]: CourseId:%d "
                   "not valid",
                   lIndex, static_cast<qint64>(lID))
            || !IsIn(lVisible, lID))
            return false;
    }
    return true;
}

void tTrainingModeList::UpdateFromUserMode(tCourseMode& aCourseMode, bool aFullUpdate)
{
    // What may be kept
    fResumeSelectedActivityInitial = false;
    SetSelectedIndex(-1);
    // Must be read before fLastUpdatedUserMode is overwritten below.
    const bool lSameUser = fLastUpdatedUserMode == &aCourseMode;
    bool lRebuild = aFullUpdate || !lSameUser;
    fLastUpdatedUserMode = &aCourseMode;
    bool lNewerCourse = false;

    // Drop what is rebuilt. The same user has seen a course's description once, also when its entry is made anew
    // (a course of the user's own is, each time the home screen returns).
    std::vector<std::pair<tCourseCategory, tCourseID>> lDescriptionsShown;
    if (!fItems.empty()) {
        if (!lRebuild)
            lRebuild = !KeepsStandardEntries(aCourseMode);
        // Runs backwards so that an erased row does not shift those still to be visited. Entries
        // that are not built-in go on every update.
        for (int lIndex = Count() - 1; lIndex >= 0; --lIndex) {
            tTrainingModeItem& lItem = (*this)[lIndex];
            if (!lRebuild && velkora::IsStandardCourse(lItem.GetCourseCategory()))
                continue;
            // Has to be noted before the entry is destroyed. For another user nothing is noted, so
            // that user sees the descriptions again.
            if (lSameUser && lItem.DescriptionShown)
                lDescriptionsShown.emplace_back(lItem.GetCourseCategory(), lItem.GetCourseId());
            fItems.erase(fItems.begin() + lIndex);
        }
    }
    // Only built-in entries can have survived the loop. If none did, all states are walked, and
    // hidden built-in courses are still left out by the visibility test below.
    const bool lKeptStandard = !fItems.empty();

    // An entry for each course state
    for (int lState = 0; lState < aCourseMode.Count(); ++lState) {
        const tCourseState& lCourseState = aCourseMode[lState];
        if (lKeptStandard && lCourseState.IsStandardCourse())
            continue;
        const QString lPath = lCourseState.GetCoursePath();
        tLessonVersion lVersion = tLessonVersion::lvNotSet;
        // The lookup also fills lVersion, which later tells a course written by a newer version
        // from a file that was not found.
        const tCourseHeaderPtr lHeader =
            gCourseCache && !lPath.isEmpty()
                ? gCourseCache->GetHeader(lPath, lCourseState.GetCourseCategory(), lVersion)
                : nullptr;
        if (lVersion == tLessonVersion::lvFuture)
            lNewerCourse = true;

        tTrainingModeAttachedType lAttached =
            lCourseState.StateStatus() == tCourseStateStatus::cssIsNew ? atNewAssignments : atNone;
        // There are two kinds of title. With lOwnTitle the text is final and the course title goes
        // to TitleSub; otherwise the %s in the format is replaced by the course title further
        // down.
        QString lTitleFormat = "%s";
        bool lAdd = false;
        bool lOwnTitle = false;
        switch (lCourseState.GetCourseCategory()) {
        case ccStandard:
        case ccStandardFullProduct:
        case ccStandardSomeFree:
        case ccStandardFree:
        case ccStandardCloud: lAdd = lCourseState.GetIsVisible() == tTriStateBoolean::tsbTrue; break;
        case ccPersonalAssigned:
            lTitleFormat = gProgStr.StrNoColon(text::PersonalAssignment);
            lOwnTitle = lAdd = true;
            break;
        case ccClassAssigned:
            // An assignment whose class is not known gets no entry.
            if (const tClassInfo* lClass = gClasses ? gClasses->GetClass(lCourseState.ClassID()) : nullptr) {
                lTitleFormat = Text(text::ClassAssignmentTitle, lClass->Name);
                lOwnTitle = lAdd = true;
            }
            break;
        case ccUserAssigned:
            // Replaces the mark for a new course, since a row has room for one attached function.
            lAttached = atClearCourse;
            lAdd = true;
            // Without a header, or when the header is that of a built-in course, the quoted file
            // name serves as title: a path ending in "songs/First.abc" shows "First.abc".
            // Otherwise the quoted %s is kept for the course title.
            if (!lHeader || lHeader->IsStandardCourse()) {
                lTitleFormat = Text(text::OpenedCourseTitle, '"' + FileNameOf(lPath) + '"');
                lOwnTitle = true;
            } else
                lTitleFormat = Text(text::OpenedCourseTitle, QString("\"%s\""));
            break;
        default:
            Fail("_WARNINTERNAL_tTrainingModeList.UpdateFromUserMode: unsupported value of CourseCategory:%s",
                 cCourseCategoryNames.Name(lCourseState.GetCourseCategory()));
            break;
        }
        if (!lAdd)
            continue;

        auto lItem =
            std::make_unique<tTrainingModeItem>(lCourseState.GetCourseCategory(), lCourseState.GetStdCourseIndexId(),
                                                lCourseState.GetCourseID(), lState, lHeader, lCourseState.GetIsValid());
        lItem->AttachedFunctionType = lAttached;
        // Uses the same getters as when the pairs were noted, so ids corrected from the header
        // match on both sides.
        lItem->DescriptionShown = IsIn(lDescriptionsShown, std::pair(lItem->GetCourseCategory(), lItem->GetCourseId()));
        // An own title is not formatted again, so a percent sign in a class or file name does no
        // harm.
        lItem->Title = !lHeader || lOwnTitle ? lTitleFormat : OSFormat(lTitleFormat, lHeader->GetTitle());
        if (lOwnTitle) {
            if (lHeader)
                lItem->TitleSub = lHeader->GetTitle();
            else if (lVersion == tLessonVersion::lvFuture)
                lItem->TitleSub = Text(text::CourseTooNew, FileNameOf(lPath));
            else
                lItem->TitleSub = Text(text::CourseFileNotFound, lPath);
        }
        // A missing course that the user opened is explained in TitleSub; it is not treated as an
        // internal error.
        if (!lHeader && lCourseState.GetCourseCategory() != ccUserAssigned)
            Fail("_WARNINTERNAL_tTrainingModeList.UpdateFromUserMode: Course not found: %s:%s", lItem->PrintStr(false),
                 FileNameOf(lPath));
        fItems.push_back(std::move(lItem));
    }

    // The user's own exercises
    if (aCourseMode.CustomizedIsVisible() == tTriStateBoolean::tsbTrue) {
        // Has no state behind it, hence the id 0 and the index -1. It must stay the last entry, as
        // the selection below looks for it with back().
        auto lItem = std::make_unique<tTrainingModeItem>(ccCustomized, sciNone, 0, -1, nullptr, true);
        lItem->Title = Text(text::CustomizedExercises);
        lItem->DescriptionShown = IsIn(lDescriptionsShown, std::pair(ccCustomized, tCourseID{0}));
        fItems.push_back(std::move(lItem));
    }

    // The selection follows the course mode
    if (aCourseMode.GetCurrentExSetupSource() == ceCourse) {
        SelectFromCourseMode(aCourseMode.GetCurrentSelectedCourseIndex());
        if (fSelectedIndex >= 0 && fSelectedIndex < Count() && !(*this)[fSelectedIndex].CourseHeader())
            SetSelectedIndex(0);
    } else if (aCourseMode.GetCurrentExSetupSource() == ceCustomized && Count() > 0
               && fItems.back()->ExSetupSource() == ceCustomized)
        SetSelectedActivityInitial(Count() - 1);
    // Still nothing selected, for example because the course mode has no source yet. The first
    // enabled row is preselected without being resumed; if no row is enabled, the index stays -1.
    if (fSelectedIndex < 0)
        for (int lIndex = 0; lIndex < Count(); ++lIndex)
            if ((*this)[lIndex].Enabled) {
                SetSelectedIndex(lIndex);
                break;
            }

    // One alert however many courses were written by a newer version.
    if (lNewerCourse)
        OSShowMessage(omtAlert, Text(text::CoursesNeedUpdate));
}

bool tTrainingModeList::GetResumeSelectedActivity(bool aInitial) const
{
    const tLoginUser* lUser = LoginUser();
    // aInitial picks the flag that outlives later choices. Either flag counts only while a user is
    // logged in who has the option switched on and is not in the first run after an upgrade.
    return (aInitial ? fResumeSelectedActivityInitial : fResumeSelectedActivity) && lUser
           && lUser->Preferences.GetOption(tUserSettingBoolean::usbResumeTrainingMode) && !lUser->FirstRunAfterUpgrade;
}

} // namespace velkora
