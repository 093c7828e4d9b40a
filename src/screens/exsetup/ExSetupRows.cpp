/*
 * Builds the two lists of the exercise setup, a master list of setting groups and a detail list
 * with the controls of the chosen group, and writes edits back to the setup. PrepareToShow fills
 * the master list; selecting a row there leads through tMasterDetailListBoxSet to BuildDetailList.
 * Control handlers write to Setup() first and then call ExSetupChanged, which refreshes the master
 * texts and notifies the owner. fIsUpdating silences the handlers while controls are being filled.
 * The piano and the key panel are borrowed widgets that are parented into rows, so DetachShared
 * must take them out before rows are cleared.
 */
#include "screens/exsetup/ExSetupRows.h"

#include "controls/buttons/SkinBtnGlyph.h"
#include "controls/buttons/SkinBtnNote.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/MasterDetail.h"
#include "controls/lists/ViewSize.h"
#include "controls/pickers/BtnPiano.h"
#include "controls/pickers/CircleOfFifths.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "music/metre/TimeSignatureList.h"
#include "screens/TextIds.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "setup/tones/ToneDefinitionList.h"
#include "sound/player/MidiPlayer.h"
#include "users/texts/EnumString.h"

#include <QLabel>

namespace velkora {

using enum tExSetupSettingID;
using enum tExerciseSetupType;

namespace {

constexpr int cCheckRowHeight = 34;
constexpr int cOptionRowHeight = 24;
constexpr int cStepperRowHeight = 29;
constexpr int cImageRowHeight = 76;
// A combo line adds 29 to its row. With a box 22 high and 6 below it, 1 pixel is left above the
// box.
constexpr int cComboLine = 29;
constexpr int cComboLineBottomGap = 6;
constexpr int cComboHeight = 22;
constexpr int cOwnComboWidth = 220;

// The key signature of each chromatic root, from C to B.
constexpr std::array cRootKeys{0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};

// The order of the rows from top to bottom. The custom range comes last, and its row also carries
// the steppers.
constexpr std::array cToneRangeOrder{
    tToneRangeOption::tr1octave,      tToneRangeOption::tr2octaves,  tToneRangeOption::tr3octaves,
    tToneRangeOption::trUserVoice,    tToneRangeOption::trSoprano,   tToneRangeOption::trMezzoSoprano,
    tToneRangeOption::trAlto,         tToneRangeOption::trAltoCclef, tToneRangeOption::trContraAlto,
    tToneRangeOption::trCounterTenor, tToneRangeOption::trTenor,     tToneRangeOption::trBaritone,
    tToneRangeOption::trBass,         tToneRangeOption::trInstPiano, tToneRangeOption::trInstGuitar,
    tToneRangeOption::trInstBass,     tToneRangeOption::trCustom};

/// The setting's name as the code writes it, for the names of controls.
QString SettingName(tExSetupSettingID aID)
{
    return QString("ecs") + cExSetupSettingNames.Name(aID);
}

// Runs aFunction with the flag set, so that handlers which test it ignore the values being filled
// in.
template <class tFunction>
void Updating(bool& aFlag, tFunction aFunction)
{
    // Calls nest: AddCombo uses this inside BuildDetailList. Restoring the old value keeps the
    // flag set for the rest of the outer build, where a plain false would wake the handlers too
    // early.
    const bool lWas = aFlag;
    aFlag = true;
    aFunction();
    aFlag = lWas;
}

} // namespace

// Rows

tListBoxItemExSetup::tListBoxItemExSetup(tListBox& aList, tExSetupSettingID aSettingID, int aEnumValue)
    : tListBoxItemSubControls(aList, true, true, aEnumValue)
    , fSettingID(aSettingID)
{
    SetTag(static_cast<int>(aSettingID));
    SetStyleLookup(tListItemStyle::ListBoxItemWhiteStyle);
}

// Fixes the height of the line that holds the row's own text, so that controls can be added below
// it. The first call alone counts: a custom scale row keeps its 24 even when a combo is added
// after the piano has made it 128 high.
void tListBoxItemExSetup::KeepTopBand(int aHeight)
{
    if (std::exchange(fHasTopBand, true))
        return;
    SetLineHeight(aHeight);
}

// Adds a caption and a combo below what the row already holds and makes the row taller by one
// combo line. A row 24 high becomes 53 high, with the box from y = 25 to 47.
tCtrlComboBox* tListBoxItemExSetup::AddSubCustomCombo(const QString& aText)
{
    // Read before the row grows, as it is both the band to keep and the top of the new line.
    const int lTop = Height();
    KeepTopBand(lTop);
    SetHeight(lTop + cComboLine);
    // The caption and the box both end a little above the row's bottom.
    const int lBottom = lTop + cComboLine - cComboLineBottomGap;
    auto* lLabel = AddControl(new QLabel(aText, Widget()));
    lLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lLabel->setGeometry(0, lBottom - cComboHeight, 257, cComboHeight);
    tCtrlComboBox* lCombo = tListBoxItemSubControls::AddSubCustomCombo();
    lCombo->setGeometry(262, lBottom - cComboHeight, 160, cComboHeight);
    // The combo takes the text size of the row's radio button or check box. Qt reports a pixel
    // size of -1 for a font set in points, and then, as in a row with neither control, the combo
    // keeps its own size.
    if (const QWidget* lText = RadioButton() ? static_cast<QWidget*>(RadioButton()) : CheckBox();
        lText && lText->font().pixelSize() > 0)
        lCombo->SetFontSize(lText->font().pixelSize());
    return lCombo;
}

tListBoxItemImageButtons::tListBoxItemImageButtons(tListBox& aList, const tRhythmBaseSelectionList& aItems,
                                                   tVMValueSelectionList& aSelection, int aButtonWidth,
                                                   bool aAllowToggle, double aScale)
    : tListBoxItem(aList)
    , fSelection(aSelection)
    , fAllowToggle(aAllowToggle)
{
    SetHeight(cImageRowHeight);
    SetSelectable(false);
    // With a width of 72 and a scale of 0.8, the 57.6 is rounded to 58. The row's height stays the
    // same at any scale, and the buttons are centred in it.
    const int lWidth = static_cast<int>(std::nearbyint(aScale * aButtonWidth));
    const int lHeight = static_cast<int>(std::nearbyint(aScale * 68));
    for (int i = 0; i < aItems.Count(); ++i) {
        tRhythmBaseSelectionItem& lItem = aItems.Item(i);
        // The kind of item decides the kind of button.
        tCtrlSkinBtnBase* lButton = nullptr;
        if (auto* lNote = dynamic_cast<tNoteValueSelectionItem*>(&lItem))
            lButton = new tCtrlSkinBtnNote(Widget(), lNote->NoteValue(), lNote->NoteType(), lNote->Rest(), aScale);
        else if (auto* lPattern = dynamic_cast<tNotePatternSelectionItem*>(&lItem))
            lButton = new tCtrlSkinBtnNoteList(
                Widget(), tRhythmGenerateExSetup::GetRhythmPattern(lPattern->PatternID()), lPattern->PatternID() != 7);
        else if (auto* lMetre = dynamic_cast<tTimeSignatureSelectionItem*>(&lItem)) {
            // These values stand if the lookup leaves them alone.
            int lUp = 4;
            int lDown = 4;
            tTimeSignatureList::GetBeatUpDown(lMetre->TimeSignature(), lUp, lDown);
            lButton = new tCtrlSkinBtnTimeSignature(Widget(), lUp, lDown, aScale);
        }
        // An item of another kind gets no button. As it is skipped before both push_back calls,
        // fButtons and fItems keep matching indexes.
        if (!lButton)
            continue;
        AddControl(lButton);
        lButton->setObjectName("SkinButton_" + lItem.AsString());
        lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExSetupMain));
        // The place in the group follows the item's index: four items give left, middle, middle
        // and right, and a single one stands alone.
        lButton->SetButtonPosInGroup(aItems.Count() == 1       ? tButtonPosInGroup::pigAlone
                                     : i == 0                  ? tButtonPosInGroup::pigLeft
                                     : i == aItems.Count() - 1 ? tButtonPosInGroup::pigRight
                                                               : tButtonPosInGroup::pigMiddleHoriz);
        // The indent counts in whole buttons, so an indent of 1 with buttons 60 wide starts the
        // row at x = 80.
        lButton->setGeometry((i + aItems.GUIindent()) * lWidth + 20, (cImageRowHeight - lHeight) / 2, lWidth, lHeight);
        // lItem refers to the item in the selection list itself, so the list has to live as long
        // as this row.
        lButton->OnClick = [this, lButton, &lItem] {
            // With toggling allowed, a click flips the button. Without it, a click always asks for
            // checked, so clicking the chosen item again does not clear it.
            const bool lChecked = fAllowToggle ? !lButton->Checked() : true;
            // The button is not repainted as checked here. The selection may change other items
            // too, and the OnButtonClick handler then calls UpdateButtons on all image rows.
            fSelection.ItemClicked(lItem, lChecked);
            Fire(OnButtonClick);
        };
        fButtons.push_back(lButton);
        fItems.push_back(&lItem);
    }
    UpdateButtons();
}

