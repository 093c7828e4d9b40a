#include "controls/buttons/SkinBtnIcon.h"
#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/ListBox.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/melodic/ExcMelodicRealTime.h"
#include "exercises/rhythm/ExcRhythmRealTime.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/time/Clock.h"
#include "instruments/buttons/InstChordQuality.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/buttons/InstSolfege.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/guitar/InstGuitar.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/SkinBtnNoteTool.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "journeys/Journey.h"
#include "score/choice/MultipleChoice.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/lists/VoiceListRealTime.h"
#include "score/voice/VoiceStaff.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/micwizard/MicTuningFrame.h"
#include "screens/options/ExerciseSettingsFrame.h"
#include "screens/results/ResultRows.h"
#include "screens/results/ResultsFrame.h"
#include "setup/generators/identification/IntervalComparison.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/generators/rhythm/RhythmCorrection.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioBlock.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/pitch/Signals.h"

#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <optional>

namespace velkora {
namespace {

using enum tExerciseID;

/// How the student answers.
enum class tWay : std::uint8_t { Buttons, Piano, Guitar, Midi, ClapPad, Voice, Staff, Solfege };

struct tKindCase {
    tExerciseID Kind;
    tWay Way;
};

std::string KindName(const testing::TestParamInfo<tKindCase>& aInfo);

/// The samples of a microphone block.
constexpr int cBlockMilliseconds = cAudioBlockSize * 1000 / 44100;

double Hertz(int aTone)
{
    return 440 * std::exp2((aTone - 69) / 12.0);
}

class Kinds : public test::tJourney, public testing::WithParamInterface<tKindCase> {
protected:
    /// On a fresh installation the microphone's wizard comes first: the student sings to it until it is satisfied,
    /// and it gives way to the exercise.
    void PassMicrophoneWizard()
    {
        const auto lWizard = [&] {
            const tMicTuningFrame* lFrame = tMicTuningFrame::Instance();
            return lFrame && Window().PopUp().isVisible() ? lFrame : nullptr;
        };
        ASSERT_TRUE(Until([&] { return lWizard() != nullptr; }));
        Picture("microphone-wizard");
        if (IsAnyOf(Exercise().ExerciseID(), excRhythmImit, excRhythmRead)) {
            // Claps, evenly.
            std::vector<int> lClaps;
            for (int lClap = 1; lClap <= 8; ++lClap)
                lClaps.push_back(OSGetTickCount() + lClap * 500);
            ClapIntoMicrophone(
                lClaps, [&] { return lWizard()->CheckMark().isVisible(); }, 1000);
        }
        const test::tTone lSung{.Hertz = 220, .Timbre = test::Vowel(220)};
        for (int lBlock = 0; lBlock < 100 && !lWizard()->CheckMark().isVisible(); ++lBlock)
            Hear(lSung.Samples(cAudioBlockSize));
        ASSERT_TRUE(lWizard()->CheckMark().isVisible());
        ASSERT_TRUE(
            Until([&] { return !lWizard() && Exercise().ExerciseState() == tExerciseState::esSelectedActive; }));
        EXPECT_TRUE(gAudioInput->IsRecording());
    }

    /// Opens the exercise's options, lets the student change them, and closes them. A change that brings up a
    /// pop-up, as choosing the microphone brings up its wizard, closes the options under it: the student watches it
    /// slide up and has nothing left to close.
    void InOptions(const std::function<void(tExerciseSettingsFrame&)>& aChange)
    {
        auto* lOptionsButton = Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_ExerciseOptions");
        ASSERT_TRUE(lOptionsButton);
        Click(*lOptionsButton);
        ASSERT_TRUE(Until([] {
            return tExerciseSettingsFrame::Instance() && tExerciseSettingsFrame::Instance()->ListBox().isVisible();
        }));
        aChange(*tExerciseSettingsFrame::Instance());
        ASSERT_TRUE(Until([&] { return !Window().PopUpSliding(); }));
        if (!Window().PopUp().isVisible())
            Click(*lOptionsButton);
        ASSERT_TRUE(Until([&] { return !Window().OptionsSlideIn().isVisible() && !Window().OptionsSliding(); }));
    }

