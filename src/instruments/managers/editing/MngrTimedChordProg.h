/*
 * Adapts the timed cursor to chords through private overrides, which callers reach by way of the
 * base classes. Input overrides prepare the hover tone or the selected chord and leave most of the
 * writing to the inherited steps, while the playing overrides replace the single tone with a bar
 * of harmony.
 */
#pragma once

#include "instruments/managers/editing/MngrTimedCursor.h"

namespace velkora {

class tVoiceChordQuality;

/// Writes chord symbols: the instruments give the root, and the chord-quality buttons or a MIDI chord the quality.
/// The staff only moves the cursor.
class tMngrTimedChordProg final : public tMngrTimedCursor {
public:
    explicit tMngrTimedChordProg(QObject* aParent = nullptr);

private:
    void PlayVoice(const tMultipleChoiceOption& aOption) override;
    void PlaySelectedItem(tVoiceStaff& aVoice) override;
    void MoveInputCursorAfterNoteInsert(const tInstBase& aSender) override;
    void SetHoverTone(const tNote& aNote, const tInstBase& aInstrument) override;
    void SetChordQuality(tInstBase& aSender, const tChordQualityInfo& aInfo) override;
    void DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly) override;
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;
    // The empty body keeps the timed cursor's handler from running, so a press on a note cannot
    // toggle a tie.
    void DoInstrumentMouseDownOnNote(tInstBase&, tNote&) override {}
    void DoInstrumentMouseMoveOnNote(tNote*) override {}
    void DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo) override;
    void DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(tInstBase& aSender, const tMidiInputInfo& aInfo) override;

    void ChangeSelectedChord(tVoiceEdit& aVoice, const tChordQualityInfo& aInfo);
    // Copies the hover tone, not the selected item, so the press must have put the chord's quality
    // there first.
    void ClearSelectedRoot();
    void PlaySelectedChordOn(const tInstBase& aSender, tVoiceStaff& aVoice);
    void PlayBarOf(const tVoiceChordQuality& aChords) const;
};

} // namespace velkora
