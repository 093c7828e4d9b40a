#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "music/notes/Accidental.h"
#include "music/notes/InputCursor.h"
#include "music/notes/NoteTypes.h"
#include "music/tones/ChordQuality.h"
#include "score/lists/VoiceNoteIndex.h"
#include "sound/player/PlayCursor.h"

#include <functional>
#include <variant>

// What instruments, input managers and exercises say to each other. Every delivery is a call on the main thread.

namespace velkora {

class tListOfPitch;
struct tHandledKeyboardShortCut;
struct tMultipleChoiceOption;

/// Between an instrument and its manager. The remarks name the payload.
enum class tInstEvent : std::uint8_t {
    ieToneEnter,       ///< A note.
    ieToneLeave,       ///< A note.
    ieMouseDown,       ///< A note; without one nothing is pressed.
    ieMouseUp,         ///< A note, or none.
    ieMouseMoveOnNote, ///< A note of a voice, or none.
    ieSelectedVoiceChanged,
    ieStaffCursorUpdate,  ///< To the manager a `tInputCursorInfo`; from it the selected note, or none.
    ieChordQualityUpdate, ///< To the manager a `tChordQualityInfo`.
    iePitchData,          ///< A `tListOfPitch`.
    ieNoteValueChange,
    ieInstrumentEnter, ///< A note.
    ieInstrumentLeave,
    ieTonePlay,                     ///< A note, to be heard and not entered.
    ieToneStop,                     ///< A note, or none.
    ieMultipleChoiceClickPrimary,   ///< A `tMultipleChoiceOption`.
    ieMultipleChoiceClickSecondary, ///< A `tMultipleChoiceOption`.
    ieMidiNoteOn,                   ///< A `tMidiInputInfo`.
    ieMidiNoteOff,                  ///< A `tMidiInputInfo`.
    ieMouseDownOnNote,              ///< A note of a voice.
    ieCursorAccidentalChanged,      ///< A `tAccidental` of use `auCursor`.
    ieSoloSelectedVoiceChanged,
    ieStopPlaybackAnswer,
    ieSetPlayCursorPosition, ///< A `tPlayCursorInfo`.
    iePlayLeadIn,            ///< A `tPlayLeadInInfo`.
    iePlaySelected,          ///< A `tPlaySelectedInfo`.

