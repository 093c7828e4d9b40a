/*
 * Rebuilds the detail list whenever another master row is selected, and makes the rows that both
 * lists share in style. `SetActive` hooks the set to the lists; from then on a selection runs
 * through `MasterChanged` to `OnBuildDetailList`, which does the filling. The page is remembered
 * in the master list's tag, so it can be rebuilt without a selection.
 */
#include "controls/lists/MasterDetail.h"

#include "controls/theme/Theme.h"

#include <QScrollBar>

namespace velkora {
namespace {

// Negative, so that `ReBuildDetailList` without an argument builds nothing for it.
constexpr int cNoPage = -1;
constexpr int cMasterItemHeight = 66;
constexpr int cMasterHeaderHeight = 35;
constexpr int cMasterSpacerHeight = 20;
constexpr int cDetailTextHeight = 44;
constexpr int cDetailSpacerHeight = 22;

} // namespace

tMasterDetailListBoxSet::tMasterDetailListBoxSet(tListBox& aMaster, tListBox& aDetail)
    : fMasterList(aMaster)
    , fDetailList(aDetail)
{
    fMasterList.SetSelectionColor(color::cSelection);
    SetActive();
}

void tMasterDetailListBoxSet::SetActive()
{
    // The list may outlive the set, and its handler then does nothing.
    fMasterList.OnChange = [lSet = QPointer(this)] {
        if (lSet)
            lSet->MasterChanged();
    };
    // Holds the list itself, so it does not depend on the set.
    fDetailList.OnMouseLeave = [&lDetail = fDetailList] { lDetail.SetItemIndex(-1); };
}

void tMasterDetailListBoxSet::MasterChanged()
{
    // Losing the selection leaves the detail list and the remembered page as they are.
    if (const tListBoxItem* lItem = fMasterList.Selected()) {
        // Stored before the build, so a handler that asks for a rebuild gets the new page.
        fMasterList.SetTag(lItem->Tag());
        fDetailList.verticalScrollBar()->setValue(0);
        ReBuildDetailList(lItem->Tag());
    }
}

void tMasterDetailListBoxSet::ReBuildDetailList(int aTag)
{
    Fire(OnBuildDetailList, aTag);
}

void tMasterDetailListBoxSet::ReBuildDetailList()
{
    if (fMasterList.Tag() >= 0)
        ReBuildDetailList(fMasterList.Tag());
}

void tMasterDetailListBoxSet::AddMasterHeaderItem(const QString& aText)
{
    auto* lItem = new tListBoxItem(fMasterList, aText);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTranspHeaderStyle);
    // Clicks and keys pass over headers and spacers.
    lItem->SetSelectable(false);
    lItem->SetTag(cNoPage);
    lItem->SetHeight(aText.isEmpty() ? cMasterSpacerHeight : cMasterHeaderHeight);
}

tListBoxItem* tMasterDetailListBoxSet::AddMasterItem()
{
    auto* lItem = new tListBoxItem(fMasterList);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTranspBottomDetailStyle);
    lItem->SetHeight(cMasterItemHeight);
    return lItem;
}

tListBoxItemSubControls* tMasterDetailListBoxSet::AddDetailText(const QString& aText, QMargins aMargins)
{
    auto* lItem = new tListBoxItemSubControls(fDetailList);
    lItem->SetSelectable(false);
    lItem->SetTag(cNoPage);
    lItem->SetHeight(aText.isEmpty() ? cDetailSpacerHeight : cDetailTextHeight);
    if (!aText.isEmpty()) {
        QLabel* lLabel = lItem->AddSubLabel(aText, true);
        lLabel->setWordWrap(true);
        // The pointer's events go to the row's widget beneath the label.
        lLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        lItem->AlignClient(lLabel, aMargins);
    }
    return lItem;
}

tListBoxItemSubControls* tMasterDetailListBoxSet::AddDetailFooterItem(const QString& aText)
{
    // Takes 6 off the bottom of the 44, so the text has 0 to 38 and sits nearer the row above. A
    // header does the reverse, with 6 to 44.
    return AddDetailText(aText, {15, 0, 15, 6});
}

tListBoxItemSubControls* tMasterDetailListBoxSet::AddDetailHeaderItem(const QString& aText)
{
    tListBoxItemSubControls* lItem = AddDetailText(aText, {15, 6, 6, 0});
    // A spacer gets no label.
    if (QLabel* lLabel = lItem->TextLabel())
        SetTextColor(*lLabel, color::cLink);
    return lItem;
}

} // namespace velkora
