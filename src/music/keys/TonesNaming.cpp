/*
 * Turns tone numbers, accidentals, keys and chords into names, following the naming in
 * fCurrentToneNaming. GetToneName measures a tone from the root of the key unless the naming is
 * absolute or tnNone, and GetSpecificToneName then picks the letter, syllable, number or numeral.
 * A positive accidental is a flat and a negative one a sharp, so tone plus accidental is the white
 * key on which the tone is written. Syllables start with built-in values that DoLoadLanguage
 * replaces, while letters and chord texts are looked up at each call.
 */
#include "music/keys/TonesNaming.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "music/TextIds.h"
#include "music/keys/Key.h"
#include "music/keys/PredefinedTones.h"
#include "music/notes/Note.h"

#include <QStringList>

namespace velkora {

using enum tScaleMode;
using enum tToneNamingFileV6;

// Null until it is assigned.
std::unique_ptr<tTonesNaming> gTonesNaming;

namespace {

// Stands for the flat sign within a name. Chord suffixes may contain it too, and
// GetChordQualityNameShort turns it into a plain b on request.
constexpr auto cFlatGlyph = "{b}";
constexpr int cPitchClassOfB = 11;
constexpr int cMaxOctaveMarks = 13;

/// The syllables of one semitone, and the ids of their translations.
struct tSyllableRow {
    const char *Sharp, *Flat, *Fixed;
    int SharpID, FlatID, FixedID;
};
constexpr int cNoText = -1;
constexpr std::array<tSyllableRow, cSemitonesPerOctave> cSyllables = {{
    {"do", "do", "do", text::SyllableDo, text::SyllableDo, text::FixedDo},
    {"di", "ra", "??", text::SyllableDi, text::SyllableRa, cNoText},
    {"re", "re", "re", text::SyllableRe, text::SyllableRe, text::FixedRe},
    {"ri", "me", "??", text::SyllableRi, text::SyllableMe, cNoText},
    {"mi", "mi", "mi", text::SyllableMi, text::SyllableMi, text::FixedMi},
    {"fa", "fa", "fa", text::SyllableFa, text::SyllableFa, text::FixedFa},
    {"fi", "se", "??", text::SyllableFi, text::SyllableSe, cNoText},
    {"so", "so", "sol", text::SyllableSo, text::SyllableSo, text::FixedSol},
    {"si", "le", "??", text::SyllableSi, text::SyllableLe, cNoText},
    {"la", "la", "la", text::SyllableLa, text::SyllableLa, text::FixedLa},
    {"li", "te", "??", text::SyllableLi, text::SyllableTe, cNoText},
    {"ti", "ti", "si", text::SyllableTi, text::SyllableTi, text::FixedSi},
}};

// Black keys have only a flat numeral, so a sharpened fourth also reads as bV.
constexpr std::array cRomanNumerals = {"I", "bII", "II", "bIII", "III", "IV", "bV", "V", "bVI", "VI", "bVII", "VII"};

// Indexed by the ordinal of tScaleMode, so the order must follow that enum.
constexpr std::array cModeTexts = {text::ModeMajor,       text::ScaleDorian, text::ScalePhrygian, text::ScaleLydian,
                                   text::ScaleMixolydian, text::ModeMinor,   text::ScaleLocrian};

/// The ninths, elevenths and thirteenths, in semitones.
constexpr std::array cChordExtensions = {13, 14, 15, 17, 18, 20, 21};

bool IsAbsolute(tToneNamingFileV6 aNaming)
{
    // tnNone is neither absolute nor movable do, so callers have to treat it separately.
    return IsAnyOf(aNaming, tnStandard, tnFixedDo);
}

bool IsMovableDo(tToneNamingFileV6 aNaming)
{
    return IsAnyOf(aNaming, tnRelativeDo_LaMinor, tnRelativeDo_DoMinor);
}

/// A natural sign changes no name.
int AsSpelling(int aAccidental)
{
    // Accidentals are added to tone numbers further on, so the marker for a natural must not get
    // through as if it were a number of semitones.
    return aAccidental == cNatural ? cNoAccidental : aAccidental;
}

/// No accidental for a white key, and a single one for a black.
int PlainSpelling(int aTone, bool aSharp)
{
    // The minus brings NoteToAccidental to the sign used here. Pitch class 10 gives 1 as a flat,
    // written on 11 (Bb), and -1 as a sharp, written on 9 (A#).
    return -tDiatonic::NoteToAccidental(PitchClass(aTone), aSharp);
}

} // namespace

tTonesNaming::tTonesNaming()
{
    for (int lTone = 0; lTone < cSemitonesPerOctave; ++lTone) {
        fSolfegeNameSharpStr[lTone] = cSyllables[lTone].Sharp;
        fSolfegeNameFlatStr[lTone] = cSyllables[lTone].Flat;
        fSolfegeNameFixedStr[lTone] = cSyllables[lTone].Fixed;
    }
    // The built-in syllables are set first, so names exist before any language is loaded. The
    // callback holds a plain pointer to this object, which therefore must not be moved while it is
    // registered.
    gProgStr.AddNotifyMeOnLoad(
        fLifetime, [this] { DoLoadLanguage(); }, "tTonesNaming.Create: DoLoadLanguage");
}

void tTonesNaming::DoLoadLanguage()
{
    for (int lTone = 0; lTone < cSemitonesPerOctave; ++lTone) {
        const tSyllableRow& lRow = cSyllables[lTone];
        fSolfegeNameSharpStr[lTone] = Text(lRow.SharpID);
        fSolfegeNameFlatStr[lTone] = Text(lRow.FlatID);
        if (lRow.FixedID != cNoText)
            fSolfegeNameFixedStr[lTone] = Text(lRow.FixedID);
    }
}

QString tTonesNaming::AccidentalSuffix(int aAccidental) const
{
    switch (aAccidental) {
    case cDoubleFlat: return "bb";
    // Only the single flat has a symbol form; a double flat is always "bb", which GetChordName
    // converts itself.
    case cFlat: return fUseAccidentalSymbols ? cFlatGlyph : "b";
    case cSharp: return "#";
    case cDoubleSharp: return "##";
    default: return {};
    }
}

QString tTonesNaming::GetStdToneName(int aMidiTone, int aAccidentalValue) const
{
    const int lAccidental = AsSpelling(aAccidentalValue);
    // Undoes the accidental to find the letter: tone 63 with a flat is written on 64, so it
    // becomes E plus "b".
    int lWritten = PitchClass(aMidiTone + lAccidental);
    // A language that calls B "H" has another letter for it once it is flattened.
    if (lWritten == cPitchClassOfB && lAccidental > 0)
        --lWritten;
    return gProgStr.ToneNames(lWritten) + AccidentalSuffix(lAccidental);
}

QString tTonesNaming::GetStdToneNameWoctave(int aMidiTone, bool aSharp) const
{
    // Tone 0 and negative values count as no tone and give an empty name.
    if (aMidiTone < 1)
        return {};
    // Tone 60 gives 60 / 12 - 1 = 4, hence C4. The plain spelling keeps letter and number in step,
    // as it never writes a tone across the octave border, the way Cb would.
    return GetStdToneName(aMidiTone, PlainSpelling(aMidiTone, aSharp))
           + QString::number(aMidiTone / cSemitonesPerOctave - 1);
}

QString tTonesNaming::GetAbsoluteToneName(int aMidiTone, int aAccidentalValue) const
{
    const tToneNamingFileV6 lNaming = IsAbsolute(fCurrentToneNaming) ? fCurrentToneNaming : tnStandard;
    // The key may be null here because absolute names do not use it.
    return GetSpecificToneName(lNaming, aMidiTone, AsSpelling(aAccidentalValue), nullptr);
}

QString tTonesNaming::GetToneName(int aMidiTone, int aAccidental, const tKey& aKey, bool aForceRelative) const
{
    if (aMidiTone == cNoTone)
        return {};
    const int lAccidental = AsSpelling(aAccidental);
    // Forcing replaces only an absolute naming; tnNone and the relative ones stay as they are.
    const tToneNamingFileV6 lNaming =
        aForceRelative && IsAbsolute(fCurrentToneNaming) ? tnDegreeArabic : fCurrentToneNaming;
    if (lNaming == tnNone || IsAbsolute(lNaming))
        return GetSpecificToneName(lNaming, aMidiTone, lAccidental, &aKey);

    const bool lTwoOctaves = lNaming == tnDegreeArabic && aKey.TwoOctaveNumbering();
    // With a root of 60, tone 74 becomes 14 when two octaves are numbered, and 2 otherwise.
    const int lRelative = GetRelativeNote(aMidiTone, aKey.GetRootForRelativeNote(), lTwoOctaves, false);
    // The accidental belongs to the staff, not to the degree, so the key works out a new one from
    // the written white key, which is tone plus accidental.
    const int lRelativeAccidental = aKey.GetRelativeAccidental(lRelative, aMidiTone + lAccidental, lAccidental < 0);
    const QString lName = GetSpecificToneName(lNaming, lRelative, lRelativeAccidental, &aKey);
    return IsMovableDo(lNaming) && gProgStr.Language() == "English_US" ? lName.toLower() : lName;
}

QString tTonesNaming::GetToneNameWoctaveMarkings(int aMidiTone, int aAccidental, const tKey& aKey,
                                                 bool aForceRelative) const
{
    QString lName = GetToneName(aMidiTone, aAccidental, aKey, aForceRelative);
    // A key that numbers two octaves gets no marks. Otherwise the distance is taken again without
    // folding, because the name alone no longer tells the octave.
    if (aMidiTone != cNoTone && !aKey.TwoOctaveNumbering())
        AddRelativeOctaveMarkings(GetRelativeNote(aMidiTone, aKey.GetRootForRelativeNote(), false, true), lName);
    return lName;
}

QString tTonesNaming::GetRelativeToneName(int aRelativeTone, int aAccidental, const tKey& aKey,
                                          tToneNamingFileV6 aPreserveToneNaming) const
{
    tToneNamingFileV6 lNaming = fCurrentToneNaming;
    // Arabic degrees replace only absolute names, but Roman ones replace movable do as well. If an
    // absolute naming is kept, the relative tone is named as though the root were C: 7 comes out
    // as G.
    if ((aPreserveToneNaming == tnDegreeArabic && IsAbsolute(lNaming))
        || (aPreserveToneNaming == tnDegreeRoman && (IsAbsolute(lNaming) || IsMovableDo(lNaming))))
        lNaming = aPreserveToneNaming;

    // A negative tone is folded into one octave, since DegreeNumber divides by twelve and expects
    // no negative values.
    const bool lKeepsOctave = lNaming == tnDegreeArabic && aKey.TwoOctaveNumbering() && aRelativeTone >= 0;
    return GetSpecificToneName(lNaming, lKeepsOctave ? aRelativeTone : PitchClass(aRelativeTone),
                               AsSpelling(aAccidental), &aKey);
}

QString tTonesNaming::GetSpecificToneName(tToneNamingFileV6 aNaming, int aTone, int aAccidental, const tKey* aKey) const
{
    switch (aNaming) {
    case tnNone:
    case tnStandard: return GetStdToneName(aTone, aAccidental);
    case tnFixedDo: return fSolfegeNameFixedStr[PitchClass(aTone + aAccidental)] + AccidentalSuffix(aAccidental);
    case tnRelativeDo_LaMinor:
    // The syllable itself expresses the accidental: 3 is "ri" as a sharp and "me" otherwise.
    case tnRelativeDo_DoMinor: return (aAccidental < 0 ? fSolfegeNameSharpStr : fSolfegeNameFlatStr)[PitchClass(aTone)];
    case tnDegreeArabic: return DegreeNumber(aTone, aAccidental, aKey);
    case tnDegreeRoman: return cRomanNumerals[PitchClass(aTone)];
    }
    // Reached only by a value that is none of the enumerators, since the switch covers them all.
    Fail("_WARNINTERNAL_tTonesNaming.GetSpecificToneName: Unsupported ToneNaming:%s",
         QString::number(Ordinal(aNaming)));
    return "?";
}

QString tTonesNaming::DegreeNumber(int aRelativeTone, int aAccidental, const tKey* aKey) const
{
    // In a chord the third stays the third in any octave.
    const bool lIsChord = aKey && aKey->PreferredAccidentalMethod() == tPreferredAccidentalMethod::pamChords;
    // In a chord 14 is still a ninth, but 16 is not among the extensions and falls back to 3.
    // Outside chords 16 gives 7 + 2 + 1 = 10.
    const int lOctave = lIsChord && !IsIn(cChordExtensions, aRelativeTone) ? 0 : aRelativeTone / cSemitonesPerOctave;
    const bool lSharp = aAccidental < 0;
    const int lStep = tDiatonic::NoteToStep(PitchClass(aRelativeTone), scmMajor, lSharp);
    // Only the direction of the accidental matters: 3 becomes "b3", or "#2" if it is negative. A
    // double accidental is reduced to the plain spelling.
    return AccidentalSuffix(PlainSpelling(aRelativeTone, lSharp))
           + QString::number(lOctave * cStepsPerOctave + lStep + 1);
}

int tTonesNaming::GetRelativeNote(int aMidiTone, int aRootTone, bool aTwoOctaves, bool aAllOctaves)
{
    const int lDistance = aMidiTone - aRootTone;
    // The distance stays signed only for aAllOctaves. Two octaves cover 0 to 23; beyond that it
    // folds like the rest, so -2 gives 10 and 24 gives 0.
    if (aAllOctaves || (aTwoOctaves && InRange(lDistance, 0, 2 * cSemitonesPerOctave - 1)))
        return lDistance;
    return PitchClass(lDistance);
}

void tTonesNaming::AddRelativeOctaveMarkings(int aRelativeTone, QString& aToneName)
{
    // Rounding down puts -1 in octave -1, so the tone just below the root gets a comma; plain
    // division would give 0. The root's own octave adds no marks, and 14 adds one apostrophe.
    const int lOctave = FloorDiv(aRelativeTone, cSemitonesPerOctave);
    aToneName += QString(std::min(std::abs(lOctave), cMaxOctaveMarks), lOctave > 0 ? u'\'' : u',');
}

QString tTonesNaming::GetKeyName(int aKey, tScaleMode aScaleMode, bool aAdaptCase) const
{
    const int lRoot = tDiatonic::KeyToMidiTone(aKey, aScaleMode);
    // Signatures count sharps as positive, unlike accidentals. The sign decides between names of
    // the same pitch: major with 6 is F#, with -6 Gb.
    const QString lName = GetStdToneName(lRoot, PlainSpelling(lRoot, aKey > 0));
    return aAdaptCase && aScaleMode == scmMinor ? lName.toLower() : lName;
}

QString tTonesNaming::GetKeyNameLong(int aKey, tScaleMode aScaleMode) const
{
    // The mode is spelled out in the text, so the letter keeps its case.
    const QString lName = GetKeyName(aKey, aScaleMode, false);
    switch (aScaleMode) {
    case scmMajor: return Text(text::MajorKeyName, lName);
    case scmMinor: return Text(text::MinorKeyName, lName);
    default: return OSFormat("%s %s", lName, GetModalityStr(aScaleMode));
    }
}

QString tTonesNaming::GetKeyNameMajorMinor(int aKey) const
{
    // Lower case marks the minor key, so a signature of 0 gives "C/a".
    return GetKeyName(aKey, scmMajor, true) + "/" + GetKeyName(aKey, scmMinor, true);
}

QString tTonesNaming::GetModalityStr(tScaleMode aScaleMode)
{
    return IsValidIndex(cModeTexts, Ordinal(aScaleMode)) ? Text(cModeTexts[Ordinal(aScaleMode)]) : QString();
}

QString tTonesNaming::GetChordQualityNameShort(tChordQuality aChordQuality, bool aUseFlatSymbol)
{
    const int lChordID = ChordQualityToChordID(aChordQuality);
    // Leaves early for cqNone, because ChordIDtoStrID would report -1 as an internal error.
    if (lChordID < 0)
        return {};
    // The suffixes are laid out as the names are.
    const int lNameID = tPredefinedTones::ChordIDtoStrID(lChordID);
    // Relies on the suffix ids forming a block in the same order as the name ids, starting at the
    // major chord. A chord text inserted in one block needs its counterpart in the other.
    QString lSuffix = Text(text::ChordSuffixes + lNameID - text::ChordMajor);
    // An empty suffix is accepted for major alone, where the bare root says enough. Other
    // qualities fall back on their full name in lower case.
    if (aChordQuality == tChordQuality::cqMaj)
        return lSuffix;
    if (lSuffix.isEmpty())
        lSuffix = Text(lNameID).toLower();
    return aUseFlatSymbol ? lSuffix : lSuffix.replace(cFlatGlyph, "b", Qt::CaseInsensitive);
}

QString tTonesNaming::GetChordName(const tNote& aNote, const tKey& aKey, bool aUseFlatSymbol) const
{
    const bool lHasRoot = aNote.Tone() > 0;
    QString lRoot = lHasRoot ? GetToneName(aNote.Tone(), aNote.AbsoluteAccidental().Value(), aKey) : "?";
    // The root's flats become signs as well as the quality's.
    const QString lFlats = AccidentalSuffix(AsSpelling(aNote.AbsoluteAccidental().Value()));
    // Requires a suffix made up of nothing but b, so a "{b}" already put there by AccidentalSuffix
    // (one b in three characters) is not converted twice. Syllables and degrees do not end in the
    // suffix and stay as they are.
    if (lHasRoot && aUseFlatSymbol && !lFlats.isEmpty() && lFlats.count('b') == lFlats.size()
        && lRoot.endsWith(lFlats)) {
        // "Bbb" loses two characters and becomes "B{b}{b}".
        lRoot.chop(lFlats.size());
        lRoot += QString(cFlatGlyph).repeated(lFlats.size());
    }
    if (aNote.ChordQuality() == tChordQuality::cqNone)
        return lRoot + " ?";
    return lRoot + (lHasRoot ? "" : " ") + GetChordQualityNameShort(aNote.ChordQuality(), aUseFlatSymbol);
}

QString tTonesNaming::GetRomanChordName(const tBasicNote& aNote)
{
    // The tone is read as a distance from C, as the predefined progressions store their roots, and
    // no key is consulted.
    const QString lNumeral = cRomanNumerals[PitchClass(aNote.Tone)];
    const QString lSuffix = GetChordQualityNameShort(aNote.ChordQuality, true);
    return lSuffix.isEmpty() ? lNumeral : lNumeral + " " + lSuffix;
}

QString tTonesNaming::GetRomanProgressionName(std::span<const tBasicNote> aChordList, int aChordCount)
{
    // The count may be smaller than the span, as a definition's tone array can have unused places
    // at its end. A count of 0 gives an empty string.
    if (aChordCount > CountOf(aChordList))
        return "error";
    QStringList lNames;
    for (int lIndex = 0; lIndex < aChordCount; ++lIndex)
        lNames.append(GetRomanChordName(aChordList[lIndex]));
    return lNames.join(" - ");
}

QString tTonesNaming::GetTransposingInstrumentText(int aSemitone) const
{
    // A failed check is reported but does not stop the method: number and tone are still shown,
    // without an instrument.
    const bool lIsKnown = Check(InRange(aSemitone, cLowestTransposition, cHighestTransposition),
                                "_WARNINTERNAL_tTonesNaming.GetTransposingInstrumentText: out of range");
    // The instrument texts run from the highest transposition down, hence the subtraction. A
    // negative number brings its own sign: -2 has pitch class 10 and starts with "-2 (Bb)" when
    // flats are plain letters.
    return OSFormat("%s%d (%s) %s", aSemitone > 0 ? "+" : "", aSemitone,
                    GetStdToneName(aSemitone, PlainSpelling(aSemitone, false)),
                    lIsKnown ? Text(text::TransposingInstruments + cHighestTransposition - aSemitone) : QString());
}

} // namespace velkora
