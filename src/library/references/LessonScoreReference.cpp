/*
 * Describes which part of a score is used and how: a range of bars, the voices to be evaluated and
 * those that accompany. The score is attached by pointer and may be absent, while its id is kept
 * beside it so that it can be found again. Unset bar numbers at both ends stand for the full
 * score. In the end the reference is applied to a voice list, which receives the range and then a
 * role, visibility and muting for its voices.
 */
#include "library/references/LessonScoreReference.h"

#include "foundation/core/Check.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tScoreRefConfig;

tLessonScoreReference::tLessonScoreReference(tScoreRefConfigSet aConfig)
    : fScoreRefConfig(aConfig)
{
}

// The score must not be null, as its voices and bars are read here.
tLessonScoreReferencePtr tLessonScoreReference::CreateFromScore(const tLibScorePtr& aScore, tScoreRefConfigSet aConfig)
{
    auto lReference = std::make_shared<tLessonScoreReference>(aConfig);
    lReference->ReplaceScore(aScore);

    // A chord voice stands first.
    lReference->fVoicesEvaluated.set(aScore->Chords() && aScore->VoiceCount() > 0 ? 1 : 0);
    // The complement also sets bits for voices that the score does not have; IsEqual masks such
    // bits out.
    if (lReference->CanHaveAccompaniment())
        lReference->fVoicesAccompanying = ~lReference->fVoicesEvaluated;

    lReference->SetPositionStart({0, 0});
    // An end at the bar length means the end of that bar: the range is the first two bars, or the
    // one bar of a shorter score.
    lReference->SetPositionEnd({aScore->BarCount() > 1 ? 1 : 0, aScore->BarLength()});
    return lReference;
}

void tLessonScoreReference::Assign(const tLessonScoreReference& aSource)
{
    fScoreID = aSource.fScoreID;
    fScore = aSource.fScore;
    fPositionStart = aSource.fPositionStart;
    fPositionEnd = aSource.fPositionEnd;
    // This reference keeps its own configuration, so accompanying voices are dropped where it does
    // not allow them.
    fVoicesAccompanying = CanHaveAccompaniment() ? aSource.fVoicesAccompanying : tScoreRefVoices();
    fVoicesEvaluated = aSource.fVoicesEvaluated;
    KeepSingleEvaluatedVoice(EvaluationVoiceIndex());
}

bool tLessonScoreReference::IsEqual(const tLessonScoreReference& aOther) const
{
    // An evaluated voice counts as evaluated whether or not its accompanying bit is set. With
    // evaluated 01 on both sides, accompanying 11 and 10 both reduce to 10 and are equal.
    const tScoreRefVoices lDiffering =
        (fVoicesEvaluated ^ aOther.fVoicesEvaluated)
        | ((fVoicesAccompanying & ~fVoicesEvaluated) ^ (aOther.fVoicesAccompanying & ~aOther.fVoicesEvaluated));
    return fScoreID == aOther.fScoreID && (lDiffering & ExistingVoices()).none()
           && PositionStart().IsEqual(aOther.PositionStart()) && PositionEnd().IsEqual(aOther.PositionEnd());
}

bool tLessonScoreReference::CanHaveAccompaniment() const
{
    return fScoreRefConfig.Contains(tsrcAccompanying);
}

bool tLessonScoreReference::RequirePitchEvaluation() const
{
    return fScoreRefConfig.Contains(tsrcPitchEvaluation);
}

bool tLessonScoreReference::CanHaveMultiVoiceEvaluation() const
{
    return fScoreRefConfig.Contains(tsrcMultiVoiceEvaluation);
}

bool tLessonScoreReference::CanHaveChordVoiceEvaluation() const
{
    return fScoreRefConfig.Contains(tsrcChordVoiceEvaluation);
}

void tLessonScoreReference::ReplaceScore(const tLibScorePtr& aNewScore, bool aNoTitleCheck)
{
    constexpr tScoreID cNoScore = ~tScoreID{0};
    // The result is not used, so a differing title does not keep the score from being exchanged.
    Check(aNoTitleCheck || !fScore || !aNewScore || fScore->Title() == aNewScore->Title(),
          "_WARNINTERNAL_tLessonScoreReference.ReplaceScore: Title is different - is it same Score?");
    fScore = aNewScore;
    fScoreID = aNewScore ? aNewScore->UniqueId() : cNoScore;
}

void tLessonScoreReference::UpdateFromScore()
{
    if (!fScore)
        return;
    fScoreID = fScore->UniqueId();
    // A new version of the score may lack the voice that was evaluated; the first voice then takes
    // its place.
    if (!EvaluationVoice())
        SetEvaluationVoiceIndex(0);
}

int tLessonScoreReference::Tempo() const
{
    constexpr int cTempoWithoutScore = 90;
    return fScore ? fScore->Tempo() : cTempoWithoutScore;
}

