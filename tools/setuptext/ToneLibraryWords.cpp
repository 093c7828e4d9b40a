/*
 * Reads the words for exercises built on a tone library: which items are asked, how they are
 * played and how chords are voiced. ReadItems leaves the lookup of names to ItemIDs, while the
 * other readers turn fixed choices into settings. Those that need the chord setup itself get it
 * from ChordSetup, which first checks a setting.
 */
#include "setup/model/ChordExSetup.h"
#include "setuptext/ItemNames.h"

namespace velkora::setuptext {

namespace {

tChordExSetup& ChordSetup(const tWord& aWord, tExSetupSettingID aRequired)
{
    // Must come before the dereference, which has no null check of its own.
    aWord.Require(aRequired);
    return *aWord.Setup.AsChord();
}

void ReadItems(const tWord& aWord)
{
    tChordExSetup& lSetup = ChordSetup(aWord, ecsMultipleChoice);
    // ItemIDs gets the setup because ids belong to its list of definitions, and a progression may
    // be added there.
    lSetup.SetCheckedIDlist(ItemIDs(aWord.Value, lSetup));
}

void ReadPlayMethods(const tWord& aWord)
{
    constexpr tExSetupSettingID cMethods[] = {ecsExecSimultan, ecsExecAsc, ecsExecDesc, ecsExecRandom};
    // Starts from no methods, so the listed ones replace the earlier set.
    ChordSetup(aWord, ecsGRPExecution).SetPlayMethodSet({});
    for (const tValue& lItem : aWord.Value.Items()) {
        // The array and the choices must stay in step: "down" has index 2 and gives ecsExecDesc.
        // Each method is then required by itself, since an exercise may support only some.
        const tExSetupSettingID lMethod = cMethods[lItem.AsChoice({"harmonic", "up", "down", "random"})];
        ChordSetup(aWord, lMethod).SetSettingChecked(lMethod, true);
    }
}

tWordReader Combination(tExSetupSettingID aID)
{
    return [aID](const tWord& aWord) { aWord.SetChoice(aID, {"once", "and-back", "then-harmonic", "after-harmonic"}); };
}

void ReadFirstIsRoot(const tWord& aWord)
{
    ChordSetup(aWord, ecsExecRandom).SetOption(tChordExSetupOption::olRandomFirstIsRoot, aWord.Value.AsFlag());
}

void ReadRootDegrees(const tWord& aWord)
{
    aWord.SetChoice(ecsTranspChordRoot, {"any", "scale", "I-IV-V", "diatonic", "tonic"});
}

void ReadVoicing(const tWord& aWord)
{
    // The setup decides which list applies: "inverted" is valid only for progressions, "closed"
    // and "open" only for other chords, and "root" for both.
    if (aWord.Setup.GetIsSettingSupported(ecsChordProgVoicing))
        aWord.SetChoice(ecsChordProgVoicing, {"root", "last-root", "inverted"});
    else
        aWord.SetChoice(ecsChordVoicing, {"root", "closed", "open"});
}

void ReadCommonTone(const tWord& aWord)
{
    // Any value but "no" switches the common tone on. A number then also selects nearby tones and
    // sets their distance, while "first" and "any" select the option directly.
    ChordSetup(aWord, ecsCommonTone).SetSettingChecked(ecsCommonTone, !aWord.Value.Is("no"));
    if (aWord.Value.IsNumber()) {
        aWord.Setup.AsChord()->SetCommonToneType(tCommonToneOptionsFileV6::ctolNearbyTones);
        aWord.SetNumber(ecsCommonToneDistance);
    } else if (!aWord.Value.Is("no")) {
        aWord.SetChoice(ecsCommonToneOption, {"first", "any"});
    }
}

} // namespace

const tVocabulary& ToneLibraryWords()
{
    static const tVocabulary cWords = {
        {"items", ReadItems},
        {"play", ReadPlayMethods},
        {"up", Combination(ecsExecAscOptions)},
        {"down", Combination(ecsExecDescOptions)},
        {"root-first", ReadFirstIsRoot},
        {"on", ReadRootDegrees},
        {"voicing", ReadVoicing},
        {"deep-root", Flag(ecsAddDeepRoot)},
        {"omit-fifth", Flag(ecsRemove5th)},
        {"common", ReadCommonTone},
        {"names", Flag(ecsShowIntervalNames)},
    };
    return cWords;
}

} // namespace velkora::setuptext