// Copies the checked and enabled state from the items to the buttons, matched by index. It never
// writes to the selection.
void tListBoxItemImageButtons::UpdateButtons()
{
    for (std::size_t i = 0; i < fButtons.size(); ++i) {
        fButtons[i]->SetChecked(fItems[i]->Selected());
        fButtons[i]->setEnabled(fItems[i]->Enabled());
    }
}

// The controller

tExSetupFrameCtrl::tExSetupFrameCtrl(tVMExSetupMain& aVM, tListBox& aMaster, tListBox& aDetail,
                                     tExSetupSharedControls aShared)
    : fVM(aVM)
    , fMaster(aMaster)
    , fDetail(aDetail)
    , fShared(aShared)
    , fLists(std::make_unique<tMasterDetailListBoxSet>(aMaster, aDetail))
{
    // The tag is that of the chosen master row, which AddMasterRow set to its setting ID.
    fLists->OnBuildDetailList = [this](int aTag) { BuildDetailList(aTag); };
    fDetail.OnChange = [this] { UpdatePlayButtonForSelection(); };
    // The shared controls are optional, so each is tested before use here and in the methods
    // below.
    if (fShared.CircleOfFifths)
        fShared.CircleOfFifths->OnChanged = [this] {
            // Filling the circle from the setup must not write the same keys back and report a
            // change.
            if (!fIsUpdating)
                KeysChanged();
        };
    if (fShared.Piano)
        fShared.Piano->OnChanged = [this] {
            if (!fIsUpdating)
                PianoChanged();
        };
    for (std::size_t i = 0; i < fShared.KeyCycleButtons.size(); ++i)
        if (tCtrlSkinBtnBase* lButton = fShared.KeyCycleButtons[i])
            lButton->OnClick = [this, i] {
                // The buttons stand for clockwise, counter-clockwise and random.
                static constexpr std::array cCycles{1, 2, 0};
                // The setting's value is not the button's index: the first button stores 1, the
                // second 2 and the third 0. UpdateKeyCycleChecked holds the same table and must
                // agree with it.
                Setup().SetSettingInteger(ecsKeyCycle, cCycles[i]);
                UpdateKeyCycleChecked();
                ExSetupChanged();
            };
    if (fShared.ChordRootCombo)
        fShared.ChordRootCombo->OnChanged = [this] {
            // An index below 0 means that nothing is chosen, and AsChord() is of use for chord
            // setups alone.
            if (fIsUpdating || fShared.ChordRootCombo->ItemIndex() < 0 || Kind() != xstChord)
                return;
            // The index is cast straight to the option, so the combo's items must be in the order
            // of tChordRootOptions. BuildTransposition relies on the same order in the other
            // direction.
            Setup().AsChord()->SetChordRootSelection(
                static_cast<tChordRootOptions>(fShared.ChordRootCombo->ItemIndex()));
            ExSetupChanged();
        };
}

tExSetupFrameCtrl::~tExSetupFrameCtrl()
{
    // Widgets still parented to a detail row would be deleted along with it.
    DetachShared();
}

// Decides which master rows and check rows are created. Visible, by contrast, looks in the setup's
// list of visible settings and governs optional parts of a detail page.
bool tExSetupFrameCtrl::Supported(tExSetupSettingID aID) const
{
    return Setup().GetIsSettingSupported(aID);
}

bool tExSetupFrameCtrl::Visible(tExSetupSettingID aID) const
{
    return Setup().GetVisibleSettings().Contains(aID);
}

QString tExSetupFrameCtrl::Caption(tExSetupSettingID aID) const
{
    return tEnumString::ExSetupSetting(aID, Setup().ExerciseType());
}

void tExSetupFrameCtrl::RegisterHint(tListBoxItem& aRow, tExSetupSettingID aID, int aEnumValue)
{
    // A negative number means that there is no hint for this setting and value.
    const int lHint = VMExSetup()->GetHintProgStr(aID, aEnumValue);
    if (lHint < 0)
        return;
    // Asked for only once it is known that the row has a hint.
    const auto [lOffset, lIndent] = VMExSetup()->NextHelpHintPlacement();
    tHelpTopics::AddRelative(aRow.Widget(), lHint, {lOffset, 0}, lIndent ? 20 : 0);
}

void tExSetupFrameCtrl::AddMasterHeader(int aTextID)
{
    // A negative text ID gives a header without text, which simply separates two groups.
    fLists->AddMasterHeaderItem(aTextID >= 0 ? Text(aTextID) : QString());
}

// Skips settings the setup does not support, so the callers can list a whole group without testing
// each row.
void tExSetupFrameCtrl::AddMasterRow(tExSetupSettingID aID)
{
    if (!Supported(aID))
        return;
    tListBoxItem* lRow = fLists->AddMasterItem();
    lRow->SetText(Caption(aID));
    lRow->SetFontSize(19);
    // SelectMasterItemByID compares this tag, and BuildDetailList receives it to know which page
    // to build.
    lRow->SetTag(static_cast<int>(aID));
    lRow->Widget()->setObjectName(QString("Master_") + SettingName(aID));
    RegisterHint(*lRow, aID, -1);
}

