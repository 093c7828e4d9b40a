#pragma once

#include "sound/midi/MidiOutList.h"
#include "sound/profiles/ProfileTypes.h"

namespace velkora {

class tNote;

/// Moves a tone by whole octaves into the range of MIDI.
int ClampMidiTone(int aTone);

/// How one kind of sound is played: on which output and channel, with which program and velocity, and how far from
/// where it is written. Main thread only.
class tProfile {
public:
    /// Without a sound: its instrument is -1.
    explicit tProfile(tSoundProfileID aProfileID);
    tProfile(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound);
    virtual ~tProfile() = default;
    Q_DISABLE_COPY_MOVE(tProfile)

    /// Takes all but the bank.
    virtual void Assign(const tProfile& aSource);

    tSoundProfileID ProfileID() const { return fSoundProfileID; }
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aCaption) { fCaption = aCaption; }

    int Channel() const { return fChannel; }
    void SetChannel(int aChannel) { fChannel = aChannel; }
    /// The General MIDI program, from 0.
    int Instrument() const { return fInstrument; }
    void SetInstrument(int aInstrument) { fInstrument = aInstrument; }
    int Bank() const { return fBank; }
    void SetBank(int aBank) { fBank = aBank; }
    /// The velocity of a note without an accent.
    int Attack() const { return fAttack; }
    void SetAttack(int aAttack) { fAttack = aAttack; }
    /// The key for percussive notes and for sounds without a note.
    int Tone() const { return fTone; }
    void SetTone(int aTone) { fTone = aTone; }
    tInstrumentSoundV6 AsInstrumentSoundV6() const;
    /// A channel, instrument or attack out of range is shown to the user and replaced by a default.
    void SetAsInstrumentSoundV6(const tInstrumentSoundV6& aSound);

    /// Semitones from the written tone up to the sounding one.
    int SoundTransposition() const { return fSoundTransposition; }
    void SetSoundTransposition(int aSemitones) { fSoundTransposition = aSemitones; }
    int NotationToSound(int aTone) const;
    int SoundToNotation(int aTone) const;
    float SoundToNotation(float aFrequency) const;

    /// An accentuation up to 6 counts steps of 12 from the attack; a higher one is a velocity itself.
    int GetNoteAttack(int aAccentuation, int aOffset) const;
    /// Null stands for the profile's own tone, without accent or offset.
    tMidiData GetMidiNoteOn(const tNote* aNote, int aAttackOffset) const;
    tMidiData GetMidiNoteOff(const tNote* aNote, int aAttackOffset) const;
    /// With note 0, for the caller to replace.
    tMidiData GetMidiNoteOnBase(int aAccentuation) const;
    tMidiData GetMidiNoteOffBase(int aAccentuation) const;

    tMidiOutDevice MidiOutDeviceType() const;
    /// The output on which the profile sounds; null while there is none.
    tMidiOutPtr GetMidiOut() const;
    /// The program alone, without the bank.
    void SendMidiProgramChange() const;
    /// The instruments of the profile's bank; none without an output.
    std::vector<tInstrumentName> GetInstrumentList() const;

protected:
    /// For a descendant, which knows the ids that suit it: one that does not is not taken.
    tProfile(tSoundProfileID aProfileID, bool aIsSuitable);

private:
    tMidiData NoteEvent(tMidiType aType, const tNote* aNote, int aAttackOffset) const;

    tSoundProfileID fSoundProfileID;
    QString fCaption;
    int fChannel = 0;
    int fInstrument = -1;
    int fBank = 0;
    int fAttack = 0;
    int fTone = 0;
    int fSoundTransposition = 0;
};

} // namespace velkora
