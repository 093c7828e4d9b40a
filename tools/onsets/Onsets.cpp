#include "onsets/Onsets.h"

#include "foundation/core/Format.h"
#include "foundation/streams/Stream.h"
#include "library/musicxml/MeasureCursor.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "score/chords/VoiceHarmony.h"
#include "score/dynamics/DynamicsMarking.h"
#include "score/dynamics/VoiceDynamicsList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <queue>
#include <span>

namespace velkora::onsets {
namespace {

/// A note of a tone as the file places it, in ticks from its measure's start.
struct tFileNote {
    int Tone = 0;
    double Onset = 0;
    /// How many notes that take time come before and after it in its run of notes, between two moves of the position.
    int Before = 0;
    int After = 0;
    /// It goes on a note tied to it, which the stored score may hold as one.
    bool IsTiedBack = false;
    /// Its run of notes in the measure.
    int Run = 0;
    /// Where the staff should start it: the file's place, or the exact place in its tuplet where a program rounded
    /// the durations of a tuplet that the staff draws.
    double Expected = 0;
    /// How far from there it may stand: a tick where the staff can draw that place, else half a 32nd.
    double Slack = 1;
    /// How long it lasts, exactly, from there.
    double Ticks = 0;
    /// It goes on in a note tied to it, which the stored score may hold as one.
    bool IsTiedOn = false;
    /// Its place is closer to a neighbour's, or to the bar line, than the staff can draw apart: one of the two may be
    /// left out.
    bool IsCrowded = false;
    /// Of a note of a tuplet that the staff draws: its written value, and the time in which the tuplet's places and
    /// the 32nds meet again, where the tuplet may end.
    double TupletValue = 0;
    int TupletStep = 0;
    /// How many moves back come before its run in the measure.
    int Pass = 0;
};

/// A note or rest that takes time, as its run of notes in a measure holds it.
struct tTimedNote {
    double Onset = 0;
    double Duration = 0;
    /// As long as its type, dots and tuplet make it.
    double Written = 0;
    /// The tuplet's ratio, where it has one.
    std::pair<int, int> Ratio;
    /// In ticks.
    double Division = 1;
    /// Its tones among the measure's notes.
    std::vector<std::size_t> Tones;
    /// Among the measure's rests, where it is one.
    std::optional<std::size_t> Rest;
};

/// A dynamic marking, such as "mf", at the place of the note after it.
struct tFileMarking {
    double Place = 0;
    /// In ticks: the file can only come as near to a place as its divisions.
    double Division = 1;
    /// Where it stands in the file, by the durations: the note of the measure that comes next, and its run.
    std::size_t NextNote = 0;
    int Run = 0;
};

struct tFileMeasure {
    double Extent = 0;
    /// Where its last notes end exactly, where no move of the position follows them: a measure that goes on in the
    /// bar goes on in those notes.
    std::optional<double> RunEnd;
    bool HasRestWithoutLength = false;
    std::vector<tFileNote> Notes;
    /// Only their runs and places count.
    std::vector<tFileNote> Rests;
    std::vector<tFileMarking> Markings;
    /// Of the `measure` elements that make it up, as the report names them.
    std::vector<musicxml::tMeasureName> Numbers;
};

constexpr std::size_t cNotCut = std::numeric_limits<std::size_t>::max();

struct tFilePart {
    QString Id;
    std::vector<tFileMeasure> Measures;
    /// The first measure in another metre than the first: the part ends there, at its change of metre. Its notes and
    /// markings are those before the change, of which there are `CutNotes` notes.
    std::size_t CutFrom = cNotCut;
    std::size_t CutNotes = 0;
};

/// As the importer reads it: a composite metre, as "3+2", counts the beats of its groups together.
std::string MetreOf(const pugi::xml_node aTime)
{
    const QString lBeats = QString::fromUtf8(aTime.child("beats").text().get());
    const std::string lBeatType = aTime.child("beat-type").text().get();
    long long lSum = 0;
    for (const QString& lGroup : lBeats.split('+')) {
        const std::optional<int> lCount = musicxml::ToInteger(lGroup.trimmed().toStdString());
        if (!lBeats.contains('+') || !lCount || *lCount <= 0)
            return lBeats.toStdString() + "/" + lBeatType;
        lSum += *lCount;
    }
    return std::to_string(lSum) + "/" + lBeatType;
}

std::string Lower(std::string aText)
{
    for (char& lChar : aText)
        lChar = static_cast<char>(std::tolower(static_cast<unsigned char>(lChar)));
    return aText;
}

bool IsNamed(pugi::xml_node aNode, const char* aName)
{
    return Lower(aNode.name()) == aName;
}

/// As the importer reads numbers.
std::optional<int> IntegerChild(pugi::xml_node aNode, const char* aName)
{
    const pugi::xml_node lChild = aNode.child(aName);
    return lChild ? musicxml::ToInteger(lChild.text().get()) : std::nullopt;
}

std::optional<int> ToneOf(pugi::xml_node aNote)
{
    const pugi::xml_node lPitch = aNote.child("pitch");
    if (!lPitch)
        return std::nullopt;
    constexpr int cSteps[] = {9, 11, 0, 2, 4, 5, 7}; // a to g
    const std::string lStep = Lower(lPitch.child("step").text().get());
    const std::optional<int> lOctave = IntegerChild(lPitch, "octave");
    if (lStep.size() != 1 || !lOctave)
        return std::nullopt;
    // Any other letter counts as C.
    const int lStepTone = lStep[0] >= 'a' && lStep[0] <= 'g' ? cSteps[lStep[0] - 'a'] : 0;
    // Only up to two semitones.
    const double lAlter = std::nearbyint(std::atof(lPitch.child("alter").text().get()));
    return lStepTone + (*lOctave + 1) * 12 + (std::abs(lAlter) <= 2 ? static_cast<int>(lAlter) : 0);
}

bool HasTie(pugi::xml_node aNote, const char* aType)
{
    for (const pugi::xml_node lChild : aNote)
        if (IsNamed(lChild, "tie") && Lower(lChild.attribute("type").value()) == aType)
            return true;
    return false;
}

/// As the importer reads the first element in `dynamics`: a marking's name, or the free text of `other-dynamics`.
bool IsMarking(pugi::xml_node aMark)
{
    const QString lName = IsNamed(aMark, "other-dynamics") ? QString::fromUtf8(aMark.text().get())
                                                           : QString::fromStdString(musicxml::LowerName(aMark));
    return MarkingFromName(lName) != tDynamicsMarking::dmNone;
}

bool IsTiedBack(pugi::xml_node aNote)
{
    return HasTie(aNote, "stop");
}

/// How long the `type`, dots and ratio make the note, as the import reads them: how long a note without a `duration`
/// lasts, and what tells whether a program rounded a tuplet's durations.
double WrittenLength(pugi::xml_node aNote)
{
    return musicxml::WrittenLength(aNote).value_or(0);
}

constexpr int c32nd = 210;

bool IsOnPlainGrid(double aPlace)
{
    const long long lPlace = std::llround(aPlace);
    return std::abs(aPlace - lPlace) < 0.5 && lPlace % c32nd == 0;
}

/// How many notes of that length make a tuplet that the staff draws: three, five or seven. None for other lengths.
int GroupSize(double aLength)
{
    constexpr int cWhole = 6720;
    constexpr std::array<std::array<int, 3>, 3> cTuplets = {{{3, 2, 3}, {5, 4, 5}, {7, 4, 7}}};
    for (int lPlain = c32nd; lPlain <= cWhole; lPlain *= 2)
        for (const auto& [lSize, lNumerator, lDenominator] : cTuplets)
            if (std::abs(aLength - double(lPlain) * lNumerator / lDenominator) < 0.01)
                return lSize;
    return 0;
}

/// Whether a tuplet of notes of that length, starting on a 32nd and ending in the bar, has a note at that place.
bool IsReachedByTuplet(double aPlace, double aLength, int aBarLength)
{
    const int lSize = GroupSize(aLength);
    for (int lIndex = 0; lIndex < lSize; ++lIndex)
        if (const double lStart = aPlace - lIndex * aLength;
            lStart > -0.5 && IsOnPlainGrid(lStart) && lStart + lSize * aLength <= aBarLength + 0.5)
            return true;
    return false;
}

/// None, as the importer reads it, where a number is not above 0.
std::pair<int, int> Reduced(std::pair<int, int> aRatio)
{
    const int lCommon = std::gcd(aRatio.first, aRatio.second);
    return lCommon > 0 && aRatio.first > 0 && aRatio.second > 0
               ? std::pair(aRatio.first / lCommon, aRatio.second / lCommon)
               : std::pair(0, 0);
}

/// The drawn tuplets, and the finest of their places: that of a 32nd in them.
constexpr std::array<std::pair<std::pair<int, int>, int>, 3> cDrawn = {{{{3, 2}, 140}, {{5, 4}, 168}, {{7, 4}, 120}}};

bool IsDrawnRatio(std::pair<int, int> aRatio)
{
    return std::ranges::any_of(cDrawn, [&](const auto& aDrawn) { return aDrawn.first == Reduced(aRatio); });
}

/// The finest place of a drawn tuplet, where a tuplet of that ratio stands inside one of its places as 9:4 does in a
/// triplet; 0 where it does not.
int FinestAround(std::pair<int, int> aInner, std::pair<int, int> aOuter)
{
    const std::pair lInner = Reduced(aInner);
    for (const auto& [lRatio, lFinest] : cDrawn)
        if (Reduced(aOuter) == lRatio && !IsDrawnRatio(aInner) && lInner.first > 0 && lInner.first % lRatio.first == 0
            && lInner.second % lRatio.second == 0 && lInner.first / lRatio.first > lInner.second / lRatio.second)
            return lFinest;
    return 0;
}

bool IsInDrawn(std::pair<int, int> aRatio)
{
    return std::ranges::any_of(cDrawn, [&](const auto& aDrawn) { return FinestAround(aRatio, aDrawn.first) > 0; });
}

/// A note of a tuplet that the staff draws stands on the places of a group of its value, which starts on a 32nd and
/// ends in the bar; any other note on the 32nds.
bool IsDrawable(const tTimedNote& aNote, double aPlace, int aBarLength)
{
    return IsDrawnRatio(aNote.Ratio) && GroupSize(aNote.Written) > 0
               ? IsReachedByTuplet(aPlace, aNote.Written, aBarLength)
               : IsOnPlainGrid(aPlace);
}

/// The finest place of the tuplet that draws a note of a drawn ratio; 0 for any other note.
int FinestOf(const tTimedNote& aNote)
{
    if (GroupSize(aNote.Written) == 0)
        return 0;
    for (const auto& [lRatio, lFinest] : cDrawn)
        if (lRatio == Reduced(aNote.Ratio))
            return lFinest;
    return 0;
}

bool IsMultiple(double aTicks, int aStep)
{
    return std::abs(aTicks - std::round(aTicks / aStep) * aStep) < 0.5;
}

/// Where a tuplet that holds a place off the 32nds, on places that far apart, may start or end: on the 32nds that are
/// also its places, which come back with every group of its places that ends on a 32nd.
struct tBoundaries {
    double Origin = 0;
    int Period = 1;

