#pragma once

#include "users/results/OrganizedResults.h"

namespace velkora {

/// A place below a merged top item: an activity, module or lesson, known by its encoded id.
struct tMergedSubItem {
    std::uint32_t Tag = 0;
    QString Title;
    tExerciseID ExerciseID = tExerciseID::excNone;
    std::vector<tMergedSubItem> SubItems;

    /// Null when absent; with `aRecursive` also further down.
    const tMergedSubItem* GetSubItem(std::uint32_t aTag, bool aRecursive) const;
};

/// One top item that the students' trees have in common.
struct tMergedRootItem {
    QString Title;
    tResultContentType ContentType = tResultContentType::rctAllResults;
    std::int64_t CourseID = 0;
    int GUISection = 0;
    std::vector<tMergedSubItem> SubItems;

    tSelectedResultItem Selection() const { return {ContentType, CourseID}; }
};

/// The union of several students' trees: top items by content type and course, and below them the places by their
/// encoded ids, in the order first met.
class tMergedOrganizedStructure {
public:
    void Clear();
    /// Adds a top item of one student's tree.
    void CheckAddItem(const tResultSumBase& aMasterItem);
    /// By section, and within one in the order first met.
    const std::vector<std::unique_ptr<tMergedRootItem>>& Roots() const { return fRoots; }
    tMergedRootItem* Find(const tSelectedResultItem& aItem) const;

    tMergedRootItem* GetSelectedRootItem() const { return fSelectedRoot; }
    void SetSelectedRootItem(tMergedRootItem* aRoot);
    /// The encoded id of the selected place; `tEncodedIDsHelper::cNoPlace` for the top item itself.
    std::uint32_t SelectedSubItem = tEncodedIDsHelper::cNoPlace;
    /// The titles from the top item down to the selected place, joined by " > ".
    QString GetSelectedBreadCrumbStr() const;

private:
    std::vector<std::unique_ptr<tMergedRootItem>> fRoots;
    tMergedRootItem* fSelectedRoot = nullptr;
};

} // namespace velkora
