#pragma once

#include "foundation/core/Events.h"
#include "screens/main/Hosting.h"
#include "screens/preferences/VMPreferences.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velkora {

class tListBox;
class tListBoxItemSubControls;

/// The preferences, a full page of the main window: the pages at the left, each with its present value below its
/// name, and the rows of the chosen page at the right. Rows talk only to the model, which applies the edits when the
/// page is left.
class tPreferencesFrame final : public QWidget, public iHostedFrame {
public:
    /// Makes the frame on first use, takes fresh copies of the settings and puts its panel into the host.
    static tPreferencesFrame& CreateShow(QWidget& aParent, int aPage);
    static tPreferencesFrame* Instance();
    /// Frees the frame that `CreateShow` made.
    static void Release();

    tPreferencesFrame();
    ~tPreferencesFrame() override;

    tVMPreferences& Model() { return fVMPreferences; }
    tListBox& MasterList() const { return *fListBoxMasterList; }
    tListBox& DetailList() const { return *fListBoxDetail; }
    /// The pages in the order of the master list; headers are not among them.
    static std::vector<tPreferenceSettingID> Pages();
    void ShowPage(tPreferenceSettingID aPage);
    tPreferenceSettingID Page() const { return fPage; }

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;
    void Aftershow() override;
    void ApplyChangesOnExit() override;
    QString Title() const override;
    void SetPage(int aPage) override;

private:
    void FillMasterList();
    void UpdateMasterDetails();
    void BuildPage();
    tListBoxItemSubControls* AddHeader(const QString& aText, bool aFooter = false);
    void AddCheckBox(tPreferenceSettingID aSetting, const QString& aCaption = {});
    void AddRadioButtons(tPreferenceSettingID aSetting, const std::vector<tPreferenceOption>& aOptions);
    void AddStepper(tPreferenceSettingID aSetting, int aMin, int aMax, int aStep, const QString& aFormat = "%d");
    void AddComboBox(tPreferenceSettingID aSetting, const QString& aTitle);
    void AddButton(tPreferenceSettingID aSetting, const QString& aCaption, tRefProc aOnClick);
    void AddSoundRows(tPreferenceSettingID aInstrument, tPreferenceSettingID aAttack, tPreferenceSettingID aChannel);
    void Changed();
    static QString PageTitle(tPreferenceSettingID aPage);
    QString PageValue(tPreferenceSettingID aPage) const;

    tVMPreferences fVMPreferences;
    QPointer<QWidget> fRectangleMain;
    tListBox* fListBoxMasterList = nullptr;
    QWidget* fRectangleDetail = nullptr;
    QLabel* fLabelDetailTitle = nullptr;
    tListBox* fListBoxDetail = nullptr;
    tPreferenceSettingID fPage = tPreferenceSettingID::VocalRange;
    bool fIsUpdating = false;
};

} // namespace velkora
