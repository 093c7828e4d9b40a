/*
 * Lays a progress box over a host window, blocks other input and can wait for a result in nested
 * event loops. The layer rests inside the hidden frame; ShowProgress moves it onto the host and
 * CloseProgress takes it back, so the two are used as a pair, as ShowModal does. The button runs
 * the stored handler, and SetModalResult is what ends the waits. Input is blocked while a loop
 * waits or the layer lies on a form.
 */
#include "screens/progress/ProgressFrame.h"

#include "controls/base/InputShield.h"
#include "controls/meters/BusyIndicator.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

namespace velkora {
namespace {

QPointer<tProgressFrame> gProgressFrame;

QLabel* MakeLabel(QWidget* aParent, const QString& aName, QRect aGeometry)
{
    QLabel* lLabel = CreateLabel(aParent, {}, {16}, color::cText);
    lLabel->setObjectName(aName);
    lLabel->setGeometry(aGeometry);
    lLabel->setWordWrap(true);
    return lLabel;
}

} // namespace

tProgressFrame& tProgressFrame::Instance()
{
    // The pointer clears itself when the main window deletes the frame, so a later call makes a
    // new one.
    if (!gProgressFrame)
        gProgressFrame = new tProgressFrame(tMainForm::Instance());
    return *gProgressFrame;
}

bool tProgressFrame::IsWaiting()
{
    return gProgressFrame && !gProgressFrame->fWaitingLoops.empty();
}

void tProgressFrame::CancelWaits()
{
    if (IsWaiting())
        gProgressFrame->SetModalResult(mrCancel);
}

tProgressFrame::tProgressFrame(QWidget* aParent)
    : QWidget(aParent)
    , fRectangleMain(new QWidget(this))
    , fRectangleForm(new QWidget(fRectangleMain))
    , fLabelTitle(MakeLabel(fRectangleForm, "Label_Title", {12, 8, 411, 24}))
    , fAniIndicator(new tBusyIndicator(fRectangleForm))
    , fLabelInfProgress(MakeLabel(fRectangleForm, "Label_InfProgress", {76, 40, 353, 50}))
    , fLabelProgress(MakeLabel(fRectangleForm, "Label_Progress", {8, 32, 420, 36}))
    , fProgressBar(new QProgressBar(fRectangleForm))
    , fButtonCancel(new QPushButton(fRectangleForm))
    , fShield(new tInputShield(*fRectangleForm))
{
    setObjectName("ProgressFrame");
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, 0x7F000000);
    fRectangleMain->hide();
    fRectangleForm->setObjectName("Rectangle_Form");
    fRectangleForm->resize(433, 149);
    // A panel of the theme: the turning ring and the texts are white.
    SetBackgroundColor(*fRectangleForm, color::cPanelLight);
    fAniIndicator->setObjectName("AniIndicator1");
    fAniIndicator->setGeometry(8, 40, 50, 50);
    fAniIndicator->hide();
    fLabelProgress->hide();
    fProgressBar->setObjectName("ProgressBar1");
    fProgressBar->setGeometry(8, 72, 420, 17);
    fProgressBar->setTextVisible(false);
    fProgressBar->setRange(0, 100);
    fProgressBar->setValue(0);
    fProgressBar->hide();
    fButtonCancel->setObjectName("Button_Cancel");
    fButtonCancel->setGeometry(320, 106, 100, 32);
    SetStyleLookup(*fButtonCancel, tWidgetStyle::ButtonBlueStyle);
    fButtonCancel->setText(Text(text::Skip));
    // The handler is read at the moment of the click, so it can be replaced after construction.
    // The click itself sets no result: the wait goes on until SetModalResult is called.
    QObject::connect(fButtonCancel, &QPushButton::clicked, this, [this] { Fire(fOnCancel); });
    fRectangleMain->installEventFilter(this);
}

tProgressFrame::~tProgressFrame()
{
    BlockInput(false);
    for (QEventLoop* lLoop : fWaitingLoops)
        lLoop->quit();
    // While the layer lies on a window, that window is its Qt parent, and destroying the frame
    // would leave it there. The pointer is null if the window has already deleted it.
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain.data();
}

// Prefers the host from SetParentAndTitle, then the window of the frame's parent, then the main
// form. A destroyed host reads as null and falls through.
QWidget* tProgressFrame::RootForm() const
{
    if (fHost)
        return fHost;
    if (QWidget* lParent = parentWidget())
        return lParent->window();
    return tMainForm::Instance();
}

void tProgressFrame::ShowProgress()
{
    Check(static_cast<bool>(fOnCancel), "_WARNINTERNAL_tProgressFrame.ShowProgress: OnCancel not assigned");
    // A new showing starts without a result, but a repeated call keeps the one that is set. If a
    // reply sets mrCancel between ShowProgress and ShowModal, ShowModal finds it and returns
    // without waiting.
    if (!fPFVisible) {
        fModalResult = mrNone;
        fPFVisible = true;
    }
    QWidget* lForm = RootForm();
    if (fShowPFEnabled && lForm && !fRectangleMain->isVisible()) {
        fRectangleMain->setParent(lForm);
        // Changing the parent hides a widget, hence the explicit show. The size is set first, and
        // Qt delivers the pending resize before showing, so eventFilter has centred the box when
        // it appears.
        fRectangleMain->setGeometry(lForm->rect());
        fRectangleMain->show();
        fRectangleMain->raise();
        lForm->installEventFilter(this);
    }
    ++fShowCount;
    UpdateInputBlock();
}

