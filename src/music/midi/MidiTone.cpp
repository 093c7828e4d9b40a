/*
 * Turns tone names into MIDI numbers and back, counting semitones up from C0.
 */
#include "music/midi/MidiTone.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/tones/Diatonic.h"

namespace velkora {

namespace {

constexpr const char* cNames[cSemitonesPerOctave] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
constexpr int cToneC0 = 12;
constexpr int cToneC8 = 108;

int Alteration(QChar aSign)
{
    return (aSign == '#') - (aSign == 'b');
}

} // namespace

int tMidiTone::MidiTone(const QString& aStr, bool aAllowAccidentals)
{
    const bool lHasAccidental = aAllowAccidentals && aStr.size() == 3;
    if (aStr.size() != 2 && !lHasAccidental)
        return cNoTone;

    // Only the letter is looked up, so the flat names in the table serve output alone; the sign is
    // added below.
    const int lPitchClass = IndexIn(cNames, aStr.first(1));
    const int lOctave = aStr.back().unicode() - '0';
    if (lPitchClass < 0 || !InRange(lOctave, 0, 8))
        return cNoTone;
    // "Db4" is 12 + 4 * 12 + 2 - 1 = 61.
    return cToneC0 + lOctave * cSemitonesPerOctave + lPitchClass + (lHasAccidental ? Alteration(aStr[1]) : 0);
}

QString tMidiTone::MidiToneName(int aValue, bool aAllowAccidentals)
{
    // A tone outside C0 to C8, or a black key when accidentals are not allowed, falls through to
    // its plain number.
    if (InRange(aValue, cToneC0, cToneC8) && (aAllowAccidentals || tDiatonic::IsDiatonicMidiTone(aValue)))
        return cNames[PitchClass(aValue)] + QString::number((aValue - cToneC0) / cSemitonesPerOctave);
    return aValue == cNoTone ? "- " : QString::number(aValue);
}

} // namespace velkora
