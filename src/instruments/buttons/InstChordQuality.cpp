/*
 * Offers the chord qualities of a progression as buttons and turns a click into a chord quality
 * event. A change of the list rebuilds the buttons; that event and three others also refresh the
 * frames from the notes of the limited voice. `fQualities` and the buttons run in parallel: a
 * button's `Tag` is its index in both, so the two must change together.
 */
#include "instruments/buttons/InstChordQuality.h"

#include "music/keys/PredefinedTones.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {
namespace {

using enum tInstEvent;
using enum tQuestionRelation;

constexpr double cFontSize = 20;

QString QualityCaption(tChordQuality aQuality)
{
    // The symbols of the two triads, nothing and "m", would make poor captions.
    if (IsAnyOf(aQuality, tChordQuality::cqMaj, tChordQuality::cqMi))
        return PredefinedTones().Chords[ChordQualityToChordID(aQuality)].Name;
    return tTonesNaming::GetChordQualityNameShort(aQuality, false);
}

} // namespace

tInstChordQuality::tInstChordQuality(QWidget* aParent)
    : tInstButton(tInstrumentType::instChordQuality, tVisibleElement::ewChordQuality, aParent)
{
    SetButtonAlignCenter(true);
}

void tInstChordQuality::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    if (aEvent == ieChordQualityListChange)
        RebuildButtons();
    if (IsAnyOf(aEvent, ieChordQualityListChange, ieStaffCursorUpdate, ieChordQualityUpdate, ieCompleteRefresh))
        UpdateQuestionRelations();
    tInstButton::ProcessManagerEvent(aEvent, aData);
}

void tInstChordQuality::RebuildButtons()
{
    const tVoiceListChordProg* lVoices = GetVoicesChordProg();
    // Without a progression the old buttons and `fQualities` both stay, and so still match.
    if (!lVoices)
        return;
    fQualities.assign(lVoices->ChordQualitySet().begin(), lVoices->ChordQualitySet().end());
    SetButtonCount(CountOf(fQualities));
    for (tCtrlSkinBtnFramed* lButton : Buttons())
        lButton->SetText(QualityCaption(fQualities[lButton->Tag()]));
    UpdateLayout();
}

void tInstChordQuality::UpdateQuestionRelations()
{
    const std::shared_ptr<tVoiceBase> lVoice = GetLimitedVoice();
    if (!lVoice)
        return;
    for (tCtrlSkinBtnFramed* lButton : Buttons()) {
        // A quality that both the answer and the question have is correct.
        tQuestionRelation lRelation = qrNotSelected;
        for (const tNotePtr& lNote : *lVoice)
            if (lNote->ChordQuality() == fQualities[lButton->Tag()])
                lRelation = lRelation == qrNotSelected ? lNote->QuestionRelation() : qrCorrect;
        // Without a matching note this is `qrNotSelected`, which clears the frame of an earlier
        // choice.
        lButton->SetQuestionRelation(lRelation);
    }
}

void tInstChordQuality::UpdateFontSize(bool /*aNarrow*/)
{
    fButtonTextSettings.FontSize = AdaptedFontSize(cFontSize);
}

void tInstChordQuality::UpdateButtonHeight(int aRowCount)
{
    // A single row gets half a line of extra height for each button.
    fButtonHeight = ScaledButtonHeight(aRowCount == 1 ? 1.5 : 1);
}

void tInstChordQuality::ButtonClick(int aIndex)
{
    // Any frame counts as chosen, also that of a wrong answer. The click itself changes no frame;
    // that happens in `ProcessManagerEvent` when an update event arrives.
    const bool lWithdraws = Button(aIndex).QuestionRelation() != qrNotSelected;
    SendInstEvent(ieChordQualityUpdate,
                  tChordQualityInfo{.ChordQuality = lWithdraws ? tChordQuality::cqNone : fQualities[aIndex]});
}

} // namespace velkora
