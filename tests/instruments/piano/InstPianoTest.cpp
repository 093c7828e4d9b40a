/*
 * Checks the piano instrument from the choice of its key range to the pixels it paints. The
 * keyboard is first tested by itself; the other tests put a piano into a window, work it with
 * mouse events and observe the answer voice, the MIDI messages sent and pictures of the widget.
 * Marks are located by painting twice with one thing changed and comparing the images.
 */
#include "instruments/piano/InstPiano.h"

#include "../AnswerTest.h"
#include "instruments/buttons/InstSolfege.h"
#include "instruments/guitar/InstGuitar.h"
#include "sound/profiles/Profiles.h"

#include <QMenu>

namespace velkora::test {

namespace {

using enum tPianoImageType;

TEST(PianoKeyboard, MovesItsKeysToShowTheTones)
{
    // Keys counts white keys: 8 of them reach from 60 to 72, C4 to C5. The range moves to take in
    // the tones, as 65 to 73 gives 62 to 74. Tones from 59 to 72 need nine white keys, so with 8
    // the low end wins and 48 to 60 is shown. Tones beyond 21 or 108 do not push the keyboard past
    // the 88 keys.
    const struct {
        int Keys;
        tPitchRangeFileV6 Tones;
        int Bottom, Top;
    } cCases[] = {{8, {}, 60, 72},        {17, {}, 45, 72},       {18, {}, 55, 84},       {32, {}, 43, 96},
                  {52, {}, 21, 108},      {8, {65, 73}, 62, 74},  {8, {54, 62}, 53, 65},  {8, {59, 72}, 48, 60},
                  {18, {40, 76}, 31, 60}, {18, {57, 88}, 55, 84}, {17, {72, 84}, 57, 84}, {52, {5, 120}, 21, 108}};
    for (const auto& lCase : cCases) {
        tPianoKeyboard lKeyboard;
        lKeyboard.CalculateKeys(lCase.Keys, lCase.Tones);
        EXPECT_EQ(std::pair(lKeyboard.BottomKey(), lKeyboard.TopKey()), std::pair(lCase.Bottom, lCase.Top))
            << lCase.Keys << " keys from " << int(lCase.Tones.Lo);
    }
}

class Piano : public tAnswerTest {
protected:
    // The tone must lie on the keyboard as it is currently shown, since value() needs a rectangle
    // to be there.
    QPoint Key(int aTone) const { return fPiano.Keyboard().RectByMidiTone(aTone, true).value().Center(); }
    void Click(tPianoImageType aButton)
    {
        QTest::mouseClick(&fPiano, Qt::LeftButton, {}, fPiano.ButtonRect(aButton).Center());
    }

    /// The notes that began and ended since the last call: "+60 -60".
    QString TakeSounds()
    {
        Settle();
        QStringList lSounds;
        for (const tSentMidi& lSent : fSound.Midi.TakeSent())
            if (const tMidiData lEvent = lSent.Event(); lEvent.IsNote())
                lSounds << (lEvent.DataType() == tMidiType::mtNoteOn ? "+" : "-") + QString::number(lEvent.Note());
        return lSounds.join(' ');
    }

