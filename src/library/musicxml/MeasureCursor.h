#pragma once

#include "library/musicxml/ImportReport.h"
#include "score/voice/VoiceImportMusicXml.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace velkora::musicxml {

/// How a `measure` element joins the part.
struct tMeasureEntry {
    bool IsNewBar = false;
    /// Its number is below the one before.
    bool IsOutOfOrder = false;
    /// It has the number of the one before, and is a bar of its own.
    bool IsRepeated = false;
};

/// What one part makes of a bar in the file.
struct tMeasuredBar {
    /// From the bar line, in ticks: the time that notes, rests and `forward`s cover.
    int Filled = 0;
    /// The same with whole-bar rests as long as their own `duration` says, or the metre; the same in both readings.
    int FilledByOwnLengths = 0;
    /// A whole-bar rest without a length of its own stands in it.
    bool HasRestWithoutLength = false;
};

/// What a measure number counts, as 4 of "4a" or of " 4". None for a number without digits, as "X1".
std::optional<std::int64_t> MeasureCount(std::string_view aNumber);

/// The nearest 32nd, the earlier one of two as near: where the staff can start a pickup whose rests last that long.
int NearestDrawnPlace(int aTicks);

/// A bar as long as that, as the staff can close it: on the nearest 32nd, the earlier one of two as near, and at
/// least a 32nd.
int DrawnBarLength(int aTicks);

/// Where in a part the next note belongs, and how much of each bar the part has accounted for so far.
/// Positions are ticks from the start of the bar.
class tMeasureCursor {
public:
    static constexpr int cNoBar = -1;
    /// A score counts its bars in 16 bits.
    static constexpr int cMostBars = 65535;

    /// Enters the next measure, which lasts `aLength` ticks. Measures take the bars in the order of the file; the
    /// number is a label that may repeat, skip or run backwards. A number that continues the one before, as "4" again
    /// or "4a" after "4", goes on in the same bar where the measure fits in the room that the bar has left: the two
    /// halves of a bar split at a repeat. `Bar` is `cNoBar` after an empty number, and past the `cMostBars` that a
    /// score can count.
    tMeasureEntry EnterMeasure(std::string_view aNumber, int aLength, int aBarLength);
    /// Another `part` of the same id goes on in the bars that this one filled, from its first measure.
    void StartAgain();
    /// In free time each note is a bar of its own: the next bar starts here, in the same measure.
    void BeginFreeBar();
    int Bar() const { return fBar; }
    /// The measure, as the report names it.
    const tMeasureName& Measure() const { return fMeasure; }
    /// Names the next measure of the part that has that number, past the cut where no bar is entered.
    tMeasureName NameMeasure(std::string_view aNumber);

    /// Where the next note would start. A move to before the bar line stops there.
    int Position() const;
    /// The same, to a fraction of a tick: where the file's divisions put it.
    double ExactPosition() const;
    /// A `backup` or `forward` takes effect with the next note, so that the two can cancel exactly. A `backup` past the
    /// bar line stops there, and a move after it counts from the bar line.
    void Move(int aDivisions);
    std::int64_t PendingMove() const { return fPendingDivisions; }
    /// Carries out the pending move, and steps over a note.
    void Advance(int aTicks);
    /// The same for a note of that `duration`. What the ticks cannot hold of it counts towards the next.
    void AdvanceDivisions(int aDuration);
    /// Counts the time that a `forward` of this length passes over as part of the bar, without moving.
    void Claim(int aDivisions, int aBarLength);
    /// Counts the bar as filled up to there: where its notes are drawn longer than their `duration`s make them.
    void Cover(int aBar, int aPosition);
    /// Steps over a whole-bar rest that lasts so long. Its own length, or none, is that of its `duration`.
    void AdvanceWholeBarRest(int aTicks, std::optional<int> aOwnTicks, int aBarLength);

    /// To the quarter note; at least 1.
    int Divisions() const { return fDivisions; }
    void SetDivisions(int aDivisions)
    {
        fPastBarLine = fPastBarLine / fDivisions * aDivisions;
        fDivisions = aDivisions;
        fTickRemainder = 0;
    }
    int DivisionsToTicks(std::int64_t aDuration) const;

    const std::map<int, tMeasuredBar>& MeasuredBars() const { return fMeasured; }
    /// The length of each bar in the file, as all its parts make it. Without them, the part's own.
    void UseBarLengths(std::map<int, int> aLengths) { fKnownLengths = std::move(aLengths); }
    /// Rests of that length were put before the first bar's notes.
    void AddPickup(int aTicks) { fPickupTicks += aTicks; }
    /// How long each bar lasts once the short bars are closed up. Short bars in a row make up a bar of the metre; where
    /// a bar does not fit in what they leave of it, rests fill the one before up to that bar line, so that no note of
    /// it passes one.
    std::map<int, int> ClosedUpLengths(int aBarLength) const;
    /// The time that the bars last, from their bar lines, closed up. What a short bar lacks is no part of it, but for
    /// the rests that fill it up.
    std::vector<tTickSpan> CoveredSpans(int aBarLength) const;
    /// Where each bar starts once the short bars before it are closed up, and last where the part ends.
    std::map<int, int> ClosedUpBarStarts(int aBarLength) const;
    /// As all parts make it, where that is known, and else as this part does; at most the metre's.
    int BarLengthInFile(int aBar, int aBarLength) const;
    /// Where all parts have been measured, as in a file that is not refused.
    bool IsLengthKnown(int aBar) const { return fKnownLengths.contains(aBar); }

private:
    void BeginBar(int aBar);
    /// In divisions of a tick.
    std::int64_t ExactAfterMove(std::int64_t aDivisions) const;
    /// The same, before the bar line where it is.
    std::int64_t UnboundedAfterMove(std::int64_t aDivisions) const;
    int PositionAfterMove(std::int64_t aDivisions) const;
    void Reach(int aPosition);
    bool Continues(std::string_view aNumber, int aLength, int aBarLength) const;

    int fBar = cNoBar;
    /// Of the measure before.
    std::string fNumber;
    std::optional<std::int64_t> fCount;
    int fPosition = 0;
    std::int64_t fPendingDivisions = 0;
    /// In divisions of a tick: how far the pending moves went back past the bar line, which they stopped at.
    std::int64_t fPastBarLine = 0;
    /// In divisions of a tick: what durations in a row have left over.
    std::int64_t fTickRemainder = 0;
    int fDivisions = 1;
    int fPickupTicks = 0;
    std::map<int, tMeasuredBar> fMeasured;
    std::map<int, int> fKnownLengths;
    tMeasureName fMeasure;
    /// How many measures of each number the part has had.
    std::map<std::string, int, std::less<>> fOccurrences;
};

} // namespace velkora::musicxml
