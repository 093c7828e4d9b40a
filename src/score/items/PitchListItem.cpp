/*
 * Turns recorded pitches into items that are timed relative to a reference, linked to the notes of
 * the voice, and placed on the sheet. ProcessNewPitches stamps the items and then links them,
 * while ReadStream links what it has read in one go. Linking and horizontal placement both depend
 * on the played positions of the notes, which must be calculated beforehand. The list's calculated
 * count separates linked items from new ones.
 */
#include "score/items/PitchListItem.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/keys/Key.h"
#include "music/sheet/SheetParams.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

using enum tPitchItemOption;
using enum tPitchListStreamOptionV8;

/// In milliseconds: what is sung earlier than this is no part of the answer.
constexpr int cEarliestSungTime = -350;
constexpr float cStoredConcertPitch = 440;
/// Seven steps of half a line make the twelve semitones of an octave.
constexpr double cLinesPerSemitone = 7.0 / 24;

void StampItem(tPitchItem& aItem, const tPitchItem* aPrevious, int aReferenceTimestamp)
{
    // Set first, because the branch below depends on it: an item without audio is treated as MIDI.
    aItem.SetOption(pioIsMIDI, aItem.Audio.empty());
    aItem.TimeBeginRelative = aItem.TimeBegin - aReferenceTimestamp;
    if (aItem.GetOption(pioIsMIDI)) {
        aItem.TimeEndRelative = aItem.TimeEnd - aReferenceTimestamp;
        return;
    }
    // Done before the test for a curve start, so that a sample that is too early cannot begin a
    // curve. A begin of -351 closes the trigger, -350 leaves it as it was.
    if (aItem.TimeBeginRelative < cEarliestSungTime)
        aItem.SetOption(pioAudioTriggerOpen, false);
    // A curve starts at an open item whose predecessor is absent or closed. The predecessor must
    // have been stamped already, so items are stamped in list order.
    if (aItem.GetOption(pioAudioTriggerOpen) && !(aPrevious && aPrevious->GetOption(pioAudioTriggerOpen)))
        aItem.SetOption(pioAudioCurveStart, true);
}

bool LiesMostlyIn(const tPitchItem& aItem, const tNote& aNote)
{
    // Compares the middle of the item with the start of the note. An item from 450 to 600 has its
    // middle at 525 and so belongs to a note at 500.
    const double lDuration = static_cast<double>(aItem.TimeEnd) - aItem.TimeBegin;
    return !aNote.IsARest() && lDuration > 0 && aItem.TimeBeginRelative + lDuration / 2 > aNote.PlayedPositionTime();
}

int RowOf(const tNote& aNote, const tSheetParams& aSheet)
{
    return aSheet.Bars()[aNote.BarNum()].RowIndex;
}

/// The note itself or, for a rest, a neighbour in its row; null when none of them has a pitch.
const tNote* NoteToMeasureFrom(const tVoiceStaff& aVoice, int aNoteIndex, const tSheetParams& aSheet)
{
    if (!aVoice[aNoteIndex].IsARest())
        return &aVoice[aNoteIndex];
    // The following note is preferred to the preceding one.
    for (const int lIndex : {aNoteIndex + 1, aNoteIndex - 1})
        if (aVoice.HasIndex(lIndex) && aVoice[lIndex].Tone() > 0
            && RowOf(aVoice[lIndex], aSheet) == RowOf(aVoice[aNoteIndex], aSheet))
            return &aVoice[lIndex];
    return nullptr;
}

int HeightOf(int aSemitones, int aCents, const tSheetParams& aSheet)
{
    // With a line height of 10, 12 semitones and 0 cents give 12 * 7 / 24 * 10 = 35.
    return Round((aCents * 0.01 + aSemitones) * cLinesPerSemitone * aSheet.LineHeight());
}

} // namespace

int tVoiceItemPitchList::UserAnswerListCount() const
{
    return fListOfPitch.Count();
}

void tVoiceItemPitchList::ClearContent()
{
    fListOfPitch.Clear();
}

