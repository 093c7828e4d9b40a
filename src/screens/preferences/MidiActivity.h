#pragma once

#include "music/midi/MidiData.h"
#include "users/settings/RemoteMessage.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace velkora {

/// The lamp that shows what arrives from the MIDI input while the MIDI pages are open: it lights at each message,
/// names it, and fades back to grey within about a second. Remote commands are named in red. While it lives it
/// takes the kernel's two activity events.
class tMidiActivity final : public QWidget {
public:
    static constexpr QRgb cIdleColor = 0xFFD3D3D3;
    static constexpr QRgb cActiveColor = 0xFF1E90FF;
    static constexpr int cTimerInterval = 100;

    explicit tMidiActivity(QWidget* aParent);
    ~tMidiActivity() override;

    void DoMidiInActivity(tMidiData aValue);
    void DoMidiInActivityRemoteMessage(tMidiData aValue, tMidiInRemoteMessageType aMessageType,
                                       tMidiInRemoteMessage aRemoteMessage);
    /// One step of the fade; the timer calls it every 100 ms.
    void TimerEvent();

    bool Active() const { return fActive; }
    QRgb LampColor() const { return fLampColor; }
    QString ValueText() const;
    QRgb ValueColor() const { return fValueColor; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void SetConnected(bool aConnected);
    void Activate();
    void Deactivate();
    void ShowValue(const QString& aText, QRgb aColor);
    QRect LampRect() const;

    std::uint32_t fValue = 0;
    bool fActive = false;
    QRgb fLampColor = cIdleColor;
    QRgb fValueColor = 0;
    QLabel* fTitle;
    QLabel* fValueStr;
    QTimer* fTimer;
    /// Counts the fade down from 100.
    int fFade = 0;
};

} // namespace velkora
