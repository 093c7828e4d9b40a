/*
 * Shows one HTML message at a time over a window, sized to the measured height of its text, with a
 * dimming sheet behind it that is a sibling of the box and not its child. Setup comes before
 * ShowOn, because placing the box needs the final size and the anchor point that Setup stores.
 * Button presses and outside close requests meet in CloseBox, which undoes what ShowOn did to the
 * form, delivers the answer and queues the deletion. The global guarded pointer empties itself if
 * the box is destroyed along with its parent.
 */
#include "screens/messagebox/CustomMessageBoxFrame.h"

#include "controls/base/InputShield.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/Skins.h"
#include "controls/theme/Theme.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/core/Check.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Html.h"
#include "foundation/time/Deferred.h"
#include "screens/main/MainForm.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QUrl>

namespace velkora {
namespace {

QPointer<tCustomMessageBoxFrame> gCustomMessageBox;

constexpr int cFrameWidth = 426;
constexpr int cMargin = 12;
constexpr int cButtonHeight = 30;
constexpr int cButtonSpacing = 2;
constexpr int cMinTextHeight = 100;

} // namespace

tCustomMessageBoxFrame* tCustomMessageBoxFrame::Current()
{
    return gCustomMessageBox;
}

void tCustomMessageBoxFrame::ShowCustomMessageBoxHtml(const tHtmlMessage& aMessage)
{
    // An old box has to go before the new one records the menu: closing it restores the items,
    // whereas a box opened over it would record them as disabled. The old box's answer of -1 is
    // also delivered before the new box exists.
    if (aMessage.CloseIfShown)
        CloseIfShown();
    QWidget* lForm = tMainForm::Instance();
    if (!lForm)
        lForm = QApplication::activeWindow();
    if (!Check(lForm, "_WARNINTERNAL_tCustomMessageBoxFrame.ShowCustomMessageBoxHtml: no main form"))
        return;
    auto* lBox = new tCustomMessageBoxFrame(lForm);
    lBox->Setup(aMessage.HtmlText, aMessage.ButtonTitles, aMessage.OnClick, aMessage.Position, aMessage.OnGetImage);
    lBox->ShowOn(*lForm);
    gCustomMessageBox = lBox;
}

void tCustomMessageBoxFrame::CloseIfShown()
{
    // The local pointer stays usable although CloseBox empties the global one, since the box is
    // deleted later, from the queue.
    if (tCustomMessageBoxFrame* lBox = gCustomMessageBox)
        lBox->CloseBox(-1);
}

bool tCustomMessageBoxFrame::OpenMessageLink(const QString& aHref)
{
    const QString lHref = aHref.trimmed();
    if (lHref.compare("EmailFeedback", Qt::CaseInsensitive) == 0) {
        OSSendFeedbackMail();
        return true;
    }
    // Strict parsing rejects a malformed address where the tolerant mode would repair it. A
    // relative link has an empty scheme and is refused just like a file link.
    const QUrl lUrl(lHref, QUrl::StrictMode);
    const QString lScheme = lUrl.scheme().toLower();
    if (!lUrl.isValid() || (lScheme != "http" && lScheme != "https" && lScheme != "mailto"))
        return false;
    return OSOpenURL(lHref);
}

// Members are initialised in the order of the header, so fBackground exists when fPanel takes it
// as its parent.
tCustomMessageBoxFrame::tCustomMessageBoxFrame(QWidget* aParent)
    : QWidget(aParent)
    , fBackground(new QWidget(this))
    , fPanel(new tHtmlPanel(fBackground))
    , fShield(new tInputShield(*this))
{
    setObjectName("CustomMessageBoxFrame");
    hide();
    fBackground->setObjectName("Rectangle_Background");
    fBackground->setAttribute(Qt::WA_StyledBackground);
    fBackground->setStyleSheet(
        QString("#Rectangle_Background { background-color: %1; border: 1px solid %2; "
                "border-radius: 8px; }")
            .arg(QColor::fromRgba(color::cPanel).name(), QColor::fromRgba(color::cBorder).name()));
    fPanel->setObjectName("HtPanel_Message");
    fPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fPanel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    fPanel->OnUrlClick = [](const QString& aHref) { OpenMessageLink(aHref); };
    const std::array<const char*, 3> lNames{"SkinButton_Never", "SkinButton_Later", "SkinButton_Ok"};
    for (std::size_t lIndex = 0; lIndex < fButtons.size(); ++lIndex) {
        auto* lButton = new tCtrlSkinBtn(fBackground);
        lButton->setObjectName(lNames[lIndex]);
        lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ToolButton));
        lButton->resize(80, cButtonHeight);
        // The index is captured by value and becomes the answer, 0 to 2 from the left; -1 is left
        // for a box closed without a button.
        const int lResult = static_cast<int>(lIndex);
        lButton->OnClick = [this, lResult] { CloseBox(lResult); };
        fButtons[lIndex] = lButton;
    }
}

