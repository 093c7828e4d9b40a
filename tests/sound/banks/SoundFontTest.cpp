/*
 * Installs tiny made-up banks from archives and plain files into the folder for downloads, and
 * asks which bank would then be used. The tests write their input to the temporary folder, call
 * InstallSoundFont and compare the entries of the install folder, hidden ones included, so that
 * leftovers show up too. A failed install has to leave that folder as it was and tell the user.
 */
#include "sound/banks/SoundFont.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/Zip.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;

// The length is given because the text contains zero bytes and would otherwise end after the fifth
// byte. The size field is 8, exactly the bytes that follow it, so a bank cut short by one byte no
// longer holds what it announces.
const QByteArray cBank = QByteArray("RIFF\x08\0\0\0sfbkLIST", 16);
const QString cFullBank = "play_FluidR3 GM Velkora.sf2";

class SoundFont : public testing::Test {
protected:
    QStringList Installed() const
    {
        return QDir(fFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QString fFolder = gPath.DynamicContentSoundFontFolder();
    const QString fArchive = gPath.GetTempFolder() + "Download.ZIP";
};

TEST_F(SoundFont, ADownloadedBankGoesBeforeTheProgramsOwnAndThatBeforeTheSystems)
{
    // fFolder was set before this Init and is used again below, so the test needs the download
    // folder to stay the same.
    gPath.Init({gPath.SharedRootFolder(), gPath.GetSettingsFolder(), QDir::homePath() + "/share/"});
    const QString lSystemBank = tSoundFont::GetSoundFontFilePath();
    EXPECT_TRUE(tSoundFont::IsDefaultSoundFont(OSExtractFileName(lSystemBank, true))) << lSystemBank.toStdString();
    EXPECT_FALSE(tSoundFont::IsDefaultSoundFont(OSExtractFileName(lSystemBank)));

    const std::pair<QString, bool> cBetterAndBetter[] = {{gPath.GetSoundfontFolder() + "FluidR3 Velkora.sf2", true},
                                                         {gPath.GetSoundfontFolder() + "FluidR3 GM Velkora.sf2", false},
                                                         {fFolder + "unpacked/" + cFullBank, false}};
    // The files stay in place from round to round, so each new path has to win against those
    // before it. The last one lies in a subfolder, which the search must enter.
    for (const auto& [lPath, lIsReduced] : cBetterAndBetter) {
        WriteFile(lPath, cBank);
        EXPECT_EQ(tSoundFont::GetSoundFontFilePath(), lPath);
        EXPECT_EQ(tSoundFont::IsReducedDefaultSoundFont(lPath), lIsReduced);
    }
}

TEST_F(SoundFont, OnlyTheBanksOfAnArchiveAreInstalledAndOnlyInsideTheFolder)
{
    WriteFile(fFolder + "Old.sf2", cBank);
    // Folder parts are cut off with either kind of slash, so both banks land directly in the
    // folder. Old.sf2 has to go, as the banks of the archive take the place of what was installed.
    WriteZip(fArchive,
             {{"../../" + cFullBank, cBank}, {"..\\Fluid24.sf2", cBank}, {"meta/._Fluid24.sf2", "x"}, {"run.sh", "x"}});
    EXPECT_TRUE(tSoundFont::InstallSoundFont(fArchive, true));
    EXPECT_THAT(Installed(), ElementsAre("Fluid24.sf2", cFullBank));
    EXPECT_EQ(OSFindFiles(QDir::homePath(), "run.sh", true).size(), 0);
    EXPECT_FALSE(OSFileExists(fArchive));
    EXPECT_TRUE(User().TakeMessages().join("").endsWith("Please restart Velkora to complete the update"));
}

TEST_F(SoundFont, APlainBankReplacesItsNamesake)
{
    WriteFile(fFolder + cFullBank, cBank + "old");
    WriteFile(gPath.GetTempFolder() + cFullBank, cBank);
    EXPECT_TRUE(tSoundFont::InstallSoundFont(gPath.GetTempFolder() + cFullBank, false));
    EXPECT_EQ(ReadFile(fFolder + cFullBank), cBank);
}

TEST_F(SoundFont, ABadDownloadIsToldAndCostsNoInstalledBank)
{
    const std::function<void()> cBadDownloads[] = {
        [] {},
        [&] { WriteFile(fArchive, "<html>Not found</html>"); },
        [&] {
            WriteZip(fArchive, {{"ReadMe.txt", "no bank"}});
        },
        [&] {
            // One good bank does not save the archive: A.sf2 must not be installed when its
            // neighbour has another form type. The copy is needed because replace changes the
            // object it is called on.
            WriteZip(fArchive, {{"A.sf2", cBank}, {cFullBank, QByteArray(cBank).replace("sfbk", "WAVE")}});
        },
        [&] {
            WriteZip(fArchive, {{cFullBank, cBank.chopped(1)}});
        },
    };
    WriteFile(fFolder + cFullBank, cBank + "old");
    AllowReports();
    for (const auto& lDownload : cBadDownloads) {
        lDownload();
        EXPECT_FALSE(tSoundFont::InstallSoundFont(fArchive, true));
        EXPECT_THAT(Installed(), ElementsAre(cFullBank));
        EXPECT_EQ(ReadFile(fFolder + cFullBank), cBank + "old");
        EXPECT_TRUE(User().TakeMessages().join("").startsWith("The downloaded sound bank could not be installed"));
    }
}

TEST_F(SoundFont, ABankOfOneInstrumentIsKnownByItsName)
{
    // Program numbers end at 127, so 128 gives -1 just like a name without a number.
    for (const auto& [lName, lProgram] :
         {std::pair{"Fluid24.sf2", 24}, {"play_Fluid105.SF2", 105}, {"Fluid128.sf2", -1}, {"Piano.sf2", -1}})
        EXPECT_EQ(tSoundFont::GetIndividualSoundFontPresetNum(lName), lProgram) << lName;
}

} // namespace
} // namespace velkora::test
