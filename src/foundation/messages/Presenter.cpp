#include "foundation/messages/Presenter.h"

namespace velkora {

namespace {

class tSilentPresenter : public iPresenter {
public:
    // The handler runs before this returns, whether or not the request asks to wait.
    void ShowDialog(const tDialogRequest&, tCloseQueryEvent aOnClose) override { aOnClose(mrCancel); }
    void AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose) override
    {
        // False marks the cancel; the proposed text goes along unchanged.
        aOnClose(false, aRequest.Default);
    }
    QStringList ChooseFiles(const tFileRequest&) override { return {}; }
    QString ClipboardText() const override { return {}; }
    void SetClipboardText(const QString&) override {}
    bool OpenUrl(const QUrl&) override { return false; }
};

iPresenter* gPresenter = nullptr;

} // namespace

iPresenter& Presenter()
{
    static tSilentPresenter lSilent;
    return gPresenter ? *gPresenter : lSilent;
}

void SetPresenter(iPresenter* aPresenter)
{
    // Not owned: an object passed here must outlive its use, so its owner sets null before
    // destroying it.
    gPresenter = aPresenter;
}

} // namespace velkora
