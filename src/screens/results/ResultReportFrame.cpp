#include "screens/results/ResultReportFrame.h"

#include "controls/inputs/Switch.h"
#include "controls/theme/Theme.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "users/people/CloudFilteredUsers.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace velkora {
namespace {

QPointer<tResultReportFrame> gResultReportFrame;

constexpr int cWidth = 290;
constexpr int cHeight = 213;

/// Dark grey, with the lower corners rounded: it hangs from the toolbar.
class tDropPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        QPainterPath lPath;
        lPath.addRoundedRect(QRectF(rect()).adjusted(0, -8, 0, 0), 4, 4);
        lPainter.fillPath(lPath, QColor(0xFF293445));
    }
};

QString WithoutAccelerator(QString aText)
{
    return aText.remove('&');
}

} // namespace

tResultReportFrame& tResultReportFrame::CreateShow(QWidget& aHost, const tResultReportData& aData)
{
    if (!gResultReportFrame)
        gResultReportFrame = new tResultReportFrame(aHost.window());
    tResultReportFrame& lFrame = *gResultReportFrame;
    lFrame.fRectangleMain->setParent(&aHost);
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    lFrame.PrepareToShow(aData);
    return lFrame;
}

tResultReportFrame* tResultReportFrame::Instance()
{
    return gResultReportFrame;
}

tResultReportFrame::tResultReportFrame(QWidget* aParent)
    : QWidget(aParent)
{
    setObjectName("tResultReportFrame");
    hide();
    fRectangleMain = new tDropPanel(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->resize(cWidth, cHeight);

    QLabel* lTitle = CreateLabel(fRectangleMain, WithoutAccelerator(Text(text::MenuReport)), TitleFont(15));
    lTitle->setObjectName("Label_Title");
    lTitle->setAlignment(Qt::AlignCenter);
    lTitle->setGeometry(12, 8, cWidth - 24, 24);
    QLabel* lSelection = CreateLabel(fRectangleMain, Text(text::ReportSelectionInfo), {10}, 0xFFC0C0C0);
    lSelection->setObjectName("Label_CurrentSelection");
    lSelection->setWordWrap(true);
    lSelection->setGeometry(16, 34, cWidth - 32, 30);

    fLabelIncludeAllResults = CreateLabel(fRectangleMain, Text(text::ListEveryResult), {13});
    fLabelIncludeAllResults->setObjectName("Label_IncludeAllResults");
    fLabelIncludeAllResults->setGeometry(16, 70, 190, 24);
    fSwitchIncludeAllResults = new tCtrlSwitch(fRectangleMain);
    fSwitchIncludeAllResults->setObjectName("Switch_IncludeAllResults");
    fSwitchIncludeAllResults->setGeometry(cWidth - 16 - 48, 70, 48, 24);

    QLabel* lFormat = CreateLabel(fRectangleMain, Text(text::ReportFormat), {13});
    lFormat->setObjectName("Label_Format");
    lFormat->setGeometry(16, 102, 80, 22);
    fRadioHtmlExport = new QRadioButton(Text(text::ReportAsPage), fRectangleMain);
    fRadioHtmlExport->setObjectName("Radio_HtmlExport");
    fRadioHtmlExport->setChecked(true);
    fRadioHtmlExport->setGeometry(96, 100, cWidth - 112, 24);
    fRadioCsvExport = new QRadioButton(Text(text::ReportAsTables), fRectangleMain);
    fRadioCsvExport->setObjectName("Radio_CsvExport");
    fRadioCsvExport->setGeometry(96, 124, cWidth - 112, 24);
    for (QRadioButton* lRadio : {fRadioHtmlExport, fRadioCsvExport}) {
        SetFontSize(*lRadio, 13);
        SetTextColor(*lRadio, 0xFFFFFFFF);
    }

    fLabelDestination = CreateLabel(fRectangleMain, Text(text::ReportTablesGoTo) + " VelkoraCSV/", {11}, 0xFFC0C0C0);
    fLabelDestination->setObjectName("Label_Destination");
    fLabelDestination->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fLabelDestination->setGeometry(16, 150, cWidth - 32, 18);
    fLabelDestination->hide();
    QObject::connect(fRadioCsvExport, &QRadioButton::toggled, this,
                     [this](bool aChecked) { fLabelDestination->setVisible(aChecked); });

    fButtonGenerate = new QPushButton(Text(text::CreateReport), fRectangleMain);
    fButtonGenerate->setObjectName("Button_Generate");
    fButtonGenerate->setAutoDefault(false);
    SetStyleLookup(*fButtonGenerate, tWidgetStyle::ButtonOrangeStyle);
    fButtonGenerate->setGeometry((cWidth - 160) / 2, cHeight - 42, 160, 32);
    QObject::connect(fButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });
}

tResultReportFrame::~tResultReportFrame()
{
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain;
}

void tResultReportFrame::PrepareToShow(const tResultReportData& aData)
{
    fReportData = aData;
    const bool lAllResults = aData.MergedStructure && aData.IsAllResults();
    fLabelIncludeAllResults->setVisible(lAllResults);
    fSwitchIncludeAllResults->setVisible(lAllResults);
    fButtonGenerate->setEnabled(aData.CloudUserList && aData.CloudUserList->Count() > 0);
}

void tResultReportFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

void tResultReportFrame::ButtonGenerateClick()
{
    fReportData.IncludeAllResults = fSwitchIncludeAllResults->IsChecked();
    if (fRadioHtmlExport->isChecked())
        fReportGenerator.GenerateShowHTMLReport(fReportData);
    else
        fReportGenerator.GenerateCSVReport(gPath.GetVelkoraCSVExportPath(), fReportData);
}

} // namespace velkora
