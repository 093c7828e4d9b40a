/*
 * Shows one chord, scale or chord inversion on a staff panel inside a host widget and lets the
 * user edit, save or cancel it. ShowIt loads the definition into the view model, which reports the
 * name back through a callback, and SetEditState then decides which fields and buttons are
 * visible. Edits of tones go through the staff straight to the model, while an inversion goes
 * through the two combo boxes, BaseChordChanged and InversionChanged. Saving passes ValidateInput
 * first, which points the red arrow at the field that is wrong.
 */
#include "screens/library/ChordEditFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/theme/Theme.h"
#include "foundation/texts/Texts.h"
#include "instruments/base/InstMessages.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "instruments/staff/InstStaff.h"
#include "score/edit/VoiceEdit.h"
#include "screens/TextIds.h"
#include "screens/library/EditButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkora {

namespace {

constexpr int cPanelWidth = 560;
constexpr int cPanelHeight = 500;
constexpr int cStaffTop = 44;
constexpr int cStaffHeight = 220;
// The staff ends at 44 + 220 = 264, so the fields below it start after a gap of 26 pixels.
constexpr int cFieldsTop = 290;

} // namespace

// Builds every widget before LoadTexts and SetEditState run at the end, since both reach into
// nearly all of them. The staff comes before the model, which takes a pointer to it.
tToneLibChordEditFrame::tToneLibChordEditFrame(QWidget* aParent)
    : QWidget(aParent)
    , fRectangleMain(new QWidget(this))
{
    setObjectName("tToneLibChordEditFrame");
    // The frame itself stays hidden; PlacePanel moves the inner panel into a host and shows it
    // there.
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    StyleEditorPanel(*fRectangleMain, {cPanelWidth, cPanelHeight});

    fLabelStaffHeading = MakeEditorLabel(fRectangleMain, "Label_StaffHeading", {20, 12, cPanelWidth - 40, 26});
    fStaff = new tInstStaff(fRectangleMain);
    fStaff->setObjectName("Staff");
    fStaff->setGeometry(20, cStaffTop, cPanelWidth - 40, cStaffHeight);
    fVMToneLibraryEdit = std::make_unique<tVMToneLibraryEdit>(fStaff);

    fLabelNameHeading = MakeEditorLabel(fRectangleMain, "Label_NameHeading", {20, cFieldsTop, 200, 24});
    fEditName = new QLineEdit(fRectangleMain);
    fEditName->setObjectName("Edit_Name");
    SetStyleLookup(*fEditName, tWidgetStyle::ClearingEditStyle);
    fEditName->setGeometry(20, cFieldsTop + 26, 320, 32);
    fEditName->setMaxLength(60);
    // textEdited fires for typing but not for setText, so a name set by the model leaves the arrow
    // as it is.
    connect(fEditName, &QLineEdit::textEdited, this, [this] { fLabelRedArrow->hide(); });
    // Shares its place with the name field; SetEditState never shows both at once.
    fLabelName = MakeEditorLabel(fRectangleMain, "Label_Name", {20, cFieldsTop + 26, cPanelWidth - 100, 32}, 20);

    fComboBoxBaseChord = new tCtrlComboBox(fRectangleMain);
    fComboBoxBaseChord->setObjectName("ComboBox_BaseChord");
    fComboBoxBaseChord->setGeometry(20, cFieldsTop + 72, 260, 30);
    fComboBoxBaseChord->OnChanged = [this] { BaseChordChanged(); };
    fLabelInversionHeading = MakeEditorLabel(fRectangleMain, "Label_InversionHeading", {300, cFieldsTop + 48, 200, 24});
    fComboBoxInversion = new tCtrlComboBox(fRectangleMain);
    fComboBoxInversion->setObjectName("ComboBox_Inversion");
    fComboBoxInversion->setGeometry(300, cFieldsTop + 72, 220, 30);
    fComboBoxInversion->OnChanged = [this] { InversionChanged(); };

    // The x of 350 puts the arrow just right of the name field, which ends at 20 + 320 = 340. The
    // y of 0 is a placeholder that ShowArrowAt replaces each time.
    fLabelRedArrow = MakeEditorLabel(fRectangleMain, "Label_RedArrow", {350, 0, 60, 32}, 20);
    fLabelRedArrow->setStyleSheet("color: #E5484D;");
    fLabelRedArrow->setText(QString::fromUtf8("\u2B05 ?"));
    fLabelRedArrow->hide();

    const tEditButtons lButtons = MakeEditButtons(*fRectangleMain, {cPanelWidth, cPanelHeight});
    fButtonEdit = lButtons.Edit;
    fButtonSave = lButtons.Save;
    fButtonCancel = lButtons.Cancel;
    fSkinButtonPlay = lButtons.Play;
    connect(fButtonEdit, &QPushButton::clicked, this, [this] { ClickEdit(); });
    connect(fButtonSave, &QPushButton::clicked, this, [this] { ClickSave(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { ClickCancel(); });
    fSkinButtonPlay->OnClick = [this] { fVMToneLibraryEdit->Play(); };

    // The model calls this when it has taken over a definition. The field and the label both get
    // the name, so either can be shown next; without a definition both become empty.
    fVMToneLibraryEdit->OnUpdateFromToneDefinition = [this] {
        const tChordDefinitionPtr& lDefinition = fVMToneLibraryEdit->CurrentToneDefinition();
        const QString lName = lDefinition ? lDefinition->NamePlainText() : QString();
        fEditName->setText(lName);
        fLabelName->setText(lName);
    };
    // A change of the voice on the staff withdraws the complaint of the last failed validation, as
    // typing does for the name.
    fVMToneLibraryEdit->ChordEditManager().SetCallback([this](tManagerEvent aEvent, const tInstMsgData&, int) {
        if (aEvent == tManagerEvent::meVoiceChanged && fLabelRedArrow->isVisible())
            fLabelRedArrow->hide();
    });
    LoadTexts();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tToneLibChordEditFrame.Create: DoLoadLanguage");
    // Runs last in the constructor. No base chords are loaded yet and OnEditStateChanged is still
    // unset, so this just puts the widgets into their read-only arrangement.
    SetEditState(tToneEditState::tesReadOnly);
}

tToneLibChordEditFrame::~tToneLibChordEditFrame() = default;

void tToneLibChordEditFrame::LoadTexts()
{
    fLabelNameHeading->setText(Text(text::DefinitionName));
    fLabelInversionHeading->setText(Text(text::Inversion));
    fButtonEdit->setText(Text(text::Edit));
    fButtonSave->setText(Text(text::Save));
    fButtonCancel->setText(Text(text::Cancel));
}

void tToneLibChordEditFrame::PlacePanel(QWidget& aHost)
{
    // Qt hides a widget that gets a new parent, so show() has to follow. From here on the host is
    // the Qt parent and deletes the panel along with its other children.
    fRectangleMain->setParent(&aHost);
    // Centres the panel and pins it to the top left edge when the host is smaller: a host 800 wide
    // gives (800 - 560) / 2 = 120, one 500 wide gives -30 and so 0.
    fRectangleMain->move(std::max(0, (aHost.width() - fRectangleMain->width()) / 2),
                         std::max(0, (aHost.height() - fRectangleMain->height()) / 2));
    fRectangleMain->show();
}

// Loads a definition of a list and shows its plain view with the name label. The edit state and
// the buttons are not touched here but in SetEditState. aList must not be null.
void tToneLibChordEditFrame::ShowIt(QWidget& aHost, const tToneDefinitionListPtr& aList, int aID)
{
    fToneDefinitionList = aList;
    fVMToneLibraryEdit->PrepareToShow(aList->GetDefinedByIDDynamic(aID), aList->ToneDefinitionType(), aList);
    fLabelRedArrow->hide();
    fLabelNameHeading->hide();
    fEditName->hide();
    fComboBoxBaseChord->hide();
    fLabelInversionHeading->hide();
    fComboBoxInversion->hide();
    fLabelName->show();
    fLabelStaffHeading->setText(fVMToneLibraryEdit->GetStaffDescriptionStr());
    if (aList->ToneDefinitionType() == tToneDefinitionType::tdtChordInversion) {
        QStringList lNames;
        fVMToneLibraryEdit->GetBaseChordList(lNames, fBaseChordIDs);
        const bool lWasAllowed = fComboBoxBaseChord->AllowFireOnChanged();
        // Filling the box must not report changes, or BaseChordChanged could run on a half-filled
        // list. The former setting returns before the final selection, so that one can be
        // reported.
        fComboBoxBaseChord->SetAllowFireOnChanged(false);
        fComboBoxBaseChord->Clear();
        // Names and IDs run in parallel: item n of the box stands for fBaseChordIDs[n], which
        // BaseChordChanged and InversionChanged rely on.
        for (int lIndex = 0; lIndex < lNames.size(); ++lIndex)
            fComboBoxBaseChord->AddItem(lNames[lIndex], fBaseChordIDs.at(static_cast<std::size_t>(lIndex)));
        fComboBoxBaseChord->SetAllowFireOnChanged(lWasAllowed);
        const tChordDefinitionPtr& lDefinition = fVMToneLibraryEdit->CurrentToneDefinition();
        int lSelect = 0;
        if (lDefinition && lDefinition->TonesCount() >= 3 && lDefinition->BaseChordID() >= 0) {
            // The inversion box is not yet filled for this base chord, so the stored inversion
            // waits here until BaseChordChanged uses it.
            fPendingInversion = lDefinition->BaseChordInversion();
            const auto lFound = std::ranges::find(fBaseChordIDs, lDefinition->BaseChordID());
            // Turns the ID into a box index, with 0 for an ID that is not listed: for IDs {4, 7,
            // 9} and base chord 7 the index is 1.
            lSelect = lFound == fBaseChordIDs.end() ? 0 : static_cast<int>(lFound - fBaseChordIDs.begin());
        }
        if (!fBaseChordIDs.empty())
            fComboBoxBaseChord->SetItemIndex(lSelect);
    }
    PlacePanel(aHost);
}

// Shows a single definition that belongs to no list; the model is told so by a null list.
void tToneLibChordEditFrame::ShowIt(QWidget& aHost, const tChordDefinitionPtr& aDefinition, tToneDefinitionType aType)
{
    fToneDefinitionList.reset();
    fVMToneLibraryEdit->PrepareToShow(aDefinition, aType, nullptr);
    fLabelStaffHeading->setText(fVMToneLibraryEdit->GetStaffDescriptionStr());
    PlacePanel(aHost);
}

void tToneLibChordEditFrame::SetEditState(tToneEditState aState)
{
    fEditState = aState;
    const bool lEditing = aState == tToneEditState::tesEditBegin;
    const bool lInversion = fVMToneLibraryEdit->CurrentToneDefinitionType() == tToneDefinitionType::tdtChordInversion;
    fButtonEdit->setVisible(aState == tToneEditState::tesEditAllowed || aState == tToneEditState::tesEditSaved
                            || aState == tToneEditState::tesEditCancelled);
    // Must come before BaseChordChanged below, which asks the model IsReadOnly to decide whether
    // the inversion box shows.
    fVMToneLibraryEdit->SetIsReadOnly(!lEditing);
    fLabelNameHeading->setVisible(lEditing);
    fButtonSave->setVisible(lEditing);
    fButtonCancel->setVisible(lEditing);
    fLabelName->setVisible(!lEditing);
    fEditName->setVisible(lEditing && !lInversion);
    fComboBoxBaseChord->setVisible(lEditing && lInversion);
    if (!lEditing)
        fLabelRedArrow->hide();
    if (lInversion)
        BaseChordChanged();
    // Listeners are told last, when the widgets and the model already match the new state.
    if (OnEditStateChanged)
        OnEditStateChanged(aState);
}

// Hands the chosen base chord and inversion to the model, then refills the inversion box for that
// chord. Does nothing for other definition types, an empty list or no selection.
void tToneLibChordEditFrame::BaseChordChanged()
{
    const int lIndex = fComboBoxBaseChord->ItemIndex();
    if (lIndex < 0 || lIndex >= static_cast<int>(fBaseChordIDs.size())
        || fVMToneLibraryEdit->CurrentToneDefinitionType() != tToneDefinitionType::tdtChordInversion)
        return;
    const int lBaseChordID = fBaseChordIDs.at(static_cast<std::size_t>(lIndex));
    int lInversion = std::max(fComboBoxInversion->ItemIndex(), 0);
    // A pending inversion from ShowIt takes precedence over the box once, and -1 marks it as used.
    // Later changes of the base chord keep the index that stands in the box.
    if (fPendingInversion >= 0) {
        lInversion = fPendingInversion;
        fPendingInversion = -1;
    }
    const bool lHasInversions = fVMToneLibraryEdit->BaseChordSelected(lBaseChordID, lInversion);
    const bool lShowInversions = lHasInversions && !fVMToneLibraryEdit->IsReadOnly();
    fComboBoxInversion->setVisible(lShowInversions);
    fLabelInversionHeading->setVisible(lShowInversions);
    if (!lHasInversions)
        return;
    const QStringList lNames = fVMToneLibraryEdit->GetInversionList(lBaseChordID);
    // Clear and AddItem would otherwise be able to call InversionChanged with an index from a list
    // in the middle of its rebuild.
    fComboBoxInversion->SetAllowFireOnChanged(false);
    fComboBoxInversion->Clear();
    for (int lItem = 0; lItem < lNames.size(); ++lItem)
        fComboBoxInversion->AddItem(lNames[lItem], lItem);
    if (lInversion < lNames.size())
        fComboBoxInversion->SetItemIndex(lInversion);
    fComboBoxInversion->SetAllowFireOnChanged(true);
}

// An inversion means something only together with its base chord, so both boxes are read and both
// need a selection.
void tToneLibChordEditFrame::InversionChanged()
{
    const int lIndex = fComboBoxBaseChord->ItemIndex();
    int lInversion = fComboBoxInversion->ItemIndex();
    if (lIndex < 0 || lIndex >= static_cast<int>(fBaseChordIDs.size()) || lInversion < 0)
        return;
    fVMToneLibraryEdit->BaseChordSelected(fBaseChordIDs.at(static_cast<std::size_t>(lIndex)), lInversion);
}

void tToneLibChordEditFrame::ShowArrowAt(int aY)
{
    fLabelRedArrow->move(fLabelRedArrow->x(), aY);
    fLabelRedArrow->show();
    fLabelRedArrow->raise();
}

// Checks the name first and the tones second, and stops at the first failure because there is a
// single arrow. An inversion has no name field to fill in, so its name is not checked; a name of
// blanks counts as empty.
bool tToneLibChordEditFrame::ValidateInput()
{
    const bool lInversion = fVMToneLibraryEdit->CurrentToneDefinitionType() == tToneDefinitionType::tdtChordInversion;
    if (!lInversion && fEditName->text().trimmed().isEmpty()) {
        ShowArrowAt(fEditName->y() - 20);
        return false;
    }
    if (!fVMToneLibraryEdit->IsVoiceContentValid()) {
        ShowArrowAt(fStaff->y() + 50);
        return false;
    }
    return true;
}

void tToneLibChordEditFrame::ClickEdit()
{
    SetEditState(tToneEditState::tesEditBegin);
}

// Invalid input keeps the panel in editing with the arrow shown. Past that point editing ends in
// any case, and the state tells listeners whether the model stored the definition.
void tToneLibChordEditFrame::ClickSave()
{
    if (!ValidateInput())
        return;
    const bool lStored = fVMToneLibraryEdit->Save(fEditName->text().trimmed());
    SetEditState(lStored ? tToneEditState::tesEditSaved : tToneEditState::tesEditCancelled);
}

void tToneLibChordEditFrame::ClickCancel()
{
    fLabelRedArrow->hide();
    // The voice returns to the tones of the definition before the panel turns read-only.
    fVMToneLibraryEdit->UpdateVoiceFromToneDef();
    SetEditState(tToneEditState::tesEditCancelled);
}

bool tToneLibChordEditFrame::CloseRequest()
{
    // With a valid voice, ValidateInput can fail on the name alone, and then the window stays
    // open. A voice without valid content skips this branch, and the edit ends as cancelled.
    if (fVMToneLibraryEdit->IsVoiceContentValid()
        && fVMToneLibraryEdit->CurrentToneDefinitionType() != tToneDefinitionType::tdtChordInversion) {
        if (!ValidateInput())
            return false;
        ClickSave();
        return true;
    }
    SetEditState(tToneEditState::tesEditCancelled);
    return true;
}

} // namespace velkora
