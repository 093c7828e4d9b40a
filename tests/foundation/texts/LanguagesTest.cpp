/*
 * Covers the mapping between language codes, names and file names, and the choice of a language
 * from the files in a folder.
 */
#include "foundation/texts/Languages.h"
#include "foundation/core/Exception.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/Reports.h"

namespace velkora {
namespace {

TEST(Languages, CodesAndNamesMapBothWays)
{
    EXPECT_EQ(tLanguages::LangCodeToLangName("ZH-hk"), "Chinese_trad");
    EXPECT_EQ(tLanguages::LangNameToLangCode("Chinese_simp"), "zh-Hans");
    // Names must match in case, whereas the code above is accepted as "ZH-hk".
    EXPECT_EQ(tLanguages::LangNameToLangCode("chinese_simp"), "");
    EXPECT_EQ(tLanguages::QVLangNames().size(), 28);

    EXPECT_EQ(tLanguages::LangFilenameToLangCode("/a.b/English_UK.lan"), "en-GB");
    EXPECT_EQ(tLanguages::LangFilenameToLangCode("Course_Portugues_Brazil.lan"), "pt-BR");
    EXPECT_EQ(tLanguages::LangFilenameToLangCode("Elvish.lan"), "");
    test::ExpectReport("LangFilenameToLangCode");
    // An unknown plain name gives an empty code, but behind the "Course_" prefix it raises an
    // assertion.
    EXPECT_THROW(tLanguages::LangFilenameToLangCode("Course_Elvish.lan"), tAssertionFailed);
    EXPECT_THROW(tLanguages::LangFilenameToLangCode("Deutsch"), tAssertionFailed);
}

TEST(Languages, ChoicePrefersTheSystemsThenEnglishThenAny)
{
    QLocale::setDefault(QLocale("de_AT"));
    const QString lFolder = gPath.GetTempFolder();
    test::ExpectReport("No language found");
    EXPECT_EQ(tLanguages::ChooseLanguage(lFolder), "");

    // Each file written is a better match for de_AT than those before it, so the choice must move
    // on every time the cache is cleared.
    for (const QString lBetter : {"Suomi", "English_US", "Deutsch"}) {
        test::WriteFile(lFolder + lBetter + ".lan", {});
        tLanguages::ClearCachedLanguage();
        EXPECT_EQ(tLanguages::ChooseLanguage(lFolder), lBetter);
    }
    EXPECT_EQ(tLanguages::GetSupportedLanguages(lFolder), (QStringList{"English_US", "Suomi", "Deutsch"}));

    // Suomi.lan exists, yet Deutsch is still returned, because the cached choice outlives a change
    // of locale.
    QLocale::setDefault(QLocale("fi_FI"));
    EXPECT_EQ(tLanguages::ChooseLanguage(lFolder), "Deutsch");
}

} // namespace
} // namespace velkora
