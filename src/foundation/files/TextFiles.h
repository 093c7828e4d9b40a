#pragma once

#include <QStringList>

namespace velkora {

/// The lines of a text without their ends, be those LF or CR LF. A carriage return that no line feed follows is part
/// of its line.
QStringList SplitLines(const QString& aText);
/// The lines of UTF-8 text, as `SplitLines` makes them, without a byte-order mark.
QStringList DecodeLines(const QByteArray& aBytes);

/// Empty for a file that cannot be read.
QStringList ReadLines(const QString& aPath);
/// Replaces the file in one step. A failure shows no message.
bool WriteLines(const QString& aPath, const QStringList& aLines);
/// Replaces the file in one step with these bytes. A failure shows no message.
bool WriteFileBytes(const QString& aPath, const QByteArray& aBytes);

} // namespace velkora
