/*
 * Runs the two build tools on small drawings and a manifest, loads the packed result and checks
 * what comes out of it. Build makes the whole trip and hands back the complaint as text, so a test
 * of success expects an empty string and a test of faults searches the message. After a successful
 * Build, gPath and gAssetContainer refer to the new output, and the tests read their assets from
 * there.
 */
#include "foundation/assets/AssetContainer.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"

#include <QProcess>

namespace velkora {
namespace {

class ArtBuild : public testing::Test {
protected:
    ArtBuild() { WriteDrawing("disc.svg", R"(<rect width="10" height="10" fill="#804000"/>)"); }

    void WriteDrawing(const QString& aName, const QByteArray& aElements)
    {
        test::WriteFile(fArt + aName, R"(<svg viewBox="0 0 10 10">)" + aElements + "</svg>");
    }

    /// The complaint of the first tool that fails; empty when "Resources.dat" was made and loaded.
    QString Build(const QByteArray& aManifest)
    {
        test::WriteFile(fArt + "all.manifest", aManifest);
        // The second tool packs the folder that the first one fills, so their order counts, and
        // the loop ends at the first failure.
        const QStringList lCommands[] = {
            {"velkora-art", gPath.GetTempFolder(), fOutput, fOutput + "Bin/AllOS/Assets/AssetsFilelist.txt"},
            {"velkora-pack", fOutput + "Resources.dat", fOutput}};
        for (const QStringList& lCommand : lCommands) {
            QProcess lTool;
            lTool.start(QDir(QCoreApplication::applicationDirPath()).filePath(lCommand.front()), lCommand.mid(1));
            // The wait has no time limit. It also fails for a tool that could not be started; that
            // one leaves no error output, and the "failed: " in front keeps the result from
            // looking like success.
            if (!lTool.waitForFinished(-1) || lTool.exitCode() != 0)
                return "failed: " + lTool.readAllStandardError();
        }
        gPath.Init({.DataRoot = gPath.SharedRootFolder(), .Resources = fOutput});
        // A new container for each Build keeps a second Build in the same test from answering with
        // assets of the first.
        gAssetContainer = std::make_unique<tAssetContainer>();
        gAssetContainer->LoadFromProgramBundle();
        return {};
    }

    const QString fArt = gPath.GetTempFolder() + "buttons/";
    const QString fOutput = QDir::homePath() + "/built/";
};

TEST_F(ArtBuild, PacksPicturesSoundsAndTexts)
{
    test::WriteFile(fArt + "chime.wav", "RIFF");
    test::WriteFile(fArt + "page.html", "<h1>Résumé</h1>");
    ASSERT_EQ(Build("# remark\nAID_Disc  disc.svg  40x20\nAID_Chime chime.wav\nAID_Page page.html"), "");

    const QImage lDisc = gAssetContainer->GetBitmap("AID_Disc");
    EXPECT_EQ(lDisc.size(), QSize(40, 20));
    // The square drawing is scaled to 20x20 and centred in the 40x20 picture, so it covers x from
    // 10 to 29. The point at x = 20 lies inside it, and x = 5 in the transparent margin.
    EXPECT_EQ(lDisc.pixelColor(20, 10), QColor("#804000"));
    EXPECT_EQ(lDisc.pixelColor(5, 10).alpha(), 0);
    EXPECT_EQ(gAssetContainer->GetStream("AID_Chime")->readAll(), "RIFF");
    EXPECT_EQ(gAssetContainer->GetString("AID_Page"), "<h1>Résumé</h1>");
}

TEST_F(ArtBuild, ComposesAStripOfStatesFromLayers)
{
    WriteDrawing("lamp.svg", R"(<rect data-when="on" width="5" height="10" fill="lime"/>)"
                             R"(<rect data-unless="on" width="5" height="10" fill="blue"/>)");
    ASSERT_EQ(Build("AID_Strip disc.svg+lamp.svg 10x10 normal on+down hover disabled"), "");

    const QImage lStrip = gAssetContainer->GetBitmap("AID_Strip");
    // Four states of 10 pixels each stand side by side, in the order of the manifest.
    ASSERT_EQ(lStrip.size(), QSize(40, 10));
    // The lamp covers only the left half of a state. An offset of 7 falls in the right half, where
    // the disc shows through: x = 17 for part 1.
    const auto lDisc = [&](int aPart) { return lStrip.pixelColor(aPart * 10 + 7, 5); };
    EXPECT_EQ(lStrip.pixelColor(2, 5), Qt::blue);
    // Only the hue is compared, since the pressed state also changes the lightness.
    EXPECT_EQ(lStrip.pixelColor(12, 5).hue(), QColor(Qt::green).hue());
    EXPECT_LT(lDisc(1).lightness(), lDisc(0).lightness());
    EXPECT_GT(lDisc(2).lightness(), lDisc(0).lightness());
    EXPECT_LT(lDisc(3).alpha(), 128);
}

TEST_F(ArtBuild, RedrawsOnlyWhatHasChanged)
{
    WriteDrawing("dot.svg", R"(<rect width="10" height="10" fill="red"/>)");
    const QByteArray lManifest = "AID_Disc disc.svg 4x4\nAID_Dot dot.svg 4x4";
    ASSERT_EQ(Build(lManifest), "");
    // The extra bytes behind the picture would vanish if the disc were drawn again, so finding
    // them in the packed asset shows that the file was left alone.
    const QByteArray lMarked = test::ReadFile(fOutput + "AID_Disc.png") + "mark";
    test::WriteFile(fOutput + "AID_Disc.png", lMarked);

    WriteDrawing("dot.svg", R"(<rect width="10" height="10" fill="blue"/>)");
    ASSERT_EQ(Build(lManifest), "");
    EXPECT_EQ(gAssetContainer->GetAsset("AID_Disc")->Bytes(), lMarked);
    EXPECT_EQ(gAssetContainer->GetBitmap("AID_Dot").pixelColor(1, 1), Qt::blue);
}

TEST_F(ArtBuild, FaultsFailTheBuildAndSayWhere)
{
    WriteDrawing("masked.svg", "<mask/>");
    const std::pair<const char*, const char*> cCases[] = {
        {"\nAID_A disc.svg 80", "all.manifest:2"},
        {"AID_A gone.svg 8x8", "gone.svg"},
        {"AID_A masked.svg 8x8", "no filter, mask or clip path"},
        {"AID_A disc.svg 8x8\nAID_a disc.svg 9x9", "AID_a is used twice"},
    };
    for (const auto& [lManifest, lComplaint] : cCases)
        EXPECT_THAT(Build(lManifest).toStdString(), testing::HasSubstr(lComplaint));
}

} // namespace
} // namespace velkora
