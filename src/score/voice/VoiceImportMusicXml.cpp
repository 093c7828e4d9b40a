/*
 * Rewrites imported notes in values that the notation can hold, and fills silence with rests. A
 * note carries an extended value, which can name breves and several dots, beside the plain one;
 * conversion reads the first, and SetValue brings both into line. One index walks the voice during
 * conversion, and whichever helper handles a note moves it past the result. Pickup bars and gaps
 * share FillGap, which works on absolute positions and answers how many rests it added, so callers
 * can keep their own index right. The larger edits run inside a tUpdateScope, so that the layout
 * waits until they are done.
 */
#include "score/voice/VoiceImportMusicXml.h"

#include "foundation/core/Format.h"
#include "foundation/core/Lists.h"
#include "score/voice/UpdateScope.h"

#include <map>

namespace velkora {

using enum tNoteType;
using enum tNoteTypeEx;
using enum tNoteValue;
using enum tNoteValueEx;

// The underlying type must stay the one in the header's forward declaration. The order must match
// the names in ConvertUnsupportedNotes, which are paired with it by position.
enum class tVoiceImportMusicXml::tNoteUnsupportedType : std::uint8_t {
    nutNotSet,
    nutTupletMixed,
    nutDoubleDotted,
    nutTripleDotted,
    nutBreve,
    nutBreveDotted,
    nutGrace,
    nutFullBarRest
};

namespace {

bool IsImportedTuplet(const tNote& aNote)
{
    return IsAnyOf(aNote.NoteTypeEx(), ntxTriplet, ntxQuintuplet, ntxSeptuplet);
}

// Writes the plain and the extended fields together. If a split breve kept its extended value,
// ConvertNote would take it for a breve again on another pass.
void SetValue(tNote& aNote, tNoteValueAndType aValue)
{
    aNote.SetRhythmProperties(aValue.Value, aValue.Type, aNote.IsARest());
    aNote.SetNoteValueEx(NoteValueToEx(aValue.Value));
    aNote.SetNoteTypeEx(NoteTypeToEx(aValue.Type));
}

/// A note with two or more dots as ever shorter notes, the last of them dotted. Empty when that is below a 32nd.
std::vector<tNoteValueAndType> DotsAsNotes(tNoteValue aValue, int aDots)
{
    std::vector<tNoteValueAndType> lValues;
    // The last part lies aDots - 1 values below the first and may not be shorter than a 32nd. A
    // double-dotted 16th passes, as a 16th and a dotted 32nd; a triple-dotted one would need a
    // 64th.
    if (Ordinal(aValue) - (aDots - 1) < Ordinal(nv32nd))
        return lValues;
    // A double-dotted quarter becomes a quarter and a dotted eighth: 1 + 3/4 = 1 3/4 quarters.
    // With three dots it is a quarter, an eighth and a dotted 16th, or 1 7/8.
    for (int lPart = 0; lPart < aDots; ++lPart)
        lValues.push_back({static_cast<tNoteValue>(Ordinal(aValue) - lPart), lPart == aDots - 1 ? ntDotted : ntNormal});
    return lValues;
}

/// The importer gives the last place's number to all notes that close a tuplet. -1 when this one is never closed.
int FindTupletEnd(const tVoiceStaff& aVoice, int aFirst)
{
    const int lSize = aVoice[aFirst].GetTupletLength();
    const auto lCloses = [&](int aIndex) { return aVoice.HasIndex(aIndex) && aVoice[aIndex].PosInTuplet() == lSize; };
    // A chord on the last place has several closing notes side by side, so the end is the one
    // whose successor no longer closes. The search gives up where the tuplet length changes or the
    // voice ends.
    for (int lIndex = aFirst; aVoice.HasIndex(lIndex) && aVoice[lIndex].GetTupletLength() == lSize; ++lIndex)
        if (lCloses(lIndex) && !lCloses(lIndex + 1))
            return lIndex;
    return -1;
}

/// The length of the first note at each position that the tuplet's notes start on; the others form chords with it.
std::map<int, int> LengthsByPosition(const tVoiceStaff& aVoice, tNoteIndexRange aTuplet)
{
    std::map<int, int> lLengths;
    // emplace keeps an entry that is there already, so the later notes of a chord do not replace
    // the first one's length.
    for (const int lIndex : aTuplet.Indexes())
        lLengths.emplace(aVoice.GetNoteAbsolutePosition(lIndex), aVoice[lIndex].Length());
    return lLengths;
}

/// The value of one place in the tuplet, if all its notes are that long or a multiple of it.
std::optional<tNoteValueAndType> CommonValue(const tVoiceStaff& aVoice, tNoteIndexRange aTuplet)
{
    int lTotal = 0;
    for (const auto& [lPosition, lLength] : LengthsByPosition(aVoice, aTuplet))
        lTotal += lLength;

    const tNote& lFirst = aVoice[aTuplet.First];
    // A triplet of a quarter and an eighth lasts three triplet eighths; divided by 3, that leaves
    // one triplet eighth as the common value.
    const auto lCommon = TicksToNoteValueAndType(lTotal / lFirst.GetTupletLength());
    // A note shorter than one place cannot be made up of whole places, so a single one rules the
    // rewrite out.
    const bool lDividesAll =
        lCommon && lCommon->Type == lFirst.NoteType() && std::ranges::all_of(aTuplet.Indexes(), [&](int aIndex) {
            return aVoice[aIndex].NoteValue() >= lCommon->Value;
        });
    return lDividesAll ? lCommon : std::nullopt;
}

// Numbers by position and not by index: the map is sorted by time, so its nth key is place n,
// counted from 1, and the notes of a chord share a number.
void NumberTuplet(const tVoiceStaff& aVoice, tNoteIndexRange aTuplet)
{
    const std::map<int, int> lPlaces = LengthsByPosition(aVoice, aTuplet);
    for (const int lIndex : aTuplet.Indexes()) {
        const auto lPlace = lPlaces.find(aVoice.GetNoteAbsolutePosition(lIndex));
        aVoice[lIndex].SetPosInTuplet(static_cast<int>(std::distance(lPlaces.begin(), lPlace)) + 1);
    }
}

} // namespace

tVoiceImportMusicXml::tVoiceImportMusicXml(tVoiceRole aVoiceRole, const QString& aVoiceName, const QString& aVoiceTitle)
    : tVoiceStaff(aVoiceRole, aVoiceName)
{
    SetTitle(aVoiceTitle);
}

// Overridden so that the empty voice is an import voice too. The title is not handed on.
tVoiceStaffPtr tVoiceImportMusicXml::CreateEmpty() const
{
    return std::make_shared<tVoiceImportMusicXml>(VoiceRole(), VoiceName());
}

int tVoiceImportMusicXml::GetExNoteLength(const tNote& aNote) const
{
    return aNote.IsAFullBarRest() ? BarLength() : aNote.LengthEx();
}

tTieSearch tVoiceImportMusicXml::FindPrevNoteToBeTied(int aIndex, std::optional<int> aShortBarEnd) const
{
    // A bad index starts the loop at -1, so no note is read and the answer is the "not found" one.
    for (int lIndex = HasIndex(aIndex) ? aIndex - 1 : -1; lIndex >= 0; --lIndex) {
        const tNote& lNote = (*this)[aIndex];
        const tNote& lEarlier = (*this)[lIndex];
        if (lEarlier.IsARest() || !lEarlier.NoteLinks().HasXmlTiesStartMark() || lEarlier.Tone() != lNote.Tone())
            continue;

        // The notes of a pickup bar have not been pushed up to the bar line yet.
        const int lEnd = GetNoteAbsolutePosition(lEarlier) + GetExNoteLength(lEarlier);
        // In 4/4, a pickup quarter still sits at the start of bar 0 and ends three quarters before
        // bar 1, yet a note in bar 1 may continue it. Only this pair of bars gets the allowance.
        const bool lEndsPickup = lEarlier.BarNum() == 0 && lNote.BarNum() == 1 && lEnd < BarLength();
        // An unset aShortBarEnd equals no number, so that test then drops out.
        if (lEnd == GetNoteAbsolutePosition(lNote) || lEndsPickup || lEnd == aShortBarEnd)
            return {lIndex, lEarlier.NoteLinks().TiedNextNote() ? "error: already tied" : ""};
    }
    return {-1, "error: not found"};
}

QString tVoiceImportMusicXml::ConvertUnsupportedNotes()
{
    constexpr auto cKindNames = EnumNames<tNoteUnsupportedType>("NotSet", "TupletMixed", "DoubleDotted", "TripleDotted",
                                                                "Breve", "BreveDotted", "Grace", "FullBarRest");
    const tUpdateScope lUpdate(*this);
    QStringList lKinds;
    // There is no increment here because ConvertNote moves the index itself. It can also add or
    // delete notes, so Count is read afresh on each round.
    for (int lIndex = 0; lIndex < Count();)
        if (const tNoteUnsupportedType lKind = ConvertNote(lIndex); lKind != tNoteUnsupportedType::nutNotSet)
            lKinds += cKindNames.Name(lKind);
    lKinds.removeDuplicates();
    return lKinds.join(',');
}

tVoiceImportMusicXml::tNoteUnsupportedType tVoiceImportMusicXml::ConvertNote(int& aIndex)
{
    using enum tNoteUnsupportedType;
    // Empty values mean that the note cannot be written in parts. It stays as it is, but
    // SplitIntoTiedNotes still moves the index on; otherwise the caller's loop would meet the same
    // note for ever.
    const auto lSplit = [&](const std::vector<tNoteValueAndType>& aValues, tNoteUnsupportedType aKind) {
        SplitIntoTiedNotes(aIndex, aValues);
        return aValues.empty() ? nutNotSet : aKind;
    };
    constexpr tNoteValueAndType cWhole{nvWhole, ntNormal};
    const tNote& lNote = (*this)[aIndex];
    const tNoteTypeEx lType = lNote.NoteTypeEx();
    const bool lIsBreve = lNote.NoteValueEx() == nvxBreve;

    // Grace notes go first: whatever their written value, they take no time.
    if (lNote.IsAGrace()) {
        // The index stays put, since the next note has moved into this place.
        Delete(aIndex);
        return nutGrace;
    }
    if (IsImportedTuplet(lNote))
        return ConvertMixedTuplet(aIndex) ? nutTupletMixed : nutNotSet;
    if (lNote.NoteValueEx() == nvxFullBarRest)
        return ConvertFullBarRest(aIndex) ? nutFullBarRest : nutNotSet;
    if (lIsBreve && lType == ntxNormal)
        return lSplit({cWhole, cWhole}, nutBreve);
    // A breve lasts two wholes, and its dot adds a third.
    if (lIsBreve && lType == ntxDotted)
        return lSplit({cWhole, cWhole, cWhole}, nutBreveDotted);
    if (!lIsBreve && lType == ntxDoubleDotted)
        return lSplit(DotsAsNotes(lNote.NoteValue(), 2), nutDoubleDotted);
    if (!lIsBreve && lType == ntxTripleDotted)
        return lSplit(DotsAsNotes(lNote.NoteValue(), 3), nutTripleDotted);
    ++aIndex;
    return nutNotSet;
}

void tVoiceImportMusicXml::SplitIntoTiedNotes(int& aIndex, const std::vector<tNoteValueAndType>& aValues)
{
    for (int lPart = 0; lPart < CountOf(aValues); ++lPart) {
        // The copy goes right behind the note at the old index, and the index then names the copy,
        // which the next part continues. The part before must have its new value by then, because
        // a continuation is placed where its note ends.
        if (lPart > 0)
            InsertAdditionalTiedNote(aIndex++, aValues[lPart].Value, aValues[lPart].Type);
        SetValue((*this)[aIndex], aValues[lPart]);
    }
    ++aIndex;
}

bool tVoiceImportMusicXml::ConvertFullBarRest(int& aIndex)
{
    // Moved on at once, so that each early return leaves the index behind the rest.
    const int lFirst = aIndex++;
    const tNote& lRest = (*this)[lFirst];
    if (!lRest.IsAFullBarRest() || lRest.NoteValue() != nvWhole || lRest.PositionInBar() != 0)
        return false;

    // No single plain or dotted rest fills a 5/4 bar, so such a bar needs several parts. With an
    // answer of 0 or 1 the rest is not counted as converted.
    const int lParts = AdjustNoteEndPosition(lFirst, GetBarNumEndAbsolutePosition(lRest.BarNum()), true);
    if (lParts < 2)
        return false;
    // Each part gets the value that it already has, which brings its extended fields into line
    // with the plain ones. The loop leaves the index behind the last part.
    for (aIndex = lFirst; aIndex < lFirst + lParts; ++aIndex)
        SetValue((*this)[aIndex], {(*this)[aIndex].NoteValue(), (*this)[aIndex].NoteType()});
    return true;
}

bool tVoiceImportMusicXml::ConvertMixedTuplet(int& aIndex)
{
    tNoteIndexRange lTuplet{aIndex, FindTupletEnd(*this, aIndex)};
    const auto lCommon = lTuplet.IsEmpty() ? std::nullopt : CommonValue(*this, lTuplet);
    if (!lCommon) {
        // An end that was not found is -1, so max then steps over this one note; a known end skips
        // the whole tuplet.
        aIndex = std::max(aIndex, lTuplet.Last) + 1;
        return false;
    }

    const int lCountBefore = Count();
    // Take a triplet of a quarter and an eighth at indexes 0 and 1. The quarter yields 2 parts and
    // the eighth 1, so the first split moves the index to 2 and the end from 1 to 2, where the
    // eighth now is.
    while (aIndex <= lTuplet.Last) {
        const int lParts = (*this)[aIndex].Length() / GetLengthTicks(lCommon->Type, lCommon->Value);
        SplitIntoTiedNotes(aIndex, std::vector(lParts, *lCommon));
        lTuplet.Last += lParts - 1;
    }
    // The tied copies need places of their own, and these follow from the positions that exist
    // only after the splits.
    NumberTuplet(*this, lTuplet);
    // A tuplet of equal notes gets one part for each, so the count stays the same and no kind is
    // reported.
    return Count() > lCountBefore;
}

int tVoiceImportMusicXml::AddPickupRestNotes(std::optional<int> aLengthInFile)
{
    std::vector<tNotePtr> lPickup;
    int lEnd = 0;
    for (const tNotePtr& lNote : *this) {
        // Notes are kept by pointer, because their indexes change once rests go in front. The
        // latest end counts, not that of the last note, as notes may overlap.
        if (GetNoteAbsolutePosition(*lNote) < BarLength()) {
            lPickup.push_back(lNote);
            lEnd = std::max(lEnd, GetNoteEndAbsolutePosition(*lNote));
        }
    }

    const tUpdateScope lUpdate(*this);
    // For a pickup of one quarter in 4/4 the rests last three quarters. A voice without notes and
    // without a length from the file has its end at 0 and asks for a whole bar.
    const int lDuration = BarLength() - aLengthInFile.value_or(lEnd);
    if (lDuration <= 0)
        return 0;
    // Before a pickup of tuplet notes, plain rests alone cannot end where the notes start.
    const auto lShiftPickup = [&](int aTicks) {
        for (const tNotePtr& lNote : lPickup)
            SetNoteAbsolutePosition(*lNote, GetNoteAbsolutePosition(*lNote) + aTicks);
    };
    // The notes move before the rests go in, so that the stretch from 0 to lDuration is free for
    // them.
    lShiftPickup(lDuration);
    const int lRests = FillGap(0, {0, lDuration});
    int lFilled = 0;
    for (int lIndex = 0; lIndex < lRests; ++lIndex)
        lFilled += (*this)[lIndex].Length();
    // FillGap may leave part of the span open. The rests then go and the notes move back by the
    // same distance. Only rests that pass this test are marked as pickup rests.
    if (lFilled != lDuration) {
        DeleteRange(0, lRests);
        lShiftPickup(-lDuration);
        return 0;
    }
    for (int lIndex = 0; lIndex < lRests; ++lIndex)
        (*this)[lIndex].SetOption(tNoteOption::opPickupRest, true);
    return lDuration;
}

void tVoiceImportMusicXml::AddRests(int aPosition, int aTicks)
{
    for (const tNotePtr& lRest : CreateRests(aPosition, aTicks))
        AddNote(lRest);
}

void tVoiceImportMusicXml::StemDirectionUpdate(tTriStateBoolean aSupportsStem)
{
    const tStemDirectionCounts lStems = GetStemDirectionCounts();
    // One note with a stem up or down is enough; notes counted as None or NotSet do not decide it.
    if (lStems.Up + lStems.Down > 0 || aSupportsStem == tTriStateBoolean::tsbTrue)
        SetStemDirectionSetting(tStemDirectionSetting::sdIndividual);
}

void tVoiceImportMusicXml::FillGapsWithRests(const std::vector<tTickSpan>& aSpans)
{
    const tUpdateScope lUpdate(*this);
    int lIndex = 0;
    const auto lFillUpTo = [&](int aSpanStart, int aEnd) {
        // Silence starts where the note before ends, or at the span's start if that is later. The
        // index then steps over the added rests and names the same note as before.
        const int lSilentFrom = lIndex > 0 ? GetNoteEndAbsolutePosition(lIndex - 1) : 0;
        lIndex += FillGap(lIndex, {std::max(aSpanStart, lSilentFrom), aEnd});
    };
    // The index runs on across the spans, which is why they must be in order. In a 4/4 bar whose
    // only note is the second quarter, the loop adds a quarter of rest before it, and the call
    // after the loop two quarters behind it.
    for (const tTickSpan& lSpan : aSpans) {
        for (; HasIndex(lIndex) && GetNoteAbsolutePosition(lIndex) < lSpan.End; ++lIndex)
            lFillUpTo(lSpan.Start, GetNoteAbsolutePosition(lIndex));
        lFillUpTo(lSpan.Start, lSpan.End);
    }
    // The rests may have completed tuplets, so the places are worked out again.
    CalculatePosInTuplets();
}

// Plain rests cannot start or end inside a tuplet, so the tuplets on both sides are completed first.
int tVoiceImportMusicXml::FillGap(int aIndex, tTickSpan aGap)
{
    const auto lIsOnPlainGrid = [](int aPosition) { return aPosition % GetLengthTicks(ntNormal, nv32nd) == 0; };
    const auto lTupletFits = [&](int aAt) {
        return HasIndex(aAt) && (*this)[aAt].GetIsTuplet() && (*this)[aAt].Length() <= aGap.Length();
    };
    const auto lValueAt = [this](int aAt) {
        return tNoteValueAndType{(*this)[aAt].NoteValue(), (*this)[aAt].NoteType()};
    };
    const int lCountBefore = Count();

    // Repeats the value of the tuplet note on the left. After the first note of an eighth triplet,
    // two triplet-eighth rests bring the start to the next beat, which is on the 32nd grid.
    for (; !lIsOnPlainGrid(aGap.Start) && lTupletFits(aIndex - 1); ++aIndex) {
        InsertRestAt(aIndex, aGap.Start, lValueAt(aIndex - 1));
        aGap.Start += (*this)[aIndex].Length();
    }
    // Works backwards from the note on the right. aIndex stays, because each new rest takes that
    // place and is the neighbour for the next round.
    while (!lIsOnPlainGrid(aGap.End) && lTupletFits(aIndex)) {
        aGap.End -= (*this)[aIndex].Length();
        InsertRestAt(aIndex, aGap.End, lValueAt(aIndex));
    }

    // A gap with an end still off the grid gets one rest if a single value has just that length.
    // Otherwise the rest of it remains open, which is why AddPickupRestNotes adds up what it got.
    if (lIsOnPlainGrid(aGap.Start) && lIsOnPlainGrid(aGap.End))
        for (const tNotePtr& lRest : CreateRests(aGap.Start, aGap.Length()))
            InsertNote(aIndex++, lRest);
    else if (const auto lValue = TicksToNoteValueAndType(aGap.Length()))
        InsertRestAt(aIndex, aGap.Start, *lValue);
    return Count() - lCountBefore;
}

void tVoiceImportMusicXml::InsertRestAt(int aIndex, int aPosition, tNoteValueAndType aValue)
{
    const tNotePtr lRest = CreateRest(aValue.Value, aValue.Type);
    SetNoteAbsolutePosition(*lRest, aPosition);
    InsertNote(aIndex, lRest);
}

tNote& tVoiceImportMusicXml::ContinueTied(const tNote& aNote, tNoteValueAndType aValue)
{
    // The note must belong to this voice, as it is looked up by address. SetValue follows so that
    // the copy's extended fields match its new value too.
    tNote& lCopy = InsertAdditionalTiedNote(IndexOf(&aNote), aValue.Value, aValue.Type);
    SetValue(lCopy, aValue);
    return lCopy;
}

QString tVoiceImportMusicXml::BarlinesUpdate()
{
    const tUpdateScope lUpdate(*this);
    // Counted before SetAbsolutePositions lines the notes up from 0, which closes any gaps between
    // them and can so change the number of bars.
    const int lBarsBefore = BarCount();
    SetAbsolutePositions();
    return BarCount() == lBarsBefore ? QString()
                                     : OSFormat("Number of bars changed from %d to %d", lBarsBefore, BarCount());
}

} // namespace velkora
