/*
 * Plays examples on the global MIDI player: defined tones, chord variants, tonic lead-ins and
 * scores. Whatever is to sound first passes through Player(), which clears the player and resets
 * its switches, so options such as the tonic or the profile must be set after that call. Plain
 * tones are written as whole notes into a temporary voice, while progressions, lead-ins and scores
 * go to the player's own methods. The PlayDefinedTones overloads narrow their input down to a
 * tChordDefinitionStatic, and the last of them chooses between these two ways.
 */
#include "screens/exsetup/SetupPlayback.h"

#include "foundation/core/Check.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "music/keys/Key.h"
#include "music/metre/TimeSignature.h"
#include "music/metre/TimeSignatureList.h"
#include "music/tones/Diatonic.h"
#include "score/lists/VoiceListEdit.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "score/voice/VoiceStaff.h"
#include "setup/tones/ToneDefinitionList.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

namespace {

using enum tPlayMethodFileV6;
using enum tPlayCombinationFileV6;

/// The player, made ready for an example, or null.
tMidiPlayer* Player()
{
    if (!gMidiPlayer)
        return nullptr;
    // Undoes what an earlier example or exercise may have set. PlayLeadIn and PlayScore override
    // the tonic switch and the profile afterwards.
    gMidiPlayer->ClearAll();
    gMidiPlayer->SetMetronome(false);
    gMidiPlayer->SetPlayTonicTones(false);
    gMidiPlayer->SetCallingExerciseID(tExerciseID::excNone);
    gMidiPlayer->SetDefaultMainProfile(tMainProfileID::ptPrimary);
    return gMidiPlayer.get();
}

tPlayType DefaultPlayType(tToneDefinitionType aType)
{
    // Progressions sound harmonically, scales ascend with the first tone flagged as root, and
    // other definitions ascend with poForwHarm for both orders.
    switch (aType) {
    case tToneDefinitionType::tdtChordProgression:
        return {pcHarmonic, poForw, poForw, false, tNoteArticulationFileV6::naLegato};
    case tToneDefinitionType::tdtScale: return {pcAscending, poForw, poForw, true, tNoteArticulationFileV6::naLegato};
    default: return {pcAscending, poForwHarm, poForwHarm, false, tNoteArticulationFileV6::naLegato};
    }
}

void PlayWholeNotes(const std::vector<int>& aTones, const tPlayType& aPlayType, int aTempo)
{
    // Player() runs before the test for tones, so an empty list still stops what is playing.
    tMidiPlayer* lPlayer = Player();
    if (!lPlayer || aTones.empty())
        return;
    // A voice without metre, a whole note to each bar. Its bars place the notes where an exercise has left the player
    // collecting positioned events for its play cursor.
    tVoiceListStaff lScore;
    lScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    const auto lVoice = lScore.AddNew<tVoiceStaff>(tVoiceRole::vrNone, "Example(tExSetup)");
    {
        const tUpdateScope lUpdate(lScore);
        for (const int lTone : aTones)
            lVoice->AddBasicNote(tBasicNote{.Tone = static_cast<int8_t>(lTone)});
    }
    // The tempo counts whole notes, the same unit as the notes above: at 140 each tone lasts
    // 60/140, about 0.43 seconds.
    lPlayer->SetTempo(aTempo, tNoteValue::nvWhole);
    lPlayer->PlaySingleVoice(*lVoice, &aPlayType);
}

} // namespace

void PlayDefinedTones(const tToneDefinitionList& aList, int aID, const tPlayType* aPlayType)
{
    const tPlayType lDefault = DefaultPlayType(aList.ToneDefinitionType());
    PlayDefinedTones(aList.GetDefinedByIDStatic(aID), aList.ToneDefinitionType(), aPlayType ? aPlayType : &lDefault);
}

void PlayDefinedTones(const tChordDefinitionBase& aTones, tToneDefinitionType aType, const tPlayType* aPlayType)
{
    PlayDefinedTones(aTones.AsChordDefinitionStatic(), aType, aPlayType);
}

void PlayDefinedTones(const tChordDefinitionStatic& aTones, tToneDefinitionType aType, const tPlayType* aPlayType)
{
    // Returning before Player() means that an empty definition leaves the current sound running.
    if (aTones.TonesCount == 0)
        return;
    const tPlayType lPlayType = aPlayType ? *aPlayType : DefaultPlayType(aType);
    if (aType == tToneDefinitionType::tdtChordProgression) {
        if (tMidiPlayer* lPlayer = Player())
            lPlayer->PlayChordProgression(aTones, &lPlayType, tChordProgVoicingFileV5::cpvLastIsRoot, false);
        return;
    }
    std::vector<int> lTones;
    for (const tBasicNote& lTone : aTones.UsedTones())
        lTones.push_back(lTone.Tone);
    PlayWholeNotes(lTones, lPlayType, 140);
}

void PlayMidiTones(const std::vector<int>& aTones, const tPlayType& aPlayType, int aTempo)
{
    PlayWholeNotes(aTones, aPlayType, aTempo);
}

