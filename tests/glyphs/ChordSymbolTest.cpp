/*
 * Draws chord symbols into small pictures and compares them by pixel or by the bounds of their
 * ink. This shows that qualities can be told apart, that small symbols grow to a readable size,
 * that a label replaces the symbol, and that root and bass are spelled independently. Letter names
 * are also checked as text, under a language file written for the purpose.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "glyphs/TextIds.h"
#include "glyphs/notation/ChordSymbolText.h"
#include "music/notes/Note.h"
#include "support/glyphs/Ink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tChordQuality;

// Uses a new renderer for each picture, so no setting carries over. A least text size of 0 never
// enlarges anything.
QImage Symbol(const tNote& aNote, tTTFStyle aStyle = tTTFStyle::ttClassical, int aGap = 10, double aLeastTextSize = 0)
{
    tStaffTruetype lRenderer(aStyle);
    lRenderer.SetLineheight(aGap);
    lRenderer.SetLeastTextSize(aLeastTextSize);
    return test::Drawn({200, 60},
                       [&](QPainter& aPainter) { lRenderer.DrawChordSymbol(aPainter, aNote, 10, 0xFF000000); });
}

TEST(ChordSymbol, EveryQualityLooksDifferentInBothStyles)
{
    const tNotePtr lNote = tNote::Create(60);
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        std::vector<QImage> lSymbols;
        for (const tChordQuality lQuality : EnumRange(cqNone, cq9)) {
            lNote->SetChordQuality(lQuality);
            const QImage lSymbol = Symbol(*lNote, lStyle);
            // Each picture is compared with all earlier ones of the same style, which covers every
            // pair.
            EXPECT_EQ(std::ranges::count(lSymbols, lSymbol), 0) << "quality " << Ordinal(lQuality);
            lSymbols.push_back(lSymbol);
        }
    }
}

TEST(ChordSymbol, WhereItsTextWouldBeTooSmallTheWholeSymbolGrows)
{
    // With an accidental, signs, an alteration and a bass, each placed by the gap.
    const tNotePtr lNote = tNote::Create(61);
    lNote->SetAbsoluteAccidental(cSharp);
    lNote->SetChordQuality(cqMi7b5);
    lNote->SetChordBassTone(67);
    // The scales are chosen so that a gap of 4 grows to a whole number of pixels, 8 or 6.
    for (const auto& [lStyle, lScale] : {std::pair(tTTFStyle::ttClassical, 2), {tTTFStyle::ttJazz, 1.5}}) {
        SCOPED_TRACE(Ordinal(lStyle));
        EXPECT_EQ(Symbol(*lNote, lStyle, 20, 10), Symbol(*lNote, lStyle, 20)) << "large enough already";

        // At a gap of 4 the symbol drawn that much larger is the one drawn at the larger gap.
        tStaffTruetype lRenderer(lStyle);
        lRenderer.SetLineheight(4);
        // Asks for a size far too large in order to measure the natural one. The scale is the
        // least size divided by the natural size, so 100 divided by it gives the natural size, and
        // lScale times that is the least size that enlarges by exactly lScale. Had the scale come
        // out as 25, the natural size would be 4 and a scale of 2 would need 8.
        lRenderer.SetLeastTextSize(100);
        const double lLeast = lScale * 100 / lRenderer.ChordSymbolScale();
        lRenderer.SetLeastTextSize(lLeast);
        ASSERT_DOUBLE_EQ(lRenderer.ChordSymbolScale(), lScale);
        const tRect lGrown = test::InkBounds(Symbol(*lNote, lStyle, 4, lLeast));
        const tRect lLarger = test::InkBounds(Symbol(*lNote, lStyle, Round(4 * lScale)));
        // One pixel of leeway on each side allows for rounding to whole pixels.
        EXPECT_NEAR(lGrown.Left, lLarger.Left, 1);
        EXPECT_NEAR(lGrown.Top, lLarger.Top, 1);
        EXPECT_NEAR(lGrown.Right, lLarger.Right, 1);
        EXPECT_NEAR(lGrown.Bottom, lLarger.Bottom, 1);
    }
}

TEST(ChordSymbol, GivesWayToALabel)
{
    const tNotePtr lNote = tNote::Create(60);
    lNote->SetChordQuality(cqMi7);
    // With a label set, DrawChordSymbol must leave no ink at all.
    lNote->SetNoteLabel("ii7");
    EXPECT_TRUE(test::InkBounds(Symbol(*lNote)).IsEmpty());
}

TEST(ChordSymbol, RootAndBassAreEachNamedByTheirOwnAccidental)
{
    const QTemporaryDir lFolder;
    QFile lLanguage(lFolder.filePath("German.lan"));
    ASSERT_TRUE(lLanguage.open(QIODevice::WriteOnly));
    // German calls B "H" and B flat "B", so a mix-up of the two text lines shows in the letters.
    lLanguage.write(QString("%1=H\n%2=B\n").arg(text::LetterB).arg(text::LetterBFlat).toUtf8());
    // Closing flushes the file, which must be complete on disk before it is loaded.
    lLanguage.close();
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder.path() + '/', "German"));

    // The accidental is taken off the tone to find the letter: 70 with a sharp is 69, A, and 71
    // with a flat is 72, C. B flat is the exception, having a name of its own.
    const struct {
        int Tone, Accidental;
        const char* Letter;
    } cCases[] = {{70, cFlat, "B"}, {71, cNoAccidental, "H"}, {70, cSharp, "A"}, {72, cSharp, "H"}, {71, cFlat, "C"}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(ChordLetterName(lCase.Tone, tAccidental(tAccidentalUse::auAbsolute, lCase.Accidental)), lCase.Letter)
            << "tone " << lCase.Tone;

    const tNotePtr lOverFlatBass = tNote::Create(71);
    lOverFlatBass->SetChordQuality(cqMaj);
    lOverFlatBass->SetChordBassTone(63);
    // On a slash chord this accidental belongs to the bass, here E flat, and must not turn the
    // root into a B flat.
    lOverFlatBass->SetAbsoluteAccidental(cFlat);
    ASSERT_TRUE(lOverFlatBass->IsSlashChord());
    const tNotePtr lPlain = tNote::Create(71);
    lPlain->SetChordQuality(cqMaj);
    const QRect lRoot = test::InkBounds(Symbol(*lPlain)).ToQRect();
    // Compares only the area that the root covers, as the bass is drawn in one picture and not in
    // the other.
    EXPECT_EQ(Symbol(*lOverFlatBass).copy(lRoot), Symbol(*lPlain).copy(lRoot));
}

} // namespace
} // namespace velkora
