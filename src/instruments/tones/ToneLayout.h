#pragma once

#include <QRectF>
#include <QRgb>
#include <QString>

#include <vector>

namespace velkora {

/// How one note is shown by name.
struct tInstTextNoteInfo {
    /// Empty for a note that continues a tie.
    QString Text;
    QSizeF TextSize{0, 0};
    QRgb Color = 0;
    bool IsHighlighted = false;
    /// The place of the name, or of the pill around it.
    QRectF Rect;
    int Row = 0;
    /// On the ladder: semitones above the root, and the accidental that this takes in the key.
    int RelativeTone = 0;
    int AccidentalRelative = 0;
};

/// Where the notes of a voice stand in the picture, in its pixels.
struct tToneLayout {
    /// One for each note.
    std::vector<tInstTextNoteInfo> Notes;
    std::vector<QRectF> RowRects;
    double SemiToneDeltaY = 0;
    /// There are gaps between the notes, at which the pitch curve breaks.
    bool UsesNoteSpacing = false;
    double PitchCurveThickness = 0;
};

} // namespace velkora
