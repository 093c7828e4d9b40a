/*
 * Maps tones to strings and frets, and computes the columns in which the frets are drawn. The
 * searches go through FindOnString and ToneAt, so the tuning, the fret count and the transposition
 * affect every lookup. CalculateOnString stores its choice in the notes themselves, and FindNote
 * later honours it. Changed strings or frets therefore call for a new transposition before tones
 * are looked up again.
 */
#include "instruments/guitar/Fretboard.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/Ranges.h"
#include "music/notes/Note.h"
#include "music/notes/NoteList.h"

namespace velkora {
namespace {

/// A tone that many frets below the hand's position is better taken on a lower string.
constexpr int cHandSpan = 5;
/// Each fret takes this part of the string that is left.
constexpr double cFretDivisor = 17.817;

int OctavesBeyond(int aSemitones)
{
    // Meant for a positive distance: 1 to 11 semitones give 12, and 12 gives 24.
    return (aSemitones / cSemitonesPerOctave + 1) * cSemitonesPerOctave;
}

} // namespace

int tFretboard::ToneAt(tFretCell aCell) const
{
    return IsValidIndex(OpenTones, aCell.String) ? OpenTones[aCell.String] + aCell.Fret - fTransposeToMelody : cNoTone;
}

std::optional<tFretCell> tFretboard::FindOnString(int aTone, int aString) const
{
    // For a string that does not exist this number means nothing; the index test below rejects it.
    const int lFret = aTone - ToneAt({aString, 0});
    if (aTone <= 0 || !IsValidIndex(OpenTones, aString) || !InRange(lFret, 0, FretCount))
        return std::nullopt;
    return tFretCell{aString, lFret};
}

std::optional<tFretCell> tFretboard::FindTone(int aTone, int aStartString) const
{
    for (int lString = aStartString; lString < StringCount(); ++lString)
        if (const auto lCell = FindOnString(aTone, lString))
            return lCell;
    return std::nullopt;
}

std::optional<tFretCell> tFretboard::FindNote(const tNote& aNote, int aStartString) const
{
    const auto lOwn = aNote.OnString() >= aStartString ? FindOnString(aNote.Tone(), aNote.OnString()) : std::nullopt;
    return lOwn ? lOwn : FindTone(aNote.Tone(), aStartString);
}

void tFretboard::CalculateOnString(const tNoteList& aVoice, bool aIsMelody) const
{
    int lStart = 0;
    std::optional<int> lHandPosition;
    // The walk goes from the last note to the first, and each tone searches from string lStart
    // downwards. The list is const but its notes are not, so the strings are written into the
    // caller's notes.
    for (int lIndex = aVoice.Count() - 1; lIndex >= 0; --lIndex) {
        tNote& lNote = aVoice[lIndex];
        if (lNote.LastInBlockChord() || lStart >= StringCount())
            lStart = 0;
        const bool lHasString = lNote.OnString() >= 0;
        const std::optional<tFretCell> lCell = FindNote(lNote, lHasString ? 0 : lStart);
        // A tone that cannot be placed keeps no string and leaves the search start as it is.
        if (!lCell)
            continue;
        if (!lHasString)
            lNote.SetOnString(lCell->String);

        if (!aIsMelody) {
            // The next tone of the chord must look below this string, so no two tones placed here
            // in turn share one.
            lStart = lCell->String + 1;
        } else if (!lHandPosition) {
            lHandPosition = lCell->Fret;
        } else if (lIndex > 0) {
            // Looks one note ahead. With the hand at fret 7, a next tone at fret 2 is 7 - 2 = 5
            // frets away and is sought from the next string on; at fret 3 it stays.
            const std::optional<tFretCell> lNext = FindNote(aVoice[lIndex - 1], lStart);
            if (lNext && *lHandPosition - lNext->Fret >= cHandSpan)
                ++lStart;
        }
    }
}

void tFretboard::CalculateTransposition(tPitchRangeFileV6 aTones)
{
    // LowestTone and HighestTone subtract this value, so it must be zero before they are compared
    // with the range.
    fTransposeToMelody = 0;
    if (!aTones.IsSet())
        return;
    // The low end takes precedence. If the lowest tone is 40 and Lo is 36, the shift is 12, and 36
    // then lies at fret 8 of the lowest string.
    if (aTones.Lo < LowestTone())
        fTransposeToMelody = OctavesBeyond(LowestTone() - aTones.Lo);
    else if (aTones.Hi > HighestTone())
        fTransposeToMelody = -OctavesBeyond(aTones.Hi - HighestTone());
}

std::vector<tRect> CalculateFrets(const tRect& aArea, int aFretCount, int aNutWidth)
{
    // Chosen so that the last wire falls on the end of the area. Twelve frets on 240 pixels give
    // 240 / (1 - 0.5) = 480, and the first wire lies at 480 / 17.817, rounded to 27.
    const double lScaleLength = aArea.Width() / (1 - std::exp2(-1.0 * aFretCount / cSemitonesPerOctave));
    std::vector<tRect> lFrets{{aArea.Left - aNutWidth, aArea.Top, aArea.Left + 1, aArea.Bottom}};
    double lWire = 0;
    for (int lFret = 1; lFret <= aFretCount; ++lFret) {
        // The position is summed unrounded and rounded per fret, so rounding errors do not add up.
        lWire += (lScaleLength - lWire) / cFretDivisor;
        lFrets.push_back({lFrets.back().Right, aArea.Top, aArea.Left + Round(lWire) + 1, aArea.Bottom});
    }
    return lFrets;
}

void MirrorFrets(std::vector<tRect>& aFrets, int aLeft)
{
    // Starting with the last fret puts the nut column at the far right, while the order in the
    // list stays: index n is still fret n. The parameter serves as the running left edge.
    for (tRect& lFret : Reversed(aFrets)) {
        lFret = lFret.Translated(aLeft - lFret.Left, 0);
        aLeft = lFret.Right;
    }
}

} // namespace velkora
