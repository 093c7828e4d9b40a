/*
 * Keeps a tree of exercise setting rows, in four sections, in step with the selected exercise, the
 * user's preferences and the program settings. Rows and the kernel's controlled settings are two
 * enumerations joined by one table. A click is stored first, then handed to the exercise's control
 * settings, then applied to the row and the running exercise. In the other direction the kernel
 * calls back, and visibility, enabling, ticks and numbers are refreshed in that order. Stored
 * changes raise a flag, and the files are written only when CheckValuesChanged is called.
 */
#include "screens/options/VMExerciseSettings.h"

#include "dialogs/HelpTopics.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrClap.h"
#include "kernel/Kernel.h"
#include "music/keys/TonesNaming.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "setup/model/ExSetupBase.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/ProfileString.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"
#include "users/settings/TempoSteps.h"
#include "users/settings/UserSettings.h"

#include <QWidget>

namespace velkora {

namespace {

// The names serve the failure messages and are matched by position, so they must stand in the
// order of the enumeration. A name inserted at the wrong place makes later messages blame the
// wrong setting.
inline constexpr auto cGUIExerciseSettingNames = EnumNames<tGUIExerciseSetting>(
    "None", "MultipleChoice", "Piano", "Guitar", "Staff", "MidiIn", "Solfege", "InstToneNames", "InstToneLadder",
    "Clap", "WaveRadio", "SilentInput", "ShowFirstTone", "AutoShowStaff", "EvaluateLength", "AutoBeginRecord",
    "ShowClaps", "ShowPitchCurve", "PlayFirstTone", "PlayQuestionWithMetro", "Tempo", "Speed", "UpperScreenInstrument",
    "LowerScreenInstrument", "MaxPlayQuestion", "AnswerTimeLimit", "Metronome", "NoteArticulation",
    "NoteArticulationSustained", "AutoEvaluate", "ToneNaming", "AutoNewQuestion", "AutoNewQuestionThreshold",
    "AutoNewQuestionDelay", "AutoReplayQuestion", "AutoReplayDelay", "PlayCountIn", "CountInBars", "CountInPos",
    "ShowEvalEachQuestion", "TransposingInstrument");

/// The title's text and the controlled setting of each row; -1 for no text of its own.
struct tSettingRow {
    int TextID;
    tControlledSetting Controlled;
};
// Rows are found by the ordinal of the setting, so a new enumerator needs its row at the same
// position. The array size catches a surplus row at compile time, but too few rows would leave
// zeroed entries at the end without an error. Two rows may share a controlled setting: xseTempo
// and xseSpeed both carry lsTempo, which FromControlledSetting has to tell apart.
constexpr std::array<tSettingRow, Ordinal(cLastGUIExerciseSetting) + 1> cRowTable{{
    {-1, lsNotSet},
    {3782, lsMultipleChoice},
    {3784, lsPiano},
    {-1, lsGuitar},
    {3780, lsStaff},
    {140, lsMidiIn},
    {3786, lsSolfege},
    {3788, lsInstToneNames},
    {3789, lsInstToneLadder},
    {3763, lsClap},
    {32, lsWave},
    {380, lsPlayToneOnClick},
    {386, lsShowFirstTone},
    {4337, lsNotSet},
    {968, lsEvaluateLength},
    {5196, lsNotSet},
    {384, lsShowClaps},
    {385, lsShowPitchCurve},
    {381, lsPlayFirstTone},
    {940, lsPlayQuestionWithMetro},
    {937, lsTempo},
    {5800, lsTempo},
    {3790, lsNotSet},
    {3791, lsNotSet},
    {5183, lsMaxPlayQuestion},
    {5188, lsAnswerTimeLimit},
    {430, lsMetronome},
    {5203, lsNoteArticulation},
    {-1, lsNoteArticulationSustained},
    {387, lsAutoAnswer},
    {5166, lsToneNaming},
    {375, lsAutoNewQuestion},
    {5195, lsAutoNewQuestionThreshold},
    {5181, lsAutoNewQuestionDelay},
    {5180, lsAutoReplayQuestion},
    {5181, lsAutoReplayQuestionDelay},
    {939, lsPlayCountIn},
    {935, lsCountInBars},
    {5816, lsCountInPos},
    {-1, lsShowEvalEachQuestion},
    {-1, lsTransposingInstrument},
}};

struct {
    // The index is not checked, so the setting must lie between xseNone and
    // cLastGUIExerciseSetting.
    const tSettingRow& operator[](tGUIExerciseSetting aSetting) const { return cRowTable[Ordinal(aSetting)]; }
} constexpr cRows;

// Both ranges rely on the order of the enumeration. xseClap and xseWaveRadio stand between them
// and are left out, as are xseAutoReplayQuestion and xsePlayCountIn further on. DoTempForceValue
// refuses whatever is missing here.
const tGUIExerciseSettings cBooleanExerciseSettings =
    tGUIExerciseSettings::Range(xseMultipleChoice, xseInstToneLadder)
    | tGUIExerciseSettings::Range(xseSilentInput, xsePlayQuestionWithMetro);
// These rows have lsNotSet in the table, so their value can't be looked up through a controlled
// setting. Code that indexes cRows for a controlled setting has to test this set first.
const tGUIExerciseSettings cNonControlSettingGUIelements{xseAutoShowStaff, xseAutoBeginRecord, xseUpperScreenInstrument,
                                                         xseLowerScreenInstrument};
// Their values go through the XML user setting methods instead of the per-exercise controlled
// settings. The set overlaps the one above in xseAutoShowStaff and xseAutoBeginRecord, so callers
// that test both must test this one first. The first two are switches and the last two are
// numbers, which is why the boolean and integer methods each accept only half of it.
const tGUIExerciseSettings cNewXMLsettingGUIelements{xseAutoShowStaff, xseAutoBeginRecord, xseAutoEvaluate,
                                                     xseAutoNewQuestionThreshold};
// For these the exercise is only told that something changed. The new number must therefore be in
// its control settings before ApplyIntegerSetting runs.
const tGUIExerciseSettings cPermissionIntegerElements{xseAutoEvaluate, xseAutoNewQuestionThreshold, xseCountInBars,
                                                      xseCountInPos};

/// Timers tick a millisecond after the whole seconds, so that a delay of 0 still runs.
int DelayInterval(int aSeconds)
{
    // 0 seconds gives 1 and 3 seconds gives 3001.
    return aSeconds * 1000 + 1;
}

tGUIExerciseSetting OptionValue(int aTagValue)
{
    // A tag packs the chosen value together with its master row and sub setting; only the value is
    // wanted here.
    return static_cast<tGUIExerciseSetting>(tUIESubRadio::ExtractTagValue(aTagValue).Value);
}

} // namespace

QString GUIExerciseSettingName(tGUIExerciseSetting aSetting)
{
    return cGUIExerciseSettingNames.Name(aSetting);
}

// Each setting appears in at most one section, so GetElement can stop at its first hit. Settings
// such as xseAutoNewQuestionDelay or xseCountInBars get no row of their own here; they are reached
// as sub variables of xseAutoNewQuestion and xsePlayCountIn.
tVMExerciseSettings::tVMExerciseSettings()
    : fQuestionFlow(std::make_unique<tUIEsection>(
        std::initializer_list<tGUIExerciseSetting>{xseAutoNewQuestion, xseAutoBeginRecord, xseAutoReplayQuestion,
                                                   xseMaxPlayQuestion, xseAnswerTimeLimit, xseAutoEvaluate}))
    , fExerciseSettings(std::make_unique<tUIEsection>(std::initializer_list<tGUIExerciseSetting>{
          xsePlayFirstTone, xseEvaluateLength, xseToneNaming, xseSilentInput, xseShowFirstTone, xseShowClaps,
          xseShowPitchCurve, xseAutoShowStaff, xseNoteArticulation}))
    , fAnswerInput(std::make_unique<tUIEsection>(
          std::initializer_list<tGUIExerciseSetting>{xseUpperScreenInstrument, xseLowerScreenInstrument, xseMidiIn}))
    , fMetronomeSettings(std::make_unique<tUIEsection>(std::initializer_list<tGUIExerciseSetting>{
          xseTempo, xseSpeed, xseMetronome, xsePlayCountIn, xsePlayQuestionWithMetro}))
{
    // The callbacks capture this object, so the destructor has to take them back. They are
    // assigned to the kernel's own slots, which means that a second instance would displace the
    // callbacks of the first.
    if (gVelKernel) {
        tVelKernel& lKernel = *gVelKernel;
        lKernel.SetOnCtrlSettingsVisibleChanged([this] { DoSetVisibleElements(); });
        lKernel.OnCtrlSettingsEnabledCheckedChanged = [this](const tExControlSettings& aSettings) {
            DoSetEnabledCheckedElements(&aSettings);
        };
        lKernel.OnCtrlSettingBooleanAction = [this](tControlledSetting aSetting, bool aValue) {
            DoSetElementBooleanValue(aSetting, aValue);
        };
        lKernel.OnCtrlSettingIntegerAction = [this](tControlledSetting aSetting, int aValue) {
            DoSetElementIntegerValue(aSetting, aValue);
        };
        lKernel.OnCtrlSettingTempForce = [this](tControlledSetting aSetting, bool aForce, bool aValue) {
            DoTempForceValue(aSetting, aForce, aValue);
        };
    }
    // Registered once the four sections exist, because DoLoadLanguage dereferences all of them.
    // fLifetime is the key by which the destructor removes the registration.
    gProgStr.AddNotifyMeOnLoad(
        fLifetime, [this] { DoLoadLanguage(); }, "tVMExerciseSettings.Create: DoLoadLanguage");
}

tVMExerciseSettings::~tVMExerciseSettings()
{
    // Every callback handed out by the constructor holds a bare pointer to this object. All of
    // them are withdrawn before the sections are destroyed, or a later language load or kernel
    // report would reach freed rows.
    gProgStr.RemoveNotify(fLifetime);
    if (gVelKernel) {
        tVelKernel& lKernel = *gVelKernel;
        lKernel.SetOnCtrlSettingsVisibleChanged({});
        lKernel.OnCtrlSettingsEnabledCheckedChanged = {};
        lKernel.OnCtrlSettingBooleanAction = {};
        lKernel.OnCtrlSettingIntegerAction = {};
        lKernel.OnCtrlSettingTempForce = {};
    }
}

// Mapping

tControlledSetting tVMExerciseSettings::ToControlledSetting(tGUIExerciseSetting aSetting)
{
    const tControlledSetting lControlled = cRows[aSetting].Controlled;
    // Four kinds of row end up here: xseNone, the two on-screen instrument rows, and the switches
    // kept outside the controlled settings. They are reported, and the caller still receives
    // lsNotSet.
    if (lControlled == lsNotSet)
        Fail("_WARNINTERNAL_tVMExerciseSettings.ToControlledSetting: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
    return lControlled;
}

tControlledSettings tVMExerciseSettings::ToControlledSettings(tGUIExerciseSettings aSettings)
{
    tControlledSettings lResult;
    // Settings without a controlled counterpart are left out of the result, so it can hold fewer
    // members than the input. xseTempo and xseSpeed together give lsTempo once.
    for (tGUIExerciseSetting lSetting : aSettings)
        if (const tControlledSetting lControlled = ToControlledSetting(lSetting); lControlled != lsNotSet)
            lResult.Include(lControlled);
    return lResult;
}

tGUIExerciseSetting tVMExerciseSettings::FromControlledSetting(tControlledSetting aSetting)
{
    // lsTempo has two rows, and a search of the table would find xseTempo every time. The selected
    // exercise decides: a chord setup shows the speed steps, any other setup, or no exercise at
    // all, the tempo number.
    if (aSetting == lsTempo) {
        const tExcBase* lExercise = gVelKernel ? gVelKernel->Exercises().Selected() : nullptr;
        const bool lChord = lExercise && ExerciseIDtoSetupType(lExercise->ExerciseID()) == tExerciseSetupType::xstChord;
        return lChord ? xseSpeed : xseTempo;
    }
    // lsNotSet must not reach the search, since it would match the row of xseNone and hide the
    // error.
    if (aSetting != lsVoiceSoloing && aSetting != lsNotSet)
        for (tGUIExerciseSetting lSetting : EnumRange(xseNone, cLastGUIExerciseSetting))
            if (cRows[lSetting].Controlled == aSetting)
                return lSetting;
    // Reached for the two excluded settings and for any controlled setting that has no row in the
    // table.
    Fail("_WARNINTERNAL_tVMExerciseSettings.FromControlledSetting: unsupported value of ControlledSetting:%s",
         cControlledSettingNames.Name(aSetting));
    return xseNone;
}

tGUIExerciseSettings tVMExerciseSettings::FromControlledSettings(tControlledSettings aSettings)
{
    tGUIExerciseSettings lResult;
    // Neither has a row: the setup knows what sounds alone, and the sets carry "not set" along.
    for (tControlledSetting lSetting : aSettings - tControlledSettings{lsVoiceSoloing, lsNotSet})
        lResult.Include(FromControlledSetting(lSetting));
    // The result depends on the selected exercise as well as on the argument, because lsTempo is
    // translated by the type of its setup.
    return lResult;
}

tVisibleElement tVMExerciseSettings::ToVisibleElement(tGUIExerciseSetting aSetting)
{
    using enum tVisibleElement;
    // Only settings that can be an instrument on the screen have a counterpart. xseMidiIn has
    // none, although it stands among the instruments in the enumeration.
    switch (aSetting) {
    case xseNone: return ewNone;
    case xseMultipleChoice: return ewMultipleChoice;
    case xsePiano: return ewPiano;
    case xseGuitar: return ewGuitar;
    case xseStaff: return ewStaff;
    case xseSolfege: return ewSolfege;
    case xseInstToneNames: return ewInstToneNames;
    case xseInstToneLadder: return ewInstToneLadder;
    case xseClap: return ewClap;
    case xseWaveRadio: return ewMicrophone;
    default:
        Fail("_WARNINTERNAL_tVMExerciseSettings.ToVisibleElement: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
        return ewNone;
    }
}

tGUIExerciseSetting tVMExerciseSettings::FromVisibleElement(tVisibleElement aElement)
{
    // The reverse mapping is found by trying ToVisibleElement on each candidate, so the pairs are
    // written down once. The list must name exactly the settings that the switch above accepts:
    // one missing can't be found, and one too many would raise a failure during the search.
    for (tGUIExerciseSetting lSetting : {xseNone, xseMultipleChoice, xsePiano, xseGuitar, xseStaff, xseSolfege,
                                         xseInstToneNames, xseInstToneLadder, xseClap, xseWaveRadio})
        if (ToVisibleElement(lSetting) == aElement)
            return lSetting;
    Fail("_WARNINTERNAL_tVMExerciseSettings.FromVisibleElement: unsupported value of VisibleElement:%d",
         Ordinal(aElement));
    return xseNone;
}

QString tVMExerciseSettings::GetText(tGUIExerciseSetting aSetting)
{
    // This row prefers text 4337 and names 965 as the fallback, which the single number in the
    // table can't express.
    if (aSetting == xseAutoShowStaff)
        return gProgStr.WithFallBack({4337, 965});
    const int lID = cRows[aSetting].TextID;
    return lID < 0 ? QString() : gProgStr[lID];
}

bool tVMExerciseSettings::HasTextID(tGUIExerciseSetting aSetting)
{
    // Answers from the table alone, without loading a text, so it says whether a number is
    // assigned and not whether the text is filled in.
    return aSetting == xseAutoShowStaff || cRows[aSetting].TextID >= 0;
}

// The tree

tUIEsection* tVMExerciseSettings::GetSection(int aIndex) const
{
    // These indexes are the order in which the section loops below walk the tree. Those loops run
    // from 0 to 3 and dereference the result directly, so a fifth section needs both a case here
    // and a new bound in each loop.
    switch (aIndex) {
    case 0: return fAnswerInput.get();
    case 1: return fQuestionFlow.get();
    case 2: return fExerciseSettings.get();
    case 3: return fMetronomeSettings.get();
    default: return nullptr;
    }
}

tUIEMainExerciseSettingBase* tVMExerciseSettings::GetElement(tGUIExerciseSetting aSetting) const
{
    // Returns null for settings without a row, and callers test for that.
    for (int lIndex = 0; lIndex < 4; ++lIndex)
        if (tUIEMainExerciseSettingBase* lRow = GetSection(lIndex)->GetElement(aSetting))
            return lRow;
    return nullptr;
}

void tVMExerciseSettings::DoLoadLanguage()
{
    // Three sections receive a title here; the metronome section is given none.
    fAnswerInput->SetTitle(gProgStr.Str(245));
    fQuestionFlow->SetTitle(gProgStr.Str(566));
    fExerciseSettings->SetTitle(gProgStr.Str(29));
    for (int lIndex = 0; lIndex < 4; ++lIndex) {
        const tUIEsection& lSection = *GetSection(lIndex);
        for (int lRow = 0; lRow < lSection.Count(); ++lRow)
            lSection.GetItem(lRow).LoadText();
    }
    // Has to follow the loop, so that the name of the string instrument is set after the rows have
    // loaded their own texts.
    PrepareToShow();
}

void tVMExerciseSettings::PrepareToShow()
{
    if (!gProfiles)
        return;
    // The guitar option carries the caption of the current string profile instead of a fixed text.
    // A radio without that option returns a negative index and is left as it is.
    for (tGUIExerciseSetting lRow : {xseUpperScreenInstrument, xseLowerScreenInstrument})
        if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(lRow)))
            if (tUIESubRadio* lRadio = lSubVar->GetSubRadio())
                if (const int lIndex = lRadio->GetIndexOfEnumValue(Ordinal(xseGuitar)); lIndex >= 0)
                    lRadio->GetItem(lIndex).SetTitle(gProfiles->Strings().Caption());
}

void tVMExerciseSettings::ClearGUIorders()
{
    // Sets each top-level row back to -1, a value that no real position in a list has.
    for (int lIndex = 0; lIndex < 4; ++lIndex)
        for (int lRow = 0; lRow < GetSection(lIndex)->Count(); ++lRow)
            GetSection(lIndex)->GetItem(lRow).SetViewObjectGUIOrder(-1);
}

void tVMExerciseSettings::ClearViewCallbacks()
{
    for (int lIndex = 0; lIndex < 4; ++lIndex)
        for (int lRow = 0; lRow < GetSection(lIndex)->Count(); ++lRow) {
            // The rows belong to this object and outlive the widgets that show them. Emptying the
            // callbacks and the view pointer keeps a later change of a row from calling into a
            // view that is gone.
            tUIEMainExerciseSettingBase& lElement = GetSection(lIndex)->GetItem(lRow);
            lElement.OnViewElementChanged = {};
            lElement.SetViewElementObject(nullptr);
            // Only the plain switch rows carry this additional callback.
            if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&lElement))
                lBool->OnCheckedChanged = {};
        }
}

