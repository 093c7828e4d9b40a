#include "controls/clap/Clap.h"
#include "controls/collection/Collection.h"
#include "controls/exercise/ControlButtons.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/rhythm/ExcRhythmRealTime.h"
#include "foundation/core/Check.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/time/Clock.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/piano/InstPiano.h"
#include "journeys/Journey.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/VoiceStaff.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "setup/generators/identification/IntervalComparison.h"
#include "setup/generators/identification/QuestionList.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/User.h"

#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// How the student answers.
enum class tWay : std::uint8_t { Buttons, Piano, Midi, ClapPad };

struct tKindCase {
    tExerciseID Kind;
    tWay Way;
};

std::string KindName(const testing::TestParamInfo<tKindCase>& aInfo);

class Kinds : public test::tJourney, public testing::WithParamInterface<tKindCase> {
protected:
    /// From the customised entry of the home screen, through the setup, to the running exercise.
    void Begin(tExerciseID aKind)
    {
        tVMHomeScreen& lModel = Home().Model();
        lModel.SetModeClicked(lModel.TrainingMode().Count() - 1);
        ASSERT_TRUE(Until([&] { return Home().CollectionActivity().isVisible(); }));
        bool lFound = false;
        for (int lSection = 0; lSection < lModel.GetActivitySectionCount() && !lFound; ++lSection) {
            const tActivitySection lActivities = lModel.GetActivitySection(lSection);
            for (int lItem = 0; lItem < lActivities.ActivityCount && !lFound; ++lItem)
                if (lActivities.Activities[static_cast<std::size_t>(lItem)] == aKind) {
                    Home().CollectionActivity().SelectItem(lSection, lItem);
                    Home().CollectionActivity().OnItemSelected(lSection, lItem);
                    lFound = true;
                }
        }
        ASSERT_TRUE(lFound) << "no tile";
        test::Settle();
        Click(Home().ButtonBegin());
        const auto lSetup = [&] { return DropDown<tExSetupMainFrame>(); };
        ASSERT_TRUE(Until([&] {
            return Window().GetWindowShowing() == tWindowShowing::wsExerciseSetup && lSetup()
                   && Window().DropDown().y() == 0;
        }));
        auto* lBegin = lSetup()->MainPanel().findChild<QPushButton*>("Button_Begin");
        ASSERT_TRUE(lBegin);
        ASSERT_TRUE(Until([&] { return lBegin->isVisible(); }));
        Click(*lBegin);
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsExercise; }));
        ASSERT_EQ(Exercise().ExerciseID(), aKind);
    }

    /// Asks by the New question button, and waits until the question has been played.
    /// Asks by the New question button, and waits until the question has been played, unless the answer follows it
    /// in time.
    void Ask(tWay aWay)
    {
        Click(ExerciseScreen().ControlBar().GetButton(0));
        if (aWay != tWay::ClapPad) {
            ASSERT_TRUE(Until([&] { return !gMidiPlayer->IsPlaying(); }));
        }
    }

    /// The ID of the option that the question asks for.
    int RightOption() const
    {
        if (const auto* lComparison = Exercise().GeneratorAs<tVGIntervalComparison>())
            return lComparison->LargestInterval() == tOptionIndex::biButtonB ? 1 : 0;
        const auto* lList = Exercise().GeneratorAs<tVGQuestionList>();
        Check(lList, "RightOption: the kind has no question list");
        return lList->QuestionChordID();
    }

    void ChooseOption(bool aRight)
    {
        const tMultipleChoiceOptionList* lOptions = Exercise().VoiceList()->MultipleChoice();
        ASSERT_TRUE(lOptions);
        const int lRight = RightOption();
        for (int lIndex = 0; lIndex < lOptions->Count(); ++lIndex)
            if ((lOptions->Item(lIndex).OptionID == lRight) == aRight) {
                Click(ExerciseScreen().MultipleChoice().Button(lIndex));
                return;
            }
        ADD_FAILURE() << "no option to choose";
    }

    /// The question's tones, the last a semitone higher unless the answer is to be right.
    std::vector<int> Tones(bool aRight) const
    {
        std::vector<int> lTones;
        for (const tNotePtr& lNote : *Exercise().VoiceList()->QuestionVoiceFirst())
            if (!lNote->IsARest())
                lTones.push_back(lNote->Tone());
        if (!aRight && !lTones.empty())
            lTones.back() += 1;
        return lTones;
    }

    void PlayOnPiano(bool aRight)
    {
        tInstPiano& lPiano = ExerciseScreen().Piano();
        for (const int lTone : Tones(aRight)) {
            const std::optional<tRect> lKey = lPiano.Keyboard().RectByMidiTone(lTone, true);
            ASSERT_TRUE(lKey) << "no key " << lTone;
            Click(lPiano, lKey->Center() + QPoint(0, lKey->Height() / 4));
        }
    }

    void PlayOnMidi(bool aRight)
    {
        if (Exercise().ExerciseID() == excChordId) {
            // A chord: its keys pressed together, and let go together.
            for (const char* lStatus : {"90 ", "80 "}) {
                for (const int lTone : Tones(aRight))
                    fDevices.Midi.Play("Keyboard",
                                       lStatus + QByteArray::number(lTone, 16) + (lStatus[0] == '9' ? " 60" : " 00"));
                test::Advance(100);
                test::Settle();
            }
            return;
        }
        for (const int lTone : Tones(aRight)) {
            const QByteArray lTone2 = QByteArray::number(lTone, 16);
            fDevices.Midi.Play("Keyboard", "90 " + lTone2 + " 60");
            test::Advance(100);
            test::Settle();
            fDevices.Midi.Play("Keyboard", "80 " + lTone2 + " 00");
            test::Advance(100);
            test::Settle();
        }
    }

    /// Lets the time run in small steps until the condition holds, or a minute has passed.
    static bool RunUntil(const std::function<bool()>& aCondition)
    {
        for (int lStep = 0; lStep < 6000 && !aCondition(); ++lStep) {
            test::Advance(10);
            test::Settle();
        }
        return aCondition();
    }

    /// Claps the rhythm on the pad once the answer is recorded; a wrong answer has only its first clap. A rhythm to be
    /// read waits for the student to begin.
    void ClapOnPad(bool aRight)
    {
        auto& lExercise = dynamic_cast<tExcRhythmRealTime&>(Exercise());
        if (lExercise.ExerciseID() == excRhythmRead)
            Click(ExerciseScreen().ControlBar().GetButton(1));
        ASSERT_TRUE(RunUntil(
            [&] { return lExercise.Flow().CurrentSection() == tFlowSectionIdentifier::fbiAnswerRecordStart; }));
        const tVoiceListRhythm& lList = *lExercise.RhythmVoiceList();
        const int lLatency = gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipMouse);
        std::vector<int> lTimes;
        for (int lIndex = 0; const tNotePtr& lNote : *lList.QuestionVoiceSelected()) {
            if (!lNote->IsARest() && !(lIndex > 0 && lNote->IsTiedBackward()))
                lTimes.push_back(lList.ReferenceTimeStamp() + lNote->PlayedPositionTime() - lLatency);
            ++lIndex;
        }
        ASSERT_GT(lTimes.size(), 1U);
        if (!aRight)
            lTimes.resize(1);
        QWidget& lPad = ExerciseScreen().CtrlClap();
        for (const int lTime : lTimes) {
            // The pad's latency may ask for a first clap before the answer opens: it comes as soon as it opens.
            if (lTime > OSGetTickCount())
                test::Advance(lTime - OSGetTickCount());
            test::Settle();
            QTest::mousePress(&lPad, Qt::LeftButton, {}, lPad.rect().center());
            test::Advance(50);
            test::Settle();
            QTest::mouseRelease(&lPad, Qt::LeftButton, {}, lPad.rect().center());
        }
        ASSERT_TRUE(RunUntil([&] { return Exercise().Answered(); }));
    }

    void Answer(tWay aWay, bool aRight)
    {
        switch (aWay) {
        case tWay::Buttons: ChooseOption(aRight); break;
        case tWay::Piano: PlayOnPiano(aRight); break;
        case tWay::Midi: PlayOnMidi(aRight); break;
        case tWay::ClapPad: ClapOnPad(aRight); break;
        }
        if (!Exercise().Answered())
            Click(ExerciseScreen().ControlBar().GetButton(3));
    }
};

