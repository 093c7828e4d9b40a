/*
 * Plays scores, lead-ins, claps and recorded pitches through the player and compares what is sent
 * with expected strings of tones and times. Start marks time zero and begins playback, Listen
 * moves the test clock on and turns the MIDI messages into text, and the callback set in the
 * constructor logs the beats against the same zero. One test renders the sampler's sound instead
 * and measures its pitch and loudness.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Format.h"
#include "pitch/PitchTracker.h"
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "sound/midi/MidiMessage.h"
#include "sound/profiles/Profiles.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/music/Naming.h"
#include "support/pitch/Signals.h"
#include "support/score/TestScore.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tNoteArticulationFileV6;
using enum tPlayCombinationFileV6;
using enum tPlayMethodFileV6;
using enum tTimeSignatureIndex;

/// Plays at 60 quarter notes a minute, so that a quarter lasts 1000 ms.
class MidiPlayer : public testing::Test {
protected:
    MidiPlayer()
    {
        fPlayer.SetTempo(60, tNoteValue::nvQuarter);
        fPlayer.SetMetronomeSound(true);
        fPlayer.SetCallingExerciseID(tExerciseID::excMelodyRead);
        // Bar and beat arrive packed in one word. Two special beat values become "end" and
        // "abort"; beat 2 of bar -1, heard 5000 ms after the start, reads "-1.2@5000".
        fPlayer.BufferPlayer().OnPlayerCallback = [this](std::uint64_t aWord, int aTimeStamp) {
            const tPlayerCallbackData lData = UnpackCallbackData(aWord);
            const QString lWhat = lData.CurrentBeat == tPlayerCallbackData::cPlayingEnded ? "end"
                                  : lData.CurrentBeat == tPlayerCallbackData::cPlayingAborted
                                      ? "abort"
                                      : OSFormat("%d.%d", lData.BarNum, lData.CurrentBeat);
            fBeats << OSFormat("%s@%d", lWhat, aTimeStamp - fStart);
        };
    }

    void Start()
    {
        // Earlier messages are thrown away and the time is taken before playback begins, so what
        // goes out at once is logged at 0.
        fRig.Midi.TakeSent();
        fBeats.clear();
        fStart = OSGetTickCount();
        fPlayer.PlayBuffer(true);
    }

    /// Plays to the end. Each note is "tone:from-to" in milliseconds, and each click "tone:at".
    QString Listen()
    {
        test::Advance(120'000);
        QStringList lNotes;
        std::map<int, qsizetype> lSounding;
        for (const test::tSentMidi& lSent : fRig.Midi.TakeSent()) {
            const tMidiData lData = lSent.Event();
            if (lData.DataType() == tMidiType::mtNoteOn) {
                // The mask keeps the channel in the lowest four bits and the tone in the second
                // byte, so one tone on two channels makes two keys. A second strike before the
                // release fails the test.
                EXPECT_TRUE(lSounding.emplace(lData.Word() & 0x7F0F, lNotes.size()).second) << "struck while sounding";
                lNotes << OSFormat("%d:%d", lData.Note(), lSent.Time - fStart);
            } else if (lData.IsNote()) {
                // An end without a start yields an empty node and is passed over. A percussion end
                // leaves the map but is not written, so clicks read "56:2000" without a span.
                if (auto lNote = lSounding.extract(lData.Word() & 0x7F0F);
                    lNote && lData.Channel() != cPercussionChannel)
                    lNotes[lNote.mapped()] += OSFormat("-%d", lSent.Time - fStart);
            }
        }
        EXPECT_THAT(lSounding, testing::IsEmpty());
        return lNotes.join(' ');
    }

    QString Play()
    {
        Start();
        return Listen();
    }

    QString Beats() const { return fBeats.join(' '); }

    test::tScopedTonesNaming fNaming;
    test::tSoundRig fRig;
    tMidiPlayer& fPlayer = *gMidiPlayer;
    test::tTestScore fScore{ts2_4};
    tPlayType fLegato{pcAscending, poForw, poForw, false, naLegato};
    QStringList fBeats;
    int fStart = 0;
};

TEST_F(MidiPlayer, PlaysEachOrderAndArticulation)
{
    // Two quarters end at 2000 and a second pass begins 4000 ms later, at 6000; after a chord,
    // which ends at 1000, it begins at 5000. Staccato holds a quarter for 7/8 of its 1000 ms. The
    // Eb4 (63) of the other voice is heard where the second pass descends, and in no other case.
    const struct {
        tPlayMethodFileV6 Method;
        tPlayCombinationFileV6 Order;
        tNoteArticulationFileV6 Articulation;
        const char* Heard;
    } cCases[] = {
        {pcHarmonic, poForw, naLegato, "60:0-1000 64:0-1000"},
        {pcAscending, poForw, naLegato, "60:0-1000 64:1000-2000"},
        {pcAscending, poForw, naStaccato, "60:0-875 64:1000-1875"},
        {pcAscending, poForw, naSustained, "60:0-6000 64:1000-6000"},
        {pcDescending, poForw, naSustained, "64:0-6000 60:1000-6000"},
        {pcDescending, poForw, naMelodic, "60:0-875 64:1000-1875"},
        {pcAscending, poForwBackw, naLegato, "60:0-1000 64:1000-2000 63:6000-7000 60:7000-8000"},
        {pcAscending, poForwHarm, naLegato, "60:0-1000 64:1000-2000 60:6000-7000 64:6000-7000"},
        {pcDescending, poHarmForw, naLegato, "60:0-1000 64:0-1000 63:5000-6000 60:6000-7000"},
    };
    const tVoiceStaff& lVoice = fScore.Write("C4/4 E4/4");
    const tVoiceStaff& lWayDown = fScore.Write("C4/4 Eb4/4");
    for (const auto& lCase : cCases) {
        const tPlayType lPlayType(lCase.Method, lCase.Order, lCase.Order, false, lCase.Articulation);
        fPlayer.ClearAll();
        fPlayer.AddSingleVoice(lVoice, &lPlayType, &lWayDown);
        EXPECT_EQ(Play(), lCase.Heard);
    }
}

TEST_F(MidiPlayer, KeepsARandomOrderAndEndsAChordThatTheRangeCuts)
{
    const tVoiceStaff& lVoice = fScore.Write("C4/4 E4/4 G4/4 Bb4/4");
    fLegato.SetPlayChoice(pcRandom);
    fPlayer.AddSingleVoice(lVoice, &fLegato);
    const QString lFirst = Play();
    // The indexes are asked for after the playback, so they must give the random order already
    // played: if the first is 2, G4 (67) has to start at 0 ms.
    for (int lPlace = 0; const int lIndex : fLegato.GetOrderIndexes(4))
        EXPECT_TRUE(lFirst.contains(OSFormat("%d:%d-", lVoice[lIndex].Tone(), 1000 * lPlace++))) << lFirst;

    fLegato.SetPlayChoice(pcHarmonic);
    fPlayer.ClearAll();
    // The range holds items 1 to 2, counted from 0. E4 and G4 are left, and the chord must still
    // end though its outer tones are cut away.
    fPlayer.AddSingleVoice(lVoice, &fLegato, nullptr, 1, 2);
    EXPECT_EQ(Play(), "64:0-1000 67:0-1000");
}

TEST_F(MidiPlayer, PlaysAScoreWithItsLeadInAlikeInBothModes)
{
    fScore.PlayType().SetNoteArticulation(naMelodic);
    fScore.Write("r/4 C4/4~ | C4/4 C4/4");
    fScore.Write("G3/2").SetMute(true);
    fScore.Write("C3/2");
    fPlayer.SetMetronome(true);
    fPlayer.SetMetronomeClickType(tMetronomeClickTypeFileV6::mcFirstBeat);

    for (const bool lUseEventList : {false, true}) {
        fPlayer.ClearAll();
        fPlayer.SetUseEventList(lUseEventList);
        const tLeadInBeatMap lMap = fPlayer.AddLeadIn(fScore.TimeSignature(), 2, nullptr, 72);
        fPlayer.AddVoiceList(fScore);

        // The tone 72 fills bar -3, two bars of count-in follow, and the music starts at 6000. The
        // tied C4 is struck once, at 7000. Notes stop 125 ms early whatever their length, so the
        // half note ends at 7875. The muted G3 (55) is absent.
        EXPECT_EQ(Play(), "72:0-2000 56:2000 56:4000 56:6000 48:6000-7875 60:7000-8875 56:8000 60:9000-9875");
        EXPECT_EQ(Beats(), "-3.1@0 -3.2@1000 -2.1@2000 -2.2@3000 -1.1@4000 -1.2@5000 0.1@6000 0.2@7000 1.1@8000 "
                           "1.2@9000 end@10000");
        EXPECT_EQ(lMap.FirstToneReminder, 0);
        EXPECT_EQ(lMap.CountIn, 2);
    }
}

TEST_F(MidiPlayer, EveryTonicTypeEndsWithTheBarBeforeTheMusic)
{
    fPlayer.SetPlayTonicTones(true);
    fScore.Key().SetScaleRootMidiTone(60);
    for (const auto lMetre : EnumRange(ts2_2, tsNoTime)) {
        for (const auto lType : EnumRange(tTonicType::tncRootTones, tTonicType::tncScale)) {
            const tTimeSignature lTimeSignature(lMetre);
            SCOPED_TRACE(OSFormat("%s, tonic type %d", cTimeSignatureNames.Name(lMetre), lType));
            fScore.Key().SetTonicType(lType);
            QStringList lHeard;
            // Variants 0 and 1 have no bar of count-in, 2 and 3 have one and the tone 79. Within
            // each pair just the use of the event list differs, so both must sound and count
            // alike.
            for (const int lVariant : {0, 1, 2, 3}) {
                fPlayer.ClearAll();
                fPlayer.SetUseEventList(lVariant % 2 == 1);
                fPlayer.SetTempo(120, lTimeSignature.GetTempoBaseBeat());
                fPlayer.AddLeadIn(lTimeSignature, lVariant / 2, &fScore.Key(), lVariant < 2 ? -1 : 79);
                if (fPlayer.UseEventList())
                    fPlayer.EventListToBufferPlayer(false, false);
                lHeard << Play();
                lHeard.last() += Beats();
                // The last entry is the end, so the one before it must be the last beat of bar -1;
                // in 2/4 that is "-1.2@".
                EXPECT_TRUE(fBeats.at(fBeats.size() - 2).startsWith(OSFormat("-1.%d@", lTimeSignature.BeatsInBar())));
                EXPECT_EQ(fScore.Key().TonicTonesPlayed()[0].BarNum(), fBeats.first().section('.', 0, 0).toInt());
            }
            EXPECT_EQ(lHeard[0], lHeard[1]);
            EXPECT_EQ(lHeard[2], lHeard[3]);
        }
    }
}

TEST_F(MidiPlayer, PlaysAQuestionWithCadenceCountInAndMetronomeThroughTheSampler)
{
    fRig.UseSampler();
    fPlayer.SetMetronome(true);
    fPlayer.SetPlayTonicTones(true);
    fScore.Key().SetScaleRootMidiTone(60);
    fScore.Key().SetTonicType(tTonicType::tncCadence);
    fScore.PlayType() = fLegato;
    fScore.Write("A4/4 C5/4 | E5/2");
    fPlayer.AddLeadIn(fScore.TimeSignature(), 1, &fScore.Key());
    fPlayer.AddVoiceList(fScore);

    // Each 10 ms of sound is rendered after the events that are due by its start.
    Start();
    test::tSamples lHeard;
    // Sound and clock move on together, 441 frames for 10 ms, so the index of a frame gives its
    // time. The limit of 60 seconds ends the loop if no end is notified.
    while (!fBeats.join(' ').contains("end") && lHeard.size() < 60 * 44100u) {
        const test::tSamples lPiece = fRig.Audio.Listen(441);
        lHeard.insert(lHeard.end(), lPiece.begin(), lPiece.end());
        test::Advance(10);
    }
    // The span measured last reaches 1000 ms past the end and needs this further second of sound.
    const test::tSamples lAfter = fRig.Audio.Listen(44100);
    lHeard.insert(lHeard.end(), lAfter.begin(), lAfter.end());

    ASSERT_EQ(fBeats.filter("end").size(), 1) << Beats();
    const QStringList lBeats = Beats().section(" end", 0, 0).split(' ');
    for (int lIndex = 0; lIndex < lBeats.size(); ++lIndex)
        EXPECT_EQ(lBeats[lIndex].section('@', 1).toInt(), 1000 * lIndex) << Beats();
    const auto lTimeOf = [&](const QString& aBeat) {
        const auto lFound =
            std::ranges::find_if(lBeats, [&](const QString& aEntry) { return aEntry.startsWith(aBeat); });
        return lFound == lBeats.end() ? -1 : lFound->section('@', 1).toInt();
    };
    const int lMusic = lTimeOf("0.1@");
    ASSERT_GT(lMusic, 0) << Beats();

    const auto FrameAt = [](int aMs) { return aMs * 441 / 10; };
    const auto lLoudest = [&](int aFromMs, int aToMs) {
        float lPeak = 0;
        for (int lFrame = FrameAt(aFromMs); lFrame < FrameAt(aToMs); ++lFrame)
            lPeak = std::max(lPeak, std::abs(lHeard.at(lFrame)));
        return lPeak;
    };
    const auto lPitchAt = [&](int aMs) {
        return tPitchTracker(2048, 2048, 44100).Step({lHeard.data() + FrameAt(aMs) - 1024, 2048}).Frequency;
    };
    // The chords of the cadence are known by their roots: C, F, G and C.
    for (const auto& [lAtMs, lRootCents] : {std::pair(500, 0), {2500, 500}, {3500, 700}, {4500, 0}}) {
        // The remainder drops the octave, and the ten octaves added keep it positive for roots
        // below 261.63 Hz: F3 lies at -700 cents, and 11300 leaves 500, as F4 does.
        const double lCents = std::fmod(test::Cents(lPitchAt(lAtMs), 261.63) + 12000, 1200);
        EXPECT_NEAR(lCents, lRootCents, 20) << lAtMs << " ms into the cadence";
    }
    for (const auto& [lAtMs, lHertz] : {std::pair(500, 440.0), {1500, 523.25}, {2700, 659.26}})
        EXPECT_NEAR(test::Cents(lPitchAt(lMusic + lAtMs), lHertz), 0, 20) << lAtMs << " ms into the music";
    EXPECT_GT(lLoudest(lMusic + 3700, lMusic + 3950), 4 * lLoudest(lMusic + 4250, lMusic + 4500))
        << "the last note lasts its length and no longer";
    EXPECT_LT(lLoudest(lTimeOf("1.2@") + 1500, lTimeOf("1.2@") + 2000), 0.001) << "every note has ended";
}

TEST_F(MidiPlayer, RestartsAtThePlayCursorAndStillEndsWithThePiece)
{
    fScore.PlayType() = fLegato;
    fScore.Write("C4/4 D4/4 | E4/4 r/4");
    fPlayer.SetUseEventList(true);
    fPlayer.SetPlayCursorEnabled(true);
    fPlayer.AddLeadIn(fScore.TimeSignature(), 0, nullptr, 72);
    fPlayer.AddVoiceList(fScore);
    Start();
    test::Advance(500);

    // The position counts from the music and leaves out the lead-in. One quarter in is beat 0.2,
    // so D4 (62) starts at once, at 500, and the tone 72 is cut off.
    fPlayer.SetPlayCursor({.AbsolutePosition = cTicksPerQuarter, .UpdateType = tPlayCursorEventType::petClick});
    fPlayer.PlaySingleTone(*test::Note("C6/8"));
    // The single tone sounds beside the piece and does not stop it. The final rest is still
    // counted, so the end comes at 3500.
    EXPECT_EQ(Listen(), "72:0-500 62:500-1500 84:500-1000 64:1500-2500");
    EXPECT_EQ(Beats(), "-1.1@0 0.2@500 1.1@1500 1.2@2500 end@3500");

    // SetPlayLeadIn starts the playback again without PlayBuffer, so time zero is set here.
    fStart = OSGetTickCount();
    fPlayer.SetPlayLeadIn({.TonicTones = true});
    EXPECT_EQ(Listen(), "72:0-2000 60:2000-3000 62:3000-4000 64:4000-5000");
}

TEST_F(MidiPlayer, GoesOnIntoWhatIsAddedWhilePlayingAtItsNewTempo)
{
    fScore.PlayType() = fLegato;
    fScore.Write("C4/4 D4/4");
    fPlayer.AddBarsMetro(1, fScore.TimeSignature(), false);
    Start();
    test::Advance(1500);
    // The bar already playing ends at 2000. The new tempo is scheduled for that place before the
    // voices are added behind it; sixty half notes a minute make 120 quarters, so each quarter
    // lasts 500 ms.
    fPlayer.SetScheduledTempo(60, tNoteValue::nvHalf, fPlayer.GetLongestTrackDuration());
    fPlayer.AddVoiceList(fScore);

    EXPECT_EQ(Listen(), "60:2000-2500 62:2500-3000");
    EXPECT_EQ(fPlayer.GetTempo(false), 120);
    EXPECT_EQ(fPlayer.GetTempo(true), 60);

    // A tempo of zero or less, or a base beat that is not set, is reported and leaves the tempo as
    // it was.
    for (const auto& [lTempo, lBaseBeat] :
         {std::pair(0, tNoteValue::nvQuarter), {-60, tNoteValue::nvQuarter}, {60, tNoteValue::nvNotSet}}) {
        test::ExpectReport("tMidiPlayer.SetTempo");
        fPlayer.SetTempo(lTempo, lBaseBeat);
        EXPECT_EQ(fPlayer.GetTempo(false), 120);
    }
}

TEST_F(MidiPlayer, DelaysNotificationsAndDropsThoseOfAClearedPlayback)
{
    fPlayer.BufferPlayer().SetCallbackDelay(90);
    fPlayer.SetMetronome(true);
    fPlayer.SetMetronomeSound(false);
    fPlayer.AddBarsMetro(1, fScore.TimeSignature(), true);
    Start();
    // With the delay, the end of the bar at 2000 would be notified at 2090. The new tone comes
    // between the two, and the waiting notification turns into an abort.
    test::Advance(2050);

    // The playback has ended, but its caller has not heard of that and would wait for ever.
    fPlayer.PlaySingleTone(*test::Note("C4/4"));
    EXPECT_EQ(Listen(), "60:2050-3050");
    EXPECT_EQ(Beats(), "0.1@90 0.2@1090 abort@2050");
}

TEST_F(MidiPlayer, GivesEachOwnInstrumentItsChannel)
{
    for (const int lProgram : {40, 56, 73}) {
        tVoiceStaff& lVoice = fScore.Write("C4/2");
        lVoice.SetMidiProfile(tVoiceMidiProfile::vmpVoicesOwn);
        lVoice.SetMidiInstrument(lProgram);
    }
    fPlayer.PlayVoiceList(fScore);

    std::map<int, int> lPrograms;
    std::vector<int> lHeard;
    // Messages are read in the order sent, and each note is matched with the program last set on
    // its channel. Were all three programs set on one channel before the notes, 73 would be read
    // three times.
    for (const test::tSentMidi& lSent : fRig.Midi.TakeSent()) {
        if (const tMidiData lData = lSent.Event(); lData.DataType() == tMidiType::mtProgramChange)
            lPrograms[lData.Channel()] = lData.Program();
        else if (lData.DataType() == tMidiType::mtNoteOn)
            lHeard.push_back(lPrograms[lData.Channel()]);
    }
    EXPECT_THAT(lHeard, testing::ElementsAre(40, 56, 73));
}

TEST_F(MidiPlayer, PlaysRecordedAnswersAtTheirTimes)
{
    tVoiceStaff& lVoice = fScore.Write("C4/4 D4/4");
    tVoiceItemClapList lClaps(lVoice);
    // Times are milliseconds from the start of the music, which follows a count-in of 2000, so
    // -100 is heard at 1900. Neither the end of -1 nor the one at 9000 moves the end of the
    // playback from 4000.
    for (const auto& [lBegin, lEnd] : {std::pair(-100, 50), {500, -1}, {1250, 9000}}) {
        tClap& lClap = lClaps.ListOfClaps().Add(tClap(lBegin, 0, 0, 0, tAnswerInputMethod::aipKeyboard));
        lClap.EndTimeOffset = lEnd;
        lClap.CalculateTics(60);
    }
    fPlayer.AddLeadIn(fScore.TimeSignature(), 1);
    fPlayer.AddClapList(lClaps);
    EXPECT_EQ(Play(), "39:1900 39:2500 39:3250");
    EXPECT_EQ(fBeats.last(), "end@4000");

    // A first clap on the first beat of the count-in leaves it no time at all.
    lClaps.ClearContent();
    for (const int lBegin : {-2000, 0}) {
        tClap& lClap = lClaps.ListOfClaps().Add(tClap(lBegin, 0, 0, 0, tAnswerInputMethod::aipKeyboard));
        lClap.EndTimeOffset = lBegin + 100;
        lClap.CalculateTics(60);
    }
    fPlayer.ClearAll();
    fPlayer.AddLeadIn(fScore.TimeSignature(), 1);
    fPlayer.AddClapList(lClaps);
    EXPECT_EQ(Play(), "39:0 39:2000");
    EXPECT_EQ(fBeats.last(), "end@4000");

    tVoiceItemPitchList lPitches(lVoice);
    lPitches.SetRecordedTempo(60);
    // Without a lead-in, the begin of -50 is held to 0. The first tone stops at 1000, where the
    // next begins, the item with tone -1 is silent, and the end at 2500 is cut to the voice's
    // 2000.
    for (const auto& [lTone, lBegin, lEnd] : {std::tuple(60, -50, 1100), {-1, 0, 0}, {62, 1000, 2500}}) {
        tPitchItem& lPitch = lPitches.ListOfPitch().Add(tPitchItem(lTone, 0, 0, 0));
        lPitch.TimeBeginRelative = lBegin;
        lPitch.TimeEndRelative = lEnd;
    }
    fPlayer.ClearAll();
    fPlayer.SetDefaultMainProfile(tMainProfileID::ptPrimary);
    fPlayer.AddMidiPitchList(lPitches);
    EXPECT_EQ(Play(), "60:0-1000 62:1000-2000");
}

TEST_F(MidiPlayer, TriesSoundsOut)
{
    fStart = OSGetTickCount();
    fPlayer.PlayTestDrums(gProfiles->ClapShort(), 56, 37);
    // The strokes come 1250/7 ms apart, about 178.6, and each time is rounded by itself: three
    // steps make 535.7, read as 536.
    EXPECT_EQ(Listen(), "56:0 37:179 37:357 37:536 39:714 39:893 39:1071 39:1250");

    fStart = OSGetTickCount();
    fPlayer.PlayTestChordProgression();
    const QString lChords = Listen();
    for (const char* lSpan : {":0-750", ":750-1500", ":1500-2250"})
        EXPECT_GE(lChords.count(lSpan), 4) << lChords;
}

TEST(PlayerCallbackData, KeepsItsBitLayout)
{
    // The word is 13 + (2 << 8) + (4 << 12) + (3 << 17), so the bit fields are not in the order of
    // the members.
    EXPECT_EQ(PackCallbackData({13, 3, 4, 2}), 0x6420Du);
    for (const tPlayerCallbackData lData :
         {tPlayerCallbackData{13, -1, 0, -3}, {0, -1, 0, -2}, {14, -7, 12, 12, 99999}})
        EXPECT_EQ(UnpackCallbackData(PackCallbackData(lData)), lData);
}

TEST(MidiEvents, OfTwoEqualTonesTheLouderStays)
{
    std::vector<tMidiEvent> lEvents;
    for (const auto& [lTone, lVelocity] : {std::pair(60, 90), {62, 50}, {60, 70}, {62, 80}})
        lEvents.push_back({nullptr, tMidiData(tMidiType::mtNoteOn, 0, lTone, lVelocity)});
    // The louder event stays wherever it stands: for 60 it comes first, for 62 second.
    RemoveDoubleTones(lEvents);
    ASSERT_EQ(lEvents.size(), 2u);
    EXPECT_EQ(lEvents[0].Data.Velocity(), 90);
    EXPECT_EQ(lEvents[1].Data.Velocity(), 80);
}

} // namespace
} // namespace velkora
