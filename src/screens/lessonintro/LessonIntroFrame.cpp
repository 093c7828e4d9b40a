/*
 * Shows a lesson's text beside playable examples and starts the lesson, either as a view with a
 * back button or as a panel dropped over another screen. One frame is kept and stays hidden;
 * CreateShow lends its panel to a host, and ReturnPanel takes it back. The view model decides what
 * there is to show and reports through callbacks, which fill the widgets and end in LayoutPanel.
 * The lesson text stays hidden while the panel slides and appears in SetAnimationFinished. Layout
 * depends on which children are visible, so it has to run again after the panel is shown.
 */
#include "screens/lessonintro/LessonIntroFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "controls/theme/Theme.h"
#include "courses/model/CourseLesson.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/tones/InstToneLadder.h"
#include "screens/TextIds.h"
#include "screens/generic/StaffStyle.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "users/people/LocalUsers.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velkora {

namespace {

constexpr int cTopbarHeight = 52;
constexpr int cBottombarHeight = 76;
// The widest that the examples column gets; in a panel narrower than twice this it takes half the
// width.
constexpr int cExamplesWidth = 549;

tLessonIntroFrame* gLessonIntroFrame = nullptr;

QPushButton* Button(QWidget* aParent, const char* aName, tWidgetStyle aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    SetStyleLookup(*lButton, aStyle);
    return lButton;
}

} // namespace

tLessonIntroFrame& tLessonIntroFrame::CreateShow(QWidget& aParent, bool aIsDropDown)
{
    if (!gLessonIntroFrame)
        gLessonIntroFrame = new tLessonIntroFrame();
    tLessonIntroFrame& lFrame = *gLessonIntroFrame;
    // Both flags are set before the model prepares, since DoLessonChanged, one of its callbacks,
    // reads fIsDropDown to name the begin button.
    lFrame.fIsDropDown = aIsDropDown;
    // The frame is reused, so the mark left by the last accepted press must go, or the begin
    // button would stay dead and the text hidden.
    lFrame.fBeginAccepted = false;
    lFrame.fVMLessonIntro->PrepareToShow();
    // The two ways of showing exclude each other: the back button belongs to the full view, the
    // lesson's button at the foot to the dropped panel.
    lFrame.fSkinButtonBack->setVisible(!aIsDropDown);
    lFrame.fSkinButtonLessonInfo->setVisible(aIsDropDown);
    lFrame.fSkinButtonLessonInfo->setEnabled(aIsDropDown);
    if (aIsDropDown)
        lFrame.fButtonBegin->setText(Text(text::Continue));
    lFrame.DoCourseIconAssetsChanged();
    // Kept out of sight during the slide; SetAnimationFinished shows it at the end.
    lFrame.fHtmlText->hide();
    lFrame.fRectangleMain->setParent(&aParent);
    lFrame.fRectangleMain->show();
    // Must follow show(): LayoutPanel asks the labels, the list and the button row whether they
    // are visible, and children of a hidden panel say no.
    lFrame.ParentPositionChanged(aParent.rect());
    return lFrame;
}

tLessonIntroFrame* tLessonIntroFrame::Instance()
{
    return gLessonIntroFrame;
}

