#pragma once

#include "screens/courseeditor/PopUpPanel.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkora {

class tCourseHeader;

/// The panel in which the title, author and description of the course in edit are changed. It only loads the header
/// into its fields, tells whether they differ, and stores them when asked: the window applies them as the panel
/// closes, so there is no Cancel.
class tCoursePropertiesFrame : public QWidget {
public:
    explicit tCoursePropertiesFrame(QWidget* aParent = nullptr);
    ~tCoursePropertiesFrame() override;

    /// Fills the fields from the header, which it borrows until the next showing, and asks to be shown.
    void PrepareToShow(tCourseHeader& aHeader, tBoolean2NotifyEvent aShowHideAction);
    bool IsDataChanged() const;
    void SaveDataToHeader() const;
    void Button_CloseClick();

    static constexpr int cWidth = 385;
    static constexpr int cHeight = 401;

protected:
    /// Escape, and Return in a line of its own, close the panel as its button does.
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void DoLoadLanguage();

    tCourseHeader* fHeader = nullptr;
    tBoolean2NotifyEvent fShowHideAction;
    QLabel* fLabelHeader = nullptr;
    QLabel* fLabelTitle = nullptr;
    QLineEdit* fEditTitle = nullptr;
    QLabel* fLabelDescription = nullptr;
    QPlainTextEdit* fMemoDescription = nullptr;
    QLabel* fLabelAuthor = nullptr;
    QLineEdit* fEditAuthor = nullptr;
    QPushButton* fButtonClose = nullptr;
};

} // namespace velkora
