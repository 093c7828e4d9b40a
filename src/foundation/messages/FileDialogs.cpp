/*
 * Turns a filter string and a few settings into a request for the presenter, and hands back the
 * chosen files. The two public functions set what differs, the mode and the proposed name, and
 * ChooseFiles fills in the rest. The presenter runs under Guarded, so an empty list stands for a
 * failure as well as for a cancelled dialog.
 */
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Presenter.h"
#include "foundation/texts/Strings.h"

#include <QRegularExpression>

namespace velkora {

namespace {

/// "MusicXML|*.xml; *.mxl" becomes "MusicXML (*.xml *.mxl)".
QStringList NameFilters(const QString& aFilter)
{
    const QStringList lParts = aFilter.split(u'|');
    QStringList lFilters;
    // Takes the parts in pairs: "A|*.a|B" gives one filter, and the lone "B" is ignored. An empty
    // string is a single part and gives none.
    for (qsizetype lIndex = 0; lIndex + 1 < lParts.size(); lIndex += 2) {
        const QString lPatterns = QString(lParts[lIndex + 1]).replace(u';', u' ').simplified();
        lFilters.append(lParts[lIndex] + " (" + lPatterns + ')');
    }
    return lFilters;
}

/// The extension of the filter's first pattern.
QString DefaultExtension(const QString& aFilter)
{
    // "MusicXML|*.xml; *.mxl" gives "xml". "All|*.*" does not match, since \w takes no asterisk,
    // and gives an empty extension.
    static const QRegularExpression cFirstPattern(R"(^[^|]*\|\s*\*\.(\w+))");
    return cFirstPattern.match(aFilter).captured(1);
}

QStringList ChooseFiles(const char* aCaller, tFileRequest aRequest, const QString& aFilter)
{
    aRequest.Title = RemoveAmp(aRequest.Title);
    aRequest.NameFilters = NameFilters(aFilter);
    aRequest.DefaultExtension = DefaultExtension(aFilter);
    QStringList lChosen;
    Guarded(aCaller + (": aInitialDir=" + aRequest.InitialDir), [&] { lChosen = Presenter().ChooseFiles(aRequest); });
    return lChosen;
}

} // namespace

bool OSShowFileDialog(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle, const QString& aFilter,
                      const QString& aInitialDir)
{
    const tFileRequest lRequest{.Owner = aOwner,
                                .Mode = aSave ? tFileDialogMode::fdmSave : tFileDialogMode::fdmOpen,
                                .Title = aTitle,
                                .InitialDir = aInitialDir,
                                .ProposedName = aSave ? aFileName : QString()};
    const QStringList lChosen = ChooseFiles("OSShowFileDialog", lRequest, aFilter);
    if (lChosen.isEmpty())
        return false;
    // Reached only with a choice, so a cancelled dialog leaves the caller's name as it was.
    aFileName = lChosen.first();
    return true;
}

bool OSShowMultiSelectDialog(QWidget* aOwner, QStringList& aFileNames, const QString& aTitle, const QString& aFilter,
                             const QString& aInitialDir)
{
    const tFileRequest lRequest{
        .Owner = aOwner, .Mode = tFileDialogMode::fdmOpenMany, .Title = aTitle, .InitialDir = aInitialDir};
    // Replaces the caller's list even when nothing was chosen.
    aFileNames = ChooseFiles("OSShowMultiSelectDialog", lRequest, aFilter);
    return !aFileNames.isEmpty();
}

} // namespace velkora
