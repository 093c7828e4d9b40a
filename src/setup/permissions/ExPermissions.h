#pragma once

#include "foundation/types/Versions.h"
#include "music/instruments/InstrumentTypes.h"
#include "music/keys/KeyTypes.h"
#include "music/metre/MetreTypes.h"
#include "music/records/FileV6.h"
#include "music/tones/PlayType.h"
#include "setup/permissions/PermissionProfiles.h"

namespace velkora {

class tGUIelementOrder;
struct tExPermissionsFileV6;
struct tExPermissionsFileV7;

/// The answer instruments that the student may not choose. A set is walked in the order of its settings.
struct tForcedInstruments {
    tControlledSettings On;
    tControlledSettings Off;
};

/// What the permissions leave no choice about. An area may be forced and still have no instrument.
struct tInstrumentPlaces {
    tControlledSetting Upper = cInstrumentNotSet;
    tControlledSetting Lower = cInstrumentNotSet;
    bool UpperForced = false;
    bool LowerForced = false;

    bool operator==(const tInstrumentPlaces&) const = default;
};

struct tInstrumentListTexts {
    QString Upper;
    QString Lower;
};

/// One of the choices of a setting: its caption, and its value for `SetIntegerValue`.
struct tSettingChoice {
    QString Text;
    int Value = 0;
};

/// Which controlled settings an exercise has, which of them the student may change, and what the others are forced to.
///
/// A setting is *supported* by the exercise kind, *available* with the present material, *enabled* when the student's
/// own preference applies, and *checked* when it is on. MIDI input is always the student's choice.
class tExPermissions {
public:
    /// Nothing is enabled or checked until `SetDefaultValues`, `Assign` or a stored record says so.
    explicit tExPermissions(const tPermissionProfile& aProfile);
    explicit tExPermissions(tExerciseID aExerciseID);
    tExPermissions(const tExPermissions&) = delete;
    tExPermissions& operator=(const tExPermissions&) = delete;
    virtual ~tExPermissions() = default;

    /// Leaves to the student all that the exercise does not force.
    void SetDefaultValues();
    /// Copies through the stored form, and so loses what that cannot hold. `aCopyAll`, which is for permissions of the
    /// same kind, also copies what is available and what the material lets a lesson force.
    virtual void Assign(tExPermissions& aSource, bool aCopyAll);
    void ApplyForcedPermissions();
    /// Makes the settings the student's choice, and switches them off.
    void RevertPermissions(tControlledSettings aSet);
    /// Completes what was read from a stream of that version.
    void CorrectValues(tLessonVersion aLessonVersion);

    // States

    tControlledSettings SupportedSet() const { return fProfile.Supported; }
    tControlledSettings AvailableSet() const { return fAvailableSettings; }
    tControlledSettings EnabledSet() const { return fEnabledSettings | tControlledSettings{lsMidiIn}; }
    tControlledSettings CheckedSet() const { return fCheckedSettings; }
    tControlledSettings ForcedOnDefaultSet() const { return fProfile.ForcedOn; }
    tControlledSettings ForcedOnOrOffDefaultSet() const { return fProfile.ForcedOnOrOff; }

    bool GetSupported(tControlledSetting aSetting) const { return SupportedSet().Contains(aSetting); }
    bool GetAvailable(tControlledSetting aSetting) const { return AvailableSet().Contains(aSetting); }
    /// Only for the supported ones among `cDynamicAvailable`.
    virtual void SetAvailable(tControlledSetting aSetting, bool aValue);
    bool GetEnabled(tControlledSetting aSetting) const { return EnabledSet().Contains(aSetting); }
    void SetEnabled(tControlledSetting aSetting, bool aValue);
    /// Warns for `cIntegerSettings`, but for `lsAutoNewQuestion`.
    virtual bool GetChecked(tControlledSetting aSetting) const;
    void SetChecked(tControlledSetting aSetting, bool aValue) { fCheckedSettings.Set(aSetting, aValue); }
    virtual bool GetForcedOn(tControlledSetting aSetting) const;
    virtual bool GetForcedOff(tControlledSetting aSetting) const;
    tControlSettingState GetState(tControlledSetting aSetting) const;
    /// Does not change what is available.
    void SetState(tControlledSetting aSetting, tControlSettingState aState);

    // What the author of a lesson may decide

    bool IsEditable(tControlledSetting aSetting) const;
    bool IsMainSettingAlwaysLocked(tControlledSetting aSetting) const;
    bool IsDynamicForcedOn(tControlledSetting aSetting) const { return fProfile.DynamicForcedOn.Contains(aSetting); }
    void SetAllowForceOff(tControlledSetting aSetting, bool aAllow);
    void SetAllowAsLowerOnlyInstrument(tControlledSetting aSetting, bool aValue);

    // Values

    /// 0 for a setting that is not available, and -1 for `lsTempo`, whose value the setup holds.
    int GetIntegerValue(tControlledSetting aSetting) const;
    /// Does not clamp. A setting that is not available stores 0.
    void SetIntegerValue(tControlledSetting aSetting, int aValue);

