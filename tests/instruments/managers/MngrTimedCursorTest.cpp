/*
 * Tests entering and editing notes at a cursor, by instruments, staff clicks, toolbar, shortcuts,
 * MIDI keys and singing. A press writes its tone into the answer provisionally, dragging rewrites
 * it, and the release makes it final, reports the change and adds one undo step. The tests compare
 * the answer as text, in which a bar lies between two strokes and always keeps its full length.
 * The last test turns to a related manager that splits bars.
 */
#include "instruments/managers/editing/MngrTimedCursor.h"

#include "ManagerTest.h"
#include "instruments/managers/editing/MngrTimedScoreEdit.h"
#include "score/edit/VoiceEditRhythm.h"

namespace velkora::test {

namespace {

using enum tNoteToolElement;

class Dictation : public tManagerTest<tMngrTimedCursor> {
protected:
    // Hides the Start of the base class and calls it once the answer and its allowed tools are
    // ready. Undo is wired by hand, so that the toolbar's button reaches the manager. A quarter is
    // the chosen value afterwards, so triggering nteQuarter right after Start switches it off.
    void Start(const QString& aText = "r/1 | r/1")
    {
        fAnswer = &WriteAnswer<tVoiceEditRhythm>(fScore, aText);
        fAnswer->SetIncludeInLimited(true);
        tVoiceAllowedInputTools& lTools = fAnswer->AllowedTools();
        lTools.NoteTypes = {tNoteType::ntDotted, tNoteType::ntTriplet};
        lTools.Undo = lTools.ClearStaff = true;
        tManagerTest::Start();
        fToolbar.OnUndo = [this] { fManager.DoUndo(); };
        fToolbar.SetSelectedNoteValue(tNoteValue::nvQuarter);
    }

    QString Answer() const { return VoiceText(*fAnswer); }

    bool Ctrl(Qt::Key aKey, Qt::KeyboardModifiers aMore = {})
    {
        return fManager.ProcessKeyboardShortCut({aKey, {}, Qt::ControlModifier | aMore});
    }

    /// What the staff sends for a click on a note, at the height of a written tone.
    void ClickStaff(int aIndex, int aTone = 71)
    {
        // The pointer takes its height first, because the press on the note needs a tone. It is
        // taken off the staff at the end, so that no tone stays pointed at for the next action.
        fStaff.Point(aTone);
        fStaff.SendInstEvent(ieStaffCursorUpdate, tInputCursorInfo{{aIndex, false, false}, 0});
        fStaff.SendInstEvent(ieMouseDownOnNote, fAnswer->Item(aIndex));
        fStaff.Release();
        fStaff.Point(cNoTone);
    }

    void Sing(int aTone) { fAudioInput.AudioInData({{.Tone = aTone}}); }

