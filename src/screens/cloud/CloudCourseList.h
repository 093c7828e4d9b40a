#pragma once

#include "cloud/sync/CourseCaches.h"
#include "foundation/types/Windows.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velkora {

class tCtrlSkinBtn;

enum class tCloudCourseListMode : std::uint8_t { clmOpen, clmManage };

/// The courses that the teacher's account has published on the cloud service, in a window over the main window. To
/// manage them (publish a file, save one to a file, delete one), or to choose one, whose file name the caller reads
/// when the list has closed. One list serves the program.
class tCloudCourseList : public QWidget {
public:
    static tCloudCourseList& CreateShow(QWidget& aParent, tCloudCourseListMode aMode,
                                        tShowWindowAction aShowWindowAction);
    static tCloudCourseList* Instance();

    explicit tCloudCourseList(QWidget* aOwner);
    ~tCloudCourseList() override;

    /// The file name chosen in open mode; empty otherwise.
    const QString& SelectedWorkbook() const { return fSelectedWorkbook; }
    QString SelectedFileName() const;
    void SelectFileName(const QString& aFileName);

    void FillList();
    void Button_RefreshClick();
    void Button_UploadClick();
    /// Saves the selected course to a file that the user chooses, once it has been downloaded.
    void Button_DownloadClick();
    void Button_DeleteClick();
    void Button_OkClick(bool aOk);
    void SortBy(tCourseProperty aColumn);

    QWidget& MainPanel() const { return *fRectangleMain; }
    QTableWidget& Grid() const { return *fStringGridCourses; }
    QPushButton& ButtonOk() const { return *fButtonOk; }

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void DoLoadLanguage();
    void UpdateButtons();
    void LayoutWindow();
    void Hide();

    tCloudCourseListMode fMode = tCloudCourseListMode::clmManage;
    tShowWindowAction fShowWindowAction;
    tCourseProperty fSortColumn = tCourseProperty::cpoTitle;
    QString fSelectedWorkbook;
    int fMouseRefX = -1;
    int fMouseRefY = -1;

    QWidget* fRectangleMain = nullptr;
    QWidget* fRectangleWindow = nullptr;
    QLabel* fLabelTitle = nullptr;
    QLabel* fLabelListHeader = nullptr;
    QTableWidget* fStringGridCourses = nullptr;
    QPushButton* fButtonUpload = nullptr;
    QPushButton* fButtonDelete = nullptr;
    QPushButton* fButtonDownload = nullptr;
    tCtrlSkinBtn* fSkinButtonRefresh = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;
};

} // namespace velkora