int tVMExerciseSettings::HelpTextID(tGUIExerciseSetting aSetting)
{
    int lID = -1;
    switch (aSetting) {
    // The two instrument rows have no controlled setting from which a hint could be derived, so
    // their numbers are given here.
    case xseUpperScreenInstrument: lID = 6510; break;
    case xseLowerScreenInstrument: lID = 6512; break;
    case xseAutoShowStaff:
    case xseAutoBeginRecord:
    case xseSpeed:
    case xseNone: return -1;
    default:
        // The other rows take the hint that belongs to their controlled setting, so rows sharing
        // one, or wanting one, need no list of their own.
        if (const tControlledSetting lControlled = cRows[aSetting].Controlled; lControlled != lsNotSet)
            lID = tExPermissions::ControlToHelpHint(lControlled, false);
    }
    // A number counts only if its text holds more than white space. Callers therefore get either a
    // topic that can be shown or -1.
    return lID > 0 && !gProgStr[lID].trimmed().isEmpty() ? lID : -1;
}

void tVMExerciseSettings::CheckAddHelpTopic(QWidget* aListItem, tGUIExerciseSetting aSetting)
{
    const int lID = HelpTextID(aSetting);
    if (lID <= 0 || !aListItem)
        return;
    // The horizontal offset alternates between -0.4 and -0.25, so that successive hints don't
    // stand in one column. The flag flips only when a topic was added, so rows without help don't
    // disturb the alternation.
    tHelpTopics::AddRelative(aListItem, lID, QPointF(fIndentHelpHint * 0.15 - 0.4, 0));
    fIndentHelpHint = !fIndentHelpHint;
}

