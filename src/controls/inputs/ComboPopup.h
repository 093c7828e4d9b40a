#pragma once

#include "controls/inputs/ComboBox.h"

#include <QFrame>

namespace velkora {

class tListBox;

/// The list that a `tCtrlComboBox` drops down.
class tComboPopup : public QFrame {
public:
    explicit tComboPopup(tCtrlComboBox& aComboBox);

    /// Opens with the combo box's entries, the chosen one lying over the box as far as the screen allows.
    void Open();
    /// Its selection is the highlighted entry.
    tListBox& List() const { return *fListBox; }

    /// An entry was clicked, and the popup has closed.
    tIntegerNotifyEvent OnChosen;

private:
    int FillList();
    QRect Placement(int aListWidth) const;

    tCtrlComboBox& fComboBox;
    tListBox* fListBox;
};

} // namespace velkora
