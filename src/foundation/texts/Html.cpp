/*
 * Builds and rewrites short pieces of HTML by inserting texts and by regular expressions, without
 * a parsed document. Texts are inserted as they come, so a literal angle bracket must already be
 * an entity. The rewriting functions work on their own copy and answer the result.
 */
#include "foundation/texts/Html.h"

#include "foundation/core/Format.h"

#include <QRegularExpression>

namespace velkora {
namespace {

QRegularExpression Pattern(const QString& aPattern)
{
    // Tags match in either case, and the dot matches line ends too, so an element or a comment may
    // span several lines.
    return QRegularExpression(aPattern, QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::DotMatchesEverythingOption);
}

QString AttributeValue(const QString& aTag, const QString& aName)
{
    // A missing attribute gives an empty text, just like an empty value. Only values in double
    // quotes are found.
    return Pattern(aName + R"(="([^"]*)\")").match(aTag).captured(1);
}

QString StyleOfFontTag(const QString& aTag)
{
    QString lStyle;
    if (const QString lColor = AttributeValue(aTag, "color"); !lColor.isEmpty())
        lStyle += OSFormat("color: %s; ", lColor);
    if (const QString lSize = AttributeValue(aTag, "size"); !lSize.isEmpty())
        lStyle += OSFormat("font-size:%spx; ", lSize);
    return lStyle;
}

} // namespace

QString tHtml::GetWrapped(const QString& aBody, int aFontSizePx, const QString& aColor, const QString& aExtraCss)
{
    return OSFormat(R"(<style> body {color: %s; font-family: "Roboto"; font-weight: normal; font-size: %dpx; %s} )"
                    "a {color: #E9D396; } </style><body>%s</body>",
                    aColor, aFontSizePx, aExtraCss, aBody);
}

QString tHtml::FormatMessage(const QString& aTitle, const QString& aText, const QString& aDetail)
{
    const QString lMessage = "<h2>" + aTitle + "</h2>" + aText;
    return aDetail.isEmpty() ? lMessage : lMessage + R"(<p style="margin-top: 12pt;">)" + aDetail + "</p>";
}

QString tHtml::FontToDiv(QString aHtml)
{
    // A division ends its line, so a line break right after it goes too.
    static const QRegularExpression cElement = Pattern("(<font [^>]*>)(.*?)</font>(<br[^>]*>)?");
    // Each pass turns one font element into a division and searches again from the start, since
    // the offsets have shifted. Nested elements come out balanced: the outer opening tag is first
    // paired with the inner closing tag, and the next pass pairs the inner opening tag with the
    // one left over.
    for (auto lMatch = cElement.match(aHtml); lMatch.hasMatch(); lMatch = cElement.match(aHtml)) {
        const QString lStyle = StyleOfFontTag(lMatch.captured(1).toLower());
        aHtml.replace(lMatch.capturedStart(), lMatch.capturedLength(),
                      OSFormat(R"(<div style="%s">%s</div>)", lStyle, lMatch.captured(2)));
    }
    return aHtml;
}

QString tHtml::RemoveComments(QString aHtml)
{
    static const QRegularExpression cComment = Pattern("<!--.*?-->");
    return aHtml.remove(cComment);
}

QString tHtml::ToText(QString aHtml)
{
    static const QRegularExpression cLineBreak = Pattern("<br( ?/)?>");
    static const QRegularExpression cParagraph = Pattern("</?p>");
    static const QRegularExpression cTag = Pattern("<[^>]*>");
    // The order matters, as the last step removes whatever tags remain. A paragraph tag with
    // attributes does not match cParagraph and so vanishes without line feeds.
    return aHtml.replace(cLineBreak, "\n").replace(cParagraph, "\n\n").remove(cTag);
}

QString tHtml::LinebreaksToBR(QString aText)
{
    // The pair goes first, or each CR LF would become two breaks.
    return aText.replace("\r\n", "<br>").replace('\r', "<br>").replace('\n', "<br>");
}

} // namespace velkora
