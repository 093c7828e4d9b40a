/*
 * Keeps the definitions of an exercise with their voicings and results, names them, and recognises
 * them in a voice. A refresh rebuilds the items from the tone library and carries the counts over
 * by id. Recognition first collects every variant that fits the voice, then ranks these matches by
 * the checked ids and the question's id. Progressions are compared chord by chord against the
 * key's tonic, other types by their intervals.
 */
#include "setup/generators/identification/DefinedTones.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "music/keys/Key.h"
#include "music/keys/TonesNaming.h"
#include "music/notes/Note.h"
#include "score/voice/VoiceStaff.h"
#include "setup/TextIds.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

using enum tToneDefinitionType;

namespace {

// Without a naming scheme the answer is false, and names then go without their root.
bool NamesAreAbsolute()
{
    using enum tToneNamingFileV6;
    return gTonesNaming && IsAnyOf(gTonesNaming->CurrentToneNaming(), tnStandard, tnFixedDo);
}

bool MatchesTones(const tVoiceStaff& aVoice, const tChordDefinitionBase& aVariant, bool aReversed)
{
    // A voice of n notes has n - 1 intervals, and all must agree: a triad needs 2. A single note
    // has none and matches nothing.
    return aVoice.Count() > 1 && aVoice.Count() == aVariant.TonesCount()
           && aVoice.GetIdenticalIntervals(aVariant, aReversed) == aVoice.Count() - 1;
}

bool MatchesProgression(const tVoiceStaff& aVoice, const tChordDefinitionBase& aVariant)
{
    // Without a key, tones are measured from 0, which is C.
    const int lTonic = aVoice.Key() ? aVoice.Key()->ScaleRootAbsoluteTone() : 0;
    const auto lIsSameChord = [=](const tNotePtr& aNote, tBasicNote aChord) {
        return aNote->Tone() >= 0 && aNote->ChordQuality() != tChordQuality::cqNone
               && aNote->ChordQuality() == aChord.ChordQuality
               && PitchClass(aNote->Tone() - lTonic) == PitchClass(aChord.Tone);
    };
    // An empty voice would equal a variant without tones, so it is ruled out first.
    return !aVoice.IsEmpty() && std::ranges::equal(aVoice, aVariant.Tones(), lIsSameChord);
}

} // namespace

tDefinedTonesData::tDefinedTonesData(const tChordDefinitionStatic& aDefinition, tChordVoicingFileV6 aVoicing)
    : ChordID(aDefinition.ChordID)
    , Name(aDefinition.Name)
{
    UpdateFromToneDefinition(aDefinition);
    SetChordVoicing(aVoicing);
}

int tDefinedTonesData::GetRootToneIndex(tToneDefinitionType aType, int aVariant, int aDefault) const
{
    if (aType == tdtInterval) {
        const int lCount = GetChordVariant(0).TonesCount();
        Check(lCount == 2, "_WARNINTERNAL_tDefinedTonesData.GetRootToneIndex: tdtInterval: TonesCount:%d <> 2", lCount);
        return aDefault;
    }
    // The remaining types, scales among them, count from their first tone.
    if (!IsAnyOf(aType, tdtChord, tdtChordInversion))
        return 0;
    const auto lIsRoot = [](tBasicNote aTone) { return PitchClass(aTone.Tone) == 0; };
    // Tones are relative to C, so the root is the first with pitch class 0. For 4, 7, 12 that is
    // index 2. If there is none, the -1 becomes 0.
    return std::max(IndexWhere(GetChordVariant(aVariant).Tones(), lIsRoot), 0);
}

int tDefinedTonesData::GetBaseChordInversion() const
{
    const int lCount = GetChordVariant(0).TonesCount();
    if (!Check(lCount > 1, "_WARNINTERNAL_tDefinedTonesData.GetBaseChordInversion: TonesCount:%d", lCount))
        return 0;
    // The second tone of variant 0 carries the inversion in its `Alteration`, hence the demand for
    // more than one tone.
    return Tone(0, 1).Alteration;
}

QString tDefinedTonesData::NamePlainText() const
{
    return tChordDefinitionStatic{.Name = Name}.NamePlainText();
}

QString tDefinedTonesData::GetFullName(tToneDefinitionType aType, int aVariant, const tVoiceStaff& aVoice,
                                       bool aWithRoot, bool aKeepMarkup) const
{
    const QString lName = aKeepMarkup ? Name : NamePlainText();
    // The direction is read from the first two notes of the voice. Two equal tones have none, and
    // the name stays bare.
    if (aType == tdtIntervalSing && aVoice.Count() > 1 && aVoice[0].Tone() != aVoice[1].Tone())
        return Text(aVoice[1].Tone() < aVoice[0].Tone() ? text::IntervalDescending : text::IntervalAscending, lName);
    if (!aWithRoot || !IsAnyOf(aType, tdtChord, tdtChordInversion, tdtScale) || !NamesAreAbsolute())
        return lName;

    const int lRootIndex = GetRootToneIndex(aType, aVariant, 0);
    // The voice may be shorter than the definition, so the root's place in it has to be tested.
    if (!aVoice.Key() || !aVoice.HasIndex(lRootIndex))
        return lName;
    const tNote& lRoot = aVoice[lRootIndex];
    return aVoice.Key()->GetToneName(lRoot.Tone(), lRoot.AbsoluteAccidental().Value(), aKeepMarkup) + ' ' + lName;
}

