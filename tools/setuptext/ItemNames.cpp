/*
 * Turns the names by which a setup text refers to intervals, chords, inversions, progressions and
 * scales into the numeric IDs of the setup's tone definition list. ItemIDs splits a value into
 * items, and IDsOfItem resolves each one: first as the name of a custom item, then as a plain ID,
 * and last by the naming scheme of the list's type. Most schemes look a name up in a table whose
 * order gives the ID; progressions are parsed from roman numerals and may add an item to the list.
 * What fits no scheme ends in an error.
 */
#include "setuptext/ItemNames.h"

#include "music/notes/Accidental.h"
#include "setup/tones/DefinitionLists.h"

#include <QRegularExpression>

namespace velkora::setuptext {

using enum tChordQuality;
using enum tToneDefinitionType;

namespace {

// These three are in the order of the predefined tables.

constexpr tNames cIntervals = {"P1", "m2", "M2",  "m3",  "M3",  "P4",  "TT",  "P5",  "m6",  "M6",  "m7",  "M7", "P8",
                               "m9", "M9", "m10", "M10", "P11", "A11", "P12", "m13", "M13", "m14", "M14", "P15"};

// The position is the chord's ID, so "maj" is 0 and "dim" is 2. InversionIDs compares it with the
// base chord of each inversion, so an entry moved here would select other chords.
constexpr tNames cChords = {"maj",   "min",     "dim",         "majb5",   "aug",      "sus2", "sus4",
                            "dom7",  "min7",    "maj7",        "minmaj7", "dim7",     "7b5",  "min7b5",
                            "7#5",   "7sus4",   "maj6",        "min6",    "maj7add6", "maj9", "maj9add6",
                            "min69", "minmaj9", "minmaj9add6", "7b9",     "dom9",     "7#9",  "min9"};

// As with the chords, the position is the ID: "major" is 0 and "minor" 5.
constexpr tNames cScales = {"major",
                            "dorian",
                            "phrygian",
                            "lydian",
                            "mixolydian",
                            "minor",
                            "locrian",
                            "harmonic-minor",
                            "melodic-minor",
                            "whole-tone",
                            "chromatic",
                            "major-pentatonic",
                            "minor-pentatonic",
                            "blues",
                            "major-bebop",
                            "dominant-bebop",
                            "minor-bebop",
                            "locrian#6",
                            "ionian#5",
                            "dorian#4",
                            "mixolydian-b9b13",
                            "lydian#2",
                            "altered-b7",
                            "phrygian#6",
                            "lydian#5",
                            "lydian-b7",
                            "mixolydian-b13",
                            "locrian#2",
                            "altered",
                            "whole-half",
                            "half-whole"};

struct tRomanSuffix {
    const char* Suffix;
    tChordQuality OfCapitals;
    // `cqNone` marks a suffix that does not go with letters of this case, which RomanChord
    // refuses.
    tChordQuality OfSmallLetters = cqNone;
};

// The case of the numeral picks the column: "V7" gives `cq7` and "ii7" `cqMi7`, while "Vdim" and
// "iiaug" find `cqNone` and are refused.
constexpr tRomanSuffix cRomanSuffixes[] = {
    {"", cqMaj, cqMi},
    {"6", cq6, cqMi6},
    {"7", cq7, cqMi7},
    {"maj7", cqMaj7, cqMiMaj7},
    {"7b5", cq7b5, cqMi7b5},
    {"dim", cqNone, cqMb5},
    {"dim7", cqNone, cqDim7},
    {"aug", cqPlus},
    {"sus2", cqSus2},
    {"sus4", cqSus4},
    {"7sus4", cqSus47},
    {"7#5", cq7s5},
    {"7b9", cq7b9},
    {"7#9", cq7s9},
    {"9", cq9},
};

// The position in the table equals the number of semitones: "P5" is 7 and "P8" is 12.
// SungIntervalID relies on this.
int IntervalID(const tValue& aName)
{
    return aName.AsChoice(cIntervals);
}

// Names with a minus take the IDs after the largest interval, so "-P5" is `cLargestInterval` + 7.
// "-P1" is the same as "P1" and stays 0, which leaves no ID for a second unison.
int SungIntervalID(const tValue& aName)
{
    if (!aName.Text().startsWith('-'))
        return IntervalID(aName);
    const int lSemitones = IntervalID(tValue(aName.Text().sliced(1)));
    return lSemitones == 0 ? 0 : tIntervalSingDefinitionList::cLargestInterval + lSemitones;
}

/// "maj/1" is one position, and "maj" all.
std::vector<int> InversionIDs(const tValue& aName, const tToneDefinitionList& aList)
{
    const int lChordID = tValue(aName.Text().section('/', 0, 0)).AsChoice(cChords);
    // Empty for "maj", which then matches every position. The position is compared as text, so
    // "maj/01" does not find "maj/1".
    const QString lPosition = aName.Text().section('/', 1);
    std::vector<int> lIDs;
    for (int lID = 0; lID < aList.PredefinedCount(); ++lID) {
        const tChordDefinitionStatic lInversion = aList.GetPreDefined(lID);
        if (lInversion.GetInversionBaseChordID() == lChordID
            && (lPosition.isEmpty() || lPosition == QString::number(lInversion.GetInversionIndex())))
            lIDs.push_back(lID);
    }
    if (lIDs.empty())
        Raise("\"%s\" is no predefined inversion", aName.Text());
    return lIDs;
}

/// "bVII" or "ii7", with C as the tonic.
tBasicNote RomanChord(const tValue& aName)
{
    // Letters of mixed case do not pass: in "Iv" the numeral is "I" and the "v" falls to the
    // suffix, which no entry has. The pattern does let "IIII" through, which the list of steps
    // then refuses.
    static const QRegularExpression cRoman("^([b#]?)([IV]+|[iv]+)(.*)$");
    const QRegularExpressionMatch lMatch = cRoman.match(aName.Text());
    const QString lNumeral = lMatch.captured(2);
    const auto lStep = tValue(lNumeral.toUpper()).FindChoice({"I", "II", "III", "IV", "V", "VI", "VII"});
    const auto lSuffix = std::ranges::find(cRomanSuffixes, lMatch.captured(3), &tRomanSuffix::Suffix);
    tChordQuality lQuality = cqNone;
    if (lStep && lSuffix != std::end(cRomanSuffixes))
        lQuality = lNumeral.isUpper() ? lSuffix->OfCapitals : lSuffix->OfSmallLetters;
    // A text that does not match, an unknown step, an unknown suffix and a wrong case all arrive
    // here as `cqNone`. Past this point `lStep` holds a value, since the quality is set only
    // together with it.
    if (lQuality == cqNone)
        Raise("\"%s\" is no chord in roman numerals", aName.Text());

    // The accidental is subtracted from the pitch, so the result depends on the sign of the values
    // that SignToAccidental gives.
    const int lAccidental = SignToAccidental(lMatch.captured(1));
    return {static_cast<std::int8_t>(cMiddleC + tDiatonic::StepToSemitones(*lStep) - lAccidental),
            static_cast<std::int8_t>(lAccidental), 0, lQuality};
}

// Octave and spelling do not count, so a chord written with a sharp matches the same chord written
// with a flat.
bool IsSameChord(tBasicNote aChord, tBasicNote aOther)
{
    return PitchClass(aChord.Tone) == PitchClass(aOther.Tone) && aChord.ChordQuality == aOther.ChordQuality;
}

// "ii7-V7" is split at the hyphens into two chords, and a progression matches only with the same
// chords in the same order. An existing match is reused before anything is added.
int ProgressionID(const tValue& aName, tToneDefinitionList& aList, bool aMayAdd)
{
    std::vector<tBasicNote> lChords;
    std::ranges::transform(aName.Items("-"), std::back_inserter(lChords), RomanChord);
    for (const tChordDefinitionPtr& lProgression : aList.CustomTones())
        if (std::ranges::equal(lProgression->Tones(), lChords, IsSameChord))
            return lProgression->ChordID();
    if (!aMayAdd)
        Raise("\"%s\" is no built-in progression", aName.Text());

    // Changes the setup's list, which is why the caller allows it only for a setup that has a list
    // of its own.
    const tChordDefinitionPtr lNew = aList.NewCustomItem();
    lNew->Tones() = lChords;
    lNew->AutoCalcName();
    return lNew->ChordID();
}

// The order decides between readings: a custom item named "5" wins over the item with ID 5. Custom
// names count only where the list does not calculate them itself.
std::vector<int> IDsOfItem(const tValue& aName, const tExSetupBaseLegacy& aSetup)
{
    tToneDefinitionList& lList = *aSetup.GetToneDefinitionList();
    for (const tChordDefinitionPtr& lCustom : lList.CustomTones())
        if (!lList.HasAutoCalculatedNames() && lCustom->Name() == aName.Text())
            return {lCustom->ChordID()};
    // A number that is no ID of this list is not refused here but goes on to be read as a name.
    if (aName.IsNumber() && lList.GetDefinedByIDDynamic(aName.Text().toInt()))
        return {aName.Text().toInt()};

    // One item may give several IDs, as "maj" does in a list of inversions. Types without a case
    // of their own are read as scales.
    switch (lList.ToneDefinitionType()) {
    case tdtInterval: return aName.Numbers(IntervalID);
    case tdtIntervalSing: return aName.Numbers(SungIntervalID);
    case tdtChord: return {aName.AsChoice(cChords)};
    case tdtChordInversion: return InversionIDs(aName, lList);
    case tdtChordProgression: return {ProgressionID(aName, lList, aSetup.HasOwnToneDefinitionList())};
    default: return aName.Numbers(ScaleID);
    }
}

} // namespace

// Whatever is neither empty nor "b" counts as a sharp, so the caller must check the sign first, as
// the pattern in RomanChord does.
int SignToAccidental(const QString& aSign)
{
    return aSign.isEmpty() ? cNoAccidental : aSign == "b" ? cFlat : cSharp;
}

int ScaleID(const tValue& aName)
{
    return aName.AsChoice(cScales);
}

// The IDs keep the order of the items, and an item named twice gives its IDs twice.
std::vector<int> ItemIDs(const tValue& aValue, const tExSetupBaseLegacy& aSetup)
{
    std::vector<int> lIDs;
    for (const tValue& lItem : aValue.Items())
        std::ranges::copy(IDsOfItem(lItem, aSetup), std::back_inserter(lIDs));
    return lIDs;
}

} // namespace velkora::setuptext
