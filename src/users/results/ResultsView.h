#pragma once

#include "users/results/OrganizedResults.h"

namespace velkora {

class tUserInfo;

/// Asks the results screen to show another user's tree, which must exist, opened at a top item and below it at a
/// place given by its encoded id.
struct tShowSpecificUserResults {
    tUserInfo* User = nullptr;
    tSelectedResultItem SelectedItem;
    std::uint32_t SelectedSubItem = tEncodedIDsHelper::cNoPlace;
};

// The logged-in user's results as the screens show them.

/// The user's tree as it is; null while nobody is logged in.
tOrganizedResults* OrganizedResults();
/// Builds the tree anew from the user's courses and result file, and adds up when asked. False, after a message, when
/// the file could not be read; the tree then has no results.
bool PrepareResults(bool aCalculateSums);
/// The same, after new results.
bool UpdateResults(bool aCalculateSums);

} // namespace velkora
