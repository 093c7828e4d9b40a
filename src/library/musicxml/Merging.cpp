#include "library/musicxml/Merging.h"

#include "library/musicxml/Notes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace velkora::musicxml {
namespace {

constexpr int c32nd = 210;

/// A note of the file with the notes that draw it after its first value, or a rest put into a gap.
struct tSound {
    tNotePtr Head;
    std::vector<tNotePtr> Pieces;
    int Start = 0;
    /// A rest that draws a silence of the file inside a tuplet: the other voice's notes take its time.
    bool IsSilence = false;
    bool IsRestWithoutValue = false;
    /// Before the merge, and after it.
    int FileEnd = 0;
    int End = 0;
    /// Where the file puts it, exactly, where a run drew it.
    std::optional<tFilePlace> InFile;
    /// Its voice drew it into a note of the other voice that the file ends before it: it is drawn again from its
    /// place in the file.
    bool IsDrawnInto = false;
    bool IsKept = true;
    bool IsCut = false;

    const tNotePtr& Last() const { return Pieces.empty() ? Head : Pieces.back(); }
};

/// The kept sounds of a stretch of a bar that the file's notes fill, with rests in the gaps between them, as the
/// placing places them.
struct tStretchRun {
    std::vector<tFilePlace> Places;
    /// The sound of each place; none for a rest in a gap.
    std::vector<std::optional<std::size_t>> Sounds;
    double End = 0;
    tRunBounds Bounds;
    tPlacedRun Placed;
};

tTupletRatio RatioOf(tNoteType aType)
{
    switch (aType) {
    case tNoteType::ntTriplet: return {3, 2};
    case tNoteType::ntQuintuplet: return {5, 4};
    case tNoteType::ntSeptuplet: return {7, 4};
    default: return {};
    }
}

/// Whether it is drawn again from its place in the file: where it was drawn into a note that the file has apart from
/// it, and where its tuplet has no places of its own on the staff, so that its voice drew it on places near its own
/// that the other voice's notes may no longer leave it. A nested tuplet's note counts as exact on the places of the
/// tuplet that it stands in only where the file puts it there; drawn again, it keeps that tuplet's places, or leaves
/// them for the 32nds. Any other note stands where the file puts it already, or where its voice found its tuplet's
/// exact places.
bool IsRedrawnFromFile(const tSound& aSound)
{
    return aSound.InFile
           && (aSound.IsDrawnInto
               || (aSound.InFile->Ratio.Actual > 1
                   && !IsDrawnTuplet(aSound.InFile->Ratio, aSound.InFile->TupletTicks)));
}

double FileStart(const tSound& aSound)
{
    return IsRedrawnFromFile(aSound) ? aSound.InFile->Place : aSound.Start;
}

/// Whether the file has one of them end before the other starts, the later one at a place that the staff cannot
/// draw exactly: its voice drew it within half a 32nd of it, and another place there may be free. One that the staff
/// draws where the file puts it had that place from its voice, and the other voice's note over it gives way or makes
/// it give way, as any notes that sound together.
bool IsApartInFile(const tSound& aOne, const tSound& aOther)
{
    if (!aOne.InFile || !aOther.InFile)
        return false;
    constexpr double cSameTick = 0.5;
    const bool lIsOneFirst = aOne.InFile->Place <= aOther.InFile->Place;
    const tFilePlace& lFirst = lIsOneFirst ? *aOne.InFile : *aOther.InFile;
    const tFilePlace& lLater = lIsOneFirst ? *aOther.InFile : *aOne.InFile;
    const bool lIsDrawnExactly = std::abs(lLater.Place - std::round(lLater.Place / c32nd) * c32nd) < cSameTick
                                 || IsDrawnTuplet(lLater.Ratio, lLater.TupletTicks);
    return lFirst.Ticks >= cSameTick && lLater.Ticks >= cSameTick && !lIsDrawnExactly
           && lLater.Place >= lFirst.Place + lFirst.Ticks - cSameTick;
}

class tMerger {
public:
    explicit tMerger(tPartState& aPart)
        : fPart(aPart)
        , fVoice(aPart.Voice)
    {
    }

