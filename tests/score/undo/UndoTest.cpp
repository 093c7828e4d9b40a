/*
 * Checks that edits to a score voice can be taken back: first the undo stack alone with commands
 * that merely log, then real edits, then single commands run by hand. An edit goes through
 * tEditor, which changes the voice, turns the change it gets back into undo commands and pushes
 * them as one step. Undo then takes back the newest step, and the voice is compared as text with
 * what it was before. An edit that changed nothing must leave no step, or the stack and the
 * expected states would drift apart.
 */
#include "foundation/core/Ranges.h"
#include "score/undo/UndoCommands.h"
#include "score/voice/UpdateScope.h"
#include "support/Reports.h"
#include "support/score/Editing.h"

#include <random>

namespace velkora::test {

namespace {

/// Writes its name to a log when it is undone.
class tNamedCommand : public tUndoCommand {
public:
    tNamedCommand(QString& aLog, char aName)
        : fLog(aLog)
        , fName(aName)
    {
    }

    bool Undo() override
    {
        fLog += fName;
        return true;
    }

private:
    QString& fLog;
    char fName;
};

/// Runs a script of letters to push and brackets around sequences, and answers what each step then undoes.
QString UndoSteps(int aDepth, std::string_view aScript)
{
    // Declared before the stack so that it is destroyed after it, as the commands hold references
    // to it.
    QString lLog;
    tUndoStack lStack(aDepth);
    for (const char lStep : aScript) {
        if (lStep == '[')
            lStack.BeginSequence();
        else if (lStep == ']')
            lStack.EndSequence();
        else if (lStep == '!')
            lStack.Clear();
        else
            lStack.Push(std::make_unique<tNamedCommand>(lLog, lStep));
    }
    // Each successful Undo adds one space, so letters that stand together were undone by a single
    // call. The space after the last step is trimmed.
    while (lStack.Undo())
        lLog += ' ';
    return lLog.trimmed();
}

/// Edits the only voice of a score as an input manager does, and keeps each step for undo.
class tEditor {
public:
    tEditor(tTestScore& aScore, tVoiceEdit& aVoice)
        : fScore(aScore)
        , fVoice(aVoice)
    {
    }

    bool Write(const QString& aNote)
    {
        // Read before the edit, since the edit may move the cursor and the undo step needs the
        // place where it stood.
        const tInputCursor lCursor = fVoice.InputCursor();
        return Keep(lCursor, fVoice.InsertNoteAtCursor(lCursor, Note(aNote)));
    }

    bool Erase()
    {
        const tInputCursor lCursor = fVoice.InputCursor();
        return Keep(lCursor, fVoice.RemoveNoteAtCursor(lCursor));
    }

    bool ToggleTie()
    {
        if (!fVoice.IsTieNoteAtCursorAllowed(fVoice.InputCursor()))
            return false;
        // The tie is read and set on its later note, so the index is one past the cursor and
        // lIndex - 1 below is the cursor's note again.
        const int lIndex = fVoice.InputCursor().Index() + 1;
        const bool lWasTied = fVoice[lIndex].IsTiedBackward();
        // Pushed before the link changes, with the old state. It is given no cursor, unlike the
        // steps that Keep makes.
        fStack.Push(std::make_unique<tUndoTieNotes>(fScore, 0, lIndex, lWasTied));
        fVoice[lIndex].NoteLinks().SetTiedNotePrev(lWasTied ? nullptr : fVoice.Item(lIndex - 1));
        return true;
    }

    bool Undo()
    {
        // Spans the whole step, which may consist of several commands.
        const tUpdateScope lUpdate(fScore);
        return fStack.Undo();
    }

private:
    // Pushes all commands of one change as a single undo step. Without a change it pushes nothing
    // and returns false, so the caller can leave its own history alone too.
    bool Keep(const tInputCursor& aCursorBefore, const std::optional<tNoteChange>& aChange)
    {
        if (aChange)
            fStack.Push(std::make_unique<tUndoSequence>(UndoCommandsFor(fScore, 0, aCursorBefore, *aChange)));
        return aChange.has_value();
    }

