#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/types/Basic.h"
#include "music/instruments/SolfegeSettings.h"
#include "setup/model/SetupSettings.h"
#include "setup/model/SetupTypes.h"
#include "setup/permissions/ExPermissions.h"

namespace velkora {

/// All that decides what questions an exercise asks, and how: the part that needs no knowledge of the kind.
///
/// Comparing, copying from and saving a setup bring it into its stored form, so none of these is const.
class tExSetupBase {
public:
    static constexpr int cDefaultQuestionCount = 15;

    tExSetupBase(const tExSetupBase&) = delete;
    tExSetupBase& operator=(const tExSetupBase&) = delete;
    virtual ~tExSetupBase() = default;

    /// With `aKeepQuestionCount` only the permissions are reset.
    void SetDefaultValues(bool aKeepQuestionCount = false);
    /// Copies a setup of the same class, also of another kind. One of another class only warns.
    virtual void Assign(tExSetupBase& aSource) = 0;
    /// Whether both would be stored alike.
    virtual bool IsEqual(tExSetupBase& aOther) = 0;

    /// The kind never changes; the source material of a rhythm or melody setup does.
    tExerciseID ExerciseID() const { return fExerciseID; }
    const tExerciseType& ExerciseType() const { return fExerciseType; }
    tExPermissions& Permissions() { return fPermissions; }
    const tExPermissions& Permissions() const { return fPermissions; }

    int QuestionCount() const { return fQuestionCount; }
    void SetQuestionCount(int aCount) { fQuestionCount = static_cast<std::uint16_t>(aCount); }
    /// Whether `IsEqual` passes over which settings the student may change.
    bool IgnorePermissionEnabledSettings() const { return fIgnorePermissionEnabledSettings; }
    void SetIgnorePermissionEnabledSettings(bool aIgnore) { fIgnorePermissionEnabledSettings = aIgnore; }
    /// The preset from which the setup came, as analytics and as the user know it. Neither is copied or stored.
    const QString& CustomizedPresetAnalytics() const { return fCustomizedPresetNameAnalytics; }
    void SetCustomizedPresetAnalytics(const QString& aName) { fCustomizedPresetNameAnalytics = aName; }
    const QString& CustomizedPresetTitle() const { return fCustomizedPresetTitle; }
    void SetCustomizedPresetTitle(const QString& aTitle) { fCustomizedPresetTitle = aTitle; }

    // Settings by id. One that the class does not hold warns, and reads as false or 0.

    virtual bool GetSettingChecked(tExSetupSettingID aID) const;
    virtual void SetSettingChecked(tExSetupSettingID aID, bool aValue);
    virtual int GetSettingInteger(tExSetupSettingID aID) const;
    /// Chord and melody setups clamp the value; rhythm setups leave that to the caller.
    virtual void SetSettingInteger(tExSetupSettingID aID, int aValue);
    int GetSettingIntegerMin(tExSetupSettingID aID) const;
    int GetSettingIntegerMax(tExSetupSettingID aID) const;
    /// The settings that have an effect with the present values, and those of them that an editor shows.
    tExSetupSettings GetSupportedSettings() const { return fFixedAllowedSettings | GetDynamicAllowedSettings(); }
    tExSetupSettings GetVisibleSettings() const { return GetSupportedSettings() - fHiddenSettings; }
    bool GetIsSettingSupported(tExSetupSettingID aID) const { return GetSupportedSettings().Contains(aID); }

    // What the questions will be like

    /// Warns and gives `tdtNone` for a rhythm setup.
    virtual tToneDefinitionType ToneDefinitionType() const;
    virtual tTimeSignatureIndex GetTimeSignature() const { return tTimeSignatureIndex::tsNotSet; }
    /// Makes it the only metre.
    virtual void SetTimeSignature(tTimeSignatureIndex aValue);
    virtual tExSetupRhythmType GetHasRhythm() const { return tExSetupRhythmType::ertNotSet; }
    virtual bool GetIsKeyPossible() const { return false; }
    virtual tExSetupTempoControl TempoControl() const { return tExSetupTempoControl::tclNoTempo; }
    /// The tempo of all questions, if the setup has one.
    virtual std::optional<int> GetTempo() const { return std::nullopt; }
    /// Only chord identification has an estimate; other setups warn.
    virtual tSolfegeSettings EstimateSolfegeKeyboardSettings() const;
    virtual bool UsesCustomizedTones() const { return false; }
    virtual tExSetupValidationResult ValidateData() const { return tExSetupValidationResult::evrOk; }
    /// Brings what the permissions offer into line with the material.
    virtual void UpdatePermissions() {}

