/*
 * Converts versions between three numbers, text and one packed integer, and builds the program's
 * name for display and for web requests.
 */
#include "foundation/settings/VersionInfo.h"

#include "foundation/BuildVersion.h"
#include "foundation/core/Format.h"
#include "foundation/platform/System.h"

namespace velkora {
namespace {

constexpr int cMajorShift = 24;
constexpr int cMinorShift = 16;

} // namespace

tVersionInfo gVersionInfo;

tVersionInfo tVersionInfo::OfThisProgram()
{
    return {cBuildMajor, cBuildMinor, cBuildNumber, tVersiontype::vtStudio};
}

QString tVersionInfo::AsString() const
{
    return OSFormat("%d.%d.%d", Major, Minor, Build);
}

std::uint32_t tVersionInfo::AsCardinal() const
{
    // The casts keep each number inside its own bits: 7.1.300 becomes 0x0701012C. A major or minor
    // number above 255, or a build above 65535, loses its upper bits.
    return std::uint32_t{std::uint8_t(Major)} << cMajorShift | std::uint8_t(Minor) << cMinorShift
           | std::uint16_t(Build);
}

QString tVersionInfo::EditionName() const
{
    constexpr std::array cNames{"Velkora", "Velkora Studio", "Velkora Classroom"};
    // Indexed by the ordinal of `tVersiontype`, so both orders must agree; `vtNone` gives the
    // plain name.
    return cNames.at(static_cast<std::size_t>(EditionType));
}

QString tVersionInfo::UserAgentStr() const
{
    return OSFormat("%s %s (%s/%s)", EditionName(), AsString(), OSGetOSName(), tHardwareInfo::GetDeviceModel());
}

std::uint32_t tVersionInfo::VersionStrToCardinal(const QString& aVersionStr)
{
    std::array<bool, 3> lIsNumber{};
    const tVersionInfo lVersion{aVersionStr.section('.', 0, 0).toInt(&lIsNumber[0]),
                                aVersionStr.section('.', 1, 1).toInt(&lIsNumber[1]),
                                aVersionStr.section('.', 2).toInt(&lIsNumber[2])};
    return std::ranges::all_of(lIsNumber, std::identity()) ? lVersion.AsCardinal() : 0;
}

QString tVersionInfo::CardinalToVersionStr(std::uint32_t aCardinalVersion)
{
    return tVersionInfo{std::uint8_t(aCardinalVersion >> cMajorShift), std::uint8_t(aCardinalVersion >> cMinorShift),
                        std::uint16_t(aCardinalVersion)}
        .AsString();
}

QString tVersionInfo::MajorMinorPatchToVersionStr(int aVersion)
{
    // 0x0A0F03 gives "10.15.3".
    return tVersionInfo{std::uint8_t(aVersion >> 16), std::uint8_t(aVersion >> 8), std::uint8_t(aVersion)}.AsString();
}

} // namespace velkora
