/*
 * Logs what the program tells or asks the user, and passes the types that may be seen to the
 * presenter. Plain messages go through OSShowMessage, which brings the dialog to the main thread.
 * Questions go through Ask, which expects to be there already and hands the answer to a callback.
 * gForcedSyncCount decides for both whether a call with no fixed choice waits. HTML boxes bypass
 * the presenter and use the two hooks.
 */
#include "foundation/messages/Messages.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/log/Reports.h"
#include "foundation/log/SystemLog.h"
#include "foundation/messages/Presenter.h"
#include "foundation/time/Deferred.h"

namespace velkora {

std::function<void(const tHtmlMessage&)> gShowCustomMessageBoxHtml;
std::function<void()> gShowCustomMessageBoxHtmlCloseIfShown;

namespace {

constexpr int cMessageDelay = 100;
constexpr tEnumSet cShownTypes{omtGeneral, omtAlert, omtException, omtAssert, omtPending};
/// These are no faults or, for a failed check, are in the system log already.
constexpr tEnumSet cNotForSystemLog{omtGeneral, omtAssert, omtPending};

// A plain int, so it is to be touched on the main thread only.
int gForcedSyncCount = 0;

bool WaitsByDefault()
{
    return gForcedSyncCount > 0;
}

QString Joined(const QString& aText, const char* aSeparator, const QString& aHint)
{
    return aHint.isEmpty() ? aText : aText + aSeparator + aHint;
}

QString DialogText(const QString& aText, const QString& aHint)
{
    return Joined(aText, "\n\n", aHint);
}

tDialogType DialogTypeOf(tOSMessageType aType)
{
    switch (aType) {
    case omtException: return mtError;
    case omtAlert:
    case omtAssert: return mtWarning;
    default: return mtInformation;
    }
}

// Common to all questions. For a type outside cShownTypes it returns after logging, and aOnClose
// is never called.
void Ask(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogRequest aRequest,
         tCloseQueryEvent aOnClose)
{
    OSMessageLog(aType, aText, aHint);
    if (!cShownTypes.Contains(aType))
        return;
    aRequest.Text = DialogText(aText, aHint);
    Presenter().ShowDialog(aRequest, [lOnClose = std::move(aOnClose)](tModalResult aResult) {
        // Guarded here so that an exception in the caller's handler is reported and does not run
        // into the presenter.
        Guarded("OSAskQuestion", [&] { Fire(lOnClose, aResult); });
    });
}

} // namespace

void OSShowMessage(tOSMessageType aType, tMessageBoxSync aSync, const QString& aText, const QString& aHint)
{
    OSMessageLog(aType, aText, aHint);
    if (!cNotForSystemLog.Contains(aType))
        OSSystemLog(Joined(aText, ": ", aHint));
    if (!cShownTypes.Contains(aType))
        return;

    // The texts are copied in, because the closure may run after the caller's strings are gone.
    // The wait is worked out inside it, so gForcedSyncCount is read on the main thread and as it
    // stands when the box appears.
    const auto lShow = [aType, aSync, lText = DialogText(aText, aHint)] {
        const bool lWait = aSync == sncSync || (aSync != sncASync && WaitsByDefault());
        Presenter().ShowDialog({.Text = lText, .Type = DialogTypeOf(aType), .Wait = lWait}, [](tModalResult) {});
    };
    // The delay applies on the main thread too, so this test comes first.
    if (aSync == sncPlatformDelay)
        RunDelayed(cMessageDelay, tOwner::Program(), lShow);
    else if (IsMainThread())
        lShow();
    else
        RunQueued(tOwner::Program(), lShow);
}

void OSShowMessage(tOSMessageType aType, const QString& aText, const QString& aHint)
{
    OSShowMessage(aType, sncPlatform, aText, aHint);
}

void OSShowMessage(tOSMessageType aType, const QString& aText, const std::exception& aException)
{
    OSShowMessage(aType, aText, ExceptionMessage(aException));
}

void OSShowMessage(const QString& aText, const std::exception& aException)
{
    OSShowMessage(omtExceptionInternal, aText, aException);
}

tModalResult OSAskQuestion(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                           tDialogType aDialogType)
{
    tModalResult lAnswer = mrNone;
    // The callback writes to a local by reference, which holds only because Wait keeps this call
    // from returning before the dialog closes. For a type that is not shown, lAnswer stays mrNone.
    Ask(aType, aText, aHint, {.Type = aDialogType, .Buttons = aButtons, .DefaultButton = mbYes, .Wait = true},
        [&lAnswer](tModalResult aResult) { lAnswer = aResult; });
    return lAnswer;
}

void OSAskQuestion(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                   tDialogType aDialogType, tCloseQueryEvent aOnClose)
{
    Ask(aType, aText, aHint, {.Type = aDialogType, .Buttons = aButtons, .Wait = WaitsByDefault()}, std::move(aOnClose));
}

void OSAskQuestionSync(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                       tDialogType aDialogType, tCloseQueryEvent aOnClose)
{
    Ask(aType, aText, aHint, {.Type = aDialogType, .Buttons = aButtons, .Wait = true}, std::move(aOnClose));
}

void OSMessageDialogOK(tOSMessageType aType, tDialogType aDialogType, const QString& aText, const QString& aHint)
{
    // The empty handler selects the overload that waits only while OSForceSyncMessages is on.
    OSAskQuestion(aType, aText, aHint, {mbOK}, aDialogType, {});
}

void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault,
                  tCloseQueryStrEvent aOnClose)
{
    const tInputRequest lRequest{aCaption, aPrompt, aDefault, WaitsByDefault()};
    Presenter().AskForText(lRequest, [lOnClose = std::move(aOnClose)](bool aAccepted, const QString& aText) {
        Guarded("OSInputQuery", [&] { Fire(lOnClose, aAccepted, aText); });
    });
}

