#pragma once

#include "foundation/platform/System.h"
#include "instruments/base/CtrlFramed.h"
#include "instruments/base/InstMessages.h"
#include "music/tones/PitchRange.h"

namespace velkora {

class tImagesTone;
class tKey;
class tMngrBase;
class tVoiceBase;
class tVoiceListChordProg;
class tVoiceListEdit;
class tVoiceListQuestion;
class tVoiceListStaff;

/// The base of everything that shows the answer or takes it: an instrument tells its manager what the user does, and
/// shows what the manager then tells all its instruments. Either of the two may be destroyed first.
///
/// A press that an instrument holds is abandoned when that is hidden or disabled, or its window loses the mouse.
class tInstBase : public tCtrlFramed {
public:
    /// The limits and the sub-range, each widened by the limited voice; then the two as they are.
    using tToneRanges = std::array<tPitchRangeFileV6, 4>;

    ~tInstBase() override;

    tInstrumentType InstrumentType() const { return fInstrumentType; }
    QString InstrumentTypeStr() const { return cInstrumentTypeStr.Name(fInstrumentType); }
    bool IsStaff() const { return fInstrumentType == tInstrumentType::instStaff; }
    /// It has a key or a button for each tone, and so gives sounding tones and never percussive ones.
    virtual bool IsLimited() const { return false; }
    /// It is the MIDI keyboard or the microphone.
    virtual bool IsDevice() const { return false; }

    tMngrBase* InstrumentManager() const { return fInstrumentManager; }
    /// Also called, with null, by a manager that is being destroyed.
    virtual void SetInstrumentManager(tMngrBase* aManager);
    /// Here: repaints for `ieCompleteRefresh`.
    virtual void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData);

    const tImagesTone* ToneImages() const { return fToneImages; }
    virtual void SetToneImages(const tImagesTone* aImages) { Change(fToneImages, aImages); }
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aCaption) { Change(fCaption, aCaption); }

    // Size, in logical units
    virtual int MinimumHeight() const { return 0; }
    virtual int MaximumHeight() const { return tImagesFrame::cUnlimitedSize; }
    virtual int MinimumWidth() const { return 0; }
    virtual int MaximumWidth() const { return tImagesFrame::cUnlimitedSize; }
    virtual int GetPreferredHeight(int aRequestedHeight) const;
    virtual bool IsScrollbarVisible() const { return false; }
    /// `setGeometry` within the limits of the instrument and its frame.
    virtual void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);
    QSize minimumSizeHint() const override { return {MinimumWidth(), MinimumHeight()}; }

    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    virtual void SetScreenSizeAdaption(tScreenSizeAdaption aValue) { fScreenSizeAdaption = aValue; }
    bool IsSmallSize() const { return fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal; }
    int SafeSideMargin() const { return fSafeSideMargin; }
    virtual void SetSafeSideMargin(int aValue) { fSafeSideMargin = aValue; }
    int SafeBottomMargin() const { return fSafeBottomMargin; }
    virtual void SetSafeBottomMargin(int aValue) { fSafeBottomMargin = aValue; }

    // Tones; -1 is none.
    virtual int GetLowestMidiTone() const { return -1; }
    virtual int GetHighestMidiTone() const { return -1; }
    virtual int GetHoverMidiTone() const;

protected:
    tInstBase(tInstrumentType aInstrumentType, QWidget* aParent);

    /// Does nothing without a manager.
    virtual void SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData = {});

    /// The tone under the pointer on this instrument; null when there is none.
    const tNotePtr& InstrumentsHoverTone() const { return fInstrumentsHoverTone; }
    /// Tells the manager what the pointer has left and entered. -1 is no tone, and `cPercussiveTone` a stroke.
    void SetHoverTone(int aTone);

    // What the manager knows. Null, empty or `dsOff` when there is no manager, or it has no such thing.

    /// The tone under the pointer on whichever instrument, spelled in the key.
    tNote* ManagersDragTone() const;
    tDragState GetDragState() const;
    tVoiceListStaff* GetVoices() const;
    tVoiceListQuestion* GetVoicesQuestion() const;
    tVoiceListEdit* GetVoicesEdit() const;
    tVoiceListChordProg* GetVoicesChordProg() const;
    tKey* GetKey() const;
    std::shared_ptr<tVoiceBase> GetLimitedVoice() const;
    /// In plain text.
    QString GetToneName(int aTone, int aAccidental) const;
    tToneRanges GetToneRanges() const;

    void DrawCaption(QPainter& aPainter, int aX, int aY) const;

    bool event(QEvent* aEvent) override;
    /// Clears the hover tone.
    void leaveEvent(QEvent* aEvent) override;

private:
    const tInstrumentType fInstrumentType;
    tMngrBase* fInstrumentManager = nullptr;
    const tImagesTone* fToneImages = nullptr;
    tNotePtr fInstrumentsHoverTone;
    QString fCaption;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    int fSafeSideMargin = 0;
    int fSafeBottomMargin = 0;
};

} // namespace velkora
