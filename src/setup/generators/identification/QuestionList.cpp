/*
 * Draws questions from a bag of items and ways of playing, and writes each into a voice as notes.
 * MakeQuestion takes an item, lets the key be chosen, picks variant, root and height, and hands
 * over to WriteQuestion, which settles direction and spelling before GetChordTones creates the
 * notes. fQuestion, fPlacement and the root fields carry the present question between these steps,
 * so their order matters. They also keep the last question long enough to avoid repeating it at
 * the same height.
 */
#include "setup/generators/identification/QuestionList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tPlayMethodFileV6;
using enum tToneDefinitionType;

namespace {

/// Keeps the first stave, or the grand staff, and drops those that showed the last answer.
void CleanStaves(tSystem& aStaves)
{
    if (!Check(aStaves.Count() > 0, "_WARNINTERNAL_tVGQuestionList.CleanStaves: Count:%d", aStaves.Count()))
        return;
    // The two staves of a grand staff belong together, so neither is dropped alone.
    const int lKept = aStaves[0].IsPartOfGrandStaff() ? 2 : 1;
    while (aStaves.Count() > lKept)
        aStaves.RemoveStave(aStaves.Count() - 1);
}

} // namespace

void tVGQuestionList::LoadDefinitions()
{
    fDefinedChords.UpdateFromToneDefinitionList(*DefinitionList(), ChordSetup().ChordVoicing());
}

// The id of -1 that this leaves in fQuestion is what marks the next filling of the bag as the
// first. The choice of loose distribution survives.
void tVGQuestionList::Reset()
{
    tVGChordExSetup::Reset();
    fDefinedChords.ClearEvaluationCount();
    fQuestionSelectionSet.clear();
    fQuestion = {};
    fPlacement = {};
    fRootToneIndex = -1;
    fSelectedIndex = 0;
}

const tDefinedTonesData& tVGQuestionList::Item(int aID) const
{
    const tDefinedTonesData* lItem = fDefinedChords.GetItemByID(aID);
    Check(lItem, "tVGQuestionList: Item Id:%d included in exercise, but no tone definition found", aID);
    return *lItem;
}

// Before the first question there is nothing to return, and the bag stays as it is.
void tVGQuestionList::PutQuestionBackInSelectionSet()
{
    CheckNotExampleMode("tVGQuestionList.PutQuestionBackInSelectionSet");
    if (fQuestion.ChordID >= 0)
        fQuestionSelectionSet.push_back(fQuestion);
}

void tVGQuestionList::AddQuestionSelections()
{
    const tChordExSetup& lSetup = ChordSetup();
    const int lPairs = CountOf(lSetup.CheckedIDlist()) * CountOf(PlayChoices());
    Check(lPairs > 0, "tVGQuestionList.AddQuestionSelections: No item is checked");

    // The first filling lasts for the whole run.
    int lCopies = 1;
    // GetNewQuestion runs before MakeQuestion stores its result, so the id is still -1 at the
    // first filling. Later fillings add one copy of each pair.
    if (const int lCount = lSetup.QuestionCount(); fQuestion.ChordID < 0) {
        if (fLooseDistribution)
            lCopies = 2;
        else if (Check(lCount > 0, "_WARNINTERNAL_tVGQuestionList.AddQuestionSelections: QuestionCount:%d", lCount))
            lCopies = (lCount - 1) / lPairs + 1;
    }
    for (const tPlayMethodFileV6 lPlayChoice : PlayChoices())
        for (const int lID : lSetup.CheckedIDlist())
            fQuestionSelectionSet.insert(fQuestionSelectionSet.end(), lCopies, {lID, lPlayChoice});

    // GetChordTones writes a descending melodic minor with the Aeolian's tones, so the two could
    // not be told apart by ear. The Aeolian stays and all copies of the other go.
    if (Type() == tdtScale && lSetup.DescendingMode() == tPlayCombinationFileV6::poForw
        && lSetup.GetCheckedID(cAeolianScaleID))
        std::erase(fQuestionSelectionSet, tQuestionItem{cMelodicMinorScaleID, pcDescending});
}

