#include "foundation/files/TextFiles.h"

#include <QSaveFile>
#include <QTextStream>

namespace velkora {

QStringList DecodeLines(const QByteArray& aBytes)
{
    QStringList lLines;
    for (QTextStream lStream(aBytes); !lStream.atEnd();)
        lLines << lStream.readLine();
    return lLines;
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
