// Which stave of a grand staff each note of a voice goes on.

#include "score/voice/VoiceStaff.h"

#include "music/sheet/System.h"

namespace velkora {

namespace {

// A voice stays on one stave as long as it reaches no further than the ledger line between them.
constexpr int cLowestUnderTreble = cMiddleC - 1;
constexpr int cHighestOverBass = cMiddleC + 2;

enum class tSpread { Upper, Lower, Split };

tSpread ChooseSpread(tToneSpan aTones, bool aKeepTogether)
{
    if (aKeepTogether)
        return aTones.High - cMiddleC < cMiddleC - aTones.Low ? tSpread::Lower : tSpread::Upper;
    if (aTones.Low >= cLowestUnderTreble)
        return tSpread::Upper;
    return aTones.High > cHighestOverBass ? tSpread::Split : tSpread::Lower;
}

} // namespace

void tVoiceStaff::CalculateNotesStave(const tSystem& aStaves)
{
    SetNotesDestStave(*this, fStaffDestStave, fAutoCalculateNotesStave, false, aStaves);
}

void tVoiceStaff::SetNotesDestStave(const tNoteList& aVoice, int aDestStaveIndex, bool aAllowStaveShift,
                                    bool aGroupOnStave, const tSystem& aStaves)
{
    if (!aStaves.HasIndex(aDestStaveIndex))
        return;

    const bool lHasChoice = aAllowStaveShift && aStaves.HasIndex(aDestStaveIndex + 1)
                            && aStaves[aDestStaveIndex].GroupType() == tStaveGroupType::sgtGrandStaffBegin;
    const auto lTones = lHasChoice ? GetHighAndLowNotationToneOfVoice(aVoice) : std::nullopt;
    const tSpread lSpread = lTones ? ChooseSpread(*lTones, aGroupOnStave) : tSpread::Upper;

    for (const tNotePtr& lNote : aVoice) {
        const bool lIsLow = lNote->Tone() > 0 && lNote->NotationMidiTone() < cMiddleC;
        const bool lGoesBelow = lSpread == tSpread::Lower || (lSpread == tSpread::Split && lIsLow);
        lNote->SetDestStave(lGoesBelow ? aDestStaveIndex + 1 : aDestStaveIndex);
    }
}

} // namespace velkora
