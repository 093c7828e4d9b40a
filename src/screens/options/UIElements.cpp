/*
 * Models the settings as a tree without controls: sections own rows, and a row is either a plain
 * on/off setting or the owner of sub-variables, each a switch, a number or a radio with options. A
 * changed sub-variable tells its row, which first applies its visibility rules and then notifies
 * the view. The sets given to SetAvailableElements and SetEnabledElements decide what can be shown
 * and changed. Construction fixes the sub-variables and their order; LoadText supplies titles and
 * radio options afterwards and may run again without losing the state of the options.
 */
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/options/VMExerciseSettings.h"
#include "setup/permissions/ExPermissions.h"
#include "users/settings/TempoSteps.h"
#include "users/texts/EnumString.h"

namespace velkora {

namespace {

// In menu and button texts "&" marks the shortcut letter; a plain label would show it, so "&Piano"
// becomes "Piano".
QString NoAccelerator(QString aText)
{
    return aText.remove(QLatin1Char('&'));
}

} // namespace

void tUIEExerciseSettingBase::LoadText()
{
    // A setting without a text is reported and keeps the title it had.
    if (!Check(tVMExerciseSettings::HasTextID(fExerciseSetting),
               "_WARNINTERNAL_tUIEExerciseSettingBase.LoadText: unsupported value of ExerciseSetting:%s",
               GUIExerciseSettingName(fExerciseSetting)))
        return;
    SetTitle(NoAccelerator(tVMExerciseSettings::GetText(fExerciseSetting)));
}

void tUIESubBoolean::SetChecked(bool aValue)
{
    // Only a real change is passed on, so setting the same value again does not run the row's
    // rules or notify the view.
    if (fChecked == aValue)
        return;
    fChecked = aValue;
    Changed();
}

// The value starts at the lower bound until SetValue is called.
tUIESubInteger::tUIESubInteger(int aMinValue, int aMaxValue, tGUIExerciseSetting aSetting)
    : tUIESubVariable(tUIEVariableType::vtInteger, aSetting)
    , fValue(aMinValue)
    , fMinValue(aMinValue)
    , fMaxValue(aMaxValue)
{
}

// Stores the value as given; the bounds are not applied here but handed to the stepper by
// AddStepper.
void tUIESubInteger::SetValue(int aValue)
{
    if (fValue == aValue)
        return;
    fValue = aValue;
    Changed();
}

// Fills in the number on each call, so the title follows the value without loading texts again.
// With a value of 5, "%d" in the stored title reads as "5".
QString tUIESubInteger::Title() const
{
    const QString lTitle = tUIESubVariable::Title();
    return lTitle.contains(QLatin1String("%d")) ? QString(lTitle).replace(QLatin1String("%d"), QString::number(fValue))
                                                : lTitle;
}

void tUIESubInteger::LoadText()
{
    if (ExerciseSetting() == xseAutoNewQuestionThreshold) {
        // "Go on from %d %% correct" reads as "Go on from correct" beside a stepper that shows "80 %".
        QString lText = NoAccelerator(gProgStr[5195]);
        // Taking out the two placeholders leaves a run of spaces, which simplified() reduces to
        // one.
        lText.remove(QLatin1String("%%")).remove(QLatin1String("%d"));
        SetTitle(lText.simplified());
        fShortFormatStr = QStringLiteral("%d %%");
        return;
    }
    tUIESubVariable::LoadText();
    // The two delays share one format text; the remaining integers keep the format they had.
    if (ExerciseSetting() == xseAutoNewQuestionDelay || ExerciseSetting() == xseAutoReplayDelay)
        fShortFormatStr = gProgStr[4528];
}

// Adds blank options or drops the last ones; a negative count empties the radio. A selection that
// falls off the end is cleared without notifying the row: with option 2 of three selected, a new
// size of 2 leaves -1.
void tUIESubRadio::SetSize(int aOptionCount)
{
    while (Count() < aOptionCount)
        fItems.push_back(std::make_unique<tUIEbase>());
    fItems.resize(static_cast<std::size_t>(std::max(aOptionCount, 0)));
    if (fSelectedItemindex >= Count())
        fSelectedItemindex = -1;
}

// The index is not checked against Count(); SelectedTagValue answers -1 for one out of range.
void tUIESubRadio::SetSelectedItemindex(int aIndex)
{
    if (fSelectedItemindex == aIndex)
        return;
    fSelectedItemindex = aIndex;
    Changed();
}

// Returns the packed tag, from which ExtractTagValue recovers the bare enum value.
int tUIESubRadio::SelectedTagValue() const
{
    return fSelectedItemindex >= 0 && fSelectedItemindex < Count() ? GetItem(fSelectedItemindex).TagValue() : -1;
}

// Compares only the value part of the tags, so the caller needs neither master nor sub setting.
// Gives -1 if no option matches.
int tUIESubRadio::GetIndexOfEnumValue(int aEnumValue) const
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (ExtractTagValue(GetItem(lIndex).TagValue()).Value == aEnumValue)
            return lIndex;
    return -1;
}

