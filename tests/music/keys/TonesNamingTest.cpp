/*
 * Checks the texts made for tones, keys, chords, progressions and transposing instruments, and the
 * predefined tables of intervals, chords and scales behind some of them. The naming scheme is
 * global state in gTonesNaming, while the key supplies the tonic, mode and numbering that relative
 * names are counted from. The fixture therefore pairs a scoped naming with a key in A minor, and a
 * test picks its scheme before asking for names. Names come either with plain letters or with a
 * flat sign written as {b}.
 */
#include "music/keys/TonesNaming.h"

#include "foundation/texts/Texts.h"
#include "music/keys/Key.h"
#include "music/keys/PredefinedTones.h"
#include "music/notes/Note.h"
#include "support/Reports.h"
#include "support/music/Naming.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tChordQuality;
using enum tScaleMode;
using enum tToneNamingFileV6;

class TonesNaming : public testing::Test {
protected:
    TonesNaming()
    {
        fKey.SetScale(scmMinor);
        fKey.SetScaleRootMidiTone(57);
    }

    /// A C F# G# Bb, in A minor.
    QString Melody(tToneNamingFileV6 aNaming) const
    {
        // The scheme stays in force after the call, so a later name in the same test is still made
        // with it.
        gTonesNaming->SetCurrentToneNaming(aNaming);
        QStringList lNames;
        for (const tBasicNote lNote : {tBasicNote{57}, {60}, {66, cSharp}, {68, cSharp}, {70, cFlat}})
            lNames.append(fKey.GetToneName(lNote.Tone, lNote.Accidental, false));
        return lNames.join(' ');
    }

    // Members are destroyed in reverse order, so the naming outlives the key.
    test::tScopedTonesNaming fNaming;
    tKey fKey;
};

TEST_F(TonesNaming, NamesAMelodyInEveryScheme)
{
    EXPECT_EQ(Melody(tnStandard), "A C F# G# Bb");
    EXPECT_EQ(Melody(tnFixedDo), "La Do Fa# Sol# Sib");
    EXPECT_EQ(Melody(tnRelativeDo_LaMinor), "la do fi si te");
    EXPECT_EQ(Melody(tnRelativeDo_DoMinor), "do me la ti ra");
    // Degrees are measured against the major scale on the tonic even in a minor key: C above A is
    // b3, while F# and G# are a plain 6 and 7.
    EXPECT_EQ(Melody(tnDegreeArabic), "1 b3 6 7 b2");
    EXPECT_EQ(Melody(tnDegreeRoman), "I bIII VI VII bII");
}

TEST_F(TonesNaming, FollowsALanguageLoad)
{
    const QTemporaryDir lFolder;
    QFile lFile(lFolder.filePath("Deutsch.lan"));
    ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
    lFile.write("3406=H\n3416=B\n3500=Do\n3505=La\n3516=Ta\n3523=Fi\n3524=Si\n3002=Moll\n3300=Ionisch\n");
    // Closing flushes the text to disk; LoadLanguage opens the file by its path and could
    // otherwise find it empty.
    lFile.close();
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder.path() + "/", "Deutsch"));

    EXPECT_EQ(Melody(tnRelativeDo_LaMinor), "La Do Fi Si Ta");
    EXPECT_EQ(gTonesNaming->GetStdToneNameWoctave(59) + " " + gTonesNaming->GetStdToneNameWoctave(58), "H3 Bb3");
    // The short name is lowercased: the loaded Moll comes back as moll.
    EXPECT_EQ(tTonesNaming::GetChordQualityNameShort(cqMi, false), "moll");

    tPredefinedTones lTones;
    // The tables hold their own copy of the names, which this call fills from the language now
    // loaded.
    lTones.UpdateLanguageText();
    EXPECT_EQ(lTones.Scales[0].Name, "Ionisch");
}

TEST_F(TonesNaming, WritesOnlyASingleFlatAsAGlyph)
{
    EXPECT_EQ(fKey.GetToneName(63, cFlat, true), "E{b}");
    // A double flat stays in plain letters even when signs are asked for, and a natural adds
    // nothing to the name.
    EXPECT_EQ(fKey.GetToneName(69, cDoubleFlat, true), "Bbb");
    EXPECT_EQ(fKey.GetToneName(65, cNatural, true), "F");
    EXPECT_EQ(gTonesNaming->GetStdToneName(63, cFlat), "Eb");
}

TEST_F(TonesNaming, CountsFromATonicOnAnAlteredWhiteKey)
{
    gTonesNaming->SetCurrentToneNaming(tnDegreeArabic);
    // Six sharps in Locrian put the tonic on E#, which sounds as the white key F. F# is the next
    // letter and one semitone higher, so it is b2; counted from the letter F it would be a raised
    // 1.
    fKey.SetSignature(6);
    fKey.SetScale(scmLocrian);
    EXPECT_EQ(fKey.GetToneName(66, cSharp, false), "b2");
}

TEST_F(TonesNaming, KeepsTheSecondOctaveForChordExtensionsOnly)
{
    fKey.SetTwoOctaveNumbering(true);
    // 16 is an octave plus a major third, hence 3 + 7 = 10.
    EXPECT_EQ(fKey.GetRelativeToneName(16, cNoAccidental, tnDegreeArabic), "10");

    // With the chord method only extensions keep numbers above 7: 13 semitones read b9, but 16
    // reads 3 again instead of 10. The Roman scheme below gives IV for 17, not XI.
    fKey.SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamChords);
    fKey.SetChordRootMidiTone(57);
    QStringList lNames;
    for (int lTone = 12; lTone < 24; ++lTone)
        lNames.append(fKey.GetRelativeToneName(lTone, fKey.GetPreferredAccidentalRelative(lTone), tnDegreeArabic));
    EXPECT_EQ(lNames.join(' '), "1 b9 9 #9 3 11 #11 5 b13 13 b7 7");
    EXPECT_EQ(fKey.GetRelativeToneName(17, cNoAccidental, tnDegreeRoman), "IV");
}

