/*
 * Cuts a line of chord symbols to an excerpt that still opens with the harmony in force.
 * AssignRange drives it: the base class copies whole bars, TrimSymbols marks what lies outside the
 * range, and CarryOverChord fetches a chord from the bar before when the first bar has none.
 * TrimSymbols reads the excerpt's own start and end, so these must be set before it runs.
 */
#include "score/chords/VoiceChordLeadSheet.h"

#include "foundation/core/Ranges.h"
#include "score/voice/UpdateScope.h"

#include <ranges>

namespace velkora {
namespace {

using enum tAssignMode;
using enum tNoteOption;
using enum tVoiceMidiProfile;

/// F above middle C: the chords stay under most melodies.
constexpr int cLeadSheetTopTone = 65;
constexpr int cLeadSheetAttackOffset = -10;

} // namespace

tVoiceChordLeadSheet::tVoiceChordLeadSheet(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceChordQuality(aVoiceRole, aVoiceName)
{
    SetToneToMatch(cLeadSheetTopTone);
    SetIsLeadSheetChordVoice(true);
    // The base passes the attack offset on to the harmony voice. It has no such override for the
    // profile and the staff range setting, so those are set on both voices.
    tVoiceChordQuality::SetMidiAttackOffset(cLeadSheetAttackOffset);
    SetMidiProfile(vmpChords);
    SetIncludeInStaffRangeCalculations(false);
    HarmonyVoice()->SetMidiProfile(vmpChords);
    HarmonyVoice()->SetIncludeInStaffRangeCalculations(false);
}

tVoiceStaffPtr tVoiceChordLeadSheet::CreateEmpty() const
{
    return std::make_shared<tVoiceChordLeadSheet>(VoiceRole(), VoiceName());
}

void tVoiceChordLeadSheet::AssignRange(tVoiceStaff& aSource, const tNotePosition& aPositionStart,
                                       const tNotePosition& aPositionEnd, tAssignMode aAssignMode, bool aKeepDestStave)
{
    if (aSource.IsFullRange(aPositionStart, aPositionEnd) || !TimeSignature()) {
        tVoiceChordQuality::AssignRange(aSource, aPositionStart, aPositionEnd, aAssignMode, aKeepDestStave);
        return;
    }
    // TrimSymbols changes symbols in place, so the harmony voice is rebuilt from the trimmed line
    // when this bracket closes.
    const tUpdateScope lUpdate(*this);
    // Whole bars first, because the chord in force may stand before the start.
    const int lFirstBar = aPositionStart.BarNum();
    tVoiceChordQuality::AssignRange(aSource, {lFirstBar, 0}, {aPositionEnd.BarNum(), BarLength()}, aAssignMode,
                                    aKeepDestStave);
    SetPositionStart({0, aPositionStart.PositionInBar()});
    SetPositionEnd({aPositionEnd.BarNum() - lFirstBar, aPositionEnd.PositionInBar()});

    TrimSymbols(aAssignMode);
    if (lFirstBar > 0 && !HasSymbolInFirstBar(0))
        CarryOverChord(aSource, lFirstBar - 1);
    // The carried chord can replace several rests by one note, so note indexes are looked up after
    // it is in.
    const tNoteIndexRange lInRange = GetNotesInRange(PositionStart(), PositionEnd()).value_or(tNotesInRange()).InRange;
    SetNoteIndexStart(lInRange.First);
    SetNoteIndexEnd(lInRange.Last);
}

/// The last symbol before the start stays, unless the first bar has a later one.
void tVoiceChordLeadSheet::TrimSymbols(tAssignMode aAssignMode)
{
    bool lHasChord = HasSymbolInFirstBar(PositionStart().PositionInBar());
    // Going backwards meets the nearest chord before the start first. With chords on beats 1 and
    // 2, and a start on beat 3 with no chord from there to the end of the bar, beat 2 stays and
    // beat 1 is marked outside.
    for (const tNotePtr& lSymbol : Reversed(*this)) {
        const bool lIsBefore = lSymbol->Position().Compare(PositionStart()) < 0;
        if (lIsBefore && !lHasChord && !lSymbol->IsARest())
            lHasChord = true;
        else if (lIsBefore || lSymbol->Position().Compare(PositionEnd()) > 0)
            MarkOutside(*lSymbol, aAssignMode);
    }
}

void tVoiceChordLeadSheet::MarkOutside(tNote& aSymbol, tAssignMode aAssignMode) const
{
    if (aAssignMode != amGrayed) {
        ConvertNoteToRest(aSymbol);
        aSymbol.SetChordQuality(tChordQuality::cqNone);
        aSymbol.SetOption(opRemoved, true);
    }
    // amGrayed keeps the chord and grays it, while amConvert leaves a rest that is not gray.
    aSymbol.SetOption(opGrayed, aAssignMode != amConvert && !NewNotationInputMode());
}

bool tVoiceChordLeadSheet::HasSymbolInFirstBar(int aFromPosition) const
{
    return std::ranges::any_of(*this, [=](const tNotePtr& aNote) {
        return aNote->BarNum() == 0 && aNote->PositionInBar() >= aFromPosition && !aNote->IsARest();
    });
}

void tVoiceChordLeadSheet::CarryOverChord(const tVoiceStaff& aSource, int aBarNum)
{
    const auto lWholeBar = TicksToNoteValueAndType(BarLength());
    const auto lBackwards = Reversed(aSource);
    const auto lChord = std::ranges::find_if(
        lBackwards, [=](const tNotePtr& aNote) { return aNote->BarNum() == aBarNum && !aNote->IsARest(); });
    // A bar length that no single note value fills gets no carried chord.
    if (!lWholeBar || lChord == lBackwards.end())
        return;

    tNotePtr lCopy = tNote::Create(**lChord);
    lCopy->NoteLinks().ClearLinks();
    lCopy->SetRhythmProperties(lWholeBar->Value, lWholeBar->Type, false);
    lCopy->SetPosition({0, 0});
    // The caller found no chord in this bar, so no symbol is lost. The second argument is a count:
    // a last index of 1 means two notes.
    DeleteRange(0, LastNoteIndexInBar(0) + 1);
    Insert(0, std::move(lCopy));
}

} // namespace velkora
