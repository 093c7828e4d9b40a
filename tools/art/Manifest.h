#pragma once

#include <QSize>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace velkora::art {

/// A fault in the art sources. The message names the file.
struct tArtError : std::runtime_error {
    explicit tArtError(const QString& aMessage)
        : std::runtime_error(aMessage.toStdString())
    {
    }
};

/// One line of a manifest. CONTRIBUTING.md describes the form.
struct tEntry {
    QString Id;
    /// Full paths. The drawings of a picture lie on top of each other, the first at the bottom.
    QStringList Files;
    /// The pixels of one part. Empty for a file that is packed as it is.
    QSize PartSize;
    /// The state words of each part, from left to right.
    std::vector<QStringList> Parts;

    bool IsPicture() const { return !PartSize.isEmpty(); }
};

QByteArray ReadFile(const QString& aPath);

/// The entries of every "*.manifest" in the folder and below it, in the order of their paths.
std::vector<tEntry> ReadManifests(const QString& aFolder);

} // namespace velkora::art
