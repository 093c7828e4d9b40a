/*
 * Builds one tree out of several students' result trees, so that a place can be chosen for all of
 * them at once. Each top item handed to CheckAddItem is matched with a root, and its children are
 * then merged level by level by encoded id. The selection is a root pointer together with an
 * encoded id below that root, and the breadcrumb is found by searching for that id.
 */
#include "users/results/MergedResults.h"

#include <algorithm>

namespace velkora {
namespace {

void MergeChildren(std::vector<tMergedSubItem>& aTarget, const tResultSumBase& aNode)
{
    if (!aNode.IsSumList())
        return;
    for (const auto& lChild : static_cast<const tResultSumList&>(aNode).SumList()) {
        // Without an encoded id a node cannot be matched between students, so it is left out with
        // everything below it.
        if (lChild->EncodedID() == tEncodedIDsHelper::cNoPlace)
            continue;
        auto lFound = std::ranges::find(aTarget, lChild->EncodedID(), &tMergedSubItem::Tag);
        if (lFound == aTarget.end()) {
            aTarget.push_back({lChild->EncodedID(), lChild->Title(), lChild->ExerciseID(), {}});
            // The insertion may have moved the vector's elements, so the iterator is taken anew.
            // The recursion below adds to the item's own children and leaves this vector alone.
            lFound = aTarget.end() - 1;
        }
        MergeChildren(lFound->SubItems, *lChild);
    }
}

bool PathTo(const std::vector<tMergedSubItem>& aItems, std::uint32_t aTag, QStringList& aTitles)
{
    for (const tMergedSubItem& lItem : aItems) {
        aTitles.push_back(lItem.Title);
        if (lItem.Tag == aTag || PathTo(lItem.SubItems, aTag, aTitles))
            return true;
        // The title is taken back when the branch does not lead to the tag, so on success the list
        // holds just the titles along the path.
        aTitles.pop_back();
    }
    return false;
}

} // namespace

const tMergedSubItem* tMergedSubItem::GetSubItem(std::uint32_t aTag, bool aRecursive) const
{
    for (const tMergedSubItem& lItem : SubItems) {
        if (lItem.Tag == aTag)
            return &lItem;
        if (aRecursive)
            if (const tMergedSubItem* lFound = lItem.GetSubItem(aTag, true))
                return lFound;
    }
    return nullptr;
}

void tMergedOrganizedStructure::Clear()
{
    fRoots.clear();
    fSelectedRoot = nullptr;
    SelectedSubItem = tEncodedIDsHelper::cNoPlace;
}

tMergedRootItem* tMergedOrganizedStructure::Find(const tSelectedResultItem& aItem) const
{
    const auto lFound = std::ranges::find_if(fRoots, [&](const auto& aRoot) {
        return aRoot->ContentType == aItem.ContentType
               && (!IsCourseContent(aItem.ContentType) || aRoot->CourseID == aItem.CourseID);
    });
    return lFound == fRoots.end() ? nullptr : lFound->get();
}

void tMergedOrganizedStructure::CheckAddItem(const tResultSumBase& aMasterItem)
{
    // Outside courses the content type alone identifies a root, so the course id is set to 0.
    const std::int64_t lCourseID = IsCourseContent(aMasterItem.ContentType()) ? aMasterItem.IDvalue() : 0;
    tMergedRootItem* lRoot = Find({aMasterItem.ContentType(), lCourseID});
    if (!lRoot) {
        auto lNew = std::make_unique<tMergedRootItem>();
        lNew->Title = aMasterItem.Title();
        lNew->ContentType = aMasterItem.ContentType();
        lNew->CourseID = lCourseID;
        lNew->GUISection = aMasterItem.GUIsection();
        lRoot = lNew.get();
        // The new root goes before the first one of a higher section: with sections 0, 1, 2 a
        // further 1 lands between 1 and 2.
        const auto lAfter = std::ranges::find_if(
            fRoots, [&](const auto& aExisting) { return aExisting->GUISection > lRoot->GUISection; });
        fRoots.insert(lAfter, std::move(lNew));
    }
    MergeChildren(lRoot->SubItems, aMasterItem);
}

void tMergedOrganizedStructure::SetSelectedRootItem(tMergedRootItem* aRoot)
{
    fSelectedRoot = aRoot;
    // An encoded id has a meaning only below its own root, so a new root starts with no place
    // selected.
    SelectedSubItem = tEncodedIDsHelper::cNoPlace;
}

QString tMergedOrganizedStructure::GetSelectedBreadCrumbStr() const
{
    if (!fSelectedRoot)
        return {};
    QStringList lTitles{fSelectedRoot->Title};
    if (SelectedSubItem != tEncodedIDsHelper::cNoPlace && !PathTo(fSelectedRoot->SubItems, SelectedSubItem, lTitles))
        lTitles = QStringList{fSelectedRoot->Title};
    return lTitles.join(" > ");
}

} // namespace velkora