    tTestScore& fScore;
    tVoiceEdit& fVoice;
    tUndoStack fStack;
};

} // namespace

TEST(UndoStack, UndoesSequencesAsOneStepAndForgetsTheOldest)
{
    // Nested brackets merge into the outermost one, and an empty pair or a stray closing bracket
    // leaves no step. With depth 2, "ab[cde]" loses only a, because the whole sequence counts as
    // one step. In "a[b!c]" the clearing drops a and also b from the open sequence, so c alone is
    // left.
    const struct {
        int Depth;
        const char *Script, *Undone;
    } cCases[] = {{-1, "a[bc]d", "d cb a"}, {-1, "[a[bc]d]", "dcba"}, {-1, "a[]]b", "b a"},
                  {2, "abc", "c b"},        {2, "ab[cde]", "edc b"},  {-1, "a[b!c]", "c"}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(UndoSteps(lCase.Depth, lCase.Script), lCase.Undone) << lCase.Script;

    // With the bracket still open, Undo reports and returns false, so the log stays empty although
    // a was pushed before the sequence began.
    ExpectReport("called while constructing an undo sequence");
    EXPECT_EQ(UndoSteps(-1, "a[b"), "");
    EXPECT_ANY_THROW(tUndoStack().Pop());
}

TEST(Undo, AnyRunOfEditsLeavesFullBarsAndCanBeTakenBackStepByStep)
{
    const QStringList cNotes = {"C4/2", "C4/4", "C4/4", "C4/8", "C4/4.", "D4/16", "C4/8t", "C4/4t", "C4/16q", "r/4"};
    for (const tTimeSignatureIndex lMetre : {tTimeSignatureIndex::ts4_4, tTimeSignatureIndex::ts6_8}) {
        tTestScore lScore(lMetre);
        auto& lVoice = WriteAnswer<tVoiceEditRhythm>(lScore);
        lVoice.SetBarCountFixed(2);
        tEditor lEditor(lScore, lVoice);
        // The notes of one change return first to last, each before its forward partner is back.
        AllowReports("cant forward tie note");

        struct tState {
            QString Notes;
            std::optional<int> Cursor;
        };
        std::vector<tState> lHistory;
        // Seeded with the metre, so a failing run repeats exactly.
        std::mt19937 lChance(Ordinal(lMetre));
        for (int lEdit = 0; lEdit < 1500; ++lEdit) {
            const int lIndex = static_cast<int>(lChance() % lVoice.Count());
            lVoice.SetInputCursor(lIndex, false);
            const QString lBefore = VoiceText(lVoice);
            const auto lAction = lChance() % 3;
            // A tie that is not allowed falls through to the next branch, where action 0 writes a
            // note instead. History grows only when the edit returned true, which keeps it level
            // with the undo stack. Ties store no cursor.
            if (lAction == 0 && lEditor.ToggleTie())
                lHistory.push_back({lBefore, std::nullopt});
            else if (lAction == 1 ? lEditor.Erase() : lEditor.Write(cNotes[lChance() % cNotes.size()]))
                lHistory.push_back({lBefore, lIndex});
            ASSERT_TRUE(lVoice.ConformsToTimeSignature() && lVoice.BarCount() == 2)
                << lBefore << " -> " << VoiceText(lVoice);
        }
        // Guards the test itself: with too few ties in the texts, the run would prove little about
        // restoring them.
        ASSERT_GT(std::ranges::count_if(lHistory, [](const tState& aState) { return aState.Notes.contains('~'); }), 50);

        for (const tState& lState : Reversed(lHistory)) {
            ASSERT_TRUE(lEditor.Undo());
            ASSERT_EQ(VoiceText(lVoice), lState.Notes);
            // For a tie step the cursor is compared with itself, so the check passes whatever the
            // cursor is.
            EXPECT_EQ(lVoice.InputCursor().Index(), lState.Cursor.value_or(lVoice.InputCursor().Index()));
        }
        EXPECT_FALSE(lEditor.Undo());
    }
}

TEST(Undo, RestoresOnlyTheTiesWhosePartnersStillLive)
{
    tTestScore lScore;
    tVoiceEdit& lVoice = WriteAnswer(lScore, "C4/4~ C4/4~ C4/2");
    tEditor lEditor(lScore, lVoice);
    lVoice.SetInputCursor(1, false);
    lEditor.Erase();
    // Goes straight to the voice and past the undo stack, so the C4 that the erased note was tied
    // to gives way to a D4 before the undo.
    lVoice.InsertNoteAtIndex(2, Note("D4/2"));

    ExpectReport("cant forward tie note with index:1 fTiedNoteNext:2 - Different note - IsARest:0");
    EXPECT_TRUE(lEditor.Undo());
    EXPECT_EQ(VoiceText(lVoice), "C4/4~ C4/4 D4/2");
    // One link is left, the tie back to note 0. The forward tie is refused because D4 is a
    // different note.
    EXPECT_EQ(lVoice[1].NoteLinks().Count(), 1);
}

TEST(Undo, AReturningNoteTakesThePlaceOfAPlaceholder)
{
    for (const tTimeSignatureIndex lMetre : {tTimeSignatureIndex::tsNoTime, tTimeSignatureIndex::ts4_4}) {
        tTestScore lScore(lMetre);
        tVoiceEdit& lVoice = WriteAnswer(lScore, "C4/4 D4/4 E4/2");
        tEditor lEditor(lScore, lVoice);
        lVoice.SetInputCursor(0, false);
        lEditor.Erase();
        const tNotePtr lPlaceholder = Note("r/4");
        lPlaceholder->SetQuestionRelation(tQuestionRelation::qrPreselected);
        // Inserted without an undo step, so the returning C4 finds a rest in its place. The rest
        // has to go, or the text would show an additional r/4.
        lVoice.InsertNote(0, lPlaceholder);

        EXPECT_TRUE(lEditor.Undo());
        EXPECT_EQ(VoiceText(lVoice), "C4/4 D4/4 E4/2") << Ordinal(lMetre);
    }
}

TEST(Undo, TakesTheRightNoteOutOfASortedChord)
{
    tTestScore lScore(tTimeSignatureIndex::tsNoTime);
    tVoiceEdit& lVoice = WriteAnswer(lScore, "E4 G4");
    lVoice.SetInputCursorVisible(false);
    tEditor lEditor(lScore, lVoice);
    // C4 is sorted to the front rather than appended, so undo has to remove index 0. Taking out
    // the last note would leave C4 and E4.
    lEditor.Write("C4");
    EXPECT_EQ(VoiceText(lVoice), "C4 E4 G4");
    lEditor.Undo();
    EXPECT_EQ(VoiceText(lVoice), "E4 G4");
}

TEST(Undo, RestoresPitchAndStringAndSelectsTheVoice)
{
    tTestScore lScore;
    lScore.Write("G4/1");
    const tVoiceStaff& lVoice = lScore.Write("C4/1");
    // The commands carry the old values and are run without a stack. Voice 1, note 0 goes from C4
    // (60) to tone 63, which the flat spells as Eb4 and not as D#4.
    EXPECT_TRUE(tUndoPitchChange(lScore, 1, 0, 63, tAccidental(tAccidentalUse::auAbsolute, cFlat)).Undo());
    EXPECT_TRUE(tUndoOnStringChange(lScore, 1, 0, 4).Undo());
    EXPECT_EQ(VoiceText(lVoice), "Eb4/1");
    EXPECT_EQ(lVoice[0].OnString(), 4);
    EXPECT_EQ(lScore.SelectedVoiceIndex(), 1);
}

TEST(Undo, ACommandWhoseNoteIsGoneFailsAndIsDropped)
{
    tTestScore lScore;
    const tVoiceStaff& lVoice = lScore.Write("C4/1");
    tUndoStack lStack;
    // The voice holds only note 0, so indexes 1 and 5 miss, and the last command names voice 3,
    // which does not exist.
    lStack.Push(std::make_unique<tUndoNoteInsert>(lScore, 0, 1, nullptr));
    lStack.Push(std::make_unique<tUndoOnStringChange>(lScore, 0, 1, 2));
    lStack.Push(std::make_unique<tUndoTieNotes>(lScore, 0, 5, true));
    lStack.Push(std::make_unique<tUndoTieNotes>(lScore, 3, 0, true));
    // The loop ends only if a failing command leaves the stack as well. Each of the four adds one
    // report.
    while (!lStack.Empty())
        EXPECT_FALSE(lStack.Undo());
    EXPECT_EQ(TakeReports().size(), 4);
    EXPECT_EQ(VoiceText(lVoice), "C4/1");
}

} // namespace velkora::test