// Fills the master list for the kind of exercise and its melody source, then selects the former
// row again if it still exists. IntegerValueChanged calls this when a value changes which rows
// belong in the list.
void tExSetupFrameCtrl::ReBuildMasterList()
{
    // Taken before the list is cleared, for the selection is lost with the rows.
    const tExSetupSettingID lSelected = SelectedMasterID();
    DetachShared();
    Updating(fIsUpdating, [&] {
        fMaster.Clear();
        tExSetupBaseLegacy& lSetup = Setup();
        const auto lAnyOf = [&](std::initializer_list<tExSetupSettingID> aIDs) {
            return std::ranges::any_of(aIDs, [&](tExSetupSettingID aID) { return Supported(aID); });
        };
        if (Kind() == xstChord) {
            AddMasterRow(ecsMultipleChoice);
            AddMasterRow(ecsGRPExecution);
            AddMasterHeader();
            AddMasterRow(ecsPitchRange);
            AddMasterRow(ecsGRPTransposition);
            AddMasterRow(ecsPlayTonic);
            // The header is added only if at least one row will follow it.
            if (lAnyOf({ecsChordVoicing, ecsChordProgVoicing, ecsCommonTone, ecsShowIntervalNames, ecsAddDeepRoot,
                        ecsRemove5th})) {
                AddMasterHeader();
                AddMasterRow(ecsChordVoicing);
                AddMasterRow(ecsChordProgVoicing);
                AddMasterRow(ecsCommonTone);
                // The options page consists of check rows, so its master row appears only if one
                // of these three is supported.
                if (lAnyOf({ecsShowIntervalNames, ecsAddDeepRoot, ecsRemove5th}))
                    AddMasterRow(ecsGRPOptions);
            }
        } else if (Kind() == xstRhythm) {
            tScoreLibExSetup& lRhythm = *lSetup.AsScoreLib();
            // A rhythm exercise knows two sources here. Anything else is replaced in the setup
            // itself, so that the rows below fit the stored value.
            if (lRhythm.GetMelodySource() != tMelodySource::msScoreLibrary
                && lRhythm.GetMelodySource() != tMelodySource::msGeneratedRhythm)
                lRhythm.SetMelodySource(tMelodySource::msGeneratedRhythm);
            AddMasterRow(ecsGRPMusicalMaterial);
            if (lRhythm.GetMelodySource() == tMelodySource::msGeneratedRhythm) {
                AddMasterRow(ecsBars);
                AddMasterHeader(text::RhythmHeader);
                AddMasterRow(ecsTimeSignature);
                AddMasterRow(ecsNoteValues);
                AddMasterRow(ecsGRPTimingModifiers);
            } else {
                AddMasterHeader(text::ScoresHeader);
                AddMasterRow(ecsLibraryQuestionList);
                AddMasterRow(ecsLibraryOptions);
            }
            AddMasterHeader();
            AddMasterRow(ecsTempo);
            AddMasterRow(ecsEvaluationLevel);
            AddMasterRow(ecsErrorCount);
        } else if (Kind() == xstMelody) {
            tMelodyExSetup& lMelody = *lSetup.AsMelody();
            const tMelodySource lSource = lMelody.GetMelodySource();
            AddMasterRow(ecsGRPMusicalMaterial);
            if (lSource == tMelodySource::msGeneratedPitch)
                AddMasterRow(ecsTones);
            if (lSource == tMelodySource::msGeneratedPitchRhythm)
                AddMasterRow(ecsBars);
            if (lSource == tMelodySource::msGeneratedPitch || lSource == tMelodySource::msGeneratedPitchRhythm) {
                AddMasterHeader(text::MelodyHeader);
                AddMasterRow(ecsGRPMelodyGenerator);
                AddMasterRow(ecsLargestInterval);
                AddMasterRow(ecsAmbit);
                // This answer can change with other settings; IntegerValueChanged compares it
                // before and after a change and rebuilds the list if it differs.
                if (lMelody.CanChooseLastTone())
                    AddMasterRow(ecsFirstLastTone);
                AddMasterRow(ecsGRPOptions);
            }
            if (lSource == tMelodySource::msGeneratedPitchRhythm) {
                AddMasterHeader(text::RhythmHeader);
                AddMasterRow(ecsTimeSignature);
                AddMasterRow(ecsNoteValues);
                AddMasterRow(ecsGRPTimingModifiers);
            }
            if (lSource == tMelodySource::msScoreLibrary) {
                AddMasterHeader(text::ScoresHeader);
                AddMasterRow(ecsLibraryQuestionList);
                AddMasterRow(ecsLibraryOptions);
            }
            AddMasterHeader();
            AddMasterRow(ecsTempo);
            AddMasterRow(ecsPitchRange);
            AddMasterRow(ecsGRPTransposition);
            AddMasterRow(ecsPlayTonic);
        }
        // The course editor gets no row for the number of questions.
        if (VMExSetup()->ShowMode() != tExSetupShowMode::exmCourseEditor) {
            AddMasterHeader();
            AddMasterRow(ecsQuestionCount);
        }
    });
    UpdateMasterListSettings();
    // ecsQuestionCount is also what SelectedMasterID returns when nothing is selected. In that
    // case the selection is restored only if the list's own tag is not negative. A row that has
    // gone is no error here, hence no warning.
    if (lSelected != ecsQuestionCount || fMaster.Tag() >= 0)
        SelectMasterItemByID(lSelected, false);
}

// Builds both lists for the current setup. The former master row is kept on request if the new
// list still has it; otherwise the kind of exercise and its source decide the starting page.
void tExSetupFrameCtrl::PrepareToShow(bool aKeepSelection)
{
    if (!VMExSetup() || !VMExSetup()->ExerciseSetup())
        return;
    fLists->SetActive();
    const tExSetupSettingID lBefore = SelectedMasterID();
    // Needed beside the ID, which alone cannot tell an empty selection from a selected question
    // count.
    const bool lHadSelection = fMaster.Selected() != nullptr;
    ReBuildMasterList();
    if (!aKeepSelection || !lHadSelection || !SelectMasterItemByID(lBefore, false)) {
        // The default for chords. Rhythm and melody replace it below with a page that suits their
        // source.
        tExSetupSettingID lDefault = ecsMultipleChoice;
        if (Kind() == xstRhythm)
            lDefault = Setup().AsScoreLib()->GetMelodySource() == tMelodySource::msGeneratedRhythm
                           ? ecsNoteValues
                           : ecsLibraryQuestionList;
        else if (Kind() == xstMelody)
            lDefault = Setup().AsScoreLib()->UsesScoreLibrary() ? ecsLibraryQuestionList : ecsGRPMusicalMaterial;
        // The default row ought to exist, so its absence is reported.
        SelectMasterItemByID(lDefault, true);
    }
    // The list is the same for every exercise and keeps where the last one was scrolled to.
    if (const tListBoxItem* lChosen = fMaster.Selected())
        fMaster.ScrollToItem(*lChosen);
}

tExSetupSettingID tExSetupFrameCtrl::SelectedMasterID() const
{
    const tListBoxItem* lItem = fMaster.Selected();
    // Without a selection the result is ecsQuestionCount, so callers that must know the difference
    // have to look at fMaster.Selected().
    return lItem ? static_cast<tExSetupSettingID>(lItem->Tag()) : ecsQuestionCount;
}

bool tExSetupFrameCtrl::SelectMasterItemByID(tExSetupSettingID aSettingID, bool aWarn)
{
    // Header rows are passed over because they are not selectable. The result tells whether a row
    // with this ID was found.
    for (tListBoxItem* lItem : fMaster.Items())
        if (lItem->Selectable() && lItem->Tag() == static_cast<int>(aSettingID)) {
            // Selecting the row that is already selected is no change, so its detail page is
            // rebuilt directly.
            if (fMaster.Selected() == lItem)
                ReBuildDetailList();
            else
                fMaster.SetSelected(lItem);
            return true;
        }
    if (aWarn)
        Fail("_WARNINTERNAL_tExSetupFrameCtrlBase.SelectMasterItemByID: ID not found: %d",
             static_cast<int>(aSettingID));
    return false;
}

// A row is known by its setting and its value together; rows that stand for a whole setting, such
// as check rows, are looked up with -1. Null means that the row is not on the current page, and
// callers rely on that test.
tListBoxItemSubControls* tExSetupFrameCtrl::GetDetailItemByID(tExSetupSettingID aSettingID, int aEnumValue) const
{
    for (tListBoxItem* lItem : fDetail.Items())
        if (auto* lRow = dynamic_cast<tListBoxItemExSetup*>(lItem);
            lRow && lRow->SettingID() == aSettingID && lRow->EnumValue() == aEnumValue)
            return lRow;
    return nullptr;
}

void tExSetupFrameCtrl::UpdateMasterListSettings()
{
    for (tListBoxItem* lItem : fMaster.Items())
        if (lItem->Selectable())
            lItem->SetDetail(VMExSetup()->GetMasterListSettingStr(static_cast<tExSetupSettingID>(lItem->Tag())));
}

