/*
 * Exercises the program's text table and the string helpers beside it. The table cases write a
 * small .lan file, load it into the shared gProgStr and read the lines back by number, directly or
 * through functions that build names from them. The string cases call free functions on literals
 * and compare the results.
 */
#include "foundation/texts/Texts.h"

#include "foundation/TextIds.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Strings.h"
#include "support/Files.h"
#include "support/Rig.h"

#include <QDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

// Writes the given bytes as a language file in the home folder and loads it at once, so that a
// case can state its whole file in one literal.
bool LoadLanguage(const QString& aName, const QByteArray& aContents)
{
    const QString lFolder = QDir::homePath() + '/';
    test::WriteFile(lFolder + aName + ".lan", aContents);
    return gProgStr.LoadLanguage(lFolder, aName);
}

TEST(Texts, ReadsOnlyWellFormedLines)
{
    ASSERT_TRUE(LoadLanguage("Dansk",
                             "\xEF\xBB\xBF"
                             "10=første\r\n11=old\n11= a=b \n12=a;b\n13=ab;c\nx14=no\n15\n7100=last\n7101=no\n-1=no"));
    EXPECT_THAT(gProgStr.GetLinesInRange(0, 20), ElementsAre("første", " a=b ", "a;b"));
    EXPECT_EQ(Text(7100), "last");
    EXPECT_EQ(Text(7101), "");
}

TEST(Texts, KeepACarriageReturnThatEndsNoLine)
{
    ASSERT_TRUE(LoadLanguage("Dansk", "15=a\rb\n16=p\r17=q\r\n18=end\r"));
    EXPECT_EQ(Text(15), "a\rb");
    EXPECT_EQ(Text(16), "p\r17=q");
    EXPECT_EQ(Text(17), "");
    EXPECT_EQ(Text(18), "end\r");
}

TEST(Texts, AnotherLanguageReplacesAllAndRelabelsSubscribers)
{
    const tLifetime lOwner;
    QStringList lCaptions;
    gProgStr.AddNotifyMeOnLoad(
        lOwner, [&] { lCaptions.append(Text(text::PressToBegin)); }, "");
    ASSERT_TRUE(LoadLanguage("Deutsch", "205=Neue Frage\n406=Drücke %s\n3102=Kleine Sekunde {B}"));

    EXPECT_THAT(lCaptions, ElementsAre("Press “New question” to begin.", "Drücke Neue Frage"));
    EXPECT_EQ(gProgStr.GetLanguageCode(), "de");
    EXPECT_EQ(gProgStr.WithFallBack({text::Yes, text::Error}), "Error");
    EXPECT_EQ(Text(text::EvaluatedVoice), "Evaluated voice");
    EXPECT_EQ(gProgStr.IntervalName(1, true, true), "Kleine Sekunde b");
    EXPECT_EQ(gProgStr.ToneNames(10) + gProgStr.GetColon(1) + gProgStr.ScaleStepNames(3), "B: 1 1/2");
}

TEST(Texts, AMissingFileChangesNothingAndAFixedTextCannotBeTranslated)
{
    // The failed load is reported and leaves the loaded texts in place.
    test::ExpectReport("File not found\n/nowhere/Dansk.lan");
    EXPECT_FALSE(gProgStr.LoadLanguage("/nowhere/", "Dansk"));
    EXPECT_EQ(Text(text::Yes), "Yes");

    test::ExpectReport("Overwrites nonempty line: 1712=100%");
    LoadLanguage("Dansk", "1712=100%");
    EXPECT_EQ(Text(text::EvaluatedVoice), "Evaluated voice");
}