    tBoundaries(double aPlace, int aFinest)
        : Period(std::lcm(c32nd, aFinest))
    {
        Origin = aPlace;
        while (!IsOnPlainGrid(Origin) && Origin > aPlace - Period)
            Origin -= aFinest;
    }
    /// The last at or before the place, and the first after it.
    double AtOrBefore(double aPlace) const { return Origin + std::floor((aPlace + 0.5 - Origin) / Period) * Period; }
    double After(double aPlace) const { return AtOrBefore(aPlace) + Period; }
};

/// Whether the staff can draw two notes that follow each other in a run both at their places, each of which it can
/// draw alone: a note off the 32nds stands on a tuplet's places, whose stretch of the bar starts and ends on
/// boundaries of its groups. The second note stands on the places of the first one's tuplet, or after its end, where
/// its own tuplet may start after the first note.
bool AreBothDrawable(const tTimedNote& aFirst, double aFirstPlace, const tTimedNote& aSecond, double aSecondPlace)
{
    const int lFirstFinest = IsOnPlainGrid(aFirstPlace) ? 0 : FinestOf(aFirst);
    const int lSecondFinest = IsOnPlainGrid(aSecondPlace) ? 0 : FinestOf(aSecond);
    const double lApart = aSecondPlace - aFirstPlace;
    if ((lFirstFinest > 0 && IsMultiple(lApart, lFirstFinest))
        || (lSecondFinest > 0 && IsMultiple(lApart, lSecondFinest)))
        return true;
    const double lFree = lFirstFinest > 0 ? tBoundaries(aFirstPlace, lFirstFinest).After(aFirstPlace) : aFirstPlace;
    const double lStart =
        lSecondFinest > 0 ? tBoundaries(aSecondPlace, lSecondFinest).AtOrBefore(aSecondPlace) : aSecondPlace;
    return lStart > lFree - 0.5;
}

/// A note of a tuplet that the staff draws, or of one inside a place of such a tuplet, whose duration a program rounded
/// to the division: it lasts as long as its written value.
bool IsRounded(const tTimedNote& aNote)
{
    return (IsInDrawn(aNote.Ratio) || (IsDrawnRatio(aNote.Ratio) && GroupSize(aNote.Written) > 0))
           && std::abs(aNote.Duration - aNote.Written) < aNote.Division - 1e-9;
}

/// Where the staff should draw the notes of a run, and how far off they may be. Each note starts where the one before
/// it ends exactly: as long as its duration, or as its written value where it is a note of a tuplet that the staff
/// draws, or of one inside a place of such a tuplet, whose duration a program rounded to the division. A place that the
/// staff can draw, on the 32nds or as a tuplet of the note's own value reaches it, is kept to the tick; another one to
/// half a 32nd. A tuplet inside a place of a drawn one has the places of the drawn one, not the 32nds: where the drawn
/// notes nearest to it in the run are of a tuplet whose places it fills and agree, its place is one of them.
double PlaceRun(const std::vector<tTimedNote>& aRun, std::vector<tFileNote>& aNotes, std::vector<tFileNote>& aRests,
                int aBarLength)
{
    std::vector<double> lPlaces;
    double lPlace = aRun.empty() ? 0 : aRun.front().Onset;
    for (const tTimedNote& lNote : aRun) {
        lPlaces.push_back(lPlace);
        lPlace += IsRounded(lNote) ? lNote.Written : lNote.Duration;
    }
    lPlaces.push_back(lPlace);
    // Notes of one ratio and value next to one another fill places of the tuplet that they stand in whole, as three
    // in 15:8 fill a place of a quintuplet and five a place of a triplet.
    const auto lFills = [&](std::size_t aIndex, std::pair<int, int> aOuter) {
        const auto lIsAlike = [&](std::size_t aOther) {
            return aRun[aOther].Ratio == aRun[aIndex].Ratio
                   && std::abs(aRun[aOther].Written - aRun[aIndex].Written) < 0.5;
        };
        std::size_t lFirst = aIndex;
        while (lFirst > 0 && lIsAlike(lFirst - 1))
            --lFirst;
        std::size_t lEnd = aIndex + 1;
        while (lEnd < aRun.size() && lIsAlike(lEnd))
            ++lEnd;
        const int lInner = Reduced(aRun[aIndex].Ratio).first / Reduced(aOuter).first;
        return lInner > 0 && (lEnd - lFirst) % static_cast<std::size_t>(lInner) == 0;
    };
    const auto lIsNestedPlace = [&](std::size_t aIndex) -> std::optional<bool> {
        std::optional<bool> lIsPlace;
        const auto lHold = [&](std::size_t aOther) {
            const int lFinest = FinestAround(aRun[aIndex].Ratio, aRun[aOther].Ratio);
            if (lFinest == 0 || !lFills(aIndex, aRun[aOther].Ratio)
                || !IsDrawable(aRun[aOther], lPlaces[aOther], aBarLength))
                return false;
            const double lSteps = (lPlaces[aIndex] - lPlaces[aOther]) / lFinest;
            lIsPlace = lIsPlace.value_or(true) && std::abs(lSteps - std::round(lSteps)) * lFinest < 0.5;
            return true;
        };
        for (std::size_t lOther = aIndex; lOther-- > 0;)
            if (IsDrawnRatio(aRun[lOther].Ratio)) {
                lHold(lOther);
                break;
            }
        for (std::size_t lOther = aIndex + 1; lOther < aRun.size(); ++lOther)
            if (IsDrawnRatio(aRun[lOther].Ratio)) {
                lHold(lOther);
                break;
            }
        return lIsPlace;
    };
    std::vector<bool> lIsDrawable;
    for (std::size_t lIndex = 0; lIndex < aRun.size(); ++lIndex)
        lIsDrawable.push_back(IsInDrawn(aRun[lIndex].Ratio) ? lIsNestedPlace(lIndex).value_or(false)
                                                            : IsDrawable(aRun[lIndex], lPlaces[lIndex], aBarLength));
    // Of two that the staff cannot draw both at their places, either may stand off its place.
    std::vector<bool> lIsExact = lIsDrawable;
    for (std::size_t lIndex = 1; lIndex < aRun.size(); ++lIndex)
        if (lIsDrawable[lIndex - 1] && lIsDrawable[lIndex] && !IsInDrawn(aRun[lIndex - 1].Ratio)
            && !IsInDrawn(aRun[lIndex].Ratio)
            && !AreBothDrawable(aRun[lIndex - 1], lPlaces[lIndex - 1], aRun[lIndex], lPlaces[lIndex])) {
            lIsExact[lIndex - 1] = false;
            lIsExact[lIndex] = false;
        }
    for (std::size_t lIndex = 0; lIndex < aRun.size(); ++lIndex) {
        const tTimedNote& lNote = aRun[lIndex];
        lPlace = lPlaces[lIndex];
        const auto lIsClose = [&](std::size_t aOther) {
            if (aOther >= aRun.size())
                return lPlace + c32nd / 2.0 >= aBarLength;
            return std::abs(aRun[aOther].Onset - lNote.Onset) < c32nd;
        };
        const bool lIsCrowded = lIsClose(lIndex + 1) || (lIndex > 0 && lIsClose(lIndex - 1));
        for (const std::size_t lTone : lNote.Tones) {
            aNotes[lTone].Expected = lPlace;
            aNotes[lTone].Slack = lIsExact[lIndex] ? 1 : c32nd / 2.0 + 1;
            aNotes[lTone].Ticks = lPlaces[lIndex + 1] - lPlace;
            aNotes[lTone].IsCrowded = lIsCrowded;
            if (IsDrawnRatio(lNote.Ratio) && GroupSize(lNote.Written) > 0) {
                aNotes[lTone].TupletValue = lNote.Written;
                aNotes[lTone].TupletStep = Reduced(lNote.Ratio).second * c32nd;
            }
        }
        if (lNote.Rest) {
            aRests[*lNote.Rest].Expected = lPlace;
            aRests[*lNote.Rest].Ticks = lPlaces[lIndex + 1] - lPlace;
        }
    }
    return lPlaces.back();
}

/// Where a part's voices are merged into one, a note of one that starts after a tuplet of another that the staff
/// draws, before that tuplet can end, cannot stand between the tuplet's places: it may take one of them, half a 32nd
/// off. So may one that starts where the tuplet cannot end before a later note of its own, as a note of the other voice
/// before what is left of a tuplet whose first notes gave way. The runs that a move back starts are another voice's.
void AllowForTupletsOfOtherVoices(std::vector<tFileNote>& aNotes)
{
    for (std::size_t lFirst = 0; lFirst < aNotes.size();) {
        const tFileNote& lHead = aNotes[lFirst];
        std::size_t lEnd = lFirst + 1;
        double lLastEnd = lHead.Expected + lHead.Ticks;
        for (; lEnd < aNotes.size() && aNotes[lEnd].Run == lHead.Run && aNotes[lEnd].TupletStep == lHead.TupletStep;
             ++lEnd)
            lLastEnd = std::max(lLastEnd, aNotes[lEnd].Expected + aNotes[lEnd].Ticks);
        const int lStep = lHead.TupletStep;
        const std::span<const tFileNote> lOwn(aNotes.data() + lFirst, lEnd - lFirst);
        lFirst = lEnd;
        if (lStep == 0)
            continue;
        // Its groups start on a 32nd, at its first note or at the nearest place of the tuplet before it.
        double lStart = lHead.Expected;
        for (int lBefore = 0; lBefore < GroupSize(lHead.TupletValue); ++lBefore)
            if (IsOnPlainGrid(lHead.Expected - lBefore * lHead.TupletValue)) {
                lStart = lHead.Expected - lBefore * lHead.TupletValue;
                break;
            }
        const double lCanEnd = lStart + std::ceil((lLastEnd - lStart) / lStep - 1e-9) * lStep;
        const auto lIsInGroup = [&](double aPlace) {
            if (aPlace > lLastEnd - 0.5 && aPlace < lCanEnd - 0.5)
                return true;
            if (aPlace < lStart - 0.5)
                return false;
            const double lGroupEnd = lStart + (std::floor((aPlace - lStart + 0.5) / lStep) + 1) * lStep;
            return std::ranges::any_of(lOwn, [&](const tFileNote& aOwn) {
                return aOwn.Expected > aPlace + 0.5 && aOwn.Expected < lGroupEnd - 0.5;
            });
        };
        for (tFileNote& lOther : aNotes)
            if (lOther.Pass != lHead.Pass && lIsInGroup(lOther.Expected))
                lOther.Slack = std::max(lOther.Slack, c32nd / 2.0 + 1);
    }
}

/// How far a measure's durations reach, in ticks, or the written values of notes without one.
double Extent(pugi::xml_node aMeasure, int aDivisions)
{
    double lPosition = 0;
    double lExtent = 0;
    for (const pugi::xml_node lChild : aMeasure) {
        const double lTicks =
            std::max(IntegerChild(lChild, "duration").value_or(0), 0) * double{cTicksPerQuarter} / aDivisions;
        if (IsNamed(lChild, "attributes"))
            aDivisions = std::max(IntegerChild(lChild, "divisions").value_or(aDivisions), 1);
        else if (IsNamed(lChild, "backup"))
            lPosition = std::max(lPosition - lTicks, 0.0);
        else if (IsNamed(lChild, "forward"))
            lPosition += lTicks;
        else if (IsNamed(lChild, "note") && !lChild.child("chord") && !lChild.child("grace"))
            lPosition += IntegerChild(lChild, "duration") ? lTicks : WrittenLength(lChild);
        lExtent = std::max(lExtent, lPosition);
    }
    return lExtent;
}

/// How many places of the tuplet that the run ends in a move of that length fills: a group of a tuplet that the staff
/// draws, whose durations a program rounded, begun on a 32nd and not yet full, which the next note goes on. None where
/// any of that is not so.
int SilentPlaces(const std::vector<tTimedNote>& aRun, double aTicks, pugi::xml_node aNext)
{
    if (aRun.empty() || !aNext || !IsNamed(aNext, "note") || aNext.child("chord") || aNext.child("grace"))
        return 0;
    const tTimedNote& lLast = aRun.back();
    const musicxml::tTupletRatio lRatio = musicxml::TupletRatio(aNext);
    const int lSize = GroupSize(lLast.Written);
    if (!IsDrawnRatio(lLast.Ratio) || lSize == 0 || std::pair(lRatio.Actual, lRatio.Normal) != lLast.Ratio
        || std::abs(WrittenLength(aNext) - lLast.Written) > 0.5 || !IsRounded(lLast))
        return 0;
    const auto lIsAlike = [&](const tTimedNote& aNote) {
        return aNote.Ratio == lLast.Ratio && std::abs(aNote.Written - lLast.Written) < 0.5;
    };
    const auto lAlike = std::find_if_not(aRun.rbegin(), aRun.rend(), lIsAlike) - aRun.rbegin();
    const long long lTaken = lAlike % lSize;
    // Where the group starts, as the run places its notes.
    double lGroupStart = aRun.front().Onset;
    for (auto lNote = aRun.begin(); lNote != aRun.end() - lTaken; ++lNote)
        lGroupStart += IsRounded(*lNote) ? lNote->Written : lNote->Duration;
    const long long lPlaces = std::llround(aTicks / lLast.Written);
    return lTaken > 0 && IsOnPlainGrid(lGroupStart) && lPlaces > 0 && lTaken + lPlaces < lSize
                   && std::abs(aTicks - lPlaces * lLast.Written) < lLast.Division - 1e-9
               ? static_cast<int>(lPlaces)
               : 0;
}

/// Only the durations count, in the divisions that are in force; a part that names none keeps those before it.
std::vector<tFilePart> ReadParts(const pugi::xml_node aRoot, int aBarLength, const std::string& aScoreMetre)
{
    // All parts decide alike whether a measure continues the bar before it, by the longest of them.
    std::vector<double> lLongest;
    int lDivisions = 1;
    for (const pugi::xml_node lPart : aRoot) {
        std::size_t lIndex = 0;
        for (const pugi::xml_node lMeasure : lPart)
            if (IsNamed(lPart, "part") && IsNamed(lMeasure, "measure")) {
                lLongest.resize(std::max(lLongest.size(), lIndex + 1), 0);
                lLongest[lIndex] = std::max(lLongest[lIndex], Extent(lMeasure, lDivisions));
                for (const pugi::xml_node lAttributes : lMeasure.children("attributes"))
                    lDivisions = std::max(IntegerChild(lAttributes, "divisions").value_or(lDivisions), 1);
                ++lIndex;
            }
    }

    std::vector<tFilePart> lParts;
    lDivisions = 1;
    std::string lFirstMetre;
    bool lHasMusic = false;
    for (const pugi::xml_node lPart : aRoot) {
        if (!IsNamed(lPart, "part"))
            continue;
        tFilePart& lRead = lParts.emplace_back(tFilePart{QString::fromUtf8(lPart.attribute("id").value()), {}});
        std::string lLastNumber;
        std::size_t lMeasureIndex = 0;
        std::map<std::string, int> lOccurrences;
        for (const pugi::xml_node lMeasure : lPart) {
            if (!IsNamed(lMeasure, "measure"))
                continue;
            ++lMeasureIndex;
            // The halves of a bar split at a repeat have the same number, or the same count, as "4" and "4a".
            const std::string lNumber = lMeasure.attribute("number").value();
            // Counted as the importer counts them, as "4" of " 4".
            const std::optional<std::int64_t> lCount = musicxml::MeasureCount(lNumber);
            const bool lContinues =
                !lRead.Measures.empty() && lRead.Measures.back().Extent < aBarLength
                && lRead.Measures.back().Extent + lLongest[lMeasureIndex - 1] <= aBarLength
                && (lNumber == lLastNumber || (lCount && lCount == musicxml::MeasureCount(lLastNumber)));
            lLastNumber = lNumber;
            tFileMeasure& lBar = lContinues ? lRead.Measures.back() : lRead.Measures.emplace_back();
            lBar.Numbers.push_back({QString::fromStdString(lNumber), ++lOccurrences[lNumber]});
            double lPosition = lContinues ? lBar.RunEnd.value_or(lBar.Extent) : 0;
            double lLastOnset = lPosition;
            std::size_t lRunStart = lBar.Notes.size();
            int lInRun = 0;
            int lRun = lBar.Notes.empty() ? 0 : lBar.Notes.back().Run + 1;
            int lPass = lBar.Notes.empty() ? 0 : lBar.Notes.back().Pass + 1;
            std::vector<tTimedNote> lTimed;
            const auto lEndRun = [&] {
                for (std::size_t lIndex = lRunStart; lIndex < lBar.Notes.size(); ++lIndex)
                    lBar.Notes[lIndex].After = lInRun - 1 - lBar.Notes[lIndex].Before;
                const double lEnd = PlaceRun(lTimed, lBar.Notes, lBar.Rests, aBarLength);
                lBar.Extent = std::max(lBar.Extent, lEnd);
                lBar.RunEnd = lTimed.empty() ? std::nullopt : std::optional(lEnd);
                lTimed.clear();
                lRunStart = lBar.Notes.size();
                lInRun = 0;
                ++lRun;
            };
            // A note of a negative duration takes no time.
            const auto lTicks = [&](pugi::xml_node aNode) {
                return std::max(IntegerChild(aNode, "duration").value_or(0), 0) * double{cTicksPerQuarter} / lDivisions;
            };
            for (const pugi::xml_node lChild : lMeasure) {
                if (IsNamed(lChild, "attributes")) {
                    lDivisions = std::max(IntegerChild(lChild, "divisions").value_or(lDivisions), 1);
                    if (const pugi::xml_node lTime = lChild.child("time")) {
                        const std::string lMetre = MetreOf(lTime);
                        // Music before the first metre is in the score's, and the first metre may change it.
                        if (lFirstMetre.empty())
                            lFirstMetre = lHasMusic ? aScoreMetre : lMetre;
                        if (lMetre != lFirstMetre && lRead.CutFrom == cNotCut) {
                            lRead.CutFrom = lRead.Measures.size() - 1;
                            lRead.CutNotes = lBar.Notes.size();
                        }
                    }
                } else if (IsNamed(lChild, "direction")) {
                    for (const pugi::xml_node lType : lChild)
                        for (const pugi::xml_node lItem : lType)
                            if (IsNamed(lType, "direction-type") && IsNamed(lItem, "dynamics")
                                && IsMarking(musicxml::FirstElementChild(lItem)) && lRead.CutFrom == cNotCut)
                                lBar.Markings.push_back(
                                    {lPosition, double{cTicksPerQuarter} / lDivisions, lBar.Notes.size(), lRun});
                } else if (IsNamed(lChild, "backup")) {
                    lEndRun();
                    lBar.RunEnd.reset();
                    ++lPass;
                    lPosition = std::max(lPosition - lTicks(lChild), 0.0);
                } else if (IsNamed(lChild, "forward")) {
                    // Between two notes of a tuplet that the staff draws, whose durations a program rounded, a move
                    // as long as some of them stands for their places: the notes after it keep the tuplet's.
                    const double lMove = lTicks(lChild);
                    if (const int lPlaces = SilentPlaces(lTimed, lMove, musicxml::NextElementSibling(lChild));
                        lPlaces > 0) {
                        const tTimedNote lPlace = lTimed.back();
                        for (int lIndex = 0; lIndex < lPlaces; ++lIndex)
                            lTimed.push_back({.Onset = lPosition + lIndex * lPlace.Written,
                                              .Duration = lMove / lPlaces,
                                              .Written = lPlace.Written,
                                              .Ratio = lPlace.Ratio,
                                              .Division = lPlace.Division});
                    } else {
                        lEndRun();
                        lBar.RunEnd.reset();
                    }
                    lPosition += lMove;
                } else if (IsNamed(lChild, "note") && !lChild.child("grace")) {
                    lHasMusic = true;
                    const bool lIsChordMember = lChild.child("chord");
                    const double lOnset = lIsChordMember ? lLastOnset : lPosition;
                    if (!lIsChordMember || lTimed.empty()) {
                        const musicxml::tTupletRatio lRatio = musicxml::TupletRatio(lChild);
                        lTimed.push_back({lOnset,
                                          IntegerChild(lChild, "duration") ? lTicks(lChild) : WrittenLength(lChild),
                                          WrittenLength(lChild),
                                          {lRatio.Actual, lRatio.Normal},
                                          double{cTicksPerQuarter} / lDivisions,
                                          {}});
                    }
                    if (const std::optional<int> lTone = ToneOf(lChild)) {
                        lTimed.back().Tones.push_back(lBar.Notes.size());
                        lBar.Notes.push_back(
                            {*lTone, lOnset, lInRun - (lIsChordMember ? 1 : 0), 0, IsTiedBack(lChild), lRun, lOnset});
                        lBar.Notes.back().IsTiedOn = HasTie(lChild, "start");
                        lBar.Notes.back().Pass = lPass;
                    } else if (lChild.child("rest") || !lChild.child("pitch")) {
                        // A note without a pitch has no tone to hold, and takes its time as a rest does: the import
                        // makes a rest of it on a staff of pitches.
                        lBar.Rests.push_back(
                            {.Onset = lOnset, .Run = lRun, .Expected = lOnset, .Ticks = lTicks(lChild)});
                        if (!lIsChordMember)
                            lTimed.back().Rest = lBar.Rests.size() - 1;
                    }
                    // A whole-bar rest without a duration lasts its bar, as long as the other parts make it.
                    const bool lIsBarRest =
                        lChild.child("rest") && Lower(lChild.child("rest").attribute("measure").value()) == "yes";
                    lBar.HasRestWithoutLength =
                        lBar.HasRestWithoutLength || (lIsBarRest && !IntegerChild(lChild, "duration"));
                    if (!lIsChordMember) {
                        ++lInRun;
                        lLastOnset = lPosition;
                        lPosition +=
                            IntegerChild(lChild, "duration") || lIsBarRest ? lTicks(lChild) : WrittenLength(lChild);
                    }
                }
                lBar.Extent = std::max(lBar.Extent, lPosition);
            }
            lEndRun();
            AllowForTupletsOfOtherVoices(lBar.Notes);
            // A marking just before a note stands where the staff should start that note.
            for (tFileMarking& lMarking : lBar.Markings)
                if (lMarking.NextNote < lBar.Notes.size() && lBar.Notes[lMarking.NextNote].Run == lMarking.Run
                    && std::abs(lBar.Notes[lMarking.NextNote].Onset - lMarking.Place) < 0.5)
                    lMarking.Place = lBar.Notes[lMarking.NextNote].Expected;
        }
    }
    return lParts;
}

/// Where each measure starts in the stored score: all parts give it one length, the longest part's, at most the
/// metre's. A short first bar is filled up with rests in front. A part gives none from its change of metre on, but to
/// the measure that holds notes of it before the change.
std::vector<double> MeasureStarts(const std::vector<tFilePart>& aParts, int aBarLength)
{
    std::vector<double> lLengths;
    std::vector<bool> lHasRestWithoutLength;
    for (const tFilePart& lPart : aParts)
        for (std::size_t lIndex = 0; lIndex < lPart.Measures.size()
                                     && (lIndex < lPart.CutFrom || (lIndex == lPart.CutFrom && lPart.CutNotes > 0));
             ++lIndex) {
            lLengths.resize(std::max(lLengths.size(), lIndex + 1), 0);
            lHasRestWithoutLength.resize(lLengths.size(), false);
            lLengths[lIndex] = std::max(lLengths[lIndex], lPart.Measures[lIndex].Extent);
            lHasRestWithoutLength[lIndex] =
                lHasRestWithoutLength[lIndex] || lPart.Measures[lIndex].HasRestWithoutLength;
        }
    for (std::size_t lIndex = 0; lIndex < lLengths.size(); ++lIndex) {
        if (lLengths[lIndex] == 0 && lHasRestWithoutLength[lIndex])
            lLengths[lIndex] = aBarLength;
        // The staff closes a bar on a 32nd: the nearest, the earlier one of two as near. A pickup ends at its bar
        // line.
        if (lLengths[lIndex] > 0 && lIndex > 0)
            lLengths[lIndex] = std::max(std::ceil(lLengths[lIndex] / c32nd - 0.5 - 1e-9) * c32nd, double{c32nd});
    }
    // Short bars in a row make up a bar of the metre; a bar that does not fit in what they leave of it starts on the
    // next bar line.
    std::vector<double> lStarts;
    double lStart = lLengths.empty() ? 0 : std::max(aBarLength - lLengths.front(), 0.0);
    for (const double lLength : lLengths) {
        const double lInMetre = std::fmod(lStart, aBarLength);
        if (lInMetre > 0.5 && std::min(lLength, double(aBarLength)) > aBarLength - lInMetre + 0.5)
            lStart += aBarLength - lInMetre;
        lStarts.push_back(lStart);
        lStart += std::min(lLength, double(aBarLength));
    }
    return lStarts;
}

double Tolerance(const tFileNote& aNote)
{
    return aNote.Slack;
}

/// The importer gives a voice to each entry of the part list that has a name, in their order.
QStringList PartsWithVoices(const pugi::xml_node aRoot)
{
    QStringList lIds;
    for (const pugi::xml_node lList : aRoot)
        if (IsNamed(lList, "part-list"))
            for (const pugi::xml_node lEntry : lList)
                if (IsNamed(lEntry, "score-part")
                    && lEntry.find_child([](pugi::xml_node aChild) { return IsNamed(aChild, "part-name"); }))
                    lIds += QString::fromUtf8(lEntry.attribute("id").value());
    return lIds;
}

/// The notes follow each other from the first bar line, without a gap or an overlap, and fill each bar exactly.
void CheckBarsAreFull(const tVoiceStaff& aVoice, tPartOnsets& aPart)
{
    int lFree = 0;
    for (const tNotePtr& lNote : aVoice) {
        if (const int lPosition = aVoice.GetNoteAbsolutePosition(*lNote); lPosition != lFree)
            aPart.Faults += OSFormat("%s bar %d: a note at %d where the one before it ends at %d", aPart.Id,
                                     lNote->BarNum() + 1, lPosition, lFree);
        lFree = aVoice.GetPositionAfterNote(*lNote);
    }
    std::map<int, int> lFilled;
    for (const tNotePtr& lNote : aVoice) {
        lFilled[lNote->BarNum()] += lNote->Length();
        if (lNote->PositionInBar() + lNote->Length() > aVoice.BarLength())
            aPart.Faults += OSFormat("%s bar %d: a note passes the bar line", aPart.Id, lNote->BarNum() + 1);
    }
    for (const auto& [lBar, lTicks] : lFilled)
        if (lTicks != aVoice.BarLength())
            aPart.Faults +=
                OSFormat("%s bar %d: its notes last %d ticks of %d", aPart.Id, lBar + 1, lTicks, aVoice.BarLength());
}

/// Each of the stored part's notes stands where the file has a note of its tone, no two for one: in the part, or in
/// one of `aSharing`, the parts of its id, which fill the same voice.
void CheckPlaces(const tVoiceStaff& aVoice, const tFilePart& aFile, const std::vector<const tFilePart*>& aSharing,
                 const std::vector<double>& aStarts, tPartOnsets& aPart)
{
    struct tPlace {
        double Onset = 0;
        double Slack = 0;
    };
    std::map<int, std::vector<tPlace>> lPlaces; // by tone: where the file puts each note and how far it may be off
    std::vector<const tFilePart*> lParts = aSharing;
    lParts.push_back(&aFile);
    for (const tFilePart* lPart : lParts)
        for (std::size_t lIndex = 0; lIndex < lPart->Measures.size() && lIndex < aStarts.size(); ++lIndex)
            for (const tFileNote& lNote : lPart->Measures[lIndex].Notes)
                lPlaces[lNote.Tone].push_back({aStarts[lIndex] + lNote.Expected, Tolerance(lNote)});
    std::map<int, std::vector<int>> lStored; // by tone: the indices, which follow the positions
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex)
        if (const tNote& lNote = aVoice[lIndex]; lNote.Tone() != cNoTone && !lNote.IsTiedBackward())
            lStored[lNote.Tone()].push_back(lIndex);
    for (auto& [lTone, lNotes] : lStored)
        std::ranges::sort(lNotes, {}, [&](int aIndex) { return aVoice.GetNoteAbsolutePosition(aIndex); });

