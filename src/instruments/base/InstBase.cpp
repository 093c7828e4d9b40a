/*
 * Ties an instrument to its manager. Pointer movement goes up to the manager as events, while
 * shared state such as voices, key and drag state is read from it on demand and not stored here.
 * SetInstrumentManager registers the instrument, and the destructor ends the registration. The
 * hover tone is the instrument's own state: SetHoverTone turns a change of it into matching leave
 * and enter events, and leaveEvent clears it.
 */
#include "instruments/base/InstBase.h"

#include "controls/painting/Drawing.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "instruments/managers/MngrBase.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"

#include <QEvent>

namespace velkora {

namespace {

constexpr QRgb cCaptionColor = 0xFFC0C0C0;
constexpr double cCaptionFontSize = 12;
constexpr QSizeF cCaptionSize(300, 17);

/// After any of these the release of a mouse button no longer reaches the control.
bool LosesMouse(const QWidget& aControl, QEvent::Type aType)
{
    // Qt sends EnabledChange for enabling as well as for disabling, so the control's state
    // decides.
    return aType == QEvent::Hide || aType == QEvent::WindowDeactivate || aType == QEvent::UngrabMouse
           || (aType == QEvent::EnabledChange && !aControl.isEnabled());
}

// The range is taken by value, so the caller's own copy stays unwidened and can be returned beside
// the result.
tPitchRangeFileV6 Widened(tPitchRangeFileV6 aRange, tPitchRangeFileV6 aBy)
{
    aRange.ExtendWithRange(aBy);
    return aRange;
}

} // namespace

tInstBase::tInstBase(tInstrumentType aInstrumentType, QWidget* aParent)
    : tCtrlFramed(aParent)
    , fInstrumentType(aInstrumentType)
{
    Check(aInstrumentType != tInstrumentType::instNotSet, "tInstBase.Create: fInstrumentType must be set");
    // Without tracking, Qt reports moves only while a button is down, and plain hovering would go
    // unnoticed.
    setMouseTracking(true);
}

tInstBase::~tInstBase()
{
    // The derived part is already destroyed at this point, so a virtual call made on this object
    // while unregistering reaches the base version.
    if (fInstrumentManager)
        Guarded("tInstBase.Destroy", [this] { fInstrumentManager->UnRegisterInstrument(*this); });
}

void tInstBase::SetInstrumentManager(tMngrBase* aManager)
{
    if (aManager == fInstrumentManager)
        return;
    // The pointer changes between the two calls: during unregistering the getters still answer
    // from the old manager, during registering already from the new one.
    if (fInstrumentManager)
        fInstrumentManager->UnRegisterInstrument(*this);
    fInstrumentManager = aManager;
    // The new manager has not seen the pointer enter.
    fInstrumentsHoverTone.reset();
    if (fInstrumentManager)
        fInstrumentManager->RegisterInstrument(*this);
    InvalidateAll();
}

void tInstBase::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData&)
{
    if (aEvent == tInstEvent::ieCompleteRefresh)
        InvalidateAll();
}

void tInstBase::SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    if (fInstrumentManager)
        fInstrumentManager->PostInstEvent(*this, aEvent, aData);
}

int tInstBase::GetPreferredHeight(int aRequestedHeight) const
{
    // Should the two limits cross, the maximum wins, because it is applied last.
    return std::min(MaximumHeight(), std::max(MinimumHeight(), aRequestedHeight));
}

void tInstBase::SetBounds(int aLeft, int aTop, int aWidth, int aHeight)
{
    // Limits apply only with a frame. For a minimum of 80 and a HeightMax of 200, a height of 50
    // becomes 80 and one of 250 becomes 200. The width has only a lower bound.
    if (Frames()) {
        aHeight = aHeight < MinimumHeight() ? MinimumHeight() : std::min(aHeight, Frames()->HeightMax());
        aWidth = std::max(aWidth, Frames()->WidthMin());
    }
    setGeometry(aLeft, aTop, aWidth, aHeight);
}

int tInstBase::GetHoverMidiTone() const
{
    return fInstrumentsHoverTone ? fInstrumentsHoverTone->Tone() : cNoTone;
}

