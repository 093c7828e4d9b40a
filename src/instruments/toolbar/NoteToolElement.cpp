/*
 * Keeps one table with the group, meaning, text and shortcuts of each tool of note input, and
 * answers questions about a tool by looking it up there. The conversions to a note value, a note
 * type or an accidental share one checked lookup, because the same number means something
 * different in each group. The table is indexed by the tool, so its rows must stay in the order of
 * the enumeration.
 */
#include "instruments/toolbar/NoteToolElement.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/texts/Texts.h"
#include "instruments/TextIds.h"
#include "music/notes/Accidental.h"

namespace velkora {

using enum tNoteToolGroup;

namespace {

constexpr int cNoText = -1;

struct tToolInfo {
    tNoteToolGroup Group;
    /// An accidental's code, or the ordinal of a note value or a note type.
    int StandsFor = 0;
    int TextID = cNoText;
    // Filled from the front. The first 0 ends the list, so a gap would hide the shortcuts after
    // it.
    std::array<tShortCut, 3> ShortCuts{};
};

// Virtual key codes
constexpr int cBackspace = 0x08;
constexpr int cDelete = 0x2E;
constexpr int cKeypad0 = 0x60;
constexpr int cKeypadMultiply = 0x6A;
constexpr int cKeypadSubtract = 0x6D;
constexpr int cKeypadDecimal = 0x6E;
constexpr int cMinus = 0xBD;
constexpr int cPeriod = 0xBE;
constexpr int cSlash = 0xBF;

// The key code fills the lower bits and the modifier is a flag on top of it. The cast brings the
// combined value back to the shortcut's type.
constexpr tShortCut Ctrl(int aKey)
{
    return static_cast<tShortCut>(cShortCutCtrl | aKey);
}

constexpr tShortCut ShiftCtrl(int aKey)
{
    return static_cast<tShortCut>(cShortCutShift | Ctrl(aKey));
}

// Digits have their character as virtual key code, so 7 gives 0x37 for the main keyboard and 0x67
// for the keypad. The third entry stays 0. The argument must be a single digit, or the sums run
// into the codes of other keys.
constexpr std::array<tShortCut, 3> CtrlDigit(int aDigit)
{
    return {Ctrl('0' + aDigit), Ctrl(cKeypad0 + aDigit)};
}

/// The digits count the values from the shortest, as their ordinals do.
constexpr tToolInfo ValueTool(tNoteToolGroup aGroup, tNoteValue aValue, int aTextID = cNoText)
{
    // An ordinal of 0, 7, 8 or 9 would clash with the keys of the rest toggle, flat, natural or
    // sharp. A note and its rest get the same keys, as both are built from the same value.
    return {aGroup, Ordinal(aValue), aTextID, CtrlDigit(Ordinal(aValue))};
}

// A new tool needs its row at the same place as in `tNoteToolElement`; otherwise every later tool
// reads its neighbour's data. The rests leave out the text, and tools without a shortcut leave out
// the last part.
constexpr tEnumArray<cLastNoteTool, tToolInfo> cTools{{{
    {ntgAccidental, cDoubleFlat, text::ToolDoubleFlat},
    {ntgAccidental, cFlat, text::ToolFlat, CtrlDigit(7)},
    {ntgAccidental, cNatural, text::ToolNatural, CtrlDigit(8)},
    {ntgAccidental, cSharp, text::ToolSharp, CtrlDigit(9)},
    {ntgAccidental, cDoubleSharp, text::ToolDoubleSharp},
    ValueTool(ntgNoteValue, tNoteValue::nvWhole, text::ToolWholeNote),
    ValueTool(ntgNoteValue, tNoteValue::nvHalf, text::ToolHalfNote),
    ValueTool(ntgNoteValue, tNoteValue::nvQuarter, text::ToolQuarterNote),
    ValueTool(ntgNoteValue, tNoteValue::nvEighth, text::ToolEighthNote),
    ValueTool(ntgNoteValue, tNoteValue::nv16th, text::Tool16thNote),
    ValueTool(ntgNoteValue, tNoteValue::nv32nd, text::Tool32ndNote),
    ValueTool(ntgRestValue, tNoteValue::nvWhole),
    ValueTool(ntgRestValue, tNoteValue::nvHalf),
    ValueTool(ntgRestValue, tNoteValue::nvQuarter),
    ValueTool(ntgRestValue, tNoteValue::nvEighth),
    ValueTool(ntgRestValue, tNoteValue::nv16th),
    ValueTool(ntgRestValue, tNoteValue::nv32nd),
    {ntgRestNoteToggle, 0, text::ToolRest, {Ctrl('0'), Ctrl(cKeypad0), cShortCutAlt | 'R'}},
    {ntgNoteType, Ordinal(tNoteType::ntDotted), text::ToolDotted, {Ctrl(cPeriod), Ctrl(cKeypadDecimal)}},
    {ntgNoteType, Ordinal(tNoteType::ntTriplet), text::ToolTriplet, {ShiftCtrl('3'), Ctrl(cKeypadMultiply)}},
    {ntgNoteType, Ordinal(tNoteType::ntQuintuplet), text::ToolQuintuplet, {ShiftCtrl('5')}},
    {ntgNoteType, Ordinal(tNoteType::ntSeptuplet), text::ToolSeptuplet, {ShiftCtrl('7')}},
    {ntgTied, 0, text::ToolTie, {Ctrl(cMinus), Ctrl(cKeypadSubtract), Ctrl(cSlash)}},
    {ntgOther, 0, text::Undo, {cShortCutCommand | 'Z'}},
    {ntgOther, 0, text::ToolEraser, {Ctrl(cBackspace), Ctrl(cDelete)}},
    {ntgOther, 0, text::ClearStaff, {ShiftCtrl(cBackspace), ShiftCtrl(cDelete)}},
    {ntgPlayCursor, 0, text::SetPlayCursor, {ShiftCtrl('S')}},
    {ntgPlayCursor, 0, text::RewindPlayCursor, {ShiftCtrl('R')}},
}}};

// The check comes before the number is used, since a cast would accept any of them: without it, a
// tool for an accidental could pass as a note value. `aCaller` names the conversion in the
// message.
int StandsFor(tNoteToolElement aTool, tEnumSet<tNoteToolGroup> aGroups, const char* aCaller)
{
    Check(aGroups.Contains(GetGroup(aTool)), "_ERR_tNoteToolElementHelper.%s=%d", aCaller, aTool);
    return cTools[aTool].StandsFor;
}

} // namespace

tNoteToolGroup GetGroup(tNoteToolElement aTool)
{
    return cTools[aTool].Group;
}

// Goes through all tools and compares their groups, so a tool that is moved to another group in
// the table needs no change here.
tNoteToolElementSet ToolsOfGroup(tNoteToolGroup aGroup)
{
    tNoteToolElementSet lTools;
    for (const tNoteToolElement lTool : cAllNoteTools)
        lTools.Set(lTool, GetGroup(lTool) == aGroup);
    return lTools;
}

tNoteValue AsNoteValue(tNoteToolElement aTool)
{
    // Both groups are accepted: `nteHalf` and `nteRestHalf` each give `nvHalf`. `GetGroup` tells
    // them apart.
    return static_cast<tNoteValue>(StandsFor(aTool, {ntgNoteValue, ntgRestValue}, "AsNoteValue"));
}

tNoteType AsNoteType(tNoteToolElement aTool)
{
    return static_cast<tNoteType>(StandsFor(aTool, {ntgNoteType}, "AsNoteType"));
}

int AsAccidental(tNoteToolElement aTool)
{
    return StandsFor(aTool, {ntgAccidental}, "AsAccidental");
}

QString GetNoteToolText(tNoteToolElement aTool)
{
    return cTools[aTool].TextID == cNoText ? QString() : Text(cTools[aTool].TextID);
}

std::vector<tShortCut> GetNoteToolShortCuts(tNoteToolElement aTool)
{
    const auto& lShortCuts = cTools[aTool].ShortCuts;
    // The range ends before the first 0: a flat has two shortcuts, a double flat none. With all
    // three in use, as for the tie, the search reaches the end and the whole array is copied.
    return {lShortCuts.begin(), std::ranges::find(lShortCuts, 0)};
}

} // namespace velkora