// Needs the options to be filled already. A value that is not found is reported and leaves the
// selection alone, except for an instrument's 0.
void tUIESubRadio::SetSelectedByEnumValue(int aEnumValue)
{
    const int lIndex = GetIndexOfEnumValue(aEnumValue);
    if (lIndex >= 0) {
        SetSelectedItemindex(lIndex);
        return;
    }
    // An instrument area may stay empty.
    const bool lInstrument =
        ExerciseSetting() == xseUpperScreenInstrument || ExerciseSetting() == xseLowerScreenInstrument;
    if (lInstrument && aEnumValue == 0)
        SetSelectedItemindex(-1);
    else
        Fail("_WARNINTERNAL_tUIESubRadio.SetSelectedByEnumValue: EnumValue not found:%d (%s)", aEnumValue,
             GUIExerciseSettingName(ExerciseSetting()));
}

// Returns an index only if exactly one option is both enabled and visible; none or several give
// -1.
int tUIESubRadio::GetOnlyAvailableOption() const
{
    int lFound = -1;
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (GetItem(lIndex).Enabled() && GetItem(lIndex).Visible()) {
            // A second usable option settles the answer, so the search ends here.
            if (lFound >= 0)
                return -1;
            lFound = lIndex;
        }
    return lFound;
}

// Packs three numbers into one ID, so that a list entry alone tells its row, its sub-variable and
// its value. The value has the low 10 bits and must lie within 0 to 1023. Value 1, master 2 and
// sub 3 give 3 * 1048576 + 2 * 1024 + 1 = 3147777.
int tUIESubRadio::CompressTagValue(int aEnumValue, tGUIExerciseSetting aMaster, tGUIExerciseSetting aSub)
{
    return (Ordinal(aSub) << 20) | (Ordinal(aMaster) << 10) | aEnumValue;
}

// Undoes CompressTagValue: 3147777 gives value 1, master 2 and sub 3. The settings are read back
// with 8 bits each, so their ordinals must not exceed 255; such tags are never negative, which
// leaves -1 free for "no choice".
tUIESubRadio::tTag tUIESubRadio::ExtractTagValue(int aTagValue)
{
    return {aTagValue & 0x3FF, static_cast<tGUIExerciseSetting>((aTagValue >> 10) & 0xFF),
            static_cast<tGUIExerciseSetting>((aTagValue >> 20) & 0xFF)};
}

void tUIESubRadio::LoadText()
{
    tUIESubVariable::LoadText();
    FillRadioItems();
}

// Takes the bare value as tag; FillRadioItems packs it at the end.
void tUIESubRadio::AddItem(const QString& aTitle, int aValue)
{
    auto& lItem = *fItems.emplace_back(std::make_unique<tUIEbase>());
    lItem.SetTitle(NoAccelerator(aTitle));
    lItem.SetTagValue(aValue);
}

