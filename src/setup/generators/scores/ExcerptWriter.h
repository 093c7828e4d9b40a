#pragma once

#include "music/tones/PitchRange.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

class tLessonScoreReference;
class tScoreLibExSetup;

/// The shifts that move some tones by `aKeyShift` and by whole octaves into a range. Never empty: when they fit
/// nowhere, it is the one shift that leaves the least outside.
std::vector<int> GetTransposeCandidates(tPitchRangeFileV6 aTones, tPitchRangeFileV6 aRange, int aKeyShift);

/// Copies what one reference names into the score of an exercise, in the key and the range that the setup asks for.
class tExcerptWriter {
public:
    /// Answers the question voice that is to take one of the library score's real voices; null for accompaniment.
    using tQuestionVoiceOf = std::function<tVoiceStaffPtr(int aVoiceIndex)>;

    /// Borrows its arguments. The reference must have a score. The key of `aVoiceList` is the one to transpose to.
    tExcerptWriter(const tScoreLibExSetup& aSetup, const tLessonScoreReference& aReference,
                   tVoiceListStaff& aVoiceList);

    /// With `aMakeMonophonic`, a question voice keeps only the top note of its chords.
    void Write(const tQuestionVoiceOf& aQuestionVoiceOf, bool aMakeMonophonic);
    bool EvaluatedVoiceIsChords() const { return fBassVoice != nullptr; }

private:
    void AddScoreVoice(const tVoiceStaffPtr& aVoice, tVoiceStaff& aSource);
    void AddQuestionVoice(const tVoiceStaffPtr& aVoice, tVoiceStaff& aSource, bool aMakeMonophonic);
    void AddOtherVoice(tVoiceStaff& aSource, bool aIsEvaluated);
    void MarkStave(const tVoiceStaff& aVoice);
    void CopyPageLabel();
    void CreateStaves();
    void ChooseKey();
    void Transpose();
    void SyncVoiceLengths();
    void UpdateStaves();

    const tScoreLibExSetup& fSetup;
    const tLessonScoreReference& fReference;
    const tVoiceListStaff& fSource;
    tVoiceListStaff& fVoiceList;

    tStaffVoiceArray fVoices; ///< All that were written, without the harmony voices.
    tStaffVoiceArray fQuestionVoices;
    /// The question voice that holds the bass line of the evaluated chord symbols, if there are such.
    tVoiceStaffPtr fBassVoice;
    tStaveIndexSet fStavesUsed;
};

} // namespace velkora
