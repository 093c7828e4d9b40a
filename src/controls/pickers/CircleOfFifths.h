#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "foundation/core/Events.h"

#include <array>
#include <optional>

namespace velkora {

/// One sector of the circle of fifths: a major key and its relative minor.
struct tKeySection {
    QString TextMajor;
    QString TextMinor;
    bool Checked = false;

    QString GetText(bool aUseLinebreak) const { return TextMajor + (aUseLinebreak ? '\n' : '/') + TextMinor; }
};

/// Picks keys on a ring of twelve sectors, with C at the top and the fifths rising clockwise. A key signature counts
/// sharps, or flats when it is negative; six of either share a sector. The contents margins are the padding.
class tCtrlCircleOfFifths : public tCtrlDoubleBuffer {
public:
    static constexpr int cSectionCount = 12;

    explicit tCtrlCircleOfFifths(QWidget* aParent = nullptr);

    /// Whether the key is checked. Setting raises no event.
    bool GetKeySignatures(int aKeySignature) const { return Section(aKeySignature).Checked; }
    void SetKeySignatures(int aKeySignature, bool aValue) { Change(Section(aKeySignature).Checked, aValue); }

    QString GetKeySignatureTextMajor(int aKeySignature) const { return Section(aKeySignature).TextMajor; }
    void SetKeySignatureTextMajor(int aKeySignature, const QString& aValue);
    QString GetKeySignatureTextMinor(int aKeySignature) const { return Section(aKeySignature).TextMinor; }
    void SetKeySignatureTextMinor(int aKeySignature, const QString& aValue);

    /// After a click has toggled a sector.
    tNotifyEvent OnChanged;

protected:
    void InternalPaint(QPainter& aPainter) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    tKeySection& Section(int aKeySignature);
    const tKeySection& Section(int aKeySignature) const;

    std::array<tKeySection, cSectionCount> fKeySections;
    std::optional<int> fHoverSection;
    std::optional<int> fMouseDownSection;
};

} // namespace velkora
