#pragma once

#include "music/tones/ChordQuality.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListQuestion.h"

namespace velkora {

enum class tEditVoiceOption : std::uint8_t { soShowScaleDegrees };
using tEditVoiceOptions = tEnumSet<tEditVoiceOption>;

/// A score whose selected voice is being written into.
class tVoiceListEdit : public tVoiceListQuestion {
public:
    using tVoiceListQuestion::tVoiceListQuestion;

    void AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices) override;
    /// Keeps the edit voice too.
    void ResetVoiceList(tStaffVoiceArray aVoices = {}) override;

    /// The selected voice, if it can be edited.
    std::shared_ptr<tVoiceEdit> EditVoice() const;
    void SetEditVoice(const tVoiceEdit* aVoice);
    int EditVoiceIndex() const { return SelectedVoiceIndex(); }
    void SetEditVoiceIndex(int aIndex) { SetSelectedVoiceIndex(aIndex); }
    /// The edit voice if it is an answer, else the first answer.
    std::shared_ptr<tVoiceEdit> AnswerVoiceSelected() const override;
    /// The selected answer, or the answer to the selected question.
    std::shared_ptr<tVoiceEdit> SelectedAnswerVoice() const;

    bool EditVoiceAccidentalsAllowed() const;
    bool HasVisibleFirstTones() const;
    /// Whether a first tone that is shown needs the room of two accidentals.
    bool FirstTonesHaveDoubleAccidentals() const;

    bool IsReadOnly() const { return fIsReadOnly; }
    /// Reaches every answer voice.
    void SetIsReadOnly(bool aValue);
    tEditVoiceOptions EditVoiceOptions() const { return fEditVoiceOptions; }
    void SetEditVoiceOption(tEditVoiceOption aOption, bool aValue);

private:
    std::vector<tNotePtr> VisibleFirstTones() const;

    bool fIsReadOnly = false;
    tEditVoiceOptions fEditVoiceOptions;
};

/// The score of a chord progression exercise.
class tVoiceListChordProg : public tVoiceListEdit {
public:
    tVoiceListChordProg()
        : tVoiceListEdit(true)
    {
    }

    /// The qualities that the answer may use.
    tChordQualitySet ChordQualitySet() const { return fChordQualitySet; }
    void SetChordQualitySet(tChordQualitySet aValue) { fChordQualitySet = aValue; }
    int ChordQualityCount() const { return fChordQualitySet.Count(); }

private:
    tChordQualitySet fChordQualitySet;
};

} // namespace velkora
