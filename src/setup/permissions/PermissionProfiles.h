#pragma once

#include "foundation/types/ExerciseType.h"
#include "setup/permissions/ControlledSetting.h"

namespace velkora {

/// What an exercise kind decides about its controlled settings, whatever the lesson.
struct tPermissionProfile {
    tControlledSettings Supported;
    tControlledSettings ForcedOn;
    /// Never the student's choice, but on or off as the lesson says.
    tControlledSettings ForcedOnOrOff;
    /// Forced on, unless the material lets the lesson force them off.
    tControlledSettings DynamicForcedOn;
    /// The instruments that may be shown with nothing above them.
    tControlledSettings AllowedAsLowerOnly;
};

/// Empty for `excNone`.
tPermissionProfile PermissionProfile(tExerciseID aExerciseID);

} // namespace velkora
