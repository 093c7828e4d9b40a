/*
 * Turns a stretch of a voice into note-ons, rests and note-offs on one track. The articulation and
 * the play choice decide the order: as written, as chords, shuffled, or broken upwards or
 * downwards, possibly in two halves. Melodic playing, and harmonic playing into the event list,
 * seek to each note's place in the score; the other ways just run on, with rests moving time
 * forward.
 */
#include "sound/player/VoiceWriter.h"

#include "foundation/core/Lists.h"
#include "music/notes/Note.h"
#include "music/tones/PlayType.h"
#include "score/chords/VoiceHarmony.h"
#include "sound/profiles/Profile.h"

#include <algorithm>

namespace velkora {
namespace {

using enum tNoteArticulationFileV6;
using enum tPlayCombinationFileV6;
using enum tPlayMethodFileV6;

using tNotes = std::vector<const tNote*>;

/// Parts the halves of a combined order and the chords of a broken progression, and is how long an arpeggio rings.
constexpr int cPauseTicks = 4 * cTicksPerQuarter;

enum class tDirection : std::uint8_t { Up, Down };

/// The silence at the end of a note. It grows at slow tempos, up to a 32nd.
int ArticulationPause(tNoteArticulationFileV6 aArticulation, int aLength, int aTempo)
{
    constexpr int cFastestCorrectedTempo = 300;
    constexpr int cLongestPause = cTicksPerQuarter / 8;

    const int lPause = aArticulation == naStaccato ? aLength / 2 : aArticulation == naMelodic ? aLength / 12 : 0;
    // Whole-number division, so tempos from 151 to 300 give 1 and leave the pause as it is, apart
    // from the cap. At tempo 60 it gives 5, and a pause of 40 becomes 80 - 8 = 72 before the cap.
    // Above 300 it gives 0, which must not reach the division below. The tempo itself must not be
    // 0.
    const int lSlowness = cFastestCorrectedTempo / aTempo;
    return lSlowness > 0 ? std::min(2 * lPause - lPause / lSlowness, cLongestPause) : lPause;
}

/// Splits after every note that closes a block chord. Notes after the last one form a chord too.
std::vector<tNotes> BlockChords(const tNotes& aNotes)
{
    std::vector<tNotes> lChords;
    // Starts as true so that the first note opens a chord; back() is therefore never called on an
    // empty list. If B closes a chord, A B C gives {A, B} and {C}.
    bool lIsClosed = true;
    for (const tNote* lNote : aNotes) {
        if (std::exchange(lIsClosed, lNote->LastInBlockChord()))
            lChords.emplace_back();
        lChords.back().push_back(lNote);
    }
    return lChords;
}

class tVoiceWriter {
public:
    tVoiceWriter(tTrackWriter aTrack, const tAddVoiceParams& aParams)
        : fTrack(std::move(aTrack))
        , fParams(aParams)
        , fArticulation(aParams.PlayType.NoteArticulation())
        , fNotes(PlayedNotesOf(aParams.Voice))
    {
    }

    void Write()
    {
        const tPlayType& lPlayType = fParams.PlayType;
        // Melodic articulation goes before the play choice, which is not looked at then.
        if (fArticulation == naMelodic)
            return IsHarmonyVoice(fParams.Voice) ? AddHarmonic() : AddMelodic();
        switch (lPlayType.PlayChoice()) {
        case pcHarmonic: return AddHarmonic();
        case pcRandom: return AddRandom();
        case pcAscending: return AddCombination(lPlayType.AscOrder(), tDirection::Up, tDirection::Down);
        case pcDescending: return AddCombination(lPlayType.DescOrder(), tDirection::Down, tDirection::Up);
        }
    }

private:
    // The pointers lead into the voice, which must outlive the writer. The same index range is
    // used for the backward voice.
    tNotes PlayedNotesOf(const tVoiceStaff& aVoice) const
    {
        tNotes lNotes;
        for (int lIndex = fParams.StartNoteIndex; lIndex <= fParams.EndNoteIndex; ++lIndex)
            lNotes.push_back(&aVoice[lIndex]);
        return lNotes;
    }

    bool HasBlockChords() const { return std::ranges::any_of(fNotes, &tNote::LastInBlockChord); }

    // Plays one or two halves with a pause between them. Ascending, poForwBackw goes up and then
    // down, poHarmForw plays harmonically and then goes up, and poForwHarm goes up and then plays
    // chords.
    void AddCombination(tPlayCombinationFileV6 aOrder, tDirection aForward, tDirection aBackward)
    {
        aOrder == poHarmForw ? AddHarmonic() : AddBroken(aForward);
        if (aOrder == poForw)
            return;
        fTrack.Rest(cPauseTicks);
        // AddChords and not AddHarmonic, which would seek back to the written places in the event
        // list and lay the second half over the first.
        aOrder == poForwHarm ? AddChords() : AddBroken(aOrder == poForwBackw ? aBackward : aForward);
    }

    void AddHarmonic()
    {
        // The buffer cannot go back, so notes that sound together have to be written chord by
        // chord.
        if (!fTrack.CanSeek())
            return AddChords();
        for (const tNote* lNote : fNotes) {
            fTrack.Seek(fParams.Voice.GetNoteAbsolutePosition(*lNote) - fParams.StartPosition);
            AddNote(*lNote, lNote->PlayedLength());
        }
    }

