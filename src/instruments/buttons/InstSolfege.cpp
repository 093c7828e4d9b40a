/*
 * Builds a keyboard of solfege buttons on the score's `SolfegeSettings` and plays its tones
 * through the hover tone of the base instrument. Manager events run a chain of range, buttons and
 * marks, entered at the stage that the event affects. A button's tone is the first button tone of
 * the settings plus its index, so a change of the settings must be followed by `RebuildButtons`
 * and `UpdateMarks`. Mouse and space bar share one press and release path, and `eventFilter` ends
 * a press whose button disappears.
 */
#include "instruments/buttons/InstSolfege.h"

#include "foundation/core/Check.h"
#include "instruments/buttons/SolfegeRange.h"
#include "instruments/managers/MngrBase.h"
#include "music/keys/TonesNaming.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

#include <QEvent>

namespace velkora {
namespace {

using enum tInstEvent;
using enum tQuestionRelation;

constexpr int cKeyGap = 11;
// Semitones from do up to la, where a minor scale starts.
constexpr int cLa = 9;

} // namespace

tInstSolfege::tInstSolfege(QWidget* aParent)
    : tInstButton(tInstrumentType::instSolfege, tVisibleElement::ewSolfege, aParent)
{
    SetCaption("xSolfege Keyboard");
    // The height counts two rows however many buttons there are, so it can be set before the first
    // layout.
    fForcedHeight = KeyboardHeight();
}

tSolfegeSettings tInstSolfege::GetSolfegeSettings() const
{
    return GetVoicesQuestion() ? GetVoicesQuestion()->SolfegeSettings() : tSolfegeSettings();
}

tSolfegeButton* tInstSolfege::ButtonOfTone(int aTone) const
{
    // The reverse of `ButtonIndexToTone`. With 13 buttons from tone 60, tone 64 gives index 4,
    // while 59 and 73 give -1 and 13 and so null. The cast holds because `CreateButton` makes only
    // `tSolfegeButton`.
    const int lIndex = aTone - ButtonIndexToTone(0);
    return IsValidIndex(Buttons(), lIndex) ? static_cast<tSolfegeButton*>(Buttons()[lIndex]) : nullptr;
}

int tInstSolfege::FirstRelativeTone() const
{
    return GetKey() && GetKey()->SolfegeMinorScale() ? cLa : 0;
}

// The manager

void tInstSolfege::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The cases fall through on purpose: the range sets the number of buttons, and the marks need
    // the final buttons. A newly assigned exercise skips the fitting and takes its settings as
    // they are.
    switch (aEvent) {
    case ieMouseUp:
    case ieSelectedVoiceChanged:
    case ieCompleteRefresh:
    case ieToneRangeChanged: UpdateLayoutFromRange(aEvent == ieToneRangeChanged); [[fallthrough]];
    case ieExerciseAssigned: RebuildButtons(); [[fallthrough]];
    case ieStaffCursorUpdate:
    case ieSelectedAdd:
    case ieSelectedDel: UpdateMarks(); break;
    default: break;
    }
    tInstButton::ProcessManagerEvent(aEvent, aData);
}

void tInstSolfege::UpdateLayoutFromRange(bool aToneRangeChanged)
{
    tVoiceListQuestion* lVoices = GetVoicesQuestion();
    if (!Check(lVoices, "_WARNINTERNAL_tInstSolfege.UpdateLayoutFromRange: VoiceList not assigned"))
        return;
    // A reference, so the assignment below changes the score's own settings. When the fitting
    // yields no result they stay as they were.
    tSolfegeSettings& lSettings = lVoices->SolfegeSettings();
    lSettings = FitSolfegeKeys(lSettings, lVoices->Key().StepImiditone(), GetToneRanges(), aToneRangeChanged)
                    .value_or(lSettings);
}

/// Also with as many buttons as before, another key has other names and another mode other black keys.
void tInstSolfege::RebuildButtons()
{
    SetButtonCount(GetSolfegeSettings().GetButtonCount());
    UpdateLayout();
    // Without a key the captions stay unchanged. `ArrangeButtons` does not read them, so they may
    // follow the layout.
    if (const tKey* lKey = GetKey())
        for (tCtrlSkinBtnFramed* lButton : Buttons())
            lButton->SetText(GetButtonCaption(lButton->Tag(), *lKey));
}

