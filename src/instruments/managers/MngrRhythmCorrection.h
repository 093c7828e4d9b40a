#pragma once

#include "instruments/managers/MngrBase.h"

namespace velkora {

/// A click on a note of the answer marks it as wrong, or takes that back.
class tMngrRhythmCorrection final : public tMngrBase {
public:
    explicit tMngrRhythmCorrection(QObject* aParent = nullptr);

private:
    void DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo) override;
};

} // namespace velkora
