/*
 * Runs whole identification exercises on a test rig, from a setup written as text to the verdict.
 * Ask selects and activates a kind and leaves its first question played to the end, and Next does
 * the same for each further question. Answers arrive as the instruments would send them, as piano
 * clicks, a click on a choice or microphone input, and are checked through the rig's buttons or by
 * automatic evaluation. Results are read from the statistics, the marks on voices and options, and
 * the texts. The accessors look up the selected exercise anew on each call, so they stay right
 * when a test changes the kind.
 */
#include "exercises/base/ExcBase.h"
#include "exercises/identification/ExcTonesId.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "music/keys/TonesNaming.h"
#include "music/labels/Label.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setuptext/SetupText.h"
#include "sound/midi/MidiMessage.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"
#include "support/instruments/Probes.h"
#include "support/score/VoiceText.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tQuestionRelation;
using test::VoiceText;

/// One identification exercise, asked and answered through its manager as the screen's instruments would.
class Identification : public testing::Test {
protected:
    tExcTonesId& Ask(tExerciseID aKind, const QString& aSetup)
    {
        // As the kernel does: select, apply the setup, show it, and begin; each time a new run.
        fRig.Select(aKind).ResetExercise();
        // The setup goes in before the activation, so the first question is already drawn from the
        // items of the text.
        fRig.Customize(aKind, setuptext::Parse(aKind, aSetup));
        fRig.Selected().UpdateGuiFromExSetup();
        auto& lExercise = dynamic_cast<tExcTonesId&>(fRig.Activate(aKind));
        // The piano is bound to the manager that the rig gives out after the activation, so each
        // Ask builds a new one and drops the one before.
        fPiano.emplace(tInstrumentType::instPiano, fRig.Manager());
        Next();
        return lExercise;
    }

    void Next()
    {
        // The question is played out before control returns, so a test answers after the playback
        // and not during it. Tests that look at the state while the question sounds call
        // NewQuestion themselves.
        Exercise().NewQuestion();
        fRig.PlayToEnd();
    }

    // The cast throws if the selected kind is not built on tExcTonesId.
    tExcTonesId& Exercise() { return dynamic_cast<tExcTonesId&>(fRig.Selected()); }
    tVoiceStaff& Question() { return *Exercise().GetQuestionVoice(); }
    tVoiceEdit& Answer() { return *Exercise().EditVoice(); }
    tVGQuestionList& Generator() { return *Exercise().GeneratorAs<tVGQuestionList>(); }

    /// Enters the tones on the piano, and evaluates unless that happened by itself.
    void Enter(const std::vector<int>& aTones)
    {
        for (const int lTone : aTones)
            fPiano->Click(lTone);
        // Button 3 checks the answer. With automatic evaluation the last tone may have settled the
        // question already, and then the button is left alone.
        if (!Exercise().Answered())
            fRig.Click(3);
    }

    std::vector<int> QuestionTones() { return test::EachNote(Question(), &tNote::Tone); }

    /// The question's tones with the last one a semitone higher.
    std::vector<int> WrongTones()
    {
        // Works on a copy, so 60, 64, 67 becomes 60, 64, 68 and the question keeps its tones. The
        // question must have at least one note, as back() has no meaning on an empty vector.
        std::vector<int> lTones = QuestionTones();
        lTones.back() += 1;
        return lTones;
    }

    void Choose(int aOptionID)
    {
        const tMultipleChoiceOptionList& lOptions = *Exercise().VoiceList()->MultipleChoice();
        // The event carries the address of the option in the score's own list. An id that has no
        // option sends nothing, and the question stays open.
        for (const tMultipleChoiceOption& lOption : lOptions)
            if (lOption.OptionID == aOptionID)
                fPiano->SendInstEvent(tInstEvent::ieMultipleChoiceClickPrimary, &lOption);
    }

    tQuestionRelation OptionMark(int aOptionID)
    {
        for (const tMultipleChoiceOption& lOption : *Exercise().VoiceList()->MultipleChoice())
            if (lOption.OptionID == aOptionID)
                return lOption.QuestionRelation;
        // An id without an option reads the same as an option that was not chosen.
        return qrNotSelected;
    }

    float LastScore() { return Exercise().Stats().LastResult(); }

