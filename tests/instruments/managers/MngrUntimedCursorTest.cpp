/*
 * Drives the manager of an untimed answer voice through piano, guitar, staff and MIDI input and
 * reads the voice back as text such as "C4 E4". The fixture writes an answer voice without notes,
 * adjusts it and then calls Start(). Changes pile up in that one voice, so the order of clicks is
 * part of what a test checks.
 */
#include "instruments/managers/editing/MngrUntimedCursor.h"

#include "ManagerTest.h"
#include "score/choice/MultipleChoice.h"

namespace velkora::test {

namespace {

class ToneSet : public tManagerTest<tMngrUntimedCursor> {
protected:
    ToneSet()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
        fAnswer = &fScore.Write<tVoiceEdit>({}, tVoiceRole::vrAnswer);
        fAnswer->SetInputCursorVisible(false);
        fAnswer->AllowedTools().Undo = true;
        Start();
    }

    QString Answer() const { return VoiceText(*fAnswer); }

    void Pluck(int aTone, int aString)
    {
        fGuitar.String = aString;
        fGuitar.Click(aTone);
    }

    tVoiceEdit* fAnswer;
};

TEST_F(ToneSet, KeysToggleTonesAndTheStaffOnlyAddsThem)
{
    // The second 60 takes C4 away again. The text lists the tones from low to high, whatever the
    // order of the clicks.
    for (const int lTone : {67, 60, 64, 60})
        fPiano.Click(lTone);
    EXPECT_EQ(Answer(), "E4 G4");
    fStaff.Click(64);
    fStaff.Click(62);
    EXPECT_EQ(Answer(), "D4 E4 G4");

    // Five undos match five changes: four key clicks and the staff's 62. The staff click on 64
    // found E4 present and left no step to undo.
    for (const char* lBefore : {"E4 G4", "C4 E4 G4", "C4 G4", "G4", ""}) {
        EXPECT_TRUE(fManager.DoUndo());
        EXPECT_EQ(Answer(), lBefore);
    }
}

TEST_F(ToneSet, AGivenToneStays)
{
    fPiano.Click(60);
    (*fAnswer)[0].SetQuestionRelation(tQuestionRelation::qrPreselected);
    fPiano.Click(60);
    fManager.AddInterval(0);
    fManager.AddInterval(2);
    EXPECT_EQ(Answer(), "C4 E4");
}

TEST_F(ToneSet, ATonePressedOnAnotherStringMovesThere)
{
    Pluck(60, 2);
    Pluck(60, 3);
    EXPECT_THAT(EachNote(*fAnswer, &tNote::OnString), ElementsAre(3));
    Pluck(60, 3);
    EXPECT_EQ(Answer(), "");
}

TEST_F(ToneSet, AUnisonTakesTheToneTwice)
{
    fManager.SetToneInsertion(tToneInsertion::tiToggleTwo);
    fPiano.Click(60);
    fPiano.Click(60);
    EXPECT_EQ(Answer(), "C4 C4");
    fPiano.Click(60);
    EXPECT_EQ(Answer(), "");

    // Strings 2 and 5 fill both places, so the press on string 4 adds no third tone but moves the
    // one from string 2.
    for (const int lString : {2, 5, 4})
        Pluck(60, lString);
    EXPECT_THAT(EachNote(*fAnswer, &tNote::OnString), testing::UnorderedElementsAre(4, 5));
}

TEST_F(ToneSet, EachMidiChordReplacesTheOneBefore)
{
    fMidiInput.SetOneNoteInput(false);
    // A chord on D comes first; none of its tones may remain beside the chord on C.
    for (const int lRoot : {62, 60}) {
        for (const int lInterval : {7, 0, 4})
            KeyDown(lRoot + lInterval);
        for (const int lInterval : {0, 4, 7})
            KeyUp(lRoot + lInterval);
    }
    EXPECT_EQ(Answer(), "C4 E4 G4");
    EXPECT_THAT(EachNote(*fAnswer, &tNote::Accentuation), testing::Each(0));
}

TEST_F(ToneSet, AnOptionIsWrittenAndOnlyItsLeftClickEvaluated)
{
    tMultipleChoiceOption lOption;
    lOption.Elements.assign({{60}, {63, cFlat}});
    fPiano.Click(72);
    fPiano.SendInstEvent(ieMultipleChoiceClickSecondary, &lOption);
    EXPECT_EQ(Answer(), "C4 Eb4");
    EXPECT_EQ(fExercise.Count(meRequestEvaluate), 0);
    fPiano.SendInstEvent(ieMultipleChoiceClickPrimary, &lOption);
    EXPECT_EQ(fExercise.Count(meRequestEvaluate), 1);

    fManager.SetReadOnly(true);
    // Written, the shortened option would leave "C4", so unchanged text shows that read-only
    // blocks the write as well as the evaluation.
    lOption.Elements.pop_back();
    fPiano.SendInstEvent(ieMultipleChoiceClickPrimary, &lOption);
    EXPECT_EQ(Answer(), "C4 Eb4");
    EXPECT_EQ(fExercise.Count(meRequestEvaluate), 1);
}

TEST_F(ToneSet, TheChordEditorHearsOfChangesWithoutAnExercise)
{
    tMngrUntimedChordEdit lEditor;
    fPiano.SetInstrumentManager(&lEditor);
    lEditor.SetVoiceList(&fScore);
    lEditor.SetReadOnly(false);
    fPiano.Click(60);
    int lChanges = 0;
    lEditor.SetCallback([&](tManagerEvent aEvent, auto&&...) { lChanges += aEvent == meVoiceChanged; });
    fPiano.Click(64);
    EXPECT_EQ(lChanges, 1);
    EXPECT_EQ(Answer(), "C4 E4");
    // The callback refers to lChanges, which is destroyed before lEditor because it is declared
    // later. Clearing it keeps the editor from calling into a dead variable.
    lEditor.SetCallback({});
}

} // namespace

} // namespace velkora::test
