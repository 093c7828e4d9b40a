#pragma once

#include "screens/lessonfinish/VMLessonFinish.h"
#include "screens/main/Hosting.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace velkora {

class tCtrlSkinBtnIcon;

/// The panel that drops over the exercise screen when a lesson ends: the score in large type, stars, a verdict, an
/// advice, and the buttons for the previous lesson, a repeat and the next lesson (or the setup of a customised
/// exercise), plus one back to the home screen.
class tLessonFinishFrame : public QWidget, public iHostedFrame {
public:
    /// The one panel of the program, made on first use.
    static tLessonFinishFrame& CheckCreate();
    static tLessonFinishFrame* Instance();

    explicit tLessonFinishFrame(QWidget* aParent = nullptr);
    ~tLessonFinishFrame() override;

    /// Fills the panel from the statistics, which it does not keep, and puts it into the host.
    void ShowIt(QWidget& aParent, const tExerciseStatistics& aStatistics, bool aIsCourseMode, bool aShowHomeButton);

    QWidget& MainPanel() override { return *fRectangleMain; }
    /// Centres the panel in the area.
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;
    /// Escape leaves as the back button does.
    bool Dismiss() override;

    tVMLessonFinish& Model() { return fVMLessonFinish; }
    int StarRating() const { return fStarRating; }
    QPushButton& Button(tNavigationOptionID aOption) const;
    QLabel& PercentLabel() const { return *fLabelPercent; }
    QLabel& InfoHeader() const { return *fLabelInfoHeader; }
    QLabel& InfoText() const { return *fLabelInfoText; }
    tCtrlSkinBtnIcon& BackButton() const { return *fSkinButtonBack; }

private:
    void DoNavOptionConfig(tNavigationOptionID aOption, bool aVisible, bool aEnabled, const QString& aText);
    void DoLessonFinishConfig(const tExerciseStatistics& aStatistics, tNavigationOptionID aSuggested,
                              const QString& aHeader, const QString& aInfo);
    void LayOutPanel();
    void PaintStars(QPainter& aPainter, const QRect& aRect) const;

    tVMLessonFinish fVMLessonFinish;
    QPointer<QWidget> fRectangleMain;
    QLabel* fLabelPercent;
    QWidget* fPaintBoxStars;
    QLabel* fLabelInfoHeader;
    QLabel* fLabelInfoText;
    tCtrlSkinBtnIcon* fSkinButtonBack;
    QWidget* fLayoutButtons;
    std::array<QPushButton*, 3> fButtons{};
    int fStarRating = 0;
    /// The size of all texts, 1 after creation.
    double fFontScale = 1;
};

} // namespace velkora