// To be called after the setup has been written, as both the master texts and the owner's callback
// work from the stored values.
void tExSetupFrameCtrl::ExSetupChanged()
{
    UpdateMasterListSettings();
    if (OnExSetupChangedNotify)
        OnExSetupChangedNotify(VMExSetup()->ExerciseSetup());
}

void tExSetupFrameCtrl::ReBuildDetailList()
{
    UpdateMasterListSettings();
    // Comes back to BuildDetailList through the OnBuildDetailList callback.
    fLists->ReBuildDetailList();
}

// Sends the key panel and the piano back to their home widget. Has to happen before any call that
// clears the detail list, because Qt deletes a parent's children with it.
void tExSetupFrameCtrl::DetachShared()
{
    for (QWidget* lWidget : {fShared.KeySettings.data(), static_cast<QWidget*>(fShared.Piano.data())})
        if (lWidget && fShared.Home) {
            lWidget->hide();
            lWidget->setParent(fShared.Home);
        }
}

// Detail rows

tListBoxItemExSetup* tExSetupFrameCtrl::AddCheckRow(tExSetupSettingID aID, bool aSubRow)
{
    // Callers that use the result must allow for null, as the swing rows do.
    if (!Supported(aID))
        return nullptr;
    auto* lRow = new tListBoxItemExSetup(fDetail, aID);
    lRow->SetHeight(cCheckRowHeight);
    tProcCheckbox* lBox = lRow->AddCheckBox(Caption(aID), !aSubRow);
    // Set before the handler is attached, so the starting state is not taken for a click.
    lBox->setChecked(Setup().GetSettingChecked(aID));
    lBox->setObjectName(QString("CheckBox_") + SettingName(aID));
    // The handler keeps the row, from which CheckChanged reads the setting and its value.
    lBox->OnClickProc = [this, lRow](bool aChecked) {
        if (!fIsUpdating)
            CheckChanged(*lRow, aChecked);
    };
    RegisterHint(*lRow, aID, -1);
    return lRow;
}

tListBoxItemExSetup* tExSetupFrameCtrl::AddOptionRow(tExSetupSettingID aID, int aValue, bool aSubRow)
{
    // Unlike AddCheckRow, this does not ask whether the setting is supported; the caller decides.
    auto* lRow = new tListBoxItemExSetup(fDetail, aID, aValue);
    lRow->SetHeight(cOptionRowHeight);
    tRadioButton* lButton = lRow->AddRadioButton(!aSubRow);
    lButton->SettingID = static_cast<int>(aID);
    lButton->setText(tEnumString::ExSetupSettingEnums(aID, aValue));
    lButton->setObjectName(QString("RadioButton_%1_%2").arg(SettingName(aID)).arg(aValue));
    lButton->setChecked(Setup().GetSettingInteger(aID) == aValue);
    // A change of choice can be reported by both the button that is left and the one that is
    // chosen. Only the latter writes its value.
    lButton->OnChange = [this, aID, aValue](bool aChecked) {
        if (!fIsUpdating && aChecked)
            OptionChanged(aID, aValue);
    };
    RegisterHint(*lRow, aID, aValue);
    return lRow;
}

// Adds one row per value, with both the minimum and the maximum included.
void tExSetupFrameCtrl::AddOptionGroup(tExSetupSettingID aID, bool aSubRows)
{
    for (int lValue = Setup().GetSettingIntegerMin(aID); lValue <= Setup().GetSettingIntegerMax(aID); ++lValue)
        AddOptionRow(aID, lValue, aSubRows);
}

tListBoxItemExSetup* tExSetupFrameCtrl::AddStepperRow(tExSetupSettingID aID)
{
    auto* lRow = new tListBoxItemExSetup(fDetail, aID);
    lRow->SetHeight(cStepperRowHeight);
    tCtrlStepperBase* lStepper = lRow->AddStepper(Caption(aID));
    lStepper->setObjectName(QString("Stepper_") + SettingName(aID));
    // The range is set before the value, so the value is not held against limits that do not
    // belong to this setting.
    lStepper->SetValueMin(Setup().GetSettingIntegerMin(aID));
    lStepper->SetValueMax(Setup().GetSettingIntegerMax(aID));
    lStepper->SetValue(Setup().GetSettingInteger(aID));
    lStepper->OnValueChanged = [this, aID, lStepper] {
        if (!fIsUpdating)
            IntegerValueChanged(aID, lStepper->Value());
    };
    RegisterHint(*lRow, aID, -1);
    return lRow;
}

// Fills the combo with the setting's values from the minimum to the maximum, and converts between
// value and index by that minimum.
tCtrlComboBox* tExSetupFrameCtrl::AddCombo(tListBoxItemExSetup& aRow, tExSetupSettingID aID, bool aOwnRow)
{
    tCtrlComboBox* lCombo = aRow.AddSubCustomCombo(Caption(aID) + Text(text::Colon));
    lCombo->setObjectName(QString("ComboBox_") + SettingName(aID));
    const int lMin = Setup().GetSettingIntegerMin(aID);
    Updating(fIsUpdating, [&] {
        for (int lValue = lMin; lValue <= Setup().GetSettingIntegerMax(aID); ++lValue)
            lCombo->AddItem(tEnumString::ExSetupSettingEnums(aID, lValue), lValue);
        // With a minimum of 1, a stored value of 3 selects index 2, and the handler adds the 1
        // back. A value outside the range selects nothing.
        const int lIndex = Setup().GetSettingInteger(aID) - lMin;
        if (lIndex >= 0 && lIndex < lCombo->ItemCount())
            lCombo->SetItemIndex(lIndex);
    });
    lCombo->OnChanged = [this, aID, lCombo, lMin] {
        if (!fIsUpdating && lCombo->ItemIndex() >= 0)
            IntegerValueChanged(aID, lCombo->ItemIndex() + lMin);
    };
    // A combo inside an option row registers no hint of its own, since AddOptionRow has already
    // done so for that row.
    if (aOwnRow)
        RegisterHint(aRow, aID, -1);
    return lCombo;
}

tListBoxItemExSetup* tExSetupFrameCtrl::AddComboRow(tExSetupSettingID aID)
{
    auto* lRow = new tListBoxItemExSetup(fDetail, aID);
    // Just a small margin: the combo line is added below it, which makes the row 35 high.
    lRow->SetHeight(6);
    // The rows of their own are those of the instruments, whose names need the room.
    tCtrlComboBox* lCombo = AddCombo(*lRow, aID, true);
    lCombo->setGeometry(lCombo->x(), lCombo->y(), cOwnComboWidth, lCombo->height());
    return lRow;
}

void tExSetupFrameCtrl::AddImageButtonRows(const tRhythmBaseSelectionList& aItems, tVMValueSelectionList& aSelection,
                                           int aWidth, bool aAllowToggle)
{
    // An empty list leaves no blank row behind.
    if (aItems.Count() == 0)
        return;
    // Shrinks the buttons in a narrow list but never enlarges them: a view 482 wide gives 1.0, one
    // of 266 gives 0.5.
    const double lScale = std::min(1.0, (ViewSize(fDetail).width() - 50) / 432.0);
    auto* lRow = new tListBoxItemImageButtons(fDetail, aItems, aSelection, aWidth, aAllowToggle, lScale);
    // A click in one row can change the state of items in another, so all image rows are updated
    // before the change is reported.
    lRow->OnButtonClick = [this] {
        for (tListBoxItemImageButtons* lImageRow : fImageRows)
            lImageRow->UpdateButtons();
        ExSetupChanged();
    };
    fImageRows.push_back(lRow);
}

