#pragma once

#include "controls/buttons/SkinBtn.h"
#include "music/tones/ChordDefinition.h"
#include "music/tones/Diatonic.h"

#include <array>

namespace velkora {

/// Picks tones of the octave that starts on a mode's root, on a keyboard of toggle buttons: the black keys above the
/// white ones and, with `SharpsAndFlats`, their flat spellings below. A key's index counts semitones from the root.
/// The widget's contents margins are its padding.
class tCtrlBtnPiano : public tCtrlDoubleBuffer {
public:
    explicit tCtrlBtnPiano(QWidget* aParent = nullptr);

    /// The checked tones with their spelling, from the root above middle C upwards. Setting raises no event.
    const tChordDefinitionBase& Tones() const { return fTones; }
    void SetTones(const tChordDefinitionBase& aTones);

    /// Setting keeps the same pitch classes checked, rewrites them from the new root, and raises `OnChanged`.
    tScaleMode Scale() const { return fScale; }
    void SetScale(tScaleMode aScale);
    /// Offers both spellings of the black keys. Otherwise they are flats.
    bool SharpsAndFlats() const { return fSharpsAndFlats; }
    void SetSharpsAndFlats(bool aValue);
    /// Labels the keys with scale degrees in place of their absolute names.
    bool RelativeTonenaming() const { return fRelativeTonenaming; }
    void SetRelativeTonenaming(bool aValue);

    /// Names a pitch class, 0 for C; throws for any outside 0 to 11. It shows after `UpdateButtonText`.
    void SetAbsoluteTonename(int aSemiTone, bool aSharp, const QString& aText);
    void UpdateButtonText();

    /// The white or upper button of a key. Setting neither rewrites `Tones` nor raises an event.
    bool GetButtonChecked(int aIndex) const;
    void SetButtonChecked(int aIndex, bool aValue);

    void SetSkinBtnHost(const tSkinBtnHost* aSkin);

    tNotifyEvent OnChanged;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    struct tPianoKey {
        int Index = 0;
        tCtrlSkinBtnBase* Main = nullptr;
        /// Shown only for a black key, and only with `SharpsAndFlats`.
        tCtrlSkinBtnBase* Flat = nullptr;
    };
    using tToneNames = std::array<QString, cSemitonesPerOctave>;

    int Root() const;
    int ToneOf(const tPianoKey& aKey) const;
    bool HasFlatButton(const tPianoKey& aKey) const;
    QString Caption(int aTone, bool aSharp) const;
    void Toggle(tCtrlSkinBtnBase& aButton, tCtrlSkinBtnBase& aTwin);
    void RebuildKeys();
    void ArrangeKeys();
    void CheckKeysFromTones();
    void RewriteTonesFromKeys();

    std::array<tPianoKey, cSemitonesPerOctave> fKeys;
    tChordDefinitionBase fTones;
    tToneNames fAbsoluteTonenamesFlat;
    tToneNames fAbsoluteTonenamesSharp;
    tScaleMode fScale = tScaleMode::scmMajor;
    bool fRelativeTonenaming = false;
    bool fSharpsAndFlats = false;
};

} // namespace velkora
