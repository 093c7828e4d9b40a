/*
 * Offers the choices for a report in one reusable panel and starts the chosen report. CreateShow
 * makes the frame once and moves its panel onto the host; ReturnPanel moves it back into the
 * hidden frame, so the widgets keep their state between openings. PrepareToShow stores the data
 * and fits the layout to it, and ButtonGenerateClick adds the switch's state before passing the
 * data on. The texts are set at construction and again on each language load.
 */
#include "screens/results/ResultReportFrame.h"

#include "controls/inputs/Switch.h"
#include "controls/theme/Theme.h"
#include "foundation/files/Paths.h"
#include "foundation/platform/System.h"
#include "foundation/platform/User.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "users/people/CloudFilteredUsers.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace velkora {
namespace {

QPointer<tResultReportFrame> gResultReportFrame;

constexpr int cWidth = 290;
constexpr int cHeight = 213;
// The distance from the switch row at 70 to the format label at 102, by which everything below
// moves up when the switch is hidden.
constexpr int cSwitchRowHeight = 32;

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
        // The outline starts 8 pixels above the widget, so the upper corners, with their radius of
        // 4, are cut off and the top edge looks straight.
        lPath.addRoundedRect(QRectF(rect()).adjusted(0, -8, 0, 0), 4, 4);
        lPainter.fillPath(lPath, QColor(0xFF293445));
    }
};

/// The folder of the tables as the user finds it: on the desktop, or where there is none, in the home folder.
QString DestinationFolderText()
{
    const QString lFolder = gPath.DefaultExportFolder();
    const QString lDesktop = OSGetDesktopFolder();
    const QString lHome = OSHomeDirectory();
    // Where both folders are the same, the desktop is not named and the home form below applies.
    // The prefix is cut by its length and a slash put after its replacement: with a home of
    // /home/u/, the folder /home/u/Reports/ reads ~/Reports/.
    if (lDesktop != lHome && lFolder.startsWith(lDesktop))
        return Text(text::ReportDesktop) + '/' + lFolder.mid(lDesktop.size());
    return lFolder.startsWith(lHome) ? "~/" + lFolder.mid(lHome.size()) : lFolder;
}

} // namespace

tResultReportFrame& tResultReportFrame::CreateShow(QWidget& aHost, const tResultReportData& aData)
{
    // The pointer clears itself when the window deletes the frame; the next call then makes a new
    // one with default choices.
    if (!gResultReportFrame)
        gResultReportFrame = new tResultReportFrame(aHost.window());
    tResultReportFrame& lFrame = *gResultReportFrame;
    lFrame.fRectangleMain->setParent(&aHost);
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    lFrame.PrepareToShow(aData);
    return lFrame;
}

