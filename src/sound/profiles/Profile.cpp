/*
 * Describes one kind of sound and makes the MIDI messages for it. A note's written tone is
 * transposed and brought into range, its accent becomes a velocity, and both go out with the
 * channel of the profile. Settings come in through SetAsInstrumentSoundV6, which replaces values
 * that are too high. The profile ID decides between the percussion and the pitch output, to which
 * the program change is sent.
 */
#include "sound/profiles/Profile.h"

#include "foundation/core/Check.h"
#include "foundation/core/EnumSet.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Messages.h"
#include "music/notes/Note.h"
#include "music/tones/Diatonic.h"
#include "sound/midi/MidiDevices.h"

namespace velkora {
namespace {

using enum tSoundProfileID;

constexpr tEnumSet cNonStringsProfiles = {spPiano, spChords,        spMetronome,      spMetronomeBeat,
                                          spClap,  spClapSustained, spScoreInstrument};
constexpr tEnumSet cPercussionProfiles = {spMetronome, spMetronomeBeat, spClap};

constexpr int cHighestAccentStep = 6;
constexpr int cVelocityPerAccentStep = 12;
constexpr int cQuietestVelocity = 10;
constexpr int cFallbackAttack = 100;

} // namespace

// Keeps the pitch class, which a plain clamp would change. With a highest note of 127, 130 becomes
// 127 - 9 = 118, and -3 becomes 9.
int ClampMidiTone(int aTone)
{
    if (aTone < 0)
        return PitchClass(aTone);
    return aTone > cMaxMidiNote ? cMaxMidiNote - PitchClass(cMaxMidiNote - aTone) : aTone;
}

// An ID that does not suit turns into spNone. The caption is made from the stored ID, so it names
// spNone as well in that case.
tProfile::tProfile(tSoundProfileID aProfileID, bool aIsSuitable)
    : fSoundProfileID(aIsSuitable ? aProfileID : spNone)
    , fCaption('x' + cSoundProfileNames.Name(fSoundProfileID))
{
}

tProfile::tProfile(tSoundProfileID aProfileID)
    : tProfile(aProfileID,
               Check(cNonStringsProfiles.Contains(aProfileID),
                     "_WARNINTERNAL_tProfile.SetSoundProfileID: SoundProfileID:%s not in cNonStringsProfiles",
                     cSoundProfileNames.Name(aProfileID)))
{
}

// The delegated constructor runs first, so the caption is there when a value out of range has to
// be reported.
tProfile::tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound)
    : tProfile(aProfileID)
{
    SetAsInstrumentSoundV6(aSound);
}

void tProfile::Assign(const tProfile& aSource)
{
    fSoundProfileID = aSource.fSoundProfileID;
    fCaption = aSource.fCaption;
    fChannel = aSource.fChannel;
    fInstrument = aSource.fInstrument;
    fAttack = aSource.fAttack;
    fTone = aSource.fTone;
    fSoundTransposition = aSource.fSoundTransposition;
}

tInstrumentSoundV6 tProfile::AsInstrumentSoundV6() const
{
    tInstrumentSoundV6 lSound;
    lSound.SetValues(fChannel, fInstrument, fAttack, fTone, fBank);
    return lSound;
}

void tProfile::SetAsInstrumentSoundV6(const tInstrumentSoundV6& aSound)
{
    // Compares with the maximum only. With 16 channels, channel 16 is reported and becomes 0,
    // whereas a too high attack falls back to cFallbackAttack, so that the sound stays audible.
    const auto lChecked = [&](int aValue, int aMaximum, int aFallback, const char* aMessage) {
        if (aValue <= aMaximum)
            return aValue;
        OSShowMessage(omtAlert, OSFormat(aMessage, fCaption, aValue));
        return aFallback;
    };
    fChannel = lChecked(aSound.Channel, cMidiChannelCount - 1, 0,
                        "tProfile.SetInstrumentSoundV6: profile:%s channel:%d out of range");
    fInstrument = lChecked(aSound.Instrument, cMaxMidiValue, 0,
                           "tProfile.SetInstrumentSoundV6: profile:%s: instrument:%d out of range");
    fAttack = lChecked(aSound.Attack, cMaxMidiValue, cFallbackAttack,
                       "tProfile.SetInstrumentSoundV6: profile:%s: attack:%d out of range");
    // Not checked here, because NoteEvent brings the tone into range for each message.
    fTone = aSound.Tone;
    fBank = aSound.Bank;
}

