/*
 * Creates the sound profiles, keeps track of which ones are in use, and hands them out by purpose,
 * ID, string scheme or score index. fItems owns the profiles, while the other members are plain
 * pointers into it, so no profile may be removed while the list lives. Built-in string profiles
 * are added before the custom one, because lookups take the first match. Score instruments are
 * added on demand and get their channel and program when GetProfile is called with a MIDI
 * instrument. Shared settings such as transposition are stored here and passed on to the profiles.
 */
#include "sound/profiles/Profiles.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "sound/TextIds.h"

namespace velkora {
namespace {

using enum tMainProfileID;
using enum tSoundProfileID;
using enum tStringScheme;

/// Far more voices than there are channels; it only bounds what a damaged index could allocate.
constexpr int cMaxScoreInstruments = 64;
constexpr int cAnyChannel = -1;

/// Channel, instrument, attack, tone and bank, in the order of tSoundProfileID.
constexpr tEnumArray<spNone, tInstrumentSoundV6> cDefaultSounds = {{{
    {0, 0, 95, 60, 0},    // piano
    {1, 24, 95, 60, 0},   // guitar
    {1, 33, 95, 60, 0},   // bass
    {1, 40, 95, 60, 0},   // violin
    {1, 42, 95, 60, 0},   // cello
    {1, 105, 95, 60, 0},  // mandolin, which General MIDI lacks: the banjo
    {1, 105, 95, 60, 0},  // banjo
    {1, 24, 95, 60, 0},   // custom strings
    {0, 0, 95, 60, 0},    // chords
    {9, 0, 110, 37, 128}, // metronome: side stick
    {9, 0, 125, 56, 128}, // first beat: cowbell
    {9, 0, 110, 39, 128}, // clap
    {8, 0, 110, 60, 0},   // sustained clap
    {0, 0, 95, 60, 0},    // score instrument
    {},
}}};

// One entry labels every profile with its ID, such as all four guitars. Profiles whose ID is not
// listed get no caption here.
constexpr struct {
    tSoundProfileID ProfileID;
    int Caption;
} cCaptions[] = {
    {spPiano, text::Piano},     {spGuitar, text::Guitar},
    {spBass, text::BassGuitar}, {spViolin, text::Violin},
    {spCello, text::Cello},     {spMandolin, text::Mandolin},
    {spBanjo, text::Banjo},     {spCustomString, text::CustomStrings},
};

// The constructor adds the profiles in this order, so the first row for an ID decides what
// GetProfile returns for it: stGuitar6Str for spGuitar, stBass4Str for spBass.
constexpr struct {
    tStringScheme Scheme;
    tSoundProfileID ProfileID;
    int TuningCaption;
} cStringInstruments[] = {
    {stGuitar6Str, spGuitar, text::TuningStandard},   {stGuitar6StrDropD, spGuitar, text::TuningDropD},
    {stGuitar7Str, spGuitar, text::TuningStandard},   {stGuitar7StrDropA, spGuitar, text::TuningDropA},
    {stBass4Str, spBass, text::TuningStandard},       {stBass5Str, spBass, text::TuningStandard},
    {stBass5StrJazz, spBass, text::TuningJazz},       {stBass6Str, spBass, text::TuningStandard},
    {stViolin, spViolin, text::TuningStandard},       {stCello, spCello, text::TuningStandard},
    {stMandolin, spMandolin, text::TuningStandard},   {stBanjoTenor, spBanjo, text::TuningTenor},
    {stBanjoPlectrum, spBanjo, text::TuningPlectrum},
};

struct tProgram {
    int Number;
    int Bank;
};

tProgram ProgramOf(int aMidiInstrument)
{
    // An instrument of -2 selects program 0 in the percussion bank, while 24 stays program 24 in
    // bank 0. Other negative numbers pass through and are turned down by the range check in
    // GetProfile.
    return aMidiInstrument == cPercussionInstrument ? tProgram{0, cPercussionBank} : tProgram{aMidiInstrument, 0};
}

} // namespace

std::unique_ptr<tProfiles> gProfiles;

template <class tKind, class... tArguments>
tKind* tProfiles::Add(tArguments&&... aArguments)
{
    // The vector may move its unique_ptrs as it grows, but the profiles stay where they are, so
    // pointers returned here remain valid.
    fItems.push_back(std::make_unique<tKind>(std::forward<tArguments>(aArguments)...));
    return static_cast<tKind*>(fItems.back().get());
}

tProfile* tProfiles::AddWithDefaults(tSoundProfileID aProfileID)
{
    return Add<tProfile>(aProfileID, cDefaultSounds[aProfileID]);
}

tProfiles::tProfiles()
{
    fPrimary = fPiano = AddWithDefaults(spPiano);
    EnsureScoreInstrument(0);
    fChords = AddWithDefaults(spChords);
    fMetronome = AddWithDefaults(spMetronome);
    fMetronomeFirstBeat = AddWithDefaults(spMetronomeBeat);
    fClapShort = AddWithDefaults(spClap);
    fClapSustained = AddWithDefaults(spClapSustained);
    for (const auto& lInstrument : cStringInstruments)
        Add<tProfileString>(lInstrument.ProfileID, cDefaultSounds[lInstrument.ProfileID], lInstrument.Scheme);
    // Must follow the loop, which adds the profile looked up here; Strings() dereferences the
    // pointer without a check.
    fStrings = FindStringScheme(stGuitar6Str);
    fCustom = Add<tProfileStringCustom>();
    fCustom->SetAsInstrumentSoundV6(cDefaultSounds[spCustomString]);

    // Registered last, once the profiles that the callback labels exist.
    gProgStr.AddNotifyMeOnLoad(
        fLifetime, [this] { DoLoadLanguage(); }, "tProfiles.Create: DoLoadLanguage");
}

void tProfiles::DoLoadLanguage()
{
    for (const auto& lEntry : cCaptions)
        for (const auto& lProfile : fItems)
            if (lProfile->ProfileID() == lEntry.ProfileID)
                lProfile->SetCaption(Text(lEntry.Caption));
    // The custom profile has no row in this table. Even if it carries the scheme of a profile
    // copied into it, FindStringScheme meets the built-in one first, so its own tuning caption is
    // kept.
    for (const auto& lInstrument : cStringInstruments)
        if (tProfileString* lProfile = FindStringScheme(lInstrument.Scheme))
            lProfile->SetStringTuningCaption(Text(lInstrument.TuningCaption));
}

void tProfiles::SetPrimary(tProfile& aProfile)
{
    fPrimary = &aProfile;
    // Choosing the piano leaves fStrings alone, so the last string instrument is remembered.
    if (auto* lStrings = dynamic_cast<tProfileString*>(&aProfile))
        fStrings = lStrings;
}

void tProfiles::SetStringsProfile(tStringScheme aScheme)
{
    tProfileString* lProfile = FindStringScheme(aScheme);
    if (Check(lProfile, "_WARNINTERNAL_tProfiles.SetStringsProfile: strings not assigned for StringScheme:%s",
              cStringSchemeNames.Name(aScheme)))
        fStrings = lProfile;
}

tProfile& tProfiles::GetProfile(const tMainProfile& aMainProfile) const
{
    switch (aMainProfile.ProfileID) {
    case ptPrimary: return Primary();
    case ptPiano: return Piano();
    case ptStrings: return Strings();
    case ptClap: return Clap();
    case ptInstruments:
        // A tMainProfile whose index was left at its default of -1 ends here, with a warning and
        // the primary profile.
        if (!Check(IsValidIndex(fScoreInstruments, aMainProfile.ScoreInstrumentIndex),
                   "_WARNINTERNAL_tProfiles.GetProfile: MainProfile:%s out of range ScoreInstrumentItems:%d",
                   aMainProfile.PrintStr(), ScoreInstrumentItems()))
            return Primary();
        return *fScoreInstruments[aMainProfile.ScoreInstrumentIndex];
    }
    Fail("_WARNINTERNAL_tProfiles.GetProfile: unsupported value of MainProfile:%s", aMainProfile.PrintStr());
    return Primary();
}

tProfile& tProfiles::GetProfile(const tMainProfile& aMainProfile, int aMidiInstrument)
{
    const tProgram lProgram = ProgramOf(aMidiInstrument);
    // A wrong ProfileID warns, but an index or program out of range falls back silently. The index
    // must be tested before EnsureScoreInstrument, which creates every profile up to it.
    if (!Check(aMainProfile.ProfileID == ptInstruments,
               "_WARNINTERNAL_tProfiles.GetProfile: not ptInstruments MainProfile:%s MidiInstrument:%d",
               aMainProfile.PrintStr(), aMidiInstrument)
        || !InRange(aMainProfile.ScoreInstrumentIndex, 0, cMaxScoreInstruments - 1)
        || !InRange(lProgram.Number, 0, cMaxMidiValue))
        return Primary();

    tProfile& lProfile = EnsureScoreInstrument(aMainProfile.ScoreInstrumentIndex);
    // Chosen before the reset below, which puts the channel back to 0, so that a profile set up
    // earlier can keep the channel it has. All drum voices share the percussion channel.
    const std::optional<int> lChannel =
        lProgram.Bank == cPercussionBank ? cPercussionChannel : ChannelOfItsOwn(lProfile);
    if (!lChannel)
        return Primary();

    // The default sound brings its own channel, instrument and bank, so it comes before the
    // specific values. ApplyTransposition reads the bank and must follow SetBank, and the program
    // change goes out last, when the profile is complete.
    lProfile.SetAsInstrumentSoundV6(cDefaultSounds[spScoreInstrument]);
    lProfile.SetChannel(*lChannel);
    lProfile.SetInstrument(lProgram.Number);
    lProfile.SetBank(lProgram.Bank);
    ApplyTransposition(lProfile);
    lProfile.SendMidiProgramChange();
    return lProfile;
}

tProfile& tProfiles::EnsureScoreInstrument(int aIndex)
{
    // Fills any gap: asking for index 3 with one item present adds three profiles. The index must
    // not be negative, as the loop would not run and the access below would be out of range.
    while (ScoreInstrumentItems() <= aIndex)
        fScoreInstruments.push_back(Add<tProfile>(spScoreInstrument));
    return *fScoreInstruments[aIndex];
}

std::optional<int> tProfiles::ChannelOfItsOwn(const tProfile& aProfile) const
{
    // The profile itself is left out of the comparison, or its own channel would seem taken on
    // each later call. With the default sounds, 0 belongs to the piano and 1 to the strings, so
    // both are passed over.
    const auto lIsFree = [&](int aChannel) {
        return aChannel != cPercussionChannel && std::ranges::none_of(fItems, [&](const auto& aOther) {
                   return aOther.get() != &aProfile && aOther->Channel() == aChannel;
               });
    };
    if (lIsFree(aProfile.Channel()))
        return aProfile.Channel();
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
        if (lIsFree(lChannel))
            return lChannel;
    return std::nullopt;
}

tProfile* tProfiles::GetProfile(tSoundProfileID aProfileID) const
{
    // For spScoreInstrument this finds the score instrument with index 0, the first one added; for
    // spNone it finds nothing.
    const auto lFound = std::ranges::find(fItems, aProfileID, &tProfile::ProfileID);
    if (!Check(lFound != fItems.end(), "_WARNINTERNAL_tProfiles.GetProfile: Profile not found for SoundProfileID:%s",
               cSoundProfileNames.Name(aProfileID)))
        return nullptr;
    return lFound->get();
}

tProfileString* tProfiles::GetProfileFromStringScheme(tStringScheme aScheme) const
{
    tProfileString* lProfile = FindStringScheme(aScheme);
    Check(lProfile, "_WARNINTERNAL_tProfiles.GetProfileFromStringScheme: Profile not found for StringScheme:%s",
          cStringSchemeNames.Name(aScheme));
    return lProfile;
}

tProfile* tProfiles::GetScoreInstrument(int aIndex) const
{
    if (!Check(IsValidIndex(fScoreInstruments, aIndex),
               "_WARNINTERNAL_tProfiles.GetScoreInstrument: Instrument not assigned Index:%d", aIndex))
        return nullptr;
    return fScoreInstruments[aIndex];
}

std::optional<int> tProfiles::GetScoreInstrumentIndex(int aInstrument, int aChannel) const
{
    const tProgram lProgram = ProgramOf(aInstrument);
    // The lowest index wins when several score instruments play the same program, as they can on
    // different channels.
    const int lIndex = IndexWhere(fScoreInstruments, [&](const tProfile* aProfile) {
        return aProfile->Instrument() == lProgram.Number && aProfile->Bank() == lProgram.Bank
               && IsAnyOf(aChannel, cAnyChannel, aProfile->Channel());
    });
    if (!Check(lIndex >= 0,
               "_WARNINTERNAL_tProfiles.GetScoreInstrumentIndex: Index not found for Instrument:%d (%d) Bank:%d "
               "Channel:%d",
               lProgram.Number, aInstrument, lProgram.Bank, aChannel))
        return std::nullopt;
    return lIndex;
}

std::vector<tProfile*> tProfiles::ListInstrumentProfiles(bool aWithoutPiano) const
{
    std::vector<tProfile*> lProfiles;
    // Relies on spGuitar to spBanjo being consecutive and on the constructor having added a
    // profile for each, as GetProfile would otherwise put a null in the list.
    for (const tSoundProfileID lProfileID : EnumRange(aWithoutPiano ? spGuitar : spPiano, spBanjo))
        lProfiles.push_back(GetProfile(lProfileID));
    return lProfiles;
}

tInstrumentSoundV6 tProfiles::GetDefaultProfileValues(tSoundProfileID aProfileID)
{
    return cDefaultSounds[aProfileID];
}

int tProfiles::GetAvailableMidichannel() const
{
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
        if (std::ranges::find(fItems, lChannel, &tProfile::Channel) == fItems.end())
            return lChannel;
    return 0;
}

std::vector<tProfileString*> tProfiles::StringProfiles() const
{
    std::vector<tProfileString*> lProfiles;
    for (const auto& lProfile : fItems)
        if (auto* lStrings = dynamic_cast<tProfileString*>(lProfile.get()))
            lProfiles.push_back(lStrings);
    return lProfiles;
}

tProfileString* tProfiles::FindStringScheme(tStringScheme aScheme) const
{
    const std::vector<tProfileString*> lProfiles = StringProfiles();
    const auto lFound = std::ranges::find(lProfiles, aScheme, &tProfileString::StringScheme);
    return lFound == lProfiles.end() ? nullptr : *lFound;
}

void tProfiles::UpdateStringsProfile(const tInstrumentSoundV6& aSound)
{
    for (tProfileString* lProfile : StringProfiles()) {
        lProfile->SetChannel(aSound.Channel);
        lProfile->SetAttack(aSound.Attack);
        lProfile->SetBank(aSound.Bank);
        // The ID is compared, not the scheme: with a five-string bass chosen, all four bass
        // tunings change instrument and the guitars keep theirs.
        if (lProfile->ProfileID() == fStrings->ProfileID())
            lProfile->SetInstrument(aSound.Instrument);
    }
}

void tProfiles::SetLeftHanded(bool aLeftHanded)
{
    fLeftHanded = aLeftHanded;
    for (tProfileString* lProfile : StringProfiles())
        lProfile->SetLeftHanded(aLeftHanded);
}

void tProfiles::SetShowDots(bool aShow)
{
    // Keeps the setting as given, while a bowed profile turns it into false for itself.
    fShowDots = aShow;
    for (tProfileString* lProfile : StringProfiles())
        lProfile->SetShowDots(aShow);
}

void tProfiles::SetSoundTransposition(int aSemitones)
{
    if (!Check(InRange(aSemitones, -cMaxMidiNote, cMaxMidiNote),
               "_WARNINTERNAL_tProfiles.SetSoundTransposition: out of range SoundTransposition:%d MaxMidiNote:%d",
               aSemitones, cMaxMidiNote))
        return;
    // Stored as well as applied, because GetProfile applies it again to a score instrument that it
    // sets up.
    fSoundTransposition = aSemitones;
    for (const auto& lProfile : fItems)
        ApplyTransposition(*lProfile);
}

void tProfiles::ApplyTransposition(tProfile& aProfile) const
{
    // On a drum kit, another key is another drum.
    const bool lIsDrumVoice = aProfile.ProfileID() == spScoreInstrument && aProfile.Bank() == cPercussionBank;
    // Drum voices are set to 0 rather than skipped, since the same score index may have played a
    // melodic program before. Profiles on other output devices are left as they are.
    if (aProfile.MidiOutDeviceType() == tMidiOutDevice::modPitch)
        aProfile.SetSoundTransposition(lIsDrumVoice ? 0 : fSoundTransposition);
}

} // namespace velkora
