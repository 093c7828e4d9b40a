#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Enums.h"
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

QImage Symbol(const tNote& aNote, tTTFStyle aStyle = tTTFStyle::ttClassical)
{
    return test::Drawn({200, 60}, [&](QPainter& aPainter) {
        tStaffTruetype(aStyle).DrawChordSymbol(aPainter, aNote, 10, 0xFF000000);
    });
}

TEST(ChordSymbol, EveryQualityLooksDifferentInBothStyles)
{
    const tNotePtr lNote = tNote::Create(60);
    for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
        std::vector<QImage> lSymbols;
        for (const tChordQuality lQuality : EnumRange(cqNone, cq9)) {
            lNote->SetChordQuality(lQuality);
            const QImage lSymbol = Symbol(*lNote, lStyle);
            EXPECT_EQ(std::ranges::count(lSymbols, lSymbol), 0) << "quality " << Ordinal(lQuality);
            lSymbols.push_back(lSymbol);
        }
    }
}

TEST(ChordSymbol, GivesWayToALabel)
{
    const tNotePtr lNote = tNote::Create(60);
    lNote->SetChordQuality(cqMi7);
    lNote->SetNoteLabel("ii7");
    EXPECT_TRUE(test::InkBounds(Symbol(*lNote)).IsEmpty());
}

TEST(ChordSymbol, RootAndBassAreEachNamedByTheirOwnAccidental)
{
    const QTemporaryDir lFolder;
    QFile lLanguage(lFolder.filePath("German.lan"));
    ASSERT_TRUE(lLanguage.open(QIODevice::WriteOnly));
    lLanguage.write(QString("%1=H\n%2=B\n").arg(text::LetterB).arg(text::LetterBFlat).toUtf8());
    lLanguage.close();
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder.path() + '/', "German"));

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
    lOverFlatBass->SetAbsoluteAccidental(cFlat);
    ASSERT_TRUE(lOverFlatBass->IsSlashChord());
    const tNotePtr lPlain = tNote::Create(71);
    lPlain->SetChordQuality(cqMaj);
    const QRect lRoot = test::InkBounds(Symbol(*lPlain)).ToQRect();
    EXPECT_EQ(Symbol(*lOverFlatBass).copy(lRoot), Symbol(*lPlain).copy(lRoot));
}

} // namespace
} // namespace velkora