// From none to 60 this sends ieInstrumentEnter and ieToneEnter; from 60 to 62, ieToneLeave and
// ieToneEnter; from 62 to none, ieToneLeave and ieInstrumentLeave.
void tInstBase::SetHoverTone(int aTone)
{
    using enum tInstEvent;
    if (aTone == GetHoverMidiTone())
        return;

    const bool lIsEntering = !fInstrumentsHoverTone;
    if (!lIsEntering)
        SendInstEvent(ieToneLeave, fInstrumentsHoverTone);
    if (aTone == cNoTone) {
        // Cleared before the event goes out, so a receiver that asks for the hover tone finds
        // none.
        fInstrumentsHoverTone.reset();
        SendInstEvent(ieInstrumentLeave);
        return;
    }

    // One note object is reused while the pointer stays on the instrument. The leave event must
    // therefore go out before SetTone overwrites the old tone.
    const tNotePtr lNote = fInstrumentsHoverTone ? fInstrumentsHoverTone : tNote::Create(aTone);
    lNote->SetTone(aTone);
    lNote->SetIsPercussive(aTone == cPercussiveTone);
    fInstrumentsHoverTone = lNote;
    if (lIsEntering)
        SendInstEvent(ieInstrumentEnter, lNote);
    SendInstEvent(ieToneEnter, lNote);
}

tNote* tInstBase::ManagersDragTone() const
{
    return fInstrumentManager ? fInstrumentManager->DragTone() : nullptr;
}

tDragState tInstBase::GetDragState() const
{
    return fInstrumentManager ? fInstrumentManager->DragState() : tDragState::dsOff;
}

tVoiceListStaff* tInstBase::GetVoices() const
{
    return fInstrumentManager ? fInstrumentManager->Voices() : nullptr;
}

tVoiceListQuestion* tInstBase::GetVoicesQuestion() const
{
    // A dynamic_cast of null gives null, so one check by the caller covers both a missing manager
    // and voices of another kind.
    return dynamic_cast<tVoiceListQuestion*>(GetVoices());
}

tVoiceListEdit* tInstBase::GetVoicesEdit() const
{
    return dynamic_cast<tVoiceListEdit*>(GetVoices());
}

tVoiceListChordProg* tInstBase::GetVoicesChordProg() const
{
    return dynamic_cast<tVoiceListChordProg*>(GetVoices());
}

tKey* tInstBase::GetKey() const
{
    return GetVoices() ? &GetVoices()->Key() : nullptr;
}

std::shared_ptr<tVoiceBase> tInstBase::GetLimitedVoice() const
{
    return GetVoices() ? GetVoices()->LimitedVoice() : nullptr;
}

QString tInstBase::GetToneName(int aTone, int aAccidental) const
{
    return GetKey() ? GetKey()->GetToneName(aTone, aAccidental, false) : QString();
}

tInstBase::tToneRanges tInstBase::GetToneRanges() const
{
    const tVoiceListQuestion* lVoices = GetVoicesQuestion();
    if (!lVoices)
        return {};
    const tPitchRangeFileV6 lLimits = lVoices->ToneRangeLimits();
    const tPitchRangeFileV6 lSub = lVoices->ToneRangeSub();
    const auto lLimited = lVoices->LimitedVoice();
    const tPitchRangeFileV6 lShown = lLimited ? lLimited->GetHighestAndLowestTone() : tPitchRangeFileV6();
    // With no limited voice, or one without tones, the two widened ranges stay unset instead of
    // repeating the plain ones.
    if (!lShown.IsSet())
        return {{{}, {}, lLimits, lSub}};
    // Limits of 60 to 72 and a voice from 55 to 64 give a widened range of 55 to 72.
    return {Widened(lLimits, lShown), Widened(lSub, lShown), lLimits, lSub};
}

void tInstBase::DrawCaption(QPainter& aPainter, int aX, int aY) const
{
    DrawText(aPainter, {QPointF(aX, aY), cCaptionSize}, fCaption, {cCaptionFontSize}, cCaptionColor,
             Qt::AlignLeft | Qt::AlignTop);
}

bool tInstBase::event(QEvent* aEvent)
{
    if (fInstrumentManager && LosesMouse(*this, aEvent->type()))
        Guarded("tInstBase.Event", [this] { fInstrumentManager->ReleaseMouseDownLock(*this); });
    return tCtrlFramed::event(aEvent);
}

void tInstBase::leaveEvent(QEvent*)
{
    SetHoverTone(cNoTone);
}

} // namespace velkora