void tVoiceItemPitchList::ProcessNewPitches(int aReferenceTimestamp, tListOfPitch* aPitchList)
{
    tListOfPitch& lList = aPitchList ? *aPitchList : fListOfPitch;
    // The own list resumes after the items already linked; a list passed in is done from its
    // start. The first new item still sees its predecessor, so an open curve continues across
    // calls.
    const int lFirst = aPitchList ? 0 : fListOfPitch.CalculatedCount();
    for (int lIndex = lFirst; lIndex < lList.Count(); ++lIndex)
        StampItem(lList[lIndex], lIndex > 0 ? &lList[lIndex - 1] : nullptr, aReferenceTimestamp);
    LinkToNotes(lList, lFirst);
}

void tVoiceItemPitchList::LinkToNotes(tListOfPitch& aPitchList, int aFirst) const
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemPitchList.ProcessNewPitches");
    // Returns before the calculated count is set, so the items still count as new.
    if (!lVoice)
        return;
    // The search never goes back, which is why the pitches must be in time order.
    int lNoteIndex = 0;
    for (int lIndex = aFirst; lIndex < aPitchList.Count(); ++lIndex) {
        tPitchItem& lItem = aPitchList[lIndex];
        lNoteIndex = AdvanceToPlayedTime(*lVoice, lNoteIndex, lItem.TimeBeginRelative);
        lItem.BeginNoteIndex = lNoteIndex;
        // A MIDI item may span several notes, so its end is searched from its begin. An audio item
        // gets one note, moved on by one when it lies mostly in the next. Only the item's index
        // moves then, not lNoteIndex, as the following item is searched by its own begin.
        if (lItem.GetOption(pioIsMIDI))
            lItem.EndNoteIndex = AdvanceToPlayedTime(*lVoice, lNoteIndex, lItem.TimeEndRelative);
        else if (lVoice->HasIndex(lNoteIndex + 1) && LiesMostlyIn(lItem, (*lVoice)[lNoteIndex + 1]))
            ++lItem.BeginNoteIndex;
    }
    aPitchList.SetCalculatedCount(aPitchList.Count());
}

bool tVoiceItemPitchList::IsNoteLastOnLine(const tSheetParams& aSheetParams, int aNoteIndex) const
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemPitchList.IsNoteLastOnLine");
    return lVoice
           && (!lVoice->HasIndex(aNoteIndex + 1)
               || RowOf((*lVoice)[aNoteIndex], aSheetParams) != RowOf((*lVoice)[aNoteIndex + 1], aSheetParams));
}

int tVoiceItemPitchList::CalculatePitchItemX(int aPitchTimeOffset, const tSheetParams& aSheetParams,
                                             int aNoteIndex) const
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemPitchList.CalculatePitchItemX");
    if (!lVoice)
        return 0;
    const tNote& lNote = (*lVoice)[aNoteIndex];
    const double lStartTime = lNote.PlayedPositionTime();
    Check(lStartTime >= 0,
          "_WARNINTERNAL_tVoiceListPitch.CalculatePitchItemX: PlayedPositions of QuestionVoice are not calculated");

    const tNote* lNext = IsNoteLastOnLine(aSheetParams, aNoteIndex) ? nullptr : &(*lVoice)[aNoteIndex + 1];
    // The last note of a row has no successor to its right, so it extends to the right edge of its
    // bar, and its length comes from the recorded tempo.
    const int lEndX = lNext ? lNext->XPos() : aSheetParams.Bars()[lNote.BarNum()].BarRect.Right;
    const double lDuration =
        lNext ? lNext->PlayedPositionTime() - lStartTime : lNote.GetDurationAtTempo(RecordedTempo());
    // Guards the division below.
    if (!Check(lDuration > 0, "_WARNINTERNAL_tVoiceListPitch.CalculatePitchItemX: lNoteDuration:%f", lDuration))
        return 0;
    // Interpolates linearly: between notes at x 100 and 140, played at 1000 and 1500, a time of
    // 1250 gives 120. Times outside the note are not clamped.
    return lNote.XPos() + Round<std::int16_t>((lEndX - lNote.XPos()) * (aPitchTimeOffset - lStartTime) / lDuration);
}

