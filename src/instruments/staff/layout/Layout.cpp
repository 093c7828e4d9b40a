/*
 * Runs the passes of the layout in a fixed order. LayOutScore first settles margins, note offsets,
 * bars and rows. LayOutNotes then prepares the voices one by one, arranges the time slots across
 * them, and collects shapes and notes by row. Passes read what earlier ones wrote into the notes
 * and the sheet, so they cannot be reordered freely. The chords made in PrepareNotes live until
 * LayOutNotes returns, and the slots point into them.
 */
#include "instruments/staff/layout/Layout.h"

#include "instruments/staff/layout/NoteSpacing.h"
#include "instruments/staff/layout/Passes.h"
#include "instruments/staff/layout/StaveMargins.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

void FitStaveMargins(const tEngraving& aEngraving, bool aHasPlayCursor)
{
    for (int lStave = 0; lStave < aEngraving.Staves().Count(); ++lStave)
        FitStaveMarginsToNotes(aEngraving, lStave, aHasPlayCursor);
}

std::vector<tChordedVoice> PrepareNotes(const tEngraving& aEngraving, const tBarOffsets& aOffsets)
{
    std::vector<tChordedVoice> lVoices;
    const tStaffVoiceArray lVisible = aEngraving.Voices.VisibleItems();
    // Offsets and visible voices are matched by index, so both must have the same order, and no
    // voice may be shown or hidden between calculating the offsets and this loop.
    for (int lIndex = 0; lIndex < CountOf(aOffsets); ++lIndex) {
        const tVoiceStaff& lVoice = *lVisible[lIndex];
        // A voice whose stave does not exist gets no chords, and so no shapes, click rectangles or
        // entries in the rows.
        if (!aEngraving.Staves().HasIndex(lVoice.StaffDestStave()))
            continue;
        // The index counts all visible voices, including those skipped above. GivesWayUpwards
        // compares it to tell which voice is the upper one.
        for (const tNotePtr& lNote : lVoice)
            lNote->SetVoiceIndex(lIndex);
        // Sets the x around which PlaceChords then builds the rectangles of heads and rests.
        PlaceNotesInBars(aEngraving, lVoice, aOffsets[lIndex]);
        CalculateDrawnAccidentals(aEngraving, lVoice);
        lVoices.push_back({&lVoice, GatherChords(lVoice)});
        PlaceChords(aEngraving, lVoices.back());
        NumberAccidentalColumns(aEngraving, lVoice);
    }
    return lVoices;
}

void ArrangeTimeSlots(const tEngraving& aEngraving, const std::vector<tChordedVoice>& aVoices)
{
    // Chords of any two voices can collide, so all voices must be prepared before the first slot
    // is visited.
    ForEachTimeSlot(aVoices, [&](const tTimeSlot& aSlot) {
        ArrangeNotes(aEngraving, aSlot);
        ArrangeRests(aEngraving, aSlot);
        ArrangeAccidentals(aEngraving, aSlot);
    });
}

void AddShapes(const tEngraving& aEngraving, const tChordedVoice& aVoice, tRows& aRows)
{
    AddStemsAndBeams(aEngraving, aVoice, aRows);
    AddTuplets(aEngraving, *aVoice.Voice, aRows);
    AddTies(aEngraving, *aVoice.Voice, aRows);
    AddToneSteps(aEngraving, *aVoice.Voice, aRows);
}

void AddNotes(const tEngraving& aEngraving, const tTimeSlot& aSlot, const tChord& aChord, tRows& aRows)
{
    const tVoiceStaff& lVoice = *aChord.Voice;
    // The rows hold weak pointers and do not keep a note alive. HasOwnStem rests on the same
    // IsLoneNote test by which AddStemsAndBeams leaves out a free stem, so that no stem is drawn
    // twice or missed.
    for (tNote* lNote : aChord.Notes)
        aRows[aEngraving.RowOf(*lNote)].Notes.push_back(
            {.Note = lNote->weak_from_this(),
             .Position = aChord.Position,
             .MidiAttackOffset = lVoice.MidiAttackOffset(),
             .IsHidden = lVoice.HiddenNotes(),
             .IsChordSymbol = lVoice.IsLeadSheetChordVoice() && !lVoice.GetNoteIsTied(*lNote),
             .HasOwnStem = aChord.IsLoneNote(),
             .DotShift = DotShift(aEngraving, aSlot, *lNote)});
}

