// Bars made at random, each exact in the file but for the rounding of its places to the divisions, as programs write
// them: every import keeps the rules that hold whatever the file holds.

#include "Documents.h"
#include "foundation/core/Format.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "support/library/Onsets.h"

#include <cmath>
#include <random>

namespace velkora::test {
namespace {

using ImportRandomBars = tLibraryTest;

/// A note as the file writes it, before its duration is rounded to the divisions.
struct tWrittenNote {
    QString Pitch;
    const char* Type = "quarter";
    bool IsDotted = false;
    int Actual = 1;
    int Normal = 1;
    /// Exactly, from its written value.
    double Ticks = 0;
};

struct tValue {
    const char* Type;
    int Ticks;
};

constexpr tValue cValues[] = {{"32nd", 210},     {"16th", 420},  {"eighth", 840},
                              {"quarter", 1680}, {"half", 3360}, {"whole", 6720}};

struct tRatio {
    int Actual;
    int Normal;
    /// Whether the staff draws it, and so another tuplet may stand inside one of its places.
    bool IsDrawn;
};

// Every ratio that programs write, drawn ones and others.
constexpr tRatio cRatios[] = {{3, 2, true},  {5, 4, true},  {6, 4, true},  {7, 4, true},   {2, 3, false}, {4, 3, false},
                              {7, 6, false}, {9, 8, false}, {10, 8, true}, {11, 8, false}, {13, 8, false}};
constexpr tRatio cInner[] = {{3, 2, true}, {5, 4, true}};

class tBarMaker {
public:
    explicit tBarMaker(std::uint32_t aSeed)
        : fRandom(aSeed)
    {
    }

    int Divisions()
    {
        constexpr int cCommon[] = {2, 3, 4, 6, 8, 10, 12, 16, 24, 48, 96, 120, 256, 480, 960, 10080};
        return Chance(0.8) ? cCommon[Pick(std::size(cCommon))] : Between(2, 10080);
    }

    /// Fills a bar of that many ticks. A program's divisions express its plain values, and the durations of its
    /// tuplets are rounded; no two notes come closer in the file than the staff can draw apart.
    std::vector<tWrittenNote> Bar(int aTicks, int aDivisions)
    {
        fDivisions = aDivisions;
        for (int lTry = 0; lTry < 50; ++lTry) {
            std::vector<tWrittenNote> lNotes;
            double lLeft = aTicks;
            while (lLeft > 0.5 && ((Chance(0.35) && AddTuplet(lLeft, lNotes)) || AddPlain(lLeft, lNotes)))
                ;
            if (lLeft < 0.5)
                return lNotes;
        }
        return {{Pitch(), "whole", false, 1, 1, double(aTicks)}};
    }

    /// A bar that a second voice may enter late, or leave early.
    std::vector<tWrittenNote> SecondVoice(int aTicks, int aDivisions)
    {
        std::vector<tWrittenNote> lNotes = Bar(aTicks, aDivisions);
        for (std::size_t lEnd = Chance(0.3) ? Pick(lNotes.size()) : 0, lIndex = 0; lIndex < lEnd; ++lIndex)
            lNotes[lIndex].Pitch.clear();
        for (std::size_t lFrom = Chance(0.2) ? Pick(lNotes.size()) + 1 : lNotes.size(); lFrom < lNotes.size(); ++lFrom)
            lNotes[lFrom].Pitch.clear();
        return lNotes;
    }

    /// A bar that falls silent for a while, without rests: a `forward` steps over the silence, which may cut a tuplet
    /// short. The divisions express where the silence starts and ends, as a program writes it.
    std::vector<tWrittenNote> Pausing(std::vector<tWrittenNote> aNotes, int aDivisions)
    {
        if (aNotes.size() < 3 || !Chance(0.3))
            return aNotes;
        fDivisions = aDivisions;
        const std::size_t lFrom = Pick(aNotes.size() - 2) + 1;
        const std::size_t lEnd = lFrom + 1 + Pick(aNotes.size() - 1 - lFrom);
        double lStart = 0;
        for (std::size_t lIndex = 0; lIndex < lFrom; ++lIndex)
            lStart += aNotes[lIndex].Ticks;
        double lStop = lStart;
        for (std::size_t lIndex = lFrom; lIndex < lEnd; ++lIndex)
            lStop += aNotes[lIndex].Ticks;
        if (!IsExpressed(lStart) || !IsExpressed(lStop))
            return aNotes;
        for (std::size_t lIndex = lFrom; lIndex < lEnd; ++lIndex)
            aNotes[lIndex].Pitch.clear();
        return aNotes;
    }

private:
    bool Chance(double aShare) { return std::uniform_real_distribution<double>(0, 1)(fRandom) < aShare; }
    std::size_t Pick(std::size_t aCount) { return std::uniform_int_distribution<std::size_t>(0, aCount - 1)(fRandom); }
    int Between(int aFrom, int aTo) { return std::uniform_int_distribution<int>(aFrom, aTo)(fRandom); }

