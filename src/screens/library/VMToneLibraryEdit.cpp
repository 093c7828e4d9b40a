/*
 * Turns a chord, inversion or scale definition into notes of a one-stave voice and writes the
 * edited notes back. PrepareToShow stores the definition and rebuilds the voice, then
 * SetIsReadOnly(false) takes a working copy, and Save and Play read the voice into that copy
 * first. The stored definition changes in Save alone, so dropping the copy abandons an edit,
 * though the voice keeps its notes until it is rebuilt. Inversions are not toggled on the staff:
 * BaseChordSelected computes their tones from a base chord and fills the voice with them.
 */
#include "screens/library/VMToneLibraryEdit.h"

#include "controls/buttons/Skins.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/UpdateScope.h"
#include "screens/TextIds.h"
#include "screens/exsetup/SetupPlayback.h"
#include "setup/tones/DefinitionLists.h"

#include <algorithm>

namespace velkora {

namespace {

// Limits the names that GetInversionList offers. BaseChordSelected clamps to the chord's tone
// count instead, so a chord of seven tones lists five inversions but accepts indices up to 6.
constexpr int cMaxInversions = 5;
constexpr int cBlockChordMarginLeft = 500;
constexpr int cBlockChordMarginRight = 10;

} // namespace

// The voice and its manager are built even without a staff, so the other methods can fill and
// refresh them unconditionally.
tVMToneLibraryEdit::tVMToneLibraryEdit(tInstStaff* aStaff)
    : fVoiceList(std::make_unique<tVoiceListEdit>())
    , fVoice(std::make_shared<tVoiceEdit>(tVoiceRole::vrNone, "ToneLibraryEdit"))
    , fManager(std::make_unique<tMngrUntimedChordEdit>())
    , fStaff(aStaff)
{
    tSheetParams& lSheet = fVoiceList->SheetParams();
    lSheet.Staves().AddStave(tClefType::ctG);
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);

    fVoice->SetStaffDestStave(0);
    fVoice->SetSorted(true);
    fVoice->SetStaffBlockChords(true);
    fVoice->SetVisible(true);
    tVoiceAllowedInputTools& lTools = fVoice->AllowedTools();
    lTools.NoteValues = {tNoteValue::nvWhole};
    lTools.NoteTypes = {};
    lTools.Eraser = true;
    fVoiceList->Add(fVoice);
    fVoiceList->SetEditVoiceIndex(0);

    fManager->SetVoiceList(fVoiceList.get());
    fManager->SetReadOnly(false);
    fManager->SetToneInsertion(tToneInsertion::tiToggleOne);
    if (fStaff) {
        fStaff->SetInstrumentManager(fManager.get());
        fVMNoteToolbar = std::make_unique<tVMNoteToolbar>();
        fNoteToolbar = std::make_unique<tNoteToolbar>(*fStaff, Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar),
                                                      *fVMNoteToolbar);
        // The staff may outlive this object and its toolbar, so the raw pointer captured here is
        // valid only until the destructor clears the handler.
        fStaff->OnFitFloatingBar = [lToolbar = fNoteToolbar.get()](int aPosition, int aRightMargin) {
            lToolbar->DoFitFloatingBar(aPosition, aRightMargin);
        };
        // In this direction the staff may go first, so the handler holds it through a QPointer and
        // does nothing once it is gone.
        fNoteToolbar->OnBandChanged = [lStaff = QPointer<tInstStaff>(fStaff)](int aBandHeight) {
            if (lStaff)
                lStaff->SetToolbarRoom(aBandHeight);
        };
        // The handler above was connected after the toolbar was built, so the height that the band
        // already has is passed on once by hand.
        fStaff->SetToolbarRoom(fNoteToolbar->BandHeight());
        fManager->SetVMNoteToolbar(*fVMNoteToolbar);
        fManager->ResetNotetoolbarSettings();
    }
}

tVMToneLibraryEdit::~tVMToneLibraryEdit()
{
    // Cuts the links before the members are destroyed: the staff lets go of toolbar and manager,
    // then the manager of the voice list. If the window freed the staff first, fStaff is null and
    // just the last step remains.
    if (fStaff) {
        fStaff->OnFitFloatingBar = {};
        fStaff->SetInstrumentManager(nullptr);
    }
    fManager->SetVoiceList(nullptr);
}

void tVMToneLibraryEdit::PrepareToShow(const tChordDefinitionPtr& aDefinition, tToneDefinitionType aType,
                                       const tToneDefinitionListPtr& aList)
{
    // The working copy is not touched here. To edit the new definition, call SetIsReadOnly(false)
    // afterwards, which takes the copy from it.
    fCurrentToneDefinition = aDefinition;
    fCurrentToneDefinitionType = aType;
    fCurrentToneDefinitionList = aList;
    if (fStaff)
        fStaff->SetTTFStyle(tTTFStyle::ttClassical);
    UpdateVoiceFromToneDef();
    UpdateManagerReadOnly();
}

