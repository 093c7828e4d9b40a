/*
 * Builds, lists and combines sets of settings bit by bit.
 */
#include "setup/model/SetupSettings.h"

namespace velkora {

tExSetupSettings::tExSetupSettings(std::initializer_list<tExSetupSettingID> aIDs)
{
    for (const tExSetupSettingID lID : aIDs)
        Include(lID);
}

// Walks the name table, so a setting must have its name there to be listed.
std::vector<tExSetupSettingID> tExSetupSettings::Values() const
{
    std::vector<tExSetupSettingID> lIDs;
    for (const tExSetupSettingID lID : cExSetupSettingNames.Values())
        if (Contains(lID))
            lIDs.push_back(lID);
    return lIDs;
}

// The by-value parameter doubles as the result, so neither operand changes.
tExSetupSettings tExSetupSettings::operator|(tExSetupSettings aOther) const
{
    aOther.fBits |= fBits;
    return aOther;
}

tExSetupSettings tExSetupSettings::operator-(tExSetupSettings aOther) const
{
    aOther.fBits = fBits & ~aOther.fBits;
    return aOther;
}

} // namespace velkora