// Puts the four order options directly below the row of the ascending or descending check box.
void tExSetupFrameCtrl::AddPlayOrderRows(tExSetupSettingID aMain)
{
    const tExSetupSettingID lOptions = aMain == ecsExecAsc ? ecsExecAscOptions : ecsExecDescOptions;
    tListBoxItem* lMainRow = GetDetailItemByID(aMain, -1);
    if (!Check(lMainRow, "tExSetupChordFrameCtrl.SetPlayingOptionsVisible: lMainIndex<0"))
        return;
    // Each new row is first appended and then moved. With the main row at index 1, the options end
    // up at 2, 3, 4 and 5.
    int lIndex = lMainRow->Index() + 1;
    for (int lValue = 0; lValue <= 3; ++lValue) {
        tListBoxItemExSetup* lRow = AddOptionRow(lOptions, lValue, true);
        lRow->SetIndex(lIndex++);
    }
}

// Clears the detail list and builds the page for one master row. It runs as the callback of
// fLists, both when the selection changes and on ReBuildDetailList.
void tExSetupFrameCtrl::BuildDetailList(int aTag)
{
    // Stops before Setup() is used, which needs an exercise setup to refer to.
    if (!VMExSetup() || !VMExSetup()->ExerciseSetup()) {
        Fail("tExSetupFrameCtrlBase.BuildDetailList: ExerciseSetup not tExSetupBaseLegacy");
        return;
    }
    const auto lID = static_cast<tExSetupSettingID>(aTag);
    // Must come before fDetail.Clear(), or the shared widgets would go down with the rows that
    // hold them.
    DetachShared();
    Updating(fIsUpdating, [&] {
        // Holds plain pointers to rows, so it is emptied together with the list.
        fImageRows.clear();
        fDetail.Clear();
        switch (lID) {
        case ecsQuestionCount:
        case ecsBars:
        case ecsTones:
        case ecsErrorCount: AddStepperRow(lID); break;
        case ecsMultipleChoice: BuildMultipleChoice(); break;
        case ecsPitchRange:
            for (const tToneRangeOption lOption : cToneRangeOrder) {
                tListBoxItemExSetup* lRow = AddOptionRow(ecsPitchRange, static_cast<int>(lOption));
                if (lOption == tToneRangeOption::trCustom) {
                    // The option text keeps the top 24 pixels; the steppers use the rest of the
                    // 58.
                    lRow->KeepTopBand(cOptionRowHeight);
                    lRow->SetHeight(58);
                    lRow->AddToneRangeSteppers(Setup().GetCustomToneRange(), 10);
                    lRow->OnToneRangeChanged = [this](tPitchRangeFileV6& aRange) {
                        // The setup may adjust the range, so the accepted one is read back into
                        // aRange, which is a reference and hands it to the caller.
                        Setup().SetCustomToneRange(aRange);
                        aRange = Setup().GetCustomToneRange();
                        ExSetupChanged();
                    };
                }
            }
            break;
        case ecsGRPExecution:
            for (const tExSetupSettingID lPlay : {ecsExecSimultan, ecsExecAsc, ecsExecDesc, ecsExecRandom}) {
                AddCheckRow(lPlay);
                // The order options are shown only under a ticked box. CheckChanged adds and
                // removes them by the same rule when the box is clicked.
                if ((lPlay == ecsExecAsc || lPlay == ecsExecDesc) && Supported(lPlay)
                    && Setup().GetSettingChecked(lPlay))
                    AddPlayOrderRows(lPlay);
            }
            if (Visible(ecsMidiInstrValue)) {
                fLists->AddDetailHeaderItem(Text(text::PlaybackInstruments));
                AddComboRow(ecsMidiInstrValue);
            }
            break;
        case ecsGRPTransposition: BuildTransposition(); break;
        case ecsGRPMusicalMaterial:
            // Pairs the setting that tells whether a source is on offer with the value that
            // chooses it. The rows follow this order, not that of the values.
            for (const auto& [lSetting, lValue] :
                 {std::pair{ecsGeneratedRhythm, 2}, std::pair{ecsMelodyGeneratedPitch, 1},
                  std::pair{ecsMelodyGeneratedPitchRhythm, 3}, std::pair{ecsMelodyLibrary, 0}})
                if (Visible(lSetting) || Supported(lSetting))
                    AddOptionRow(ecsGRPMusicalMaterial, lValue);
            break;
        // No rows are built for this page, but OnDetailListBuilt is still called with its ID.
        case ecsLibraryQuestionList: break;
        case ecsLibraryOptions:
            for (const tExSetupSettingID lCheck :
                 {ecsImitShowStaffBefore, ecsLibraryShowAccompanying, ecsLibraryConvToRhythm, ecsEmphasizeEvaluated})
                AddCheckRow(lCheck);
            break;
        case ecsGRPMelodyGenerator: BuildMelodyGenerator(); break;
        case ecsTempo: BuildTempo(); break;
        case ecsLargestInterval:
        case ecsAmbit:
            // The value 0 is added after 1 to 7, so it stands at the bottom.
            for (int lValue = 1; lValue <= 7; ++lValue)
                AddOptionRow(lID, lValue);
            AddOptionRow(lID, 0);
            break;
        case ecsFirstLastTone:
        case ecsChordVoicing:
        case ecsChordProgVoicing: AddOptionGroup(lID); break;
        case ecsTimeSignature: {
            // The cast relies on ReBuildMasterList, which adds this row for rhythm and melody
            // setups only.
            auto& lSelection = static_cast<tVMExSetupScoreLib*>(VMExSetup())->TimeSignatureSelection();
            // One row per group, and a click chooses without toggling, so a chosen metre cannot be
            // clicked away.
            for (int i = 0; i < lSelection.TimeSignaturesGroupCount(); ++i)
                AddImageButtonRows(lSelection.GetTimeSignatureGroup(i), lSelection, 60, false);
            break;
        }
        case ecsNoteValues: BuildNoteValues(); break;
        case ecsEvaluationLevel:
            for (int lValue = 0; lValue <= 2; ++lValue)
                AddOptionRow(lID, lValue);
            break;
        case ecsGRPTimingModifiers: {
            AddCheckRow(ecsImitShowStaffBefore);
            AddCheckRow(ecsTies);
            const bool lSwing = static_cast<tVMExSetupScoreLib*>(VMExSetup())->AllowSwing();
            if (Visible(ecsSwing8) || Visible(ecsSwing16)) {
                // The swing boxes stay on the page but are disabled when the selection does not
                // allow swing, and the footer then names the metres that do.
                for (const tExSetupSettingID lCheck : {ecsSwing8, ecsSwing16})
                    if (tListBoxItemExSetup* lRow = AddCheckRow(lCheck))
                        lRow->CheckBox()->setEnabled(lSwing);
                if (!lSwing) {
                    using enum tTimeSignatureIndex;
                    fLists->AddDetailFooterItem(
                        Text(text::SwingOnlyIn, tTimeSignatureList::ListTimeSignaturesString({ts3_4, ts4_4, ts5_4})));
                }
            }
            break;
        }
        case ecsPlayTonic:
            // The same setting is used in two ways: the box holds whether it is on, the options
            // below hold its integer value.
            AddCheckRow(ecsPlayTonic);
            AddOptionGroup(ecsPlayTonic, true);
            break;
        case ecsCommonTone: {
            AddCheckRow(ecsCommonTone);
            for (int lValue = Setup().GetSettingIntegerMin(ecsCommonToneOption);
                 lValue <= Setup().GetSettingIntegerMax(ecsCommonToneOption); ++lValue) {
                tListBoxItemExSetup* lRow = AddOptionRow(ecsCommonToneOption, lValue, true);
                if (lValue == 2) {
                    // The distance belongs to option 2 and can be changed only while that is
                    // chosen. OptionChanged keeps this up when the choice moves.
                    AddCombo(*lRow, ecsCommonToneDistance, false)
                        ->setEnabled(Setup().GetSettingInteger(ecsCommonToneOption) == 2);
                }
            }
            break;
        }
        case ecsGRPOptions:
            for (const tExSetupSettingID lCheck :
                 {ecsImitShowStaffBefore, ecsShowIntervalNames, ecsAddDeepRoot, ecsRemove5th})
                AddCheckRow(lCheck);
            break;
        default: break;
        }
    });
    // The old selection went with the rows, so whether an example can be played is worked out
    // again.
    UpdatePlayButtonForSelection();
    if (OnDetailListBuilt)
        OnDetailListBuilt(lID);
}