tCustomMessageBoxFrame::~tCustomMessageBoxFrame()
{
    if (fForm)
        fForm->removeEventFilter(this);
    // The sheet is a child of the form, so deleting the box would not remove it. If the form has
    // already deleted it, the guarded pointer is null and the delete does nothing.
    delete fRectanglePopUp;
}

void tCustomMessageBoxFrame::Setup(const QString& aHtml, const QStringList& aButtons, std::function<void(int)> aOnClick,
                                   const std::vector<float>& aPosition,
                                   std::function<QImage(const QString&)> aOnGetImage)
{
    const int lPanelWidth = cFrameWidth - 2 * cMargin;
    // The image source goes in before measuring, because the height must be computed from the same
    // HTML, width and pictures that the panel will show. A text 150 high gives a panel of 170 and
    // a frame of 12 + 170 + 12 + 30 + 12 = 236; a short text counts as 100, which makes 186.
    fPanel->OnGetImage = std::move(aOnGetImage);
    const QString lHtml = tHtml::GetWrapped(aHtml, 12, "#FFFFFF");
    const int lTextHeight =
        std::max(cMinTextHeight, tHtmlPanel::GetRenderTextHeight(lHtml, lPanelWidth, fPanel->OnGetImage));
    // The panel gets some air below its text, then the row of buttons.
    const int lPanelHeight = lTextHeight + 20;
    resize(cFrameWidth, cMargin + lPanelHeight + cMargin + cButtonHeight + cMargin);
    fBackground->setGeometry(rect());
    fPanel->setGeometry(cMargin, cMargin, lPanelWidth, lPanelHeight);
    fPanel->SetHtml(lHtml);

    // Captions after the third are dropped; with fewer than three, the remaining buttons are
    // hidden.
    const QStringList lCaptions = aButtons.mid(0, 3);
    const double lEqualShare = lCaptions.size() == 3 ? 0.6 : 1.0;
    const std::vector<int> lWidths =
        lCaptions.isEmpty() ? std::vector<int>()
                            : OSCustomMessageBoxButtonWidths(lCaptions, lPanelWidth, cButtonSpacing, lEqualShare);
    int lX = cMargin;
    const int lY = height() - cMargin - cButtonHeight;
    for (std::size_t lIndex = 0; lIndex < fButtons.size(); ++lIndex) {
        tCtrlSkinBtn* lButton = fButtons[lIndex];
        const bool lUsed = static_cast<qsizetype>(lIndex) < lCaptions.size();
        lButton->setVisible(lUsed);
        if (!lUsed)
            continue;
        int lWidth = lWidths[lIndex];
        // A lone button takes a third of its computed width and moves to the right. A width of 402
        // becomes 134, placed at 12 + 402 - 134 - 2 = 278.
        if (lCaptions.size() == 1) {
            lWidth /= 3;
            lX = cMargin + lPanelWidth - lWidth - cButtonSpacing;
        }
        lButton->SetText(lCaptions[static_cast<qsizetype>(lIndex)]);
        lButton->setGeometry(lX, lY, lWidth, cButtonHeight);
        lX += lWidth + cButtonSpacing;
    }
    fOnClickProc = std::move(aOnClick);
    fPosition = aPosition;
}

