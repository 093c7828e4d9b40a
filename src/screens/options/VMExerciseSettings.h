#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Owner.h"
#include "music/instruments/InstrumentTypes.h"
#include "setup/permissions/ControlledSetting.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace velkora {

class tExControlSettings;
class tExcBase;

/// The rows and choices of the exercise options. Stored nowhere: the order only has to match the tables.
enum class tGUIExerciseSetting : std::uint8_t {
    xseNone,
    xseMultipleChoice,
    xsePiano,
    xseGuitar,
    xseStaff,
    xseMidiIn,
    xseSolfege,
    xseInstToneNames,
    xseInstToneLadder,
    xseClap,
    xseWaveRadio,
    xseSilentInput,
    xseShowFirstTone,
    xseAutoShowStaff,
    xseEvaluateLength,
    xseAutoBeginRecord,
    xseShowClaps,
    xseShowPitchCurve,
    xsePlayFirstTone,
    xsePlayQuestionWithMetro,
    xseTempo,
    xseSpeed,
    xseUpperScreenInstrument,
    xseLowerScreenInstrument,
    xseMaxPlayQuestion,
    xseAnswerTimeLimit,
    xseMetronome,
    xseNoteArticulation,
    xseNoteArticulationSustained,
    xseAutoEvaluate,
    xseToneNaming,
    xseAutoNewQuestion,
    xseAutoNewQuestionThreshold,
    xseAutoNewQuestionDelay,
    xseAutoReplayQuestion,
    xseAutoReplayDelay,
    xsePlayCountIn,
    xseCountInBars,
    xseCountInPos,
    xseShowEvalEachQuestion,
    xseTransposingInstrument,
};
using enum tGUIExerciseSetting;
inline constexpr tGUIExerciseSetting cLastGUIExerciseSetting = xseTransposingInstrument;
using tGUIExerciseSettings = tEnumSet<tGUIExerciseSetting>;

/// The name without its prefix, for messages.
QString GUIExerciseSettingName(tGUIExerciseSetting aSetting);

enum class tSettingChangeType : std::uint8_t {
    sctEnabled,
    sctVisible,
    sctText,
    sctSubVisible,
    sctSubEnabled,
    sctSubSetting
};
using tSettingChangeTypes = tEnumSet<tSettingChangeType>;

enum class tUIEVariableType : std::uint8_t { vtBoolean, vtInteger, vtRadio };
using tUIEVariableTypes = tEnumSet<tUIEVariableType>;

class tUIEbase;
class tUIEMainExerciseSettingBase;
/// A row, or a part of it, changed; the view object is the panel's row.
using tExerciseSettingChangedAction =
    std::function<void(tUIEbase& aSender, QObject* aDestViewElement, tSettingChangeTypes aChanges)>;
using tExerciseSettingBooleanAction =
    std::function<void(tUIEMainExerciseSettingBase& aSender, QObject* aDestViewElement)>;

/// A plain element of the options: a title, a packed tag, and whether it is enabled and visible.
class tUIEbase {
public:
    tUIEbase() = default;
    tUIEbase(const tUIEbase&) = delete;
    tUIEbase& operator=(const tUIEbase&) = delete;
    virtual ~tUIEbase() = default;

    bool Enabled() const { return fEnabled; }
    virtual void SetEnabled(bool aValue) { fEnabled = aValue; }
    bool Visible() const { return fVisible; }
    virtual void SetVisible(bool aValue) { fVisible = aValue; }
    virtual QString Title() const { return fTitle; }
    virtual void SetTitle(const QString& aTitle) { fTitle = aTitle; }
    int TagValue() const { return fTagValue; }
    void SetTagValue(int aValue) { fTagValue = aValue; }

private:
    QString fTitle;
    int fTagValue = 0;
    bool fEnabled = true;
    bool fVisible = true;
};

class tUIEExerciseSettingBase : public tUIEbase {
public:
    explicit tUIEExerciseSettingBase(tGUIExerciseSetting aSetting)
        : fExerciseSetting(aSetting)
    {
    }
    tGUIExerciseSetting ExerciseSetting() const { return fExerciseSetting; }
    /// The title from the setting's text, without its accelerator.
    virtual void LoadText();

private:
    tGUIExerciseSetting fExerciseSetting;
};