    void AddChords()
    {
        for (const tNotes& lChord : BlockChords(fNotes)) {
            for (const tNote* lNote : lChord)
                NoteOn(*lNote, fParams.AttackOffset);
            // The whole chord rings as long as its last note, whatever the lengths of the others.
            fTrack.Rest(lChord.back()->PlayedLength());
            for (const tNote* lNote : lChord)
                NoteOff(*lNote, fParams.AttackOffset);
        }
    }

    void AddMelodic()
    {
        for (const tNote* lNote : fNotes) {
            // A tied note is already part of the length of the note before it. The first note is
            // played even so, since the one it is tied to lies outside the stretch.
            if (lNote->IsTiedBackward() && lNote != fNotes.front())
                continue;
            fTrack.Seek(fParams.Voice.GetNoteAbsolutePlayedPosition(*lNote) - fParams.StartPosition);
            AddArticulated(*lNote, LengthWithTies(*lNote));
        }
    }

    int LengthWithTies(const tNote& aNote) const
    {
        const int lEnd = fParams.Voice.GetNoteEndAbsolutePosition(fParams.EndNoteIndex);
        int lLength = aNote.PlayedLength();
        tNotePtr lNext = aNote.NoteLinks().TiedNextNote();
        // Counted, so that ties that lead in a circle end too.
        for (std::size_t lLeft = fNotes.size(); lLeft > 0 && lNext && lNext->IsTiedBackward(); --lLeft) {
            // A tie that leads beyond the stretch is not followed: if the stretch ends at 1920, a
            // tied note that ends at 2400 adds nothing.
            if (fParams.Voice.GetNoteEndAbsolutePosition(*lNext) > lEnd)
                break;
            lLength += lNext->PlayedLength();
            lNext = lNext->NoteLinks().TiedNextNote();
        }
        return lLength;
    }

    void AddRandom()
    {
        tNotes lShuffled;
        for (const int lIndex : fParams.PlayType.GetOrderIndexes(CountOf(fNotes)))
            lShuffled.push_back(At(fNotes, lIndex));
        AddOneByOne(lShuffled);
    }

    void AddBroken(tDirection aDirection)
    {
        const bool lHasChords = HasBlockChords();
        // In all other cases the way down uses the notes of the voice itself, in reverse.
        const bool lUsesBackwardVoice = aDirection == tDirection::Down && !lHasChords && fArticulation != naSustained
                                        && fParams.BackwardVoice.HasIndex(fParams.EndNoteIndex);
        for (tNotes& lChord : BlockChords(lUsesBackwardVoice ? PlayedNotesOf(fParams.BackwardVoice) : fNotes)) {
            // Turns the notes within a chord, not the sequence of chords: {C, E, G} {F, A, D} is
            // played G E C, D A F. Without block chords the stretch is a single chord and is
            // turned as a whole.
            if (aDirection == tDirection::Down)
                std::ranges::reverse(lChord);
            AddOneByOne(lChord);
            if (lHasChords)
                fTrack.Rest(cPauseTicks);
        }
    }

    void AddOneByOne(const tNotes& aNotes)
    {
        if (fArticulation == naSustained)
            return AddSustained(aNotes);
        for (const tNote* lNote : aNotes)
            AddArticulated(*lNote, lNote->PlayedLength());
    }

    void AddSustained(const tNotes& aNotes)
    {
        // Notes enter one by one and are held until all have sounded. Three notes of 480 start at
        // 0, 480 and 960, and end together at 1440 plus the pause.
        for (const tNote* lNote : aNotes) {
            NoteOn(*lNote, 0);
            fTrack.Rest(lNote->PlayedLength());
        }
        fTrack.Rest(cPauseTicks);
        for (const tNote* lNote : aNotes)
            NoteOff(*lNote, 0);
    }

    void AddArticulated(const tNote& aNote, int aLength)
    {
        // Note and pause add up to the full length, so the next note is not moved. A staccato note
        // of 480 at tempo 320 sounds for 240 and is silent for 240.
        const int lPause = ArticulationPause(fArticulation, aLength, fParams.Tempo);
        AddNote(aNote, aLength - lPause);
        fTrack.Rest(lPause);
    }

    void AddNote(const tNote& aNote, int aLength)
    {
        NoteOn(aNote, fParams.AttackOffset);
        fTrack.Rest(aLength);
        NoteOff(aNote, fParams.AttackOffset);
    }

    void NoteOn(const tNote& aNote, int aAttackOffset)
    {
        // A rest sends nothing, yet its time passes, because the callers write the ticks
        // themselves.
        if (!aNote.IsARest())
            fTrack.Message(fParams.Profile.GetMidiNoteOn(&aNote, aAttackOffset));
    }

    void NoteOff(const tNote& aNote, int aAttackOffset)
    {
        if (!aNote.IsARest())
            fTrack.Message(fParams.Profile.GetMidiNoteOff(&aNote, aAttackOffset));
    }

    tTrackWriter fTrack;
    // Must stay above fNotes, which is filled through it during construction.
    const tAddVoiceParams& fParams;
    tNoteArticulationFileV6 fArticulation;
    tNotes fNotes;
};

} // namespace

void WriteVoice(tTrackWriter aTrack, const tAddVoiceParams& aParams)
{
    tVoiceWriter(std::move(aTrack), aParams).Write();
}

} // namespace velkora