void PlayMidiTones(const std::vector<int>& aTones)
{
    PlayWholeNotes(aTones, {pcAscending, poForw, poForw, false, tNoteArticulationFileV6::naLegato}, 45);
}

void PlayChordProgression(const tChordDefinitionStatic& aDefinition, const tPlayType& aPlayType,
                          tChordProgVoicingFileV5 aVoicing)
{
    if (tMidiPlayer* lPlayer = Player())
        lPlayer->PlayChordProgression(aDefinition, &aPlayType, aVoicing, false);
}

int PlayChordVariant(const tChordDefinitionStatic& aDefinition, tChordVoicingFileV6 aVoicing, int aVariantIndex,
                     const tPlayType& aPlayType)
{
    tVariantChord lVariants;
    lVariants.UpdateFromToneDefinition(aDefinition);
    lVariants.SetChordVoicing(aVoicing);
    // An index past the end restarts at 1, not 0, when there is more than one variant: with 4
    // variants, 4 becomes 1; with a single one, 1 becomes 0. A caller that passes the last answer
    // plus 1 thus steps through 1, 2, 3, 1 and so on.
    const int lIndex =
        aVariantIndex >= lVariants.VariantCount() ? (lVariants.VariantCount() > 1 ? 1 : 0) : aVariantIndex;
    // Variants are relative to the root of the definition, which lies around middle C.
    const int lRoot = aDefinition.TonesCount > 0 ? aDefinition.UsedTones().front().Tone : 60;
    std::vector<int> lTones;
    // Each tone keeps its distance from the first tone of variant 0, which is put on the root:
    // with a root of 60 and a variant 0 starting at 0, the tones 4, 7 and 12 become 64, 67 and 72.
    for (const tBasicNote& lTone : lVariants.GetChordVariant(lIndex).Tones())
        lTones.push_back(lRoot + lTone.Tone - lVariants.GetChordVariant(0).Tones().front().Tone);
    PlayWholeNotes(lTones, aPlayType, 140);
    // The index is answered even when there is no player, so the caller's stepping goes on.
    return lIndex;
}

void PlayLeadIn(tTonicType aTonicType, tTimeSignatureIndex aTimeSignature, tScaleMode aScaleMode,
                const tChordDefinitionBase& aScaleTones)
{
    tMidiPlayer* lPlayer = Player();
    if (!lPlayer)
        return;
    // Player() has just switched the tonic off; it comes back on here unless the type is none.
    lPlayer->SetPlayTonicTones(aTonicType != tTonicType::tncNone);
    tKey lKey(0);
    lKey.SetScale(aScaleMode);
    // With no scale tones given, the scale set from the mode stays.
    if (aScaleTones.TonesCount() > 0)
        lKey.ScaleTones() = aScaleTones;
    // The lead-in stands on middle C (a mode other than major on its root at or below it); the scale tones move along.
    lKey.SetScaleRootMidiTone(cMiddleC);
    lKey.SetTonicType(aTonicType);
    const tTimeSignature lTimeSignature(aTimeSignature);
    lPlayer->SetTempo(120, lTimeSignature.BeatNoteValue());
    lPlayer->AddLeadIn(lTimeSignature, 1, &lKey);
    if (lPlayer->UseEventList())
        lPlayer->EventListToBufferPlayer(false, false);
    lPlayer->PlayBuffer(false);
}

void PlayScoreReference(const tLessonScoreReference& aReference, int aTempo)
{
    // The score is read below for its tempo and metre, so a reference without one cannot go on.
    if (!aReference.Score()) {
        Fail("_WARNINTERNAL_tVMExSetupMain.PlayScoreReference: aScoreReference.Score not assigned");
        return;
    }
    tVoiceListStaff lList;
    aReference.ApplyToVoicelist(lList);
    PlayVoiceList(lList, aTempo > 0 ? aTempo : aReference.Score()->Tempo(), aReference.Score()->TimeSignature());
}

void PlayScore(tLibScore& aScore, int aFrom, int aTo, tMainProfileID aProfile)
{
    if (tMidiPlayer* lPlayer = Player()) {
        lPlayer->SetDefaultMainProfile(aProfile);
        lPlayer->SetTempo(aScore.Tempo(), tTimeSignatureList::GetBeatUnitNoteValue(aScore.TimeSignature()));
        lPlayer->AddVoiceList(aScore.VoiceList(), aFrom, aTo);
        // With pulses, so that whoever plays a score hears of its end.
        lPlayer->PlayBuffer(true);
    }
}

void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aTempo, tTimeSignatureIndex aTimeSignature)
{
    if (tMidiPlayer* lPlayer = Player()) {
        lPlayer->SetTempo(aTempo, tTimeSignatureList::GetBeatUnitNoteValue(aTimeSignature));
        lPlayer->AddVoiceList(aVoiceList);
        lPlayer->PlayBuffer(true);
    }
}

} // namespace velkora
