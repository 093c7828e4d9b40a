#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Makes failed expectations show Qt's values as text. GoogleTest finds these by argument, so they are global.

inline void PrintTo(const QString& aText, std::ostream* aStream)
{
    *aStream << '"' << aText.toStdString() << '"';
}

inline void PrintTo(const QByteArray& aBytes, std::ostream* aStream)
{
    *aStream << aBytes.toHex(' ').toStdString();
}

inline std::ostream& operator<<(std::ostream& aStream, const QString& aText)
{
    return aStream << aText.toStdString();
}