// Lists the chord or interval definitions as check boxes. A setup without a chord part or a
// definition list leaves the page empty.
void tExSetupFrameCtrl::BuildMultipleChoice()
{
    tChordExSetup* lChord = Setup().AsChord();
    const auto lList = lChord ? lChord->GetToneDefinitionList() : nullptr;
    if (!lList)
        return;
    // A definition that is only kept while it is chosen shows in italics, and goes once it is not.
    const auto lShown = [&](int aIndex) {
        const tChordDefinitionStatic lDefinition = lList->GetDefinedByIndexStatic(aIndex);
        const tChordDefinitionPtr lDynamic = lList->GetDefinedByIDDynamic(lDefinition.ChordID);
        // A temporary definition is hidden once it is unchecked, and one that is not temporary is
        // always shown.
        return !(lDynamic && lDynamic->IsTemporary() && !lChord->GetCheckedID(lDefinition.ChordID));
    };
    // Prepares a box for the definition at the given index. It serves both columns, since the
    // right box is not the row's own CheckBox().
    const auto lStyle = [&](tProcCheckbox& aBox, int aIndex) {
        const tChordDefinitionStatic lDefinition = lList->GetDefinedByIndexStatic(aIndex);
        aBox.setText(lDefinition.NamePlainText());
        aBox.setObjectName(QString("CheckBox_Definition_%1").arg(lDefinition.ChordID));
        // Comes before the handler is attached, so filling the page does not count as a choice.
        aBox.setChecked(lChord->GetCheckedID(lDefinition.ChordID));
        const tChordDefinitionPtr lDynamic = lList->GetDefinedByIDDynamic(lDefinition.ChordID);
        if (lDynamic && lDynamic->IsTemporary()) {
            QFont lFont = aBox.font();
            lFont.setItalic(true);
            aBox.setFont(lFont);
        }
        // The ID is copied into the handler, because lDefinition ends with this call.
        aBox.OnClickProc = [this, lID = lDefinition.ChordID](bool aChecked) {
            if (!fIsUpdating)
                DefinitionChecked(lID, aChecked);
        };
    };
    const auto lAddRow = [&](int aLeft, int aRight) {
        // The row carries the chord ID of its left definition, and that is what GetSelectedIDs
        // returns for playing an example.
        auto* lRow = new tListBoxItemExSetup(fDetail, ecsMultipleChoice, lList->GetDefinedByIndexStatic(aLeft).ChordID);
        lRow->SetHeight(cCheckRowHeight);
        tProcCheckbox* lSecond = nullptr;
        if (aRight >= 0) {
            lSecond = lRow->AddControl(new tProcCheckbox(lRow->Widget(), {}));
            // Half of the view less 20, but at least 120: a view 500 wide gives 230.
            lSecond->setFixedWidth(std::max(120, ViewSize(fDetail).width() / 2 - 20));
            lRow->AlignRight(lSecond, {0, 0, 10, 0});
            lStyle(*lSecond, aRight);
        }
        lStyle(*lRow->AddCheckBox(true), aLeft);
        // Tab reads the row from the left, although the right column is placed first.
        if (lSecond)
            QWidget::setTabOrder(lRow->CheckBox(), lSecond);
    };
    if (Setup().ToneDefinitionType() == tToneDefinitionType::tdtIntervalSing && lList->Count() > 2) {
        // Two columns: the unison alone, then the smaller intervals beside the larger ones.
        const int lHalf = (lList->Count() + 1) / 2;
        lAddRow(0, -1);
        // With 13 definitions lHalf is 7: index 0 stands alone, then come the pairs 1 and 7, 2 and
        // 8, up to 6 and 12.
        for (int i = 1; i < lHalf; ++i)
            lAddRow(i, lHalf + i - 1 < lList->Count() ? lHalf + i - 1 : -1);
        return;
    }
    for (int i = 0; i < lList->Count(); ++i)
        if (lShown(i))
            lAddRow(i, -1);
}

// Goes by the ID rather than by the row, so that it works for a box in either column.
void tExSetupFrameCtrl::DefinitionChecked(int aID, bool aChecked)
{
    Setup().AsChord()->SetCheckedID(aID, aChecked);
    ExSetupChanged();
    Fire(OnChoiceChanged);
}

// Builds the transposition choices, with the key panel below option 1 and the piano below option
// 4. It runs while fIsUpdating is set, so filling the shared controls does not write to the setup.
void tExSetupFrameCtrl::BuildTransposition()
{
    const int lMode = Setup().GetSettingInteger(ecsGRPTransposition);
    if (Visible(ecsNoTranspose))
        AddOptionRow(ecsGRPTransposition, 3);
    if (Visible(ecsLibraryDefinedKey))
        AddOptionRow(ecsGRPTransposition, 2);
    AddOptionRow(ecsGRPTransposition, 0);
    AddOptionRow(ecsGRPTransposition, 1);
    if (fShared.KeySettings && fShared.CircleOfFifths) {
        auto* lRow = new tListBoxItemExSetup(fDetail, ecsTranspDefKey);
        // This row merely carries the panel and is not a choice itself.
        lRow->SetSelectable(false);
        const bool lChordRoot = Supported(ecsTranspChordRoot);
        // The choice of chord root takes another 34 pixels.
        lRow->SetHeight(lChordRoot ? 330 : 296);
        fShared.KeySettings->setParent(lRow->Widget());
        fShared.KeySettings->setGeometry(0, 0, ViewSize(fDetail).width(), lRow->Height());
        // Qt hides a widget when its parent changes, so it has to be shown again.
        fShared.KeySettings->show();
        // Twelve keys, from six flats to five sharps. KeysChanged walks the same range on the way
        // back.
        for (int lKey = -6; lKey <= 5; ++lKey)
            fShared.CircleOfFifths->SetKeySignatures(lKey, Setup().GetKeySignatureSetting(lKey));
        if (fShared.ChordRootCombo) {
            fShared.ChordRootCombo->setVisible(lChordRoot);
            fShared.ChordRootLabel->setVisible(lChordRoot);
            if (lChordRoot)
                fShared.ChordRootCombo->SetItemIndex(static_cast<int>(Setup().AsChord()->GetChordRootSelection()));
        }
        UpdateKeyCycleChecked();
    }
    if (Visible(ecsTranspDefRoot)) {
        AddOptionRow(ecsGRPTransposition, 4);
        if (fShared.Piano) {
            auto* lRow = new tListBoxItemExSetup(fDetail, ecsTranspDefRoot);
            lRow->SetSelectable(false);
            lRow->SetHeight(110);
            fShared.Piano->setParent(lRow->Widget());
            fShared.Piano->setGeometry(30, 8, 380, 94);
            fShared.Piano->SetScale(tScaleMode::scmMajor);
            fShared.Piano->SetSharpsAndFlats(true);
            fShared.Piano->SetRelativeTonenaming(false);
            // The piano's button index counts semitones from C, while the setup stores keys.
            // Button 2, the D, maps to key 2, and PianoChanged uses the same table to write back.
            for (int i = 0; i < 12; ++i)
                fShared.Piano->SetButtonChecked(i,
                                                Setup().GetKeySignatureSetting(cRootKeys[static_cast<std::size_t>(i)]));
            fShared.Piano->show();
        }
    }
    if (Visible(ecsNewKeyEachQuestion))
        AddCheckRow(ecsNewKeyEachQuestion);
    (void)lMode;
    // Both calls come last: the second looks up a row that has just been added, and does nothing
    // if there is none.
    UpdateKeysAndRootsEnabled();
    UpdateNewKeyEachQuestion();
}