    test::tExerciseRig fRig;
    // Empty until the first Ask, so Enter and Choose need an Ask before them. It is declared after
    // the rig and is therefore destroyed before it.
    std::optional<test::tProbeInstrument> fPiano;
};

TEST_F(Identification, EveryKindScoresTheQuestionsOwnTonesRightAndAnotherToneWrong)
{
    const struct {
        tExerciseID Kind;
        const char* Setup;
    } cCases[] = {{excChordId, "items=maj,min,dim play=harmonic"},
                  {excChordInv, "items=maj play=harmonic"},
                  {excIntvalId, "items=m3,M3,P5 play=up"},
                  {excScaleId, "items=major,minor play=up"}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(cExerciseShortNames.Name(lCase.Kind).toStdString());
        Ask(lCase.Kind, lCase.Setup);
        Enter(QuestionTones());
        EXPECT_EQ(LastScore(), 100);
        EXPECT_EQ(Answer().QuestionRelation(), qrCorrect);
        EXPECT_THAT(Exercise().EvaluationText().toStdString(), testing::StartsWith("Correct: "));

        // The wrong answer is given to a fresh question, since the one before is already answered.
        Next();
        Enter(WrongTones());
        EXPECT_EQ(LastScore(), 0);
        EXPECT_EQ(Answer().QuestionRelation(), qrWrong);
        EXPECT_THAT(Exercise().EvaluationText().toStdString(), testing::HasSubstr("Correct answer"));
        // Where the solution appears depends on the kind: in the question's own voice, or in a
        // separate voice that holds the result.
        EXPECT_TRUE(Question().Visible() || Exercise().GetRelatedResultVoice()->Visible()) << "the answer is shown";
    }
}

TEST_F(Identification, AChordClickedOrEnteredCountsTheSameAndAWrongOneIsShownBesideTheRightOne)
{
    Ask(excChordId, "items=maj,min,dim play=harmonic");
    // The id is kept so that the same chord can be answered a second time in another way.
    const int lAsked = Generator().QuestionChordID();
    Choose(lAsked);
    EXPECT_EQ(LastScore(), 100);
    const QString lClicked = Exercise().EvaluationText();

    Next();
    // Questions are drawn from the items, so they are passed over until the same chord comes
    // again; verdicts on different chords could not be compared.
    while (Generator().QuestionChordID() != lAsked)
        Next();
    Enter(QuestionTones());
    EXPECT_EQ(LastScore(), 100);
    // Compares just the part before the first colon, which carries the verdict. What follows may
    // differ between a clicked and a played answer.
    EXPECT_EQ(Exercise().EvaluationText().section(':', 0, 0), lClicked.section(':', 0, 0));

    Next();
    const int lQuestion = Generator().QuestionChordID();
    const std::vector<int>& lItems = Exercise().ExerciseSetup()->AsChord()->CheckedIDlist();
    // Takes the first checked item that was not asked. The setup must have at least two items,
    // otherwise the search returns the end and may not be dereferenced.
    const int lWrong = *std::ranges::find_if(lItems, [&](int aID) { return aID != lQuestion; });
    Choose(lWrong);
    EXPECT_EQ(LastScore(), 0);
    EXPECT_EQ(OptionMark(lQuestion), qrCorrect);
    EXPECT_EQ(OptionMark(lWrong), qrWrong);
    const tVoiceStaffPtr lResult = Exercise().GetRelatedResultVoice();
    EXPECT_TRUE(lResult->Visible());
    EXPECT_FALSE(Answer().Visible());
    EXPECT_EQ(lResult->Count(), Answer().Count() + Question().Count()) << "the answer, then the correct chord";
    // A chord that was answered wrong is put back among the questions still to come.
    const auto& lBag = Generator().QuestionSelectionSet();
    EXPECT_NE(std::ranges::find(lBag, lQuestion, &tQuestionItem::ChordID), lBag.end()) << "it comes again";
}

