/*
 * Fills a rhythm from left to right with patterns drawn by weight. `Candidates` drops the patterns
 * that may not stand at the current position, then prefers those from which the bar can still be
 * completed, and among these the ones that keep to the beat groups. `CanReach` does the looking
 * ahead and remembers its answers, which depend on nothing that changes while composing. `AddNote`
 * is what moves the position on. Position and notes are not reset, so one composer serves one
 * rhythm.
 */
#include "setup/generators/rhythm/RhythmComposer.h"

#include "music/notes/Note.h"
#include "setup/generators/WeightedDraw.h"

namespace velkora {

using enum tNoteType;
using enum tNoteValue;
using enum tRestDefinition;

namespace {

constexpr int cPlainNoteWeight = 3;
constexpr int cOtherWeight = 2;
// One in so many of the notes that may do so.
constexpr int cRestOdds = 4;
constexpr int cTieOdds = 2;

bool IsCompound(tTimeSignatureIndex aMetre)
{
    using enum tTimeSignatureIndex;
    // 5/8 is treated like the compound metres, which bars plain half and whole notes from fitting
    // its groups.
    return IsAnyOf(aMetre, ts3_8, ts6_8, ts9_8, ts12_8, ts5_8);
}

/// Narrows the list down, unless that would empty it. Answers whether any item met the condition.
template <class tList, class tCondition>
bool Prefer(tList& aList, tCondition aCondition)
{
    // An empty list also answers false.
    if (std::ranges::none_of(aList, aCondition))
        return false;
    std::erase_if(aList, std::not_fn(aCondition));
    return true;
}

} // namespace

// The last note's position is worked out by `CanEndWith`, which reads the material, the metre and
// the bar length, so these members must be declared before it. With two bars of 96 ticks and a
// last note of 24, it is 168. When the value cannot be used it equals the total length, a position
// at which the loop in `Compose` has already ended.
tRhythmComposer::tRhythmComposer(const tRhythmMaterial& aMaterial, const tRhythmPatternList& aPatterns,
                                 const tTimeSignature& aMetre, tNoteValue aLastValue)
    : fMaterial(aMaterial)
    , fPatterns(aPatterns)
    , fMetre(aMetre)
    , fBarLength(aMetre.BarLength())
    , fTotalLength(aMaterial.BarCount * fBarLength)
    , fLastValue(aLastValue)
    , fLastNotePosition(fTotalLength - (CanEndWith(aLastValue) ? GetLengthTicks(ntNormal, aLastValue) : 0))
{
}

/// Only a value that may stand at the end of a bar, where it keeps to the beat groups.
bool tRhythmComposer::CanEndWith(tNoteValue aValue) const
{
    if (aValue == nvNotSet || !fMaterial.NoteValues[ntNormal].Contains(aValue))
        return false;
    const int lLength = GetLengthTicks(ntNormal, aValue);
    // The first test keeps the position in the bar from becoming negative in the second.
    return lLength <= fBarLength && FitsGroups(lLength, fBarLength - lLength);
}

bool tRhythmComposer::Compose()
{
    while (fPosition < fTotalLength) {
        if (fPosition == fLastNotePosition) {
            AddNote({fLastValue}, 1);
        } else if (const tRhythmPattern* lPattern = DrawPattern()) {
            int lPlace = 0;
            for (const tSetupNote& lNote : lPattern->Notes())
                AddNote(lNote, ++lPlace);
        } else {
            break;
        }
    }
    MergeRests();
    // A rhythm of nothing but rests gets its last one turned into a note.
    if (!fNotes.empty() && std::ranges::all_of(fNotes, &tNote::IsARest))
        fNotes.back()->SetIsARest(false);
    return fPosition == fTotalLength;
}

/// 0 where the pattern may not stand.
int tRhythmComposer::Weight(const tRhythmPattern& aPattern, int aPositionInBar) const
{
    const int lLength = aPattern.LengthTicks();
    const int lEnd = aPositionInBar + lLength;
    // In a bar with halves, a pattern shorter than the bar may not run across the middle. In four
    // beats, two beats starting on the second would hide where the third begins.
    const bool lHidesMiddle =
        HasHalfBars(fMetre.Index()) && lLength < fBarLength && aPositionInBar < fBarLength / 2 && lEnd > fBarLength / 2;
    if (lEnd > fBarLength || lHidesMiddle)
        return 0;
    const int lPositionInGroup = fMetre.GetPositionInGroup(aPositionInBar);
    // The start within the group must be a multiple of half or a third of the pattern's length. A
    // pattern of 24 ticks may start at 12 or 8, but not at 6.
    if (lPositionInGroup % (lLength / 2) != 0 && lPositionInGroup % (lLength / 3) != 0)
        return 0;
    // What remains after the pattern, up to the end of the bar or at least of the group, must be a
    // length that the shortest notes can fill.
    if (!CanFill(fBarLength - lEnd) && !CanFill(fMetre.GetEmptySpaceInGroup(lEnd)))
        return 0;

    const tSetupNote& lFirst = aPattern.Notes().front();
    // Tuplets start only at multiples of their own length, counted from the bar line.
    if (TupletGroupSize(lFirst.NoteType) > 1)
        return aPositionInBar % lLength == 0 ? cOtherWeight : 0;
    return lFirst.NoteType == ntNormal && !lFirst.Rest() ? cPlainNoteWeight : cOtherWeight;
}

bool tRhythmComposer::CanFill(int aTicks) const
{
    return aTicks == fBarLength || fPatterns.FitsShortestNotes(aTicks);
}

bool tRhythmComposer::FitsGroups(int aLength, int aPositionInBar) const
{
    if (IsCompound(fMetre.Index())
        && IsAnyOf(aLength, GetLengthTicks(ntNormal, nvHalf), GetLengthTicks(ntNormal, nvWhole)))
        return false;
    // A length that stays inside its group fits. A longer one must be at least as long as the
    // group and start or end on a group's edge. With groups of two beats, three beats from the
    // second fit, as they end on an edge, but two beats from there do not.
    if (aLength <= fMetre.GetEmptySpaceInGroup(aPositionInBar))
        return true;
    return aLength >= fMetre.GetCurrentGroupLength(aPositionInBar)
           && (fMetre.IsBeginningOfGroup(aPositionInBar) || fMetre.IsBeginningOfGroup(aPositionInBar + aLength));
}

bool tRhythmComposer::LeadsTo(const tRhythmPattern& aPattern, int aPositionInBar, int aGoal)
{
    // A last note that may become a rest counts as one here, since `AddNote` decides that by
    // chance later on.
    return CanReach(aPositionInBar + aPattern.LengthTicks(), aGoal,
                    aPattern.Notes().back().RestDefinition != rdfRestNotAllow);
}

/// Whether some patterns fill the bar from the position exactly up to the goal.
bool tRhythmComposer::CanReach(int aPositionInBar, int aGoal, bool aAfterRest)
{
    // Going past the goal is a failure, and only landing on it counts.
    if (aPositionInBar >= aGoal)
        return aPositionInBar == aGoal;
    const std::tuple lQuestion(aPositionInBar, aGoal, aAfterRest);
    if (const auto lKnown = fReachable.find(lQuestion); lKnown != fReachable.end())
        return lKnown->second;

    // Stricter than `RestAllowed`: after a possible rest, a pattern that starts with a rest has to
    // wait for the next group, even if both rests last a beat.
    const bool lMayRest = !aAfterRest || fMetre.IsBeginningOfGroup(aPositionInBar);
    const bool lCanReach = std::ranges::any_of(fPatterns, [&](const tRhythmPattern& aPattern) {
        return (lMayRest || !aPattern.Notes().front().Rest()) && Weight(aPattern, aPositionInBar) > 0
               && LeadsTo(aPattern, aPositionInBar, aGoal);
    });
    return fReachable[lQuestion] = lCanReach;
}

auto tRhythmComposer::Candidates() -> std::vector<tCandidate>
{
    const int lPositionInBar = fPosition % fBarLength;
    std::vector<tCandidate> lCandidates;
    for (const tRhythmPattern& lPattern : fPatterns) {
        const tSetupNote& lFirst = lPattern.Notes().front();
        // Only a rest that stands alone is put to `RestAllowed`. A longer pattern that begins with
        // a rest passes on its weight.
        if (const int lWeight = Weight(lPattern, lPositionInBar);
            lWeight > 0 && (!lPattern.IsSingleNote() || !lFirst.Rest() || RestAllowed(lFirst.Note)))
            lCandidates.push_back({&lPattern, lWeight, FitsGroups(lPattern.LengthTicks(), lPositionInBar)});
    }

    // Looking ahead keeps the rhythm out of dead ends, and leaves room for its last note.
    const auto lPreferLeadingTo = [&](int aGoal) {
        return Prefer(lCandidates,
                      [&](const tCandidate& aItem) { return LeadsTo(*aItem.Pattern, lPositionInBar, aGoal); });
    };
    // The goal is the last note if it falls in this bar, and otherwise the bar line. With bars of
    // 96 ticks, the last note at 168 and the position at 120, the bar began at 96 and the goal is
    // 72. If no pattern leads there, filling the bar is tried, and failing that the list stays as
    // it was.
    if (!lPreferLeadingTo(std::min(fBarLength, fLastNotePosition - (fPosition - lPositionInBar))))
        lPreferLeadingTo(fBarLength);
    // Comes after the looking ahead, so a pattern that breaks the groups wins over one that leads
    // to a dead end.
    Prefer(lCandidates, std::mem_fn(&tCandidate::Fits));
    return lCandidates;
}

const tRhythmPattern* tRhythmComposer::DrawPattern()
{
    const std::vector<tCandidate> lCandidates = Candidates();
    return lCandidates.empty() ? nullptr : DrawByWeight(lCandidates).Pattern;
}

void tRhythmComposer::AddNote(const tSetupNote& aNote, int aPlaceInPattern)
{
    const bool lBecomesRest =
        aNote.RestDefinition == rdfMayBecomeRest && RestAllowed(aNote.Note) && Random(cRestOdds) == 0;
    const tNotePtr lNote = tNote::Create(cPercussiveTone);
    lNote->SetRhythmProperties(aNote.Note, aNote.NoteType, aNote.Rest() || lBecomesRest);
    if (lNote->GetIsTuplet())
        lNote->SetPosInTuplet(aPlaceInPattern);
    // Must run before the position moves and the note is added, because `TieAllowed` looks at the
    // note's start and at the last note in the list.
    if (TieAllowed(*lNote) && Random(cTieOdds) == 0)
        lNote->NoteLinks().SetTiedNotePrev(fNotes.back());
    fPosition += lNote->Length();
    fNotes.push_back(lNote);
}

/// Inside a beat group, only rests of whole beats follow each other.
bool tRhythmComposer::RestAllowed(tNoteValue aValue) const
{
    return fNotes.empty() || !fNotes.back()->IsARest() || fMetre.IsBeginningOfGroup(fPosition)
           || (aValue == fMetre.BeatNoteValue() && aValue == fNotes.back()->NoteValue());
}

/// Not where a single longer value would be written instead.
bool tRhythmComposer::TieAllowed(const tNote& aNote) const
{
    if (!fMaterial.Ties || aNote.IsARest() || fNotes.empty() || fNotes.back()->IsARest()
        || !fMetre.IsBeginningOfGroup(fPosition))
        return false;
    const tNoteValue lPrevious = fNotes.back()->NoteValue();
    // Over a bar line any two values may be tied. Elsewhere, equal or neighbouring values pass
    // only when both are shorter than a beat: with a quarter beat, two eighths may be tied, but
    // not two quarters.
    return fMetre.IsBeginningOfBar(fPosition) || std::abs(Ordinal(aNote.NoteValue()) - Ordinal(lPrevious)) > 1
           || std::max(aNote.NoteValue(), lPrevious) < fMetre.BeatNoteValue();
}

/// Two rests that make up one beat become one.
void tRhythmComposer::MergeRests()
{
    const tNoteValue lBeat = fMetre.BeatNoteValue();
    const auto lHalfBeat = static_cast<tNoteValue>(Ordinal(lBeat) - 1);
    // The longer rest is written only if the material offers it along with the shorter one.
    if (!fMaterial.RestValues[ntNormal].ContainsAll({lBeat, lHalfBeat}))
        return;
    const auto lIsHalfBeatRest = [=](const tNotePtr& aNote) {
        return aNote->IsARest() && aNote->NoteType() == ntNormal && aNote->NoteValue() == lHalfBeat;
    };
    int lEnd = 0;
    // The list is taken out and refilled, so that the last note kept can be compared with the next
    // one.
    for (tNotePtr& lNote : std::exchange(fNotes, {})) {
        lEnd += lNote->Length();
        // The pair must end on a beat. Two eighth rests that fill a quarter beat merge, while two
        // that straddle a beat stay apart. A merged rest is no longer half a beat long, so a third
        // one does not join it.
        if (!fNotes.empty() && lIsHalfBeatRest(fNotes.back()) && lIsHalfBeatRest(lNote)
            && fMetre.IsBeginningOfBeat(lEnd))
            fNotes.back()->SetNoteValue(lBeat);
        else
            fNotes.push_back(std::move(lNote));
    }
}

} // namespace velkora
