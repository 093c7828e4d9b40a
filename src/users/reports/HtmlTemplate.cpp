/*
 * Cuts a template into named sections at its marker comments and fills their fields with escaped
 * values. Files and assets are both turned into one text, which LoadFromText alone parses. Missing
 * sections are only reported; those that were found stay available through GetTemplateSection.
 */
#include "users/reports/HtmlTemplate.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/files/TextFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace velkora {
namespace {

const QString cFieldOpen = "[[";
const QString cFieldClose = "]]";

/// "<!--Section Name-->" names a section, "<!--End-->" closes one.
const QRegularExpression& MarkerPattern()
{
    // Group 1 holds the name and is empty for an end marker. The line break after a marker is
    // swallowed with it, so markers leave no blank lines in the page.
    static const QRegularExpression cPattern(R"(<!--\s*(?:Section\s+([A-Za-z0-9_]+)|(End))\s*-->\r?\n?)");
    return cPattern;
}

} // namespace

tHTMLtemplateSection::tHTMLtemplateSection(QString aName, QString aText)
    : fName(std::move(aName))
    , fText(std::move(aText))
{
}

void tHTMLtemplateSection::AddMergedContent(QString& aHtml, const QStringList& aNames, const QStringList& aValues) const
{
    qsizetype lDone = 0;
    for (qsizetype lOpen = fText.indexOf(cFieldOpen); lOpen >= 0; lOpen = fText.indexOf(cFieldOpen, lDone)) {
        const qsizetype lClose = fText.indexOf(cFieldClose, lOpen + cFieldOpen.size());
        // A field that is never closed ends the search, and the rest is copied as it stands after
        // the loop.
        if (lClose < 0)
            break;
        const QString lName = fText.mid(lOpen + cFieldOpen.size(), lClose - lOpen - cFieldOpen.size());
        const qsizetype lIndex = aNames.indexOf(lName);
        aHtml += QStringView(fText).mid(lDone, lOpen - lDone);
        if (lIndex >= 0 && lIndex < aValues.size())
            aHtml += EscapeHtml(aValues[lIndex]);
        else
            aHtml += QStringView(fText).mid(lOpen, lClose + cFieldClose.size() - lOpen);
        // For "A[[X]]B", lOpen is 1 and lClose is 4, so lDone becomes 6 and the copying goes on at
        // "B".
        lDone = lClose + cFieldClose.size();
    }
    aHtml += QStringView(fText).mid(lDone);
}

QString tHTMLtemplate::LoadFromFile(const QString& aPath, const QStringList& aRequiredSections)
{
    QFile lFile(aPath);
    const QString lText = lFile.open(QIODevice::ReadOnly) ? DecodeLines(lFile.readAll()).join('\n') + '\n' : QString();
    return LoadFromText(lText, aRequiredSections);
}

QString tHTMLtemplate::LoadFromResource(const QString& aResourceID, const QStringList& aRequiredSections)
{
    const auto lStream = gAssetContainer ? gAssetContainer->GetStream(aResourceID) : nullptr;
    return LoadFromText(lStream ? DecodeLines(lStream->data()).join('\n') + '\n' : QString(), aRequiredSections);
}

QString tHTMLtemplate::LoadFromText(const QString& aText, const QStringList& aRequiredSections)
{
    fSections.clear();
    QString lName;
    qsizetype lStart = 0;
    for (const QRegularExpressionMatch& lMarker : MarkerPattern().globalMatch(aText)) {
        // A section is stored once the next marker shows where it ends. An end marker leaves the
        // name empty, so the text after it is dropped here.
        if (!lName.isEmpty())
            fSections.emplace_back(lName, aText.mid(lStart, lMarker.capturedStart() - lStart));
        lName = lMarker.captured(1);
        lStart = lMarker.capturedEnd();
    }
    if (!lName.isEmpty())
        fSections.emplace_back(lName, aText.mid(lStart));

    QStringList lMissing;
    for (const QString& lRequired : aRequiredSections)
        if (!GetTemplateSection(lRequired))
            lMissing << lRequired;
    return lMissing.join(", ");
}

// Of two sections with the same name the first is found. The pointer lasts until the next load,
// which clears the vector.
const tHTMLtemplateSection* tHTMLtemplate::GetTemplateSection(const QString& aName) const
{
    for (const tHTMLtemplateSection& lSection : fSections)
        if (lSection.Name() == aName)
            return &lSection;
    return nullptr;
}

QString EscapeHtml(const QString& aText)
{
    return aText.toHtmlEscaped().replace('\'', "&#39;");
}

} // namespace velkora
