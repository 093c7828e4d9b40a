#include "score/chords/VoiceChordLeadSheet.h"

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
    const tUpdateScope lUpdate(*this);
    // All symbols of the bars are needed to find the one in force, so the plain copy must turn none into a rest.
    tVoiceChordQuality::AssignRange(aSource, aPositionStart, aPositionEnd, amGrayed, aKeepDestStave);
    if (aSource.IsFullRange(aPositionStart, aPositionEnd) || !TimeSignature())
        return;

    const tNotePosition lStart(0, aPositionStart.PositionInBar());
    const tNotePosition lEnd(aPositionEnd.BarNum() - aPositionStart.BarNum(), aPositionEnd.PositionInBar());
    bool lHasChordInForce = HasSymbolInFirstBar(lStart.PositionInBar());
    for (const tNotePtr& lSymbol : *this | std::views::reverse) {
        const bool lIsBefore = lSymbol->Position().Compare(lStart) < 0;
        if (lIsBefore && !lHasChordInForce && !lSymbol->IsARest()) {
            lHasChordInForce = true;
            lSymbol->SetOption(opGrayed, false);
        } else if (lIsBefore || lSymbol->Position().Compare(lEnd) > 0) {
            MarkOutside(*lSymbol, aAssignMode);
        }
    }
    if (!lHasChordInForce && aPositionStart.BarNum() > 0)
        CarryOverChord(aSource, aPositionStart.BarNum() - 1);
}

void tVoiceChordLeadSheet::MarkOutside(tNote& aSymbol, tAssignMode aAssignMode) const
{
    if (aAssignMode != amGrayed) {
        ConvertNoteToRest(aSymbol);
        aSymbol.SetChordQuality(tChordQuality::cqNone);
        aSymbol.SetOption(opRemoved, true);
    }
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
    const auto lBackwards = aSource | std::views::reverse;
    const auto lChord = std::ranges::find_if(
        lBackwards, [=](const tNotePtr& aNote) { return aNote->BarNum() == aBarNum && !aNote->IsARest(); });
    if (!lWholeBar || lChord == lBackwards.end())
        return;

    tNotePtr lCopy = tNote::Create(**lChord);
    lCopy->NoteLinks().ClearLinks();
    lCopy->SetRhythmProperties(lWholeBar->Value, lWholeBar->Type, false);
    lCopy->SetPosition({0, 0});
    const int lReplaced = LastNoteIndexInBar(0) + 1;
    DeleteRange(0, lReplaced);
    Insert(0, std::move(lCopy));
    SetNoteIndexStart(0);
    SetNoteIndexEnd(std::max(NoteIndexEnd() - lReplaced + 1, 0));
}

} // namespace velkora