/// A switch, stepper or list inside a row.
class tUIESubVariable : public tUIEExerciseSettingBase {
public:
    tUIESubVariable(tUIEVariableType aType, tGUIExerciseSetting aSetting)
        : tUIEExerciseSettingBase(aSetting)
        , fVarType(aType)
    {
    }
    tUIEVariableType VarType() const { return fVarType; }
    tGUIExerciseSetting MasterExerciseSetting() const { return fMasterExerciseSetting; }
    void SetMasterExerciseSetting(tGUIExerciseSetting aSetting) { fMasterExerciseSetting = aSetting; }
    /// Fired by the value setters when the value changes.
    std::function<void(tUIESubVariable& aSender)> OnChanged;

protected:
    void Changed()
    {
        if (OnChanged)
            OnChanged(*this);
    }

private:
    tUIEVariableType fVarType;
    tGUIExerciseSetting fMasterExerciseSetting = xseNone;
};

class tUIESubBoolean final : public tUIESubVariable {
public:
    explicit tUIESubBoolean(tGUIExerciseSetting aSetting)
        : tUIESubVariable(tUIEVariableType::vtBoolean, aSetting)
    {
    }
    bool Checked() const { return fChecked; }
    void SetChecked(bool aValue);

private:
    bool fChecked = false;
};

class tUIESubInteger final : public tUIESubVariable {
public:
    tUIESubInteger(int aMinValue, int aMaxValue, tGUIExerciseSetting aSetting);
    int Value() const { return fValue; }
    void SetValue(int aValue);
    int MinValue() const { return fMinValue; }
    int MaxValue() const { return fMaxValue; }
    /// How the stepper shows its value: "%d" or a unit around it.
    const QString& ShortFormatStr() const { return fShortFormatStr; }
    /// Formatted with the value when the title holds "%d".
    QString Title() const override;
    void LoadText() override;

private:
    int fValue = 0;
    int fMinValue;
    int fMaxValue;
    QString fShortFormatStr = QStringLiteral("%d");
};

class tUIESubRadio final : public tUIESubVariable {
public:
    explicit tUIESubRadio(tGUIExerciseSetting aSetting)
        : tUIESubVariable(tUIEVariableType::vtRadio, aSetting)
    {
    }
    int Count() const { return static_cast<int>(fItems.size()); }
    void SetSize(int aOptionCount);
    tUIEbase& GetItem(int aIndex) const { return *fItems.at(static_cast<std::size_t>(aIndex)); }
    int SelectedItemindex() const { return fSelectedItemindex; }
    void SetSelectedItemindex(int aIndex);
    /// -1 when nothing is selected.
    int SelectedTagValue() const;
    int GetIndexOfEnumValue(int aEnumValue) const;
    void SetSelectedByEnumValue(int aEnumValue);
    /// The one option that is enabled and visible, or -1.
    int GetOnlyAvailableOption() const;
    void LoadText() override;

    static int CompressTagValue(int aEnumValue, tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub);
    struct tTag {
        int Value;
        tGUIExerciseSetting Master;
        tGUIExerciseSetting Sub;
    };
    static tTag ExtractTagValue(int aTagValue);

private:
    void FillRadioItems();
    void AddItem(const QString& aTitle, int aValue);

    std::vector<std::unique_ptr<tUIEbase>> fItems;
    int fSelectedItemindex = -1;
};

/// One row of the panel.
class tUIEMainExerciseSettingBase : public tUIEExerciseSettingBase {
public:
    using tUIEExerciseSettingBase::tUIEExerciseSettingBase;
    QObject* ViewElementObject() const { return fViewObject; }
    void SetViewElementObject(QObject* aRow) { fViewObject = aRow; }
    int ViewObjectGUIOrder() const { return fViewObjectGUIOrder; }
    void SetViewObjectGUIOrder(int aOrder) { fViewObjectGUIOrder = aOrder; }

    void SetEnabled(bool aValue) override;
    void SetVisible(bool aValue) override;
    void SetTitle(const QString& aTitle) override;
    virtual void SetAvailableElements(tGUIExerciseSettings aAvailable);
    virtual void SetEnabledElements(tGUIExerciseSettings aEnabled);

    tExerciseSettingChangedAction OnViewElementChanged;

protected:
    void Notify(tSettingChangeTypes aChanges);

private:
    QObject* fViewObject = nullptr;
    int fViewObjectGUIOrder = -1;
};

