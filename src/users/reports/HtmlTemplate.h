#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace velkora {

/// One named part of a template, such as the row of a table.
class tHTMLtemplateSection {
public:
    tHTMLtemplateSection(QString aName, QString aText);

    const QString& Name() const { return fName; }
    /// As it stands in the template.
    const QString& Text() const { return fText; }

    /// Appends the text with each "[[Name]]" replaced by the value of that name, escaped for HTML. Values are not
    /// searched again, so a value may hold brackets. A field without a value stays as it is.
    void AddMergedContent(QString& aHtml, const QStringList& aNames, const QStringList& aValues) const;

private:
    QString fName;
    QString fText;
};

/// A page made of sections. A section begins with the comment "<!--Section Name-->" and ends with the next such
/// comment, or with "<!--End-->"; what stands outside the sections is not part of the page.
class tHTMLtemplate {
public:
    /// The names of the required sections that are missing, joined by ", "; empty when all are there. A file that
    /// cannot be read lacks all of them. Sections loaded before are dropped.
    QString LoadFromFile(const QString& aPath, const QStringList& aRequiredSections);
    QString LoadFromText(const QString& aText, const QStringList& aRequiredSections);
    /// The same for an asset of the program; an unknown id lacks all of them.
    QString LoadFromResource(const QString& aResourceID, const QStringList& aRequiredSections);

    /// Null when there is none of that name.
    const tHTMLtemplateSection* GetTemplateSection(const QString& aName) const;
    bool IsEmpty() const { return fSections.empty(); }

private:
    std::vector<tHTMLtemplateSection> fSections;
};

/// The text of a value for HTML: "<", "&" and the quotation marks escaped.
QString EscapeHtml(const QString& aText);

} // namespace velkora
