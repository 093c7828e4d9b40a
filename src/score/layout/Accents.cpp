/*
 * Walks a voice from front to back and gives its notes accents, drawn from a swung table when
 * either swing is on and otherwise from the levels of the metre. Triplets are taken three notes at
 * a time, with fixed accents that ignore their place in the bar. CalculateAccentuation moves on by
 * the number of notes that AccentTriplet reports. All accents are written through SetAccent, which
 * leaves accentuations from the velocity threshold upwards alone.
 */
#include "score/layout/Passes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/metre/TimeSignature.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

constexpr std::array cTripletAccents = {1, -1, 0};

void SetAccent(tNote& aNote, int aAccent)
{
    if (aNote.Accentuation() < cLowestVelocityAccentuation)
        aNote.SetAccentuation(aAccent);
}

/// Swing turns the metre round: the off-beats are strongest, and beats two and four stronger than one and three.
int SwungAccent(int aPositionInBar)
{
    constexpr int cLastSixteenth = cTicksPerQuarter * 3 / 4;
    // Beats count from zero here, so beats two and four give 0 while one and three give -1. A beat
    // past the sixth has no entry and falls through to the 1 below.
    constexpr std::array cBeatAccents = {-1, 0, -1, 0, 1, 0};

    const int lBeat = aPositionInBar / cTicksPerQuarter;
    const int lPositionInBeat = aPositionInBar % cTicksPerQuarter;
    if (lPositionInBeat == 0 && IsValidIndex(cBeatAccents, lBeat))
        return cBeatAccents[lBeat];
    return lPositionInBeat == cLastSixteenth ? 2 : 1;
}

/// One step up for each level of the metre that starts with the note.
int StraightAccent(const tNote& aNote, const tTimeSignature& aMetre)
{
    constexpr int cBetweenBeats = -2;

    const int lPosition = aNote.PositionInBar();
    // Groups of a single beat would start wherever a beat starts, and so count one level twice.
    const bool lHasGroups = aMetre.GetGroups(0).BeatsInGroup > 1;
    // With grouped beats, the first note of a bar starts all three levels and gets -2 + 3 = 1,
    // while a beat inside a group gets -1.
    const int lLevels = aMetre.IsBeginningOfBar(lPosition) + (lHasGroups && aMetre.IsBeginningOfGroup(lPosition))
                        + aMetre.IsBeginningOfBeat(lPosition);
    // A quarter or longer that starts between beats is raised to -1, level with a plain beat.
    // Shorter notes there stay at -2.
    const bool lIsSyncopation = lLevels == 0 && aNote.NoteValue() >= tNoteValue::nvQuarter;
    return cBetweenBeats + lLevels + lIsSyncopation;
}

/// Answers how many notes it has dealt with.
int AccentTriplet(const tVoiceStaff& aVoice, int aFirst)
{
    // The caller has already seen a triplet note at aFirst, so the first round passes both checks
    // and the answer is at least 1. That keeps the caller's loop moving when a triplet is cut
    // short.
    for (int lMember = 0; lMember < CountOf(cTripletAccents); ++lMember) {
        const int lIndex = aFirst + lMember;
        if (!Check(aVoice.HasIndex(lIndex),
                   "_WARNINTERNAL_tVoiceStaff.CalculateAccentuation: Triplet out of range: lTripletIndex:%d "
                   "lTripletNoteIndex:%d Count:%d",
                   lMember, lIndex, aVoice.Count())
            || !Check(aVoice[lIndex].NoteType() == tNoteType::ntTriplet,
                      "_WARNINTERNAL_tVoiceStaff.CalculateAccentuation: NoteType not ntTriplet lTripletIndex:%d "
                      "lTripletNoteIndex:%d",
                      lMember, lIndex))
            return lMember;
        SetAccent(aVoice[lIndex], cTripletAccents[lMember]);
    }
    return CountOf(cTripletAccents);
}

} // namespace

void CalculateAccentuation(const tVoiceStaff& aVoice)
{
    const bool lSwings = aVoice.Swing8th() || aVoice.Swing16th();
    for (int lIndex = 0; lIndex < aVoice.Count();) {
        tNote& lNote = aVoice[lIndex];
        if (lNote.NoteType() == tNoteType::ntTriplet) {
            lIndex += AccentTriplet(aVoice, lIndex);
            continue;
        }
        if (!lNote.IsARest())
            SetAccent(lNote,
                      lSwings ? SwungAccent(lNote.PositionInBar()) : StraightAccent(lNote, *aVoice.TimeSignature()));
        ++lIndex;
    }
}

} // namespace velkora
