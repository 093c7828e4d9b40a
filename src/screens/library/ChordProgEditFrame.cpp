/*
 * Edits a chord progression as up to eight rows of a step and a quality, with a heading that the
 * definition computes from them. Data runs in two directions: UpdateFromToneDefinition fills the
 * rows from the model's definition, and EditChanged writes the rows back into the edited one.
 * fIsUpdating separates the two, so that filling the controls is not taken for a user's edit.
 * SetEditState switches the controls between viewing and editing and tells listeners.
 */
#include "screens/library/ChordProgEditFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/theme/Theme.h"
#include "foundation/texts/Texts.h"
#include "music/keys/TonesNaming.h"
#include "music/tones/Diatonic.h"
#include "screens/TextIds.h"
#include "screens/library/EditButtons.h"
#include "setup/tones/ToneLibrary.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace velkora {

namespace {

// The index is the number of semitones above C and also the item index in the step box: "bIII" is
// 3, "V" is 7. EditChanged and UpdateFromToneDefinition calculate with it, so the order must stay.
constexpr std::array cStepNames{"I", "bII", "II", "bIII", "III", "IV", "bV", "V", "bVI", "VI", "bVII", "VII"};
constexpr int cRowTop = 110;
// Row n stands at 110 + 36 * n, so the eighth one starts at 110 + 7 * 36 = 362 and ends at 390,
// inside the panel's 460.
constexpr int cRowDistance = 36;
constexpr int cPanelWidth = 460;
constexpr int cPanelHeight = 460;

} // namespace

// Const although it changes widgets: the struct holds just pointers, and Row() gives out const
// references.
void tChordProgStepEdit::SetVisible(bool aValue) const
{
    Label_ChordNumber->setVisible(aValue);
    Combobox_Step->setVisible(aValue);
    Combobox_Quality->setVisible(aValue);
}

void tChordProgStepEdit::SetEnabled(bool aValue) const
{
    Combobox_Step->setEnabled(aValue);
    Combobox_Quality->setEnabled(aValue);
}

void tChordProgStepEdit::SetPositionY(int aY) const
{
    Label_ChordNumber->move(Label_ChordNumber->x(), aY);
    Combobox_Step->move(Combobox_Step->x(), aY);
    Combobox_Quality->move(Combobox_Quality->x(), aY);
}

