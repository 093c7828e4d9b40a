/*
 * Turns the chords of one voice into the stems and beams of the rows. AddStemsAndBeams walks
 * through the chords, cuts the beamed run off the front and hands a run of two or more to a
 * tBeamGroup; a single chord gets a free stem or nothing. The group fixes one outer edge in its
 * constructor, and Add() measures its beams and stems from that edge. It also changes the notes:
 * their rectangles grow to the beam, and rests in the run move. The heads must have their final
 * places before this starts.
 */
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

constexpr int cPartialBeamLength = 70; // Hundredths of a gap.

int BeamCountOf(const tChord& aChord)
{
    switch (aChord.Foot().NoteValue()) {
    case tNoteValue::nv32nd: return 3;
    case tNoteValue::nv16th: return 2;
    default: return 1;
    }
}

/// The horizontal beams over a run of chords. Rests may stand between the chords, but not at either end.
class tBeamGroup {
public:
    // The run must hold a chord that is not a rest, because the maximum over an empty list is
    // undefined. BeamedRun sees to that by ending each longer run at such a chord. The direction
    // of the last chord holds for the whole group.
    tBeamGroup(const tEngraving& aEngraving, std::span<const tChord> aRun, tRowContent& aRow)
        : fEngraving(aEngraving)
        , fRun(aRun)
        , fRow(aRow)
        , fPointsUp(aRun.back().StemPointsUp())
        , fThickness(aEngraving.Gap() / 2)
        , fLevelDistance(fThickness + (2 * aEngraving.Gap() - 3 * fThickness) / 2 + 1)
    {
        for (const tChord& lChord : aRun)
            if (!lChord.IsARest())
                fChords.push_back(&lChord);
        // Heights are multiplied by -1 for stems up, so that the largest product belongs to the
        // highest tip; for stems down it is the lowest.
        fNearest = &std::ranges::max(fChords, {}, [&](const tChord* aChord) {
                        return aChord->Tip().YPos() * TowardsBeam();
                    })->Tip();
        fOuterEdge = fNearest->YPos() + TowardsBeam() * StemOfNearest();
    }

    void Add() const
    {
        const bool lIsGrayed = std::ranges::any_of(fRun, &tChord::IsGrayed);
        AddBeam(1, StemX(*fChords.front()), StemX(*fChords.back()), lIsGrayed);

        // Joined inner beams are gray only while every chord from the first on is gray, but the
        // main beam is gray as soon as one chord or rest is.
        bool lIsGrayedSoFar = true;
        for (int lIndex = 0; lIndex < CountOf(fChords); ++lIndex) {
            lIsGrayedSoFar &= fChords[lIndex]->IsGrayed();
            AddStem(*fChords[lIndex]);
            for (int lLevel = 2; lLevel <= BeamCountOf(*fChords[lIndex]); ++lLevel)
                AddInnerBeam(lLevel, lIndex, lIsGrayedSoFar);
        }
        MoveRests();
    }

private:
    int TowardsBeam() const { return fPointsUp ? -1 : 1; }
    /// Beams run from stem to stem, and a partial beam from its stem.
    static int StemX(const tChord& aChord) { return aChord.Foot().StemOrigin().x(); }

    /// Shorter from a head on a line, so that the beam's outer edge lies on a line.
    int StemOfNearest() const
    {
        constexpr double cStem = 3.5;
        constexpr double cStemFromLine = 3;
        // With a gap of 10 the stem is 30 long from a line and 35 from a space. On a single
        // percussion line it stays at 35.
        const bool lHasOneLine = fEngraving.Staves()[fNearest->DestStave()].ClefType() == tClefType::ctPercussionLine;
        return static_cast<int>((fNearest->IsOnStaveLine() && !lHasOneLine ? cStemFromLine : cStem) * fEngraving.Gap());
    }

    void AddBeam(int aLevel, double aLeft, double aRight, bool aIsGrayed) const
    {
        // Further levels step back towards the heads. With a gap of 10, stems up and the outer
        // edge at 65, level 2 has its top at 73. With stems down and the edge at 135, it ends at
        // 127 and has its top at 122.
        const int lOuter = fOuterEdge - TowardsBeam() * (aLevel - 1) * fLevelDistance;
        const int lTop = fPointsUp ? lOuter : lOuter - fThickness;
        fRow.Beams.push_back({QRectF(aLeft, lTop, aRight - aLeft, fThickness), aIsGrayed});
    }

    void AddPartialBeam(int aLevel, int aIndex) const
    {
        const tChord& lChord = *fChords[aIndex];
        const int lStem = StemX(lChord);
        const int lLength = fEngraving.Scale(cPartialBeamLength);
        // The first chord has no neighbour on its left and the last none on its right, so the flag
        // decides only between them.
        if (aIndex == 0 || (lChord.PartialBeamPointsRight && &lChord != fChords.back()))
            AddBeam(aLevel, lStem, lStem + lLength, lChord.IsGrayed());
        else
            AddBeam(aLevel, lStem - lLength, lStem, lChord.IsGrayed());
    }