tLessonIntroFrame::tLessonIntroFrame()
    : QWidget(tMainForm::Instance())
    , fMngrStandalone(std::make_unique<tMngrStandalone>())
{
    setObjectName("tLessonIntroFrame");
    hide();
    // The model works with the same instrument manager as the staff and the tone ladder below,
    // which is how its examples reach them. The manager is made in the initialiser list and so
    // exists here.
    fVMLessonIntro = std::make_unique<tVMLessonIntro>(*fMngrStandalone);

    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    // The panel is a plain QWidget, which draws nothing of its own; eventFilter paints its ground
    // and border.
    fRectangleMain->installEventFilter(this);
    fRectangleMain->resize(fDesignWidth, 712);
    fImageBackground = new QLabel(fRectangleMain);
    fImageBackground->setObjectName("Image_Background");

    fRectangleTopbar = new QWidget(fRectangleMain);
    fRectangleTopbar->setObjectName("Rectangle_Topbar");
    SetBackgroundColor(*fRectangleTopbar, 0x5A000000);
    fLabelLessonTitle = CreateLabel(fRectangleTopbar, {}, TitleFont(22));
    fLabelLessonTitle->setObjectName("Label_LessonTitle");
    fImageCourseIcon = new QLabel(fRectangleTopbar);
    fImageCourseIcon->setObjectName("Image_CourseIcon");
    fImageCourseIcon->setScaledContents(true);
    fImageCourseIcon->hide();
    fSkinButtonBack = CreateSymbolButton(fRectangleTopbar, "SkinButton_Back", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleArrowBack, {48, 48});
    fSkinButtonBack->OnClick = [this] { Button_BackClick(); };
    fSkinButtonHelp = CreateSymbolButton(fRectangleTopbar, "SkinButton_Help", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleQuestionMark, {48, 48});
    fSkinButtonHelp->OnClick = [this] { SkinButton_HelpClick(); };

    fHtmlText = new tHtmlPanel(fRectangleMain);
    fHtmlText->setObjectName("HtmlText");
    fHtmlText->OnUrlClick = &tLessonIntroFrame::HtmlTextOnUrlClick;
    // Pictures in the lesson's text come out of the course's own assets. Bytes that are no image
    // give a null QImage.
    fHtmlText->OnGetImage = [this](const QString& aSource) {
        return QImage::fromData(fVMLessonIntro->GetCourseAssetBytes(aSource));
    };

    fLayoutExamples = new QWidget(fRectangleMain);
    fLayoutExamples->setObjectName("Layout_Examples");
    fLabelExerciseTask = CreateLabel(fLayoutExamples, {}, {15}, color::cText);
    fLabelExerciseTask->setObjectName("Label_ExerciseTask");
    fLabelExerciseTask->setWordWrap(true);
    fLabelExampleDescription = CreateLabel(fLayoutExamples, {}, {15}, color::cSecondText);
    fLabelExampleDescription->setObjectName("Label_ExampleDescription");
    fLabelExampleDescription->setAlignment(Qt::AlignCenter);
    fLabelExampleDescription->setWordWrap(true);
    fLabelExampleStaff = CreateLabel(fLayoutExamples, {}, {13}, color::cSecondText);
    fLabelExampleStaff->setObjectName("Label_ExampleStaff");
    fStaff = new tInstStaff(fLayoutExamples);
    fStaff->setObjectName("Staff");
    fStaff->SetInstrumentManager(fMngrStandalone.get());
    fLabelExampleToneLadder = CreateLabel(fLayoutExamples, {}, {13}, color::cSecondText);
    fLabelExampleToneLadder->setObjectName("Label_ExampleToneLadder");
    fToneLadder = new tInstToneLadder(fLayoutExamples);
    fToneLadder->setObjectName("ToneLadder");
    fToneLadder->SetInstrumentManager(fMngrStandalone.get());
    // The staff is the default; DoLessonChanged swaps the two when a lesson's examples use the
    // ladder.
    fToneLadder->hide();
    fListBoxExampleList = new tListBox(fLayoutExamples);
    fListBoxExampleList->setObjectName("ListBox_ExampleList");
    fListBoxExampleList->SetBackgroundColor(0x33000000);
    fListBoxExampleList->OnItemClick = [this](tListBoxItem& aItem) {
        fVMLessonIntro->DoExampleItemClicked(aItem.Index());
    };
    fListBoxExampleList->hide();
    fLayoutButtons = new QWidget(fLayoutExamples);
    fLayoutButtons->setObjectName("Layout_Buttons");
    fButtonNewExample = Button(fLayoutButtons, "Button_NewExample", tWidgetStyle::ButtonBlueStyle);
    fButtonPlay = Button(fLayoutButtons, "Button_Play", tWidgetStyle::ButtonBlueStyle);
    fButtonPlay2 = Button(fLayoutButtons, "Button_Play2", tWidgetStyle::ButtonBlueStyle);
    connect(fButtonNewExample, &QPushButton::clicked, this, [this] { fVMLessonIntro->NewExample(true); });
    // The numbers 1 and 2 name the play buttons towards the model, and DoPlayingChanged gets the
    // same numbers back.
    connect(fButtonPlay, &QPushButton::clicked, this, [this] { fVMLessonIntro->DoPlayClicked(1); });
    connect(fButtonPlay2, &QPushButton::clicked, this, [this] { fVMLessonIntro->DoPlayClicked(2); });

    fRectangleBottombar = new QWidget(fRectangleMain);
    fRectangleBottombar->setObjectName("Rectangle_Bottombar");
    SetBackgroundColor(*fRectangleBottombar, 0x5A000000);
    fSkinButtonLessonInfo =
        CreateSymbolButton(fRectangleBottombar, "SkinButton_LessonInfo", tSkinID::SkinBtnHost_Transparent,
                           tVectorSymbolID::vsBracketUp, {48, 48});
    // Pressing the lesson's name in the dropped panel does the same as the begin button.
    fSkinButtonLessonInfo->OnClick = [this] { Button_BeginClick(); };
    // The bars' drawn buttons are reached by Tab as the screen reads: back and help at the top, the lesson's button at
    // the foot.
    for (tCtrlSkinBtnBase* lButton : {fSkinButtonBack, fSkinButtonHelp, fSkinButtonLessonInfo})
        lButton->SetTabStop(true);
    fButtonBegin = Button(fRectangleBottombar, "Button_Begin", tWidgetStyle::ButtonOrangeStyle);
    SetFontSize(*fButtonBegin, 20);
    connect(fButtonBegin, &QPushButton::clicked, this, [this] { Button_BeginClick(); });

    // The callbacks are connected once all widgets exist, for their handlers use them without a
    // test.
    tVMLessonIntro& lModel = *fVMLessonIntro;
    lModel.OnLessonChanged = [this] { DoLessonChanged(); };
    lModel.OnExampleListChanged = [this](bool aList) { DoExampleListChanged(aList); };
    lModel.OnPlayingChanged = [this](int aButton) { DoPlayingChanged(aButton); };
    lModel.OnCourseIconAssetsChanged = [this] { DoCourseIconAssetsChanged(); };

    // The begin button has no entry here because its hint depends on the lesson; DoLessonChanged
    // sets it.
    tHelpTopics::Add(fSkinButtonBack, text::HelpLessonBack);
    tHelpTopics::Add(fLabelLessonTitle, text::HelpLessonTitle);
    tHelpTopics::Add(fSkinButtonLessonInfo, text::HelpLessonInfo);
    tHelpTopics::Add(fHtmlText, text::HelpLessonText, 100, 50, rpsTopLeft);
    tHelpTopics::Add(fStaff, text::HelpExampleStaff, 150, 80, rpsTopLeft);
    tHelpTopics::Add(fToneLadder, text::HelpExampleStaff, 150, 80, rpsTopLeft);
    tHelpTopics::Add(fListBoxExampleList, text::HelpExampleList, 50, 65, rpsTopLeft);

    // Registers for each later load of a language, so the fixed captions follow a change while the
    // frame lives on.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tLessonIntroFrame.Create: DoLoadLanguage");
    FollowUserStaffStyle(*fStaff, "tLessonIntroFrame.Create: DoSettingsNotify");
}