// Builds the two ways to choose tones, a ready scale with its combo, and a custom scale with the
// piano and a combo for its mode. Each control is enabled only while its own option is chosen.
void tExSetupFrameCtrl::BuildMelodyGenerator()
{
    tMelodyExSetup& lMelody = *Setup().AsMelody();
    const int lType = Setup().GetSettingInteger(ecsGRPMelodyGenerator);
    tListBoxItemExSetup* lScaleRow = AddOptionRow(ecsGRPMelodyGenerator, 0);
    AddCombo(*lScaleRow, ecsScale, false)->setEnabled(lType == 0);
    tListBoxItemExSetup* lCustomRow = AddOptionRow(ecsGRPMelodyGenerator, 2);
    if (fShared.Piano) {
        // The option text stays in the top 24 pixels. The piano stands at y = 28 and is 94 high,
        // in a row that is now 128 high.
        const int lTop = lCustomRow->Height();
        lCustomRow->KeepTopBand(lTop);
        lCustomRow->SetHeight(lTop + 104);
        fShared.Piano->setParent(lCustomRow->Widget());
        fShared.Piano->setGeometry(30, lTop + 4, 380, 94);
        Updating(fIsUpdating, [&] {
            fShared.Piano->SetScale(lMelody.CustomScaleMode());
            fShared.Piano->SetSharpsAndFlats(true);
            // The piano is shared with the transposition page, which sets this the other way. Each
            // page therefore sets all the modes it depends on.
            fShared.Piano->SetRelativeTonenaming(true);
            fShared.Piano->SetTones(lMelody.CustomScale());
        });
        fShared.Piano->setEnabled(lType == 2);
        fShared.Piano->show();
    }
    // Added after the piano, because a combo goes below whatever height the row has by then; the
    // row ends up 157 high.
    AddCombo(*lCustomRow, ecsCustomScaleMode, false)->setEnabled(lType == 2);
}

// With a choice of tempo source, the stepper sits inside the row of option 1. Without it, the
// tempo gets a plain stepper row.
void tExSetupFrameCtrl::BuildTempo()
{
    if (Visible(ecsTempoSource)) {
        AddOptionRow(ecsTempoSource, 0);
        tListBoxItemExSetup* lRow = AddOptionRow(ecsTempoSource, 1);
        tCtrlStepperBase* lStepper = lRow->AddStepper();
        lStepper->setObjectName("Stepper_ecsTempo");
        lStepper->SetValueMin(Setup().GetSettingIntegerMin(ecsTempo));
        lStepper->SetValueMax(Setup().GetSettingIntegerMax(ecsTempo));
        lStepper->SetValue(Setup().GetSettingInteger(ecsTempo));
        // Writes the tempo alone; the choice between the two sources stays with the radio buttons.
        lStepper->OnValueChanged = [this, lStepper] {
            if (!fIsUpdating)
                IntegerValueChanged(ecsTempo, lStepper->Value());
        };
    } else
        AddStepperRow(ecsTempo);
    // The footer shows the note duration at the current tempo. IntegerValueChanged finds it by its
    // object name to update it, under the same condition as here.
    if (Kind() == xstMelody && Setup().AsMelody()->GetMelodySource() == tMelodySource::msGeneratedPitch)
        fLists->AddDetailFooterItem(Setup().AsMelody()->GetNoteDurationAtTempoStr())->setObjectName("Footer_Duration");
    // The header is added only if one of the two instrument rows follows.
    if (Visible(ecsMidiInstrEvaluated) || Visible(ecsMidiInstrAccomp)) {
        fLists->AddDetailHeaderItem(Text(text::PlaybackInstruments));
        for (const tExSetupSettingID lID : {ecsMidiInstrEvaluated, ecsMidiInstrAccomp})
            if (Visible(lID))
                AddComboRow(lID);
    }
}

// For each kind of note, the note values come first and then the rests; a kind with an empty list
// adds no row. The special patterns follow under a header of their own. Here clicks toggle, so
// several values can be chosen.
void tExSetupFrameCtrl::BuildNoteValues()
{
    auto& lSelection = static_cast<tVMExSetupScoreLib*>(VMExSetup())->NoteValueSelection();
    fLists->AddDetailHeaderItem(Text(text::NoteValuesHeader));
    for (const tNoteType lType : {tNoteType::ntNormal, tNoteType::ntDotted, tNoteType::ntTriplet,
                                  tNoteType::ntQuintuplet, tNoteType::ntSeptuplet}) {
        AddImageButtonRows(lSelection.GetNoteValueList(lType), lSelection, 72, true);
        AddImageButtonRows(lSelection.GetRestValueList(lType), lSelection, 72, true);
    }
    fLists->AddDetailHeaderItem(Text(text::PatternsHeader));
    for (int i = 0; i < lSelection.SpecialPatternsGroupCount(); ++i)
        AddImageButtonRows(lSelection.GetSpecialPatterns(i), lSelection, 132, true);
}

// Changes

void tExSetupFrameCtrl::CheckChanged(tListBoxItemExSetup& aRow, bool aChecked)
{
    const tExSetupSettingID lID = aRow.SettingID();
    if (lID == ecsMultipleChoice) {
        // For a definition, the row's value is its chord ID.
        Setup().AsChord()->SetCheckedID(aRow.EnumValue(), aChecked);
    } else if (lID != ecsTranspDefKey && lID != ecsTranspDefRoot)
        Setup().SetSettingChecked(lID, aChecked);
    if (lID == ecsExecAsc || lID == ecsExecDesc) {
        const tExSetupSettingID lOptions = lID == ecsExecAsc ? ecsExecAscOptions : ecsExecDescOptions;
        // The lookup for option 0 keeps the four rows from being added twice.
        if (aChecked && !GetDetailItemByID(lOptions, 0))
            AddPlayOrderRows(lID);
        else if (!aChecked)
            for (int lValue = 0; lValue <= 3; ++lValue)
                if (tListBoxItemSubControls* lRow = GetDetailItemByID(lOptions, lValue))
                    fDetail.Remove(*lRow);
    }
    if (lID == ecsPlayTonic || lID == ecsCommonTone)
        UpdateMasterListSettings();
    ExSetupChanged();
}

void tExSetupFrameCtrl::OptionChanged(tExSetupSettingID aID, int aValue)
{
    // Stores the value first, since the updates below read the setup. It may also rebuild the
    // lists, which is why the rows are looked up again by ID.
    IntegerValueChanged(aID, aValue);
    switch (aID) {
    case ecsGRPTransposition:
        UpdateKeysAndRootsEnabled();
        // Keys and roots are stored in the same key settings. On a switch to option 1 or 4, the
        // settings are therefore written anew from the control that belongs to it, the circle or
        // the piano.
        if (aValue == 1)
            KeysChanged();
        else if (aValue == 4)
            PianoChanged();
        else
            UpdateNewKeyEachQuestion();
        UpdateMasterListSettings();
        break;
    case ecsGRPMelodyGenerator:
        // The lookup gives null when the row is not on the page, and the row may have no combo.
        if (auto* lRow = GetDetailItemByID(ecsGRPMelodyGenerator, 0); lRow && lRow->CustomComboBox())
            lRow->CustomComboBox()->setEnabled(aValue == 0);
        if (auto* lRow = GetDetailItemByID(ecsGRPMelodyGenerator, 2); lRow && lRow->CustomComboBox())
            lRow->CustomComboBox()->setEnabled(aValue == 2);
        if (fShared.Piano)
            fShared.Piano->setEnabled(aValue == 2);
        break;
    case ecsCommonToneOption:
        if (auto* lRow = GetDetailItemByID(ecsCommonToneOption, 2); lRow && lRow->CustomComboBox())
            lRow->CustomComboBox()->setEnabled(aValue == 2);
        break;
    default: break;
    }
}