void tUIESubRadio::FillRadioItems()
{
    // Filling again keeps what is visible, enabled and selected: only the titles follow the language.
    std::vector<std::unique_ptr<tUIEbase>> lOld = std::move(fItems);
    fItems.clear();
    // An instrument option has the ordinal of its own setting as value, which lets the
    // availability and enabling code look it up directly in a set of settings.
    const auto lInstruments = [this](std::initializer_list<tGUIExerciseSetting> aSettings) {
        for (tGUIExerciseSetting lSetting : aSettings)
            AddItem(tVMExerciseSettings::GetText(lSetting), Ordinal(lSetting));
    };
    switch (const tGUIExerciseSetting lSetting = ExerciseSetting()) {
    case xseSpeed:
        for (tTempoEnum lStep : EnumRange(tTempoEnum::teSuperSlow, tTempoEnum::teTooFast))
            AddItem(tEnumString::TempoEnum(lStep), Ordinal(lStep));
        break;
    case xseUpperScreenInstrument:
        lInstruments({xseStaff, xseInstToneNames, xseInstToneLadder, xsePiano, xseGuitar, xseSolfege});
        break;
    case xseLowerScreenInstrument:
        lInstruments({xseMultipleChoice, xsePiano, xseGuitar, xseSolfege, xseWaveRadio, xseClap});
        break;
    case xseMaxPlayQuestion:
    case xseAnswerTimeLimit:
    case xseMetronome:
    case xseAutoEvaluate:
    case xseToneNaming:
    case xseCountInPos: {
        // For these settings the permissions supply the choices, both text and value.
        const tControlledSetting lControlled = tVMExerciseSettings::ToControlledSetting(lSetting);
        for (int lIndex = 0; lIndex < tExPermissions::EnumerationCount(lControlled); ++lIndex) {
            const tSettingChoice lChoice = tExPermissions::EnumerationElement(lControlled, lIndex);
            AddItem(lChoice.Text, lChoice.Value);
        }
        break;
    }
    case xseNoteArticulation:
        AddItem(gProgStr[5204], 1);
        AddItem(gProgStr[5205], 2);
        AddItem(gProgStr[5206], 3);
        break;
    case xseAutoNewQuestion:
        // ApplyRules depends on these values: 0 shows no extra line, 1 shows delay and threshold,
        // 2 only the delay.
        AddItem(gProgStr[388], 0);
        AddItem(gProgStr[5192], 1);
        AddItem(gProgStr[5193], 2);
        break;
    default:
        Fail("_WARNINTERNAL_tUIESubRadio.FillRadioItems: unsupported value of ExerciseSetting:%s",
             GUIExerciseSettingName(lSetting));
    }
    for (std::size_t lIndex = 0; lIndex < fItems.size(); ++lIndex) {
        tUIEbase& lItem = *fItems[lIndex];
        // Packs each fresh tag exactly once. The master setting must be known by now; the row's
        // constructor sets it.
        lItem.SetTagValue(CompressTagValue(lItem.TagValue(), MasterExerciseSetting(), ExerciseSetting()));
        // Old and new options are matched by position, so the order must be the same at each
        // filling.
        if (lIndex < lOld.size()) {
            lItem.SetEnabled(lOld[lIndex]->Enabled());
            lItem.SetVisible(lOld[lIndex]->Visible());
        }
    }
    if (fSelectedItemindex >= Count())
        fSelectedItemindex = -1;
}

// Without a view the change is dropped; a row made later reads the current state from the element.
void tUIEMainExerciseSettingBase::Notify(tSettingChangeTypes aChanges)
{
    if (OnViewElementChanged && fViewObject)
        OnViewElementChanged(*this, fViewObject, aChanges);
}

// Notifies even if the value stays the same, unlike the setters of the sub-variables.
void tUIEMainExerciseSettingBase::SetEnabled(bool aValue)
{
    tUIEExerciseSettingBase::SetEnabled(aValue);
    Notify({tSettingChangeType::sctEnabled});
}

