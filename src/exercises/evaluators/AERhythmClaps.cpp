/*
 * Matches the recorded claps of an answer to the notes of the selected question voice and turns
 * their time differences into a score from 0 to 100 and a message. `EvaluateVoice` finds the voice
 * and its clap list, then takes one `tClapScoring` through `AssignClaps`, `ScoreOnsets` and, when
 * lengths count, `ScoreReleases`. That order is required: the onsets need the clap table, and the
 * releases need the marks that the onsets left on the notes. Inside, results are penalties with 0
 * as perfect; they are turned round into a score at the end.
 */
#include "exercises/evaluators/AERhythmClaps.h"

#include "exercises/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "score/items/ClapListItem.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListRealTime.h"
#include "score/voice/VoiceStaff.h"
#include "setup/model/RhythmExSetup.h"

#include <cstdlib>
#include <vector>

namespace velkora {
namespace {

using enum tNoteEvaluation;

// The evaluation works on a penalty scale from 0, perfect, to this.
constexpr int cFullPenalty = 10000;

bool IsOnset(tNoteEvaluation aEvaluation)
{
    return aEvaluation == neLate || aEvaluation == neEarly || aEvaluation == neCorrect;
}

bool IsSounding(const tNote& aNote, int aIndex)
{
    // A tie into the very first note has no earlier note to belong to, so that note is judged as
    // an onset of its own.
    return !aNote.IsARest() && !(aIndex > 0 && aNote.IsTiedBackward());
}

/// One evaluation of claps against the notes of a voice.
class tClapScoring {
public:
    // Both tables get one entry per note here, so the voice must keep its length while this object
    // is in use.
    tClapScoring(tVoiceStaff& aVoice, tListOfClaps& aClaps, int aRecordedTempo, tAERhythmClaps::tTolerances aTolerances)
        : fVoice(aVoice)
        , fClaps(aClaps)
        , fTempo(aRecordedTempo)
        , fLimits(aTolerances)
        , fClapOfNote(static_cast<std::size_t>(aVoice.Count()), -1)
        , fDeviation(static_cast<std::size_t>(aVoice.Count()), 0)
    {
    }

    void AssignClaps();
    void ScoreOnsets();
    void ScoreReleases();

    int Evaluated() const { return fEvaluated; }
    int Missed() const { return fMissed; }
    int Onset() const { return fOnset; }
    int Length() const { return fLength; }
    int WrongLengths() const { return fWrongLengths; }

private:
    int NoteTime(int aIndex) const { return fVoice[aIndex].PlayedPositionTime(); }
    int Distance(int aClap, int aNote) const { return std::abs(fClaps[aClap].TimeOffset - NoteTime(aNote)); }
    int DurationOf(int aIndex) const { return Round(fVoice[aIndex].GetDurationAtTempo(fTempo)); }