TEST_F(TonesNaming, MarksOctavesAroundTheRoot)
{
    // Tones 57 to 68 carry no mark. Each full or begun octave below the root adds a comma: 55 has
    // one, and 43, 14 semitones down, has two. Without a tone the text is empty.
    const struct {
        int Tone;
        const char* Name;
    } cCases[] = {{57, "1"}, {67, "b7"}, {69, "1'"}, {81, "1''"}, {55, "b7,"}, {45, "1,"}, {43, "b7,,"}, {cNoTone, ""}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(gTonesNaming->GetToneNameWoctaveMarkings(lCase.Tone, cNoAccidental, fKey, true), lCase.Name);
}

TEST_F(TonesNaming, NamesKeysAndTransposingInstruments)
{
    EXPECT_EQ(gTonesNaming->GetKeyNameMajorMinor(-5), "Db/bb");
    EXPECT_EQ(gTonesNaming->GetKeyNameLong(3, scmMinor), "F# minor");
    EXPECT_EQ(gTonesNaming->GetKeyNameLong(-2, scmMajor), "Bb major");
    // The name is that of the tonic in its mode, so no accidentals in Dorian means D.
    EXPECT_EQ(gTonesNaming->GetKeyNameLong(0, scmDorian), "D Dorian");
    // The letter is the tone that a written C sounds: 60 - 21 = 39, an Eb.
    EXPECT_EQ(gTonesNaming->GetTransposingInstrumentText(-21), "-21 (Eb) Baritone saxophone");
    EXPECT_EQ(gTonesNaming->GetTransposingInstrumentText(2), "+2 (D) Trumpet in D");
}

TEST_F(TonesNaming, NamesChordsAndProgressions)
{
    // The flag changes the flat of the root and the flat inside the quality alike. A missing tone
    // or quality becomes a question mark, set off by a space.
    const struct {
        int Tone;
        tChordQuality Quality;
        const char* Name;
        const char* WithSigns;
    } cCases[] = {{63, cqMaj, "Eb", "E{b}"},      {63, cqMi7b5, "Ebm7(b5)", "E{b}m7({b}5)"},
                  {63, cqNone, "Eb ?", "E{b} ?"}, {70, cqMi, "Bbm", "B{b}m"},
                  {cNoTone, cq7, "? 7", "? 7"},   {cNoTone, cqNone, "? ?", "? ?"}};
    for (const auto& lCase : cCases) {
        const tNotePtr lChord = tNote::Create(lCase.Tone, cFlat);
        lChord->SetChordQuality(lCase.Quality);
        EXPECT_EQ(gTonesNaming->GetChordName(*lChord, fKey, false), lCase.Name);
        EXPECT_EQ(gTonesNaming->GetChordName(*lChord, fKey, true), lCase.WithSigns);
    }

    const std::span lChords = PredefinedTones().ChordProgressions[12].UsedTones();
    EXPECT_EQ(tTonesNaming::GetRomanProgressionName(lChords, 3), "II m7({b}5) - V 7({b}9) - I maj7");
    // A chord count that does not fit the tones gives the text error instead of a partial name.
    EXPECT_EQ(tTonesNaming::GetRomanProgressionName(lChords, 4), "error");
}

TEST(PredefinedTones, AreWrittenOnWhiteKeysAndNamedApart)
{
    tPredefinedTones lTones;
    lTones.UpdateLanguageText();
    using tList = std::span<const tChordDefinitionStatic>;
    for (const tList lList : {tList(lTones.Intervals), tList(lTones.Chords), tList(lTones.Scales)}) {
        // The list starts with an empty text so that a definition without a name fails as a
        // duplicate.
        QStringList lNames{""};
        for (const tChordDefinitionStatic& lDefinition : lList) {
            EXPECT_FALSE(lNames.contains(lDefinition.Name)) << lDefinition.Name;
            lNames.append(lDefinition.Name);
            EXPECT_TRUE(std::ranges::is_sorted(lDefinition.UsedTones(), {}, &tBasicNote::Tone)) << lDefinition.Name;
            // The accidental leads from the sounding tone to its white key: Bbb is 69 + 2 = 71.
            for (const tBasicNote lNote : lDefinition.UsedTones())
                EXPECT_TRUE(tDiatonic::IsDiatonicMidiTone(lNote.Tone + lNote.Accidental)) << lDefinition.Name;
        }
    }
    EXPECT_EQ(lTones.Chords[ChordQualityToChordID(cqDim7)].Tones[3], (tBasicNote{69, cDoubleFlat}));

    test::ExpectReport("Unsupported value of ChordID:28");
    EXPECT_EQ(tPredefinedTones::ChordIDtoStrID(28), -1);
}

TEST(PredefinedTones, InversionsRotateTheirBaseChord)
{
    for (const tChordDefinitionStatic& lInversion : PredefinedTones().ChordInversions) {
        const tChordDefinitionStatic& lBase = PredefinedTones().Chords.at(lInversion.GetInversionBaseChordID());
        ASSERT_EQ(lInversion.TonesCount, lBase.TonesCount);
        for (int lIndex = 0; lIndex < lBase.TonesCount; ++lIndex)
            EXPECT_EQ(PitchClass(lInversion.Tones[lIndex].Tone),
                      PitchClass(lBase.Tones[(lIndex + lInversion.GetInversionIndex()) % lBase.TonesCount].Tone));
    }
}

} // namespace
} // namespace velkora
