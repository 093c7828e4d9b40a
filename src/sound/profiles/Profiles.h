#pragma once

#include "foundation/core/Owner.h"
#include "sound/profiles/ProfileString.h"

namespace velkora {

/// In place of a program: the drum kit.
inline constexpr int cPercussionInstrument = -2;

/// Every sound profile, and which of them the user has chosen. A profile lives as long as the list. Main thread only.
class tProfiles {
public:
    tProfiles();
    Q_DISABLE_COPY_MOVE(tProfiles)

    const std::vector<std::unique_ptr<tProfile>>& Items() const { return fItems; }

    /// The user's instrument.
    tProfile& Primary() const { return *fPrimary; }
    /// A string profile also becomes Strings.
    void SetPrimary(tProfile& aProfile);
    tProfile& Piano() const { return *fPiano; }
    tProfileString& Strings() const { return *fStrings; }
    /// A scheme without a profile warns and changes nothing.
    void SetStringsProfile(tStringScheme aScheme);
    tProfileStringCustom& Custom() const { return *fCustom; }
    tProfile& Chords() const { return *fChords; }
    tProfile& Metronome() const { return *fMetronome; }
    tProfile& MetronomeFirstBeat() const { return *fMetronomeFirstBeat; }
    tProfile& ClapShort() const { return *fClapShort; }
    tProfile& ClapSustained() const { return *fClapSustained; }
    tProfile& Clap() const { return fSustainClaps ? ClapSustained() : ClapShort(); }

    /// What cannot be found warns and gives the primary profile.
    tProfile& GetProfile(const tMainProfile& aMainProfile) const;
    /// Sets a score instrument up to play a program, or cPercussionInstrument, and sends its program change. Each index
    /// plays on a channel of its own, drums on theirs. Gives the primary profile when no channel is free, or when the
    /// index or the program is not valid.
    tProfile& GetProfile(const tMainProfile& aMainProfile, int aMidiInstrument);
    /// The first of its kind. These three warn and give null when there is none.
    tProfile* GetProfile(tSoundProfileID aProfileID) const;
    tProfileString* GetProfileFromStringScheme(tStringScheme aScheme) const;
    tProfile* GetScoreInstrument(int aIndex) const;
    int ScoreInstrumentItems() const { return int(fScoreInstruments.size()); }
    /// The score instrument that plays a program on a channel, -1 meaning any. Warns when there is none.
    std::optional<int> GetScoreInstrumentIndex(int aInstrument, int aChannel) const;
    /// One profile for each instrument that the user may choose.
    std::vector<tProfile*> ListInstrumentProfiles(bool aWithoutPiano) const;

    static tInstrumentSoundV6 GetDefaultProfileValues(tSoundProfileID aProfileID);
    /// The lowest channel that no profile uses; 0 when there is none.
    int GetAvailableMidichannel() const;
    /// Gives all string profiles the channel, attack and bank, and those of the chosen kind the instrument too.
    void UpdateStringsProfile(const tInstrumentSoundV6& aSound);

    bool SustainClaps() const { return fSustainClaps; }
    void SetSustainClaps(bool aSustain) { fSustainClaps = aSustain; }
    bool LeftHanded() const { return fLeftHanded; }
    void SetLeftHanded(bool aLeftHanded);
    bool ShowDots() const { return fShowDots; }
    void SetShowDots(bool aShow);
    /// For all profiles but the percussive ones.
    int SoundTransposition() const { return fSoundTransposition; }
    void SetSoundTransposition(int aSemitones);

private:
    template <class tKind, class... tArguments>
    tKind* Add(tArguments&&... aArguments);
    tProfile* AddWithDefaults(tSoundProfileID aProfileID);
    tProfile& EnsureScoreInstrument(int aIndex);
    std::optional<int> ChannelOfItsOwn(const tProfile& aProfile) const;
    std::vector<tProfileString*> StringProfiles() const;
    tProfileString* FindStringScheme(tStringScheme aScheme) const;
    void ApplyTransposition(tProfile& aProfile) const;
    void DoLoadLanguage();

    std::vector<std::unique_ptr<tProfile>> fItems;
    tProfile* fPrimary = nullptr;
    tProfile* fPiano = nullptr;
    tProfileString* fStrings = nullptr;
    tProfileStringCustom* fCustom = nullptr;
    tProfile* fChords = nullptr;
    tProfile* fMetronome = nullptr;
    tProfile* fMetronomeFirstBeat = nullptr;
    tProfile* fClapShort = nullptr;
    tProfile* fClapSustained = nullptr;
    std::vector<tProfile*> fScoreInstruments;
    bool fSustainClaps = false;
    bool fLeftHanded = false;
    bool fShowDots = true;
    int fSoundTransposition = 0;
    tLifetime fLifetime;
};

extern std::unique_ptr<tProfiles> gProfiles;

} // namespace velkora
