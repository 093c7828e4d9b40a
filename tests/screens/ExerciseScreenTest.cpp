/*
 * Runs a whole exercise screen inside a plain Qt window and checks what its controls show after
 * key presses, clicks, resizes, playback and changes of settings. The fixture builds the artwork,
 * the kernel and the form for each test; a test then starts an exercise, drives it through the
 * window or its GUI state, and reads the result back from the controls, the exercise or the user's
 * preferences. Much of the state lives in globals such as gVelKernel, gMidiPlayer and
 * gScreenScale, so the order of building and tearing down matters. Playback is stepped by the
 * test, which lets a question be played to its end before the screen is examined.
 */
#include "controls/base/ScreenScale.h"
#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "controls/meters/Microphone.h"
#include "dialogs/HelpTopics.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/base/CtrlImage.h"
#include "instruments/buttons/InstChordQuality.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/buttons/InstSolfege.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/guitar/InstGuitar.h"
#include "instruments/managers/MngrClap.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/SkinBtnNoteTool.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace velkora {
namespace {

using enum tVisibleElement;
using enum tExerciseID;

/// Does for the screen what the main window does: hosts its layout over the whole client area, and gives it the
/// function keys and the Tab presses that no control took.
class tWindowStandIn final : public QWidget {
public:
    // Null until the fixture's constructor sets it; the handlers below test it because Qt may
    // deliver events to the window before that.
    tExerciseContentsForm* Form = nullptr;

protected:
    // The screen's layout widget is a plain child that no Qt layout manages, so it keeps its old
    // size unless it is given the new client rectangle here. A window of 972 by 643 gives it the
    // rectangle (0, 0, 972, 643).
    void resizeEvent(QResizeEvent* aEvent) override
    {
        QWidget::resizeEvent(aEvent);
        if (Form)
            Form->LayoutMain().setGeometry(rect());
    }
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        // Qt passes a key press that the focused widget ignores on to its parents, so the control
        // bar sees here only what is left over. Accepting the event ends that journey; the base
        // class handles whatever the bar does not know as a shortcut.
        if (Form && Form->ControlBar().ProcessShortCut(aEvent->keyCombination()))
            aEvent->accept();
        else
            QWidget::keyPressEvent(aEvent);
    }
    // Qt calls this for Tab (true) and Shift+Tab (false). The QWidget version in a child forwards
    // the call to its parent, so a press in a nested control ends up here too, unless a widget on
    // the way handles it itself.
    bool focusNextPrevChild(bool aNext) override
    {
        if (Form)
            Form->DoMainTabAction(ewNone, aNext, -1);
        // True tells Qt that the focus has been dealt with. With false, Qt would treat the Tab
        // press as unhandled and offer it to the widget as an ordinary key.
        return true;
    }
};

// Builds the screen anew for each test. The rigs are members, so they exist before the
// constructor's body creates the kernel and are still there when the destructor's body takes it
// down again.
class ExerciseScreen : public test::tControlsTest {
protected:
    ExerciseScreen()
    {
        // The form takes the kernel's exercise list, so the kernel has to exist first; the artwork
        // comes before both and goes last in the destructor.
        gInstArtwork = std::make_unique<tInstArtwork>();
        gVelKernel = std::make_unique<tVelKernel>();
        fForm = std::make_unique<tExerciseContentsForm>(gVelKernel->Exercises());
        // Nothing in the fixture hands the form to the kernel: the form makes itself known while
        // it is being constructed.
        EXPECT_EQ(gVelKernel->ExerciseScreen(), fForm.get());
        // As the exercise settings do once the kernel has applied a setup.
        gVelKernel->OnCtrlSettingsEnabledCheckedChanged = [this](const tExControlSettings&) {
            fForm->UpdateWorkareaGUI();
        };
        fWindow.Form = fForm.get();
        // Qt hides a widget when it gets a new parent, hence the explicit show() below.
        fForm->LayoutMain().setParent(&fWindow);
        fForm->LayoutMain().setEnabled(true);
        fForm->LayoutMain().show();
        fForm->UpdateFromSettings();
        fForm->UpdateGUIfromProfiles();
        fForm->UpdateFromUserSettings(tGUINotifyEventType::gnyAfterUserLogin);
        // The window is still hidden here; Qt holds the resize event back and delivers it before
        // the window is first shown, so the layout has its size by then.
        Resize({972, 643});
        test::ShowActive(fWindow);
    }
    ~ExerciseScreen() override
    {
        // Clears the player while the exercise and the form still exist, so that nothing goes on
        // playing during the steps below.
        if (gMidiPlayer)
            gMidiPlayer->ClearAll();
        // List() reads gVelKernel, so the selection has to change before the kernel is reset.
        List().SetSelectedIndex(0);
        fForm.reset();
        // The form takes itself off the kernel when it is destroyed, so it must go while the
        // kernel is alive; this check needs the kernel too.
        EXPECT_EQ(gVelKernel->ExerciseScreen(), nullptr);
        gVelKernel.reset();
        gInstArtwork.reset();
    }

    tExerciseList& List() { return gVelKernel->Exercises(); }
    tExerciseContentsForm& Form() { return *fForm; }

