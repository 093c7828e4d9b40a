#pragma once

#include "controls/base/CtrlDoubleBuffer.h"

#include <QImage>

#include <map>

namespace velkora {

enum class tInfoIconState : std::uint8_t {
    iiNothing,
    iiCorrect,
    iiAlmostCorrect,
    iiNotSoCorrect,
    iiWrong,
    iiInfo,
    iiQuestion
};

/// Shows the picture that it was given for the state of an answer.
class tCtrlInfoIcon : public tCtrlDoubleBuffer {
public:
    using tCtrlDoubleBuffer::tCtrlDoubleBuffer;

    void SetImage(tInfoIconState aState, const QImage& aImage);
    /// Setting `iiNothing` hides the control, and any other state shows it.
    tInfoIconState IconState() const { return fIconState; }
    void SetIconState(tInfoIconState aState);

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    std::map<tInfoIconState, QImage> fImages;
    tInfoIconState fIconState = tInfoIconState::iiNothing;
};

} // namespace velkora