TEST_F(Identification, TheEnteredTonesAreNamedAndTheFirstQuestionSaysHowToGoOn)
{
    // With automatic evaluation off the last tone leaves the answer open, so the texts and marks
    // can be examined before the check.
    Ask(excChordId, "items=maj,min play=harmonic auto-answer=off");
    const auto lSubText = [&] { return Exercise().GUIState().GetStringValue(tExcGuiProperty::egpInfoTextSub); };
    for (const int lTone : QuestionTones())
        fPiano->Click(lTone);
    EXPECT_THAT(lSubText().toStdString(), testing::EndsWith("\nWhen your answer is complete, check it."));
    EXPECT_THAT(lSubText().toStdString(), testing::HasSubstr("  =  "));
    for (const tMultipleChoiceOption& lOption : *Exercise().VoiceList()->MultipleChoice())
        EXPECT_EQ(lOption.QuestionRelation,
                  lOption.OptionID == Generator().QuestionChordID() ? qrSelected : qrNotSelected)
            << "the option of the entered tones is selected, and no other";
    fRig.Click(3);

    Next();
    // On the second question the text begins with the tones themselves, after a single click.
    fPiano->Click(QuestionTones().front());
    EXPECT_THAT(lSubText().toStdString(), testing::StartsWith("Your tones: "));
}

TEST_F(Identification, WithoutAVerdictForEachQuestionAFinishedAnswerIsTakenAfterTheInstrumentsEventAndHidden)
{
    Ask(excChordId, "items=maj,min play=harmonic show-answer=off auto-answer=complete");
    for (const int lTone : QuestionTones())
        fPiano->Click(lTone);
    // The last tone completes the answer, but the evaluation is put off until the instrument has
    // finished its event. Settle lets the waiting work run, and only then is the question
    // answered.
    EXPECT_FALSE(Exercise().Answered()) << "not inside the instrument's event";
    test::Settle();
    EXPECT_TRUE(Exercise().Answered());
    EXPECT_EQ(LastScore(), 100);
    // With the solution switched off, the verdict may not give it away: the question stays hidden
    // and the entered tones are removed.
    EXPECT_FALSE(Question().Visible());
    EXPECT_TRUE(Answer().IsEmpty());
    EXPECT_EQ(Exercise().GUIState().GetIntegerValue(tExcGuiProperty::egpQuestionProgSetResult), 3);
}

TEST_F(Identification, EnteredIntervalsAreSpelledFromTheirFirstTone)
{
    Ask(excIntvalId, "items=m3,M3 play=up auto-answer=off");
    // The tones 61 and 65 lie four semitones apart. Spelled as a third, the upper one needs the
    // letter E, two steps above C, and so becomes E sharp and not F. Automatic evaluation is off,
    // so the spelling is seen before any verdict.
    fPiano->Click(61);
    fPiano->Click(65);
    ASSERT_EQ(Answer().Count(), 2);
    EXPECT_EQ(VoiceText(Answer()), "C#4+E#4") << "a major third above C sharp";
}

TEST_F(Identification, DegreesAreNumberedOverTwoOctavesOnlyForARootOnStepIPlayedUpwards)
{
    const struct {
        tExerciseID Kind;
        const char* Setup;
        // Each false row differs from the row before it in one setting, the voicing or the
        // direction. As the expected value alternates, a numbering left over from the previous row
        // would be noticed.
        bool TwoOctaves;
    } cCases[] = {{excChordId, "items=maj,min voicing=root on=tonic", true},
                  {excChordId, "items=maj,min voicing=closed on=tonic", false},
                  {excIntvalId, "items=m3,P5 play=up on=tonic", true},
                  {excIntvalId, "items=m3,P5 play=down on=tonic", false}};
    for (const auto& lCase : cCases) {
        Ask(lCase.Kind, lCase.Setup);
        EXPECT_EQ(Exercise().VoiceList()->Key().TwoOctaveNumbering(), lCase.TwoOctaves) << lCase.Setup;
    }
}

TEST_F(Identification, AWrongScaleIsShownOnAStaveOfItsOwn)
{
    Ask(excScaleId, "items=major,minor play=up");
    Enter(QuestionTones());
    // After a right answer the question stays on the first stave, since there is nothing to
    // compare.
    EXPECT_EQ(Question().StaffDestStave(), 0);
    EXPECT_EQ(Exercise().VoiceList()->SheetParams().Staves().Count(), 1);

    Next();
    Enter(WrongTones());
    // The correct scale moves to a second stave below the wrong one. The next question has to take
    // that stave away again, or the score would keep its two staves.
    EXPECT_EQ(Question().StaffDestStave(), 1);
    EXPECT_EQ(Exercise().VoiceList()->SheetParams().Staves().Count(), 2);
    Next();
    EXPECT_EQ(Exercise().VoiceList()->SheetParams().Staves().Count(), 1) << "the next question starts on one stave";
}