    tVoiceStaff& fVoice;
    tListOfClaps& fClaps;
    int fTempo;
    tAERhythmClaps::tTolerances fLimits;
    // The clap taken by each note, -1 for none; notes tied to a clapped note share its clap.
    std::vector<int> fClapOfNote;
    std::vector<int> fDeviation;
    int fExtraClaps = 0;
    int fEvaluated = 0;
    int fMissed = 0;
    // Both penalties start at the worst value, so a side that was not scored cannot pass as
    // perfect.
    int fOnset = cFullPenalty;
    int fLength = cFullPenalty;
    int fWrongLengths = 0;
};

void tClapScoring::AssignClaps()
{
    const int lCount = fVoice.Count();
    int lNote = 0;
    while (lNote < lCount && !IsSounding(fVoice[lNote], lNote))
        ++lNote;
    // A voice of rests falls back to its last note. An empty voice gives -1, and the range test
    // below then counts its claps as extra.
    if (lNote == lCount)
        lNote = lCount - 1;
    int lNext = tAERhythmClaps::GetNextNoteIndex(fVoice, lNote);

    for (int lClap = 0; lClap < fClaps.Count(); ++lClap) {
        // Moves on while the next note is strictly nearer, so a clap exactly midway stays with the
        // earlier note. Notes passed over keep -1 and count as missed. At the end `lNext` equals
        // the count, which stops the loop before a note time is read out of range.
        while (lNext < lCount && Distance(lClap, lNext) < Distance(lClap, lNote)) {
            lNote = lNext;
            lNext = tAERhythmClaps::GetNextNoteIndex(fVoice, lNext);
        }
        const bool lIsLast = lClap == fClaps.Count() - 1;
        // A note waits for the nearer of two successive claps. With a note at 1000 and claps at
        // 900 and 1050, the first is 100 away and the second 50, so the first becomes extra and
        // the second is taken. At equal distance the later clap wins.
        if (lNote >= 0 && lNote < lCount && (lIsLast || Distance(lClap, lNote) < Distance(lClap + 1, lNote))) {
            fDeviation[static_cast<std::size_t>(lNote)] = fClaps[lClap].TimeOffset - NoteTime(lNote);
            fClapOfNote[static_cast<std::size_t>(lNote)] = lClap;
            // `ScoreReleases` looks the clap up at the last note of a tied chain, so the whole
            // chain must carry it. The bound matters when no further note follows and `lNext`
            // equals the count.
            for (int lTied = lNote + 1; lTied <= std::min(lNext, lCount - 1); ++lTied)
                if (fVoice[lTied].IsTiedBackward())
                    fClapOfNote[static_cast<std::size_t>(lTied)] = lClap;
            lNote = lNext;
            lNext = tAERhythmClaps::GetNextNoteIndex(fVoice, lNext);
        } else {
            ++fExtraClaps;
        }
        // Each clap starts as wrong; `ScoreOnsets` lifts this for accepted claps, so extra and
        // far-off ones keep it.
        fClaps[lClap].SetEvaluation(-1, tQuestionRelation::qrWrong, tQuestionRelation::qrWrong);
    }
}

void tClapScoring::ScoreOnsets()
{
    int lSkipped = 0;
    int lSum = 0;
    for (int lIndex = 0; lIndex < fVoice.Count(); ++lIndex) {
        tNote& lNote = fVoice[lIndex];
        if (!IsSounding(lNote, lIndex)) {
            lNote.SetEvaluation(neNotEvaluated);
            lNote.SetTiming(tNote::cNoTiming);
            ++lSkipped;
            continue;
        }
        const int lClap = fClapOfNote[static_cast<std::size_t>(lIndex)];
        const int lDeviation = fDeviation[static_cast<std::size_t>(lIndex)];
        int lPenalty = fLimits.Window;
        tNoteEvaluation lEvaluation = neWrong;
        // At level 1 the window is 280 and the tolerance 46. A clap 45 off costs nothing; one 146
        // early costs 100 and is marked early; one 327 late would cost 281, which exceeds the
        // window, so it is capped and the note is wrong.
        if (lClap >= 0 && std::abs(lDeviation) < fLimits.Tolerance) {
            lPenalty = 0;
            lEvaluation = neCorrect;
        } else if (lClap >= 0) {
            lEvaluation = lDeviation <= 0 ? neEarly : neLate;
            lPenalty = std::abs(lDeviation) - fLimits.Tolerance;
            if (lPenalty > fLimits.Window) {
                lPenalty = fLimits.Window;
                lEvaluation = neWrong;
            }
        }
        lNote.SetEvaluation(lEvaluation);
        // A note that is wrong because its clap was too far off still shows the deviation; without
        // a clap there is no timing.
        lNote.SetTiming(lClap >= 0 ? lDeviation : tNote::cNoTiming);
        // Any mark other than wrong implies a clap, so the index in the else branch is not -1.
        if (lEvaluation == neWrong)
            ++fMissed;
        else
            fClaps[lClap].SetEvaluation(lIndex, tQuestionRelation::qrCorrect, tQuestionRelation::qrNotSelected);
        lSum += lPenalty * cFullPenalty / fLimits.Window;
    }
    fEvaluated = fVoice.Count() - lSkipped;
    // An extra clap adds 5000, half a missed note. Four exact notes with one extra clap give 5000
    // / 4 = 1250. Many extra claps can push this above the full penalty, so the caller caps the
    // total.
    fOnset = fEvaluated < 1 ? cFullPenalty : (fExtraClaps * cFullPenalty / 2 + lSum) / fEvaluated;
}

void tClapScoring::ScoreReleases()
{
    const int lCount = fVoice.Count();
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        const tNote& lFirst = fVoice[lIndex];
        // Tied continuations were left unevaluated by `ScoreOnsets`, so each chain is entered
        // once, at its first note.
        if (lFirst.IsARest() || !IsOnset(lFirst.Evaluation()))
            continue;
        int lLast = lIndex;
        int lEnd = NoteTime(lIndex) + DurationOf(lIndex);
        while (lLast + 1 < lCount && fVoice[lLast + 1].IsTiedBackward()) {
            ++lLast;
            lEnd += DurationOf(lLast);
        }
        const int lClapIndex = fClapOfNote[static_cast<std::size_t>(lLast)];
        if (lClapIndex < 0)
            continue;
        tClap& lClap = fClaps[lClapIndex];
        tNote& lJudged = fVoice[lLast];
        const int lRelease = lClap.EndTimeOffset - lEnd;
        // Letting go early is judged mildly, and more so for a long last note: at level 1, a last
        // note of 480 ms allows 100 + 138 + 60 = 298 ms.
        const int lEarlyLimit = -100 - 3 * fLimits.Tolerance - Round(fVoice[lLast].GetDurationAtTempo(fTempo) / 8);
        const bool lEndsPhrase = lLast == lCount - 1 || fVoice[lLast + 1].IsARest();
        // Holding on is stricter, since the next note must be struck: 66 ms at level 1, but 126 ms
        // before a rest or at the end of the voice.
        const int lLateLimit = fLimits.Tolerance + (lEndsPhrase ? 80 : 20);
        if (lRelease < lEarlyLimit) {
            lJudged.SetEvaluationOfLength(neEarly);
            ++fWrongLengths;
        } else if (lRelease > lLateLimit) {
            lJudged.SetEvaluationOfLength(neLate);
            ++fWrongLengths;
        } else {
            lJudged.SetEvaluationOfLength(neCorrect);
            lClap.EndPointEvaluation = tQuestionRelation::qrCorrect;
        }
    }
    // The divisor includes missed notes, whose lengths are not judged.
    fLength = fEvaluated < 1 ? cFullPenalty : fWrongLengths * cFullPenalty / fEvaluated;
}

} // namespace