    bool IsExpressed(double aTicks) const
    {
        const double lDivisions = aTicks * fDivisions / cTicksPerQuarter;
        return std::abs(lDivisions - std::round(lDivisions)) < 1e-9;
    }
    double Division() const { return double{cTicksPerQuarter} / fDivisions; }

    QString Pitch()
    {
        constexpr const char* cSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
        return Chance(0.15) ? QString("r") : QString(cSteps[Pick(7)]) + QString::number(Between(3, 5));
    }

    bool AddPlain(double& aLeft, std::vector<tWrittenNote>& aNotes)
    {
        std::vector<tWrittenNote> lFitting;
        for (const tValue& lValue : cValues)
            for (const bool lIsDotted : {false, true}) {
                const double lTicks = lValue.Ticks * (lIsDotted ? 1.5 : 1.0);
                if (lTicks <= aLeft + 0.5 && IsExpressed(lTicks) && (!lIsDotted || lValue.Ticks > 210))
                    lFitting.push_back({Pitch(), lValue.Type, lIsDotted, 1, 1, lTicks});
            }
        if (lFitting.empty())
            return false;
        aNotes.push_back(lFitting[Pick(lFitting.size())]);
        aLeft -= aNotes.back().Ticks;
        return true;
    }

    /// The notes of a drawn tuplet stand on its own places, exactly as written. Those of a tuplet that the staff does
    /// not draw stand on the 32nds, or where two would take one 32nd, as seven 32nds in 7:6 do, on a drawn tuplet's
    /// places, 168 ticks at most apart; the divisions may have moved them by up to a division.
    bool FarEnough(double aPlace, bool aIsDrawn) const
    {
        return aIsDrawn ? aPlace >= 170 : aPlace >= 170 + (IsExpressed(aPlace) ? 0 : Division());
    }

    /// A group of one ratio whose notes are written with one value, some of them maybe a tuplet inside one of its
    /// places.
    bool AddTuplet(double& aLeft, std::vector<tWrittenNote>& aNotes)
    {
        const tRatio lRatio = cRatios[Pick(std::size(cRatios))];
        const tValue lBase = cValues[Pick(std::size(cValues) - 1)];
        const double lPlace = double(lBase.Ticks) * lRatio.Normal / lRatio.Actual;
        const double lSpan = lPlace * lRatio.Actual;
        if (lSpan > aLeft + 0.5 || !IsExpressed(lSpan) || !FarEnough(lPlace, lRatio.IsDrawn))
            return false;
        for (int lIndex = 0; lIndex < lRatio.Actual; ++lIndex) {
            const tRatio lInner = cInner[Pick(std::size(cInner))];
            const int lInnerBase = lBase.Ticks / lInner.Normal;
            const double lInnerPlace = lPlace / lInner.Actual;
            // Inside a drawn tuplet a nested one's notes take the places of its 32nds, 168 ticks at most apart.
            const bool lIsNested = lRatio.IsDrawn && lRatio.Normal <= 4 && lRatio.Actual != 6 && Chance(0.35)
                                   && lInnerBase >= 210
                                   && lInnerPlace >= 170 + (IsExpressed(lInnerPlace) ? 0 : Division());
            if (!lIsNested) {
                aNotes.push_back({Pitch(), lBase.Type, false, lRatio.Actual, lRatio.Normal, lPlace});
                continue;
            }
            const char* lType = std::ranges::find(cValues, lInnerBase, &tValue::Ticks)->Type;
            for (int lInIndex = 0; lInIndex < lInner.Actual; ++lInIndex)
                aNotes.push_back(
                    {Pitch(), lType, false, lRatio.Actual * lInner.Actual, lRatio.Normal * lInner.Normal, lInnerPlace});
        }
        aLeft -= lSpan;
        return true;
    }