void tVMToneLibraryEdit::UpdateManagerReadOnly()
{
    // An inversion's notes follow from its base chord, so the staff takes no toggling for it even
    // while a working copy exists.
    fManager->SetReadOnly(fReadOnly || fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion);
}

void tVMToneLibraryEdit::UpdateVoiceFromToneDef()
{
    const bool lIsScale = fCurrentToneDefinitionType == tToneDefinitionType::tdtScale;
    {
        // The block ends this scope before the manager refreshes, so Refresh runs on the finished
        // voice.
        const tUpdateScope lUpdate(*fVoice);
        fVoice->Clear();
        fVoice->SetStaffBlockChords(!lIsScale);
        fVoice->SetStaffToneSteps(lIsScale);
        tSheetParams& lSheet = fVoiceList->SheetParams();
        lSheet.SetOption(tSheetParamsOption::soShowBarlines, !lIsScale);
        lSheet.SetBarMarginLeftScaled(lIsScale ? 0 : cBlockChordMarginLeft);
        lSheet.SetBarMarginRightScaled(lIsScale ? 0 : cBlockChordMarginRight);
        if (fCurrentToneDefinition) {
            const std::vector<tBasicNote>& lTones = fCurrentToneDefinition->Tones();
            for (std::size_t lIndex = 0; lIndex < lTones.size(); ++lIndex) {
                tNote& lNote = fVoice->AddBasicNote(lTones[lIndex]);
                // Marks where the block chord ends: of three tones, the one at index 2. The notes
                // of a scale stand apart and get no mark.
                if (!lIsScale && lIndex + 1 == lTones.size())
                    lNote.SetLastInBlockChord(true);
            }
        }
    }
    fManager->Refresh();
    if (OnUpdateFromToneDefinition)
        OnUpdateFromToneDefinition();
}

void tVMToneLibraryEdit::UpdateToneDefFromVoice()
{
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordProgression || !fEditedToneDefinition)
        return;
    std::vector<tBasicNote>& lTones = fEditedToneDefinition->Tones();
    // Rebuilt from empty, so that tones toggled off disappear. The order becomes that of the
    // voice, which was set to sorted.
    lTones.clear();
    lTones.reserve(static_cast<std::size_t>(fVoice->Count()));
    for (int lIndex = 0; lIndex < fVoice->Count(); ++lIndex)
        lTones.push_back((*fVoice)[lIndex].AsBasicNote());
}

bool tVMToneLibraryEdit::IsVoiceContentValid() const
{
    // Save does not ask this itself. The caller must, or an empty voice is stored as a chord or
    // scale without tones.
    return fVoice->Count() > 0;
}

void tVMToneLibraryEdit::SetIsReadOnly(bool aValue)
{
    fReadOnly = aValue;
    UpdateManagerReadOnly();
    if (aValue) {
        fEditedToneDefinition.reset();
        return;
    }
    // Each call with false starts a new copy, so a repeated call while editing discards what the
    // copy held. The voice is not rebuilt by it. Without a current definition the copy stays as
    // constructed.
    fEditedToneDefinition = std::make_unique<tChordDefinitionDynamic>();
    if (fCurrentToneDefinition)
        fEditedToneDefinition->Assign(*fCurrentToneDefinition);
}

bool tVMToneLibraryEdit::Save(const QString& aName)
{
    // False here means that nothing could be saved, while false further down means that nothing
    // had changed. The result does not tell the two apart.
    if (!Check(fEditedToneDefinition && fCurrentToneDefinition,
               "tVMToneLibraryEdit.Save: there is no definition in edit"))
        return false;
    fEditedToneDefinition->SetName(aName);
    UpdateToneDefFromVoice();
    if (fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion) {
        // The base chord and inversion come from the last BaseChordSelected. They are set before
        // UpdateChordName, which is handed the copy that holds them.
        fEditedToneDefinition->SetBaseChordID(fBaseChordID);
        fEditedToneDefinition->SetBaseChordInversion(fInversion);
        if (const auto* lList = dynamic_cast<const tChordInvDefinitionList*>(fCurrentToneDefinitionList.get()))
            lList->UpdateChordName(*fEditedToneDefinition);
    }
    // Compared once name, tones and inversion data are in the copy, and before the assignment. An
    // equal copy leaves the list unmarked.
    if (fCurrentToneDefinition->IsEqual(*fEditedToneDefinition, true))
        return false;
    if (fCurrentToneDefinitionList)
        fCurrentToneDefinitionList->SetIsChanged(true);
    // The content goes into the existing object and the pointer stays, so others that hold this
    // definition see the new tones too.
    fCurrentToneDefinition->Assign(*fEditedToneDefinition);
    return true;
}