void tUIEMainExerciseSettingBase::SetVisible(bool aValue)
{
    tUIEExerciseSettingBase::SetVisible(aValue);
    // A row that appears may not have its view yet: the panel makes it on this call.
    if (aValue && OnViewElementChanged && !fViewObject)
        OnViewElementChanged(*this, nullptr, {tSettingChangeType::sctVisible});
    else
        Notify({tSettingChangeType::sctVisible});
}

void tUIEMainExerciseSettingBase::SetTitle(const QString& aTitle)
{
    tUIEExerciseSettingBase::SetTitle(aTitle);
    Notify({tSettingChangeType::sctText});
}

// The set holds the settings on offer; a setting missing from it loses its row.
void tUIEMainExerciseSettingBase::SetAvailableElements(tGUIExerciseSettings aAvailable)
{
    SetVisible(aAvailable.Contains(ExerciseSetting()));
}

void tUIEMainExerciseSettingBase::SetEnabledElements(tGUIExerciseSettings aEnabled)
{
    SetEnabled(aEnabled.Contains(ExerciseSetting()));
}

// Reports through OnCheckedChanged instead of Notify, and does so even when the value is
// unchanged.
void tUIEexerciseSettingBool::SetChecked(bool aValue)
{
    fChecked = aValue;
    if (OnCheckedChanged && ViewElementObject())
        OnCheckedChanged(*this, ViewElementObject());
}

// The callbacks capture this, so the row must stay at its address; sections hold rows by
// unique_ptr. The master setting goes into the option tags later and is what leads from a list
// entry back to this row.
tUIEexerciseSettingSubVar::tUIEexerciseSettingSubVar(tGUIExerciseSetting aSetting,
                                                     std::vector<std::unique_ptr<tUIESubVariable>> aSubVariables)
    : tUIEMainExerciseSettingBase(aSetting)
    , fSubVariables(std::move(aSubVariables))
{
    for (const auto& lSub : fSubVariables) {
        lSub->OnChanged = [this](tUIESubVariable& aSender) { DoSubVarChanged(aSender); };
        lSub->SetMasterExerciseSetting(aSetting);
        fSubVariableTypes.Include(lSub->VarType());
    }
}

int tUIEexerciseSettingSubVar::SubVariableVisibleCount() const
{
    return static_cast<int>(std::ranges::count_if(fSubVariables, [](const auto& aSub) { return aSub->Visible(); }));
}

tUIESubVariable* tUIEexerciseSettingSubVar::GetSubVar(tGUIExerciseSetting aSubSetting) const
{
    for (const auto& lSub : fSubVariables)
        if (lSub->ExerciseSetting() == aSubSetting)
            return lSub.get();
    return nullptr;
}

// xseNone accepts the first integer; another setting picks out one of several, such as delay or
// threshold.
tUIESubInteger* tUIEexerciseSettingSubVar::GetSubInteger(tGUIExerciseSetting aSetting) const
{
    for (const auto& lSub : fSubVariables)
        if (auto* lInteger = dynamic_cast<tUIESubInteger*>(lSub.get()))
            if (aSetting == xseNone || lSub->ExerciseSetting() == aSetting)
                return lInteger;
    return nullptr;
}

tUIESubRadio* tUIEexerciseSettingSubVar::GetSubRadio() const
{
    for (const auto& lSub : fSubVariables)
        if (auto* lRadio = dynamic_cast<tUIESubRadio*>(lSub.get()))
            return lRadio;
    return nullptr;
}

tUIESubBoolean* tUIEexerciseSettingSubVar::GetSubBoolean() const
{
    for (const auto& lSub : fSubVariables)
        if (auto* lBoolean = dynamic_cast<tUIESubBoolean*>(lSub.get()))
            return lBoolean;
    return nullptr;
}

