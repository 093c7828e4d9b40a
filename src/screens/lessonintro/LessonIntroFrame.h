#pragma once

#include "screens/lessonintro/VMLessonIntro.h"
#include "screens/main/Hosting.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velkora {

class tCtrlSkinBtnIcon;
class tHtmlPanel;
class tInstStaff;
class tInstToneLadder;
class tListBox;
class tMngrStandalone;

/// The introduction of a course lesson, over the exercise screen: its title and course icon, its description, its
/// examples on a staff or tone ladder or as a list, and Begin. One frame serves the program; its panel
/// `Rectangle_Main` moves into the main window's drop-down while it shows.
class tLessonIntroFrame : public QWidget, public iHostedFrame {
public:
    /// Makes the frame on first use, prepares it and puts its panel into the host.
    static tLessonIntroFrame& CreateShow(QWidget& aParent, bool aIsDropDown);
    static tLessonIntroFrame* Instance();

    tLessonIntroFrame();
    ~tLessonIntroFrame() override;

    tVMLessonIntro& Model() { return *fVMLessonIntro; }

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;
    void SetAnimationFinished(bool aIsShowing, const QString& aCaller) override;
    /// Return is Begin.
    bool PressDefault() override;

    void Button_BeginClick();
    /// Back to the home screen, which leaves the lesson's exercise.
    void Button_BackClick();
    void SkinButton_HelpClick();
    /// Where a link in the lesson text goes: web and mail addresses only.
    static void HtmlTextOnUrlClick(const QString& aHref);

    QPushButton& ButtonBegin() const { return *fButtonBegin; }
    tHtmlPanel& HtmlText() const { return *fHtmlText; }
    QWidget& LayoutExamples() const { return *fLayoutExamples; }
    tListBox& ListBoxExampleList() const { return *fListBoxExampleList; }
    tInstStaff& Staff() const { return *fStaff; }
    tInstToneLadder& ToneLadder() const { return *fToneLadder; }
    QLabel& LabelExampleDescription() const { return *fLabelExampleDescription; }
    QPushButton& ButtonPlay() const { return *fButtonPlay; }
    QPushButton& ButtonPlay2() const { return *fButtonPlay2; }
    QPushButton& ButtonNewExample() const { return *fButtonNewExample; }

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void DoLoadLanguage();
    void DoLessonChanged();
    void DoExampleListChanged(bool aList);
    void DoPlayingChanged(int aButton);
    void DoCourseIconAssetsChanged();
    void LayoutPanel();
    void PositionTitle();

    std::unique_ptr<tMngrStandalone> fMngrStandalone;
    std::unique_ptr<tVMLessonIntro> fVMLessonIntro;
    /// The window's layer may own and delete it.
    QPointer<QWidget> fRectangleMain;
    QLabel* fImageBackground = nullptr;
    QImage fBackground;
    QWidget* fRectangleTopbar = nullptr;
    QLabel* fLabelLessonTitle = nullptr;
    QLabel* fImageCourseIcon = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonBack = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHelp = nullptr;
    tHtmlPanel* fHtmlText = nullptr;
    QWidget* fLayoutExamples = nullptr;
    QLabel* fLabelExerciseTask = nullptr;
    QLabel* fLabelExampleDescription = nullptr;
    tInstStaff* fStaff = nullptr;
    tInstToneLadder* fToneLadder = nullptr;
    QLabel* fLabelExampleStaff = nullptr;
    QLabel* fLabelExampleToneLadder = nullptr;
    tListBox* fListBoxExampleList = nullptr;
    QWidget* fLayoutButtons = nullptr;
    QPushButton* fButtonNewExample = nullptr;
    QPushButton* fButtonPlay = nullptr;
    QPushButton* fButtonPlay2 = nullptr;
    QWidget* fRectangleBottombar = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonLessonInfo = nullptr;
    QPushButton* fButtonBegin = nullptr;
    QString fLessonTitle;
    bool fIsDropDown = false;
    /// Begin has started the lesson of this showing; the panel is on its way out.
    bool fBeginAccepted = false;
    int fDesignWidth = 1024;
    double fListShare = 0.63;
};

} // namespace velkora
