#pragma once

#include "foundation/types/ExerciseType.h"
#include "music/records/FileV6.h"
#include "music/sheet/SheetTypes.h"
#include "setup/permissions/ControlledSetting.h"
#include "setup/permissions/GUIelementOrder.h"

namespace velkora {

class tXmlFields;

// Stored by ordinal: never reorder them.
enum class tUserSettingBoolean : std::uint8_t {
    usbAutoBeginRecord,
    usbAutoShowStaff,
    usbCtrlClapIsAudible,
    usbMultiChoiceEvaluate,
    usbResumeTrainingMode,
    usbStaffJazzStyle
};
enum class tUserSettingInteger : std::uint8_t { usiAutoNewQuestionThreshold };

/// The choices that follow a user from machine to machine. It is a value, and no setter notifies anybody.
class tUserPreferences {
public:
    tUserPreferences();
    /// Keeps the language.
    void ResetToDefault();

    bool GetOption(tUserSettingBoolean aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tUserSettingBoolean aOption, bool aValue) { fOptions.Set(aOption, aValue); }
    int GetOptionInt(tUserSettingInteger aOption) const { return fIntegers[aOption]; }
    void SetOptionInt(tUserSettingInteger aOption, int aValue) { fIntegers[aOption] = aValue; }

    /// Only `lsPlayToneOnClick` is kept here, for all kinds alike. The setter answers whether it was that.
    std::optional<bool> GetControlledSettingBool(tControlledSetting aSetting) const;
    bool SetControlledSettingBool(tControlledSetting aSetting, bool aChecked);

    tAutoAnswerFileV6 GetAutoEvaluate(tExerciseID aExerciseID) const { return fAutoEvaluate[aExerciseID]; }
    void SetAutoEvaluate(tExerciseID aExerciseID, tAutoAnswerFileV6 aValue) { fAutoEvaluate[aExerciseID] = aValue; }

    /// The order of the answer instruments.
    tGUIelementOrder& GetTabletGUIorder(tExerciseID aExerciseID) { return fGUIorders[aExerciseID]; }
    const tGUIelementOrder& GetTabletGUIorder(tExerciseID aExerciseID) const { return fGUIorders[aExerciseID]; }

    /// In percent.
    int GetStaffZoom(tStaffZoomIndex aIndex) const { return fStaffZoom[aIndex]; }
    void SetStaffZoom(tStaffZoomIndex aIndex, int aZoom) { fStaffZoom[aIndex] = aZoom; }

    void Transfer(const tXmlFields& aXml);
    bool operator==(const tUserPreferences&) const = default;

    /// The name of a language file; empty follows the system.
    QString Language;
    /// Empty until the user has dragged a column.
    std::vector<int> ResultColumnWidths;

private:
    tEnumSet<tUserSettingBoolean> fOptions{tUserSettingBoolean::usbCtrlClapIsAudible,
                                           tUserSettingBoolean::usbMultiChoiceEvaluate};
    tEnumArray<tUserSettingInteger::usiAutoNewQuestionThreshold, int> fIntegers{{80}};
    bool fPlayToneOnClick = true;
    tEnumArray<cLastExerciseID, tAutoAnswerFileV6> fAutoEvaluate;
    tEnumArray<cLastExerciseID, tGUIelementOrder> fGUIorders;
    tEnumArray<tStaffZoomIndex::zixMultiTwoSingleLineMelody, int> fStaffZoom;
};

} // namespace velkora
