#pragma once

#include "instruments/managers/editing/MngrTimedCursor.h"

namespace velkora {

/// Edits a score outside any exercise. Its owner calls `SetVoiceList`.
class tMngrTimedScoreEdit final : public tMngrTimedCursor {
public:
    explicit tMngrTimedScoreEdit(QObject* aParent = nullptr);

    void SetVoiceList(tVoiceListStaff* aVoiceList) override;

    /// After each move of the cursor: whether it stands inside a bar, before a note that starts in every voice.
    tBooleanNotifyEvent OnSplitBarAllowed;

private:
    const char* StandaloneName() const override { return "tMngrTimedScoreEdit"; }
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;
    void DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote) override;
    void DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo) override;

    void UpdateShortestNoteValue();
    bool IsSplitBarAllowed(const tVoiceEdit& aVoice) const;
};

} // namespace velkora
