/*
 * Runs an exercise in which two intervals sound one after the other and the student picks the
 * larger one, A or B. NewQuestion has the generator write both intervals into one question voice,
 * builds the two options and plays them; a click records the choice, and EvaluateAnswer scores it,
 * feeds the statistics and reveals the staff. The answered state steers most of this: it decides
 * whether a click answers or plays, how the options are marked and which buttons work.
 * StopQuestion brings the buttons back after every playback.
 */
#include "exercises/comparison/IntervalComparison.h"

#include "exercises/TextIds.h"
#include "exercises/evaluators/IntervalComparisonEvaluator.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "score/lists/VoiceListQuestion.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tOptionIndex;
using enum tPlayItem;
using enum tExcGuiProperty;
using enum tExerciseProperty;
using enum tQuestionRelation;

namespace {

// The four button numbers must stay consecutive, because EvaluateAnswer enables them in a loop
// from the first to the last.
constexpr int cNewQuestionButton = 0;
constexpr int cRepeatButton = 1;
constexpr int cPlayAButton = 2;
constexpr int cPlayBButton = 3;
/// A quarter note between the two intervals.
constexpr int cPauseBetween = 1680;
// These serve both as option IDs and as positions in the option list, so A must remain item 0 and
// B item 1.
constexpr int cOptionA = 0;
constexpr int cOptionB = 1;

tExcDefine ComparisonDefine()
{
    tExcDefine lDefine;
    lDefine.ExerciseID = tExerciseID::excIntvalComp;
    lDefine.AnswerEvaluatorType = tExcDefine::Evaluator<tAEIntervalComparison>();
    lDefine.FlowType = tExcDefine::Flow<tExcNonRealTimeFlow>();
    return lDefine;
}

/// Null when sound was not started.
tMidiPlayer* Player()
{
    return gMidiPlayer.get();
}

/// The first note of each interval in the question voice.
int FirstNoteOf(tOptionIndex aOption)
{
    // The question voice holds four notes in a row: 0 and 1 are interval A, 2 and 3 are interval
    // B.
    return aOption == biButtonB ? 2 : 0;
}

} // namespace

tExcIntervalComparison::tExcIntervalComparison()
    : tExcBase(ComparisonDefine(),
               {epMultipleChoiceExercise, epUsesPlayStyle, epUsesDefinedChords, epAlwaysInputSoundWhenAnswered})
{
    // Either pointer may be null, and the methods below test it before use.
    fVGIntvComp = GeneratorAs<tVGIntervalComparison>();
    fAEIntvComp = EvaluatorAs<tAEIntervalComparison>();
    // The option of the interval that sounds is shown selected.
    Flow().SetSelectMultipleChoiceAtID(tFlowSectionIdentifier::fbiQuestionPlayStart, cOptionA);
    Flow().SetSelectMultipleChoiceAtID(tFlowSectionIdentifier::fbiQuestionSection2, cOptionB);
    fWantedManager = tManagerID::mIdBasic;
    GUIState().ButtonSetting(cRepeatButton).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    GUIState().ButtonSetting(cPlayAButton).ImageIndex = tCtrlBtnImageKind::cbiPlayA;
    GUIState().ButtonSetting(cPlayBButton).ImageIndex = tCtrlBtnImageKind::cbiPlayB;
    using enum tVisibleElement;
    // The staff and the instruments would give the answer away, so they form one group that
    // SetShowAnswer hides and shows, with a question mark in its place meanwhile.
    GUIState().SetTempHiddenGroup({ewStaff, ewGuitar, ewPiano, ewSolfege});
    GUIState().SetTempHiddenGroupPlaceholder(ewQuestionMark);
    GUIState().SetBooleanValue(egpTempGroupVisible, true);
}

tChordExSetup* tExcIntervalComparison::ExerciseSetupChord() const
{
    return ExerciseSetup() ? ExerciseSetup()->AsChord() : nullptr;
}