QString tInstSolfege::GetButtonCaption(int aIndex, const tKey& aKey) const
{
    using enum tToneNamingFileV6;
    if (IsAnyOf(gTonesNaming->CurrentToneNaming(), tnStandard, tnFixedDo)) {
        const int lTone = ButtonIndexToTone(aIndex);
        // A black key is named as the key spells it: the do of E flat major is no D sharp. A white key keeps its
        // letter, unless the key signature turns the letter beside it into it: G flat major has a C flat, and F sharp
        // major an E sharp.
        int lAccidental = aKey.GetPreferredAccidental(lTone);
        if (tDiatonic::IsDiatonicMidiTone(lTone)) {
            const auto lAlters = [&](int aLetterTone, int aCode) {
                return tDiatonic::IsDiatonicMidiTone(aLetterTone) && aKey.FixedAccidentalAtTone(aLetterTone) == aCode;
            };
            // In G flat major, tone 71 has the C at 72 above it, which the key lowers, so it is a
            // C flat. In F sharp major, tone 65 has the E at 64 below it, which the key raises, so
            // it is an E sharp.
            lAccidental = lAlters(lTone + 1, cFlat) ? cFlat : lAlters(lTone - 1, cSharp) ? cSharp : cNoAccidental;
        }
        return gTonesNaming->GetToneNameWoctaveMarkings(lTone, lAccidental, aKey);
    }

    const tSolfegeSettings lSettings = GetSolfegeSettings();
    // Counted from do, not from the first button: in a minor scale on la, the button with index 2
    // has the relative tone 11.
    const int lRelativeTone = FirstRelativeTone() + aIndex;
    const bool lRoman = lSettings.GetOption(tSolfegeOption::soPrefRomanTonenaming);
    QString lName = aKey.GetRelativeToneName(lRelativeTone, aKey.GetPreferredAccidentalRelative(lRelativeTone),
                                             lRoman ? tnDegreeRoman : tnDegreeArabic);
    // The octave counts from the first button: index 4 with an offset of 1 octave gives 16
    // semitones.
    if (!aKey.TwoOctaveNumbering())
        tTonesNaming::AddRelativeOctaveMarkings(aIndex + cSemitonesPerOctave * lSettings.OctaveOffsetFromStepI, lName);
    return lName;
}

/// The relations of the answer's tones, and the first tone.
void tInstSolfege::UpdateMarks()
{
    const auto lEditVoice = GetVoicesEdit() ? GetVoicesEdit()->EditVoice() : nullptr;
    const int lFirstTone = lEditVoice && lEditVoice->VisibleFirstTone() ? lEditVoice->FirstTone()->Tone() : cNoTone;
    for (int lIndex = 0; lIndex < ButtonCount(); ++lIndex) {
        const int lTone = ButtonIndexToTone(lIndex);
        ButtonOfTone(lTone)->SetIsFirstTone(lTone == lFirstTone);
        // This also clears the second relation, so both are empty before the notes are entered.
        ButtonOfTone(lTone)->SetQuestionRelation(qrNotSelected);
    }

    const std::shared_ptr<tVoiceBase> lVoice = GetLimitedVoice();
    if (!lVoice)
        return;
    for (const tNotePtr& lNote : *lVoice) {
        tSolfegeButton* lButton = ButtonOfTone(lNote->Tone());
        // The first note on a tone fills the inner frame and the next one the outer line. A third
        // would replace the second.
        if (lButton && lButton->QuestionRelation() == qrNotSelected)
            lButton->SetQuestionRelation(lNote->QuestionRelation());
        else if (lButton)
            lButton->SetQuestionRelationTwo(lNote->QuestionRelation());
    }
}

// Pressing

tCtrlSkinBtnFramed* tInstSolfege::CreateButton()
{
    auto* lButton = new tSolfegeButton(this, &fButtonTextSettings);
    // Lets `eventFilter` see when the button is hidden or loses the focus.
    lButton->installEventFilter(this);
    return lButton;
}

void tInstSolfege::ButtonMouseDown(int aIndex, Qt::MouseButton aButton)
{
    // The pointer may have shown the manager other tones since this one was last pressed.
    if (!IsPressed(GetDragState()))
        SetHoverTone(cNoTone);
    // Set before the press, so that `eventFilter` already knows the button if handling the press
    // hides it.
    fPressedButton = &Button(aIndex);
    SetHoverTone(ButtonIndexToTone(aIndex));
    PressHoverTone(aButton);
}