TEST_F(Identification, TheKeyIsPlayedBeforeTheQuestionAndOnRequest)
{
    Ask(excChordId, "items=maj,min play=harmonic tonic=cadence");
    EXPECT_EQ(fRig.Beats.last(), "end");
    EXPECT_EQ(Exercise().Flow().PlayQuestionCount(), 1);
    // The log is emptied so that the final "end" can come only from the playback of the key
    // requested next.
    fRig.Beats.clear();
    Exercise().DoPlayTonic();
    fRig.PlayToEnd();
    EXPECT_EQ(fRig.Beats.last(), "end");
    EXPECT_EQ(Exercise().Flow().PlayQuestionCount(), 1) << "the key alone is no hearing of the question";
}

TEST_F(Identification, AnAnswerEvaluatedTwiceCountsOnce)
{
    Ask(excChordId, "items=maj,min play=harmonic");
    // A reference to the item itself, so its counter can be read again after the second
    // evaluation.
    const tDefinedTonesData& lItem = *Generator().QuestionChord();
    Enter(WrongTones());
    // The values are taken after the first evaluation. A wrong answer is the telling case, because
    // it also puts the item back among the questions, and a second evaluation that counted would
    // add it twice.
    const int lAskedBefore = lItem.QuestionCount;
    const auto lBagBefore = Generator().QuestionSelectionSet().size();
    Exercise().EvaluateAnswer();
    EXPECT_EQ(lItem.QuestionCount, lAskedBefore);
    EXPECT_EQ(Generator().QuestionSelectionSet().size(), lBagBefore);
    EXPECT_EQ(Exercise().Stats().QuestionsAnswered(), 1);
}

TEST_F(Identification, ANewQuestionDoesNotOfferToPlayTheAnswerThatItCleared)
{
    Ask(excChordId, "items=maj,min play=harmonic");
    Enter(WrongTones());
    ASSERT_TRUE(Exercise().GUIState().ButtonSetting(2).Enabled) << "the answer given can be heard";

    // Called without playing to the end, unlike Next, so that the button can be checked while the
    // question is still sounding.
    Exercise().NewQuestion();
    EXPECT_FALSE(Exercise().GUIState().ButtonSetting(2).Enabled) << "while the question plays";
    fRig.PlayToEnd();
    EXPECT_FALSE(Exercise().GUIState().ButtonSetting(2).Enabled);
    Enter(WrongTones());
    EXPECT_TRUE(Exercise().GUIState().ButtonSetting(2).Enabled) << "the new answer can be heard";
}

TEST_F(Identification, ASungToneGetsItsRootInItsOwnOctave)
{
    Ask(excIntvalSing, "items=P5,M3");
    // Note 0 of the question is the given root and note 1 the tone to be sung.
    const int lTarget = Question()[1].Tone();
    Enter({lTarget + 24});
    EXPECT_EQ(LastScore(), 100);
    EXPECT_EQ(Answer().Count(), 2);
    // The root is added below the sung tone at the distance the question has. With 60 and 67
    // asked, a sung 91 gets the root 84, again 7 semitones apart, and not the 60 of the question.
    EXPECT_EQ(Answer()[1].Tone() - Answer()[0].Tone(), lTarget - Question()[0].Tone());

    Next();
    // One semitone off the target is wrong in every octave.
    Enter({Question()[1].Tone() + 1});
    EXPECT_EQ(LastScore(), 0);
    EXPECT_EQ(Answer().QuestionRelation(), qrWrong);
    EXPECT_FALSE(Exercise().EvaluationText().isEmpty());
}