// State of the exercise

tExcBase* tVMExerciseSettings::Exercise() const
{
    // Asked anew at each use and never kept, because the selection can change between two calls. A
    // result that is not null also proves that gVelKernel is set.
    return gVelKernel ? gVelKernel->Exercises().Selected() : nullptr;
}

void tVMExerciseSettings::UpdateWorkarea() const
{
    // The cast gives null for any other kind of screen and for no screen at all, and then there is
    // nothing to redraw.
    if (auto* lScreen = dynamic_cast<tExerciseContentsForm*>(gVelKernel ? gVelKernel->ExerciseScreen() : nullptr))
        lScreen->UpdateWorkareaGUI();
}

tGUIExerciseSettings tVMExerciseSettings::VisibleRows(const tExcBase& aExercise) const
{
    // The control settings know nothing of xseAutoBeginRecord and xseAutoShowStaff, so the
    // properties of the exercise decide about those two.
    tGUIExerciseSettings lRows = FromControlledSettings(aExercise.ControlSettings().AvailableSet());
    if (aExercise.GetExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        lRows.Include(xseAutoBeginRecord);
    if (aExercise.GetExerciseProperty(tExerciseProperty::epCanAutoShowStaff))
        lRows.Include(xseAutoShowStaff);
    // The delay is a part of the replay row and has to be visible whenever that row is.
    if (lRows.Contains(xseAutoReplayQuestion))
        lRows.Include(xseAutoReplayDelay);
    return lRows;
}

tGUIExerciseSettings tVMExerciseSettings::EnabledRows(const tExcBase& aExercise) const
{
    // Built like VisibleRows, from the enabled set. The two switches without a controlled setting
    // count as enabled wherever the exercise supports them; HandleAutoBeginRecordDependency may
    // still disable one of them afterwards.
    tGUIExerciseSettings lRows = FromControlledSettings(aExercise.ControlSettings().EnabledSet());
    if (aExercise.GetExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        lRows.Include(xseAutoBeginRecord);
    if (aExercise.GetExerciseProperty(tExerciseProperty::epCanAutoShowStaff))
        lRows.Include(xseAutoShowStaff);
    return lRows;
}

tGUIExerciseSettings tVMExerciseSettings::CheckedRows(const tExcBase& aExercise) const
{
    tGUIExerciseSettings lRows = FromControlledSettings(aExercise.ControlSettings().CheckedSet());
    // Their ticks come from the user settings. Set is used rather than Include so that an unticked
    // value is written as well.
    for (tGUIExerciseSetting lSetting : {xseAutoShowStaff, xseAutoBeginRecord})
        lRows.Set(lSetting, GetXMLuserGUIsettingChecked(lSetting));
    return lRows;
}

// User settings kept outside the controlled settings

bool tVMExerciseSettings::GetXMLuserGUIsettingChecked(tGUIExerciseSetting aSetting) const
{
    if (!Check(cNewXMLsettingGUIelements.Contains(aSetting),
               "_WARNINTERNAL_tVMExerciseSettings.GetXMLuserGUIsettingChecked: not in cNewXMLsettingGUIelements, "
               "ExerciseSetting:%s",
               GUIExerciseSettingName(aSetting)))
        return false;
    const tLoginUser* lUser = LoginUser();
    switch (aSetting) {
    // Read from the program settings, while the other switch is read from the user. Without the
    // object concerned the answer is false.
    case xseAutoShowStaff: return gSettings && gSettings->D.AutoShowRhythm;
    case xseAutoBeginRecord: return lUser && lUser->Preferences.GetOption(tUserSettingBoolean::usbAutoBeginRecord);
    // Reached for xseAutoEvaluate and xseAutoNewQuestionThreshold, which pass the test above but
    // hold numbers.
    default:
        Fail("_WARNINTERNAL_tVMExerciseSettings.GetXMLuserGUIsettingChecked: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
        return false;
    }
}

void tVMExerciseSettings::SetXMLuserGUIsettingChecked(tGUIExerciseSetting aSetting, bool aChecked)
{
    if (!Check(cNewXMLsettingGUIelements.Contains(aSetting),
               "_WARNINTERNAL_tVMExerciseSettings.SetXMLuserGUIsettingChecked: not in cNewXMLsettingGUIelements, "
               "ExerciseSetting:%s",
               GUIExerciseSettingName(aSetting)))
        return;
    tLoginUser* lUser = LoginUser();
    switch (aSetting) {
    case xseAutoShowStaff:
        // Written to the user's preferences and to the program settings, each only if present.
        // GetXMLuserGUIsettingChecked reads the second copy, so leaving that one out would make
        // the switch appear unchanged.
        if (lUser)
            lUser->Preferences.SetOption(tUserSettingBoolean::usbAutoShowStaff, aChecked);
        if (gSettings)
            gSettings->D.AutoShowRhythm = aChecked;
        break;
    case xseAutoBeginRecord:
        if (lUser)
            lUser->Preferences.SetOption(tUserSettingBoolean::usbAutoBeginRecord, aChecked);
        break;
    default:
        Fail("_WARNINTERNAL_tVMExerciseSettings.SetXMLuserGUIsettingChecked: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
    }
}

void tVMExerciseSettings::SetXMLuserGUIsettingInteger(tGUIExerciseSetting aSetting, int aValue)
{
    if (!Check(cNewXMLsettingGUIelements.Contains(aSetting),
               "_WARNINTERNAL_tVMExerciseSettings.SetXMLuserGUIsettingInteger: not in cNewXMLsettingGUIelements, "
               "ExerciseSetting:%s",
               GUIExerciseSettingName(aSetting)))
        return;
    tLoginUser* lUser = LoginUser();
    const tExcBase* lExercise = Exercise();
    switch (aSetting) {
    case xseAutoEvaluate:
        // Stored per exercise, so nothing is kept while no exercise is selected. The threshold
        // below is a single number per user and needs no exercise.
        if (lUser && lExercise)
            lUser->Preferences.SetAutoEvaluate(lExercise->ExerciseID(), static_cast<tAutoAnswerFileV6>(aValue));
        break;
    case xseAutoNewQuestionThreshold:
        if (lUser)
            lUser->Preferences.SetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold, aValue);
        break;
    default:
        Fail("_WARNINTERNAL_tVMExerciseSettings.SetXMLuserGUIsettingInteger: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
    }
}

void tVMExerciseSettings::StoreInteger(tGUIExerciseSetting aSetting, tGUIExerciseSetting aControlledBy, int aValue,
                                       const char* aCaller)
{
    // Tested before the next set because the two overlap. What remains for the failure below is
    // the pair of instrument rows, whose choice DoRadioClicked keeps in the user's screen order.
    if (cNewXMLsettingGUIelements.Contains(aSetting)) {
        SetXMLuserGUIsettingInteger(aSetting, aValue);
        return;
    }
    if (cNonControlSettingGUIelements.Contains(aSetting)) {
        Fail("_WARNINTERNAL_tVMExerciseSettings.%s: in cNonControlSettingGUIelements ExerciseSetting:%s",
             QString(aCaller), GUIExerciseSettingName(aSetting));
        return;
    }
    // The value is filed under the exercise and the controlled setting of aControlledBy. Both
    // callers pass the same setting twice; aCaller only names the origin in the failure message.
    if (const tExcBase* lExercise = Exercise(); lExercise && gSettings)
        gSettings->SetControlledSettingInt(cRows[aControlledBy].Controlled, lExercise->ExerciseID(), aValue);
}

// What the student does

void tVMExerciseSettings::DoBooleanToggleClicked(tGUIExerciseSetting aSetting)
{
    bool lNewValue = false;
    if (!cBooleanExerciseSettings.Contains(aSetting))
        Fail("_WARNINTERNAL_tVMExerciseSettings.DoBooleanToggleClicked: not in cBooleanExerciseSettings "
             "ExerciseSetting:%s",
             GUIExerciseSettingName(aSetting));
    else if (cNonControlSettingGUIelements.Contains(aSetting))
        lNewValue = !GetXMLuserGUIsettingChecked(aSetting);
    else if (const tExcBase* lExercise = Exercise()) {
        const tControlledSetting lControlled = cRows[aSetting].Controlled;
        // The stored value is reversed, not the tick on the screen, since a tick may be forced for
        // a while. The value for this exercise comes first, then the user's general preference. If
        // neither exists, the result is off.
        std::optional<bool> lStored =
            gSettings ? gSettings->GetControlledSettingBool(lControlled, lExercise->ExerciseID()) : std::nullopt;
        if (!lStored && LoginUser())
            lStored = LoginUser()->Preferences.GetControlledSettingBool(lControlled);
        lNewValue = lStored ? !*lStored : false;
    }
    // The rule check is on, so a click can also switch off a setting that conflicts with the new
    // one.
    if (tUIEMainExerciseSettingBase* lRow = GetElement(aSetting))
        SetCheckedElement(*lRow, lNewValue, true);
    fValuesChanged = true;
}

// Stores the new state, settles conflicts with other settings, tells the exercise, and finally
// updates the row. The rules themselves call this method with aDoRuleCheck false; with true,
// switching off one partner of a conflict would start the rules again from within.
void tVMExerciseSettings::SetCheckedElement(tUIEMainExerciseSettingBase& aElement, bool aChecked, bool aDoRuleCheck)
{
    const tGUIExerciseSetting lSetting = aElement.ExerciseSetting();
    tExcBase* lExercise = Exercise();
    if (cNewXMLsettingGUIelements.Contains(lSetting))
        SetXMLuserGUIsettingChecked(lSetting, aChecked);
    else if (cNonControlSettingGUIelements.Contains(lSetting)) {
        Fail("_WARNINTERNAL_tVMExerciseSettings.SetCheckedElement: in cNonControlSettingGUIelements ExerciseSetting:%s",
             GUIExerciseSettingName(lSetting));
        return;
    } else if (lExercise) {
        const tControlledSetting lControlled = cRows[lSetting].Controlled;
        // SetControlledSettingBool reports whether the program settings took the value. If they
        // did not, or don't exist, the user's preferences keep it, matching the reading order in
        // DoBooleanToggleClicked.
        const bool lKept =
            gSettings && gSettings->SetControlledSettingBool(lControlled, lExercise->ExerciseID(), aChecked);
        if (!lKept && LoginUser())
            LoginUser()->Preferences.SetControlledSettingBool(lControlled, aChecked);
    }
    if (aDoRuleCheck && lExercise) {
        tGUIExerciseSettings lChecked = CheckedRows(*lExercise);
        // The exercise's control settings still hold the old state at this point, so the new one
        // is put into the set by hand before the rules look at it.
        lChecked.Set(lSetting, aChecked);
        ApplyCheckedRules(lChecked, false, lSetting);
    }
    // Rows without a controlled setting have nothing to tell the control settings; for them the
    // stored user setting is enough.
    if (!cNonControlSettingGUIelements.Contains(lSetting) && lExercise) {
        const tControlledSetting lControlled = cRows[lSetting].Controlled;
        if (Check(lControlled != lsNotSet,
                  "_WARNINTERNAL_tVMExerciseSettings.SetCheckedElement: lCtrlSetting not set ExerciseSetting:%s",
                  GUIExerciseSettingName(lSetting)))
            lExercise->ControlSettings().SetChecked(lControlled, aChecked);
    }
    ApplyBooleanSetting(aElement, aChecked, true);
    fValuesChanged = true;
}

void tVMExerciseSettings::ChooseOption(tGUIExerciseSetting aRow, int aIndex)
{
    auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(aRow));
    // Goes through DoRadioClicked so that a choice made by the program is stored and applied just
    // like a click. A missing row, a missing radio or an index outside the options is ignored.
    if (tUIESubRadio* lRadio = lRow ? lRow->GetSubRadio() : nullptr; lRadio && aIndex >= 0 && aIndex < lRadio->Count())
        DoRadioClicked(lRadio->GetItem(aIndex).TagValue());
}

// Settles settings that exclude each other. aChangedSetting tells which one the user touched last,
// and that one wins. When aFromExercise is true nobody touched anything and a fixed order of
// preference applies. aChecked is corrected in place for the MIDI and microphone rule, so a caller
// can go on using it.
void tVMExerciseSettings::ApplyCheckedRules(tGUIExerciseSettings& aChecked, bool aFromExercise,
                                            tGUIExerciseSetting aChangedSetting)
{
    tExcBase* lExercise = Exercise();
    if (!lExercise || !gVelKernel)
        return;
    // Noted before any instrument is switched, because the changes below could already end the
    // recording.
    const bool lRecording = gAudioInput && gAudioInput->IsRecording();
    // A MIDI keyboard and the microphone do not answer together.
    if (aChecked.Contains(xseMidiIn) && aChecked.Contains(xseWaveRadio)) {
        // With both on, the microphone gives way if the exercise reports the state or the user has
        // just switched MIDI on. If the user has just chosen the microphone, MIDI is switched off
        // instead.
        if (aFromExercise || aChangedSetting == xseMidiIn) {
            TurnOffWaveRadio();
            aChecked.Exclude(xseWaveRadio);
            if (lRecording)
                gVelKernel->SetWaveRecording(false, true);
        } else {
            if (tUIEMainExerciseSettingBase* lMidi = GetElement(xseMidiIn))
                SetCheckedElement(*lMidi, false, false);
            aChecked.Exclude(xseMidiIn);
            gVelKernel->SetMidiInEnabled(false);
        }
    }
    // The user has switched MIDI off, so an instrument on the screen has to take the answers. When
    // the lower row is disabled the user can't choose one, and the single available option is
    // selected here if it isn't already.
    if (!aFromExercise && aChangedSetting == xseMidiIn && !aChecked.Contains(xseMidiIn)) {
        auto* lLower = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(xseLowerScreenInstrument));
        tUIESubRadio* lRadio = lLower ? lLower->GetSubRadio() : nullptr;
        if (lLower && lRadio && !lLower->Enabled()) {
            const int lOnly = lRadio->GetOnlyAvailableOption();
            if (lOnly >= 0 && lOnly != lRadio->SelectedItemindex()) {
                if (OptionValue(lRadio->GetItem(lOnly).TagValue()) != xsePiano)
                    Fail("_WARNINTERNAL_tVMExerciseSettings.ApplyCheckedRules: Lower instrument is not Piano");
                ChooseOption(xseLowerScreenInstrument, lOnly);
            }
        }
    }
    // In exercises answered by clapping, note lengths and the microphone exclude each other. As
    // above, the last one touched wins: switching on xseEvaluateLength replaces the microphone,
    // and choosing the microphone clears xseEvaluateLength. A state reported by the exercise keeps
    // the lengths.
    if (aChecked.Contains(xseEvaluateLength) && lExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput)) {
        if (aFromExercise || aChangedSetting == xseEvaluateLength) {
            // The lower instrument is looked at as well as the ticked set, since the microphone
            // can be selected there without its setting being ticked.
            if (aChecked.Contains(xseWaveRadio)
                || lExercise->ControlSettings().LowerInstrument() == tVisibleElement::ewMicrophone) {
                TurnOffWaveRadio();
                if (lRecording)
                    gVelKernel->SetWaveRecording(false, false);
            }
        } else if (aChangedSetting == xseWaveRadio) {
            if (tUIEMainExerciseSettingBase* lLength = GetElement(xseEvaluateLength))
                SetCheckedElement(*lLength, false, false);
        }
    }
}

// The microphone is an option of the lower instrument, so turning it off means choosing another
// one. Piano is preferred, then clapping. The choice relies on fAvailableElements, so
// DoSetVisibleElements must have run for the current exercise.
void tVMExerciseSettings::TurnOffWaveRadio()
{
    auto* lLower = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(xseLowerScreenInstrument));
    Check(lLower, "tVMExerciseSettings.TurnOffWaveRadio: xseLowerScreenInstrument not assigned");
    tGUIExerciseSetting lReplacement = xseNone;
    if (fAvailableElements.Contains(xsePiano))
        lReplacement = xsePiano;
    else if (fAvailableElements.Contains(xseClap))
        lReplacement = xseClap;
    else {
        // With neither available the selection is left as it was.
        Fail("_WARNINTERNAL_tVMExerciseSettings.TurnOffWaveRadio: no replacement instrument found");
        return;
    }
    tUIESubRadio* lRadio = lLower->GetSubRadio();
    const int lIndex = lRadio ? lRadio->GetIndexOfEnumValue(Ordinal(lReplacement)) : -1;
    if (!Check(lIndex >= 0, "_WARNINTERNAL_tVMExerciseSettings.TurnOffWaveRadio: replacement instrument not found:%s",
               GUIExerciseSettingName(lReplacement)))
        return;
    // Stores and applies the replacement as a click would. This can't loop back here, because
    // DoRadioClicked runs the rules only when the microphone itself is chosen.
    ChooseOption(xseLowerScreenInstrument, lIndex);
}

