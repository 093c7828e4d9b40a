#include "dialogs/QtPresenter.h"

#include "foundation/TextIds.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

namespace velkora {
namespace {

constexpr struct tButtonKind {
    tDialogButton Button;
    QMessageBox::StandardButton Standard;
    int Caption;
    tModalResult Result;
} cButtonKinds[] = {
    {mbYes, QMessageBox::Yes, text::Yes, mrYes},
    {mbNo, QMessageBox::No, text::No, mrNo},
    {mbOK, QMessageBox::Ok, text::OK, mrOk},
    {mbCancel, QMessageBox::Cancel, text::Cancel, mrCancel},
};

constexpr int cNoText = -1;
struct tDialogKind {
    QMessageBox::Icon Icon;
    int Title;
};
constexpr tEnumArray<mtConfirmation, tDialogKind> cDialogKinds{{{
    {QMessageBox::Warning, cNoText},
    {QMessageBox::Critical, text::Error},
    {QMessageBox::Information, text::Information},
    {QMessageBox::Question, text::Confirmation},
}}};

/// A message may come before any language is loaded.
QString TextOr(int aID, const QString& aFallback)
{
    return aID == cNoText || Text(aID).isEmpty() ? aFallback : Text(aID);
}

/// The window that `aWindow` stands over. Not a dialog that opened over another window: that would take its children
/// with it, unanswered, when it closes. A dialog of no other window, such as the music library, is a window of its own:
/// a box that belongs to another window would raise that one over it.
QWidget* OwningWindow(QWidget* aWindow)
{
    while (aWindow && dynamic_cast<QDialog*>(aWindow) && aWindow->parentWidget())
        aWindow = aWindow->parentWidget()->window();
    return aWindow;
}

/// A modal window is the one that the user works in, whichever the window manager has activated: between a dialog
/// that has just closed and the next activation, which it makes in its own time, that may be none or another.
QWidget* WindowInFront()
{
    QWidget* lModal = QApplication::activeModalWidget();
    return lModal ? lModal : QApplication::activeWindow();
}

QWidget* FrontWindow()
{
    if (QWidget* lWindow = OwningWindow(WindowInFront()))
        return lWindow;
    // A desktop without a window manager, or one that opened the program in the background, activates no window: the
    // box still belongs to the program's window, and stands over it rather than in the middle of the screen.
    for (QWidget* lTopLevel : QApplication::topLevelWidgets())
        if (lTopLevel->isVisible() && lTopLevel->windowType() == Qt::Window && !dynamic_cast<QDialog*>(lTopLevel))
            return lTopLevel;
    return nullptr;
}

/// Over the window in front, which may be a dialog such as an editor that the box must not belong to.
void PlaceOverFrontWindow(QDialog& aDialog)
{
    const QWidget* lFront = WindowInFront();
    if (!lFront || lFront == aDialog.parentWidget() || lFront == &aDialog)
        return;
    aDialog.adjustSize();
    QRect lFrame({}, aDialog.size());
    lFrame.moveCenter(lFront->frameGeometry().center());
    // Moved by hand, the dialog keeps this place when it shows.
    aDialog.move(lFrame.topLeft());
}

/// A line that holds a web address alone, or the program's own copy of a page.
bool IsAddressLine(const QString& aLine)
{
    static const QRegularExpression cAddress(R"(^(https?|file)://\S+$)");
    return cAddress.match(aLine.trimmed()).hasMatch();
}

/// The text as it stands, with each line that is an address made a link to it; empty when it has no such line.
QString WithAddressLinks(const QString& aText)
{
    const QStringList lLines = aText.split('\n');
    if (std::ranges::none_of(lLines, IsAddressLine))
        return {};
    QStringList lHtml;
    for (const QString& lLine : lLines) {
        const QString lEscaped = lLine.toHtmlEscaped();
        lHtml.append(IsAddressLine(lLine)
                         ? R"(<a href=")" + lLine.trimmed().toHtmlEscaped() + R"(">)" + lEscaped + "</a>"
                         : lEscaped);
    }
    return lHtml.join("<br>");
}

/// The text is shown as plain text; an address on a line of its own, such as a help page, can be clicked, and opens
/// as every other link of the program does.
void SetMessageText(QMessageBox& aBox, const QString& aText)
{
    const QString lLinked = WithAddressLinks(aText);
    if (lLinked.isEmpty()) {
        aBox.setTextFormat(Qt::PlainText);
        aBox.setText(aText);
        return;
    }
    aBox.setTextFormat(Qt::RichText);
    aBox.setText(lLinked);
    aBox.setTextInteractionFlags(Qt::TextBrowserInteraction);
    if (auto* lLabel = aBox.findChild<QLabel*>("qt_msgbox_label")) {
        lLabel->setOpenExternalLinks(false);
        QObject::connect(lLabel, &QLabel::linkActivated, &aBox, [](const QString& aLink) { OSOpenURL(aLink); });
    }
}

tModalResult ResultOf(const QMessageBox& aBox)
{
    const QMessageBox::StandardButton lPressed = aBox.standardButton(aBox.clickedButton());
    const auto* lKind = std::ranges::find(cButtonKinds, lPressed, &tButtonKind::Standard);
    return lKind == std::end(cButtonKinds) ? mrCancel : lKind->Result;
}

QDialog* CreateMessageBox(const tDialogRequest& aRequest, const tCloseQueryEvent& aOnClose)
{
    const tDialogKind& lLook = cDialogKinds[aRequest.Type];
    auto* lBox = new QMessageBox(FrontWindow());
    lBox->setIcon(lLook.Icon);
    lBox->setWindowTitle(TextOr(lLook.Title, QApplication::applicationName()));
    SetMessageText(*lBox, aRequest.Text);
    for (const tButtonKind& lKind : cButtonKinds) {
        if (!aRequest.Buttons.Contains(lKind.Button))
            continue;
        QPushButton* lButton = lBox->addButton(lKind.Standard);
        lButton->setText(TextOr(lKind.Caption, lButton->text()));
        if (lKind.Button == aRequest.DefaultButton)
            lBox->setDefaultButton(lButton);
    }
    QObject::connect(lBox, &QDialog::finished, [=] { aOnClose(ResultOf(*lBox)); });
    return lBox;
}

QDialog* CreateInputDialog(const tInputRequest& aRequest, const tCloseQueryStrEvent& aOnClose)
{
    auto* lDialog = new QInputDialog(FrontWindow());
    lDialog->setWindowTitle(aRequest.Caption);
    lDialog->setLabelText(aRequest.Prompt);
    lDialog->setTextValue(aRequest.Default);
    lDialog->setOkButtonText(TextOr(text::OK, lDialog->okButtonText()));
    lDialog->setCancelButtonText(TextOr(text::Cancel, lDialog->cancelButtonText()));
    for (QLabel* lLabel : lDialog->findChildren<QLabel*>())
        lLabel->setTextFormat(Qt::PlainText);
    QObject::connect(lDialog, &QDialog::finished,
                     [=](int aResult) { aOnClose(aResult == QDialog::Accepted, lDialog->textValue()); });
    return lDialog;
}

} // namespace

tQtPresenter::~tQtPresenter()
{
    // The boxes go first: a notice strikes itself off the list as it goes.
    for (const QPointer<QDialog>& lDialog : std::exchange(fDialogs, {}))
        delete lDialog.data();
}

void tQtPresenter::ShowDialog(const tDialogRequest& aRequest, tCloseQueryEvent aOnClose)
{
    const bool lIsNotice = !aRequest.Wait && aRequest.Buttons == tDialogButtons{mbOK};
    if (!lIsNotice)
        return Present(aRequest.Wait, [=] { return CreateMessageBox(aRequest, aOnClose); });
    if (fOpenNotices.contains(aRequest.Text))
        return RunQueued(this, [=] { aOnClose(mrOk); });

    fOpenNotices << aRequest.Text;
    Present(false, [=, this] {
        QDialog* lBox = CreateMessageBox(aRequest, aOnClose);
        connect(lBox, &QObject::destroyed, this, [=, this] { fOpenNotices.removeOne(aRequest.Text); });
        return lBox;
    });
}

void tQtPresenter::AskForText(const tInputRequest& aRequest, tCloseQueryStrEvent aOnClose)
{
    Present(aRequest.Wait, [=] { return CreateInputDialog(aRequest, aOnClose); });
}

void tQtPresenter::Present(bool aWait, const std::function<QDialog*()>& aCreateDialog)
{
    const auto lPrepare = [=, this] {
        QDialog* lDialog = aCreateDialog();
        lDialog->setAttribute(Qt::WA_DeleteOnClose);
        lDialog->setModal(true);
        PlaceOverFrontWindow(*lDialog);
        fDialogs.removeAll(nullptr);
        fDialogs.append(lDialog);
        return lDialog;
    };
    if (aWait)
        lPrepare()->exec();
    else
        RunQueued(this, [=] { lPrepare()->show(); });
}

QStringList tQtPresenter::ChooseFiles(const tFileRequest& aRequest)
{
    using enum tFileDialogMode;
    constexpr tEnumArray<fdmSave, QFileDialog::FileMode> cFileModes{
        {QFileDialog::ExistingFile, QFileDialog::ExistingFiles, QFileDialog::AnyFile}};

    // The owner may be destroyed, and the dialog with it, while the dialog runs. Without a folder of its own the
    // dialog would open in the program's working folder; the user's home is where files are looked for first.
    const QString lFolder = aRequest.InitialDir.isEmpty() ? QDir::homePath() : aRequest.InitialDir;
    const QPointer lDialog = new QFileDialog(aRequest.Owner ? aRequest.Owner : FrontWindow(), aRequest.Title, lFolder);
    lDialog->setAcceptMode(aRequest.Mode == fdmSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    lDialog->setFileMode(cFileModes[aRequest.Mode]);
    lDialog->setNameFilters(aRequest.NameFilters);
    lDialog->setDefaultSuffix(aRequest.DefaultExtension);
    lDialog->selectFile(aRequest.ProposedName);

    const QStringList lChosen = lDialog->exec() == QDialog::Accepted ? lDialog->selectedFiles() : QStringList();
    delete lDialog;
    return lChosen;
}

QString tQtPresenter::ClipboardText() const
{
    return QApplication::clipboard()->text();
}

void tQtPresenter::SetClipboardText(const QString& aText)
{
    QApplication::clipboard()->setText(aText);
}

bool tQtPresenter::OpenUrl(const QUrl& aUrl)
{
    return QDesktopServices::openUrl(aUrl);
}

} // namespace velkora