TEST_F(Identification, ASungToneHeldOnAfterItWasEnteredIsCheckedAsOneTone)
{
    Ask(excIntvalSing, "items=P5,M3");
    auto& lManager = dynamic_cast<tMngrEditVoice&>(*fRig.Manager());
    tInstAudioInput lMicrophone;
    lMicrophone.SetInstrumentManager(&lManager);
    // A tone has to be held for this long before it is entered as a note.
    lMicrophone.SetInsertTime(1000);
    lManager.SetAudioRecordingEnabled(true);
    const int lTarget = Question()[1].Tone();
    lMicrophone.AudioInData({{.Tone = lTarget}});
    test::Advance(1000);
    // Just the sung tone is there so far; its root is added by the evaluation.
    ASSERT_EQ(Answer().Count(), 1);
    // Still sung as "Check answer" is pressed: the tone has begun to be entered again.
    lMicrophone.AudioInData({{.Tone = lTarget}});
    // 300 of the 1000 have passed, so the second entry of the held tone is still pending when the
    // answer is checked. It may not become a note of its own: the two notes counted below are the
    // root and one sung tone.
    test::Advance(300);
    fRig.Click(3);
    EXPECT_EQ(LastScore(), 100);
    EXPECT_EQ(Answer().Count(), 2);
    // The microphone is local to this test while the manager belongs to the rig and lives on, so
    // the two are separated before the microphone is destroyed.
    lMicrophone.SetInstrumentManager(nullptr);
}

TEST_F(Identification, TheIntervalToBeSungIsNamedInAPlainSentenceWhateverItsDirection)
{
    const struct {
        const char* Items;
        // An octave, a falling third and a unison each need their own wording: "above", "below",
        // and for P1 no direction at all.
        const char* Wording;
    } cCases[] = {{"P8", " the octave above "}, {"-M3", " the major 3rd below "}, {"P1", " the same tone as "}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Items);
        Ask(excIntvalSing, QString("items=%1").arg(lCase.Items));
        const std::string lText = Exercise().GUIState().GetStringValue(tExcGuiProperty::egpInfoText).toStdString();
        // The expression has to match the whole text, from the first word through a tone name to
        // the closing full stop. Whether it says Sing or Enter is left open.
        EXPECT_THAT(lText, testing::MatchesRegex(std::string("(Sing|Enter)") + lCase.Wording + "[A-G].*\\."));
    }
}

TEST_F(Identification, TheRootToSingFromIsNamedWithAPlainFlatInEveryText)
{
    const struct {
        tToneNamingFileV6 Naming;
        const char* Root;
    } cCases[] = {{tToneNamingFileV6::tnStandard, "Bb"}, {tToneNamingFileV6::tnFixedDo, "Sib"}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Root);
        // The naming is set before the question is asked, because the texts are put together with
        // the tone names valid at that moment.
        gTonesNaming->SetCurrentToneNaming(lCase.Naming);
        Ask(excIntvalSing, "items=P5 roots=Bb show-first=on");
        const auto& lGui = Exercise().GUIState();
        // Both texts are copied before button 1 starts the playback, since a playing question can
        // write its own text into the same property.
        const QString lInfo = lGui.GetStringValue(tExcGuiProperty::egpInfoText);
        const QString lSub = lGui.GetStringValue(tExcGuiProperty::egpInfoTextSub);
        fRig.Click(1);
        // Each is a plain text, in which the marker of a flat glyph would stand as it is.
        for (const QString& lText : {lInfo, lSub, Exercise().Flow().QuestionPlayText()})
            EXPECT_THAT(lText.toStdString(), testing::HasSubstr(std::string(" ") + lCase.Root));
        fRig.PlayToEnd();
    }
}

TEST_F(Identification, TheToneToBeSungIsHeardOnlyOnceAnswered)
{
    const auto lTonesPlayed = [this] {
        // Collects each tone that was started since the log was last taken. A note-on with
        // velocity 0 means note-off in MIDI, so it is passed over.
        std::set<int> lTones;
        for (const test::tSentMidi& lSent : fRig.Midi().TakeSent())
            if (const tMidiData lEvent = lSent.Event();
                MidiStatusOf(lEvent.Status()) == tMidiStatus::msNoteOn && lEvent.Data2() > 0)
                lTones.insert(lEvent.Data1());
        return lTones;
    };
    Ask(excIntvalSing, "items=P5,M3");
    // Discards what Ask has already played, so the set holds the replay alone.
    fRig.Midi().TakeSent();
    fRig.Click(1);
    fRig.PlayToEnd();
    const int lRoot = Question()[0].Tone();
    const int lTarget = Question()[1].Tone();
    // A replay before the answer may sound the root but not the second tone, which would give the
    // solution away. After the answer both are heard.
    EXPECT_THAT(lTonesPlayed(), testing::AllOf(testing::Contains(lRoot), testing::Not(testing::Contains(lTarget))));

    Enter({lTarget});
    fRig.Midi().TakeSent();
    fRig.Click(1);
    fRig.PlayToEnd();
    EXPECT_THAT(lTonesPlayed(), testing::IsSupersetOf({lRoot, lTarget}));
}