// The panel may be lent to a host at this time and is then no child of this frame, so it is
// deleted by hand.
tLessonIntroFrame::~tLessonIntroFrame()
{
    // The instruments go before their manager.
    delete fRectangleMain;
    if (gLessonIntroFrame == this)
        gLessonIntroFrame = nullptr;
}

void tLessonIntroFrame::DoLoadLanguage()
{
    fButtonNewExample->setText(Text(text::NewExample));
    fLabelExampleStaff->setText(Text(text::ExampleHead));
    fLabelExampleToneLadder->setText(Text(text::ExampleHead));
    fLabelExerciseTask->setText(Text(text::ExerciseTask));
    // The remaining captions depend on the lesson, so they are renewed through DoLessonChanged,
    // and just when there is a lesson.
    if (fVMLessonIntro->Lesson())
        DoLessonChanged();
}

void tLessonIntroFrame::DoLessonChanged()
{
    const tVMLessonIntro& lModel = *fVMLessonIntro;
    const tCourseLessonPtr& lLesson = lModel.Lesson();
    const tMainForm* lWindow = tMainForm::Instance();
    // Skinned buttons draw their caption as it is: no mark is doubled.
    fSkinButtonLessonInfo->SetText((lWindow   ? lWindow->VMMain().GetCurrentLessonShort(lLesson.get())
                                    : lLesson ? lLesson->GetNumberedTitle()
                                              : QString())
                                   + ' ');
    // Keeps the whole title, because PositionTitle writes a shortened one into the label and must
    // start afresh when the width grows again.
    fLessonTitle = lLesson ? lLesson->GetNumberedTitle() : QString();
    // Staff and ladder share one place in the layout, so exactly one of them, with its heading, is
    // switched on.
    const bool lLadder = lModel.GetExampleInstrument() == tExampleInstrument::instToneLadder;
    fToneLadder->setVisible(lLadder);
    fLabelExampleToneLadder->setVisible(lLadder);
    fStaff->setVisible(!lLadder);
    fLabelExampleStaff->setVisible(!lLadder);
    fHtmlText->SetHtPanelText(lLesson ? lLesson->GetDescriptionHTML() : QString(), true);
    fLayoutExamples->setVisible(lModel.IsShowingExamples());
    if (lModel.IsShowingExamples()) {
        // An instruction lesson has no task to solve, so its task line and description go, and
        // LayoutPanel gives their room to the instrument.
        fLabelExerciseTask->setVisible(!lModel.IsInstructionLesson());
        fLabelExampleDescription->setVisible(!lModel.IsInstructionLesson());
        fLabelExampleDescription->setText(lModel.GetExampleDescription());
        fButtonNewExample->setVisible(lModel.IsNewExampleButtonVisible());
        fButtonPlay->setText(lModel.GetPlayButtonText());
        fButtonPlay2->setVisible(lModel.Has2PlayButtons());
        fButtonPlay2->setText(lModel.GetPlayButton2Text());
    }
    fButtonBegin->setText(fIsDropDown ? Text(text::Continue) : lModel.GetBeginButtonText());
    // Without clearing first, the button would gather one more hint with each lesson.
    tHelpTopics::Clear(fButtonBegin);
    tHelpTopics::Add(fButtonBegin, lModel.GetBeginButtonHelpTextStrId());
    LayoutPanel();
    // Needs the width of the top bar, which LayoutPanel has just set.
    PositionTitle();
}

