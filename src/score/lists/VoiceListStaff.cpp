// A score's life, its copies and its bars.

#include "score/lists/VoiceListStaff.h"

#include "foundation/core/Check.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tSheetParamsOption;

tVoiceListStaff::tVoiceListStaff(bool aOwnsObjects, int aKey)
    : tVoiceListBase(aOwnsObjects)
    , fKey(aKey)
{
}

tVoiceListStaff::~tVoiceListStaff()
{
    // Voices can outlive the score through shared pointers, and would keep pointing at its staves,
    // key and metre, so they are detached while those still exist.
    for (const auto& lVoice : *this)
        Release(*lVoice);
}

void tVoiceListStaff::VoiceAdded(const tVoiceStaffPtr& aVoice)
{
    // Staves, key and metre are passed by address, so later changes reach the voice; swing and
    // pickup rests are passed as values and have to be sent again. A list that does not own its
    // voices leaves one that belongs to a list already as it is.
    if (OwnsObjects() || !aVoice->BelongsToVoiceList()) {
        aVoice->SetSystem(&fSheetParams.Staves());
        aVoice->SetKey(&fKey);
        aVoice->SetShowPickupRests(fShowPickupRests);
        aVoice->SetTimeSignature(&fTimeSignature);
        aVoice->SetSwing16th(fSwing16th);
        aVoice->SetSwing8th(fSwing8th);
    }
    if (aVoice->IsLeadSheetChordVoice())
        fLeadSheetVoice = aVoice;
}

void tVoiceListStaff::VoiceRemoved(tVoiceStaff& aVoice)
{
    fGenericItemList.Clear(aVoice);
    if (LeadSheetVoice().get() == &aVoice)
        fLeadSheetVoice.reset();
    Release(aVoice);
}

void tVoiceListStaff::Release(tVoiceStaff& aVoice) const
{
    // The voice may belong to another score, or have moved on to one.
    if (aVoice.System() == &fSheetParams.Staves())
        aVoice.LeaveScore();
}

void tVoiceListStaff::Clear()
{
    fSelectedVoiceIndex = -1;
    if (const auto lLimited = LimitedVoice())
        lLimited->Clear();
    fGenericItemList.Clear();
    tVoiceListBase::Clear();
    ClearToneRanges();
}

void tVoiceListStaff::AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices)
{
    // Clear below would empty the source before it is copied.
    if (&aVoiceList == this)
        return;
    const auto* lScore = dynamic_cast<const tVoiceListStaff*>(&aVoiceList);
    const tUpdateScope lUpdate(*this);
    Clear();
    // VoiceAdded hands on the swing and pickup flags as they are at that moment, so they are
    // copied before the voices.
    if (lScore)
        CopyMusicalSettings(*lScore);
    AddCopies(aVoiceList, aAssignVoices);
    if (!lScore)
        return;
    // Items find their voice by its id, so the copies must exist first.
    if (aAssignVoices)
        fGenericItemList.Assign(lScore->fGenericItemList, VoiceFinder());
    CopyDisplayState(*lScore);
}

void tVoiceListStaff::CopyMusicalSettings(const tVoiceListStaff& aSource)
{
    fKey.Assign(aSource.fKey);
    fTimeSignature.Assign(aSource.fTimeSignature);
    fPlayType.Assign(aSource.fPlayType);
    fSwing8th = aSource.fSwing8th;
    fSwing16th = aSource.fSwing16th;
    fShowPickupRests = aSource.fShowPickupRests;
}

void tVoiceListStaff::CopyDisplayState(const tVoiceListStaff& aSource)
{
    fSheetParams.Assign(aSource.fSheetParams);
    fSelectedVoiceIndex = aSource.fSelectedVoiceIndex;
    fBarPlaying = aSource.fBarPlaying;
    fAssignMode = aSource.fAssignMode;
    fHasSubBarPositions = aSource.fHasSubBarPositions;
    fCanHaveMultiVoiceEvaluation = aSource.fCanHaveMultiVoiceEvaluation;
    fNewVoiceListMode = aSource.fNewVoiceListMode;
    fSoloSelectedVoice = aSource.fSoloSelectedVoice;
    // Takes the copy at the same index. A limited voice outside the source has index -1, finds
    // nothing, and leaves the present one set.
    if (const auto lLimited = GetVoiceIndexVoice(aSource.IndexOf(aSource.LimitedVoice().get())))
        fLimitedVoice = lLimited;
}

void tVoiceListStaff::AssignRange(const tVoiceListStaff& aVoiceList, const tNotePosition& aPositionStart,
                                  const tNotePosition& aPositionEnd, tAssignMode aAssignMode)
{
    // AssignVoicelist would return at once for the same score, and each voice would then be
    // assigned a range of itself.
    if (!Check(&aVoiceList != this, "_WARNINTERNAL_tVoiceListStaff.AssignRange: source is the destination"))
        return;
    AssignVoicelist(aVoiceList, false);
    const tStaffVoiceArray lSources = aVoiceList.RealVoices();
    const tStaffVoiceArray lCopies = RealVoices();
    // Pairs the voices by their place among the real ones, so there must be at least as many
    // copies as sources.
    for (int lIndex = 0; lIndex < CountOf(lSources); ++lIndex)
        lCopies[lIndex]->AssignRange(*lSources[lIndex], aPositionStart, aPositionEnd, aAssignMode);
    fGenericItemList.AssignRange(aVoiceList.fGenericItemList, VoiceFinder(), aPositionStart, aPositionEnd, aAssignMode);
}

