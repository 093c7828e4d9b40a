#pragma once

#include <QStringList>

namespace velkora {

/// Maps between a language's code ("en-GB") and the name of its language file ("English_UK").
/// What is not found is the empty text.
struct tLanguagesBase {
    /// Ignores case.
    static QString LangCodeToLangName(const QString& aLangCode);
    static QString LangNameToLangCode(const QString& aLangName);
    /// Also takes a name behind a prefix, "Course_Deutsch.lan". Throws for a name without an extension, and for one
    /// with a prefix and no known language.
    static QString LangFilenameToLangCode(const QString& aFileName);
    static QStringList QVLangNames();
};

/// Chooses among the language files. Folders end in "/".
struct tLanguages : tLanguagesBase {
    /// The system's codes, each followed by its shorter forms: "zh-Hant-TW", "zh-Hant", "zh".
    static QStringList GetOSLanguageCodePreferredList();
    static QString GetOSLanguageCode();
    /// Language names to try: the system's, then English, then any that the folder has.
    static QStringList GetOSLanguagePriorityList(const QString& aLangFolder);
    /// The first of the priority list that has a file. The choice is remembered.
    static QString ChooseLanguage(const QString& aLangFolder);
    static void ClearCachedLanguage();

    /// The names of the installed language files, sorted.
    static QStringList ListLanguages();
    /// The known languages that have a file in the folder.
    static QStringList GetSupportedLanguages(const QString& aLangFolder);
};

} // namespace velkora
