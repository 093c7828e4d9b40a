#pragma once

#include "glyphs/notation/StaffTruetype.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

/// A score together with the means of engraving it. The staff makes one whenever it lays out, paints or tests a point,
/// and never keeps it. All lengths are in device pixels, counted from the top left corner of the whole sheet.
struct tEngraving {
    tVoiceListStaff& Voices;
    const tStaffTruetype& TTF;
    tStaffTimeNotationMode TimeNotationMode;
    /// Claps are shown between the notes and their marks.
    bool LeavesRoomForClaps = false;

    tSheetParams& Sheet() const { return Voices.SheetParams(); }
    tSystem& Staves() const { return Sheet().Staves(); }
    tStaffBars& Bars() const { return Sheet().Bars(); }
    bool HasOption(tSheetParamsOption aOption) const { return Sheet().GetOption(aOption); }
    bool IsJazz() const { return TTF.TTFStyle() == tTTFStyle::ttJazz; }

    /// The staff gap: the distance between two stave lines.
    int Gap() const { return TTF.Lineheight(); }
    int Scale(int aHundredthsOfGap) const { return TTF.GetScaled(aHundredthsOfGap); }
    double ScaleByGap(double aGaps) const { return TTF.GetScaledF(aGaps); }
    /// Of stave lines and ledger lines.
    int LineWidth() const;
    /// Of ties and parentheses.
    int CurveWidth() const;
    /// Labels are bold in the classic style; the jazz font has only one weight.
    QFont::Weight LabelWeight() const { return IsJazz() ? QFont::Normal : QFont::Bold; }
    /// A label's text at its size, which grows where the gap would make it too small to read.
    QSize LabelTextSize(const QString& aCaption, int aTextSize) const;
    /// The text of the title at the top left corner of the sheet, empty without one.
    QSize PageLabelTextSize() const;
    /// What the title takes above the first row; 0 without one.
    int PageLabelHeight() const;

    /// Null in a score that is neither edited nor lets the user select a voice.
    tVoiceStaffPtr SelectedVoice() const;
    /// The first row for a note that stands in no bar.
    int RowOf(const tNote& aNote) const;
    /// The lines of the note's stave in the note's row; empty when there is no such stave.
    tRect StaveRectOf(const tNote& aNote) const;
    /// The foot of the mark under the note that tells whether it was right.
    double EvaluationMarkFoot(const tNote& aNote) const;
    static int MiddleLine(const tRect& aStaveRect) { return aStaveRect.Top + (aStaveRect.Height() - 1) / 2; }
    /// Whether the play cursor may stand on the time signature, ahead of the first bar.
    bool HasCountInPosition() const;
};

} // namespace velkora