void tVMToneLibraryEdit::Play()
{
    if (fEditedToneDefinition) {
        // Reads the toggled tones in first, so that unsaved changes are heard. The stored
        // definition stays as it was.
        UpdateToneDefFromVoice();
        PlayDefinedTones(fEditedToneDefinition->AsStatic(), fCurrentToneDefinitionType, nullptr);
    } else if (fCurrentToneDefinition) {
        PlayDefinedTones(fCurrentToneDefinition->AsStatic(), fCurrentToneDefinitionType, nullptr);
    }
}

QString tVMToneLibraryEdit::GetStaffDescriptionStr() const
{
    return Text(fCurrentToneDefinitionType == tToneDefinitionType::tdtScale ? text::ScaleTonesHeading
                                                                            : text::ChordTonesHeading);
}

void tVMToneLibraryEdit::AssertInversion(const char* aCaller) const
{
    Check(fCurrentToneDefinitionType == tToneDefinitionType::tdtChordInversion,
          "%s: the definition is no chord inversion", aCaller);
}

tChordDefinitionStatic tVMToneLibraryEdit::BaseChord(int aBaseChordID) const
{
    // A list of another kind, or one without a chord list, gives a default-constructed chord
    // instead of an error.
    const auto* lList = dynamic_cast<const tChordInvDefinitionList*>(fCurrentToneDefinitionList.get());
    const tToneDefinitionListPtr lChords = lList ? lList->ChordDefinitionList() : nullptr;
    return lChords ? lChords->GetDefinedByIDStatic(aBaseChordID) : tChordDefinitionStatic{};
}

void tVMToneLibraryEdit::GetBaseChordList(QStringList& aNames, std::vector<int>& aIDs) const
{
    AssertInversion("tVMToneLibraryEdit.GetBaseChordList");
    aNames.clear();
    aIDs.clear();
    const auto* lList = dynamic_cast<const tChordInvDefinitionList*>(fCurrentToneDefinitionList.get());
    const tToneDefinitionListPtr lChords = lList ? lList->ChordDefinitionList() : nullptr;
    if (!lChords)
        return;
    for (int lIndex = 0; lIndex < lChords->Count(); ++lIndex) {
        const tChordDefinitionStatic lChord = lChords->GetDefinedByIndexStatic(lIndex);
        // Indices run through the predefined chords first and the custom ones after them: with 40
        // predefined, index 42 is custom entry 2. Temporary entries are skipped, so a row of the
        // output need not equal its list index. Use aIDs to get from a row to its chord.
        if (lIndex >= lChords->PredefinedCount()
            && lChords->GetCustomByIndexDynamic(lIndex - lChords->PredefinedCount())->IsTemporary())
            continue;
        aNames.push_back(lChord.NamePlainText());
        aIDs.push_back(lChord.ChordID);
    }
}

QStringList tVMToneLibraryEdit::GetInversionList(int aBaseChordID) const
{
    AssertInversion("tVMToneLibraryEdit.GetInversionList");
    QStringList lNames;
    // A triad gives three names, for inversions 0 to 2, and a chord of six tones gives five.
    const int lCount = std::min(BaseChord(aBaseChordID).TonesCount, cMaxInversions);
    for (int lInversion = 0; lInversion < lCount; ++lInversion)
        lNames.push_back(gProgStr.GetInversionName(lInversion));
    return lNames;
}

bool tVMToneLibraryEdit::BaseChordSelected(int aBaseChordID, int& aInversion)
{
    AssertInversion("tVMToneLibraryEdit.BaseChordSelected");
    fBaseChordID = aBaseChordID;
    const tChordDefinitionStatic lChord = BaseChord(aBaseChordID);
    const int lCount = lChord.TonesCount;
    const bool lSymmetric = lChord.IsSymmetricChordInversion();
    // The caller's inversion is changed in place, so it can show the value really used. The test
    // for zero tones also keeps std::clamp from getting an upper bound of -1, below its lower one.
    if (lSymmetric || lCount == 0)
        aInversion = 0;
    else
        aInversion = std::clamp(aInversion, 0, lCount - 1);
    fInversion = aInversion;
    {
        const tUpdateScope lUpdate(*fVoice);
        fVoice->Clear();
        for (int lIndex = 0; lIndex < lCount; ++lIndex) {
            // Rotates the chord and lifts the tones that wrapped round by an octave. For tones 0,
            // 4, 7 and inversion 1, the indices 0 to 2 pick 4, 7 and 0. Index 2 is not below 3 -
            // 1, so its 0 becomes 12 and the voice holds 4, 7, 12.
            tBasicNote lTone = lChord.Tones.at(static_cast<std::size_t>((lIndex + aInversion) % lCount));
            if (lIndex >= lCount - aInversion)
                lTone.Tone = static_cast<std::int8_t>(lTone.Tone + 12);
            tNote& lNote = fVoice->AddBasicNote(lTone);
            if (lIndex + 1 == lCount)
                lNote.SetLastInBlockChord(true);
        }
    }
    fManager->Refresh();
    return !lSymmetric;
}

} // namespace velkora