int tLessonScoreReference::BarLength() const
{
    return fScore ? fScore->BarLength() : 0;
}

// Works out the position in the bar from the stored beat, which needs the bar length and thus a
// score. A position without a bar, or with its place in the bar already set, comes back unchanged.
tNotePosition tLessonScoreReference::Completed(tNotePosition aPosition) const
{
    if (fScore && aPosition.BarNum() != tNotePosition::cUnset && aPosition.PositionInBar() == tNotePosition::cUnset)
        aPosition.SetPositionInBar(
            tNotePosition::ScoreRefBeatInBarToPositionInBar(aPosition, cStoredBeatLength, BarLength()));
    return aPosition;
}

void tLessonScoreReference::SetPositionsFullScore()
{
    fPositionStart.SetInvalid();
    fPositionEnd.SetInvalid();
}

bool tLessonScoreReference::IsFullScore() const
{
    return fPositionStart.BarNum() == tNotePosition::cUnset && fPositionEnd.BarNum() == tNotePosition::cUnset;
}

void tLessonScoreReference::RestrictToBars(int aFirstBar, int aLastBar)
{
    // An end that already lies in aLastBar or before it stays, with its place in the bar. For a
    // range ending within bar 9, a limit of 5 moves the end to the close of bar 5, while a limit
    // of 9 changes nothing.
    if (IsFullScore() || aLastBar < fPositionEnd.BarNum()) {
        fPositionEnd.SetPosition(aLastBar, tNotePosition::cUnset);
        // The end is stored as a beat marker, not as a position, so it can be set without a score;
        // Completed converts it once the bar length is known.
        fPositionEnd.SetBeatInBar(tNotePosition::cBeatEndOfBar);
    }
    // The start comes last: set earlier, it would make IsFullScore false before the end had been
    // dealt with.
    SetPositionStart({aFirstBar, 0});
}

bool tLessonScoreReference::GetIsSubBarActive() const
{
    return fScore && !IsFullScore()
           && (PositionStart().PositionInBar() != 0 || PositionEnd().PositionInBar() != BarLength());
}

// A full score shows its number of bars. Otherwise bars count from 1, and a star marks an end of
// the range inside a bar: whole bars 0 to 3 give "1-4", and a start within bar 0 gives "1* -4".
QString tLessonScoreReference::PositionStartEndStr() const
{
    if (IsFullScore())
        return fScore ? QString::number(fScore->BarCount()) : "-";

    const auto lBarText = [this](const tNotePosition& aPosition, int aBarLine) {
        const bool lIsInsideBar = fScore && aPosition.PositionInBar() != aBarLine;
        return QString::number(aPosition.BarNum() + 1) + (lIsInsideBar ? "* " : "");
    };
    return lBarText(PositionStart(), 0) + '-' + lBarText(PositionEnd(), BarLength());
}

void tLessonScoreReference::ApplyToVoicelist(tVoiceListStaff& aVoiceList) const
{
    if (!fScore)
        return;

    const tVoiceListStaff& lSource = fScore->VoiceList();
    // The flag belongs to the receiving list, so it is put back after the range has been assigned.
    const bool lHadSubBarPositions = aVoiceList.HasSubBarPositions();
    aVoiceList.AssignRange(lSource, PositionStart(), PositionEnd(), aVoiceList.AssignMode());
    aVoiceList.SetHasSubBarPositions(lHadSubBarPositions);

    const tStaffVoiceArray lVoices = aVoiceList.RealVoices();
    for (int lIndex = 0; lIndex < CountOf(lVoices); ++lIndex)
        ApplyToVoice(lIndex, *lVoices[lIndex]);

    // The shortest note value and the staves in use are asked for after the voices have been set
    // up, so that they reflect the list as it now stands.
    aVoiceList.SheetParams().SetShortestNoteValue(aVoiceList.GetShortestNoteValue(false));
    aVoiceList.CreateStavesInUse(lSource.SheetParams().Staves(), aVoiceList.GetStavesUsed());
    aVoiceList.SetCanHaveMultiVoiceEvaluation(CanHaveMultiVoiceEvaluation());
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowStaveMarkings, true);
}

void tLessonScoreReference::ApplyToVoice(int aIndex, tVoiceStaff& aVoice) const
{
    const bool lIsEvaluated = GetVoiceIsEvaluated(aIndex);
    // An evaluated voice is made monophonic; an accompanying one may stay polyphonic.
    if (lIsEvaluated && aVoice.IsPolyphonic())
        aVoice.ConvertPolyToMonophonic();
    aVoice.SetVisible(GetVoiceIsIncluded(aIndex));
    // Reads back the visibility set just above, so a voice that is not included is both hidden and
    // silent.
    aVoice.SetMute(!aVoice.Visible());
    aVoice.SetVoiceRole(lIsEvaluated ? tVoiceRole::vrAnswer : tVoiceRole::vrAccompany);
}

} // namespace velkora
