/*
 * Turns a text of name=value words into changes to an exercise setup. Parse starts from the
 * default setup of a kind and leaves the rest to Apply, which splits the text, puts the source
 * words first and runs the reader of each word in turn. Verify is a separate step for the finished
 * setup, to be called once all texts have been applied.
 */
#include "setuptext/SetupText.h"

#include "setup/model/ChordExSetup.h"
#include "setuptext/Word.h"

#include <QRegularExpression>

namespace velkora::setuptext {

namespace {

struct tWrittenWord {
    QString Name;
    QString Value;
};

/// Splits at white space outside double quotes, and drops the remarks.
std::vector<tWrittenWord> SplitWords(const QString& aText)
{
    // A "#" starts a remark only at the beginning of a word, so the sharp in "F#" is kept. Quotes
    // may stand inside a word: score="Two Parts" is one word with the value Two Parts.
    static const QRegularExpression cWord(R"(#.*|(?:"[^"\n]*"|\S)+)");
    std::vector<tWrittenWord> lWords;
    for (const QRegularExpressionMatch& lMatch : cWord.globalMatch(aText))
        if (const QString lWord = lMatch.captured(); !lWord.startsWith('#'))
            lWords.push_back({lWord.section('=', 0, 0), lWord.section('=', 1).remove('"')});
    return lWords;
}

// Looks through the tables in this order and returns a reference into one of them, which works
// because they are static.
const tWordReader& ReaderOf(const QString& aName)
{
    for (const auto lVocabulary :
         {SourceWords, KeyAndRangeWords, ToneLibraryWords, RhythmAndMelodyWords, PermissionWords})
        if (const auto lEntry = lVocabulary().find(aName); lEntry != lVocabulary().end())
            return lEntry->second;
    Raise("there is no such word");
}

} // namespace

void Apply(tExSetupBaseLegacy& aSetup, const QString& aText, const tScoreFinder& aFindScore)
{
    std::vector<tWrittenWord> lWords = SplitWords(aText);
    // Source words go first, since changing the musical material affects what the other words can
    // set. The partition is stable because "excerpt" must still come after its "score".
    std::stable_partition(lWords.begin(), lWords.end(),
                          [](const tWrittenWord& aWord) { return SourceWords().contains(aWord.Name); });
    for (const auto& [lName, lValue] : lWords) {
        // Readers report only what is wrong, so the word itself is put in front here. Words before
        // the failing one have already changed the setup.
        try {
            ReaderOf(lName)({aSetup, tValue(lValue), aFindScore});
        } catch (const std::exception& aError) {
            Raise("%s: %s", lValue.isEmpty() ? lName : lName + '=' + lValue, ExceptionMessage(aError));
        }
        // Done after each word, not once at the end, so that the next word meets permissions that
        // fit the setup as it now is.
        aSetup.UpdatePermissions();
        aSetup.Permissions().ApplyForcedPermissions();
    }
}

tExSetupPtr Parse(tExerciseID aExerciseID, const QString& aText, const tScoreFinder& aFindScore)
{
    tExSetupPtr lSetup = tExSetupBaseLegacy::CreateType(aExerciseID);
    if (!lSetup)
        Raise("a setup needs an exercise kind");
    Apply(*lSetup, aText, aFindScore);
    return lSetup;
}

void Verify(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion)
{
    if (const auto* lChordSetup = dynamic_cast<tChordExSetup*>(&aSetup)) {
        // One item is enough for excIntvalSing; other chord setups need two to choose between.
        const int lLeastItems = aSetup.ExerciseID() == tExerciseID::excIntvalSing ? 1 : 2;
        if (CountOf(lChordSetup->CheckedIDlist()) < lLeastItems || lChordSetup->PlayMethodSet().IsEmpty())
            Raise("the setup needs at least %d items and a way to play them", lLeastItems);
    }
    if (aSetup.ValidateData() != tExSetupValidationResult::evrOk)
        Raise("the setup has no scores");
    if (aLessonVersion < tLessonVersion::lv72 && aSetup.MidiInstEvalVoice() != aSetup.cNoInstrumentOverride)
        Raise("this version cannot store a sound");

    tMemoryStream lStream;
    // Saves the setup and loads it into a new one, which is thrown away: only an exception from
    // either step matters. The stream must be rewound in between.
    aSetup.SaveToStream(lStream, aLessonVersion);
    lStream.seek(0);
    tExSetupBaseLegacy::CreateType(aSetup.ExerciseID())->LoadFromStream(lStream, aLessonVersion);
}

} // namespace velkora::setuptext
