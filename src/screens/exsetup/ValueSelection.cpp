/*
 * Builds the rows of note values, rests, special patterns and time signatures offered for choice,
 * and adjusts the choice of note values to the bar. Each selection list owns its rows and also
 * keeps flat pointers to their items, so that one loop reaches all of them whatever their row. A
 * rhythm setup is read into the items and written back from them as a whole, without rules or
 * notification. A click on a note value changes the item first, then lets the rules correct other
 * items, and only then notifies. Those rules measure against the bar last given to
 * SetTimeSignature, so the note values must be told of a new metre before further clicks.
 */
#include "screens/exsetup/ValueSelection.h"

#include "foundation/core/Check.h"
#include "music/metre/TimeSignatureList.h"
#include "setup/model/RhythmGenerateExSetup.h"

namespace velkora {

using enum tNoteValue;
using enum tNoteType;
using enum tTimeSignatureIndex;

namespace {

// The rows are stored under the enumeration value of their type, not under the position here. A
// type left out would get no row, and the lookups by type dereference the row without a test.
constexpr std::array cTypes{ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet};

// Lengths of the special patterns, by id.
constexpr std::array cPatternLengths{1680, 2520, 840, 1260, 1680, 420, 840, 3360};

// Sets carry no order of their own, so this table decides how the metres of a row follow each
// other: by beat value, then by rising count. A metre missing here would be left out of its row
// without notice. 3/1, 6/4 and 9/4 are listed but belong to no group below.
constexpr std::array cTimeSignatureOrder{ts3_1, ts2_2, ts3_2, ts4_2, ts2_4, ts3_4, ts4_4, ts5_4, ts6_4,
                                         ts9_4, ts3_8, ts4_8, ts5_8, ts6_8, ts7_8, ts9_8, ts12_8};

const char* Denominator(tNoteValue aValue)
{
    switch (aValue) {
    case nv32nd: return "32";
    case nv16th: return "16";
    case nvEighth: return "8";
    case nvQuarter: return "4";
    case nvHalf: return "2";
    default: return "1";
    }
}

// The result is in the same ticks as the item lengths, since the rules compare the two and take
// remainders.
int BarLength(tTimeSignatureIndex aTimeSignature)
{
    return tTimeSignatureList::GetBarLength(aTimeSignature);
}

/// The shorter of the two, the first on a tie.
const tRhythmBaseSelectionItem* Shorter(const tRhythmBaseSelectionItem* aFound, const tRhythmBaseSelectionItem* aNew)
{
    // A row with nothing selected yields null, which must not displace a value found earlier.
    if (aNew == nullptr)
        return aFound;
    if (aFound == nullptr || aNew->LengthTicks() < aFound->LengthTicks())
        return aNew;
    return aFound;
}

} // namespace

// Items

tNoteValueSelectionItem::tNoteValueSelectionItem(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest)
    : tRhythmBaseSelectionItem(GetLengthTicks(aNoteType, aNoteValue) * TupletGroupSize(aNoteType))
    , fNoteValue(aNoteValue)
    , fNoteType(aNoteType)
    , fRest(aRest)
{
}

// A dotted quarter rest reads "R4.", a triplet eighth note "8^3".
QString tNoteValueSelectionItem::AsString() const
{
    QString lText = QString(fRest ? "R" : "") + Denominator(fNoteValue);
    switch (fNoteType) {
    case ntDotted: return lText + ".";
    case ntTriplet: return lText + "^3";
    case ntQuintuplet: return lText + "^5";
    case ntSeptuplet: return lText + "^7";
    default: return lText;
    }
}

// Static because the constructor calls it to initialise its base, before the item itself exists.
// Ids run from 0 to 7; id 1 gives 2520 ticks.
int tNotePatternSelectionItem::PatternLengthTicks(int aPatternID)
{
    Check(aPatternID >= 0 && aPatternID < static_cast<int>(cPatternLengths.size()),
          "tNotePatternSelectionItem.Create: aSpecialPatternID out of range");
    return cPatternLengths[static_cast<std::size_t>(aPatternID)];
}

tNotePatternSelectionItem::tNotePatternSelectionItem(int aPatternID)
    : tRhythmBaseSelectionItem(PatternLengthTicks(aPatternID))
    , fPatternID(aPatternID)
{
}

tTimeSignatureSelectionItem::tTimeSignatureSelectionItem(tTimeSignatureIndex aTimeSignature)
    : tRhythmBaseSelectionItem(BarLength(aTimeSignature))
    , fTimeSignature(aTimeSignature)
{
}

QString tTimeSignatureSelectionItem::AsString() const
{
    return tTimeSignatureList::GetAsString(fTimeSignature);
}

// Rows

tNoteValueItemList::tNoteValueItemList(tNoteValueSet aNoteValues, tNoteType aNoteType, bool aRest,
                                       bool aRestCanStandAlone)
    : fNoteType(aNoteType)
    , fRest(aRest)
    , fRestCanStandAlone(aRestCanStandAlone)
{
    // Runs downwards so that the longest value comes first in the row, whatever the set holds.
    for (int lValue = static_cast<int>(nvWhole); lValue >= static_cast<int>(nv32nd); --lValue)
        if (aNoteValues.Contains(static_cast<tNoteValue>(lValue)))
            Add(std::make_unique<tNoteValueSelectionItem>(static_cast<tNoteValue>(lValue), aNoteType, aRest));
    // The indent counts how many values the row starts below the whole note: 0 for a row that
    // begins with it, 1 for one that begins with the half. An empty row has no first item to ask.
    if (Count() > 0)
        SetGUIindent(static_cast<int>(nvWhole) - static_cast<int>(NoteItem(0).NoteValue()));
}

tNoteValueSet tNoteValueItemList::SelectedNoteValues() const
{
    tNoteValueSet lSet;
    for (int i = 0; i < Count(); ++i)
        if (NoteItem(i).Selected())
            lSet.Include(NoteItem(i).NoteValue());
    return lSet;
}

// Replaces the whole selection of the row. A value in the set for which the row has no item is
// ignored.
void tNoteValueItemList::SetSelectedNoteValues(tNoteValueSet aValues)
{
    for (int i = 0; i < Count(); ++i)
        NoteItem(i).SetSelected(aValues.Contains(NoteItem(i).NoteValue()));
}

// Comparing the enumeration values is enough, because all items of a row share one type and a
// smaller value is a shorter note. Null when nothing is selected.
tNoteValueSelectionItem* tNoteValueItemList::GetShortestSelected() const
{
    tNoteValueSelectionItem* lShortest = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (NoteItem(i).Selected() && (lShortest == nullptr || NoteItem(i).NoteValue() < lShortest->NoteValue()))
            lShortest = &NoteItem(i);
    return lShortest;
}

// Null when the row does not offer the value, as with the normal 32nd in the melody rows.
tNoteValueSelectionItem* tNoteValueItemList::GetNoteValueItem(tNoteValue aNoteValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (NoteItem(i).NoteValue() == aNoteValue)
            return &NoteItem(i);
    return nullptr;
}

tNotePatternItemList::tNotePatternItemList(const std::vector<int>& aPatternIDs)
{
    for (const int lID : aPatternIDs)
        Add(std::make_unique<tNotePatternSelectionItem>(lID));
}

tTimeSignatureItemList::tTimeSignatureItemList(tTimeSignatureIndexSet aTimeSignatures)
{
    for (const tTimeSignatureIndex lIndex : cTimeSignatureOrder)
        if (aTimeSignatures.Contains(lIndex))
            Add(std::make_unique<tTimeSignatureSelectionItem>(lIndex));
}

// Selections

void tVMValueSelectionList::ItemClicked(tRhythmBaseSelectionItem& aItem, bool aSelected)
{
    // Takes the click as it is, without rules or notification; the two lists below override this
    // with their own behaviour.
    aItem.SetSelected(aSelected);
}

void tVMValueSelectionList::AddItems(const tRhythmBaseSelectionList& aList)
{
    // Only addresses are kept, so the row must live as long as this list. The rows are held by
    // unique pointers, and their items therefore stay in place when the vector of rows grows.
    for (int i = 0; i < aList.Count(); ++i)
        fItems.push_back(&aList.Item(i));
}

void tVMValueSelectionList::NotifyChange() const
{
    // A list may have no listener, and calling an empty std::function would throw.
    if (OnNotifyChange)
        OnNotifyChange();
}

tVMNoteValueSelectionList::tVMNoteValueSelectionList(bool aForMelody, std::function<void()> aOnNotifyChange)
{
    OnNotifyChange = std::move(aOnNotifyChange);
    const auto lRange = [](tNoteValue aFirst, tNoteValue aLast) { return tNoteValueSet::Range(aFirst, aLast); };
    // Notes and rests by type, as the two kinds of exercise offer them.
    std::array<tNoteValueSet, cNoteTypeCount> lNotes;
    std::array<tNoteValueSet, cNoteTypeCount> lRests;
    if (aForMelody) {
        // Positions are read by enumeration value in the loop below. The last two are empty for
        // melodies, but their rows are still built, so a lookup by type finds a list. Tuplet notes
        // and tuplet rests must have the same range, because ApplyNoteRules pairs them by
        // position.
        lNotes = {lRange(nv16th, nvWhole), lRange(nvEighth, nvHalf), lRange(nvEighth, nvHalf), {}, {}};
        lRests = {lRange(nv16th, nvHalf), lRange(nvEighth, nvHalf), lRange(nvEighth, nvHalf), {}, {}};
    } else {
        lNotes = {lRange(nv32nd, nvWhole), lRange(nv16th, nvWhole), lRange(nv16th, nvHalf), lRange(nv16th, nvQuarter),
                  lRange(nv16th, nvQuarter)};
        lRests = lNotes;
    }
    for (const tNoteType lType : cTypes) {
        const auto lIndex = static_cast<std::size_t>(lType);
        // Tuplet rests cannot stand alone, which matches the rule that a tuplet rest needs its
        // note.
        const bool lStandAlone = lType == ntNormal || lType == ntDotted;
        fNoteValueLists[lIndex] = std::make_unique<tNoteValueItemList>(lNotes[lIndex], lType, false, lStandAlone);
        fRestValueLists[lIndex] = std::make_unique<tNoteValueItemList>(lRests[lIndex], lType, true, lStandAlone);
        AddItems(*fNoteValueLists[lIndex]);
        AddItems(*fRestValueLists[lIndex]);
    }
    // The numbers are pattern ids and each inner list is one row. Patterns 5 and 6 are for rhythms
    // only, so PatternItem gives null for them in a melody list.
    const std::vector<std::vector<int>> lGroups = aForMelody
                                                      ? std::vector<std::vector<int>>{{0, 1, 7}, {2, 3, 4}}
                                                      : std::vector<std::vector<int>>{{0, 1, 7}, {2, 3, 4}, {5, 6}};
    for (const auto& lGroup : lGroups) {
        fSpecialPatterns.push_back(std::make_unique<tNotePatternItemList>(lGroup));
        AddItems(*fSpecialPatterns.back());
    }
}

const tNoteValueItemList& tVMNoteValueSelectionList::GetNoteValueList(tNoteType aNoteType) const
{
    return *fNoteValueLists.at(static_cast<std::size_t>(aNoteType));
}

const tNoteValueItemList& tVMNoteValueSelectionList::GetRestValueList(tNoteType aNoteType) const
{
    return *fRestValueLists.at(static_cast<std::size_t>(aNoteType));
}

const tNotePatternItemList& tVMNoteValueSelectionList::GetSpecialPatterns(int aGroup) const
{
    Check(aGroup >= 0 && aGroup < SpecialPatternsGroupCount(), "tVMNoteValueSelectionList.GetSpecialPatterns");
    return *fSpecialPatterns[static_cast<std::size_t>(aGroup)];
}

tNoteValueSelectionItem* tVMNoteValueSelectionList::NoteItem(tNoteType aNoteType, tNoteValue aNoteValue,
                                                             bool aRest) const
{
    return (aRest ? GetRestValueList(aNoteType) : GetNoteValueList(aNoteType)).GetNoteValueItem(aNoteValue);
}

// Searches by id because the id is not a position: pattern 7 stands third in the first row.
tNotePatternSelectionItem* tVMNoteValueSelectionList::PatternItem(int aPatternID) const
{
    for (const auto& lGroup : fSpecialPatterns)
        for (int i = 0; i < lGroup->Count(); ++i)
            if (auto& lItem = static_cast<tNotePatternSelectionItem&>(lGroup->Item(i)); lItem.PatternID() == aPatternID)
                return &lItem;
    return nullptr;
}

// Takes the setup's choice unchanged: no note rules run and no listener is called. Values too long
// for the bar are dropped by the next SetTimeSignature.
void tVMNoteValueSelectionList::SetSelected(const tRhythmGenerateExSetup& aSetup)
{
    for (const tNoteType lType : cTypes) {
        fNoteValueLists[static_cast<std::size_t>(lType)]->SetSelectedNoteValues(aSetup.GetSelectedNoteValues(lType));
        fRestValueLists[static_cast<std::size_t>(lType)]->SetSelectedNoteValues(aSetup.GetSelectedRestValues(lType));
    }
    for (const auto& lGroup : fSpecialPatterns)
        for (int i = 0; i < lGroup->Count(); ++i) {
            auto& lItem = static_cast<tNotePatternSelectionItem&>(lGroup->Item(i));
            lItem.SetSelected(aSetup.GetSelectedPattern(lItem.PatternID()));
        }
}

// Writes every type and each offered pattern, including those with nothing selected. The sets hold
// only values that have an item, so a value in the setup which these rows do not offer is not
// among them.
void tVMNoteValueSelectionList::GetSelected(tRhythmGenerateExSetup& aSetup) const
{
    for (const tNoteType lType : cTypes) {
        aSetup.SetSelectedNoteValues(lType, fNoteValueLists[static_cast<std::size_t>(lType)]->SelectedNoteValues());
        aSetup.SetSelectedRestValues(lType, fRestValueLists[static_cast<std::size_t>(lType)]->SelectedNoteValues());
    }
    for (const auto& lGroup : fSpecialPatterns)
        for (int i = 0; i < lGroup->Count(); ++i) {
            const auto& lItem = static_cast<const tNotePatternSelectionItem&>(lGroup->Item(i));
            aSetup.SetSelectedPattern(lItem.PatternID(), lItem.Selected());
        }
}

// Rests do not count: a choice of rests alone would leave nothing to play. Special patterns do
// count as notes.
bool tVMNoteValueSelectionList::AnyNoteSelected() const
{
    for (const auto& lList : fNoteValueLists)
        if (!lList->SelectedNoteValues().IsEmpty())
            return true;
    for (const auto& lGroup : fSpecialPatterns)
        for (int i = 0; i < lGroup->Count(); ++i)
            if (lGroup->Item(i).Selected())
                return true;
    return false;
}

void tVMNoteValueSelectionList::SelectNormalEighth()
{
    // Both kinds of list have a normal eighth in their ranges, so the lookup is expected to
    // succeed.
    if (tNoteValueSelectionItem* lEighth = NoteItem(ntNormal, nvEighth, false);
        Check(lEighth != nullptr, "_WARNINTERNAL_tVMNoteValueSelectionList.ApplyNoteRules: notevalue not found"))
        lEighth->SetSelected(true);
}

void tVMNoteValueSelectionList::SetTimeSignature(tTimeSignatureIndex aTimeSignature)
{
    fTimeSignature = aTimeSignature;
    const int lBar = BarLength(aTimeSignature);
    bool lDeselected = false;
    for (int i = 0; i < Count(); ++i) {
        tRhythmBaseSelectionItem& lItem = Item(i);
        // A tuplet item counts with its whole group, not a single note of it. In 3/8 the dotted
        // quarter just fits, 3 eighths against 3, while the half with 4 is disabled.
        lItem.SetEnabled(lItem.LengthTicks() <= lBar);
        // A disabled item must not stay selected. A later, longer bar enables it again but does
        // not bring the selection back.
        if (!lItem.Enabled() && lItem.Selected()) {
            lItem.SetSelected(false);
            lDeselected = true;
        }
    }
    // A change in what is enabled does not reach the listener by itself; only a lost selection
    // does.
    if (!lDeselected)
        return;
    // A short bar may have taken every note: the eighth fits into any of them.
    if (!AnyNoteSelected())
        SelectNormalEighth();
    NotifyChange();
}

// The single notification comes last, so the listener sees the corrected choice and not the state
// between.
void tVMNoteValueSelectionList::ItemClicked(tRhythmBaseSelectionItem& aItem, bool aSelected)
{
    aItem.SetSelected(aSelected);
    ApplyNoteRules(aItem);
    NotifyChange();
}

// Expects the clicked item to have its new state already. It first pairs tuplet rests with their
// notes, then picks a note if none is left, and finally compares the shortest values with the bar.
// The clicked item helps to decide which side gives way when two selections conflict.
void tVMNoteValueSelectionList::ApplyNoteRules(const tRhythmBaseSelectionItem& aClicked)
{
    // Tuplet rests follow their notes: switching a note off takes its rest along, a rest brings its note in.
    for (const tNoteType lType : {ntTriplet, ntQuintuplet, ntSeptuplet}) {
        const tNoteValueItemList& lNotes = GetNoteValueList(lType);
        const tNoteValueItemList& lRests = GetRestValueList(lType);
        // The pairing below takes the same position for the same value, which holds only for rows
        // of equal length and range.
        if (!Check(lNotes.Count() == lRests.Count(),
                   "tVMNoteValueSelectionList.ApplyNoteRules: lListNote.Count:%d <> lListRest.Count:%d", lNotes.Count(),
                   lRests.Count()))
            continue;
        for (int i = 0; i < lNotes.Count(); ++i)
            if (lRests.Item(i).Selected() && !lNotes.Item(i).Selected()) {
                // With a triplet eighth and its rest both on, switching the note off removes the
                // rest. Switching on the rest alone takes the other branch and adds the note.
                if (&aClicked == &lNotes.Item(i))
                    lRests.Item(i).SetSelected(false);
                else
                    lNotes.Item(i).SetSelected(true);
            }
    }

    // The shortest selected value of each kind.
    const tRhythmBaseSelectionItem* lBasicNote = nullptr;
    const tRhythmBaseSelectionItem* lDottedNote = nullptr;
    const tRhythmBaseSelectionItem* lBasicRest = nullptr;
    const tRhythmBaseSelectionItem* lDottedRest = nullptr;
    const auto lFindShortest = [&] {
        // All four are reset so that a repeated call does not keep items which are no longer
        // selected.
        lBasicNote = lDottedNote = lBasicRest = lDottedRest = nullptr;
        // Tuplets count among the basic values, with the length of their whole group.
        for (const tNoteType lType : cTypes) {
            const bool lDotted = lType == ntDotted;
            const tRhythmBaseSelectionItem* lNote = GetNoteValueList(lType).GetShortestSelected();
            const tRhythmBaseSelectionItem* lRest = GetRestValueList(lType).GetShortestSelected();
            (lDotted ? lDottedNote : lBasicNote) = Shorter(lDotted ? lDottedNote : lBasicNote, lNote);
            (lDotted ? lDottedRest : lBasicRest) = Shorter(lDotted ? lDottedRest : lBasicRest, lRest);
        }
        // Patterns have no note type, so their length alone decides whether they count as dotted.
        // They compete with the notes, never with the rests.
        for (const auto& lGroup : fSpecialPatterns)
            for (int i = 0; i < lGroup->Count(); ++i)
                if (const tRhythmBaseSelectionItem& lItem = lGroup->Item(i); lItem.Selected())
                    (lItem.LengthIsDotted() ? lDottedNote : lBasicNote) =
                        Shorter(lItem.LengthIsDotted() ? lDottedNote : lBasicNote, &lItem);
    };
    lFindShortest();

    // There is always a note.
    if (lBasicNote == nullptr && lDottedNote == nullptr) {
        tNoteValueSelectionItem* lEighth = NoteItem(ntNormal, nvEighth, false);
        // If the click has just switched off the eighth as the last note, choosing it again would
        // undo the click, so the quarter steps in.
        tNoteValueSelectionItem* lChosen = &aClicked == lEighth ? NoteItem(ntNormal, nvQuarter, false) : lEighth;
        if (!Check(lChosen != nullptr, "_WARNINTERNAL_tVMNoteValueSelectionList.ApplyNoteRules: notevalue not found"))
            return;
        lChosen->SetSelected(true);
        // Set by hand instead of searching again: it is the only note selected, and the rests have
        // not changed.
        lBasicNote = lChosen;
    }

    // The shortest unit: a rest may be shorter than any note, unless a dotted rest asks for the dotted values.
    const tRhythmBaseSelectionItem* lUnit = lBasicNote;
    const bool lDottedRestRules =
        lDottedRest != nullptr && (lDottedNote == nullptr || lDottedRest->LengthTicks() < lDottedNote->LengthTicks());
    // With a quarter note and a sixteenth rest the unit is the sixteenth. The unit stays null when
    // only dotted notes are selected and no basic rest takes over.
    if (lBasicRest != nullptr && (lUnit == nullptr || lBasicRest->LengthTicks() < lUnit->LengthTicks())
        && !lDottedRestRules)
        lUnit = lBasicRest;

    const int lBar = BarLength(fTimeSignature);
    const auto lBelowThreeUnits = [&](const tRhythmBaseSelectionItem& aItem) {
        return lUnit == nullptr || aItem.LengthTicks() < 3 * lUnit->LengthTicks();
    };
    // A dotted value is three times its third, so it needs a unit no longer than that third unless
    // it divides the bar alone. In 4/4 with quarters, a dotted quarter is 3 eighths, below 3 units
    // of 2, and 8 % 3 leaves 2, so the branch is taken. With eighths 3 is not below 3, and in 6/8
    // the remainder is 0.
    if (lDottedNote != nullptr && lBelowThreeUnits(*lDottedNote) && lBar % lDottedNote->LengthTicks() != 0) {
        if (aClicked.LengthIsDotted()) {
            // The value that completes the dotted one: a dotted quarter brings in the eighth.
            const std::optional<tNoteValueAndType> lThird = TicksToNoteValueAndType(aClicked.LengthTicks() / 3);
            // The rows are laid out so that the third of a dotted note is on offer: melodies have
            // dotted values down to the eighth and normal ones down to the sixteenth, rhythms go
            // one step further in both.
            tNoteValueSelectionItem* lItem =
                lThird && lThird->Type == ntNormal ? NoteItem(ntNormal, lThird->Value, false) : nullptr;
            if (Check(lItem != nullptr,
                      "_WARNINTERNAL_tVMNoteValueSelectionList.ApplyNoteRules: note type should be normal"))
                lItem->SetSelected(true);
        } else {
            for (int i = 0; i < Count(); ++i)
                if (tRhythmBaseSelectionItem& lItem = Item(i);
                    lItem.LengthIsDotted() && lItem.Selected() && lBelowThreeUnits(lItem))
                    lItem.SetSelected(false);
        }
        return;
    }
    // The unit fills the bar by itself: quarters do in 3/4, where 6 eighths % 2 is 0, but not in
    // 3/8, where 1 remains.
    if (lUnit != nullptr && lBar % lUnit->LengthTicks() == 0)
        return;
    // Dotted notes may fill the bar where the unit does not: in 9/8 with quarters and dotted
    // quarters, 9 % 2 leaves 1 but 9 % 3 leaves 0.
    if (lDottedNote != nullptr && lBar % lDottedNote->LengthTicks() == 0)
        return;
    // In 5/8 with only quarters, 5 % 2 leaves 1, so the eighth is added. This also switches it on
    // again if the click had just removed it.
    SelectNormalEighth();
}

tVMTimeSignatureSelectionList::tVMTimeSignatureSelectionList(bool aForMelody, std::function<void()> aOnNotifyChange)
{
    OnNotifyChange = std::move(aOnNotifyChange);
    // Each inner set becomes one row. Melodies have a single row of three metres, rhythms one row
    // per beat value.
    const std::vector<tTimeSignatureIndexSet> lGroups =
        aForMelody ? std::vector<tTimeSignatureIndexSet>{{ts3_4, ts4_4, ts6_8}}
                   : std::vector<tTimeSignatureIndexSet>{{ts2_2, ts3_2, ts4_2},
                                                         {ts2_4, ts3_4, ts4_4, ts5_4},
                                                         {ts3_8, ts4_8, ts5_8, ts6_8, ts7_8, ts9_8, ts12_8}};
    for (const tTimeSignatureIndexSet& lGroup : lGroups) {
        fTimeSignatures.push_back(std::make_unique<tTimeSignatureItemList>(lGroup));
        AddItems(*fTimeSignatures.back());
    }
}

const tTimeSignatureItemList& tVMTimeSignatureSelectionList::GetTimeSignatureGroup(int aGroup) const
{
    Check(aGroup >= 0 && aGroup < TimeSignaturesGroupCount(), "tVMTimeSignatureSelectionList.GetTimeSignatures");
    return *fTimeSignatures[static_cast<std::size_t>(aGroup)];
}

// Null for a metre that is not offered, such as 2/2 in a melody list.
tTimeSignatureSelectionItem* tVMTimeSignatureSelectionList::GetTimeSignatureItem(tTimeSignatureIndex aIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto& lItem = static_cast<tTimeSignatureSelectionItem&>(Item(i)); lItem.TimeSignature() == aIndex)
            return &lItem;
    return nullptr;
}