    /// A customised exercise of its kind's default setup, running.
    tExcBase& Start(tExerciseID aKind)
    {
        // The list is indexed by the ordinal of the kind, so no search is needed. Selected() is
        // dereferenced straight away and must therefore not be null after this.
        List().SetSelectedIndex(Ordinal(aKind));
        tExcBase& lExercise = *List().Selected();
        lExercise.ResetExercise();
        lExercise.SetCustomExSetup(tExSetupBaseLegacy::CreateType(aKind));
        // The screen is brought in line with the new setup while the setup is already in place and
        // before the exercise is set running, so callers find the right instruments as soon as
        // this method returns.
        gVelKernel->UpdateGuiFromExSetup();
        List().SetSelectedPaused(false);
        // Delivers the events that the steps above have posted, so that geometry, visibility and
        // focus are settled before a test reads them.
        QApplication::processEvents();
        return lExercise;
    }

    void Resize(QSize aSize)
    {
        fWindow.resize(aSize);
        QApplication::processEvents();
    }

    void PlayToEnd()
    {
        // Stops as soon as the player is silent, and after 600 steps of 100 at the latest, that is
        // 60000 in all, so a player that never stops cannot hang the run. gMidiPlayer must not be
        // null here.
        for (int lStep = 0; lStep < 600 && gMidiPlayer->IsPlaying(); ++lStep)
            test::Advance(100);
        test::Settle();
    }

