/*
 * Reads a SMuFL font file into outlines measured in staff gaps, and serves them by glyph. The
 * constructor walks once through the list from `AllGlyphs`, converts each outline and stores it;
 * from then on `Outline` only looks things up. The jazz text font takes another way: it is
 * registered with Qt, because text is drawn through `QFont`.
 */
#include "glyphs/notation/MusicFont.h"

#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTransform>

#include <cstdlib>
#include <vector>

namespace velkora {
namespace {

/// Outlines come in 64ths of a pixel, so they are read large.
constexpr double cReadingSize = 1000;
// In SMuFL the em is as high as a five-line staff, which is four gaps. At the reading size of 1000
// pixels, 250 pixels are therefore one gap.
constexpr double cGapsPerEm = 4;
constexpr int cDigitCount = 10;

// Only glyphs in this list are loaded. One that is in the enumeration but not here would come out
// of `Outline` empty, without any report.
std::vector<tGlyph> AllGlyphs()
{
    using enum tGlyph;
    // clang-format off
    std::vector lGlyphs{
        GClef, GClefOctaveDown, CClef, FClef, PercussionClef,
        WholeHead, HalfHead, FilledHead, CrossHead, WhiteTriangleHead, BlackTriangleHead, SlashHead, Dot,
        Flag8thUp, Flag8thDown, Flag16thUp, Flag16thDown, Flag32ndUp, Flag32ndDown,
        Flat, Natural, Sharp, DoubleSharp, DoubleFlat,
        WholeRest, HalfRest, QuarterRest, Rest8th, Rest16th, Rest32nd,
        ChordPlus, ChordMinus};
    // clang-format on
    for (int lDigit = 0; lDigit < cDigitCount; ++lDigit) {
        // The enumeration names only the zeros, so the runs 0xE080 to 0xE089 and 0xE880 to 0xE889
        // are filled in by number.
        lGlyphs.push_back(DigitGlyph(TimeSignatureZero, lDigit));
        lGlyphs.push_back(DigitGlyph(TupletZero, lDigit));
    }
    return lGlyphs;
}

tGlyphOutline ReadOutline(const QRawFont& aFont, QChar aCharacter)
{
    constexpr double cGapsPerPixel = cGapsPerEm / cReadingSize;
    // `front` needs at least one index, so the constructor checks that the font supports the
    // character before it calls this.
    const QList<quint32> lIndexes = aFont.glyphIndexesForString(aCharacter);
    QPainterPath lPath = QTransform::fromScale(cGapsPerPixel, cGapsPerPixel).map(aFont.pathForGlyph(lIndexes.front()));
    // With Qt's default odd-even rule, contours that overlap would leave holes.
    lPath.setFillRule(Qt::WindingFill);
    const double lAdvance = aFont.advancesForGlyphIndexes(lIndexes, QRawFont::UseDesignMetrics).front().x();
    return {lPath, lPath.boundingRect(), lAdvance * cGapsPerPixel};
}

} // namespace

tGlyph DigitGlyph(tGlyph aZero, int aNumber)
{
    // 34 gives the digit 4. The remainder of a negative number is negative in C++, so -12 gives
    // -2, which `std::abs` turns into 2.
    return static_cast<tGlyph>(static_cast<int>(aZero) + std::abs(aNumber % cDigitCount));
}

tMusicFont::tMusicFont(const QString& aFilePath)
{
    const QRawFont lFont(aFilePath, cReadingSize, QFont::PreferNoHinting);
    if (!Check(lFont.isValid(), "_WARN_tMusicFont.Create: cannot read the music font %s", aFilePath))
        return;

    for (const tGlyph lGlyph : AllGlyphs()) {
        const QChar lCharacter(static_cast<char16_t>(lGlyph));
        if (Check(lFont.supportsCharacter(lCharacter), "_WARNINTERNAL_tMusicFont.Create: no glyph U+%x in %s",
                  static_cast<int>(lGlyph), aFilePath))
            fOutlines.emplace(lGlyph, ReadOutline(lFont, lCharacter));
    }
}

const tGlyphOutline& tMusicFont::Outline(tGlyph aGlyph) const
{
    // Static, because a reference to it is returned.
    static const tGlyphOutline cEmpty;
    const auto lFound = fOutlines.find(aGlyph);
    return lFound == fOutlines.end() ? cEmpty : lFound->second;
}

QString FontFilePath(const QString& aFileName)
{
    return gPath.GetResourcesFolder() + "Fonts/" + aFileName;
}

void RegisterFonts()
{
    // The initialiser of a local static runs once, even when several threads arrive together. A
    // failed attempt is not repeated either.
    [[maybe_unused]] static const bool cRegistered = [] {
        const QString lPath = FontFilePath("petalumascript.otf");
        return Check(QFontDatabase::addApplicationFont(lPath) >= 0, "_WARN_RegisterFonts: cannot read the font %s",
                     lPath);
    }();
}

} // namespace velkora
