#pragma once

#include "foundation/messages/Progress.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkora {

class tBusyIndicator;
class tInputShield;

/// The one progress display of the program: a dimmed layer over the main window with a white box that holds a title,
/// a text, a bar or a turning ring, and a cancel button. While it shows, and while `ShowModal` waits even with nothing
/// drawn, the program takes no mouse, menu or key input but the box's own (and that of a question opened meanwhile);
/// the wait sleeps in the event loop until a handler sets a result.
class tProgressFrame : public QWidget, public iProgressGUI {
public:
    /// The frame of the program, made on first use over the main window.
    static tProgressFrame& Instance();
    /// Whether a `ShowModal` is waiting.
    static bool IsWaiting();
    /// Ends every wait with `mrCancel`, so that the window can close.
    static void CancelWaits();

    explicit tProgressFrame(QWidget* aParent = nullptr);
    ~tProgressFrame() override;

    bool PFVisible() const override { return fPFVisible; }
    void SetShowPFEnabled(bool aEnabled) override { fShowPFEnabled = aEnabled; }
    void ShowProgress() override;
    void CloseProgress() override;
    tModalResult ShowModal() override;
    tModalResult ModalResult() const override { return fModalResult; }
    void SetModalResult(tModalResult aResult) override;
    void SetCancelClickEvent(tNotifyEvent aOnCancel) override { fOnCancel = std::move(aOnCancel); }
    void SetParentAndTitle(QWidget* aParent, const QString& aTitle) override;
    void SetText(const QString& aText) override;
    QString CurrentText() const override;
    void ResetTexts() override;
    bool Indeterminate() const override;
    void SetIndeterminate(bool aIndeterminate) override;
    int Max() const override;
    void SetMax(int aMax) override;
    int Position() const override;
    void SetPosition(int aPosition) override;

    /// The dimmed layer, which lies on the window while the overlay shows.
    QWidget& MainRectangle() const { return *fRectangleMain; }
    QPushButton& CancelButton() const { return *fButtonCancel; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QWidget* RootForm() const;
    bool IsOnForm() const;
    void UpdateInputBlock();
    void BlockInput(bool aBlock);

    QPointer<QWidget> fRectangleMain;
    QWidget* fRectangleForm;
    QLabel* fLabelTitle;
    tBusyIndicator* fAniIndicator;
    QLabel* fLabelInfProgress;
    QLabel* fLabelProgress;
    QProgressBar* fProgressBar;
    QPushButton* fButtonCancel;
    QPointer<tInputShield> fShield;
    tNotifyEvent fOnCancel;
    QPointer<QWidget> fHost;
    std::vector<QEventLoop*> fWaitingLoops;
    std::vector<std::pair<QPointer<QAction>, bool>> fBlockedMenus;
    tModalResult fModalResult = mrNone;
    int fShowCount = 0;
    bool fShowPFEnabled = true;
    bool fPFVisible = false;
    bool fIndeterminate = false;
};

} // namespace velkora
