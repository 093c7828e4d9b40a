#include "instruments/staff/layout/Passes.h"
#include "music/labels/Label.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

constexpr int cLargestNamedStep = 4; // Semitones.

// In hundredths of a gap.
constexpr int cHalfHead = 50;
constexpr int cLabelDistance = 70;
constexpr int cRoomForMark = 200;

bool ShowsToneSteps(const tVoiceStaff& aVoice)
{
    return aVoice.StaffToneSteps() && aVoice.Count() > 1;
}

/// How far below the top line the head stands that a label keeps clear of.
int AnchorOnStave(const tStave& aStave, const tNote& aNote, const tLabelNote& aLabel)
{
    if (aNote.Tone() <= 0)
        return 0;
    const int lTone = aNote.NotationMidiTone();
    const int lOutermost = aLabel.BelowNote() ? aStave.LowestNotationMidiTone : aStave.HighestNotationMidiTone;
    return aStave.CalculateNoteY(aLabel.AlignOnStave() && lOutermost > 0 ? (lTone + lOutermost) / 2 : lTone);
}

void PlaceLabel(const tEngraving& aEngraving, const tVoiceStaff& aVoice, const tNote& aNote, tLabelNote& aLabel)
{
    aLabel.DoRender(aEngraving.LabelTextSize(aLabel.Caption(), tStaffTruetype::cDefaultTextSize), aEngraving.Gap(),
                    aEngraving.IsJazz());
    if (aLabel.HorizontalPosition() == tHorizontalAlignment::haCenter)
        aLabel.CenterOn(aNote.XPos());
    else
        aLabel.SetLeft(aNote.XPos());

    const tRect lLines = aEngraving.StaveRectOf(aNote);
    const int lAnchor = lLines.Top + AnchorOnStave(aEngraving.Staves()[aNote.DestStave()], aNote, aLabel);
    const int lDistance = aEngraving.Scale(cLabelDistance);
    if (aLabel.BelowNote()) {
        const bool lHasMark = aNote.Evaluation() != tNoteEvaluation::neNotEvaluated || ShowsToneSteps(aVoice);
        aLabel.SetTop(std::max(lAnchor + aEngraving.Scale(cHalfHead), lLines.Bottom) + lDistance
                      + (lHasMark ? aEngraving.Scale(cRoomForMark) : 0));
    } else {
        aLabel.SetTop(std::min(lAnchor - aEngraving.Scale(cHalfHead), lLines.Top) - lDistance
                      - aLabel.LabelRect().Height());
    }
}

} // namespace

void PlaceNoteLabels(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    for (const tNotePtr& lNote : aVoice)
        if (tLabelNote* lLabel = lNote->NoteLabel())
            PlaceLabel(aEngraving, aVoice, *lNote, *lLabel);
}

void AddToneSteps(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows)
{
    if (!ShowsToneSteps(aVoice))
        return;
    for (int lIndex = 1; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lFrom = aVoice[lIndex - 1];
        const tNote& lTo = aVoice[lIndex];
        const int lSemitones = std::abs(lTo.Tone() - lFrom.Tone());
        if (lFrom.Tone() <= 0 || lTo.Tone() <= 0 || lSemitones > cLargestNamedStep)
            continue;

        const int lRow = aEngraving.RowOf(lFrom);
        const int lX = lRow == aEngraving.RowOf(lTo) ? (lFrom.XPos() + lTo.XPos()) / 2
                                                     : (lFrom.XPos() + aEngraving.StaveRectOf(lFrom).Right) / 2;
        const int lY =
            std::max(aEngraving.StaveRectOf(lFrom).Bottom + aEngraving.Gap() / 2, lFrom.YPos() + aEngraving.Gap());
        aRows[lRow].ToneSteps.push_back({{lX, lY}, lSemitones});
    }
}

} // namespace velkora