void tLessonIntroFrame::DoExampleListChanged(bool aList)
{
    tListBox& lList = *fListBoxExampleList;
    lList.Clear();
    if (aList) {
        const QStringList lNames = fVMLessonIntro->GetExampleList();
        // Up to six names get tall rows, 264 pixels for six; from seven on the rows shrink to 30,
        // so seven need 210.
        lList.SetItemHeight(lNames.size() > 6 ? 30 : 44);
        for (const QString& lName : lNames) {
            auto* lItem = new tListBoxItem(lList, lName);
            lItem->SetFontSize(18);
            lItem->SetTextColor(color::cText);
            lItem->SetHeight(lList.ItemHeight());
            // The left margin of 40 keeps the name clear of the play icon, which reaches from 4 to
            // 34.
            lItem->SetTextMargins({40, 0, 8, 0});
            auto* lIcon = lItem->AddControl(new tCtrlSkinBtnIcon());
            lIcon->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
            lIcon->SetVectorSymbolID(tVectorSymbolID::vsCirclePlay);
            lIcon->SetVectorSymbolScale(0.75);
            // Lets a click on the icon fall through to the row, whose OnItemClick handles it.
            lIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Centres the icon in the row: 7 pixels from the top at a height of 44, 0 at 30.
            lIcon->setGeometry(4, (lList.ItemHeight() - 30) / 2, 30, 30);
        }
        if (lList.Count() > 0)
            lList.SetItemIndex(0);
        const tToneDefinitionType lType = fVMLessonIntro->GetToneDefinitionType();
        // The part of the free height that LayoutPanel lets the list take at most. A progression
        // gets less, which leaves more for the staff.
        fListShare = lType == tToneDefinitionType::tdtChordProgression ? 0.5 : 0.63;
        // Room for a progression's bars, a scale's notes, and larger notes for a chord or an interval.
        fStaff->SetZoom(lType == tToneDefinitionType::tdtChordProgression ? 100
                        : lType == tToneDefinitionType::tdtScale          ? 110
                                                                          : 120);
    } else
        fStaff->SetZoom(100);
    // The list and the button row exclude each other: with a list the examples are chosen by
    // clicking a row, and the row of buttons frees its height.
    lList.setVisible(aList);
    fLayoutButtons->setVisible(!aList);
    fButtonPlay->setVisible(!aList);
    LayoutPanel();
}