tGetVoiceFromVoiceIdCallback tVoiceListStaff::VoiceFinder() const
{
    // Captures this, so the callback must not outlive the score.
    return [this](int aVoiceId) { return GetVoiceFromVoiceId(aVoiceId); };
}

QString tVoiceListStaff::AsDebugStr() const
{
    QString lText;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tVoiceStaff& lVoice = Voice(lIndex);
        if (lVoice.VoiceName() == cUnnamedVoice)
            lVoice.SetVoiceName(QString::number(lIndex));
        lText += lVoice.AsDebugStr() + '\n';
    }
    return lText;
}

tNoteValue tVoiceListStaff::GetShortestNoteValue(bool aIncludeInvisibleVoices) const
{
    return (aIncludeInvisibleVoices ? Voices() : VisibleItems()).GetShortestNoteValue();
}

void tVoiceListStaff::UpdateTimeSignatureSettings(bool aIncludeInvisibleVoices)
{
    const bool lHasRhythm = fTimeSignature.HasRhythm();
    fSheetParams.SetOption(soShowTimeSignatures, lHasRhythm);
    fSheetParams.SetOption(soShowBarlines, lHasRhythm);
    fSheetParams.SetShortestNoteValue(lHasRhythm ? GetShortestNoteValue(aIncludeInvisibleVoices) : tNoteValue::nvWhole);
}

tStaffVoiceArray tVoiceListStaff::VoicesToPad() const
{
    // In free time there is nothing to pad: HasIncompleteBars then gives false and
    // SyncVoiceLengths changes nothing.
    return fTimeSignature.HasRhythm() ? RealVoices().Where(&tVoiceStaff::OwnsObjects) : tStaffVoiceArray();
}

bool tVoiceListStaff::HasIncompleteBars() const
{
    const int lBarCount = BarCount();
    return std::ranges::any_of(VoicesToPad(), [=](const tVoiceStaffPtr& aVoice) {
        return !aVoice->IsLastBarComplete() || aVoice->BarCount() < lBarCount;
    });
}

void tVoiceListStaff::SyncVoiceLengths()
{
    // Read once before padding, so that the voices are all brought to the same length.
    const int lBarCount = BarCount();
    for (const auto& lVoice : VoicesToPad()) {
        const tUpdateScope lUpdate(*lVoice);
        if (!lVoice->IsLastBarComplete())
            lVoice->CompleteLastBarWithRests();
        // Counted after the last bar is completed: in a score of 8 bars, a voice that then has 6
        // gets 2 bars of rests, and a voice of full length gets none.
        if (const int lMissing = lBarCount - lVoice->BarCount(); lMissing > 0)
            lVoice->AddBarsWithRests(lMissing);
    }
}

void tVoiceListStaff::SetShowPickupRests(bool aValue)
{
    fShowPickupRests = aValue;
    // Each voice holds its own setting, so present ones are told here and later ones by
    // VoiceAdded.
    for (const auto& lVoice : *this)
        lVoice->SetShowPickupRests(aValue);
}

tStaffVoiceArray tVoiceListStaff::SubBarVoices(bool aIncludeInvisibleVoices) const
{
    return Voices().Where([&](const tVoiceStaff& aVoice) {
        // Without sub-bar positions no voice matches, so the cursor notes are unset and the last
        // position is -1.
        return fHasSubBarPositions && aVoice.IsSubBarEnabled(aIncludeInvisibleVoices);
    });
}

std::optional<tSubBarCursorNotes> tVoiceListStaff::GetSubBarCursorNotes(bool aIncludeInvisibleVoices) const
{
    const tVoiceStaffPtr lVoice = SubBarVoices(aIncludeInvisibleVoices).First();
    if (!lVoice)
        return std::nullopt;
    // An index outside the voice gives null for that note alone, while the other can still be
    // found.
    const auto lNoteAt = [&](int aIndex) { return lVoice->HasIndex(aIndex) ? lVoice->Item(aIndex) : nullptr; };
    return tSubBarCursorNotes{lNoteAt(lVoice->NoteIndexStart()), lNoteAt(lVoice->NoteIndexEnd())};
}

int tVoiceListStaff::GetLastNotePositionInBar(int aBarNum, bool aIncludeInvisibleVoices, bool aIncludeChordVoices) const
{
    // Stays -1 if no voice has a note that counts in the bar. Otherwise the latest wins: last
    // notes at 4 and 6 give 6.
    int lPosition = -1;
    for (const auto& lVoice : SubBarVoices(aIncludeInvisibleVoices))
        if (const tNotePtr lNote = lVoice->LastNoteInBar(aBarNum);
            lNote && (aIncludeChordVoices || !IsChordVoice(*lVoice)))
            lPosition = std::max(lPosition, lNote->PositionInBar());
    return lPosition;
}

} // namespace velkora
