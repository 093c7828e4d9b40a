#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Events.h"
#include "instruments/toolbar/NoteToolElement.h"
#include "score/choice/KeyboardShortCut.h"

#include <QObject>

class QAction;

namespace velkora {

/// Which tools of note input are offered, enabled and selected. Each tool is an action, which buttons and menus show
/// and trigger; only the model checks them. The tie, the eraser and placing the play cursor exclude all other input.
class tVMNoteToolbar : public QObject {
public:
    explicit tVMNoteToolbar(QObject* aParent = nullptr);

    /// Never null. It has a tool tip and no text.
    QAction* GetNoteToolAction(tNoteToolElement aTool) const { return fNoteToolAction[aTool]; }
    /// Runs the visible and enabled tool that has the shortcut, if there is one.
    bool ProcessShortCut(const tKeyboardShortCut& aShortCut);
    void SetHelpHint(tNoteToolElement aTool, int aTextID) const { Fire(OnSetHelpHint, aTool, aTextID); }

    // What is offered. These setters belong inside an update, whose end announces the visible tools.

    /// A major update separates notes from rests, and combines them again at its end if they do not fit.
    void BeginUpdate(bool aMajorUpdate);
    /// Throws without `OnCanFitToolCount`.
    void EndUpdate(bool aMajorUpdate);
    void HideAllNotetools(bool aInBeginEndUpdate = false);

    /// Rests, the tie and the note types. Set it before the note values.
    void SetAllowAdvancedNoteTypes(bool aValue) { fAllowAdvancedNoteTypes = aValue; }
    void SetAllowedNoteValues(tNoteValueSet aValues);
    void SetAllowedNoteTypes(tEnumSet<tNoteType> aTypes);
    /// Whether the selected note value can be deselected.
    void SetAllowNoNoteValue(bool aValue);
    bool AccidentalsAllowed() const;
    void SetAccidentalsAllowed(bool aValue);
    void SetAllowEraser(bool aValue);
    void SetAllowClearStaff(bool aValue);
    void SetAllowUndo(bool aValue);
    void SetAllowPlayCursor(bool aValue);
    /// Freezes `IsPlayCursorSetSelected`.
    void SetLockPlayCursor(bool aValue);
    bool UseArrowOnWholeNote() const { return fUseArrowOnWholeNote; }
    void SetUseArrowOnWholeNote(bool aValue) { fUseArrowOnWholeNote = aValue; }

    /// Notes and rests share their places, and a toggle switches between them.
    bool CombineNotesAndRests() const { return fCombineNotesAndRests; }
    void SetCombineNotesAndRests(bool aValue);

    // What is selected

    tNoteValue SelectedNoteValue() const { return fSelectedNoteValue; }
    /// A value that is not enabled gives the next shorter one that is.
    void SetSelectedNoteValue(tNoteValue aValue);
    bool IsNoteValueSelected() const { return fSelectedNoteValue != tNoteValue::nvNotSet; }
    bool IsNoNoteSelected() const { return fAllowNoNoteValue && !IsNoteValueSelected(); }
    /// The next shorter enabled value, starting again at the longest.
    tNoteValue GetNextNoteValue(tNoteValue aNoteValue) const;
    bool CanCycleNoteValue() const { return !fEnabledNoteValues.IsEmpty(); }
    /// Selects the next value, if it can.
    bool RotateSelection();

    tNoteType SelectedNoteType() const;
    void SetSelectedNoteType(tNoteType aType);
    bool IsRestSelected() const { return IsChecked(tNoteToolElement::nteRestNoteToggle); }
    void SetIsRestSelected(bool aValue);
    bool IsTiedSelected() const { return IsChecked(tNoteToolElement::nteTied); }
    void SetIsTiedSelected(bool aValue);
    bool IsEraserSelected() const { return IsChecked(tNoteToolElement::nteEraser); }
    void SetIsEraserSelected(bool aValue);
    bool IsPlayCursorSetSelected() const { return IsChecked(tNoteToolElement::ntePlayCursorSet); }
    void SetIsPlayCursorSetSelected(bool aValue);
    /// Takes a code (`cSharp` is -1), and raises no event.
    void SetSelectedAccidental(int aCode);

    // For the manager
    std::function<void(tNoteValue)> OnNoteValueChanged;
    std::function<void(tNoteType)> OnNoteTypeChanged;
    tBooleanNotifyEvent OnRestChanged;
    tBooleanNotifyEvent OnTiedChanged;
    /// The alteration (a sharp is +1), `cNatural`, or 0. The handler answers with `SetSelectedAccidental`.
    tIntegerNotifyEvent OnAccidentalChanged;
    tBooleanNotifyEvent OnEraserChanged;
    tBooleanNotifyEvent OnPlayCursorSet;
    tNotifyEvent OnPlayCursorRewind;
    tNotifyEvent OnClearStaff;

    // For the toolbar's control
    std::function<bool(int aCount)> OnCanFitToolCount;
    /// Tools have appeared or disappeared.
    tNotifyEvent OnButtonsChanged;
    std::function<void(tNoteToolElement aTool, int aTextID)> OnSetHelpHint;

    // For the screen
    tNotifyEvent OnUndo;
    /// After `OnButtonsChanged`.
    tNotifyEvent OnNoteToolVisibleChanged;

private:
    QAction* CreateAction(tNoteToolElement aTool);
    bool IsChecked(tNoteToolElement aTool) const;
    tNoteToolElementSet VisibleTools() const;
    void CheckInUpdate(const char* aCaller) const;
    void Offer(tNoteToolElementSet aTools, bool aValue, const char* aCaller);
    /// Whether that changed it.
    bool SelectMode(tNoteToolElement aTool, bool aValue);

    void Execute(tNoteToolElement aTool);
    void DoNoteValueExecute(tNoteToolElement aTool);
    void DoAccidentalExecute(tNoteToolElement aTool);

    void UpdateEnabledTools();
    void SetEnabledNoteValues(tNoteValueSet aValues);
    void ShowNoteValues(bool aNotes, bool aRests);
    void UpdateNoteRestVisibility();
    void UpdateNoteValueChecks();
    void UpdateShortCuts();
    void DoLoadLanguage();

    tEnumArray<cLastNoteTool, QAction*> fNoteToolAction;
    tNoteToolElementSet fVisibleNoteTools;
    tNoteValueSet fAllowedNoteValues;
    tNoteValueSet fEnabledNoteValues;
    tNoteValue fSelectedNoteValue = tNoteValue::nvNotSet;
    bool fAllowAdvancedNoteTypes = false;
    bool fAllowNoNoteValue = false;
    bool fLockPlayCursor = false;
    bool fCombineNotesAndRests = false;
    bool fUseArrowOnWholeNote = false;
    bool fIsBetweenBeginEnd = false;
};

} // namespace velkora
