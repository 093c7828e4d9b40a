#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Events.h"
#include "foundation/messages/MessageType.h"

#include <QStringList>

#include <exception>
#include <vector>

class QImage;
class QWidget;

namespace velkora {

// How every layer talks to the user. `OSShowMessage` may be called on any thread, the rest only on the main one.

enum class tMessageBoxSync : std::uint8_t {
    sncSync,          ///< Wait until the box is closed.
    sncPlatform,      ///< Do not wait, unless `OSForceSyncMessages` is on.
    sncASync,         ///< Do not wait.
    sncPlatformDelay, ///< As `sncPlatform`, a tenth of a second later.
};
using enum tMessageBoxSync;

enum class tDialogType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation };
using enum tDialogType;

enum class tDialogButton : std::uint8_t { mbYes, mbNo, mbOK, mbCancel };
using enum tDialogButton;
using tDialogButtons = tEnumSet<tDialogButton>;

enum class tModalResult : std::uint8_t { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
using enum tModalResult;

using tCloseQueryEvent = std::function<void(tModalResult)>;
using tCloseQueryStrEvent = std::function<void(bool aAccepted, const QString& aText)>;

/// Logs the message and, if its type is one that the user sees, shows it as plain text with the hint below.
void OSShowMessage(tOSMessageType aType, tMessageBoxSync aSync, const QString& aText, const QString& aHint = {});
void OSShowMessage(tOSMessageType aType, const QString& aText, const QString& aHint = {});
void OSShowMessage(tOSMessageType aType, const QString& aText, const std::exception& aException);
/// Only logs.
void OSShowMessage(const QString& aText, const std::exception& aException);

/// Waits for the answer. `mrNone` for a type that is not shown.
tModalResult OSAskQuestion(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                           tDialogType aDialogType = mtConfirmation);
/// Returns before the answer, unless `OSForceSyncMessages` is on. A type that is not shown is never answered.
void OSAskQuestion(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                   tDialogType aDialogType, tCloseQueryEvent aOnClose);
/// Returns after the answer was handed over.
void OSAskQuestionSync(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                       tDialogType aDialogType, tCloseQueryEvent aOnClose);
void OSMessageDialogOK(tOSMessageType aType, tDialogType aDialogType, const QString& aText, const QString& aHint = {});
/// Asks for one line of text.
void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault,
                  tCloseQueryStrEvent aOnClose);

/// While it is on, messages and questions wait until they are closed. Calls nest, and must pair.
void OSForceSyncMessages(bool aOn);

/// Asks for a file to open or to save to; when saving, `aFileName` goes in as the proposal. The filter alternates
/// descriptions and patterns: "MusicXML|*.xml; *.mxl". False when the user chose none.
bool OSShowFileDialog(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle, const QString& aFilter,
                      const QString& aInitialDir = {});
bool OSShowMultiSelectDialog(QWidget* aOwner, QStringList& aFileNames, const QString& aTitle, const QString& aFilter,
                             const QString& aInitialDir = {});

QString OSGetClipboardText();
void OSSetClipboardText(const QString& aText);

/// A message in HTML, shown over the main window.
struct tHtmlMessage {
    QString HtmlText;
    QStringList ButtonTitles;
    /// Receives the index of the pressed button, or -1 when the box was closed another way.
    std::function<void(int)> OnClick;
    std::function<QImage(const QString& aSource)> OnGetImage;
    bool CloseIfShown = false;
    std::vector<float> Position;
};

void OSCustomMessageBoxHtml(const tHtmlMessage& aMessage);
void OSCustomMessageBoxHtmlCloseIfShown();
/// Shares a width among buttons: `aEqualShare` (0 to 1) of it equally, the rest by the lengths of their titles.
std::vector<int> OSCustomMessageBoxButtonWidths(const QStringList& aButtonTitles, double aWidth, int aSpacing,
                                                double aEqualShare);

/// Filled by the screen that draws the HTML message box.
extern std::function<void(const tHtmlMessage&)> gShowCustomMessageBoxHtml;
extern std::function<void()> gShowCustomMessageBoxHtmlCloseIfShown;

} // namespace velkora
