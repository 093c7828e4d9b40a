/*
 * Shows the logged-in user's results by rebuilding their tree: the tree is fetched, the result
 * file loaded, its results added and, on request, summed.
 */
#include "users/results/ResultsView.h"

#include "foundation/messages/Messages.h"
#include "users/people/LocalUsers.h"

namespace velkora {

tOrganizedResults* OrganizedResults()
{
    tLoginUser* lUser = LoginUser();
    return lUser ? &lUser->GetOrganizedResults(false) : nullptr;
}

bool PrepareResults(bool aCalculateSums)
{
    tLoginUser* lUser = LoginUser();
    // Without a login or a results object, this fails silently and leaves the tree untouched.
    if (!lUser || !gResultsLoginUser)
        return false;
    tOrganizedResults& lTree = lUser->GetOrganizedResults(true);
    try {
        gResultsLoginUser->LoadResults();
    } catch (const std::exception& aError) {
        OSShowMessage(omtException, "PrepareResults: Error loading results", aError);
        return false;
    }
    // Reached only after a successful load.
    lTree.AddResults(*gResultsLoginUser);
    if (aCalculateSums)
        lTree.CalculateAllSums();
    return true;
}

bool UpdateResults(bool aCalculateSums)
{
    return PrepareResults(aCalculateSums);
}

} // namespace velkora
