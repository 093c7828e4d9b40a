#pragma once

#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"

namespace velkora {

/// Couples a master list of pages with a detail list that is rebuilt for the chosen one. The lists are borrowed.
/// The master list's tag is that of the page last built.
class tMasterDetailListBoxSet : public QObject {
public:
    tMasterDetailListBoxSet(tListBox& aMaster, tListBox& aDetail);

    tListBox& Master() const { return fMasterList; }
    tListBox& Detail() const { return fDetailList; }

    /// Takes over the master's `OnChange` and the detail's `OnMouseLeave`, for lists that several sets share.
    void SetActive();

    void AddMasterHeaderItem(const QString& aText = {});
    /// The caller gives it its text, its detail and the tag of its page.
    tListBoxItem* AddMasterItem();
    /// Without a text these are spacers.
    tListBoxItemSubControls* AddDetailHeaderItem(const QString& aText = {});
    tListBoxItemSubControls* AddDetailFooterItem(const QString& aText = {});

    void ReBuildDetailList(int aTag);
    /// For the page last built, if there is one. The list keeps its scroll position.
    void ReBuildDetailList();

    /// Clears the detail list and fills it for a page.
    tIntegerNotifyEvent OnBuildDetailList;
    /// The pairs of steppers that the owner keeps apart.
    std::vector<tStepperInterchange> SteppersInterchange;

private:
    void MasterChanged();
    tListBoxItemSubControls* AddDetailText(const QString& aText, QMargins aMargins);

    tListBox& fMasterList;
    tListBox& fDetailList;
};

} // namespace velkora
