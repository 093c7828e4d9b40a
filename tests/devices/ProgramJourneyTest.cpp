// The executable itself, under scripts/with-devices, on a data folder of its own: a student opens lessons of the
// first course with the mouse, hears the questions on the loudspeaker "Room", answers one from a MIDI keyboard and
// one by singing into the microphone. Its window is looked at with xwd and driven with xdotool; the loudspeaker is
// heard on "Monitor of Room", and `paplay --device=microphone` sings into the program's default input.
//
// The places of the controls are those of the window's first size on a new installation, 972 x 643.

#include "foundation/core/Lists.h"
#include "music/tones/Diatonic.h"
#include "sound/audio/AudioDef.h"
#include "sound/input/AudioInput.h"
#include "sound/platform/SoundPlatform.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/pitch/Signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <RtMidi.h>
#include <gmock/gmock.h>

#include <mutex>

#include <csignal>
#include <unistd.h>

namespace velkora::test {
namespace {

/// What a command printed, or nothing when it failed.
std::optional<QByteArray> Command(const QString& aProgram, const QStringList& aArguments)
{
    QProcess lProcess;
    lProcess.start(aProgram, aArguments);
    if (!lProcess.waitForFinished(10'000) || lProcess.exitStatus() != QProcess::NormalExit || lProcess.exitCode() != 0)
        return std::nullopt;
    return lProcess.readAllStandardOutput();
}

/// An XWD picture of 24- or 32-bit pixels, as xwd takes them of a window or of the whole display on a true-colour
/// display.
QImage ReadXwd(const QByteArray& aData)
{
    const auto lWord = [&](int aIndex) {
        return qsizetype(aIndex * 4 + 4) <= aData.size() ? qFromBigEndian<quint32>(aData.constData() + aIndex * 4) : 0;
    };
    enum : std::uint8_t { cHeaderSize = 0, cWidth = 4, cHeight = 5, cByteOrder = 7, cBitsPerPixel = 11 };
    enum : std::uint8_t { cBytesPerLine = 12, cColourCount = 19 };
    constexpr int cColourMapEntryBytes = 12;
    const int lWidth = int(lWord(cWidth));
    const int lHeight = int(lWord(cHeight));
    const qsizetype lLine = lWord(cBytesPerLine);
    const qsizetype lStart = lWord(cHeaderSize) + qsizetype(lWord(cColourCount)) * cColourMapEntryBytes;
    // The whole display comes with three bytes to a pixel once a program has a window on it.
    const int lPixelBytes = int(lWord(cBitsPerPixel) / 8);
    if ((lPixelBytes != 3 && lPixelBytes != 4) || lWidth <= 0 || lHeight <= 0 || lLine < qsizetype(lWidth) * lPixelBytes
        || lStart + lLine * lHeight > aData.size())
        return {};
    QImage lImage(lWidth, lHeight, QImage::Format_RGB32);
    const bool lMostSignificantFirst = lWord(cByteOrder) != 0;
    for (int lY = 0; lY < lHeight; ++lY) {
        const auto* lPixel = reinterpret_cast<const uchar*>(aData.constData() + lStart + lY * lLine);
        auto* lOut = reinterpret_cast<QRgb*>(lImage.scanLine(lY));
        for (int lX = 0; lX < lWidth; ++lX, lPixel += lPixelBytes) {
            QRgb lValue = 0;
            for (int lByte = 0; lByte < lPixelBytes; ++lByte)
                lValue |= QRgb(lPixel[lByte]) << (8 * (lMostSignificantFirst ? lPixelBytes - 1 - lByte : lByte));
            lOut[lX] = lValue | 0xff000000;
        }
    }
    return lImage;
}

/// Does the action again until the condition holds, or gives up after a few tries; for clicks that may come
/// before the screen that takes them has come in.
bool Retried(const std::function<void()>& aAction, const std::function<bool()>& aDone)
{
    for (int lTry = 0; lTry < 5; ++lTry) {
        aAction();
        for (const QDeadlineTimer lDeadline(3000); !lDeadline.hasExpired();) {
            if (aDone())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    return false;
}

/// Lets that much time pass, as a player holds a key.
void Let(int aMilliseconds)
{
    for (const QDeadlineTimer lDeadline(aMilliseconds); !lDeadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// The look of the controls that the journey waits for.
enum class tLook : std::uint8_t { Orange, Purple, Blue, Green, Red, White };

bool Looks(QRgb aPixel, tLook aLook)
{
    const int lRed = qRed(aPixel);
    const int lGreen = qGreen(aPixel);
    const int lBlue = qBlue(aPixel);
    switch (aLook) {
    // Also lightened, as under the mouse.
    case tLook::Orange: return lRed > 220 && lGreen > 120 && lGreen < 215 && lBlue < 110;
    case tLook::Purple: return lRed > 60 && lBlue > 150 && lGreen < 40;
    case tLook::Blue: return lBlue > lRed + 50 && lBlue > lGreen + 30;
    case tLook::Green: return lGreen > lRed + 40 && lGreen > lBlue + 60;
    case tLook::Red: return lRed > lGreen + 60 && lRed > lBlue + 40;
    case tLook::White: return std::min({lRed, lGreen, lBlue}) > 240;
    }
    return false;
}

/// The program, started as a user starts it, with a home folder of its own; closed as the desktop closes it.
class tProgram {
public:
    tProgram()
    {
        QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
        lEnvironment.insert("HOME", fHome.path());
        // The tests' own setting would give the program no window on the display.
        lEnvironment.remove("QT_QPA_PLATFORM");
        // Built with the sanitisers, it would report when it ends what the sound server's and the desktop bus's
        // libraries never release.
        if (fLeaks.open()) {
            fLeaks.write("leak:pa_xmalloc\nleak:libdbus-1.so\n");
            fLeaks.close();
            lEnvironment.insert("LSAN_OPTIONS", "suppressions=" + fLeaks.fileName());
        }
        fProcess.setProcessEnvironment(lEnvironment);
        fProcess.setProcessChannelMode(QProcess::ForwardedChannels);
        // A group of its own, so that nothing it has started outlives the journey.
        fProcess.setChildProcessModifier([] { ::setpgid(0, 0); });
        fProcess.start(QCoreApplication::applicationDirPath() + "/velkora", {});
        fGroup = fProcess.processId();
    }
    ~tProgram()
    {
        fProcess.terminate();
        if (!fProcess.waitForFinished(20'000))
            fProcess.kill();
        fProcess.waitForFinished();
        // A child forked while the program's threads held a lock, as a sanitised build can leave one, never ends.
        if (fGroup > 0)
            ::kill(pid_t(-fGroup), SIGKILL);
    }
    Q_DISABLE_COPY_MOVE(tProgram)

    bool Running() const { return fProcess.state() == QProcess::Running; }
    /// How it ended.
    QString Ending() const { return QString("exit code %1, %2").arg(fProcess.exitCode()).arg(fProcess.errorString()); }
    /// Whether its main window is shown and has painted the home screen; the program may show other windows first.
    bool Shown()
    {
        const QByteArray lFound =
            Command("xdotool", {"search", "--onlyvisible", "--pid", QString::number(fProcess.processId())})
                .value_or(QByteArray());
        for (const QByteArray& lWindow : lFound.split('\n')) {
            fWindow = QString::fromLatin1(lWindow);
            if (!fWindow.isEmpty() && Looks(Pixel({300, 210}), tLook::Blue))
                return true;
        }
        return false;
    }
    QImage Picture() const { return ReadXwd(Command("xwd", {"-silent", "-id", fWindow}).value_or(QByteArray())); }
    /// The whole display, with whatever lies in front of the window or stands in its place.
    static QImage Display() { return ReadXwd(Command("xwd", {"-silent", "-root"}).value_or(QByteArray())); }
    QRgb Pixel(QPoint aAt) const
    {
        const QImage lPicture = Picture();
        return lPicture.valid(aAt) ? lPicture.pixel(aAt) : 0;
    }
    /// Whether the pixel there has that look, as soon as it has it.
    bool Shows(QPoint aAt, tLook aLook) const
    {
        return WaitUntil([&] { return Looks(Pixel(aAt), aLook); });
    }
    void Click(QPoint aAt) const
    {
        Command("xdotool",
                {"mousemove", "--window", fWindow, QString::number(aAt.x()), QString::number(aAt.y()), "click", "1"});
    }
    void Key(const QString& aKey) const { Command("xdotool", {"key", aKey}); }
    /// That many turns of the wheel towards the end, at that point.
    void Scroll(QPoint aAt, int aTurns) const
    {
        Command("xdotool", {"mousemove", "--window", fWindow, QString::number(aAt.x()), QString::number(aAt.y()),
                            "click", "--repeat", QString::number(aTurns), "--delay", "20", "5"});
    }

private:
    QTemporaryDir fHome;
    QTemporaryFile fLeaks;
    QProcess fProcess;
    qint64 fGroup = 0;
    QString fWindow;
};

/// The loudspeaker as a microphone in front of it hears it: the tones that it has sounded for a while.
class tEar {
public:
    tEar()
    {
        fInput.SetUserChosenDeviceName("Monitor of Room");
        fInput.SetOnPitchData([this](const tArrayOfPitchData& aItems) {
            const std::scoped_lock lLock(fMutex);
            for (const tPitchData& lItem : aItems) {
                fRun = lItem.Tone == fLast ? fRun + 1 : 1;
                fLast = lItem.Tone;
                // A tone that holds is heard; a note's attack and its fading are not.
                if (lItem.Tone != tPitchData::cNoTone && fRun == cSteadyBlocks
                    && (fTones.empty() || fTones.back() != lItem.Tone))
                    fTones.push_back(lItem.Tone);
            }
        });
        EXPECT_TRUE(fInput.Start(tAudioProcessingType::aptPitchRealTime));
    }
    ~tEar() { fInput.Stop(); }
    Q_DISABLE_COPY_MOVE(tEar)

    /// From now on.
    void Forget()
    {
        const std::scoped_lock lLock(fMutex);
        fTones.clear();
    }
    std::vector<int> Tones() const
    {
        const std::scoped_lock lLock(fMutex);
        return fTones;
    }
    /// Whether at least that many tones, one after the other, have been heard.
    bool Heard(int aCount) const
    {
        return WaitUntil([&] { return CountOf(Tones()) >= aCount; });
    }
    /// Whether the loudspeaker has fallen silent after the tones.
    bool Ended() const
    {
        return WaitUntil([&] {
            const std::scoped_lock lLock(fMutex);
            return !fTones.empty() && fLast == tPitchData::cNoTone && fRun >= cSilentBlocks;
        });
    }

private:
    static constexpr int cSteadyBlocks = 8;
    static constexpr int cSilentBlocks = 20;

    tAudioInputProcess fInput;
    mutable std::mutex fMutex;
    std::vector<int> fTones;
    int fLast = tPitchData::cNoTone;
    int fRun = 0;
};

/// A MIDI keyboard, plugged in: a port of a client of its own on the JACK server.
class tKeyboard {
public:
    tKeyboard() { fPort.openVirtualPort("out"); }

    /// Whether the program listens to it.
    bool Connected() const
    {
        return WaitUntil([] {
            return Command("jack_lsp", {"--connections", "Keyboard:out"}).value_or(QByteArray()).count('\n') > 1;
        });
    }
    void Press(int aTone) { Send({0x90, static_cast<unsigned char>(aTone), 100}); }
    void Release(int aTone) { Send({0x80, static_cast<unsigned char>(aTone), 0}); }

private:
    void Send(std::vector<unsigned char> aMessage) { fPort.sendMessage(&aMessage); }

    RtMidiOut fPort{RtMidi::UNIX_JACK, "Keyboard"};
};

/// A steady sung "ah" at that tone, as a WAVE file.
QString SungTone(const QTemporaryDir& aFolder, int aTone, double aSeconds)
{
    const double lHertz = tPitchData::MidiToFreq(aTone, 440);
    tMemoryStream lSamples;
    lSamples.open(QIODevice::ReadWrite);
    for (const float lSample :
         tTone{.Hertz = lHertz, .Timbre = Vowel(lHertz), .Amplitude = 0.3}.Samples(int(aSeconds * 44100)))
        OSStreamWriteAs<float>(lSamples, lSample);
    lSamples.seek(0);
    const QString lFile = aFolder.filePath(QString("sung-%1.wav").arg(aTone));
    EXPECT_TRUE(tAudioDef::SaveAudioStreamToWavFile(lSamples, lFile, true));
    return lFile;
}

class RealProgram : public testing::Test {
protected:
    RealProgram() { UseRealClock(); }

    void SetUp() override
    {
        // A first start paints its home screen within a second or two, also under the address sanitiser.
        ASSERT_TRUE(WaitUntil([&] { return !fProgram.Running() || fProgram.Shown(); })) << "the painted home screen";
        ASSERT_TRUE(fProgram.Running()) << fProgram.Ending().toStdString();
    }

    void TearDown() override
    {
        if (HasFailure())
            SavePicture(tProgram::Display(),
                        QString("program/failed-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void Picture(const QString& aName) const { SavePicture(fProgram.Picture(), "program/" + aName); }

    /// From the home screen to the lessons of the first course, which nobody has begun.
    void OpenFirstCourse()
    {
        fProgram.Click({420, 215});
        ASSERT_TRUE(fProgram.Shows(cNext, tLook::Orange)) << "the course's lessons";
    }
    /// A click on that row of the list of lessons, which then is chosen: a module opens at its first lesson.
    void Choose(int aRow, int aChosenRow)
    {
        fProgram.Click({150, aRow});
        ASSERT_TRUE(fProgram.Shows({500, aChosenRow}, tLook::Purple));
    }
    /// The wheel turned over the list until it shows its end.
    void ScrollToEnd() { fProgram.Scroll({400, 350}, 10); }
    /// The chosen lesson's introduction, and its exercise. The first exercise that listens to the microphone first
    /// asks for a steady tone, to see that it hears one.
    void Begin(bool aFirstWithMicrophone = false)
    {
        fProgram.Click(cNext);
        ASSERT_TRUE(fProgram.Shows(cBegin, tLook::Orange)) << "the lesson's introduction";
        Picture(QString("introduction-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        const auto lExercise = [&] { return Looks(fProgram.Pixel(cMenu), tLook::White); };
        const auto lMicrophoneCheck = [&] { return Looks(fProgram.Pixel({511, 463}), tLook::Orange); };
        ASSERT_TRUE(Retried([&] { fProgram.Click(cBegin); },
                            [&] { return aFirstWithMicrophone ? lMicrophoneCheck() : lExercise(); }))
            << "the exercise, whose menu is lit";
        if (!aFirstWithMicrophone)
            return;
        Picture("microphone-check");
        Sing(57, 2);
        ASSERT_TRUE(WaitUntil(lExercise)) << "the steady tone ends the microphone's check";
    }
    void Sing(int aTone, double aSeconds)
    {
        ASSERT_TRUE(Command("paplay", {"--device=microphone", SungTone(fFiles, aTone, aSeconds)}));
    }
    void Ask()
    {
        fEar.Forget();
        ASSERT_TRUE(
            Retried([&] { fProgram.Key("F5"); }, [&] { return Looks(fProgram.Pixel(cFirstQuestion), tLook::Blue); }))
            << "the first question is asked";
    }
    /// "Check answer", until the first question's mark tells that it was answered, right or wrong.
    bool Check() const
    {
        return Retried([&] { fProgram.Key("F8"); },
                       [&] {
                           const QRgb lMark = fProgram.Pixel(cFirstQuestion);
                           return Looks(lMark, tLook::Green) || Looks(lMark, tLook::Red);
                       });
    }

    static constexpr QPoint cNext{830, 595};
    static constexpr QPoint cBegin{780, 590};
    /// The top line of the exercise's menu button, which is dimmed while another screen lies over it.
    static constexpr QPoint cMenu{944, 44};
    /// The first mark of the lesson's progress, at the top of the exercise.
    static constexpr QPoint cFirstQuestion{22, 78};

    tSoundPlatform fPlatform;
    tEar fEar;
    QTemporaryDir fFiles;
    tProgram fProgram;
};

TEST_F(RealProgram, AMidiKeyboardPlaysTheIntervalThatItHeard)
{
    tKeyboard lKeyboard;
    // Lesson 3.2, fifth or octave.
    OpenFirstCourse();
    Choose(454, 488);
    Choose(522, 522);
    Begin();
    Ask();
    ASSERT_TRUE(lKeyboard.Connected()) << "the exercise listens to the keyboard that was plugged in:\n"
                                       << Command("jack_lsp", {"--connections"}).value_or("").toStdString();
    ASSERT_TRUE(fEar.Heard(2)) << "the question sounds on the loudspeaker";
    const std::vector<int> lQuestion = fEar.Tones();
    EXPECT_THAT(lQuestion[1] - lQuestion[0], testing::AnyOf(7, 12))
        << "a fifth or an octave, upwards: " << testing::PrintToString(lQuestion);
    Picture("interval-question");
    // Both keys held together, as a player gives an interval.
    lKeyboard.Press(lQuestion[0]);
    lKeyboard.Press(lQuestion[1]);
    Let(300);
    lKeyboard.Release(lQuestion[0]);
    lKeyboard.Release(lQuestion[1]);
    ASSERT_TRUE(Check()) << "heard " << testing::PrintToString(lQuestion);
    EXPECT_TRUE(Looks(fProgram.Pixel(cFirstQuestion), tLook::Green)) << "the keyboard's answer is right";
    Picture("interval-played");
}

TEST_F(RealProgram, ASungToneAnswersAnIntervalToBeSung)
{
    // Lesson 8.4, a step or a third above the given tone.
    OpenFirstCourse();
    ScrollToEnd();
    Choose(522, 522);
    ScrollToEnd();
    Choose(454, 454);
    Begin(true);
    Ask();
    ASSERT_TRUE(fEar.Heard(1)) << "the given tone sounds on the loudspeaker";
    ASSERT_TRUE(fEar.Ended());
    Picture("interval-to-sing");
    const int lRoot = fEar.Tones().front();
    const int lSung = lRoot + 2;
    Sing(lSung, 2.5);
    ASSERT_TRUE(Check()) << "the sung major second was heard and evaluated";
    const bool lRight = Looks(fProgram.Pixel(cFirstQuestion), tLook::Green);
    Picture("sung-interval");

    // Which of the two was asked is only written on the screen; the answer and the question played again tell
    // whether the tone was taken as it was sung and judged as it should be.
    fEar.Forget();
    fProgram.Key("F7");
    ASSERT_TRUE(fEar.Heard(1) && fEar.Ended()) << "the answer is played";
    EXPECT_EQ(PitchClass(fEar.Tones().back()), PitchClass(lSung)) << "the tone was taken as it was sung";
    fEar.Forget();
    fProgram.Key("F6");
    ASSERT_TRUE(fEar.Heard(2) && fEar.Ended()) << "the question is played with its answer";
    const std::vector<int> lQuestion = fEar.Tones();
    EXPECT_EQ(lQuestion.front(), lRoot);
    EXPECT_EQ(lRight, PitchClass(lQuestion.back()) == PitchClass(lSung)) << testing::PrintToString(lQuestion);
}

} // namespace
} // namespace velkora::test

/// RtAudio 5.2 never releases the three small requests with which it lists a sound server's devices.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:pa_xmalloc";
}
