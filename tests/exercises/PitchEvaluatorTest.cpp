/*
 * Tests how a recorded answer is compared with a question voice and turned into a score, a mark
 * and a relation for each note. The fixture keeps one score with a question voice and the pitch
 * list tied to it. Evaluate fills both from short texts and time spans, runs the evaluator and
 * returns the score; the marks are then read from the question's own notes, so they always belong
 * to the latest call.
 */
#include "exercises/evaluators/PitchEvaluator.h"
#include "foundation/types/PitchData.h"
#include "score/lists/VoiceListRealTime.h"
#include "support/Reports.h"
#include "support/score/VoiceText.h"

#include <gmock/gmock.h>

#include <cmath>

namespace velkora {
namespace {

using enum tNoteEvaluation;

/// A quarter note lasts a second at 60 beats per minute.
constexpr int cTempo = 60;
// Well away from zero, so mixing up absolute times and times within the answer would show in the
// results.
constexpr int cReference = 50'000;

/// One sung or played stretch of an answer, in milliseconds from the answer's first beat.
struct tSung {
    int From;
    int To;
    int Tone;         ///< Below 1 for silence.
    double Cents = 0; ///< Off the tone, for a sung item.
    bool Played = false;
};

class PitchEvaluator : public testing::Test {
protected:
    // The pitch list is tied to the question voice, so the voice has to be added first. fPitches
    // only points at the list the score handed out.
    PitchEvaluator()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        fScore.SheetParams().Staves().AddStave(tClefType::ctG);
        fQuestion = fScore.AddNew<tVoiceStaff>(tVoiceRole::vrQuestion);
        fPitches = &fScore.AddRelatedPitchList(*fQuestion);
    }

    // Rewrites the question and empties the pitch list on each call, so a test may call it several
    // times without one answer leaking into the next.
    int Evaluate(const QString& aQuestion, std::initializer_list<tSung> aAnswer, bool aAnyOctave = false)
    {
        test::WriteVoice(*fQuestion, aQuestion);
        fScore.SetRecordedTempo(cTempo);
        fScore.SetWaitingForAnswer(false);
        fPitches->ListOfPitch().Clear();
        fPitches->SetOctaveIndependent(aAnyOctave);
        // The score moves the reference on by the delay of sung input.
        fScore.SetReferenceTimeStamp(cReference, cTempo);
        // Read back rather than taken from cReference, because the spans must start where the
        // score now places the first beat.
        const int lReference = fScore.ReferenceTimeStamp();
        for (const tSung& lSung : aAnswer) {
            tPitchItem lItem(lSung.Tone, 0, lReference + lSung.From, lSung.To - lSung.From);
            // Only a sung tone gets a frequency; silence and played keys go by the tone number
            // alone. Twenty cents above tone 60 is about 261.6 Hz times 2 to the power of 20/1200,
            // or 264.7 Hz.
            if (lSung.Tone >= 1 && !lSung.Played)
                lItem.Frequency =
                    static_cast<float>(tPitchData::MidiToFreq(lSung.Tone, 440) * std::exp2(lSung.Cents / 1200));
            fPitches->ListOfPitch().Add(lItem);
        }
        return fEvaluator.EvaluateVoice(*fQuestion, fScore);
    }

    tNoteEvaluation Mark(int aIndex) const { return (*fQuestion)[aIndex].Evaluation(); }
    tQuestionRelation Relation(int aIndex) const { return (*fQuestion)[aIndex].QuestionRelation(); }