    /// In seconds; 0 is no limit.
    int AnswerTimeLimit() const { return fValues[lsAnswerTimeLimit]; }
    void SetAnswerTimeLimit(int aSeconds) { fValues[lsAnswerTimeLimit] = aSeconds; }
    /// 0 is no limit.
    int MaxPlayQuestion() const { return fValues[lsMaxPlayQuestion]; }
    void SetMaxPlayQuestion(int aCount) { fValues[lsMaxPlayQuestion] = aCount; }
    tAutoNewQuestionType AutoNewQuestionType() const { return ValueAs<tAutoNewQuestionType>(lsAutoNewQuestion); }
    void SetAutoNewQuestionType(tAutoNewQuestionType aType) { fValues[lsAutoNewQuestion] = Ordinal(aType); }
    /// The score in percent from which `anqIfAboveThreshold` goes on.
    int AutoNewQuestionThreshold() const { return fValues[lsAutoNewQuestionThreshold]; }
    /// These two are in seconds.
    int AutoNewQuestionDelay() const { return fValues[lsAutoNewQuestionDelay]; }
    int AutoReplayQuestionDelay() const { return fValues[lsAutoReplayQuestionDelay]; }
    /// `aaDisabled` while `lsAutoAnswer` is not available.
    tAutoAnswerFileV6 AutoEvaluateType() const;
    tCountInPositionFileV71 CountInPosition() const { return ValueAs<tCountInPositionFileV71>(lsCountInPos); }
    int CountInBars() const { return fValues[lsCountInBars]; }
    tNoteArticulationFileV6 NoteArticulation() const { return ValueAs<tNoteArticulationFileV6>(lsNoteArticulation); }
    void SetNoteArticulation(tNoteArticulationFileV6 aValue) { fValues[lsNoteArticulation] = Ordinal(aValue); }
    tToneNamingFileV6 ToneNaming() const { return ValueAs<tToneNamingFileV6>(lsToneNaming); }
    void SetToneNaming(tToneNamingFileV6 aValue) { fValues[lsToneNaming] = Ordinal(aValue); }
    tMetronomeClickTypeFileV6 MetronomeClickType() const { return ValueAs<tMetronomeClickTypeFileV6>(lsMetronome); }
    void SetMetronomeClickType(tMetronomeClickTypeFileV6 aValue) { fValues[lsMetronome] = Ordinal(aValue); }

    // For the screens

    /// These warn and give -1 for a setting that is no number, or no list of choices.
    static int IntegerMinValue(tControlledSetting aSetting);
    static int IntegerMaxValue(tControlledSetting aSetting);
    static int EnumerationCount(tControlledSetting aSetting);
    /// An empty choice for an index out of range, and for `lsNoteArticulation`, whose choices have no captions.
    static tSettingChoice EnumerationElement(tControlledSetting aSetting, int aIndex);
    /// The name of an answer instrument or of MIDI input; empty for other settings.
    static QString ControlSettingStr(tControlledSetting aSetting);
    /// A text id, or -1. The alternative is the hint for the author of a lesson.
    static int ControlToHelpHint(tControlledSetting aSetting, bool aAlternative);
    static std::optional<tControlledSetting> VisibleToControl(tVisibleElement aElement);
    /// Warns and gives `ewNone` for a setting that is no answer instrument.
    static tVisibleElement ControlToVisible(tControlledSetting aSetting);

    // The two areas of the exercise screen

    bool ExerciseAllowsLowerInstrument() const;
    /// Also unchecks the instruments that are the student's choice.
    tForcedInstruments GetForcedInstruments();
    /// The order decides between two forced instruments that may both stand in either area.
    tInstrumentPlaces GetForcedUpperLower(tControlledSettings aForcedOn, const tGUIelementOrder& aGUIorder) const;
    /// After an author has changed the state of an instrument, switches instruments on or off until the lesson can be
    /// shown. `aPreferChanged` lets that change itself be taken back. True when anything was changed.
    bool CorrectForcedInstruments(tControlledSetting aChangedSetting, bool aPreferChanged);
    /// What a lesson will offer in each area, in words.
    tInstrumentListTexts GetUpperLowerInstrumentList(tExerciseID aExerciseID) const;

    // Stored forms. A reader that throws may have taken over a part.

    tExPermissionsFileV6 GetAsV6file() const;
    void SetAsV6file(const tExPermissionsFileV6& aRecord);
    /// Not const: first checks `lsAutoNewQuestion` as its type says, for the record holds the type in that flag.
    tExPermissionsFileV7 GetAsFileV7();
    void SetAsFileV7(const tExPermissionsFileV7& aRecord);
    std::uint16_t GetAsFileV71Add() const;
    void SetAsFileV71Add(std::uint16_t aWord);
    std::uint8_t GetAsFileV71AddChord() const;
    void SetAsFileV71AddChord(std::uint8_t aByte);

    QString DataDumpStr() const;

private:
    template <class tEnum>
    tEnum ValueAs(tControlledSetting aSetting) const
    {
        return static_cast<tEnum>(fValues[aSetting]);
    }

    void CorrectAutoNewQuestion(tLessonVersion aLessonVersion);
    void UpgradeCountIn();
    void CorrectCountInEnabled();
    bool IsCountInLocked() const { return fProfile.ForcedOnOrOff.Contains(lsPlayCountIn); }
    std::uint8_t StoredAnswerTimeLimit() const;

    tForcedInstruments ForcedInstruments() const;
    tControlledSettings UsableInstruments() const;
    bool FillEmptyAreas(tControlledSetting aChangedSetting, bool aPreferChanged);
    bool RemoveSurplusInstruments(tControlledSetting aChangedSetting, bool aPreferChanged);

    tPermissionProfile fProfile;
    tControlledSettings fAvailableSettings;
    tControlledSettings fEnabledSettings;
    tControlledSettings fCheckedSettings;
    tEnumArray<cLastControlledSetting, int> fValues;
};

} // namespace velkora
