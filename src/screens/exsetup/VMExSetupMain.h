#pragma once

#include "screens/exsetup/ValueSelection.h"
#include "setup/model/ExSetupBaseLegacy.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>

namespace velkora {

class tChordExSetup;
class tMelodyExSetup;
class tRhythmExSetup;
class tScoreLibExSetup;
class tLessonScoreRefList;

/// How the setup screen is shown: to customise a new exercise, to change the running one, or in the course editor,
/// which edits a lesson's own setup.
enum class tExSetupShowMode : std::uint8_t { exmCustomNew, exmCustomView, exmCourseEditor };

/// What Begin came to.
enum class tExSetupBeginResult : std::uint8_t { ebrStarted, ebrUnknownValidation, ebrScoreListEmpty };

/// One kind of setup as the setup screen edits it. In the custom modes it works on a copy of its own, which Begin
/// hands on; in the course editor it edits the lesson's setup itself.
class tVMExSetupBase {
public:
    tVMExSetupBase() = default;
    tVMExSetupBase(const tVMExSetupBase&) = delete;
    tVMExSetupBase& operator=(const tVMExSetupBase&) = delete;
    virtual ~tVMExSetupBase() = default;

    tExerciseID ExerciseID() const { return fExerciseID; }
    bool OwnsExerciseSetup() const { return fOwnsExerciseSetup; }
    tExSetupShowMode ShowMode() const { return fShowMode; }
    /// Null before the first show.
    const tExSetupPtr& ExerciseSetup() const { return fExerciseSetup; }

    void PrepareToShow(const tExSetupPtr& aExSetup, tExSetupShowMode aShowMode);
    /// Only for a setup of its own: one of another kind is replaced by a new one.
    void SetExerciseID(tExerciseID aID);

    /// The value under a master row.
    virtual QString GetMasterListSettingStr(tExSetupSettingID aSettingID) const;
    virtual bool CanPlayExample(tExSetupSettingID aSettingID, int aEnumValue) const;
    virtual void PlayExample(tExSetupSettingID aSettingID, int aEnumValue);
    virtual const tLessonScoreRefList* GetScoreReferenceList() const { return nullptr; }

    /// The text id of a row's help hint, or -1. An option row has -1 for the enumeration value.
    int GetHintProgStr(tExSetupSettingID aSettingID, int aEnumValue) const;
    /// The horizontal offset, as a part of the row's width, and whether to indent, for the next hint: neighbouring
    /// hints alternate so that they do not cover each other.
    std::pair<double, bool> NextHelpHintPlacement();
    QString GetDetailListSettingStr(tExSetupSettingID aSettingID) const;
    /// The chosen keys, from six flats to five sharps, as "Gb/eb Db/bb".
    QString GetKeySignatureList() const;
    /// The chosen roots, from C to B, each named by the key of its major scale.
    QString GetRootToneList() const;

protected:
    virtual void ExerciseSetupAssigned() = 0;
    /// The settings of a row's checked members, by caption, joined by ", ".
    QString CheckedCaptions(std::initializer_list<tExSetupSettingID> aSettings) const;

    tExSetupPtr fExerciseSetup;

private:
    tExerciseID fExerciseID = tExerciseID::excNone;
    bool fOwnsExerciseSetup = false;
    tExSetupShowMode fShowMode = tExSetupShowMode::exmCustomNew;
    bool fIndentHelpHint = false;
};

class tVMExSetupChord final : public tVMExSetupBase {
public:
    tChordExSetup* ExSetupChord() const { return fExSetupChord; }
    /// Every definition of the list is checked.
    bool AllMultipleChoiceSelected() const;
    void SetAllMultipleChoiceSelected(bool aAll);

    QString GetMasterListSettingStr(tExSetupSettingID aSettingID) const override;
    bool CanPlayExample(tExSetupSettingID aSettingID, int aEnumValue) const override;
    void PlayExample(tExSetupSettingID aSettingID, int aEnumValue) override;

protected:
    void ExerciseSetupAssigned() override;

private:
    int FirstCheckedID() const;

    tChordExSetup* fExSetupChord = nullptr;
    int fLastChordVariantIndex = 0;
};

/// What the rhythm and the melody setups share: generated rhythms and library scores.
class tVMExSetupScoreLib : public tVMExSetupBase {
public:
    explicit tVMExSetupScoreLib(bool aForMelody);

