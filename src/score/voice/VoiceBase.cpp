/*
 * Keeps a list of notes together with an id, a role and a sound, and answers questions about its
 * tones, lengths, rests and greyed notes by walking the list. Added notes pass through Notify,
 * which keeps a sorted voice in tone order; Assign switches that order off while it copies and
 * restores the source's order afterwards. New ids come from one counter shared by the voices,
 * which Assign moves past an id it takes over. Related voices hold each other weakly, so neither
 * keeps the other alive.
 */
#include "score/voice/VoiceBase.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/streams/Checksums.h"
#include "music/tones/ChordDefinition.h"

#include <QtEndian>

namespace velkora {

namespace {

// Starts at 1, as Assign does not take over an id of 0 or below.
int gNextVoiceId = 1;

} // namespace

// True means that the filter leaves the note out; CheckCount counts the others.
bool IsFilteredOut(const tNote& aNote, tNotesFilterOut aFilter)
{
    using enum tNotesFilterOut;
    switch (aFilter) {
    case nfoOff: return false;
    case nfoGrayedRestRemovable: return aNote.IsGrayedRestRemovable();
    case nfoGrayedRest: return aNote.IsGrayedRest();
    case nfoGrayed: return aNote.IsGrayed();
    case nfoRest: return aNote.IsARest();
    }
    // Reached by a value outside the listed cases, which then filters nothing.
    return false;
}

tVoiceBase::tVoiceBase(bool aOwnsObjects, tVoiceRole aVoiceRole, QString aVoiceName)
    : tNoteList(aOwnsObjects)
    , fVoiceId(gNextVoiceId++)
    , fVoiceRole(aVoiceRole)
    , fVoiceName(std::move(aVoiceName))
{
}

void tVoiceBase::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    // A plain note list has no order, sound or id to take over, so just its notes are copied.
    const auto* lSource = dynamic_cast<const tVoiceBase*>(&aVoice);
    if (!lSource) {
        tNoteList::Assign(aVoice, aAssignMethod);
        return;
    }

    // The copies must arrive in the source's order, whatever this voice did before.
    const bool lSorted = lSource->fSorted;
    fSorted = false;
    tNoteList::Assign(aVoice, aAssignMethod);
    // The direction must be set before SetSorted, which may sort at once and reads it.
    fSortDescending = lSource->fSortDescending;
    SetSorted(lSorted);

    fIncludeInLimited = lSource->fIncludeInLimited;
    fMidiProfile = lSource->fMidiProfile;
    if (lSource->fVoiceId > 0) {
        fVoiceId = lSource->fVoiceId;
        // Keeps later voices from getting the copied id: if the counter stands at 5 and id 9 comes
        // in, the next new voice gets 10.
        gNextVoiceId = std::max(gNextVoiceId, fVoiceId + 1);
    }
}

tNote& tVoiceBase::AddBasicNote(const tBasicNote& aNote)
{
    const tNotePtr lNote = tNote::Create();
    lNote->SetAsBasicNote(aNote);
    return AddWholeNote(lNote);
}

tNote& tVoiceBase::AddBasicNote(const tBasicNoteV5& aNote)
{
    const tNotePtr lNote = tNote::Create();
    lNote->SetAsBasicNoteV5(aNote);
    return AddWholeNote(lNote);
}

tNote& tVoiceBase::AddWholeNote(const tNotePtr& aNote)
{
    aNote->SetNoteValue(tNoteValue::nvWhole);
    Add(aNote);
    // Answers the note and not its place, since in a sorted voice Add may have moved it away from
    // the end.
    return *aNote;
}

void tVoiceBase::SetRelatedVoices(tVoiceBase& aVoice)
{
    // shared_from_this throws for a voice that no shared pointer holds, so both voices need one.
    fRelatedVoice = aVoice.shared_from_this();
    aVoice.fRelatedVoice = shared_from_this();
}

