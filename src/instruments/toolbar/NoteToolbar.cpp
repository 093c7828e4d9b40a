/*
 * Creates a button for each note tool, connects it to the model's action and places the visible
 * ones in a row. Changes in the model, resizing of the host and requests to float all lead to the
 * same layout routine, which works everything out again from the current state. Host, model and
 * buttons are held by guarded pointers, because each may disappear first. The callbacks given to
 * the model refer to this object, so the destructor has to replace them.
 */
#include "instruments/toolbar/NoteToolbar.h"

#include "dialogs/HelpTopics.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/platform/System.h"
#include "instruments/toolbar/VMNoteToolbar.h"

#include <QEvent>

namespace velkora {
namespace {

constexpr int cButtonWidth = 60;
constexpr int cButtonHeight = IsSmallScreen() ? 34 : 60;
constexpr int cMinButtonWidth = IsSmallScreen() ? 30 : 40;
/// Tools that would be narrower than this do not fit.
constexpr int cFittingWidth = 40;
constexpr int cMargin = IsSmallScreen() ? 2 : 10;
constexpr int cGroupGap = 2;

/// The gap before a button of the row.
int GapBefore(const std::vector<tCtrlSkinBtnNoteTool*>& aButtons, int aIndex)
{
    // The neighbour is the previous visible button, so hidden tools in between make no difference.
    // The first button has none, and the test of the index keeps -1 from being read.
    const auto lGroup = [&](int aPlace) { return GetGroup(aButtons[aPlace]->NoteToolElement()); };
    return aIndex > 0 && lGroup(aIndex) != lGroup(aIndex - 1) ? cGroupGap : 0;
}

} // namespace

tNoteToolbar::tNoteToolbar(QWidget& aButtonParent, const tSkinBtnHost* aSkinBtnHost, tVMNoteToolbar& aVMNoteToolbar)
    : fParent(&aButtonParent)
    , fModel(&aVMNoteToolbar)
{
    for (const tNoteToolElement lTool : cAllNoteTools) {
        auto* lButton = new tCtrlSkinBtnNoteTool(fParent, lTool);
        lButton->SetSkinBtnHost(aSkinBtnHost);
        lButton->SetAction(fModel->GetNoteToolAction(lTool));
        fToolButtons[lTool] = lButton;
    }
    fParent->installEventFilter(this);
    fModel->OnCanFitToolCount = [this](int aCount) { return CanFitToolCount(aCount); };
    fModel->OnButtonsChanged = [this] { ArrangeButtons(); };
    fModel->OnSetHelpHint = [this](tNoteToolElement aTool, int aTextID) {
        // The button is null once the host has destroyed it, while the model may still call.
        if (fToolButtons[aTool])
            tHelpTopics::Add(fToolButtons[aTool], aTextID);
    };
    // Nobody can have set `OnBandChanged` yet, so the height of this first layout goes unreported;
    // an owner reads it from `BandHeight`.
    ArrangeButtons();
}

tNoteToolbar::~tNoteToolbar()
{
    if (!fModel)
        return;
    // The model keeps a function it can call, and without a toolbar any number of tools fits. The
    // buttons are left to the host, their parent.
    fModel->OnCanFitToolCount = [](int) { return true; };
    fModel->OnButtonsChanged = nullptr;
    fModel->OnSetHelpHint = nullptr;
}

void tNoteToolbar::SetFloating(bool aValue)
{
    fFloatingToolbar = aValue;
    ArrangeButtons();
}

void tNoteToolbar::DoFitFloatingBar(int aPosition, int aRightMargin)
{
    // Stored even while the bar does not float, so that `SetFloating` can use the values later.
    fFloatingToolbarPosition = aPosition;
    fFloatingToolbarRightMargin = aRightMargin;
    if (fFloatingToolbar)
        ArrangeButtons();
}

bool tNoteToolbar::eventFilter(QObject* /*aWatched*/, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::Resize)
        ArrangeButtons();
    // False lets the host handle the event as well.
    return false;
}

int tNoteToolbar::SideMargin() const
{
    return std::max(cMargin, fSafeSideMargin);
}

bool tNoteToolbar::CanFitToolCount(int aCount) const
{
    // With margins of 10, a host 480 wide has 460 left: 11 tools need 440 and fit, 12 need 480 and
    // do not.
    return !fParent || fParent->width() - 2 * SideMargin() >= aCount * cFittingWidth;
}

std::vector<tCtrlSkinBtnNoteTool*> tNoteToolbar::VisibleButtons() const
{
    std::vector<tCtrlSkinBtnNoteTool*> lButtons;
    // The action is asked, not the widget, which counts as invisible as long as its host is
    // hidden.
    for (tCtrlSkinBtnNoteTool* lButton : fToolButtons)
        if (lButton && lButton->Action() && lButton->Action()->isVisible())
            lButtons.push_back(lButton);
    return lButtons;
}

int tNoteToolbar::ButtonWidth(const std::vector<tCtrlSkinBtnNoteTool*>& aButtons) const
{
    int lRoom = fParent->width() - 2 * SideMargin() - (fFloatingToolbar ? std::max(fFloatingToolbarRightMargin, 0) : 0);
    for (int lIndex = 0; lIndex < CountOf(aButtons); ++lIndex)
        lRoom -= GapBefore(aButtons, lIndex);
    // The list must not be empty, as its size is the divisor. Ten buttons with two group gaps in a
    // host 600 wide, with margins of 10, leave 576, so each is 57 wide.
    return Clamp(lRoom / CountOf(aButtons), cMinButtonWidth, cButtonWidth);
}

int tNoteToolbar::BandHeight() const
{
    return VisibleButtons().empty() ? 0 : cButtonHeight + cMargin;
}

void tNoteToolbar::ArrangeButtons()
{
    Guarded("tNoteToolbar.ArrangeButtons", [this] {
        // The new height is stored before the report. If the handler resizes the host, the nested
        // call finds it unchanged and does not report again.
        if (const int lBand = BandHeight(); std::exchange(fBandHeight, lBand) != lBand && OnBandChanged)
            OnBandChanged(lBand);
        const std::vector<tCtrlSkinBtnNoteTool*> lButtons = VisibleButtons();
        // A destroyed host took its buttons with it and also ends here, so the code below can use
        // `fParent` and divide by the count.
        if (lButtons.empty())
            return;
        const int lWidth = ButtonWidth(lButtons);
        const bool lFloats = fFloatingToolbar && fFloatingToolbarPosition > 0;
        // Without a position above 0 a floating bar lies at the bottom too: in a host 400 high,
        // with buttons of 60 and a margin of 10, at 330.
        const int lTop = lFloats ? fFloatingToolbarPosition : fParent->height() - cButtonHeight - cMargin;
        int lLeft = SideMargin();
        for (int lIndex = 0; lIndex < CountOf(lButtons); ++lIndex) {
            lLeft += GapBefore(lButtons, lIndex);
            lButtons[lIndex]->setGeometry(lLeft, lTop, lWidth, cButtonHeight);
            lButtons[lIndex]->SetButtonPosInGroup(PosInRow(lIndex, CountOf(lButtons)));
            lLeft += lWidth;
        }
    });
}

} // namespace velkora
