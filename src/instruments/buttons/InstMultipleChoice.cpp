/*
 * Shows the options of a question as buttons and sends a primary or secondary click event for the
 * option that is pressed. A new list or exercise rebuilds captions, shortcuts, IDs and groups, and
 * then the frames; a complete refresh renews only the frames. Options are looked up by button
 * index on each use, so buttons and options must keep the same order.
 */
#include "instruments/buttons/InstMultipleChoice.h"

#include "foundation/core/Check.h"
#include "score/lists/VoiceListQuestion.h"

namespace velkora {

using enum tInstEvent;
using enum tButtonNavigation;

tInstMultipleChoice::tInstMultipleChoice(QWidget* aParent)
    : tInstButton(tInstrumentType::instMultipleChoice, tVisibleElement::ewMultipleChoice, aParent)
{
    SetButtonAlignCenter(true);
}

const tMultipleChoiceOptionList* tInstMultipleChoice::GetMultipleChoiceList() const
{
    return GetVoicesQuestion() ? GetVoicesQuestion()->MultipleChoice() : nullptr;
}

void tInstMultipleChoice::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    switch (aEvent) {
    case ieMultipleChoiceListChange:
    case ieExerciseAssigned: RebuildButtons(); [[fallthrough]];
    case ieCompleteRefresh: UpdateQuestionRelations(); break;
    case ieEvaluationAnimation:
        // The relations come first: they decide which buttons blink, and a relation that changed
        // after `Blink` would stop the blinking.
        UpdateQuestionRelations();
        for (tCtrlSkinBtnFramed* lButton : Buttons())
            if (lButton->QuestionRelation() == tQuestionRelation::qrCorrect)
                lButton->Blink();
        break;
    default: break;
    }
    tInstButton::ProcessManagerEvent(aEvent, aData);
}

void tInstMultipleChoice::RebuildButtons()
{
    const tMultipleChoiceOptionList* lOptions = GetMultipleChoiceList();
    fListOfButtonGroups.clear();
    fActiveButtonIDs.clear();
    fLayout = lOptions ? lOptions->Layout() : tMultipleChoiceLayout::mlDefault;
    // Without options the count is 0, so the loop below never runs and never touches the null
    // list.
    SetButtonCount(lOptions ? lOptions->Count() : 0);

    for (tCtrlSkinBtnFramed* lButton : Buttons()) {
        const tMultipleChoiceOption& lOption = lOptions->Item(lButton->Tag());
        lButton->SetText(lOption.Title);
        // An option without a shortcut assigns an empty one, so that none can remain from an
        // earlier option.
        lButton->KeyboardShortcut = lOption.KeyboardShortcut.value_or(tKeyboardShortCut());
        fActiveButtonIDs.push_back(lOption.OptionID);
        fListOfButtonGroups.AddButton(lButton->Tag(), lOption.GroupId);
    }
    // Needs the finished groups and IDs, and must precede the layout, which depends on the groups.
    if (fLayout == tMultipleChoiceLayout::mlPiano)
        MergeLoneOctaves();
    UpdateLayout();
}

/// A C that would be the only key of its octave becomes the eighth white key of the one before.
void tInstMultipleChoice::MergeLoneOctaves()
{
    // For example, a full octave followed by a group with only the next C becomes one group with 8
    // columns instead of 7. The test for 7 columns keeps a second lone C from joining the same
    // octave. A lone C with no octave before it keeps its own group.
    tListOfButtonGroups lOctaves;
    for (tButtonGroup& lGroup : fListOfButtonGroups) {
        const bool lIsLoneC = lGroup.Count() == 1 && PitchClass(fActiveButtonIDs[lGroup.Buttons.front()]) == 0;
        if (lIsLoneC && !lOctaves.empty() && lOctaves.back().Columns == cStepsPerOctave) {
            lOctaves.back().Buttons.push_back(lGroup.Buttons.front());
            ++lOctaves.back().Columns;
        } else {
            lOctaves.emplace_back(std::move(lGroup)).Columns = cStepsPerOctave;
        }
    }
    fListOfButtonGroups = std::move(lOctaves);
}

void tInstMultipleChoice::UpdateQuestionRelations()
{
    const tMultipleChoiceOptionList* lOptions = GetMultipleChoiceList();
    // The smaller count is the limit, because the options may have been replaced before the
    // buttons are rebuilt.
    for (int lIndex = 0; lOptions && lIndex < std::min(ButtonCount(), lOptions->Count()); ++lIndex)
        Button(lIndex).SetQuestionRelation(lOptions->Item(lIndex).QuestionRelation);
}

void tInstMultipleChoice::ButtonMouseDown(int aIndex, Qt::MouseButton aButton)
{
    const tMultipleChoiceOptionList* lOptions = GetMultipleChoiceList();
    // Other mouse buttons are ignored before the check, so they raise no warning.
    if (!IsAnyOf(aButton, Qt::LeftButton, Qt::RightButton)
        || !Check(lOptions && aIndex < lOptions->Count(),
                  "_WARNINTERNAL_tInstMultipleChoice.ButtonMouseDown: Button.MultipleChoiceOption not assigned"))
        return;
    // The event carries a pointer into the question's list, not a copy of the option.
    SendInstEvent(aButton == Qt::LeftButton ? ieMultipleChoiceClickPrimary : ieMultipleChoiceClickSecondary,
                  &lOptions->Item(aIndex));
}

void tInstMultipleChoice::ButtonSpaceKey(int aIndex, bool aIsDown)
{
    // The space bar chooses on release, whereas the mouse chooses on press.
    if (!aIsDown)
        ButtonMouseDown(aIndex, Qt::LeftButton);
}

/// In a grid, the nearest button that lies straight in the arrow's direction.
int tInstMultipleChoice::FindNeighbour(int aIndex, tButtonNavigation aArrow) const
{
    if (Layout() == tMultipleChoiceLayout::mlPiano)
        return tInstButton::FindNeighbour(aIndex, aArrow);

    const bool lIsSideways = IsAnyOf(aArrow, bnLeftArrow, bnRightArrow);
    const int lDirection = IsAnyOf(aArrow, bnRightArrow, bnDownArrow) ? 1 : -1;
    int lNearest = -1;
    int lNearestDistance = std::numeric_limits<int>::max();
    for (const tCtrlSkinBtnFramed* lButton : Buttons()) {
        // The sign and the transposition turn each direction into "positive x". For the up arrow,
        // a button 40 pixels higher has the offset (0, -40), which becomes (0, 40) and then (40,
        // 0). The button itself has x = 0 and drops out, and one that is a single pixel out of
        // line is not found.
        const QPoint lOffset = (lButton->pos() - Button(aIndex).pos()) * lDirection;
        const QPoint lAhead = lIsSideways ? lOffset : lOffset.transposed();
        if (lAhead.y() == 0 && lAhead.x() > 0 && lAhead.x() < lNearestDistance) {
            lNearest = lButton->Tag();
            lNearestDistance = lAhead.x();
        }
    }
    return lNearest;
}

} // namespace velkora
