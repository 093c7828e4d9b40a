#pragma once

#include "foundation/core/Geometry.h"
#include "glyphs/notation/StaffTruetypeBase.h"
#include "music/notes/NotePosition.h"
#include "music/notes/NoteTypes.h"
#include "music/notes/NoteValue.h"

#include <QPolygon>
#include <QRectF>

#include <vector>

// What a layout leaves for the painter, besides the positions that it writes into the notes and the sheet.

namespace velkora {

struct tPlacedNote {
    tNoteWeakPtr Note;
    int Position = 0; ///< In ticks from the start of the score.
    int MidiAttackOffset = 0;
    /// Only the label, the evaluation and the chord symbol of a hidden note are drawn.
    bool IsHidden = false;
    bool IsChordSymbol = false;
    /// False for the notes of a chord or a beam, which have a `tStem`.
    bool HasOwnStem = false;
    /// From where the dot of a lone note would stand.
    tPoint DotShift;
};

struct tStem {
    tPoint Origin;
    int EndY = 0;
    /// When set, the stem goes on from `EndY` as that of a single note of this value, with its flags.
    tNoteValue FreeEnd = tNoteValue::nvNotSet;
    bool PointsUp = false;
    bool IsGrayed = false;
};

struct tBeam {
    QRectF Rect;
    bool IsGrayed = false;
};

struct tTupletBracket {
    QPolygon Line;
    tPoint NumberPosition;
    int Number = 0;
    bool IsGrayed = false;
};

/// A tie, or the piece of one that lies in this row.
struct tTie {
    int Left = 0;
    int Right = 0;
    int Y = 0;
    tStemDirection Direction = tStemDirection::sdDown;
    bool IsGrayed = false;
    bool IsFromALine = false;
};

/// The size of the step between two tones of a scale.
struct tToneStep {
    tPoint TopCenter;
    int Semitones = 0;
};

/// All that the voices put into one row. Painting visits only the rows that are in view.
struct tRowContent {
    /// In the order of time, across all voices.
    std::vector<tPlacedNote> Notes;
    std::vector<tStem> Stems;
    std::vector<tBeam> Beams;
    std::vector<tTupletBracket> Tuplets;
    std::vector<tTie> Ties;
    std::vector<tToneStep> ToneSteps;
};

/// The tones in parentheses after the key signature.
struct tTonicTones {
    /// Back to front.
    std::vector<tNoteWeakPtr> Notes;
    /// From one parenthesis to the other, and from the middle of the highest head to that of the lowest.
    tRect Range;
};

/// Both ends belong to it.
struct tStaveSpan {
    int First = 0;
    int Last = 0;

    bool operator==(const tStaveSpan&) const = default;
};

/// The handles of an excerpt that starts or ends inside a bar. Each holds its x in the place of the ticks.
struct tSubBarHandles {
    tNotePosition Start;
    tNotePosition End;

    /// Within one bar the handles are neither shown nor grabbed.
    bool AreActive() const { return Start.IsValid() && End.IsValid() && Start.BarNum() != End.BarNum(); }
};

struct tStaffLayout {
    std::vector<tRowContent> Rows;
    tTonicTones TonicTones;
    /// Each joins the stave of an evaluated answer to that of its question.
    std::vector<tStaveSpan> AnswerBrackets;
    tSubBarHandles SubBarHandles;
};

} // namespace velkora
