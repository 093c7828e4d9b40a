#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

namespace velkora {

/// Removes the accelerator marks.
QString RemoveAmp(QString aText);
/// Doubles every "&", so that a caption shows it.
QString EscapeAmp(QString aText);
/// Also trims.
QString RemoveColon(QString aText);
QString RemoveSpaces(QString aText);
/// Without the spaces and control characters at either end. Other blanks, such as a no-break space, stay.
QString TrimBlanksAndControls(const QString& aText);

/// Equal but for the case of ASCII letters.
bool SameText(QStringView aFirst, QStringView aSecond);
/// 0 for an empty text; a last line feed begins one more line.
int CountLines(const QString& aText);
/// Splits at a delimiter. A part in double quotes may hold it, and doubles its own quotes.
QStringList OSTextToStringList(const QString& aText, QChar aDelimiter);

/// With a "+" before a positive number.
QString IntToStrSigned(int aValue);
/// The shortest text that reads back as the same number, with a decimal point in every locale.
QString FloatToStrInvariant(double aValue);
/// Takes a decimal point or a decimal comma.
std::optional<double> TryStrToFloatAnySeparator(const QString& aText);
/// 0 for a text that is no whole number.
std::int64_t StrToInt64Def0(const QString& aText);

/// Turns each `<link>address</link>` or `<link>address[label]</link>` into an HTML anchor. With `aNameOwnPages`, the
/// known pages of the product's web site are labelled by name.
QString ConvertLinksToHTML(const QString& aText, bool aNameOwnPages);

} // namespace velkora