// A comparison needs two different choices in the setup. NewQuestion also relies on this test to
// know that the chord setup exists.
bool tExcIntervalComparison::HasTwoIntervals() const
{
    const tChordExSetup* lSetup = ExerciseSetupChord();
    return lSetup && lSetup->CheckedIDlist().size() >= 2;
}

int tExcIntervalComparison::IntervalID(tOptionIndex aOption) const
{
    // Without a generator there is no question, and -1 is returned. Any option other than A gives
    // the second interval.
    if (!fVGIntvComp)
        return -1;
    return (aOption == biButtonA ? fVGIntvComp->QuestionChord1() : fVGIntvComp->QuestionChord2()).ChordID;
}

// Preparation

void tExcIntervalComparison::DoManagerAssigned()
{
    tExcBase::DoManagerAssigned();
    if (tMngrBase* lManager = InstrumentManager())
        lManager->SetReadOnly(false);
}

void tExcIntervalComparison::DoLoadLanguage()
{
    tExcBase::DoLoadLanguage();
    SetCtrlBtnCaption(cPlayAButton, gProgStr[text::PlayA]);
    SetCtrlBtnCaption(cPlayBButton, gProgStr[text::PlayB]);
}

void tExcIntervalComparison::DoPrepareExercise()
{
    tExcBase::DoPrepareExercise();
    // The limit is shown in the second info line.
    GUIState().SetStringValue(egpTimeLimitText, {});
}

std::unique_ptr<tVoiceListQuestion> tExcIntervalComparison::CreateVoicelist()
{
    return std::make_unique<tVoiceListQuestion>(true);
}

// Works on the list it is given and not on VoiceList(), because MakeExample uses it for its own
// score. Each call adds a new question voice.
void tExcIntervalComparison::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    constexpr int cBarMarginLeft = 800;
    constexpr int cBarMarginRight = 50;
    aVoiceList.SetSwingOptions(false, false);
    aVoiceList.Key().SetSignature(0);
    aVoiceList.Key().SetScale(tScaleMode::scmMajor);
    aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    aVoiceList.PlayType().SetDoubleTempoOnArpeggio(true);
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
    lSheet.SetBarMarginLeftScaled(cBarMarginLeft);
    lSheet.SetBarMarginRightScaled(cBarMarginRight);
    // Cleared first, so that a list which already has staves still ends up with a single treble
    // stave.
    lSheet.Staves().Clear();
    lSheet.Staves().AddStave(tClefType::ctG);
    auto lQuestion = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoice(tExcIntervalComparison)");
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetStaffBlockChords(true);
    aVoiceList.Add(lQuestion);
}

void tExcIntervalComparison::UpdateExerciseFromExSetup()
{
    tExcBase::UpdateExerciseFromExSetup();
    // No interval names at this point; NewQuestion decides on them from the setup once the
    // intervals are known.
    ConfigureMultipleChoice(false);
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (VoiceList() && lSetup) {
        VoiceList()->PlayType().SetAscOrder(lSetup->GetPlayMethodOption(tPlayMethodFileV6::pcAscending));
        VoiceList()->PlayType().SetDescOrder(lSetup->GetPlayMethodOption(tPlayMethodFileV6::pcDescending));
    }
}

void tExcIntervalComparison::UpdateGuiFromExSetup()
{
    tExcBase::UpdateGuiFromExSetup();
    if (tMngrBase* lManager = InstrumentManager())
        lManager->RegenerateMultipleChoiceInstrument();
}

// The options are rebuilt before the instrument, which has to show the new ones. The instrument is
// regenerated even when a missing generator, score or setup leaves the options as they were.
void tExcIntervalComparison::ConfigureMultipleChoice(bool aWithNames)
{
    if (fVGIntvComp && VoiceList() && ExerciseSetupChord())
        fVGIntvComp->UpdateMultipleChoice(*VoiceList(), aWithNames);
    if (tMngrBase* lManager = InstrumentManager())
        lManager->RegenerateMultipleChoiceInstrument();
}

