/*
 * Lays the recorded pitch items over the time spans of the question's notes and turns the overlaps
 * into a mark for the notes and a score from 0 to 100. EvaluateVoice keeps one tPitchStats per
 * voice index. CalculateScoresAndStats walks segments and items side by side, while
 * AddContribution sorts the overlaps into classes. CalculateScore must come last, because its
 * thresholds are percentages and the stats hold milliseconds until they are normalized.
 */
#include "exercises/evaluators/PitchEvaluator.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/types/PitchData.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/input/AudioInput.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// Less than 35 cents off is exact, from 35 up to and including 90 slightly off, and beyond that
// clearly off.
constexpr double cExactCents = 35;
constexpr double cSlightlyOffCents = 90;
constexpr double cCentsPerOctave = 1200;
/// Percentages of a note's length.
constexpr int cWellSungShare = 50;
constexpr int cLeastShareForDirection = 11;
constexpr int cLargestOppositeShare = 24;
// A pitch note sung well for 20 to 49 percent of its length is marked with a direction or as
// wrong, yet still counts among the correct notes.
constexpr int cLeastShareStillCorrect = 20;
constexpr float cDefaultConcertPitch = 440;
/// Keeps the semitone difference positive for `%` before it is folded into -6..5.
constexpr int cFoldOffset = 126;

/// The slightly-off time counts 0.6; 3n ÷ 5 is that, rounded down, without a float.
int WellSungShare(const tPitchStats& aStats)
{
    // Exact 30, High 20 and Low 15 give 30 + 105 / 5 = 51, just enough for a correct note.
    return aStats.Exact + 3 * (aStats.High + aStats.Low) / 5;
}

// Expects a share below cWellSungShare. The upper side is tested first and wins when both reach
// half the note. TooHigh 60 with TooLow 20 gives neTooHigh, but with TooLow 30 the singer strayed
// both ways and the result is neWrong.
tNoteEvaluation WrongNoteDirection(const tPitchStats& aStats, int aShare)
{
    using enum tNoteEvaluation;
    if (aStats.Exact + aStats.High + aStats.TooHigh >= cWellSungShare) {
        if (aShare >= cLeastShareForDirection)
            return neHigh;
        return aStats.TooLow > cLargestOppositeShare ? neWrong : neTooHigh;
    }
    if (aStats.Exact + aStats.Low + aStats.TooLow >= cWellSungShare) {
        if (aShare >= cLeastShareForDirection)
            return neLow;
        return aStats.TooHigh > cLargestOppositeShare ? neWrong : neTooLow;
    }
    return neWrong;
}

} // namespace

// Turns milliseconds into percentages and replaces the measured silence by the remainder, so time
// that no pitch item covered counts as silence too. In a note of 300 ms, 200 exact and 50 too high
// become 67 and 16, which leaves 17 for NoAnswer. Rounding can push the sum past 100, hence the
// lower limit of 0.
void tPitchStats::Normalize()
{
    // The length is 0 for rests absorbed by a run, and for notes that the walk did not reach
    // because the recording ended first.
    if (NoteLengthMS <= 0) {
        NoAnswer = 100;
        return;
    }
    const float lFactor = 100.0F / static_cast<float>(NoteLengthMS);
    Exact = Round(lFactor * static_cast<float>(Exact));
    High = Round(lFactor * static_cast<float>(High));
    Low = Round(lFactor * static_cast<float>(Low));
    TooHigh = static_cast<int>(std::floor(lFactor * static_cast<float>(TooHigh)));
    TooLow = static_cast<int>(std::floor(lFactor * static_cast<float>(TooLow)));
    NoAnswer = std::max(0, 100 - Exact - High - Low - TooHigh - TooLow);
}

int tAEPitch::EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    auto* lVoiceList = dynamic_cast<tVoiceListPitch*>(&aVoiceList);
    Check(lVoiceList, "tAEPitch.Evaluate: aVoicelist not tVoiceListPitch");
    Check(!aVoice.IsEmpty(), "tAEPitch.Evaluate: QuestionVoice (aVoice) is empty");
    const tVoiceItemPitchList* lPitchList = lVoiceList->GetRelatedPitchList(&aVoice);
    if (!lPitchList)
        return 0;
    int lScore = 0;
    // The score stays 0 if the work inside is broken off.
    Guarded(omtExceptionInternal, "tAEPitch.Evaluate", [&] {
        std::vector<tPitchStats> lStats(static_cast<std::size_t>(aVoice.Count()));
        CalculateScoresAndStats(aVoice, *lVoiceList, *lPitchList, lStats);
        lScore = CalculateScore(aVoice, lStats);
    });
    return lScore;
}

