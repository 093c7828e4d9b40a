#pragma once

#include "foundation/messages/Messages.h"

class QUrl;

namespace velkora {

/// A message or a question. Its text is plain, never HTML.
struct tDialogRequest {
    QString Text;
    tDialogType Type = mtInformation;
    tDialogButtons Buttons = {mbOK};
    /// Means nothing when it is not among the buttons.
    tDialogButton DefaultButton = mbOK;
    /// Whether the call returns only after the dialog was closed. If not, it must not run an event loop.
    bool Wait = false;
};

struct tInputRequest {
    QString Caption;
    QString Prompt;
    QString Default;
    bool Wait = false;
};

enum class tFileDialogMode : std::uint8_t { fdmOpen, fdmOpenMany, fdmSave };

struct tFileRequest {
    QWidget* Owner = nullptr;
    tFileDialogMode Mode = tFileDialogMode::fdmOpen;
    QString Title;
    /// In Qt's form: "MusicXML (*.xml *.mxl)".
    QStringList NameFilters;
    /// Without the point.
    QString DefaultExtension;
    QString InitialDir;
    QString ProposedName;
};

/// Puts the foundation's dialogs on the screen and reaches the desktop, so that the modules without widgets need
/// neither. Called on the main thread only. The close handlers are never empty and never throw.
class iPresenter {
public:
    virtual ~iPresenter() = default;

    virtual void ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose) = 0;
    virtual void AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose) = 0;
    /// Waits for the choice; empty when the user cancelled.
    virtual QStringList ChooseFiles(const tFileRequest& aRequest) = 0;

    virtual QString ClipboardText() const = 0;
    virtual void SetClipboardText(const QString& aText) = 0;
    /// Hands an address or a local file to the program that the desktop has for it.
    virtual bool OpenUrl(const QUrl& aUrl) = 0;
};

iPresenter& Presenter();
/// The presenter is borrowed. Null brings back the silent one, which shows nothing and cancels every question.
void SetPresenter(iPresenter* aPresenter);

} // namespace velkora