void tExcIntervalComparison::ResetExercise()
{
    tExcBase::ResetExercise();
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, true);
    for (const int lButton : {cRepeatButton, cPlayAButton, cPlayBButton})
        GUIState().SetCtrlBtnEnabled(lButton, false);
    GUIState().SetCtrlBtnFocus(cNewQuestionButton);
    // With no question open the exercise counts as answered. That makes EvaluateAnswer return at
    // once and keeps the prompts of UpdateInfoText away.
    SetAnswered(true);
    tVoiceListQuestion* lList = VoiceList();
    if (!lList)
        return;
    if (const tVoiceStaffPtr lQuestion = lList->QuestionVoiceFirst())
        lQuestion->Clear();
    // Takes away the marks and any interval names left from the last question. The list is touched
    // only if it has exactly the two options.
    if (tMultipleChoiceOptionList* lOptions = lList->MultipleChoice(); lOptions && lOptions->Count() == 2) {
        for (int lIndex = 0; lIndex < 2; ++lIndex) {
            lOptions->Item(lIndex).QuestionRelation = qrNotSelected;
            lOptions->Item(lIndex).Title = lIndex == 0 ? "A" : "B";
        }
    }
}

// The question cycle

void tExcIntervalComparison::NewQuestion()
{
    // Without two intervals to compare no question can be made, so the button is switched off and
    // the state is left alone.
    if (!HasTwoIntervals()) {
        GUIState().SetCtrlBtnEnabled(cNewQuestionButton, false);
        return;
    }
    // Stopped first, or a pending timer could start yet another question on top of this one.
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    // The staff is hidden before MakeQuestion writes the new notes, so they do not show.
    SetShowAnswer(false);
    MakeQuestion();
    // Must follow MakeQuestion, since the options take their content, and their names if the setup
    // asks for them, from the new intervals.
    ConfigureMultipleChoice(ExerciseSetupChord()->GetOption(tChordExSetupOption::olIntvComp_ShowIntervalNames));
    RefreshInstruments(false);
    // Reset before playing starts; EvaluateAnswer later stores this count with the answer.
    Flow().SetPlayQuestionCount(0);
    PlayBothIntervals();
    UpdateInfoText();
    // In a lesson the next question comes after the answer.
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, IsCustomizedExercise());
    tExcBase::NewQuestion();
}

void tExcIntervalComparison::MakeQuestion()
{
    if (const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceFirst() : nullptr)
        QuestionGenerator()->GenerateNew(*lQuestion, *VoiceList());
    // Opens the question for EvaluateAnswer. The previous choice is dropped with it, so running
    // out of time is not judged by an old click.
    SetAnswered(false);
    fUserAnswerOption = biNone;
    tExcBase::MakeQuestion();
}

void tExcIntervalComparison::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    constexpr int cMiddleCOffset = 60;
    tExcBase::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceSelected();
    if (!lQuestion)
        return;
    lQuestion->SetVisible(true);
    // The example sounds in the play style of the exercise. The random play choice is set after
    // this, as the assignment would overwrite it.
    if (VoiceList())
        aVoiceList.PlayType().Assign(VoiceList()->PlayType());
    if (fVGIntvComp)
        aVoiceList.PlayType().SetPlayChoice(fVGIntvComp->GetRandomPlayChoice());
    // An index outside the defined intervals leaves an example without notes.
    if (!fVGIntvComp || aExampleIndex < 0 || aExampleIndex >= CountOf(fVGIntvComp->DefinedChords()))
        return;
    for (const tBasicNote& lTone : fVGIntvComp->DefinedChords()[aExampleIndex].UsedTones()) {
        tBasicNote lNote = lTone;
        // Defined tones are relative, so they are moved up by 60: a tone of 7 becomes 67. The
        // result is kept in 8 bits, up to 127, which leaves room for tones up to 67. The copy
        // keeps the definition itself unchanged.
        lNote.Tone = static_cast<std::int8_t>(lTone.Tone + cMiddleCOffset);
        lQuestion->AddBasicNote(lNote);
    }
}