// Finds where the next segment starts: a note takes the notes tied to it along, a rest the rests
// after it. For note, tied note, rest, rest, note, starting from -1, the results are 0, 2, 4 and
// 5, the last being the end.
int tAEPitch::SeekNextNote(const tVoiceStaff& aVoice, int aNoteIndex)
{
    Check(aNoteIndex < aVoice.Count(), "_ERR_tAEPitch.SeekNextNote: aNoteIndex>=aVoice.Count");
    int lNext = aNoteIndex + 1;
    if (aNoteIndex < 0)
        return lNext;
    if (aVoice[aNoteIndex].IsARest()) {
        while (lNext < aVoice.Count() && aVoice[lNext].IsARest())
            ++lNext;
    } else {
        while (lNext < aVoice.Count() && aVoice[lNext].IsTiedBackward())
            ++lNext;
    }
    return lNext;
}

bool tAEPitch::NextSegment(const tVoiceStaff& aVoice, int aTempo, tSegment& aSegment, std::vector<tPitchStats>& aStats)
{
    const int lFirst = SeekNextNote(aVoice, aSegment.NoteIndex);
    if (lFirst >= aVoice.Count())
        return false;
    const int lEnd = SeekNextNote(aVoice, lFirst);
    double lLength = 0;
    for (int lIndex = lFirst; lIndex < lEnd; ++lIndex)
        lLength += aVoice[lIndex].GetDurationAtTempo(aTempo);
    aSegment.NoteIndex = lFirst;
    // Starting at the previous end leaves no gap or overlap between segments, whatever the
    // rounding did.
    aSegment.Start = aSegment.End;
    aSegment.End = aSegment.Start + Round(lLength);
    aStats[static_cast<std::size_t>(lFirst)].NoteLengthMS = aSegment.End - aSegment.Start;
    return true;
}

// Both sequences must be in time order. Each pass of the loop moves on the segment, the item or
// both, which is what ends it.
void tAEPitch::CalculateScoresAndStats(const tVoiceStaff& aVoice, const tVoiceListPitch& aVoiceList,
                                       const tVoiceItemPitchList& aPitchList, std::vector<tPitchStats>& aStats) const
{
    const int lTempo = aVoiceList.RecordedTempo();
    const int lReference = aVoiceList.ReferenceTimeStamp();
    const tListOfPitch& lItems = aPitchList.ListOfPitch();
    tSegment lSegment;
    bool lHasSegment = NextSegment(aVoice, lTempo, lSegment, aStats);
    int lItemIndex = 0;
    while (lHasSegment && lItemIndex < lItems.Count()) {
        const tPitchItem& lItem = lItems[lItemIndex];
        // Time stamps are compared by their difference, so that a wrap of the clock does no harm.
        const int lBegin = lItem.TimeBegin - lReference;
        const int lEnd = lItem.TimeEnd - lReference;
        // The item belongs to a later note, so the segment moves on and the item is tried again.
        if (lBegin >= lSegment.End) {
            lHasSegment = NextSegment(aVoice, lTempo, lSegment, aStats);
            continue;
        }
        if (lEnd <= lSegment.Start) {
            ++lItemIndex;
            continue;
        }
        // The overlap of the two spans: a segment from 500 to 1000 and an item from 900 to 1200
        // give 100 ms, and the same item is then tried on the next segment.
        const int lContribution = std::min(lEnd, lSegment.End) - std::max(lBegin, lSegment.Start);
        Check(lContribution >= 0, "_ERR_tAEPitch.CalculateScoresAndStats: lPitchSegmentContribution<0");
        Check(lContribution <= lSegment.End - lSegment.Start,
              "_ERR_tAEPitch.CalculateScoresAndStats: lPitchSegmentContribution OOF");
        const auto lNoteIndex = static_cast<std::size_t>(lSegment.NoteIndex);
        if (!AddContribution(lItem, aVoice[lSegment.NoteIndex], aPitchList.OctaveIndependent(), lContribution,
                             aStats[lNoteIndex])) {
            ++lItemIndex;
            continue;
        }
        if (lEnd >= lSegment.End) {
            // A tone that goes on sounding also feeds the next note.
            if (lEnd == lSegment.End)
                ++lItemIndex;
            lHasSegment = NextSegment(aVoice, lTempo, lSegment, aStats);
        } else {
            ++lItemIndex;
        }
    }
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tPitchStats& lStats = aStats[static_cast<std::size_t>(lIndex)];
        if (aVoice[lIndex].IsTiedBackward()) {
            Check(lStats.NoteLengthMS == 0,
                  "_WARNINTERNAL_tAEPitch.CalculateScoresAndStats: Tied but NoteLengthMS <> 0");
            lStats.NoAnswer = 100;
        } else {
            lStats.Normalize();
        }
    }
}

