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
    QSaveFile lFile(aPath);
    if (!lFile.open(QIODevice::WriteOnly))
        return false;
    for (const QString& lLine : aLines)
        lFile.write(lLine.toUtf8() + '\n');
    return lFile.commit();
}

} // namespace velkora
