/*
 * Moves the title, author and description of a course between three fields and a borrowed header.
 * PrepareToShow keeps the header's address and the callback, fills the fields and fires the
 * callback with true. Closing fires it with false and stores nothing, so the owner asks
 * IsDataChanged and calls SaveDataToHeader itself, while the header still exists. Captions are set
 * at construction and again after a language is loaded.
 */
#include "screens/courseeditor/CoursePropertiesFrame.h"

#include "controls/theme/Theme.h"
#include "courses/model/CourseHeader.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkora {

tCoursePropertiesFrame::tCoursePropertiesFrame(QWidget* aParent)
    : QWidget(aParent)
{
    const tPopUpPanelParts lPanel = BuildPopUpPanel(*this, {cWidth, cHeight}, "Rectangle_Header", "Label_Header");
    QVBoxLayout* lLayout = lPanel.Column;
    fLabelHeader = lPanel.Title;

    auto* lFields = new QVBoxLayout();
    lFields->setContentsMargins(20, 12, 20, 0);
    lFields->setSpacing(4);
    // Both helpers append to lFields as they create, so the order of the calls below is the order
    // on the panel and of the Tab key.
    const auto lCaption = [&](const char* aName) {
        QLabel* lLabel = CreateLabel(this, {}, {14}, color::cSecondText);
        lLabel->setObjectName(aName);
        lFields->addSpacing(8);
        lFields->addWidget(lLabel);
        return lLabel;
    };
    const auto lEdit = [&](const char* aName) {
        auto* lField = new QLineEdit(this);
        lField->setObjectName(aName);
        lField->setClearButtonEnabled(true);
        SetFontSize(*lField, 16);
        lFields->addWidget(lField);
        return lField;
    };
    fLabelTitle = lCaption("Label_Title");
    fEditTitle = lEdit("Edit_Title");
    fLabelAuthor = lCaption("Label_Author");
    fEditAuthor = lEdit("Edit_Author");
    fLabelDescription = lCaption("Label_Description");
    fMemoDescription = new QPlainTextEdit(this);
    fMemoDescription->setObjectName("Memo_Description");
    fMemoDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the Close button instead of typing a tab character.
    fMemoDescription->setTabChangesFocus(true);
    SetFontSize(*fMemoDescription, 14);
    lFields->addWidget(fMemoDescription, 1);
    lLayout->addLayout(lFields, 1);

    fButtonClose = new QPushButton(this);
    fButtonClose->setObjectName("Button_Close");
    fButtonClose->setAutoDefault(false);
    fButtonClose->setMinimumSize(140, 40);
    connect(fButtonClose, &QPushButton::clicked, this, [this] { Button_CloseClick(); });
    lLayout->addSpacing(16);
    lLayout->addWidget(fButtonClose, 0, Qt::AlignHCenter);

    DoLoadLanguage();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tCoursePropertiesFrame.Create: DoLoadLanguage");
}

tCoursePropertiesFrame::~tCoursePropertiesFrame()
{
    // The registered callback captures this panel and must not outlive it.
    gProgStr.RemoveNotify(this);
}

void tCoursePropertiesFrame::DoLoadLanguage()
{
    // The ampersand marks an accelerator; a label without a buddy would show it.
    fLabelHeader->setText(Text(text::CourseEditorProperties).remove(u'&'));
    fLabelTitle->setText(Text(text::CourseTitleColumn));
    fLabelDescription->setText(Text(text::CourseEditorDescription));
    fLabelAuthor->setText(Text(text::CourseAuthorColumn));
    fButtonClose->setText(Text(text::Close));
}

void tCoursePropertiesFrame::PrepareToShow(tCourseHeader& aHeader, tBoolean2NotifyEvent aShowHideAction)
{
    fHeader = &aHeader;
    fShowHideAction = std::move(aShowHideAction);
    // The fields are filled before the callback shows the panel, so the texts of an earlier course
    // do not appear.
    fEditTitle->setText(aHeader.OwnTitle());
    fEditAuthor->setText(aHeader.Author());
    fMemoDescription->setPlainText(aHeader.Description());
    Fire(fShowHideAction, true, true);
    fEditTitle->setFocus();
}

bool tCoursePropertiesFrame::IsDataChanged() const
{
    // False before the first showing. A title changed from "Scales" to "Scale" and back counts as
    // unchanged, for texts are compared and keystrokes are not recorded.
    return fHeader
           && (fEditTitle->text() != fHeader->OwnTitle() || fEditAuthor->text() != fHeader->Author()
               || fMemoDescription->toPlainText() != fHeader->Description());
}

void tCoursePropertiesFrame::SaveDataToHeader() const
{
    if (!fHeader)
        return;
    // Stores the three texts whether changed or not, so a caller that needs the difference must
    // ask IsDataChanged before this.
    fHeader->SetTitle(fEditTitle->text());
    fHeader->SetAuthor(fEditAuthor->text());
    fHeader->SetDescription(fMemoDescription->toPlainText());
}

void tCoursePropertiesFrame::Button_CloseClick()
{
    Fire(fShowHideAction, false, true);
}

void tCoursePropertiesFrame::keyPressEvent(QKeyEvent* aEvent)
{
    // The description takes Return for its line breaks before this sees it; Escape never reaches the window, which
    // would ask about the whole course.
    if (aEvent->modifiers() == Qt::NoModifier
        && (aEvent->key() == Qt::Key_Escape || aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)) {
        Button_CloseClick();
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent.
    QWidget::keyPressEvent(aEvent);
}

} // namespace velkora
