#pragma once

#include <QString>

class QImage;
class QWidget;

namespace velkora::test {

/// The path of a committed file, given from tests/: "library/fixtures/LeadSheet.xml".
QString FixturePath(const QString& aRelativePath);

/// All the bytes of a file. A file that cannot be read fails the test.
QByteArray ReadFile(const QString& aPath);
/// Makes or replaces a file, and the folders that lead to it.
void WriteFile(const QString& aPath, const QByteArray& aBytes);

/// Saves build/<preset>/pictures/<aName>.png for a person to look at. The name may hold sub-folders.
void SavePicture(const QImage& aImage, const QString& aName);
/// Draws the widget with `aScale` device pixels to the logical one, and saves that.
void SavePicture(QWidget& aWidget, const QString& aName, double aScale = 1);

} // namespace velkora::test