    // A file's note stands for a stretch of places; from the first stored note on, each takes the stretch that holds
    // it and ends first, which keeps as many in place as can be.
    for (auto& [lTone, lNotes] : lStored) {
        std::vector<tPlace>& lOfTone = lPlaces[lTone];
        std::ranges::sort(lOfTone, {}, [](const tPlace& aPlace) { return aPlace.Onset - aPlace.Slack; });
        std::priority_queue<double, std::vector<double>, std::greater<>> lOpen; // the ends of the stretches begun
        std::size_t lNext = 0;
        for (const int lIndex : lNotes) {
            ++aPart.Notes;
            const int lOnset = aVoice.GetNoteAbsolutePosition(lIndex);
            for (; lNext < lOfTone.size() && lOfTone[lNext].Onset - lOfTone[lNext].Slack <= lOnset; ++lNext)
                lOpen.push(lOfTone[lNext].Onset + lOfTone[lNext].Slack);
            while (!lOpen.empty() && lOpen.top() < lOnset)
                lOpen.pop();
            if (!lOpen.empty()) {
                lOpen.pop();
                ++aPart.InPlace;
                continue;
            }
            const tNote& lNote = aVoice[lIndex];
            const auto lNearest = std::ranges::min_element(
                lOfTone, {}, [&](const tPlace& aPlace) { return std::abs(aPlace.Onset - lOnset); });
            if (lNearest == lOfTone.end())
                aPart.Faults += OSFormat("%s bar %d: tone %d at %d, which the file does not have", aPart.Id,
                                         lNote.BarNum() + 1, lTone, lOnset);
            else if (std::abs(lNearest->Onset - lOnset) <= lNearest->Slack)
                aPart.Faults += OSFormat("%s bar %d: tone %d at %d, a second note for the file's at %.1f", aPart.Id,
                                         lNote.BarNum() + 1, lTone, lOnset, lNearest->Onset);
            else
                aPart.Faults += OSFormat("%s bar %d: tone %d at %d, the nearest of the file's at %.1f", aPart.Id,
                                         lNote.BarNum() + 1, lTone, lOnset, lNearest->Onset);
        }
    }
}

/// Whether a note or rest of another run of the measure sounds with it: the importer keeps one of two voices where
/// they overlap, and says so. A rest of a tuplet that has begun is not cut, and a tuplet whose first note gives way
/// goes with it. They overlap where the staff should draw them, as a tuplet whose durations a program rounded lasts
/// as long as its written values.
bool SoundsWithAnotherVoice(const tFileNote& aNote, const tFileMeasure& aMeasure, bool aIsOwnMeasure = true)
{
    const auto lOverlaps = [&](const tFileNote& aOther) {
        return (!aIsOwnMeasure || aOther.Run != aNote.Run)
               && aOther.Expected < aNote.Expected + std::max(aNote.Ticks, 1.0)
               && aNote.Expected < aOther.Expected + std::max(aOther.Ticks, 1.0);
    };
    return std::ranges::any_of(aMeasure.Notes, lOverlaps) || std::ranges::any_of(aMeasure.Rests, lOverlaps);
}

/// How long the stored note sounds, with the notes tied to it.
int TiedTicks(const tNote& aNote)
{
    int lTicks = aNote.Length();
    for (tNotePtr lNext = aNote.NoteLinks().TiedNextNote(); lNext; lNext = lNext->NoteLinks().TiedNextNote())
        lTicks += lNext->Length();
    return lTicks;
}

void AddLoss(tPartOnsets& aPart, std::size_t aBar, const QString& aFault)
{
    aPart.Faults += aFault;
    aPart.Losses.push_back({aBar, aFault});
}

/// Each note of the file, or one tone of each chord, has one of the stored part's notes in its place, none of them
/// standing for two, and that note sounds as long as the file's, to a 32nd. Left aside are what the importer leaves
/// out by rule and reports: a note tied back to the one before it, which it may hold as a part of that, one that
/// sounds with another voice, one past the bar line or closer to another one than the staff can draw, and what comes
/// from another metre on. Parts of one id fill one voice: a note that sounds with one of `aSharing` is another voice's.
void CheckNoneIsLost(const tVoiceStaff& aVoice, const tFilePart& aFile, const std::vector<double>& aStarts,
                     const std::vector<const tFilePart*>& aSharing, tPartOnsets& aPart)
{
    std::multimap<int, int> lStored; // by tone: the index
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex)
        if (const tNote& lNote = aVoice[lIndex]; lNote.Tone() != cNoTone && !lNote.IsTiedBackward())
            lStored.emplace(lNote.Tone(), lIndex);

