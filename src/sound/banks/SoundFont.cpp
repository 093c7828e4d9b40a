/*
 * Finds the sound bank to use and installs new ones. For an installation, StageBanks copies or
 * unpacks the source into a temporary folder and checks the banks there; only then are they
 * renamed into the destination and, if wanted, the other banks there deleted. Errors on the way
 * are thrown as far as Guarded, and the installation answers false. The remaining methods
 * recognise banks by their file names alone.
 */
#include "sound/banks/SoundFont.h"

#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/ZipReader.h"
#include "foundation/messages/Messages.h"
#include "foundation/streams/Stream.h"
#include "foundation/texts/Texts.h"
#include "sound/TextIds.h"
#include "sound/midi/MidiMessage.h"
#include "sound/platform/SystemDevices.h"

#include <QTemporaryDir>

#include <filesystem>

namespace velkora {
namespace {

constexpr QLatin1String cExtension(".sf2");
constexpr QLatin1String cAllBanks("*.sf2");
constexpr QLatin1String cDownloadedBank("play_FluidR3 GM Velkora");
constexpr QLatin1String cCompleteBank("FluidR3 GM Velkora");
constexpr QLatin1String cReducedBank("FluidR3 Velkora");

QString FindDownloadedBank()
{
    const QStringList lFiles = OSFindFiles(gPath.DynamicContentSoundFontFolder(), cAllBanks, true);
    // Only the exact name counts. If the folder holds nothing but other banks, they are logged and
    // the answer is empty.
    for (const QString& lFile : lFiles)
        if (OSExtractFileName(lFile) == cDownloadedBank + cExtension)
            return lFile;
    Check(lFiles.isEmpty(),
          "_WARNINTERNAL_tSoundFont.GetSoundFontInstalledInDynamicContent: result:%s Count:%d Files:%s", "False",
          lFiles.size(), lFiles.join(','));
    return {};
}

/// The size in the header tells a download that was cut short.
bool IsWholeBank(const QString& aPath)
{
    QFile lFile(aPath);
    std::uint32_t lID = 0, lSize = 0, lForm = 0;
    // The stated size leaves out the 8 bytes of id and size: a file of 1008 bytes may state up to
    // 1000, while 5000 means that its end is missing.
    return lFile.open(QIODevice::ReadOnly) && OSStreamRead(lFile, lID, lSize, lForm) && lID == ChunkID("RIFF")
           && lForm == ChunkID("sfbk") && lSize <= lFile.size() - cChunkHeaderSize;
}

void UnpackBanks(const QString& aArchive, const QDir& aFolder)
{
    const tZipReader lArchive(aArchive);
    for (const QString& lEntry : lArchive.EntryNames()) {
        // Some archivers add a hidden file of attributes for each real one.
        const QString lName = OSExtractFileName(QString(lEntry).replace('\\', '/'));
        // Folders in the archive are dropped, so Banks/A.sf2 lands as A.sf2 directly in aFolder,
        // where StageBanks lists the files.
        if (lName.endsWith(cExtension, Qt::CaseInsensitive) && !lName.startsWith('.'))
            lArchive.Extract(lEntry, aFolder.filePath(lName));
    }
}

/// Puts the source's banks into the empty folder and answers their names. Throws unless there are some and all are
/// whole.
QStringList StageBanks(const QString& aSourcePath, const QString& aName, const QDir& aFolder)
{
    if (aSourcePath.endsWith(".zip", Qt::CaseInsensitive))
        UnpackBanks(aSourcePath, aFolder);
    else
        OSCopyFile(aSourcePath, aFolder.filePath(aName));

    const QStringList lNames = aFolder.entryList(QDir::Files);
    if (lNames.isEmpty())
        Raise("no sound bank came from %s", aSourcePath);
    for (const QString& lName : lNames)
        if (!IsWholeBank(aFolder.filePath(lName)))
            Raise("%s is not a whole sound bank", lName);
    return lNames;
}

} // namespace

QString tSoundFont::GetSoundFontFilePath()
{
    const QString lOwnFolder = gPath.GetSoundfontFolder();
    // The order is the preference: downloaded, complete, reduced, then the system's own. For an
    // index outside the list, value gives an empty string.
    QStringList lCandidates{FindDownloadedBank(), lOwnFolder + cCompleteBank + cExtension,
                            lOwnFolder + cReducedBank + cExtension};
    lCandidates += SystemSoundFontPaths();
    return lCandidates.value(IndexWhere(lCandidates, OSFileExists));
}

bool tSoundFont::InstallSoundFont(const QString& aSourcePath, bool aRestartNeeded)
{
    const QString lFolder = gPath.DynamicContentSoundFontFolder();
    if (!InstallSoundFont(aSourcePath, lFolder, OSExtractFileName(aSourcePath), true)) {
        Fail("_WARNINTERNAL_tSoundFont.InstallSoundFont: Copy/Extract Failed SrcFilePath:%s DstPath:%s", aSourcePath,
             lFolder);
        OSShowMessage(omtAlert, Text(text::SoundBankNotInstalled), Text(text::SoundBankNotInstalledHint));
        return false;
    }
    // Deleted only after success, so a failed installation leaves the source where it was.
    OSDeleteFile(aSourcePath);
    QString lMessage = "The sound bank has been downloaded to use the assignments in this project";
    if (aRestartNeeded)
        lMessage += ". Please restart Velkora to complete the update";
    OSShowMessage(omtGeneral, lMessage);
    return true;
}

bool tSoundFont::InstallSoundFont(const QString& aSourcePath, const QString& aDestinationFolder,
                                  const QString& aDestinationName, bool aDeleteExisting)
{
    return Guarded(omtExceptionInternal, "tSoundFont.InstallSoundFont", [&] {
        // Inside the destination, so that the banks can be renamed into place; hidden, so that no search finds them.
        const QDir lDestination(aDestinationFolder);
        // Has to come before the temporary folder, which is made inside this one. QTemporaryDir
        // removes its folder again when the lambda is left, also by an exception.
        OSForceDirectoriesAll(aDestinationFolder);
        const QTemporaryDir lStaging(lDestination.filePath(".installing-XXXXXX"));
        if (!lStaging.isValid())
            Raise(lStaging.errorString());

        const QDir lStagingFolder(lStaging.path());
        const QStringList lNames = StageBanks(aSourcePath, aDestinationName, lStagingFolder);
        // A bank of the same name in the destination is replaced by the rename.
        for (const QString& lName : lNames)
            std::filesystem::rename(QFileInfo(lStagingFolder, lName).filesystemFilePath(),
                                    QFileInfo(lDestination, lName).filesystemFilePath());
        if (!aDeleteExisting)
            return;
        // Waits until all new banks are in place. If B.sf2 is installed where A.sf2 and B.sf2
        // were, B is replaced and A deleted here.
        for (const QString& lPath : OSFindFiles(aDestinationFolder, cAllBanks))
            if (!lNames.contains(OSExtractFileName(lPath)))
                OSDeleteFile(lPath);
    });
}

bool tSoundFont::IsDefaultSoundFont(const QString& aName)
{
    return IsAnyOf(aName, cDownloadedBank, cReducedBank)
           || std::ranges::any_of(SystemSoundFontPaths(),
                                  [&](const QString& aPath) { return OSExtractFileName(aPath, true) == aName; });
}

bool tSoundFont::IsReducedDefaultSoundFont(const QString& aPath)
{
    // The complete bank does not match, because its name has GM between the two words.
    return OSExtractFileName(aPath).contains(cReducedBank);
}

int tSoundFont::GetIndividualSoundFontPresetNum(const QString& aFileName)
{
    // The longer prefix must go as a whole: taking only Fluid out of play_Fluid012.sf2 would leave
    // play_012, which is no number.
    const QString lPrefix = aFileName.startsWith("play_Fluid") ? "play_Fluid" : "Fluid";
    bool lIsNumber = false;
    const int lProgram = QString(aFileName)
                             .remove(lPrefix, Qt::CaseInsensitive)
                             .remove(cExtension, Qt::CaseInsensitive)
                             .toInt(&lIsNumber);
    // play_Fluid012.sf2 gives 12. FluidR3 Velkora.sf2 leaves R3 Velkora, which is no number and
    // gives -1, as does a number above cMaxMidiValue.
    return lIsNumber && InRange(lProgram, 0, cMaxMidiValue) ? lProgram : -1;
}

} // namespace velkora