void tExcIntervalComparison::AutoNewQuestionTimerTimer()
{
    NewQuestion();
}

// Playing

void tExcIntervalComparison::PlayBothIntervals()
{
    tMidiPlayer* lPlayer = Player();
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceFirst() : nullptr;
    // The timers and the flow are stopped before the test for a player, so they are off even when
    // nothing can sound.
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    Flow().Clear();
    if (!lPlayer || !lQuestion)
        return;
    lPlayer->ClearAll();
    // The section takes its beat from the player's position, so it must be marked before the notes
    // are added. The constructor ties this section to option A, which is why A lights up while
    // notes 0 and 1 sound.
    Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    lPlayer->AddSingleVoice(*lQuestion, &VoiceList()->PlayType(), nullptr, 0, 1);
    lPlayer->AddPauseToBuffer(cPauseBetween);
    // Marked after the pause, so that the selection moves to B when the second interval starts and
    // not during the silence.
    Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionSection2);
    lPlayer->AddSingleVoice(*lQuestion, &VoiceList()->PlayType(), nullptr, 2, 3);
    Flow().SetIsPlaying(piQuestionAsk);
    lPlayer->PlayBuffer(true);
    GUIState().SetCtrlBtnEnabled(cRepeatButton, true);
    GUIState().SetCtrlBtnPlaying(cRepeatButton, true);
}

bool tExcIntervalComparison::IsOptionButtonEnabled(tOptionIndex aOption) const
{
    // biNone has no button. For the others the state of the button doubles as the permission to
    // play.
    if (aOption == biNone)
        return false;
    return GUIState().CtrlBtnSettings().ButtonSettings[aOption == biButtonA ? cPlayAButton : cPlayBButton].Enabled;
}

void tExcIntervalComparison::PlayOneInterval(tOptionIndex aOption)
{
    tMidiPlayer* lPlayer = Player();
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceFirst() : nullptr;
    // Everything that can refuse the replay is tested before timers, buttons or player are
    // touched, so a refused call changes nothing.
    if (!Flow().CheckAllowReplay() || !IsOptionButtonEnabled(aOption) || !lPlayer || !lQuestion)
        return;
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    // Off while a single interval sounds; StopQuestion turns it on again if the flow still allows
    // a replay.
    GUIState().SetCtrlBtnEnabled(cRepeatButton, false);
    GUIState().SetCtrlBtnPlaying(aOption == biButtonA ? cPlayAButton : cPlayBButton, true);
    Flow().Clear();
    lPlayer->ClearAll();
    const int lFirst = FirstNoteOf(aOption);
    // Option B starts at note 2 but gets its own section, so the flow selects B and not A. Notes 2
    // and 3 are then added.
    Flow().SetBeatFromPlayer(aOption == biButtonA ? tFlowSectionIdentifier::fbiQuestionPlayStart
                                                  : tFlowSectionIdentifier::fbiQuestionSection2);
    lPlayer->AddSingleVoice(*lQuestion, &VoiceList()->PlayType(), nullptr, lFirst, lFirst + 1);
    Flow().SetIsPlaying(piMultipleChoiceOption);
    lPlayer->PlayBuffer(true);
}

void tExcIntervalComparison::RepeatQuestion()
{
    PlayBothIntervals();
    // The single intervals stay off while the whole question is repeated, until StopQuestion
    // decides on them again.
    GUIState().SetCtrlBtnEnabled(cPlayAButton, false);
    GUIState().SetCtrlBtnEnabled(cPlayBButton, false);
}

void tExcIntervalComparison::Button2Function()
{
    PlayOneInterval(biButtonA);
}

void tExcIntervalComparison::Button3Function()
{
    PlayOneInterval(biButtonB);
}

