// Cutting a range out of a staff voice, and putting two voices after each other.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Ranges.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/layout/Passes.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tNoteLinkType;
using enum tNoteOption;

namespace {

/// The first note that meets one condition, and the last that meets the other.
template <class tFirstCondition, class tLastCondition>
tNoteIndexRange FindEnds(const tVoiceStaff& aVoice, tFirstCondition aIsFirst, tLastCondition aIsLast)
{
    // The search runs over the reversed list, so its hit is a distance from the end: 2 in a voice
    // of 10 notes is index 7. Each end becomes -1 on its own when nothing matches.
    const int lFromEnd = IndexWhere(Reversed(aVoice), aIsLast);
    return {IndexWhere(aVoice, aIsFirst), lFromEnd < 0 ? -1 : aVoice.Count() - 1 - lFromEnd};
}

tNoteIndexRange NotesStartingIn(const tVoiceStaff& aVoice, const tNotePosition& aStart, const tNotePosition& aEnd)
{
    // Both limits are inclusive and are tested separately. With notes at 0 and 96 of one bar and
    // limits 24 and 48, First is 1 and Last is 0, so callers can get a range whose ends are
    // crossed.
    return FindEnds(
        aVoice, [&](const tNotePtr& aNote) { return aNote->Position().Compare(aStart) >= 0; },
        [&](const tNotePtr& aNote) { return aNote->Position().Compare(aEnd) <= 0; });
}

/// Makes a copy's stored indexes count from the first copied note, and drops the links that lead out of the copy.
/// A backward tie that does so stays, marked as cut off.
void OffsetNoteIndexes(tNoteLinkList& aLinks, tNoteIndexRange aCopied)
{
    // Walks backwards so that deleting a link doesn't shift the ones still to be visited.
    for (int lIndex = aLinks.Count() - 1; lIndex >= 0; --lIndex) {
        tNoteLink& lLink = aLinks[lIndex];
        // With notes 4 to 9 copied, a stored index of 6 becomes 2.
        if (aCopied.Contains(lLink.StoredIndex()))
            lLink.SetStoredIndex(lLink.StoredIndex() - aCopied.First);
        else if (lLink.Is(nltTie, tNoteLinkMode::nlmStop) && lLink.StoredIndex() >= 0)
            lLink.SetStoredIndex(tNoteLink::cPartnerCutOff);
        else
            aLinks.Delete(lIndex);
    }
}

/// Drops the ties that were cut off, and answers the notes that had one.
std::vector<tNotePtr> TakeCutOffTies(const tVoiceStaff& aVoice)
{
    std::vector<tNotePtr> lTiedIn;
    for (const tNotePtr& lNote : aVoice) {
        // The marker lives in the stored index, so this has to run before the indexes are turned
        // into pointers.
        if (lNote->NoteLinks().GetTiedNotePrevIndex() == tNoteLink::cPartnerCutOff) {
            lNote->NoteLinks().ClearLinkPrev(nltTie, false);
            lTiedIn.push_back(lNote);
        }
    }
    return lTiedIn;
}

/// Merges what an excerpt has turned into rests around `aRange`.
void MergeRemovedRests(tVoiceStaff& aVoice, tNoteIndexRange aRange)
{
    // Both answers are taken before anything is merged, since merging can change Count() and the
    // meaning of aRange.
    const bool lStartsMidBar = aRange.First > 0;
    const bool lEndsMidBar = aRange.Last < aVoice.Count() - 1;

    // Count() is read again on each pass because a conversion can shorten the voice. Only tuplets
    // whose first note was marked opRemoved qualify, so an empty tuplet inside the kept range is
    // left alone.
    for (int lIndex = 0; lIndex < aVoice.Count() && !aVoice.IsPolyphonic(); ++lIndex)
        if (aVoice[lIndex].GetIsTupletFirstNote() && aVoice[lIndex].GetOption(opRemoved)
            && aVoice.IsTupletEmpty(lIndex))
            aVoice.ConvertEmptyTupletToRest(lIndex);

    if (aVoice.IsLeadSheetChordVoice())
        return;
    // Removed notes can stand only before or after the range, so the first and last bar are the
    // ones with rests to merge. The copy counts its bars from 0.
    if (lStartsMidBar)
        aVoice.ReduceRestNotes(0);
    if (lEndsMidBar)
        aVoice.ReduceRestNotes(aVoice.BarCount() - 1);
}

} // namespace

bool tVoiceStaff::IsFullRange(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd) const
{
    // The second test catches a selection spelled out in real positions, from the start to the end
    // of this voice's last bar.
    return tNotePosition::IsFullRange(aPositionStart, aPositionEnd)
           || (aPositionStart.IsStart() && aPositionEnd.IsEnd(BarCount() - 1, BarLength()));
}

