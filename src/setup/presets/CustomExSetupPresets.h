#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "foundation/streams/Stream.h"
#include "setup/presets/ExSetupPreset.h"

namespace velkora {

/// The asset with the factory presets, for `LoadFromXMLStream`.
inline constexpr const char* AID_FactoryPresetsXML = "AID_FactoryPresetsXML";

using tPresetNotifyEvent = std::function<void(const tExSetupPresetPtr& aPreset)>;
/// The caller is the name of the operation, for the log.
using tPresetsModifiedNotifyEvent =
    std::function<void(bool aSaveImmediately, const tExSetupPresetPtr& aPreset, const QString& aCaller)>;

/// The presets of one user, and which of them is selected for each exercise kind.
///
/// A login reads the factory presets, then the user's own, and calls `PostProcessPresetLoad` once the tone library
/// and the score library are there.
class tCustomExSetupPresets {
public:
    /// The root of a document of presets, and its "version".
    static constexpr const char* cRootElement = "presets";
    static constexpr const char* cDocumentVersion = "lv71";

    /// With the default preset of each kind, which is selected and can never be removed.
    tCustomExSetupPresets();
    tCustomExSetupPresets(const tCustomExSetupPresets&) = delete;
    tCustomExSetupPresets& operator=(const tCustomExSetupPresets&) = delete;

    /// Replaces the user's own presets by copies of those of the source.
    void Assign(const tCustomExSetupPresets& aSource);

    /// The user's library. It is borrowed, and may be null.
    tScoreLibraryBase* ScoreLibrary() const { return fScoreLibrary; }
    void SetScoreLib(tScoreLibraryBase* aLibrary) { fScoreLibrary = aLibrary; }

    // Finding. What is not there is null.

    const std::vector<tExSetupPresetPtr>& Items() const { return fPresets; }
    /// In the order in which they are listed.
    std::vector<tExSetupPresetPtr> PresetsOf(tExerciseID aExerciseID) const;
    tExSetupPresetPtr GetDefault(tExerciseID aExerciseID) const { return fDefaultPreset[aExerciseID]; }
    tExSetupPresetPtr GetFactory(tExerciseID aExerciseID, const QString& aFactoryID) const;
    tExSetupPresetPtr GetPresetByName(tExerciseID aExerciseID, const QString& aTitle) const;
    /// A numbered title that no preset of the kind has.
    QString GetSuggestedPresetName(tExerciseID aExerciseID) const;
    /// Whether the user has neither made nor modified a preset.
    bool IsEmpty() const;

    // The selection

    tExerciseID ActiveExerciseID() const { return fActiveExerciseID; }
    void SetActiveExerciseID(tExerciseID aExerciseID) { fActiveExerciseID = aExerciseID; }
    tExSetupPresetPtr GetSelected(tExerciseID aExerciseID) const { return fSelectedPreset[aExerciseID]; }
    /// The preset that was selected loses its modified copy, even if it stays selected.
    void SetSelected(tExerciseID aExerciseID, const tExSetupPresetPtr& aPreset);
    /// A working setup of that kind, with the values of the active kind's selected preset. It is the same object until
    /// another kind is asked for. Changes to it reach the preset through `DoSelectedExSetupChanged`.
    tExSetupPtr GetSelectedExSetup(tExerciseID aExerciseID);
    void DoSelectedExSetupChanged(const tExSetupPtr& aExSetup);

    // Editing. These take the preset by value, because they may drop the list's own reference to it.

    tExSetupPresetPtr NewPreset(tExerciseID aExerciseID);
    /// Copies the saved setup, not the modified one.
    tExSetupPresetPtr ClonePreset(tExSetupPresetPtr aPreset);
    void SavePreset(tExSetupPresetPtr aPreset);
    /// Moves the modifications, if any, into a new preset.
    tExSetupPresetPtr SavePresetAs(tExSetupPresetPtr aPreset);
    void RenamePreset(tExSetupPresetPtr aPreset, const QString& aTitle);
    void RemovePreset(tExSetupPresetPtr aPreset);
    /// These ask for a title and return at once. Nothing happens when the user cancels or the preset is gone by then.
    void SavePresetAsQuery(const tExSetupPresetPtr& aPreset, tPresetNotifyEvent aSuccessProc);
    void RenamePresetQuery(const tExSetupPresetPtr& aPreset, tNotifyEvent aSuccessProc);
    /// Repairs the presets of all kinds after a change of the tone library; the kind is the one on the screen. False
    /// when any needed it.
    bool VerifySelectedChords(tExerciseID aExerciseID);

    // Reading and writing

    /// Reads a whole document. One with another root or version is passed over.
    void LoadFromXMLStream(tStream& aStream, bool aIsFactoryPreload);
    /// Reads the children in place of the user's own presets, passing over those that cannot be read.
    void ReadFromXMLnode(tXmlNode aNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload);
    /// Writes what differs from the factory state.
    void WriteToXMLnode(tXmlNode aNode, tLessonVersion aLessonVersion);
    void PostProcessPresetLoad();
    /// To be called whenever a language is loaded.
    void LoadFactoryTitlesLanguage();
    /// As lines of a language file, for translators.
    void CopyFactoryPresetTitlesToClipboard() const;

    /// The presets panel has to show something else for this preset.
    tPresetNotifyEvent OnSelectedModifiedChanged;
    /// The presets should be saved.
    tPresetsModifiedNotifyEvent OnPresetsModified;

private:
    using tPresetByKind = tEnumArray<cLastExerciseID, tExSetupPresetPtr>;

    bool Contains(const tExSetupPresetPtr& aPreset) const;
    void InsertAfter(const tExSetupPresetPtr& aPredecessor, const tExSetupPresetPtr& aPreset);
    void Remove(const tExSetupPresetPtr& aPreset);
    void RemoveUserPresets();
    void AskForTitle(const tExSetupPresetPtr& aPreset, int aCaptionID, int aPromptID, const QString& aProposal,
                     std::function<void(const tExSetupPresetPtr&, const QString&)> aOnTitle);
    void NotifyChanged(const tExSetupPresetPtr& aPreset, bool aSaveImmediately, const char* aCaller);
    /// Counts its steps in `aStep`, for the report of a failure.
    void ReadPresetElement(tXmlNode aNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload, int& aStep);

    std::vector<tExSetupPresetPtr> fPresets;
    tPresetByKind fDefaultPreset;
    tPresetByKind fSelectedPreset;
    tScoreLibraryBase* fScoreLibrary = nullptr;
    tExerciseID fActiveExerciseID = tExerciseID::excNone;
    tExSetupPtr fExSetupForExercise;
    tLifetime fLifetime;
};

} // namespace velkora