// Describes the present choice in words. Two settings combine switch and number: while off they
// give the same text as option 0 of xseAutoNewQuestion, while on the seconds or the bars, such as
// " = 2" after the word for bars. Other rows give the title of the selected option, or an empty
// string if they have none.
QString tUIEexerciseSettingSubVar::GetSettingText() const
{
    const tGUIExerciseSetting lSetting = ExerciseSetting();
    if (lSetting == xseAutoReplayQuestion || lSetting == xsePlayCountIn) {
        const tUIESubBoolean* lSwitch = GetSubBoolean();
        const tUIESubInteger* lInteger = GetSubInteger();
        if (!lSwitch || !lInteger || !lSwitch->Checked())
            return gProgStr[388];
        return lSetting == xseAutoReplayQuestion
                   ? CountedText(lInteger->Value(), text::OneSecond, text::NumberOfSeconds)
                   : Text(text::Bars) + QString(" = %1").arg(lInteger->Value());
    }
    if (const tUIESubRadio* lRadio = GetSubRadio(); lRadio && lRadio->SelectedItemindex() >= 0)
        return lRadio->GetItem(lRadio->SelectedItemindex()).Title();
    return {};
}

void tUIEexerciseSettingSubVar::LoadText()
{
    tUIEMainExerciseSettingBase::LoadText();
    // For a radio this also fills the options, so it has to run before an option is selected by
    // value.
    for (const auto& lSub : fSubVariables)
        lSub->LoadText();
}

void tUIEexerciseSettingSubVar::SetAvailableElements(tGUIExerciseSettings aAvailable)
{
    tUIEMainExerciseSettingBase::SetAvailableElements(aAvailable);
    // ApplyRules reads this set through SetSubVarVisible, so it is stored before the switch below.
    fAvailableExerciseSettings = aAvailable;
    bool lChanged = false;
    const auto lSetOption = [&lChanged](tUIEbase& aOption, bool aVisible) {
        // Compares before setting and collects the result, so that the view is told once for all
        // options and only if one has changed.
        lChanged = lChanged || aOption.Visible() != aVisible;
        aOption.SetVisible(aVisible);
    };
    tUIESubRadio* lRadio = GetSubRadio();
    switch (ExerciseSetting()) {
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
        for (int lIndex = 0; lRadio && lIndex < lRadio->Count(); ++lIndex) {
            tUIEbase& lOption = lRadio->GetItem(lIndex);
            const auto lValue =
                static_cast<tGUIExerciseSetting>(tUIESubRadio::ExtractTagValue(lOption.TagValue()).Value);
            lSetOption(lOption, aAvailable.Contains(lValue));
        }
        break;
    case xseNoteArticulation:
        // Only the first option depends on availability; the others stay as they are.
        if (lRadio && lRadio->Count() > 0)
            lSetOption(lRadio->GetItem(0), aAvailable.Contains(xseNoteArticulationSustained));
        break;
    case xseAutoNewQuestion:
        // Sends its own notification about extra lines, so lChanged here concerns options only.
        ApplyRules();
        if (lRadio && lRadio->Count() > 1)
            lRadio->GetItem(1).SetTitle(
                NoAccelerator(gProgStr[aAvailable.Contains(xseAutoNewQuestionThreshold) ? 5194 : 5192]));
        break;
    case xsePlayCountIn: ApplyRules(); break;
    default: break;
    }
    if (lChanged)
        Notify({tSettingChangeType::sctSubVisible});
}