// Null until CreateShow has run, and again after the frame is destroyed; it makes nothing itself.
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

    fLabelTitle = CreateLabel(fRectangleMain, {}, TitleFont(15));
    fLabelTitle->setObjectName("Label_Title");
    fLabelTitle->setAlignment(Qt::AlignCenter);
    fLabelTitle->setGeometry(12, 8, cWidth - 24, 24);
    fLabelCurrentSelection = CreateLabel(fRectangleMain, {}, {10}, 0xFFC0C0C0);
    fLabelCurrentSelection->setObjectName("Label_CurrentSelection");
    fLabelCurrentSelection->setWordWrap(true);
    fLabelCurrentSelection->setGeometry(16, 34, cWidth - 32, 30);

    fLabelIncludeAllResults = CreateLabel(fRectangleMain, {}, {13});
    fLabelIncludeAllResults->setObjectName("Label_IncludeAllResults");
    fLabelIncludeAllResults->setGeometry(16, 70, 190, 24);
    fSwitchIncludeAllResults = new tCtrlSwitch(fRectangleMain);
    fSwitchIncludeAllResults->setObjectName("Switch_IncludeAllResults");
    fSwitchIncludeAllResults->setGeometry(cWidth - 16 - 48, 70, 48, 24);

    fLabelFormat = CreateLabel(fRectangleMain, {}, {13});
    fLabelFormat->setObjectName("Label_Format");
    fLabelFormat->setGeometry(16, 102, 80, 22);
    fRadioHtmlExport = new QRadioButton(fRectangleMain);
    fRadioHtmlExport->setObjectName("Radio_HtmlExport");
    fRadioHtmlExport->setChecked(true);
    fRadioHtmlExport->setGeometry(96, 100, cWidth - 112, 24);
    fRadioCsvExport = new QRadioButton(fRectangleMain);
    fRadioCsvExport->setObjectName("Radio_CsvExport");
    fRadioCsvExport->setGeometry(96, 124, cWidth - 112, 24);
    for (QRadioButton* lRadio : {fRadioHtmlExport, fRadioCsvExport}) {
        SetFontSize(*lRadio, 13);
        SetTextColor(*lRadio, 0xFFFFFFFF);
    }

    fLabelDestination = CreateLabel(fRectangleMain, {}, {11}, 0xFFC0C0C0);
    fLabelDestination->setObjectName("Label_Destination");
    fLabelDestination->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fLabelDestination->setGeometry(16, 150, cWidth - 32, 18);
    fLabelDestination->hide();
    // The folder concerns the tables alone, so the label follows this button. It starts hidden
    // because the page is preselected.
    QObject::connect(fRadioCsvExport, &QRadioButton::toggled, this, [this](bool aChecked) {
        ShowDestination();
        fLabelDestination->setVisible(aChecked);
    });

    fButtonGenerate = new QPushButton(fRectangleMain);
    fButtonGenerate->setObjectName("Button_Generate");
    fButtonGenerate->setAutoDefault(false);
    SetStyleLookup(*fButtonGenerate, tWidgetStyle::ButtonOrangeStyle);
    fButtonGenerate->setGeometry((cWidth - 160) / 2, cHeight - 42, 160, 32);
    QObject::connect(fButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });

    // Has to come after all the labels and buttons above, since it sets their texts.
    LoadTexts();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tResultReportFrame.Create: DoLoadLanguage");
}

void tResultReportFrame::LoadTexts()
{
    fLabelTitle->setText(gProgStr.Str(text::MenuReport));
    fLabelCurrentSelection->setText(Text(text::ReportSelectionInfo));
    fLabelIncludeAllResults->setText(Text(text::ListEveryResult));
    fLabelFormat->setText(Text(text::ReportFormat));
    fRadioHtmlExport->setText(Text(text::ReportAsPage));
    fRadioCsvExport->setText(Text(text::ReportAsTables));
    ShowDestination();
    fButtonGenerate->setText(Text(text::CreateReport));
}

void tResultReportFrame::ShowDestination()
{
    // A desktop may come or go while the program runs.
    fLabelDestination->setText(Text(text::ReportDestination) + gProgStr.GetColon(1) + DestinationFolderText());
    fLabelDestination->setToolTip(QDir::toNativeSeparators(gPath.DefaultExportFolder()));
}

tResultReportFrame::~tResultReportFrame()
{
    // The constructor registered the callback under this; left in place, it would set texts on a
    // destroyed frame.
    gProgStr.RemoveNotify(this);
    // On a host the panel is the host's child, so the frame has to delete it itself.
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain;
}

void tResultReportFrame::PrepareToShow(const tResultReportData& aData)
{
    fReportData = aData;
    ShowDestination();
    const bool lAllResults = aData.MergedStructure && aData.IsAllResults();
    fLabelIncludeAllResults->setVisible(lAllResults);
    fSwitchIncludeAllResults->setVisible(lAllResults);
    // Without the switch its row closes up, so that no empty band is left.
    const int lUp = lAllResults ? 0 : cSwitchRowHeight;
    // With the switch hidden lUp is 32: the format label goes from 102 to 70, the panel shrinks
    // from 213 to 181 and the button moves from 171 to 139. The positions repeat those of the
    // constructor, so both places have to change together.
    fLabelFormat->move(16, 102 - lUp);
    fRadioHtmlExport->move(96, 100 - lUp);
    fRadioCsvExport->move(96, 124 - lUp);
    fLabelDestination->move(16, 150 - lUp);
    fRectangleMain->resize(cWidth, cHeight - lUp);
    fButtonGenerate->move((cWidth - 160) / 2, cHeight - lUp - 42);
    // A missing user list and an empty one both disable the button.
    fButtonGenerate->setEnabled(aData.CloudUserList && aData.CloudUserList->Count() > 0);
}

void tResultReportFrame::ReturnPanel()
{
    fRectangleMain->hide();
    // Back in the frame, the panel outlives its host, which would otherwise delete it as a child.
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
