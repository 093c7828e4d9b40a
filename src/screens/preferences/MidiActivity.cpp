/*
 * Draws a small round lamp with a title before it and the latest message's text after it. Each
 * message from either kernel event ends in Activate, which sets the full colour and starts the
 * timer; TimerEvent then mixes the colour back to grey step by step until Deactivate clears lamp
 * and text. Creating the lamp claims the kernel's two event slots and destroying it empties them,
 * so an old lamp must be gone before the next is made.
 */
#include "screens/preferences/MidiActivity.h"

#include "controls/theme/Theme.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/preferences/VMPreferences.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace velkora {

namespace {

constexpr int cLampSize = 12;
constexpr int cGap = 10;
constexpr int cFadeStart = 100;
constexpr int cFadeStep = 10;
// All three channels of cIdleColor have this value, so Fade needs no idle value per channel.
constexpr int cIdleChannel = 0xD3;

// Mixes one channel between idle and active. For red, active is 30: a fade of 100 gives 30, and a
// fade of 10 gives 211 - 18.1, rounded to 193.
int Fade(int aActiveChannel, int aFade)
{
    return static_cast<int>(std::lrint(cIdleChannel + (aActiveChannel - cIdleChannel) * aFade / double(cFadeStart)));
}

} // namespace

tMidiActivity::tMidiActivity(QWidget* aParent)
    : QWidget(aParent)
    , fTitle(CreateLabel(this, gProgStr.Str(4712), {15}))
    , fValueStr(CreateLabel(this, {}, {cDefaultFontSize, QFont::Medium}))
    , fTimer(new QTimer(this))
{
    setObjectName("MidiActivity");
    fTitle->setObjectName("Label_MidiActivity");
    fValueStr->setObjectName("Label_MidiActivityValue");
    fTimer->setInterval(cTimerInterval);
    QObject::connect(fTimer, &QTimer::timeout, this, [this] { TimerEvent(); });
    SetConnected(true);
}

tMidiActivity::~tMidiActivity()
{
    SetConnected(false);
}

void tMidiActivity::SetConnected(bool aConnected)
{
    if (!gVelKernel)
        return;
    if (aConnected) {
        gVelKernel->OnMidiInActivity = [this](tMidiData aData) { DoMidiInActivity(aData); };
        gVelKernel->OnMidiInActivityRemoteMessage = [this](tMidiData aData, tMidiInRemoteMessageType aType,
                                                           tMidiInRemoteMessage aMessage) {
            DoMidiInActivityRemoteMessage(aData, aType, aMessage);
        };
    } else {
        // The handlers capture this lamp, so they must be gone before it is.
        gVelKernel->OnMidiInActivity = nullptr;
        gVelKernel->OnMidiInActivityRemoteMessage = nullptr;
    }
}

QString tMidiActivity::ValueText() const
{
    return fValueStr->text();
}

void tMidiActivity::DoMidiInActivity(tMidiData aValue)
{
    // A repeated message leaves the text alone but still relights the lamp through Activate.
    if (aValue.Word() != fValue) {
        fValue = aValue.Word();
        ShowValue(aValue.EventStr(), color::cText);
    }
    Activate();
}

void tMidiActivity::DoMidiInActivityRemoteMessage(tMidiData aValue, tMidiInRemoteMessageType aMessageType,
                                                  tMidiInRemoteMessage aRemoteMessage)
{
    if (aValue.Word() != fValue) {
        fValue = aValue.Word();
        ShowValue(OSFormat("%s: %s", tVMPreferences::MidiInRemoteMessageTypeToSettingsIdTitleStr(aMessageType),
                           aRemoteMessage.RemoteMessageStr())
                      .toUpper(),
                  color::cWrong);
    }
    Activate();
}

void tMidiActivity::ShowValue(const QString& aText, QRgb aColor)
{
    fValueColor = aColor;
    fValueStr->setText(aText);
    SetTextColor(*fValueStr, aColor);
    fValueStr->adjustSize();
}

void tMidiActivity::Activate()
{
    fActive = true;
    fLampColor = cActiveColor;
    fFade = cFadeStart;
    fTimer->start();
    update();
}

void tMidiActivity::Deactivate()
{
    fActive = false;
    // Forgetting the value lets the same message show its text again, which was cleared with the
    // lamp.
    fValue = 0;
    fLampColor = cIdleColor;
    fValueStr->clear();
    fTimer->stop();
    update();
}

void tMidiActivity::TimerEvent()
{
    const bool lDone = Guarded("tMidiActivity.TimerEvent", [this] {
        // Steps run at 100, 90 and so on down to 10; the eleventh tick finds 0 and ends the fade.
        if (fFade < 1) {
            Deactivate();
            return;
        }
        const QColor lActive = QColor::fromRgba(cActiveColor);
        fLampColor = qRgb(Fade(lActive.red(), fFade), Fade(lActive.green(), fFade), Fade(lActive.blue(), fFade));
        fFade -= cFadeStep;
        update();
    });
    if (!lDone)
        fTimer->stop();
}

QRect tMidiActivity::LampRect() const
{
    // Measured from the title's place, so resizeEvent moves the title first.
    const int lLeft = fTitle->x() + fTitle->fontMetrics().horizontalAdvance(fTitle->text()) + cGap;
    return {lLeft, (height() - cLampSize) / 2, cLampSize, cLampSize};
}

void tMidiActivity::resizeEvent(QResizeEvent* /*aEvent*/)
{
    fTitle->adjustSize();
    fTitle->move(15, (height() - fTitle->height()) / 2);
    fValueStr->move(LampRect().right() + 1 + cGap, (height() - fValueStr->height()) / 2);
}

void tMidiActivity::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(QColor(0xA9, 0xA9, 0xA9), 1));
    lPainter.setBrush(QColor::fromRgba(fLampColor));
    // Half a pixel inwards on each side keeps the one-pixel outline within the 12-pixel square.
    lPainter.drawEllipse(QRectF(LampRect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace velkora
