// What the screens need to offer a controlled setting: its range or choices, its name and its hint.

#include "setup/permissions/ExPermissions.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/texts/Texts.h"
#include "music/keys/TonesNaming.h"
#include "setup/TextIds.h"

namespace velkora {

using enum tVisibleElement;

namespace {

// Answered for a setting without a range, choices or hint. Only the hint lookup does so without a
// warning.
constexpr int cNone = -1;

struct tNumberRange {
    tControlledSetting Setting;
    int Min;
    int Max;
};

// `lsAutoNewQuestion` and `lsTransposingInstrument` also have a list in `ChoicesOf`, so they
// answer both the range and the enumeration calls. A change to their bounds here must agree with
// the values listed there.
constexpr tNumberRange cNumberRanges[] = {
    {lsAutoNewQuestion, 0, Ordinal(tAutoNewQuestionType::anqAlways)},
    {lsCountInBars, 1, 4},
    {lsTransposingInstrument, tTonesNaming::cLowestTransposition, tTonesNaming::cHighestTransposition},
    {lsTempo, 20, 500},
    {lsAutoNewQuestionThreshold, 1, 100},
    {lsAutoNewQuestionDelay, 0, 30},
    {lsAutoReplayQuestionDelay, 1, 30},
};

struct tSettingText {
    tControlledSetting Setting;
    int TextID;
};

// A setting without a row gets an empty name from `ControlSettingStr`, with no warning.
constexpr tSettingText cNames[] = {
    {lsMultipleChoice, text::MultipleChoice},
    {lsPiano, text::Piano},
    {lsGuitar, text::Guitar},
    {lsStaff, text::Staff},
    {lsSolfege, text::SolfegeKeyboard},
    {lsInstToneNames, text::InstToneNames},
    {lsInstToneLadder, text::InstToneLadder},
    {lsClap, text::ClapPad},
    {lsMidiIn, text::MidiInput},
    {lsWave, text::Microphone},
};

constexpr tSettingText cHints[] = {
    {lsMidiIn, text::HintMidiInput},
    {lsShowClaps, text::HintShowClaps},
    {lsShowPitchCurve, text::HintShowPitchCurve},
    {lsPlayFirstTone, text::HintPlayFirstTone},
    {lsShowFirstTone, text::HintShowFirstTone},
    {lsEvaluateLength, text::HintEvaluateLength},
    {lsPlayToneOnClick, text::HintPlayToneOnClick},
    {lsAutoNewQuestion, text::HintAutoNewQuestion},
    {lsPlayQuestionWithMetro, text::HintQuestionWithMetronome},
    {lsPlayCountIn, text::HintCountIn},
    {lsTransposingInstrument, text::NotationSoundRelationHint},
    {lsTempo, text::HintTempo},
    {lsVoiceSoloing, text::HintVoiceSoloing},
    {lsAutoReplayQuestion, text::HintAutoReplayQuestion},
    {lsMaxPlayQuestion, text::HintMaxPlayQuestion},
    {lsAnswerTimeLimit, text::HintAnswerTimeLimit},
    {lsToneNaming, text::HintToneNaming},
    {lsAutoAnswer, text::HintAutoAnswer},
    {lsMetronome, text::HintMetronome},
};

struct tInstrumentElement {
    tControlledSetting Setting;
    tVisibleElement Element;
};

// Read in both directions, by setting and by element, so each setting and each element may stand
// in one row only. `lsMidiIn` has a name but no element, and `ControlToVisible` therefore warns
// for it and answers `ewNone`.
constexpr tInstrumentElement cInstrumentElements[] = {
    {lsMultipleChoice, ewMultipleChoice},
    {lsPiano, ewPiano},
    {lsGuitar, ewGuitar},
    {lsStaff, ewStaff},
    {lsSolfege, ewSolfege},
    {lsInstToneNames, ewInstToneNames},
    {lsInstToneLadder, ewInstToneLadder},
    {lsClap, ewClap},
    {lsWave, ewMicrophone},
};

// These seconds are the values of the choices, not their indexes: index 3 stands for 6 seconds.
// Zero is shown as no limit.
constexpr int cTimeLimitSeconds[] = {0, 2, 4, 6, 10, 15, 20, 30, 45, 60, 90, 120, 180};
// Inclusive: `PlayLimits` runs from 0 to 10 and so offers eleven choices.
constexpr int cMostPlays = 10;
constexpr int cArticulationCount = 4;

// Works for any table whose rows have a `Setting` member, and takes the array by reference so that
// its size is deduced. The answer points into the table itself, which lives as long as the
// program, so callers may keep it. The first matching row wins.
template <class tRow, std::size_t cCount>
const tRow* RowOf(const tRow (&aTable)[cCount], tControlledSetting aSetting)
{
    const auto lRow = std::ranges::find(aTable, aSetting, &tRow::Setting);
    return lRow == std::end(aTable) ? nullptr : lRow;
}

void WarnUnsupported(const char* aMethod, tControlledSetting aSetting)
{
    Fail("_WARNINTERNAL_tExPermissions.%s: unsupported ControlledSetting:%s", aMethod,
         cControlledSettingNames.Name(aSetting));
}

using tChoices = std::vector<tSettingChoice>;

// The place of a text decides its value: three texts numbered from 1 get 1, 2 and 3, while their
// indexes are 0, 1 and 2. Reordering the texts in a call changes what a stored value means.
tChoices NumberedFrom(int aFirstValue, const QStringList& aTexts)
{
    tChoices lChoices;
    for (const QString& lText : aTexts)
        lChoices.push_back({lText, aFirstValue++});
    return lChoices;
}

// Runs from the highest value down, so index 0 is the highest transposition and each further index
// is one lower. Index and value must not be mixed up here.
tChoices Transpositions()
{
    tChoices lChoices;
    for (int lValue = tTonesNaming::cHighestTransposition; lValue >= tTonesNaming::cLowestTransposition; --lValue)
        lChoices.push_back({gTonesNaming->GetTransposingInstrumentText(lValue), lValue});
    return lChoices;
}

tChoices PlayLimits()
{
    tChoices lChoices;
    for (int lPlays = 0; lPlays <= cMostPlays; ++lPlays)
        lChoices.push_back({gProgStr.GetReplayQuestionLimit(lPlays), lPlays});
    return lChoices;
}

tChoices TimeLimits()
{
    tChoices lChoices;
    for (const int lSeconds : cTimeLimitSeconds)
        lChoices.push_back(
            {lSeconds == 0 ? Text(text::NoTimeLimit) : CountedText(lSeconds, text::OneSecond, text::NumberOfSeconds),
             lSeconds});
    return lChoices;
}

/// Empty for a setting that is no list of choices.
tChoices ChoicesOf(tControlledSetting aSetting)
{
    // The list is built anew on each call, also when only its size or one element is wanted. An
    // empty list is how a setting tells that it has no choices.
    switch (aSetting) {
    case lsAutoNewQuestion:
        // Lists with an "off" entry start at 0, so that off has the value 0. The lists numbered
        // from 1 have no such entry.
        return NumberedFrom(0, {Text(text::SettingOff), Text(text::AutoNewIfGoodEnough), Text(text::AutoNewAlways)});
    case lsCountInPos:
        return NumberedFrom(1, {Text(text::CountInFirstQuestion, gProgStr.Str(text::ContinuousQuestions)),
                                Text(text::CountInEachQuestion), Text(text::CountInQuestionAndAnswer)});
    case lsTransposingInstrument: return Transpositions();
    case lsMaxPlayQuestion: return PlayLimits();
    case lsAnswerTimeLimit: return TimeLimits();
    // Only the count is supplied: the four elements carry no text and no value of their own.
    case lsNoteArticulation: return tChoices(cArticulationCount);
    case lsToneNaming:
        return NumberedFrom(1, {Text(text::NamingLetters), Text(text::NamingFixedDo), Text(text::NamingLaMinor),
                                Text(text::NamingDoMinor), Text(text::NamingArabic), Text(text::NamingRoman)});
    case lsAutoAnswer:
        return NumberedFrom(0,
                            {Text(text::SettingOff), Text(text::AutoAnswerToneCount), Text(text::AutoAnswerCorrect)});
    case lsMetronome:
        return NumberedFrom(1, {Text(text::ClickFirstBeat), Text(text::ClickBeatGroups), Text(text::ClickAllBeats)});
    default: return {};
    }
}

} // namespace

int tExPermissions::IntegerMinValue(tControlledSetting aSetting)
{
    // The row pointer doubles as the test: null means that the setting has no range, and control
    // falls through to the warning.
    if (const tNumberRange* lRange = RowOf(cNumberRanges, aSetting))
        return lRange->Min;
    WarnUnsupported("IntegerMinValue", aSetting);
    return cNone;
}

int tExPermissions::IntegerMaxValue(tControlledSetting aSetting)
{
    if (const tNumberRange* lRange = RowOf(cNumberRanges, aSetting))
        return lRange->Max;
    WarnUnsupported("IntegerMaxValue", aSetting);
    return cNone;
}

int tExPermissions::EnumerationCount(tControlledSetting aSetting)
{
    // Counts by building the whole list. A new case in `ChoicesOf` must yield at least one choice,
    // or the setting is reported here as unsupported.
    if (const tChoices lChoices = ChoicesOf(aSetting); !lChoices.empty())
        return CountOf(lChoices);
    WarnUnsupported("EnumerationCount", aSetting);
    return cNone;
}

tSettingChoice tExPermissions::EnumerationElement(tControlledSetting aSetting, int aIndex)
{
    const tChoices lChoices = ChoicesOf(aSetting);
    // An index out of range, or any index for a setting without choices, gives a default choice
    // and no warning. The choice is copied out, since the list ends with this call.
    return IsValidIndex(lChoices, aIndex) ? lChoices[aIndex] : tSettingChoice();
}

QString tExPermissions::ControlSettingStr(tControlledSetting aSetting)
{
    const tSettingText* lName = RowOf(cNames, aSetting);
    return lName ? gProgStr.Str(lName->TextID) : QString();
}

int tExPermissions::ControlToHelpHint(tControlledSetting aSetting, bool aAlternative)
{
    // The alternative matters for the tempo alone; every other setting gets its usual hint from
    // the table, whatever the flag.
    if (aSetting == lsTempo && aAlternative)
        return text::HintTempoOfLesson;
    const tSettingText* lHint = RowOf(cHints, aSetting);
    return lHint ? lHint->TextID : cNone;
}

std::optional<tControlledSetting> tExPermissions::VisibleToControl(tVisibleElement aElement)
{
    // Searches the same table by its other column. An element without a row, such as `ewNone`,
    // gives no setting and no warning, unlike the opposite lookup below.
    const auto lRow = std::ranges::find(cInstrumentElements, aElement, &tInstrumentElement::Element);
    return lRow == std::end(cInstrumentElements) ? std::nullopt : std::optional(lRow->Setting);
}

tVisibleElement tExPermissions::ControlToVisible(tControlledSetting aSetting)
{
    if (const tInstrumentElement* lRow = RowOf(cInstrumentElements, aSetting))
        return lRow->Element;
    WarnUnsupported("ControlToVisible", aSetting);
    return ewNone;
}

} // namespace velkora