    tScoreLibExSetup* ExSetupScoreLib() const { return fExSetupScoreLib; }
    tVMNoteValueSelectionList& NoteValueSelection() { return fNoteValueSelection; }
    tVMTimeSignatureSelectionList& TimeSignatureSelection() { return fTimeSignatureSelection; }
    /// Swing needs a metre of quarter beats: 3/4, 4/4 or 5/4.
    bool AllowSwing() const;
    int GetScoreRefTempo(const class tLessonScoreReference& aReference) const;

    QString GetMasterListSettingStr(tExSetupSettingID aSettingID) const override;
    void PlayExample(tExSetupSettingID aSettingID, int aEnumValue) override;
    const tLessonScoreRefList* GetScoreReferenceList() const override;

protected:
    void ExerciseSetupAssigned() override;

private:
    void DoTimeSignatureSelectionChanged();
    void DoTimeSignatureChanged();

    tScoreLibExSetup* fExSetupScoreLib = nullptr;
    tVMNoteValueSelectionList fNoteValueSelection;
    tVMTimeSignatureSelectionList fTimeSignatureSelection;
};

class tVMExSetupRhythm final : public tVMExSetupScoreLib {
public:
    tVMExSetupRhythm()
        : tVMExSetupScoreLib(false)
    {
    }
    tRhythmExSetup* ExSetupRhythm() const { return fExSetupRhythm; }
    static constexpr int GetEvaluationSettingCount() { return 3; }

    QString GetMasterListSettingStr(tExSetupSettingID aSettingID) const override;

protected:
    void ExerciseSetupAssigned() override;

private:
    tRhythmExSetup* fExSetupRhythm = nullptr;
};

class tVMExSetupMelody final : public tVMExSetupScoreLib {
public:
    tVMExSetupMelody()
        : tVMExSetupScoreLib(true)
    {
    }
    tMelodyExSetup* ExSetupMelody() const { return fExSetupMelody; }

    QString GetMasterListSettingStr(tExSetupSettingID aSettingID) const override;
    bool CanPlayExample(tExSetupSettingID aSettingID, int aEnumValue) const override;
    void PlayExample(tExSetupSettingID aSettingID, int aEnumValue) override;

protected:
    void ExerciseSetupAssigned() override;

private:
    tMelodyExSetup* fExSetupMelody = nullptr;
};

/// The model of the exercise setup screen: one view model per kind of setup, of which the setup's kind is active,
/// and Begin, which hands the edited setup to the selected exercise. Main thread only.
class tVMExSetupMain {
public:
    tVMExSetupChord& VMExSetupChord() { return fVMExSetupChord; }
    tVMExSetupRhythm& VMExSetupRhythm() { return fVMExSetupRhythm; }
    tVMExSetupMelody& VMExSetupMelody() { return fVMExSetupMelody; }
    /// Null for `xstNone`.
    tVMExSetupBase* GetVMExSetup(tExerciseSetupType aType);
    tExerciseSetupType ActiveExSetupType() const { return fActiveExSetupType; }
    tVMExSetupBase* ActiveVMExSetup() { return GetVMExSetup(fActiveExSetupType); }

    /// False, and nothing shown, while the kernel runs a course. Pauses the selected exercise.
    bool PrepareToShow(const tExSetupPtr& aExSetup, tExSetupShowMode aShowMode);
    QString GetTitleStr() const;
    /// The icon of the customised exercises, which stand in the place of a course.
    QImage CourseImage() const;

    /// Applies the edited setup to the selected exercise when it differs, and starts it. An empty question list
    /// refuses. A setup whose answer choices were all unchecked is first repaired; `OnChoiceRepaired` hears of it.
    tExSetupBeginResult BeginClicked(bool& aLeaveSetup);
    /// Begin had to repair the setup: the presets and the screen must follow it.
    std::function<void(const tExSetupPtr& aSetup)> OnChoiceRepaired;

private:
    tVMExSetupChord fVMExSetupChord;
    tVMExSetupRhythm fVMExSetupRhythm;
    tVMExSetupMelody fVMExSetupMelody;
    tExerciseSetupType fActiveExSetupType = tExerciseSetupType::xstNone;
};

} // namespace velkora