int tVoiceItemPitchList::CalculatePitchItemY(const tPitchItem& aPitchItem, const tSheetParams& aSheetParams,
                                             int aNoteIndex) const
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemPitchList.CalculatePitchItemY");
    if (!lVoice)
        return 0;
    const tNote& lOwnNote = (*lVoice)[aNoteIndex];
    // Without a tone the item is drawn at the height of its note.
    if (aPitchItem.MidiTone < 1)
        return lOwnNote.YPos();

    if (const tNote* lNote = NoteToMeasureFrom(*lVoice, aNoteIndex, aSheetParams)) {
        int lSemitones = aPitchItem.MidiTone - lNote->Tone();
        // Folds the distance to the nearest octave: 14 semitones become 20 mod 12 - 6 = 2, and 7
        // become 13 mod 12 - 6 = -5.
        if (fOctaveIndependent)
            lSemitones = Mod(lSemitones + cSemitonesPerOctave / 2, cSemitonesPerOctave) - cSemitonesPerOctave / 2;
        return lNote->YPos() - HeightOf(lSemitones, aPitchItem.Intonation, aSheetParams);
    }

    Check(aSheetParams.Staves().HasIndex(lOwnNote.DestStave()) && lVoice->Key(), "Assertion failure");
    const tStave& lStave = aSheetParams.Staves()[lOwnNote.DestStave()];
    // With no note to measure from, the tone itself is placed on the stave, spelled to suit the
    // key. Only the intonation is left to shift it, hence the 0 semitones below, and octave
    // independence plays no part.
    const int lWrittenTone = aPitchItem.MidiTone + lVoice->Key()->GetPreferredAccidental(aPitchItem.MidiTone);
    return lStave.GetRowRect(RowOf(lOwnNote, aSheetParams)).Top + lStave.CalculateNoteY(lWrittenTone)
           - HeightOf(0, aPitchItem.Intonation, aSheetParams);
}

bool tVoiceItemPitchList::ReadStream(tStream& aStream, bool& aHasUnknownData)
{
    std::uint8_t lBits = 0;
    float lConcertPitch = 0;
    // The order mirrors WriteStream. ReadRecordedTempo also times the notes, which LinkToNotes
    // needs at the end.
    if (!OSStreamRead(aStream, lBits) || !ReadRecordedTempo(aStream) || !OSStreamRead(aStream, lConcertPitch))
        return false;
    const auto lOptions = tPitchListStreamOptionsV8::FromBits(lBits);
    const bool lHasExtra = lOptions.Contains(psoUnusedCardinal);
    aHasUnknownData |= lHasExtra;
    std::uint32_t lCount = 0;
    // The extra value is skipped to keep the stream in step, and reported as unknown data.
    // WriteStream never sets its option.
    if (!OSStreamSkip(aStream, lHasExtra ? sizeof(std::uint32_t) : 0) || !OSStreamRead(aStream, lCount))
        return false;

    for (std::uint32_t lIndex = 0; lIndex < lCount; ++lIndex) {
        tPitchItem lItem;
        if (!lItem.ReadStream(aStream, lOptions, aHasUnknownData))
            return false;
        lItem.CalculateValues(lConcertPitch);
        // If a later item cannot be read, those added before it stay in the list, not yet linked.
        fListOfPitch.Add(std::move(lItem));
    }
    LinkToNotes(fListOfPitch, 0);
    return true;
}

void tVoiceItemPitchList::WriteStream(tStream& aStream) const
{
    // One set of options holds for the whole list and is written first, because the reader needs
    // it to interpret each item.
    auto lOptions = fListOfPitch.GetIsMidiOnly() ? tPitchListStreamOptionsV8{psoIsMidi, psoHasEndTime}
                                                 : tPitchListStreamOptionsV8{psoCompactFreq};
    lOptions.Set(psoTimeIsInt16, fListOfPitch.GetTimeSupportsInt16());

    OSStreamWriteAs<std::uint8_t>(aStream, lOptions.Bits());
    WriteRecordedTempo(aStream);
    OSStreamWrite(aStream, cStoredConcertPitch);
    OSStreamWriteAs<std::uint32_t>(aStream, fListOfPitch.Count());
    for (const auto& lItem : fListOfPitch)
        lItem->WriteStream(aStream, lOptions);
}

} // namespace velkora