void tVoiceBase::SetRelatedResultVoices(tVoiceBase& aResultVoice)
{
    // Wrong roles are reported, but the voices are linked all the same.
    Check((IsQuestionVoice() || IsAnswerVoice()) && aResultVoice.IsResultVoice(),
          "_WARNINTERNAL_tVoiceStaff.SetRelatedResultVoices: wrong VoiceRoles: %s - %s",
          cVoiceRoleNames.Name(fVoiceRole), cVoiceRoleNames.Name(aResultVoice.fVoiceRole));
    fRelatedResultVoice = aResultVoice.shared_from_this();
    // The way back goes into the result's plain related voice, whereas the question or answer
    // keeps its own partner there.
    aResultVoice.fRelatedVoice = shared_from_this();
}

void tVoiceBase::SetSorted(bool aValue)
{
    // Sorts just when the order is switched on. Setting it again sorts nothing, so a direction
    // changed in between takes effect with the next sort.
    if (std::exchange(fSorted, aValue) != aValue && aValue)
        SortRangeByTone(0, Count() - 1);
}

bool tVoiceBase::SortRangeByTone(int aFirst, int aLast)
{
    const int lFirst = std::max(aFirst, 0);
    const int lLast = std::min(aLast, Count() - 1);
    // The range is cut to the voice, and fewer than two notes count as nothing moved.
    return lFirst < lLast && SortRange(lFirst, lLast, [this](const tNote& aLeft, const tNote& aRight) {
               const std::pair lLeft(aLeft.Tone(), aLeft.OnString());
               const std::pair lRight(aRight.Tone(), aRight.OnString());
               // Descending swaps the whole pairs, so the string order of equal tones is reversed
               // along with the tones.
               return fSortDescending ? lRight < lLeft : lLeft < lRight;
           });
}

void tVoiceBase::Notify(const tNotePtr& aNote, tListNotification aAction)
{
    // A dragged note stays where the user holds it. The sort comes before the base class is
    // notified, so the order is settled by then.
    if (aAction == tListNotification::lnAdded && fSorted && !aNote->GetOption(tNoteOption::opDragNote))
        SortRangeByTone(0, Count() - 1);
    tNoteList::Notify(aNote, aAction);
}

int tVoiceBase::GetFirstTone(bool aFirstIsLast) const
{
    // The two directions differ: from the front, notes without a pitch are skipped, but from the
    // back the last note is taken whatever it is, even a rest. An empty voice gives -1 either way.
    const int lIndex =
        aFirstIsLast ? Count() - 1 : IndexWhere(*this, [](const tNotePtr& aNote) { return aNote->Tone() > 0; });
    return lIndex < 0 ? cNoTone : (*this)[lIndex].Tone();
}

tPitchRangeFileV6 tVoiceBase::GetHighestAndLowestTone() const
{
    tPitchRangeFileV6 lRange;
    for (const tNotePtr& lNote : *this) {
        const auto lTone = static_cast<std::int8_t>(lNote->Tone());
        if (lTone > 0) {
            // The first tone found sets the low end outright, since an unset range holds no tone
            // to compare with.
            lRange.Lo = lRange.IsSet() ? std::min(lRange.Lo, lTone) : lTone;
            lRange.Hi = std::max(lRange.Hi, lTone);
        }
    }
    return lRange;
}

int tVoiceBase::GetLowestTone() const
{
    return GetHighestAndLowestTone().Lo;
}

int tVoiceBase::GetIdenticalIntervals(const tChordDefinitionBase& aChordDefinition, bool aReversedOrder) const
{
    const auto lToneAt = [&](int aIndex) { return (*this)[aReversedOrder ? Count() - 1 - aIndex : aIndex].Tone(); };
    const std::vector<tBasicNote>& lDefined = aChordDefinition.Tones();

    int lIdentical = 0;
    // Compares steps and not tones, so a transposed chord still matches: 60 64 67 against a
    // definition of 0 4 7 gives 2. Counting starts at 1, as the first note has no step before it.
    for (int lIndex = 1; lIndex < std::min(Count(), CountOf(lDefined)); ++lIndex)
        lIdentical += lToneAt(lIndex) - lToneAt(lIndex - 1) == lDefined[lIndex].Tone - lDefined[lIndex - 1].Tone;
    return lIdentical;
}

