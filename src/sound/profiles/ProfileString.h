#pragma once

#include "sound/profiles/Profile.h"

#include <bitset>

namespace velkora {

inline constexpr int cMaxStrings = 8;
inline constexpr int cMaxFret = 24;

/// Bit n stands for fret n, from 1.
using tFretSet = std::bitset<cMaxFret + 1>;
/// The open tones, ended by 0 when there are fewer than eight.
using tStringPitches = std::array<int, cMaxStrings>;

/// The sound of a string instrument with a built-in tuning, and what its fretboard looks like.
class tProfileString : public tProfile {
public:
    tProfileString(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound, tStringScheme aScheme);

    void Assign(const tProfile& aSource) override;

    tStringScheme StringScheme() const { return fStringScheme; }
    virtual void SetStringScheme(tStringScheme aScheme);
    virtual int NumberOfStrings() const;
    /// The open tone of a string, the lowest being string 0. An index out of range warns and gives 0.
    virtual int GetStringTuning(int aIndex) const;
    /// From 1 to 4. The index counts as the strings are drawn, from the thinnest.
    virtual int GetStringThickness(int aIndex) const;

    /// Semitones from the written tone up to the one on the fretboard: guitar and bass sound an octave lower.
    virtual int ScreenTransposition() const;
    int NotationToScreen(int aTone) const;
    int ScreenToNotation(int aTone) const;

    bool IsBowedInstrument() const;
    /// The frets that are drawn; on a bowed instrument, the finger markers.
    virtual tFretSet Frets() const;
    /// Whether a tone stands on its fret, not before it.
    virtual bool PlaceOnFret() const { return IsBowedInstrument(); }
    /// The number of position dots at a fret, up to 2.
    virtual int GetFretDots(int aFret) const;
    virtual bool DisplayStringTuning() const { return true; }

    bool ShowDots() const { return fShowDots; }
    /// A bowed instrument never shows them.
    virtual void SetShowDots(bool aShow) { fShowDots = aShow && !IsBowedInstrument(); }
    bool ShowFrets() const { return fShowFrets; }
    void SetShowFrets(bool aShow) { fShowFrets = aShow; }
    bool LeftHanded() const { return fLeftHanded; }
    void SetLeftHanded(bool aLeftHanded) { fLeftHanded = aLeftHanded; }

    const QString& StringTuningCaption() const { return fStringTuningCaption; }
    void SetStringTuningCaption(const QString& aCaption) { fStringTuningCaption = aCaption; }
    /// "Guitar 6 strings (Drop D - DADGBE)"
    virtual QString DetailedCaption() const;

protected:
    /// The base of the custom profile.
    tProfileString();

    tStringScheme fStringScheme = tStringScheme::stCustom;
    bool fShowDots = true;

private:
    bool fShowFrets = true;
    bool fLeftHanded = false;
    QString fStringTuningCaption;
};

/// The user's own tuning. It starts as a guitar's, and can take on that of any other string profile.
class tProfileStringCustom final : public tProfileString {
public:
    tProfileStringCustom();

    /// Takes neither the frets nor PlaceOnFret.
    void Assign(const tProfile& aSource) override;

    void SetStringScheme(tStringScheme aScheme) override { fStringScheme = aScheme; }
    int NumberOfStrings() const override;
    /// Added strings are tuned like the last one, or to the guitar's low E when there is none.
    void SetNumberOfStrings(int aCount);
    int GetStringTuning(int aIndex) const override;
    void SetStringTuning(int aIndex, int aTone);
    void SetStringPitches(const tStringPitches& aPitches);
    int GetStringThickness(int aIndex) const override;

    int ScreenTransposition() const override { return fScreenTransposition; }
    void SetScreenTransposition(int aSemitones) { fScreenTransposition = aSemitones; }

    tFretSet Frets() const override { return fFrets; }
    void SetFrets(const tFretSet& aFrets) { fFrets = aFrets; }
    bool PlaceOnFret() const override { return fPlaceOnFret; }
    void SetPlaceOnFret(bool aPlaceOnFret) { fPlaceOnFret = aPlaceOnFret; }
    int GetFretDots(int aFret) const override;
    bool DisplayStringTuning() const override { return fDisplayStringTuning; }
    void SetDisplayStringTuning(bool aDisplay) { fDisplayStringTuning = aDisplay; }
    void SetShowDots(bool aShow) override { fShowDots = aShow; }

    QString DetailedCaption() const override { return Caption() + "..."; }

private:
    std::vector<int> fStringPitches;
    int fScreenTransposition;
    tFretSet fFrets;
    bool fPlaceOnFret = false;
    bool fDisplayStringTuning = true;
};

} // namespace velkora