TEST_F(Identification, AProgressionIsAnsweredInOneGreyBarPerChord)
{
    Ask(excChordProg, "items=IV-V-I,i-bVI-bVII-i");
    // IV-V-I uses major chords only and i-bVI-bVII-i adds the minor one, so the set has two
    // qualities.
    EXPECT_EQ(Exercise().VoiceListAs<tVoiceListChordProg>()->ChordQualitySet(),
              (tChordQualitySet{tChordQuality::cqMaj, tChordQuality::cqMi}))
        << "the quality buttons offer what the progressions use";
    const int lChords = Question().Count();
    ASSERT_EQ(Answer().Count(), lChords);
    // The answer begins as a row of greyed rests, one for each chord of the question: three for
    // IV-V-I, four for i-bVI-bVII-i.
    for (int lIndex = 0; lIndex < lChords; ++lIndex)
        EXPECT_TRUE(Answer()[lIndex].IsGrayedRest()) << lIndex;

    Choose(Generator().QuestionChordID());
    EXPECT_EQ(LastScore(), 100);

    Next();
    const int lAsked = Generator().QuestionChordID();
    const std::vector<int>& lItems = Exercise().ExerciseSetup()->AsChord()->CheckedIDlist();
    // Picks the other of the two items, which is certain to be wrong.
    Choose(lItems.front() == lAsked ? lItems.back() : lItems.front());
    EXPECT_EQ(LastScore(), 0);
    EXPECT_THAT(Exercise().EvaluationText().toStdString(), testing::HasSubstr("roots"));
    EXPECT_EQ(Question().StaffDestStave(), 2) << "under the answer's grand staff";
    EXPECT_TRUE(Question().Visible());
    // The staves are named; a label under a chord would stand where the chord symbols are.
    const tSheetParams& lSheet = Exercise().VoiceList()->SheetParams();
    // The caption of the stave has to be the name that the generator gives to the question, and
    // the first chords of both voices carry no label.
    EXPECT_EQ(lSheet.GetStaveLabel(tStaveVoiceType::svtNormal, Question().StaffDestStave())->Caption(),
              Exercise().GeneratorAs<tVGQuestionList>()->GetQuestionName(Question(), true, true));
    // The answer is cast to the base type because a braced list needs one common type for its
    // elements.
    for (const tVoiceStaff* lVoice : {static_cast<tVoiceStaff*>(&Answer()), &Question()})
        EXPECT_EQ((*lVoice)[0].NoteLabel(), nullptr);
}

TEST_F(Identification, AProgressionBuiltChordByChordEarnsAShareForEachRightRootAndQuality)
{
    Ask(excChordProg, "items=i-bVI-bVII-i,ii7-V7-Imaj7 choices=off");
    // Answers with a copy of the question and, unless the index is -1, spoils the quality of one
    // chord. The answer is cleared first, so the greyed rests do not stay in front of the copied
    // chords.
    const auto Answered = [&](int aWrongQualityAt) {
        Answer().Clear(false);
        Answer().AddVoice(Question());
        if (aWrongQualityAt >= 0)
            Answer()[aWrongQualityAt].SetChordQuality(tChordQuality::cqPlus);
        fRig.Click(3);
        return LastScore();
    };
    EXPECT_EQ(Answered(-1), 100);
    // Moves on at least once, because the question before is answered, and then until the
    // progression of four chords comes up; the other item has three.
    do
        Next();
    while (Question().Count() != 4);
    // Four chords give eight points here, with the first chord included. Seven of eight is 87.5,
    // and the fraction is cut off.
    EXPECT_EQ(Answered(2), 87) << "seven of the eight roots and qualities";
    EXPECT_TRUE(Exercise().GetExerciseOption(tExerciseOption::eoUsesPercentEvaluation));
}

