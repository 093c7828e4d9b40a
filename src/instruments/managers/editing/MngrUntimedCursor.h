#pragma once

#include "instruments/managers/editing/MngrEditVoice.h"

namespace velkora {

/// Enters an interval, a chord or a scale as a set of tones, each of which toggles.
class tMngrUntimedCursor : public tMngrEditVoice {
public:
    explicit tMngrUntimedCursor(QObject* aParent = nullptr);

    void AddInterval(int aScaleDegree) override;

protected:
    int CursorIndexBefore(const tVoiceEdit& aVoice, int) const override { return aVoice.Count(); }
    void DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly) override;
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;

private:
    using tNotes = std::vector<tNotePtr>;

    void ToggleOne(const tVoiceEdit& aVoice);
    void ToggleTwo(const tInstBase& aSender, const tVoiceEdit& aVoice);
    void ToggleTwoOnGuitar(const tNotes& aPair);
    void MoveToHoverString(const tVoiceEdit& aVoice, const tNotePtr& aNote);
    void AddTone(const tNote& aNote);
    /// Whether any of them could be removed.
    bool RemoveTones(const tNotes& aNotes);
};

/// The same input for the tone library's chord editor, which calls `SetVoiceList` and `SetCallback`.
class tMngrUntimedChordEdit final : public tMngrUntimedCursor {
public:
    using tMngrUntimedCursor::tMngrUntimedCursor;

    void SetCallback(tExerciseProc aExerciseProc) { SetExerciseProc(std::move(aExerciseProc)); }

private:
    const char* StandaloneName() const override { return "tMngrUntimedChordEdit"; }
};

} // namespace velkora
