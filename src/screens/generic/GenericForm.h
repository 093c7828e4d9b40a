#pragma once

#include <QDialog>

class QPushButton;

namespace velkora {

/// A small window that shows any control modally, with an optional bar of OK and Cancel, and answers whether the
/// user confirmed.
class tGenericForm : public QDialog {
public:
    tGenericForm(QWidget* aOwner, bool aShowButtons);
    ~tGenericForm() override;

    /// The window takes the frame's size; the frame goes back to having no parent afterwards. True for OK.
    static bool ShowFrameModal(QWidget& aFrame, const QString& aTitle, bool aConfirm);

    QPushButton& OkButton() const { return *fButtonOk; }
    QPushButton& CancelButton() const { return *fButtonCancel; }

private:
    void DoLoadLanguage();

    QWidget* fLayoutBottomPanel;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
};

} // namespace velkora
