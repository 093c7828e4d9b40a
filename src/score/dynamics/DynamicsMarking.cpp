/*
 * Translates dynamics between their enum values, printed names and MIDI velocities. Two tables are
 * indexed by ordinal: the lookups by value read an entry directly, and the lookups by name search
 * for it and turn its index back into the enum. An ordinal beyond a table makes at() throw.
 */
#include "score/dynamics/DynamicsMarking.h"

#include <algorithm>
#include <array>

namespace velkora {
namespace {

using enum tDynamicsMarking;

struct tMarkingInfo {
    const char* Name;
    int Velocity = 0;
};

// Must follow the order of tDynamicsMarking: dmP has ordinal 6, and entry 6 is "p" with velocity
// 49. An entry without a number has velocity 0.
constexpr auto cMarkings = std::to_array<tMarkingInfo>({
    {""},           {"pppppp", 10},  {"ppppp", 10}, {"pppp", 10}, {"ppp", 23}, {"pp", 36},   {"p", 49},
    {"mp", 62},     {"m", 70},       {"mf", 75},    {"f", 88},    {"ff", 101}, {"fff", 114}, {"ffff", 127},
    {"fffff", 127}, {"ffffff", 127}, {"fp"},        {"pf"},       {"s"},       {"z"},        {"sf"},
    {"sfz"},        {"sff"},         {"sffz"},      {"sfp"},      {"sfzp"},    {"sfpp"},     {"r"},
    {"rf"},         {"rfz"},         {"fz"},        {"n", 10},
});
// Catches a missing or surplus entry, but not two that are swapped.
static_assert(cMarkings.size() == static_cast<std::size_t>(dmNiente) + 1);

constexpr std::array cOtherMarkingNames = {"", "più ", "meno ", "poco ", "molto "};

} // namespace

QString MarkingName(tDynamicsMarking aMark)
{
    return cMarkings.at(static_cast<std::size_t>(aMark)).Name;
}

int MarkingVelocity(tDynamicsMarking aMark)
{
    return cMarkings.at(static_cast<std::size_t>(aMark)).Velocity;
}

tDynamicsMarking MarkingFromName(const QString& aName)
{
    // An empty name matches entry 0 and so gives dmNone as well.
    const auto lFound = std::ranges::find_if(cMarkings, [&](const tMarkingInfo& aInfo) { return aName == aInfo.Name; });
    return lFound == cMarkings.end() ? dmNone : static_cast<tDynamicsMarking>(lFound - cMarkings.begin());
}

QString OtherMarkingName(tDynamicsOtherMarking aMark)
{
    return cOtherMarkingNames.at(static_cast<std::size_t>(aMark));
}

tDynamicsOtherMarking OtherMarkingFromName(const QString& aName)
{
    const auto lFound = std::ranges::find_if(cOtherMarkingNames, [&](const char* aOther) { return aName == aOther; });
    return lFound == cOtherMarkingNames.end() ? tDynamicsOtherMarking::domNone
                                              : static_cast<tDynamicsOtherMarking>(lFound - cOtherMarkingNames.begin());
}

} // namespace velkora