std::optional<tNotesInRange> tVoiceStaff::GetNotesInRange(const tNotePosition& aPositionStart,
                                                          const tNotePosition& aPositionEnd) const
{
    // Chord symbols may leave bars empty; any other voice must have notes in the first and the last one.
    const auto lIsInBar = [&](int aBarNum) {
        return [&, aBarNum](const tNotePtr& aNote) {
            // A chord voice ignores aBarNum and accepts any bar of the selection. For bars 2 to 5
            // with symbols only in 3 and 4, the first symbol of bar 3 and the last of bar 4 are
            // found.
            return fIsLeadSheetChordVoice
                       ? aNote->BarNum() >= aPositionStart.BarNum() && aNote->BarNum() <= aPositionEnd.BarNum()
                       : aNote->BarNum() == aBarNum;
        };
    };
    const tNoteIndexRange lInBars = FindEnds(*this, lIsInBar(aPositionStart.BarNum()), lIsInBar(aPositionEnd.BarNum()));
    const tNoteIndexRange lInRange = NotesStartingIn(*this, aPositionStart, aPositionEnd);
    // A single -1 among the four ends makes the whole lookup fail, so callers that get a value can
    // use its indexes directly.
    if (std::min({lInBars.First, lInBars.Last, lInRange.First, lInRange.Last}) >= 0)
        return tNotesInRange{lInBars, lInRange};

    // Finding nothing is ordinary for chord symbols, so only other voices raise the warning.
    Check(fIsLeadSheetChordVoice,
          "_WARNINTERNAL_tVoiceStaff.GetNotesInRange: Not found: InBar:(%d, %d) InRange:(%d, %d) Selection:%s %s",
          lInBars.First, lInBars.Last, lInRange.First, lInRange.Last, aPositionStart.PrintStr(),
          aPositionEnd.PrintStr());
    return std::nullopt;
}

QString tVoiceStaff::GetNotesInRangeCompareStr(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd,
                                               bool aRhythmOnly) const
{
    // Stays empty when the lookup fails, so two passages without notes compare as equal.
    QString lText;
    if (const auto lNotes = GetNotesInRange(aPositionStart, aPositionEnd))
        for (const int lIndex : lNotes->InRange.Indexes())
            lText += (*this)[lIndex].AsDebugStr(aRhythmOnly);
    return lText;
}

void tVoiceStaff::AssignRange(tVoiceStaff& aSource, const tNotePosition& aPositionStart,
                              const tNotePosition& aPositionEnd, tAssignMode aAssignMode, bool aKeepDestStave)
{
    const tUpdateScope lUpdate(*this);
    // Assign() takes over the source's properties, so what belongs to the destination is saved
    // here and put back at the end.
    const bool lVisible = fVisible;
    const int lDestStave = fStaffDestStave;

    if (aSource.IsFullRange(aPositionStart, aPositionEnd)) {
        Assign(aSource, tVoiceAssignMethod::vamCopyNotes);
        fNoteRange = {0, Count() - 1};
    } else {
        Assign(aSource, tVoiceAssignMethod::vamPropertiesOnly);
        const int lFirstBarNum = aPositionStart.BarNum();
        // Positions are rebased to the excerpt's first bar: a selection from bar 4 to bar 6
        // becomes 0 to 2, with the places inside the bars unchanged.
        fPositionStart = {0, aPositionStart.PositionInBar()};
        fPositionEnd = {aPositionEnd.BarNum() - lFirstBarNum, aPositionEnd.PositionInBar()};

        if (const auto lNotes = aSource.GetNotesInRange(aPositionStart, aPositionEnd)) {
            const int lFirst = lNotes->InBars.First;
            // Whole bars are copied even if the selection starts or ends inside one; TrimToRange()
            // then deals with the surplus notes, so that the bars keep their full length.
            CopyBars(aSource, lNotes->InBars, lFirstBarNum);
            // InRange counts in the source, the copy from its own first note: with InBars starting
            // at 10, a range of 12 to 18 becomes 2 to 8.
            TrimToRange({lNotes->InRange.First - lFirst, lNotes->InRange.Last - lFirst}, aAssignMode);
        }
        // Looked up afresh, because merging rests moves the indexes.
        fNoteRange = NotesStartingIn(*this, fPositionStart, fPositionEnd);
    }

    fVisible = lVisible;
    if (aKeepDestStave)
        fStaffDestStave = lDestStave;
    // The overlapping notes may lie outside the excerpt. This step can clear the flag but not set
    // it.
    fIsPolyphonic = fIsPolyphonic && CheckIsPolyphonic();
}