    virtual QString GetAutoTitle() const = 0;
    virtual bool SupportsAutoDescription() const { return false; }
    /// Listening advice, in HTML.
    virtual QString GetAutoDescription() const { return {}; }
    QString DataDumpStr() const { return fPermissions.DataDumpStr(); }

    // Stored forms

    /// Reads a size and the setup, without its question count. Throws for a version that has no stored form and for
    /// damaged data, and `eUnsupportedFeature` for a value of a newer program; the setup is then partly read.
    void LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// To be called after a load, once any score references have their scores.
    virtual void PostLoadProcessing();
    /// `lvNotSet` for a setup that was never loaded.
    tLessonVersion LoadedLessonVersion() const { return fLoadedLessonVersion; }
    /// Answers the bytes written. A setup with generated material loses its score references.
    int SaveToStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// The stream, followed by the question count.
    QString GetAsBase64(tLessonVersion aLessonVersion);
    /// False for an empty text, which changes nothing, and for one that cannot be read, which leaves the defaults.
    bool SetAsBase64(tLessonVersion aLessonVersion, const QString& aText);

    static tExSourceMaterial MelodySourceToMaterial(tMelodySource aMelodySource);
    static tMelodySource MaterialToMelodySource(tExSourceMaterial aSourceMaterial);

protected:
    struct tSettingRange {
        int Min = 0;
        int Max = 0;
    };

    tExSetupBase(const tExerciseType& aExerciseType, const tExSetupSettings& aFixedAllowedSettings);

    /// Gives all but the permissions and the question count their defaults.
    virtual void SetDefaultMaterial() = 0;
    virtual void DiscardFailedLoad() { SetDefaultValues(); }
    /// The last step of `Assign`, for the permissions follow from the material.
    void AssignCommon(tExSetupBase& aSource);
    /// Compares two version-7 records, which begin with the enabled settings.
    bool Compare(QByteArrayView aRecord, QByteArrayView aOtherRecord) const;

    virtual std::optional<tSettingRange> GetSettingRange(tExSetupSettingID aID) const;
    int ClampToSetting(tExSetupSettingID aID, int aValue) const;
    /// What the present values add to the settings that the kind always has.
    virtual tExSetupSettings GetDynamicAllowedSettings() const { return {}; }
    const tExSetupSettings& FixedAllowedSettings() const { return fFixedAllowedSettings; }
    void SetHiddenSettings(const tExSetupSettings& aSettings) { fHiddenSettings = aSettings; }

    tExSourceMaterial SourceMaterial() const { return fExerciseType.fSourceMaterial; }
    void SetSourceMaterial(tExSourceMaterial aMaterial) { fExerciseType.fSourceMaterial = aMaterial; }

    /// For messages.
    virtual const char* ClassName() const = 0;
    /// The part after the size, for one of the versions `lv60` to `lv72`.
    virtual void ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int aSize) = 0;
    virtual void WriteBody(tStream& aStream, tLessonVersion aLessonVersion) = 0;

private:
    tExerciseType fExerciseType;
    tExerciseID fExerciseID;
    tExPermissions fPermissions;
    tExSetupSettings fFixedAllowedSettings;
    tExSetupSettings fHiddenSettings;
    std::uint16_t fQuestionCount = cDefaultQuestionCount;
    bool fIgnorePermissionEnabledSettings = false;
    tLessonVersion fLoadedLessonVersion = tLessonVersion::lvNotSet;
    QString fCustomizedPresetNameAnalytics;
    QString fCustomizedPresetTitle;
};

} // namespace velkora
