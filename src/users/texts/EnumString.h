#pragma once

#include "foundation/types/Basic.h"
#include "foundation/types/ExerciseType.h"
#include "music/instruments/InstrumentTypes.h"
#include "music/keys/KeyTypes.h"
#include "music/sheet/SheetTypes.h"
#include "music/tones/VariantChord.h"
#include "score/chords/ChordVoicing.h"
#include "setup/model/SetupSettings.h"
#include "setup/model/SetupTypes.h"
#include "users/settings/FileSettings.h"
#include "users/settings/TempoSteps.h"

#include <QString>

namespace velkora {

/// What the screens call the values of enumerations, in the loaded language. A value out of range reads as empty.
struct tEnumString {
    /// The caption of a setting. The answer choices are named for the kind of tone definition that the exercise asks.
    static QString ExSetupSetting(tExSetupSettingID aSetting, const tExerciseType& aExerciseType = {});
    /// The caption of one value of an integer setting: an option, an instrument, a scale. A setting without named
    /// values gives the number.
    static QString ExSetupSettingEnums(tExSetupSettingID aSetting, int aValue);

    static QString ToneRangeOption(tToneRangeOption aValue);
    static QString TonicType(tTonicType aValue);
    static QString RootAndKey(tRootNKeyFileV7 aValue);
    static QString KeySignatureCycle(tKeySignCycleFileV6 aValue);
    static QString ChordRootOption(tChordRootOptions aValue);
    static QString ChordVoicing(tChordVoicingFileV6 aValue);
    static QString ChordProgVoicing(tChordProgVoicingFileV5 aValue);
    static QString CommonToneOption(tCommonToneOptionsFileV6 aValue);
    static QString MelodySource(tMelodySource aValue);
    static QString TempoEnum(tTempoEnum aValue);
    static QString NoteSpacing(tStaffTimeNotationMode aValue);
    static QString StringFretboard(tStringFretboard aValue);
    static QString ClefSetting(tCleffSettingV6 aValue);
    /// The caption of the button that adds a definition of that kind.
    static QString NewCustomToneDefinition(tToneDefinitionType aType);
    /// "Chords", "Scales".
    static QString ToneDefinitionBaseType(tToneDefinitionType aType);
};

} // namespace velkora