void tLessonIntroFrame::DoPlayingChanged(int aButton)
{
    // The button that started the sound turns into the one that stops it. A number other than 1
    // and 2 gives both their normal captions back.
    fButtonPlay->setText(aButton == 1 ? Text(text::StopPlaying) : fVMLessonIntro->GetPlayButtonText());
    fButtonPlay2->setText(aButton == 2 ? Text(text::StopPlaying) : fVMLessonIntro->GetPlayButton2Text());
}

void tLessonIntroFrame::DoCourseIconAssetsChanged()
{
    // Kept at its original size, so that LayoutPanel scales from the source each time and the
    // picture does not blur with repeated resizing. A null picture is reported here and passed
    // over there.
    fBackground = fVMLessonIntro->CourseBackgroundImage();
    Check(!fBackground.isNull(),
          "_WARNINTERNAL_tLessonIntroFrame.DoCourseIconAssetsChanged: Background image not loaded");
    const QImage lIcon = fVMLessonIntro->CourseImage();
    fImageCourseIcon->setPixmap(QPixmap::fromImage(lIcon));
    fImageCourseIcon->setVisible(!lIcon.isNull());
    LayoutPanel();
}

void tLessonIntroFrame::ParentPositionChanged(const QRect& aRect)
{
    auto* lParent = fRectangleMain->parentWidget();
    if (!Check(lParent, "_WARNINTERNAL_tLessonIntroFrame.ParentPositionChanged: Rectangle_Main.Parent not TControl"))
        return;
    // An empty area stands for the whole host.
    const QRect lBounds = aRect.isEmpty() ? lParent->rect() : aRect;
    // Text without examples is held to 800 pixels so that its lines stay readable; with examples
    // the panel may use its design width.
    const int lTarget = fVMLessonIntro->IsShowingExamples() ? fDesignWidth : std::min(800, lBounds.width());
    const int lWidth = std::min(lBounds.width(), lTarget);
    int lHeight = lBounds.height();
    // Above 700 a strip of 30 stays free below the panel, and 850 is the limit: 700 stays 700, 701
    // becomes 671, and 900 becomes 870 and then 850.
    if (lHeight > 700)
        lHeight -= 30;
    lHeight = std::min(lHeight, 850);
    // Centred across but fixed to the top of the area, from where it drops.
    fRectangleMain->setGeometry(lBounds.x() + (lBounds.width() - lWidth) / 2, lBounds.y(), lWidth, lHeight);
    LayoutPanel();
    PositionTitle();
}

