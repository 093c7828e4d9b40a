/*
 * Puts the notes of voices on the player's tracks and starts playback. The Add methods put voices
 * on the tracks beside what is kept there, while the Play methods first clear or interrupt, then
 * add, and end with PlayBuffer. Each path leads to AddVoice, which fits the note range, looks up
 * the profile and hands both to WriteVoice. With fUseEventList the notes are collected at their
 * positions and must be passed on by EventListToBufferPlayer before PlayBuffer; without it they go
 * to the end of the buffer's tracks.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "music/tones/ChordDefinition.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/chords/VoiceHarmony.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "sound/player/VoiceWriter.h"

namespace velkora {

void tMidiPlayer::AddVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar, int aEndBar)
{
    Guarded("tMidiPlayer.AddVoiceList", [&] {
        // Tracks in the buffer only grow at their end, so they are aligned before the voices are
        // added. Otherwise each voice would start where its own track happened to stop.
        fUseEventList ? KeepOnlyLeadIn() : AlignTrackLengths();
        // Taken before the voices are added, because the metronome is to cover only the new part:
        // with 960 ticks before and 2880 after, it gets 1920.
        const int lTicksBefore = GetLongestTrackDuration();

        int lTrackIndex = cFirstMusicTrack;
        for (const tVoiceStaffPtr& lVoice : aVoiceList) {
            // A muted voice uses up no track index. The next voice takes the track instead, and
            // with it the profile that AddVoice looks up by that index.
            if (lVoice->Mute())
                continue;
            // Only the pair 0 and -1 means the whole score. For a range of bars no backward voice
            // is passed, so AddVoice uses the voice itself in both directions.
            const bool lIsWhole = aStartBar == 0 && aEndBar == -1;
            AddVoice(*lVoice, &aVoiceList.PlayType(), lIsWhole ? lVoice->BackwardVoice().get() : nullptr,
                     lIsWhole ? tVoiceRange() : BarRange(*lVoice, aStartBar, aEndBar), lTrackIndex++,
                     lVoice->MidiAttackOffset());
        }

        const tTimeSignature& lTimeSignature = aVoiceList.TimeSignature();
        if (fUseEventList) {
            // An end before the start stands for the last bar, and both bars are included: from
            // bar 2 to -1 in a score of 8 bars gives 7 - 2 + 1 = 6 bars.
            const int lEndBar = aEndBar < aStartBar ? aVoiceList.BarCount() - 1 : aEndBar;
            fMidiPlayerEventList.PlayedLength = (lEndBar - aStartBar + 1) * lTimeSignature.BarLength();
            AddMetronome(fMidiPlayerEventList.PlayedLength, &lTimeSignature);
            EventListToBufferPlayer(true, false);
        } else {
            AddMetronome(GetLongestTrackDuration() - lTicksBefore, &lTimeSignature);
            AlignTrackLengths();
        }
    });
}

void tMidiPlayer::PlayVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar, int aEndBar)
{
    ClearAll();
    AddVoiceList(aVoiceList, aStartBar, aEndBar);
    PlayBuffer(false);
}

void tMidiPlayer::AddSingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                 const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex)
{
    Guarded("tMidiPlayer.AddSingleVoice", [&] {
        AddVoice(aVoice, aPlayType, aBackwardVoice, {aStartNoteIndex, aEndNoteIndex});
        if (fUseEventList) {
            fMidiPlayerEventList.PlayedLength = aVoice.VoiceEndAbsolutePosition();
            AddMetronome(fMidiPlayerEventList.PlayedLength, aVoice.TimeSignature());
            EventListToBufferPlayer(true, false);
        } else {
            AddMetronomeToBuffer(aVoice.TimeSignature());
        }
    });
}

void tMidiPlayer::PlaySingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                  const tVoiceStaff* aBackwardVoice, int aStartNoteIndex, int aEndNoteIndex)
{
    Interrupt();
    AddSingleVoice(aVoice, aPlayType, aBackwardVoice, aStartNoteIndex, aEndNoteIndex);
    PlayBuffer(false);
}

void tMidiPlayer::PlaySingleVoiceOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType,
                                      const tVoiceStaff* aBackwardVoice)
{
    // Off for this call alone; the earlier setting comes back once playback has been started.
    const bool lMetronome = std::exchange(fMetronome, false);
    PlaySingleVoice(aVoice, aPlayType, aBackwardVoice);
    fMetronome = lMetronome;
}

void tMidiPlayer::PlayVoiceBarsOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aStartBar, int aEndBar)
{
    Interrupt();
    AddVoice(aVoice, aPlayType, nullptr, BarRange(aVoice, aStartBar, aEndBar));
    // Notes in the event list do not reach the buffer by themselves. Without the list, AddVoice
    // has written them there already.
    if (fUseEventList)
        EventListToBufferPlayer(false, false);
    PlayBuffer(false);
}

void tMidiPlayer::PlayChordProgression(const tChordDefinitionStatic& aChordDef, const tPlayType* aPlayType,
                                       tChordProgVoicingFileV5 aVoicing, bool aUseChordsProfile)
{
    constexpr int cChordsPerMinute = 80;

    // Lives only until this method returns. That is enough for WriteVoice, which puts messages and
    // ticks on the track, not notes.
    tVoiceListStaff lScore;
    lScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    lScore.TimeSignature().SetNoTimeTempoIsDouble(true);
    const auto lChords = lScore.AddNew<tVoiceChordLeadSheet>(tVoiceRole::vrNone, "ChordProgVoice(tMidiPlayer)");
    lChords->SetVoicing(aVoicing);
    if (aUseChordsProfile)
        lChords->HarmonyVoice()->SetMidiProfile(tVoiceMidiProfile::vmpChords);
    {
        // The inner braces end this scope before the harmony voice is read below.
        const tUpdateScope lUpdate(lScore);
        for (const tBasicNote& lChord : aChordDef.UsedTones())
            lChords->AddBasicNote(lChord);
    }

    ClearAll();
    // Comes before the voice is added: AddVoice hands the buffer player's tempo to the writer,
    // which sizes the gaps between notes by it.
    SetTempo(cChordsPerMinute, lScore.TimeSignature().GetTempoBaseBeat());
    SetCallingExerciseID(tExerciseID::excNone);
    AddSingleVoice(*lChords->HarmonyVoice(), aPlayType);
    PlayBuffer(false);
}

tMidiPlayer::tVoiceRange tMidiPlayer::BarRange(const tVoiceStaff& aVoice, int aStartBar, int aEndBar)
{
    // A negative end bar becomes -1, which FitRange turns into the last note. The third value is
    // the start of the bar, not of its first note, so a rest at the beginning is kept: in a bar
    // that starts at 1920, a note at 2400 lands on tick 480.
    return {aVoice.FirstNoteIndexInBar(aStartBar), aEndBar < 0 ? -1 : aVoice.LastNoteIndexInBar(aEndBar),
            aVoice.GetBarNumAbsolutePosition(aStartBar)};
}

/// Brings the indexes inside the voice. False when no note is left to play.
bool tMidiPlayer::FitRange(const tVoiceStaff& aVoice, tVoiceRange& aRange)
{
    // An empty voice has to leave here, since the last index would be -1 and there would be
    // nothing to clamp to.
    if (!Check(!aVoice.IsEmpty(), "_WARNINTERNAL_tMidiPlayer.AddVoice: Empty voice Count:%d", aVoice.Count()))
        return false;
    const int lLast = aVoice.Count() - 1;
    const int lStart = aRange.StartNoteIndex;
    const int lEnd = aRange.EndNoteIndex == -1 ? lLast : aRange.EndNoteIndex;
    // The result is not used: a range that is out of bounds is reported and then cut. With 10
    // notes, 4 to 12 becomes 4 to 9, while 5 to 3 is reported and returns false.
    Check(lStart >= 0 && lStart <= lEnd && lEnd <= lLast,
          "_WARNINTERNAL_tMidiPlayer.AddVoice: StartNoteIndex:%d EndNoteIndex:%d out of range 0,%d", lStart, lEnd,
          lLast);
    aRange.StartNoteIndex = Clamp(lStart, 0, lLast);
    aRange.EndNoteIndex = Clamp(lEnd, 0, lLast);
    return lStart <= lEnd;
}

void tMidiPlayer::AddVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType, const tVoiceStaff* aBackwardVoice,
                           tVoiceRange aRange, int aTrackIndex, int aAttackOffset)
{
    // Mute is tested here too, because a single voice does not pass through the loop of
    // AddVoiceList.
    if (aVoice.Mute() || !FitRange(aVoice, aRange))
        return;
    const tProfile& lProfile =
        GetProfile(aVoice.MidiProfile(), aTrackIndex - cFirstMusicTrack, aVoice.MidiInstrument());
    // The parameters hold references, which need to last only for this call. A null backward voice
    // or play type is replaced here, so the writer never has to test for null.
    WriteVoice(Track(aTrackIndex, lProfile), {.Voice = aVoice,
                                              .BackwardVoice = aBackwardVoice ? *aBackwardVoice : aVoice,
                                              .PlayType = aPlayType ? *aPlayType : fPlayType,
                                              .Profile = lProfile,
                                              .StartNoteIndex = aRange.StartNoteIndex,
                                              .EndNoteIndex = aRange.EndNoteIndex,
                                              .StartPosition = aRange.StartPosition,
                                              .AttackOffset = aAttackOffset,
                                              .Tempo = fBufferPlayer.Tempo()});
}

} // namespace velkora
