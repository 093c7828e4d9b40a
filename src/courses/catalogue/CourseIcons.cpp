/*
 * Chooses the picture, title and description for a course, going from the most specific source to
 * the most general. Pictures come from the course's own assets if it has them, and otherwise from
 * `gAssetContainer`. Texts come from the header that `gCourseCache` supplies, with the category's
 * texts as fallback. `Init` fills a `tCourseIconData` with those texts, and
 * `ShowCourseDescription` later shows them in a message box.
 */
#include "courses/catalogue/CourseIcons.h"

#include "courses/TextIds.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/CourseAssets.h"
#include "courses/model/CourseHeader.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Html.h"
#include "foundation/texts/Texts.h"

namespace velkora {
namespace {

// `Title` and `Description` are text ids, which `Text` turns into words only when they are needed.
struct tCategoryLook {
    const char* IconID;
    int Title;
    int Description;
};

tCategoryLook LookOf(tCourseCategory aCategory)
{
    switch (aCategory) {
    case ccPersonalAssigned:
        return {"AID_CourseHomeScreen_PersonalAssigned", text::UntitledCourse, text::PersonalCourseDescription};
    case ccClassAssigned:
        return {"AID_CourseHomeScreen_ClassAssigned", text::UntitledCourse, text::ClassCourseDescription};
    case ccCustomized:
        return {"AID_CourseHomeScreen_Customized", text::CustomizedExercises, text::CustomizedDescription};
    // Also serves `ccNotSet` and every other category without a case of its own, so there is a
    // look for any value.
    default: return {"AID_CourseHomeScreen_UserAssigned", text::UntitledCourse, text::UserCourseDescription};
    }
}

// Without assets the result is a null image, which both callers take as the sign to fall back.
QImage OwnImage(const tCourseAssets* aAssets, const char* aID)
{
    return aAssets ? aAssets->GetImage(aID) : QImage();
}

tCourseHeaderPtr HeaderOf(tCourseID aCourseID)
{
    // Built-in courses are read from their file if need be, under their own category and not the
    // one given to `Init`. Any other course is found only if its header has been read before;
    // otherwise the result is null.
    const tStdCourseIndexId lIndex = tStandardCourses::IndexOfCourseID(aCourseID);
    if (lIndex == sciNone)
        return gCourseCache->FindHeader(aCourseID);
    // A hidden built-in course has not been read yet.
    return gCourseCache->GetHeader(tStandardCourses::GetCoursePathBestMatch(lIndex),
                                   tStandardCourses::CourseCategory(lIndex));
}

} // namespace

QImage tCourseIconAssets::CourseImage(tCourseID aCourseID, tCourseCategory aCategory, const tCourseAssets* aAssets)
{
    // The course's own icon comes first, so even a built-in course can bring a picture that
    // replaces the one in the container.
    if (const QImage lOwn = OwnImage(aAssets, tCourseAssets::cIconID); !lOwn.isNull())
        return lOwn;
    const tStdCourseIndexId lIndex = tStandardCourses::IndexOfCourseID(aCourseID);
    return gAssetContainer->GetBitmap(lIndex == sciNone ? LookOf(aCategory).IconID
                                                        : "AID_Course_" + cStdCourseNames.Name(lIndex));
}

QImage tCourseIconAssets::CourseBackgroundImage(const tCourseAssets* aAssets)
{
    const QImage lOwn = OwnImage(aAssets, tCourseAssets::cBackgroundID);
    return lOwn.isNull() ? gAssetContainer->GetBitmap("AID_CourseBackground_Violin") : lOwn;
}

// Leaves `Anchor` alone, so a position set by the caller survives a second call.
void tCourseIconData::Init(tCourseID aCourseID, tCourseCategory aCategory)
{
    const tCourseHeaderPtr lHeader = HeaderOf(aCourseID);
    const tCategoryLook lLook = LookOf(aCategory);
    // Trimmed so that a description of nothing but spaces or line breaks counts as missing and
    // gives way to the category's text.
    const QString lOwnDescription = lHeader ? lHeader->Description().trimmed() : QString();
    CourseID = aCourseID;
    Category = aCategory;
    // The category's title is used only when there is no header at all, unlike its description,
    // which also replaces a blank one.
    Title = lHeader ? lHeader->GetTitle() : Text(lLook.Title);
    DescriptionHTML = tHtml::LinebreaksToBR(lOwnDescription.isEmpty() ? Text(lLook.Description) : lOwnDescription);
}

void tCourseDescription::ShowCourseDescription(const tCourseIconData& aCourseData)
{
    // The title is plain text up to this point, so it is escaped here; a title with an ampersand
    // or an angle bracket then appears as it was written.
    tHtmlMessage lMessage{.HtmlText =
                              tHtml::FormatMessage(aCourseData.Title.toHtmlEscaped(), aCourseData.DescriptionHTML),
                          .ButtonTitles = {gProgStr.Str(text::OK)},
                          .CloseIfShown = true};
    // Without an anchor `Position` keeps its default.
    if (const auto& lAnchor = aCourseData.Anchor)
        lMessage.Position = {static_cast<float>(lAnchor->x()), static_cast<float>(lAnchor->y())};
    OSCustomMessageBoxHtml(lMessage);
}

} // namespace velkora