tRows LayOutNotes(const tEngraving& aEngraving, const tBarOffsets& aOffsets)
{
    // One entry for each row, so CalculateBarsAndRows must have run.
    tRows lRows(aEngraving.Sheet().RowCount());
    const std::vector<tChordedVoice> lVoices = PrepareNotes(aEngraving, aOffsets);
    ArrangeTimeSlots(aEngraving, lVoices);
    for (const tChordedVoice& lVoice : lVoices) {
        // Hidden notes get no shapes, but still labels, click rectangles and an entry in their row
        // that is marked as hidden.
        if (!lVoice.Voice->HiddenNotes())
            AddShapes(aEngraving, lVoice, lRows);
        PlaceNoteLabels(aEngraving, *lVoice.Voice);
        CalculateClickRects(aEngraving, *lVoice.Voice);
        aEngraving.Voices.GenericItemList().Recalculate(lVoice.Voice, aEngraving.Sheet());
    }
    // A second round through the slots, because DotShift compares heads across voices and needs
    // the places that ArrangeNotes has given them.
    ForEachTimeSlot(lVoices, [&](const tTimeSlot& aSlot) {
        for (const tChord* lChord : aSlot)
            AddNotes(aEngraving, aSlot, *lChord, lRows);
    });
    return lRows;
}

} // namespace

std::optional<tStaffLayout> LayOutScore(const tEngraving& aEngraving, const tLayoutRequest& aRequest)
{
    tSheetParams& lSheet = aEngraving.Sheet();
    if (const int lSide = aRequest.MinimumSideMargin; lSide > 0)
        lSheet.SetMinimumSystemMargins({lSide, tSheetParams::cKeepSide, lSide, tSheetParams::cKeepSide});
    // The title stands above the rows, which would otherwise reach up into it.
    const int lTitle = aEngraving.PageLabelHeight();
    // Without a title this is 0 rather than cKeepSide, so that it replaces the minimum of an
    // earlier run that had a title.
    const int lTop = lTitle > 0 ? lTitle + aEngraving.Scale(lSheet.SystemMarginsScaled().Top) : 0;
    lSheet.SetMinimumSystemMargins({tSheetParams::cKeepSide, lTop, tSheetParams::cKeepSide, tSheetParams::cKeepSide});
    lSheet.SetSystemMarginsScaled(lSheet.SystemMarginsScaled());
    CalculateFirstBarElements(aEngraving);
    std::optional<tBarOffsets> lOffsets = CalculateNotePositions(aEngraving);
    if (!lOffsets)
        return std::nullopt;
    FitBarsIntoRows(aEngraving, aRequest.Width, *lOffsets);

    aEngraving.Voices.UpdateStavesContentsInfo(false);
    if (!aRequest.KeepsStaveMargins)
        FitStaveMargins(aEngraving, aRequest.HasPlayCursor);
    // LayOutNotes needs the bar rectangles and the row count, so this has to come before it, and
    // after the stave margins are fitted.
    lSheet.CalculateBarsAndRows(aRequest.Width);
    // Without staves the layout is empty, which differs from none: the caller still gets a value.
    if (aEngraving.Staves().Count() == 0)
        return tStaffLayout();

    // Braced initializers are evaluated from left to right, so the notes are laid out before the
    // other three members are computed.
    return tStaffLayout{.Rows = LayOutNotes(aEngraving, *lOffsets),
                        .TonicTones = PlaceTonicTones(aEngraving, aRequest.IsAnswered),
                        .AnswerBrackets = CalculateStaveMarkings(aEngraving, aRequest.IsAnswered),
                        .SubBarHandles = PlaceSubBarHandles(aEngraving)};
}

} // namespace velkora