tQuestionItem tVGQuestionList::GetNewQuestion()
{
    // Loose distribution refills while some questions are left: with five checked items, as soon
    // as four remain.
    if (fQuestionSelectionSet.empty()
        || (fLooseDistribution && fQuestionSelectionSet.size() < ChordSetup().CheckedIDlist().size()))
        AddQuestionSelections();
    return TakeAt(fQuestionSelectionSet, Random(CountOf(fQuestionSelectionSet)));
}

// With three variants, an open voicing picks 1 or 2 and other voicings 0 to 2. An item that has
// just one variant keeps it, even for an open voicing.
int tVGQuestionList::ChooseVariant(const tDefinedTonesData& aItem) const
{
    // Variant 0 is a closed position.
    if (ChordSetup().ChordVoicing() == tChordVoicingFileV6::cvOpen && aItem.VariantCount() > 1)
        return 1 + Random(aItem.VariantCount() - 1);
    return Random(aItem.VariantCount());
}

void tVGQuestionList::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    // MakeExample is const, so an example leaves the bag and the present question untouched.
    Guarded("tVGQuestionList.GenerateQuestion",
            [&] { ExampleMode() ? MakeExample(aVoice, aVoiceList) : MakeQuestion(aVoice, aVoiceList); });
}

void tVGQuestionList::MakeQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tQuestionItem lQuestion = GetNewQuestion();
    const tDefinedTonesData& lItem = Item(lQuestion.ChordID);
    // Compares ids alone, so the same item played another way still counts as the same.
    const bool lIsSameItem = std::exchange(fQuestion, lQuestion).ChordID == lQuestion.ChordID;
    const bool lDescends = lQuestion.PlayChoice == pcDescending;

    CleanStaves(aVoiceList.SheetParams().Staves());
    ChooseKey(aVoiceList);
    aVoiceList.SetPlayChoice(lQuestion.PlayChoice);
    if (TonesAreChords()) {
        aVoiceList.Key().SetScale(lItem.GetChordVariant(0).DetectScale());
        if (ChordSetup().FixedRootTone())
            aVoiceList.Key().AdjustKeyToRoot(0);
    }
    // The root index depends on the variant, and the list of heights on the variant, the index and
    // the offset, so these come first.
    fPlacement.Variant = ChooseVariant(lItem);
    fRootToneIndex = lItem.GetRootToneIndex(Type(), fPlacement.Variant, lDescends ? 1 : 0);
    fDefinedChordRootOffset = GetChordRootOffset(lItem, lDescends);

    std::vector<int> lHeights = MakePossibleRootToneList(aVoiceList.Key());
    if (lHeights.empty())
        return;
    // NoteHeight still holds the last question's height here. Heights are distinct, so at most one
    // goes and the list cannot become empty.
    if (lIsSameItem && lHeights.size() > 1)
        std::erase(lHeights, fPlacement.NoteHeight);
    fPlacement.NoteHeight = RandomItem(lHeights);
    WriteQuestion(aVoice, aVoiceList);
}

void tVGQuestionList::WriteQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tDefinedTonesData& lItem = Item(fQuestion.ChordID);
    tKey& lKey = aVoiceList.Key();
    // Must precede GetChordTones, which reads the flag. Progressions skip the call and so keep
    // their play type.
    fPlacement.IsReversed = !TonesAreChords() && UpdateQuestionReversed(aVoice, aVoiceList);
    if (TonesAreChords())
        fPlacement.StepOffset = 0;
    else if (fRootToneIndex == 0)
        fPlacement.StepOffset = lKey.GetScaleDegree(fPlacement.NoteHeight);
    else
        fPlacement.StepOffset = lKey.GetScaleDegree(fPlacement.NoteHeight + fDefinedChordRootOffset)
                                - lItem.Tone(fPlacement.Variant, fRootToneIndex).GetDefinedStep();
    GetChordTones(aVoice, lKey, lItem, fPlacement);

    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowBarlines, Type() != tdtScale);
    aVoiceList.SetKeyScaleRootMidiTone(&aVoice);
    // Tested after the notes are written, as the index points into the finished voice. Otherwise
    // cNoTone replaces the tone of an earlier question.
    const bool lRootIsStepI =
        ChordSetup().GetQuestionRootIsStepI()
        && Check(aVoice.HasIndex(fRootToneIndex),
                 "_WARNINTERNAL_tVGQuestionList.GenerateQuestion: RootToneIndex:%d QuestionVoice.Count:%d",
                 fRootToneIndex, aVoice.Count());
    lKey.SetStepImiditone(lRootIsStepI ? aVoice[fRootToneIndex].Tone() : cNoTone);
}