// Creates all eight rows once; a change of the count merely shows, hides and places them.
// LoadTexts fills the boxes before SetEditState uses the rows.
tToneLibChordProgEditFrame::tToneLibChordProgEditFrame(QWidget* aParent)
    : QWidget(aParent)
    , fRectangleMain(new QWidget(this))
{
    setObjectName("tToneLibChordProgEditFrame");
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    StyleEditorPanel(*fRectangleMain, {cPanelWidth, cPanelHeight});

    fLabelNameHeading = MakeEditorLabel(fRectangleMain, "Label_NameHeading", {20, 16, cPanelWidth - 40, 30}, 20);
    fLabelNumberOfChords = MakeEditorLabel(fRectangleMain, "Label_NumberOfChords", {20, 62, 200, 28});
    fSpinBoxChordCount = new tCtrlStepper(fRectangleMain);
    fSpinBoxChordCount->setObjectName("SpinBox_ChordCount");
    fSpinBoxChordCount->SetValueMin(1);
    fSpinBoxChordCount->SetValueMax(cMaxChords);
    // Set before OnValueChanged is assigned, because the callback needs rows that do not exist
    // yet.
    fSpinBoxChordCount->SetValue(2);
    fSpinBoxChordCount->move(230, 64);
    // Rows are laid out before the edit is written, and both are skipped while
    // UpdateFromToneDefinition sets the value itself.
    fSpinBoxChordCount->OnValueChanged = [this] {
        if (fIsUpdating)
            return;
        LayoutRows(fSpinBoxChordCount->Value());
        EditChanged();
    };

    for (int lRow = 0; lRow < cMaxChords; ++lRow) {
        tChordProgStepEdit& lEdit = fStepEditComponentList.at(static_cast<std::size_t>(lRow));
        const QByteArray lSuffix = QByteArray::number(lRow + 1);
        // Every row starts at the height of the first; LayoutRows spreads them out later.
        lEdit.Label_ChordNumber =
            MakeEditorLabel(fRectangleMain, "Label_" + lSuffix + "ChordNumber", {20, cRowTop, 40, 28});
        lEdit.Combobox_Step = new tCtrlComboBox(fRectangleMain);
        lEdit.Combobox_Step->setObjectName("ComboBox_" + lSuffix + "Step");
        lEdit.Combobox_Step->setGeometry(64, cRowTop, 110, 28);
        lEdit.Combobox_Quality = new tCtrlComboBox(fRectangleMain);
        lEdit.Combobox_Quality->setObjectName("ComboBox_" + lSuffix + "Quality");
        lEdit.Combobox_Quality->setGeometry(184, cRowTop, 200, 28);
        for (tCtrlComboBox* lBox : {lEdit.Combobox_Step, lEdit.Combobox_Quality})
            lBox->OnChanged = [this] { EditChanged(); };
    }

    const tEditButtons lButtons = MakeEditButtons(*fRectangleMain, {cPanelWidth, cPanelHeight});
    fButtonEdit = lButtons.Edit;
    fButtonSave = lButtons.Save;
    fButtonCancel = lButtons.Cancel;
    fSkinButtonPlay = lButtons.Play;
    connect(fButtonEdit, &QPushButton::clicked, this, [this] { ClickEdit(); });
    connect(fButtonSave, &QPushButton::clicked, this, [this] { ClickSave(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { ClickCancel(); });
    fSkinButtonPlay->OnClick = [this] { fVMToneLibraryEdit.Play(); };

    fVMToneLibraryEdit.OnUpdateFromToneDefinition = [this] { UpdateFromToneDefinition(); };
    LoadTexts();
    SetEditState(tToneEditState::tesReadOnly);
}

tToneLibChordProgEditFrame::~tToneLibChordProgEditFrame() = default;

// Rebuilds the texts and all box items while keeping each row's selection. The flag keeps
// EditChanged from writing rows whose boxes are being emptied. It is a plain bool and not a
// counter, so such updates must not nest.
void tToneLibChordProgEditFrame::LoadTexts()
{
    fIsUpdating = true;
    fButtonEdit->setText(Text(text::Edit));
    fButtonSave->setText(Text(text::Save));
    fButtonCancel->setText(Text(text::Cancel));
    fLabelNumberOfChords->setText(Text(text::NumberOfChords) + gProgStr.GetColon());
    QStringList lQualities;
    // Starts at 1, so item n stands for quality n + 1 and the value 0 cannot be chosen. The
    // conversions in EditChanged and UpdateFromToneDefinition depend on this shift.
    for (int lQuality = 1; lQuality < cChordQualityCount; ++lQuality)
        lQualities.push_back(tTonesNaming::GetChordQualityNameShort(static_cast<tChordQuality>(lQuality), false));
    if (gToneLibrary) {
        // The two commonest qualities read as the library's own major and minor chords.
        const tToneDefinitionList& lChords = *gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord);
        // Replaces the text of items 0 and 1 alone; their indices, and so the qualities they stand
        // for, stay the same. A library with fewer predefined chords leaves the short names.
        for (int lIndex = 0; lIndex < 2 && lIndex < lChords.PredefinedCount(); ++lIndex)
            lQualities[lIndex] = lChords.GetDefinedByIDStatic(lIndex).NamePlainText();
    }
    for (int lRow = 0; lRow < cMaxChords; ++lRow) {
        const tChordProgStepEdit& lEdit = Row(lRow);
        lEdit.Label_ChordNumber->setText(QString::number(lRow + 1) + gProgStr.GetColon());
        // Read before Clear drops the selection. A box with no selection yet gives -1, which
        // becomes the first item.
        const int lStep = std::max(lEdit.Combobox_Step->ItemIndex(), 0);
        const int lQuality = std::max(lEdit.Combobox_Quality->ItemIndex(), 0);
        lEdit.Combobox_Step->Clear();
        for (int lIndex = 0; lIndex < static_cast<int>(cStepNames.size()); ++lIndex)
            lEdit.Combobox_Step->AddItem(cStepNames.at(static_cast<std::size_t>(lIndex)), lIndex);
        lEdit.Combobox_Quality->Clear();
        for (int lIndex = 0; lIndex < lQualities.size(); ++lIndex)
            lEdit.Combobox_Quality->AddItem(lQualities[lIndex], lIndex);
        lEdit.Combobox_Step->SetItemIndex(lStep);
        lEdit.Combobox_Quality->SetItemIndex(lQuality);
    }
    fIsUpdating = false;
}

// Places the rows below the first, which is the fixed anchor and stays visible since the count is
// at least 1. Hidden rows are placed too: a count of 3 shows rows 1 and 2 at 146 and 182 and hides
// the rest further down.
void tToneLibChordProgEditFrame::LayoutRows(int aCount)
{
    int lY = Row(0).Combobox_Step->y();
    for (int lRow = 1; lRow < cMaxChords; ++lRow) {
        lY += cRowDistance;
        Row(lRow).SetPositionY(lY);
        Row(lRow).SetVisible(lRow < aCount);
    }
}

// Called by the model to bring the controls in line with its definition. Without a definition one
// row with the first step and quality remains, under an empty heading.
void tToneLibChordProgEditFrame::UpdateFromToneDefinition()
{
    fIsUpdating = true;
    const tChordDefinitionPtr& lDefinition = fVMToneLibraryEdit.CurrentToneDefinition();
    const int lCount = lDefinition ? std::clamp(lDefinition->TonesCount(), 1, cMaxChords) : 1;
    fLabelNameHeading->setText(lDefinition ? lDefinition->NamePlainText() : QString());
    for (int lRow = 0; lRow < cMaxChords; ++lRow) {
        const bool lUsed = lDefinition && lRow < lDefinition->TonesCount();
        const tBasicNote lChord = lUsed ? lDefinition->Tones().at(static_cast<std::size_t>(lRow)) : tBasicNote{};
        // Reduces the tone to its step in the octave: 63 gives 75 % 12 = 3, "bIII". Adding 12
        // first keeps tones down to -12 from a negative remainder, so -2 gives 10.
        Row(lRow).Combobox_Step->SetItemIndex(lUsed ? (lChord.Tone + 12) % 12 : 0);
        // Undoes the shift of the items, quality n being item n - 1. The clamp keeps quality 0 at
        // item 0 and the highest at the last item, cChordQualityCount - 2.
        Row(lRow).Combobox_Quality->SetItemIndex(
            lUsed ? std::clamp(static_cast<int>(lChord.ChordQuality) - 1, 0, cChordQualityCount - 2) : 0);
    }
    // The stepper's callback returns early while fIsUpdating is set, so the rows have to be laid
    // out explicitly afterwards.
    fSpinBoxChordCount->SetValue(lCount);
    LayoutRows(lCount);
    fIsUpdating = false;
}

// Rewrites the whole tone list of the edited definition from the visible rows. Without an edited
// definition, or while the controls are being filled, it does nothing.
void tToneLibChordProgEditFrame::EditChanged()
{
    tChordDefinitionDynamic* lEdited = fVMToneLibraryEdit.EditedToneDefinition();
    if (fIsUpdating || !lEdited)
        return;
    const int lCount = fSpinBoxChordCount->Value();
    std::vector<tBasicNote>& lTones = lEdited->Tones();
    // Starts from fresh entries, so nothing of the former chords survives. Rows beyond the count
    // are left out but keep their selections, which return when the count goes up again.
    lTones.assign(static_cast<std::size_t>(lCount), {});
    for (int lRow = 0; lRow < lCount; ++lRow) {
        // Item 3 becomes cMiddleC + 3, a tone outside the diatonic ones, and gets Accidental 1
        // below; item 4 becomes cMiddleC + 4 and gets 0. The highest is cMiddleC + 11, which must
        // fit the 8-bit Tone.
        const int lTone = cMiddleC + std::max(Row(lRow).Combobox_Step->ItemIndex(), 0);
        tBasicNote& lChord = lTones.at(static_cast<std::size_t>(lRow));
        lChord.Tone = static_cast<std::int8_t>(lTone);
        lChord.Accidental = tDiatonic::IsDiatonicMidiTone(lTone) ? 0 : 1;
        lChord.Alteration = 0;
        lChord.ChordQuality = static_cast<tChordQuality>(std::max(Row(lRow).Combobox_Quality->ItemIndex(), 0) + 1);
    }
    // The name is derived from the chords, so it can be computed only after the loop has filled
    // them.
    lEdited->AutoCalcName();
    fLabelNameHeading->setText(lEdited->NamePlainText());
}

// The name to save is the definition's own, not the plain text of the heading, which serves just
// when nothing is being edited.
QString tToneLibChordProgEditFrame::ComputedName() const
{
    const tChordDefinitionDynamic* lEdited = fVMToneLibraryEdit.EditedToneDefinition();
    return lEdited ? lEdited->Name() : fLabelNameHeading->text();
}

void tToneLibChordProgEditFrame::ShowIt(QWidget& aHost, const tToneDefinitionListPtr& aList, int aID)
{
    fToneDefinitionList = aList;
    fVMToneLibraryEdit.PrepareToShow(aList->GetDefinedByIDDynamic(aID), aList->ToneDefinitionType(), aList);
    // A new parent hides the panel in Qt, which is why show() ends the method.
    fRectangleMain->setParent(&aHost);
    fRectangleMain->move((aHost.width() - fRectangleMain->width()) / 2,
                         std::max(0, (aHost.height() - fRectangleMain->height()) / 2));
    fRectangleMain->show();
}

// A null list goes to the model here, as the definition stands alone.
void tToneLibChordProgEditFrame::ShowIt(QWidget& aHost, const tChordDefinitionPtr& aDefinition,
                                        tToneDefinitionType aType)
{
    fToneDefinitionList.reset();
    fVMToneLibraryEdit.PrepareToShow(aDefinition, aType, nullptr);
    fRectangleMain->setParent(&aHost);
    fRectangleMain->show();
}

void tToneLibChordProgEditFrame::SetEditState(tToneEditState aState)
{
    fEditState = aState;
    const bool lEditing = aState == tToneEditState::tesEditBegin;
    fButtonEdit->setVisible(aState == tToneEditState::tesEditAllowed || aState == tToneEditState::tesEditSaved
                            || aState == tToneEditState::tesEditCancelled);
    fVMToneLibraryEdit.SetIsReadOnly(!lEditing);
    fSpinBoxChordCount->setEnabled(lEditing);
    // Includes the hidden rows, so a row that appears when the count is raised can be used at
    // once.
    for (const tChordProgStepEdit& lEdit : fStepEditComponentList)
        lEdit.SetEnabled(lEditing);
    fButtonSave->setVisible(lEditing);
    fButtonCancel->setVisible(lEditing);
    // Writes the rows into the edited definition on entering the edit, so its chords and name
    // match the controls even if the user saves without a change.
    if (lEditing)
        EditChanged();
    if (OnEditStateChanged)
        OnEditStateChanged(aState);
}

void tToneLibChordProgEditFrame::ClickEdit()
{
    SetEditState(tToneEditState::tesEditBegin);
}

// Needs no validation: there is at least one chord, an empty selection counts as the first item,
// and the name is computed. A refused save ends the edit as cancelled.
void tToneLibChordProgEditFrame::ClickSave()
{
    const bool lStored = fVMToneLibraryEdit.Save(ComputedName());
    SetEditState(lStored ? tToneEditState::tesEditSaved : tToneEditState::tesEditCancelled);
}

void tToneLibChordProgEditFrame::ClickCancel()
{
    // The model returns to its definition first. The state change that follows does not write the
    // rows back, because EditChanged runs there only for tesEditBegin.
    fVMToneLibraryEdit.UpdateVoiceFromToneDef();
    SetEditState(tToneEditState::tesEditCancelled);
}

} // namespace velkora
