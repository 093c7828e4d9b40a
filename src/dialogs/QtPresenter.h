#pragma once

#include "foundation/messages/Presenter.h"

#include <QObject>
#include <QPointer>

class QDialog;

namespace velkora {

/// Shows the foundation's requests as Qt's dialogs. Those that nobody waits for open after the current event, which
/// may be a paint, and vanish unanswered with the presenter.
class tQtPresenter : public QObject, public iPresenter {
public:
    ~tQtPresenter() override;

    /// A notice that is already on its way or on the screen counts as read, so that a failing timer opens one box.
    void ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose) override;
    void AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose) override;
    QStringList ChooseFiles(const tFileRequest& aRequest) override;

    QString ClipboardText() const override;
    void SetClipboardText(const QString& aText) override;
    bool OpenUrl(const QUrl& aUrl) override;

private:
    void Present(bool aWait, const std::function<QDialog*()>& aCreateDialog);

    QStringList fOpenNotices;
    /// Those that are open, or closed and not yet gone.
    QList<QPointer<QDialog>> fDialogs;
};

} // namespace velkora
