// How a score sounds: swing, the tonic's octave, and the balance of its voices.

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {
namespace {

using enum tPlayMethodFileV6;

// What is added to the attack of a voice's notes.
constexpr int cReducedAccompaniment = -45;
constexpr int cChordAccompaniment = -20;
constexpr int cBesideSolo = -20;
// Added on top of the voice's own accompaniment offset, not used in its place.
constexpr int cFurtherBesideSolo = -40;
constexpr int cFurtherForFullAccompaniment = -60;

// Reduction goes before everything else, so a chord voice also gets -45 then. aOtherwise counts
// only for a voice that is neither reduced nor a lead sheet's chords.
int AccompanimentOffset(const tVoiceStaff& aVoice, bool aReduce, int aOtherwise)
{
    if (aReduce)
        return cReducedAccompaniment;
    return aVoice.IsLeadSheetChordVoice() ? cChordAccompaniment : aOtherwise;
}

// Without a solo, question and answer voices keep their full attack. Beside a solo they get -20 -
// 40 = -60, while an accompanying voice gets -20 - 60 = -80, or -45 - 40 = -85 when reduced.
int AttackOffset(const tVoiceStaff& aVoice, const tVoiceStaff* aSolo, bool aReduce)
{
    const bool lIsEvaluated = aVoice.IsQuestionVoice() || aVoice.IsAnswerVoice();
    if (!aSolo)
        return lIsEvaluated ? 0 : AccompanimentOffset(aVoice, aReduce, 0);

    // The voice related to the solo voice counts as solo too, so the pair stays in balance.
    const bool lIsSolo = &aVoice == aSolo || aVoice.RelatedVoice().get() == aSolo;
    if (lIsEvaluated)
        return lIsSolo ? 0 : cBesideSolo + cFurtherBesideSolo;
    const int lOffset = AccompanimentOffset(aVoice, aReduce, cBesideSolo);
    if (lIsSolo)
        return lOffset;
    return lOffset + (aReduce ? cFurtherBesideSolo : cFurtherForFullAccompaniment);
}

} // namespace

void tVoiceListStaff::SetSwingOptions(bool aSwing8th, bool aSwing16th)
{
    fSwing8th = aSwing8th;
    fSwing16th = aSwing16th;
    // A voice recalculates its played lengths after each call that changes a value, so it ends up
    // right even though the first call may see a mixture of old and new.
    for (const auto& lVoice : *this) {
        lVoice->SetSwing16th(aSwing16th);
        lVoice->SetSwing8th(aSwing8th);
    }
}

void tVoiceListStaff::SetPlayChoice(tPlayMethodFileV6 aPlayChoice)
{
    fPlayType.SetPlayChoice(aPlayChoice);
    UpdateNoTimeTempo();
}

void tVoiceListStaff::UpdateNoTimeTempo()
{
    if (fPlayType.DoubleTempoOnArpeggio())
        fTimeSignature.SetNoTimeTempoIsDouble(fPlayType.PlayChoice() != pcHarmonic);
}

void tVoiceListStaff::UpdateMidiAttackOffset(const tVoiceStaff* aEvaluatedVoice, bool aReduceAccompaniment)
{
    // With a null aEvaluatedVoice no voice matches, and all of them are treated as accompaniment.
    for (const auto& lVoice : RealVoices())
        lVoice->SetMidiAttackOffset(
            lVoice.get() == aEvaluatedVoice ? 0 : AccompanimentOffset(*lVoice, aReduceAccompaniment, 0));
}

void tVoiceListStaff::UpdateMidiAttackOffset(bool aReduceAccompaniment)
{
    // If solo is on but no voice is selected, the pointer is null and the voices are balanced as
    // without a solo.
    const tVoiceStaffPtr lSolo = fSoloSelectedVoice ? SelectedVoice() : nullptr;
    for (const auto& lVoice : RealVoices())
        lVoice->SetMidiAttackOffset(AttackOffset(*lVoice, lSolo.get(), aReduceAccompaniment));
}

void tVoiceListStaff::ClearToneRanges()
{
    fToneRangeLimits.Clear();
    fToneRangeSub.Clear();
}

void tVoiceListStaff::SetKeyScaleRootMidiTone(const tVoiceStaff* aSourceVoice)
{
    if (!Check(aSourceVoice, "_WARNINTERNAL_tVoiceListStaff.SetKeyScaleRootMidiTone: aSourceVoice not assigned"))
        return;
    int lTone = aSourceVoice->HasPitch() ? aSourceVoice->GetFirstTone(fPlayType.PlayChoice() == pcDescending) : -1;
    // A source without pitch or without a usable first tone clears the root, and the tonic tones
    // keep the staves they had.
    if (lTone <= 0) {
        fKey.SetScaleRootMidiTone(-1);
        return;
    }
    // A melody that descends from the tonic lies in the octave below it.
    const tPitchRangeFileV6 lRange = aSourceVoice->GetHighestAndLowestTone();
    // With C as tonic, a melody from 72 down to 65 passes on 71. One that stays on 72 has equal
    // limits and keeps 72.
    if (Mod(lTone, cSemitonesPerOctave) == fKey.ScaleRootAbsoluteTone() && lTone == lRange.Hi && lRange.Lo < lTone)
        --lTone;
    fKey.SetScaleRootMidiTone(lTone);
    // The tonic tones are kept together on one stave instead of being split around middle C.
    tVoiceStaff::SetNotesDestStave(fKey.TonicTonesShown(), aSourceVoice->StaffDestStave(),
                                   aSourceVoice->AutoCalculateNotesStave(), true, fSheetParams.Staves());
}

} // namespace velkora