// The base call comes first because it sets the row's own Enabled(), which sub-variables without a
// separate permission take over.
void tUIEexerciseSettingSubVar::SetEnabledElements(tGUIExerciseSettings aEnabled)
{
    tUIEMainExerciseSettingBase::SetEnabledElements(aEnabled);
    bool lChanged = false;
    const auto lSet = [&lChanged](tUIEbase& aElement, bool aOn) {
        lChanged = lChanged || aElement.Enabled() != aOn;
        aElement.SetEnabled(aOn);
    };
    if (ExerciseSetting() == xseUpperScreenInstrument || ExerciseSetting() == xseLowerScreenInstrument) {
        if (tUIESubRadio* lRadio = GetSubRadio()) {
            bool lAny = false;
            for (int lIndex = 0; lIndex < lRadio->Count(); ++lIndex) {
                tUIEbase& lOption = lRadio->GetItem(lIndex);
                const auto lValue =
                    static_cast<tGUIExerciseSetting>(tUIESubRadio::ExtractTagValue(lOption.TagValue()).Value);
                lSet(lOption, aEnabled.Contains(lValue));
                lAny = lAny || lOption.Enabled();
            }
            // A radio without a single enabled option is disabled as a whole.
            lSet(*lRadio, lAny);
        }
    } else {
        // In a row with individual enabling each sub-variable is looked up by its own setting;
        // CreateType asks for that on xsePlayCountIn alone.
        for (const auto& lSub : fSubVariables)
            lSet(*lSub, fIndividualSubVarEnabled ? aEnabled.Contains(lSub->ExerciseSetting()) : Enabled());
    }
    if (lChanged)
        Notify({tSettingChangeType::sctSubEnabled});
}

// A line shows only if the rule wants it and the setting is available. aChanged is added to, never
// reset, so one flag can serve several calls.
void tUIEexerciseSettingSubVar::SetSubVarVisible(tGUIExerciseSetting aSub, bool aWanted, bool& aChanged)
{
    tUIESubVariable* lSub = GetSubVar(aSub);
    if (!Check(lSub, "_WARNINTERNAL_tUIEexerciseSettingSubVar.ApplyRules: SetSubVarVisible: lSubVar not assigned"))
        return;
    const bool lVisible = aWanted && fAvailableExerciseSettings.Contains(aSub);
    aChanged = aChanged || lSub->Visible() != lVisible;
    lSub->SetVisible(lVisible);
}

// Shows or hides the extra lines to suit the main control. It runs after each change of a
// sub-variable and, for some settings, when availability changes; the view hears of it only if a
// line really changed.
void tUIEexerciseSettingSubVar::ApplyRules()
{
    bool lChanged = false;
    switch (ExerciseSetting()) {
    case xseAutoNewQuestion: {
        const tUIESubRadio* lRadio = GetSubRadio();
        // With nothing selected the tag is -1, which must not be unpacked; it counts as 0 and
        // hides both lines.
        const int lValue = lRadio && lRadio->SelectedTagValue() >= 0
                               ? tUIESubRadio::ExtractTagValue(lRadio->SelectedTagValue()).Value
                               : 0;
        // Value 1 shows threshold and delay, so the row becomes three lines or 90 high; value 2
        // shows the delay alone, which makes 60.
        SetSubVarVisible(xseAutoNewQuestionThreshold, lValue == 1, lChanged);
        SetSubVarVisible(xseAutoNewQuestionDelay, lValue > 0, lChanged);
        break;
    }
    case xseAutoReplayQuestion:
    case xsePlayCountIn: {
        const tUIESubBoolean* lSwitch = GetSubBoolean();
        if (!Check(lSwitch, "_WARNINTERNAL_tUIEexerciseSettingSubVar.ApplyRules: %s lSubBool not assigned",
                   QString("xse") + GUIExerciseSettingName(ExerciseSetting())))
            return;
        if (ExerciseSetting() == xseAutoReplayQuestion)
            SetSubVarVisible(xseAutoReplayDelay, lSwitch->Checked(), lChanged);
        else {
            SetSubVarVisible(xseCountInBars, lSwitch->Checked(), lChanged);
            SetSubVarVisible(xseCountInPos, lSwitch->Checked(), lChanged);
        }
        break;
    }
    default: break;
    }
    if (lChanged)
        Notify({tSettingChangeType::sctSubVisible});
}

// The rules run first, so the view has the right lines before it hears of the new value.
void tUIEexerciseSettingSubVar::DoSubVarChanged(tUIESubVariable& /*aSender*/)
{
    ApplyRules();
    Notify({tSettingChangeType::sctSubSetting});
}