    const std::size_t lMeasures =
        std::min({aFile.Measures.size(), aStarts.size(), aFile.CutFrom == cNotCut ? cNotCut : aFile.CutFrom + 1});
    for (std::size_t lIndex = 0; lIndex < lMeasures; ++lIndex) {
        const std::span<const tFileNote> lNotes(aFile.Measures[lIndex].Notes.data(),
                                                lIndex == aFile.CutFrom ? aFile.CutNotes
                                                                        : aFile.Measures[lIndex].Notes.size());
        const double lLength = std::min(aFile.Measures[lIndex].Extent, double(aVoice.BarLength()));
        std::map<int, int> lLastOfRun; // the stored note that the run's last kept note has
        for (std::size_t lFirst = 0; lFirst < lNotes.size();) {
            std::size_t lEnd = lFirst + 1; // a chord's notes follow each other, on one onset of one run
            while (lEnd < lNotes.size() && lNotes[lEnd].Run == lNotes[lFirst].Run
                   && lNotes[lEnd].Onset == lNotes[lFirst].Onset)
                ++lEnd;
            const std::span lChord(lNotes.begin() + lFirst, lNotes.begin() + lEnd);
            lFirst = lEnd;
            const tFileNote& lNote = lChord.front();
            const auto lSoundsWithASharingPart = [&](const tFilePart* aOther) {
                return lIndex < aOther->Measures.size()
                       && SoundsWithAnotherVoice(lNote, aOther->Measures[lIndex], false);
            };
            if (std::ranges::all_of(lChord, &tFileNote::IsTiedBack) || lNote.Expected >= lLength
                || SoundsWithAnotherVoice(lNote, aFile.Measures[lIndex])
                || std::ranges::any_of(aSharing, lSoundsWithASharingPart))
                continue;
            const double lOnset = aStarts[lIndex] + lNote.Expected;
            const auto lDistance = [&](int aStored) {
                return std::abs(aVoice.GetNoteAbsolutePosition(aStored) - lOnset);
            };
            // A note of the next measure never stands for one that the import left out just before its bar line.
            const auto lIsInMeasure = [&](int aStored) {
                return lIndex + 1 >= aStarts.size() || aVoice.GetNoteAbsolutePosition(aStored) < aStarts[lIndex + 1];
            };
            // The notes of a run keep their order: each stands after the one before it.
            const int lAfter = lLastOfRun.contains(lNote.Run) ? lLastOfRun[lNote.Run] : -1;
            const auto lIsInOrder = [&](int aStored) {
                return lAfter < 0 || aVoice.GetNoteAbsolutePosition(aStored) > aVoice.GetNoteAbsolutePosition(lAfter);
            };
            std::optional<std::multimap<int, int>::iterator> lFound;
            bool lIsOutOfOrder = false;
            for (const tFileNote& lTone : lChord) {
                const auto [lFrom, lTo] = lStored.equal_range(lTone.Tone);
                for (auto lCandidate = lFrom; lCandidate != lTo; ++lCandidate) {
                    if (lDistance(lCandidate->second) > Tolerance(lNote) || !lIsInMeasure(lCandidate->second))
                        continue;
                    if (!lIsInOrder(lCandidate->second))
                        lIsOutOfOrder = true;
                    else if (!lFound || lDistance(lCandidate->second) < lDistance((*lFound)->second))
                        lFound = lCandidate;
                }
            }
            if (!lFound && lIsOutOfOrder) {
                // Also where the staff could not draw it apart from its neighbour, and might have left it out.
                aPart.Faults += OSFormat("%s bar %d: the file's tone %d at %.1f is drawn before the note before it",
                                         aPart.Id, static_cast<int>(lIndex) + 1, lNote.Tone, lOnset);
                continue;
            }
            if (!lFound) {
                if (!lNote.IsCrowded)
                    AddLoss(aPart, lIndex,
                            OSFormat("%s bar %d: the file's tone %d at %.1f is lost", aPart.Id,
                                     static_cast<int>(lIndex) + 1, lNote.Tone, lOnset));
                continue;
            }
            const tNote& lKept = aVoice[(*lFound)->second];
            lLastOfRun[lNote.Run] = (*lFound)->second;
            lStored.erase(*lFound);
            const double lTicks = std::min(lNote.Ticks, lLength - lNote.Expected);
            const bool lIsAlone = lChord.size() == 1 && !lNote.IsTiedOn && !lNote.IsCrowded;
            if (lIsAlone && std::abs(TiedTicks(lKept) - lTicks) > c32nd + 1)
                AddLoss(aPart, lIndex,
                        OSFormat("%s bar %d: the file's tone %d at %.1f sounds %d ticks of %.1f", aPart.Id,
                                 static_cast<int>(lIndex) + 1, lNote.Tone, lOnset, TiedTicks(lKept), lTicks));
        }
    }
}

