/*
 * Shows one question voice on two displays, a tone ladder and a row of tone names, and checks
 * where they place notes and sung pitches. Ask() writes the notes and brings both displays up to
 * date; Sing() then adds readings to the shared pitch list and announces them one at a time. Tests
 * read Layout() for positions and OffscreenBitmap() for what was painted, so they call Ask()
 * first.
 */
#include "instruments/managers/MngrBase.h"
#include "instruments/tones/InstToneLadder.h"
#include "instruments/tones/InstToneNames.h"
#include "score/items/PitchListItem.h"
#include "support/Printers.h"
#include "support/instruments/Stage.h"
#include "support/score/TestScore.h"

#include <cmath>

namespace velkora::test {

namespace {

using enum tNoteEvaluation;

class ToneDisplays : public tStageTest {
protected:
    // One quarter lasts one second, which Sing() relies on when it turns a note index into a time.
    static constexpr int cTempo = 60;

    ToneDisplays()
    {
        gTonesNaming->SetCurrentToneNaming(tToneNamingFileV6::tnRelativeDo_DoMinor);
        // Relative tones count from this C4, folded into one octave: D4, 62, becomes 2.
        fScore.Key().SetScaleRootMidiTone(60);
        fPitches.SetRecordedTempo(cTempo);
        fManager.SetVoiceList(&fScore);
        fLadder.SetShowPitchCurve(true);
        fNames.SetShowPitchCurve(true);
    }

    void Ask(const QString& aNotes)
    {
        WriteVoice(fQuestion, aNotes);
        // The played positions have to be set before the refresh, and the painting comes last, so
        // that layouts and bitmaps read afterwards belong to the new notes.
        fQuestion.UpdatedPlayedPosition(cTempo);
        fManager.Refresh();
        Painted(fWindow);
    }

    /// Sings a note of one second with some vibrato, and delivers the readings one by one.
    void Sing(int aNoteIndex, int aTone)
    {
        for (int lTime = 0; lTime < 1000; lTime += 50) {
            tListOfPitch lReading;
            tPitchItem& lPitch = lReading.Add(tPitchItem());
            lPitch.MidiTone = aTone;
            // Swings 30 cents either way in about 500 ms, so roughly twice within the note.
            lPitch.Intonation = static_cast<int>(30 * std::sin(lTime / 80.0));
            lPitch.Options = {tPitchItemOption::pioAudioTriggerOpen};
            lPitch.BeginNoteIndex = aNoteIndex;
            // Holds for voices of quarters alone: note 2 starts at 2000 ms.
            lPitch.TimeBeginRelative = aNoteIndex * 1000 + lTime;
            fPitches.ListOfPitch().Add(lPitch);
            fManager.NotifyAllInstruments(tInstEvent::iePitchData, &std::as_const(lReading));
        }
    }