TEST_P(Kinds, TakeARightAndAWrongAnswerThroughTheirInstrument)
{
    const tKindCase& lCase = GetParam();
    const QString lName = QString::fromStdString(KindName({lCase, 0}));
    Begin(lCase.Kind);
    Ask(lCase.Way);
    Picture("kind-" + lName + "-asked");
    Answer(lCase.Way, true);
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_TRUE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();

    Ask(lCase.Way);
    Answer(lCase.Way, false);
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_FALSE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();
    EXPECT_EQ(Exercise().Stats().QuestionsAnswered(), 2);
    Picture("kind-" + lName + "-wrong");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

std::string KindName(const testing::TestParamInfo<tKindCase>& aInfo)
{
    static constexpr std::array cWays{"", "ByPiano", "ByMidi", ""};
    return cExerciseShortNames.Name(aInfo.param.Kind).toStdString() + cWays[static_cast<std::size_t>(aInfo.param.Way)];
}

TEST_F(Kinds, OnAFreshInstallationAChordQuestionTakesTheMidiKeyboardAndMelodyReadingStartsTheMicrophone)
{
    Begin(excChordId);
    EXPECT_TRUE(ExerciseScreen().MidiInput().isEnabled());
    EXPECT_FALSE(gAudioInput->IsRecording());
    Restart();
    Begin(excMelodyRead);
    EXPECT_TRUE(gAudioInput->IsRecording());
}

INSTANTIATE_TEST_SUITE_P(, Kinds,
                         testing::Values(tKindCase{excIntvalComp, tWay::Buttons}, tKindCase{excIntvalId, tWay::Buttons},
                                         tKindCase{excChordId, tWay::Buttons}, tKindCase{excChordId, tWay::Midi},
                                         tKindCase{excChordInv, tWay::Buttons}, tKindCase{excScaleId, tWay::Buttons},
                                         tKindCase{excChordProg, tWay::Buttons}, tKindCase{excMelodyDict, tWay::Piano},
                                         tKindCase{excMelodyDict, tWay::Midi}, tKindCase{excRhythmImit, tWay::ClapPad},
                                         tKindCase{excRhythmRead, tWay::ClapPad}),
                         KindName);

} // namespace
} // namespace velkora