    void Press(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
    {
        // Real key events go to the widget with the focus; the window takes them when there is
        // none. The target is chosen once, so the release goes to the same widget as the press
        // even when the press moves the focus, as Tab does.
        QWidget* lTarget = QApplication::focusWidget() ? QApplication::focusWidget() : &fWindow;
        // sendEvent delivers at once and does not take ownership, so an event on the stack will
        // do. An ignored key climbs to the parents, which is how a function key reaches the window
        // from a button.
        for (const QEvent::Type lType : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent lEvent(lType, aKey, aModifiers);
            QApplication::sendEvent(lTarget, &lEvent);
        }
        QApplication::processEvents();
    }

    /// The elements that show, from top to bottom.
    tVisibleElementList Shown() const
    {
        std::vector<const tScreenElement*> lShown;
        // isVisible() also needs every ancestor to be visible, so this list is empty while the
        // window itself is hidden.
        for (const auto& lElement : fForm->ScreenElements().Elements())
            if (lElement->ScreenControl().isVisible())
                lShown.push_back(lElement.get());
        // The elements are compared by their top edge. The sort is stable, so two elements at the
        // same height stay in the order of ScreenElements() and the result does not vary from run
        // to run.
        std::ranges::stable_sort(lShown, {},
                                 [](const tScreenElement* aElement) { return aElement->ScreenControl().y(); });
        tVisibleElementList lTypes;
        for (const tScreenElement* lElement : lShown)
            lTypes.push_back(lElement->ElementType());
        return lTypes;
    }

    // The order of these members counts: C++ builds them from top to bottom and destroys them in
    // reverse, after the destructor's body has already released the form, the kernel and the
    // artwork.
    test::tSoundRig fSound;
    test::tScopedToneLibrary fTones;
    test::tUsersRig fUsers;
    tWindowStandIn fWindow;
    std::unique_ptr<tExerciseContentsForm> fForm;
};

// Turns a list into one line of text, so that a failed comparison prints readable names in their
// order. An empty list gives an empty string.
QString Names(const tVisibleElementList& aList)
{
    QStringList lNames;
    for (const tVisibleElement lElement : aList)
        lNames << cVisibleElementNames.Name(lElement);
    return lNames.join(' ');
}

// Plays one question of each kind listed, then lays the screen out at every size and scale. It
// checks which elements show, their order from top to bottom, and that they neither overlap nor
// leave the window.
TEST_F(ExerciseScreen, EveryKindShowsItsInstrumentsWithoutOverlapFromASmallWindowToAFullScreen)
{
    // Shared by the five kinds below that show a staff and are answered with option buttons. The
    // order inside each list matters, since it is compared with the elements sorted by height.
    const tVisibleElementList cMultipleChoice{ewQuestionProgress, ewStaff, ewControlButtons, ewMultipleChoice};
    const struct {
        tExerciseID Kind;
        tVisibleElementList Shown;
    } cCases[] = {
        {excChordId, cMultipleChoice},
        {excIntvalId, cMultipleChoice},
        {excIntvalComp, {ewQuestionProgress, ewQuestionMark, ewControlButtons, ewMultipleChoice}},
        {excRhythmImit, {ewQuestionProgress, ewQuestionMark, ewBarLights, ewControlButtons, ewClap}},
        {excRhythmRead, {ewQuestionProgress, ewStaff, ewBarLights, ewControlButtons, ewClap}},
        {excRhythmCorr, {ewQuestionProgress, ewStaff, ewControlButtons}},
        {excChordInv, cMultipleChoice},
        {excScaleId, cMultipleChoice},
        {excMelodyDict, {ewQuestionProgress, ewStaff, ewControlButtons, ewPiano}},
        {excChordProg, cMultipleChoice},
        {excRhythmDict, {ewQuestionProgress, ewStaff, ewControlButtons}},
        {excIntvalSing, {ewQuestionProgress, ewStaff, ewControlButtons, ewMicrophone}},
        {excMelodyRead, {ewQuestionProgress, ewStaff, ewBarLights, ewControlButtons, ewMicrophone}},
        {excMelodyImit, {ewQuestionProgress, ewQuestionMark, ewBarLights, ewControlButtons, ewMicrophone}},
    };
    // The last two entries have the same size and differ only in scale, so a difference between
    // them comes from the scale factor alone.
    const struct {
        QSize Size;
        double Scale;
    } cScreens[] = {{{972, 643}, 1}, {{1440, 900}, 1}, {{1440, 900}, 2}};
    for (const auto& lCase : cCases) {
        const QString lKind = cExerciseShortNames.Name(lCase.Kind);
        SCOPED_TRACE(lKind.toStdString());
        Start(lCase.Kind);
        // Asks a question through the first button of the control bar; playing it to the end means
        // that the captions and the layout are read at rest and not in the middle of playback.
        List().Action_CtrlBtnExecute(0);
        PlayToEnd();
        EXPECT_EQ(Form().QuestionProgress().TotalQuestionCount() > 0, true);
        EXPECT_FALSE(Form().ControlBar().GetButton(0).Text().isEmpty());
        for (const auto& lScreen : cScreens) {
            const QString lName = QString("%1-%2x%3@%4")
                                      .arg(lKind)
                                      .arg(lScreen.Size.width())
                                      .arg(lScreen.Size.height())
                                      .arg(lScreen.Scale);
            SCOPED_TRACE(lName.toStdString());
            // The scale is set before the resize, so the layout that the resize causes runs under
            // the new scale already.
            gScreenScale.SetScaleFactor(lScreen.Scale);
            Resize(lScreen.Size);
            // A new scale comes with a move to another screen, which lays the staff out again.
            Form().Staff().SetRecalculate();
            Form().Staff().UpdateLayout();
            test::SavePicture(fWindow, "screens/" + lName, lScreen.Scale);

            const tVisibleElementList lShown = Shown();
            EXPECT_EQ(Names(lShown), Names(lCase.Shown));
            // The first row that is still free. QRect::bottom() is the last row inside a
            // rectangle, hence the + 1 at the end of the loop: an element with top 0 and height 50
            // has bottom 49, and the next one may start at 50 but not at 49.
            int lBottom = 0;
            for (const tVisibleElement lType : lShown) {
                const QRect lBounds = Form().ScreenElements().FindElement(lType)->ScreenControl().geometry();
                SCOPED_TRACE(cVisibleElementNames.Name(lType).toStdString());
                EXPECT_GE(lBounds.top(), lBottom) << "overlaps the element above";
                // Rows count from 0, so in a window 643 high the last usable row is 642; the same
                // holds for the columns below.
                EXPECT_LE(lBounds.bottom(), lScreen.Size.height() - 1);
                EXPECT_GE(lBounds.left(), 0);
                EXPECT_LE(lBounds.right(), lScreen.Size.width() - 1);
                lBottom = lBounds.bottom() + 1;
            }
        }
        // The scale factor is global. Without this the next kind would be started, and later tests
        // would run, at the scale of 2 left by the last screen.
        gScreenScale.SetScaleFactor(1);
    }
}

// Goes through one whole question without the mouse. An interval comparison has two tab stops, the
// control bar and the answer buttons, so each Tab or Shift+Tab changes from one to the other.
TEST_F(ExerciseScreen, AnExerciseIsDoneByKeyboardAloneAndTheQuestionMarkHidesTheStaffUntilTheAnswer)
{
    const tExcBase& lExercise = Start(excIntvalComp);
    // Nobody clicks a button for this: the key climbs from the focused control to the window,
    // which offers it to the control bar as a shortcut.
    Press(Qt::Key_F5);
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1);
    PlayToEnd();
    // The hidden staff keeps its geometry, which is what allows the question mark's place to be
    // compared with it below.
    EXPECT_FALSE(Form().Staff().isVisible());
    ASSERT_TRUE(Form().QuestionMark().isVisible());
    EXPECT_EQ(Form().QuestionMark().geometry().top(), Form().Staff().geometry().top()) << "it takes the staff's place";
    EXPECT_EQ(Form().QuestionMark().height(), Form().Staff().height());

    // From the control bar the Tab key leads to the answer buttons, and the space bar chooses one.
    ASSERT_TRUE(Form().ControlBar().isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Tab);
    ASSERT_TRUE(Form().MultipleChoice().isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Space);
    // Choosing an option is enough to answer the question. Whether the choice was right is not
    // looked at, so the test does not depend on which interval was asked.
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    EXPECT_TRUE(Form().Staff().isVisible()) << "the answer shows the staff";
    EXPECT_FALSE(Form().QuestionMark().isVisible());

    // The answer hands the focus back to the control bar; Shift+Tab goes round the other way.
    EXPECT_TRUE(Form().ControlBar().isAncestorOf(QApplication::focusWidget()));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. From the
    // control bar the step backwards wraps round to the last stop, the answer buttons.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Form().MultipleChoice().isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Form().ControlBar().isAncestorOf(QApplication::focusWidget()));
    // The function keys work from wherever the focus is.
    Press(Qt::Key_F5);
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 2);
    EXPECT_FALSE(Form().Staff().isVisible()) << "hidden again for the next question";
    PlayToEnd();
}

