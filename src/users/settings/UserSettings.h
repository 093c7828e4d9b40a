#pragma once

#include "users/settings/FileSettings.h"

#include <memory>
#include <optional>

namespace velkora {

/// The program settings of the logged-in user. It is a value: the preferences edit a copy and compare it.
class tUserSettings {
public:
    /// The defaults for a user who has no settings yet, and in place of a damaged file. Sets `gTodaysDurationBefore`.
    void LoadFromFile(int aUserID);
    /// Leaves the settings of the other users in the file as they are.
    bool SaveToFile(int aUserID) const;
    /// Keeps today's time, the windows, the folders and the recent files.
    void ResetToDefault();

    /// None for a setting that is not kept here. The setters answer whether it is.
    std::optional<bool> GetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExerciseID) const;
    bool SetControlledSettingBool(tControlledSetting aSetting, tExerciseID aExerciseID, bool aChecked);
    /// 0 for a setting that is not kept here. The click type and the transposition are the same for all kinds.
    int GetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExerciseID) const;
    bool SetControlledSettingInt(tControlledSetting aSetting, tExerciseID aExerciseID, int aValue);

    /// The string instruments share all but their programs.
    tInstrumentSoundV6 GetSoundProfile(tSoundProfileID aID) const;
    void SetSoundProfile(tSoundProfileID aID, const tInstrumentSoundV6& aSound);

    /// The folder in which a course, or else a setup, was last opened.
    QString GetLastDir(bool aCourse) const { return aCourse ? D.CourseDir : D.ExSetupDir; }

    bool operator==(const tUserSettings&) const = default;

    tFileSettingsV6 D;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tUserSettings> gSettings;

/// The time, in days, that the user had spent in exercises today when the settings were loaded.
extern tDateTime gTodaysDurationBefore;

/// The course files that were opened last, the latest first.
class tRecentFiles {
public:
    const QStringList& Files() const { return fFiles; }
    void AddFilename(const QString& aFileName);

    void LoadFromSettings();
    void SaveToSettings() const;

private:
    QStringList fFiles;
};

} // namespace velkora
