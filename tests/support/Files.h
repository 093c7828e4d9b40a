#pragma once

#include <QString>

class QImage;
class QWidget;

namespace velkora::test {

/// The path of a committed file, given from tests/: "library/fixtures/LeadSheet.xml".
QString FixturePath(const QString& aRelativePath);

/// Saves build/<preset>/pictures/<aName>.png for a person to look at. The name may hold sub-folders.
void SavePicture(const QImage& aImage, const QString& aName);
/// Draws the widget with `aScale` device pixels to the logical one, and saves that.
void SavePicture(QWidget& aWidget, const QString& aName, double aScale = 1);

} // namespace velkora::test