void tVoiceStaff::CopyBars(const tVoiceStaff& aSource, tNoteIndexRange aNotes, int aFirstBarNum)
{
    // Links must be indexes before the notes are copied: an index can be shifted to the copy's
    // numbering, while a pointer would still lead to a note of the source.
    aSource.NotePointersToIndexes();
    for (const int lIndex : aNotes.Indexes()) {
        const tNotePtr lCopy = tNote::Create(aSource[lIndex]);
        OffsetNoteIndexes(lCopy->NoteLinks(), aNotes);
        // A note from before aFirstBarNum is reported and keeps its bar number instead of getting
        // a negative one. Otherwise bar 7 with a first bar of 5 becomes 2.
        if (Check(lCopy->BarNum() >= aFirstBarNum,
                  "_WARNINTERNAL_tVoiceStaff.OffsetBarNum: Note BarNum:%d < aOffsetBar:%d", lCopy->BarNum(),
                  aFirstBarNum))
            lCopy->SetBarNum(lCopy->BarNum() - aFirstBarNum);
        Add(lCopy);
    }
}

void tVoiceStaff::TrimToRange(tNoteIndexRange aRange, tAssignMode aAssignMode)
{
    // The order matters: cut-off ties are recognised by their stored index, and the steps after
    // the conversion need links that lead to notes.
    const std::vector<tNotePtr> lTiedIn = TakeCutOffTies(*this);
    NoteIndexesToPointers();

    const bool lRemoveOutside = aAssignMode != tAssignMode::amGrayed;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (aRange.Contains(lIndex))
            continue;
        tNote& lNote = (*this)[lIndex];
        if (lRemoveOutside) {
            // MergeRemovedRests() reads this mark later to tell tuplets emptied here from others.
            lNote.SetOption(opRemoved, true);
            lNote.NoteLinks().ClearLinks();
            ConvertNoteToRest(lNote);
        } else if (lIndex > aRange.Last) {
            // In grayed mode the outside notes stay as they are, but a note behind the range must
            // not remain tied to one before it.
            lNote.NoteLinks().ClearLinkPrev(nltTie, true);
        }
    }

    // What was struck before the excerpt is never heard in it.
    for (const tNotePtr& lNote : lTiedIn)
        ConvertNoteToRestWithForwardTiedNotes(*lNote);

    // Sets the option either way, so a gray mark copied from the source is cleared in convert mode
    // and in new notation input mode.
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (!aRange.Contains(lIndex))
            (*this)[lIndex].SetOption(opGrayed, aAssignMode != tAssignMode::amConvert && !fNewNotationInputMode);
    // Merging moves indexes, so it has to follow the loops that still use aRange.
    if (lRemoveOutside)
        MergeRemovedRests(*this, aRange);
    // Runs last, once it is settled which notes have become rests.
    TrimLooseBeams(*this);
}

void tVoiceStaff::CombineVoices(const tVoiceStaff& aWrong, const tVoiceStaff& aCorrect, const QString& aWrongLabel,
                                const QString& aCorrectLabel)
{
    const tLastIn lBarLine = aCorrect.StaffBlockChords() ? tLastIn::liBar : tLastIn::liDoubleLineBarForced;
    // Chord names take the place below the notes.
    const tVerticalAlignment lLabelPlace =
        dynamic_cast<const tVoiceChordQuality*>(&aCorrect) ? tVerticalAlignment::vaTop : tVerticalAlignment::vaBottom;

    const auto lAppend = [&](const tVoiceStaff& aVoice, const QString& aLabel, tLabelStyle aStyle) {
        if (aVoice.IsEmpty())
            return;
        // AddVoice() appends, so the old count is the index of the first new note, the one that
        // carries the label.
        const int lFirst = Count();
        AddVoice(aVoice);
        // Closes the chord, so that in a block chord staff the next voice starts after this one
        // and not on top of it; see GetPositionAfterNote().
        Last()->SetLastInBlockChord(true);
        Last()->SetLastIn(lBarLine);
        if (!aLabel.isEmpty())
            (*this)[lFirst].SetNoteLabel(aLabel, aStyle, lLabelPlace, tHorizontalAlignment::haCenter);
    };

    const tUpdateScope lUpdate(*this);
    // The result is built in this voice, so neither aWrong nor aCorrect may be this voice itself:
    // it would be emptied before it is read.
    Clear();
    Guarded("tVoiceStaff.CombineVoices: aVoiceSrcA", [&] { lAppend(aWrong, aWrongLabel, tLabelStyle::lsWrong); });
    Guarded("tVoiceStaff.CombineVoices: aVoiceSrcB", [&] { lAppend(aCorrect, aCorrectLabel, tLabelStyle::lsCorrect); });
}

} // namespace velkora
