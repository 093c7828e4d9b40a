/*
 * Defines an import's verdict, the kinds of problem it met and the kinds of content it found as
 * small enums, with a table of texts beside each. A problem pairs its kind with free text, and the
 * statistics turn verdicts, kinds and contents back into words through the tables. The tables are
 * filled by position, so an enumerator and its texts have to be added, moved or removed together.
 */
#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

namespace velkora {

// The order matters: the acceptances stand side by side, with the refusals after them, because
// `IsAcceptance` tests a range.
enum class tMusicXMLImportResult : std::uint8_t {
    xiNotSet,
    xiSuccess,
    xiAcceptUnsupported,
    xiAcceptPartly,
    xiRejectNotPartwise,
    xiRejectUnsupported,
    xiRejectUnsupportedNoteValue,
    xiRejectMusicXMLVersion,
    xiRejectInvalidXML
};
using enum tMusicXMLImportResult;

// False for `xiNotSet` too, which lies below the range, so a verdict that was never set does not
// pass for an acceptance.
constexpr bool IsAcceptance(tMusicXMLImportResult aResult)
{
    return aResult >= xiSuccess && aResult <= xiAcceptPartly;
}

/// What the user reads.
inline constexpr auto cMusicXMLImportResultTexts =
    EnumNames<tMusicXMLImportResult>("Import result not set", "Import successful", "Imported partially",
                                     "Imported first part of score until new time signature", "Partwise score expected",
                                     "Contains unsupported MusicXML features", "Contains unsupported note values",
                                     "Unsupported MusicXML version", "Invalid MusicXML");

// Short names for the statistics line, where `PrintStr` writes one for a verdict other than
// `xiSuccess`.
inline constexpr auto cMusicXMLImportResultNames = EnumNames<tMusicXMLImportResult>(
    "NotSet", "Success", "AcceptUnsupported", "AcceptPartly", "RejectNotPartwise", "RejectUnsupported",
    "RejectUnsupportedNoteValue", "RejectMusicXMLVersion", "RejectInvalidXML");

// The order shows in the statistics: `ProblemsToText` gathers details in a map keyed by kind, so
// `xieKeys` is listed before `xieTempo`, whichever was met first.
enum class tMusicXMLImportErrorType : std::uint8_t {
    xieNotSet,
    xiePart,
    xieMeasure,
    xieStaves,
    xieDivisions,
    xieClef,
    xieKeys,
    xieKeysUnsupported,
    xieKeysMultiple,
    xieTime,
    xieTimeUnsupported,
    xieTimeMultiple,
    xieTempo,
    xieTranspose,
    xieNoteUnsupported,
    xieNoteTie,
    xieNoteTied,
    xieNoteSlur,
    xieNoteBeam,
    xieNoteTuplet,
    xieNoteStep,
    xieNoteOctave,
    xieNoteAlter,
    xieDuration,
    xieHarmony,
    xieChord,
    xieChordUnsupported,
    xieChordMultiple,
    xieDynamics,
    xieInstrument,
    xieRepeat,
    xieEnding,
    xieRewind,
    xiePolyphonic
};
using enum tMusicXMLImportErrorType;

inline constexpr auto cMusicXMLImportErrorNames = EnumNames<tMusicXMLImportErrorType>(
    "NotSet", "Part", "Measure", "Staves", "Divisions", "Clef", "Keys", "Unsupported key", "Multiple keys",
    "TimeSignature", "Unsupported timeSignature", "Multiple timeSignatures", "Tempo", "Transpose", "Unsupported note",
    "NoteTie", "NoteTied", "NoteSlur", "NoteBeam", "NoteTuplet", "NoteStep", "NoteOctave", "NoteAlter", "Duration",
    "Harmony", "Chord", "Unsupported chord", "Multiple chords", "Dynamics", "Instrument", "Repeat marks",
    "Ending brackets", "Rewind", "Polyphonic");

struct tMusicXMLImportProblem {
    tMusicXMLImportErrorType Kind = xieNotSet;
    /// What was met, such as a key's name. A leading ":" marks the first of a series.
    QString Details;
};

// A file can contain several of these at once, so they are collected in a set, and the statistics
// list the names of its members.
enum class tMusicXMLImporterContains : std::uint8_t {
    xicNotSet,
    xicChords,
    xicDynamics,
    xicLyrics,
    xicArticulations,
    xicTies,
    xicTieds,
    xicSlurs,
    xicBeams,
    xicTuplets,
    xicInstruments
};
using enum tMusicXMLImporterContains;
using tMusicXMLImporterContents = tEnumSet<tMusicXMLImporterContains>;

inline constexpr auto cMusicXMLContainsNames =
    EnumNames<tMusicXMLImporterContains>("NotSet", "Chords", "Dynamics", "Lyrics", "Articulations", "Ties", "Tieds",
                                         "Slurs", "Beams", "Tuplets", "Instruments");

} // namespace velkora
