/*
 * Checks the asset container from its binary records up to the look-up of pictures, texts and
 * streams. Records and Loaded are the two directions of the record format, and the tests combine
 * them to compare bytes, to damage them or to cut them short. The rest covers placeholders for
 * missing assets, decoding ahead, refusals by type or platform, and loading from a list of files.
 */
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Exception.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/Reports.h"

#include <QBuffer>

namespace velkora {
namespace {

using enum tAssetDataType;
using enum tAssetFlag;

// Also checks that the number of bytes SaveToStream returns is the number it wrote.
QByteArray Records(const tAssetContainer& aAssets)
{
    tMemoryStream lStream;
    const int lWritten = aAssets.SaveToStream(lStream);
    EXPECT_EQ(lWritten, lStream.size());
    return lStream.data();
}

// The outcome of LoadFromStream is not looked at: damaged input shows up in the callers as a
// container with fewer assets.
tAssetContainer Loaded(const QByteArray& aRecords)
{
    tMemoryStream lStream(aRecords);
    tAssetContainer lAssets;
    lAssets.LoadFromStream(lStream);
    return lAssets;
}

TEST(Assets, RecordIsIdFlagsTypeLengthAndData)
{
    // Lengths are stored low byte first, two bytes for the id and four for the data: 0100
    // announces the one-letter id A, and 02000000 the two bytes of "hi". The spaces are skipped by
    // fromHex.
    const QByteArray lRecords = QByteArray::fromHex("0100 41 02 06 00000000  0100 42 03 05 02000000 6869");
    const tAssetContainer lAssets = Loaded(lRecords);
    EXPECT_EQ(lAssets.GetAssetDataIdList({}, true), (QStringList{"A.txt", "B.xml"}));
    // Look-up ignores case, as "a" finds the asset stored as "A".
    EXPECT_EQ(lAssets.GetAsset("a")->Bytes(), "");
    EXPECT_EQ(lAssets.GetString("b"), "hi");
    EXPECT_EQ(Records(lAssets), lRecords);
}

TEST(Assets, ZippedRecordIsSmallerAndLoadsInflated)
{
    tAssetContainer lAssets;
    lAssets.Add({"Song", {afMac, afZip}, QString(4000, 'a')});
    // 4000 equal characters shrink to a record of under 100 bytes, while GetStream after loading
    // gives the full 4000 again.
    EXPECT_LT(Records(lAssets).size(), 100);
    EXPECT_EQ(Loaded(Records(lAssets)).GetStream("Song")->size(), 4000);

    test::ExpectReport("tAssetData.ReadRecord");
    // Changing the last byte spoils the packed data without changing the record's length; the
    // record is then reported and left out.
    EXPECT_EQ(Loaded(Records(lAssets).chopped(1) + '?').GetCount(), 0);
}

TEST(Assets, RecordThatIsCutShortAnywhereAddsNothing)
{
    const QByteArray lRecord = QByteArray::fromHex("0200 4142 02 06 02000000 6869");
    // A whole record is followed by the first 0 to 11 bytes of its 12-byte copy. The count has to
    // stay at 1, so a broken tail neither adds an asset nor costs the one before it.
    for (int lLength = 0; lLength < lRecord.size(); ++lLength)
        EXPECT_EQ(Loaded(lRecord + lRecord.left(lLength)).GetCount(), 1) << lLength;
    // The stated data length is far larger than the single byte that follows.
    EXPECT_EQ(Loaded(QByteArray::fromHex("0100 41 02 06 ffffffff 00")).GetCount(), 0);
}

TEST(Assets, WhatIsMissingGivesAPlaceholderAndAWarningUnlessTheFileWas)
{
    tAssetContainer lAssets;
    // The asset exists but its bytes are no PNG, so the bitmap is the magenta placeholder.
    lAssets.Add({"Damaged", atPNG, {afMac}, "no picture"});
    EXPECT_EQ(lAssets.GetBitmap("Damaged").pixelColor(0, 0), Qt::magenta);
    EXPECT_EQ(lAssets.GetBitmap("Unknown").size(), QSize(20, 20));
    EXPECT_TRUE(lAssets.GetSvgPath("Unknown").contains("#FF00FF"));
    EXPECT_FALSE(lAssets.GetStream("Unknown"));
    // The three reports belong to the three look-ups of "Unknown". Bitmap and SVG path have a
    // placeholder; a stream has none and comes back null.
    EXPECT_EQ(test::TakeReports().filter("Did not find").size(), 3);

    // After a failed file load, a missing bitmap still gets its placeholder but no further
    // warning, so the two calls together leave one report.
    EXPECT_FALSE(lAssets.LoadFromFile(gPath.GetTempFolder() + "Missing.dat"));
    EXPECT_FALSE(lAssets.GetBitmap("Unknown").isNull());
    EXPECT_EQ(test::TakeReports().size(), 1);
}

TEST(Assets, PicturesDecodedAheadAreTheOnesAskedForAlsoWhileTheDecodingGoesOn)
{
    const auto lPng = [](QColor aColour, int aSize) {
        QImage lImage(aSize, aSize / 2, QImage::Format_RGB32);
        lImage.fill(aColour);
        QBuffer lBytes;
        lImage.save(&lBytes, "PNG");
        return lBytes.data();
    };
    tAssetContainer lAssets;
    constexpr int cCount = 24;
    // Hue and size both follow from the index, so a mix-up of two pictures would be noticed: index
    // 3 has hue 45 and measures 43 by 21.
    for (int lIndex = 0; lIndex < cCount; ++lIndex)
        lAssets.Add(
            {QString::number(lIndex), atPNG, {afMac}, lPng(QColor::fromHsv(lIndex * 15, 255, 255), 40 + lIndex)});
    lAssets.Add({"Text", {afMac}, "not a picture"});

    // The handle stays in scope to the end of the test. The loop runs backwards and so asks first
    // for the picture added last, which may not be decoded yet.
    const std::unique_ptr<tBitmapDecoding> lDecoding = lAssets.DecodeBitmapsAhead();
    for (int lIndex = cCount - 1; lIndex >= 0; --lIndex) {
        const QImage& lPicture = lAssets.GetBitmap(QString::number(lIndex));
        EXPECT_EQ(lPicture.pixel(1, 1), QColor::fromHsv(lIndex * 15, 255, 255).rgb()) << lIndex;
        EXPECT_EQ(lPicture.size(), QSize(40 + lIndex, (40 + lIndex) / 2)) << lIndex;
        // The same address means that the second request returns the stored picture; lPicture also
        // relies on that reference staying valid.
        EXPECT_EQ(&lAssets.GetBitmap(QString::number(lIndex)), &lPicture) << "decoded once";
    }
    EXPECT_EQ(lAssets.GetString("Text"), "not a picture");
}

TEST(Assets, WrongKindOrPlatformThrows)
{
    tAssetContainer lAssets;
    lAssets.Add({"Drawing", atSVG, {afMac}, "<svg/>"});
    lAssets.Add({"Foreign", {afWin}, "text"});
    // Each report is announced before the call that both reports and throws.
    test::ExpectReport("not a bitmap: DataType:SVG");
    EXPECT_THROW(lAssets.GetBitmap("Drawing"), tAssertionFailed);
    test::ExpectReport("Not for this platform: Foreign");
    EXPECT_THROW(lAssets.GetString("Foreign"), tAssertionFailed);
}

TEST(Assets, ListNamesFilesWithTheirFlagsAndStopsAtAMissingOne)
{
    const QString lFolder = gPath.GetTempFolder();
    for (const char* lName : {"a.PNG", "b.bin", "c.mp4"})
        test::WriteFile(lFolder + lName, lName);
    // Each entry holds flags, id and file name. The blank line and the one starting with a
    // semicolon are skipped. Loading stops at D, whose file is missing, so E is not added although
    // a.PNG exists, while A, B and C stay.
    test::WriteFile(lFolder + "Bin/AllOS/Assets/AssetsFilelist.txt",
                    "*WM,A,a.PNG\r\n\n ;M,Skipped,a.PNG\nM,B,b.bin\nM,C,c.mp4\nM,D,gone.txt\nM,E,a.PNG");
    tAssetContainer lAssets;
    QString lLog;
    test::ExpectReport("Asset:D");
    EXPECT_FALSE(lAssets.LoadFromProjectCSV(lFolder, lLog));
    EXPECT_TRUE(lLog.contains("gone.txt"));

    // The listed extension comes from the data type and not from the file name: b.bin is shown as
    // generic and a.PNG in lower case.
    EXPECT_EQ(lAssets.GetAssetDataIdList({}, true), (QStringList{"A.png", "B.generic", "C.mp4"}));
    EXPECT_EQ(lAssets.PrintAssets(afWin).simplified(),
              "Name:A DataType:PNG Flags:WM* - Windows,MacOS,Generic IsBitmap:1");
    // The leading flag tells whether the listed types are kept or left out: true gives A, the one
    // picture, and false gives C, once B has been removed.
    EXPECT_EQ(lAssets.GetAssetDataIdList({true, {atPNG, atJPG}}), QStringList{"A"});
    EXPECT_TRUE(lAssets.RemoveAsset("b"));
    EXPECT_EQ(lAssets.GetAssetDataIdList({false, {atPNG}}), QStringList{"C"});
}

} // namespace
} // namespace velkora