tTimeSignatureIndexSet tVMTimeSignatureSelectionList::SelectedSet() const
{
    tTimeSignatureIndexSet lSet;
    for (int i = 0; i < Count(); ++i)
        if (const auto& lItem = static_cast<const tTimeSignatureSelectionItem&>(Item(i)); lItem.Selected())
            lSet.Include(lItem.TimeSignature());
    // An empty set is reported but still returned, so the caller has to cope with it.
    Check(!lSet.IsEmpty(), "_WARNINTERNAL_tVMTimeSignatureSelectionList.GetSelected: no timesignatures selected");
    return lSet;
}

// May select several metres at once, unlike a click, and does not notify. Metres without an item
// here are ignored.
void tVMTimeSignatureSelectionList::SetSelectedSet(tTimeSignatureIndexSet aSet)
{
    Check(!aSet.IsEmpty(), "_WARNINTERNAL_tVMTimeSignatureSelectionList.SetSelected: no timesignatures selected");
    for (int i = 0; i < Count(); ++i) {
        auto& lItem = static_cast<tTimeSignatureSelectionItem&>(Item(i));
        lItem.SetSelected(aSet.Contains(lItem.TimeSignature()));
    }
}

// The wanted state is ignored, because switching off the chosen metre would leave none. Items are
// compared by address, so the clicked one must belong to this list; any other would clear the
// whole selection.
void tVMTimeSignatureSelectionList::ItemClicked(tRhythmBaseSelectionItem& aItem, bool /*aSelected*/)
{
    // One metre at a time; a click on the chosen one keeps it.
    for (int i = 0; i < Count(); ++i)
        Item(i).SetSelected(&Item(i) == &aItem);
    // The listener is called even when the click was on the metre already chosen.
    NotifyChange();
}

} // namespace velkora
