#pragma once

#include "foundation/settings/IniFile.h"

#include <memory>

namespace velkora {

/// The machine's settings store, "reg.ini" in the settings folder.
class tOSregAccess {
public:
    static constexpr const char* cMainSection = R"(\SOFTWARE\Velkora Labs\Velkora Studio\7.0)";
    static constexpr const char* cMidiSection = R"(\SOFTWARE\Velkora Labs\Velkora Studio\7.0\MIDI)";

    tOSregAccess();

    /// Null when the folder could not be made; the user has then been told.
    tIniFile* Registry() { return fRegistry ? &*fRegistry : nullptr; }

private:
    std::optional<tIniFile> fRegistry;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tOSregAccess> gRegAccess;

} // namespace velkora
