/*
 * Reads the words for metre, note values, tempo and the make-up of generated melodies, along with
 * some flags for library scores. ScoreSetup and MelodySetup check that a setting is supported and
 * then give the setup in its more specific type, through which the readers write. Words that
 * differ only in the setting or setter they use share a factory, such as NoteValues or EndTone.
 * Words that take a list replace the earlier selection, they do not add to it.
 */
#include "music/keys/PredefinedTones.h"
#include "music/metre/TimeSignatureFile.h"
#include "setup/model/MelodyExSetup.h"
#include "setuptext/ItemNames.h"

#include <QRegularExpression>

namespace velkora::setuptext {

using enum tFirstLastToneLimits;
using enum tMelodyGeneratedTypeFileV6;

namespace {

// The pointer from AsScoreLib is used without a null check, so the setting passed here must be one
// that only setups of that type support. MelodySetup relies on the same rule.
tScoreLibExSetup& ScoreSetup(const tWord& aWord, tExSetupSettingID aRequired)
{
    aWord.Require(aRequired);
    return *aWord.Setup.AsScoreLib();
}

tMelodyExSetup& MelodySetup(const tWord& aWord, tExSetupSettingID aRequired)
{
    aWord.Require(aRequired);
    return *aWord.Setup.AsMelody();
}

void ReadMetres(const tWord& aWord)
{
    tTimeSignatureIndexSet lMetres;
    for (const tValue& lItem : aWord.Value.Items()) {
        const auto lMetre = cTimeSignatureNames.Find(lItem.Text());
        // A metre can have a known name and still lie outside the span that setups use, so both
        // are tested. The set reaches the setup only after the whole list has passed.
        if (!lMetre || !InRange(*lMetre, tTimeSignatureIndex::ts2_2, tTimeSignatureIndex::ts5_8))
            Raise("\"%s\" is no metre that a setup can hold", lItem.Text());
        lMetres.Include(*lMetre);
    }
    ScoreSetup(aWord, ecsTimeSignature).SetTimeSignatures(lMetres);
}

tNoteValue NoteValue(const tValue& aValue)
{
    // Counts up from nv32nd, so "8", with index 2, is nv32nd + 2. The choices must run from short
    // to long like the enumerators.
    return static_cast<tNoteValue>(Ordinal(tNoteValue::nv32nd) + aValue.AsChoice({"32", "16", "8", "4", "2", "1"}));
}

/// "8", "4." or "8t".
tNoteValueAndType NoteValueAndType(const tValue& aValue)
{
    // Only the last character can be a mark. "4." gives index 0, hence ntDotted with the value
    // "4"; "8t" gives index 1, hence the type after ntDotted with the value "8". Without a mark
    // the whole text is the value.
    const auto lMark = tValue(aValue.Text().right(1)).FindChoice({".", "t", "q", "s"});
    if (!lMark)
        return {NoteValue(aValue)};
    return {NoteValue(tValue(aValue.Text().chopped(1))), static_cast<tNoteType>(Ordinal(tNoteType::ntDotted) + *lMark)};
}

// The setter is a parameter so that notes and rests are read by the same code.
tWordReader NoteValues(void (tRhythmGenerateExSetup::*aSetValues)(tNoteType, tNoteValueSet))
{
    return [aSetValues](const tWord& aWord) {
        tEnumArray<tNoteType::ntSeptuplet, tNoteValueSet> lValues;
        for (const tValue& lItem : aWord.Value.Items()) {
            const auto [lValue, lType] = NoteValueAndType(lItem);
            // The types for "q" and "s" come after ntTriplet, and only a melody setup refuses
            // them.
            if (lType > tNoteType::ntTriplet && aWord.Setup.ExerciseSetupType() == tExerciseSetupType::xstMelody)
                Raise("a melody cannot have quintuplets or septuplets");
            lValues[lType].Include(lValue);
        }
        // Types that the text does not mention are written too, with their empty sets; otherwise
        // values chosen earlier would remain.
        for (const tNoteType lType : cNoteTypeNames.Values())
            (ScoreSetup(aWord, ecsNoteValues).*aSetValues)(lType, lValues[lType]);
    };
}

void ReadPatterns(const tWord& aWord)
{
    tScoreLibExSetup& lSetup = ScoreSetup(aWord, ecsNoteValues);
    // Clears the patterns first, so that just the listed ones are selected. Each is known by its
    // place in the list, "8-8" being 0, so the order must not change.
    lSetup.SetNvSpecialPatterns(0);
    for (const tValue& lItem : aWord.Value.Items())
        lSetup.SetSelectedPattern(
            lItem.AsChoice({"8-8", "8-8-8", "16-16", "16-16-16", "16-16-16-16", "32-32", "32-32-32-32", "8-4-8"}),
            true);
}

void ReadSwing(const tWord& aWord)
{
    tScoreLibExSetup& lSetup = ScoreSetup(aWord, ecsSwing8);
    // Both kinds are switched off before the listed ones are switched on: "8" alone leaves the
    // sixteenths straight.
    lSetup.SetSwing8th(false);
    lSetup.SetSwing16th(false);
    for (const tValue& lItem : aWord.Value.Items())
        lSetup.SetSettingChecked(lItem.AsChoice({"8", "16"}) == 0 ? ecsSwing8 : ecsSwing16, true);
}

void ReadTempo(const tWord& aWord)
{
    if (aWord.Value.Is("score")) {
        ScoreSetup(aWord, ecsTempoSource).SetTempoSource(tTempoSourceFileV7::tsScoreLib);
        return;
    }
    // Naming a number also fixes the source, so that an earlier "tempo=score" no longer holds.
    ScoreSetup(aWord, ecsTempo).SetTempoSource(tTempoSourceFileV7::tsFixed);
    aWord.SetNumber(ecsTempo);
}

// ReadScale, ReadDegrees and ReadHarmony each set the generated pitch type, so if a text has
// several of these words the last one decides.
void ReadScale(const tWord& aWord)
{
    tMelodyExSetup& lSetup = MelodySetup(aWord, ecsScale);
    lSetup.SetGeneratedPitchType(mgtScale);
    lSetup.SetPredefinedScaleID(ScaleID(aWord.Value));
}

/// "b3", on the white keys of the mode.
tBasicNote DegreeTone(const tValue& aDegree, tScaleMode aMode)
{
    static const QRegularExpression cDegree("^([b#]?)([1-7])$");
    const QRegularExpressionMatch lMatch = cDegree.match(aDegree.Text());
    if (!lMatch.hasMatch())
        Raise("\"%s\" is no degree", aDegree.Text());
    // The pattern allows only 1 to 7, which keeps the index within 0 to 6: "b3" picks Tones[2].
    tBasicNote lTone = PredefinedTones().ScaleModeToScaleTones(aMode).Tones[lMatch.captured(2).toInt() - 1];
    lTone.Accidental = static_cast<std::int8_t>(SignToAccidental(lMatch.captured(1)));
    return lTone.Transposed(-lTone.Accidental);
}

// The value is a list of degrees, with the name of a mode and a colon before it if wanted. Without
// a colon the mode is the one with ordinal 0, and the whole text is the list.
void ReadDegrees(const tWord& aWord)
{
    const QString& lText = aWord.Value.Text();
    // Scale ids beyond scmLocrian give no mode, so other predefined scales end in the error below.
    const auto lMode =
        EnumFromOrdinal(lText.contains(':') ? ScaleID(tValue(lText.section(':', 0, 0))) : 0, tScaleMode::scmLocrian);
    if (!lMode)
        Raise("degrees are counted in one of the seven modes");
    std::vector<tBasicNote> lTones;
    for (const tValue& lDegree : tValue(lText.section(':', -1)).Items())
        lTones.push_back(DegreeTone(lDegree, *lMode));
    // Degrees may be written in any order; the scale is built from tones in rising order.
    std::ranges::sort(lTones, {}, &tBasicNote::Tone);

    tMelodyExSetup& lSetup = MelodySetup(aWord, ecsScale);
    lSetup.SetGeneratedPitchType(mgtCustomScale);
    lSetup.SetCustomScaleMode(*lMode);
    lSetup.SetCustomScale(tChordDefinitionBase(lTones));
}

void ReadHarmony(const tWord& aWord)
{
    tMelodyExSetup& lSetup = MelodySetup(aWord, ecsScale);
    // The index of the choice is the id of the progression, so "ii-V-I" stores 1 and the list must
    // keep the order of the ids.
    lSetup.SetGeneratedPitchType(mgtChordProg);
    lSetup.SetPredefinedProgressionID(
        aWord.Value.AsChoice({"IV-V-I", "ii-V-I", "I-IV-I", "I-vi-IV-V-I", "i-bVI-bVII-i", "i-bVI-iv-V-i"}));
}

/// The number of an interval, which is one more than its steps.
tWordReader StepLimit(tExSetupSettingID aID)
{
    // The index is the number of steps: "2" stores 1, "8" stores 7, and "any" stores 0.
    return [aID](const tWord& aWord) { aWord.SetChoice(aID, {"any", "2", "3", "4", "5", "6", "7", "8"}); };
}

// Serves both ends of the melody: the caller passes the two limits for either the first or the
// last tone.
tWordReader EndTone(tFirstLastToneLimits aOnRoot, tFirstLastToneLimits aOnTriad)
{
    return [=](const tWord& aWord) {
        MelodySetup(aWord, ecsFirstLastTone)
            .SetFirstLastToneLimits(aWord.Value.AsChoice({"root", "triad"}) == 0 ? aOnRoot : aOnTriad);
    };
}

tWordReader LibraryFlag(void (tScoreLibExSetup::*aSetFlag)(bool))
{
    // Both words that use this ask for ecsTempoSource, not for a setting of their own.
    return [aSetFlag](const tWord& aWord) { (ScoreSetup(aWord, ecsTempoSource).*aSetFlag)(aWord.Value.AsFlag()); };
}

} // namespace

const tVocabulary& RhythmAndMelodyWords()
{
    static const tVocabulary cWords = {
        {"meter", ReadMetres},
        {"notes", NoteValues(&tRhythmGenerateExSetup::SetSelectedNoteValues)},
        {"rests", NoteValues(&tRhythmGenerateExSetup::SetSelectedRestValues)},
        {"patterns", ReadPatterns},
        {"ties", Flag(ecsTies)},
        {"swing", ReadSwing},
        {"tempo", ReadTempo},
        {"errors", Number(ecsErrorCount)},
        {"level", Number(ecsEvaluationLevel)},
        {"scale", ReadScale},
        {"degrees", ReadDegrees},
        {"harmony", ReadHarmony},
        {"leap", StepLimit(ecsLargestInterval)},
        {"span", StepLimit(ecsAmbit)},
        {"start", EndTone(fltFirstToneRoot, fltFirstTone135)},
        {"end", EndTone(fltLastToneRoot, fltLastTone135)},
        {"shuffle", LibraryFlag(&tScoreLibExSetup::SetRandomOrder)},
        {"sample", LibraryFlag(&tScoreLibExSetup::SetFirstIsSample)},
        {"show-all", Flag(ecsLibraryShowAccompanying)},
        {"emphasize", Flag(ecsEmphasizeEvaluated)},
        {"percussive", Flag(ecsLibraryConvToRhythm)},
        {"show-before", Flag(ecsImitShowStaffBefore)},
    };
    return cWords;
}

} // namespace velkora::setuptext
