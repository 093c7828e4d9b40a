/*
 * Writes onto each stave which marking it carries at its normal and its chords place, and returns
 * the spans of staves to join by a bracket. The markings come from a tMarkingPass, which clears
 * the places and then fills them voice by voice; the brackets come from pairing each answer with
 * its question. With soShowStaveMarkings off neither step runs, and the staves are left untouched.
 */
#include "instruments/staff/layout/Passes.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tStaveMarkingType;
using enum tStaveVoiceType;

namespace {

struct tMarking {
    tStaveMarkingType Type = smtNotSet;
    bool IsDimmed = false;
};

class tMarkingPass {
public:
    tMarkingPass(const tEngraving& aEngraving, bool aIsAnswered)
        : fVoices(aEngraving.Voices)
        , fStaves(aEngraving.Staves())
        , fIsAnswered(aIsAnswered)
        , fIsChords(fVoices.EvaluatedVoiceIsChords())
    {
    }

    void Run() const
    {
        // Clearing must come first: MarkVoices takes anything but smtNotSet as a place already
        // taken, so marks from an earlier run would keep out the new ones.
        for (const tVoiceStaffPtr& lVoice : fVoices)
            for (const tStaveVoiceType lPlace : {svtNormal, svtChords})
                if (fStaves.HasIndex(lVoice->StaffDestStave()))
                    fStaves[lVoice->StaffDestStave()].SetMarkingType(lPlace, smtNotSet);

        // Questions go first, so they win a place that an answer shares. Before the answer is
        // given, an exercise with answer voices and no chords marks only those answers.
        const tStaffVoiceArray lAnswers = fVoices.AnswerVoices();
        if (fIsAnswered || fIsChords || lAnswers.empty())
            MarkVoices(fVoices.QuestionVoices());
        MarkVoices(lAnswers);
    }

private:
    /// The first voice to mark a place keeps it.
    void MarkVoices(const tStaffVoiceArray& aVoices) const
    {
        for (const tVoiceStaffPtr& lVoice : aVoices) {
            if (!lVoice->Visible() || !fStaves.HasIndex(lVoice->StaffDestStave()))
                continue;
            tStave& lStave = fStaves[lVoice->StaffDestStave()];
            const tStaveVoiceType lPlace = PlaceOf(*lVoice);
            if (lStave.GetMarkingType(lPlace) != smtNotSet)
                continue;
            const tMarking lMarking = MarkingOf(*lVoice);
            // Only in a tVoiceListEdit do unselected voices stand back; in other lists the dimming
            // rests on MarkingOf alone.
            const bool lStandsBack = dynamic_cast<const tVoiceListEdit*>(&fVoices) && !IsSelected(*lVoice);
            lStave.SetMarkingType(lPlace, lMarking.Type);
            lStave.SetIsMarkingDimmed(lPlace, lMarking.IsDimmed || lStandsBack);
        }
    }

    // An answer in chord symbols gets its own place in a chords exercise, so it and another voice
    // can both be marked on one stave.
    tStaveVoiceType PlaceOf(const tVoiceStaff& aVoice) const
    {
        const bool lIsSymbols = dynamic_cast<const tVoiceChordLeadSheet*>(&aVoice) != nullptr;
        return fIsChords && aVoice.IsAnswerVoice() && lIsSymbols ? svtChords : svtNormal;
    }

    bool IsSelected(const tVoiceStaff& aVoice) const
    {
        return fVoices.IsSelectedVoice(&aVoice)
               || (fVoices.SoloSelectedVoice() && fIsAnswered && fVoices.IsSelectedVoice(aVoice.RelatedVoice().get()));
    }

    // The order of the cases decides: solo beats all others. Once answered, an answer beside a
    // visible question is smtWrong and that question smtCorrect; if the question is hidden, the
    // answer is smtCorrect. An answer without a related voice counts as smtWrong.
    tMarking MarkingOf(const tVoiceStaff& aVoice) const
    {
        if (fVoices.SoloSelectedVoice() && IsSelected(aVoice))
            return {smtSolo};
        if (!fIsAnswered)
            return {smtEvaluated, fIsChords && !aVoice.IsAnswerVoice()};

        // The question is shown beside an answer only when that was wrong.
        const tVoiceStaffPtr lRelated = aVoice.RelatedVoice();
        if (!aVoice.IsAnswerVoice())
            return {lRelated && lRelated->Visible() ? smtCorrect : smtQuestion};
        if (PlaceOf(aVoice) == svtChords)
            return {smtEvaluated, true};
        return {!lRelated || lRelated->Visible() ? smtWrong : smtCorrect};
    }

    const tVoiceListStaff& fVoices;
    const tSystem& fStaves;
    bool fIsAnswered;
    bool fIsChords;
};

std::optional<tStaveSpan> AnswerBracket(const tSystem& aStaves, const tVoiceStaff& aAnswer)
{
    const tVoiceStaffPtr lQuestion = aAnswer.RelatedVoice();
    if (!lQuestion)
        return std::nullopt;
    // The braces choose the overload of minmax that returns values; the one with two arguments
    // returns references, which could outlive temporaries.
    const auto [lFirst, lLast] = std::minmax({aAnswer.StaffDestStave(), lQuestion->StaffDestStave()});
    if (lFirst == lLast || !aStaves.HasIndex(lFirst) || !aStaves.HasIndex(lLast))
        return std::nullopt;
    // A span must not cut a grand staff in two: for staves 0 and 2, with 2 beginning a grand staff
    // and 3 present, it becomes 0 to 3.
    const bool lEndsInGrandStaff =
        aStaves[lLast].GroupType() == tStaveGroupType::sgtGrandStaffBegin && aStaves.HasIndex(lLast + 1);
    return tStaveSpan{lFirst, lEndsInGrandStaff ? lLast + 1 : lLast};
}

} // namespace

std::vector<tStaveSpan> CalculateStaveMarkings(const tEngraving& aEngraving, bool aIsAnswered)
{
    if (!aEngraving.HasOption(tSheetParamsOption::soShowStaveMarkings))
        return {};
    tMarkingPass(aEngraving, aIsAnswered).Run();

    std::vector<tStaveSpan> lBrackets;
    for (const tVoiceStaffPtr& lAnswer : aEngraving.Voices.AnswerVoices())
        if (const auto lBracket = AnswerBracket(aEngraving.Staves(), *lAnswer); lBracket && aIsAnswered)
            lBrackets.push_back(*lBracket);
    return lBrackets;
}

} // namespace velkora
