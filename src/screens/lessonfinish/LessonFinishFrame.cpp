/*
 * Builds the result panel of a finished lesson once and refills it for each showing from the
 * callbacks of the view model that it owns. ShowIt lets the model prepare, which configures the
 * buttons one by one and then hands over score, header and advice; after the layout the panel
 * moves from this hidden frame into the host. Clicks go back to the model, whose closing callback
 * passes the choice to the main window. ReturnPanel brings the panel home for the next showing.
 * The order of the button array, previous, repeat, next, is shared by the constructor, Button and
 * LayOutPanel.
 */
#include "screens/lessonfinish/LessonFinishFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/theme/Theme.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Numbers.h"
#include "screens/main/MainForm.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace velkora {
namespace {

using enum tNavigationOptionID;

// A QPointer turns null by itself when the frame is deleted along with its parent, so CheckCreate
// then makes a new one instead of returning a dangling reference.
QPointer<tLessonFinishFrame> gLessonFinishFrame;

// The largest size of the panel: ParentPositionChanged shrinks it for a small area but does not
// let it grow beyond this.
constexpr QSize cDesignSize(843, 562);
/// The panel keeps this much of the area around it free when the area is smaller than the design.
constexpr int cOuterMargin = 12;
constexpr int cPadding = 24;
/// The space between the score's digits and the panel's top edge.
constexpr int cScoreTop = 28;
/// As high as the perfect star, which is the largest.
constexpr int cStarsHeight = 108;
// The most height that the advice may take; LayOutPanel gives it less when its lines need less.
constexpr int cInfoTextHeight = 144;
constexpr int cButtonsHeight = 88;
constexpr int cButtonGap = 4;
/// The least space between the advice and the buttons.
constexpr int cAdviceGap = 20;
constexpr int cHeaderGap = 16;

/// Paints the stars of the panel.
class tStarsBox : public QWidget {
public:
    // The painting is handed in as a function, so that the rating and the choice of pictures stay
    // with the frame and this widget keeps no state of its own.
    tStarsBox(QWidget* aParent, std::function<void(QPainter&, const QRect&)> aPaint)
        : QWidget(aParent)
        , fPaint(std::move(aPaint))
    {
        setObjectName("PaintBox_Stars");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        fPaint(lPainter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> fPaint;
};

/// Breaks a caption into two lines where one does not fit the button.
QString Wrapped(const QString& aText, const QFont& aFont, int aWidth)
{
    // Tries each space as the place of the break and keeps the one whose wider line is the
    // narrowest. If one break gives lines of 60 and 90 pixels and the next 130 and 20, their wider
    // lines are 90 and 130, and the first wins. On a tie the earlier break stays. A text without a
    // space comes back unbroken, even when it is wider than the button.
    const QFontMetrics lMetrics(aFont);
    if (lMetrics.horizontalAdvance(aText) <= aWidth)
        return aText;
    QString lBest = aText;
    int lBestWidth = std::numeric_limits<int>::max();
    for (qsizetype lSpace = aText.indexOf(' '); lSpace >= 0; lSpace = aText.indexOf(' ', lSpace + 1)) {
        const int lWidth =
            std::max(lMetrics.horizontalAdvance(aText.left(lSpace)), lMetrics.horizontalAdvance(aText.mid(lSpace + 1)));
        if (lWidth < lBestWidth) {
            lBestWidth = lWidth;
            lBest = aText.left(lSpace) + '\n' + aText.mid(lSpace + 1);
        }
    }
    return lBest;
}

} // namespace

tLessonFinishFrame& tLessonFinishFrame::CheckCreate()
{
    if (!gLessonFinishFrame)
        gLessonFinishFrame = new tLessonFinishFrame(tMainForm::Instance());
    return *gLessonFinishFrame;
}

tLessonFinishFrame* tLessonFinishFrame::Instance()
{
    return gLessonFinishFrame;
}

tLessonFinishFrame::tLessonFinishFrame(QWidget* aParent)
    : QWidget(aParent)
    , fRectangleMain(new QWidget(this))
    , fLabelPercent(CreateLabel(fRectangleMain, {}, TitleFont(120), color::cText))
    , fPaintBoxStars(new tStarsBox(fRectangleMain,
                                   [this](QPainter& aPainter, const QRect& aRect) { PaintStars(aPainter, aRect); }))
    , fLabelInfoHeader(CreateLabel(fRectangleMain, {}, TitleFont(40), color::cText))
    , fLabelInfoText(CreateLabel(fRectangleMain, {}, {20}, color::cText))
    , fSkinButtonBack(new tCtrlSkinBtnIcon(fRectangleMain))
    , fLayoutButtons(new QWidget(fRectangleMain))
{
    setObjectName("LessonFinishFrame");
    // The frame itself stays hidden; what the student sees is the panel, once ShowIt has given it
    // another parent.
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->setAttribute(Qt::WA_StyledBackground);
    fRectangleMain->setStyleSheet(
        "#Rectangle_Main { background-color: #1E293A; border: 1px solid #4B4B4B; border-radius: 8px; }");
    fRectangleMain->resize(cDesignSize);
    fLabelPercent->setObjectName("Label_Percent");
    fLabelPercent->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    fLabelInfoHeader->setObjectName("Label_InfoHeader");
    fLabelInfoHeader->setAlignment(Qt::AlignCenter);
    fLabelInfoHeader->setWordWrap(true);
    fLabelInfoText->setObjectName("Label_InfoText");
    fLabelInfoText->setAlignment(Qt::AlignCenter);
    fLabelInfoText->setWordWrap(true);
    SetTextColor(*fLabelInfoText, color::cSecondText);
    fSkinButtonBack->setObjectName("SkinButton_Back");
    fSkinButtonBack->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonBack->SetVectorSymbolID(tVectorSymbolID::vsCircleArrowBack);
    fSkinButtonBack->SetVectorSymbolScale(1.1);
    fSkinButtonBack->OnClick = [this] { fVMLessonFinish.DoBackClicked(); };
    fSkinButtonBack->SetTabStop(true);
    fLayoutButtons->setObjectName("Layout_Buttons");
    const std::array<const char*, 3> lNames{"Button_PreviousLesson", "Button_RepeatLesson", "Button_NextLesson"};
    // The index decides the meaning of a button: the connections below and Button() rely on 0 for
    // previous, 1 for repeat and 2 for next.
    for (std::size_t lIndex = 0; lIndex < fButtons.size(); ++lIndex) {
        auto* lButton = new QPushButton(fLayoutButtons);
        lButton->setObjectName(lNames[lIndex]);
        SetStyleLookup(*lButton, tWidgetStyle::ButtonBlueStyle);
        SetFontSize(*lButton, 22);
        fButtons[lIndex] = lButton;
    }
    QObject::connect(fButtons[0], &QPushButton::clicked, this, [this] { fVMLessonFinish.DoPreviousLessonClicked(); });
    QObject::connect(fButtons[1], &QPushButton::clicked, this, [this] { fVMLessonFinish.DoRepeatLessonClicked(); });
    QObject::connect(fButtons[2], &QPushButton::clicked, this, [this] { fVMLessonFinish.DoNextLessonClicked(); });

    // The callback's last argument, the title of the lesson behind the option, is left out, for
    // the buttons show just the caption.
    fVMLessonFinish.OnNavOptionConfig = [this](tNavigationOptionID aOption, bool aVisible, bool aEnabled,
                                               const QString& aText, const QString&) {
        DoNavOptionConfig(aOption, aVisible, aEnabled, aText);
    };
    fVMLessonFinish.OnLessonFinishConfig =
        [this](const tExerciseStatistics& aStatistics, tNavigationOptionID aSuggested, const QString& aHeader,
               const QString& aInfo) { DoLessonFinishConfig(aStatistics, aSuggested, aHeader, aInfo); };
    // The main window is looked up when the choice is made and may be gone by then; the choice is
    // then dropped.
    fVMLessonFinish.OnCloseLessonFinish = [](tNavigationOptionID aChoice) {
        if (tMainForm* lWindow = tMainForm::Instance())
            lWindow->DoCloseLessonFinish(aChoice);
    };
    // Gives the buttons their width before the first showing: DoNavOptionConfig wraps the captions
    // to that width, and it runs before the layout in DoLessonFinishConfig.
    LayOutPanel();
}

tLessonFinishFrame::~tLessonFinishFrame()
{
    // While the panel sits in a host it is not a child of this frame, so Qt would not delete it
    // here. If the host has already deleted it, the QPointer is null.
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain.data();
}

QPushButton& tLessonFinishFrame::Button(tNavigationOptionID aOption) const
{
    // The third button serves both the next lesson and the setup of a customised exercise, so
    // noiEditExerciseSetup ends in the default branch.
    switch (aOption) {
    case noiPreviousLesson: return *fButtons[0];
    case noiRepeat: return *fButtons[1];
    default: return *fButtons[2];
    }
}

void tLessonFinishFrame::ShowIt(QWidget& aParent, const tExerciseStatistics& aStatistics, bool aIsCourseMode,
                                bool aShowHomeButton)
{
    // The statistics are read during this call alone. The panel is filled while still out of
    // sight, so the former lesson's result does not flash up.
    fVMLessonFinish.PrepareToShow(aStatistics, aIsCourseMode);
    fSkinButtonBack->setVisible(aShowHomeButton);
    // Qt hides a widget that gets a new parent, hence the explicit show; raising it puts it above
    // the host's other children.
    fRectangleMain->setParent(&aParent);
    fRectangleMain->show();
    fRectangleMain->raise();
}

void tLessonFinishFrame::ParentPositionChanged(const QRect& aRect)
{
    // An area of 800 by 600 leaves 776 by 576 inside the margins, and the design's height then
    // limits the panel to 776 by 562. An area of 1043 by 762 has room for the full 843 by 562,
    // which ends up 100 pixels from each edge.
    const QSize lSize = cDesignSize.boundedTo(aRect.size() - QSize(2 * cOuterMargin, 2 * cOuterMargin));
    // The children are placed relative to the panel, so a mere move needs no new layout.
    if (lSize != fRectangleMain->size()) {
        fRectangleMain->resize(lSize);
        LayOutPanel();
    }
    fRectangleMain->move(aRect.x() + Round((aRect.width() - fRectangleMain->width()) * 0.5),
                         aRect.y() + Round((aRect.height() - fRectangleMain->height()) * 0.5));
}

void tLessonFinishFrame::ReturnPanel()
{
    // The panel must leave the host before the host goes, or it would be deleted with it; under
    // this hidden frame it waits for the next ShowIt.
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

bool tLessonFinishFrame::Dismiss()
{
    // Asks whether the button would show if the panel did, so the answer follows the choice made
    // in ShowIt and not the state of the host. Without a back button nothing is closed and the
    // result is false.
    if (!fSkinButtonBack->isVisibleTo(fRectangleMain))
        return false;
    fVMLessonFinish.DoBackClicked();
    return true;
}

void tLessonFinishFrame::DoNavOptionConfig(tNavigationOptionID aOption, bool aVisible, bool aEnabled,
                                           const QString& aText)
{
    QPushButton& lButton = Button(aOption);
    // An option that exists but is not allowed, such as the next lesson after a score below the
    // fail level, disappears instead of being greyed out.
    lButton.setVisible(aVisible && aEnabled);
    // Keeps the caption as it came, for the button's own text may hold a line break from Wrapped.
    lButton.setProperty("Caption", aText);
    // Leaves 12 pixels free on each side: at the full panel size a button is 262 wide and the
    // caption gets 238.
    lButton.setText(Wrapped(aText, lButton.font(), lButton.width() - 24));
}

void tLessonFinishFrame::DoLessonFinishConfig(const tExerciseStatistics& aStatistics, tNavigationOptionID aSuggested,
                                              const QString& aHeader, const QString& aInfo)
{
    fLabelPercent->setText(QString::number(Round(aStatistics.TotalScore())) + " %");
    fStarRating = aStatistics.LastResultStars();
    // Font and texts must be set before LayOutPanel, which asks the labels how high they become. A
    // header of 80 characters still gets size 40, one of 81 gets 30.
    SetFontSize(*fLabelInfoHeader, fFontScale * (aHeader.size() <= 80 ? 40 : 30));
    fLabelInfoHeader->setText(aHeader);
    fLabelInfoText->setText(aInfo);
    LayOutPanel();
    for (const tNavigationOptionID lOption : {noiPreviousLesson, noiRepeat, noiNextLesson}) {
        // The setup option has no button of its own, so suggesting it colours the third one.
        const bool lSuggested =
            aSuggested == lOption || (lOption == noiNextLesson && aSuggested == noiEditExerciseSetup);
        SetStyleLookup(Button(lOption), lSuggested ? tWidgetStyle::ButtonOrangeStyle : tWidgetStyle::ButtonBlueStyle);
    }
    fPaintBoxStars->update();
}

void tLessonFinishFrame::LayOutPanel()
{
    // The padding applies to the sides and the foot but not to the top, where the score has its
    // own distance. At full size this leaves 795 by 538.
    const QRect lInner = fRectangleMain->rect().adjusted(cPadding, 0, -cPadding, -cPadding);
    fSkinButtonBack->setGeometry(8, 8, 66, 38);
    // The score's label spans the panel and reaches under this button, which must lie on top to
    // get the clicks.
    fSkinButtonBack->raise();

    // The score's label begins where its font leaves the empty space above the digits, so that they stand clear of
    // the edge; it ends just below their baseline, for they have no descenders.
    const QFontMetrics lScore(fLabelPercent->font());
    // With an ascent of 110 and capitals 85 high, 25 pixels above the digits are empty, so the
    // label starts at 3 to put the digits at 28.
    const int lScoreTop = std::max(0, cScoreTop - (lScore.ascent() - lScore.capHeight()));
    fLabelPercent->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fLabelPercent->setGeometry(lInner.left(), lScoreTop, lInner.width(), lScore.ascent() + 4);
    fPaintBoxStars->setGeometry(lInner.left(), fLabelPercent->geometry().bottom() + 1, lInner.width(), cStarsHeight);

    // Each button keeps its third of the row, previous, repeat and next, whether the others show or not.
    const int lButtonsTop = lInner.bottom() + 1 - cButtonsHeight;
    fLayoutButtons->setGeometry(lInner.left(), lButtonsTop, lInner.width(), cButtonsHeight);
    // At full size (795 - 8) / 3 rounds to 262, and the buttons stand at 0, 266 and 532.
    const int lButtonWidth = Round((fLayoutButtons->width() - 2 * cButtonGap) / 3.0);
    for (int lIndex = 0; QPushButton * lButton : fButtons)
        lButton->setGeometry(lIndex++ * (lButtonWidth + cButtonGap), 0, lButtonWidth, cButtonsHeight);

    // The verdict and the advice take the lines that they need, and stand together in the middle of the space
    // between the stars and the buttons.
    const int lTextWidth = lInner.width() - 48;
    const int lInfoHeight = std::min(cInfoTextHeight, fLabelInfoText->heightForWidth(lTextWidth));
    const int lHeaderHeight = fLabelInfoHeader->heightForWidth(lInner.width());
    const int lSpaceTop = fPaintBoxStars->geometry().bottom() + 1;
    const int lSpaceBottom = lButtonsTop - cAdviceGap;
    const int lBlock = lHeaderHeight + cHeaderGap + lInfoHeight;
    // With space from 250 to 430, a header of 50 and an advice of 60, the block is 126 high and
    // starts at 277, leaving 27 above and below. A block that is too high starts right under the
    // stars.
    const int lHeaderTop = std::max(lSpaceTop, lSpaceTop + (lSpaceBottom - lSpaceTop - lBlock) / 2);
    // When room is short the advice keeps its height and moves up to end at the lower limit; the
    // header's box then shrinks.
    const int lInfoTop = std::min(lHeaderTop + lHeaderHeight + cHeaderGap, lSpaceBottom - lInfoHeight);
    fLabelInfoHeader->setGeometry(lInner.left(), lHeaderTop, lInner.width(), std::max(0, lInfoTop - lHeaderTop));
    fLabelInfoText->setGeometry(lInner.left() + 24, lInfoTop, lTextWidth, lInfoHeight);
}

void tLessonFinishFrame::PaintStars(QPainter& aPainter, const QRect& aRect) const
{
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF lCentre = QRectF(aRect).center();
    // A rating of 6 or more replaces the row of five by a single picture.
    if (fStarRating >= 6) {
        const QImage& lPerfect = gAssetContainer->GetBitmap("AID_StarPerfect");
        const QSizeF lSize = QSizeF(lPerfect.size()) / 2;
        aPainter.drawImage(QRectF(lCentre - QPointF(lSize.width() / 2, lSize.height() / 2), lSize), lPerfect);
        return;
    }
    const QImage& lOn = gAssetContainer->GetBitmap("AID_StarOn");
    const QImage& lOff = gAssetContainer->GetBitmap("AID_StarOff");
    // Both pictures are drawn at half the pixel size of the unlit star, so lit and unlit ones fill
    // the same box.
    const QSizeF lSize = QSizeF(lOff.size()) / 2;
    for (int lStar = 1; lStar <= 5; ++lStar) {
        // Puts the centres at -120, -60, 0, 60 and 120 from the middle. A rating of 3 lights the
        // first three, 0 none.
        const QPointF lStarCentre = lCentre + QPointF(60.0 * lStar - 180, 0);
        aPainter.drawImage(QRectF(lStarCentre - QPointF(lSize.width() / 2, lSize.height() / 2), lSize),
                           lStar <= fStarRating ? lOn : lOff);
    }
}

} // namespace velkora
