#pragma once

#include "music/tones/ChordDefinition.h"
#include "setup/generators/identification/ChordGenerator.h"

namespace velkora {

class tVoiceListQuestion;

/// One of the two answers to a comparison.
enum class tOptionIndex : std::uint8_t { biNone, biButtonA, biButtonB };

/// Writes two different intervals, A and B, as four notes in the score's present key. It makes no examples.
///
/// With fewer than two checked intervals it tells the user, and leaves the voice as it is.
class tVGIntervalComparison : public tVGChordExSetup {
public:
    /// The checked intervals, in the setup's order, with 0 as their lower tone.
    const std::vector<tChordDefinitionStatic>& DefinedChords() const { return fDefinedChords; }
    void LoadDefinitions() override;

    /// Places in `DefinedChords`, and no ids of the tone library; -1 before the first question.
    int QuestionChord1ID() const { return fQuestionChord1Index; }
    int QuestionChord2ID() const { return fQuestionChord2Index; }
    /// Without tones before the first question.
    tChordDefinitionStatic QuestionChord1() const { return DefinedChord(fQuestionChord1Index); }
    tChordDefinitionStatic QuestionChord2() const { return DefinedChord(fQuestionChord2Index); }
    tOptionIndex LargestInterval() const { return fLargestInterval; }

    /// Gives the score the options 0 and 1, with the notes of its question voice.
    void UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aWithNames) const;

private:
    /// The lower tones of the two intervals.
    struct tHeights {
        int First = 0;
        int Second = 0;
        bool ShareTop = false;
    };

    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    tChordDefinitionStatic DefinedChord(int aIndex) const;
    void ChooseTwoIntervals();
    int GetOctaveShift(int aSize) const;
    int DrawHeight(int aOctaveShift) const;
    tHeights DrawSeparateHeights(int aSize1, int aSize2) const;
    tHeights DrawCommonHeights(int aSize1, int aSize2, tPlayMethodFileV6 aPlayChoice) const;

    std::vector<tChordDefinitionStatic> fDefinedChords;
    int fQuestionChord1Index = -1;
    int fQuestionChord2Index = -1;
    tHeights fLastHeights;
    tOptionIndex fLargestInterval = tOptionIndex::biNone;
};

} // namespace velkora