// The order of the list is the order of the rows on screen. A setting that CreateType does not
// know is reported and left out.
tUIEsection::tUIEsection(std::initializer_list<tGUIExerciseSetting> aElementsVisibleOrder)
{
    for (tGUIExerciseSetting lSetting : aElementsVisibleOrder)
        if (auto lRow = CreateType(lSetting))
            fItems.push_back(std::move(lRow));
        else
            Fail("_WARNINTERNAL_tUIEsection.CreateType: error creating ExerciseSetting:%s",
                 GUIExerciseSettingName(lSetting));
}

tUIEMainExerciseSettingBase* tUIEsection::GetElement(tGUIExerciseSetting aSetting) const
{
    for (const auto& lRow : fItems)
        if (lRow->ExerciseSetting() == aSetting)
            return lRow.get();
    return nullptr;
}

// Decides which controls a setting gets. The order of the sub-variables matters: the first goes
// beside the title, the others on lines below in this order. Null means that the setting has no
// row of its own.
std::unique_ptr<tUIEMainExerciseSettingBase> tUIEsection::CreateType(tGUIExerciseSetting aSetting)
{
    // The ranges follow the order of the enum, so a value inserted between their ends becomes a
    // plain on/off setting. They are tested before the switch, which such a setting does not
    // reach.
    const tGUIExerciseSettings cBoolean = tGUIExerciseSettings::Range(xseMultipleChoice, xseInstToneLadder)
                                          | tGUIExerciseSettings::Range(xseSilentInput, xsePlayQuestionWithMetro);
    if (cBoolean.Contains(aSetting))
        return std::make_unique<tUIEexerciseSettingBool>(aSetting);
    // The bounds come from the permissions and are read once, when the row is made.
    const auto lInteger = [](tGUIExerciseSetting aSub) {
        const tControlledSetting lControlled = tVMExerciseSettings::ToControlledSetting(aSub);
        return std::make_unique<tUIESubInteger>(tExPermissions::IntegerMinValue(lControlled),
                                                tExPermissions::IntegerMaxValue(lControlled), aSub);
    };
    std::vector<std::unique_ptr<tUIESubVariable>> lSubs;
    switch (aSetting) {
    case xseTempo: lSubs.push_back(lInteger(xseTempo)); break;
    case xseSpeed:
    case xseUpperScreenInstrument:
    case xseLowerScreenInstrument:
    case xseMaxPlayQuestion:
    case xseAnswerTimeLimit:
    case xseMetronome:
    case xseNoteArticulation:
    case xseAutoEvaluate:
    case xseToneNaming: lSubs.push_back(std::make_unique<tUIESubRadio>(aSetting)); break;
    case xseAutoNewQuestion:
        // The main radio shares the row's setting; the delay stands above the threshold.
        lSubs.push_back(std::make_unique<tUIESubRadio>(xseAutoNewQuestion));
        lSubs.push_back(lInteger(xseAutoNewQuestionDelay));
        lSubs.push_back(lInteger(xseAutoNewQuestionThreshold));
        break;
    case xseAutoReplayQuestion:
        lSubs.push_back(std::make_unique<tUIESubBoolean>(xseAutoReplayQuestion));
        lSubs.push_back(lInteger(xseAutoReplayDelay));
        break;
    case xsePlayCountIn:
        lSubs.push_back(std::make_unique<tUIESubBoolean>(xsePlayCountIn));
        lSubs.push_back(lInteger(xseCountInBars));
        lSubs.push_back(std::make_unique<tUIESubRadio>(xseCountInPos));
        break;
    default: return nullptr;
    }
    auto lRow = std::make_unique<tUIEexerciseSettingSubVar>(aSetting, std::move(lSubs));
    // The count-in's bars and position can be allowed separately; in other rows the sub-variables
    // are enabled with the row, apart from the instruments, which go by option.
    lRow->SetIndividualSubVarEnabled(aSetting == xsePlayCountIn);
    return lRow;
}

} // namespace velkora
