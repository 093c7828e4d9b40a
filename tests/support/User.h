#pragma once

#include "foundation/messages/Presenter.h"

#include <QUrl>

#include <deque>
#include <vector>

namespace velkora::test {

/// Stands for the user and the desktop: records what is shown, and answers from a script. Where the script has run
/// out, the user cancels. A dialog that does not wait is answered by the next `Settle`.
class tScriptedUser : public iPresenter {
public:
    tScriptedUser();
    ~tScriptedUser() override;

    /// One for each dialog that has more than an OK button.
    std::deque<tModalResult> Answers;
    std::deque<QString> TypedTexts;
    std::deque<QStringList> ChosenFiles;
    bool CanOpenUrls = true;

    std::vector<tDialogRequest> Dialogs;
    std::vector<tInputRequest> InputRequests;
    std::vector<tFileRequest> FileRequests;
    std::vector<QUrl> OpenedUrls;
    QString Clipboard;

    /// The texts of the dialogs since the last call.
    QStringList TakeMessages();

    void ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose) override;
    void AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose) override;
    QStringList ChooseFiles(const tFileRequest& aRequest) override;
    QString ClipboardText() const override { return Clipboard; }
    void SetClipboardText(const QString& aText) override { Clipboard = aText; }
    bool OpenUrl(const QUrl& aUrl) override;
};

/// The user of the running test: `test::User().Answers = {mrYes};`
tScriptedUser& User();

} // namespace velkora::test
