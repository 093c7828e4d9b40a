/*
 * Small text helpers that keep no state: they strip or double single characters, compare, split,
 * and convert numbers. The number conversions do not depend on the user's locale.
 */
#include "foundation/texts/Strings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velkora {

QString RemoveAmp(QString aText)
{
    return aText.remove(u'&');
}

QString EscapeAmp(QString aText)
{
    return aText.replace(u'&', "&&");
}

QString RemoveColon(QString aText)
{
    return aText.remove(u':').trimmed();
}

QString RemoveSpaces(QString aText)
{
    return aText.remove(u' ');
}

QString TrimBlanksAndControls(const QString& aText)
{
    const auto lIsTrimmed = [](QChar aCharacter) {
        return aCharacter == u' ' || aCharacter.category() == QChar::Other_Control;
    };
    const auto lFirst = std::ranges::find_if_not(aText, lIsTrimmed);
    const auto lEnd = std::ranges::find_if_not(aText.crbegin(), aText.crend(), lIsTrimmed).base();
    // The reverse search ends just behind the last character to keep. In a text of blanks alone
    // the two searches pass each other, and the result is empty.
    return lFirst < lEnd ? QString(lFirst, lEnd - lFirst) : QString();
}

bool SameText(QStringView aFirst, QStringView aSecond)
{
    // Letters beyond ASCII are compared as they are, so "Ä" and "ä" differ.
    const auto lFolded = [](QChar aCharacter) {
        return aCharacter >= u'A' && aCharacter <= u'Z' ? aCharacter.toLower() : aCharacter;
    };
    return std::ranges::equal(aFirst, aSecond, {}, lFolded, lFolded);
}

int CountLines(const QString& aText)
{
    return aText.isEmpty() ? 0 : static_cast<int>(aText.count(u'\n')) + 1;
}

QStringList OSTextToStringList(const QString& aText, QChar aDelimiter)
{
    if (aText.isEmpty())
        return {};
    // Starts with one open part, so a delimiter at the end leaves an empty last part: a,"b,""c""",
    // gives a, then b,"c", then an empty text.
    QStringList lParts{QString()};
    bool lInQuotes = false;
    for (qsizetype lIndex = 0; lIndex < aText.size(); ++lIndex) {
        const QChar lCharacter = aText[lIndex];
        // Must be tested before the single quote, or the first of a doubled pair would close the
        // part.
        if (lInQuotes && QStringView(aText).sliced(lIndex).startsWith(u"\"\""))
            lParts.last() += aText[++lIndex];
        else if (lCharacter == u'"' && (lInQuotes || lParts.last().isEmpty()))
            lInQuotes = !lInQuotes;
        else if (lCharacter == aDelimiter && !lInQuotes)
            lParts.append(QString());
        else
            lParts.last() += lCharacter;
    }
    return lParts;
}

QString IntToStrSigned(int aValue)
{
    return (aValue > 0 ? "+" : "") + QString::number(aValue);
}

QString FloatToStrInvariant(double aValue)
{
    return QString::number(aValue, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> TryStrToFloatAnySeparator(const QString& aText)
{
    bool lIsNumber = false;
    const double lValue = QString(aText).replace(u',', u'.').toDouble(&lIsNumber);
    return lIsNumber && std::isfinite(lValue) ? std::optional(lValue) : std::nullopt;
}

std::int64_t StrToInt64Def0(const QString& aText)
{
    return aText.toLongLong();
}

} // namespace velkora