/// Each marking of the file in its bar belongs to the note drawn at its place, where one is drawn near it: half a 32nd
/// from it at most, and the file's rounding of that place to its divisions. The voice keeps one for each.
void CheckMarkings(tVoiceStaff& aVoice, tVoiceListStaff& aScore, const tFilePart& aFile,
                   const std::vector<double>& aStarts, tPartOnsets& aPart)
{
    std::vector<std::pair<std::size_t, tFileMarking>> lInFile; // by bar, from the score's start
    // The import keeps what comes before the change of metre in the measure where it cuts the part.
    const std::size_t lMeasures =
        std::min({aFile.Measures.size(), aStarts.size(), aFile.CutFrom == cNotCut ? cNotCut : aFile.CutFrom + 1});
    for (std::size_t lIndex = 0; lIndex < lMeasures; ++lIndex)
        for (const tFileMarking& lMarking : aFile.Measures[lIndex].Markings)
            lInFile.push_back({lIndex, {aStarts[lIndex] + lMarking.Place, lMarking.Division}});
    // At the end of its bar, or past it, a marking stands before no note of the bar.
    const auto lIsInBar = [&](const std::pair<std::size_t, tFileMarking>& aMarking) {
        const tFileMeasure& lMeasure = aFile.Measures[aMarking.first];
        return aMarking.second.Place - aStarts[aMarking.first]
               < std::min(lMeasure.Extent, double(aVoice.BarLength())) - 0.5;
    };
    std::vector<const tVoiceDynamics*> lKept;
    if (const tVoiceDynamicsList* lItems = aScore.GenericItemList().GetVoiceDynamicsList(&aVoice, false))
        for (int lIndex = 0; lIndex < lItems->Count(); ++lIndex)
            if (lItems->Item(lIndex).DynamicsType() == tDynamicsType::dtMarking)
                lKept.push_back(&lItems->Item(lIndex));
    // Without a note of the file that takes time, a marking has none to belong to: a note that takes none stands on
    // its bar line, where the import leaves it out.
    const auto lTakesTime = [](const tFileNote& aNote) { return aNote.Ticks > 0; };
    const bool lHasNotes = std::ranges::any_of(aFile.Measures, [&](const tFileMeasure& aMeasure) {
        return std::ranges::any_of(aMeasure.Notes, lTakesTime) || std::ranges::any_of(aMeasure.Rests, lTakesTime);
    });
    if (aVoice.IsEmpty() || !lHasNotes)
        return;
    if (lKept.size() != lInFile.size()) {
        aPart.Faults += OSFormat("%s: %d markings of the file, %d kept", aPart.Id, static_cast<int>(lInFile.size()),
                                 static_cast<int>(lKept.size()));
        return;
    }
    for (std::size_t lIndex = 0; lIndex < lKept.size(); ++lIndex) {
        const std::size_t lBar = lInFile[lIndex].first;
        const tFileMarking& lMarking = lInFile[lIndex].second;
        const double lNear = c32nd / 2.0 + lMarking.Division;
        const auto lIsNear = [&](int aNote) {
            return std::abs(aVoice.GetNoteAbsolutePosition(aNote) - lMarking.Place) <= lNear;
        };
        const int lNote = lKept[lIndex]->Point.NoteIndex;
        if (!lIsInBar(lInFile[lIndex]))
            continue;
        bool lIsDrawnNear = false;
        for (int lOther = 0; lOther < aVoice.Count() && !lIsDrawnNear; ++lOther)
            lIsDrawnNear = lIsNear(lOther);
        if (lIsDrawnNear && (!aVoice.HasIndex(lNote) || !lIsNear(lNote)))
            aPart.Faults += OSFormat("%s bar %d: the marking at %.1f belongs to the note at %d", aPart.Id,
                                     static_cast<int>(lBar) + 1, lMarking.Place,
                                     aVoice.HasIndex(lNote) ? aVoice.GetNoteAbsolutePosition(lNote) : -1);
    }
}

} // namespace

