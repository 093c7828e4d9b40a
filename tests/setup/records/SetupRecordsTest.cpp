/*
 * Checks how exercise setups are written to binary records and read back in several lesson
 * versions. The setups are built from short settings texts, turned into bytes by Saved or
 * GetAsBase64, and then compared with fixed hex, loaded again, or damaged first. In the cases
 * tried here a bad value in an lv71 record raises eUnsupportedFeature, while in an lv63 record it
 * is reported and replaced by the default. The last tests go through SetAsBase64, which is
 * expected to take cut or damaged input without throwing and to return whether a setup was read.
 */
#include "foundation/core/Random.h"
#include "foundation/streams/Base64.h"
#include "music/records/AddValueTag.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "support/Reports.h"
#include "support/setup/Setups.h"

namespace velkora {
namespace {

using enum tExerciseID;
using enum tLessonVersion;

// The size counts the bytes after itself, low byte first: the 2f000000 that opens the first layout
// case is 47, for a record of 51 bytes in all.
constexpr int cSizeField = 4;

class SetupRecords : public test::tSetupTest {
protected:
    /// The stored setup, with one byte of its record replaced.
    QByteArray Patched(tExerciseID aKind, const char* aText, tLessonVersion aVersion, int aOffset, int aByte) const
    {
        const tExSetupPtr lSetup = Setup(aKind, aText);
        const bool lHasIDs = lSetup->ExerciseSetupType() == tExerciseSetupType::xstChord;
        // A chord record has a two-byte count and two bytes for each checked ID before its other
        // fields, so their position depends on the setup. With two IDs they start at 4 + 2 + 2 * 2
        // = 10, in the other kinds of setup at 4, and aOffset counts from there.
        const int lStart = cSizeField + (lHasIDs ? 2 + 2 * CountOf(lSetup->AsChord()->CheckedIDlist()) : 0);
        QByteArray lBytes = Saved(*lSetup, aVersion);
        // Replacing a byte in place keeps the length right, so the loader gets past the size and
        // reaches the changed value. The cast keeps the bit pattern of values such as 0xE8, which
        // a signed char cannot hold as a number.
        lBytes[lStart + aOffset] = static_cast<char>(aByte);
        return lBytes;
    }
};

// Saving and loading could change together and still agree with each other, so a round trip alone
// would not notice a moved or resized field. These fixed bytes do.
TEST_F(SetupRecords, HaveTheLayoutOfExistingCourses)
{
    const struct {
        tExerciseID Kind;
        const char* Text;
        tLessonVersion Version;
        // The spaces only set fields apart and are skipped by fromHex. Numbers of more than one
        // byte have the low byte first, as in 2c01 for tempo=300, which is 0x012c.
        const char* Hex;
    } cCases[] = {
        {excChordId,
         "items=maj,dom7 play=harmonic,random down=and-back roots=Gb,C key-order=flatwards on=scale "
         "tonic=cadence voicing=open range=C3..C5 guitar=off plays=3 transpose=-2 sound=10",
         lv72,
         "2f000000 0200 0000 0700 fbfbfffd fbfbffff ff 01 01 03 04 0a 00 f8 00 02"
         " 09 00 01 04 8200 02 01 02 02 02 03 3048 00 00 00 50f8 00 00 09ff"},
        {excChordId, "roots=Gb,C tonic=cadence range=bass", lv63,
         "37000000 0200 0000 0100 06 00 00 01 01000000000001000000000000 00 01 03 21 00 02 08 3548 00 00"
         " fffbffff fffbffff 01 01 00 04 0a 00 00 00 02 00000000"},
        {excRhythmImit, "bars=3 meter=3/4,6/8 notes=4,8t rests=2 patterns=8-4-8 ties swing=16 tempo=300 level=2", lv71,
         "2f000000 b7fbffff fffbffff ff 01 01 00 04 0a 00 00 00 02"
         " 4800 1000080000 2000000000 8000 03 02 02 02 2c01 f903 3101 10 00000000"},
        {excRhythmCorr, "errors=4 swing=8", lv60,
         "35000000 1000 3800000000 0000000000 00000000000000000000000000000000 01 04 01 00 04 01 5a00"
         " f7fbffff fffbffff 01 01 00 04 0a 00 00 00 02"},
        {excMelodyRead, "bars=4 degrees=minor:1,#7 leap=4 span=8 start=triad keys=G sound=1", lv72,
         "47000000 fffbffff fffbffff ff 01 01 00 04 0a 00 00 00 02 01 01 6400 00 00 ff c807 03 01 0001 00 00 04 3548"
         " 05 04 03 07 02 00 00 05 15 ff 1000 380000 000000 0000 3101 02 39000000 44ff0000 00000000"},
        {excMelodyImit, "tones=9 degrees=dorian:1 end=root tempo=70", lv63,
         "86000000 09 02 03 00 00000000000101010000000000 00 00 00 380000 000000 1000"
         " 00000000000000000000000000000000 11 00 02 00 00 000000 fffbffff fffbffff 01 01 00 04 0a 00 00 00 02"
         " 4600 01 02 00 04 3548 3e000200 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
         " 00000000 00000000 00000000 01 f20f0000 00000000"},
    };
    // Both sides are compared as hex text, so a failure prints digits that can be matched with the
    // row, and lText tells which row it was.
    for (const auto& [lKind, lText, lVersion, lHex] : cCases)
        EXPECT_EQ(Saved(*Setup(lKind, lText), lVersion).toHex(), QByteArray::fromHex(lHex).toHex()) << lText;
}

TEST_F(SetupRecords, EveryKindComesBackInEveryVersion)
{
    // A setting that every text leaves at its default could get lost on the way without failing
    // this test, so a new setting needs a place in one of them.
    const std::pair<tExerciseID, const char*> cCases[] = {
        {excChordId, "items=min,dom7 play=harmonic,up up=and-back keys=Gb,B on=I-IV-V tonic=scale voicing=open"},
        {excIntvalId, "roots=F,C key-order=sharpwards range=mezzo piano=on time-limit=180"},
        {excIntvalComp, "common=3 names range=C3..C6"},
        {excIntvalSing, "items=-P5,M3 range=baritone naming=fixed-do"},
        {excChordInv, "items=dom7 range=countertenor"},
        {excChordProg, "items=ii-V-I,IV-I voicing=root deep-root omit-fifth"},
        {excScaleId, "items=blues,dorian root-first=no"},
        {excRhythmImit, "bars=5 meter=7/8,2/2 notes=32,2.,16q,8s rests=4,8t patterns=32-32 ties swing=8,16 level=2"},
        {excRhythmRead, "score=Duet excerpt=2..3 voice=2 score=Solo shuffle sample percussive show-all tempo=55"},
        {excRhythmCorr, "errors=5 metronome=bar"},
        {excRhythmDict, "score=Duet emphasize=no"},
        {excMelodyDict, "tones=1 staff=off degrees=minor:1,b2,5 keys=A"},
        {excMelodyRead, "bars=8 meter=6/8,3/4 notes=1,16 patterns=8-4-8 harmony=I-IV-I end=root tonic=no"},
        {excMelodyImit, "score=Duet split=2 keys=score range=tenor shuffle"},
    };
    for (const auto& [lKind, lText] : cCases) {
        // These two versions must bring back everything, permissions included. The comparison uses
        // a second, freshly built setup because saving can change the one that is saved.
        for (const tLessonVersion lVersion : {lv71, lv72})
            EXPECT_TRUE(Reloaded(*Setup(lKind, lText), lVersion)->IsEqual(*Setup(lKind, lText))) << lText;
        // The older versions hold fewer permissions.
        for (const tLessonVersion lVersion : {lv63, lv70}) {
            const tExSetupPtr lOriginal = Setup(lKind, lText);
            const tExSetupPtr lLoaded = Reloaded(*lOriginal, lVersion);
            // With the original permissions copied over the loaded ones, IsEqual judges only the
            // remaining settings.
            lLoaded->Permissions().Assign(lOriginal->Permissions(), true);
            EXPECT_TRUE(lLoaded->IsEqual(*lOriginal)) << lText;
        }
    }
}

TEST_F(SetupRecords, OlderVersionsLoseWhatTheyCannotHold)
{
    for (const tExerciseID lKind : {excChordId, excMelodyDict}) {
        // The text counts sounds from 1 and the setup from 0, so 128 becomes 127. A trip through
        // lv71 turns it into -1.
        EXPECT_EQ(Reloaded(*Setup(lKind, "sound=128"), lv72)->MidiInstEvalVoice(), 127);
        EXPECT_EQ(Reloaded(*Setup(lKind, "sound=128"), lv71)->MidiInstEvalVoice(), -1);
    }
    EXPECT_EQ(Reloaded(*Setup(excChordId, "range=C1..C8"), lv63)->ToneRangeOption(), tToneRangeOption::trInstPiano);

    const tExSetupPtr lSetup = Setup(excMelodyDict, "bars=2 rests=4 range=alto-clef keys=Gb");
    // Gb is key -6, and this adds key 6, its enharmonic twin with sharps. After lv63 only -6 is
    // left, the alto-clef range has become trAlto and the selected rests are gone.
    lSetup->SetKeySignatureSetting(6, true);
    const tExSetupPtr lOld = Reloaded(*lSetup, lv63);
    EXPECT_EQ(lOld->ChosenKeys(), tKeySignaturesFileV7::Range(-6, -6));
    EXPECT_EQ(lOld->ToneRangeOption(), tToneRangeOption::trAlto);
    EXPECT_TRUE(lOld->AsMelody()->GetSelectedRestValues(tNoteType::ntNormal).IsEmpty());
}

// Saving is not a read-only step here: bars=2 asks for generated material, and Saved then empties
// the score list of the setup it was given, not just that of the record. Code that goes on using a
// setup after saving it has to allow for this.
TEST_F(SetupRecords, SavingGeneratedMaterialForgetsTheScores)
{
    const tExSetupPtr lSetup = Setup(excRhythmDict, "score=Solo bars=2");
    Saved(*lSetup, lv71);
    EXPECT_EQ(lSetup->AsScoreLib()->ScoreReferenceListCount(true), 0);
}

TEST_F(SetupRecords, VersionSevenRefusesWhatItCannotUse)
{
    const struct {
        tExerciseID Kind;
        const char* Text;
        // Counted from the end of the part that Patched skips, so the number holds however many
        // chords are checked. In the CustomToneRange case, offset 31 is the upper end of the
        // range, and 20 puts it below the lower end, C3 or 48.
        int Offset;
        int Byte;
        const char* Message;
    } cCases[] = {
        {excChordId, "", 3, 0x7F, "Permissions: Unsupported Forced setting"},
        {excChordId, "", 9, 7, "Permissions: Unsupported value of Tonenaming"},
        {excChordId, "", 14, 181, "Permissions: Unsupported value of Answer Time Limit"},
        {excChordId, "", 20, 200, "Chord: Unsupported value of AscendingMode"},
        {excChordId, "", 29, 17, "Pitch: unsupported aToneRangeV7:17"},
        {excChordId, "range=C3..C5", 31, 20, "Chord: Unsupported value of CustomToneRange"},
        {excChordId, "", 35, 0x80, "Chord: Unsupported Option"},
        {excChordId, "", 36, 0xE8, "Chord: Unsupported Option"},
        {excChordId, "", 37, 8, "PermissionsV71Chord: Unsupported setting"},
        {excRhythmRead, "", 31, 1, "Rhythm: Unsupported setting in Patterns"},
        {excRhythmRead, "", 32, 0, "Rhythm: Unsupported value of NumBars"},
        {excRhythmRead, "", 33, 1, "Rhythm: Unsupported value of MelodySource"},
        {excRhythmRead, "", 36, 0, "Rhythm: Unsupported value of Tempo"},
        {excRhythmRead, "", 41, 0x40, "PermissionsV71: Unsupported setting"},
        {excMelodyRead, "", 23, 0, "Melody: Unsupported value of Instrument setting for Evaluated voice"},
        {excMelodyRead, "", 36, 0, "Melody: Unsupported value of NumTones"},
        {excMelodyRead, "", 38, 15, "Melody: Unsupported value of MaxInterval"},
        {excMelodyRead, "", 41, 31, "Melody: Unsupported value of ScaleIndex"},
        {excMelodyRead, "harmony=ii-V-I", 42, 6, "Melody: Unsupported value of ProgressionIndex"},
        {excMelodyRead, "", 44, 1, "Melody: Unsupported combination of start/end tone"},
        {excMelodyRead, "", 45, 255, "Melody: Unsupported setting of end tone"},
        {excMelodyRead, "", 46, 4, "Melody: Unsupported Time Signature"},
        {excMelodyRead, "", 51, 0x40, "Melody: Unsupported Note value"},
        {excMelodyRead, "", 54, 0x20, "Melody: Unsupported setting in Patterns"},
        {excMelodyRead, "degrees=1", 58, 0, "Melody: Unsupported value of CustomScale"},
    };
    // The whole message has to match, which proves that the intended check refused the record and
    // not an earlier one that stumbled over the same byte.
    for (const auto& lCase : cCases)
        EXPECT_THAT([&] { Loaded(lCase.Kind, Patched(lCase.Kind, lCase.Text, lv71, lCase.Offset, lCase.Byte), lv71); },
                    testing::ThrowsMessage<eUnsupportedFeature>(testing::StrEq(lCase.Message)));
}

// A field is checked only if the setup makes use of it. Offset 42 shows both sides: with
// harmony=ii-V-I in the test above a 6 is refused, while here, without a harmony, even 200 passes
// and the setup still equals the default one.
TEST_F(SetupRecords, AnUnusedFieldNeverRefusesARecord)
{
    for (const auto& [lOffset, lByte] : {std::pair{35, 0}, {37, 0}, {42, 200}})
        EXPECT_TRUE(Loaded(excMelodyRead, Patched(excMelodyRead, "", lv71, lOffset, lByte), lv71)
                        ->IsEqual(*Setup(excMelodyRead)));
}

// The number in a warning is the decoded value and not the raw byte: 0x70 is reported as
// _PlayTonic:7, from its upper four bits, and 0x10 as lOptionV6:4, the position of the bit that is
// set.
TEST_F(SetupRecords, VersionSixWarnsAndTakesTheDefault)
{
    const std::tuple<tExerciseID, int, int, const char*> cCases[] = {
        {excChordId, 1, 4, "_AscendingMode:4"},      {excChordId, 3, 3, "_RootNkey:3"},
        {excChordId, 20, 0x70, "_PlayTonic:7"},      {excChordId, 23, 13, "_ToneRangeOption:13"},
        {excChordId, 36, 9, "_ToneNaming:9"},        {excChordId, 45, 0x10, "lOptionV6:4"},
        {excRhythmRead, 20, 1, "_RhythmPatterns:8"}, {excRhythmRead, 28, 0, "_NumBars:0"},
        {excRhythmRead, 53, 0x20, "_MelodySource"},  {excMelodyRead, 2, 99, "_Ambitus:99"},
        {excMelodyRead, 69, 0, "_Tempo:0"},          {excMelodyRead, 72, 3, "_GeneratedType:3"},
    };
    for (const auto& [lKind, lOffset, lByte, lWarning] : cCases) {
        const tExSetupPtr lSetup = Loaded(lKind, Patched(lKind, "", lv63, lOffset, lByte), lv63);
        EXPECT_THAT(test::TakeReports().join('|').toStdString(), testing::HasSubstr(lWarning));
        // The default setup takes the same trip through lv63 before it is compared, since that
        // version cannot hold everything and a fresh setup could differ for that reason alone.
        EXPECT_TRUE(lSetup->IsEqual(*Reloaded(*Setup(lKind), lv63))) << lWarning;
    }
}

TEST_F(SetupRecords, AFrameOfAnotherSizeOrVersionIsRefused)
{
    test::AllowReports();
    QByteArray lBytes = Saved(*Setup(excChordId), lv71);
    // The size is still right at this point, so it is the version that gets the record refused.
    // This has to come before the size is changed.
    EXPECT_THROW(Loaded(excChordId, lBytes, lvFuture), tAssertionFailed);
    // Adds one to the low byte of the size, which now promises a byte more than there is.
    ++lBytes[0];
    EXPECT_THROW(Loaded(excChordId, lBytes, lv71), tAssertionFailed);
    EXPECT_THROW(Loaded(excRhythmRead, Saved(*Setup(excRhythmRead), lv61), lv60), tAssertionFailed);
}

TEST_F(SetupRecords, Base64ThatIsCutShortGivesTheDefaults)
{
    const char* cText = "score=Duet split=2 tempo=60 questions=7";
    const QByteArray lBytes = Base64ToBytes(Setup(excMelodyDict, cText)->GetAsBase64(lv71));
    // The last two bytes are the question count, which follows the setup itself. A cut that
    // touches only these still leaves a complete setup, so SetAsBase64 returns true.
    const qsizetype lSetupSize = lBytes.size() - 2;
    for (qsizetype lSize = 1; lSize <= lBytes.size(); ++lSize) {
        // Both values differ from the defaults and from those in lBytes, so anything left over
        // from before the load would show.
        const tExSetupPtr lSetup = Setup(excMelodyDict, "tones=9 questions=30");
        ASSERT_EQ(lSetup->SetAsBase64(lv71, BytesToBase64(lBytes.first(lSize))), lSize >= lSetupSize) << lSize;
        // The count of 7 needs both of its bytes. With one or none the result is the default of
        // 15, and never the earlier 30.
        EXPECT_EQ(lSetup->QuestionCount(), lSize == lBytes.size() ? 7 : 15);
        EXPECT_EQ(lSetup->IsEqual(*Setup(excMelodyDict)), lSize < lSetupSize) << lSize;
    }
    const tExSetupPtr lUntouched = Setup(excMelodyDict, "questions=30");
    // Empty input is a case of its own: it returns false like a short one, but leaves the setup as
    // it was instead of resetting it.
    EXPECT_FALSE(lUntouched->SetAsBase64(lv71, {}));
    EXPECT_EQ(lUntouched->QuestionCount(), 30);
}

// Changes one random byte, which may also lie in the size field, and accepts either outcome of the
// load. Whatever setup is left afterwards must be fit for use: it has to give a title and a tonic
// mode, and to be cloned and saved without throwing.
TEST_F(SetupRecords, WhateverIsAcceptedCanBeShownAndStored)
{
    test::AllowReports();
    for (const tLessonVersion lVersion : {lv63, lv72})
        for (const tExerciseID lKind : cAllExercises)
            for (int lRound = 0; lRound < 60; ++lRound) {
                const tExSetupPtr lSetup = Setup(lKind);
                QByteArray lBytes = Saved(*lSetup, lVersion);
                lBytes[Random(CountOf(lBytes))] = static_cast<char>(Random(256));
                lSetup->SetAsBase64(lVersion, BytesToBase64(lBytes));
                lSetup->PostLoadProcessing();
                // The bytes are random, so they are printed on failure; without them the case
                // could not be repeated.
                EXPECT_NO_THROW(
                    (lSetup->GetAutoTitle(), lSetup->GetPlayTonicScaleMode(), Saved(*lSetup->Clone(), lVersion)))
                    << lBytes.toHex().toStdString();
            }
}

} // namespace
} // namespace velkora
