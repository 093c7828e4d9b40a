/*
 * Makes a question out of a correct rhythm by altering a copy of it: notes fall silent, rests
 * sound, or a note is split in two. `MakeChanges` collects what is possible, draws from that, and
 * applies the draw to the question voice. The chosen changes are kept separately for examples and
 * questions, and `GetChangeIndexSet` answers from those of the current mode. Their indexes count
 * the notes of the correct voice, not of the question, where a split adds a note.
 */
#include "setup/generators/rhythm/RhythmCorrection.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"
#include "foundation/core/Ranges.h"
#include "foundation/messages/Messages.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/RhythmExSetup.h"

namespace velkora {

using enum tRhythmChangeType;

namespace {

using tChangeTypes = tEnumSet<tRhythmChangeType>;

tNoteValue NextShorter(tNoteValue aValue)
{
    // Relies on the values being numbered by length. The caller must not pass the shortest one.
    return static_cast<tNoteValue>(Ordinal(aValue) - 1);
}

bool CanChange(const tVoiceStaff& aVoice, int aIndex, tRhythmChangeType aType, tNoteValue aShortestValue)
{
    const tNote& lNote = aVoice[aIndex];
    // A neighbour beyond either end of the voice counts as neither a rest nor tied.
    const auto lIsRest = [&](int aOther) { return aVoice.HasIndex(aOther) && aVoice[aOther].IsARest(); };
    const auto lIsTied = [&](int aOther) { return aVoice.HasIndex(aOther) && aVoice[aOther].IsTiedBackward(); };
    if (aType == rcInsert)
        return lNote.IsARest();
    // Looks at the next note too, because a tie is recorded on the note that it leads to.
    if (lNote.IsARest() || lIsTied(aIndex) || lIsTied(aIndex + 1))
        return false;
    // Silencing a note beside a rest would put two rests next to each other.
    if (aType == rcRemove)
        return !lIsRest(aIndex - 1) && !lIsRest(aIndex + 1);
    // Compares the value without its dot. If the shortest value is an eighth, a dotted quarter may
    // be divided, but a dotted eighth may not.
    return lNote.NoteValue() > aShortestValue && !lNote.GetIsTuplet();
}

tRhythmChangeList CollectChanges(const tVoiceStaff& aVoice, tChangeTypes aTypes, tNoteValue aShortestValue)
{
    tRhythmChangeList lChanges;
    for (const tRhythmChangeType lType : aTypes)
        for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex)
            if (CanChange(aVoice, lIndex, lType, aShortestValue))
                lChanges.push_back({lIndex, lType});
    return lChanges;
}

/// The type is drawn first, so that a rare one is as likely as a common one. The result is in the order of the notes.
tRhythmChangeList ChooseChanges(tRhythmChangeList aPossible, int aMaxChanges)
{
    tRhythmChangeList lChosen;
    // At least one change is drawn where any is possible, even for a maximum of 0.
    while (!aPossible.empty() && CountOf(lChosen) < std::max(aMaxChanges, 1)) {
        tChangeTypes lTypes;
        for (const tRhythmChange& lChange : aPossible)
            lTypes.Include(lChange.Changetype);
        // With ten notes to remove and one rest to fill, either type has a chance of one in two.
        const tRhythmChangeType lType = *std::ranges::next(lTypes.begin(), Random(lTypes.Count()));
        tRhythmChangeList lOfType = aPossible;
        std::erase_if(lOfType, [=](const tRhythmChange& aChange) { return aChange.Changetype != lType; });

        const int lIndex = lChosen.emplace_back(RandomItem(lOfType)).ToneIndex;
        // Drops all types of change for the chosen note and its neighbours. After a change at 4,
        // those at 3, 4 and 5 are gone, so no two changes touch.
        std::erase_if(aPossible,
                      [=](const tRhythmChange& aChange) { return std::abs(aChange.ToneIndex - lIndex) <= 1; });
    }
    std::ranges::sort(lChosen, {}, &tRhythmChange::ToneIndex);
    return lChosen;
}

/// A rest has no tone of its own, so it takes that of the last note before it, or else of the first.
void MakeSounding(tVoiceStaff& aVoice, int aIndex)
{
    const tNote* lModel = nullptr;
    // Stops at the rest itself if a sounding note came before it, and otherwise goes on to the
    // first one after it.
    for (int lOther = 0; lOther < aVoice.Count() && (lOther < aIndex || !lModel); ++lOther)
        if (!aVoice[lOther].IsARest())
            lModel = &aVoice[lOther];
    tNote& lNote = aVoice[aIndex];
    lNote.SetIsARest(false);
    lNote.SetIsPercussive(!lModel || lModel->IsPercussive());
    // Also leaves when no model was found, so the lines below can rely on having one.
    if (lNote.IsPercussive())
        return;
    lNote.SetTone(lModel->Tone());
    lNote.SetAbsoluteAccidental(lModel->AbsoluteAccidental());
    lNote.SetScaleDegree(lModel->ScaleDegree());
}

void Divide(tVoiceStaff& aVoice, int aIndex)
{
    tNote& lNote = aVoice[aIndex];
    const tNoteValue lShorter = NextShorter(lNote.NoteValue());
    // Copied while the note still has its old state, so the second half takes over its tone, but
    // not its links.
    const tNotePtr lCopy = tNote::Create(lNote);
    lCopy->NoteLinks().ClearLinks();
    lCopy->SetRhythmProperties(lShorter, tNoteType::ntNormal, false);
    // Both ways keep the total length. A plain quarter becomes two eighths, and a dotted quarter
    // becomes a quarter and an eighth.
    lNote.SetRhythmProperties(lNote.NoteType() == tNoteType::ntDotted ? lNote.NoteValue() : lShorter,
                              tNoteType::ntNormal, false);
    // The end of the first half is known only after it has been shortened.
    aVoice.SetNoteAbsolutePosition(*lCopy, aVoice.GetNoteEndAbsolutePosition(lNote));
    aVoice.InsertNote(aIndex + 1, lCopy);
}

void ApplyChanges(tVoiceStaff& aCorrectVoice, tVoiceStaff& aQuestionVoice, const tRhythmChangeList& aChanges)
{
    const tUpdateScope lUpdate(aQuestionVoice);
    // The stave is put back after the assignment, so that the question stays on its own.
    const int lStave = aQuestionVoice.StaffDestStave();
    aQuestionVoice.Assign(aCorrectVoice);
    aQuestionVoice.SetStaffDestStave(lStave);
    // From the back, because dividing a note moves those behind it.
    for (const tRhythmChange& lChange : Reversed(aChanges)) {
        switch (lChange.Changetype) {
        case rcRemove: aQuestionVoice[lChange.ToneIndex].SetIsARest(true); break;
        case rcInsert: MakeSounding(aQuestionVoice, lChange.ToneIndex); break;
        case rcDivide: Divide(aQuestionVoice, lChange.ToneIndex); break;
        }
    }
}

} // namespace