int tProfile::NotationToSound(int aTone) const
{
    // A written tone out of range is reported and gives 0, without transposition.
    if (!Check(InRange(aTone, 0, cMaxMidiNote),
               "_WARNINTERNAL_tProfiles.NotationToSound: out of range NotationTone:%d MaxMidiNote:%d", aTone,
               cMaxMidiNote))
        return 0;
    return ClampMidiTone(aTone + fSoundTransposition);
}

int tProfile::SoundToNotation(int aTone) const
{
    // Undoes NotationToSound only where no octave was moved. With a transposition of -12, 60
    // sounds as 48 and comes back as 60, but 5 sounds as 5 and comes back as 17.
    return ClampMidiTone(aTone - fSoundTransposition);
}

float tProfile::SoundToNotation(float aFrequency) const
{
    // Frequencies are multiplied where tones are added: with a transposition of -12, a sounding
    // 220 Hz is written as 440 Hz.
    return aFrequency * std::exp2(float(-fSoundTransposition) / cSemitonesPerOctave);
}

int tProfile::GetNoteAttack(int aAccentuation, int aOffset) const
{
    // With an attack of 80, accent 2 gives 80 + 24 = 104, while accent 90 gives 90 whatever the
    // attack. The offset is added in both cases.
    const int lVelocity =
        aAccentuation <= cHighestAccentStep ? fAttack + aAccentuation * cVelocityPerAccentStep : aAccentuation;
    // The lower limit also keeps a note-on away from velocity 0, which MIDI treats as a note-off.
    return Clamp(lVelocity + aOffset, cQuietestVelocity, cMaxMidiValue);
}

tMidiData tProfile::NoteEvent(tMidiType aType, const tNote* aNote, int aAttackOffset) const
{
    // A percussive note, or no note at all, takes the key of the profile, which is not transposed.
    const int lTone = aNote && !aNote->IsPercussive() ? NotationToSound(aNote->Tone()) : fTone;
    const int lVelocity = aNote ? GetNoteAttack(aNote->Accentuation(), aAttackOffset) : GetNoteAttack(0, 0);
    return {aType, fChannel, ClampMidiTone(lTone), lVelocity};
}

tMidiData tProfile::GetMidiNoteOn(const tNote* aNote, int aAttackOffset) const
{
    return NoteEvent(tMidiType::mtNoteOn, aNote, aAttackOffset);
}

tMidiData tProfile::GetMidiNoteOff(const tNote* aNote, int aAttackOffset) const
{
    return NoteEvent(tMidiType::mtNoteOff, aNote, aAttackOffset);
}

tMidiData tProfile::GetMidiNoteOnBase(int aAccentuation) const
{
    return {tMidiType::mtNoteOn, fChannel, 0, GetNoteAttack(aAccentuation, 0)};
}

tMidiData tProfile::GetMidiNoteOffBase(int aAccentuation) const
{
    return {tMidiType::mtNoteOff, fChannel, 0, GetNoteAttack(aAccentuation, 0)};
}

tMidiOutDevice tProfile::MidiOutDeviceType() const
{
    return cPercussionProfiles.Contains(fSoundProfileID) ? tMidiOutDevice::modPercussion : tMidiOutDevice::modPitch;
}

tMidiOutPtr tProfile::GetMidiOut() const
{
    return gMidi ? gMidi->Output().DeviceByTag(MidiOutDeviceType()) : nullptr;
}

void tProfile::SendMidiProgramChange() const
{
    // A negative instrument means that no program is chosen, so the channel keeps the one it has.
    if (const tMidiOutPtr lOutput = GetMidiOut(); lOutput && fInstrument >= 0)
        lOutput->ProgramChange(fChannel, fInstrument);
}

std::vector<tInstrumentName> tProfile::GetInstrumentList() const
{
    // The output is only tested for being there; the names depend on the bank alone.
    return GetMidiOut() ? tMidiOut::ListInstruments(fBank) : std::vector<tInstrumentName>();
}

} // namespace velkora