    tInstPiano& fPiano = Add<tInstPiano>(fManager, 240);
};

TEST_F(Piano, EveryKeyIsFoundWhereItIsDrawn)
{
    // As many keys as fit beside the frame in the window's 972: the piano never comes out wider than it was given.
    EXPECT_EQ(fPiano.width(), 29 * 32 + 16);
    for (int lTone = fPiano.GetLowestMidiTone(); lTone <= fPiano.GetHighestMidiTone(); ++lTone) {
        const tRect lKey = *fPiano.Keyboard().RectByMidiTone(lTone, true);
        // Both probes lie one pixel inside the upper corners, where a white key's rectangle would
        // run into its black neighbours if it covered them too.
        EXPECT_EQ(fPiano.Keyboard().MidiToneAt(lKey.TopLeft() + QPoint(1, 1)), lTone);
        EXPECT_EQ(fPiano.Keyboard().MidiToneAt({lKey.Right - 1, lKey.Top + 1}), lTone);
    }
}

TEST_F(Piano, APressedToneSoundsFollowsTheDragAndShowsOnTheOtherInstruments)
{
    tInstGuitar& lGuitar = Add<tInstGuitar>(fManager);
    tInstSolfege& lSolfege = Add<tInstSolfege>(fManager);
    SetToneRange(60, 72);
    const QImage lEmptyGuitar = Painted(lGuitar);

    QTest::mousePress(&fPiano, Qt::LeftButton, {}, Key(60));
    EXPECT_EQ(TakeSounds(), "+60");
    EXPECT_NE(Painted(lGuitar), lEmptyGuitar);
    // Dragging from 60 to 63 ends the first tone before the second begins. Only the tone under the
    // pointer at the release enters the answer, so C4 leaves no trace there.
    MovePointer(fPiano, Key(63), Qt::LeftButton);
    QTest::mouseRelease(&fPiano, Qt::LeftButton, {}, Key(63));
    EXPECT_EQ(TakeSounds(), "-60 +63 -63");
    EXPECT_EQ(Answer(), "Eb4");
    EXPECT_EQ(lSolfege.ButtonOfTone(63)->QuestionRelation(), tQuestionRelation::qrSelected);

    // The right button sounds a tone without writing it.
    QTest::mouseClick(&fPiano, Qt::RightButton, {}, Key(67));
    EXPECT_EQ(TakeSounds(), "+67 -67");
    EXPECT_EQ(Answer(), "Eb4");
}

TEST_F(Piano, TheOctaveButtonsStayOnThe88KeysAndTheDisplayResets)
{
    // Shift is the octave expected after each click. The 29 white keys leave 52 - 29 = 23 of the
    // full keyboard unseen, room for three octaves of 7: two upwards and one downwards. A click
    // beyond either end changes nothing.
    const struct {
        tPianoImageType Button;
        int Shift;
    } cClicks[] = {{pitOctavePlusUp, 1},  {pitOctavePlusUp, 2},   {pitOctavePlusUp, 2},
                   {pitOctaveDisplay, 0}, {pitOctaveMinusUp, -1}, {pitOctaveMinusUp, -1}};
    for (const auto& lClick : cClicks) {
        Click(lClick.Button);
        EXPECT_EQ(fPiano.Keyboard().OctaveShift(), lClick.Shift);
    }
    EXPECT_EQ(Answer(), "");
}

TEST_F(Piano, TheButtonsAndTheMenuChooseTheSound)
{
    fPiano.SetProfile(&gProfiles->Piano());
    // Discards what choosing the profile sent, so that the next look at the output holds only the
    // results of the two clicks.
    fSound.Midi.TakeSent();
    Click(pitMidiInstMinusUp);
    Click(pitMidiInstPlusUp);
    // The expression has to match the whole output: a single program change, on whichever channel,
    // to program 1. The minus click at the lowest program therefore sends nothing.
    EXPECT_THAT(fSound.Midi.TakeSentHex().toStdString(), testing::MatchesRegex("C. 01"));

    for (const int lProgram : {40, 7}) {
        // This is 1 in the first pass, left by the plus click, and 40 in the second. An entry's
        // index in the menu is its program number.
        const int lBefore = gProfiles->Piano().Instrument();
        Click(pitMidiInstDisplay);
        QMenu& lMenu = *fPiano.findChild<QMenu*>();
        ASSERT_EQ(lMenu.actions().size(), 128);
        EXPECT_TRUE(lMenu.actions()[lBefore]->isChecked());
        lMenu.actions()[lProgram]->trigger();
        // Triggering an action from code does not close the popup, so it is closed by hand before
        // the next pass opens the menu.
        lMenu.close();
        EXPECT_EQ(gProfiles->Piano().Instrument(), lProgram);
    }
}

/// Where two paintings differ.
QRect Changed(const QImage& aBefore, const QImage& aAfter)
{
    // Starts out empty and grows to the bounding box of the differing pixels; equal images leave
    // it empty. Both images must have the same size, because aAfter is read at the coordinates of
    // aBefore.
    QRect lChanged;
    for (int lY = 0; lY < aBefore.height(); ++lY)
        for (int lX = 0; lX < aBefore.width(); ++lX)
            if (aBefore.pixel(lX, lY) != aAfter.pixel(lX, lY))
                lChanged |= QRect(lX, lY, 1, 1);
    return lChanged;
}

TEST_F(Piano, TheFirstToneStandsOnItsOwnKeyAndTwoMarksOfOneKeyBothRead)
{
    // Between the black keys the white keys are narrower than the mark of the first tone.
    for (const QString lTone : {"C4", "D4", "E#4", "B4", "F#4"}) {
        SCOPED_TRACE(lTone.toStdString());
        ShowEvaluated(lTone);
        fAnswer->SetShowFirstTone(false);
        // Nothing but the first-tone option changes between the two paintings, so their difference
        // is the mark itself.
        const QImage lWithout = Painted(fPiano);
        fAnswer->SetShowFirstTone(true);
        const QRect lMark = Changed(lWithout, Painted(fPiano));
        const QRect lKey = fPiano.Keyboard().RectByMidiTone(fAnswer->FirstTone()->Tone(), false)->ToQRect();
        ASSERT_FALSE(lMark.isEmpty());
        // The mark of a black key may stick out at the sides. It only has to be centred within
        // half a key's width, which is checked below for both kinds.
        if (!tPianoKeyboard::IsBlackKey(fAnswer->FirstTone()->Tone())) {
            EXPECT_GE(lMark.left(), lKey.left());
            EXPECT_LE(lMark.right(), lKey.right());
        }
        EXPECT_LE(std::abs(lMark.center().x() - lKey.center().x()), lKey.width() / 2) << "it names its key";
    }

    // A right and a wrong answer on one key, as E# against F.
    ShowEvaluated("C4");
    // Each painting adds one answer to the one before, so successive differences isolate the two
    // marks. E#4 and F4 are both tone 65. If the first mark moved to make room for the second, the
    // second difference would cover its old place as well and the two would intersect.
    const QImage lNone = Painted(fPiano);
    ShowEvaluated("C4 E#4");
    const QImage lRight = Painted(fPiano);
    ShowEvaluated("C4 E#4 F4");
    const QRect lLower = Changed(lNone, lRight);
    const QRect lUpper = Changed(lRight, Painted(fPiano));
    ASSERT_FALSE(lLower.isEmpty());
    ASSERT_FALSE(lUpper.isEmpty());
    EXPECT_FALSE(lLower.intersects(lUpper));
    EXPECT_LT(lUpper.bottom(), lLower.top());
}

TEST_F(Piano, Pictures)
{
    fPiano.SetProfile(&gProfiles->Piano());
    fScore.Key().SetScaleRootMidiTone(60);
    fScore.SetEditVoiceOption(tEditVoiceOption::soShowScaleDegrees, true);
    ShowEvaluated("C4 E4 F#4 G4 G4");
    // There is no release, so the key is still held down when the picture is taken, and the right
    // button keeps the tone out of the answer.
    QTest::mousePress(&fPiano, Qt::RightButton, {}, Key(53));
    Portray(fPiano, "piano");

    fPiano.SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    fPiano.SetBounds(0, 0, 600, 130);
    Portray(fPiano, "piano-small");
}

} // namespace

} // namespace velkora::test