    // From the manager only
    ieCompleteRefresh,
    ieSelectedAdd, ///< A note.
    ieSelectedDel, ///< A note.
    ieEvaluationAnimation,
    ieBarPlayingUpdated,
    ieMultipleChoiceListChange,
    ieChordQualityListChange,
    ieToneRangeChanged,
    ieNoteToolbarChanged, ///< A `tToolbarInfo`.
    ieKeyboardShortcut,   ///< A `tHandledKeyboardShortCut`.
    ieExerciseAssigned,
    ieClapDown,
    ieClapUp
};
using tInstEventSet = tEnumSet<tInstEvent>;
inline constexpr auto cInstEventStr = EnumNames<tInstEvent>(
    "ToneEnter", "ToneLeave", "MouseDown", "MouseUp", "MouseMoveOnNote", "SelectedVoiceChanged", "StaffCursorUpdate",
    "ChordQualityUpdate", "PitchData", "NoteValueChange", "InstrumentEnter", "InstrumentLeave", "TonePlay", "ToneStop",
    "MultipleChoiceClickPrimary", "MultipleChoiceClickSecondary", "MidiNoteOn", "MidiNoteOff", "MouseDownOnNote",
    "CursorAccidentalChanged", "SoloSelectedVoiceChanged", "StopPlaybackAnswer", "SetPlayCursorPosition", "PlayLeadIn",
    "PlaySelected", "CompleteRefresh", "SelectedAdd", "SelectedDel", "EvaluationAnimation", "BarPlayingUpdated",
    "MultipleChoiceListChange", "ChordQualityListChange", "ToneRangeChanged", "NoteToolbarChanged", "KeyboardShortcut",
    "ExerciseAssigned", "ClapDown", "ClapUp");

/// From a manager to its exercise.
enum class tManagerEvent : std::uint8_t {
    meManagerUnregister,
    meVoiceChanged,
    meVoiceCleared,
    meChordQualityChange,
    meRequestEvaluate, ///< With the chosen `tMultipleChoiceOption`.
    meDragStart,
    meDragStop,
    meClapDown, ///< The integer is the time stamp, as for the two first pitches.
    meClapUp,
    meFirstPitchAudio,
    meFirstPitchMidi,
    meAudioPlaybackEnd,
    meUserIsActive,
    meSoloSelectedVoiceChanged,
    meStopPlaybackAnswer,
    mePlayLeadIn ///< With a `tPlayLeadInInfo`.
};

/// The manager that an exercise asks for.
enum class tManagerID : std::uint8_t {
    mIdNotSet,
    mIdRhythmCorrection,
    mIdTimedCursor,
    mIdChordProg,
    mIdUntimedCursor,
    mIdClap,
    mIdBasic,
    mIdPitch
};

enum class tInstrumentType : std::uint8_t {
    instNotSet,
    instStaff,
    instPiano,
    instGuitar,
    instSolfege,
    instToneNames,
    instToneLadder,
    instMultipleChoice,
    instChordQuality,
    instMidiInput,
    instAudioInput
};
using tInstrumentTypeSet = tEnumSet<tInstrumentType>;
inline constexpr auto cInstrumentTypeStr =
    EnumNames<tInstrumentType>("NotSet", "Staff", "Piano", "Guitar", "Solfege", "ToneNames", "ToneLadder",
                               "MultipleChoice", "ChordQuality", "MidiInput", "AudioInput");

enum class tDragState : std::uint8_t {
    dsHover,       ///< Over an instrument, with nothing pressed.
    dsOff,         ///< Over no instrument, with nothing pressed.
    dsDragOn,      ///< A tone is pressed for input.
    dsDragPlay,    ///< A tone is pressed only to be heard.
    dsDragOut,     ///< An input press has left the instrument.
    dsDragDiscard, ///< A sung tone ended too early to be entered.
    dsDragOutPlay  ///< A listening press has left the instrument.
};
inline constexpr auto cDragStateNames =
    EnumNames<tDragState>("dsHover", "dsOff", "dsDragOn", "dsDragPlay", "dsDragOut", "dsDragDiscard", "dsDragOutPlay");

/// A tone is pressed, wherever the pointer is.
constexpr bool IsPressed(tDragState aState)
{
    return aState >= tDragState::dsDragOn;
}

/// A tone is pressed, and the pointer is on the instrument.
constexpr bool IsDragging(tDragState aState)
{
    return aState == tDragState::dsDragOn || aState == tDragState::dsDragPlay;
}

struct tInputCursorInfo {
    tInputCursor InputCursor;
    int VoiceIndex = -1;
};

struct tChordQualityInfo {
    /// -1 keeps the chord's root.
    int RootTone = -1;
    tChordQuality ChordQuality = tChordQuality::cqNone;
};

enum class tToolbarEventType : std::uint8_t { tetNote, tetEraser, tetPlayCursorSet, tetPlayCursorRewind };

struct tToolbarInfo {
    tToolbarEventType Event = tToolbarEventType::tetNote;
    /// The manager's hover tone, which has the chosen rhythm and, with the tie tool, a tie.
    tNotePtr Note;
};

struct tPlaySelectedInfo {
    tVoiceNoteIndex VoiceNoteIndex;
};

struct tMidiInputInfo {
    static tMidiInputInfo Create(bool aIsNoteOn, int aTone, int aVelocity, int aNoteOnCount);

    bool IsNoteOn = false;
    tNotePtr Note;
    /// The keys that are down after this message.
    int NoteOnCount = 0;
};

/// The payload of an event, made implicitly from what it carries: a note or a record by value, and a pitch list, an
/// option or a key press by pointer. What is passed by pointer is valid only during the call. A null note is nothing.
class tInstMsgData {
    using tValue = std::variant<std::monostate, tNotePtr, tAccidental, tInputCursorInfo, tChordQualityInfo,
                                tPlayCursorInfo, tToolbarInfo, tPlayLeadInInfo, tPlaySelectedInfo, tMidiInputInfo,
                                const tListOfPitch*, const tMultipleChoiceOption*, tHandledKeyboardShortCut*>;

public:
    tInstMsgData() = default;
    template <class tPayload>
    requires std::is_constructible_v<tValue, tPayload> tInstMsgData(tPayload aPayload)
        : fValue(std::move(aPayload))
    {
    }

    bool IsEmpty() const;

    // Each of these is null when the payload is something else.

    tNotePtr Note() const;
    const tListOfPitch* Pitches() const;
    const tMultipleChoiceOption* Option() const;
    tHandledKeyboardShortCut* ShortCut() const;
    /// One of the records, or the accidental: `aData.As<tToolbarInfo>()`.
    template <class tRecord>
    const tRecord* As() const
    {
        return std::get_if<tRecord>(&fValue);
    }

private:
    tValue fValue;
};

using tExerciseProc = std::function<void(tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)>;

} // namespace velkora
