/*
 * Turns marked links in a text into HTML anchors. ConvertLinksToHTML copies the text around the
 * marks unchanged and hands what stands between them to Anchor, which settles the address first
 * and then the label, with PageLabel naming known pages on request.
 */
#include "foundation/TextIds.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"

#include <QRegularExpression>
#include <QUrl>

namespace velkora {

namespace {

QString TheoryPageLabel(const QString& aPath)
{
    // "chapter-4-2.html" is captured as "4-2" and shown as "4.2".
    static const QRegularExpression cChapter(R"(chapter-(.*)\.html)");
    const QRegularExpressionMatch lChapter = cChapter.match(aPath);
    if (!lChapter.hasMatch())
        return Text(text::TheoryGuideLink);
    return Text(text::TheoryGuideLink) + " - "
           + Text(text::TheoryChapterLink, lChapter.captured(1).replace(u'-', u'.'));
}

/// The name of a known page of the product's web site; for any other address, that address.
QString PageLabel(const QString& aTarget)
{
    const QUrl lUrl(aTarget);
    const QString lSite = gContactInfo.UrlWebSite();
    // An empty site would have an empty host, which would equal that of an address without one.
    if (lSite.isEmpty() || lUrl.host() != QUrl(lSite).host())
        return aTarget;
    if (lUrl.path().startsWith("/theory-guide"))
        return TheoryPageLabel(lUrl.path());
    if (aTarget.contains("forum"))
        return Text(text::ForumLink);
    if (aTarget.contains("interval-tunes") || aTarget.contains("airs-intervalles"))
        return Text(text::IntervalTunesLink);
    return aTarget;
}

QString Anchor(QString aLink, bool aNameOwnPages)
{
    const QString lScheme = "https://";
    aLink.replace("http://", lScheme);
    // Without a scheme, QUrl in PageLabel would find no host to compare.
    if (!aLink.contains(lScheme))
        aLink.prepend(lScheme);

    static const QRegularExpression cLabelled(R"(^([^[]*)\[([^\]]*)\])");
    const QRegularExpressionMatch lLabelled = cLabelled.match(aLink);
    QString lTarget = lLabelled.hasMatch() ? lLabelled.captured(1) : aLink;
    const QString lLabel = lLabelled.hasMatch() ? lLabelled.captured(2) : aNameOwnPages ? PageLabel(lTarget) : lTarget;
    // The label is a copy taken earlier, so it keeps its quotes; in the target a quote would end
    // the attribute.
    return OSFormat(R"(<a href="%s">%s</a>)", lTarget.replace(u'"', "%22"), lLabel);
}

} // namespace

QString ConvertLinksToHTML(const QString& aText, bool aNameOwnPages)
{
    constexpr QStringView cOpening = u"<link>";
    constexpr QStringView cClosing = u"</link>";
    QString lHtml;
    for (QStringView lRest = aText;;) {
        const auto lOpening = lRest.indexOf(cOpening);
        const auto lClosing = lRest.indexOf(cClosing);
        // Covers a missing mark of either kind and a closing mark that comes first. The rest is
        // then copied as it stands.
        if (lOpening < 0 || lClosing < lOpening)
            return lHtml += lRest;
        lHtml += lRest.first(lOpening);
        lHtml += Anchor(lRest.first(lClosing).sliced(lOpening + cOpening.size()).toString(), aNameOwnPages);
        lRest = lRest.sliced(lClosing + cClosing.size());
    }
}

} // namespace velkora
