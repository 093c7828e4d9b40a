/*
 * Exercises the score as the owner of its voices: adding, removing, copying, selecting, balancing
 * and resetting them, and keeping staves in step. Tests mostly build voices with fScore.Write and
 * then address them by index. A chord voice brings a harmony voice that takes the index right
 * after it, so indices and counts run higher than the number of Write calls. Several tests hold on
 * to a voice while the score changes, to see that links between the two are cut or kept as they
 * should be.
 */
#include "support/score/ScoreTest.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/items/ClapListItem.h"

namespace velkora::test {
namespace {

using enum tClefType;
using enum tVoiceClassID;
using enum tVoiceRole;

using Score = tScoreTest;
using testing::ElementsAre;

// Harmony voices are included, so positions in the result are voice indices.
std::vector<int> AttackOffsets(const tVoiceListStaff& aScore)
{
    std::vector<int> lOffsets;
    for (const auto& lVoice : aScore)
        lOffsets.push_back(lVoice->MidiAttackOffset());
    return lOffsets;
}

TEST_F(Score, LendsItsSettingsToAVoiceForAsLongAsItHoldsIt)
{
    tVoiceStaffPtr lSurvivor;
    {
        tTestScore lScore;
        // Setting swing on the score reaches voices that are already written: a sixteenth plays
        // 560 of the 840 ticks in an eighth when swung, and 420 when straight.
        lScore.SetSwingOptions(false, true);
        tVoiceStaff& lVoice = lScore.Write("C4/16 D4/16 r/8 r/4 r/2");
        EXPECT_EQ(lVoice[0].PlayedLength(), 560);
        lScore.SetSwingOptions(false, false);
        EXPECT_EQ(lVoice[0].PlayedLength(), 420);

        EXPECT_FALSE(lScore.Extract(lVoice)->BelongsToVoiceList());
        // This pointer outlives the score. The score has to detach the voice when it is destroyed,
        // or the voice would go on referring to a list that is gone.
        lSurvivor = lScore.AddNew();
    }
    EXPECT_FALSE(lSurvivor->BelongsToVoiceList());
    EXPECT_FALSE(lSurvivor->HasStave());
}

TEST_F(Score, KeepsAHarmonyVoiceRightBehindItsChordVoiceAndOnlyOnce)
{
    fScore.Write();
    const auto lChords = std::make_shared<tVoiceChordLeadSheet>();
    fScore.Insert(0, lChords);
    // Inserting the chord voice at 0 already put its harmony voice at 1. Adding that voice again
    // returns its place and leaves three voices, not four.
    EXPECT_EQ(fScore.Add(lChords->HarmonyVoice()), 1);
    EXPECT_EQ(fScore.Count(), 3);
    // Real voices skip the harmony voice: number 0 is the chord voice and number 1 is the plain
    // voice at index 2. Number 2 does not exist, so asking for it is reported and gives null.
    EXPECT_EQ(fScore.RealVoiceIndex(1), 2);
    EXPECT_EQ(fScore.CountRealVoices(false), 1);
    EXPECT_EQ(fScore.GetVoiceFromVoiceId(lChords->HarmonyVoice()->VoiceId()), nullptr);
    ExpectReport("RealVoiceIndex:2 <>");
    EXPECT_EQ(fScore.RealVoices(2), nullptr);
}

TEST_F(Score, ForgetsAVoiceThatItRemoves)
{
    tVoiceStaff& lQuestion = fScore.Write("C4/1", vrQuestion);
    auto& lAnswer = fScore.Write<tVoiceChordLeadSheet>("C4:maj/1", vrAnswer);
    // Four separate references to the answer are set up here: the question's link, the limited
    // voice, the lead sheet voice and an item in the generic list. Removing the voice has to clear
    // them together, since one left over would point to a voice that the score no longer holds.
    lQuestion.SetRelatedVoices(lAnswer);
    fScore.SetLimitedVoice(lAnswer.shared_from_this());
    fScore.GenericItemList().Add<tVoiceItemClapList>(lAnswer);
    EXPECT_TRUE(fScore.EvaluatedVoiceIsChords());

    EXPECT_EQ(fScore.Remove(lAnswer), 1);
    EXPECT_EQ(lQuestion.RelatedVoice(), nullptr);
    EXPECT_EQ(fScore.LimitedVoice(), nullptr);
    EXPECT_EQ(fScore.LeadSheetVoice(), nullptr);
    EXPECT_EQ(fScore.GenericItemList().Count(), 0);
}

TEST_F(Score, ACopyStandsOnItsOwn)
{
    // The metre is set first because a dotted half fills a bar in 3/4.
    fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts3_4);
    fScore.Key().SetSignature(2);
    fScore.Write("D4/2.~ | D4/2.", vrQuestion);
    fScore.Write<tVoiceChordProg>("D4:maj/2.", vrAnswer);
    fScore.SetLimitedVoice(fScore.GetVoiceIndexVoice(1));
    fScore.SetSelectedVoiceIndex(1);