    tVoiceListPitch fScore;
    std::shared_ptr<tVoiceStaff> fQuestion;
    tVoiceItemPitchList* fPitches = nullptr;
    tAEPitch fEvaluator;
};

TEST_F(PitchEvaluator, MarksAndScoresANoteByHowMuchOfItWasSungInTune)
{
    // The question is one quarter note of 1000 ms, so 600 ms is 60 % of it. Mark and relation are
    // separate: the fifth case is marked high and loses points, yet still counts as correct.
    const struct {
        const char* Case;
        std::initializer_list<tSung> Answer;
        int Score;
        tNoteEvaluation Mark;
        tQuestionRelation Relation;
    } cCases[] = {
        {"60 % slightly sharp, then silence",
         {{0, 600, 60, 20}, {600, 1000, -1}},
         100,
         neCorrect,
         tQuestionRelation::qrCorrect},
        {"all of it 60 cents flat", {{0, 1000, 60, -60}}, 100, neCorrect, tQuestionRelation::qrCorrect},
        {"all of it 120 cents sharp", {{0, 1000, 60, 120}}, 0, neTooHigh, tQuestionRelation::qrWrong},
        {"30 % exact, 70 % 50 cents sharp",
         {{0, 300, 60}, {300, 1000, 60, 50}},
         100,
         neCorrect,
         tQuestionRelation::qrCorrect},
        {"20 % exact, 40 % 50 cents sharp",
         {{0, 200, 60}, {200, 600, 60, 50}, {600, 1000, -1}},
         88,
         neHigh,
         tQuestionRelation::qrCorrect},
        {"played a semitone low", {{0, 1000, 59, 0, true}}, 0, neTooLow, tQuestionRelation::qrWrong},
    };
    for (const auto& lCase : cCases) {
        EXPECT_EQ(Evaluate("C4/4", lCase.Answer), lCase.Score) << lCase.Case;
        EXPECT_EQ(Mark(0), lCase.Mark) << lCase.Case;
        EXPECT_EQ(Relation(0), lCase.Relation) << lCase.Case;
    }
}

TEST_F(PitchEvaluator, TakesAMelodySungOrPlayedAnOctaveOffAsRightWhenAnyOctaveWillDo)
{
    // The question's tones are 60, 64 and 67, and the answer lies twelve below each, slightly out
    // of tune in two places. The last call sings the same low octave with the option off and gets
    // nothing.
    EXPECT_EQ(Evaluate("C4/4 E4/4 G4/2", {{0, 1000, 48}, {1000, 2000, 52, 10}, {2000, 4000, 55, -15}}, true), 100);
    EXPECT_EQ(fEvaluator.CorrectNotes(), 3);

    EXPECT_EQ(Evaluate("C4/4 E4/4 G4/2", {{0, 1000, 72, 0, true}, {1000, 2000, 76, 0, true}, {2000, 4000, 79, 0, true}},
                       true),
              100);

    EXPECT_EQ(Evaluate("C4/4 E4/4 G4/2", {{0, 1000, 48}, {1000, 2000, 52}, {2000, 4000, 55}}, false), 0);
}

TEST_F(PitchEvaluator, FeedsBothNotesFromAToneThatCrossesTheirBoundary)
{
    // One long tone over two quarters: the first gets its second half, the second its first half.
    EXPECT_EQ(Evaluate("C4/4 C4/4 r/2", {{500, 1500, 60}}), 100);
    // The tone covers 500 to 1000 of the first note and 1000 to 1500 of the second, and half of a
    // note is enough for full marks here.
    EXPECT_EQ(Mark(0), neCorrect);
    EXPECT_EQ(Mark(1), neCorrect);
    // A rest during which nothing was sung is correct.
    EXPECT_EQ(Mark(2), neCorrect);
}

TEST_F(PitchEvaluator, FindsARestThatWasSungOverWrong)
{
    // The rest runs from 1000 to 2000 and tone 62 sounds for the first 600 ms of it. Both notes
    // are sung in full, so the points lost come from the rest.
    EXPECT_EQ(Evaluate("C4/4 r/4 C4/2", {{0, 1000, 60}, {1000, 1600, 62}, {2000, 4000, 60}}), 93);
    EXPECT_EQ(Mark(1), neWrong);
    EXPECT_EQ(Relation(1), tQuestionRelation::qrWrong);
}

TEST_F(PitchEvaluator, ScoresSilenceAndAnEmptyRecordingZero)
{
    // An empty list is a valid recording: it is scored as zero and the notes are marked wrong,
    // without an error.
    EXPECT_EQ(Evaluate("C4/4 D4/4", {}), 0);
    EXPECT_EQ(fEvaluator.CorrectNotes(), 0);
    EXPECT_EQ(Mark(0), neWrong);
}

TEST_F(PitchEvaluator, RefusesAScoreThatHoldsNoPitches)
{
    tVoiceListRhythm lClaps;
    test::WriteVoice(*fQuestion, "C4/4");
    // The report must be expected before the call, which both reports the wrong kind of score and
    // throws.
    test::ExpectReport("aVoicelist not tVoiceListPitch");
    EXPECT_ANY_THROW(fEvaluator.EvaluateVoice(*fQuestion, lClaps));
}

} // namespace
} // namespace velkora
