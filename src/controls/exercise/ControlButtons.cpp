/*
 * Builds the four buttons of the control bar and handles their actions, focus and placing. A
 * function key, ProcessShortCut and StopPlaying all end in the button's QAction, which reports
 * through fOnExecute. What a button shows comes from the borrowed settings, except that the button
 * in fPlayingButtonIndex shows Stop. Changes made directly in those settings appear only after
 * UpdateButton. Sizes and margins come from the table of metrics and are applied again when the
 * screen size changes.
 */
#include "controls/exercise/ControlButtons.h"

#include "controls/exercise/ControlBarMetrics.h"
#include "controls/exercise/SideMargins.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/platform/Shortcuts.h"

#include <QAction>

namespace velkora {
namespace {

using enum tCtrlBtnImageKind;

// Indexed by tCtrlBtnImageKind, so the names must stand in the order of its enumerators.
constexpr tEnumArray<cbiThumbsDown, const char*> cAssetIDs{
    {"AID_CtrlBtn_NewQuestion", "AID_CtrlBtn_Stop", "AID_CtrlBtn_Evaluate", "AID_CtrlBtn_PlayQuestion",
     "AID_CtrlBtn_PlayAnswer", "AID_CtrlBtn_PlayA", "AID_CtrlBtn_PlayB", "AID_CtrlBtn_BeginRecord",
     "AID_CtrlBtn_PlayOriginal", "AID_CtrlBtn_PlayChanged", "AID_CtrlBtn_TryAgain", "AID_StarOn", "AID_StarOff",
     "AID_StarPerfect", "AID_CtrlBtn_ThumbsUp", "AID_CtrlBtn_ThumbsDown"}};

constexpr std::array cShortcuts{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
constexpr int cRepeatButton = 1;
constexpr int cLastButton = cControlButtonCount - 1;

} // namespace

tCtrlBtnHost::tPictures tCtrlBtnHost::tPictures::FromAssets()
{
    tPictures lPictures{.BackGround = gAssetContainer->GetBitmap("AID_CtrlBtn_BackGround"),
                        .SilentMode = gAssetContainer->GetBitmap("AID_CtrlBtn_SilentMode")};
    for (const tCtrlBtnImageKind lKind : EnumRange(cbiNewQuestion, cbiThumbsDown))
        lPictures.ImageList[lKind] = gAssetContainer->GetBitmap(cAssetIDs[lKind]);
    return lPictures;
}

tCtrlBtnHost::tCtrlBtnHost(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fButtonTextSettings{.StateColors = {0xFFD7D7D7, 0xFF87CEFA, 0xFF646464, 0xFFFFFFFF},
                          .TextRectIndent = {0, 0, 0, 2},
                          .VertAlign = Qt::AlignBottom}
{
    // ApplySize goes through the whole button list without a null check, so the buttons have to
    // exist first.
    for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
        CreateButton(lIndex);
    ApplySize();
}

void tCtrlBtnHost::CreateButton(int aIndex)
{
    auto* lAction = new QAction(this);
    lAction->setShortcut(cShortcuts.at(aIndex));
    // Holding the key down triggers the action once.
    lAction->setAutoRepeat(false);
    // The playing button is looked up when the action runs, not when it is created: while button 2
    // plays, F7 reports 4 and F8 still reports 3.
    connect(lAction, &QAction::triggered, this, [this, aIndex] {
        Guarded("tCtrlBtnHost.Execute",
                [&] { Fire(fOnExecute, aIndex == fPlayingButtonIndex ? cStopButtonTag : aIndex); });
    });

    auto* lButton = new tCtrlSkinBtnBase(this, &fButtonTextSettings);
    lButton->SetTag(aIndex);
    // A click leaves the focus where it is, on the clap pad for instance.
    lButton->setFocusPolicy(Qt::TabFocus);
    lButton->OnButtonNavigation = std::bind_front(&tCtrlBtnHost::Navigate, this);
    lButton->SetAction(lAction);
    fButtonList.at(aIndex) = lButton;
}

void tCtrlBtnHost::SetPictures(const tPictures& aPictures)
{
    fPictures = aPictures;
    for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
        ShowButtonImage(lIndex);
    FullRepaint();
}

tCtrlSkinBtnBase& tCtrlBtnHost::GetButton(int aIndex) const
{
    return *At(fButtonList, aIndex);
}

QAction* tCtrlBtnHost::GetButtonAction(int aIndex) const
{
    return GetButton(aIndex).Action();
}

bool tCtrlBtnHost::ProcessShortCut(QKeyCombination aKey)
{
    const int lIndex =
        IndexWhere(fButtonList, [&](const auto* aButton) { return OSActionHasShortCut(*aButton->Action(), aKey); });
    // A disabled action also answers false, which tells the caller that nothing was run.
    if (lIndex < 0 || !GetButtonAction(lIndex)->isEnabled())
        return false;
    GetButtonAction(lIndex)->trigger();
    return true;
}

// Null is allowed: each button then falls back to a default tCtrlBtnSetting, disabled and with the
// picture of cbiNewQuestion.
void tCtrlBtnHost::SetButtonSettings(tCtrlBtnSettings* aSettings)
{
    fButtonSettings = aSettings;
    for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
        UpdateButton(lIndex);
}

void tCtrlBtnHost::UpdateButton(int aIndex)
{
    QAction* lAction = GetButtonAction(aIndex);
    const tCtrlBtnSetting lSetting = fButtonSettings ? fButtonSettings->ButtonSettings[aIndex] : tCtrlBtnSetting();
    lAction->setEnabled(lSetting.Enabled);
    if (fScreenSizeAdaption != tScreenSizeAdaption::ssaVerySmall)
        lAction->setText(lSetting.Caption);
    ShowButtonImage(aIndex);
}

// The playing state wins over the settings without changing them, so the button's own picture
// comes back once another index is set.
void tCtrlBtnHost::ShowButtonImage(int aIndex)
{
    const tCtrlBtnImageKind lKind =
        fButtonSettings ? fButtonSettings->ButtonSettings[aIndex].ImageIndex : cbiNewQuestion;
    GetButton(aIndex).SetImage(fPictures.ImageList[aIndex == fPlayingButtonIndex ? cbiStop : lKind]);
}

// Writes into the caller's settings, so the caption survives later updates. Without settings the
// text is dropped.
void tCtrlBtnHost::SetButtonText(int aIndex, const QString& aText)
{
    if (!fButtonSettings)
        return;
    At(fButtonSettings->ButtonSettings, aIndex).Caption = aText;
    UpdateButton(aIndex);
}

void tCtrlBtnHost::SetPlayQuestionLimitText(const QString& aText)
{
    GetButton(cRepeatButton).SetTextAdditional(aText);
}

void tCtrlBtnHost::SetTimeLimitText(const QString& aText)
{
    GetButton(cLastButton).SetTextAdditional(aText);
}

// Anything below -1 counts as -1. An index above 3 leaves the playing button as it is, while a
// disabled button counts as none, so the one that played before gets its picture back.
bool tCtrlBtnHost::SetPlayingButton(int aButtonIndex)
{
    int lIndex = std::max(aButtonIndex, -1);
    if (!Check(lIndex <= cLastButton, "_WARNINTERNAL_tCtrlBtnHost.SetPlayingButton: aButtonIndex out of range:%d",
               lIndex)
        || lIndex == fPlayingButtonIndex)
        return false;
    if (!Check(lIndex < 0 || GetButtonAction(lIndex)->isEnabled(),
               "_WARNINTERNAL_tCtrlBtnHost.SetPlayingButton: aButtonIndex is not enabled = %d", lIndex))
        lIndex = -1;

    // The exchange stores the new index before either picture is chosen. Going from 1 to 3, button
    // 1 gets its own picture back and button 3 gets Stop; a -1 on either side is skipped.
    for (const int lChanged : {std::exchange(fPlayingButtonIndex, lIndex), lIndex})
        if (lChanged >= 0)
            ShowButtonImage(lChanged);
    return true;
}

// Only triggers the action, which reports cStopButtonTag. The index and the Stop picture change in
// SetPlayingButton, not here.
void tCtrlBtnHost::StopPlaying()
{
    if (fPlayingButtonIndex >= 0)
        GetButtonAction(fPlayingButtonIndex)->trigger();
}

bool tCtrlBtnHost::SetFocusedButton(int aIndex, bool aShowFocus)
{
    if (!IsValidIndex(fButtonList, aIndex) || !GetButton(aIndex).isEnabled())
        return false;
    // A button decides on its focus mark when the focus arrives, by the reason.
    GetButton(aIndex).clearFocus();
    // Without the clearing above, a button that already has the focus would get no new focus event
    // and would keep its old mark.
    GetButton(aIndex).setFocus(aShowFocus ? Qt::TabFocusReason : Qt::MouseFocusReason);
    return true;
}

void tCtrlBtnHost::Navigate(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDown)
{
    using enum tButtonNavigation;
    // Focus that arrives this way is set without the mark. Left and up step to the left, right
    // steps to the right, and Tab is handed to OnTabAction with its direction; key releases do
    // nothing.
    if (aNavigation == bnReceiveFocus)
        SetFocusedButton(aButtonID, false);
    else if (aIsKeyDown && IsAnyOf(aNavigation, bnLeftArrow, bnUpArrow, bnRightArrow))
        FocusNeighbor(aButtonID, aNavigation == bnRightArrow ? 1 : -1);
    else if (aIsKeyDown && IsAnyOf(aNavigation, bnTabFwd, bnTabBwd))
        Fire(OnTabAction, tVisibleElement::ewControlButtons, aNavigation == bnTabFwd, aButtonID);
}

// Passes over disabled buttons: with 1 and 2 disabled, a step right from 0 lands on 3. It does not
// wrap round, so at either end the focus stays where it is.
void tCtrlBtnHost::FocusNeighbor(int aButtonID, int aStep)
{
    for (int lIndex = aButtonID + aStep; IsValidIndex(fButtonList, lIndex); lIndex += aStep)
        if (SetFocusedButton(lIndex, true))
            return;
}

void tCtrlBtnHost::SetInfoText(const QString& aText)
{
    // The rating is written directly, not through its setter, so the two setters never call each
    // other. -1 draws no stars; an empty text leaves the stars alone.
    if (Change(fInfoText, aText) && !aText.isEmpty())
        fStarRating = -1;
}

void tCtrlBtnHost::SetStarRating(int aRating)
{
    if (Change(fStarRating, aRating) && aRating >= 0)
        fInfoText.clear();
}

void tCtrlBtnHost::SetInfoTextSub(const QString& aText)
{
    // Setting the same line again is no change and leaves the temporary line in place.
    if (Change(fInfoTextSub, aText))
        fInfoTextSubTmp.clear();
}

void tCtrlBtnHost::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    if (Change(fScreenSizeAdaption, aValue))
        ApplySize();
}

// ApplySize puts the margins back to those of the table, so this has to be called again after a
// change of the screen size.
void tCtrlBtnHost::SetSafeSideMargin(int aMargin)
{
    RaiseSideMargins(*this, aMargin);
    ArrangeButtons();
}

void tCtrlBtnHost::ApplySize()
{
    const tControlBarMetrics& lMetrics = ControlBarMetrics(fScreenSizeAdaption);
    fButtonTextSettings.FontSize = lMetrics.ButtonFontSize;
    for (tCtrlSkinBtnBase* lButton : fButtonList) {
        lButton->resize(lMetrics.ButtonSize);
        lButton->SetImageScaling(lMetrics.ButtonImageScaling);
        lButton->SetFocusRectIndent(lMetrics.FocusRectIndent);
        lButton->SetTextAdditionalYpos(lMetrics.TextAdditionalYpos);
    }
    setContentsMargins(lMetrics.Margins);
    resize(width(), lMetrics.Height);
    // resize() sends no event when the size stays the same and delays it while the bar is hidden,
    // so the buttons are placed here as well.
    ArrangeButtons();
}

void tCtrlBtnHost::resizeEvent(QResizeEvent*)
{
    ArrangeButtons();
}

void tCtrlBtnHost::ArrangeButtons()
{
    const tControlBarMetrics& lMetrics = ControlBarMetrics(fScreenSizeAdaption);
    const QMargins lMargins = contentsMargins();
    // From the left edge of one button to that of its neighbour. In the normal bar, 800 wide, the
    // pitch is 95 + 8 = 103 and the buttons stand at 20, 123, 582 and 685.
    const int lPitch = lMetrics.ButtonSize.width() + lMetrics.ButtonGap;
    const int lLastLeft = width() - lMargins.right() - lMetrics.ButtonSize.width();
    const std::array lLefts{lMargins.left(), lMargins.left() + lPitch, lLastLeft - lPitch, lLastLeft};
    for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
        GetButton(lIndex).move(lLefts[lIndex], lMargins.top());
    // The middle of the bar is measured from the buttons' positions, so moving them also moves the
    // texts and the symbol.
    FullRepaint();
}

} // namespace velkora