void tVMExerciseSettings::HandleAutoBeginRecordDependency(tUIEMainExerciseSettingBase& /*aAutoNewQuestion*/,
                                                          bool aChecked)
{
    const tExcBase* lExercise = Exercise();
    if (!lExercise || !lExercise->GetExerciseProperty(tExerciseProperty::epCanAutoBeginRecord))
        return;
    tUIEMainExerciseSettingBase* lRow = GetElement(xseAutoBeginRecord);
    auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(lRow);
    if (!Check(lBool,
               "_WARNINTERNAL_tVMExerciseSettings.HandleAutoBeginRecordDependency: AutoBeginRecord unexpected "
               "type ExerciseSetting:%s",
               GUIExerciseSettingName(xseAutoBeginRecord)))
        return;
    // While new questions follow by themselves, recording has to begin by itself too, so the row
    // is ticked and locked. Only the row changes: the user's stored preference is not written.
    // Going back to no automatic questions unlocks the row but leaves its tick until the checked
    // rows are applied again.
    lBool->SetEnabled(!aChecked);
    if (aChecked && !lBool->Checked())
        ApplyBooleanSetting(*lBool, true, true);
}

void tVMExerciseSettings::DoRadioClicked(int aTagValue)
{
    // The master is the row, the sub is the variable within that row, and the value is the option
    // chosen. For the instrument rows the value is itself a setting, such as xsePiano.
    const auto [lValue, lMaster, lSub] = tUIESubRadio::ExtractTagValue(aTagValue);
    tExcBase* lExercise = Exercise();
    if (lMaster == xseUpperScreenInstrument || lMaster == xseLowerScreenInstrument) {
        if (!lExercise || !LoginUser())
            return;
        const bool lUpper = lMaster == xseUpperScreenInstrument;
        tExControlSettings& lSettings = lExercise->ControlSettings();
        tGUIelementOrder& lOrder = LoginUser()->Preferences.GetTabletGUIorder(lExercise->ExerciseID());
        // Setting one instrument can make the screen order move the other. Comparing the other one
        // before and after detects this, so that its radio can follow.
        const tVisibleElement lOtherBefore = lUpper ? lOrder.LowerInstrument() : lOrder.UpperInstrument();
        const tVisibleElement lNew = ToVisibleElement(static_cast<tGUIExerciseSetting>(lValue));
        if (lUpper)
            lOrder.SetUpperInstrument(lNew);
        else
            lOrder.SetLowerInstrument(lNew);
        const tVisibleElement lOtherAfter = lUpper ? lOrder.LowerInstrument() : lOrder.UpperInstrument();
        if (lOtherAfter != lOtherBefore) {
            const tGUIExerciseSetting lOtherRow = lUpper ? xseLowerScreenInstrument : xseUpperScreenInstrument;
            if (auto* lOther = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(lOtherRow)))
                if (tUIESubRadio* lRadio = lOther->GetSubRadio())
                    lRadio->SetSelectedByEnumValue(Ordinal(FromVisibleElement(lOtherAfter)));
            if (lUpper ? lSettings.LowerInstLocked() : lSettings.UpperInstLocked())
                Fail(lUpper ? "_WARNINTERNAL_tVMExerciseSettings.DoRadioClicked: Changing upper instrument caused "
                              "forced lower instrument to be changed"
                            : "_WARNINTERNAL_tVMExerciseSettings.DoRadioClicked: Changing lower instrument caused "
                              "forced upper instrument to be changed");
        }
        // A locked instrument belongs to the exercise and keeps its value, even though the user's
        // own order has already been changed above.
        if (!lSettings.UpperInstLocked())
            lSettings.SetUpperInstrument(lOrder.UpperInstrument());
        if (!lSettings.LowerInstLocked())
            lSettings.SetLowerInstrument(lOrder.LowerInstrument());
        // Only the lower instrument brings further rules with it.
        if (!lUpper) {
            const auto lChosen = static_cast<tGUIExerciseSetting>(lValue);
            if (lChosen == xseWaveRadio) {
                // The checked rows come from the exercise and may not include the microphone yet,
                // so it is added before the rules compare it with MIDI and note lengths.
                tGUIExerciseSettings lChecked = CheckedRows(*lExercise);
                lChecked.Include(xseWaveRadio);
                ApplyCheckedRules(lChecked, false, xseWaveRadio);
            } else if (tUIEMainExerciseSettingBase* lFirstTone = GetElement(xseShowFirstTone);
                       lFirstTone && lFirstTone->Enabled()) {
                // Multiple choice switches the first tone off, while guitar, piano and solfege
                // switch it on. Other choices leave it alone, and so does a disabled row. The rule
                // check is off because this is a consequence of the choice and not a choice by the
                // user.
                if (lChosen == xseMultipleChoice)
                    SetCheckedElement(*lFirstTone, false, false);
                else if (lChosen == xseGuitar || lChosen == xsePiano || lChosen == xseSolfege)
                    SetCheckedElement(*lFirstTone, true, false);
            }
        }
    } else {
        StoreInteger(lMaster, lMaster, lValue, "DoRadioClicked");
    }
    // Must come before ApplyIntegerSetting, which for these settings only sends a notice and
    // expects the exercise to read the number itself.
    if (cPermissionIntegerElements.Contains(lSub) && lExercise)
        lExercise->ControlSettings().SetIntegerValue(cRows[lSub].Controlled, lValue);
    ApplyIntegerSetting(lMaster, lSub, lValue, true);
    fValuesChanged = true;
}