// A rhythm reading exercise shows a staff between the progress display and the clap pad, but only
// the control bar and the pad take part in the round of Tab.
TEST_F(ExerciseScreen, TabSkipsTheInstrumentsThatAreNoTabStopsAndComesRoundAgain)
{
    Start(excRhythmRead);
    // Puts the focus in a known place, so that the next Tab has a defined start.
    Form().ControlBar().SetFocusedButton(0, true);
    Press(Qt::Key_Tab);
    // The pad holds the focus itself, so it is compared directly; in the control bar a button
    // inside it has the focus, which is why the check there asks for an ancestor.
    EXPECT_EQ(QApplication::focusWidget(), &Form().CtrlClap()) << "the staff is passed over";
    Press(Qt::Key_Tab);
    EXPECT_TRUE(Form().ControlBar().isAncestorOf(QApplication::focusWidget()));

    // No button inside the other elements holds the focus, where it would keep the Tab key for itself.
    for (QWidget* lElement : std::initializer_list<QWidget*>{&Form().Staff(), &Form().CtrlClap(), &Form().Piano()})
        for (const QWidget* lChild : lElement->findChildren<QWidget*>())
            EXPECT_EQ(lChild->focusPolicy(), Qt::NoFocus) << lElement->objectName().toStdString();

    // From a control outside the tab stops.
    Form().Staff().setFocusPolicy(Qt::StrongFocus);
    Form().Staff().setFocus();
    Press(Qt::Key_Tab);
    EXPECT_TRUE(Form().ControlBar().isAncestorOf(QApplication::focusWidget())) << "the first tab stop";
}

// Loads another language while a chord progression is running. No refresh is called afterwards, so
// the controls have to follow the load by themselves.
TEST_F(ExerciseScreen, ALanguageChangeRelabelsTheScreenAtOnce)
{
    Start(excChordProg);
    const QString lFolder = gPath.GetTempFolder();
    // Each line of the file is a text id, an equals sign and the text. The arg() calls fill %1 to
    // %6 in that order, so the ids must stay in step with the lines above. The folder is joined
    // without a separator and has to bring its own.
    test::WriteFile(lFolder + "Deutsch.lan",
                    QString("%1=Neue Frage\n%2=&Grundton spielen\n%3=Anleitungen stehen immer hier\n"
                            "%4=Multiple Choice\n%5=Optionen\n%6=Akkordart\n")
                        .arg(text::NewQuestion)
                        .arg(text::PlayTonic)
                        .arg(text::InstructionsHere)
                        .arg(text::MultipleChoice)
                        .arg(text::ExerciseOptions)
                        .arg(text::ChordQualityCaption)
                        .toUtf8());
    // The language is named without the .lan ending of the file just written. If loading fails,
    // the captions below cannot be right, so the test stops here.
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder, "Deutsch"));
    // The ampersand marks the mnemonic letter in a Qt action and remains part of its text.
    EXPECT_EQ(Form().PlayTonicAction().text(), "&Grundton spielen");
    EXPECT_EQ(Form().TextInstructionsHere().text(), "Anleitungen stehen immer hier");
    EXPECT_EQ(Form().TextExOptionsHere().text(), "Optionen") << "the options hint falls back";
    EXPECT_EQ(Form().MultipleChoice().Caption(), "Multiple Choice");
    EXPECT_EQ(Form().ChordQuality().Caption(), "Akkordart");
    EXPECT_EQ(Form().ControlBar().GetButton(0).Text(), "Neue Frage") << "the exercise's captions follow";
    test::SavePicture(fWindow, "screens/language-changed");
}