    /// The bars where notes were left out, closer together than the staff can draw.
    std::set<int> Merge();

private:
    void FindSounds();
    /// As any staff voice merges its notes, with each sound as one note.
    void KeepOneAtATime();
    /// The sound goes, and the sounds that it is tied to.
    void Drop(std::size_t aSound);
    void DropTiedOn(std::size_t aSound);
    void Cut(std::size_t aSound, const tSound& aBy);
    bool IsChanged(int aBar) const;
    void Redraw(int aBar);
    /// The kept sounds of a stretch that the file's notes fill, with rests in the gaps between them. No note of it
    /// starts before `aEarliest`, in ticks from the bar's first beat.
    tStretchRun RunOf(int aBarStart, int aEarliest, int aFrom, int aTo, const std::vector<std::size_t>& aKept);
    void DrawStretch(int aBarStart, const tStretchRun& aRun);
    /// Where the sound is drawn and with what value, in ticks from the bar's first beat.
    /// From the file's place, or else from where its voice drew it.
    tFilePlace PlaceOf(const tSound& aSound, int aBarStart, bool aFromFile) const;
    tFilePlace PlaceOf(const tSound& aSound, int aBarStart) const
    {
        return PlaceOf(aSound, aBarStart, IsRedrawnFromFile(aSound));
    }
    void Apply(tSound& aSound, int aPlace, const std::vector<tDrawnValue>& aValues);
    void AddRest(int aPlace, const std::vector<tDrawnValue>& aValues);
    int BarOf(const tSound& aSound) const { return aSound.Start / fVoice.BarLength(); }