void tLessonIntroFrame::LayoutPanel()
{
    const int lWidth = fRectangleMain->width();
    const int lHeight = fRectangleMain->height();
    // The course picture covers the panel.
    if (!fBackground.isNull()) {
        // Scales until both sides are covered and keeps the proportions. A picture of 1600 by 800
        // in a panel of 800 by 600 becomes 1200 by 600 and is placed at -200, so both sides are
        // cut alike; one that is too tall loses its foot.
        const QSize lSize = fBackground.size().scaled(lWidth, lHeight, Qt::KeepAspectRatioByExpanding);
        fImageBackground->setPixmap(
            QPixmap::fromImage(fBackground.scaled(lSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        fImageBackground->setGeometry((lWidth - lSize.width()) / 2, 0, lSize.width(), lSize.height());
    }
    fRectangleTopbar->setGeometry(0, 0, lWidth, cTopbarHeight);
    fSkinButtonBack->move(8, 2);
    fSkinButtonHelp->move(lWidth - 56, 2);
    fRectangleBottombar->setGeometry(0, lHeight - cBottombarHeight, lWidth, cBottombarHeight);
    fButtonBegin->setGeometry(lWidth - 24 - 200, (cBottombarHeight - 52) / 2, 200, 52);
    fSkinButtonLessonInfo->setGeometry((lWidth - 320) / 2, (cBottombarHeight - 48) / 2, 320, 48);

    // The widget counts as hidden while the panel is, so the model is asked as well; otherwise the
    // text would take the full width before the first show.
    const bool lExamples = fLayoutExamples->isVisible() || fVMLessonIntro->IsShowingExamples();
    // A panel of 1000 gives the column 500, one of 1200 gives it the full 549.
    const int lExamplesWidth = lExamples ? std::min(cExamplesWidth, lWidth / 2) : 0;
    const int lTop = cTopbarHeight + 11;
    const int lBottom = lHeight - cBottombarHeight - 4;
    fHtmlText->setGeometry(21, lTop, lWidth - lExamplesWidth - 21 - 4, lBottom - lTop);
    if (!lExamples)
        return;
    fLayoutExamples->setGeometry(lWidth - lExamplesWidth - 8, lTop, lExamplesWidth, lBottom - lTop);
    const int lInner = lExamplesWidth - 16;
    int lY = 0;
    // Labels that are not shown take no height, and what follows moves up by 44.
    if (fLabelExerciseTask->isVisible()) {
        fLabelExerciseTask->setGeometry(8, lY, lInner, 40);
        lY += 44;
    }
    if (fLabelExampleDescription->isVisible()) {
        fLabelExampleDescription->setGeometry(8, lY, lInner, 40);
        lY += 44;
    }
    // Both headings get the same place, as just one of them is visible.
    fLabelExampleStaff->setGeometry(8, lY, lInner, 20);
    fLabelExampleToneLadder->setGeometry(8, lY, lInner, 20);
    lY += 22;
    const int lButtonsHeight = fLayoutButtons->isVisible() ? 52 : 0;
    // What remains for the instrument and the list once the labels, the buttons and a gap of 12
    // are taken off.
    const int lRoom = fLayoutExamples->height() - lY - lButtonsHeight - 12;
    int lListHeight = 0;
    if (fListBoxExampleList->isVisible()) {
        // The list takes its share or the height of its rows, whichever is less. With a room of
        // 500 and a share of 0.63 it may have 315, but five rows of 44 need 222, so the instrument
        // gets 270 after the gap of 8.
        lListHeight = std::min(static_cast<int>(lRoom * fListShare),
                               fListBoxExampleList->ItemHeight() * fListBoxExampleList->Count() + 2);
        // Holds 140 back for the instrument and the gap: in a room of 200 the list gets at most
        // 60. With less than 140 it gets no height and keeps its former place.
        lListHeight = std::max(0, std::min(lListHeight, lRoom - 140));
    }
    const QRect lInstrument(8, lY, lInner, lRoom - lListHeight - (lListHeight > 0 ? 8 : 0));
    // Compared before the new geometry is set, since afterwards the widths are equal. The zoom is
    // fitted again for a new width alone, as a change of height does not alter how much music fits
    // across.
    const bool lStaffWidthChanges = fStaff->width() != lInstrument.width();
    fStaff->setGeometry(lInstrument);
    if (lStaffWidthChanges)
        fVMLessonIntro->FitExampleZoom();
    fToneLadder->setGeometry(lInstrument);
    // QRect::bottom() is the last row inside the rectangle, so 9 more leaves a gap of 8.
    if (lListHeight > 0)
        fListBoxExampleList->setGeometry(8, lInstrument.bottom() + 9, lInner, lListHeight);
    fLayoutButtons->setGeometry(8, fLayoutExamples->height() - lButtonsHeight, lInner, lButtonsHeight);
    // Three equal buttons with gaps of 4: an inner width of 533 gives 175 each, at 0, 179 and 358.
    // The second play button's place stays empty when it is hidden.
    const int lButtonWidth = (lInner - 8) / 3;
    fButtonNewExample->setGeometry(0, 4, lButtonWidth, 44);
    fButtonPlay->setGeometry(lButtonWidth + 4, 4, lButtonWidth, 44);
    fButtonPlay2->setGeometry(2 * (lButtonWidth + 4), 4, lButtonWidth, 44);
}

void tLessonIntroFrame::PositionTitle()
{
    const QFontMetrics lMetrics(fLabelLessonTitle->font());
    // Reserves 64 on each side for the back and help buttons and 48 more for the course icon: a
    // bar of 1000 leaves 824. On a very narrow bar the result is negative and is raised to 0
    // below.
    const int lMaxWidth = fRectangleTopbar->width() - 2 * 64 - 48;
    const QString lText = lMetrics.elidedText(fLessonTitle, Qt::ElideRight, std::max(lMaxWidth, 0));
    fLabelLessonTitle->setText(lText);
    const int lTextWidth = lMetrics.horizontalAdvance(lText);
    const int lTextHeight = lMetrics.height();
    // The text alone is centred; the icon hangs 8 pixels to its left and is as high as the line.
    const int lX = (fRectangleTopbar->width() - lTextWidth) / 2;
    fLabelLessonTitle->setGeometry(lX, (cTopbarHeight - lTextHeight) / 2, lTextWidth + 2, lTextHeight);
    fImageCourseIcon->setGeometry(lX - 8 - lTextHeight, (cTopbarHeight - lTextHeight) / 2, lTextHeight, lTextHeight);
}

void tLessonIntroFrame::ReturnPanel()
{
    // The sound must end with the view, for the hidden panel offers no button to stop it.
    fVMLessonIntro->StopPlay(true);
    fRectangleMain->hide();
    // Back under this hidden frame, the panel no longer depends on the host's lifetime and can be
    // lent again by CreateShow.
    fRectangleMain->setParent(this);
}

void tLessonIntroFrame::SetAnimationFinished(bool aIsShowing, const QString& /*aCaller*/)
{
    // If the student pressed begin during the slide-in, its end must not bring the text back while
    // the panel is leaving.
    fHtmlText->setVisible(aIsShowing && !fBeginAccepted);
    if (!aIsShowing)
        ReturnPanel();
}

bool tLessonIntroFrame::PressDefault()
{
    // False tells the caller that the press was not used, because the button cannot be pressed at
    // this time.
    if (!fButtonBegin->isVisible() || !fButtonBegin->isEnabled())
        return false;
    Button_BeginClick();
    return true;
}

void tLessonIntroFrame::Button_BeginClick()
{
    // A student who clicks while the panel still slides in gets the lesson at once; a second press while it slides
    // away is not acted on, even when the end of the slide-in shows the text again meanwhile.
    if (fBeginAccepted || !fRectangleMain || !fRectangleMain->isVisible())
        return;
    tMainForm* lWindow = tMainForm::Instance();
    // Asked before DoBeginClicked, so that the answer belongs to the lesson on screen when the
    // button was pressed.
    const bool lLastInstruction = fVMLessonIntro->IsInstructionLesson() && fVMLessonIntro->IsLastLesson();
    // If the model accepts, the panel slides away. If it refuses, the panel stays, except after
    // the last instruction lesson, where the only way on is home.
    if (fVMLessonIntro->DoBeginClicked()) {
        // Set before the slide starts, so that a second press returns early; CreateShow clears it.
        fBeginAccepted = true;
        fHtmlText->hide();
        if (lWindow)
            lWindow->ShowDropDownView(false, true);
    } else if (lLastInstruction)
        Button_BackClick();
}

void tLessonIntroFrame::Button_BackClick()
{
    if (tMainForm* lWindow = tMainForm::Instance())
        lWindow->SpeedButtonHomeClick();
}

void tLessonIntroFrame::SkinButton_HelpClick()
{
    // The overlay searches the panel, not this frame, for controls with hints, because the panel
    // is lent to a host while it shows.
    if (tMainForm* lWindow = tMainForm::Instance())
        tInfoLayerFrame::CreateShow(*fRectangleMain, lWindow->WindowAction());
}

void tLessonIntroFrame::HtmlTextOnUrlClick(const QString& aHref)
{
    tHomeScreenFrame::OpenLink(aHref);
}

bool tLessonIntroFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (aObject == fRectangleMain && aEvent->type() == QEvent::Paint) {
        // Runs before the panel's children paint, so the picture and the bars lie over this
        // ground.
        QPainter lPainter(fRectangleMain);
        lPainter.fillRect(fRectangleMain->rect(), QColor::fromRgba(color::cBackdrop));
        lPainter.setPen(QColor(0x4B, 0x4B, 0x4B));
        // A one-pixel outline is drawn at the rectangle's width and height, one pixel beyond the
        // last visible row and column, hence the rectangle smaller by one.
        lPainter.drawRect(fRectangleMain->rect().adjusted(0, 0, -1, -1));
    }
    // The event is passed on, not swallowed, so the panel's normal handling goes on after the
    // ground is drawn.
    return QWidget::eventFilter(aObject, aEvent);
}

} // namespace velkora
