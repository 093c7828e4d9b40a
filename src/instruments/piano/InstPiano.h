#pragma once

#include "foundation/help/HelpTopic.h"
#include "instruments/artwork/ImagesPiano.h"
#include "instruments/base/InstLimited.h"
#include "instruments/piano/PianoKeyboard.h"
#include "sound/midi/MidiOut.h"

class QMenu;

namespace velkora {

class tProfile;

enum class tPianoOption : std::uint8_t {
    poShowKeyHole, ///< On middle C.
    poShowToneName ///< Above the key under the pointer.
};
using tPianoOptions = tEnumSet<tPianoOption>;

/// A piano with as many whole keys as fit, placed to show the exercise's tones. Above the keys, one display shifts them
/// by octaves and another chooses the sound. Its `Frames` must be a `tImagesPiano`.
class tInstPiano : public tInstLimited, public iMultiHelpTopic {
public:
    explicit tInstPiano(QWidget* aParent = nullptr);

    tPianoOptions Options() const { return fOptions; }
    void SetOptions(tPianoOptions aValue);

    /// The profile whose instrument the display shows and chooses. Borrowed; null leaves the names as they are.
    tProfile* Profile() const { return fProfile; }
    void SetProfile(tProfile* aProfile);

    const tPianoKeyboard& Keyboard() const { return fKeyboard; }
    /// Where a display is, or a button, which its "up" picture names.
    tRect ButtonRect(tPianoImageType aButton) const { return fButtonRects[aButton]; }

    /// The width of the whole keys that fit the given one, plus the case.
    int GetTruncWidth(int aWidth) const;
    /// Takes `GetTruncWidth`.
    void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;
    int MinimumHeight() const override;
    int MaximumHeight() const override;
    int MaximumWidth() const override;
    int GetPreferredHeight(int aRequestedHeight) const override;
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;

    int GetLowestMidiTone() const override { return fKeyboard.BottomKey(); }
    int GetHighestMidiTone() const override { return fKeyboard.TopKey(); }
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;
    tHelpTopicDataArray GetHelpTopics() const override;

protected:
    void Resized() override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;
    /// The keys stand on black.
    bool PaintsOpaqueClient() const override { return true; }
    void InvalidatePrevTone() override { InvalidateKey(PrevTone()); }
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    /// How far the name of the tone under the pointer may reach beyond its key.
    static constexpr QMargins cToneNameRoom{20, 17, 20, 0};

    /// Null unless it has the pictures of the keys.
    const tImagesPiano* PianoFrames() const;
    int ScaledKeyWidth(QSize aKey) const;
    int KeysTop() const;
    void CalculateKeys();
    void CalculateDisplays();

    void PointAt(QPointF aPoint);
    tPianoImageType ButtonAt(tPoint aPoint) const;
    void PressButton(tPianoImageType aButton);
    void InvalidateKey(int aMidiTone);

    void SyncInstrumentIndex();
    void SelectMidiInstrument(int aIndex);
    void ShowInstrumentMenu();

    bool IsMarked(int aMidiTone) const;
    void PaintKeys(QPainter& aPainter, bool aWhite) const;
    void PaintOctaveMark(QPainter& aPainter, int aMidiTone, const tRect& aKey) const;
    void PaintHoverKey(QPainter& aPainter, bool aWhite) const;
    void PaintHoverName(QPainter& aPainter) const;
    void PaintScaleDegrees(QPainter& aPainter) const;
    void PaintFirstTone(QPainter& aPainter) const;
    tRect MarkerRect(int aMidiTone) const;
    void PaintTones(QPainter& aPainter) const;
    void PaintButton(QPainter& aPainter, tPianoImageType aUp, tPianoImageType aDown) const;
    void PaintInstrumentDisplay(QPainter& aPainter);
    void PaintOctaveDisplay(QPainter& aPainter) const;

    tPianoOptions fOptions{tPianoOption::poShowKeyHole, tPianoOption::poShowToneName};
    tPianoKeyboard fKeyboard;
    double fKeyWidthScaling = 1;
    tEnumArray<tPianoImageType::pitMidiInstDisplay, tRect> fButtonRects;
    tPianoImageType fButtonDown = tPianoImageType::pitNone;

    tProfile* fProfile = nullptr;
    std::vector<tInstrumentName> fInstrumentNames;
    /// Of the name that the display shows.
    int fPopUpMenuIndex = -1;
    QMenu* fPopupInstrumentNames;
};

} // namespace velkora