class tUIEexerciseSettingBool final : public tUIEMainExerciseSettingBase {
public:
    using tUIEMainExerciseSettingBase::tUIEMainExerciseSettingBase;
    bool Checked() const { return fChecked; }
    void SetChecked(bool aValue);
    /// Only the silent input shows the opposite of what it stores.
    bool IsInvertedInGUI() const { return ExerciseSetting() == xseSilentInput; }
    bool CheckedGUI() const { return fChecked != IsInvertedInGUI(); }
    void SetCheckedGUI(bool aValue) { SetChecked(aValue != IsInvertedInGUI()); }

    tExerciseSettingBooleanAction OnCheckedChanged;

private:
    bool fChecked = false;
};

/// A row made of switches, steppers and lists.
class tUIEexerciseSettingSubVar final : public tUIEMainExerciseSettingBase {
public:
    tUIEexerciseSettingSubVar(tGUIExerciseSetting aSetting,
                              std::vector<std::unique_ptr<tUIESubVariable>> aSubVariables);

    int SubVariableCount() const { return static_cast<int>(fSubVariables.size()); }
    int SubVariableVisibleCount() const;
    tUIESubVariable& GetSubVariable(int aIndex) const { return *fSubVariables.at(static_cast<std::size_t>(aIndex)); }
    tUIESubVariable* GetSubVar(tGUIExerciseSetting aSubSetting) const;
    /// The first integer for `xseNone`.
    tUIESubInteger* GetSubInteger(tGUIExerciseSetting aSetting = xseNone) const;
    tUIESubRadio* GetSubRadio() const;
    tUIESubBoolean* GetSubBoolean() const;
    tUIEVariableTypes SubVariableTypes() const { return fSubVariableTypes; }
    bool IndividualSubVarEnabled() const { return fIndividualSubVarEnabled; }
    void SetIndividualSubVarEnabled(bool aValue) { fIndividualSubVarEnabled = aValue; }
    /// The summary that a closed row shows.
    QString GetSettingText() const;

    void LoadText() override;
    void SetAvailableElements(tGUIExerciseSettings aAvailable) override;
    void SetEnabledElements(tGUIExerciseSettings aEnabled) override;

private:
    void ApplyRules();
    void SetSubVarVisible(tGUIExerciseSetting aSub, bool aWanted, bool& aChanged);
    void DoSubVarChanged(tUIESubVariable& aSender);

    std::vector<std::unique_ptr<tUIESubVariable>> fSubVariables;
    tUIEVariableTypes fSubVariableTypes;
    tGUIExerciseSettings fAvailableExerciseSettings;
    bool fIndividualSubVarEnabled = false;
};

class tUIEsection final : public tUIEbase {
public:
    explicit tUIEsection(std::initializer_list<tGUIExerciseSetting> aElementsVisibleOrder);
    int Count() const { return static_cast<int>(fItems.size()); }
    tUIEMainExerciseSettingBase& GetItem(int aIndex) const { return *fItems.at(static_cast<std::size_t>(aIndex)); }
    tUIEMainExerciseSettingBase* GetElement(tGUIExerciseSetting aSetting) const;

private:
    static std::unique_ptr<tUIEMainExerciseSettingBase> CreateType(tGUIExerciseSetting aSetting);

    std::vector<std::unique_ptr<tUIEMainExerciseSettingBase>> fItems;
};

/// The model of the exercise options: it reads the state of the selected exercise, writes every change at once into
/// the exercise, the program settings and the user's preferences, and saves the user when the panel closes.
///
/// One lives as long as the main window; it hooks the kernel's setting events while it does.
class tVMExerciseSettings {
public:
    tVMExerciseSettings();
    ~tVMExerciseSettings();
    tVMExerciseSettings(const tVMExerciseSettings&) = delete;
    tVMExerciseSettings& operator=(const tVMExerciseSettings&) = delete;