tAERhythmClaps::tTolerances tAERhythmClaps::TolerancesOfLevel(int aEvaluationLevel)
{
    // The tolerance is a whole sixth of the window: 700 gives 116, 280 gives 46 and 120 gives 20.
    const int lWindow = aEvaluationLevel == 0 ? 700 : aEvaluationLevel == 2 ? 120 : 280;
    return {lWindow, lWindow / 6};
}

void tAERhythmClaps::Init(const tExSetupPtr& aExSetup)
{
    tBasicAnswerEvaluator::Init(aExSetup);
    Check(dynamic_cast<tRhythmExSetup*>(aExSetup.get()), "tAERhythmClaps.Init: aExSetup not tRhythmExSetup");
}

int tAERhythmClaps::GetNextNoteIndex(const tVoiceStaff& aVoice, int aIndex)
{
    for (int lIndex = aIndex + 1; lIndex < aVoice.Count(); ++lIndex)
        if (!aVoice[lIndex].IsARest() && !aVoice[lIndex].IsTiedBackward())
            return lIndex;
    return aVoice.Count();
}

int tAERhythmClaps::EvaluateVoice(tVoiceStaff& /*aVoice*/, tVoiceListStaff& aVoiceList)
{
    auto* lList = dynamic_cast<tVoiceListRhythm*>(&aVoiceList);
    Check(lList, "tAERhythmClaps.Evaluate: aVoicelist not tVoiceListRhythm");
    const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected();
    tVoiceItemClapList* lClapList = lList->GenericItemList().GetRelatedClapList(lVoice.get());
    if (!Check(lVoice && lClapList, "_WARNINTERNAL_tAERhythmClaps.Evaluate: lVoiceItemClapList not assigned"))
        return 0;

    int lScore = 0;
    // A failure inside leaves `lDone` false, and the result is then 0 whatever had been computed.
    // The early return for an empty clap list counts as done.
    const bool lDone =
        Guarded(tOSMessageType::omtExceptionInternal, "tAERhythmClaps.Evaluate: Error calculating result", [&] {
            tListOfClaps& lClaps = lClapList->ListOfClaps();
            fEvaluatedNotes = 0;
            if (lClaps.IsEmpty()) {
                for (const tNotePtr& lNote : *lVoice) {
                    lNote->SetEvaluation(lNote->IsARest() ? neNotEvaluated : neWrong);
                    lNote->SetTiming(tNote::cNoTiming);
                }
                fMessage = Text(text::NoNoteRight);
                return;
            }

            // Without a rhythm setup the middle level, 1, applies.
            const auto* lSetup = dynamic_cast<const tRhythmExSetup*>(ExerciseSetup().get());
            tClapScoring lScoring(*lVoice, lClaps, lClapList->RecordedTempo(),
                                  TolerancesOfLevel(lSetup ? lSetup->EvaluationLevel() : 1));
            lScoring.AssignClaps();
            lScoring.ScoreOnsets();
            int lTotal = lScoring.Onset();
            if (fEvaluateNoteLength) {
                lScoring.ScoreReleases();
                // An onset penalty of 1000 and a length penalty of 2500 give (7500 + 7000) / 10 =
                // 1450, which becomes a score of 85.
                lTotal = (lScoring.Length() * 3 + lScoring.Onset() * 7) / 10;
            }
            // The division rounds down, so a score of 100 needs a total penalty of exactly 0.
            lScore = (cFullPenalty - std::min(lTotal, cFullPenalty)) / 100;
            fEvaluatedNotes = lScoring.Evaluated();

            const int lEvaluated = lScoring.Evaluated();
            const int lMissedPercent = lEvaluated < 1 ? 0 : lScoring.Missed() * 100 / lEvaluated;
            // The order of the tests matters: one missed note among 40 otherwise exact ones costs
            // 250, scores 97 and is still called excellent, before misses are looked at.
            if (lScore == 100)
                fMessage = Text(text::VerdictPerfect);
            else if (lScore >= 95)
                fMessage = Text(text::VerdictExcellent);
            else if (lMissedPercent >= 100)
                fMessage = Text(text::NoNoteRight);
            else if (lMissedPercent > 0)
                fMessage = CountedText(lEvaluated - lScoring.Missed(), text::OneNoteRightOfTotal,
                                       text::NotesRightOfTotal, lEvaluated);
            else if (fEvaluateNoteLength && lScoring.Onset() * 2 < lScoring.Length())
                fMessage = Text(text::ClapsWrongLengths, lScoring.WrongLengths());
            else
                fMessage = Text(text::ClapsGoodNotExact);
        });
    if (!lDone) {
        fMessage = Text(text::Error);
        return 0;
    }
    return lScore;
}

} // namespace velkora