    /// The student changes the instrument below the staff, or with `xseUpperScreenInstrument` the one above, in the
    /// exercise's options.
    void ChooseLowerInstrument(tGUIExerciseSetting aInstrument,
                               tGUIExerciseSetting aPlace = tGUIExerciseSetting::xseLowerScreenInstrument)
    {
        InOptions([&](tExerciseSettingsFrame& aFrame) {
            tListBoxItemExSetting* lRow = aFrame.Row(aPlace);
            ASSERT_TRUE(lRow && lRow->ComboBox());
            tCtrlComboBox& lChoice = *lRow->ComboBox();
            lChoice.setFocus();
            const auto lChosen = [&] {
                return tUIESubRadio::ExtractTagValue(lChoice.GetSelectedID()).Value == Ordinal(aInstrument);
            };
            for (const Qt::Key lKey :
                 {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
                if (!lChosen())
                    Press(lKey);
            ASSERT_TRUE(lChosen()) << lChoice.Text().toStdString();
            Picture("options-lower-instrument");
        });
    }

    /// The student answers with the MIDI keyboard, which a sung kind leaves off while the microphone listens.
    void SwitchOnMidiKeyboard()
    {
        InOptions([&](tExerciseSettingsFrame& aFrame) {
            tListBoxItemExSetting* lRow = aFrame.Row(xseMidiIn);
            ASSERT_TRUE(lRow && lRow->Switch());
            Click(*lRow->Switch());
        });
        EXPECT_TRUE(ExerciseScreen().MidiInput().isEnabled());
    }

    /// Answers in time, while the metronome runs.
    static bool IsRealTime(tExerciseID aKind)
    {
        return IsAnyOf(aKind, excRhythmImit, excRhythmRead, excMelodyRead, excMelodyImit);
    }
    static bool IsMelodyInTime(tExerciseID aKind) { return IsAnyOf(aKind, excMelodyRead, excMelodyImit); }

    /// Asks by the New question button, and waits until the question has been played, unless the answer follows it
    /// in time.
    void Ask()
    {
        Click(ExerciseScreen().ControlBar().GetButton(0));
        if (!IsRealTime(Exercise().ExerciseID())) {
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

    /// The tones that the student enters: all of the question's, but for the sung interval's second alone.
    std::vector<int> EnteredTones(bool aRight) const
    {
        std::vector<int> lTones = Tones(aRight);
        if (Exercise().ExerciseID() == excIntvalSing && lTones.size() > 1)
            lTones.erase(lTones.begin(), lTones.end() - 1);
        return lTones;
    }

    /// Clicks the tones one after the other on the on-screen instrument.
    void PlayTones(tWay aWay, bool aRight)
    {
        for (const int lTone : EnteredTones(aRight)) {
            // The solfege keyboard has one octave: its buttons stand for their tone in every octave.
            const auto [lWidget, lPoint] = KeyOf(aWay, lTone, aWay == tWay::Solfege);
            ASSERT_TRUE(lWidget);
            Click(*lWidget, lPoint);
        }
    }

    void MidiKey(int aTone, bool aDown)
    {
        fDevices.Midi.Play("Keyboard",
                           (aDown ? "90 " : "80 ") + QByteArray::number(aTone, 16) + (aDown ? " 60" : " 00"));
    }

    /// The root and the quality of each chord of a progression; a wrong answer has the last one major where it is
    /// minor, or the other way round.
    std::vector<std::pair<int, tChordQuality>> ProgressionChords(bool aRight) const
    {
        std::vector<std::pair<int, tChordQuality>> lChords;
        for (const tNotePtr& lNote : *Exercise().VoiceList()->QuestionVoiceFirst())
            if (!lNote->IsARest())
                lChords.emplace_back(lNote->Tone(), lNote->ChordQuality());
        if (!aRight && !lChords.empty())
            lChords.back().second =
                lChords.back().second == tChordQuality::cqMaj ? tChordQuality::cqMi : tChordQuality::cqMaj;
        return lChords;
    }

    /// A progression on the solfege keyboard: each chord's quality, which waits for its root, and then the root.
    void PlayProgressionOnSolfege(bool aRight)
    {
        const auto* lList = dynamic_cast<const tVoiceListChordProg*>(Exercise().VoiceList());
        ASSERT_TRUE(lList);
        const std::vector<tChordQuality> lQualities(lList->ChordQualitySet().begin(), lList->ChordQualitySet().end());
        for (const auto& [lRootTone, lQuality] : ProgressionChords(aRight)) {
            tCtrlSkinBtnFramed* lChosen = nullptr;
            for (tCtrlSkinBtnFramed* lButton : ExerciseScreen().ChordQuality().findChildren<tCtrlSkinBtnFramed*>())
                if (lButton->isVisible() && lQualities.at(static_cast<std::size_t>(lButton->Tag())) == lQuality)
                    lChosen = lButton;
            ASSERT_TRUE(lChosen) << "no button for the quality";
            Click(*lChosen);
            const auto [lRoot, lPoint] = KeyOf(tWay::Solfege, lRootTone);
            ASSERT_TRUE(lRoot);
            Click(*lRoot, lPoint);
        }
    }

    void PlayOnMidi(bool aRight)
    {
        if (Exercise().ExerciseID() == excChordProg) {
            // Each chord held in root position, and let go before the next.
            for (const auto& [lRoot, lQuality] : ProgressionChords(aRight))
                for (const bool lDown : {true, false}) {
                    for (const int lInterval : {0, lQuality == tChordQuality::cqMi ? 3 : 4, 7})
                        MidiKey(lRoot + lInterval, lDown);
                    test::Advance(100);
                    test::Settle();
                }
            return;
        }
        if (!IsAnyOf(Exercise().ExerciseID(), excIntvalSing, excChordId)) {
            // The keys of one answer are played legato: a key that starts while none is held begins a new answer.
            const std::vector<int> lTones = EnteredTones(aRight);
            for (std::size_t lIndex = 0; lIndex < lTones.size(); ++lIndex) {
                MidiKey(lTones[lIndex], true);
                test::Advance(100);
                test::Settle();
                if (lIndex > 0)
                    MidiKey(lTones[lIndex - 1], false);
            }
            MidiKey(lTones.back(), false);
            test::Advance(100);
            test::Settle();
            return;
        }
        if (Exercise().ExerciseID() == excChordId) {
            // A chord: its keys pressed together, and let go together.
            for (const char* lStatus : {"90 ", "80 "}) {
                for (const int lTone : EnteredTones(aRight))
                    fDevices.Midi.Play("Keyboard",
                                       lStatus + QByteArray::number(lTone, 16) + (lStatus[0] == '9' ? " 60" : " 00"));
                test::Advance(100);
                test::Settle();
            }
            return;
        }
        for (const int lTone : EnteredTones(aRight)) {
            MidiKey(lTone, true);
            test::Advance(100);
            test::Settle();
            MidiKey(lTone, false);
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

    /// A block of the microphone, as long after the one before as it takes to record.
    void Hear(const test::tSamples& aBlock)
    {
        test::Advance(cBlockMilliseconds);
        fDevices.Audio.Feed(aBlock);
        test::Settle();
    }

    /// The first tone of the student's own recording opens it: a reading begins with the Begin button.
    /// The microphone hears the quiet room meanwhile, when it is the instrument.
    void StartRecording(tWay aWay = tWay::Buttons)
    {
        if (Exercise().ExerciseID() == excRhythmRead
            || (Exercise().ExerciseID() == excMelodyRead && Exercise().Flow().IsPlaying() == tPlayItem::piNothing))
            Click(ExerciseScreen().ControlBar().GetButton(1));
        const auto lRecording = [&] {
            return Exercise().Flow().CurrentSection() == tFlowSectionIdentifier::fbiAnswerRecordStart;
        };
        if (aWay == tWay::Voice)
            for (int lBlock = 0; lBlock < 3000 && !lRecording(); ++lBlock)
                Hear(test::Noise(cAudioBlockSize, 0.001));
        ASSERT_TRUE(RunUntil(lRecording));
    }

    /// Claps the rhythm on the pad, or taps it on a key of the MIDI keyboard, once the answer is recorded; a wrong
    /// answer has only its first clap.
    void ClapInTime(tWay aWay, bool aRight)
    {
        auto& lExercise = dynamic_cast<tExcRhythmRealTime&>(Exercise());
        StartRecording(aWay);
        const tVoiceListRhythm& lList = *lExercise.RhythmVoiceList();
        const int lLatency =
            gDeveloperSettings.GetLatencyCompensateInput(aWay == tWay::Midi    ? tAnswerInputMethod::aipMidi
                                                         : aWay == tWay::Voice ? tAnswerInputMethod::aipAudio
                                                                               : tAnswerInputMethod::aipMouse);
        std::vector<int> lTimes;
        for (int lIndex = 0; const tNotePtr& lNote : *lList.QuestionVoiceSelected()) {
            if (!lNote->IsARest() && !(lIndex > 0 && lNote->IsTiedBackward()))
                lTimes.push_back(lList.ReferenceTimeStamp() + lNote->PlayedPositionTime() - lLatency);
            ++lIndex;
        }
        ASSERT_GT(lTimes.size(), 1U);
        if (!aRight)
            lTimes.resize(1);
        if (aWay == tWay::Voice) {
            ASSERT_TRUE(ClapIntoMicrophone(
                lTimes, [&] { return Exercise().Answered(); }, 30'000));
            return;
        }
        QWidget& lPad = ExerciseScreen().CtrlClap();
        for (const int lTime : lTimes) {
            // The pad's latency may ask for a first clap before the answer opens: it comes as soon as it opens.
            if (lTime > OSGetTickCount())
                test::Advance(lTime - OSGetTickCount());
            test::Settle();
            if (aWay == tWay::Midi)
                MidiKey(60, true);
            else
                QTest::mousePress(&lPad, Qt::LeftButton, {}, lPad.rect().center());
            test::Advance(50);
            test::Settle();
            if (aWay == tWay::Midi)
                MidiKey(60, false);
            else
                QTest::mouseRelease(&lPad, Qt::LeftButton, {}, lPad.rect().center());
        }
        ASSERT_TRUE(RunUntil([&] { return Exercise().Answered(); }));
    }

    /// Claps at those times into the microphone, bursts of noise that die away in a quiet room, heard until the
    /// condition holds, or so long after the last clap. Each block holds what the room sounds at its time; the room
    /// begins a little before now, so that a clap that is due may come at once.
    bool ClapIntoMicrophone(const std::vector<int>& aTimes, const std::function<bool()>& aDone, int aAfter)
    {
        constexpr double cSamplesPerMillisecond = 44.1;
        const int lStart = OSGetTickCount();
        const int lOrigin = lStart - 100;
        const int lLength = std::max(aTimes.back() - lStart, 0) + aAfter;
        const auto lSample = [&](int aTime) {
            return static_cast<std::ptrdiff_t>(std::max(aTime - lOrigin, 0) * cSamplesPerMillisecond);
        };
        test::tSamples lRoom = test::Noise(static_cast<int>(lSample(lStart + lLength + 100)), 0.001);
        for (const int lTime : aTimes) {
            test::tSamples lBurst = test::Noise(cAudioBlockSize, 0.4);
            for (std::size_t lIndex = 0; lIndex < lBurst.size(); ++lIndex)
                lBurst[lIndex] *= static_cast<float>(std::exp(-static_cast<double>(lIndex) / 300));
            test::MixInto(lRoom, lBurst, static_cast<int>(lSample(std::max(lTime, lStart))));
        }
        while (!aDone() && OSGetTickCount() - lStart < lLength) {
            const auto lEnd = lRoom.begin() + lSample(OSGetTickCount() + cBlockMilliseconds);
            Hear(test::tSamples(lEnd - cAudioBlockSize, lEnd));
        }
        return aDone();
    }

    /// Sings the melody in time into the microphone, a semitone sharp unless the answer is to be right. While the
    /// recording waits for the first tone, that is what is sung.
    void SingMelody(bool aRight)
    {
        auto& lExercise = dynamic_cast<tExcMelodicRealTime&>(Exercise());
        StartRecording();
        const tVoiceListPitch& lList = *lExercise.PitchVoiceList();
        const tVoiceStaff& lMelody = *lList.QuestionVoiceSelected();
        ASSERT_GT(lMelody.Count(), 0);
        const int lLatency = gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipAudio);
        const auto lToneAt = [&](int aTime) {
            const tNote* lSung = lMelody.First().get();
            if (!lList.WaitingForAnswer())
                for (const tNotePtr& lNote : lMelody)
                    if (lNote->PlayedPositionTime() <= aTime - lList.ReferenceTimeStamp())
                        lSung = lNote.get();
            return lSung->IsARest() ? -1 : lSung->Tone() + (aRight ? 0 : 1);
        };
        for (int lBlock = 0; lBlock < 2000 && !lExercise.Answered(); ++lBlock) {
            // The middle of the block that is about to be heard.
            const int lTone = lToneAt(OSGetTickCount() + cBlockMilliseconds / 2 - lLatency);
            if (lTone < 0)
                Hear(test::tSamples(cAudioBlockSize));
            else
                Hear(test::tTone{.Hertz = Hertz(lTone), .Timbre = test::Vowel(Hertz(lTone))}.Samples(cAudioBlockSize));
        }
        ASSERT_TRUE(lExercise.Answered());
    }

    /// Sings the tones that the student enters one by one, each as long as a tone must be held to be entered, with
    /// a silence after each.
    void SingTones(bool aRight)
    {
        const auto lAnswer = Exercise().VoiceList()->AnswerVoiceFirst();
        ASSERT_TRUE(lAnswer);
        for (const int lTone : EnteredTones(aRight)) {
            if (Exercise().Answered())
                return;
            const int lBefore = lAnswer->Count();
            const double lHertz = Hertz(lTone);
            const test::tTone lSung{.Hertz = lHertz, .Timbre = test::Vowel(lHertz)};
            const int lEnd = OSGetTickCount() + ExerciseScreen().AudioInput().InsertTime() + 500;
            while (OSGetTickCount() < lEnd)
                Hear(lSung.Samples(cAudioBlockSize));
            for (int lBlock = 0; lBlock < 5; ++lBlock)
                Hear(test::tSamples(cAudioBlockSize));
            ASSERT_TRUE(lAnswer->Count() > lBefore || Exercise().Answered()) << "tone " << lTone;
        }
    }

    /// A click on the head of a note on the staff.
    void ClickOnStaff(const tNote& aNote)
    {
        tInstStaff& lStaff = ExerciseScreen().Staff();
        Click(lStaff, lStaff.FromSheet(QPointF(aNote.XPos(), aNote.YPos())).toPoint());
    }

    /// Marks the notes that were changed, or the first that was not.
    void MarkChanges(bool aRight)
    {
        const auto* lGenerator = Exercise().GeneratorAs<tVGRhythmCorrection>();
        ASSERT_TRUE(lGenerator);
        const std::set<int> lChanged = lGenerator->GetChangeIndexSet();
        ASSERT_FALSE(lChanged.empty());
        const tVoiceStaffPtr lOriginal = Exercise().VoiceList()->AnswerVoiceFirst();
        ASSERT_TRUE(lOriginal);
        for (int lIndex = 0; lIndex < lOriginal->Count(); ++lIndex)
            if (lChanged.contains(lIndex) == aRight) {
                ClickOnStaff((*lOriginal)[lIndex]);
                EXPECT_TRUE((*lOriginal)[lIndex].Marked()) << lIndex;
                if (!aRight)
                    return;
            }
    }

    /// Chooses the value of the next note on the note toolbar, as a rest when it is one.
    void ChooseValue(const tNote& aNote)
    {
        tNoteToolbar& lToolbar = ExerciseScreen().NoteToolbarControl();
        for (const tNoteToolElement lTool :
             ToolsOfGroup(aNote.IsARest() ? tNoteToolGroup::ntgRestValue : tNoteToolGroup::ntgNoteValue))
            if (AsNoteValue(lTool) == aNote.NoteValue()) {
                QWidget& lButton = *lToolbar.GetNoteToolButton(lTool);
                if (!lButton.isVisible())
                    Click(*lToolbar.GetNoteToolButton(tNoteToolElement::nteRestNoteToggle));
                Click(lButton);
                ASSERT_EQ(ExerciseScreen().NoteToolbar()->SelectedNoteValue(), aNote.NoteValue());
                return;
            }
        ADD_FAILURE() << "no tool for the value";
    }

    /// Writes the rhythm on the staff, each note by its value on the note toolbar and a click where it goes; a wrong
    /// answer has only its first note.
    void WriteRhythm(bool aRight)
    {
        const tVoiceStaffPtr lQuestion = Exercise().VoiceList()->QuestionVoiceFirst();
        const std::shared_ptr<tVoiceEdit> lAnswer = Exercise().VoiceList()->AnswerVoiceFirst();
        ASSERT_TRUE(lQuestion && lAnswer);
        for (int lIndex = 0; lIndex < (aRight ? lQuestion->Count() : 1); ++lIndex) {
            const tNote& lNote = (*lQuestion)[lIndex];
            ASSERT_TRUE(lNote.NoteType() == tNoteType::ntNormal && !lNote.IsTied())
                << "a value that the journey does not write";
            ChooseValue(lNote);
            // What was written so far is the question's beginning: the next note goes on the rest behind it.
            ASSERT_LT(lIndex, lAnswer->Count());
            ClickOnStaff((*lAnswer)[lIndex]);
        }
    }

    /// The key of the on-screen instrument that plays the tone, or, unless the octave matters, in whichever octave
    /// it has one: the melodic answers do not mind the octave.
    std::pair<QWidget*, QPoint> KeyOf(tWay aWay, int aTone, bool aAnyOctave = true)
    {
        for (const int lOctave : {0, -12, 12, -24, 24}) {
            if (lOctave != 0 && !aAnyOctave)
                break;
            const int lTone = aTone + lOctave;
            if (aWay == tWay::Solfege) {
                if (tSolfegeButton* lButton = ExerciseScreen().SolfegeKeyboard().ButtonOfTone(lTone))
                    return {lButton, lButton->rect().center()};
            } else if (aWay == tWay::Piano) {
                tInstPiano& lPiano = ExerciseScreen().Piano();
                if (const std::optional<tRect> lKey = lPiano.Keyboard().RectByMidiTone(lTone, true))
                    return {&lPiano, lKey->Center() + QPoint(0, lKey->Height() / 4)};
            } else if (aWay == tWay::Guitar) {
                tInstGuitar& lGuitar = ExerciseScreen().Guitar();
                if (const std::optional<tFretCell> lCell = lGuitar.Fretboard().FindTone(lTone))
                    return {&lGuitar, lGuitar.CellRect(*lCell).Center()};
            }
        }
        ADD_FAILURE() << "no key for " << aTone;
        return {nullptr, {}};
    }

    /// Plays the melody in time on the on-screen instrument, the last tone a semitone high unless the answer is to be
    /// right. Without a metre it begins on the second bar of the metronome, as the student may. The keys of the
    /// piano, the solfege keyboard and the MIDI keyboard are held for the length of their notes; the guitar's frets
    /// are only clicked.
    void PlayMelodyInTime(tWay aWay, bool aRight)
    {
        auto& lExercise = dynamic_cast<tExcMelodicRealTime&>(Exercise());
        StartRecording();
        const tVoiceListPitch& lList = *lExercise.PitchVoiceList();
        const tVoiceStaff& lMelody = *lList.QuestionVoiceSelected();
        const int lTempo = lList.RecordedTempo();
        const int lBegin = lList.ReferenceTimeStamp()
                           + (lList.WaitingForAnswer() ? lList.TimeSignature().BarLengthAtTempo(lTempo) : 0);
        const std::vector<int> lTones = Tones(aRight);
        auto lTone = lTones.begin();
        for (const tNotePtr& lNote : lMelody) {
            if (lNote->IsARest() || lNote->IsTiedBackward())
                continue;
            ASSERT_NE(lTone, lTones.end());
            const int lPlayed = *lTone++;
            const auto [lWidget, lPoint] = aWay == tWay::Midi ? std::pair<QWidget*, QPoint>() : KeyOf(aWay, lPlayed);
            ASSERT_TRUE(lWidget || aWay == tWay::Midi);
            const int lStart = lBegin + lNote->PlayedPositionTime();
            const int lEnd = lStart + Round(lNote->GetDurationAtTempo(lTempo)) - 20;
            test::Advance(lStart - OSGetTickCount());
            test::Settle();
            if (aWay == tWay::Midi) {
                MidiKey(lPlayed, true);
                while (OSGetTickCount() < lEnd) {
                    test::Advance(10);
                    test::Settle();
                }
                MidiKey(lPlayed, false);
                test::Settle();
                continue;
            }
            QTest::mouseMove(lWidget, lPoint);
            QTest::mousePress(lWidget, Qt::LeftButton, {}, lPoint);
            const int lRelease = aWay == tWay::Guitar ? OSGetTickCount() + 80 : lEnd;
            while (OSGetTickCount() < lRelease) {
                test::Advance(10);
                test::Settle();
            }
            QTest::mouseRelease(lWidget, Qt::LeftButton, {}, lPoint);
            test::Settle();
        }
        ASSERT_TRUE(RunUntil([&] { return lExercise.Answered(); }));
        ExpectMarkedNoteByNote(aRight);
    }

    /// Each note is marked by what was played for it, and the pitch lines begin at their notes.
    void ExpectMarkedNoteByNote(bool aRight) const
    {
        const tVoiceListPitch& lList = *dynamic_cast<tExcMelodicRealTime&>(Exercise()).PitchVoiceList();
        const tVoiceStaff& lMelody = *lList.QuestionVoiceSelected();
        std::vector<const tNote*> lSounding;
        for (const tNotePtr& lNote : lMelody)
            if (!lNote->IsARest() && !lNote->IsTiedBackward())
                lSounding.push_back(lNote.get());
        for (std::size_t lIndex = 0; lIndex < lSounding.size(); ++lIndex) {
            const bool lPlayedRight = aRight || lIndex + 1 < lSounding.size();
            EXPECT_EQ(lSounding[lIndex]->Evaluation() == tNoteEvaluation::neCorrect, lPlayedRight) << "note " << lIndex;
        }
        const tListOfPitch& lPlayed = lList.GetRelatedPitchList()->ListOfPitch();
        ASSERT_EQ(lPlayed.Count(), std::ssize(lSounding));
        for (int lIndex = 0; lIndex < lPlayed.Count(); ++lIndex)
            EXPECT_NEAR(lPlayed[lIndex].TimeBeginRelative,
                        lSounding[static_cast<std::size_t>(lIndex)]->PlayedPositionTime(), 50)
                << "pitch line " << lIndex;
    }

    /// Time that the student takes, second by second.
    static void Spend(int aMilliseconds)
    {
        for (int lSpent = 0; lSpent < aMilliseconds; lSpent += 1000) {
            test::Advance(1000);
            test::Settle();
        }
    }

    /// Answers that many questions, right and wrong by turns, as a student who thinks over each question for 45 s,
    /// unless it is answered in time, and looks at each verdict for 20 s; never a minute without doing anything.
    /// Gives the seconds that it took.
    double AnswerThoughtfully(tWay aWay, int aQuestions)
    {
        const int lBegun = OSGetTickCount();
        for (int lQuestion = 0; lQuestion < aQuestions; ++lQuestion) {
            Ask();
            if (!IsRealTime(Exercise().ExerciseID()))
                Spend(45'000);
            Answer(aWay, lQuestion % 2 == 0);
            if (!Exercise().Answered()) {
                ADD_FAILURE() << "question " << lQuestion << " is not answered";
                break;
            }
            Spend(20'000);
        }
        return (OSGetTickCount() - lBegun) / 1000.0;
    }

    void GoHome()
    {
        Click(*Window().ToolbarButton("SkinButton_Home"));
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsHome; }));
    }

    /// From the home screen's customised exercises to the results, and their row of the customised exercises.
    const tResultSumBase* CustomisedResults()
    {
        // The home screen still shows the customised activities; the results are one step back.
        if (auto* lBack = Home().findChild<QWidget*>("SkinButton_Back"))
            Click(*lBack);
        auto* lResultsButton = Home().findChild<QPushButton*>("Button_Results");
        if (!lResultsButton)
            return nullptr;
        Click(*lResultsButton);
        const auto lResults = [] { return tResultsFrame::Instance(); };
        if (!Until([&] {
                return Window().GetWindowShowing() == tWindowShowing::wsResults && lResults()
                       && lResults()->List().isVisible();
            }))
            return nullptr;
        for (const tListBoxItem* lRow : lResults()->List().Items())
            if (const auto* lModule = dynamic_cast<const tListBoxItemModule*>(lRow);
                lModule && lModule->Node().ContentType() == tResultContentType::rctCustomized)
                return &lModule->Node();
        return nullptr;
    }

    void Answer(tWay aWay, bool aRight)
    {
        const tExerciseID lKind = Exercise().ExerciseID();
        switch (aWay) {
        case tWay::Buttons: ChooseOption(aRight); break;
        case tWay::Piano:
        case tWay::Guitar:
        case tWay::Solfege:
            if (IsMelodyInTime(lKind))
                PlayMelodyInTime(aWay, aRight);
            else if (lKind == excChordProg)
                PlayProgressionOnSolfege(aRight);
            else
                PlayTones(aWay, aRight);
            break;
        case tWay::Midi:
            if (IsMelodyInTime(lKind))
                PlayMelodyInTime(aWay, aRight);
            else if (IsRealTime(lKind))
                ClapInTime(aWay, aRight);
            else
                PlayOnMidi(aRight);
            break;
        case tWay::ClapPad: ClapInTime(aWay, aRight); break;
        case tWay::Voice:
            if (IsMelodyInTime(lKind))
                SingMelody(aRight);
            else if (IsRealTime(lKind))
                ClapInTime(aWay, aRight);
            else
                SingTones(aRight);
            break;
        case tWay::Staff: lKind == excRhythmCorr ? MarkChanges(aRight) : WriteRhythm(aRight); break;
        }
        if (!Exercise().Answered())
            Click(ExerciseScreen().ControlBar().GetButton(3));
    }
};

// The accidentals, the eraser and the clearing of the staff stand beside the staff while it takes the answer, and only
// then: a sharp chosen there spells the tone that the student puts on the staff next.
TEST_F(Kinds, AnIntervalPutOnTheStaffTakesTheAccidentalChosenBesideIt)
{
    BeginCustomised(excIntvalId);
    tInstStaff& lStaff = ExerciseScreen().Staff();
    ASSERT_TRUE(lStaff.isVisible()) << "the staff is the instrument above the options";
    const tNoteToolbar& lTools = ExerciseScreen().NoteToolbarControl();
    const auto lOffered = [&] {
        return std::ranges::all_of(
            std::array{tNoteToolElement::nteFlat, tNoteToolElement::nteSharp, tNoteToolElement::nteEraser,
                       tNoteToolElement::nteClearStaff},
            [&](tNoteToolElement aTool) { return lTools.GetNoteToolButton(aTool)->isVisible(); });
    };
    EXPECT_FALSE(lOffered()) << "before the first question";

    Ask();
    ASSERT_TRUE(lOffered());
    QWidget& lSharp = *lTools.GetNoteToolButton(tNoteToolElement::nteSharp);
    Click(lSharp);
    const QPoint lSharpBefore = lSharp.mapTo(&Window(), QPoint());
    const auto lAnswer = Exercise().VoiceList()->AnswerVoiceFirst();
    ASSERT_TRUE(lAnswer && lAnswer->Count() == 0);
    const tRect lRow = Exercise().VoiceList()->SheetParams().Staves()[0].GetRowRect(0);
    Click(lStaff, lStaff.FromSheet(QPointF(lRow.Left + lRow.Width() / 3.0, lRow.Center().y())).toPoint());
    ASSERT_EQ(lAnswer->Count(), 1) << "the staff took the tone";
    test::Settle();
    EXPECT_EQ(lSharp.mapTo(&Window(), QPoint()), lSharpBefore) << "the sharp stays under the pointer";
    EXPECT_EQ((*lAnswer)[0].AbsoluteAccidental().Value(), -1) << "spelt with a sharp";
    Picture("interval-on-the-staff");

    Press(Qt::Key_F8);
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_FALSE(lOffered()) << "an answer handed in takes no more tones";

    ChooseLowerInstrument(tGUIExerciseSetting::xsePiano, tGUIExerciseSetting::xseUpperScreenInstrument);
    Ask();
    EXPECT_FALSE(lStaff.isVisible());
    EXPECT_FALSE(lOffered()) << "with the piano above, nothing stands by a staff";
}

// The tools beside the staff stay where the student's pointer found them while the tones of the answer come onto the
// staff, with or without the first tone shown.
TEST_F(Kinds, TheToolsBesideTheStaffKeepTheirPlaceWhileTheAnswerComesOntoIt)
{
    BeginCustomised(excIntvalId);
    ChooseLowerInstrument(tGUIExerciseSetting::xsePiano);
    ASSERT_FALSE(HasFatalFailure());
    const tNoteToolbar& lTools = ExerciseScreen().NoteToolbarControl();
    // The top of the first visible tool, in the window: the row of tools moves as one.
    const auto lToolsTop = [&]() -> std::optional<int> {
        for (const tNoteToolElement lTool :
             {tNoteToolElement::nteFlat, tNoteToolElement::nteSharp, tNoteToolElement::nteEraser})
            if (const QWidget* lButton = lTools.GetNoteToolButton(lTool); lButton && lButton->isVisible())
                return lButton->mapTo(&Window(), QPoint()).y();
        return std::nullopt;
    };
    for (const bool lShowsFirstTone : {false, true}) {
        if (lShowsFirstTone)
            InOptions([&](tExerciseSettingsFrame& aFrame) {
                tListBoxItemExSetting* lRow = aFrame.Row(tGUIExerciseSetting::xseShowFirstTone);
                ASSERT_TRUE(lRow && lRow->Switch());
                Click(*lRow->Switch());
            });
        ASSERT_FALSE(HasFatalFailure());
        for (int lQuestion = 0; lQuestion < 3; ++lQuestion) {
            const std::string lWhen =
                (lShowsFirstTone ? "first tone shown, question " : "question ") + std::to_string(lQuestion + 1);
            Ask();
            ASSERT_FALSE(HasFatalFailure());
            const std::optional<int> lAsked = lToolsTop();
            ASSERT_TRUE(lAsked) << lWhen;
            for (const int lTone : EnteredTones(true)) {
                const auto [lWidget, lPoint] = KeyOf(tWay::Piano, lTone, false);
                ASSERT_TRUE(lWidget);
                Click(*lWidget, lPoint);
                test::Settle();
                EXPECT_EQ(lToolsTop(), lAsked) << lWhen << ", after tone " << lTone;
            }
            if (lQuestion == 0)
                Picture(lShowsFirstTone ? "interval-tools-first-tone-shown" : "interval-tools-entered");
            if (lQuestion == 1) {
                Click(*lTools.GetNoteToolButton(tNoteToolElement::nteClearStaff));
                test::Settle();
                ASSERT_EQ(Exercise().VoiceList()->AnswerVoiceFirst()->Count(), 0) << lWhen;
                EXPECT_EQ(lToolsTop(), lAsked) << lWhen << ", cleared";
                PlayTones(tWay::Piano, true);
            }
            Click(ExerciseScreen().ControlBar().GetButton(3));
            ASSERT_TRUE(Exercise().Answered()) << lWhen;
        }
    }
}

TEST_F(Kinds, TheClapSetUpShowsEachOfItsControlsWithinTheWindowAndInFront)
{
    BeginCustomised(excRhythmRead);
    ChooseLowerInstrument(xseWaveRadio);
    ASSERT_FALSE(HasFatalFailure());
    const auto lWizard = [&]() -> tMicTuningFrame* {
        tMicTuningFrame* lFrame = tMicTuningFrame::Instance();
        return lFrame && Window().PopUp().isVisible() ? lFrame : nullptr;
    };
    ASSERT_TRUE(Until([&] { return lWizard() != nullptr; }));
    Click(lWizard()->HelpButton());
    const auto lOnWindow = [&](const QWidget& aWidget) {
        return QRect(aWidget.mapTo(&Window(), QPoint(0, 0)), aWidget.size());
    };
    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        SCOPED_TRACE(lSize.width());
        Window().resize(lSize);
        Window().FinishAnimations();
        lWizard()->FinishAnimations();
        test::Settle();
        tMicTuningFrame& lFrame = *lWizard();
        ASSERT_TRUE(lFrame.Page2().isVisible());
        EXPECT_TRUE(Window().rect().contains(lOnWindow(lFrame.MainPanel())));
        const std::vector<const QWidget*> lControls{&lFrame.Skip(), &lFrame.ClapLamps(), &lFrame.ClapSensitivity(),
                                                    &lFrame.DeviceList(), &lFrame.Steps()};
        for (const QWidget* lControl : lControls) {
            ASSERT_TRUE(lControl->isVisible()) << lControl->objectName().toStdString();
            const QRect lPlace = lOnWindow(*lControl);
            EXPECT_TRUE(Window().rect().contains(lPlace)) << lControl->objectName().toStdString();
            // Nothing else, such as the options, stands over it.
            const QWidget* lHit = Window().childAt(lPlace.center());
            EXPECT_TRUE(lHit && (lHit == lControl || lControl->isAncestorOf(lHit)))
                << lControl->objectName().toStdString() << " is covered by "
                << (lHit ? lHit->objectName().toStdString() : "nothing");
        }
    }
    Picture("microphone-wizard-claps");
}

TEST_P(Kinds, TakeARightAndAWrongAnswerThroughTheirInstrument)
{
    const tKindCase& lCase = GetParam();
    const QString lName = QString::fromStdString(KindName({lCase, 0}));
    BeginCustomised(lCase.Kind);
    // A kind that is sung first starts the microphone; another starts it once it is chosen.
    const bool lSung = IsMelodyInTime(lCase.Kind) || lCase.Kind == excIntvalSing;
    if (lSung)
        PassMicrophoneWizard();
    if (lCase.Way == tWay::Guitar)
        ChooseLowerInstrument(xseGuitar);
    else if (lCase.Way == tWay::Solfege)
        ChooseLowerInstrument(xseSolfege);
    else if (lCase.Way == tWay::Piano && lCase.Kind != excMelodyDict)
        ChooseLowerInstrument(xsePiano);
    else if (lCase.Way == tWay::Voice && !lSung) {
        ChooseLowerInstrument(xseWaveRadio);
        PassMicrophoneWizard();
    } else if (lCase.Way == tWay::Midi && lSung)
        SwitchOnMidiKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    Ask();
    Picture("kind-" + lName + "-asked");
    Answer(lCase.Way, true);
    Picture("kind-" + lName + "-right");
    ExpectStavesReadable();
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_TRUE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();

    Ask();
    Answer(lCase.Way, false);
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_FALSE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();
    EXPECT_EQ(Exercise().Stats().QuestionsAnswered(), 2);
    Picture("kind-" + lName + "-wrong");
    ExpectStavesReadable();
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(Kinds, AnImitationStoppedShownAndTriedAgainOnTheGuitarIsJudgedByWhatWasPlayed)
{
    BeginCustomised(excMelodyImit);
    PassMicrophoneWizard();
    ChooseLowerInstrument(xseGuitar);
    ASSERT_FALSE(HasFatalFailure());
    Ask();
    ASSERT_TRUE(
        RunUntil([&] { return Exercise().Flow().CurrentSection() == tFlowSectionIdentifier::fbiAnswerRecordStart; }));
    Click(ExerciseScreen().ControlBar().GetButton(0));
    Pause();
    Click(ExerciseScreen().ControlBar().GetButton(3));
    Pause();
    ASSERT_TRUE(ExerciseScreen().Staff().isVisible());
    Click(ExerciseScreen().ControlBar().GetButton(1));
    PlayMelodyInTime(tWay::Guitar, true);
    Picture("kind-MelodyImitByGuitar-shown-tried-again");
    EXPECT_TRUE(Exercise().Stats().IsLastAnswerConsideredCorrect()) << Exercise().EvaluationText().toStdString();
}

TEST_F(Kinds, TheResultsCountTheTimeSpentInCustomisedExercisesOnEachKindsInstrument)
{
    double lSpent = 0;
    for (const tKindCase lCase : {tKindCase{excIntvalId, tWay::Buttons}, tKindCase{excChordId, tWay::Midi},
                                  tKindCase{excMelodyDict, tWay::Piano}, tKindCase{excRhythmImit, tWay::ClapPad},
                                  tKindCase{excIntvalSing, tWay::Voice}}) {
        BeginCustomised(lCase.Kind);
        if (lCase.Way == tWay::Voice)
            PassMicrophoneWizard();
        ASSERT_FALSE(HasFatalFailure());
        const double lClock = Exercise().Stats().GetTodaysDurationSum();
        const double lSeconds = AnswerThoughtfully(lCase.Way, 3);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR((Exercise().Stats().GetTodaysDurationSum() - lClock) * cSecondsPerDay, lSeconds, 1)
            << cExerciseShortNames.Name(lCase.Kind).toStdString();
        lSpent += lSeconds;
        GoHome();
    }
    // Two answers are a try that leaves no result, and its time with it.
    BeginCustomised(excScaleId);
    AnswerThoughtfully(tWay::Buttons, 2);
    GoHome();

    const tResultSumBase* lCustomised = CustomisedResults();
    ASSERT_TRUE(lCustomised);
    EXPECT_EQ(lCustomised->SumAttemptsAll(), 5);
    EXPECT_NEAR(lCustomised->SumDuration() * cSecondsPerDay, lSpent, 5);
    Picture("results-training-time");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(Kinds, AnswersGivenBeforeTheSetupIsChangedKeepTheirResultAndTheirTime)
{
    BeginCustomised(excIntvalId);
    const double lBefore = AnswerThoughtfully(tWay::Buttons, 3);
    ASSERT_FALSE(HasFatalFailure());

    // The student opens the setup over the exercise, reads it for half a minute, asks for more questions, and goes on.
    const int lOpened = OSGetTickCount();
    Click(*Window().ToolbarButton("SkinButton_LessonInfo"));
    const auto lSetup = [&] { return DropDown<tExSetupMainFrame>(); };
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == tWindowShowing::wsExerciseSetup && lSetup()
               && Window().DropDown().y() == 0;
    }));
    Spend(30'000);
    ASSERT_TRUE(lSetup()->Controller().SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, false));
    test::Settle();
    auto* lCount = lSetup()->MainPanel().findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount");
    ASSERT_TRUE(lCount);
    lCount->SetValue(12);
    test::Settle();
    // Over a running exercise the setup closes, and the exercise goes on, by the chevron that opened it.
    auto* lClose = lSetup()->MainPanel().findChild<QWidget*>("SkinButton_LessonInfo");
    ASSERT_TRUE(lClose);
    Click(*lClose);
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsExercise; }));
    ASSERT_EQ(Exercise().ExerciseSetup()->QuestionCount(), 12);
    ASSERT_EQ(Exercise().ExerciseState(), tExerciseState::esSelectedActive);
    const double lInSetup = (OSGetTickCount() - lOpened) / 1000.0;
    const double lAfter = AnswerThoughtfully(tWay::Buttons, 3);
    GoHome();

    const tResultSumBase* lCustomised = CustomisedResults();
    ASSERT_TRUE(lCustomised);
    EXPECT_EQ(lCustomised->SumAttemptsAll(), 2);
    EXPECT_EQ(lCustomised->SumQuestionsAnswered(), 6);
    // The setup paused the exercise: its time is the student's, not the exercise's.
    EXPECT_NEAR(lCustomised->SumDuration() * cSecondsPerDay, lBefore + lAfter, 5) << lInSetup << " s in the setup";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

std::string KindName(const testing::TestParamInfo<tKindCase>& aInfo)
{
    // A kind answered its usual way has no suffix.
    const tExerciseID lKind = aInfo.param.Kind;
    const tWay lUsual = IsAnyOf(lKind, excRhythmImit, excRhythmRead)                  ? tWay::ClapPad
                        : IsAnyOf(lKind, excRhythmCorr, excRhythmDict)                ? tWay::Staff
                        : IsAnyOf(lKind, excIntvalSing, excMelodyRead, excMelodyImit) ? tWay::Voice
                                                                                      : tWay::Buttons;
    static constexpr std::array cWays{"", "ByPiano", "ByGuitar", "ByMidi", "", "ByVoice", "", "BySolfege"};
    return cExerciseShortNames.Name(lKind).toStdString()
           + (aInfo.param.Way == lUsual ? "" : cWays[static_cast<std::size_t>(aInfo.param.Way)]);
}

TEST_F(Kinds, OnAFreshInstallationAChordQuestionTakesTheMidiKeyboardAndMelodyReadingStartsTheMicrophone)
{
    BeginCustomised(excChordId);
    EXPECT_TRUE(ExerciseScreen().MidiInput().isEnabled());
    EXPECT_FALSE(gAudioInput->IsRecording());
    Restart();
    BeginCustomised(excMelodyRead);
    EXPECT_TRUE(gAudioInput->IsRecording());
}

// Every instrument that each kind offers to answer with.
INSTANTIATE_TEST_SUITE_P(, Kinds,
                         testing::Values(tKindCase{excIntvalComp, tWay::Buttons}, tKindCase{excIntvalId, tWay::Buttons},
                                         tKindCase{excIntvalId, tWay::Piano}, tKindCase{excIntvalId, tWay::Guitar},
                                         tKindCase{excIntvalId, tWay::Solfege}, tKindCase{excIntvalId, tWay::Midi},
                                         tKindCase{excIntvalId, tWay::Voice}, tKindCase{excChordId, tWay::Buttons},
                                         tKindCase{excChordId, tWay::Midi}, tKindCase{excChordId, tWay::Piano},
                                         tKindCase{excChordId, tWay::Guitar}, tKindCase{excChordId, tWay::Solfege},
                                         tKindCase{excChordId, tWay::Voice}, tKindCase{excChordInv, tWay::Buttons},
                                         tKindCase{excChordInv, tWay::Piano}, tKindCase{excChordInv, tWay::Guitar},
                                         tKindCase{excChordInv, tWay::Solfege}, tKindCase{excChordInv, tWay::Midi},
                                         tKindCase{excChordInv, tWay::Voice}, tKindCase{excScaleId, tWay::Buttons},
                                         tKindCase{excScaleId, tWay::Piano}, tKindCase{excScaleId, tWay::Guitar},
                                         tKindCase{excScaleId, tWay::Solfege}, tKindCase{excScaleId, tWay::Midi},
                                         tKindCase{excScaleId, tWay::Voice}, tKindCase{excChordProg, tWay::Buttons},
                                         tKindCase{excChordProg, tWay::Solfege}, tKindCase{excChordProg, tWay::Midi},
                                         tKindCase{excMelodyDict, tWay::Piano}, tKindCase{excMelodyDict, tWay::Midi},
                                         tKindCase{excMelodyDict, tWay::Guitar},
                                         tKindCase{excMelodyDict, tWay::Solfege}, tKindCase{excMelodyDict, tWay::Voice},
                                         tKindCase{excRhythmImit, tWay::ClapPad}, tKindCase{excRhythmImit, tWay::Midi},
                                         tKindCase{excRhythmRead, tWay::ClapPad}, tKindCase{excRhythmRead, tWay::Midi},
                                         tKindCase{excRhythmImit, tWay::Voice}, tKindCase{excRhythmRead, tWay::Voice},
                                         tKindCase{excRhythmCorr, tWay::Staff}, tKindCase{excRhythmDict, tWay::Staff},
                                         tKindCase{excIntvalSing, tWay::Voice}, tKindCase{excIntvalSing, tWay::Piano},
                                         tKindCase{excIntvalSing, tWay::Guitar},
                                         tKindCase{excIntvalSing, tWay::Solfege}, tKindCase{excIntvalSing, tWay::Midi},
                                         tKindCase{excMelodyRead, tWay::Voice}, tKindCase{excMelodyImit, tWay::Voice},
                                         tKindCase{excMelodyRead, tWay::Piano}, tKindCase{excMelodyRead, tWay::Guitar},
                                         tKindCase{excMelodyRead, tWay::Solfege}, tKindCase{excMelodyRead, tWay::Midi},
                                         tKindCase{excMelodyImit, tWay::Piano}, tKindCase{excMelodyImit, tWay::Guitar},
                                         tKindCase{excMelodyImit, tWay::Solfege}, tKindCase{excMelodyImit, tWay::Midi}),
                         KindName);

} // namespace
} // namespace velkora