void tDefinedTonesDataList::UpdateFromToneDefinitionList(const tToneDefinitionList& aList, tChordVoicingFileV6 aVoicing)
{
    // Ids count within one list only: 5 is the Aeolian scale just among the scales. When the type
    // changes, the old items go first, so that no counts pass to an unrelated definition with the
    // same id.
    if (std::exchange(fToneDefinitionType, aList.ToneDefinitionType()) != aList.ToneDefinitionType())
        fDataList.clear();
    // The new items grow beside the old ones, because `GetItemByID` still reads the former counts
    // from `fDataList`. The lists are exchanged only after the loop. Counts of definitions that
    // are no longer in the list are lost.
    std::vector<tDefinedTonesData> lItems;
    for (int lIndex = 0; lIndex < aList.Count(); ++lIndex) {
        // `GetFullName` adds a sung interval's direction, which the setup screen's names already carry.
        tDefinedTonesData& lItem = lItems.emplace_back(aList.GetStoredByIndexStatic(lIndex), aVoicing);
        if (const tDefinedTonesData* lFormer = GetItemByID(lItem.ChordID)) {
            lItem.QuestionCount = lFormer->QuestionCount;
            lItem.TrueCount = lFormer->TrueCount;
        }
    }
    fDataList = std::move(lItems);
}

int tDefinedTonesDataList::IndexOfID(int aID) const
{
    return IndexWhere(fDataList, [=](const tDefinedTonesData& aItem) { return aItem.ChordID == aID; });
}

tDefinedTonesData* tDefinedTonesDataList::GetItemByID(int aID)
{
    const int lIndex = IndexOfID(aID);
    return lIndex < 0 ? nullptr : &fDataList[lIndex];
}

const tDefinedTonesData* tDefinedTonesDataList::GetItemByID(int aID) const
{
    const int lIndex = IndexOfID(aID);
    return lIndex < 0 ? nullptr : &fDataList[lIndex];
}

void tDefinedTonesDataList::ClearEvaluationCount()
{
    std::ranges::for_each(fDataList, &tDefinedTonesData::ClearCount);
}

int tDefinedTonesDataList::CountItemsWithResults() const
{
    // Subtracts the items never asked: of 10 with 7 at zero, 3 remain.
    return Count() - static_cast<int>(std::ranges::count(fDataList, 0, &tDefinedTonesData::QuestionCount));
}

auto tDefinedTonesDataList::MatchesOfVoice(const tVoiceStaff& aVoice, bool aReversed) const -> tToneDefinitionIDlist
{
    tToneDefinitionIDlist lMatches;
    for (const tDefinedTonesData& lItem : fDataList) {
        for (int lVariant = 0; lVariant < lItem.VariantCount(); ++lVariant) {
            const tChordDefinitionBase& lTones = lItem.GetChordVariant(lVariant);
            if (fToneDefinitionType == tdtChordProgression ? !MatchesProgression(aVoice, lTones)
                                                           : !MatchesTones(aVoice, lTones, aReversed))
                continue;
            lMatches.push_back({lItem.ChordID, lVariant});
            // The second entry lets a checked melodic minor win the later ranking, although the
            // tones found were the Aeolian's.
            if (fToneDefinitionType == tdtScale && aReversed && lItem.ChordID == cAeolianScaleID)
                lMatches.push_back({cMelodicMinorScaleID, lVariant});
        }
    }
    return lMatches;
}

tToneDefinitionID tDefinedTonesDataList::GetMatchIdOfVoice(const tVoiceStaff& aVoice, int aQuestionID, bool aReversed,
                                                           const std::vector<int>& aCheckedIDs) const
{
    // Pairs compare their first member first: the checked question ranks above other checked ids,
    // and those above unchecked ones. A question that is not checked gains nothing. Among equals
    // `max_element` keeps the earliest, so list order decides, then the lower variant.
    const auto lRank = [&](const tToneDefinitionID& aMatch) {
        const bool lIsChecked = IsIn(aCheckedIDs, aMatch.ChordID);
        return std::pair(lIsChecked, lIsChecked && aMatch.ChordID == aQuestionID);
    };
    const tToneDefinitionIDlist lMatches = MatchesOfVoice(aVoice, aReversed);
    // For an empty list `max_element` returns the end, which must not be dereferenced.
    return lMatches.empty() ? tToneDefinitionID() : *std::ranges::max_element(lMatches, {}, lRank);
}

} // namespace velkora
