/*
 * Reads the words that choose the musical material: generated bars or tones, or scores that are
 * added one by one. SetSource switches the setup to the right source, and "score" adds a reference
 * that covers the whole score. "excerpt", "split", "voice" and "accompany" then work on the last
 * reference, so they must follow the score they are meant for. Apply runs these words before all
 * others but keeps their order.
 */
#include "library/references/LessonScoreRefList.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setuptext/Word.h"

namespace velkora::setuptext {

using enum tMelodySource;

namespace {

/// Only so many voices of a score can be stored.
constexpr int cMostVoices = 8;

tScoreLibExSetup& SetSource(const tWord& aWord, tMelodySource aSource)
{
    aWord.Require(ecsGRPMusicalMaterial);
    tScoreLibExSetup& lSetup = *aWord.Setup.AsScoreLib();
    // Noted before the source changes and restored afterwards, so that a setup with chosen keys
    // keeps using them with its new material.
    const bool lHasChosenKeys = lSetup.RootNKey() == tRootNKeyFileV7::rnkSpecificKey;
    lSetup.SetMelodySource(aSource);
    if (lHasChosenKeys)
        lSetup.SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
    return lSetup;
}

void ReadBars(const tWord& aWord)
{
    // Where the exercise has no setting for tones, only a rhythm is generated.
    SetSource(aWord, aWord.Setup.GetIsSettingSupported(ecsTones) ? msGeneratedPitchRhythm : msGeneratedRhythm);
    aWord.SetNumber(ecsBars);
}

void ReadTones(const tWord& aWord)
{
    aWord.SetNumber(ecsTones);
    // If a text has both "bars" and "tones", the later one decides the source.
    SetSource(aWord, msGeneratedPitch);
}

/// Bars count from 1.
void SetBars(tLessonScoreReference& aReference, int aFirstBar, int aLastBar)
{
    // Positions count bars from 0, and the end is the end of the last bar: bars 3 to 4 run from
    // {2, 0} to {3, bar length}.
    aReference.SetPositionStart({aFirstBar - 1, 0});
    aReference.SetPositionEnd({aLastBar - 1, aReference.Score()->BarLength()});
}

void ReadScore(const tWord& aWord)
{
    tLessonScoreRefList& lReferences = SetSource(aWord, msScoreLibrary).ScoreReferenceList();
    // The finder is optional, and calling an empty std::function would throw an error of its own;
    // without a finder every name counts as not found.
    const tLibScorePtr lScore = aWord.FindScore ? aWord.FindScore(aWord.Value.Text()) : nullptr;
    if (!lScore)
        Raise("there is no such score");
    const auto lReference = tLessonScoreReference::CreateFromScore(lScore, lReferences.ScoreRefConfig());
    SetBars(*lReference, 1, lScore->BarCount());
    // Voices past the eighth cannot be named in a text, so they are kept out of the accompaniment
    // from the start.
    for (int lVoice = cMostVoices; lVoice < cMaxScoreRefVoicesOnDisk; ++lVoice)
        lReference->SetVoiceIsAccompanying(lVoice, false);
    lReferences.Add(lReference);
}

tLessonScoreRefList& References(const tWord& aWord)
{
    // Also makes sure that there is a last reference, as callers use Count() - 1 as an index.
    if (!tExSetupBaseLegacy::ExSetupHasScores(&aWord.Setup))
        Raise("it must follow a score");
    return aWord.Setup.AsScoreLib()->ScoreReferenceList();
}

tLessonScoreReference& LastReference(const tWord& aWord)
{
    const tLessonScoreRefList& lReferences = References(aWord);
    return lReferences[lReferences.Count() - 1];
}

void ReadExcerpt(const tWord& aWord)
{
    tLessonScoreReference& lReference = LastReference(aWord);
    const int lBarCount = lReference.Score()->BarCount();
    const auto [lFrom, lTo] = aWord.Value.Ends();
    const int lFirstBar = lFrom.AsNumber(1, lBarCount);
    // The first bar is the lower limit for the last one: "5..5" is a single bar, while "5..3" is
    // refused.
    SetBars(lReference, lFirstBar, lTo.AsNumber(lFirstBar, lBarCount));
}

void ReadSplit(const tWord& aWord)
{
    tLessonScoreRefList& lReferences = References(aWord);
    const int lLast = lReferences.Count() - 1;
    lReferences.SplitInBars(lLast, aWord.Value.AsNumber(1, lReferences[lLast].BarCount()));
    // The pieces take the place of the original, which is deleted by its old index; this relies on
    // SplitInBars putting the pieces after it. Later words then act on the last piece.
    lReferences.Delete(lLast);
}

/// The chord symbols, if the score has any, are its first voice.
std::vector<int> VoiceIndexes(const tValue& aValue, const tLibScore& aScore)
{
    const int lChordVoices = aScore.Chords() ? 1 : 0;
    // The chord voice uses up one of the storable voices. With chords, "chords" is index 0, "1" is
    // index 1 and at most seven numbered voices remain; without them, "1" is index 0.
    const int lVoiceCount = std::min(aScore.VoiceCount(), cMostVoices - lChordVoices);
    return aValue.Numbers([&](const tValue& aVoice) {
        return aScore.Chords() && aVoice.Is("chords") ? 0 : aVoice.AsNumber(1, lVoiceCount) - 1 + lChordVoices;
    });
}

void ReadAnswerVoices(const tWord& aWord)
{
    tLessonScoreReference& lReference = LastReference(aWord);
    const std::vector<int> lVoices = VoiceIndexes(aWord.Value, *lReference.Score());
    if (lVoices.empty() || (lVoices.size() > 1 && !lReference.CanHaveMultiVoiceEvaluation())
        || !std::ranges::all_of(lVoices, [&](int aVoice) { return lReference.VoiceCanBeEvaluated(aVoice); }))
        Raise("this exercise cannot ask for that");

    // The voice asked for until now moves to the accompaniment. This must come before the index is
    // overwritten, and before the loop, which clears the mark again if the same voice is chosen.
    if (lReference.CanHaveAccompaniment())
        lReference.SetVoiceIsAccompanying(lReference.EvaluationVoiceIndex(), true);
    lReference.SetEvaluationVoiceIndex(lVoices.front());
    for (const int lVoice : lVoices) {
        lReference.SetVoiceIsEvaluated(lVoice, true);
        lReference.SetVoiceIsAccompanying(lVoice, false);
    }
}

void ReadAccompaniment(const tWord& aWord)
{
    aWord.Require(ecsLibraryShowAccompanying);
    tLessonScoreReference& lReference = LastReference(aWord);
    const std::vector<int> lVoices = VoiceIndexes(aWord.Value, *lReference.Score());
    // Goes through every voice, so those that are not listed are switched off.
    for (int lVoice = 0; lVoice < cMaxScoreRefVoicesOnDisk; ++lVoice)
        lReference.SetVoiceIsAccompanying(lVoice, IsIn(lVoices, lVoice));
}

} // namespace

const tVocabulary& SourceWords()
{
    static const tVocabulary cWords = {
        {"bars", ReadBars},       {"tones", ReadTones},        {"score", ReadScore},
        {"excerpt", ReadExcerpt}, {"voice", ReadAnswerVoices}, {"accompany", ReadAccompaniment},
        {"split", ReadSplit},
    };
    return cWords;
}

} // namespace velkora::setuptext
