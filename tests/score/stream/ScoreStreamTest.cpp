/*
 * Checks how a score is written to bytes and read back in two stream versions. The fixture fills
 * fScore with a song, a piano part or an answered question; ScoreBytes writes it and tLoadedScore
 * reads the bytes into a new score, with IsRead and HasUnknownData telling how that went. Some
 * tests compare the copy with the source. Others feed handmade, cut or damaged bytes, or scores
 * that are too large to store, and check how reading or writing ends.
 */
#include "foundation/core/Exception.h"
#include "foundation/core/Random.h"
#include "music/labels/Label.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "score/stream/ProfileHook.h"
#include "support/score/ScoreTest.h"

#include <QScopeGuard>

namespace velkora::test {
namespace {

using enum tClefType;
using enum tNotationPlacement;
using enum tNoteEvaluation;
using enum tNoteLinkType;
using enum tNoteValue;
using enum tQuestionRelation;
using enum tScaleMode;
using enum tSheetParamsOption;
using enum tStaveVoiceType;
using enum tTimeSignatureIndex;
using enum tVoiceListVersion;
using enum tVoiceMidiProfile;
using enum tVoiceRole;

using testing::ElementsAre;

// These texts serve as input and as the expected output, so they must be spelled exactly as
// VoiceText spells them. Between them they cover a triplet, accidentals, rests, a chord over
// another bass and ties across a bar line, for a single tone and for a chord.
constexpr char cMelody[] = "Eb4/4 F4/8t G4/8t Ab4/8t Bb4/2~ | Bb4/4. r/8 B4/8 C5/8 r/4";
constexpr char cChords[] = "C4:m/2 Ab4:maj_C4/2 | G4:7/1";
constexpr char cPiano[] = "C3+G3/1~ | C3+G3/2 G2/2";

// The writers append to the same score, so the indices used in the tests follow from the order of
// the calls. WriteSong and then WritePiano give 0 melody, 1 chord symbols, 2 their harmony voice
// and 3 piano. WriteAttempt alone gives 0 question, 1 answer, 2 result chords and 3 their harmony
// voice.
class ScoreStream : public tScoreTest {
protected:
    void WriteSong()
    {
        fScore.Key().SetSignature(-3);
        fScore.Key().SetScale(scmMinor);
        tSheetParams& lSheet = fScore.SheetParams();
        lSheet.SetPageLabel("Étude");
        // This adds stave 1, which WritePiano relies on.
        lSheet.Staves().AddStave(ctF, tStaveGroupType::sgtBraceCurlyBegin);
        lSheet.SetStaveLabel(1, "Left hand", tLabelStyle::lsNone);
        lSheet.Staves()[0].SetMarkingType(svtChords, tStaveMarkingType::smtCorrect);
        lSheet.Staves()[0].SetIsMarkingDimmed(svtChords, true);

        tVoiceStaff& lMelody = fScore.Write(cMelody);
        lMelody.SetTitle("Flûte");
        lMelody.SetMidiProfile(vmpVoicesOwn);
        lMelody.SetMidiInstrument(73);
        lMelody[0].SetNoteLabel("do");
        // The slur runs from the first note to the last one of the triplet.
        tNoteLinkList::CreateNoteLinkPairs(lMelody.Item(0), lMelody.Item(3), nltSlur, npBelow);
        fScore.Write<tVoiceChordLeadSheet>(cChords);
    }

    // Call WriteSong first, since the part goes on the second stave.
    tVoiceStaff& WritePiano()
    {
        tVoiceStaff& lPiano = fScore.Write();
        lPiano.SetStaffDestStave(1);
        WriteVoice(lPiano, cPiano);
        return lPiano;
    }

