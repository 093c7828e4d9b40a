/*
 * Checks how a key spells its tones: which letter and accidental a MIDI tone gets from signature,
 * mode, accidental method, chord root or a learned voice, and where the root goes when the key
 * changes. An accidental is the distance from the sounding tone to the white key it is written on,
 * so a flat is +1 and a sharp -1. The fixture's Use prepares a key, and Preferred and Name turn
 * its answers into text through the global gTonesNaming. The last test covers accidentals that
 * hold within a bar.
 */
#include "music/keys/Key.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "music/keys/CurrentAccidentals.h"
#include "music/notes/Note.h"
#include "support/Reports.h"
#include "support/music/Naming.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tPreferredAccidentalMethod;
using enum tScaleMode;

class Key : public testing::Test {
protected:
    // The root comes after signature and mode because it is placed for the key in force: 71 gives
    // the nearest tonic not above it, such as 60 in C major or 62 in D major.
    void Use(int aSignature, tScaleMode aMode, tPreferredAccidentalMethod aMethod = pamAllFlat)
    {
        fKey.SetSignature(aSignature);
        fKey.SetScale(aMode);
        fKey.SetScaleRootMidiTone(71);
        fKey.SetPreferredAccidentalMethod(aMethod);
    }

    QString Preferred(const std::vector<int>& aTones) const
    {
        QStringList lNames;
        for (const int lTone : aTones)
            lNames.append(gTonesNaming->GetStdToneName(lTone, fKey.GetPreferredAccidental(lTone)));
        return lNames.join(' ');
    }

    static tNotePtr NoteOnDegree(int aTone, int aDegree)
    {
        tNotePtr lNote = tNote::Create(aTone);
        lNote->SetScaleDegree(aDegree);
        return lNote;
    }

    // Reads the accidental stored in the note, where Preferred asks the key, so it shows what
    // CalculateAccidental wrote.
    static QString Name(const tNote& aNote)
    {
        return gTonesNaming->GetStdToneName(aNote.Tone(), aNote.AbsoluteAccidental().Value());
    }

    test::tScopedTonesNaming fNaming;
    tKey fKey;
};

TEST_F(Key, SpellsEachScaleToneOnItsOwnLetter)
{
    for (int lSignature = -6; lSignature <= 6; ++lSignature) {
        for (const tScaleMode lMode : EnumRange(scmMajor, scmLocrian)) {
            SCOPED_TRACE(OSFormat("signature %d, mode %d", lSignature, lMode).toStdString());
            Use(lSignature, lMode);
            for (int lDegree = 0; lDegree < 7; ++lDegree) {
                const int lTone = fKey.ScaleTones().Tones().at(lDegree).Tone;
                // 61 spelled as Db gives 61 + 1 = 62, the white key D; a wrong accidental would
                // land on a black key or another letter.
                const int lWritten = lTone + fKey.GetPreferredAccidental(lTone);
                EXPECT_TRUE(tDiatonic::IsDiatonicMidiTone(lWritten));
                EXPECT_EQ(tDiatonic::NoteToStep(lWritten, scmMajor, false),
                          (fKey.ScaleRootAbsoluteDegree() + lDegree) % 7);
                EXPECT_EQ(fKey.GetScaleDegree(lTone), lDegree);

                const tNotePtr lNote = NoteOnDegree(lTone, lDegree);
                // The note's degree fixes its letter, and this route must agree with
                // GetPreferredAccidental.
                fKey.CalculateAccidental(*lNote);
                EXPECT_EQ(lNote->NotationMidiTone(), lWritten);
                EXPECT_EQ(fKey.CalculateScaleDegree(lNote->AsBasicNote()), lDegree);
            }
        }
    }
}