void tExcIntervalComparison::StopQuestion(bool aByUser, bool aKeepSounding)
{
    tExcBase::StopQuestion(aByUser, aKeepSounding);
    WaitForAnswerAfterStop(aByUser);
    GUIState().SetCtrlBtnEnabled(cRepeatButton, Flow().CheckAllowReplay());
    // Before the answer the intervals can be played one by one only if MaxPlayQuestion is 0. With
    // any other value they have to wait until the question is answered.
    const bool lOptionsPlay = Answered() || MaxPlayQuestion() == 0;
    GUIState().SetCtrlBtnEnabled(cPlayAButton, lOptionsPlay);
    GUIState().SetCtrlBtnEnabled(cPlayBButton, lOptionsPlay);
    // During playback the flow shows the sounding option as selected; this puts back the marks
    // that belong to the answer state.
    UpdateOptionMarks();
    GUIState().SetCtrlBtnFocus(Answered() ? cNewQuestionButton : cRepeatButton);
}

// The answer

void tExcIntervalComparison::DoMultipleChoiceClick(const tMultipleChoiceOption& aOption)
{
    // An option without elements has nothing to compare or play, so the click is ignored.
    if (aOption.Elements.empty())
        return;
    UserShowedActivity();
    const tOptionIndex lChoice = aOption.OptionID == cOptionB ? biButtonB : biButtonA;
    // After the answer a click plays the interval again; before it, the click is the student's
    // choice. The choice is stored ahead of the base call, so anything that call starts can
    // already read it.
    if (Answered())
        PlayOneInterval(lChoice);
    else
        fUserAnswerOption = lChoice;
    tExcBase::DoMultipleChoiceClick(aOption);
}

void tExcIntervalComparison::EvaluateAnswer()
{
    // The answered test makes a question count once: a second call, after a click or a timeout,
    // returns before it reaches the statistics.
    if (!Check(fAEIntvComp, "_WARNINTERNAL_tExcIntervalComparison.EvaluateAnswer: fAEIntvComp not assigned")
        || Answered())
        return;
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceFirst() : nullptr;
    if (!lQuestion || !fVGIntvComp)
        return;
    // The sound is stopped and the timers are switched off before scoring, so nothing is left to
    // repeat the question or run out of time during the evaluation.
    if (tMidiPlayer* lPlayer = Player())
        lPlayer->ClearAll();
    Flow().SetIsPlaying(piNothing);
    SharedRes().SetAnswerTimeLimitTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    for (int lButton = cNewQuestionButton; lButton <= cPlayBButton; ++lButton)
        GUIState().SetCtrlBtnEnabled(lButton, true);
    GUIState().SetCtrlBtnFocus(cNewQuestionButton);

    // Both options must be handed over before EvaluateVoice, which takes only the voice and the
    // score as arguments.
    fAEIntvComp->SetQuestionOption(fVGIntvComp->LargestInterval());
    fAEIntvComp->SetUserAnswerOption(fUserAnswerOption);
    const int lScore = fAEIntvComp->EvaluateVoice(*lQuestion, *VoiceList());
    // Exactly 50 still counts as wrong.
    fCorrectAnswer = lScore > 50;
    fEvaluationText = fAEIntvComp->EvaluationMessage();

    const tOptionIndex lLarger = fVGIntvComp->LargestInterval();
    const tOptionIndex lSmaller = lLarger == biButtonA ? biButtonB : biButtonA;
    // The larger interval is recorded as the question. A right answer gets the same ID and a wrong
    // one the ID of the smaller, also when no option was chosen at all.
    const int lQuestionID = IntervalID(lLarger);
    const int lAnswerID = fCorrectAnswer ? lQuestionID : IntervalID(lSmaller);
    Stats().QuestionIsNowAnswered(lQuestionID, lAnswerID, {IntervalID(biButtonA), IntervalID(biButtonB)},
                                  static_cast<float>(lScore));

    ShowEvaluation();
    SetAnswered(true);
    UpdateInfoText();
    QuestionAndScoreChanged();
    // Has to follow SetAnswered, because SetShowAnswer reads the answered state to choose the
    // limited voice and the marks.
    SetShowAnswer(true);
    // Details are completed only for the first answer to a question; after a repeated one the last
    // slot would belong to the earlier answer.
    if (Stats().AnswerIsStored())
        Stats().StoreAnswerDetails(VoiceList(), Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                   ControlSettings().LowerInstrument(), fEvaluationText);
    // With the answer given the names are shown whatever the setup says.
    ConfigureMultipleChoice(true);
    RefreshInstruments(false);
    SharedRes().SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
    UpdateQuestionProgressResult();
}