    tTestScore fScore;
    // The members build on each other in this order: the voice needs the score, the pitch list
    // needs the voice, and the displays need the manager.
    tVoiceStaff& fQuestion = fScore.Write({}, tVoiceRole::vrQuestion);
    tVoiceItemPitchList& fPitches = fScore.GenericItemList().Add<tVoiceItemPitchList>(fQuestion);
    tMngrStandalone fManager;
    tInstToneLadder& fLadder = Add<tInstToneLadder>(fManager, 320);
    tInstToneNames& fNames = Add<tInstToneNames>(fManager, 220);
};

TEST_F(ToneDisplays, LivePitchesAreDrawnWithoutANewLayout)
{
    Ask("C4/4 E4/4 F#4/4 G4/4");
    const QImage lLadder = fLadder.OffscreenBitmap();
    const QImage lNames = fNames.OffscreenBitmap();
    // Changed behind the displays' back: a new layout would turn the relative tone into 2, so the
    // 0 expected at the end shows that none took place.
    fQuestion[0].SetTone(62);
    Sing(0, 62);
    // The voice has four notes, so index 9 is out of range and must be tolerated.
    Sing(9, 62);
    Painted(fWindow);
    EXPECT_NE(fLadder.OffscreenBitmap(), lLadder);
    EXPECT_NE(fNames.OffscreenBitmap(), lNames);
    EXPECT_EQ(fLadder.Layout().Notes[0].RelativeTone, 0);
}

TEST_F(ToneDisplays, APitchStandsByItsTimeAndItsNearestDistanceFromTheNote)
{
    Ask("C4/4 C7/4 r/4 E4/4");
    const tToneLayout& lLayout = fNames.Layout();
    const tPitchCurve::tTarget lTarget{lLayout, fQuestion, cTempo};
    // 1500 ms is halfway through the second note, hence the middle of its box.
    EXPECT_NEAR(lTarget.CalculatePitchItemX(1500, 1), lLayout.Notes[1].Rect.center().x(), 1);

    // A semitone is 10 pixels, so 50 cents rise by 5. Tone 73 is 13 above C4 and folds to 1; 66 is
    // 6 away both ways and goes down. Tone 22 lies 74 below C7 and folds to -2. At the rest, 65 is
    // measured from the E4 that follows. Tone -1 stays on the note's middle.
    const struct {
        int Note, Tone, Cents;
        double Rise;
    } cCases[] = {{0, 60, 50, 5}, {0, 73, 0, 10}, {0, 66, 0, -60}, {1, 22, 0, -20}, {2, 65, 0, 10}, {0, -1, 0, 0}};
    for (const auto& lCase : cCases) {
        tPitchItem lPitch(lCase.Tone, 0, 0, 0);
        lPitch.Intonation = lCase.Cents;
        EXPECT_NEAR(lLayout.Notes[lCase.Note].Rect.center().y() - lTarget.CalculatePitchItemY(lPitch, lCase.Note),
                    lCase.Rise, 0.01)
            << lCase.Tone;
    }
}

TEST_F(ToneDisplays, TheLadderTakesTonesFarBelowItsRootAndVoicesWithoutAny)
{
    Ask("D1/2 C4/2");
    // D1 is 26, which is 34 below the root. A plain remainder would be -10; the ladder needs 2.
    EXPECT_EQ(fLadder.Layout().Notes[0].RelativeTone, 2);
    Ask("r/2 r/2");
    EXPECT_EQ(fNames.Layout().Notes[1].Text, "//");
    Ask("");
    EXPECT_TRUE(fLadder.Layout().Notes.empty());
}

TEST_F(ToneDisplays, ASingleChromaticToneStandsBesideTheLadder)
{
    Ask("G4");
    // G stands on the ladder itself; the flat goes to its right and the sharp to its left.
    EXPECT_NEAR(fLadder.Layout().Notes[0].Rect.center().x(), fLadder.width() / 2, 1);
    Ask("Eb4");
    EXPECT_GT(fLadder.Layout().Notes[0].Rect.left(), fLadder.Layout().RowRects[0].right());
    Ask("F#4");
    EXPECT_LT(fLadder.Layout().Notes[0].Rect.right(), fLadder.Layout().RowRects[0].left());
    Portray(fLadder, "ladder-one-tone");
}

TEST_F(ToneDisplays, NamesWrapIntoRowsAndTheBarThatPlaysIsHighlighted)
{
    Ask("C4/4 E4/4 F#4/4 G4/4 | A4/4 C5/4~ C5/4 r/4 | B4/4 G4/4 D4/4 B3/4 | C4/1");
    for (const auto& [lIndex, lEvaluation] : {std::pair(0, neCorrect), {1, neHigh}, {2, neWrong}, {3, neLate}}) {
        fQuestion[lIndex].SetEvaluation(lEvaluation);
        // The note marked wrong is sung a semitone too low, the others on their own tone.
        Sing(lIndex, fQuestion[lIndex].Tone() - (lEvaluation == neWrong ? 1 : 0));
    }
    fManager.SetBarPlaying(2);
    Portray(fLadder, "ladder");
    Portray(fNames, "tone-names");

    const std::vector<tInstTextNoteInfo>& lNotes = fNames.Layout().Notes;
    // Note 6 is the second half of the tied C5 and does not repeat the name.
    EXPECT_EQ(lNotes[6].Text, "");
    EXPECT_GT(lNotes.back().Row, 0);
    // Bar 2 holds notes 8 to 11, so four are highlighted.
    EXPECT_EQ(std::ranges::count(lNotes, true, &tInstTextNoteInfo::IsHighlighted), 4);
    EXPECT_TRUE(lNotes[8].IsHighlighted);
    for (const tInstTextNoteInfo& lNote : lNotes)
        EXPECT_TRUE(fNames.rect().contains(lNote.Rect.bottomRight().toPoint()));
}

} // namespace

} // namespace velkora::test
