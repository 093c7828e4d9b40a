/*
 * Turns tables of tone names such as "C4 Eb4 G4" into numeric definitions of chords, inversions,
 * progressions and scales. Each row goes through a MakeDefinition overload, and these share
 * ParseDefinition and ParseTone; intervals have no rows and are computed from their size. The
 * result is one shared table, built with placeholder names at the first call of PredefinedTones().
 * UpdateLanguageText later replaces names in place, taking the text ids from the same rows, so a
 * row and its definition must keep the same index.
 */
#include "music/keys/PredefinedTones.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Lists.h"
#include "foundation/texts/Texts.h"
#include "music/TextIds.h"

#include <QStringList>

namespace velkora {

using enum tChordQuality;

namespace {

// A chord or a scale. An empty placeholder, as in the chords from ChordMajor7Add6 on, leaves the
// definition without a name until UpdateLanguageText runs.
struct tNamedRow {
    const char* Placeholder; ///< The name until a language is loaded.
    const char* Tones;
    int TextID;
};

// BaseChord is an index into cChords. Inversion tells which tone of that chord lies at the bottom,
// with 0 for the root.
struct tInversionRow {
    const char* Tones;
    std::uint8_t BaseChord;
    std::uint8_t Inversion;
};

// Qualities pairs with Roots by position. A row with fewer than five roots leaves the rest of the
// array value-initialised, and MakeDefinition does not read that far.
struct tProgressionRow {
    const char* Roots;
    std::array<tChordQuality, 5> Qualities;
};

/// The placeholders of the intervals below two octaves, from which those of the wider ones are made.
constexpr std::array cIntervalNames = {"1", "b2", "2", "b3",  "3",  "4",  "b5",  "5",  "b6",  "6",  "b7",  "7",
                                       "8", "b9", "9", "b10", "10", "11", "b12", "12", "b13", "13", "b14", "14"};

// clang-format off
constexpr tNamedRow cChords[] = {
    {"xMajor", "C4 E4 G4", text::ChordMajor},
    {"xMinor", "C4 Eb4 G4", text::ChordMinor},
    {"xmb5", "C4 Eb4 Gb4", text::ChordDiminished},
    {"xb5", "C4 E4 Gb4", text::ChordMajorFlat5},
    {"+", "C4 E4 G#4", text::ChordAugmented},
    {"xsus2", "C4 D4 G4", text::ChordSus2},
    {"xsus4", "C4 F4 G4", text::ChordSus4},
    {"x7", "C4 E4 G4 Bb4", text::ChordDominant7},
    {"xmi7", "C4 Eb4 G4 Bb4", text::ChordMinor7},
    {"xmaj7", "C4 E4 G4 B4", text::ChordMajor7},
    {"xmi,maj7", "C4 Eb4 G4 B4", text::ChordMinorMajor7},
    {"xdim7", "C4 Eb4 Gb4 Bbb4", text::ChordDiminished7},
    {"x7(b5)", "C4 E4 Gb4 Bb4", text::ChordDominant7Flat5},
    {"xmi7(b5)", "C4 Eb4 Gb4 Bb4", text::ChordMinor7Flat5},
    {"x7(#5)", "C4 E4 G#4 Bb4", text::ChordDominant7Sharp5},
    {"x7(sus4)", "C4 F4 G4 Bb4", text::ChordDominant7Sus4},
    {"x6", "C4 E4 G4 A4", text::ChordMajor6},
    {"xmi6", "C4 Eb4 G4 A4", text::ChordMinor6},
    {"", "C4 E4 G4 A4 B4", text::ChordMajor7Add6},
    {"", "C4 E4 G4 B4 D5", text::ChordMajor9},
    {"", "C4 E4 G4 A4 B4 D5", text::ChordMajor9Add6},
    {"", "C4 Eb4 G4 A4 D5", text::ChordMinor69},
    {"", "C4 Eb4 G4 B4 D5", text::ChordMinorMajor9},
    {"", "C4 Eb4 G4 A4 B4 D5", text::ChordMinorMajor9Add6},
    {"", "C4 E4 G4 Bb4 Db5", text::ChordDominant7Flat9},
    {"", "C4 E4 G4 Bb4 D5", text::ChordDominant9},
    {"", "C4 E4 G4 Bb4 D#5", text::ChordDominant7Sharp9},
    {"", "C4 Eb4 G4 Bb4 D5", text::ChordMinor9},
};

// {"E4 G4 B4 C5", 9, 1} is the chord in row 9 of cChords, xmaj7, with its third at the bottom.
// Moving a row of cChords would silently tie these numbers to other chords, because nothing
// compares the tones of the two tables.
constexpr tInversionRow cInversions[] = {
    {"C4 E4 G4", 0, 0},
    {"E4 G4 C5", 0, 1},
    {"G4 C5 E5", 0, 2},
    {"C4 Eb4 G4", 1, 0},
    {"Eb4 G4 C5", 1, 1},
    {"G4 C5 Eb5", 1, 2},
    {"C4 Eb4 Gb4", 2, 0},
    {"Eb4 Gb4 C5", 2, 1},
    {"Gb4 C5 Eb5", 2, 2},
    {"C4 E4 G4 B4", 9, 0},
    {"E4 G4 B4 C5", 9, 1},
    {"G4 B4 C5 E5", 9, 2},
    {"B3 C4 E4 G4", 9, 3},
    {"C4 E4 G4 Bb4", 7, 0},
    {"E4 G4 Bb4 C5", 7, 1},
    {"G4 Bb4 C5 E5", 7, 2},
    {"Bb3 C4 E4 G4", 7, 3},
    {"C4 Eb4 G4 Bb4", 8, 0},
    {"Eb4 G4 Bb4 C5", 8, 1},
    {"G4 Bb4 C5 Eb5", 8, 2},
    {"Bb4 C5 Eb5 G5", 8, 3},
    {"C4 Eb4 Gb4 Bb4", 13, 0},
    {"Eb4 Gb4 Bb4 C5", 13, 1},
    {"Gb4 Bb4 C5 Eb5", 13, 2},
    {"Bb4 C5 Eb5 Gb5", 13, 3},
    {"C4 E4 G#4", 4, 0},
};

constexpr tProgressionRow cProgressions[] = {
    {"G4 C4", {cqMaj, cqMaj}},
    {"G4 C4", {cqMaj, cqMi}},
    {"G4 C4", {cq7, cqMaj}},
    {"G4 C4", {cq7, cqMi}},
    {"B3 C4", {cqDim7, cqMaj}},
    {"B3 C4", {cqDim7, cqMi}},
    {"G4 C4", {cqMi, cqMi}},
    {"F4 G4 C4", {cqMaj, cqMaj, cqMaj}},
    {"F4 G4 C4", {cqMi, cqMaj, cqMaj}},
    {"D4 G4 C4", {cqMi, cqMaj, cqMaj}},
    {"D4 G4 C4", {cqMi7, cq7, cqMaj7}},
    {"D4 G4 C4", {cqMi7, cq7, cqMi7}},
    {"D4 G4 C4", {cqMi7b5, cq7b9, cqMaj7}},
    {"D4 G4 C4", {cqMi7b5, cq7b9, cqMi7}},
    {"D4 Db4 C4", {cqMi7b5, cq7b5, cqMaj7}},
    {"D4 Db4 C4", {cqMi7b5, cq7b5, cqMi7}},
    {"F4 C4", {cqMaj, cqMaj}},
    {"F4 C4", {cqMi, cqMaj}},
    {"F4 C4", {cqMaj, cqMi}},
    {"F4 C4", {cqMi, cqMi}},
    {"C4 F4 C4", {cqMaj, cqMaj, cqMaj}},
    {"G4 F4 C4", {cqMaj, cqMaj, cqMaj}},
    {"E4 F4 C4", {cqMi, cqMaj, cqMaj}},
    {"D4 C4", {cqMi, cqMaj}},
    {"E4 C4", {cqMi, cqMaj}},
    {"A4 C4", {cqMi, cqMaj}},
    {"Db4 C4", {cq7b5, cqMaj7}},
    {"Db4 C4", {cq7b5, cqMi}},
    {"Eb4 C4", {cqMaj, cqMaj}},
    {"Eb4 C4", {cqMaj, cqMi}},
    {"Ab4 C4", {cqMaj, cqMaj}},
    {"Ab4 C4", {cqMaj, cqMi}},
    {"C4 A4 F4 G4 C4", {cqMaj, cqMi, cqMaj, cqMaj, cqMaj}},
    {"C4 Ab3 Bb3 C4", {cqMi, cqMaj, cqMaj, cqMi}},
    {"C4 Ab3 F3 G3 C4", {cqMi, cqMaj, cqMi, cqMaj, cqMi}},
};

/// The first seven are the modes, in the order of `tScaleMode`.
constexpr tNamedRow cScales[] = {
    {"xIonian (major)", "C4 D4 E4 F4 G4 A4 B4 C5", text::ScaleIonian},
    {"xDorian", "D4 E4 F4 G4 A4 B4 C5 D5", text::ScaleDorian},
    {"xPhrygian", "E4 F4 G4 A4 B4 C5 D5 E5", text::ScalePhrygian},
    {"xLydian", "F4 G4 A4 B4 C5 D5 E5 F5", text::ScaleLydian},
    {"xMixolydian", "G4 A4 B4 C5 D5 E5 F5 G5", text::ScaleMixolydian},
    {"xAeolian (minor)", "A3 B3 C4 D4 E4 F4 G4 A4", text::ScaleAeolian},
    {"xLocrian", "B3 C4 D4 E4 F4 G4 A4 B4", text::ScaleLocrian},
    {"xHarmonic minor", "A3 B3 C4 D4 E4 F4 G#4 A4", text::ScaleHarmonicMinor},
    {"xMelodic minor", "A3 B3 C4 D4 E4 F#4 G#4 A4", text::ScaleMelodicMinor},
    {"xWholetone", "C4 D4 E4 F#4 G#4 A#4 C5", text::ScaleWholeTone},
    {"xChromatic", "C4 C#4 D4 D#4 E4 F4 F#4 G4 G#4 A4 A#4 B4 C5", text::ScaleChromatic},
    {"xMajor pentatonic", "C4 D4 E4 G4 A4 C5", text::ScaleMajorPentatonic},
    {"xMinor pentatonic", "A3 C4 D4 E4 G4 A4", text::ScaleMinorPentatonic},
    {"xBlues", "C4 Eb4 F4 F#4 G4 Bb4 C5", text::ScaleBlues},
    {"xMajor bebop", "C4 D4 E4 F4 G4 Ab4 A4 B4 C5", text::ScaleMajorBebop},
    {"xDominant bebop", "G4 A4 B4 C5 D5 E5 F5 F#5 G5", text::ScaleDominantBebop},
    {"xMinor bebop", "D4 E4 F4 F#4 G4 A4 B4 C5 D5", text::ScaleMinorBebop},
    {"xLocrian #6", "B3 C4 D4 E4 F4 G#4 A4 B4", text::ScaleLocrianSharp6},
    {"xIonian #5", "C4 D4 E4 F4 G#4 A4 B4 C5", text::ScaleIonianSharp5},
    {"xDorian #4", "D4 E4 F4 G#4 A4 B4 C5 D5", text::ScaleDorianSharp4},
    {"xMixolydian b9,b13", "G4 Ab4 B4 C5 D5 Eb5 F5 G5", text::ScaleMixolydianFlat9Flat13},
    {"xLydian #2", "F4 G#4 A4 B4 C5 D5 E5 F5", text::ScaleLydianSharp2},
    {"xAltered b7", "C4 Db4 D#4 E4 F#4 Ab4 Bbb4 C5", text::ScaleAlteredFlat7},
    {"xPhrygian #6", "D4 Eb4 F4 G4 A4 B4 C5 D5", text::ScalePhrygianSharp6},
    {"xLydian #5", "F4 G4 A4 B4 C#5 D5 E5 F5", text::ScaleLydianSharp5},
    {"xLydian b7", "F4 G4 A4 B4 C5 D5 Eb5 F5", text::ScaleLydianFlat7},
    {"xMixolydian b13", "G4 A4 B4 C5 D5 Eb5 F5 G5", text::ScaleMixolydianFlat13},
    {"xLocrian #2", "B3 C#4 D4 E4 F4 G4 A4 B4", text::ScaleLocrianSharp2},
    {"xAltered", "C4 Db4 D#4 E4 F#4 Ab4 Bb4 C5", text::ScaleAltered},
    {"xDim 1-½", "C4 D4 D#4 F4 F#4 G#4 A4 B4 C5", text::ScaleWholeHalf},
    {"xDim ½-1", "C4 Db4 Eb4 E4 Gb4 G4 A4 Bb4 C5", text::ScaleHalfWhole},
};
// clang-format on

/// "Bbb4"
tBasicNote ParseTone(const QString& aName)
{
    // The letter must be an upper-case A to G; for anything else indexOf gives -1, which is no
    // step.
    const int lStep = static_cast<int>(QStringView(u"CDEFGAB").indexOf(aName.front()));
    // The last character alone is the octave, with C4 at (4 + 1) * 12 = 60, so only octaves 0 to 9
    // can be written.
    const int lWritten = tDiatonic::StepToSemitones(lStep) + (aName.back().digitValue() + 1) * cSemitonesPerOctave;
    // Flats count as positive and sharps as negative, the reverse of their effect on the pitch.
    // Only a lower-case b is counted, so the letter B is not taken for a flat.
    const auto lAccidental = aName.count(u'b') - aName.count(u'#');
    // The stored tone is the sounding one. Bbb4 is written on 71 and becomes 69 with accidental 2;
    // G#4 is written on 67 and becomes 68 with -1. Adding the accidental to the stored tone leads
    // back to the written one.
    return {static_cast<std::int8_t>(lWritten - lAccidental), static_cast<std::int8_t>(lAccidental)};
}

tChordDefinitionStatic ParseDefinition(const QString& aTones, const QString& aName = {})
{
    tChordDefinitionStatic lDefinition{.ChordID = 0, .Name = aName};
    // The names must be separated by exactly one space: a doubled one would yield an empty name,
    // and ParseTone needs a first character. More tones than the definition has room for make at()
    // throw.
    for (const QString& lName : aTones.split(u' '))
        lDefinition.Tones.at(lDefinition.TonesCount++) = ParseTone(lName);
    return lDefinition;
}

QString IntervalPlaceholder(int aSemitones)
{
    // Sizes 0 to 23 have a name of their own.
    if (IsValidIndex(cIntervalNames, aSemitones))
        return cIntervalNames[aSemitones];
    // From 24 on the name is composed: 24 gives "2 Octaves" and 25 gives "2 Octaves + b2".
    const QString lOctaves = OSFormat("%d Octaves", aSemitones / cSemitonesPerOctave);
    return PitchClass(aSemitones) == 0 ? lOctaves : lOctaves + " + " + cIntervalNames[PitchClass(aSemitones)];
}

tChordDefinitionStatic MakeInterval(int aSemitones)
{
    const int lTop = cMiddleC + aSemitones;
    // NoteToAccidental has the opposite sign of a stored accidental, hence the minus. With false a
    // black key is spelled as a flat: size 3 gives tone 63 with accidental 1, which is Eb4.
    const tBasicNote lTopNote{static_cast<std::int8_t>(lTop),
                              static_cast<std::int8_t>(-tDiatonic::NoteToAccidental(lTop, false))};
    return {.ChordID = 0,
            .Tones = {tBasicNote{cMiddleC}, lTopNote},
            .TonesCount = 2,
            .Name = IntervalPlaceholder(aSemitones)};
}

tChordDefinitionStatic MakeDefinition(const tNamedRow& aRow)
{
    return ParseDefinition(aRow.Tones, aRow.Placeholder);
}

tChordDefinitionStatic MakeDefinition(const tInversionRow& aRow)
{
    tChordDefinitionStatic lInversion = ParseDefinition(aRow.Tones);
    // An inversion has no field for its origin, so the Alteration of the first tone carries the
    // base chord and that of the second the inversion number. Readers must not take these two for
    // alterations of the tones, and a row needs at least two tones.
    lInversion.Tones[0].Alteration = aRow.BaseChord;
    lInversion.Tones[1].Alteration = aRow.Inversion;
    return lInversion;
}

tChordDefinitionStatic MakeDefinition(const tProgressionRow& aRow)
{
    tChordDefinitionStatic lProgression = ParseDefinition(aRow.Roots);
    // The count comes from the parsed roots; a sixth root would make at() throw.
    for (int lIndex = 0; lIndex < lProgression.TonesCount; ++lIndex)
        lProgression.Tones[lIndex].ChordQuality = aRow.Qualities.at(lIndex);
    return lProgression;
}

// The size of the result is deduced from the table, so a row added to or removed from a table does
// not compile until the matching array in tPredefinedTones has the same size.
template <class tRow, std::size_t cCount>
std::array<tChordDefinitionStatic, cCount> MakeDefinitions(const tRow (&aRows)[cCount])
{
    std::array<tChordDefinitionStatic, cCount> lDefinitions;
    // The lambda is needed because MakeDefinition is overloaded and cannot be passed by its bare
    // name.
    std::ranges::transform(aRows, lDefinitions.begin(), [](const tRow& aRow) { return MakeDefinition(aRow); });
    return lDefinitions;
}

} // namespace

tPredefinedTones::tPredefinedTones()
    : Chords(MakeDefinitions(cChords))
    , ChordInversions(MakeDefinitions(cInversions))
    , ChordProgressions(MakeDefinitions(cProgressions))
    , Scales(MakeDefinitions(cScales))
{
    // The index is the size in semitones, from 0, the unison, to 36, three octaves.
    for (int lIndex = 0; lIndex < CountOf(Intervals); ++lIndex)
        Intervals[lIndex] = MakeInterval(lIndex);
}

// Can run again for another language, since the ids come from the constant rows and not from the
// names being replaced. Tones stay untouched, and so do inversions and progressions.
void tPredefinedTones::UpdateLanguageText()
{
    for (int lIndex = 0; lIndex < CountOf(Intervals); ++lIndex)
        Intervals[lIndex].Name = gProgStr.IntervalName(lIndex);
    for (int lIndex = 0; lIndex < CountOf(Chords); ++lIndex)
        Chords[lIndex].Name = Text(cChords[lIndex].TextID);
    for (int lIndex = 0; lIndex < CountOf(Scales); ++lIndex)
        Scales[lIndex].Name = Text(cScales[lIndex].TextID);
}

const tChordDefinitionStatic& tPredefinedTones::ScaleModeToScaleTones(tScaleMode aMode) const
{
    // The reference points into this table, so a later UpdateLanguageText changes the name seen
    // through it.
    return Scales[ScaleModeToScaleID(aMode)];
}

int tPredefinedTones::ScaleModeToScaleID(tScaleMode aMode)
{
    // The ordinal serves directly as an index because the modes open cScales in the same order.
    return aMode <= tScaleMode::scmLocrian ? Ordinal(aMode) : 0;
}

int tPredefinedTones::ChordIDtoStrID(int aChordID)
{
    // An index out of range is reported through Check before -1 is returned, so callers that
    // expect such values should sort them out first.
    if (!Check(IsValidIndex(cChords, aChordID),
               "_WARNINTERNAL_tPredefinedTones.ChordIDtoStrID: Unsupported value of ChordID:%d", aChordID))
        return -1;
    return cChords[aChordID].TextID;
}

tPredefinedTones& PredefinedTones()
{
    // Built on first use, so other static objects may call this while they are being initialised.
    static tPredefinedTones lTable;
    return lTable;
}

} // namespace velkora