    static tControlledSetting ToControlledSetting(tGUIExerciseSetting aSetting);
    static tControlledSettings ToControlledSettings(tGUIExerciseSettings aSettings);
    static tGUIExerciseSetting FromControlledSetting(tControlledSetting aSetting);
    static tGUIExerciseSettings FromControlledSettings(tControlledSettings aSettings);
    static tVisibleElement ToVisibleElement(tGUIExerciseSetting aSetting);
    static tGUIExerciseSetting FromVisibleElement(tVisibleElement aElement);
    /// Empty where a setting has no title of its own.
    static QString GetText(tGUIExerciseSetting aSetting);
    /// False for a setting that has no row title at all; a language file may still lack the title's text.
    static bool HasTextID(tGUIExerciseSetting aSetting);

    tUIEsection& AnswerInput() const { return *fAnswerInput; }
    tUIEsection& QuestionFlow() const { return *fQuestionFlow; }
    tUIEsection& ExerciseSettings() const { return *fExerciseSettings; }
    tUIEsection& MetronomeSettings() const { return *fMetronomeSettings; }
    /// 0 to 3 in the order of the panel; null otherwise.
    tUIEsection* GetSection(int aIndex) const;
    tUIEMainExerciseSettingBase* GetElement(tGUIExerciseSetting aSetting) const;
    tGUIExerciseSettings AvailableElements() const { return fAvailableElements; }

    bool ValuesChanged() const { return fValuesChanged; }
    void SetValuesChanged(bool aValue) { fValuesChanged = aValue; }

    void DoLoadLanguage();
    /// Names the guitar after the present strings.
    void PrepareToShow();
    void ClearGUIorders();
    void ClearViewCallbacks();
    /// The hint of a row, alternating in indent from row to row.
    void CheckAddHelpTopic(QWidget* aListItem, tGUIExerciseSetting aSetting);
    static int HelpTextID(tGUIExerciseSetting aSetting);

    // What the student does in the panel
    void DoBooleanToggleClicked(tGUIExerciseSetting aSetting);
    void SetCheckedElement(tUIEMainExerciseSettingBase& aElement, bool aChecked, bool aDoRuleCheck);
    void DoRadioClicked(int aTagValue);
    void DoIntegerClicked(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aNewValue);
    /// Saves and uploads the user once when anything changed since the last call.
    void CheckValuesChanged();

    // What the kernel reports
    void DoSetVisibleElements();
    void DoSetEnabledCheckedElements(const tExControlSettings* aSettings);
    void DoSetElementBooleanValue(tControlledSetting aSetting, bool aValue);
    void DoSetElementIntegerValue(tControlledSetting aSetting, int aValue);
    void DoTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue);

    void ApplyBooleanSetting(tUIEMainExerciseSettingBase& aElement, bool aNewValue, bool aUpdateGUI);
    void ApplyIntegerSetting(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aEnumValue, bool aUpdateGUI);
    void HandleAutoBeginRecordDependency(tUIEMainExerciseSettingBase& aAutoNewQuestion, bool aChecked);

private:
    tExcBase* Exercise() const;
    tGUIExerciseSettings VisibleRows(const tExcBase& aExercise) const;
    tGUIExerciseSettings EnabledRows(const tExcBase& aExercise) const;
    tGUIExerciseSettings CheckedRows(const tExcBase& aExercise) const;
    void ApplyCheckedRules(tGUIExerciseSettings& aChecked, bool aFromExercise, tGUIExerciseSetting aChangedSetting);
    void ApplyIntegerValues(tExcBase& aExercise);
    void TurnOffWaveRadio();
    void ChooseOption(tGUIExerciseSetting aRow, int aIndex);
    bool GetXMLuserGUIsettingChecked(tGUIExerciseSetting aSetting) const;
    void SetXMLuserGUIsettingChecked(tGUIExerciseSetting aSetting, bool aChecked);
    void SetXMLuserGUIsettingInteger(tGUIExerciseSetting aSetting, int aValue);
    void StoreInteger(tGUIExerciseSetting aSetting, tGUIExerciseSetting aControlledBy, int aValue, const char* aCaller);
    void UpdateWorkarea() const;

    std::unique_ptr<tUIEsection> fQuestionFlow;
    std::unique_ptr<tUIEsection> fExerciseSettings;
    std::unique_ptr<tUIEsection> fAnswerInput;
    std::unique_ptr<tUIEsection> fMetronomeSettings;
    tGUIExerciseSettings fAvailableElements;
    bool fIndentHelpHint = false;
    bool fValuesChanged = false;
    tLifetime fLifetime;
};

} // namespace velkora