// The order of stacking matters: the sheet is raised first and the box after it, so that the box
// lies on top. Changing the parent hides a widget, hence the show after it.
void tCustomMessageBoxFrame::ShowOn(QWidget& aForm)
{
    fForm = &aForm;
    HideMenuItems(aForm);
    auto* lDim = new QWidget(&aForm);
    lDim->setObjectName("Rectangle_PopUp");
    SetBackgroundColor(*lDim, 0xE7202020);
    fRectanglePopUp = lDim;
    setParent(&aForm); // above the dimming, which stops the mouse from reaching the window
    PlaceOnForm();
    lDim->show();
    lDim->raise();
    show();
    raise();
    aForm.installEventFilter(this);
    // A box that dims the whole window takes its input too; one that hangs below a point leaves the window usable.
    if (fPosition.size() != 2)
        fShield->Raise();
}

void tCustomMessageBoxFrame::PlaceOnForm()
{
    if (!fForm || !fRectanglePopUp)
        return;
    // With the box 426 wide, an anchor at 500, 40 puts its left edge at 74 and its top at 40. The
    // sheet takes the same rectangle, so the rest of the window is not dimmed. Both have the form
    // as parent, so the position can be copied as it is.
    if (fPosition.size() == 2) {
        // Anchored: the box hangs below the point, with its right edge on it.
        fRectanglePopUp->setGeometry(qRound(fPosition[0]) - width(), qRound(fPosition[1]), width(), height());
        move(fRectanglePopUp->pos());
    } else {
        fRectanglePopUp->setGeometry(fForm->rect());
        move((fForm->width() - width()) / 2, (fForm->height() - height()) / 2);
    }
}

bool tCustomMessageBoxFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fForm && aEvent->type() == QEvent::Resize)
        PlaceOnForm();
    // The resize is only observed here, so the form still handles it itself.
    return QWidget::eventFilter(aWatched, aEvent);
}

// Records the enabled state of each menu by position before disabling it, so
// RestoreHiddenMenuItems can tell menus that were already disabled from those that this box
// disabled.
void tCustomMessageBoxFrame::HideMenuItems(QWidget& aForm)
{
    fMainMenu = aForm.findChild<QMenuBar*>();
    fMenuItemsEnabled.clear();
    if (!fMainMenu)
        return;
    for (QAction* lItem : fMainMenu->actions()) {
        fMenuItemsEnabled.push_back(lItem->isEnabled());
        lItem->setEnabled(false);
    }
}

void tCustomMessageBoxFrame::RestoreHiddenMenuItems()
{
    if (!fMainMenu)
        return;
    const QList<QAction*> lItems = fMainMenu->actions();
    // States are matched to menus by index, which means nothing once the number of menus has
    // changed.
    if (!Check(static_cast<std::size_t>(lItems.size()) == fMenuItemsEnabled.size(),
               "_WARNINTERNAL_tCustomMessageBoxFrame.RestoreHiddenMenuItems"))
        return;
    for (qsizetype lIndex = 0; lIndex < lItems.size(); ++lIndex)
        if (fMenuItemsEnabled[static_cast<std::size_t>(lIndex)])
            lItems[lIndex]->setEnabled(true);
}

// The form is restored before the answer is delivered, so a callback that opens another box finds
// the menus in their own state and the shield down. The sheet is hidden here and deleted by the
// destructor.
void tCustomMessageBoxFrame::CloseBox(int aResult)
{
    if (std::exchange(fClosed, true))
        return;
    // Off the record first, so that a close request from the answer itself finds no box.
    if (gCustomMessageBox == this)
        gCustomMessageBox = nullptr;
    if (fForm)
        fForm->removeEventFilter(this);
    fShield->Lower();
    hide();
    if (fRectanglePopUp)
        fRectanglePopUp->hide();
    RestoreHiddenMenuItems();
    if (fForm)
        fForm->activateWindow();
    Fire(fOnClickProc, aResult);
    // The button that was pressed may still be delivering its click.
    RunQueued(tOwner::Program(), [lSelf = QPointer(this)] { delete lSelf; });
}

} // namespace velkora
