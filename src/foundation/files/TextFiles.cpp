#include "foundation/files/TextFiles.h"

#include <QFile>
#include <QSaveFile>

namespace velkora {

QStringList SplitLines(const QString& aText)
{
    QStringList lLines = aText.split(u'\n');
    // What follows the last line feed is a line only when it holds something, and it has no end to cut.
    const QString lLast = lLines.takeLast();
    for (QString& lLine : lLines)
        if (lLine.endsWith(u'\r'))
            lLine.chop(1);
    if (!lLast.isEmpty())
        lLines << lLast;
    return lLines;
}

QStringList DecodeLines(const QByteArray& aBytes)
{
    // This passes over a byte-order mark.
    return SplitLines(QString::fromUtf8(aBytes));
}

QStringList ReadLines(const QString& aPath)
{
    QFile lFile(aPath);
    return lFile.open(QIODevice::ReadOnly) ? DecodeLines(lFile.readAll()) : QStringList();
}

bool WriteLines(const QString& aPath, const QStringList& aLines)
{
    QByteArray lBytes;
    for (const QString& lLine : aLines)
        lBytes += lLine.toUtf8() + '\n';
    return WriteFileBytes(aPath, lBytes);
}

bool WriteFileBytes(const QString& aPath, const QByteArray& aBytes)
{
    // Unbuffered, because a commit overlooks a buffer that could not be flushed to a full disk.
    QSaveFile lFile(aPath);
    return lFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && lFile.write(aBytes) == aBytes.size()
           && lFile.commit();
}

} // namespace velkora
