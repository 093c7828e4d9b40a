// velkora-measure takes the figures of scripts/measure that need the program's own code:
//
//     velkora-measure memory KIND COUNT   asks, answers and evaluates COUNT questions of an exercise, and prints the
//                                         resident memory every hundred questions
//     velkora-measure latency COUNT       plays COUNT notes on the sampler and prints how long each takes to be heard
//                                         on "Monitor of Room" (under scripts/with-devices)
//     velkora-measure painted FILE        exits with 0 when the XWD screenshot shows more than a few colours

#include "exercises/identification/ExcTonesId.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Numbers.h"
#include "instruments/managers/ManagerFactory.h"
#include "instruments/managers/MngrBase.h"
#include "music/keys/PredefinedTones.h"
#include "music/keys/TonesNaming.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/VoiceStaff.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/audio/AudioDef.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/SF2MidiOut.h"
#include "sound/platform/SoundPlatform.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>

#include <chrono>
#include <iostream>
#include <set>
#include <thread>

namespace velkora::measure {
namespace {

using tClock = std::chrono::steady_clock;

// Also thrown for a plain negative result, as when a screenshot is not painted yet; main turns
// each into exit code 2.
class tBadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing argument arrives as an empty string and is refused here, as are 0, negative numbers
// and those too large for an int.
int WholeNumber(const QString& aText)
{
    bool lIsNumber = false;
    const int lNumber = aText.toInt(&lIsNumber);
    if (!lIsNumber || lNumber < 1)
        throw tBadInput("not a positive whole number: " + aText.toStdString());
    return lNumber;
}

// The second field of statm counts resident pages: 25600 pages of 4096 bytes are 102400 KiB. Gives
// -1 where the figure cannot be read.
long ResidentKiB()
{
    QFile lStatus("/proc/self/statm");
    if (!lStatus.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lFields = lStatus.readAll().split(' ');
    return lFields.size() > 1 ? lFields[1].toLong() * long(sysconf(_SC_PAGESIZE)) / 1024 : -1;
}

/// Runs events until the condition holds, or for at most that long.
bool RunEventsUntil(const std::function<bool()>& aCondition, std::chrono::milliseconds aMost)
{
    const tClock::time_point lEnd = tClock::now() + aMost;
    // The condition is tested before the time, so one that already holds succeeds even with no
    // time to wait. The limit is only looked at between rounds: a slow event handler can exceed
    // it.
    while (!aCondition()) {
        if (tClock::now() > lEnd)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// The globals that an exercise reaches, as the kernel makes them, without a device.
class tExerciseWorld {
public:
    // The naming of tones is not made here: main creates gTonesNaming before any command runs.
    tExerciseWorld()
    {
        PredefinedTones().UpdateLanguageText();
        gToneLibrary = std::make_unique<tToneLibrary>();
        gSettings = std::make_unique<tUserSettings>();
        gMidi = std::make_unique<tMidiDevices>();
        gProfiles = std::make_unique<tProfiles>();
        gMidiPlayer = std::make_unique<tMidiPlayer>();
    }
    ~tExerciseWorld()
    {
        // The player is told of the shutdown while the settings, devices and profiles still exist;
        // then the globals go in the reverse order of their making.
        gMidiPlayer->PrepareForShutdown();
        gMidiPlayer.reset();
        gProfiles.reset();
        gMidi.reset();
        gSettings.reset();
        gToneLibrary.reset();
    }
    Q_DISABLE_COPY_MOVE(tExerciseWorld)
};

/// Enters the question's tones into the answer, as the piano would.
void EnterQuestionTones(tExcBase& aExercise)
{
    auto* lExercise = dynamic_cast<tExcTonesId*>(&aExercise);
    if (!lExercise)
        throw tBadInput("only the kinds that are answered with tones are measured");
    const std::shared_ptr<tVoiceEdit> lAnswer = lExercise->EditVoice();
    const tVoiceStaffPtr lQuestion = lExercise->GetQuestionVoice();
    if (!lAnswer || !lQuestion)
        return;
    // Cleared first, so that the answer does not keep the tones of the question before.
    lAnswer->Clear(false);
    lAnswer->AddVoice(*lQuestion);
}

void Memory(const QStringList& aArguments)
{
    const tExerciseID lKind = cExerciseShortNames.Find(aArguments.value(0)).value_or(tExerciseID::excNone);
    if (lKind == tExerciseID::excNone)
        throw tBadInput("no such kind of exercise: " + aArguments.value(0).toStdString());
    const int lCount = WholeNumber(aArguments.value(1));

    // The order of these three matters: the list is destroyed first, then the manager to which its
    // exercise holds a bare pointer, and last the globals that both may reach.
    const tExerciseWorld lWorld;
    std::unique_ptr<tMngrBase> lManager;
    tExerciseList lList(tExerciseSet{lKind});
    lList.ExSharedRes().OnQuestionAndScoreChanged = [] {};
    // The exercise does not own its manager; lManager keeps it alive until another one is assigned
    // or the function ends.
    lList.ExSharedRes().OnAssignManager = [&lManager](tExcBase& aExercise) {
        lManager = CreateManager(aExercise.WantedManager());
        aExercise.SetInstrumentManager(lManager.get());
    };
    tExcBase* lExercise = lList.Item(lKind);
    if (!lExercise)
        throw tBadInput("no exercise of this kind");
    lExercise->ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
    lList.SetSelectedIndex(Ordinal(lKind));
    lExercise->SetCustomExSetup(tExSetupBaseLegacy::CreateType(lKind));
    lExercise->UpdateGuiFromExSetup();
    lList.SetSelectedPaused(false);

    constexpr int cReportEvery = 100;
    int lCorrect = 0;
    int lCorrectBefore = 0;
    std::cout << "questions 0 resident " << ResidentKiB() << " KiB\n";
    for (int lAsked = 1; lAsked <= lCount; ++lAsked) {
        lExercise->NewQuestion();
        lExercise->StopQuestion(false, false);
        EnterQuestionTones(*lExercise);
        lExercise->EvaluateAnswer();
        lExercise->StopQuestion(false, false);
        // This loop never returns to an event loop. Without this call, posted events could pile up
        // and be counted as memory of the exercise.
        QCoreApplication::sendPostedEvents();
        // Adds 1 when the count of correct answers has grown: from 4 to 5, the exchange yields the
        // old 4 and stores 5 for the next round.
        lCorrect +=
            lExercise->Stats().CorrectAnswers() > std::exchange(lCorrectBefore, lExercise->Stats().CorrectAnswers());
        // The answers are kept as a lesson keeps them, until its last question.
        if (lExercise->Stats().IsLastQuestionAnswered()) {
            lExercise->Stats().Clear();
            // The count starts again at 0 with the cleared statistics. With the old value kept,
            // the next right answers would not seem to raise it.
            lCorrectBefore = 0;
        }
        // A COUNT of 250 reports after 100, 200 and 250 questions; the last one is reported once
        // even when it is a full hundred.
        if (lAsked % cReportEvery == 0 || lAsked == lCount)
            std::cout << "questions " << lAsked << " resident " << ResidentKiB() << " KiB" << std::endl;
    }
    std::cout << lCorrect << " of " << lCount << " answers were right\n";
    lList.SetSelectedIndex(0);
}

/// The loudspeaker's sound as the microphone hears it, with the moment at which it first rose above silence.
class tListener {
public:
    tListener()
        : fStream(AudioSystem().Record({"Monitor of Room", tAudioDef::SampleRate(), cFrames},
                                       [this](std::span<const float> aSamples) { Hear(aSamples); }))
    {
    }

    // Starts one measurement; Hear ends it at the first loud sample. Until the first call Heard is
    // true, though no onset has been taken, so Onset has a meaning only after Arm and then Heard.
    void Arm() { fArmed = true; }
    bool Heard() const { return !fArmed; }
    tClock::time_point Onset() const { return fOnset; }

private:
    static constexpr int cFrames = 64;
    static constexpr float cSilence = 0.01F;

    void Hear(std::span<const float> aSamples)
    {
        // Taken before the search, so that the time spent on the samples does not shift the onset.
        const tClock::time_point lNow = tClock::now();
        if (!fArmed)
            return;
        const auto lLoud = std::ranges::find_if(aSamples, [](float aSample) { return std::abs(aSample) > cSilence; });
        if (lLoud == aSamples.end())
            return;
        // The last sample has just arrived; the loud one came that many samples before it.
        const auto lAfter = std::chrono::duration<double>(double(aSamples.end() - lLoud) / tAudioDef::SampleRate());
        // With 64 samples of which the one at index 16 is the first loud one, 48 samples lie from
        // it to the end: 1 ms at 48 kHz. The onset is stored before fArmed is cleared, so whoever
        // sees Heard turn true reads the new onset.
        fOnset = lNow - std::chrono::duration_cast<tClock::duration>(lAfter);
        fArmed = false;
    }

    std::atomic<bool> fArmed = false;
    std::atomic<tClock::time_point> fOnset;
    // Declared last, so that the flag and the onset exist before the stream can call Hear, and the
    // stream is gone before they are.
    std::unique_ptr<tAudioStream> fStream;
};

// Plays the notes in two rounds, one for each pause, and prints each round's latencies sorted,
// with their median. A note's latency runs from just before NoteOn to the onset that tListener
// computes, so the polling in RunEventsUntil does not add to it.
void Latency(const QStringList& aArguments)
{
    const int lCount = WholeNumber(aArguments.value(0));
    const tSoundPlatform lPlatform;
    tMidiDevices lMidi;
    lMidi.Output().SetUserChosenPitchDevice({});
    // Events must keep running while the sampler gets ready, so this is no plain sleep.
    if (!RunEventsUntil([&] { return lMidi.Output().Sampler().IsAudible(); }, std::chrono::seconds(60)))
        throw tBadInput("the sampler did not become audible; is this under scripts/with-devices?");
    tListener lListener;

    // After a pause the output has gone to sleep, as after a while without music; right after a note it runs.
    for (const auto lPause : {std::chrono::milliseconds(3000), std::chrono::milliseconds(400)}) {
        std::vector<double> lLatencies;
        for (int lNote = 0; lNote < lCount; ++lNote) {
            // The condition never holds, so this waits for the whole pause with events running.
            RunEventsUntil([] { return false; }, lPause);
            // Armed before the note is sent, as a sound that arrives while the listener is not
            // armed is ignored.
            lListener.Arm();
            const tClock::time_point lPressed = tClock::now();
            lMidi.Output().NoteOn(tMidiOutDevice::modPitch, 0, 60 + lNote, 110);
            // A note that is not heard in time adds no latency; it only shows in the "heard"
            // count. Its NoteOff is sent all the same.
            if (RunEventsUntil([&] { return lListener.Heard(); }, std::chrono::seconds(2)))
                lLatencies.push_back(std::chrono::duration<double, std::milli>(lListener.Onset() - lPressed).count());
            lMidi.Output().NoteOff(tMidiOutDevice::modPitch, 0, 60 + lNote);
        }
        std::ranges::sort(lLatencies);
        std::cout << "after " << lPause.count() << " ms of silence:";
        for (const double lLatency : lLatencies)
            std::cout << ' ' << qRound(lLatency);
        std::cout << " ms; heard " << lLatencies.size() << " of " << lCount;
        // For an even count this is the upper of the two middle values: of four, the third.
        if (!lLatencies.empty())
            std::cout << ", median " << qRound(lLatencies[lLatencies.size() / 2]) << " ms";
        std::cout << std::endl;
    }
}

/// An XWD file: a header of 32-bit words, the window's name, the colour map, then the pixels.
void Painted(const QStringList& aArguments)
{
    QFile lFile(aArguments.value(0));
    if (!lFile.open(QIODevice::ReadOnly))
        throw tBadInput("cannot read " + aArguments.value(0).toStdString());
    const QByteArray lData = lFile.readAll();
    // A word past the end of the data reads as 0, so a file that is too short fails the test of
    // the bits per pixel.
    const auto lWord = [&](int aIndex) {
        return qsizetype(aIndex * 4 + 4) <= lData.size() ? qFromBigEndian<quint32>(lData.constData() + aIndex * 4) : 0;
    };
    constexpr int cHeaderSize = 0;
    constexpr int cBitsPerPixel = 11;
    constexpr int cColourCount = 19;
    constexpr int cColourMapEntryBytes = 12;
    constexpr int cFewColours = 16;
    if (lWord(cBitsPerPixel) != 32)
        throw tBadInput("not a 32-bit XWD file");
    // The header size in the file includes the window's name, so only the colour map has to be
    // added: 104 bytes and 256 colours put the pixels at 104 + 256 * 12 = 3176.
    const qsizetype lPixels = lWord(cHeaderSize) + qsizetype(lWord(cColourCount)) * cColourMapEntryBytes;
    std::set<quint32> lColours;
    // Stops at the 17th colour, which is enough to pass, so a painted screenshot is seldom read to
    // its end. Only whether values differ counts, so the byte order of the pixels does not matter.
    for (qsizetype lAt = lPixels; lAt + 4 <= lData.size() && int(lColours.size()) <= cFewColours; lAt += 4)
        lColours.insert(qFromBigEndian<quint32>(lData.constData() + lAt));
    if (int(lColours.size()) <= cFewColours)
        throw tBadInput("not painted yet");
}

} // namespace
} // namespace velkora::measure

int main(int aArgumentCount, char* aArguments[])
try {
    using namespace velkora::measure;
    const velkora::tSandbox lSandbox;
    const QApplication lApplication(aArgumentCount, aArguments);
    const velkora::tSandboxedFoundation lFoundation;
    velkora::gTonesNaming = std::make_unique<velkora::tTonesNaming>();
    const QStringList lArguments = QApplication::arguments().mid(1);
    const QString lCommand = lArguments.value(0);
    if (lCommand == "memory" && lArguments.size() == 3)
        Memory(lArguments.mid(1));
    else if (lCommand == "latency" && lArguments.size() == 2)
        Latency(lArguments.mid(1));
    else if (lCommand == "painted" && lArguments.size() == 2)
        Painted(lArguments.mid(1));
    else
        throw tBadInput("usage: velkora-measure memory KIND COUNT | latency COUNT | painted FILE");
    // Released while the application and the foundation still exist, rather than with the
    // program's other globals after main.
    velkora::gTonesNaming.reset();
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 2;
}