void OSForceSyncMessages(bool aOn)
{
    // A count rather than a flag, so that an inner pair does not end an outer one: on, on, off
    // leaves 1 and calls still wait. At zero a further off changes nothing.
    gForcedSyncCount = std::max(gForcedSyncCount + (aOn ? 1 : -1), 0);
}

QString OSGetClipboardText()
{
    return Presenter().ClipboardText();
}

void OSSetClipboardText(const QString& aText)
{
    Presenter().SetClipboardText(aText);
}

void OSCustomMessageBoxHtml(const tHtmlMessage& aMessage)
{
    // A missing hook is reported under a prefix that AssertHandler only logs, so the call then
    // does nothing else.
    if (Check(gShowCustomMessageBoxHtml,
              "_WARNINTERNAL_OSCustomMessageBoxHtml: gShowCustomMessageBoxHtml not assigned"))
        gShowCustomMessageBoxHtml(aMessage);
}

void OSCustomMessageBoxHtmlCloseIfShown()
{
    if (Check(gShowCustomMessageBoxHtmlCloseIfShown,
              "_WARNINTERNAL_OSCustomMessageBoxHtml: gShowCustomMessageBoxHtmlCloseIfShown not assigned"))
        gShowCustomMessageBoxHtmlCloseIfShown();
}

std::vector<int> OSCustomMessageBoxButtonWidths(const QStringList& aButtonTitles, double aWidth, int aSpacing,
                                                double aEqualShare)
{
    const auto lCount = static_cast<double>(aButtonTitles.size());
    const auto lTotalLength = static_cast<double>(aButtonTitles.join(QString()).size());
    // The gaps between the buttons come off first: two buttons in 208 with a spacing of 8 share
    // 200.
    const int lAvailable = Round(aWidth - aSpacing * (lCount - 1));

    std::vector<int> lWidths;
    for (const QString& lTitle : aButtonTitles) {
        // With "OK" and "Cancel" sharing 200 and aEqualShare 0.5, the title shares are 2/8 and
        // 6/8, so the widths are 200 * (0.25 + 0.125) = 75 and 200 * (0.25 + 0.375) = 125. If all
        // titles are empty the shares are equal, which avoids dividing by zero. An empty list
        // never gets here.
        const double lTitleShare = lTotalLength > 0 ? static_cast<double>(lTitle.size()) / lTotalLength : 1 / lCount;
        lWidths.push_back(Round(lAvailable * (aEqualShare / lCount + (1 - aEqualShare) * lTitleShare)));
    }
    return lWidths;
}

} // namespace velkora
