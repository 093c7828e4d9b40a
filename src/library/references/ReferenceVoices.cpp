// Which voices of a score reference are evaluated, and which accompany.

#include "library/references/LessonScoreReference.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"

#include <bit>

namespace velkora {
namespace {

// Runs before each direct access to a bit, because `operator[]` of a bitset does not check its
// index.
bool CheckVoiceIndex(int aIndex, const char* aCaller)
{
    return Check(InRange(aIndex, 0, cMaxScoreRefVoicesOnDisk - 1),
                 "_WARNINTERNAL_tLessonScoreReference.%s: out of range Index:%d Count:%d", aCaller, aIndex,
                 cMaxScoreRefVoicesOnDisk);
}

} // namespace

// It never decodes the score: until something else does, all sixteen voices may exist.
tScoreRefVoices tLessonScoreReference::ExistingVoices() const
{
    const int lCount = fScore && fScore->IsVoiceListAssigned() ? fScore->VoiceList().CountRealVoices() : 0;
    const tScoreRefVoices lAll = tScoreRefVoices().set();
    // Shifting all ones left by the count and inverting leaves the low bits: 3 voices give 0x0007.
    // A count of 16 shifts everything out and so gives all voices. A count of 0 is treated as
    // unknown, not as no voices.
    return lCount > 0 ? ~(lAll << lCount) : lAll;
}

bool tLessonScoreReference::GetVoiceIsAccompanying(int aIndex) const
{
    return CheckVoiceIndex(aIndex, "GetVoiceIsAccompanying") && fVoicesAccompanying[aIndex];
}

// Switching off is allowed under every configuration; only switching on needs accompaniment. The
// evaluated bit is left alone, and `GetVoicesAccompanyingSet` lets evaluation win when both are
// set.
void tLessonScoreReference::SetVoiceIsAccompanying(int aIndex, bool aValue)
{
    if (CheckVoiceIndex(aIndex, "SetVoiceIsAccompanying")
        && Check(!aValue || CanHaveAccompaniment(),
                 "_WARNINTERNAL_tLessonScoreReference.SetVoiceIsAccompanying: Value:%d CanHaveAccompaniment:%d", aValue,
                 CanHaveAccompaniment()))
        fVoicesAccompanying[aIndex] = aValue;
}

// Reads the stored bit, so it can be true for a voice that the decoded score lacks.
// `GetVoicesEvaluatedSet` leaves such a voice out.
bool tLessonScoreReference::GetVoiceIsEvaluated(int aIndex) const
{
    return CheckVoiceIndex(aIndex, "GetVoiceIsEvaluated") && fVoicesEvaluated[aIndex];
}

void tLessonScoreReference::SetVoiceIsEvaluated(int aIndex, bool aValue)
{
    if (!CheckVoiceIndex(aIndex, "SetVoiceIsEvaluated"))
        return;
    fVoicesEvaluated[aIndex] = aValue;
    if (aValue)
        KeepSingleEvaluatedVoice(aIndex);
}

// Restores the rule of one evaluated voice, and reports that it was broken. If voice 0 is on and
// voice 2 is switched on, voice 2 alone remains. Stored bits are counted, including those of
// voices the score does not have.
void tLessonScoreReference::KeepSingleEvaluatedVoice(int aIndex)
{
    if (CanHaveMultiVoiceEvaluation() || fVoicesEvaluated.count() <= 1)
        return;
    Fail("_WARNINTERNAL_tLessonScoreReference.CheckNonMultiVoiceEvaluation: lCount:%d Index:%d",
         fVoicesEvaluated.count(), aIndex);
    // A negative index would be refused and leave several voices on, so it becomes voice 0.
    SetEvaluationVoiceIndex(std::max(aIndex, 0));
}

bool tLessonScoreReference::GetVoiceIsIncluded(int aIndex) const
{
    return GetVoiceIsEvaluated(aIndex) || GetVoiceIsAccompanying(aIndex);
}

int tLessonScoreReference::EvaluationVoiceIndex() const
{
    const tScoreRefVoices lEvaluated = GetVoicesEvaluatedSet();
    // The lowest set bit is the first voice: a mask of 6 gives 1. An empty mask needs its own
    // answer, because counting its zeros would give the width of the type.
    return lEvaluated.any() ? std::countr_zero(lEvaluated.to_ulong()) : -1;
}

// Decodes the score if nothing has yet. An index of -1, or one past the real voices, ends as null.
tVoiceStaffPtr tLessonScoreReference::EvaluationVoice() const
{
    if (!fScore)
        return nullptr;
    const tStaffVoiceArray lVoices = fScore->VoiceList().RealVoices();
    const int lIndex = EvaluationVoiceIndex();
    return IsValidIndex(lVoices, lIndex) ? lVoices[lIndex] : nullptr;
}

// A refused index keeps the present choice, since the old bits are cleared only after the check.
void tLessonScoreReference::SetEvaluationVoiceIndex(int aIndex)
{
    if (CheckVoiceIndex(aIndex, "SetEvaluationVoiceIndex"))
        fVoicesEvaluated.reset().set(aIndex);
}

tScoreRefVoices tLessonScoreReference::GetVoicesEvaluatedSet() const
{
    return fVoicesEvaluated & ExistingVoices();
}

int tLessonScoreReference::GetVoicesEvaluatedCount() const
{
    return static_cast<int>(GetVoicesEvaluatedSet().count());
}

// Masks on reading and leaves the stored bits, so a voice that stops being evaluated can accompany
// again.
tScoreRefVoices tLessonScoreReference::GetVoicesAccompanyingSet() const
{
    return fVoicesAccompanying & ~fVoicesEvaluated & ExistingVoices();
}

// Naming a voice decodes the score. Indices without a voice yield empty names, which are removed
// so that no stray commas appear. Without a score the result is empty.
QString tLessonScoreReference::VoicesToStr(tScoreRefVoices aVoices) const
{
    QStringList lNames;
    for (int lIndex = 0; fScore && lIndex < cMaxScoreRefVoicesOnDisk; ++lIndex)
        if (aVoices[lIndex])
            lNames += fScore->VoiceIndexStr(lIndex);
    lNames.removeAll(QString());
    return lNames.join(',');
}

QString tLessonScoreReference::VoicesEvaluatedStr() const
{
    if (!CanHaveMultiVoiceEvaluation()) {
        if (FirstIsSample)
            return "Sample";
        if (!fScore)
            return "-";
    }
    // The unmasked set will do here, because `VoicesToStr` drops voices that do not exist.
    return VoicesToStr(fVoicesEvaluated);
}

QString tLessonScoreReference::VoicesAccompanyingStr() const
{
    return VoicesToStr(GetVoicesAccompanyingSet());
}

bool tLessonScoreReference::VoiceCanBeEvaluated(const tVoiceStaff* aVoice) const
{
    if (!aVoice)
        return false;
    const bool lIsProgression = dynamic_cast<const tVoiceChordProg*>(aVoice) != nullptr;
    // Chord voice evaluation still refuses a `tVoiceChordProg`; without it every chord voice is
    // refused. The pitch rule applies on top of either case.
    const bool lIsRefusedKind = CanHaveChordVoiceEvaluation() ? lIsProgression : IsChordVoice(*aVoice);
    return !lIsRefusedKind && (!RequirePitchEvaluation() || aVoice->HasPitch());
}

bool tLessonScoreReference::VoiceCanBeEvaluated(int aIndex) const
{
    return fScore && VoiceCanBeEvaluated(fScore->VoiceList().RealVoices(aIndex).get());
}

// Looks at the real voices, decoding them if needed, and ignores which ones are currently
// evaluated.
int tLessonScoreReference::GetVoicesCanBeEvaluatedCount() const
{
    if (!fScore)
        return 0;
    return static_cast<int>(
        std::ranges::count_if(fScore->VoiceList().RealVoices(),
                              [this](const tVoiceStaffPtr& aVoice) { return VoiceCanBeEvaluated(aVoice.get()); }));
}

} // namespace velkora
