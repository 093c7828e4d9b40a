/*
 * Reads the words that decide what a student may change: the instruments for answering, the aids
 * and the limits. Small factories such as Switch and Valued build a reader for one controlled
 * setting, and MakeWords joins them with the few hand-written readers into one table. Readers get
 * at the permissions through PermissionsWith, which refuses a setting that the exercise does not
 * have. A setting ends up either free for the student or forced to the value in the text.
 */
#include "setuptext/Word.h"

namespace velkora::setuptext {

using enum tControlSettingState;

namespace {

/// The clap pad is not among them: a record cannot take it from the student.
constexpr std::pair<const char*, tControlledSetting> cInstruments[] = {
    {"choices", lsMultipleChoice}, {"piano", lsPiano},
    {"guitar", lsGuitar},          {"staff", lsStaff},
    {"solfege", lsSolfege},        {"tone-names", lsInstToneNames},
    {"ladder", lsInstToneLadder},  {"mic", lsWave},
};

// Each row becomes a word of its own, with the values "free", "on" and "off".
constexpr std::pair<const char*, tControlledSetting> cSwitches[] = {
    {"show-claps", lsShowClaps},
    {"pitch-curve", lsShowPitchCurve},
    {"play-first", lsPlayFirstTone},
    {"show-first", lsShowFirstTone},
    {"note-length", lsEvaluateLength},
    {"input-sound", lsPlayToneOnClick},
    {"with-metronome", lsPlayQuestionWithMetro},
    {"count-in", lsPlayCountIn},
    {"show-answer", lsShowEvalEachQuestion},
    {"soloing", lsVoiceSoloing},
    {"auto-replay", lsAutoReplayQuestion},
};

// These two caps stand in for the range that the permissions give for other numbers: "plays" takes
// 0 to 10.
constexpr int cMostPlays = 10;
constexpr int cLongestTimeLimit = 180;

// Call this before changing a setting that a text names, so that a word which does not fit the
// exercise ends in an error that names both the exercise and the setting.
tExPermissions& PermissionsWith(const tWord& aWord, tControlledSetting aSetting)
{
    if (!aWord.Setup.Permissions().GetAvailable(aSetting))
        Raise("this %s setup has no %s", cExerciseShortNames.Name(aWord.Setup.ExerciseID()),
              cControlledSettingNames.Name(aSetting));
    return aWord.Setup.Permissions();
}

tWordReader Switch(tControlledSetting aSetting)
{
    // The setting is captured by value, because the reader lives on in the table after Switch has
    // returned.
    return [aSetting](const tWord& aWord) {
        // The order must match the choices below: "on" has index 1 and so gives cssForcedOn.
        constexpr tControlSettingState cStates[] = {cssUserMayChoose, cssForcedOn, cssForcedOff};
        const tControlSettingState lState = cStates[aWord.Value.AsChoice({"free", "on", "off"})];
        tExPermissions& lPermissions = PermissionsWith(aWord, aSetting);
        // A setting that cannot be edited accepts "on", which changes nothing about its being on,
        // but neither "free" nor "off".
        if (!lPermissions.IsEditable(aSetting) && lState != cssForcedOn)
            Raise("this exercise always has it on");
        lPermissions.SetState(aSetting, lState);
    };
}

// The list is taken as complete: with only piano and mic in it, those two become free to choose
// and the other instruments are forced off.
void ReadInstruments(const tWord& aWord)
{
    tControlledSettings lOffered;
    // This loop checks the names and only collects them, so an unknown instrument raises an error
    // before any state is changed.
    for (const tValue& lItem : aWord.Value.Items()) {
        const int lIndex = IndexWhere(cInstruments, [&](const auto& aRow) { return lItem.Is(aRow.first); });
        if (lIndex < 0)
            Raise("\"%s\" is no instrument", lItem.Text());
        PermissionsWith(aWord, cInstruments[lIndex].second);
        lOffered.Include(cInstruments[lIndex].second);
    }
    tExPermissions& lPermissions = aWord.Setup.Permissions();
    // Instruments that are unavailable or not editable are passed over without an error, so one
    // that the exercise fixes keeps its state even when the text leaves it out.
    for (const auto& [lName, lInstrument] : cInstruments)
        if (lPermissions.GetAvailable(lInstrument) && lPermissions.IsEditable(lInstrument))
            lPermissions.SetState(lInstrument, lOffered.Contains(lInstrument) ? cssUserMayChoose : cssForcedOff);
}

using tNumberReader = std::function<int(const tValue&)>;

tNumberReader Between(int aMin, int aMax)
{
    return [=](const tValue& aValue) { return aValue.AsNumber(aMin, aMax); };
}

// Takes the limits from the permissions themselves, so that the text accepts the same numbers as
// the setting.
tNumberReader InRangeOf(tControlledSetting aSetting)
{
    return Between(tExPermissions::IntegerMinValue(aSetting), tExPermissions::IntegerMaxValue(aSetting));
}

/// "free", or the value that the setting is forced to.
tWordReader Valued(tControlledSetting aSetting, tNumberReader aReadNumber)
{
    // Both the setting and the number reader are copied into the closure, which outlives this
    // call.
    return [=](const tWord& aWord) {
        tExPermissions& lPermissions = PermissionsWith(aWord, aSetting);
        // Enabled means that the student may choose. For "free" the stored number is left as it
        // was; for other values the setting is locked and the number is then read and stored.
        lPermissions.SetEnabled(aSetting, aWord.Value.Is("free"));
        if (!aWord.Value.Is("free"))
            lPermissions.SetIntegerValue(aSetting, aReadNumber(aWord.Value));
    };
}

// The word has two forms. "off", "on" and "free" concern the automatic next question itself, while
// a number is a threshold for it.
void ReadAutoNext(const tWord& aWord)
{
    if (!aWord.Value.IsNumber()) {
        // The reader is built and called at once, which gives this form the same check and the
        // same meaning of "free" as the other words.
        Valued(lsAutoNewQuestion, [](const tValue& aValue) {
            return Ordinal(aValue.AsChoice({"off", "on"}) == 0 ? tAutoNewQuestionType::anqDisabled
                                                               : tAutoNewQuestionType::anqAlways);
        })(aWord);
        return;
    }
    Valued(lsAutoNewQuestionThreshold, InRangeOf(lsAutoNewQuestionThreshold))(aWord);
    // A threshold needs the matching type as well, so the type is locked to anqIfAboveThreshold
    // next to the number that Valued has just locked.
    aWord.Setup.Permissions().SetEnabled(lsAutoNewQuestion, false);
    aWord.Setup.Permissions().SetAutoNewQuestionType(tAutoNewQuestionType::anqIfAboveThreshold);
}

void ReadTempoLock(const tWord& aWord)
{
    // The flag is turned round: locking the tempo means that the setting is not enabled.
    PermissionsWith(aWord, lsTempo).SetEnabled(lsTempo, !aWord.Value.AsFlag());
}

// The choices must follow the order of the enumerators, since the index is added to the first one:
// "both" gives cipFirstQuestion + 2. Articulation, ToneNaming and ClickType work the same way.
int CountInPosition(const tValue& aValue)
{
    return Ordinal(tCountInPositionFileV71::cipFirstQuestion) + aValue.AsChoice({"first", "each", "both"});
}

int Articulation(const tValue& aValue)
{
    return Ordinal(tNoteArticulationFileV6::naSustained)
           + aValue.AsChoice({"sustained", "legato", "staccato", "melodic"});
}

int ToneNaming(const tValue& aValue)
{
    return Ordinal(tToneNamingFileV6::tnStandard)
           + aValue.AsChoice({"letters", "fixed-do", "la-minor", "do-minor", "numbers", "roman"});
}

int AutoAnswer(const tValue& aValue)
{
    // Here the index itself is the stored value: 0 for "off", 1 for "complete" and 2 for
    // "correct".
    return aValue.AsChoice({"off", "complete", "correct"});
}

int ClickType(const tValue& aValue)
{
    return Ordinal(tMetronomeClickTypeFileV6::mcFirstBeat) + aValue.AsChoice({"bar", "main-beats", "all-beats"});
}

tVocabulary MakeWords()
{
    tVocabulary lWords = {
        {"instruments", ReadInstruments},
        {"lock-tempo", ReadTempoLock},
        {"auto-next", ReadAutoNext},
        {"auto-next-delay", Valued(lsAutoNewQuestionDelay, InRangeOf(lsAutoNewQuestionDelay))},
        {"auto-replay-delay", Valued(lsAutoReplayQuestionDelay, InRangeOf(lsAutoReplayQuestionDelay))},
        {"count-in-bars", Valued(lsCountInBars, InRangeOf(lsCountInBars))},
        {"count-in-at", Valued(lsCountInPos, CountInPosition)},
        {"transpose", Valued(lsTransposingInstrument, InRangeOf(lsTransposingInstrument))},
        {"plays", Valued(lsMaxPlayQuestion, Between(0, cMostPlays))},
        {"time-limit", Valued(lsAnswerTimeLimit, Between(0, cLongestTimeLimit))},
        {"articulation", Valued(lsNoteArticulation, Articulation)},
        {"naming", Valued(lsToneNaming, ToneNaming)},
        {"auto-answer", Valued(lsAutoAnswer, AutoAnswer)},
        {"metronome", Valued(lsMetronome, ClickType)},
    };
    // The names in both tables must differ from the words above and from each other, as a name can
    // have only one reader.
    for (const auto& [lName, lSetting] : cInstruments)
        lWords.emplace(lName, Switch(lSetting));
    for (const auto& [lName, lSetting] : cSwitches)
        lWords.emplace(lName, Switch(lSetting));
    return lWords;
}

} // namespace

const tVocabulary& PermissionWords()
{
    static const tVocabulary cWords = MakeWords();
    return cWords;
}

} // namespace velkora::setuptext
