#pragma once

namespace velkora {

class tVoiceDynamicsList;
class tVoiceStaff;

/// Gives the notes the velocities that the dynamics ask for. A note that has its own keeps it, but still follows the
/// slope of a hairpin. The dynamics must have their note indexes and positions.
void ApplyVelocities(tVoiceDynamicsList& aDynamics, const tVoiceStaff& aVoice);

/// The same for a voice that has been through it before: a note that has a velocity is left as it is.
void ApplyMissingVelocities(tVoiceDynamicsList& aDynamics, const tVoiceStaff& aVoice);

} // namespace velkora
