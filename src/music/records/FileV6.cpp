/*
 * Translates small musical values between the program's own types and the single bytes of
 * version-6 files. The enum converters rely on both sides numbering their members alike, and give
 * a neutral value for what lies outside the known range. Accidentals are stricter, as a bad one
 * ends the conversion with an exception. The two functions at the end pack two settings of an
 * exercise into one byte and take them apart again.
 */
#include "music/records/FileV6.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/notes/Accidental.h"

namespace velkora {

namespace {

constexpr int cAutoEvalMask = 0b11;
constexpr int cTranspositionShift = 2;
/// A stored 0 means that the user may choose, so "no transposition" needs a code of its own.
constexpr int cFixedWithoutTransposition = 31;

int8_t CheckedAccidental(int aAccidental, const char* aCaller)
{
    // The double sharp is the lower bound, because these codes run from sharps to flats.
    Check(InRange(aAccidental, cDoubleSharp, cDoubleFlat), "%s: Accidental=%d", aCaller, aAccidental);
    return static_cast<int8_t>(aAccidental);
}

} // namespace

tNoteValueFileV6 NoteValueToV6(tNoteValue aValue)
{
    if (InRange(aValue, tNoteValue::nv32nd, tNoteValue::nvWhole))
        return static_cast<tNoteValueFileV6>(aValue);
    // nvNotSet ends up here as well, since the range starts at nv32nd. It is stored as no time and
    // so comes back as a whole note.
    Fail("_WARNINTERNAL_NoteValueToV6: Unsupported value of NoteValue:%s", cNoteValueNames.Name(aValue));
    return tNoteValueFileV6::nvV6NoTime;
}

tNoteValue NoteValueFromV6(tNoteValueFileV6 aValue)
{
    // Codes from 7 up, nvV6NotUsed2 included, give nvNotSet.
    if (!Check(aValue <= tNoteValueFileV6::nvV6Whole, "_WARNINTERNAL_NoteValueFromV6: unknown Note Value"))
        return tNoteValue::nvNotSet;
    return aValue == tNoteValueFileV6::nvV6NoTime ? tNoteValue::nvWhole : static_cast<tNoteValue>(aValue);
}

tNoteTypeFileV6 NoteTypeToV6(tNoteType aType)
{
    if (aType <= tNoteType::ntSeptuplet)
        return static_cast<tNoteTypeFileV6>(aType);
    Fail("_WARNINTERNAL_NoteTypeToV6: unknown Note Type:%s", QString::number(Ordinal(aType)));
    return tNoteTypeFileV6::ntV6Normal;
}

tNoteType NoteTypeFromV6(tNoteTypeFileV6 aType)
{
    // A code above 4 falls back to normal.
    return EnumFromOrdinal(Ordinal(aType), tNoteType::ntSeptuplet).value_or(tNoteType::ntNormal);
}

tScaleModeFileV6 ScaleModeToV6(tScaleMode aMode)
{
    if (!Check(aMode <= tScaleMode::scmNotSet, "_WARNINTERNAL_ScaleModeToV6: Unsupported value of ScaleMode"))
        return tScaleModeFileV6::roV6Unknown;
    return static_cast<tScaleModeFileV6>(aMode);
}

tScaleMode ScaleModeFromV6(tScaleModeFileV6 aMode)
{
    // The bound is scmLocrian and not scmNotSet, so roV6Unknown and the codes above it end in the
    // fallback.
    return EnumFromOrdinal(Ordinal(aMode), tScaleMode::scmLocrian).value_or(tScaleMode::scmNotSet);
}

tChordQualityFileV6 ChordQualityToV6(tChordQuality aQuality)
{
    return static_cast<tChordQualityFileV6>(aQuality);
}

tChordQuality ChordQualityFromV6(tChordQualityFileV6 aQuality)
{
    if (!Check(aQuality < cChordQualityCount, "_WARNINTERNAL_ChordQualityFromV6: unknown Chord Quality:%d", aQuality))
        return tChordQuality::cqNone;
    return static_cast<tChordQuality>(aQuality);
}

int8_t AccidentalTypeToV6(int aAccidental)
{
    return CheckedAccidental(aAccidental, "AccidentalTypeToV6");
}

int8_t AccidentalTypeFromV6(int aAccidental)
{
    return CheckedAccidental(aAccidental, "AccidentalTypeFromV6");
}

tBasicNote BasicNoteToV6(tBasicNote aNote)
{
    aNote.Accidental = AccidentalTypeToV6(aNote.Accidental);
    return aNote;
}

tBasicNote BasicNoteFromV6(tBasicNote aNote)
{
    aNote.Accidental = AccidentalTypeFromV6(aNote.Accidental);
    aNote.ChordQuality = ChordQualityFromV6(static_cast<tChordQualityFileV6>(aNote.ChordQuality));
    return aNote;
}

uint8_t SwingToV5(bool aSwingEighths, bool aSwingSixteenths)
{
    return (aSwingEighths ? 0b01 : 0) | (aSwingSixteenths ? 0b10 : 0);
}

tAutoEvalTransInstr GetAutoEvalTransInstr(uint8_t aByte)
{
    const auto lAutoEval = EnumFromOrdinal(aByte & cAutoEvalMask, tAutoAnswerFileV6::aaCorrectAnswer);
    // The six upper bits are signed. For 0xFA, -6 >> 2 gives a fixed transposition of -2, and the
    // low bits give 2, aaCorrectAnswer.
    const int lStored = static_cast<int8_t>(aByte) >> cTranspositionShift;
    // A byte of 124 holds 31 and reads as a fixed 0, while a byte of 0 reads as 0 with the choice
    // left open.
    return {lAutoEval.value_or(tAutoAnswerFileV6::aaDisabled), lStored == cFixedWithoutTransposition ? 0 : lStored,
            lStored == 0};
}

void SetAutoEvalTransInstr(uint8_t& aByte, tAutoAnswerFileV6 aAutoEval, int aTranspInst, bool aTranspInstEnabled)
{
    // As 31 is taken by this code, a real transposition has to lie between -32 and 30.
    const int lFixed = aTranspInst == 0 ? cFixedWithoutTransposition : aTranspInst;
    // When the user may choose, 0 is stored and aTranspInst is dropped.
    aByte = static_cast<uint8_t>((aTranspInstEnabled ? 0 : lFixed) << cTranspositionShift | Ordinal(aAutoEval));
}

} // namespace velkora