void tVMExerciseSettings::DoIntegerClicked(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aNewValue)
{
    // The row is tried first, then the variable in it. For example, a threshold arrives with
    // xseAutoNewQuestion as master, which is not in the set, and is then recognised by its sub
    // setting and stored with the user. A question delay matches neither and goes to StoreInteger,
    // which files it under the exercise.
    if (cNewXMLsettingGUIelements.Contains(aMaster))
        SetXMLuserGUIsettingInteger(aMaster, aNewValue);
    else if (cNewXMLsettingGUIelements.Contains(aSub))
        SetXMLuserGUIsettingInteger(aSub, aNewValue);
    else
        StoreInteger(aSub, aSub, aNewValue, "DoIntegerClicked");
    if (tExcBase* lExercise = Exercise(); lExercise && cPermissionIntegerElements.Contains(aSub))
        lExercise->ControlSettings().SetIntegerValue(cRows[aSub].Controlled, aNewValue);
    ApplyIntegerSetting(aMaster, aSub, aNewValue, true);
    fValuesChanged = true;
}

// The click handlers only raise the flag, so any number of changes costs one write. Without a
// change nothing is written.
void tVMExerciseSettings::CheckValuesChanged()
{
    if (!fValuesChanged)
        return;
    if (gVelKernel) {
        gVelKernel->SaveLoginUser(true, true, false, "tVMExerciseSettings.CheckValuesChanged");
        // Tempo, metronome and most switches live in the program settings, which the user's file does not hold.
        gVelKernel->SaveUserSettings();
    }
    fValuesChanged = false;
}