TEST_F(Key, FoldsAnySignatureByTwelves)
{
    // Signatures move by twelves until they lie in -6 to 6: 31 - 36 = -5. Both 6 and -6 stay as
    // given, since F# and Gb are separate spellings. INT_MIN guards against overflow when a value
    // is negated.
    const struct {
        int Given, Folded;
        const char* Name;
    } cCases[] = {{8, -4, "Ab"},   {-7, 5, "B"},   {6, 6, "F#"},     {-6, -6, "Gb"},
                  {-18, -6, "Gb"}, {31, -5, "Db"}, {INT_MIN, 4, "E"}};
    for (const auto& lCase : cCases) {
        fKey.SetSignature(lCase.Given);
        EXPECT_EQ(fKey.Signature(), lCase.Folded);
        EXPECT_EQ(tKey(lCase.Given).Signature(), lCase.Folded);
        EXPECT_EQ(tKey::GetKeySignatureName(lCase.Given), lCase.Name);
    }
}

TEST_F(Key, SpellsChromaticTonesByItsMethod)
{
    // The melodic method goes by the distance from the tonic: 63 lies 3 above C and becomes Eb,
    // but 8 above G and becomes D#.
    const struct {
        int Signature;
        tScaleMode Mode;
        tPreferredAccidentalMethod Method;
        const char* Names;
    } cCases[] = {
        {0, scmMajor, pamMelodic, "C# Eb F F# G# Bb B"},  {0, scmMajor, pamAllSharp, "C# D# F F# G# A# B"},
        {0, scmMajor, pamAllFlat, "Db Eb F Gb Ab Bb B"},  {0, scmMinor, pamMelodic, "C# D# F F# G# A# B"},
        {1, scmMajor, pamMelodic, "C# D# F F# G# Bb B"},  {-3, scmMajor, pamAllFlat, "Db Eb F Gb Ab Bb Cb"},
        {6, scmMajor, pamMelodic, "C# D# E# F# G# A# B"},
    };
    for (const auto& lCase : cCases) {
        Use(lCase.Signature, lCase.Mode, lCase.Method);
        EXPECT_EQ(Preferred({61, 63, 65, 66, 68, 70, 71}), lCase.Names);
    }
}

TEST_F(Key, CountsChromaticTonesFromStepIOnceItIsSet)
{
    Use(0, scmMajor, pamAllSharp);
    // Counted from the tonic C, 70 would be A# under this method; counted from 64 it becomes Bb.
    fKey.SetStepImiditone(64);
    EXPECT_EQ(Preferred({66, 68, 70}), "F# G# Bb");

    fKey.SetSignature(1);
    EXPECT_EQ(fKey.StepImiditone(), fKey.ScaleRootMidiTone());
}

TEST_F(Key, CountsLettersFromDoInLaBasedMinor)
{
    gTonesNaming->SetCurrentToneNaming(tToneNamingFileV6::tnRelativeDo_LaMinor);
    // One flat in minor has its tonic on D, but do is F, hence the root 65 for relative names.
    Use(-1, scmMinor);
    EXPECT_TRUE(fKey.SolfegeMinorScale());
    EXPECT_EQ(fKey.GetRootForRelativeNote(), 65);
    EXPECT_EQ(Preferred({61, 63, 66}), "Db Eb Gb");
}

TEST_F(Key, SpellsChordTonesFromTheChordRoot)
{
    Use(0, scmMajor, pamChords);
    // Two octaves of numbering keep equal pitch classes apart: 70 is 6 above the chord root 64 and
    // reads as a flat fifth, Bb, while 82 is 18 above and reads as a raised eleventh, A#.
    fKey.SetTwoOctaveNumbering(true);
    fKey.SetChordRootMidiTone(64);
    EXPECT_EQ(Preferred({68, 70, 72, 74, 79, 82}), "G# Bb B# D F## A#");

    Use(-6, scmMajor, pamChords);
    fKey.SetChordRootMidiTone(59);
    EXPECT_EQ(Preferred({59, 63, 66}), "Cb Eb Gb");
}

