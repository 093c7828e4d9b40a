#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

enum class tVersiontype : std::uint8_t { vtNone, vtStudio, vtClassroom };

/// A version and edition. Packed, the major number has the top byte, the minor the next, and the build the rest.
struct tVersionInfo {
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    tVersiontype EditionType = tVersiontype::vtNone;

    /// The version that the build gave this program.
    static tVersionInfo OfThisProgram();

    QString AsString() const;
    std::uint32_t AsCardinal() const;
    QString EditionName() const;
    QString UserAgentStr() const;

    /// 0 unless the text is three whole numbers with points between them.
    static std::uint32_t VersionStrToCardinal(const QString& aVersionStr);
    static QString CardinalToVersionStr(std::uint32_t aCardinalVersion);
    /// For the operating system's packing, which has one byte for each number.
    static QString MajorMinorPatchToVersionStr(int aVersion);
};

extern tVersionInfo gVersionInfo;

} // namespace velkora