// Applying values to the exercise

void tVMExerciseSettings::ApplyBooleanSetting(tUIEMainExerciseSettingBase& aElement, bool aNewValue, bool aUpdateGUI)
{
    if (auto* lBool = dynamic_cast<tUIEexerciseSettingBool*>(&aElement))
        lBool->SetChecked(aNewValue);
    else if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&aElement))
        if (tUIESubBoolean* lSwitch = lSubVar->GetSubBoolean())
            lSwitch->SetChecked(aNewValue);
    tExcBase* lExercise = Exercise();
    if (!lExercise)
        return;
    const tGUIExerciseSetting lSetting = aElement.ExerciseSetting();
    // Rows of the answer input section affect what is shown in the work area and need no further
    // handling.
    if (aUpdateGUI && fAnswerInput->GetElement(lSetting)) {
        UpdateWorkarea();
        return;
    }
    switch (lSetting) {
    case xseSilentInput:
    case xseShowFirstTone:
    case xseShowClaps:
    case xseShowPitchCurve:
    case xsePlayFirstTone:
    case xsePlayCountIn: lExercise->ControlSettingChanged(cRows[lSetting].Controlled, aUpdateGUI); break;
    case xseEvaluateLength:
        // The sound profile is told for every kind of exercise, the evaluation below only for
        // percussive ones.
        if (gProfiles)
            gProfiles->SetSustainClaps(aNewValue);
        if (lExercise->GetExerciseProperty(tExerciseProperty::epPercussiveExercise)) {
            if (auto* lClap = lExercise->ManagerAs<tMngrClap>())
                lClap->SetEvaluateNoteLength(aNewValue);
            if (fAvailableElements.Contains(xseEvaluateLength))
                lExercise->SetEvaluateNoteLength(aNewValue);
        }
        break;
    case xseAutoReplayQuestion:
        // The timer is touched only while the exercise is running. The kernel needs no test here
        // because Exercise returned an object.
        if (lExercise->IsActive())
            gVelKernel->Exercises().ExSharedRes().AutoRepeatQuestionTimer().SetEnabled(aNewValue);
        break;
    default: break;
    }
}

