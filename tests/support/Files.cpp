/*
 * Reads and writes the files that tests need, and saves pictures for viewing. Failures are
 * recorded as non-fatal expectations, so the calling test runs on.
 */
#include "support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace velkora::test {

QString FixturePath(const QString& aRelativePath)
{
    return QDir(VELKORA_TESTS_DIR).filePath(aRelativePath);
}

QByteArray ReadFile(const QString& aPath)
{
    QFile lFile(aPath);
    // After a failed open the caller still gets an empty array.
    EXPECT_TRUE(lFile.open(QIODevice::ReadOnly)) << "cannot read " << aPath.toStdString();
    return lFile.readAll();
}

void WriteFile(const QString& aPath, const QByteArray& aBytes)
{
    QDir().mkpath(QFileInfo(aPath).path());
    QFile lFile(aPath);
    // A short write counts as a failure too, hence the comparison with the full size.
    EXPECT_TRUE(lFile.open(QIODevice::WriteOnly) && lFile.write(aBytes) == aBytes.size())
        << "cannot write " << aPath.toStdString();
}

void SavePicture(const QImage& aImage, const QString& aName)
{
    const QFileInfo lFile(QCoreApplication::applicationDirPath() + "/../pictures/" + aName + ".png");
    QDir().mkpath(lFile.absolutePath());
    EXPECT_TRUE(aImage.save(lFile.absoluteFilePath())) << "cannot save " << lFile.absoluteFilePath().toStdString();
}

void SavePicture(QWidget& aWidget, const QString& aName, double aScale)
{
    // A widget of 200 by 100 at scale 2 needs 400 by 200 pixels. The device pixel ratio then lets
    // it draw in its logical size.
    QImage lImage(aWidget.size() * aScale, QImage::Format_ARGB32_Premultiplied);
    lImage.setDevicePixelRatio(aScale);
    // A new QImage holds uninitialised pixels, which would show wherever the widget paints
    // nothing.
    lImage.fill(Qt::transparent);
    aWidget.render(&lImage);
    SavePicture(lImage, aName);
}

} // namespace velkora::test