    // Points to a voice in the score and is null until Start has run.
    tVoiceEdit* fAnswer = nullptr;
};

TEST_F(Dictation, APressSoundsAndShowsEverywhereFollowsTheDragAndIsWrittenOnRelease)
{
    Start();
    fPiano.Press(60);
    // The bar's rest is broken up around the new quarter, and 1 + 3 quarters keep the bar whole.
    EXPECT_EQ(Answer(), "C4/4 r/4 r/4 r/4 | r/1");
    fGuitar.TakeEvents();
    fPiano.Point(62);
    // The dragged tone replaces the one just written instead of being added after it.
    EXPECT_EQ(Answer(), "D4/4 r/4 r/4 r/4 | r/1");
    EXPECT_THAT(fGuitar.TakeEvents(), ElementsAre("ToneLeave 60", "ToneEnter 62"));
    EXPECT_EQ(fScore.LimitedVoice()->GetFirstTone(), 62);
    // The answer's text has already changed twice, but the exercise hears of it only after the
    // release.
    EXPECT_EQ(fExercise.Count(meVoiceChanged), 0);

    fPiano.Release();
    // With no button held this is mere pointing and must not alter the note.
    fPiano.Point(65);
    EXPECT_EQ(Answer(), "D4/4 r/4 r/4 r/4 | r/1");
    EXPECT_EQ(fAnswer->InputCursor().Index(), 1);
    EXPECT_EQ(fExercise.Count(meVoiceChanged), 1);
    EXPECT_EQ(TakeSounds(), "+60 -60 +62 -62");
}

// A tie joins equal tones, so the note before gives up its C4 and follows the drag. The press and
// the change it made to that note are undone together, in one step.
TEST_F(Dictation, TheTieToolDuringAPressTiesTheDraggedToneToTheNoteBefore)
{
    Start();
    fPiano.Click(60);
    fPiano.Press(62);
    Tool(nteTied);
    EXPECT_EQ(Answer(), "D4/4~ D4/4 r/4 r/4 | r/1");
    fPiano.Point(64);
    EXPECT_EQ(Answer(), "E4/4~ E4/4 r/4 r/4 | r/1");
    fPiano.Release();
    EXPECT_EQ(Answer(), "E4/4~ E4/4 r/4 r/4 | r/1");
    EXPECT_TRUE(fManager.DoUndo());
    EXPECT_EQ(Answer(), "C4/4 r/4 r/4 r/4 | r/1");

    // Switched off again before the release, the tone is written as it stands, and the note before keeps its own.
    Tool(nteTied);
    // The trigger above switched off the tie left on by the first half, so this press starts
    // untied; the next two triggers switch it on and off again.
    fPiano.Press(62);
    Tool(nteTied);
    Tool(nteTied);
    EXPECT_EQ(Answer(), "C4/4 D4/4 r/4 r/4 | r/1");
    fPiano.Release();
    EXPECT_EQ(Answer(), "C4/4 D4/4 r/4 r/4 | r/1");
}

TEST_F(Dictation, TheRightButtonAndAReadOnlyManagerOnlySoundTheTone)
{
    Start();
    fPiano.Press(60, ieTonePlay);
    // Asked while the tone still sounds: a press with the right button must leave nothing to undo.
    EXPECT_FALSE(fManager.DoUndo());
    fPiano.Release(ieToneStop);
    fManager.SetReadOnly(true);
    fPiano.Click(62);
    EXPECT_EQ(Answer(), "r/1 | r/1");
    EXPECT_EQ(TakeSounds(), "+60 -60 +62 -62");
}

// Each step changes the answer once, however many tools it also sets, so one undo per step must
// lead back through the saved states. Choosing tools and moving the cursor are therefore no undo
// steps.
TEST_F(Dictation, IsEnteredByToolsAndShortcutsAndUndoneStepByStep)
{
    Start();
    // The first bar fills up exactly: 1.5 + 0.5 quarters, a triplet worth 1, and 1 more. The half
    // that follows opens the second bar. Index 5 is the C5 quarter, which the tie step joins to
    // that half; index 7 is the rest after it.
    const std::function<void()> cSteps[] = {
        [&] { Ctrl(Qt::Key_Period), fPiano.Click(60), Tool(nteDotted); },
        [&] { Ctrl(Qt::Key_3), Ctrl(Qt::Key_9), fPiano.Click(66); },
        [&] { Ctrl(Qt::Key_3, Qt::ShiftModifier), fPiano.Click(67); },
        [&] { fPiano.Click(69); },
        [&] { fPiano.Click(71), Tool(nteTriplet); },
        [&] { Tool(nteQuarter), fPiano.Click(72); },
        [&] { Tool(nteHalf), fPiano.Click(72); },
        [&] { Tool(nteTied), ClickStaff(5), Tool(nteTied); },
        [&] { Tool(nteRestQuarter), ClickStaff(7); },
        [&] { Tool(nteQuarter), Tool(nteFlat), ClickStaff(8, 71); },
    };
    QStringList lStates;
    for (const auto& lStep : cSteps) {
        // The state is saved before the step runs, so the last one saved is what the first undo
        // must bring back.
        lStates << Answer();
        lStep();
    }
    EXPECT_EQ(Answer(), "C4/4. F#4/8 G4/8t A4/8t B4/8t C5/4~ | C5/2 r/4 Bb4/4");

    while (!lStates.isEmpty()) {
        EXPECT_TRUE(Ctrl(Qt::Key_Z));
        EXPECT_EQ(Answer(), lStates.takeLast());
    }
    EXPECT_FALSE(fManager.DoUndo());
    EXPECT_EQ(fAnswer->InputCursor().Index(), 0);
}

// Erasing keeps the length of the note: a quarter rest remains, although a half is the chosen
// value.
TEST_F(Dictation, PressingTheToneAtTheCursorErasesIt)
{
    Start("C4/4 D4/4 E4/2");
    Tool(nteHalf);
    fPiano.Click(60);
    EXPECT_EQ(Answer(), "r/4 D4/4 E4/2");
    EXPECT_TRUE(fManager.DoUndo());
    EXPECT_EQ(Answer(), "C4/4 D4/4 E4/2");
}

TEST_F(Dictation, TiedNotesFollowADragOrATranspositionAndComeBackInOneStep)
{
    const QString lTied = "C4/4~ C4/4~ C4/2";
    Start(lTied);
    // The cursor goes to the middle note, so the change has to spread in both directions along the
    // ties.
    Ctrl(Qt::Key_Right);
    fPiano.Press(62);
    fPiano.Point(64);
    EXPECT_EQ(Answer(), "E4/4~ E4/4~ E4/2");
    fPiano.Release();
    Ctrl(Qt::Key_Up);
    EXPECT_EQ(Answer(), "E5/4~ E5/4~ E5/2");
    fManager.DoUndo();
    EXPECT_EQ(Answer(), "E4/4~ E4/4~ E4/2");
    fManager.DoUndo();
    EXPECT_EQ(Answer(), lTied);
}

// The half first covers both C4 and D4. When an eighth is chosen during the press, D4 comes back,
// so the bar is worked out again from its state before the press: 1/8 + 1/8 + 1/4 + 1/2.
TEST_F(Dictation, AnotherValueDuringAPressKeepsTheBarWhole)
{
    Start("C4/4 D4/4 E4/2");
    Tool(nteHalf);
    fPiano.Press(67);
    EXPECT_EQ(Answer(), "G4/2 E4/2");
    Ctrl(Qt::Key_3);
    fPiano.Release();
    EXPECT_EQ(Answer(), "G4/8 r/8 D4/4 E4/2");
}

TEST_F(Dictation, WithoutAValueOnlyThePitchChanges)
{
    Start("C4/4. D4/8 r/2");
    // Start has already chosen the quarter, so this trigger switches it off and no value is left.
    // The dotted quarter then keeps its length, and the rest stays a rest.
    Tool(nteQuarter);
    ClickStaff(0, 67);
    ClickStaff(2, 67);
    EXPECT_EQ(Answer(), "G4/4. D4/8 r/2");
}

// A tone must be held for 1000 ms. Until then it shows in the answer only provisionally: after 900
// ms another reading takes it back and leaves nothing to undo.
TEST_F(Dictation, ASungToneIsEnteredOnlyByBeingHeld)
{
    const QString lBefore = "C4/4~ C4/4~ C4/2";
    Start(lBefore);
    fManager.SetAudioRecordingEnabled(true);
    fAudioInput.SetInsertTime(1000);
    for (const tNoteToolElement lValue : {nteHalf, nteQuarter}) {
        Tool(lValue);
        Sing(67);
        Advance(900);
        EXPECT_NE(Answer(), lBefore);
        Sing(20);
        EXPECT_EQ(Answer(), lBefore);
        EXPECT_FALSE(fManager.DoUndo());
    }

    Sing(67);
    Advance(900);
    // Changing to 69 starts the time again, so 900 ms later still nothing has been reported; the
    // last 100 ms complete it. Sung tones are not played back.
    Sing(69);
    Advance(900);
    EXPECT_EQ(fExercise.Count(meVoiceChanged), 0);
    Advance(100);
    EXPECT_EQ(fExercise.Count(meVoiceChanged), 1);
    EXPECT_EQ(Answer(), "A4/4~ A4/4~ A4/2");
    EXPECT_EQ(TakeSounds(), "");
}

// In one-note mode the second key carries on the press of the first, as in a drag: one start, one
// stop, one note. Otherwise each key enters a note, and the two go to the places after E4.
TEST_F(Dictation, OverlappingMidiKeysEnterTheLastOneOrEachOfThem)
{
    Start("r/1");
    const auto lPlayLegato = [&] { KeyDown(60), KeyDown(64), KeyUp(60), KeyUp(64); };
    lPlayLegato();
    EXPECT_EQ(Answer(), "E4/4 r/4 r/4 r/4");
    EXPECT_EQ(TakeSounds(), "+60 -60 +64 -64");
    EXPECT_EQ(fExercise.Count(meDragStart), 1);
    EXPECT_EQ(fExercise.Count(meDragStop), 1);

    fMidiInput.SetOneNoteInput(false);
    lPlayLegato();
    EXPECT_EQ(Answer(), "E4/4 C4/4 E4/4 r/4");
    EXPECT_EQ(TakeSounds(), "+60 +64 -60 -64");
}

TEST_F(Dictation, SpellsByTheChosenAccidental)
{
    Start("r/1");
    Tool(nteWhole);
    // The cursor stays on the single whole note, so each case overwrites the last. Neighbouring
    // cases need different keys, since the tone already at the cursor would be erased.
    fManager.SetMoveCursorAfterInsert(false);
    const struct {
        tNoteToolElement Accidental;
        int Key;
        // An accidental is used only if it leads to a natural letter: 65 - 1 is E, so 65 becomes
        // E#, but 64 - 1 is no natural, so it stays E. Likewise 62 - 2 gives C##, while 63 falls
        // back to D#.
        const char* Spelling;
    } cCases[] = {{nteSharp, 66, "F#4/1"},        {nteSharp, 65, "E#4/1"},       {nteSharp, 64, "E4/1"},
                  {nteDoubleSharp, 62, "C##4/1"}, {nteDoubleSharp, 63, "D#4/1"}, {nteFlat, 71, "Cb5/1"}};
    for (const auto& lCase : cCases) {
        Tool(lCase.Accidental);
        fPiano.Click(lCase.Key);
        EXPECT_EQ(Answer(), lCase.Spelling);
    }

    fScore.Key().SetSignature(-1);
    // The staff gives a written line rather than a key: the height of B becomes Bb4 here and B4
    // with the natural, whereas the piano key 71 was spelled Cb5.
    ClickStaff(0, 71);
    EXPECT_EQ(Answer(), "Bb4/1");
    Tool(nteNatural);
    ClickStaff(0, 71);
    EXPECT_EQ(Answer(), "B4/1");

    fPiano.Press(60);
    TakeSounds();
    // Choosing a sharp during the press raises the held tone from 60 to 61, so the old sound must
    // end and the new one begin.
    Tool(nteSharp);
    fPiano.Release();
    EXPECT_EQ(Answer(), "C#4/1");
    EXPECT_EQ(TakeSounds(), "-60 +61 -61");
}

TEST_F(Dictation, AStepOfTheKeyTogglesAndIsUndone)
{
    Start("r/1");
    fPiano.Click(60);
    Tool(nteEighth);
    fManager.AddInterval(-1);
    EXPECT_EQ(Answer(), "C4/4 B3/8 r/8 r/4 r/4");
    // The step counts from the note before the cursor, C4, and not from the B3 just entered. It
    // gives B3 again, and a tone that is already there is erased.
    fManager.AddInterval(-1);
    EXPECT_EQ(Answer(), "C4/4 r/8 r/8 r/4 r/4");
    fManager.DoUndo();
    fManager.DoUndo();
    EXPECT_EQ(Answer(), "C4/4 r/4 r/4 r/4");
}

TEST_F(Dictation, TheEraserAndClearingSpareGivenNotesAndLeaveNoMark)
{
    const QString lFull = "C4/4 D4/4 E4/2";
    Start(lFull);
    (*fAnswer)[0].SetQuestionRelation(tQuestionRelation::qrPreselected);
    Tool(nteEraser);
    // The click on the given note changes nothing, so two undos are enough below: one for the
    // clearing, one for D4.
    ClickStaff(0);
    ClickStaff(1);
    EXPECT_EQ(Answer(), "C4/4 r/4 E4/2");

    // Marks a note as hovered just before it is cleared; the note that undo brings back must not
    // carry the mark.
    fStaff.SendInstEvent(ieMouseMoveOnNote, fAnswer->Item(2));
    EXPECT_TRUE((*fAnswer)[2].IsHovered());
    Tool(nteClearStaff);
    EXPECT_EQ(Answer(), "C4/4 r/4 r/4 r/4");
    Tool(nteUndo);
    Tool(nteUndo);
    EXPECT_EQ(Answer(), lFull);
    EXPECT_THAT(EachNote(*fAnswer, &tNote::IsHovered), testing::Each(false));
}

TEST_F(Dictation, APressThatIsCutOffLeavesTheAnswerAloneAndNothingSounding)
{
    Start("C4/2 D4/2");
    fPiano.Press(67);
    // The exercise leaves in the middle of a press: the provisional tone is taken back, its sound
    // ends, and the later release finds nothing left to finish.
    fManager.UnregisterExercise(&fExercise);
    fPiano.Release();
    EXPECT_EQ(Answer(), "C4/2 D4/2");
    EXPECT_EQ(TakeSounds(), "+67 -67");
    EXPECT_EQ(fScore.LimitedVoice(), nullptr);

    fExercise.Register(fManager, fScore);
    fPiano.Point(cNoTone);
    fPiano.Press(67);
    // The answer is rewritten under the press. Cutting the press off must keep the new text and
    // not put back the notes saved when it began.
    WriteVoice(*fAnswer, "E4/1");
    fPiano.SetInstrumentManager(nullptr);
    EXPECT_EQ(Answer(), "E4/1");
    EXPECT_EQ(TakeSounds(), "+67 -67");

    // The guitar takes over, as the piano no longer has a manager. This time the press is ended on
    // purpose, and its tone is kept in the answer.
    fGuitar.Press(67);
    fManager.ForceEndDrag(true);
    EXPECT_EQ(Answer(), "G4/1");
    EXPECT_FALSE(IsPressed(fManager.DragState()));
    EXPECT_EQ(TakeSounds(), "+67 -67");
}

TEST_F(Dictation, OffersOnlyThePlayCursorOnceAnswered)
{
    Start();
    fAnswer->AllowedTools().PlayCursor = true;
    // Replaces the fixture's callback, under which every tool fits. For want of room, notes and
    // rests then share their buttons once the toolbar is set up again.
    fToolbar.OnCanFitToolCount = [](int) { return false; };
    const auto lOffered = [&] {
        std::vector<tNoteToolElement> lTools;
        std::ranges::copy_if(cAllNoteTools, std::back_inserter(lTools),
                             [&](auto aTool) { return fToolbar.GetNoteToolAction(aTool)->isVisible(); });
        return lTools;
    };
    fManager.ResetNotetoolbarSettings();
    EXPECT_TRUE(fToolbar.CombineNotesAndRests());
    fManager.SetReadOnly(true);
    EXPECT_THAT(lOffered(), IsEmpty());
    fManager.SetIsAnswered(true);
    // Being answered does not show the tools by itself in this test; the toolbar is set up again
    // before they are read.
    fManager.ResetNotetoolbarSettings();
    EXPECT_THAT(lOffered(), ElementsAre(ntePlayCursorSet, ntePlayCursorRewind));
}

TEST_F(Dictation, ReviewingMovesBetweenVoicesAtTheSameTime)
{
    Start("C4/4 D4/4 E4/4 F4/4");
    tVoiceStaff& lOther = fScore.Write("G4/2 A4/2");
    for (const tVoiceStaffPtr& lVoice : fScore) {
        lVoice->SetSelectedVoiceEnabled(true);
        lVoice->SetSelectedItemEnabled(true);
    }
    // Note 3 begins on the fourth quarter. In the other voice the half note A4 covers that time,
    // so the selection lands on tone 69, although no note starts there.
    fAnswer->SetInputCursor(3, false);
    fManager.SetReadOnly(true);
    fManager.SetIsAnswered(true);
    Ctrl(Qt::Key_Down);
    Advance(100);
    EXPECT_TRUE(fScore.IsSelectedVoice(&lOther));
    EXPECT_EQ(TakeSounds(), "+69");
}

using ScoreEdit = tManagerTest<tMngrTimedScoreEdit>;

// Before note 0 the bar already begins, and before note 1 the other voice is still within its
// first half note. Only before note 2 do both voices start a note. A cursor on a note, rather than
// before it, marks no place to split.
TEST_F(ScoreEdit, ABarSplitsOnlyWhereEveryVoiceStartsANote)
{
    tVoiceEdit& lVoice = WriteAnswer(fScore, "C4/4 D4/4 E4/2");
    lVoice.SetInputCursorIsBeforeAllowed(true);
    fScore.Write("G4/2 A4/2");
    // The voices are handed over directly, without Start, so no exercise takes part.
    fManager.SetVoiceList(&fScore);
    EXPECT_EQ(fScore.SheetParams().ShortestNoteValue(), tNoteValue::nvQuarter);

    std::vector<bool> lAllowed;
    fManager.OnSplitBarAllowed = [&](bool aValue) { lAllowed.push_back(aValue); };
    for (const tInputCursor lCursor : {BeforeNote(0), BeforeNote(1), BeforeNote(2), OnNote(2)})
        fStaff.SendInstEvent(ieStaffCursorUpdate, tInputCursorInfo{lCursor, 0});
    EXPECT_THAT(lAllowed, ElementsAre(false, false, true, false));
}

} // namespace

} // namespace velkora::test
