/*
 * Builds a column of test controls and a button that shows or hides it. Each method that adds a
 * control passes it through Append, so the controls stand from top to bottom in the order of the
 * calls. The button creates its column hidden on the button's own parent, and a caller may later
 * move it into a layout. The button still removes the column when it is destroyed itself.
 */
#include "dialogs/IntFuncPanel.h"

#include <QLineEdit>

namespace velkora {
namespace {

constexpr int cPanelWidth = 220;
constexpr int cMargin = 4;
constexpr int cSpacing = 3;
constexpr QSize cButtonSize(84, 22);

} // namespace

tIntFuncPanel::tIntFuncPanel(QWidget* aParent)
    : QFrame(aParent)
    , fColumn(new QVBoxLayout(this))
{
    setFixedWidth(cPanelWidth);
    setAutoFillBackground(true);
    fColumn->setContentsMargins(cMargin, cMargin, cMargin, cMargin);
    fColumn->setSpacing(cSpacing);
    fColumn->setAlignment(Qt::AlignTop);
}

template <class tControl>
tControl* tIntFuncPanel::Append(tControl* aControl, const QString& aHint)
{
    aControl->setToolTip(aHint);
    fColumn->addWidget(aControl);
    return aControl;
}

void tIntFuncPanel::AddHeading(const QString& aText)
{
    AddLabel()->setText(aText);
}

tProcButton* tIntFuncPanel::AddButton(const QString& aCaption, const QString& aHint, tRefProc aProc)
{
    return Append(new tProcButton(this, aCaption, std::move(aProc)), aHint);
}

tProcCheckbox* tIntFuncPanel::AddCheckbox(const QString& aCaption, const QString& aHint, bool aChecked,
                                          tBooleanNotifyEvent aProc)
{
    auto* lCheckbox = Append(new tProcCheckbox(this, aCaption), aHint);
    // Set before the closure is attached, so that the initial state does not call it.
    lCheckbox->setChecked(aChecked);
    lCheckbox->OnClickProc = std::move(aProc);
    return lCheckbox;
}

tProcComboBox* tIntFuncPanel::AddComboBox(const QString& aHint, const QStringList& aItems, int aItemIndex,
                                          tIntegerNotifyEvent aProc)
{
    auto* lComboBox = Append(new tProcComboBox(this, std::move(aProc)), aHint);
    lComboBox->SetItems(aItems, aItemIndex);
    return lComboBox;
}

QLineEdit* tIntFuncPanel::AddEdit(const QString& aCaption)
{
    Append(new QLabel(aCaption));
    return Append(new QLineEdit);
}

QLabel* tIntFuncPanel::AddLabel()
{
    auto* lLabel = Append(new QLabel);
    QFont lFont = lLabel->font();
    // A font set in points answers -1 for its own pixelSize(), so the size comes from fontInfo():
    // 13 pixels become 14.
    lFont.setPixelSize(lLabel->fontInfo().pixelSize() + 1);
    lLabel->setFont(lFont);
    lLabel->setWordWrap(true);
    return lLabel;
}

tIntFuncButton::tIntFuncButton(QWidget* aParent, tNotifyEvent aOnClickUpdate)
    : tProcButton(aParent, "InternalFunc...", {})
    , fPanel(new tIntFuncPanel(aParent))
{
    resize(cButtonSize);
    fPanel->hide();
    OnClickProc = [this, aOnClickUpdate] {
        // isHidden() tells the panel's own state, so the toggle also works while a parent is not
        // shown.
        if (fPanel)
            fPanel->setVisible(fPanel->isHidden());
        Fire(aOnClickUpdate);
    };
}

tIntFuncButton::~tIntFuncButton()
{
    // The panel may have another parent by now, and would outlive the button. If its parent
    // destroyed it first, the pointer is null.
    if (fPanel)
        fPanel->deleteLater();
}

void tIntFuncButton::ConfigPanel(QBoxLayout& aLayout, Qt::Alignment aAlignment)
{
    aLayout.addWidget(fPanel, 0, aAlignment);
}

} // namespace velkora
