#pragma once

#include "exercises/evaluators/AnswerEvaluator.h"

#include <vector>

namespace velkora {

struct tPitchItem;
class tVoiceItemPitchList;
class tVoiceListPitch;

/// How one question note was sung. While measuring, the six classes are milliseconds; after `Normalize` they are
/// percentages of the note's length, and `NoAnswer` is whatever was not measured.
struct tPitchStats {
    /// With the notes tied to it, or of a whole run of rests; 0 on the notes that such a segment absorbed.
    int NoteLengthMS = 0;
    int Exact = 0;
    int High = 0;
    int Low = 0;
    int TooHigh = 0;
    int TooLow = 0;
    int NoAnswer = 0;

    void Normalize();
};

/// Scores a melody that was sung into the microphone or played on a MIDI keyboard in time. The question's notes are
/// laid on the time axis of the recording, from the score's reference time stamp at its recorded tempo; for every
/// note it measures how long it was sung exactly, slightly or clearly off, or not at all, marks it and scores it.
class tAEPitch final : public tBasicAnswerEvaluator {
public:
    /// `aVoice` is the question voice, `aVoiceList` a `tVoiceListPitch`: another class, or an empty question, throws.
    /// Other failures are logged and score 0.
    int EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;

    /// The notes that the last evaluation left `qrCorrect`; -1 before the first one.
    int CorrectNotes() const { return fCorrectNotes; }

private:
    /// One note with the notes tied to it, or a run of rests, as a span of milliseconds from the reference.
    struct tSegment {
        int NoteIndex = -1;
        int Start = 0;
        int End = 0;
    };

    static int SeekNextNote(const tVoiceStaff& aVoice, int aNoteIndex);
    static bool NextSegment(const tVoiceStaff& aVoice, int aTempo, tSegment& aSegment,
                            std::vector<tPitchStats>& aStats);
    void CalculateScoresAndStats(const tVoiceStaff& aVoice, const tVoiceListPitch& aVoiceList,
                                 const tVoiceItemPitchList& aPitchList, std::vector<tPitchStats>& aStats) const;
    /// False when the item is to be passed over without adding to any class.
    bool AddContribution(const tPitchItem& aItem, const tNote& aNote, bool aOctaveIndependent, int aMilliseconds,
                         tPitchStats& aStats) const;
    int CalculateScore(tVoiceStaff& aVoice, const std::vector<tPitchStats>& aStats);
    static float ExpectedFrequency(int aTone);

    int fCorrectNotes = -1;
};

} // namespace velkora