    tVoiceListEdit lCopy;
    lCopy.AssignVoicelist(fScore, true);
    // The source is emptied before the checks, so anything the copy still shared with it would
    // show up as missing.
    fScore.Clear();

    // Question, chord voice and the harmony voice of the chords make three.
    ASSERT_EQ(lCopy.Count(), 3);
    EXPECT_EQ(lCopy.Key().Signature(), 2);
    EXPECT_EQ(VoiceText(*lCopy.QuestionVoiceSelected()), "D4/2.~ | D4/2.");
    // The limited voice must be the copy's own voice at the same place, not a pointer into the
    // source.
    EXPECT_EQ(lCopy.LimitedVoice(), lCopy.EditVoice());
    EXPECT_EQ(VoiceText(lCopy.Voice(2)), "D3+D4+F#4+A4/2.");
    EXPECT_FALSE(lCopy.Voice(2).Visible());
    // Copying must leave automatic calculation switched on, also in the hidden harmony voice.
    EXPECT_TRUE(lCopy.Voice(0).AutoCalculateEnabled() && lCopy.Voice(2).AutoCalculateEnabled());
}

TEST_F(Score, AnExcerptKnowsWhereInItsBarsItStartsAndEnds)
{
    fScore.Write("C4/1 | D4/2 E4/2 | F4/4 G4/2.");
    fScore.SetHasSubBarPositions(true);
    tVoiceListStaff lExcerpt;
    // Bars are copied whole, and notes outside the range are greyed, which the text shows as
    // brackets. The range starts half way through bar 1, at E4, and its end at position 0 of bar 2
    // still takes in F4.
    lExcerpt.AssignRange(fScore, {1, 2 * cTicksPerQuarter}, {2, 0}, tAssignMode::amGrayed);

    EXPECT_EQ(VoiceText(lExcerpt.Voice(0)), "(D4/2) E4/2 | F4/4 (G4/2.)");
    const tSubBarCursorNotes lNotes = lExcerpt.GetSubBarCursorNotes(true).value();
    EXPECT_EQ(lNotes.Start->Tone(), 64);
    EXPECT_EQ(lNotes.End->Tone(), 65);
    // Bars are counted anew in the excerpt: its bar 1 is bar 2 of the source.
    EXPECT_EQ(lExcerpt.GetLastNotePositionInBar(1, true, false), cTicksPerQuarter);
}

TEST_F(Score, OnlyOneVoiceKeepsARoleUnlessSeveralAreEvaluated)
{
    // Two answers may exist together only while this is on. Switching it off reports the surplus
    // and leaves the role with the first voice.
    fScore.SetCanHaveMultiVoiceEvaluation(true);
    const tVoiceStaff& lFirst = fScore.Write({}, vrAnswer);
    const tVoiceStaff& lSecond = fScore.Write({}, vrAnswer);
    EXPECT_EQ(fScore.AnswerVoices().size(), 2U);
    EXPECT_EQ(fScore.AnswerVoiceFirst(), nullptr) << "it cannot be edited";

    ExpectReport("CheckNonMultiVoiceRole: lCount:2");
    fScore.SetCanHaveMultiVoiceEvaluation(false);
    EXPECT_EQ(lSecond.VoiceRole(), vrNone);
    // A further answer written now does not displace the first one, and the count stays at one.
    fScore.Write({}, vrAnswer);
    EXPECT_EQ(fScore.EvaluatedVoiceFirst().get(), &lFirst);
    EXPECT_EQ(fScore.CountVoices({vrAnswer}), 1);
}

TEST_F(Score, SelectionPassesOverWhatCannotBeSelected)
{
    // The voices are 0 plain, 1 hidden, 2 chords, 3 their harmony voice and 4 accompaniment.
    // Neither 1 nor 3 may come out of a selection.
    fScore.Write();
    fScore.Write().SetVisible(false);
    fScore.Write<tVoiceChordProg>();
    fScore.Write({}, vrAccompany);

    EXPECT_EQ(fScore.ShiftSelectedVoiceIndex(1, vciNone), 4);
    EXPECT_EQ(fScore.ShiftSelectedVoiceIndex(-1, vciChordQuality), 2);
    // The step reaches past the first voice and stops there instead of wrapping round.
    EXPECT_EQ(fScore.ShiftSelectedVoiceIndex(-5, vciChordLeadSheet), 0);
    EXPECT_THAT(fScore.GetSubBarEnabledVoices(), ElementsAre(0, 2, 4));
    EXPECT_EQ(fScore.GetVisibleRealVoiceFirst(false).get(), &fScore.Voice(4));
    fScore.SetNewVoiceListMode(true);
    EXPECT_EQ(fScore.GetVoiceAtStave(0, vciNone, false), nullptr);
    EXPECT_EQ(fScore.GetVoiceAtStave(0, vciNone, true).get(), &fScore.Voice(0));

    ExpectReport("SetSelectedVoiceIndex: out of range");
    // With five voices the last valid index is 4, so 5 is refused with a report and voice 0 is the
    // one selected.
    fScore.SetSelectedVoiceIndex(5);
    EXPECT_EQ(fScore.SelectedVoiceIndex(), 0);
}

TEST_F(Score, SelectingAVoicePlacesTheTonicAndTheToneRange)
{
    fScore.Clear();
    tVoiceStaff& lQuestion = fScore.Write("C5/2 E4/2", vrQuestion);
    lQuestion.SetRelatedVoices(fScore.Write<tVoiceEdit>("D5/1", vrAnswer));

    fScore.SetSelectedVoiceIndex(0);
    // The question runs from C5 (72) down to E4 (64), and the tonic is placed at C4, below both.
    // For the answer on D5 it moves up to 72.
    EXPECT_EQ(fScore.Key().ScaleRootMidiTone(), 60) << "a melody that descends from the tonic lies below it";
    EXPECT_EQ(fScore.SelectedAnswerVoice().get(), &fScore.Voice(1));
    fScore.SetSelectedVoiceIndex(1);
    EXPECT_EQ(fScore.Key().ScaleRootMidiTone(), 72);
    // The range spans the question's tones, 64 to 72, although the answer is selected and its D5
    // is 74.
    EXPECT_EQ(fScore.ToneRangeSub(), (tPitchRangeFileV6{64, 72}));
    // Index -1 selects no voice, and the tonic is then unset.
    fScore.SetSelectedVoiceIndex(-1);
    EXPECT_EQ(fScore.Key().ScaleRootMidiTone(), -1);
}

TEST_F(Score, BalancesItsVoicesAroundTheOneThatMatters)
{
    fScore.SetCanHaveMultiVoiceEvaluation(true);
    // The object of a member call is evaluated before its argument, so the question gets index 0
    // and the answer index 1. The lead sheet and its harmony voice become 3 and 4, and the last
    // question is 5.
    fScore.Write({}, vrQuestion).SetRelatedVoices(fScore.Write({}, vrAnswer));
    fScore.Write({}, vrAccompany);
    fScore.Write<tVoiceChordLeadSheet>();
    fScore.Write({}, vrQuestion);

    fScore.UpdateMidiAttackOffset(false);
    EXPECT_THAT(AttackOffsets(fScore), ElementsAre(0, 0, 0, -20, -20, 0));
    fScore.UpdateMidiAttackOffset(true);
    EXPECT_THAT(AttackOffsets(fScore), ElementsAre(0, 0, -45, -45, -45, 0));
    // Naming a voice turns the balance round: voice 2 keeps its level and the rest drop. The next
    // call brings voices 0 and 1 back to 0, so offsets are set afresh and do not add up.
    fScore.UpdateMidiAttackOffset(&fScore.Voice(2), true);
    EXPECT_THAT(AttackOffsets(fScore), ElementsAre(-45, -45, 0, -45, -45, -45));
    // Solo also lowers voice 5, the other question, which the calls without a named voice had left
    // at 0. The first question and its related answer stay at full level together.
    fScore.SetSoloSelectedVoice(true);
    fScore.UpdateMidiAttackOffset(false);
    EXPECT_THAT(AttackOffsets(fScore), ElementsAre(0, 0, -80, -80, -80, -60));
    fScore.UpdateMidiAttackOffset(true);
    EXPECT_THAT(AttackOffsets(fScore), ElementsAre(0, 0, -85, -85, -85, -60));
}

TEST_F(Score, PadsShortVoicesWithRests)
{
    fScore.Write("C4/1 | C4/2.");
    fScore.Write<tVoiceChordLeadSheet>("C4:maj/2.");
    EXPECT_TRUE(fScore.HasIncompleteBars());
    // The longest voice sets the length. The melody needs a quarter to fill its second bar; the
    // chords need a quarter in the first and a whole rest for the second.
    fScore.SyncVoiceLengths();
    EXPECT_EQ(VoiceText(fScore.Voice(0)), "C4/1 | C4/2. r/4");
    EXPECT_EQ(VoiceText(fScore.Voice(1)), "C4:maj/2. r/4 | r/1");
    EXPECT_FALSE(fScore.HasIncompleteBars());
}

TEST_F(Score, TellsEachStaveWhatStandsOnIt)
{
    tSystem& lStaves = fScore.SheetParams().Staves();
    // The first tone is recorded by its written place: F#3 sounds as 54 but stands on F3, 53, with
    // the accidental kept as a separate flag. The highest is C5 (72), since neither the chord
    // symbol on C6 nor the hidden C7 counts.
    fScore.Write("F#3/4t C3/4t C5/4t D3/2")[0].SetNoteLabel("fi");
    fScore.Write<tVoiceChordLeadSheet>("C6:maj/1");
    fScore.Write("C7/1").SetVisible(false);
    tVoiceStaff& lRhythm = fScore.Write("C4/1");
    lRhythm.SetStaffDestStave(lStaves.AddStave(ctG));
    // This makes it a rhythm voice. Its stave then reports no highest tone, and it gets the
    // percussion line when clefs are chosen, whatever clef is asked for.
    lRhythm.SetMidiProfile(tVoiceMidiProfile::vmpClap);
    fScore.UpdateStavesContentsInfo(false);

    const tStave& lStave = lStaves[0];
    EXPECT_EQ(lStave.HighestNotationMidiTone, 72);
    EXPECT_EQ(lStave.LowestNotationMidiTone, 48);
    EXPECT_EQ(lStave.LowestNotationToneStemDown, 50);
    EXPECT_EQ(lStave.FirstNotationMidiTone, 53);
    EXPECT_TRUE(lStave.FirstNotationMidiToneHasAccidental);
    EXPECT_TRUE(lStave.HasTuplets && lStave.HasLabelsBelow && lStave.HasLeadSheetChords);
    EXPECT_FALSE(lStave.HasLabelsAbove || lStave.HasSymbols || lStave.HasRhythmVoices);
    EXPECT_EQ(lStaves[1].HighestNotationMidiTone, 0);

    fScore.AutoSetClefOfStaves(ctC, 0);
    EXPECT_EQ(lStave.ClefType(), ctC);
    EXPECT_EQ(lStaves[1].ClefType(), ctPercussionLine);
}

TEST_F(Score, KeepsOnlyTheStavesInUseAndGrandStavesWhole)
{
    tSystem& lStaves = fScore.SheetParams().Staves();
    fScore.Write().SetVisible(false);
    // The grand staff takes staves 1 and 2, and the C clef takes 3.
    fScore.Write().SetStaffDestStave(lStaves.AddGrandStaff());
    fScore.Write<tVoiceChordProg>().SetStaffDestStave(lStaves.AddStave(ctC));

    // Stave 0 holds just a hidden voice and goes. Stave 2 is empty but stays as the partner of 1,
    // so three remain. The voices must be renumbered along with them: the one on stave 1 moves to
    // 0, and the chords and their harmony voice follow the C clef to 2.
    fScore.CreateStavesInUse(lStaves, fScore.GetStavesUsed());
    ASSERT_EQ(lStaves.Count(), 3);
    EXPECT_EQ(lStaves[1].GroupType(), tStaveGroupType::sgtGrandStaffEnd);
    EXPECT_EQ(fScore.Voice(1).StaffDestStave(), 0);
    EXPECT_EQ(fScore.Voice(2).GetStave()->ClefType(), ctC);
    EXPECT_EQ(fScore.Voice(3).GetStave()->ClefType(), ctC);
}

TEST_F(Score, ReducesToTheTonesOfItsFirstPitchedVoice)
{
    tSystem& lStaves = fScore.SheetParams().Staves();
    fScore.Write<tVoiceChordLeadSheet>("C4:maj/1");
    fScore.Write("C4/1");
    // As percussion, this voice has no pitch left to offer, so the conversion below passes over it
    // and takes the melody at index 3.
    tVoiceListStaff::ConvertToPercussive({fScore.GetVoiceIndexVoice(2)});
    EXPECT_EQ(VoiceText(fScore.Voice(2)), "x/1");
    // A shared pointer is kept here because the indices change when the other voices are removed.
    const auto lMelody = fScore.AddNew();
    lMelody->SetStaffDestStave(lStaves.AddGrandStaff());
    WriteVoice(*lMelody, "E4/4 r/4 G4/2");
    fScore.Write().SetStaffDestStave(lStaves.AddStave(ctF));

    fScore.ConvertToPitchOnly();
    ASSERT_EQ(fScore.Count(), 1);
    // Lengths and the rest are dropped; the order of the tones is kept.
    EXPECT_EQ(VoiceText(*lMelody), "E4 G4");
    EXPECT_EQ(lStaves.Count(), 3) << "its grand staff stays whole";
    EXPECT_FALSE(fScore.SheetParams().GetOption(tSheetParamsOption::soShowBarlines));
}

TEST_F(Score, ResetEmptiesTheKeptVoicesAndRemovesTheRest)
{
    fScore.Write("C4/1", vrResult);
    tVoiceStaff& lQuestion = fScore.Write("C4/1", vrQuestion);
    auto& lAnswer = fScore.Write<tVoiceChordProg>({}, vrAnswer);
    auto& lClaps = fScore.GenericItemList().Add<tVoiceItemClapList>(lQuestion);
    fScore.SetEditVoice(&lAnswer);

    // Repeating the round shows that a reset leaves nothing behind for the next question. Each
    // time a new result is added and linked, and the reset must remove it, clear the link and keep
    // question, answer and harmony voice, three in all.
    for (int lQuestionNumber = 0; lQuestionNumber < 3; ++lQuestionNumber) {
        WriteVoice(lAnswer, "C4:maj/1");
        lClaps.AddAndLinkClap(0, 0, tAnswerInputMethod::aipMouse);
        lQuestion.SetRelatedResultVoices(fScore.Write<tVoiceChordProg>("G4:7/1", vrResult));
        fScore.ResetVoiceList();

        EXPECT_EQ(fScore.Count(), 3);
        EXPECT_FALSE(fScore.ContainsNotes());
        // The clap list itself survives, so the reference to it can be used in the next round;
        // only its contents go.
        EXPECT_FALSE(lClaps.HasContent());
        EXPECT_EQ(fScore.EditVoice().get(), &lAnswer);
        EXPECT_EQ(lQuestion.RelatedResultVoice(), nullptr);
        // A suspended calculation that was not resumed would show here after the first round.
        EXPECT_TRUE(lAnswer.HarmonyVoice()->AutoCalculateEnabled());
    }
}

TEST_F(Score, ReadOnlyReachesTheAnswer)
{
    fScore.Write<tVoiceEdit>({}, vrAnswer);
    // The flag is cleared first so that the test does not depend on its initial value.
    fScore.SetIsReadOnly(false);
    EXPECT_TRUE(fScore.EditVoiceAccidentalsAllowed());
    fScore.SetIsReadOnly(true);
    EXPECT_FALSE(fScore.EditVoiceAccidentalsAllowed());
}

} // namespace
} // namespace velkora::test
