/*
 * Wraps an existing widget in a modal dialog and reduces the dialog's result to a yes or no.
 * ShowFrameModal builds the dialog on the stack, sizes it around the frame, lends it the frame
 * while exec runs, and takes the frame back before the dialog is destroyed. The button captions
 * come with the language notification, so only a form that shows the bar subscribes to it.
 */
#include "screens/generic/GenericForm.h"

#include "controls/theme/Theme.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velkora {
namespace {

constexpr int cBottomPanelHeight = 48;

} // namespace

tGenericForm::tGenericForm(QWidget* aOwner, bool aShowButtons)
    : QDialog(aOwner)
    , fLayoutBottomPanel(new QWidget(this))
    , fButtonOk(new QPushButton(fLayoutBottomPanel))
    , fButtonCancel(new QPushButton(fLayoutBottomPanel))
{
    setObjectName("GenericForm");
    setWindowTitle("Form2");
    resize(640, 480);
    fLayoutBottomPanel->setObjectName("Layout_BottomPanel");
    fLayoutBottomPanel->setVisible(aShowButtons);
    fButtonOk->setObjectName("Button_Ok");
    SetStyleLookup(*fButtonOk, tWidgetStyle::ButtonOrangeStyle);
    fButtonOk->setDefault(true);
    fButtonCancel->setObjectName("Button_Cancel");
    SetStyleLookup(*fButtonCancel, tWidgetStyle::ButtonBlueStyle);
    QObject::connect(fButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (aShowButtons)
        gProgStr.AddNotifyMeOnLoad(
            this, [this] { DoLoadLanguage(); }, "tGenericForm.Create: DoLoadLanguage");
}

tGenericForm::~tGenericForm()
{
    // isVisibleTo leaves the form's own state out, so it still answers for the bar after the form
    // has closed and matches the condition under which the constructor subscribed.
    if (fLayoutBottomPanel->isVisibleTo(this))
        gProgStr.RemoveNotify(this);
}

void tGenericForm::DoLoadLanguage()
{
    fButtonOk->setText(Text(text::OK));
    fButtonCancel->setText(Text(text::Cancel));
}

bool tGenericForm::ShowFrameModal(QWidget& aFrame, const QString& aTitle, bool aConfirm)
{
    tGenericForm lForm(tMainForm::Instance(), aConfirm);
    lForm.setWindowTitle(aTitle);
    const int lPanel = aConfirm ? cBottomPanelHeight : 0;
    const QSize lFrameSize = aFrame.size();
    lForm.setFixedSize(lFrameSize.width(), lFrameSize.height() + lPanel);
    aFrame.setParent(&lForm);
    aFrame.setGeometry(0, 0, lFrameSize.width(), lFrameSize.height());
    aFrame.show();
    lForm.fLayoutBottomPanel->setGeometry(0, lFrameSize.height(), lFrameSize.width(), lPanel);
    // OK at the right, Cancel to its left, as the platform's dialogs have them.
    const int lButtonWidth = 88;
    // For a frame 400 wide OK starts at 304 and Cancel at 208, which leaves 8 between them.
    lForm.fButtonOk->setGeometry(lFrameSize.width() - 8 - lButtonWidth, 8, lButtonWidth, 32);
    lForm.fButtonCancel->setGeometry(lFrameSize.width() - 16 - 2 * lButtonWidth, 8, lButtonWidth, 32);
    // Declared after lForm and so destroyed before it: the frame is detached before the form
    // deletes its children, also when exec is left by an exception.
    struct tTakeBack {
        QWidget& Frame;
        ~tTakeBack()
        {
            Frame.hide();
            Frame.setParent(nullptr);
        }
    } lTakeBack{aFrame};
    return lForm.exec() == QDialog::Accepted;
}

} // namespace velkora
