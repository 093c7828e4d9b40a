#pragma once

#include <QString>

namespace velkora {

/// Prepares the short HTML texts of lessons, hints and messages. "dialogs/HtmlPanel.h" shows them.
struct tHtml {
    /// A whole document. The colour is in CSS notation; the extra declarations go to the body.
    static QString GetWrapped(const QString& aBody, int aFontSizePx, const QString& aColor,
                              const QString& aExtraCss = {});
    /// The page of a message box: a heading, its text and, when there is one, a further paragraph. All are HTML.
    static QString FormatMessage(const QString& aTitle, const QString& aText, const QString& aDetail = {});

    /// Replaces each font element by a division with the same colour and size.
    static QString FontToDiv(QString aHtml);
    static QString RemoveComments(QString aHtml);
    /// Line breaks and paragraphs become line feeds, and other tags vanish. Entities stay as they are.
    static QString ToText(QString aHtml);
    static QString LinebreaksToBR(QString aText);
};

} // namespace velkora