// Sets the GUI properties on the exercise's side and reads each one from the control that displays
// it. No events are processed in between, so the value has to arrive within the call that sets it.
TEST_F(ExerciseScreen, EveryGuiPropertyOfTheExerciseReachesItsControl)
{
    tExcBase& lExercise = Start(excMelodyRead);
    tExGuiState& lGui = lExercise.GUIState();
    tCtrlBtnHost& lBar = Form().ControlBar();
    tCtrlImitationBars& lLights = Form().CtrlImitationBars();
    tInstStaff& lStaff = Form().Staff();
    // Each case pairs a setter with a question to the control. The cases run in this order on the
    // same exercise, and nothing is put back between them, so a new case has to reckon with the
    // values set above it.
    const struct {
        const char* What;
        std::function<void()> Set;
        std::function<bool()> Shows;
    } cCases[] = {
        {"info text", [&] { lGui.SetStringValue(egpInfoText, "Listen"); }, [&] { return lBar.InfoText() == "Listen"; }},
        {"second line", [&] { lGui.SetStringValue(egpInfoTextSub, "Then sing"); },
         [&] { return lBar.InfoTextSub() == "Then sing"; }},
        {"temporary line", [&] { lGui.SetStringValue(egpInfoTextSubTmp, "Wait"); },
         [&] { return lBar.InfoTextSubTmp() == "Wait"; }},
        {"stars", [&] { lGui.SetIntegerValue(egpStarRating, 4); }, [&] { return lBar.StarRating() == 4; }},
        {"thumb", [&] { lGui.SetIntegerValue(egpThumpsUpDown, -1); }, [&] { return lBar.ThumbsUpDown() == -1; }},
        {"silent mode", [&] { lGui.SetBooleanValue(egpSilentModeSymbol, false); },
         [&] { return !lBar.ShowSilentModeSymbol(); }},
        {"questions", [&] { lGui.SetIntegerValue(egpQuestionProgFixedQuestions, 7); },
         [&] { return Form().QuestionProgress().TotalQuestionCount() == 7; }},
        {"current question", [&] { lGui.SetIntegerValue(egpQuestionProgSelected, 2); },
         [&] { return Form().QuestionProgress().CurrentQuestion() == 2; }},
        {"question bars", [&] { lGui.SetIntegerValue(egpFlowBarsQuestion, 3); },
         [&] { return lLights.BarCount(tBarType::btyQuestion) == 3; }},
        {"answer bars", [&] { lGui.SetIntegerValue(egpFlowBarsAnswer, 2); },
         [&] { return lLights.BarCount(tBarType::btyAnswer) == 2; }},
        {"lit bar", [&] { lGui.SetIntegerValue(egpFlowBarHighlight, 1); }, [&] { return lLights.BarHighlight() == 1; }},
        {"small icons", [&] { lGui.SetBooleanValue(egpFlowLargeIcons, false); }, [&] { return !lLights.LargeIcons(); }},
        {"tonic", [&] { lGui.SetBooleanValue(egpCanPlayTonic, false); },
         [&] { return !Form().PlayTonicAction().isEnabled(); }},
        {"MIDI input", [&] { lGui.SetBooleanValue(egpMidiInEnabled, false); },
         [&] { return !Form().MidiInput().isEnabled(); }},
        {"claps", [&] { lGui.SetBooleanValue(egpStaffShowClaps, false); }, [&] { return !lStaff.ShowClaps(); }},
        {"pitch curve", [&] { lGui.SetBooleanValue(egpShowPitchCurve, true); },
         [&] { return lStaff.ShowPitchCurve(); }},
        {"selected item", [&] { lGui.SetBooleanValue(egpStaffSelectedItemMode, true); },
         [&] { return lStaff.SelectedVoiceSelectedItemMode(); }},
        {"play cursor", [&] { lGui.SetBooleanValue(egpStaffPlayCursorEnabled, true); },
         [&] { return lStaff.PlayCursorEnabled() && !lStaff.PlayCursorEnabledClick(); }},
        {"zoom", [&] { lGui.SetIntegerValue(egpStaffZoom, 150); },
         [&] { return std::abs(lStaff.Zoom() - 150) < 10 && std::abs(lExercise.StaffZoom() - 150) < 10; }},
        {"hints", [&] { lGui.SetBooleanValue(egpInitialHintsVisible, true); },
         [&] { return Form().LayoutInstructionsHere().isVisible() && Form().LayoutExOptionsHere().isVisible(); }},
        {"bar lights", [&] { lGui.SetBooleanValue(egpFlowControlVisible, false); },
         [&] { return !lLights.isVisible(); }},
    };
    for (const auto& lCase : cCases) {
        lCase.Set();
        EXPECT_TRUE(lCase.Shows()) << lCase.What;
    }
    // The staff's zoom may settle near the value asked for rather than on it, so the zoom case
    // allows a distance below 10 from 150. The stored value must still match the staff exactly
    // once rounded: a staff at 148.6 means 149 in the exercise.
    EXPECT_EQ(lExercise.StaffZoom(), Round(lStaff.Zoom())) << "a zoom by the exercise is stored as the user's";
}

// Both kinds begin with a count-in, one with the rhythm on a staff and one with a question mark in
// its place.
TEST_F(ExerciseScreen, TheCountInLightShowsTheMetreOfTheQuestion)
{
    for (const tExerciseID lKind : {excRhythmRead, excRhythmImit}) {
        SCOPED_TRACE(Ordinal(lKind));
        Start(lKind);
        Press(Qt::Key_F5);
        const auto lLights = Form().CtrlImitationBars().Layout().Lights;
        // Calling front() on an empty list is undefined, so an empty one has to end the test here.
        ASSERT_FALSE(lLights.empty());
        EXPECT_EQ(lLights.front().Type, tBarType::btyCountInQuestion);
        EXPECT_TRUE(lLights.front().HasTimeSignature);
        // Lets the first kind finish sounding before the loop starts the second.
        PlayToEnd();
    }
}

TEST_F(ExerciseScreen, AClickOnAFirstUseHintHidesBoth)
{
    tExcBase& lExercise = Start(excMelodyDict);
    lExercise.GUIState().SetBooleanValue(egpInitialHintsVisible, true);
    test::SavePicture(fWindow, "screens/first-use-hints");
    // The hint has to straddle the upper edge of the control bar: it starts above that edge and
    // ends below it.
    const QRect lBar = Form().ControlBar().geometry();
    const QRect lHint = Form().LayoutInstructionsHere().geometry();
    EXPECT_LT(lHint.top(), lBar.top()) << "above the control bar";
    EXPECT_GT(lHint.bottom(), lBar.top()) << "its arrow reaches into the bar";
    // The point counts from the hint's own top left corner. Only the instructions hint is clicked,
    // yet both have to vanish.
    QTest::mouseClick(&Form().LayoutInstructionsHere(), Qt::LeftButton, {}, QPoint(100, 30));
    EXPECT_FALSE(Form().LayoutInstructionsHere().isVisible());
    EXPECT_FALSE(Form().LayoutExOptionsHere().isVisible());
}