void tProgressFrame::CloseProgress()
{
    --fShowCount;
    fPFVisible = false;
    if (fWaitingLoops.empty())
        BlockInput(false); // before the box hides, so that the focus goes back where it was
    if (fRectangleMain->isVisible() || fRectangleMain->parent() != this) {
        if (QWidget* lForm = fRectangleMain->parentWidget(); lForm && lForm != this)
            lForm->removeEventFilter(this);
        fRectangleMain->hide();
        fRectangleMain->setParent(this);
    }
}

tModalResult tProgressFrame::ShowModal()
{
    ShowProgress();
    if (fModalResult == mrNone) {
        // Sleeps in the event loop: timers, replies and the cancel button run, and one of them sets the result.
        QEventLoop lLoop;
        fWaitingLoops.push_back(&lLoop);
        UpdateInputBlock();
        lLoop.exec();
        // Nested waits return innermost first, so the last pointer is this loop's. It must go
        // before CloseProgress checks whether other loops still wait.
        fWaitingLoops.pop_back();
    }
    CloseProgress();
    return fModalResult;
}

void tProgressFrame::SetModalResult(tModalResult aResult)
{
    fModalResult = aResult;
    if (aResult != mrNone)
        for (QEventLoop* lLoop : fWaitingLoops)
            lLoop->quit();
}

bool tProgressFrame::IsOnForm() const
{
    // Asks isHidden, not isVisible, so that a layer on a window that is itself hidden still
    // counts.
    return fRectangleMain && fRectangleMain->parent() != this && !fRectangleMain->isHidden();
}

void tProgressFrame::UpdateInputBlock()
{
    BlockInput(!fWaitingLoops.empty() || IsOnForm());
}

void tProgressFrame::BlockInput(bool aBlock)
{
    // Asking for the state already in force does nothing. Otherwise a second block would record
    // the menus as disabled, and the release would leave them so.
    if (!fShield || aBlock == fShield->IsRaised())
        return;
    if (aBlock) {
        fShield->Raise();
        if (auto* lWindow = qobject_cast<QMainWindow*>(RootForm()))
            for (QAction* lMenu : lWindow->menuBar()->actions()) {
                // A hidden action reads as disabled whatever it was set to, and setting it disables it for good:
                // it cannot be chosen anyway, so it is left as it is.
                if (!lMenu->isVisible())
                    continue;
                fBlockedMenus.emplace_back(lMenu, lMenu->isEnabled());
                lMenu->setEnabled(false);
            }
        return;
    }
    fShield->Lower();
    // Works from the recorded actions, not from RootForm, since the host may have changed
    // meanwhile. Actions that were disabled before the block stay disabled.
    for (const auto& [lMenu, lEnabled] : std::exchange(fBlockedMenus, {}))
        if (lMenu && lEnabled)
            lMenu->setEnabled(true);
}

// Follows sizes in two steps: the form's resize stretches the layer, whose own resize then centres
// the box. On a layer of 1033 by 749, the box of 433 by 149 goes to 300, 300. Returning false lets
// the event reach its receiver.
bool tProgressFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type lType = aEvent->type();
    if (aWatched == fRectangleMain->parentWidget() && lType == QEvent::Resize && aWatched != this) {
        fRectangleMain->setGeometry(static_cast<QWidget*>(aWatched)->rect());
        return false;
    }
    if (aWatched == fRectangleMain && lType == QEvent::Resize) {
        fRectangleForm->move((fRectangleMain->width() - fRectangleForm->width()) / 2,
                             (fRectangleMain->height() - fRectangleForm->height()) / 2);
        return false;
    }
    return false;
}

void tProgressFrame::SetParentAndTitle(QWidget* aParent, const QString& aTitle)
{
    if (aParent)
        fHost = aParent;
    fLabelTitle->setText(aTitle);
}

void tProgressFrame::SetText(const QString& aText)
{
    // Both labels carry the text, so it is right whichever of them SetIndeterminate shows.
    fLabelProgress->setText(aText);
    fLabelInfProgress->setText(aText);
}

QString tProgressFrame::CurrentText() const
{
    return fLabelProgress->text();
}

void tProgressFrame::ResetTexts()
{
    fHost = tMainForm::Instance();
    fLabelTitle->setText(Text(text::CloudProgressTitle));
    SetText(Text(text::CloudPleaseWait));
}

bool tProgressFrame::Indeterminate() const
{
    return fIndeterminate;
}

void tProgressFrame::SetIndeterminate(bool aIndeterminate)
{
    fIndeterminate = aIndeterminate;
    fAniIndicator->setVisible(aIndeterminate);
    fAniIndicator->setEnabled(aIndeterminate);
    fLabelInfProgress->setVisible(aIndeterminate);
    fProgressBar->setVisible(!aIndeterminate);
    fLabelProgress->setVisible(!aIndeterminate);
}

int tProgressFrame::Max() const
{
    return fProgressBar->maximum();
}

void tProgressFrame::SetMax(int aMax)
{
    fProgressBar->setMaximum(aMax);
}

int tProgressFrame::Position() const
{
    return fProgressBar->value();
}

void tProgressFrame::SetPosition(int aPosition)
{
    // QProgressBar ignores a value outside its range: with the maximum at 100, a position of 120
    // changes nothing, so the larger maximum has to be set first.
    fProgressBar->setValue(aPosition);
}

} // namespace velkora