void tExcIntervalComparison::SetShowAnswer(bool aValue)
{
    GUIState().SetBooleanValue(egpTempGroupVisible, aValue);
    tVoiceListQuestion* lList = VoiceList();
    if (!lList)
        return;
    const tVoiceStaffPtr lQuestion = lList->QuestionVoiceFirst();
    // After the answer the score is limited to the question voice; while a question is open the
    // limit is lifted.
    lList->SetLimitedVoice(Answered() ? lQuestion : nullptr);
    if (lQuestion)
        lQuestion->SetVisible(aValue);
    UpdateOptionMarks();
}

void tExcIntervalComparison::UpdateOptionMarks()
{
    tMultipleChoiceOptionList* lOptions = VoiceList() ? VoiceList()->MultipleChoice() : nullptr;
    if (!lOptions || lOptions->Count() < 2 || !fVGIntvComp)
        return;
    const int lLarger = fVGIntvComp->LargestInterval() == biButtonB ? cOptionB : cOptionA;
    for (int lIndex = 0; lIndex < 2; ++lIndex) {
        tQuestionRelation lRelation = qrNotSelected;
        // The larger option is marked correct, whichever was chosen. If B is larger and the
        // student chose A, B gets correct and A wrong; had the student chosen B, A would stay
        // unmarked. Before the answer both are unmarked, so nothing is revealed.
        if (Answered())
            lRelation = lIndex == lLarger ? qrCorrect : fCorrectAnswer ? qrNotSelected : qrWrong;
        lOptions->Item(lIndex).QuestionRelation = lRelation;
    }
    RefreshInstruments(false);
}

// Texts

void tExcIntervalComparison::UpdateInfoText()
{
    tExcBase::UpdateInfoText();
    // After the answer the text set by the base stays, and the prompts below are for an open
    // question only.
    if (Answered() || !fVGIntvComp)
        return;
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (lSetup && lSetup->GetOption(tChordExSetupOption::olIntvComp_ShowIntervalNames))
        SetInfoText(Text(text::PromptComparisonNamed, fVGIntvComp->QuestionChord1().NamePlainText(),
                         fVGIntvComp->QuestionChord2().NamePlainText()));
    else
        SetInfoText(gProgStr[text::PromptComparison]);
    // UpdateTimeLimitText writes to the same line, so the hint appears only when there is no
    // limit.
    if (AnswerTimeLimit() == 0)
        SetInfoTextSub(gProgStr[text::ChooseAOrB]);
}

void tExcIntervalComparison::UpdateTimeLimitText()
{
    if (Answered() || AnswerTimeLimit() <= 0)
        return;
    // While the timer runs the seconds left are shown, otherwise the full limit: with a limit of
    // 10 the line starts at 10 and then follows the countdown. CountedText gets a separate text
    // for one second.
    const int lSeconds = SharedRes().AnswerTimeLimitTimerEnabled() && SharedRes().SharedRessource()
                             ? SharedRes().SharedRessource()->AnswerSecondsLeft
                             : AnswerTimeLimit();
    SetInfoTextSub(CountedText(lSeconds, text::OneSecondToAnswer, text::SecondsToAnswer));
}

} // namespace velkora
