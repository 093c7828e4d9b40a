#pragma once

#include "score/voice/VoiceTypes.h"
#include "setup/model/SetupTypes.h"

#include <array>
#include <functional>

namespace velkora {

class tVoiceListStaff;

/// Makes an empty question voice with the exercise's own settings. The generator adds it to the score.
using tCreateQuestionVoiceEvent = std::function<tVoiceStaffPtr()>;

/// State that is kept twice, indexed by `ExampleMode`, so that examples do not disturb a run of questions.
template <class T>
using tPerExampleMode = std::array<T, 2>;

/// Turns an exercise's setup into one question after the other.
///
/// Give it a setup, and again whenever that was changed; `Reset` it when a run starts. All draws come from `Random`.
class tBasicVoiceGenerator {
public:
    tBasicVoiceGenerator() = default;
    tBasicVoiceGenerator(const tBasicVoiceGenerator&) = delete;
    tBasicVoiceGenerator& operator=(const tBasicVoiceGenerator&) = delete;
    virtual ~tBasicVoiceGenerator() = default;

    /// Null until one is set.
    const tExSetupPtr& GetExerciseSetup() const { return fExerciseSetup; }
    virtual void SetExerciseSetup(const tExSetupPtr& aSetup) { fExerciseSetup = aSetup; }
    virtual void Reset() {}
    /// While it is on, `GenerateNew` writes an example in place of a question.
    bool ExampleMode() const { return fExampleMode; }
    virtual void SetExampleMode(bool aValue) { fExampleMode = aValue; }

    /// Writes the next question into a voice of the score, and sets the score's key, metre and staves to match.
    void GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    /// The same for rhythms and melodies, whose question may have several voices. Clear the score first.
    virtual void GenerateNew(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);

    /// Whether the setup or the question decides the tempo. Only then ask `GetTempo`.
    bool HasTempo() const;
    /// In beats per minute.
    virtual int GetTempo() const;
    /// Whether this question brought another tempo than the one before.
    virtual bool TempoChanged() const;

protected:
    /// Throws when there is none.
    tExSetupBaseLegacy& Setup() const;

    virtual void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) = 0;
    /// Unless overridden, adds one voice and lets the other form fill it.
    virtual void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                        const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);
    virtual void ApplyMidiInstruments(tVoiceListStaff& aVoiceList);

    /// Warns, in the caller's name, of an operation that examples have no use for.
    void CheckNotExampleMode(const char* aCaller) const;
    /// Null when the event is empty, which warns, or makes no voice.
    static tVoiceStaffPtr CreateQuestionVoice(const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);

private:
    tExSetupPtr fExerciseSetup;
    bool fExampleMode = false;
};

} // namespace velkora
