/*
 * Keeps a set of tones and the checked states of paired toggle buttons in step. A click goes
 * through `Toggle`, which updates the pair, rebuilds the tones from the buttons and fires
 * `OnChanged`. Tones set from outside go the other way, through `CheckKeysFromTones`. The scale
 * mode fixes the root and thereby which keys are black, so a new mode or spelling choice runs
 * `RebuildKeys` to renew visibility, positions and captions.
 */
#include "controls/pickers/BtnPiano.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/notes/Accidental.h"

namespace velkora {
namespace {

constexpr int cKeyGap = 3;

bool IsBlack(int aTone)
{
    return !tDiatonic::IsDiatonicMidiTone(aTone);
}

} // namespace

tCtrlBtnPiano::tCtrlBtnPiano(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
{
    int lIndex = 0;
    for (tPianoKey& lKey : fKeys) {
        lKey = {lIndex++, new tCtrlSkinBtnInternal(this), new tCtrlSkinBtnInternal(this)};
        lKey.Main->SetTag(lKey.Index);
        lKey.Flat->SetTag(-lKey.Index);
        // The handler captures a copy of the key, so it holds the button pointers themselves and
        // no reference to the loop variable.
        lKey.Main->OnClick = [this, lKey] { Toggle(*lKey.Main, *lKey.Flat); };
        lKey.Flat->OnClick = [this, lKey] { Toggle(*lKey.Flat, *lKey.Main); };
    }
    RebuildKeys();
}

void tCtrlBtnPiano::SetTones(const tChordDefinitionBase& aTones)
{
    fTones.Assign(aTones);
    CheckKeysFromTones();
}

// The order matters: the keys are first rebuilt for the new root, then checked from the old tones,
// and only then are the tones rewritten. If the root rises by 2 semitones, a tone on the old root
// lands on key 10 and is stored 10 semitones above the new root.
void tCtrlBtnPiano::SetScale(tScaleMode aScale)
{
    fScale = aScale;
    RebuildKeys();
    CheckKeysFromTones();
    RewriteTonesFromKeys();
    Fire(OnChanged);
}

void tCtrlBtnPiano::SetSharpsAndFlats(bool aValue)
{
    if (Change(fSharpsAndFlats, aValue))
        RebuildKeys();
}

void tCtrlBtnPiano::SetRelativeTonenaming(bool aValue)
{
    fRelativeTonenaming = aValue;
    UpdateButtonText();
}

void tCtrlBtnPiano::SetAbsoluteTonename(int aSemiTone, bool aSharp, const QString& aText)
{
    Check(InRange(aSemiTone, 0, cSemitonesPerOctave - 1), "tCtrlBtnPiano.SetAbsoluteTonename");
    (aSharp ? fAbsoluteTonenamesSharp : fAbsoluteTonenamesFlat).at(aSemiTone) = aText;
}

bool tCtrlBtnPiano::GetButtonChecked(int aIndex) const
{
    return fKeys.at(aIndex).Main->Checked();
}

void tCtrlBtnPiano::SetButtonChecked(int aIndex, bool aValue)
{
    fKeys.at(aIndex).Main->SetChecked(aValue);
}

void tCtrlBtnPiano::SetSkinBtnHost(const tSkinBtnHost* aSkin)
{
    for (const tPianoKey& lKey : fKeys) {
        lKey.Main->SetSkinBtnHost(aSkin);
        lKey.Flat->SetSkinBtnHost(aSkin);
    }
}

int tCtrlBtnPiano::Root() const
{
    return cMiddleC + tDiatonic::ScaleModeToMidiTone(fScale);
}

int tCtrlBtnPiano::ToneOf(const tPianoKey& aKey) const
{
    return Root() + aKey.Index;
}

bool tCtrlBtnPiano::HasFlatButton(const tPianoKey& aKey) const
{
    return fSharpsAndFlats && IsBlack(ToneOf(aKey));
}

void tCtrlBtnPiano::RebuildKeys()
{
    for (const tPianoKey& lKey : fKeys) {
        // `RewriteTonesFromKeys` also reads hidden buttons, so a flat button left checked would
        // still add its tone.
        lKey.Flat->SetChecked(false);
        lKey.Flat->setVisible(HasFlatButton(lKey));
    }
    ArrangeKeys();
    UpdateButtonText();
}

void tCtrlBtnPiano::UpdateButtonText()
{
    for (const tPianoKey& lKey : fKeys) {
        // The main button of a black key shows the sharp name only while a separate flat button
        // exists.
        lKey.Main->SetText(Caption(ToneOf(lKey), fSharpsAndFlats));
        lKey.Flat->SetText(Caption(ToneOf(lKey), false));
    }
}

QString tCtrlBtnPiano::Caption(int aTone, bool aSharp) const
{
    if (!fRelativeTonenaming)
        return (aSharp ? fAbsoluteTonenamesSharp : fAbsoluteTonenamesFlat).at(PitchClass(aTone));
    // The step counts from 0, so step 3 reads 4, or "#4" on a black key with the sharp spelling.
    const QString lDegree = QString::number(tDiatonic::NoteToStep(aTone, fScale, aSharp) + 1);
    return IsBlack(aTone) ? (aSharp ? '#' : 'b') + lDegree : lDegree;
}

void tCtrlBtnPiano::resizeEvent(QResizeEvent*)
{
    ArrangeKeys();
}

void tCtrlBtnPiano::ArrangeKeys()
{
    // An octave that ends on a black key is half a key wider.
    const double lColumns = IsBlack(ToneOf(fKeys.back())) ? cStepsPerOctave + 0.5 : cStepsPerOctave;
    // The third row holds the flat spellings.
    const int lRows = fSharpsAndFlats ? 3 : 2;
    const QRect lInner = contentsRect();
    // The gaps are taken off before dividing. With seven columns and a width of 200, the gaps use
    // 18 and each key gets 26, so columns start 29 apart and the last one ends at 200.
    const int lWidth = Trunc((lInner.width() - cKeyGap * (lColumns - 1)) / lColumns);
    const int lHeight = (lInner.height() - cKeyGap * (lRows - 1)) / lRows;
    const auto lPlace = [&](QWidget* aButton, double aColumn, int aRow) {
        aButton->setGeometry(lInner.x() + Trunc(aColumn * (lWidth + cKeyGap)), lInner.y() + aRow * (lHeight + cKeyGap),
                             lWidth, lHeight);
    };

    int lWhiteKeys = 0;
    for (const tPianoKey& lKey : fKeys) {
        if (IsBlack(ToneOf(lKey))) {
            // The counter holds the white keys placed so far, so half a column back centres a
            // black key on the gap between its neighbours. After one white key it stands at column
            // 0.5.
            lPlace(lKey.Main, lWhiteKeys - 0.5, 0);
            lPlace(lKey.Flat, lWhiteKeys - 0.5, 2);
        } else {
            lPlace(lKey.Main, lWhiteKeys++, 1);
        }
    }
}

// Checking one spelling unchecks the other, but both may be off. The tones are rewritten before
// the event, so a listener reads the new ones.
void tCtrlBtnPiano::Toggle(tCtrlSkinBtnBase& aButton, tCtrlSkinBtnBase& aTwin)
{
    aButton.SetChecked(!aButton.Checked());
    if (aButton.Checked())
        aTwin.SetChecked(false);
    RewriteTonesFromKeys();
    Fire(OnChanged);
}

void tCtrlBtnPiano::CheckKeysFromTones()
{
    for (const tPianoKey& lKey : fKeys) {
        lKey.Main->SetChecked(false);
        lKey.Flat->SetChecked(false);
    }
    for (const tBasicNote& lNote : fTones.Tones()) {
        // Tones an octave apart fall on the same key. A flat goes to the flat button only where
        // that is shown, otherwise to the main one.
        const tPianoKey& lKey = fKeys.at(PitchClass(lNote.Tone - Root()));
        (HasFlatButton(lKey) && lNote.Accidental == cFlat ? lKey.Flat : lKey.Main)->SetChecked(true);
    }
}

// Walking the keys in index order leaves the tones ascending from the root, at most one for each
// key. If both buttons of a black key are checked, the main one decides and the tone becomes a
// sharp.
void tCtrlBtnPiano::RewriteTonesFromKeys()
{
    std::vector<tBasicNote>& lNotes = fTones.Tones();
    lNotes.clear();
    for (const tPianoKey& lKey : fKeys) {
        if (!lKey.Main->Checked() && !lKey.Flat->Checked())
            continue;
        const int lBlackSpelling = fSharpsAndFlats && lKey.Main->Checked() ? cSharp : cFlat;
        lNotes.push_back({static_cast<std::int8_t>(ToneOf(lKey)),
                          static_cast<std::int8_t>(IsBlack(ToneOf(lKey)) ? lBlackSpelling : cNoAccidental)});
    }
}

} // namespace velkora