tIdenticalChords tVoiceBase::GetIdenticalChordQuality(const tVoiceBase& aVoice) const
{
    tIdenticalChords lIdentical;
    // Stops at the end of the shorter voice, so surplus chords count neither for nor against.
    for (int lIndex = 0; lIndex < std::min(Count(), aVoice.Count()); ++lIndex) {
        const tNote& lOwn = (*this)[lIndex];
        const tNote& lOther = aVoice[lIndex];
        // The signed remainder keeps a rest (-1) from counting as a B.
        lIdentical.PitchCount += lOwn.Tone() % cSemitonesPerOctave == lOther.Tone() % cSemitonesPerOctave;
        lIdentical.QualityCount += lOwn.ChordQuality() == lOther.ChordQuality();
    }
    return lIdentical;
}

std::uint32_t tVoiceBase::GetHash() const
{
    if (IsEmpty())
        return 0;
    // The fixed byte order gives the same hash for the same notes on machines of either
    // endianness.
    std::vector<quint32_le> lWords;
    for (const tNotePtr& lNote : *this)
        lWords.emplace_back(lNote->As32bitBinary());
    const auto lBytes = std::as_bytes(std::span(lWords));
    return MurmurHash3_x86_32(QByteArrayView(lBytes.data(), std::ssize(lBytes)), cContentHashSeed);
}

int tVoiceBase::GetTotalDuration(int aFromIndex, int aToIndex) const
{
    // An end beyond the voice also stands for the last note, and a negative start is raised to 0.
    const int lLast = HasIndex(aToIndex) ? aToIndex : Count() - 1;
    int lTicks = 0;
    for (int lIndex = std::max(aFromIndex, 0); lIndex <= lLast; ++lIndex)
        lTicks += (*this)[lIndex].Length();
    return lTicks;
}

int tVoiceBase::GetFirstNonRestAndNonGrayedIndex(bool aRestAllowed, bool aGrayedNotesAllowed) const
{
    return IndexWhere(*this, [&](const tNotePtr& aNote) {
        return (aRestAllowed || !aNote->IsARest()) && (aGrayedNotesAllowed || !aNote->IsGrayed());
    });
}

bool tVoiceBase::ContainsNotes(bool aGrayedNotesAllowed) const
{
    return GetFirstNonRestAndNonGrayedIndex(false, aGrayedNotesAllowed) >= 0;
}

bool tVoiceBase::CheckCount(int aMinimumCount, tNotesFilterOut aFilter) const
{
    const auto lPassing =
        std::ranges::count_if(*this, [&](const tNotePtr& aNote) { return !IsFilteredOut(*aNote, aFilter); });
    // A minimum of 0 is raised to 1, so an empty voice fails every check.
    return lPassing >= std::max(aMinimumCount, 1);
}

int tVoiceBase::GetNumberOfPreselectedNotes() const
{
    // Stops at the first other note: preselected, preselected, selected, preselected gives 2.
    const int lFirstOther = IndexWhere(
        *this, [](const tNotePtr& aNote) { return aNote->QuestionRelation() != tQuestionRelation::qrPreselected; });
    return lFirstOther < 0 ? Count() : lFirstOther;
}

tQuestionRelation tVoiceBase::QuestionRelation() const
{
    return IsEmpty() ? tQuestionRelation::qrNotSelected : First()->QuestionRelation();
}

void tVoiceBase::SetQuestionRelation(tQuestionRelation aQuestionRelation)
{
    for (const tNotePtr& lNote : *this)
        lNote->SetQuestionRelation(aQuestionRelation);
}

} // namespace velkora
