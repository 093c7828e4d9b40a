/*
 * Picks the progress overlay through two replaceable hooks and falls back to an invisible one. The
 * fallback keeps the state of a showing and can wait for a result, so calling code runs the same
 * way without widgets. Both access functions share that one fallback, so a result set through one
 * is seen through the other.
 */
#include "foundation/messages/Progress.h"

#include <QEventLoop>

namespace velkora {

tGetProgressGUIInstance gGetProgressGUI;
tGetProgressGUIInstance gGetProgressGUINoReset;

namespace {

class tSilentProgress : public iProgressGUI {
public:
    bool PFVisible() const override { return fIsShowing; }
    void SetShowPFEnabled(bool) override {}

    void ShowProgress() override
    {
        // Only the change from closed to showing clears the result; a repeated call keeps one that
        // has already arrived.
        if (!std::exchange(fIsShowing, true))
            fResult = mrNone;
    }

    void CloseProgress() override { fIsShowing = false; }

    tModalResult ShowModal() override
    {
        ShowProgress();
        // A result set earlier in the same showing is returned without waiting, since no later
        // call might come to end the loop.
        if (fResult == mrNone) {
            QEventLoop lLoop;
            // The loop lives on this stack frame, so its pointer must leave the list before the
            // frame ends. Nested calls end in reverse order, which makes `pop_back` remove the
            // right one.
            fWaitingLoops.push_back(&lLoop);
            lLoop.exec();
            fWaitingLoops.pop_back();
        }
        CloseProgress();
        return fResult;
    }

    tModalResult ModalResult() const override { return fResult; }

    void SetModalResult(tModalResult aResult) override
    {
        fResult = aResult;
        // `mrNone` only clears the result and lets the waiting go on; another value ends all
        // nested loops.
        if (fResult != mrNone)
            for (QEventLoop* lLoop : fWaitingLoops)
                lLoop->quit();
    }

    void SetCancelClickEvent(tNotifyEvent) override {}
    void SetParentAndTitle(QWidget*, const QString&) override {}
    void SetText(const QString&) override {}
    QString CurrentText() const override { return {}; }
    void ResetTexts() override {}
    bool Indeterminate() const override { return fIndeterminate; }
    void SetIndeterminate(bool aIndeterminate) override { fIndeterminate = aIndeterminate; }
    int Max() const override { return fMax; }
    void SetMax(int aMax) override { fMax = aMax; }
    int Position() const override { return fPosition; }
    void SetPosition(int aPosition) override { fPosition = aPosition; }

private:
    bool fIsShowing = false;
    bool fIndeterminate = false;
    int fMax = 0;
    int fPosition = 0;
    tModalResult fResult = mrNone;
    std::vector<QEventLoop*> fWaitingLoops;
};

iProgressGUI& OverlayOf(const tGetProgressGUIInstance& aHook)
{
    static tSilentProgress lSilent;
    // A hook that is set may still answer null, which also leads to the silent overlay.
    iProgressGUI* lOverlay = aHook ? aHook() : nullptr;
    return lOverlay ? *lOverlay : lSilent;
}

} // namespace

iProgressGUI& ProgressGUI()
{
    return OverlayOf(gGetProgressGUI);
}

iProgressGUI& ProgressGUINoReset()
{
    return OverlayOf(gGetProgressGUINoReset);
}

} // namespace velkora