    tPartState& fPart;
    tVoiceImportMusicXml& fVoice;
    std::vector<tSound> fSounds;
    /// The sounds that are left, in the voice's order.
    std::vector<std::size_t> fOrder;
    std::set<int> fCrowdedBars;
    /// Where a tuplet whose first notes went keeps the others.
    std::set<int> fKeptRemnantBars;
    /// Where notes that the file has one after the other were drawn into one another.
    std::set<int> fApartBars;
};

void tMerger::FindSounds()
{
    std::map<const tNote*, bool> lIsPiece;
    for (const auto& [lHead, lPieces] : fPart.Pieces)
        for (const tNotePtr& lPiece : lPieces)
            lIsPiece[lPiece.get()] = true;
    for (const tNotePtr& lNote : fVoice) {
        if (lIsPiece.contains(lNote.get()))
            continue;
        tSound& lSound = fSounds.emplace_back(tSound{lNote});
        if (const auto lPieces = fPart.Pieces.find(lNote); lPieces != fPart.Pieces.end())
            std::ranges::copy_if(lPieces->second, std::back_inserter(lSound.Pieces),
                                 [&](const tNotePtr& aPiece) { return fVoice.IndexOf(aPiece.get()) >= 0; });
        lSound.IsSilence = fPart.SilenceRests.contains(lNote);
        lSound.IsRestWithoutValue = fPart.RestsWithoutValue.contains(lNote);
        lSound.Start = fVoice.GetNoteAbsolutePosition(*lNote);
        lSound.FileEnd = lSound.End = fVoice.GetNoteEndAbsolutePosition(*lSound.Last());
        if (const auto lInFile = fPart.FilePlaces.find(lNote); lInFile != fPart.FilePlaces.end()) {
            lSound.InFile = lInFile->second;
            lSound.InFile->Place += lSound.Start;
        }
    }
    fOrder.resize(fSounds.size());
    std::iota(fOrder.begin(), fOrder.end(), 0);
}

void tMerger::DropTiedOn(std::size_t aSound)
{
    const tNotePtr lNext = fSounds[aSound].Last()->NoteLinks().TiedNextNote();
    if (!lNext)
        return;
    for (std::size_t lOther = 0; lOther < fSounds.size(); ++lOther)
        if (fSounds[lOther].Head == lNext && fSounds[lOther].IsKept && lOther != aSound)
            Drop(lOther);
}

void tMerger::Drop(std::size_t aSound)
{
    fSounds[aSound].IsKept = false;
    std::erase(fOrder, aSound);
    DropTiedOn(aSound);
}

void tMerger::Cut(std::size_t aSound, const tSound& aBy)
{
    fSounds[aSound].End = aBy.Start;
    fSounds[aSound].IsCut = true;
    DropTiedOn(aSound);
}

void tMerger::KeepOneAtATime()
{
    // Whatever sounds in a silence of one voice is kept, and its bar drawn again.
    for (std::size_t lIndex = 0; lIndex < fSounds.size(); ++lIndex) {
        const tSound& lSilence = fSounds[lIndex];
        const bool lIsTaken =
            lSilence.IsSilence && std::ranges::any_of(fSounds, [&](const tSound& aOther) {
                return !aOther.IsSilence && aOther.Start < lSilence.End && lSilence.Start < aOther.FileEnd;
            });
        if (lIsTaken)
            Drop(lIndex);
    }
    for (std::size_t lAt = 0; lAt + 1 < fOrder.size();) {
        const std::size_t lIndex = fOrder[lAt];
        const std::size_t lNextIndex = fOrder[lAt + 1];
        const tSound& lSound = fSounds[lIndex];
        const tSound& lNext = fSounds[lNextIndex];
        // Notes that the file never sounds together give way to neither: where the placing of each voice drew them
        // into one another, the bar is drawn again from the file's places.
        if (lNext.Start < lSound.End && IsApartInFile(lSound, lNext)) {
            const bool lIsNextLater = lNext.InFile->Place >= lSound.InFile->Place;
            fSounds[lIsNextLater ? lNextIndex : lIndex].IsDrawnInto = true;
            fApartBars.insert(BarOf(lSound));
            fApartBars.insert(BarOf(lNext));
            ++lAt;
            continue;
        }
        const tOverlapOutcome lOutcome =
            tVoiceStaff::ResolveOverlap(*lSound.Head, lSound.Start, lSound.End, *lNext.Head, lNext.Start);
        // A rest that the file gives no value costs the other voice's note nothing, also where the values that draw
        // it are those of a tuplet that it has begun: it gives way, and the bar is drawn again.
        if (lSound.IsRestWithoutValue && !lNext.Head->IsARest() && lNext.Start < lSound.End
            && lOutcome == tOverlapOutcome::ooNextGoes) {
            Drop(lIndex);
            continue;
        }
        if (lNext.IsRestWithoutValue && !lSound.Head->IsARest()
            && (lOutcome == tOverlapOutcome::ooNoteGoes || lOutcome == tOverlapOutcome::ooNoteIsCut)) {
            Drop(lNextIndex);
            continue;
        }
        switch (lOutcome) {
        case tOverlapOutcome::ooNone: ++lAt; break;
        case tOverlapOutcome::ooNextGoes:
            // What is left of a tuplet after the note stays where the bar is drawn again.
            if (lNext.Start >= lSound.End) {
                fKeptRemnantBars.insert(BarOf(lNext));
                ++lAt;
            } else {
                Drop(lNextIndex);
            }
            break;
        case tOverlapOutcome::ooNoteGoes: Drop(lIndex); break;
        case tOverlapOutcome::ooNoteIsCut: Cut(lIndex, lNext); break;
        }
    }
}

/// Where a sound was cut, or one went and left time that no other one fills.
bool tMerger::IsChanged(int aBar) const
{
    for (const tSound& lSound : fSounds) {
        if (BarOf(lSound) != aBar || (lSound.IsKept && !lSound.IsCut))
            continue;
        if (lSound.IsCut)
            return true;
        // A chord's lower note leaves none.
        const bool lIsCovered = std::ranges::any_of(fSounds, [&](const tSound& aOther) {
            return aOther.IsKept && aOther.Start <= lSound.Start && aOther.End >= lSound.FileEnd;
        });
        if (!lIsCovered)
            return true;
    }
    // A note that starts in a silence after a tuplet of the other voice, before a group of that tuplet ends: drawn
    // again, the tuplet closes a group before the note, or the note takes one of its places.
    for (std::size_t lAt = 0; lAt + 1 < fOrder.size(); ++lAt) {
        const tSound& lSound = fSounds[fOrder[lAt]];
        const tSound& lNext = fSounds[fOrder[lAt + 1]];
        const int lGroup = RatioOf(lSound.Last()->NoteType()).Actual * lSound.Last()->Length();
        if (BarOf(lNext) == aBar && lGroup > lSound.Last()->Length() && lNext.Start > lSound.End
            && lNext.Start < lSound.End + lGroup)
            return true;
    }
    return false;
}

/// What is left of a tuplet whose first notes gave way: a sound of a tuplet that the staff draws, starting between
/// the 32nds on one of its places. Its places are those of its group, which starts on the 32nd before it.
struct tRemnant {
    tTupletRatio Ratio;
    int Finest = 0;
    int GroupStart = 0;
};

/// The place of the grid through `aOrigin` nearest to it; halfway between two, the earlier.
int RoundTo(int aPlace, int aOrigin, int aStep)
{
    return aOrigin + static_cast<int>(std::ceil(double(aPlace - aOrigin) / aStep - 0.5)) * aStep;
}

std::optional<tRemnant> RemnantOf(const tSound& aSound, int aBarStart)
{
    const tTupletRatio lRatio = RatioOf(aSound.Head->NoteType());
    const int lFinest = GetLengthTicks(aSound.Head->NoteType(), tNoteValue::nv32nd);
    if (lRatio.Actual <= 1 || (aSound.Start - aBarStart) % c32nd == 0 || !IsDrawnTuplet(lRatio, aSound.Head->Length()))
        return std::nullopt;
    for (int lBefore = 1; lBefore <= lRatio.Actual; ++lBefore)
        if ((aSound.Start - aBarStart - lBefore * lFinest) % c32nd == 0)
            return tRemnant{lRatio, lFinest, aSound.Start - lBefore * lFinest};
    return std::nullopt;
}

/// Whether the notes are drawn with those values already.
bool IsDrawnWith(const tSound& aSound, const std::vector<tDrawnValue>& aValues)
{
    if (aValues.size() != aSound.Pieces.size() + 1)
        return false;
    for (std::size_t lIndex = 0; lIndex < aValues.size(); ++lIndex) {
        const tNote& lNote = lIndex == 0 ? *aSound.Head : *aSound.Pieces[lIndex - 1];
        const tDrawnValue& lValue = aValues[lIndex];
        if (lNote.NoteValue() != lValue.Value.Value || lNote.NoteType() != lValue.Value.Type
            || lNote.PosInTuplet() != lValue.PosInTuplet)
            return false;
    }
    return true;
}

void tMerger::Apply(tSound& aSound, int aPlace, const std::vector<tDrawnValue>& aValues)
{
    if (aSound.Start == aPlace && !aSound.IsCut && IsDrawnWith(aSound, aValues))
        return;
    // A tie on to a note that goes on with this one moves to its new last value.
    const tNotePtr lTiedOn = aSound.Last()->NoteLinks().TiedNextNote();
    const bool lKeepsTie = lTiedOn && fVoice.IndexOf(lTiedOn.get()) >= 0 && !aSound.IsCut;
    for (const tNotePtr& lPiece : aSound.Pieces)
        fVoice.RemoveNote(*lPiece);
    aSound.Head->NoteLinks().ClearLinkNext(tNoteLinkType::nltTie, false);
    fVoice.SetNoteAbsolutePosition(*aSound.Head, aPlace);
    DrawValues(aSound.Head, aValues, fPart);
    const auto lPieces = fPart.Pieces.find(aSound.Head);
    aSound.Pieces = lPieces != fPart.Pieces.end() ? lPieces->second : std::vector<tNotePtr>();
    aSound.Start = aPlace;
    if (lKeepsTie && !aSound.Last()->IsARest())
        lTiedOn->NoteLinks().SetTiedNotePrev(aSound.Last());
}

// Only the places of a tuplet: the voice fills the time after them with rests of its metre, as it fills every gap.
void tMerger::AddRest(int aPlace, const std::vector<tDrawnValue>& aValues)
{
    const auto lPlain = std::ranges::find_if(aValues, [](const tDrawnValue& aValue) { return aValue.PosInTuplet < 1; });
    if (lPlain == aValues.begin())
        return;
    const tNotePtr lRest = fVoice.CreateRest(aValues.front().Value.Value, aValues.front().Value.Type);
    fVoice.SetNoteAbsolutePosition(*lRest, aPlace);
    fVoice.AddNote(lRest);
    DrawValues(lRest, std::span(aValues.begin(), lPlain), fPart);
}

tFilePlace tMerger::PlaceOf(const tSound& aSound, int aBarStart, bool aFromFile) const
{
    // The file's place, which the placing rounds as it rounds a voice of its own, lasting no longer than the sound.
    if (aFromFile && aSound.InFile) {
        tFilePlace lPlace = *aSound.InFile;
        lPlace.Place -= aBarStart;
        lPlace.Ticks = std::clamp(double(aSound.End - aBarStart) - lPlace.Place, 0.0, lPlace.Ticks);
        lPlace.DrawnIn = RatioOf(aSound.Head->NoteType());
        lPlace.DrawnAt = aSound.Start - aBarStart;
        return lPlace;
    }
    const tTupletRatio lRatio = RatioOf(aSound.Head->NoteType());
    // Where its voice drew it off the file's place, as a tuplet nested in a drawn one, it leans a quarter tick toward
    // that place: still exact where it stands on a place, and halfway between two it takes the one nearer the file's.
    const double lToward = aSound.InFile ? std::clamp(aSound.InFile->Place - aSound.Start, -0.25, 0.25) : 0.0;
    return {double(aSound.Start - aBarStart) + lToward, lRatio, lRatio.Actual > 1 ? double(aSound.Head->Length()) : 0.0,
            double(aSound.End - aSound.Start), aSound.Head->IsARest()};
}

tStretchRun tMerger::RunOf(int aBarStart, int aEarliest, int aFrom, int aTo, const std::vector<std::size_t>& aKept)
{
    // Each kept sound, and a rest where it ends before the next one starts; a note lasts on to the next one over a
    // gap shorter than the staff can draw.
    tStretchRun lRun;
    std::vector<tFilePlace>& lPlaces = lRun.Places;
    std::vector<std::optional<std::size_t>>& lSounds = lRun.Sounds;
    int lAt = aFrom;
    const auto lAddRestUpTo = [&](int aEnd) {
        // It follows the sound before it, and is of that sound's tuplet where it starts between the 32nds, inside a
        // group of the tuplet, so that the tuplet may end before the notes after the rest, which keep their own
        // places. A tuplet's places meet the 32nds only where its groups end: a rest there would open another group.
        const bool lFollows = !lPlaces.empty() && (lAt - aBarStart) % c32nd != 0;
        if (aEnd - lAt >= c32nd) {
            lPlaces.push_back({double(lAt - aBarStart), lFollows ? lPlaces.back().Ratio : tTupletRatio(),
                               lFollows ? lPlaces.back().TupletTicks : 0, double(aEnd - lAt), true});
            lSounds.emplace_back();
        }
    };
    // What is left of a tuplet keeps its places where the silence before it cannot end where its groups start: where
    // the silence starts inside its group, or between the 32nds in the group before. The silence then starts on a
    // place of the tuplet, where the note before it ends. The file's rests there are part of that silence.
    const auto lAddRestBefore = [&](const tSound& aRemnant, const tRemnant& aGroup) {
        const auto lStartsOff = [&] {
            return lAt > aGroup.GroupStart
                   || ((lAt - aBarStart) % c32nd != 0 && lAt > aGroup.GroupStart - aGroup.Ratio.Actual * aGroup.Finest);
        };
        const auto lIsOffGroup = [&](const tSound& aRest) {
            return RatioOf(aRest.Head->NoteType()).Actual != aGroup.Ratio.Actual
                   || (aRemnant.Start - aRest.Start) % aGroup.Finest != 0;
        };
        while (lStartsOff() && !lSounds.empty() && lSounds.back() && fSounds[*lSounds.back()].Head->IsARest()
               && lIsOffGroup(fSounds[*lSounds.back()])) {
            tSound& lRest = fSounds[*lSounds.back()];
            lAt = lRest.Start;
            lRest.IsKept = false;
            std::erase(fOrder, *lSounds.back());
            for (const tNotePtr& lPiece : lRest.Pieces)
                fVoice.RemoveNote(*lPiece);
            fVoice.RemoveNote(*lRest.Head);
            lPlaces.pop_back();
            lSounds.pop_back();
        }
        if (!lStartsOff()) {
            // A silence shorter than a 32nd from where the group starts is its first place: the note before does
            // not last into the group.
            if (lAt == aGroup.GroupStart && aRemnant.Start - lAt < c32nd) {
                lPlaces.push_back(
                    {double(lAt - aBarStart), aGroup.Ratio, double(aGroup.Finest), double(aRemnant.Start - lAt), true});
                lSounds.emplace_back();
                return;
            }
            return lAddRestUpTo(aRemnant.Start);
        }
        const int lEarliest = lPlaces.empty() ? lAt : aBarStart + int(std::lround(lPlaces.back().Place)) + 1;
        int lPlace = RoundTo(lAt, aRemnant.Start, aGroup.Finest);
        if (lPlace < lEarliest)
            lPlace += aGroup.Finest;
        // The note before lasts to it. Those that start in the group are drawn in its values: another tuplet's
        // groups there would reach past the silence. Before a note of the tuplet, a plain note of the other voice
        // between the group's places takes the nearest of them, half a place at most from its own, so that what is
        // left of the tuplet keeps its places; it stays where no place is free between the notes beside it.
        for (std::size_t lEntry = lPlaces.size(); lEntry-- > 0;) {
            tFilePlace& lBefore = lPlaces[lEntry];
            const int lFrom = aBarStart + int(std::lround(lBefore.Place));
            if (lFrom < aGroup.GroupStart)
                break;
            if ((aRemnant.Start - lFrom) % aGroup.Finest != 0) {
                const int lOnGroup = RoundTo(lFrom, aRemnant.Start, aGroup.Finest);
                const int lAfter =
                    lEntry > 0 ? aBarStart + int(std::lround(lPlaces[lEntry - 1].Place)) : aBarStart + aEarliest - 1;
                const int lBeforeNext =
                    lEntry + 1 < lPlaces.size() ? aBarStart + int(std::lround(lPlaces[lEntry + 1].Place)) : lPlace;
                if (aRemnant.Head->IsARest() || lBefore.Ratio.Actual > 1 || lOnGroup < aGroup.GroupStart
                    || lOnGroup <= lAfter || lOnGroup >= lBeforeNext)
                    break;
                lBefore.Place = lOnGroup - aBarStart;
                lBefore.Ticks = lBeforeNext - lOnGroup;
                if (lEntry > 0)
                    lPlaces[lEntry - 1].Ticks =
                        std::min(lPlaces[lEntry - 1].Ticks, lOnGroup - aBarStart - lPlaces[lEntry - 1].Place);
            }
            if (lBefore.Ratio.Actual != aGroup.Ratio.Actual) {
                lBefore.Ratio = aGroup.Ratio;
                lBefore.TupletTicks = aGroup.Finest;
            }
        }
        if (!lPlaces.empty())
            lPlaces.back().Ticks = lPlace - aBarStart - lPlaces.back().Place;
        if (lPlace < aRemnant.Start) {
            lPlaces.push_back({double(lPlace - aBarStart), aGroup.Ratio, double(aGroup.Finest),
                               double(aRemnant.Start - lPlace), true});
            lSounds.emplace_back();
        }
    };
    for (const std::size_t lIndex : aKept) {
        const tSound& lSound = fSounds[lIndex];
        if (const std::optional<tRemnant> lRemnant = RemnantOf(lSound, aBarStart))
            lAddRestBefore(lSound, *lRemnant);
        else
            lAddRestUpTo(lSound.Start);
        lPlaces.push_back(PlaceOf(lSound, aBarStart));
        lSounds.emplace_back(lIndex);
        lAt = lSound.End;
    }
    lAddRestUpTo(aTo);
    lRun.End = aTo - aBarStart;
    return lRun;
}

void tMerger::DrawStretch(int aBarStart, const tStretchRun& aRun)
{
    const tPlacedRun& lPlaced = aRun.Placed;
    const std::vector<tFilePlace>& lPlaces = aRun.Places;
    const std::vector<std::optional<std::size_t>>& lSounds = aRun.Sounds;
    for (std::size_t lEntry = 0; lEntry < lPlaces.size(); ++lEntry) {
        const tDrawnNote& lDrawn = lPlaced.Notes[lEntry];
        if (!lSounds[lEntry]) {
            if (lDrawn.IsKept)
                AddRest(aBarStart + lDrawn.Place, lDrawn.Values);
            continue;
        }
        tSound& lSound = fSounds[*lSounds[lEntry]];
        if (lDrawn.IsKept) {
            Apply(lSound, aBarStart + lDrawn.Place, lDrawn.Values);
            continue;
        }
        if (!lSound.Head->IsARest())
            fCrowdedBars.insert(BarOf(lSound));
        for (const tNotePtr& lPiece : lSound.Pieces)
            fVoice.RemoveNote(*lPiece);
        fVoice.RemoveNoteWithForwardTiedNotes(*lSound.Head);
    }
    // The silence before the next stretch, where the tuplet goes on in that one.
    if (!lPlaced.Silence.empty()) {
        const tDrawnValue& lFirst = lPlaced.Silence.front();
        const tNotePtr lRest = fVoice.CreateRest(lFirst.Value.Value, lFirst.Value.Type);
        fVoice.SetNoteAbsolutePosition(*lRest, aBarStart + lFirst.Start);
        fVoice.AddNote(lRest);
        DrawValues(lRest, lPlaced.Silence, fPart);
        fPart.SilenceRests.insert(lRest);
    }
}

/// How many of the notes the placing leaves out.
std::ptrdiff_t LeftOut(const tPlacedRun& aPlaced, std::span<const tFilePlace> aPlaces)
{
    std::ptrdiff_t lCount = 0;
    for (std::size_t lEntry = 0; lEntry < aPlaces.size(); ++lEntry)
        lCount += !aPlaces[lEntry].IsRest && !aPlaced.Notes[lEntry].IsKept ? 1 : 0;
    return lCount;
}

/// In each stretch of the bar that the file's notes fill without a break, the stretch being as long as they make it.
void tMerger::Redraw(int aBar)
{
    const int lBarStart = fVoice.GetBarNumAbsolutePosition(aBar);
    std::vector<std::size_t> lInBar;
    for (std::size_t lIndex = 0; lIndex < fSounds.size(); ++lIndex)
        if (BarOf(fSounds[lIndex]) == aBar && !fSounds[lIndex].Head->GetOption(tNoteOption::opPickupRest)
            && !fSounds[lIndex].IsSilence)
            lInBar.push_back(lIndex);
    std::ranges::sort(lInBar, {}, [&](std::size_t aIndex) { return FileStart(fSounds[aIndex]); });
    std::vector<std::pair<int, int>> lFilled;
    for (const std::size_t lIndex : lInBar) {
        const tSound& lSound = fSounds[lIndex];
        // A gap shorter than the staff can draw is none: the note before it lasts on. Nor is one inside the group of
        // what is left of a tuplet after it, whose silence starts on a place of that tuplet.
        const std::optional<tRemnant> lRemnant = RemnantOf(lSound, lBarStart);
        const bool lIsInGroup = lRemnant && !lFilled.empty() && lFilled.back().second > lRemnant->GroupStart;
        if (lFilled.empty() || (lSound.Start - lFilled.back().second >= c32nd && !lIsInGroup))
            lFilled.emplace_back(lSound.Start, lSound.FileEnd);
        else
            lFilled.back().second = std::max(lFilled.back().second, lSound.FileEnd);
    }
    // Not where the rests before a short first bar stand.
    int lFreeFrom = 0;
    for (const tSound& lSound : fSounds)
        if (BarOf(lSound) == aBar && lSound.Head->GetOption(tNoteOption::opPickupRest))
            lFreeFrom = std::max(lFreeFrom, lSound.End - lBarStart);
    std::optional<tTupletStretch> lGoesOn;
    std::vector<tStretchRun> lRuns;
    for (std::size_t lStretch = 0; lStretch < lFilled.size(); ++lStretch) {
        const int lFrom = lFilled[lStretch].first;
        const int lTo = lFilled[lStretch].second;
        std::vector<std::size_t> lKept;
        std::ranges::copy_if(lInBar, std::back_inserter(lKept), [&](std::size_t aIndex) {
            return fSounds[aIndex].IsKept && fSounds[aIndex].Start >= lFrom && fSounds[aIndex].Start < lTo;
        });
        // As the placing places the runs of a bar one after another: the first note of the next one tells where
        // a tuplet that this one ends in may end.
        std::optional<tFilePlace> lNextRun;
        if (lStretch + 1 < lFilled.size())
            for (const std::size_t lIndex : lInBar)
                if (fSounds[lIndex].IsKept && fSounds[lIndex].Start >= lFilled[lStretch + 1].first) {
                    lNextRun = PlaceOf(fSounds[lIndex], lBarStart);
                    break;
                }
        tStretchRun& lRun = lRuns.emplace_back(RunOf(lBarStart, lFreeFrom, lFrom, lTo, lKept));
        lRun.Bounds = {lFreeFrom, lFreeFrom, fVoice.BarLength(), lNextRun, lGoesOn};
        lRun.Placed = PlaceRun(lRun.Places, lRun.End, lRun.Bounds);
        // Where the places that their voice found for notes of tuplets with none of their own leave out fewer
        // notes, those stay.
        std::vector<tFilePlace> lDrawnPlaces = lRun.Places;
        bool lIsOther = false;
        for (std::size_t lEntry = 0; lEntry < lRun.Places.size(); ++lEntry)
            if (const auto& lSound = lRun.Sounds[lEntry];
                lSound && IsRedrawnFromFile(fSounds[*lSound]) && !fSounds[*lSound].IsDrawnInto) {
                lDrawnPlaces[lEntry] = PlaceOf(fSounds[*lSound], lBarStart, false);
                lIsOther = true;
            }
        if (lIsOther) {
            tPlacedRun lDrawn = PlaceRun(lDrawnPlaces, lRun.End, lRun.Bounds);
            if (LeftOut(lDrawn, lDrawnPlaces) < LeftOut(lRun.Placed, lRun.Places)) {
                lRun.Places = std::move(lDrawnPlaces);
                lRun.Placed = std::move(lDrawn);
            }
        }
        lFreeFrom = lRun.Placed.FreeFrom;
        lGoesOn = lRun.Placed.GoesOn;
    }
    // A tuplet that goes on from one stretch to the next is drawn in the groups that the places of them all give.
    std::vector<tPlacedRun> lPlaced;
    for (const tStretchRun& lRun : lRuns)
        lPlaced.push_back(lRun.Placed);
    if (const std::vector<tTupletGroups> lShared = SharedGroups(lPlaced); !lShared.empty())
        for (tStretchRun& lRun : lRuns) {
            lRun.Bounds.Shared = lShared;
            lRun.Placed = PlaceRun(lRun.Places, lRun.End, lRun.Bounds);
        }
    for (const tStretchRun& lRun : lRuns)
        DrawStretch(lBarStart, lRun);
}

std::set<int> tMerger::Merge()
{
    FindSounds();
    KeepOneAtATime();
    std::set<int> lChanged = fKeptRemnantBars;
    lChanged.insert(fApartBars.begin(), fApartBars.end());
    for (const tSound& lSound : fSounds)
        if (!lChanged.contains(BarOf(lSound)) && IsChanged(BarOf(lSound)))
            lChanged.insert(BarOf(lSound));
    for (const tSound& lSound : fSounds)
        if (!lSound.IsKept && fVoice.IndexOf(lSound.Head.get()) >= 0) {
            for (const tNotePtr& lPiece : lSound.Pieces)
                fVoice.RemoveNote(*lPiece);
            fVoice.RemoveNote(*lSound.Head);
        }
    for (const int lBar : lChanged)
        Redraw(lBar);
    fVoice.SortByPosition();
    return fCrowdedBars;
}

} // namespace

std::set<int> MergeVoices(tPartState& aPart)
{
    return tMerger(aPart).Merge();
}

} // namespace velkora::musicxml
