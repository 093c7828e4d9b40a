#pragma once

#include "dialogs/ProcControls.h"

#include <QFrame>
#include <QPointer>

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace velkora {

/// A column on which a developer puts test functions while working on a screen. The product shows none.
class tIntFuncPanel : public QFrame {
public:
    explicit tIntFuncPanel(QWidget* aParent);

    void AddHeading(const QString& aText);
    tProcButton* AddButton(const QString& aCaption, const QString& aHint, tRefProc aProc);
    tProcCheckbox* AddCheckbox(const QString& aCaption, const QString& aHint, bool aChecked, tBooleanNotifyEvent aProc);
    tProcComboBox* AddComboBox(const QString& aHint, const QStringList& aItems, int aItemIndex,
                               tIntegerNotifyEvent aProc);
    QLineEdit* AddEdit(const QString& aCaption);
    QLabel* AddLabel();

private:
    template <class tControl>
    tControl* Append(tControl* aControl, const QString& aHint = {});

    QBoxLayout* fColumn;
};

/// Shows and hides its panel.
class tIntFuncButton : public tProcButton {
public:
    /// The event follows each showing or hiding.
    explicit tIntFuncButton(QWidget* aParent, tNotifyEvent aOnClickUpdate = {});
    ~tIntFuncButton() override;

    tIntFuncPanel* Panel() const { return fPanel; }
    /// Until this is called the panel floats on the button's parent.
    void ConfigPanel(QBoxLayout& aLayout, Qt::Alignment aAlignment = {});

private:
    QPointer<tIntFuncPanel> fPanel;
};

} // namespace velkora
