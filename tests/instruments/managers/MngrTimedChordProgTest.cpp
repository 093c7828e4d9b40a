/*
 * Tests entering a chord progression, where each place needs a root and a quality. The fixture
 * writes three empty places, selects the first and starts the manager. Roots come from pressed
 * keys, qualities from a quality event, and whole chords from MIDI keys or from a multiple choice
 * option. Tests read the roots and qualities of all places and compare the sound with the tones
 * the answer itself makes for a chord. The last test calls the chord recognition directly.
 */
#include "instruments/managers/editing/MngrTimedChordProg.h"

#include "ManagerTest.h"
#include "score/choice/MultipleChoice.h"
#include "score/chords/VoiceChordQuality.h"

namespace velkora::test {

namespace {

using enum tChordQuality;

constexpr auto cAllQualities = tChordQualitySet::Range(cqMaj, cq9);

class Progression : public tManagerTest<tMngrTimedChordProg, tVoiceListChordProg> {
protected:
    Progression()
    {
        fScore.SheetParams().Staves().AddStave(tClefType::ctG);
        fScore.SetChordQualitySet(cAllQualities);
        fAnswer = fScore.AddNew<tVoiceChordProg>(tVoiceRole::vrAnswer);
        fAnswer->SetVisible(true);
        fAnswer->SetInputCursorVisible(true);
        // The places are written before the voice is set to be modified only, and the first is
        // selected before Start. An empty place reads as a grayed rest with root -1 and quality
        // cqNone.
        WriteVoice(*fAnswer, "(r) (r) (r)");
        fAnswer->SetModifyOnly(true);
        fAnswer->SetSelectedItemIndex(0);
        Start();
    }

    void Choose(tChordQuality aQuality)
    {
        fGuitar.SendInstEvent(ieChordQualityUpdate, tChordQualityInfo{-1, aQuality});
    }
    auto Roots() const { return EachNote(*fAnswer, &tNote::Tone); }
    auto Qualities() const { return EachNote(*fAnswer, &tNote::ChordQuality); }

    std::shared_ptr<tVoiceChordProg> fAnswer;
};

// A quality alone leaves the cursor at 0. The root may still change while the key is dragged, from
// 60 to 62, and the cursor moves on after the release.
TEST_F(Progression, TheCursorGoesOnOnceAChordHasRootAndQuality)
{
    Choose(cqMi);
    EXPECT_EQ(fAnswer->SelectedItemIndex(), 0);
    fPiano.Press(60);
    fPiano.Point(62);
    fPiano.Release();
    EXPECT_EQ(fAnswer->SelectedItemIndex(), 1);
    EXPECT_THAT(Roots(), ElementsAre(62, -1, -1));
    EXPECT_THAT(Qualities(), ElementsAre(cqMi, cqNone, cqNone));
    EXPECT_EQ(fExercise.Count(meChordQualityChange), 1);

    // The click on the staff enters no root at place 1, as the roots below show.
    fStaff.Click(67);
    fStaff.SendInstEvent(ieStaffCursorUpdate, tInputCursorInfo{OnNote(0), 0});
    // Back at place 0 the key 62 is the root already there, so it empties the place, quality
    // included.
    fPiano.Click(62);
    EXPECT_THAT(Roots(), ElementsAre(-1, -1, -1));
    EXPECT_TRUE((*fAnswer)[0].IsGrayedRest());
}

// Four chords are played for three places. The cursor stays on the last one, so the D minor chord
// replaces the C major chord there.
TEST_F(Progression, AMidiChordGivesRootAndQualityAndIsHeardAsHarmony)
{
    for (const std::vector<int>& lKeys : {std::vector{55, 59, 62, 65}, {57, 60, 64}, {60, 64, 67}, {62, 65, 69}}) {
        // All keys go down before the first comes up, so that they count as one chord.
        std::ranges::for_each(lKeys, [&](int aKey) { KeyDown(aKey); });
        std::ranges::for_each(lKeys, [&](int aKey) { KeyUp(aKey); });
    }
    EXPECT_THAT(Roots(), ElementsAre(55, 57, 62));
    EXPECT_THAT(Qualities(), ElementsAre(cq7, cqMi, cqMi));
    Advance(100);
    QStringList lLastChord;
    for (const tNotePtr& lTone : fAnswer->CreateSingleChordNotes(2))
        lLastChord << QString("+%1").arg(lTone->Tone());
    // Only the end of the list is compared, with as many entries as the chord has tones. They all
    // begin with a plus, so the last thing heard is that harmony starting.
    EXPECT_EQ(TakeSounds().split(' ').last(lLastChord.size()), lLastChord);
}

TEST_F(Progression, AMidiNoteSoundsTheBarOfItsChordWithoutTonePlayingAndLeavesTheHarmonyAudible)
{
    for (const int lKey : {60, 64, 67})
        KeyDown(lKey);
    fManager.SetPlayTones(false);
    fAnswer->SetMute(true);
    Advance(100);
    // Drops what the chord has sounded so far, so only the effect of the next event is left to
    // compare.
    TakeSounds();

    // Although tone playing is off and the answer is muted, the whole chord of place 0 sounds and
    // not just tone 67, and the harmony voice is not left muted.
    fPiano.SendInstEvent(ieMidiNoteOn, tMidiInputInfo::Create(true, 67, 100, 3));
    Advance(100);
    QStringList lChord;
    for (const tNotePtr& lTone : fAnswer->CreateSingleChordNotes(0))
        lChord << QString("+%1").arg(lTone->Tone());
    EXPECT_EQ(TakeSounds().split(' ').filter("+"), lChord);
    EXPECT_FALSE(fAnswer->HarmonyVoice()->Mute());
}

TEST_F(Progression, AnOptionOverwritesThePlacesFromTheFirst)
{
    tMultipleChoiceOption lOption;
    lOption.Elements.assign({{60, 0, cqMaj}, {67, 0, cq7}, {57, 0, cqMi}});
    // The cursor stands on the last place, yet the option's three chords are written from place 0
    // on.
    fAnswer->SetSelectedItemIndex(2);
    fGuitar.SendInstEvent(ieMultipleChoiceClickSecondary, &lOption);
    Advance(100);
    EXPECT_THAT(Roots(), ElementsAre(60, 67, 57));
    EXPECT_GE(TakeSounds().count('+'), 3);
}

// One key, or the same tone in two octaves, makes no chord. Octaves do not matter otherwise: 60,
// 67, 76 is C major with its third on top. If cq7 is not allowed, 60, 64, 67, 70 is still taken as
// cqMaj, leaving 70 unexplained.
TEST(RecognizeChord, TakesTheBestFitAmongTheAllowedQualities)
{
    const struct {
        std::vector<int> Keys;
        tChordQualitySet Allowed;
        tChordQuality Quality;
    } cCases[] = {{{60}, cAllQualities, cqNone},
                  {{60, 72}, cAllQualities, cqNone},
                  {{60, 67, 76}, cAllQualities, cqMaj},
                  {{60, 64, 67, 70}, cAllQualities, cq7},
                  {{60, 63, 66, 69}, cAllQualities, cqDim7},
                  {{60, 64, 67, 70}, {cqMaj, cqMi}, cqMaj}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(RecognizeChord(lCase.Keys, lCase.Allowed), lCase.Quality) << testing::PrintToString(lCase.Keys);
}

} // namespace

} // namespace velkora::test
