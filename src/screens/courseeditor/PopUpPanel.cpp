/*
 * Builds the shared frame of a pop-up panel: a vertical column on the panel itself, with a title
 * bar as its first item. The caller gets the column back, so whatever it adds lands below the bar,
 * and sets the title text through the returned label, which starts empty.
 */
#include "screens/courseeditor/PopUpPanel.h"

#include "controls/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velkora {
namespace {

constexpr int cTitleBarHeight = 42;
constexpr int cBottomMargin = 16;

} // namespace

tPopUpPanelParts BuildPopUpPanel(QWidget& aPanel, QSize aSize, const char* aBarName, const char* aTitleName)
{
    aPanel.setObjectName("Rectangle_Main");
    aPanel.setFixedSize(aSize);
    SetBackgroundColor(aPanel, color::cPanel);
    auto* lColumn = new QVBoxLayout(&aPanel);
    lColumn->setContentsMargins(0, 0, 0, cBottomMargin);
    // Without side margins or spacing the bar reaches both edges and touches the content; only the
    // bottom keeps a gap.
    lColumn->setSpacing(0);

    auto* lBar = new QWidget(&aPanel);
    lBar->setObjectName(aBarName);
    lBar->setFixedHeight(cTitleBarHeight);
    SetBackgroundColor(*lBar, color::cPanelLight);
    auto* lBarLayout = new QHBoxLayout(lBar);
    QLabel* lTitle = CreateLabel(lBar, {}, TitleFont(18));
    lTitle->setObjectName(aTitleName);
    lTitle->setAlignment(Qt::AlignCenter);
    lBarLayout->addWidget(lTitle);
    lColumn->addWidget(lBar);
    return {lColumn, lTitle};
}

} // namespace velkora
