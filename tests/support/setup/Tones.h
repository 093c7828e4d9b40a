#pragma once

#include "music/keys/PredefinedTones.h"
#include "setup/tones/ToneLibrary.h"
#include "support/music/Naming.h"

namespace velkora::test {

/// Gives a test a new `gToneLibrary` with English names, and its `gTonesNaming`.
class tScopedToneLibrary : tScopedTonesNaming {
public:
    tScopedToneLibrary()
    {
        PredefinedTones().UpdateLanguageText();
        gToneLibrary = std::make_unique<tToneLibrary>();
    }
    ~tScopedToneLibrary() { gToneLibrary.reset(); }
};

/// A definition of MIDI tones, whose black keys are flats.
inline tChordDefinitionStatic Definition(const QString& aName, std::initializer_list<int> aTones)
{
    tChordDefinitionStatic lDefinition{.Name = aName};
    for (const int lTone : aTones)
        lDefinition.Tones.at(lDefinition.TonesCount++) = {static_cast<std::int8_t>(lTone),
                                                          !tDiatonic::IsDiatonicMidiTone(lTone)};
    return lDefinition;
}

} // namespace velkora::test
