#pragma once

#include "foundation/core/Events.h"
#include "foundation/messages/PostModalStack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// Stock controls that call a closure. An exception from it is reported.

namespace velkora {

class tProcButton : public QPushButton {
public:
    tProcButton(QWidget* aParent, const QString& aCaption, tRefProc aOnClick);

    tRefProc OnClickProc;
};

class tProcCheckbox : public QCheckBox {
public:
    tProcCheckbox(QWidget* aParent, const QString& aCaption, tBooleanNotifyEvent aOnChange = {});

    tBooleanNotifyEvent OnClickProc;
};

class tProcComboBox : public QComboBox {
public:
    explicit tProcComboBox(QWidget* aParent, tIntegerNotifyEvent aOnChange = {});

    /// Selects the first item for an index that is out of range. Does not call the closure.
    void SetItems(const QStringList& aItems, int aItemIndex);

    tIntegerNotifyEvent OnClickProc;
};

/// Asks a question without a dialog: a bar at the bottom of the parent, whose first button runs the stack with true
/// and whose second runs it with false. Either one removes the bar.
///
/// A parent with a vertical layout makes room for the bar; any other is overlaid. Answers the second button, so that
/// code can cancel with `click()`; hold it in a `QPointer`.
QPushButton* CreateProcButtonPanel(QWidget* aParent, tPostModalStack aStack, const QString& aFirstCaption,
                                   const QString& aSecondCaption);

} // namespace velkora