// Changes the score's play type although the method is const. A second call on the same score
// gives false, since the choice is ascending by then; hence the result is kept in fPlacement.
bool tVGQuestionList::UpdateQuestionReversed(const tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const
{
    // Notes that stand one after the other are written in the order in which they sound.
    tPlayType& lPlayType = aVoiceList.PlayType();
    const bool lIsReversed = lPlayType.PlayChoice() == pcDescending && !aVoice.StaffBlockChords();
    if (lIsReversed)
        lPlayType.SetPlayChoice(pcAscending);
    lPlayType.SetAscOrder(lIsReversed ? ChordSetup().DescendingMode() : ChordSetup().AscendingMode());
    return lIsReversed;
}

void tVGQuestionList::GetChordTones(tVoiceStaff& aVoice, const tKey& aKey, const tDefinedTonesData& aItem,
                                    const tPlacement& aPlacement) const
{
    const bool lIsMelodicMinor = Type() == tdtScale && aItem.ChordID == cMelodicMinorScaleID;
    // The melodic minor comes down with other tones than it goes up, so a reversed one borrows the
    // Aeolian's.
    const tDefinedTonesData& lItem = lIsMelodicMinor && aPlacement.IsReversed ? Item(cAeolianScaleID) : aItem;
    std::vector<tBasicNote> lTones = lItem.GetChordVariant(aPlacement.Variant).Tones();
    if (aPlacement.IsReversed)
        std::ranges::reverse(lTones);

    const tUpdateScope lUpdate(aVoice);
    aVoice.Clear();
    for (const tBasicNote& lTone : lTones) {
        const tNotePtr lNote = tNote::Create(lTone.Tone + aPlacement.NoteHeight);
        lNote->SetDefinedstep(lTone.GetDefinedStep());
        lNote->SetScaleDegree(Mod(aPlacement.StepOffset + lNote->Definedstep(), cStepsPerOctave));
        lNote->SetNoteValue(tNoteValue::nvWhole);
        aKey.CalculateAccidental(*lNote);
        // In a progression each tone stands for a chord: the note is hidden, carries the chord's
        // quality and closes a bar of its own.
        if (TonesAreChords()) {
            lNote->SetOption(tNoteOption::opVisible, false);
            lNote->SetChordQuality(lTone.ChordQuality);
            lNote->SetLastIn(tLastIn::liBar);
        }
        aVoice.AddMonophonicNote(lNote);
    }
    if (lIsMelodicMinor)
        aVoice.FillBackwardVoice(aPlacement.IsReversed);
}

bool tVGQuestionList::GetQuestionReversed(tVoiceListStaff& aVoiceList) const
{
    const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceSelected();
    return lVoice && UpdateQuestionReversed(*lVoice, aVoiceList);
}

// Judges by the first two notes; a single note or a repeated tone does not count as descending.
bool tVGQuestionList::GetQuestionIsDescending(const tVoiceStaff& aVoice)
{
    return aVoice.Count() > 1 && aVoice[1].Tone() < aVoice[0].Tone();
}

QString tVGQuestionList::GetQuestionName(const tVoiceStaff& aVoice, bool aWithRoot, bool aKeepMarkup) const
{
    const tDefinedTonesData* lItem = QuestionChord();
    return lItem ? lItem->GetFullName(Type(), fPlacement.Variant, aVoice, aWithRoot, aKeepMarkup) : QString();
}

} // namespace velkora