TEST_F(Key, SpellsANoteOnItsDegreeOrTheNearestThatWillDo)
{
    // Tone 61 on degree 2 would need a triple flat on E, so it moves to degree 1 as Db.
    // Simplifying swaps E# for F and changes the degree too, but keeps C#, which has no natural
    // spelling.
    const struct {
        int Tone, Degree;
        bool Simplify;
        const char* Name;
        int DegreeAfter;
    } cCases[] = {{61, 0, false, "C#", 0}, {61, 1, false, "Db", 1}, {61, 2, false, "Db", 1}, {65, 2, false, "E#", 2},
                  {65, 2, true, "F", 3},   {64, 3, true, "E", 2},   {61, 0, true, "C#", 0}};
    for (const auto& lCase : cCases) {
        const tNotePtr lNote = NoteOnDegree(lCase.Tone, lCase.Degree);
        fKey.CalculateAccidental(*lNote, lCase.Simplify);
        EXPECT_EQ(Name(*lNote), lCase.Name);
        EXPECT_EQ(lNote->ScaleDegree(), lCase.DegreeAfter);
    }

    for (int lTone = 60; lTone < 72; ++lTone) {
        // Degrees -1 and 7 lie outside the scale and must still give a note on a white key.
        for (int lDegree = -1; lDegree < 8; ++lDegree) {
            const tNotePtr lNote = NoteOnDegree(lTone, lDegree);
            fKey.CalculateAccidental(*lNote);
            EXPECT_TRUE(tDiatonic::IsDiatonicMidiTone(lNote->NotationMidiTone())) << lTone << " on " << lDegree;
        }
    }
}

TEST_F(Key, RespellsAVoiceOnlyIfItsDoubleAccidentalsAgree)
{
    tNoteList lVoice;
    lVoice.Add(NoteOnDegree(61, 0));
    // 67 on degree 3 is F##. Simplifying turns it into G and takes C# along to Db; a second call
    // finds nothing to do and answers false.
    lVoice.Add(NoteOnDegree(67, 3));
    fKey.CalculateAccidentals(lVoice);
    EXPECT_TRUE(fKey.SimplifyAccidentals(lVoice));
    EXPECT_EQ(Name(lVoice[0]) + " " + Name(lVoice[1]), "Db G");
    EXPECT_FALSE(fKey.SimplifyAccidentals(lVoice));

    lVoice.Add(NoteOnDegree(67, 3));
    // 69 on degree 6 is Bbb, which pulls against the F## just added, so the voice is left as it
    // is.
    lVoice.Add(NoteOnDegree(69, 6));
    fKey.CalculateAccidentals(lVoice);
    EXPECT_FALSE(fKey.SimplifyAccidentals(lVoice));
    EXPECT_EQ(Name(lVoice[3]), "Bbb");
}

TEST_F(Key, LearnsCustomSpellingsFromAVoice)
{
    Use(0, scmMajor, pamCustom);
    test::ExpectReport("Custom Accidentals not initialized");
    EXPECT_EQ(fKey.GetCustomAccidentalAbsolute(61), 0);

    // With -1 a spelling holds for its pitch class in every octave: the Ab learned from 68 also
    // applies to 56 and 80. The percussive tone teaches nothing.
    fKey.ResetCustomAccidentals(pamMelodic, -1);
    EXPECT_EQ(Preferred({60, 61, 63, 68}), "C C# Eb G#");
    tNoteList lVoice;
    lVoice.Add(tNote::Create(68, cFlat));
    lVoice.Add(tNote::Create(cPercussiveTone));
    fKey.DetectAndSetCustomAccidentals(lVoice);
    EXPECT_EQ(Preferred({61, 56, 80}), "C# Ab Ab");

    // With 60 the octaves split there: A# set on 58 also reaches 46, while 70 keeps Bb.
    fKey.ResetCustomAccidentals(pamAllFlat, 60);
    fKey.SetCustomAccidentalAbsolute(58, cSharp);
    EXPECT_EQ(Preferred({46, 58, 70}), "A# A# Bb");
}

