/*
 * Exercises a keyboard of tone buttons, from the function that chooses its range to the widget
 * that enters tones in an answer. The range cases call FitSolfegeKeys directly; the other tests
 * run a widget that the fixture adds to the manager of tAnswerTest. Buttons are reached either by
 * index, counted in semitones from the first tone, or by MIDI tone. Tests that change the key set
 * it on fScore first and call SetToneRange afterwards, before they read any name or place.
 */
#include "instruments/buttons/InstSolfege.h"

#include "../AnswerTest.h"
#include "instruments/buttons/SolfegeRange.h"
#include "instruments/piano/InstPiano.h"

namespace velkora::test {

namespace {

using enum tQuestionRelation;
using enum tSolfegeOption;

// A count includes both ends, so 60 to 72 takes 13 keys. Limits 55 to 71 begin an octave lower and
// give 48 with 24 keys, up to 71. Limits 55 to 76 fit no range, and the second range decides: 62
// to 69 gives 60 with 12 keys.
TEST(SolfegeRange, TakesTheFirstRangeThatFitsAndDoesNotShrinkOnceItIsSticky)
{
    // Starts from 25 keys. Limits 60 to 67 would need far fewer, yet the count stays 25; with 55
    // to 76 and the second range 60 to 67 the first tone still moves to 48 while the count is
    // kept.
    const tSolfegeSettings cWide{60, -1, {soTwoOctaves, soAddTopTone, soStickyUpdate}};
    const struct {
        tSolfegeSettings Old;
        tPitchRangeFileV6 Limits, Sub;
        int FirstTone, Count;
    } cCases[] = {{{}, {60, 72}, {}, 60, 13},       {{}, {60, 83}, {}, 60, 24},    {{}, {55, 71}, {}, 48, 24},
                  {{}, {55, 76}, {62, 69}, 60, 12}, {cWide, {60, 67}, {}, 60, 25}, {cWide, {55, 76}, {60, 67}, 48, 25}};
    for (const auto& lCase : cCases) {
        // value() throws when no range fits, so such a case fails here instead of comparing empty
        // settings.
        const tSolfegeSettings lNew = FitSolfegeKeys(lCase.Old, 60, {lCase.Limits, lCase.Sub}, false).value();
        EXPECT_EQ(std::pair(lNew.GetFirstButtonTone(), lNew.GetButtonCount()), std::pair(lCase.FirstTone, lCase.Count))
            << int(lCase.Limits.Lo) << " to " << int(lCase.Limits.Hi);
    }
    // The same limits succeed above only through their second range; without one the result is
    // empty.
    EXPECT_FALSE(FitSolfegeKeys({}, 60, {tPitchRangeFileV6{55, 76}}, false));
}

class Solfege : public tAnswerTest {
protected:
    Solfege()
    {
        gTonesNaming->SetCurrentToneNaming(tToneNamingFileV6::tnRelativeDo_LaMinor);
        fSolfege.SetCaption("Solfege keyboard");
        SetToneRange(60, 72);
    }

    // Moves to A minor: the root 57 is also the first tone, and 57 to 69 again makes 13 buttons.
    // The key is set before the range.
    void ChangeToMinor()
    {
        fScore.Key().SetScale(tScaleMode::scmMinor);
        fScore.Key().SetScaleRootMidiTone(57);
        SetToneRange(57, 69);
    }

