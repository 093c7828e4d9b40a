/*
 * Maps language codes to the names of language files and back, and picks the language to use. The
 * choice walks through the system's preferred languages, then English_US, then the first file of
 * the folder, and takes the first name that has a .lan file. It stays in gChosenLanguage until
 * ClearCachedLanguage empties that.
 */
#include "foundation/texts/Languages.h"

#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/platform/User.h"

namespace velkora {
namespace {

// The order counts where a name stands in several rows: LangNameToLangCode takes the first, so
// Chinese_trad gives zh-Hant and not zh-HK.
constexpr struct {
    const char* Code;
    const char* Name;
} cLanguages[] = {
    {"en", "English_US"},
    {"en-GB", "English_UK"},
    {"zh-Hant", "Chinese_trad"},
    {"zh-HK", "Chinese_trad"},
    {"zh-Hans", "Chinese_simp"},
    {"zh-CN", "Chinese_simp"},
    {"zh-SG", "Chinese_simp"},
    {"cs", "Czech"},
    {"da", "Dansk"},
    {"nl", "Nederlands"},
    {"fi", "Suomi"},
    {"fr", "Francais"},
    {"de", "Deutsch"},
    {"el", "Greek"},
    {"he", "Hebrew"},
    {"hu", "Magyar"},
    {"it", "Italiano"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"nb", "Norsk"},
    {"pl", "Polski"},
    {"pt", "Portugues"},
    {"pt-BR", "Portugues_Brazil"},
    {"ru", "Russian"},
    {"sr", "Srpski"},
    {"sk", "Slovak"},
    {"sl", "Slovene"},
    {"tr", "Turkish"},
    {"es", "Espanol"},
    {"ca", "Catala"},
    {"sv", "Svenska"},
};

QString gChosenLanguage;

QStringList LanguagesInFolder(const QString& aLangFolder)
{
    QStringList lNames;
    for (const QFileInfo& lFile : QDir(aLangFolder).entryInfoList({"*.lan"}, QDir::Files))
        lNames << lFile.completeBaseName();
    // Sorting decides which file is the last resort in GetOSLanguagePriorityList.
    lNames.sort();
    return lNames;
}

QStringList WithFileIn(const QString& aLangFolder, QStringList aNames)
{
    // The path is joined as plain text, so the folder must end in a separator. The names keep
    // their order, on which ChooseLanguage depends.
    aNames.removeIf([&](const QString& aName) { return !QFile::exists(aLangFolder + aName + ".lan"); });
    return aNames;
}

} // namespace

QString tLanguagesBase::LangCodeToLangName(const QString& aLangCode)
{
    for (const auto& lLanguage : cLanguages)
        if (aLangCode.compare(lLanguage.Code, Qt::CaseInsensitive) == 0)
            return lLanguage.Name;
    return {};
}

QString tLanguagesBase::LangNameToLangCode(const QString& aLangName)
{
    for (const auto& lLanguage : cLanguages)
        if (aLangName == lLanguage.Name)
            return lLanguage.Code;
    return {};
}

QString tLanguagesBase::LangFilenameToLangCode(const QString& aFileName)
{
    const QFileInfo lFile(aFileName);
    Check(lFile.fileName().contains('.'), "tLanguagesBase.LangFilenameToLangCode: Filename without extension?\n%s",
          lFile.fileName());
    const QString lName = lFile.baseName();
    QString lCode = LangNameToLangCode(lName);
    // The whole name is tried first because some names hold an underscore themselves: English_UK
    // would be cut to UK. Otherwise everything after the first underscore counts, so
    // Course_Deutsch.lan gives de.
    if (lCode.isEmpty() && lName.contains('_')) {
        lCode = LangNameToLangCode(lName.section('_', 1));
        Check(!lCode.isEmpty(), "tLanguagesBase.LangFilenameToLangCode: No language code detected");
    }
    return lCode;
}

QStringList tLanguagesBase::QVLangNames()
{
    QStringList lNames;
    for (const auto& lLanguage : cLanguages)
        lNames << lLanguage.Name;
    lNames.removeDuplicates();
    return lNames;
}

QStringList tLanguages::GetOSLanguageCodePreferredList()
{
    QStringList lCodes;
    // Each code is followed by its shorter forms: zh-Hant-TW, zh-Hant, zh. Without a hyphen left,
    // lastIndexOf gives -1, and truncating there empties the code and ends the loop.
    for (const QString& lPreferred : OSPreferredLanguages())
        for (QString lCode = lPreferred; !lCode.isEmpty(); lCode.truncate(lCode.lastIndexOf('-')))
            lCodes << lCode;
    return lCodes;
}

QString tLanguages::GetOSLanguageCode()
{
    return GetOSLanguageCodePreferredList().value(0);
}

QStringList tLanguages::GetOSLanguagePriorityList(const QString& aLangFolder)
{
    QStringList lNames;
    for (const QString& lCode : GetOSLanguageCodePreferredList())
        if (const QString lName = LangCodeToLangName(lCode); !lName.isEmpty())
            lNames << lName;
    // Names may occur twice, which does no harm as the first one with a file is taken. An empty
    // folder adds nothing.
    return lNames << "English_US" << LanguagesInFolder(aLangFolder).mid(0, 1);
}

QString tLanguages::ChooseLanguage(const QString& aLangFolder)
{
    // Once a language is found, a call with another folder gets the same answer. When none is
    // found the text stays empty, and the next call searches again.
    if (gChosenLanguage.isEmpty())
        gChosenLanguage = WithFileIn(aLangFolder, GetOSLanguagePriorityList(aLangFolder)).value(0);
    Check(!gChosenLanguage.isEmpty(), "_WARNINTERNAL_tLanguages.ChooseLanguage: No language found");
    return gChosenLanguage;
}

void tLanguages::ClearCachedLanguage()
{
    gChosenLanguage.clear();
}

QStringList tLanguages::ListLanguages()
{
    return LanguagesInFolder(gPath.GetLanguageFolder());
}

QStringList tLanguages::GetSupportedLanguages(const QString& aLangFolder)
{
    return WithFileIn(aLangFolder, QVLangNames());
}

} // namespace velkora
