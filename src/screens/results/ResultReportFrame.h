#pragma once

#include "users/reports/ReportGenerator.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace velkora {

class tCtrlSwitch;

/// The panel that drops from the report button of the students' results: whether to list every result, and whether
/// to write a web page or tables. The choices last from one opening to the next.
class tResultReportFrame : public QWidget {
public:
    /// Makes the one panel on first use and puts it into the host; the caller places it and takes it back with
    /// `ReturnPanel`.
    static tResultReportFrame& CreateShow(QWidget& aHost, const tResultReportData& aData);
    static tResultReportFrame* Instance();

    explicit tResultReportFrame(QWidget* aParent = nullptr);
    ~tResultReportFrame() override;

    /// Takes the data, which must live while the panel shows.
    void PrepareToShow(const tResultReportData& aData);
    QWidget& MainPanel() const { return *fRectangleMain; }
    void ReturnPanel();
    /// Writes the page and opens it, or writes the tables into the export folder. The panel stays.
    void ButtonGenerateClick();

    const tResultReportData& ReportData() const { return fReportData; }
    tCtrlSwitch& IncludeAllResults() const { return *fSwitchIncludeAllResults; }
    QRadioButton& HtmlExport() const { return *fRadioHtmlExport; }
    QRadioButton& CsvExport() const { return *fRadioCsvExport; }
    QLabel& Destination() const { return *fLabelDestination; }
    QPushButton& GenerateButton() const { return *fButtonGenerate; }

private:
    void LoadTexts();
    /// Names the folder that the tables go to.
    void ShowDestination();

    tResultReportData fReportData;
    tReportGenerator fReportGenerator;
    QPointer<QWidget> fRectangleMain;
    QLabel* fLabelTitle;
    QLabel* fLabelCurrentSelection;
    QLabel* fLabelFormat;
    QLabel* fLabelIncludeAllResults;
    tCtrlSwitch* fSwitchIncludeAllResults;
    QRadioButton* fRadioHtmlExport;
    QRadioButton* fRadioCsvExport;
    QLabel* fLabelDestination;
    QPushButton* fButtonGenerate;
};

} // namespace velkora
