#include "score/layout/Passes.h"

#include "foundation/core/Lists.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

constexpr int cEighth = cTicksPerQuarter / 2;
constexpr int cSixteenth = cTicksPerQuarter / 4;

// How much later an off-beat comes. A third of its value gives the triplet feel.
constexpr int cEighthDelay = cEighth / 3;
constexpr int cSixteenthDelay = cSixteenth / 3;
constexpr int cEighthDelayWithSwungSixteenths = cEighth / 2;

bool IsOffBeat(const tNote& aNote, int aValue)
{
    return aNote.PositionInBar() % (2 * aValue) == aValue;
}

bool IsSixteenth(const tNote& aNote)
{
    return aNote.NoteValue() == tNoteValue::nv16th;
}

bool IsPlainSixteenthAt(const tNote& aNote, int aPositionInBeat)
{
    return IsSixteenth(aNote) && aNote.NoteType() == tNoteType::ntNormal
           && aNote.PositionInBar() % cTicksPerQuarter == aPositionInBeat;
}

/// How much later than written `aNote` starts; `aPrevious` is lengthened to meet it.
int Delay(const tVoiceStaff& aVoice, const tNote& aPrevious, const tNote& aNote, bool aIsLast)
{
    const bool lBothPlain = !aPrevious.GetIsTuplet() && !aNote.GetIsTuplet();
    const bool lBothLong = std::min(aPrevious.NoteValue(), aNote.NoteValue()) >= tNoteValue::nvEighth;

    if (aVoice.Swing8th() && lBothPlain && lBothLong && IsOffBeat(aNote, cEighth))
        return aVoice.Swing16th() ? cEighthDelayWithSwungSixteenths : cEighthDelay;
    if (aVoice.Swing16th())
        return lBothPlain && IsOffBeat(aNote, cSixteenth) ? cSixteenthDelay : 0;

    // Among swung eighths, a lone sixteenth at either end of a beat is stretched to a triplet eighth.
    if (IsPlainSixteenthAt(aPrevious, 0) && !IsSixteenth(aNote))
        return cSixteenthDelay;
    if (IsPlainSixteenthAt(aNote, cTicksPerQuarter - cSixteenth) && !IsSixteenth(aPrevious) && !aIsLast)
        return -cSixteenthDelay;
    return 0;
}

/// The notes that sound together: each block chord, or else each note.
std::vector<tNoteIndexRange> Strokes(const tVoiceStaff& aVoice)
{
    std::vector<tNoteIndexRange> lStrokes;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        if (lIndex > 0 && aVoice.StaffBlockChords() && !aVoice[lIndex - 1].LastInBlockChord())
            lStrokes.back().Last = lIndex;
        else
            lStrokes.push_back({lIndex, lIndex});
    }
    return lStrokes;
}

} // namespace

void ApplySwing(const tVoiceStaff& aVoice)
{
    const std::vector<tNoteIndexRange> lStrokes = Strokes(aVoice);
    for (int lStroke = 1; lStroke < CountOf(lStrokes); ++lStroke) {
        const tNoteIndexRange lPrevious = lStrokes[lStroke - 1];
        const tNoteIndexRange lCurrent = lStrokes[lStroke];
        const int lDelay =
            Delay(aVoice, aVoice[lPrevious.First], aVoice[lCurrent.First], lStroke == CountOf(lStrokes) - 1);
        if (lDelay == 0)
            continue;

        for (const int lIndex : lPrevious.Indexes())
            aVoice[lIndex].SetPlayedLength(aVoice[lIndex].PlayedLength() + lDelay);
        for (const int lIndex : lCurrent.Indexes()) {
            aVoice[lIndex].SetPlayedLength(aVoice[lIndex].Length() - lDelay);
            aVoice[lIndex].SetPlayedOffset(lDelay);
        }
    }
}

} // namespace velkora
