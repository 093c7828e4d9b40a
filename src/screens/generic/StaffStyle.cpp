/*
 * Maps the user's jazz option to a notation style and keeps a staff in that style through GUI
 * notifications.
 */
#include "screens/generic/StaffStyle.h"

#include "foundation/messages/Notifications.h"
#include "instruments/staff/InstStaff.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

namespace velkora {

tTTFStyle StaffStyleOf(const tUserPreferences& aPreferences)
{
    return aPreferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle) ? tTTFStyle::ttJazz : tTTFStyle::ttClassical;
}

void FollowUserStaffStyle(tInstStaff& aStaff, const QString& aCaller)
{
    // The subscription ends with the staff.
    tGUINotify::AddNotifyEvent(
        &aStaff,
        [&aStaff](tGUINotifyEventType aType) {
            // Other events are ignored, and without a logged-in user the staff keeps the style it
            // has. Following starts with the next event, so a caller sets the first style itself.
            if (aType == tGUINotifyEventType::gnyAfterUserLogin || aType == tGUINotifyEventType::gnyPreferencesChanged)
                if (const tLoginUser* lUser = LoginUser())
                    aStaff.SetTTFStyle(StaffStyleOf(lUser->Preferences));
        },
        aCaller);
}

} // namespace velkora