    // False for an index past the end, so that AddInnerBeam can ask about the chord after the
    // last.
    bool JoinsPrevious(int aLevel, int aIndex) const
    {
        return aIndex > 0 && aIndex < CountOf(fChords) && fChords[aIndex]->BeamLeftCount >= aLevel
               && std::min(BeamCountOf(*fChords[aIndex - 1]), BeamCountOf(*fChords[aIndex])) >= aLevel;
    }

    void AddInnerBeam(int aLevel, int aIndex, bool aIsGrayed) const
    {
        // A beam is added when its right end is reached, so nothing happens here if the next chord
        // will join this one. If neither side joins, as for a 16th before an eighth, a partial
        // beam is left.
        if (JoinsPrevious(aLevel, aIndex))
            AddBeam(aLevel, StemX(*fChords[aIndex - 1]), StemX(*fChords[aIndex]), aIsGrayed);
        else if (!JoinsPrevious(aLevel, aIndex + 1))
            AddPartialBeam(aLevel, aIndex);
    }

    void AddStem(const tChord& aChord) const
    {
        fRow.Stems.push_back({.Origin = aChord.Foot().StemOrigin(), .EndY = fOuterEdge, .IsGrayed = aChord.IsGrayed()});
        for (tNote* lNote : aChord.Notes) {
            tRect lRect = lNote->NoteRect();
            (fPointsUp ? lRect.Top : lRect.Bottom) = fOuterEdge;
            lNote->SetNoteRect(lRect);
        }
    }

    // Overrides whatever height ArrangeRests found for these rests earlier in the layout.
    void MoveRests() const
    {
        for (const tChord& lChord : fRun)
            if (tNote& lRest = lChord.Foot(); lRest.IsARest()) {
                // The rectangle moves by the distance from the old y, so this has to come before
                // SetYPos.
                lRest.NoteRectOffset(0, fNearest->YPos() - lRest.YPos());
                lRest.SetYPos(fNearest->YPos());
            }
    }

    const tEngraving& fEngraving;
    std::span<const tChord> fRun;
    tRowContent& fRow;
    bool fPointsUp;
    int fThickness;
    // With a gap of 10 the beams are 5 thick and 5 + (20 - 15) / 2 + 1 = 8 apart, so three of them
    // cover 21, about two gaps. It is computed from fThickness and must stay declared after it.
    int fLevelDistance;
    QVarLengthArray<const tChord*> fChords;
    const tNote* fNearest = nullptr; ///< The head that is nearest to the beams.
    int fOuterEdge = 0;
};

/// The chords under the beam that starts at the first. A beam ends with its row.
std::span<const tChord> BeamedRun(const tEngraving& aEngraving, std::span<const tChord> aChords)
{
    const int lRow = aEngraving.RowOf(aChords.front().Foot());
    // Moves on to chords only, so that rests after the last beamed chord stay outside the run.
    // Chord, rest, chord is a run of 3 if the beam goes on; with an unbeamed chord at the end it
    // is a run of 1.
    int lLast = 0;
    for (int lIndex = 1; lIndex < CountOf(aChords) && aChords[lLast].BeamRightCount > 0; ++lIndex) {
        const tChord& lChord = aChords[lIndex];
        if (aEngraving.RowOf(lChord.Foot()) != lRow || (!lChord.IsARest() && lChord.BeamLeftCount == 0))
            break;
        if (!lChord.IsARest())
            lLast = lIndex;
    }
    return aChords.first(lLast + 1);
}

tStem FreeStem(const tChord& aChord)
{
    return {.Origin = aChord.Foot().StemOrigin(),
            .EndY = aChord.Tip().StemOrigin().y(),
            .FreeEnd = aChord.Foot().NoteValue(),
            .PointsUp = aChord.StemPointsUp(),
            .IsGrayed = aChord.IsGrayed()};
}

} // namespace

void AddStemsAndBeams(const tEngraving& aEngraving, const tChordedVoice& aVoice, tRows& aRows)
{
    for (std::span lChords(aVoice.Chords); !lChords.empty();) {
        const tChord& lChord = lChords.front();
        tRowContent& lRow = aRows[aEngraving.RowOf(lChord.Foot())];
        const std::span lRun = BeamedRun(aEngraving, lChords);
        // A chord whose beam is cut off by the end of the row is a run of one but still counts as
        // beamed. It is then no lone note and gets a free stem.
        if (lRun.size() > 1)
            tBeamGroup(aEngraving, lRun, lRow).Add();
        else if (lChord.HasStem() && !lChord.IsLoneNote())
            lRow.Stems.push_back(FreeStem(lChord));
        // BeamedRun returns at least the first chord, so each round moves on.
        lChords = lChords.subspan(lRun.size());
    }
}

} // namespace velkora
