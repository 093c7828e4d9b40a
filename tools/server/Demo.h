#pragma once

#include "server/Roster.h"

namespace velkora::server {

/// A copy of a built-in course under an id of its own. None when the program's resources are not beside the server.
std::optional<tSampleCourse> DemoCourse();

/// Puts the system's General MIDI bank, if there is one, on the web site for download.
void OfferSystemSoundBank(const QString& aSiteFolder);

} // namespace velkora::server