    // This initializer runs after the base class is built and before the constructor body, so
    // fManager exists here and the body can already use the widget.
    tInstSolfege& fSolfege = Add<tInstSolfege>(fManager);
};

TEST_F(Solfege, EachBlackKeyStandsAboveTheGapBetweenItsNeighbours)
{
    // Both first tones, 60 and 57, are white keys, so the height of button 0 serves as the height
    // of the white row. ChangeToMinor also runs after the second pass, where it only sets the same
    // values again.
    for (const int lFirstTone : {60, 57}) {
        ASSERT_EQ(fSolfege.ButtonCount(), 13);
        // Starts one above the first tone because each key is compared with its left neighbour: 12
        // comparisons for 13 buttons.
        for (int lTone = lFirstTone + 1; lTone <= lFirstTone + 12; ++lTone) {
            const QWidget& lKey = *fSolfege.ButtonOfTone(lTone);
            EXPECT_GT(lKey.x(), fSolfege.ButtonOfTone(lTone - 1)->x()) << lTone;
            EXPECT_EQ(lKey.y() < fSolfege.Button(0).y(), tPianoKeyboard::IsBlackKey(lTone)) << lTone;
            EXPECT_TRUE(fSolfege.contentsRect().contains(lKey.geometry())) << lTone;
        }
        ChangeToMinor();
    }
    EXPECT_EQ(fSolfege.Button(0).Text().toLower(), "la");
}

// Button(4) is tone 62 + 4 = 66, the F# of D major.
TEST_F(Solfege, AnotherKeyRenamesTheButtons)
{
    gTonesNaming->SetCurrentToneNaming(tToneNamingFileV6::tnStandard);
    fScore.Key().SetSignature(2);
    fScore.Key().SetScaleRootMidiTone(62);
    SetToneRange(62, 74);
    EXPECT_EQ(fSolfege.Button(4).Text(), "F#");

    fScore.Key().SetSignature(-3);
    fScore.Key().SetScaleRootMidiTone(63);
    SetToneRange(63, 75);
    // Reads the seven steps of a major scale by their semitone distance, so the range must begin
    // on the root. From 63 the steps are 63, 65, 67, 68, 70, 72 and 74.
    const auto lScale = [&] {
        QStringList lNames;
        for (const int lStep : {0, 2, 4, 5, 7, 9, 11})
            lNames << fSolfege.Button(lStep).Text();
        return lNames.join(' ');
    };
    EXPECT_EQ(lScale(), "Eb F G Ab Bb C D");

    // A white key that the signature spells on the letter beside it.
    fScore.Key().SetSignature(-6);
    // Step 5 is tone 66 + 5 = 71, a white key named Cb here. With six sharps the root stays 66,
    // and it is step 11, tone 77, that changes from F to E#.
    fScore.Key().SetScaleRootMidiTone(66);
    SetToneRange(66, 78);
    EXPECT_EQ(lScale(), "Gb Ab Bb Cb Db Eb F");
    EXPECT_EQ(fSolfege.Button(1).Text(), "G") << "a white key outside the scale keeps its letter";
    fScore.Key().SetSignature(6);
    SetToneRange(66, 78);
    EXPECT_EQ(lScale(), "F# G# A# B C# D# E#");
}

// G4 is entered first but stands last in the answer, which here runs from low to high. A second
// click on a selected tone takes it out again.
TEST_F(Solfege, TheMouseAndTheSpaceBarEnterTones)
{
    QTest::mouseClick(fSolfege.ButtonOfTone(67), Qt::LeftButton);
    fSolfege.SetFocusedButton(0);
    for (const Qt::Key lKey : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Space})
        QTest::keyClick(fWindow.focusWidget(), lKey);
    EXPECT_EQ(Answer(), "Eb4 G4");
    QTest::mouseClick(fSolfege.ButtonOfTone(67), Qt::LeftButton);
    EXPECT_EQ(Answer(), "Eb4");
    EXPECT_EQ(fSolfege.ButtonOfTone(67)->QuestionRelation(), qrNotSelected);
}

TEST_F(Solfege, AKeyThatLosesTheFocusEndsItsPress)
{
    fSolfege.SetFocusedButton(0);
    QTest::keyPress(fWindow.focusWidget(), Qt::Key_Space);
    // Without this check the test would also pass if the key press had never started anything.
    ASSERT_TRUE(IsPressed(fManager.DragState()));
    fSolfege.SetFocusedButton(2);
    // The release reaches button 2, which has no press of its own. Nothing may be entered, neither
    // for the button that lost the focus nor for this one.
    QTest::keyRelease(fWindow.focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(IsPressed(fManager.DragState()));
    EXPECT_EQ(Answer(), "");
}

// E4 occurs twice in the melody, so its one button carries two results: the first relation for the
// first E4, the second for the repeated one.
TEST_F(Solfege, ShowsTheFirstToneAndBothRelationsOfARepeatedOne)
{
    ShowEvaluated("C4 E4 E4 F#4 G4");
    EXPECT_TRUE(fSolfege.ButtonOfTone(60)->IsFirstTone());
    EXPECT_EQ(fSolfege.ButtonOfTone(64)->QuestionRelation(), qrCorrect);
    EXPECT_EQ(fSolfege.ButtonOfTone(64)->QuestionRelationTwo(), qrWrong);
    Portray(fSolfege, "solfege-major");

    ChangeToMinor();
    // Widens the range that ChangeToMinor has just set, so that G#4, tone 68, lies well inside 24
    // keys.
    SetToneRange(57, 80);
    ShowEvaluated("A3 C4 G#4");
    // The new melody has no E4, so the second relation left by the melody before must be gone.
    EXPECT_EQ(fSolfege.ButtonOfTone(64)->QuestionRelationTwo(), qrNotSelected);
    Portray(fSolfege, "solfege-minor");
}

} // namespace

} // namespace velkora::test
