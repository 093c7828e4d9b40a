/*
 * Writes and reads a version-6 score behind its version byte: a fixed header, the staves, then the
 * voices, each behind its class tag. Nothing in the stream marks where a part begins, so writer
 * and reader must keep the same order and the header's two counts must be right. Reading applies
 * the header to the score first, then the staves, because the stems of a voice are settled by the
 * staves it is read into.
 */
#include "score/chords/VoiceChordQuality.h"
#include "score/stream/ScoreRecord.h"
#include "score/stream/StaveRecords.h"
#include "score/stream/VoiceRecord.h"

namespace velkora {
namespace {

using enum tSheetParamsOption;
using enum tStemDirectionSetting;
using enum tTimeSignatureIndex;
using enum tVoiceClassTag;

/// Only a piano score keeps the stored stems, which there tell the two hands apart.
void ResetStems(tVoiceStaff& aVoice, const tSystem& aStaves)
{
    // The count is tested first, so an empty system is not indexed.
    const bool lIsGrandStaff = aStaves.Count() == 2 && aStaves[0].IsPartOfGrandStaff();
    // Stems point up for a voice that has a stave but no pitch; other voices that are not chord
    // voices go back to stems chosen by pitch.
    if (!lIsGrandStaff && !IsChordVoice(aVoice))
        aVoice.SetStemDirectionSetting(aVoice.HasStave() && !aVoice.HasPitch() ? sdAlwaysUp : sdAutoFromPitch);
}

} // namespace

bool tVoiceListStaffFileV6::ReadStream(tStream& aStream)
{
    return OSStreamRead(aStream, NumVoices, NumStaves, TimeSignature, Key, ScaleMode, PlayInSwing, DummyFill);
}

void tVoiceListStaffFileV6::WriteStream(tStream& aStream) const
{
    OSStreamWrite(aStream, NumVoices, NumStaves, TimeSignature, Key, ScaleMode, PlayInSwing, DummyFill);
}

void WriteScoreV6(const tVoiceListStaff& aScore, tStream& aStream)
{
    const tStaffVoiceArray lVoices = aScore.RealVoices();
    const tSystem& lStaves = aScore.SheetParams().Staves();
    // Has to come before the casts below, which would cut a count of 256 down to 0.
    CheckScoreSize(CountOf(lVoices), lStaves.Count());

    const tVoiceListStaffFileV6 lHeader{.NumVoices = static_cast<std::uint8_t>(lVoices.size()),
                                        .NumStaves = static_cast<std::uint8_t>(lStaves.Count()),
                                        .TimeSignature = TimeSignatureToV6(aScore.TimeSignature().Index()),
                                        .Key = aScore.Key().Signature(),
                                        .ScaleMode = ScaleModeToV6(aScore.Key().Scale()),
                                        .PlayInSwing = SwingToV5(aScore.Swing8th(), aScore.Swing16th())};
    // DummyFill is not named above and so goes out as 0, but it still takes its two bytes in the
    // stream.
    lHeader.WriteStream(aStream);
    WriteStavesV6(lStaves, aStream);
    for (const auto& lVoice : lVoices) {
        OSStreamWrite(aStream, IsChordVoice(*lVoice) ? vctChordSymbols : vctStaff);
        WriteStreamV6(*lVoice, aStream);
    }
}

bool ReadScoreV6(tVoiceListStaff& aScore, tStream& aStream)
{
    tVoiceListStaffFileV6 lHeader;
    if (!lHeader.ReadStream(aStream))
        return false;
    const tTimeSignatureIndex lMetre = TimeSignatureFromV6(lHeader.TimeSignature);
    // Refused before the score is touched, so an unknown metre leaves it as it was.
    if (lMetre == tsNotSet)
        return false;

    aScore.TimeSignature().SetTimeSignatureIndex(lMetre);
    aScore.Key().SetSignature(lHeader.Key);
    aScore.Key().SetScale(ScaleModeFromV6(lHeader.ScaleMode));
    // The writer's own function supplies the two masks, so both directions agree on the bits: a
    // stored 3 turns on both swings, a 2 just the sixteenths.
    aScore.SetSwingOptions(lHeader.PlayInSwing & SwingToV5(true, false), lHeader.PlayInSwing & SwingToV5(false, true));
    tSheetParams& lSheet = aScore.SheetParams();
    lSheet.SetOption(soShowTimeSignatures, lMetre != tsNoTime);
    lSheet.SetOption(soShowBarlines, lMetre != tsNoTime);

    return ReadStavesV6(lSheet, aStream, lHeader.NumStaves)
           && ReadVoices(aScore, aStream, lHeader.NumVoices, [&](tVoiceStaff& aVoice) {
                  if (!ReadStreamV6(aVoice, aStream))
                      return false;
                  // Needs the staves in place, and must follow the reading of the voice, whose
                  // stored stems it replaces.
                  ResetStems(aVoice, lSheet.Staves());
                  return true;
              });
}

} // namespace velkora