void tInstSolfege::ButtonMouseUp(int /*aIndex*/, Qt::MouseButton aButton)
{
    // Cleared before the release, so that a rebuild during the release does not make `eventFilter`
    // release the lock as well.
    fPressedButton = nullptr;
    ReleaseHoverTone(aButton);
}

void tInstSolfege::ButtonSpaceKey(int aIndex, bool aIsDown)
{
    // Held down like a left mouse button, so the press lasts until the key goes up.
    if (aIsDown)
        ButtonMouseDown(aIndex, Qt::LeftButton);
    else
        ButtonMouseUp(aIndex, Qt::LeftButton);
}

bool tInstSolfege::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A button that goes, or loses the focus, never reports its release.
    if (aWatched == fPressedButton && IsAnyOf(aEvent->type(), QEvent::Hide, QEvent::FocusOut) && InstrumentManager()) {
        // Cleared first, so that losing the focus and then being hidden releases the lock only
        // once.
        fPressedButton = nullptr;
        InstrumentManager()->ReleaseMouseDownLock(*this);
    }
    // The event is only observed; the button still receives it.
    return false;
}

// Layout

void tInstSolfege::SetReduceHeight(bool aValue)
{
    if (Change(fReduceHeight, aValue))
        UpdateLayout();
}

int tInstSolfege::ButtonHeight() const
{
    // `fReduceHeight` counts only on small screens, here and in `RowGap`.
    return !IsSmallSize() ? 45 : fReduceHeight ? 24 : 30;
}

int tInstSolfege::RowGap() const
{
    return !IsSmallSize() ? 8 : fReduceHeight ? 0 : 4;
}

int tInstSolfege::KeyboardHeight() const
{
    // With a row height of 45, a gap of 8 and a frame of 3, this is the top plus 115. The white
    // keys end at 104, which leaves 11 below them. A safe margin of 34 therefore adds only 23, and
    // one of 11 or less adds nothing.
    return GetButtonsTop() + 2 * (ButtonHeight() + RowGap()) + 3 * FrameThickness()
           + SafeAreaBelow(RowGap() + FrameThickness());
}

int tInstSolfege::ArrangeButtons()
{
    const int lFirst = FirstRelativeTone();
    // 13 buttons give 7 + 1 = 8 white keys. The remainder is counted as white keys, which holds
    // for 0 or 1 button beyond full octaves.
    const int lWhiteKeys = ButtonCount() / cSemitonesPerOctave * cStepsPerOctave + ButtonCount() % cSemitonesPerOctave;
    // In minor the last black key, the leading tone, may stand out by half a key.
    const int lHalfKeys = 2 * lWhiteKeys + (lFirst == cLa ? 1 : 0);
    // With 8 white keys in a width of 637, the 7 gaps take 77 and each key is 2 * 560 / 16 = 70
    // wide; the extra half key in minor makes it 65. The lower limit of 1 prevents a division by
    // zero when there are no buttons.
    const int lKeyWidth = 2 * (contentsRect().width() - cKeyGap * (lWhiteKeys - 1)) / std::max(lHalfKeys, 1);
    const int lPitch = lKeyWidth + cKeyGap;

    for (tCtrlSkinBtnFramed* lButton : Buttons()) {
        const int lTone = lFirst + lButton->Tag();
        const int lLeft = contentsMargins().left() + tDiatonic::DiatonicDistance(lFirst, lTone) * lPitch;
        // `lTone` counts from do, so black means outside the major scale of do, whatever the
        // colour on a real piano. Black keys move right by half a pitch, rounded up: 41 for a
        // pitch of 81. White keys move down far enough to fit the frames of both rows between
        // them.
        const QPoint lOffset = tDiatonic::IsDiatonicMidiTone(lTone)
                                   ? QPoint(0, ButtonHeight() + RowGap() + 2 * FrameThickness())
                                   : QPoint(lPitch - lPitch / 2, 0);
        lButton->setGeometry({QPoint(lLeft, GetButtonsTop()) + lOffset, QSize(lKeyWidth, ButtonHeight())});
    }
    return KeyboardHeight();
}

} // namespace velkora
