#pragma once

#include "courses/assignments/Classes.h"
#include "foundation/core/Geometry.h"
#include "foundation/types/Basic.h"
#include "foundation/types/ExerciseType.h"
#include "music/instruments/InstrumentSound.h"
#include "music/metre/MetreTypes.h"
#include "music/sheet/SheetTypes.h"
#include "setup/permissions/ControlledSetting.h"
#include "sound/profiles/ProfileTypes.h"
#include "users/settings/RemoteMessage.h"

#include <map>

namespace velkora {

class tXmlFields;

// The enumerations are stored by ordinal: never reorder them.

enum class tStringFretboard : std::uint8_t { sfDarkWood, sfLightWood };
enum class tGuitarSettingOption : std::uint8_t { goLeftHanded };
enum class tWindowIndex : std::uint8_t { wniMainWindow, wniCourseEditor, wniMusicLibrary };

struct tWindowPosition {
    /// False for a window that was never shown.
    bool IsSet() const { return !Bounds.IsEmpty(); }
    /// Moves and shrinks it onto a desktop of that size.
    void KeepWithin(int aWidth, int aHeight);

    bool operator==(const tWindowPosition&) const = default;

    /// Those of the window when it is not maximised.
    tRect Bounds;
    bool Maximized = false;
};

struct tMidiSettings {
    /// The instruments whose programs `StringGroupInstruments` holds, in its order.
    static constexpr std::array cStringGroups = {tSoundProfileID::spCustomString, tSoundProfileID::spGuitar,
                                                 tSoundProfileID::spBass,         tSoundProfileID::spViolin,
                                                 tSoundProfileID::spCello,        tSoundProfileID::spBanjo};
    tMidiSettings();
    bool operator==(const tMidiSettings&) const = default;

    tInstrumentSoundV6 Piano;
    tInstrumentSoundV6 Guitar;
    tInstrumentSoundV6 Metro;
    tInstrumentSoundV6 Metro1beat;
    /// The short clap and the sustained one.
    std::array<tInstrumentSoundV6, 2> RhythmInstr;
    std::array<int, cStringGroups.size()> StringGroupInstruments{};
    tEnumArray<tMidiInRemoteMessageType::mrtInsertTone, tMidiInRemoteMessage> MidiInRemoteMessages;
    bool MidiInOneNote = false;
    bool AllowProgramChange = true;
};

struct tWaveSettings {
    bool operator==(const tWaveSettings&) const = default;

    int VolumeOut = 100;
    int RhythmSensitiv = 2;
    /// For how many milliseconds a sung tone is held before it is entered.
    int AutoInsertDelay = 2000;
    bool SoundEffectsEnabled = true;
};

/// What the student has chosen for one kind of exercise. A setting that is not here has its default.
using tExerciseOptions = std::map<tControlledSetting, int>;

/// What the teacher's view of results last showed.
struct tTeacherViewSettings {
    bool operator==(const tTeacherViewSettings&) const = default;

    int SelectedClassID = cNoClassSelected;
    int DaysBack = -10000;
    bool UsesCustomDateRange = false;
    tDateTime CustomFromDate = 0;
    tDateTime CustomToDate = 0;
};

/// One user's settings on this machine.
struct tFileSettingsV6 {
    static constexpr int cWindowCount = 10;
    static constexpr int cRecentFileCount = 4;

    tWindowPosition& WindowPosition(tWindowIndex aWindow) { return WindowPositions[Ordinal(aWindow)]; }
    void Transfer(const tXmlFields& aXml);
    bool operator==(const tFileSettingsV6&) const = default;

    tMidiSettings Midi;
    tWaveSettings Wave;
    bool PrimaryProfileIsStrings = false;
    /// In semitones.
    int TransposingInstrument = 0;
    /// The tempo of exercises that have none of their own.
    int MetronomeSpeed = 120;
    tMetronomeClickTypeFileV6 MetronomeClickType = tMetronomeClickTypeFileV6::mcCompound;
    tUserClapInstr UserClapInstr = tUserClapInstr::ciMidi;

    tStringScheme GuitarTuningSelection = tStringScheme::stGuitar6Str;
    /// In the order of the profile's strings.
    std::vector<int> GuitarCustomStringTones;
    bool GuitarCustomPlayOctaveLower = false;
    tEnumSet<tGuitarSettingOption> GuitarOptions;
    tStringFretboard GuitarFretboard = tStringFretboard::sfDarkWood;

    tStaffTimeNotationMode StaffTimeNotationMode = tStaffTimeNotationMode::tnPropFixed2;
    bool MouseControlsAccidentals = true;
    /// Whether the rhythm of an imitation question is shown once it is answered.
    bool AutoShowRhythm = false;
    tEnumArray<cLastExerciseID, tExerciseOptions> ExerciseFlags;
    tEnumArray<cLastExerciseID, tExerciseOptions> ExerciseValues;

    std::array<tWindowPosition, cWindowCount> WindowPositions;
    std::array<QString, cRecentFileCount> RecentFiles;
    QString ExSetupDir;
    QString CourseDir;
    tTeacherViewSettings TeacherView;
    /// The date of the last save, and as its fraction the time that was spent in exercises on that day.
    tDateTime DateAndDurationSum = 0;
};

} // namespace velkora
