#pragma once

#include "glyphs/notation/TTFStyle.h"

#include <QString>

namespace velkora {

class tInstStaff;
class tUserPreferences;

/// The notation style that the user chose in the preferences.
tTTFStyle StaffStyleOf(const tUserPreferences& aPreferences);

/// From now on the staff takes the logged-in user's style after each login and each change of the preferences.
void FollowUserStaffStyle(tInstStaff& aStaff, const QString& aCaller);

} // namespace velkora
