#include "foundation/platform/Desktop.h"

#include "foundation/TextIds.h"
#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Presenter.h"
#include "foundation/platform/System.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"

#include <QFileInfo>
#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace velkora {

namespace {

/// Encodes all that could be taken for the end of a field or the start of another.
QString MailField(QString aText)
{
    return QUrl::toPercentEncoding(aText.replace("\r\n", "\n").replace("\n", "\r\n"), "@/:(),+");
}

/// Of the files on this computer, only the program's own copy of the site's pages opens as an address: links come
/// from outside too.
bool IsOwnSitePage(const QUrl& aUrl)
{
    if (!aUrl.isLocalFile())
        return false;
    const QString lFile = QFileInfo(aUrl.toLocalFile()).canonicalFilePath();
    const QString lFolder = QFileInfo(gPath.GetSitePagesFolder()).canonicalFilePath();
    return !lFile.isEmpty() && !lFolder.isEmpty() && lFile.startsWith(lFolder + '/');
}

} // namespace

bool OSOpenURL(const QString& aURL)
{
    const QUrl lUrl(aURL);
    if (IsOwnSitePage(lUrl))
        return OSOpenFile(lUrl.toLocalFile());
    return lUrl.isValid() && IsAnyOf(lUrl.scheme(), "http", "https", "mailto") && Presenter().OpenUrl(lUrl);
}

bool OSOpenFile(const QString& aPath)
{
    if (!OSFileExists(aPath))
        return false;
    const QString lPath = QFileInfo(aPath).absoluteFilePath();
    if (Presenter().OpenUrl(QUrl::fromLocalFile(lPath)))
        return true;
    // The file is written: without a program to show it, the user can still find it.
    OSShowMessage(omtGeneral, Text(text::FileNotOpened), lPath);
    return false;
}

bool OSMailTo(const QString& aAddress, const QString& aSubject, const QString& aBody)
{
    QString lUrl = "mailto:" + MailField(aAddress);
    if (!aSubject.isEmpty() || !aBody.isEmpty())
        lUrl += "?subject=" + MailField(aSubject);
    if (!aBody.isEmpty())
        lUrl += "&body=" + MailField(aBody);
    return OSOpenURL(lUrl);
}

void OSSendFeedbackMail()
{
    const QString lAddress = gContactInfo.GetURL(uidEmailFeedback);
    if (lAddress.isEmpty())
        return;
    const QString lSubject = OSFormat("Velkora feedback (%s/%s/%s)", gVersionInfo.AsString(), OSGetOSName(),
                                      tHardwareInfo::GetDeviceModel());
    if (!OSMailTo(lAddress, lSubject))
        OSShowMessage(omtAlert, Text(text::NoMailProgram, lAddress));
}

namespace {

struct tSoundSettingsProgram {
    QString Path;
    QStringList Arguments;
};

/// The first of the desktops' sound settings that is installed; an empty path for none.
tSoundSettingsProgram FindSoundSettings()
{
    static constexpr struct {
        const char* Program;
        const char* Page;
    } cSoundSettings[] = {{"gnome-control-center", "sound"},
                          {"systemsettings", "kcm_pulseaudio"},
                          {"cinnamon-settings", "sound"},
                          {"mate-volume-control", ""},
                          {"pavucontrol", ""}};

    for (const auto& [lProgram, lPage] : cSoundSettings)
        if (const QString lPath = QStandardPaths::findExecutable(lProgram); !lPath.isEmpty())
            return {lPath, QProcess::splitCommand(QString(lPage))};
    return {};
}

} // namespace

bool OSOpenSoundPreferences()
{
    const tSoundSettingsProgram lProgram = FindSoundSettings();
    return !lProgram.Path.isEmpty() && QProcess::startDetached(lProgram.Path, lProgram.Arguments);
}

bool OSHasSoundPreferences()
{
    return !FindSoundSettings().Path.isEmpty();
}

void OSFontSetThin(QFont& aFont)
{
    aFont.setWeight(QFont::Thin);
}

void OSFontSetRegular(QFont& aFont)
{
    aFont.setWeight(QFont::Normal);
    aFont.setStyle(QFont::StyleNormal);
    aFont.setStretch(QFont::AnyStretch);
}

} // namespace velkora
