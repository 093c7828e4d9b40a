#pragma once

#include <QLineF>

#include <span>
#include <vector>

namespace velkora {

class tListOfPitch;
class tVoiceItemPitchList;
struct tEngraving;
struct tPitchItem;
struct tStaffCanvas;

/// What the student sang or played, as lines on the sheet. It grows while they sing, without a new layout.
class tStaffPitchCurve {
public:
    struct tSegment {
        QLineF Line;
        bool IsBeforeStart = false;
    };

    void Clear() { *this = {}; }
    /// Adds all the pitches that the score holds.
    void Trace(const tEngraving& aEngraving);
    /// Adds new pitches of that list, going on from the last point.
    void Continue(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tListOfPitch& aPitches);

    std::span<const tSegment> Segments() const { return fSegments; }
    void Draw(const tStaffCanvas& aCanvas) const;

private:
    void Add(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tListOfPitch& aPitches,
             bool aSkipsFirstPlayed);
    void AddSung(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tPitchItem& aPitch);
    void AddPlayed(const tEngraving& aEngraving, const tVoiceItemPitchList& aList, const tPitchItem& aPitch);

    std::vector<tSegment> fSegments;
    QPointF fCurrentPoint;
    int fCurrentRow = -1;
};

} // namespace velkora