QStringList UnreportedFaults(const tPartOnsets& aPart, const std::vector<musicxml::tWrittenRemark>& aRemarks)
{
    // The bars that the report names with a loss. A remark without measures is about the whole part.
    std::vector<bool> lExcused(aPart.Measures.size(), false);
    for (const musicxml::tWrittenRemark& lRemark : aRemarks) {
        if (lRemark.Part != aPart.Id
            || !(lRemark.Message.endsWith("left out") || lRemark.Message.endsWith("cut at the bar line")))
            continue;
        for (std::size_t lBar = 0; lBar < aPart.Measures.size(); ++lBar)
            lExcused[lBar] = lExcused[lBar] || lRemark.Measures.empty()
                             || std::ranges::any_of(aPart.Measures[lBar], [&](const musicxml::tMeasureName& aMeasure) {
                                    return std::ranges::find(lRemark.Measures, aMeasure) != lRemark.Measures.end();
                                });
    }
    QStringList lFaults = aPart.Faults;
    for (const auto& [lBar, lFault] : aPart.Losses)
        if (lBar < lExcused.size() && lExcused[lBar])
            lFaults.removeOne(lFault);
    return lFaults;
}

std::vector<tPartOnsets> MeasureOnsets(const QByteArray& aDocument, tVoiceListStaff& aImported)
{
    pugi::xml_document lDocument;
    if (!aImported.TimeSignature().HasRhythm() || !lDocument.load_buffer(aDocument.data(), aDocument.size()))
        return {};
    // As the library stores it.
    tMemoryStream lBytes;
    aImported.WriteStream(lBytes, tVoiceListVersion::vlv80, {});
    tMemoryStream lStream(lBytes.data());
    tVoiceListStaff lStored;
    bool lHasUnknownData = false;
    if (!lStored.ReadStream(lStream, lHasUnknownData))
        return {tPartOnsets{.Faults = {"the stored score does not read back"}}};
    std::vector<tFilePart> lFile = ReadParts(lDocument.document_element(), lStored.TimeSignature().BarLength(),
                                             cTimeSignatureNames.Name(lStored.TimeSignature().Index()).toStdString());
    const QStringList lIds = PartsWithVoices(lDocument.document_element());
    const tStaffVoiceArray lVoices = lStored.RealVoices().Where(
        [](const tVoiceStaff& aVoice) { return !aVoice.IsLeadSheetChordVoice() && !IsHarmonyVoice(aVoice); });
    const std::vector<double> lStarts = MeasureStarts(lFile, lStored.TimeSignature().BarLength());
    // A pickup whose first beat lies between the 32nds starts on the nearest one, unless a tuplet starts it.
    if (!lStarts.empty() && !IsOnPlainGrid(lStarts.front()))
        for (tFilePart& lPart : lFile)
            if (!lPart.Measures.empty())
                for (tFileNote& lNote : lPart.Measures.front().Notes)
                    lNote.Slack += c32nd / 2.0;

    // The dynamics are the import's, on its own voices.
    const tStaffVoiceArray lImportedVoices = aImported.RealVoices().Where(
        [](const tVoiceStaff& aVoice) { return !aVoice.IsLeadSheetChordVoice() && !IsHarmonyVoice(aVoice); });

    std::vector<tPartOnsets> lParts;
    for (const tFilePart& lPart : lFile) {
        tPartOnsets& lOnsets = lParts.emplace_back(tPartOnsets{.Id = lPart.Id});
        for (const tFileMeasure& lMeasure : lPart.Measures)
            lOnsets.Measures.push_back(lMeasure.Numbers);
        const qsizetype lIndex = lIds.indexOf(lPart.Id);
        if (lIndex < 0 || lIndex >= std::ssize(lVoices)) {
            lOnsets.Faults += lPart.Id + ": no voice";
            continue;
        }
        // Parts of one id fill one voice, which holds the notes and the markings of all of them.
        std::vector<const tFilePart*> lSharing;
        for (const tFilePart& lOther : lFile)
            if (&lOther != &lPart && lOther.Id == lPart.Id)
                lSharing.push_back(&lOther);
        CheckBarsAreFull(*lVoices[lIndex], lOnsets);
        CheckPlaces(*lVoices[lIndex], lPart, lSharing, lStarts, lOnsets);
        CheckNoneIsLost(*lVoices[lIndex], lPart, lStarts, lSharing, lOnsets);
        if (lIndex < std::ssize(lImportedVoices) && lSharing.empty())
            CheckMarkings(*lImportedVoices[lIndex], aImported, lPart, lStarts, lOnsets);
    }
    return lParts;
}

} // namespace velkora::onsets