TEST_F(Key, PlacesTheRootBelowTheToneAndThenKeepsItNear)
{
    Use(2, scmMajor);
    fKey.SetScaleRootMidiTone(61);
    // D at 62 lies above 61, so the root drops to 50. Later signatures take the nearest tonic:
    // from 50, G at 55 is closer than 43.
    EXPECT_EQ(fKey.ScaleRootMidiTone(), 50);
    fKey.SetSignature(1);
    EXPECT_EQ(fKey.ScaleRootMidiTone(), 55);
    fKey.SetSignature(-5);
    EXPECT_EQ(fKey.ScaleRootMidiTone(), 61) << "a tritone goes up";
    EXPECT_EQ(fKey.ScaleTones().Tones().front().Tone, 61);
}

TEST_F(Key, TurnsIntoTheParallelMinor)
{
    Use(0, scmMajor);
    fKey.SetScale(scmMinor);
    // After SetScale the key is still without flats, as A minor; moving the root to C brings the
    // three flats.
    fKey.AdjustKeyToRoot(0);
    EXPECT_EQ(fKey.Signature(), -3);
    EXPECT_EQ(fKey.ScaleRootMidiTone(), 60);
    EXPECT_EQ(fKey.ScaleTones().Tones().at(2).Tone, 63);
}

TEST_F(Key, TurnsKeyboardStepsIntoTones)
{
    // A given accidental replaces that of the key instead of adding to it: a natural on step 3 of
    // Eb major is A, a double flat Abb. Step 7 is the tonic an octave up.
    const struct {
        int Signature, Step, Accidental;
        const char* Name;
    } cCases[] = {{2, 2, cNoAccidental, "F#"}, {2, 2, cNatural, "F"},  {2, 3, cSharp, "G#"},
                  {2, 7, cFlat, "Db"},         {-3, 3, cNatural, "A"}, {-3, 3, cDoubleFlat, "Abb"},
                  {-6, 3, cNoAccidental, "Cb"}};
    for (const auto& lCase : cCases) {
        Use(lCase.Signature, scmMajor);
        const tBasicNote lNote = fKey.CalculateToneFromKeyboard(lCase.Step, lCase.Accidental);
        EXPECT_EQ(gTonesNaming->GetStdToneName(lNote.Tone, lNote.Accidental), lCase.Name);
        EXPECT_TRUE(InRange(lNote.Tone - fKey.ScaleRootMidiTone(), 0, 12));
    }
}

TEST(CurrentAccidentals, HoldOnTheirOwnStepUntilTheBarLine)
{
    const tKey lKey(1);
    tCurrentAccidentals lAccidentals(lKey);
    // The accidental belongs to one written tone: 77, the F an octave higher, keeps the sharp of
    // the signature.
    lAccidentals.SetCurrent(65, cNoAccidental);
    EXPECT_EQ(lAccidentals.GetCurrent(65), cNoAccidental);
    EXPECT_EQ(lAccidentals.GetCurrent(77), cSharp);
    lAccidentals.ResetToKeySignature(lKey);
    EXPECT_EQ(lAccidentals.GetCurrent(65), cSharp);

    // cNatural is refused, since a cancelled sharp is stored as cNoAccidental. Together with the
    // write to 137 and the reads of 137 and -7 this makes the four reports.
    lAccidentals.SetCurrent(65, cNatural);
    lAccidentals.SetCurrent(137, cFlat);
    EXPECT_EQ(lAccidentals.GetCurrent(65), cSharp);
    EXPECT_EQ(lAccidentals.GetCurrent(137), cNoAccidental);
    EXPECT_EQ(lAccidentals.GetCurrent(-7), cNoAccidental);
    EXPECT_EQ(test::TakeReports().size(), 4);
}

} // namespace
} // namespace velkora