    std::mt19937 fRandom;
    int fDivisions = 1;
};

/// A part's bars, each as one voice or more.
using tWrittenPart = std::vector<std::vector<std::vector<tWrittenNote>>>;

/// Another metre from a bar on: its `time` stands before the notes of that bar, or after the first few of its first
/// voice, where a program may write it too.
struct tMetreChange {
    std::size_t Bar = 0;
    QString Time;
    std::size_t AfterNotes = 0;
};

/// The part's measures: each place in divisions, rounded down or to the nearest as a program does, the duration being
/// what lies between two places. A second voice follows a `backup` to the bar's start.
/// With `aMarked`, a marking stands before each sounding note of the first voice, and where it comes before a change
/// of metre, its place in ticks is kept there.
QString PartXml(const tWrittenPart& aBars, int aDivisions, bool aRoundsDown, const QString& aTime,
                const std::optional<tMetreChange>& aChange, std::vector<double>* aMarked = nullptr)
{
    QString lXml;
    bool lIsChanged = false;
    double lBarStart = 0;
    for (std::size_t lBar = 0; lBar < aBars.size(); ++lBar) {
        lXml += OSFormat(R"(<measure number="%d">)", static_cast<int>(lBar) + 1);
        if (lBar == 0)
            lXml += OSFormat("<attributes><divisions>%d</divisions></attributes>", aDivisions) + aTime;
        const auto lInDivisions = [&](double aTicks) {
            const double lDivisions = aTicks * aDivisions / cTicksPerQuarter;
            return static_cast<long long>(aRoundsDown ? std::floor(lDivisions + 1e-9) : std::round(lDivisions));
        };
        for (std::size_t lVoice = 0; lVoice < aBars[lBar].size(); ++lVoice) {
            double lPlace = 0;
            // Time in which the voice is silent, without rests.
            double lSilentFrom = 0;
            const auto lEndSilence = [&] {
                if (lPlace > lSilentFrom)
                    lXml += MoveXml("forward", static_cast<int>(lInDivisions(lPlace) - lInDivisions(lSilentFrom)));
            };
            std::size_t lWritten = 0;
            for (const tWrittenNote& lNote : aBars[lBar][lVoice]) {
                if (lNote.Pitch.isEmpty()) {
                    lPlace += lNote.Ticks;
                    continue;
                }
                if (aChange && lBar == aChange->Bar && lVoice == 0 && lWritten++ == aChange->AfterNotes) {
                    lXml += aChange->Time;
                    lIsChanged = true;
                }
                lEndSilence();
                if (aMarked && lVoice == 0 && lNote.Pitch != "r") {
                    lXml += "<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>";
                    if (!lIsChanged)
                        aMarked->push_back(lBarStart + lPlace);
                }
                const long long lDuration = lInDivisions(lPlace + lNote.Ticks) - lInDivisions(lPlace);
                lPlace += lNote.Ticks;
                lSilentFrom = lPlace;
                QString lMore = OSFormat("<duration>%d</duration><voice>%d</voice>", static_cast<int>(lDuration),
                                         static_cast<int>(lVoice) + 1);
                if (lNote.IsDotted)
                    lMore += "<dot/>";
                if (lNote.Actual > 1 || lNote.Normal > 1)
                    lMore +=
                        OSFormat("<time-modification><actual-notes>%d</actual-notes><normal-notes>%d</normal-notes>"
                                 "</time-modification>",
                                 lNote.Actual, lNote.Normal);
                lXml += NoteXml(lNote.Pitch, lNote.Type, lMore);
            }
            lEndSilence();
            if (aChange && lBar == aChange->Bar && lVoice == 0 && !lIsChanged) {
                lXml += aChange->Time;
                lIsChanged = true;
            }
            if (lVoice == 0)
                lBarStart += lPlace;
            if (lVoice + 1 < aBars[lBar].size())
                lXml += MoveXml("backup", static_cast<int>(lInDivisions(lPlace)));
        }
        lXml += "</measure>";
    }
    return lXml;
}

/// Those before the change of metre, where the import cuts the part.
int CountSounding(const tWrittenPart& aBars, const std::optional<tMetreChange>& aChange)
{
    int lCount = 0;
    for (std::size_t lBar = 0; lBar < aBars.size(); ++lBar)
        for (std::size_t lVoice = 0; lVoice < aBars[lBar].size(); ++lVoice) {
            std::size_t lWritten = 0;
            for (const tWrittenNote& lNote : aBars[lBar][lVoice]) {
                if (lNote.Pitch.isEmpty())
                    continue;
                const bool lIsCut = aChange
                                    && (lBar > aChange->Bar
                                        || (lBar == aChange->Bar && (lVoice > 0 || lWritten >= aChange->AfterNotes)));
                ++lWritten;
                lCount += lNote.Pitch != "r" && !lIsCut ? 1 : 0;
            }
        }
    return lCount;
}

/// How many of the bar's first notes end before the bar line of the metre before a change: after them the change
/// may come.
std::size_t NotesWithin(const std::vector<tWrittenNote>& aNotes, int aBarTicks)
{
    double lEnd = 0;
    std::size_t lWritten = 0;
    for (const tWrittenNote& lNote : aNotes) {
        lEnd += lNote.Ticks;
        if (lEnd > aBarTicks + 0.5)
            break;
        lWritten += lNote.Pitch.isEmpty() ? 0 : 1;
    }
    return lWritten;
}

// In each part the notes follow one another without a gap or an overlap from the first bar line, none passes a bar
// line, and the part reaches its last one; every note of the file is kept with its tone, to the tick where the staff
// can draw its place and within half a 32nd elsewhere, and sounds about as long as the file's. The document's own
// check holds each import to all but the count. A part of two voices, which the import merges into one, keeps the
// same rules, but that of two notes that sound at once one may give way. Where the metre changes, at a bar line or
// after the first notes of a bar, the score keeps its first one: each part ends at the change, every note before it
// kept so, and the report names the change in its measure.
TEST_F(ImportRandomBars, EveryImportKeepsItsBarsWholeAndItsNotesInPlace)
{
    constexpr struct {
        int Beats;
        int BeatType;
    } cMetres[] = {{2, 4}, {3, 4}, {4, 4}, {6, 8}, {3, 8}, {2, 2}};
    constexpr int cDocuments = 100;
    constexpr int cBars = 3;
    const auto lBarTicksOf = [](const auto& aMetre) { return cTicksPerQuarter * 4 * aMetre.Beats / aMetre.BeatType; };
    tBarMaker lMaker(20261230);
    // Apart, so that the first voices stay as they are.
    tBarMaker lSecondVoices(20261231);
    tBarMaker lSilences(20261232);
    for (int lDocument = 0; lDocument < cDocuments; ++lDocument) {
        const auto& lMetre = cMetres[lDocument % std::size(cMetres)];
        const int lBarTicks = lBarTicksOf(lMetre);
        // In every fifth document the metre changes in the second or third bar, in every other one of those after the
        // first notes of the bar.
        const bool lChangesMetre = lDocument % 5 == 2;
        const auto& lNewMetre = cMetres[(lDocument + 1 + lDocument / 5 % 5) % std::size(cMetres)];
        const std::size_t lChangeBar = 1 + lDocument / 5 % 2;
        const bool lChangesInBar = lDocument / 10 % 2 == 1;
        const auto lTicksOfBar = [&](std::size_t aBar) {
            return lChangesMetre && aBar >= lChangeBar ? lBarTicksOf(lNewMetre) : lBarTicks;
        };
        // A program writes its bar lines exactly: its divisions make up each bar.
        int lDivisions = lMaker.Divisions();
        for (const int lTicks : {lBarTicks, lTicksOfBar(cBars - 1)})
            if (std::int64_t{lTicks} * lDivisions % cTicksPerQuarter != 0)
                lDivisions *= 2;
        const bool lRoundsDown = lDocument % 2 == 0;
        // In every third document the second part has two voices, which the import merges into one.
        const bool lHasTwoVoices = lDocument % 3 == 1;
        std::vector<tWrittenPart> lParts(2);
        std::vector<std::optional<tMetreChange>> lChanges;
        QStringList lXml;
        // The first part has a marking before each sounding note.
        std::vector<double> lMarked;
        for (auto& lPart : lParts) {
            for (std::size_t lBar = 0; lBar < cBars; ++lBar)
                lPart.push_back({lSilences.Pausing(lMaker.Bar(lTicksOfBar(lBar), lDivisions), lDivisions)});
            if (lHasTwoVoices && &lPart == &lParts.back())
                for (std::size_t lBar = 0; lBar < cBars; ++lBar)
                    lPart[lBar].push_back(lSecondVoices.SecondVoice(lTicksOfBar(lBar), lDivisions));
            std::optional<tMetreChange> lChange;
            if (lChangesMetre)
                lChange = tMetreChange{
                    lChangeBar, TimeXml(lNewMetre.Beats, lNewMetre.BeatType),
                    lChangesInBar ? std::min<std::size_t>(NotesWithin(lPart[lChangeBar].front(), lBarTicks), 2) : 0};
            lChanges.push_back(lChange);
            lXml += PartXml(lPart, lDivisions, lRoundsDown, TimeXml(lMetre.Beats, lMetre.BeatType), lChange,
                            &lPart == &lParts.front() ? &lMarked : nullptr);
        }
        QString lName =
            OSFormat("document %d in %d/%d, divisions %d", lDocument, lMetre.Beats, lMetre.BeatType, lDivisions);
        if (lChangesMetre)
            lName += OSFormat(", in %d/%d from bar %d after %d notes", lNewMetre.Beats, lNewMetre.BeatType,
                              static_cast<int>(lChangeBar) + 1, static_cast<int>(lChanges.front()->AfterNotes));
        SCOPED_TRACE(lName.toStdString());
        tImported lImported(ScoreXml(lXml));
        ASSERT_TRUE(IsAcceptance(lImported.Result)) << lImported.Importer.ParseErrorDetails().toStdString();
        // The verdict is that of the last remark, which may come after the cut.
        if (lChangesMetre) {
            EXPECT_THAT(lImported.Importer.ParseErrorDetails(),
                        Mentions(OSFormat(R"(Part id "P1" Measure "%d": Multiple time signatures found: %d/%d, %d/%d)",
                                          static_cast<int>(lChangeBar) + 1, lNewMetre.Beats, lNewMetre.BeatType,
                                          lMetre.Beats, lMetre.BeatType)));
        }
        const std::vector<tPartOnsets> lOnsets = MeasureOnsets(ScoreXml(lXml).toUtf8(), lImported.Score);
        ASSERT_EQ(lOnsets.size(), lParts.size());
        for (std::size_t lPart = 0; lPart < lParts.size(); ++lPart) {
            // Where two voices sound together, one of them gives way.
            if (lParts[lPart].front().size() == 1) {
                EXPECT_EQ(lOnsets[lPart].Notes, CountSounding(lParts[lPart], lChanges[lPart]))
                    << lOnsets[lPart].Id.toStdString();
            }
            EXPECT_EQ(lOnsets[lPart].InPlace, lOnsets[lPart].Notes) << lOnsets[lPart].Id.toStdString();
        }
        // Each marking stands on the note drawn at its place: half a 32nd from it at most, and the file's rounding of
        // that place to its divisions.
        const double lNear = 105 + double{cTicksPerQuarter} / lDivisions;
        const tVoiceStaff& lFirst = lImported.Score.Voice(0);
        const tVoiceDynamicsList* lItems =
            lImported.Score.GenericItemList().GetVoiceDynamicsList(&lImported.Score.Voice(0), false);
        // A part of rests only has none.
        ASSERT_EQ(lItems ? lItems->Count() : 0, static_cast<int>(lMarked.size()));
        for (int lIndex = 0; lItems && lIndex < lItems->Count(); ++lIndex)
            EXPECT_NEAR(lFirst.GetNoteAbsolutePosition(lItems->Item(lIndex).Point.NoteIndex), lMarked[lIndex], lNear)
                << "marking " << lIndex;
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("left out")));
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("cut at the bar line")));
        // Each group of a tuplet is drawn in one value, also where runs share it across a silence.
        EXPECT_THAT(lImported.Importer.ParseErrorDetails(), testing::Not(Mentions("TupletMixed")));
    }
}

} // namespace
} // namespace velkora::test
