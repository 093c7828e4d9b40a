/*
 * Translates a stave's clef, group and marking to and from the codes of scores of version 6 and 8.
 * Version 6 clefs are converted by ordinal alone, while version 8 clefs are small records that
 * ClefToV8 builds, and ClefTypeFromV8 searches the same table backwards. Group and marking codes
 * are ordinals in which 0 means none. The clef, group and marking writers report an unsupported
 * value through Check and then fall back to a fixed code.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/sheet/Stave.h"

namespace velkora {

using enum tClefType;

namespace {

/// Lines count from 0 at the bottom. None for a value that is no clef.
std::optional<tClefFileV8> ClefToV8(tClefType aClef)
{
    using enum tClefTypeV8;
    using enum tCustomClefV8;
    tClefFileV8 lStored;
    switch (aClef) {
    case ctG: lStored.SetClef(ctV8G, 1, 0); break;
    case ctF: lStored.SetClef(ctV8F, 3, 0); break;
    case ctC: lStored.SetClef(ctV8C, 2, 0); break;
    // The same sign on the same line as ctG, so the last argument is all that tells the two apart
    // when a clef is read back.
    case ctG_8vb: lStored.SetClef(ctV8G, 1, -1); break;
    case ctPercussionLine: lStored.SetCustomClef(ccV8Percussion1Line); break;
    case ctPercussionStaff: lStored.SetCustomClef(ccV8Percussion5Lines); break;
    case ctNoClef: lStored.SetCustomClef(ccV8NoClef); break;
    default: return std::nullopt;
    }
    return lStored;
}

/// The first value stands for "none", which is never stored, and so reads as a failure.
template <class tEnum>
bool ReadOrdinal(std::uint8_t aCode, tEnum aLast, tEnum& aValue)
{
    // A code without a value leaves aValue untouched, but code 0 does set it to the first value,
    // although the answer is false.
    const std::optional<tEnum> lValue = EnumFromOrdinal(aCode, aLast);
    if (lValue)
        aValue = *lValue;
    return lValue && aCode != 0;
}

} // namespace

tStaveFileV6 tStave::GetAsStaveV6() const
{
    tStaveFileV6 lStored{.Clef = ClefTypeAsV6()};
    lStored.Options.Set(tStaveOptionFileV6::ssoV6GrandStaff, IsPartOfGrandStaff());
    lStored.Options.Set(tStaveOptionFileV6::ssoV6HasLabel, StaveLabel() != nullptr);
    return lStored;
}

tClefFileV6 tStave::ClefTypeAsV6() const
{
    // The cast below needs both enums to list their clefs in the same order, up to ctG_8vb.
    if (!Check(fClefType <= ctG_8vb, "_WARNINTERNAL_tStave.ClefTypeAsV6: Unsupported value of ClefType"))
        return tClefFileV6::ctV6G;
    return static_cast<tClefFileV6>(fClefType);
}

tClefType tStave::ClefTypeFromV6(tClefFileV6 aClef)
{
    // A code past ctG_8vb becomes ctNoClef without any report.
    return EnumFromOrdinal(Ordinal(aClef), ctG_8vb).value_or(ctNoClef);
}

tClefFileV8 tStave::ClefTypeAsV8() const
{
    const std::optional<tClefFileV8> lStored = ClefToV8(fClefType);
    Check(lStored, "_WARNINTERNAL_tStave.ClefTypeAsV8: Unsupported ClefType: %d", fClefType);
    return lStored ? *lStored : *ClefToV8(ctG);
}

bool tStave::ClefTypeFromV8(tClefFileV8 aClefV8, tClefType& aClef)
{
    for (const tClefType lClef : cClefTypeNames.Values()) {
        // The dereference needs a case in ClefToV8 for each clef in cClefTypeNames; a name added
        // without one would leave an empty optional here.
        if (ClefToV8(lClef)->Data == aClefV8.Data) {
            aClef = lClef;
            return true;
        }
    }
    aClef = ctG;
    return false;
}

std::uint8_t tStave::GroupTypeAsV8() const
{
    // The range leaves out sgtNotGrouped. The 0 returned for it is a code that GroupTypeFromV8
    // refuses.
    if (!Check(InRange(fGroupType, tStaveGroupType::sgtGrandStaffBegin, tStaveGroupType::sgtBracketSimpleEnd),
               "_WARNINTERNAL_tStave.GroupTypeAsV8: Unsupported GroupType: %d", fGroupType))
        return 0;
    return static_cast<std::uint8_t>(fGroupType);
}

bool tStave::GroupTypeFromV8(std::uint8_t aGroupV8, tStaveGroupType& aGroupType)
{
    return ReadOrdinal(aGroupV8, tStaveGroupType::sgtBracketSimpleEnd, aGroupType);
}

std::uint8_t tStave::MarkingAsV8(tStaveVoiceType aType) const
{
    if (!Check(fMarkingType[aType] <= tStaveMarkingType::smtSolo,
               "_WARNINTERNAL_tStave.MarkingAsV8: V8 Marking not implemented"))
        return 0;
    return static_cast<std::uint8_t>(fMarkingType[aType]);
}

bool tStave::MarkingFromV8(std::uint8_t aMarkingV8, tStaveMarkingType& aMarking)
{
    return ReadOrdinal(aMarkingV8, tStaveMarkingType::smtSolo, aMarking);
}

} // namespace velkora