TEST(Texts, NamesComeFromTheRightLines)
{
    // Must precede the table, whose initialisers already make the calls and so raise the report
    // for 37.
    test::ExpectReport("Undefined interval index: 37");
    // Some results are shifted by one: instrument 127 is shown as 128, and two steps down are a
    // 3rd because an interval counts both its ends.
    const struct {
        QString Actual;
        const char* Expected;
    } cCases[] = {
        {gProgStr.ExerciseName(tExerciseID::excRhythmDict), "Rhythmic dictation"},
        {gProgStr.HintTextNoDot(tExerciseID::excScaleId), "Listen to a scale and name it"},
        {gProgStr.IntervalName(12, false, true), "octave"},
        {gProgStr.IntervalName(36), "Three octaves"},
        {gProgStr.IntervalName(37), ""},
        {gProgStr.DeltaInterval(-2), "3rd down"},
        {gProgStr.GetInversionName(6), "ERROR"},
        {gProgStr.GetReplayQuestionLimit(3), "3 times"},
        {gProgStr.GetScoreString(85, 90), "Keep practicing"},
        {gProgStr.GetScoreString(89.5, 50), "Excellent!"},
        {gProgStr.GetScoreString(100, 100), "Perfect!"},
        {gProgStr.InstrumentName(127), "128 - Gun Shot"},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(lCase.Actual, lCase.Expected);
}

TEST(Strings, TurnsLinksIntoAnchors)
{
    // Both addresses come out with https, whether they had http or no scheme. The bracketed "[B]"
    // becomes the caption and is left out of the address.
    EXPECT_EQ(ConvertLinksToHTML("<link>http://a.example</link> or <link>b.example/forum[B]</link>.", true),
              R"(<a href="https://a.example">https://a.example</a> or <a href="https://b.example/forum">B</a>.)");
    EXPECT_EQ(ConvertLinksToHTML("</link><link>a", true), "</link><link>a");

    gProductSettings.SetValue("WebSite", "https://music.school.example");
    const QString lChapter =
        QUrl(gContactInfo.UrlWebSite()).resolved(QUrl("/theory-guide/chapter-4-5.html")).toString();
    // With true, the guide's address is captioned by its title, "4-5" being read as 4.5; with
    // false, the address is its own caption.
    EXPECT_TRUE(
        ConvertLinksToHTML("<link>" + lChapter + "</link>", true).contains(">Music theory guide - Chapter 4.5<"));
    EXPECT_TRUE(ConvertLinksToHTML("<link>" + lChapter + "</link>", false).contains('>' + lChapter + '<'));
}

TEST(Strings, TrimsSpacesAndControlCharactersOnly)
{
    // U+0085 counts as a control character and goes, but the no-break space and the em space stay
    // even at the ends. Blanks inside the text are kept.
    const std::pair<QStringView, QStringView> cCases[] = {
        {u"\001admin\033", u"admin"},
        {u" \t\r\nan na\x7f ", u"an na"},
        {u"\u0085pass\u00a0", u"pass\u00a0"},
        {u"\u00a0\u2003x", u"\u00a0\u2003x"},
        {u"\x02 \x03", u""},
    };
    for (const auto& [lText, lTrimmed] : cCases)
        EXPECT_EQ(TrimBlanksAndControls(lText.toString()), lTrimmed) << lText.toString();
}

TEST(Strings, ReadsListsAndNumbers)
{
    // A quoted field may hold the separator, and a doubled quote in it stands for one. Both an
    // empty field and a quoted empty one count, making four.
    EXPECT_THAT(OSTextToStringList(R"(a b,"c,""d""",,"")", u','), ElementsAre("a b", R"(c,"d")", "", ""));
    EXPECT_EQ(TryStrToFloatAnySeparator("1,5"), 1.5);
    EXPECT_EQ(TryStrToFloatAnySeparator(FloatToStrInvariant(0.1)), 0.1);
    EXPECT_EQ(TryStrToFloatAnySeparator("nan"), std::nullopt);
    // Case is ignored for ASCII letters only, so "ü" and "Ü" differ.
    EXPECT_TRUE(SameText(u"Für", u"FüR"));
    EXPECT_FALSE(SameText(u"Für", u"FÜR"));
}

} // namespace
} // namespace velkora