// Stores one value, rebuilds the master list if the set of rows depends on it, and then reports
// the change. Steppers, combos and, through OptionChanged, radio buttons all end up here.
void tExSetupFrameCtrl::IntegerValueChanged(tExSetupSettingID aID, int aValue)
{
    // Read before the new value is stored, to tell whether a limit is crossed.
    const int lOld = Setup().GetSettingInteger(aID);
    // For the number of tones, only crossing between 1 and 2 matters: going from 1 to 2 rebuilds,
    // going from 2 to 3 does not.
    bool lRebuild = (aID == ecsGRPMusicalMaterial && lOld != aValue) || (aID == ecsTones && (lOld < 2) != (aValue < 2));
    // Compared with the answer after the change, since it decides whether the row for the first
    // and last tone exists.
    const bool lLastToneBefore = Kind() == xstMelody && Setup().AsMelody()->CanChooseLastTone();
    Setup().SetSettingInteger(aID, aValue);
    if (Kind() == xstMelody && Setup().AsMelody()->CanChooseLastTone() != lLastToneBefore)
        lRebuild = true;
    // The rebuild can replace the very control that raised the change, so the code below works
    // with the copied ID and value.
    if (lRebuild)
        ReBuildMasterList();
    ExSetupChanged();
    // The footer is updated in place. A rebuild of the page would replace the tempo stepper while
    // it is in use.
    if (aID == ecsTempo && Kind() == xstMelody
        && Setup().AsMelody()->GetMelodySource() == tMelodySource::msGeneratedPitch)
        for (tListBoxItem* lItem : fDetail.Items())
            if (auto* lFooter = dynamic_cast<tListBoxItemSubControls*>(lItem);
                lFooter && lFooter->objectName() == "Footer_Duration" && lFooter->TextLabel())
                lFooter->TextLabel()->setText(Setup().AsMelody()->GetNoteDurationAtTempoStr());
    if (aID == ecsCustomScaleMode && fShared.Piano && Kind() == xstMelody)
        fShared.Piano->SetScale(Setup().AsMelody()->CustomScaleMode());
    // The owner hears of these two settings separately, after the general notice from
    // ExSetupChanged.
    if ((aID == ecsGRPMusicalMaterial || aID == ecsTones) && OnExSetupSettingChanged)
        OnExSetupSettingChanged(aID, aValue);
}

// Copies all twelve keys from the circle to the setup, whichever of them was clicked.
void tExSetupFrameCtrl::KeysChanged()
{
    if (!fShared.CircleOfFifths)
        return;
    for (int lKey = -6; lKey <= 5; ++lKey)
        Setup().SetKeySignatureSetting(lKey, fShared.CircleOfFifths->GetKeySignatures(lKey));
    ExSetupChanged();
    // Comes after the keys are stored, for whether several keys can be chosen is answered by the
    // setup.
    UpdateNewKeyEachQuestion();
}

// The piano is shared by two pages, so the chosen master row decides what its keys mean: roots for
// transposition, or the tones of a custom scale. On other pages a change is ignored.
void tExSetupFrameCtrl::PianoChanged()
{
    if (!fShared.Piano)
        return;
    if (SelectedMasterID() == ecsGRPTransposition) {
        for (int i = 0; i < 12; ++i)
            Setup().SetKeySignatureSetting(cRootKeys[static_cast<std::size_t>(i)], fShared.Piano->GetButtonChecked(i));
        ExSetupChanged();
        UpdateNewKeyEachQuestion();
    } else if (SelectedMasterID() == ecsGRPMelodyGenerator && Kind() == xstMelody) {
        Setup().AsMelody()->SetCustomScale(fShared.Piano->Tones());
        ExSetupChanged();
    }
}

void tExSetupFrameCtrl::UpdateKeysAndRootsEnabled()
{
    const tRootNKeyFileV7 lMode = Setup().RootNKey();
    if (fShared.KeySettings)
        fShared.KeySettings->setEnabled(lMode == tRootNKeyFileV7::rnkSpecificKey);
    // Left alone on other pages, because the melody generator enables the piano by its own rule.
    if (fShared.Piano && SelectedMasterID() == ecsGRPTransposition)
        fShared.Piano->setEnabled(lMode == tRootNKeyFileV7::rnkSpecificRoot);
}

void tExSetupFrameCtrl::UpdateKeyCycleChecked()
{
    // Must match the table in the constructor: a stored 2 checks the second button, a stored 0 the
    // third.
    static constexpr std::array cCycles{1, 2, 0};
    const int lCycle = Setup().GetSettingInteger(ecsKeyCycle);
    for (std::size_t i = 0; i < fShared.KeyCycleButtons.size(); ++i)
        if (fShared.KeyCycleButtons[i])
            fShared.KeyCycleButtons[i]->SetChecked(cCycles[i] == lCycle);
}

void tExSetupFrameCtrl::UpdateNewKeyEachQuestion()
{
    // The row exists only if the setting is visible and supported; otherwise there is nothing to
    // update.
    if (auto* lRow = GetDetailItemByID(ecsNewKeyEachQuestion, -1); lRow && lRow->CheckBox())
        lRow->CheckBox()->setEnabled(Setup().CanChooseMultipleKeys());
}

// Checks or clears all definitions at once. It does nothing for a view model that is not for
// chords.
void tExSetupFrameCtrl::SetAllSelected(bool aSelected)
{
    auto* lChord = dynamic_cast<tVMExSetupChord*>(VMExSetup());
    if (!lChord)
        return;
    lChord->SetAllMultipleChoiceSelected(aSelected);
    // The boxes are set with the flag on, so they do not each call DefinitionChecked; one
    // ExSetupChanged at the end reports the whole change.
    Updating(fIsUpdating, [&] {
        // Searched by object name, as a box in the right column belongs to no row's CheckBox().
        for (tProcCheckbox* lBox : fDetail.findChildren<tProcCheckbox*>())
            if (lBox->objectName().startsWith("CheckBox_Definition_"))
                lBox->setChecked(aSelected);
    });
    ExSetupChanged();
}

// Tells which setting and value the selected detail row stands for. If no row is selected, the
// result is false and both arguments stay as they were.
bool tExSetupFrameCtrl::GetSelectedIDs(tExSetupSettingID& aSettingID, int& aEnumValue) const
{
    const tListBoxItem* lItem = fDetail.Selected();
    if (!lItem)
        return false;
    if (const auto* lRow = dynamic_cast<const tListBoxItemExSetup*>(lItem)) {
        aSettingID = lRow->SettingID();
        aEnumValue = lRow->EnumValue();
    } else {
        // A row of another type has no setting ID of its own, so the page's master ID and the
        // row's tag are used.
        aSettingID = SelectedMasterID();
        aEnumValue = lItem->Tag();
    }
    return true;
}

void tExSetupFrameCtrl::UpdatePlayButtonForSelection()
{
    tExSetupSettingID lID{};
    int lValue = -1;
    // The tests run from left to right, so the view model is not asked without a selection. The
    // owner is told of a false result too, so the play button can be disabled again.
    const bool lCan = GetSelectedIDs(lID, lValue) && VMExSetup() && VMExSetup()->CanPlayExample(lID, lValue);
    if (OnCanPlayChanged)
        OnCanPlayChanged(lCan);
}

void tExSetupFrameCtrl::PlaySelected()
{
    tExSetupSettingID lID{};
    int lValue = -1;
    // Asks again instead of relying on the state of the button, as the call may come from
    // elsewhere.
    if (GetSelectedIDs(lID, lValue) && VMExSetup()->CanPlayExample(lID, lValue))
        VMExSetup()->PlayExample(lID, lValue);
}

} // namespace velkora