// Checks at two window sizes that the hints are legible on whatever lies behind them: no words cut
// off, each label inside its box, and enough contrast with the colour actually painted.
TEST_F(ExerciseScreen, TheFirstUseHintsReadWholeAndClearlyOverTheBarLightsAndTheStaff)
{
    tExcBase& lExercise = Start(excRhythmRead);
    lExercise.GUIState().SetBooleanValue(egpInitialHintsVisible, true);
    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        Resize(lSize);
        const QImage lPicture = test::Painted(fWindow);
        test::SavePicture(fWindow, QString("screens/first-use-hints-over-bar-lights-%1").arg(lSize.width()));
        for (QLabel* lText : {&Form().TextInstructionsHere(), &Form().TextExOptionsHere()}) {
            SCOPED_TRACE(lText->objectName().toStdString());
            ASSERT_TRUE(lText->isVisible());
            // heightForWidth() gives the height the text needs when it wraps at the present width.
            // A text that needs 40 pixels in a label 34 high would lose words and fail.
            EXPECT_LE(lText->heightForWidth(lText->width()), lText->height()) << "cut words";
            EXPECT_TRUE(lText->parentWidget()->rect().contains(lText->geometry()));
            // Beside the words, where nothing but their ground shows.
            const QColor lGround = lPicture.pixelColor(lText->mapTo(&fWindow, QPoint(3, lText->height() / 2)));
            // The ground is taken from the painted picture and not from a palette, since what
            // shows there depends on everything drawn beneath. The picture covers the whole
            // window, hence the mapping from the label to the window.
            EXPECT_GE(test::Contrast(lText->palette().color(QPalette::WindowText), lGround), 4.5)
                << lGround.name().toStdString();
        }
    }
}

// The controls are given the manager of the exercise they answer for. Going from a chord
// progression to a melody dictation shows which of them let go of it and which keep it.
TEST_F(ExerciseScreen, TheManagerGoesToTheButtonInstrumentsThatAnswerWithIt)
{
    tExcBase& lChords = Start(excChordProg);
    tMngrBase* lManager = lChords.InstrumentManager();
    ASSERT_NE(lManager, nullptr);
    EXPECT_EQ(Form().ChordQuality().InstrumentManager(), lManager);
    EXPECT_EQ(Form().MultipleChoice().InstrumentManager(), lManager);
    EXPECT_FALSE(tHelpTopics::TopicsOf(&Form().SolfegeKeyboard()).empty());

    // The chord qualities show as soon as an instrument that enters tones does.
    lChords.ControlSettings().SetChecked(tControlledSetting::lsPiano, true);
    Form().UpdateWorkareaGUI();
    EXPECT_TRUE(Form().ChordQuality().isVisible());
    lChords.ControlSettings().SetChecked(tControlledSetting::lsPiano, false);
    Form().UpdateWorkareaGUI();
    EXPECT_FALSE(Form().ChordQuality().isVisible());

    // From here on lManager is only compared as an address and no longer used as an object.
    const tExcBase& lDictation = Start(excMelodyDict);
    EXPECT_NE(Form().MultipleChoice().InstrumentManager(), lDictation.InstrumentManager()) << "not a choice exercise";
    EXPECT_EQ(Form().ChordQuality().InstrumentManager(), lManager) << "keeps the chord progression's";
    // The help topics of the solfège keyboard were there during the chord progression and are gone
    // with the dictation.
    EXPECT_TRUE(tHelpTopics::TopicsOf(&Form().SolfegeKeyboard()).empty());
}

// Keeps two things apart: whether the pad sounds at present, and what the user has chosen. A high
// latency changes the first and must leave the second untouched.
TEST_F(ExerciseScreen, TheClapSoundIsMutedForASlowOutputWithoutChangingTheUsersChoice)
{
    Start(excRhythmRead);
    tLoginUser& lUser = *LoginUser();
    ASSERT_TRUE(lUser.Preferences.GetOption(tUserSettingBoolean::usbCtrlClapIsAudible));
    // Casting to a reference throws std::bad_cast if the manager is of another type, so the test
    // fails here and not at some later call.
    auto& lManager = dynamic_cast<tMngrClap&>(*Form().Manager(tManagerID::mIdClap));
    // The limit lies between 50, which still sounds, and 51, which does not. The return to 0 shows
    // that the sound comes back after having been muted.
    const struct {
        int Latency;
        bool Audible;
    } cCases[] = {{50, true}, {51, false}, {0, true}};
    for (const auto& lCase : cCases) {
        gVelKernel->SetLatencyCompensate(lCase.Latency);
        Form().UpdateClapIsAudible();
        EXPECT_EQ(Form().CtrlClap().ClapIsAudible(), lCase.Audible) << lCase.Latency;
        EXPECT_EQ(lManager.ClapIsAudible(), lCase.Audible) << lCase.Latency;
        EXPECT_TRUE(lUser.Preferences.GetOption(tUserSettingBoolean::usbCtrlClapIsAudible)) << "kept";
    }

    // The user's own toggle is stored.
    Form().CtrlClap().SetClapIsAudible(false);
    // The latency is 0 again after the last case, so the silence can only come from the toggle,
    // which reaches both the preference and the manager.
    EXPECT_FALSE(lUser.Preferences.GetOption(tUserSettingBoolean::usbCtrlClapIsAudible));
    EXPECT_FALSE(lManager.ClapIsAudible());

    // A device may change before anybody has logged in.
    gLocalUsers->SetLoginUser(nullptr);
    Form().CtrlClap().SetClapIsAudible(true);
    // Without a user there is no preference to read, so the pad keeps the value it was just given.
    Form().UpdateClapIsAudible();
    EXPECT_TRUE(Form().CtrlClap().ClapIsAudible()) << "left alone";
}

