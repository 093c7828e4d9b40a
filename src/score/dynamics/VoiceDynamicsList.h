#pragma once

#include "foundation/core/Lists.h"
#include "foundation/streams/Stream.h"
#include "score/dynamics/VoiceDynamics.h"
#include "score/voice/VoiceTypes.h"

#include <functional>
#include <vector>

namespace velkora {

/// The dynamics of one voice, in the order of their notes.
class tVoiceDynamicsList {
public:
    int Count() const { return CountOf(fItems); }
    bool IsEmpty() const { return fItems.empty(); }
    /// Throws for an index outside the list.
    tVoiceDynamics& Item(int aIndex) const;
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

    template <typename tItem>
    tItem& Add(std::unique_ptr<tItem> aItem)
    {
        tItem& lItem = *aItem;
        fItems.push_back(std::move(aItem));
        return lItem;
    }
    void Remove(const tVoiceDynamics& aItem);
    void RemoveIf(const std::function<bool(const tVoiceDynamics&)>& aPredicate);
    void Clear();
    /// By start note, and ranges that start together by stop note. All else keeps its order, so a marking stays ahead
    /// of a hairpin on the same note.
    void Sort();

    void Assign(const tVoiceDynamicsList& aSource);
    /// Copies the dynamics of an excerpt, with bars counted from its first. Note indexes stay those of the source.
    void AssignRange(const tVoiceDynamicsList& aSource, const tNotePosition& aStart, const tNotePosition& aEnd,
                     int aBarLength, tAssignMode aAssignMode);

    /// The last item of its kind that stands exactly on the note. Only a missing marking is reported.
    tVoiceDynamicsMarking* GetLastDynamicsMarking(int aNoteIndex) const;
    tVoiceDynamicsOtherMarking* GetLastDynamicsOtherMarking(int aNoteIndex) const;
    tVoiceDynamicsWords* GetLastDynamicsWords(int aNoteIndex) const;
    /// The last range of its kind with that `NumberId`. A missing one is reported.
    tVoiceDynamicsWedge* GetLastDynamicsWedge(int aNumber) const;
    tVoiceDynamicsLine* GetLastDynamicsLine(int aNumber) const;
    /// For a reader of outside data, where a missing item is the file's matter: the last marking that stands on the
    /// note or else at that time, and the last range with that `NumberId` that has no stop yet. None without a report.
    tVoiceDynamicsMarking* FindDynamicsMarking(int aNoteIndex, const tNotePosition& aPosition) const;
    tVoiceDynamicsWedge* FindOpenDynamicsWedge(int aNumber) const;
    tVoiceDynamicsLine* FindOpenDynamicsLine(int aNumber) const;
    /// The nearest words on the note among the items before `aIndex`.
    tVoiceDynamicsWords* GetPrevDynamicsWords(int aIndex, int aNoteIndex) const;
    /// The nearest item before or after `aIndex` that `HasSoundVelocity`.
    tVoiceDynamics* GetPrevSoundVelocityItem(int aIndex, bool aMustHaveVelocity) const;
    tVoiceDynamics* GetNextSoundVelocityItem(int aIndex, bool aMustHaveVelocity) const;

    /// Computes the velocities that are still unknown, and the slope of every range.
    void UpdateSoundDynamics(int aBarLength);
    /// Leaves on the ends of each range only the marks that are written on those notes.
    void UpdateDynamicsRangeMarkers();
    /// Finds whether a marking after the range at `aIndex` repeats the mark of its stop point.
    void UpdateDynamicsRangeStopMarkerIncluded(tDynamicsPoint& aPoint, int aIndex) const;

    /// Moves items that would collide to the second display row.
    void UpdateLines();
    /// The display rows in use: 0, 1 or 2.
    int GetLines() const;

    /// Appends the stored items. Those read before a failure stay.
    bool ReadStream(tStream& aStream, bool& aHasUnknownData);
    /// Throws when there are more items than the format can count.
    void WriteStream(tStream& aStream) const;

private:
    void UpdateSoundDynamicsRange(tVoiceDynamicsRange& aRange, int aIndex, int aBarLength) const;
    tDynamicsMarking MarkAtRangeStart(int aIndex) const;
    std::vector<const tVoiceDynamicsMarking*> MarkingsAtStop(const tDynamicsPoint& aStop, int aIndex) const;
    void MoveToSecondLine(tVoiceDynamics& aItem);

    std::vector<std::unique_ptr<tVoiceDynamics>> fItems;
    int fLines = 0;
};

} // namespace velkora