    /// A question with all that a stored result can hold.
    void WriteAttempt()
    {
        tVoiceStaff& lQuestion = fScore.Write("C4/4 D4/4 E4/2", vrQuestion);
        lQuestion.SetVisible(false);
        // Claps and pitches are matched to notes by time, so the played positions have to be known
        // before any are added.
        lQuestion.UpdatedPlayedPosition(cDefaultRecordedTempo);
        tVoiceStaff& lAnswer = fScore.Write("C4/8 D4/8 E4/8 F4/8 G4/8 A4/8 B4/8 C5/8 | C5/1", vrAnswer);
        // The mark sits on the ninth note, beyond the reach of eight flags.
        lAnswer[8].SetMarked(true);
        lAnswer[0].SetEvaluation(neCorrect);
        lAnswer[1].SetEvaluation(neLate);
        fScore.Write<tVoiceChordProg>("C4:maj/1", vrResult);

        auto& lClaps = fScore.GenericItemList().Add<tVoiceItemClapList>(lQuestion);
        // The first two claps are only 30 ms apart, so the first has to be cut short.
        for (const int lTime : {0, 30, 660})
            lClaps.AddAndLinkClap(lTime, 0, tAnswerInputMethod::aipKeyboard).StartPointEvaluation = qrCorrect;
        auto& lPitches = fScore.GenericItemList().Add<tVoiceItemPitchList>(lQuestion);
        // The pitch begins at 6400 and is processed against a start of 5000, which makes its
        // relative time 1400. Its frequency is a little above the 440 Hz of tone 69, so that an
        // intonation has to come out as well.
        tPitchItem& lSung = lPitches.ListOfPitch().Add(tPitchItem(69, 0, 6400, 20));
        lSung.Frequency = 446;
        lSung.Audio = {0.5F};
        lPitches.ProcessNewPitches(5000);

        tVoiceDynamicsList& lDynamics = *fScore.GenericItemList().GetVoiceDynamicsList(&lAnswer, true);
        lDynamics.Add(std::make_unique<tVoiceDynamicsWedge>("crescendo", npBelow, 1)).UpdateStop(4, 0, 0, false);
    }
};

TEST_F(ScoreStream, Version8KeepsASongAndWritesItAgainInTheSameBytes)
{
    WriteSong();
    WritePiano();
    const QByteArray lBytes = ScoreBytes(fScore);
    tLoadedScore lCopy(lBytes);

    ASSERT_TRUE(lCopy.IsRead);
    EXPECT_FALSE(lCopy.HasUnknownData);
    ASSERT_EQ(lCopy.Count(), 4);
    EXPECT_EQ(VoiceText(lCopy.Voice(0)), cMelody);
    EXPECT_EQ(VoiceText(lCopy.Voice(1)), cChords);
    EXPECT_EQ(VoiceText(lCopy.Voice(2)), VoiceText(fScore.Voice(2)));
    EXPECT_EQ(VoiceText(lCopy.Voice(3)), cPiano);
    EXPECT_EQ(lCopy.LeadSheetVoice().get(), &lCopy.Voice(1));

    const tVoiceStaff& lMelody = lCopy.Voice(0);
    EXPECT_EQ(lMelody.Title(), "Flûte");
    EXPECT_EQ(lMelody.MidiInstrument(), 73);
    EXPECT_EQ(lMelody[0].NoteLabel()->Caption(), "do");
    EXPECT_EQ(lMelody[0].NoteLinks().GetLastNoteInSeries(nltSlur).Note, lMelody.Item(3));
    // Degrees count from 0: in C minor, Eb is 2. The place in a tuplet counts from 1, so the third
    // triplet note gives 3.
    EXPECT_EQ(lMelody[0].ScaleDegree(), 2);
    EXPECT_EQ(lMelody[3].PosInTuplet(), 3);

    const tSheetParams& lSheet = lCopy.SheetParams();
    EXPECT_EQ(lSheet.PageLabel()->Caption(), "Étude");
    EXPECT_EQ(lSheet.Staves()[1].StaveLabel()->Caption(), "Left hand");
    EXPECT_TRUE(lSheet.Staves()[0].GetIsMarkingDimmed(svtChords));
    EXPECT_TRUE(lSheet.GetOption(soShowStaveMarkings));
    EXPECT_EQ(lSheet.ShortestNoteValue(), nvEighth);
    // Writing the copy again also covers what the checks above do not name: a value lost or
    // changed in reading would alter the bytes.
    EXPECT_EQ(ScoreBytes(lCopy), lBytes);
}

TEST_F(ScoreStream, BothVersionsKeepSwing)
{
    fScore.Write("C4/8 D4/8 r/4 r/2");
    fScore.SetSwingOptions(true, false);
    for (const tVoiceListVersion lVersion : {vlv60, vlv80}) {
        const tLoadedScore lCopy(ScoreBytes(fScore, lVersion));
        EXPECT_TRUE(lCopy.Swing8th() && !lCopy.Swing16th());
        // The swung eighth takes two thirds of 1680 ticks, so reading must bring the notes in line
        // with the flag and not just restore it.
        EXPECT_EQ(lCopy.Voice(0)[0].PlayedLength(), 1120);
    }
}

TEST_F(ScoreStream, HasTheByteLayoutThatStoredScoresRelyOn)
{
    fScore.TimeSignature().SetTimeSignatureIndex(ts3_4);
    fScore.Write("C4/2.");
    // A round trip would not notice a change made alike in writer and reader; fixed bytes do. If
    // this fails, scores stored earlier may no longer be readable. Blanks in the hex text are
    // ignored, so the grouping is free.
    EXPECT_EQ(ScoreBytes(fScore), QByteArray::fromHex("03 0000 01 01 13 10"
                                                      "05"
                                                      "00 1d000e 01"
                                                      "0801 3c00 17"));
    // For version 6 the comparison covers the first 27 bytes, not the whole stream.
    EXPECT_EQ(ScoreBytes(fScore, vlv60).left(27), QByteArray::fromHex("3c 01 01 03 00000000 00 00 0000"
                                                                      "0000"
                                                                      "00 01000000 00 ff 00 02 ff 00 0000"));
    // An unsupported version leaves no bytes at all.
    EXPECT_EQ(ScoreBytes(fScore, vlvFuture), QByteArray());
}

TEST_F(ScoreStream, Version6KeepsWhatItCanHold)
{
    WriteSong();
    WritePiano();
    const tLoadedScore lCopy(ScoreBytes(fScore, vlv60));

    ASSERT_TRUE(lCopy.IsRead);
    EXPECT_EQ(lCopy.Key().Signature(), -3);
    EXPECT_EQ(lCopy.Key().Scale(), scmMinor);
    EXPECT_EQ(lCopy.SheetParams().Staves()[1].StaveLabel()->Caption(), "Left hand");
    EXPECT_EQ(VoiceText(lCopy.Voice(0)), cMelody);
    EXPECT_EQ(lCopy.Voice(0).Title(), "Flûte");
    EXPECT_EQ(VoiceText(lCopy.Voice(1)), cChords);
    // Version 6 keeps one tone per chord, the top one: C3+G3 comes back as G3, with its tie. Chord
    // symbols come through whole.
    EXPECT_EQ(VoiceText(lCopy.Voice(3)), "G3/1~ | G3/2 G2/2");
    EXPECT_EQ(lCopy.Voice(3).StaffDestStave(), 1);
}

TEST_F(ScoreStream, SelfContainedFormKeepsAnAttempt)
{
    WriteAttempt();
    // The hook is global. The guard resets it on any way out, including the early return of a
    // failed ASSERT, so that later tests do not see it.
    gOnResolveProfileToInstrument = [](tVoiceMidiProfile) { return tProfileInstrument{.Instrument = 24}; };
    const auto lUnhook = qScopeGuard([] { gOnResolveProfileToInstrument = nullptr; });
    const tLoadedScore lCopy(ScoreBytes(fScore, vlv80, {tVoiceListStreamingOption::vlsIsSelfContained}));

    ASSERT_TRUE(lCopy.IsRead);
    EXPECT_FALSE(lCopy.HasUnknownData);
    // The source has four voices. The result comes back as a single voice that holds the sounding
    // tones in place of the chord symbol.
    ASSERT_EQ(lCopy.Count(), 3);
    const tVoiceStaffPtr lQuestion = lCopy.QuestionVoiceFirst();
    EXPECT_FALSE(lQuestion->Visible());
    EXPECT_EQ(lQuestion->MidiInstrument(), 24);

    const tVoiceStaff& lAnswer = *lCopy.EvaluatedVoiceFirst();
    EXPECT_EQ(EachNote(lAnswer, &tNote::Marked), EachNote(fScore.Voice(1), &tNote::Marked));
    EXPECT_EQ(EachNote(lAnswer, &tNote::Evaluation), EachNote(fScore.Voice(1), &tNote::Evaluation));
    EXPECT_EQ(VoiceText(*lCopy.ResultVoices().First()), "C3+C4+E4+G4/1");
    // Writing this form must not alter the source: its harmony voice still has its role.
    EXPECT_EQ(fScore.Voice(3).VoiceRole(), vrHarmony);

    const tListOfClaps& lClaps = lCopy.GenericItemList().GetRelatedClapList(lQuestion.get())->ListOfClaps();
    ASSERT_EQ(lClaps.Count(), 3);
    // A clap ends 50 ms after it starts, or 1 ms before the next one if that comes sooner: 0 ends
    // at 29, 30 at 80 and 660 at 710.
    EXPECT_THAT((std::vector{lClaps[0].EndTimeOffset, lClaps[1].EndTimeOffset, lClaps[2].EndTimeOffset}),
                ElementsAre(29, 80, 710));
    EXPECT_EQ(lClaps[2].NotationNoteIndex, 1);
    EXPECT_EQ(lClaps[2].StartPointEvaluation, qrCorrect);
    EXPECT_TRUE(lCopy.SheetParams().GetOption(soShowClaps));

    const tPitchItem& lSung = lCopy.GenericItemList().GetRelatedPitchList(lQuestion.get())->ListOfPitch().First();
    EXPECT_EQ(lSung.MidiTone, 69);
    // 446 Hz against 440 Hz is 1200 * log2(446 / 440), about 23 cents.
    EXPECT_NEAR(lSung.Intonation, 23, 1);
    EXPECT_EQ(lSung.TimeBeginRelative, 1400);
    EXPECT_EQ(lSung.BeginNoteIndex, 2);
}

TEST_F(ScoreStream, ChordSymbolsOverAPercussionStaveKeepTheirRootsAndTheirSound)
{
    // Both percussion clefs turn the tones of the melody voice into "x". The chord voice shares
    // the stave, and its root must not be treated that way in either version.
    for (const tClefType lClef : {ctPercussionLine, ctPercussionStaff}) {
        tTestScore lScore(ts4_4, lClef);
        lScore.Write("x/2 x/2");
        lScore.Write<tVoiceChordLeadSheet>("G4:7/1");
        for (const tVoiceListVersion lVersion : {vlv60, vlv80}) {
            const tLoadedScore lCopy(ScoreBytes(lScore, lVersion));
            EXPECT_EQ(VoiceText(lCopy.Voice(0)), "x/2 x/2");
            EXPECT_EQ(VoiceText(lCopy.Voice(1)), "G4:7/1");
            EXPECT_EQ(lCopy.Voice(1).MidiProfile(), vmpChords);
        }
        const tLoadedScore lCopy(ScoreBytes(lScore));
        // The two clefs differ in sound: the single line claps, while the full staff keeps a
        // voice's own instrument.
        EXPECT_EQ(lCopy.Voice(0).MidiProfile(), lClef == ctPercussionLine ? vmpClap : vmpVoicesOwn);
        EXPECT_EQ(lCopy.Voice(0).MidiInstrument(), lClef == ctPercussionLine ? 0 : -2);
    }
}

TEST_F(ScoreStream, FreeTimeIsSpacedForChordsOrForSingleTones)
{
    tTestScore lScore(tsNoTime);
    tVoiceStaff& lVoice = lScore.Write("C4 E4");
    EXPECT_EQ(tLoadedScore(ScoreBytes(lScore)).SheetParams().BarMarginLeftScaled(), 150);
    // The flag must be set before the chords are written. WriteVoice replaces the old notes, so
    // the single tones are gone, and the wider margin of 600 instead of 150 comes from the chords.
    lVoice.SetStaffBlockChords(true);
    WriteVoice(lVoice, "C4+E4 D4+F4");
    const tLoadedScore lCopy(ScoreBytes(lScore));
    EXPECT_EQ(VoiceText(lCopy.Voice(0)), "C4+E4 D4+F4");
    EXPECT_EQ(lCopy.SheetParams().BarMarginLeftScaled(), 600);
    EXPECT_EQ(lCopy.SheetParams().ShortestNoteValue(), nvHalf);
}

TEST_F(ScoreStream, PassesOverWhatItDoesNotKnowAndFailsOnWhatItCannotPlace)
{
    // Flagged means that the score was read but something in the bytes was passed over; Failed
    // means that no score came of it.
    enum class tOutcome { Read, Flagged, Failed };
    using enum tOutcome;
    // One voice with id 1 and one note.
    const QByteArray cWithSections = "03 0204 01 01 1b 10"
                                     "05"
                                     "00 1d000e 01 01"
                                     "0000 3c00 08";
    // The rows draw the line between the two: an unknown section, clef or reserved field is passed
    // over, while a version, metre or tempo that cannot be used makes reading fail. A count far
    // beyond what the bytes can hold must fail too.
    const struct {
        const char* What;
        QByteArray Hex;
        tOutcome Outcome;
    } cCases[] = {
        {"no sections", cWithSections + "0000", Read},
        {"a newer version", "04", Failed},
        {"no version", "02", Failed},
        {"header bit 15", "03 0080 00 00 1b 10", Flagged},
        {"reserved header fields",
         "03 3100 01 00 1b 10"
         "0000"
         "0100 78"
         "01020304"
         "00 0d000e 00",
         Flagged},
        {"2/16, which is like no known metre", "03 0000 00 00 0d 10", Failed},
        {"8/8, taken as 4/4", "03 0000 00 00 3c 10", Flagged},
        {"an unknown metre in version 6", "3c 00 00 63 00000000 00 00 0000", Failed},
        {"an unknown clef and reserved stave fields",
         "03 4000 01 01 1b 10"
         "0c e0 01 01020304 0000"
         "00 0d000e 00",
         Flagged},
        {"a stem code and a reserved voice byte",
         "03 0000 01 01 1b 10"
         "05"
         "00 1d210e 01 07 55"
         "0000 3c00 08",
         Flagged},
        {"an instrument on a missing stave",
         "03 0000 01 00 1b 10"
         "00 0f040e 01 09 18"
         "0000 3c00 08",
         Read},
        {"an unknown section, then marks",
         cWithSections
             + "0200"
               "0200c012 ffff"
               "04005010 01 0100 01",
         Flagged},
        {"lyrics, then marks",
         cWithSections
             + "0200"
               "03004010 01 ffff"
               "04005010 01 0100 01",
         Flagged},
        {"claps of an unknown voice",
         cWithSections
             + "0100"
               "06001010 09 01 5a00 0000",
         Flagged},
        {"marks of the wrong length",
         cWithSections
             + "0100"
               "05005010 01 0200 0101",
         Flagged},
        {"an unknown evaluation",
         cWithSections
             + "0100"
               "04006010 01 0100 09",
         Flagged},
        {"claps at tempo 0",
         cWithSections
             + "0100"
               "06001010 01 01 0000 0000",
         Failed},
        {"four billion pitches",
         cWithSections
             + "0100"
               "0c002010 01 06 5a00 0000dc43 ffffffff",
         Failed},
    };
    // Some metres cause a report on the way, which is not what this test is about.
    AllowReports("TimeSignatureFromV6");
    for (const auto& lCase : cCases) {
        const tLoadedScore lScore(QByteArray::fromHex(lCase.Hex));
        // IsRead is asked first, because the flag for unknown data says nothing useful about a
        // score that failed.
        EXPECT_EQ(!lScore.IsRead ? Failed : lScore.HasUnknownData ? Flagged : Read, lCase.Outcome) << lCase.What;
        // The ending of the name is a switch: in these rows the marks after the skipped section
        // must still arrive, so the reader has to resume at the right byte. Keep the wording when
        // adding such a row.
        if (QByteArray(lCase.What).endsWith("then marks")) {
            EXPECT_TRUE(lScore.Voice(0)[0].Marked()) << lCase.What;
        }
    }
    // Bad input can also end in an exception instead of a false IsRead, so callers have to expect
    // both.
    EXPECT_THROW(tLoadedScore(QByteArray::fromHex("03 0000 01 00 1b 10 02")), tException);
}

TEST_F(ScoreStream, DropsATieToNowhere)
{
    // The tie starts on the last note, so there is nothing to link it to. It is reported and
    // dropped, and the note stays.
    ExpectReport("note:0 cannot be tied");
    const tLoadedScore lScore(QByteArray::fromHex("03 0000 01 01 1b 10"
                                                  "05"
                                                  "00 1d000e 01"
                                                  "4000 3c00 08"));
    EXPECT_EQ(lScore.Voice(0)[0].NoteLinks().Count(), 0);
}

TEST_F(ScoreStream, ACutStreamFailsAndADamagedOneNeverCrashes)
{
    WriteSong();
    WritePiano();
    WriteAttempt();
    AllowReports();
    for (const QByteArray& lBytes : {ScoreBytes(fScore), ScoreBytes(fScore, vlv60)}) {
        // Each shorter length must give a plain false. There is no try block here, so an exception
        // would fail the test.
        for (int lSize = 0; lSize < lBytes.size(); ++lSize)
            EXPECT_FALSE(tLoadedScore(lBytes.left(lSize)).IsRead) << lSize << " bytes";
        // One byte at a time is replaced in a fresh copy. The outcome is left open, since a
        // changed byte may still give a readable score; a tException is accepted, and anything
        // worse ends the test.
        for (int lPlace = 0; lPlace < lBytes.size(); ++lPlace) {
            QByteArray lDamaged = lBytes;
            lDamaged[lPlace] = static_cast<char>(Random(UINT8_MAX + 1));
            try {
                const tLoadedScore lScore(lDamaged);
            } catch (const tException&) {
                // As good as false.
            }
        }
    }
}

TEST_F(ScoreStream, CountsALongVoiceInTwoBytes)
{
    // 256 is the first count that does not fit in one byte.
    fScore.Write(QString("C4/4 ").repeated(256));
    EXPECT_EQ(tLoadedScore(ScoreBytes(fScore)).Voice(0).Count(), 256);
}

TEST_F(ScoreStream, RefusesAScoreThatIsTooLargeAndWritesNothing)
{
    // Each entry pairs the expected report with a function that takes an empty score just past one
    // limit. The lambdas capture nothing, which lets them convert to function pointers.
    const std::pair<const char*, void (*)(tTestScore&)> cCases[] = {
        {"Voices.Count",
         [](tTestScore& aScore) {
             // Stops at 256 voices, one more than a byte can count.
             while (aScore.Count() <= UINT8_MAX)
                 aScore.Write();
         }},
        {"Staves.Count",
         [](tTestScore& aScore) {
             // AddStave returns the index of the new stave, so the loop ends with index 255, the
             // 256th stave.
             while (aScore.SheetParams().Staves().AddStave(ctG) < UINT8_MAX) {
             }
         }},
        {"too many notes",
         [](tTestScore& aScore) {
             tVoiceStaff& lVoice = aScore.Write();
             // With calculation on, the layout could be worked out again for each of the 65,536
             // notes.
             lVoice.SetAutoCalculateEnabled(false);
             while (lVoice.Count() <= UINT16_MAX)
                 lVoice.AddNote(tNote::Create());
         }},
        {"section too large",
         [](tTestScore& aScore) {
             tVoiceDynamicsList& lDynamics =
                 *aScore.GenericItemList().GetVoiceDynamicsList(&aScore.Write("C4/1"), true);
             // Twenty texts of 60,000 characters put 1,200,000 into a single section.
             while (lDynamics.Count() < 20)
                 lDynamics.Add(std::make_unique<tVoiceDynamicsWords>(QString(60'000, 'a'), npBelow, 0));
         }},
    };
    for (const auto& [lReport, lFill] : cCases) {
        tTestScore lScore;
        lFill(lScore);
        ExpectReport(lReport);
        tMemoryStream lStream;
        EXPECT_THROW(lScore.WriteStream(lStream, vlv80), tException) << lReport;
        // An empty stream shows that a refused score leaves no half-written data behind.
        EXPECT_EQ(lStream.size(), 0) << lReport;
    }
}

} // namespace
} // namespace velkora::test
