#pragma once

#include <QStringList>

namespace velkora {

/// The lines of UTF-8 text, without a byte-order mark and without their ends, be those LF or CR LF. A carriage
/// return that no line feed follows is part of its line.
QStringList DecodeLines(const QByteArray& aBytes);

/// Empty for a file that cannot be read.
QStringList ReadLines(const QString& aPath);
/// Replaces the file in one step. A failure shows no message.
bool WriteLines(const QString& aPath, const QStringList& aLines);
/// Replaces the file in one step with these bytes. A failure shows no message.
bool WriteFileBytes(const QString& aPath, const QByteArray& aBytes);

} // namespace velkora
