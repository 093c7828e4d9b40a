#pragma once

#include "foundation/messages/Messages.h"

namespace velkora {

/// The overlay that shows the progress of a long operation. Main thread only.
class iProgressGUI {
public:
    virtual ~iProgressGUI() = default;

    /// Whether a showing is in progress, on the screen or not.
    virtual bool PFVisible() const = 0;
    /// Whether a showing puts the overlay on the screen.
    virtual void SetShowPFEnabled(bool aEnabled) = 0;
    /// A new showing starts with the result `mrNone`.
    virtual void ShowProgress() = 0;
    /// Closes, however often it was shown.
    virtual void CloseProgress() = 0;
    /// Shows, runs an event loop until a result is set, and closes.
    virtual tModalResult ShowModal() = 0;
    virtual tModalResult ModalResult() const = 0;
    virtual void SetModalResult(tModalResult aResult) = 0;
    virtual void SetCancelClickEvent(tNotifyEvent aOnCancel) = 0;

    /// A null parent keeps the present one.
    virtual void SetParentAndTitle(QWidget* aParent, const QString& aTitle) = 0;
    virtual void SetText(const QString& aText) = 0;
    /// The line that was set last.
    virtual QString CurrentText() const = 0;
    virtual void ResetTexts() = 0;

    /// A spinning indicator in place of the bar.
    virtual bool Indeterminate() const = 0;
    virtual void SetIndeterminate(bool aIndeterminate) = 0;
    virtual int Max() const = 0;
    virtual void SetMax(int aMax) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int aPosition) = 0;
};

using tGetProgressGUIInstance = std::function<iProgressGUI*()>;

/// Filled by the overlay. The first resets its texts, the second leaves them.
extern tGetProgressGUIInstance gGetProgressGUI;
extern tGetProgressGUIInstance gGetProgressGUINoReset;

/// What the hooks answer or, while they are empty, an overlay that waits like the real one and shows nothing.
iProgressGUI& ProgressGUI();
iProgressGUI& ProgressGUINoReset();

} // namespace velkora
