#pragma once

#include "foundation/core/Events.h"
#include "setup/tones/ToneDefinitionList.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

namespace velkora {

class tInstStaff;
class tNoteToolbar;
class tVMNoteToolbar;
class tMngrUntimedChordEdit;
class tVoiceEdit;
class tVoiceListEdit;

/// What the two definition editors of the music library share: the definition shown, a working copy while it is
/// edited, and a voice of one stave that shows its tones and takes them in as toggled whole notes.
class tVMToneLibraryEdit {
public:
    /// With a staff the voice shows on it and takes input from it; the progression editor has none.
    explicit tVMToneLibraryEdit(tInstStaff* aStaff);
    ~tVMToneLibraryEdit();
    tVMToneLibraryEdit(const tVMToneLibraryEdit&) = delete;
    tVMToneLibraryEdit& operator=(const tVMToneLibraryEdit&) = delete;

    /// Shows a definition of the list, or of no list; the read-only state stays as it is.
    void PrepareToShow(const tChordDefinitionPtr& aDefinition, tToneDefinitionType aType,
                       const tToneDefinitionListPtr& aList);
    void UpdateVoiceFromToneDef();
    /// Progressions are edited through their rows, so for them this leaves the working copy alone.
    void UpdateToneDefFromVoice();
    bool IsVoiceContentValid() const;
    /// True when the edited definition differed from the stored one and now is stored.
    bool Save(const QString& aName);
    /// The working copy while editing, else the stored definition.
    void Play();
    QString GetStaffDescriptionStr() const;

    // Inversions: the base chords are those of the list's chord list.

    /// Plain-text names, with the chord ids beside them.
    void GetBaseChordList(QStringList& aNames, std::vector<int>& aIDs) const;
    /// At most five names, for the base chord's tones.
    QStringList GetInversionList(int aBaseChordID) const;
    /// Clamps the inversion to the chord and shows that inversion. False for a chord whose inversions sound alike.
    bool BaseChordSelected(int aBaseChordID, int& aInversion);

    bool IsReadOnly() const { return fReadOnly; }
    /// Leaving it creates a working copy of the stored definition; entering it discards the copy.
    void SetIsReadOnly(bool aValue);

    const tChordDefinitionPtr& CurrentToneDefinition() const { return fCurrentToneDefinition; }
    tToneDefinitionType CurrentToneDefinitionType() const { return fCurrentToneDefinitionType; }
    const tToneDefinitionListPtr& CurrentToneDefinitionList() const { return fCurrentToneDefinitionList; }
    /// Null while read-only.
    tChordDefinitionDynamic* EditedToneDefinition() const { return fEditedToneDefinition.get(); }
    tMngrUntimedChordEdit& ChordEditManager() const { return *fManager; }
    /// Null for the progression editor, which has no staff.
    tVMNoteToolbar* VMNoteToolbar() const { return fVMNoteToolbar.get(); }
    tVoiceListEdit& VoiceList() const { return *fVoiceList; }
    tVoiceEdit& EditVoice() const { return *fVoice; }

    /// After the voice was rebuilt from the stored definition.
    tNotifyEvent OnUpdateFromToneDefinition;

private:
    void AssertInversion(const char* aCaller) const;
    tChordDefinitionStatic BaseChord(int aBaseChordID) const;
    void UpdateManagerReadOnly();

    tToneDefinitionListPtr fCurrentToneDefinitionList;
    tChordDefinitionPtr fCurrentToneDefinition;
    tToneDefinitionType fCurrentToneDefinitionType = tToneDefinitionType::tdtChord;
    std::unique_ptr<tChordDefinitionDynamic> fEditedToneDefinition;
    std::unique_ptr<tVoiceListEdit> fVoiceList;
    std::shared_ptr<tVoiceEdit> fVoice;
    std::unique_ptr<tMngrUntimedChordEdit> fManager;
    /// The note-input toolbar along the staff; only with a staff.
    std::unique_ptr<tVMNoteToolbar> fVMNoteToolbar;
    std::unique_ptr<tNoteToolbar> fNoteToolbar;
    /// The staff lies in a panel that its window may free first.
    QPointer<tInstStaff> fStaff;
    int fBaseChordID = tChordDefinitionDynamic::cNoBaseChord;
    int fInversion = 0;
    bool fReadOnly = true;
};

} // namespace velkora