std::set<int> tVGRhythmCorrection::GetChangeIndexSet() const
{
    std::set<int> lIndexes;
    for (const tRhythmChange& lChange : fChosenChanges[ExampleMode()])
        lIndexes.insert(lChange.ToneIndex);
    return lIndexes;
}

void tVGRhythmCorrection::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    tVGRhythm::GenerateQuestion(aVoice, aVoiceList);
    const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceFirst();
    Check(lQuestion, "tVGRhythmCorrection.GenerateQuestion: QuestionVoice not assigned");
    // In an example, the question is given an added percussion stave.
    if (ExampleMode())
        lQuestion->SetStaffDestStave(aVoiceList.SheetParams().Staves().AddStave(tClefType::ctPercussionLine));
    MakeChanges(aVoice, *lQuestion);
    if (RhythmSetup().ForcePercussive() && lQuestion->HasStave())
        tVoiceListStaff::ConvertToPercussive({lQuestion});
}

void tVGRhythmCorrection::MakeChanges(tVoiceStaff& aCorrectVoice, tVoiceStaff& aQuestionVoice)
{
    tRhythmChangeList& lChanges = fChosenChanges[ExampleMode()];
    // The search may untie the correct voice, so it has to be over before that voice is copied.
    lChanges = ChooseChanges(FindPossibleChanges(aCorrectVoice), RhythmSetup().MaxChanges());
    ApplyChanges(aCorrectVoice, aQuestionVoice, lChanges);
    // The question is by now an unaltered copy of the correct rhythm.
    if (lChanges.empty())
        OSMessageDialogOK(omtAlert, mtWarning,
                          "tVGRhythmCorrection.MakeChanges: could not make changes with the chosen setup");
}

/// For want of other changes it allows values shorter than the material's, and at last unties the rhythm.
tRhythmChangeList tVGRhythmCorrection::FindPossibleChanges(tVoiceStaff& aCorrectVoice) const
{
    const tNoteValue lShortest = std::max(ShortestValueOfMaterial(), tNoteValue::nv32nd);
    tRhythmChangeList lChanges = CollectChanges(aCorrectVoice, {rcRemove, rcInsert, rcDivide}, lShortest);
    // Lowers the limit one value at a time, and only for dividing. From an eighth it goes to a
    // 16th, which lets eighths be split, and then to a 32nd, which lets 16ths be split.
    for (tNoteValue lValue = lShortest; lChanges.empty() && lValue > tNoteValue::nv32nd;) {
        lValue = NextShorter(lValue);
        lChanges = CollectChanges(aCorrectVoice, {rcDivide}, lValue);
    }
    if (!lChanges.empty() || !RhythmSetup().Ties())
        return lChanges;
    // Tied notes can be neither removed nor divided, so untying may open up changes. This alters
    // the correct rhythm itself.
    for (const tNotePtr& lNote : aCorrectVoice)
        lNote->ClearTied(false);
    // Filling rests is left out, since ties do not affect it and the first search found none to
    // fill.
    return CollectChanges(aCorrectVoice, {rcRemove, rcDivide}, lShortest);
}

tNoteValue tVGRhythmCorrection::ShortestValueOfMaterial() const
{
    // With a current library score, its own shortest value sets the limit.
    const tLessonScoreReferencePtr& lReference = Sources().ScoreLibGenerator().CurrentScoreRef();
    return lReference ? lReference->Score()->VoiceList().GetShortestNoteValue(true) : ShortestNoteValue();
}

} // namespace velkora
