#pragma once

#include "foundation/types/ExerciseType.h"
#include "foundation/types/Versions.h"
#include "foundation/xml/XmlDoc.h"
#include "library/scores/ScoreTypes.h"
#include "setup/model/SetupTypes.h"

namespace velkora {

class tExSetupPreset;
class tLessonScoreRefList;
class tScoreLibraryBase;
class tStreamScoreLib;
class tToneDefinitionList;

using tExSetupPresetPtr = std::shared_ptr<tExSetupPreset>;

/// A named setup for practice outside courses. The student's changes go into a modified copy until they are saved.
///
/// A preset is stored with the scores and the custom tones that it uses, so that it is complete on another machine.
class tExSetupPreset {
public:
    static constexpr const char* cDefaultFactoryID = "default";
    /// Any other factory id is this prefix and a number, which also finds the title in the text table.
    static constexpr const char* cFactoryIDPrefix = "fi";

    /// The factory id of a user's preset is empty. Throws for `excNone`.
    tExSetupPreset(tExerciseID aExerciseID, const QString& aFactoryID, const QString& aTitle);
    ~tExSetupPreset();
    /// With copies of both setups and of the scores.
    tExSetupPresetPtr Clone() const;

    tExerciseID ExerciseID() const;
    const QString& FactoryID() const { return fFactoryID; }
    bool IsFactory() const { return !fFactoryID.isEmpty(); }
    bool IsFactoryDefault() const { return fFactoryID == cDefaultFactoryID; }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    /// The title, marked while the preset is modified.
    QString TitleCheckModified() const;
    QString GetPresetNameAnalytics() const;

    /// The setup as it was saved; never null.
    const tExSetupPtr& ExSetup() const { return fExSetup; }
    /// Null while the preset is not modified.
    const tExSetupPtr& ExSetupModified() const { return fExSetupModified; }
    const tExSetupPtr& ExSetupGetActive() const { return IsModified() ? fExSetupModified : fExSetup; }
    bool IsModified() const { return fExSetupModified != nullptr; }
    void ClearModified() { fExSetupModified.reset(); }
    void SaveModified();
    /// Drops a modified copy that no longer differs, and tells whether it did.
    bool CheckModified();
    /// Takes an edited setup as the modified copy, or drops that when the setup equals the saved one. True when this
    /// changes `IsModified`.
    bool CheckSetModified(tExSetupBaseLegacy& aExSetup);
    /// Drops the ids that the tone library lacks from both setups. False when there were any.
    bool VerifySelectedChords();

    /// The preset's own copy of a score, for a reference in one of its setups.
    tLibScorePtr AddCopyOfScore(const tLibScore& aScore);
    /// Copies the scores that the setups use from another preset, and points the references at the copies.
    void CopyScoreLibrary(const tExSetupPreset& aSource);

    static bool HoldsModifiedSetup(tXmlNode aPresetNode);
    /// False, and nothing changes, when the saved setup or its custom tones cannot be read.
    bool ReadFromXMLnode(tXmlNode aPresetNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload);
    void WriteToXMLnode(tXmlNode aParentNode, tLessonVersion aLessonVersion, bool aSelected);
    /// After reading: gives the references their scores, from the user's library (which may be null) where the preset
    /// brought none, and completes the permissions.
    void PostProcessLoad(const tScoreLibraryBase* aScoreLibrary);
    /// After reading: lends the custom tones to the global tone library, and renumbers the ids to match.
    void MapCustomToneDefs();

private:
    std::vector<tExSetupPtr> Setups() const;
    tExSetupPtr ReadSetup(tXmlNode aNode, tLessonVersion aLessonVersion) const;

    tStreamScoreLib& InternalScoreLib();
    std::vector<tLessonScoreRefList*> ScoreReferenceLists() const;
    tScoreIDList UsedScoreIDs() const;
    void TakeScoresFrom(const tScoreLibraryBase* aLibrary);
    QString GetScoreLibAsBase64() const;
    void SetScoreLibFromBase64(const QString& aText);
    QString GetCustomTonesAsBase64() const;
    void SetCustomTonesFromBase64(const tExSetupBaseLegacy& aSetup, const QString& aText, bool aIsFactoryModified);

    QString fFactoryID;
    QString fTitle;
    tExSetupPtr fExSetup;
    tExSetupPtr fExSetupModified;
    std::unique_ptr<tStreamScoreLib> fInternalScoreLib;
    /// Only between reading and `MapCustomToneDefs`.
    std::shared_ptr<tToneDefinitionList> fLoadedToneDefList;
};

} // namespace velkora