bool tAEPitch::AddContribution(const tPitchItem& aItem, const tNote& aNote, bool aOctaveIndependent, int aMilliseconds,
                               tPitchStats& aStats) const
{
    // Tested first, so that silence needs no valid tone.
    if (!aItem.GetOption(tPitchItemOption::pioAudioTriggerOpen)) {
        aStats.NoAnswer += aMilliseconds;
        return true;
    }
    if (!Check(aItem.MidiTone >= 1, "_WARNINTERNAL_tAEPitch.CalculateScoresAndStats: MidiTone=0"))
        return false;
    if (aNote.IsARest()) {
        // Sound where silence was asked.
        aStats.TooHigh += aMilliseconds;
        return true;
    }
    if (aItem.Frequency > 0) {
        const float lExpected = ExpectedFrequency(aNote.Tone());
        Check(lExpected != 0, "_ERR_tAEPitch.CalculateScoresAndStats: Frequency=0!!!, Tone=%d", aNote.Tone());
        double lOctaves = std::log2(static_cast<double>(aItem.Frequency) / lExpected);
        // Taking off the nearest whole octave leaves at most half an octave either way.
        if (aOctaveIndependent)
            lOctaves -= std::nearbyint(lOctaves);
        // Against 440 Hz, a tone of 446 Hz is about 23 cents high and exact, while 450 Hz is about
        // 39 cents high and only slightly off.
        const double lCents = std::fabs(cCentsPerOctave * lOctaves);
        if (lCents < cExactCents)
            aStats.Exact += aMilliseconds;
        else if (lOctaves > 0)
            (lCents > cSlightlyOffCents ? aStats.TooHigh : aStats.High) += aMilliseconds;
        else
            (lCents > cSlightlyOffCents ? aStats.TooLow : aStats.Low) += aMilliseconds;
        return true;
    }
    // An item without a frequency is judged by its tone alone. The slightly-off classes are not
    // used here, as one semitone is already 100 cents.
    int lSemitones = aItem.MidiTone - aNote.Tone();
    if (aOctaveIndependent)
        lSemitones = (lSemitones + cFoldOffset) % 12 - 6;
    if (lSemitones == 0)
        aStats.Exact += aMilliseconds;
    else if (lSemitones > 0)
        aStats.TooHigh += aMilliseconds;
    else
        aStats.TooLow += aMilliseconds;
    return true;
}

int tAEPitch::CalculateScore(tVoiceStaff& aVoice, const std::vector<tPitchStats>& aStats)
{
    using enum tNoteEvaluation;
    fCorrectNotes = 0;
    fEvaluatedNotes = 0;
    int lSum = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = aVoice[lIndex];
        const tPitchStats& lStats = aStats[static_cast<std::size_t>(lIndex)];
        // Tied notes are judged with the note they continue, and a pickup rest asks nothing of the
        // singer.
        if (lNote.IsTiedBackward() || lNote.GetOption(tNoteOption::opPickupRest)) {
            lNote.SetQuestionRelation(tQuestionRelation::qrNotSelected);
            lNote.SetEvaluation(neNotEvaluated);
            continue;
        }
        lNote.SetQuestionRelation(tQuestionRelation::qrCorrect);
        int lShare = 0;
        if (lNote.IsARest()) {
            // For a rest, silence is the right answer.
            lShare = lStats.NoAnswer;
            const bool lSilent = lShare >= cWellSungShare;
            lNote.SetEvaluation(lSilent ? neCorrect : neWrong);
            if (!lSilent)
                lNote.SetQuestionRelation(tQuestionRelation::qrWrong);
        } else {
            lShare = WellSungShare(lStats);
            lNote.SetEvaluation(lShare >= cWellSungShare ? neCorrect : WrongNoteDirection(lStats, lShare));
            if (lShare < cLeastShareStillCorrect)
                lNote.SetQuestionRelation(tQuestionRelation::qrWrong);
        }
        if (lNote.QuestionRelation() == tQuestionRelation::qrCorrect)
            ++fCorrectNotes;
        ++fEvaluatedNotes;
        // Half a note sung well earns the full 100, and a share of 30 earns 60.
        lSum += std::min(100, lShare * 100 / cWellSungShare);
    }
    // Tested ahead of the division, as a voice of nothing but tied notes and pickup rests leaves
    // the divisor at 0.
    Check(fEvaluatedNotes > 0, "_ERR_tAEPitch.CalculateScore: no note to evaluate");
    return lSum / fEvaluatedNotes;
}

float tAEPitch::ExpectedFrequency(int aTone)
{
    // The detector is looked up now, as the audio input may have been made or tuned after the evaluator.
    if (gAudioInput)
        return gAudioInput->PitchDetect.MidiToFreq(aTone);
    return tPitchData::MidiToFreq(aTone, cDefaultConcertPitch);
}

} // namespace velkora
