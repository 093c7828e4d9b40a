/*
 * Reads the words for keys, tone range, tonic, sound and number of questions, and stores each
 * value in the setup that the word carries. KeyAndRangeWords is the only way in: it hands out a
 * table from name to reader, and the other functions are reached through that table. Key words end
 * in ChooseKeys or in a plain change of the root key, while a range is either one of the named
 * choices or a pair of tones that Tone converts.
 */
#include "music/midi/MidiTone.h"
#include "setuptext/Word.h"

namespace velkora::setuptext {

using enum tRootNKeyFileV7;

namespace {

using tKeys = tKeySignaturesFileV7;

// A key is given as a number within the distinct keys or by name. A name counts by its place in
// the list, so "C" becomes cFirstDistinctKey + 6; the list must therefore stay in the order of the
// key numbers.
int KeySignature(const tValue& aValue)
{
    if (aValue.IsNumber())
        return aValue.AsNumber(tKeys::cFirstDistinctKey, tKeys::cLastDistinctKey);
    return tKeys::cFirstDistinctKey
           + aValue.AsChoice({"Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B"});
}

void ChooseKeys(const tWord& aWord, tExSetupSettingID aRequired, tRootNKeyFileV7 aRootNKey)
{
    aWord.Require(aRequired);
    tKeys lKeys;
    // The set is built from scratch, so the keys named here replace an earlier choice instead of
    // adding to it.
    for (const int lKey : aWord.Value.Numbers(KeySignature))
        lKeys.Set(lKey, true);
    aWord.Setup.SetChosenKeys(lKeys);
    aWord.Setup.SetRootNKey(aRootNKey);
}

void ReadKeys(const tWord& aWord)
{
    // The fixed values are tried first; whatever is left is read as a list of keys.
    if (aWord.Value.Is("any")) {
        aWord.Require(ecsGRPTransposition);
        aWord.Setup.SetRootNKey(rnkRandom);
    } else if (aWord.Value.Is("score") || aWord.Value.Is("written")) {
        aWord.Require(ecsLibraryDefinedKey);
        aWord.Setup.SetRootNKey(aWord.Value.Is("score") ? rnkMelody : rnkNoTranspose);
    } else {
        ChooseKeys(aWord, ecsTranspDefKey, rnkSpecificKey);
    }
}

void ReadKeyOrder(const tWord& aWord)
{
    aWord.Require(ecsTranspDefKey);
    aWord.Setup.SetSettingInteger(ecsKeyCycle, aWord.Value.AsChoice({"random", "sharpwards", "flatwards"}));
}

std::int8_t Tone(const tValue& aValue)
{
    const int lTone = tMidiTone::MidiTone(aValue.Text(), true);
    // The check must come before the cast, because std::int8_t cannot hold every int.
    if (!InRange<int>(lTone, cSelectableToneRange.Lo, cSelectableToneRange.Hi))
        Raise("\"%s\" is no tone from C0 to C8", aValue.Text());
    return static_cast<std::int8_t>(lTone);
}

void ReadRange(const tWord& aWord)
{
    // Two dots tell a custom range from a named one: "C4..G5" goes on below, "tenor" ends here.
    if (!aWord.Value.Text().contains("..")) {
        aWord.SetChoice(ecsPitchRange, {"1-octave", "2-octaves", "3-octaves", "custom", "voice", "soprano", "alto",
                                        "tenor", "bass", "alto-clef", "mezzo", "contralto", "countertenor", "baritone",
                                        "piano", "guitar", "bass-guitar"});
        return;
    }
    aWord.Require(ecsPitchRange);
    const auto [lFrom, lTo] = aWord.Value.Ends();
    const tPitchRangeFileV6 lRange{Tone(lFrom), Tone(lTo)};
    aWord.Setup.SetToneRangeOption(tToneRangeOption::trCustom);
    aWord.Setup.SetCustomToneRange(lRange);
    // Reading the range back shows whether the setup accepted it as given; a range that it stored
    // differently is reported.
    if (aWord.Setup.GetCustomToneRange() != lRange)
        Raise("the range is too narrow for this exercise");
}

void ReadTonic(const tWord& aWord)
{
    aWord.Require(ecsPlayTonic);
    aWord.Setup.SetPlayTonic(!aWord.Value.Is("no"));
    // "no" is not among the choices, so it must not get this far.
    if (aWord.Setup.GetPlayTonic())
        aWord.SetChoice(ecsPlayTonic, {"root", "cadence", "chord", "five-tones", "arpeggio", "scale"});
}

void ReadSound(const tWord& aWord)
{
    aWord.SetNumber(aWord.Setup.GetIsSettingSupported(ecsMidiInstrValue) ? ecsMidiInstrValue : ecsMidiInstrEvaluated);
}

/// A lesson of library scores may have fewer questions than the editor offers.
void ReadQuestions(const tWord& aWord)
{
    // Only the upper limit comes from the setting; the lower one is fixed at 1.
    aWord.Setup.SetQuestionCount(aWord.Value.AsNumber(1, aWord.Setup.GetSettingIntegerMax(ecsQuestionCount)));
}

} // namespace

const tVocabulary& KeyAndRangeWords()
{
    // Built on the first call and kept until the program ends, so references to its readers stay
    // valid.
    static const tVocabulary cWords = {
        {"questions", ReadQuestions},
        {"keys", ReadKeys},
        {"roots", [](const tWord& aWord) { ChooseKeys(aWord, ecsTranspDefRoot, rnkSpecificRoot); }},
        {"key-order", ReadKeyOrder},
        {"new-key", Flag(ecsNewKeyEachQuestion)},
        {"range", ReadRange},
        {"tonic", ReadTonic},
        {"sound", ReadSound},
    };
    return cWords;
}

} // namespace velkora::setuptext
