/*
 * Supplies the built-in tones of each kind of list from the tables of `PredefinedTones`, and gives
 * inversions and progressions their calculated names. A lookup copies a table row and sets its id
 * to its index, so callers can change the result freely. Inversions depend on a second list, that
 * of the chords, which they hold weakly: once it is gone, their names are no longer updated.
 * Progressions differ from the rest, as their table only serves to fill the list with custom
 * items.
 */
#include "setup/tones/DefinitionLists.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "music/keys/PredefinedTones.h"
#include "setup/TextIds.h"

namespace velkora {

using enum tToneDefinitionType;

namespace {

constexpr int cFewestInversionTones = 3;
constexpr char cChordNameError[] = "GCN ERROR";

bool CheckIndex(int aIndex, int aCount, const char* aClassName)
{
    // With a count of 0 the range is 0 to -1, so no index passes.
    return Check(InRange(aIndex, 0, aCount - 1), "_WARNINTERNAL_%s.GetPreDefined: Index:%d out of range", aClassName,
                 aIndex);
}

tChordDefinitionStatic Row(std::span<const tChordDefinitionStatic> aTable, int aIndex, const char* aClassName)
{
    if (!CheckIndex(aIndex, CountOf(aTable), aClassName))
        return {};
    tChordDefinitionStatic lRow = aTable[aIndex];
    lRow.ChordID = aIndex;
    return lRow;
}

bool HasBaseChord(const tChordDefinitionDynamic& aInversion)
{
    // The count comes first, because `BaseChordID` warns about an item with fewer than three
    // tones.
    return aInversion.TonesCount() >= cFewestInversionTones && aInversion.BaseChordID() >= 0;
}

} // namespace

tIntervalDefinitionList::tIntervalDefinitionList()
    : tToneDefinitionList(tdtInterval, CountOf(PredefinedTones().Intervals), false)
{
}

tChordDefinitionStatic tIntervalDefinitionList::GetPreDefined(int aIndex) const
{
    return Row(PredefinedTones().Intervals, aIndex, "tIntervalDefinitionList");
}

// The unison and 24 intervals each way make 49 entries.
tIntervalSingDefinitionList::tIntervalSingDefinitionList()
    : tToneDefinitionList(tdtIntervalSing, 2 * cLargestInterval + 1, false)
{
}

tChordDefinitionStatic tIntervalSingDefinitionList::GetPreDefined(int aIndex) const
{
    tChordDefinitionStatic lInterval = GetPreDefinedAsStored(aIndex);
    // Only the name for display tells the direction. `GetPreDefinedAsStored` leaves the name as
    // the table has it.
    if (aIndex > 0 && lInterval.TonesCount > 0 && ExerciseSetupMode())
        lInterval.Name =
            Text(aIndex > cLargestInterval ? text::IntervalDescending : text::IntervalAscending, lInterval.Name);
    return lInterval;
}

tChordDefinitionStatic tIntervalSingDefinitionList::GetPreDefinedAsStored(int aIndex) const
{
    if (!CheckIndex(aIndex, PredefinedCount(), "tIntervalSingDefinitionList"))
        return {};
    // Index 24 is the largest interval upwards and 25 the smallest downwards. Index 31 takes row
    // 31 - 24 = 7 and swaps its two tones, but keeps 31 as its id.
    const bool lDescends = aIndex > cLargestInterval;
    tChordDefinitionStatic lInterval = PredefinedTones().Intervals[lDescends ? aIndex - cLargestInterval : aIndex];
    lInterval.ChordID = aIndex;
    if (lDescends)
        std::swap(lInterval.Tones[0], lInterval.Tones[1]);
    return lInterval;
}

tChordDefinitionList::tChordDefinitionList()
    : tToneDefinitionList(tdtChord, CountOf(PredefinedTones().Chords), true)
{
}

tChordDefinitionStatic tChordDefinitionList::GetPreDefined(int aIndex) const
{
    return Row(PredefinedTones().Chords, aIndex, "tChordDefinitionList");
}

tChordInvDefinitionList::tChordInvDefinitionList(const tToneDefinitionListPtr& aChordList)
    : tToneDefinitionList(tdtChordInversion, CountOf(PredefinedTones().ChordInversions), true)
    , fChordDefinitionList(aChordList)
{
}

tChordDefinitionStatic tChordInvDefinitionList::GetPreDefined(int aIndex) const
{
    return Row(PredefinedTones().ChordInversions, aIndex, "tChordInvDefinitionList");
}

void tChordInvDefinitionList::LoadFromStream(tStream& aStream)
{
    // The list of chords should be loaded before this one, since the names are made right here. A
    // base chord that it does not have yet leaves only the name of the inversion.
    tToneDefinitionList::LoadFromStream(aStream);
    UpdateNames();
}

QString tChordInvDefinitionList::GetChordName(const tChordDefinitionStatic& aDefinition) const
{
    if (aDefinition.TonesCount < cFewestInversionTones)
        return cChordNameError;
    const int lBaseChordID = aDefinition.GetInversionBaseChordID();
    // An inversion without a base chord goes by its own name, if it has one.
    if (lBaseChordID < 0)
        return aDefinition.Name.isEmpty() ? cChordNameError : aDefinition.Name;
    const tToneDefinitionListPtr lChords = ChordDefinitionList();
    if (!Check(lChords, "_WARNINTERNAL_tChordInvDefinitionList.GetChordName: fChordDefinitionList not assigned"))
        return cChordNameError;

    // A preset brings its inversions along, but not their base chords.
    const QString lInversion = gProgStr.GetInversionName(aDefinition.GetInversionIndex());
    if (!lChords->Exists(lBaseChordID))
        return lInversion;
    return lChords->GetDefinedByIDStatic(lBaseChordID).Name + " (" + lInversion + ")";
}

void tChordInvDefinitionList::UpdateChordName(tChordDefinitionDynamic& aItem) const
{
    if (!HasBaseChord(aItem))
        return;
    const bool lCanName =
        Check(ChordDefinitionList(),
              "_WARNINTERNAL_tChordInvDefinitionList.UpdateChordName: fChordDefinitionList not assigned");
    aItem.SetName(lCanName ? GetChordName(aItem.AsStatic()) : "UCN ERROR");
}

void tChordInvDefinitionList::UpdateNames()
{
    if (!ChordDefinitionList())
        return;
    // The loop needs the reference, as it writes into the shared table. `GetPreDefined` then hands
    // out the new names with its copies.
    for (tChordDefinitionStatic& lInversion : PredefinedTones().ChordInversions)
        lInversion.Name = GetChordName(lInversion);
    for (const tChordDefinitionPtr& lItem : CustomTones())
        NameItem(*lItem);
}

void tChordInvDefinitionList::NameItem(tChordDefinitionDynamic& aItem) const
{
    // Items without a base chord need no test here, unlike in `UpdateChordName`: with three tones
    // or more, `GetChordName` answers the name they already have.
    if (ChordDefinitionList())
        aItem.SetName(GetChordName(aItem.AsStatic()));
}

void tChordInvDefinitionList::RemapBaseChord(tChordDefinitionDynamic& aItem, const tIntegerRemap& aChordRemap) const
{
    // The stored -1 of an item without a base chord is not an id, and must not go through the
    // remap.
    if (HasBaseChord(aItem))
        aItem.SetBaseChordID(aChordRemap.Remapped(aItem.BaseChordID()));
}

// The predefined count of 0 means that no id counts as predefined, so the built-in progressions
// can be changed and deleted too.
tChordProgDefinitionList::tChordProgDefinitionList(bool aFillDefaults)
    : tToneDefinitionList(tdtChordProgression, 0, true)
{
    if (aFillDefaults)
        AddDefaultProgressions();
}

tChordDefinitionStatic tChordProgDefinitionList::GetPreDefined(int aIndex) const
{
    return Row(PredefinedTones().ChordProgressions, aIndex, "tChordProgDefinitionList");
}

void tChordProgDefinitionList::LoadFromStream(tStream& aStream)
{
    tToneDefinitionList::LoadFromStream(aStream);
    if (CustomCount() == 0)
        AddDefaultProgressions();
    // Progressions are compared byte by byte when lists are merged.
    for (const tChordDefinitionPtr& lItem : CustomTones())
        for (tBasicNote& lChord : lItem->Tones())
            lChord.Alteration = 0;
    UpdateNames();
}

tChordDefinitionPtr tChordProgDefinitionList::NewCustomItem()
{
    const tChordDefinitionPtr lItem = tToneDefinitionList::NewCustomItem();
    // The base class has already put the item into the list, and this pointer shares it. The name
    // is calculated from the tones, so it has to follow them.
    lItem->Tones().assign(2, {.ChordQuality = tChordQuality::cqMaj});
    lItem->AutoCalcName();
    return lItem;
}

void tChordProgDefinitionList::AddDefaultProgressions()
{
    // The ids are handed out without a look at those in use, so the list must have no custom items
    // yet. The constructor and `LoadFromStream` both see to that.
    int lID = cFirstCustomID;
    for (const tChordDefinitionStatic& lProgression : PredefinedTones().ChordProgressions) {
        auto lItem = std::make_shared<tChordDefinitionDynamic>(lProgression);
        lItem->SetChordID(lID++);
        lItem->AutoCalcName();
        AddCustomItem(std::move(lItem));
    }
}

void tChordProgDefinitionList::UpdateNames()
{
    std::ranges::for_each(CustomTones(), &tChordDefinitionDynamic::AutoCalcName);
}

tScalesDefinitionList::tScalesDefinitionList()
    : tToneDefinitionList(tdtScale, CountOf(PredefinedTones().Scales), true)
{
}

tChordDefinitionStatic tScalesDefinitionList::GetPreDefined(int aIndex) const
{
    return Row(PredefinedTones().Scales, aIndex, "tScalesDefinitionList");
}

} // namespace velkora