// Follows the microphone through two stages: first no wizard has succeeded, so a wizard is asked
// for and nothing is recorded; then a success is on file and recording starts without another
// request.
TEST_F(ExerciseScreen, TurningTheMicrophoneOnAsksForTheWizardUntilItHasSucceededAndThenRecords)
{
    std::vector<std::pair<bool, tMicWizardConfigMode>> lWizards;
    // Stands in for the dialog and only notes each request, so the number of entries tells how
    // often the wizard was asked for.
    gVelKernel->OnShowMicWizard = [&](bool aPercussive, bool, tMicWizardConfigMode aMode) {
        lWizards.emplace_back(aPercussive, aMode);
    };
    tExcBase& lExercise = Start(excMelodyRead);
    // The microphone is off, and the user turns it on.
    gVelKernel->SetWaveRecording(false);
    lExercise.ControlSettings().SetTempChecked(lsWave, 2);
    // This update is what acts on the changed setting: it asks for the wizard, pauses the exercise
    // and leaves the recording off.
    Form().UpdateWorkareaGUI();
    ASSERT_EQ(lWizards.size(), 1U);
    EXPECT_FALSE(lWizards[0].first) << "singing is no clapping";
    EXPECT_EQ(lWizards[0].second, tMicWizardConfigMode::mcmLessonIntro);
    EXPECT_EQ(List().SelectedState(), tExerciseState::esSelectedPaused) << "the wizard pauses the exercise";
    EXPECT_FALSE(gAudioInput->IsRecording());

    gVelKernel->SetMicWizShownWithSuccessPitch(true);
    // The request for the wizard paused the exercise, so it has to be set running again before the
    // update can start the recording.
    List().SetSelectedPaused(false);
    Form().UpdateWorkareaGUI();
    // Still the one request from before: the recorded success keeps the wizard from being asked
    // for again.
    EXPECT_EQ(lWizards.size(), 1U);
    EXPECT_TRUE(gAudioInput->IsRecording());
    EXPECT_TRUE(Form().CtrlMicrophone().MicrophoneLocked());
    // Ends the recording before the fixture takes the screen apart.
    gVelKernel->SetWaveRecording(false);
}

// Changes one program setting and one user preference, then sends three notifications. The one
// before a logout applies neither, the login applies only the user's staff style, and the change
// of preferences applies the guitar's fretboard as well.
TEST_F(ExerciseScreen, TheProgramSettingsFollowAChangeOfPreferencesButNotALogin)
{
    gSettings->D.GuitarFretboard = tStringFretboard::sfLightWood;
    LoginUser()->Preferences.SetOption(tUserSettingBoolean::usbStaffJazzStyle, true);
    Form().UpdateFromUserSettings(tGUINotifyEventType::gnyBeforeLogOut);
    EXPECT_EQ(Form().Staff().TTFStyle(), tTTFStyle::ttClassical) << "other notifications change nothing";

    Form().UpdateFromUserSettings(tGUINotifyEventType::gnyAfterUserLogin);
    EXPECT_EQ(Form().Staff().TTFStyle(), tTTFStyle::ttJazz);
    EXPECT_EQ(Form().Guitar().Frames(), &gInstArtwork->GuitarImages) << "a login leaves the program settings";

    Form().UpdateFromUserSettings(tGUINotifyEventType::gnyPreferencesChanged);
    EXPECT_EQ(Form().Guitar().Frames(), &gInstArtwork->GuitarImages2);

    // Which click on an option answers.
    auto& lCursor = dynamic_cast<tMngrEditVoice&>(*Form().Manager(tManagerID::mIdUntimedCursor));
    // Nothing in this test has set the option yet, so this is its value for a fresh user;
    // switching it off below moves the answer from the primary to the secondary click.
    EXPECT_EQ(lCursor.MultipleChoiceEvaluateEventsStored(), tInstEventSet{tInstEvent::ieMultipleChoiceClickPrimary});
    LoginUser()->Preferences.SetOption(tUserSettingBoolean::usbMultiChoiceEvaluate, false);
    Form().UpdateFromUserSettings(tGUINotifyEventType::gnyPreferencesChanged);
    EXPECT_EQ(lCursor.MultipleChoiceEvaluateEventsStored(), tInstEventSet{tInstEvent::ieMultipleChoiceClickSecondary});
}