// aMaster names the row and aSub the variable in it; a plain setting passes the same value twice.
// The control is updated first, and this happens even when no exercise is selected. Storing is
// left to the callers.
void tVMExerciseSettings::ApplyIntegerSetting(tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub, int aEnumValue,
                                              bool aUpdateGUI)
{
    auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(aMaster));
    if (tUIESubVariable* lSub = lRow ? lRow->GetSubVar(aSub) : nullptr) {
        if (auto* lRadio = dynamic_cast<tUIESubRadio*>(lSub))
            lRadio->SetSelectedByEnumValue(aEnumValue);
        else if (auto* lInteger = dynamic_cast<tUIESubInteger*>(lSub))
            lInteger->SetValue(aEnumValue);
    }
    tExcBase* lExercise = Exercise();
    // The callers have already put the number into the control settings. The exercise is notified
    // under the setting of the row, so a changed threshold is announced as lsAutoNewQuestion and a
    // changed number of count-in bars as lsPlayCountIn.
    if (cPermissionIntegerElements.Contains(aSub)) {
        if (lExercise)
            lExercise->ControlSettingChanged(cRows[aMaster].Controlled, aUpdateGUI);
        return;
    }
    tExerciseSharedRessources* lShared = gVelKernel ? &gVelKernel->Exercises().ExSharedRes() : nullptr;
    switch (aMaster) {
    case xseTempo:
        if (gVelKernel)
            gVelKernel->ChangeTempo(aEnumValue, 2);
        break;
    case xseSpeed:
        // The radio holds a step of a scale, which is converted to a tempo before it goes the same
        // way as a tempo number.
        if (gVelKernel)
            gVelKernel->ChangeTempo(EnumToTempo(static_cast<tTempoEnum>(aEnumValue)), 2);
        break;
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
        // The exercise hears of the microphone only when the choice really switched it on or off,
        // not at each change between other instruments.
        if (aMaster == xseLowerScreenInstrument && lExercise && lExercise->ControlSettings().UserChangedMicInput())
            lExercise->ControlSettingChanged(lsWave, aUpdateGUI);
        if (aUpdateGUI)
            UpdateWorkarea();
        break;
    case xseMaxPlayQuestion:
        if (lExercise) {
            lExercise->SetMaxPlayQuestion(aEnumValue);
            lExercise->ControlSettingChanged(lsMaxPlayQuestion, aUpdateGUI);
        }
        break;
    case xseAnswerTimeLimit:
        if (lExercise)
            lExercise->SetAnswerTimeLimit(aEnumValue);
        break;
    case xseMetronome:
        if (gMidiPlayer)
            gMidiPlayer->SetMetronomeClickType(static_cast<tMetronomeClickTypeFileV6>(aEnumValue));
        break;
    case xseNoteArticulation:
        // 0 is shown in the control but not passed to the exercise.
        if (lExercise && aEnumValue != 0)
            lExercise->SetNoteArticulation(static_cast<tNoteArticulationFileV6>(aEnumValue));
        break;
    case xseToneNaming:
        // Skipped when the naming is already in force, so repeated reports from the kernel don't
        // trigger a needless notice.
        if (gTonesNaming && Ordinal(gTonesNaming->CurrentToneNaming()) != aEnumValue) {
            gTonesNaming->SetCurrentToneNaming(static_cast<tToneNamingFileV6>(aEnumValue));
            if (lExercise)
                lExercise->ControlSettingChanged(lsToneNaming, aUpdateGUI);
        }
        break;
    case xseAutoNewQuestion:
        // The row itself and its delay are handled here; the threshold has already left through
        // the early return. A value of 0 stops the waiting timer and frees the record row, while a
        // value of 2 ticks and locks that row.
        if (aSub == xseAutoNewQuestion) {
            // Written before ControlSettingChanged at the end of this branch, so that the exercise
            // finds the new value when it is notified.
            if (lExercise)
                lExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestion, aEnumValue);
            if (lRow)
                HandleAutoBeginRecordDependency(*lRow, aEnumValue > 0);
            if (aEnumValue == 0 && lShared)
                lShared->AutoNewQuestionTimer().SetEnabled(false);
            if (lExercise)
                lExercise->ControlSettingChanged(lsAutoNewQuestion, aUpdateGUI);
        } else if (aSub == xseAutoNewQuestionDelay) {
            if (lExercise)
                lExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestionDelay, aEnumValue);
            if (lShared)
                lShared->AutoNewQuestionTimer().SetInterval(DelayInterval(aEnumValue));
        }
        break;
    case xseAutoReplayQuestion:
        if (lShared && aSub == xseAutoReplayDelay) {
            if (lExercise)
                lExercise->ControlSettings().SetIntegerValue(lsAutoReplayQuestionDelay, aEnumValue);
            // Only the interval is set here. Whether the timer runs is decided by the switch of
            // the same row in ApplyBooleanSetting.
            lShared->AutoRepeatQuestionTimer().SetInterval(DelayInterval(aEnumValue));
        }
        break;
    default: break;
    }
}

// What the kernel reports

void tVMExerciseSettings::DoSetVisibleElements()
{
    const tExcBase* lExercise = Exercise();
    // Without an exercise the set is empty, which hides the rows of all sections.
    const tGUIExerciseSettings lVisible = lExercise ? VisibleRows(*lExercise) : tGUIExerciseSettings{};
    tGUIExerciseSettings lRows = lVisible;
    if (lExercise) {
        const tControlledSettings lAvailable = lExercise->ControlSettings().AvailableSet();
        // The control settings don't list these two rows, so each is shown if at least one of its
        // possible instruments is available. The groups differ: staff counts only for the upper
        // row, multiple choice, clapping and microphone only for the lower one.
        lRows.Set(xseUpperScreenInstrument,
                  lAvailable.ContainsAny({lsPiano, lsGuitar, lsStaff, lsSolfege, lsInstToneNames, lsInstToneLadder}));
        lRows.Set(xseLowerScreenInstrument,
                  lAvailable.ContainsAny({lsMultipleChoice, lsPiano, lsGuitar, lsSolfege, lsClap, lsWave}));
    }
    // The rows are touched only when the set differs from the last one applied.
    if (lRows != fAvailableElements) {
        fAvailableElements = lRows;
        for (int lIndex = 0; lIndex < 4; ++lIndex)
            for (int lRow = 0; lRow < GetSection(lIndex)->Count(); ++lRow) {
                tUIEMainExerciseSettingBase& lElement = GetSection(lIndex)->GetItem(lRow);
                if (lElement.ExerciseSetting() == xseUpperScreenInstrument && lExercise
                    && fAvailableElements.Contains(xseUpperScreenInstrument)) {
                    // The upper row gets a set of its own, built from what the exercise allows at
                    // the top. With the general set it would also offer instruments that are
                    // available only for the lower place.
                    tGUIExerciseSettings lUpper{xseUpperScreenInstrument};
                    for (tVisibleElement lElementType : lExercise->ControlSettings().VisibleUpper())
                        lUpper.Include(FromVisibleElement(lElementType));
                    lElement.SetAvailableElements(lUpper);
                } else
                    lElement.SetAvailableElements(fAvailableElements);
            }
    }
    // Outside the comparison above, because two exercises can show the same rows and still need
    // different titles.
    if (lExercise)
        if (tUIEMainExerciseSettingBase* lRow = GetElement(xseAutoNewQuestion))
            lRow->SetTitle(
                gProgStr.Str(lExercise->GetExerciseProperty(tExerciseProperty::epCanContinousQuestions) ? 376 : 375));
}