TEST_F(Identification, EveryKindMakesAPlayableExampleOfEachItemAndAsksNothing)
{
    const struct {
        tExerciseID Kind;
        const char* Setup;
    } cCases[] = {{excChordId, "items=maj,min"},     {excChordInv, "items=maj/0,maj/1"}, {excIntvalId, "items=m3,P5"},
                  {excScaleId, "items=major,minor"}, {excChordProg, "items=IV-V-I,V-I"}, {excIntvalSing, "items=P5,M3"},
                  {excIntvalComp, "items=m3,P5"}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(cExerciseShortNames.Name(lCase.Kind).toStdString());
        // The kind is selected and given its setup but not activated, and no question is asked, so
        // the examples have to work from the setup alone.
        tExcBase& lExercise = fRig.Select(lCase.Kind);
        fRig.Customize(lCase.Kind, setuptext::Parse(lCase.Kind, lCase.Setup));
        // The index is the position in the setup, and each kind in the table lists two items.
        for (const int lIndex : {0, 1}) {
            // Each example is written into a list of its own, so nothing of the item before can
            // make an empty example pass.
            tVoiceListEdit lExample(true);
            lExercise.MakeExample(lExample, lIndex);
            const tVoiceStaffPtr lQuestion = lExample.QuestionVoiceSelected();
            ASSERT_TRUE(lQuestion);
            EXPECT_FALSE(lQuestion->IsEmpty()) << lIndex;
            EXPECT_TRUE(lQuestion->Visible());
            // Emptied first, so the duration measured below belongs to this example and not to an
            // earlier one.
            gMidiPlayer->ClearAll();
            gMidiPlayer->AddVoiceList(lExample);
            EXPECT_GT(gMidiPlayer->GetLongestTrackDuration(), 0);
        }
        EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
    }
}

TEST_F(Identification, ASetupThatArrivesWhileExamplesAreShownGivesTheQuestionsTheirOptions)
{
    const struct {
        tExerciseID Kind;
        const char* First;
        const char* Second;
    } cCases[] = {{excChordId, "items=maj,min", "items=maj,min,dim"},
                  {excScaleId, "items=major,minor", "items=major,minor,dorian"},
                  {excIntvalId, "items=m3,P5", "items=m3,P5,M6"}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(cExerciseShortNames.Name(lCase.Kind).toStdString());
        tExcBase& lExercise = Ask(lCase.Kind, lCase.First);
        // As the lesson introduction opened from the toolbar does: examples first, then the lesson's setup.
        lExercise.SetExampleMode(true, "test");
        fRig.Customize(lCase.Kind, setuptext::Parse(lCase.Kind, lCase.Second));
        EXPECT_TRUE(Generator().ExampleMode());
        // The second setup has three items and the first has two, so a count of 3 shows that the
        // options come from the new one.
        EXPECT_EQ(Exercise().VoiceList()->MultipleChoice()->Count(), 3);
        // Switched off again, because the next row starts with a regular question.
        lExercise.SetExampleMode(false, "test");
    }
}

TEST(IdentificationKinds, BearAResetAndTheLossOfTheirLessonAlsoBeforeTheyWereEverShown)
{
    const tExerciseSet cKinds{excChordId, excIntvalId,  excIntvalComp, excChordInv,
                              excScaleId, excChordProg, excIntvalSing};
    // Built without the fixture, so the reset and the loss of the lessons reach exercises that
    // have not been selected or given a setup.
    test::tExerciseRig lRig(cKinds);
    lRig.List().ResetExercises();
    lRig.List().ClearLessons();
    for (const tExerciseID lKind : cKinds) {
        tExcBase& lExercise = lRig.Select(lKind);
        // A default setup of the kind is enough here; no text is parsed.
        lRig.Customize(lKind, tExSetupBaseLegacy::CreateType(lKind));
        lExercise.UpdateGuiFromExSetup();
        lRig.Activate(lKind);
        lExercise.NewQuestion();
        lRig.PlayToEnd();
        // After the early reset each kind still asks its first question, and it is counted once.
        EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1) << cExerciseShortNames.Name(lKind).toStdString();
    }
    // This time each exercise has an open question, which the reset has to close.
    lRig.List().ResetExercises();
    for (const tExerciseID lKind : cKinds)
        EXPECT_TRUE(lRig.List().Item(lKind)->Answered()) << "no question is open after a reset";
}

} // namespace
} // namespace velkora