// The fixture's constructor selects no exercise. Updating and resizing must cope with that and
// leave every element hidden.
TEST_F(ExerciseScreen, WithoutASelectedExerciseNothingIsShown)
{
    Form().UpdateWorkareaGUI();
    Resize({1440, 900});
    EXPECT_EQ(Names(Shown()), "");
}

TEST_F(ExerciseScreen, TheHelpOverlayExplainsTheControlsAndTheNoteTools)
{
    Start(excMelodyDict);
    // The clap pad, the microphone, the bar lights and the answer buttons do not show in a melody
    // dictation. They are listed all the same, since their topics have to be attached whether the
    // control is visible or not.
    const struct {
        const QWidget* Control;
        int Text;
    } cCases[] = {
        {&Form().QuestionProgress(), text::QuestionProgressHint},
        {&Form().MultipleChoice(), text::MultipleChoiceHint},
        {&Form().CtrlImitationBars(), text::BarLightsHint},
        {&Form().ChordQuality(), text::ChordQualityHint},
        {&Form().CtrlClap(), text::ClapPadHint},
        {&Form().CtrlMicrophone(), text::MicrophoneHint},
        {Form().NoteToolbarControl().GetNoteToolButton(tNoteToolElement::nteEraser), text::EraserHint},
        {Form().NoteToolbarControl().GetNoteToolButton(tNoteToolElement::ntePlayCursorRewind),
         text::PlayCursorRewindHint},
    };
    for (const auto& lCase : cCases) {
        // The button lookups return pointers, and front() below needs an entry, so both are
        // asserted first; either failure ends the whole test and not just this case.
        ASSERT_NE(lCase.Control, nullptr);
        const tHelpTopicDataArray lTopics = tHelpTopics::TopicsOf(lCase.Control);
        ASSERT_EQ(lTopics.size(), 1u) << lCase.Text;
        EXPECT_EQ(lTopics.front().ProgStringID, lCase.Text);
        EXPECT_FALSE(lTopics.front().GetHelpHintStr().isEmpty()) << lCase.Text;
    }
}

// The clap pad can be played from the free area of the screen as well, but only as long as the pad
// itself is visible.
TEST_F(ExerciseScreen, APressOnTheEmptyScreenClapsWhileTheClapPadShows)
{
    tExcBase& lExercise = Start(excRhythmImit);
    ASSERT_TRUE(Form().CtrlClap().isVisible());
    QWidget& lLayout = Form().LayoutMain();
    // A point a little inside the question mark's corner, in the coordinates of the main layout,
    // which is also what childAt() expects.
    const QPoint lEmpty = Form().QuestionMark().geometry().topLeft() + QPoint(20, 20);
    // Makes sure that the mouse meets the background at this point and not the question mark;
    // otherwise the presses below would test another control.
    ASSERT_EQ(lLayout.childAt(lEmpty)->objectName(), "CtrlBackground");
    QTest::mousePress(lLayout.childAt(lEmpty), Qt::LeftButton, {}, lEmpty);
    EXPECT_TRUE(Form().CtrlClap().ClapIsDown());
    QTest::mouseRelease(lLayout.childAt(lEmpty), Qt::LeftButton, {}, lEmpty);
    EXPECT_FALSE(Form().CtrlClap().ClapIsDown());

    lExercise.ControlSettings().SetChecked(tControlledSetting::lsClap, false);
    Form().UpdateWorkareaGUI();
    ASSERT_FALSE(Form().CtrlClap().isVisible());
    // The same point and the same press as before, so the missing pad is the only reason for the
    // different outcome. childAt() is asked again because the update may have moved things.
    QTest::mousePress(lLayout.childAt(lEmpty), Qt::LeftButton, {}, lEmpty);
    EXPECT_FALSE(Form().CtrlClap().ClapIsDown()) << "no clap without the pad";
    QTest::mouseRelease(lLayout.childAt(lEmpty), Qt::LeftButton, {}, lEmpty);
}

// The exercise moves the focus to the same button twice, once after a click and once after a Tab.
// Whether the focus mark is drawn depends on which of the two the user did last.
TEST_F(ExerciseScreen, AButtonFocusedByTheExerciseShowsItsMarkOnlyWhileTheKeyboardIsInUse)
{
    tExcBase& lExercise = Start(excRhythmRead);
    tCtrlClap& lClap = Form().CtrlClap();
    QTest::mouseClick(&lClap, Qt::LeftButton, {}, lClap.rect().center());
    ASSERT_EQ(QApplication::focusWidget(), &lClap);
    ASSERT_TRUE(lClap.DisableFocusEffect());
    ASSERT_TRUE(lExercise.GUIState().SetCtrlBtnFocus(0));
    EXPECT_TRUE(Form().ControlBar().GetButton(0).hasFocus());
    EXPECT_TRUE(Form().ControlBar().GetButton(0).DisableFocusEffect()) << "after a click";

    // The focus is on the first button, so Tab passes over the staff to the clap pad, and the key
    // press brings the focus marks back.
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &lClap);
    EXPECT_FALSE(lClap.DisableFocusEffect());
    ASSERT_TRUE(lExercise.GUIState().SetCtrlBtnFocus(0));
    EXPECT_FALSE(Form().ControlBar().GetButton(0).DisableFocusEffect()) << "after the keyboard";
}

} // namespace
} // namespace velkora