void tVMExerciseSettings::DoSetEnabledCheckedElements(const tExControlSettings* aSettings)
{
    if (!Check(aSettings,
               "_WARNINTERNAL_tVMExerciseSettings.DoSetEnabledCheckedElements: aExControlSettings not assigned"))
        return;
    tExcBase* lExercise = Exercise();
    if (!lExercise)
        return;
    // The report must concern the selected exercise, since everything below reads that exercise's
    // settings and not the argument.
    Check(aSettings == &lExercise->ControlSettings(),
          "_WARNINTERNAL_tVMExerciseSettings.DoSetEnabledCheckedElements: aExControlSettings<>ExControlSettings");
    // The steps build on each other: visible rows first, then the rules, ticks and enabling, then
    // the locks and finally the numbers. An exception from any of them ends the refresh and is
    // reported instead of reaching the kernel.
    try {
        // What the material makes available can change after the kernel reported the selection.
        DoSetVisibleElements();
        tGUIExerciseSettings lChecked = CheckedRows(*lExercise);
        const tGUIExerciseSettings lEnabled = EnabledRows(*lExercise);
        // Runs before the ticks are applied, because it may remove the microphone from lChecked.
        // With aFromExercise true the setting passed last has no influence on the outcome.
        ApplyCheckedRules(lChecked, true, xseMidiIn);
        for (int lIndex = 0; lIndex < 4; ++lIndex)
            for (int lRow = 0; lRow < GetSection(lIndex)->Count(); ++lRow) {
                tUIEMainExerciseSettingBase& lElement = GetSection(lIndex)->GetItem(lRow);
                lElement.SetEnabledElements(lEnabled);
                const auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&lElement);
                // Rows made only of radios or numbers have no tick and get their values further
                // down. The false keeps each row from redrawing the work area.
                if (!lSubVar || lSubVar->GetSubBoolean())
                    ApplyBooleanSetting(lElement, lChecked.Contains(lElement.ExerciseSetting()), false);
            }
        const tExControlSettings& lSettings = lExercise->ControlSettings();
        // Has to follow the loop, since SetEnabledElements there would otherwise override the
        // lock.
        if (tUIEMainExerciseSettingBase* lUpper = GetElement(xseUpperScreenInstrument))
            lUpper->SetEnabled(!lSettings.UpperInstLocked());
        if (tUIEMainExerciseSettingBase* lLower = GetElement(xseLowerScreenInstrument))
            lLower->SetEnabled(!lSettings.LowerInstLocked());
        ApplyIntegerSetting(xseUpperScreenInstrument, xseUpperScreenInstrument,
                            Ordinal(FromVisibleElement(lSettings.UpperInstrument())), false);
        ApplyIntegerSetting(xseLowerScreenInstrument, xseLowerScreenInstrument,
                            Ordinal(FromVisibleElement(lSettings.LowerInstrument())), false);
        // One redraw after both instruments are in place, instead of one for each.
        UpdateWorkarea();
        // Comes last because a running automatic question locks the record row, and the loop above
        // would undo that.
        ApplyIntegerValues(*lExercise);
    } catch (const std::exception& lError) {
        Fail("_WARNINTERNAL_tVMExerciseSettings.DoSetEnabledCheckedElements: %s", QString::fromUtf8(lError.what()));
    }
}

void tVMExerciseSettings::ApplyIntegerValues(tExcBase& aExercise)
{
    const tExControlSettings& lSettings = aExercise.ControlSettings();
    // An articulation of 1 is replaced by 2 where xseNoteArticulationSustained is not available.
    // Only the value applied changes; the control settings keep theirs.
    int lArticulation = Ordinal(lSettings.NoteArticulation());
    if (lArticulation == 1 && !fAvailableElements.Contains(xseNoteArticulationSustained))
        lArticulation = 2;
    const struct {
        tGUIExerciseSetting Row;
        tGUIExerciseSetting Sub;
        int Value;
    } cValues[] = {
        {xseAutoEvaluate, xseAutoEvaluate, Ordinal(lSettings.AutoEvaluateType())},
        {xseToneNaming, xseToneNaming, Ordinal(lSettings.ToneNaming())},
        {xseMaxPlayQuestion, xseMaxPlayQuestion, lSettings.MaxPlayQuestion()},
        {xseAnswerTimeLimit, xseAnswerTimeLimit, lSettings.AnswerTimeLimit()},
        {xseAutoReplayQuestion, xseAutoReplayDelay, lSettings.AutoReplayQuestionDelay()},
        {xseAutoNewQuestion, xseAutoNewQuestion, Ordinal(lSettings.AutoNewQuestionType())},
        {xseAutoNewQuestion, xseAutoNewQuestionDelay, lSettings.AutoNewQuestionDelay()},
        {xseAutoNewQuestion, xseAutoNewQuestionThreshold, lSettings.GetIntegerValue(lsAutoNewQuestionThreshold)},
        {xseNoteArticulation, xseNoteArticulation, lArticulation},
        {xseMetronome, xseMetronome, Ordinal(lSettings.MetronomeClickType())},
        {xsePlayCountIn, xseCountInBars, lSettings.CountInBars()},
        {xsePlayCountIn, xseCountInPos, Ordinal(lSettings.CountInPosition())},
    };
    // Availability is asked for the sub setting and not for the row. For example, the count-in
    // bars are applied if lsCountInBars is available, whatever holds for lsPlayCountIn.
    for (const auto& lValue : cValues)
        if (lSettings.GetAvailable(cRows[lValue.Sub].Controlled))
            ApplyIntegerSetting(lValue.Row, lValue.Sub, lValue.Value, true);
    const int lTransposition = lSettings.GetIntegerValue(lsTransposingInstrument);
    // Set only when it differs, which spares the profiles a needless change at each report.
    if (gProfiles && lTransposition != gProfiles->SoundTransposition())
        gProfiles->SetSoundTransposition(lTransposition);
    const int lTempo = aExercise.GetTempo(false);
    // The control is set directly, not through ApplyIntegerSetting, because that would send the
    // tempo just read back to the kernel as a change. A setup with tempo control fills the number;
    // one without, or no setup at all, selects the matching step in the speed row.
    const auto& lSetup = aExercise.ExerciseSetup();
    if (lSetup && lSetup->TempoControl() != tExSetupTempoControl::tclNoTempo) {
        if (auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(xseTempo)))
            if (tUIESubInteger* lInteger = lRow->GetSubInteger())
                lInteger->SetValue(lTempo);
    } else if (auto* lRow = dynamic_cast<tUIEexerciseSettingSubVar*>(GetElement(xseSpeed))) {
        if (tUIESubRadio* lRadio = lRow->GetSubRadio())
            lRadio->SetSelectedByEnumValue(Ordinal(TempoToEnum(lTempo)));
    }
}

void tVMExerciseSettings::DoSetElementBooleanValue(tControlledSetting aSetting, bool aValue)
{
    // A change reported by the kernel takes the same way as a click, so it is also stored, checked
    // against the rules and marked for saving.
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting);
    if (tUIEMainExerciseSettingBase* lRow = GetElement(lSetting))
        SetCheckedElement(*lRow, aValue, true);
    else if (lSetting == xseWaveRadio)
        TurnOffWaveRadio();
}

void tVMExerciseSettings::DoSetElementIntegerValue(tControlledSetting aSetting, int aValue)
{
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting);
    // The setting can be a variable inside any row, so all rows are searched and the first match
    // ends the search. Only the number shown is changed: nothing is stored, and the exercise is
    // not notified. Variables that are radios are passed over.
    for (int lIndex = 0; lIndex < 4; ++lIndex)
        for (int lRow = 0; lRow < GetSection(lIndex)->Count(); ++lRow)
            if (auto* lSubVar = dynamic_cast<tUIEexerciseSettingSubVar*>(&GetSection(lIndex)->GetItem(lRow)))
                if (auto* lInteger = dynamic_cast<tUIESubInteger*>(lSubVar->GetSubVar(lSetting))) {
                    lInteger->SetValue(aValue);
                    return;
                }
}

// Overrides a switch for a while and gives it back later. Neither the user's preference nor the
// program settings are written, and the changed flag stays as it is, so the override never reaches
// a file.
void tVMExerciseSettings::DoTempForceValue(tControlledSetting aSetting, bool aForceIt, bool aValue)
{
    const tGUIExerciseSetting lSetting = FromControlledSetting(aSetting);
    if (!Check(cBooleanExerciseSettings.Contains(lSetting),
               "_WARNINTERNAL_tVMExerciseSettings.DoTempForceValue: not in cBooleanExerciseSettings ExerciseSetting:%s",
               GUIExerciseSettingName(lSetting)))
        return;
    tExcBase* lExercise = Exercise();
    tUIEMainExerciseSettingBase* lRow = GetElement(lSetting);
    if (!lExercise || !lRow)
        return;
    if (aForceIt) {
        // 2 forces the setting on, 1 forces it off, and 0 below lifts the force.
        lExercise->ControlSettings().SetTempChecked(aSetting, aValue ? 2 : 1);
        ApplyBooleanSetting(*lRow, aValue, false);
        // The row is locked while forced, so that the user can't click against the exercise.
        lRow->SetEnabled(false);
    } else {
        // Lifted before the rows are read again, so that enabling and tick show the setting's own
        // state and not the forced one.
        lExercise->ControlSettings().SetTempChecked(aSetting, 0);
        lRow->SetEnabledElements(EnabledRows(*lExercise));
        ApplyBooleanSetting(*lRow, CheckedRows(*lExercise).Contains(lSetting), false);
    }
}

} // namespace velkora
