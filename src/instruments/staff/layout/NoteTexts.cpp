#include "foundation/core/Lists.h"
#include "instruments/staff/layout/Passes.h"
#include "music/labels/Label.h"
#include "score/voice/VoiceStaff.h"

#include <cmath>
#include <limits>
#include <optional>

namespace velkora {

namespace {

constexpr int cLargestNamedStep = 4; // Semitones.

// In hundredths of a gap.
constexpr int cHalfHead = 50;
constexpr int cLabelDistance = 70;
constexpr int cRoomForMark = 200;
constexpr int cStepBelowMark = 40;

bool ShowsToneSteps(const tVoiceStaff& aVoice)
{
    return aVoice.StaffToneSteps() && aVoice.Count() > 1;
}

/// The marks of an answer keep their line under the notes, and the steps take the next one: the top of that line
/// in the row, or nothing when the voice has no marks.
std::optional<int> LineUnderMarks(const tEngraving& aEngraving, const tVoiceStaff& aVoice, int aRow)
{
    std::optional<double> lFoot;
    for (const tNotePtr& lNote : aVoice)
        if (lNote->Evaluation() != tNoteEvaluation::neNotEvaluated && aEngraving.RowOf(*lNote) == aRow)
            lFoot = std::max(lFoot.value_or(lNote->YPos()), aEngraving.EvaluationMarkFoot(*lNote));
    if (!lFoot)
        return std::nullopt;
    return static_cast<int>(std::ceil(*lFoot)) + aEngraving.Scale(cStepBelowMark);
}

/// The step between two neighbouring notes, named when it is small enough to read as a scale step.
std::optional<tToneStep> ToneStep(const tEngraving& aEngraving, const tNote& aFrom, const tNote& aTo,
                                  std::optional<int> aLineUnderMarks)
{
    const int lSemitones = std::abs(aTo.Tone() - aFrom.Tone());
    if (aFrom.Tone() <= 0 || aTo.Tone() <= 0 || lSemitones > cLargestNamedStep)
        return std::nullopt;

    const tRect lStave = aEngraving.StaveRectOf(aFrom);
    const int lX = aEngraving.RowOf(aFrom) == aEngraving.RowOf(aTo) ? (aFrom.XPos() + aTo.XPos()) / 2
                                                                    : (aFrom.XPos() + lStave.Right) / 2;
    const int lY =
        aLineUnderMarks.value_or(std::max(lStave.Bottom + aEngraving.Gap() / 2, aFrom.YPos() + aEngraving.Gap()));
    return tToneStep{{lX, lY}, lSemitones};
}

/// The lowest edge of the steps written under the voice in that row, or of nothing.
int BottomOfToneSteps(const tEngraving& aEngraving, const tVoiceStaff& aVoice, int aRow)
{
    int lBottom = std::numeric_limits<int>::min();
    if (!ShowsToneSteps(aVoice))
        return lBottom;
    const std::optional<int> lLine = LineUnderMarks(aEngraving, aVoice, aRow);
    for (int lIndex = 1; lIndex < aVoice.Count(); ++lIndex)
        if (aEngraving.RowOf(aVoice[lIndex - 1]) == aRow)
            if (const auto lStep = ToneStep(aEngraving, aVoice[lIndex - 1], aVoice[lIndex], lLine))
                lBottom =
                    std::max(lBottom, lStep->TopCenter.y() + static_cast<int>(std::ceil(aEngraving.TTF.TextHeight())));
    return lBottom;
}

/// The head of the note's chord on the label's side: a label keeps clear of the whole chord.
int OutermostToneOfChord(const tVoiceStaff& aVoice, const tNote& aNote, bool aBelow)
{
    const int lPosition = aVoice.GetNoteAbsolutePosition(aNote);
    int lTone = aNote.NotationMidiTone();
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = aVoice[lIndex];
        if (lNote.Tone() > 0 && lNote.DestStave() == aNote.DestStave()
            && aVoice.GetNoteAbsolutePosition(lIndex) == lPosition)
            lTone = aBelow ? std::min(lTone, lNote.NotationMidiTone()) : std::max(lTone, lNote.NotationMidiTone());
    }
    return lTone;
}

/// How far below the top line the head stands that a label keeps clear of.
int AnchorOnStave(const tStave& aStave, const tVoiceStaff& aVoice, const tNote& aNote, const tLabelNote& aLabel)
{
    if (aNote.Tone() <= 0)
        return 0;
    const int lTone = OutermostToneOfChord(aVoice, aNote, aLabel.BelowNote());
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
    const int lAnchor = lLines.Top + AnchorOnStave(aEngraving.Staves()[aNote.DestStave()], aVoice, aNote, aLabel);
    const int lDistance = aEngraving.Scale(cLabelDistance);
    if (aLabel.BelowNote()) {
        const bool lHasMark = aNote.Evaluation() != tNoteEvaluation::neNotEvaluated || ShowsToneSteps(aVoice);
        const int lTop = std::max(lAnchor + aEngraving.Scale(cHalfHead), lLines.Bottom) + lDistance
                         + (lHasMark ? aEngraving.Scale(cRoomForMark) : 0);
        // A label reaches over the steps of the notes that follow it.
        aLabel.SetTop(std::max(lTop, BottomOfToneSteps(aEngraving, aVoice, aEngraving.RowOf(aNote)) + lDistance));
    } else {
        aLabel.SetTop(std::min(lAnchor - aEngraving.Scale(cHalfHead), lLines.Top) - lDistance
                      - aLabel.LabelRect().Height());
    }
}

} // namespace

void PlaceNoteLabels(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    // A label that would cover one before it moves a line further from the stave.
    std::vector<const tLabelNote*> lPlaced;
    const int lLineGap = aEngraving.Scale(cLabelDistance) / 2;
    for (const tNotePtr& lNote : aVoice) {
        tLabelNote* lLabel = lNote->NoteLabel();
        if (!lLabel)
            continue;
        PlaceLabel(aEngraving, aVoice, *lNote, *lLabel);
        for (auto lOther = lPlaced.begin(); lOther != lPlaced.end();) {
            const tRect& lRect = lLabel->LabelRect();
            if (!(*lOther)->LabelRect().Intersects(lRect) || (*lOther)->BelowNote() != lLabel->BelowNote()) {
                ++lOther;
                continue;
            }
            const tRect& lCovered = (*lOther)->LabelRect();
            lLabel->MoveY(lLabel->BelowNote() ? lCovered.Bottom + lLineGap : lCovered.Top - lLineGap - lRect.Height());
            lOther = lPlaced.begin();
        }
        lPlaced.push_back(lLabel);
    }
}

void AddToneSteps(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows)
{
    if (!ShowsToneSteps(aVoice))
        return;
    std::vector<std::optional<int>> lLines;
    for (int lRow = 0; lRow < CountOf(aRows); ++lRow)
        lLines.push_back(LineUnderMarks(aEngraving, aVoice, lRow));
    for (int lIndex = 1; lIndex < aVoice.Count(); ++lIndex) {
        const int lRow = aEngraving.RowOf(aVoice[lIndex - 1]);
        if (const auto lStep = ToneStep(aEngraving, aVoice[lIndex - 1], aVoice[lIndex], At(lLines, lRow)))
            aRows[lRow].ToneSteps.push_back(*lStep);
    }
}

} // namespace velkora
