#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Geometry.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/Basic.h"
#include "music/realtime/EventList.h"

namespace velkora {

enum class tUserClapInputTypeV8 : uint8_t { uciV8NotSet, uciV8Keyboard, uciV8Mouse, uciV8Touch, uciV8Midi, uciV8Audio };

/// Which fields the claps of a stored list have.
enum class tClapListStreamOption : uint8_t {
    csoTimeIsInt16,
    csoHasEndTime,
    csoHasInputTypeIndividual,
    csoHasAccentuation,
    csoHasEvaluationNoteIndex,
    cso5,
    cso6,
    cso7
};

using tClapListStreamOptions = tEnumSet<tClapListStreamOption>;

/// One clap or tap of a rhythm answer. Times are milliseconds from the start of the recording; -1 is "none" for the
/// ends and the note indexes.
struct tClap {
    tClap() = default;
    tClap(int aTimeOffset, int aTicksOffset, int aNotationNoteIndex, int aAccentuation, tAnswerInputMethod aInputType);

    /// Derives the ticks from the times.
    void CalculateTics(int aRecordedTempo);
    void SetEndOffset(int aEndTime, int aRecordedTempo);
    /// An end evaluation of `qrNotSelected` keeps the present one.
    void SetEvaluation(int aNoteIndex, tQuestionRelation aStartPointEvaluation, tQuestionRelation aEndPointEvaluation);
    int Velocity() const;

    bool ReadStream(tStream& aStream, tClapListStreamOptions aOptions);
    int WriteStream(tStream& aStream, tClapListStreamOptions aOptions) const;

    int TimeOffset = 0;
    int EndTimeOffset = -1;
    int TicksOffset = 0;
    int EndTicksOffset = -1;
    int8_t Accentuation = 0;
    tAnswerInputMethod InputType = tAnswerInputMethod::aipNotSet;

    /// The note that the evaluator matched.
    int EvaluationNoteIndex = -1;
    tQuestionRelation StartPointEvaluation = tQuestionRelation::qrNotSelected;
    tQuestionRelation EndPointEvaluation = tQuestionRelation::qrNotSelected;

    /// The notes under which the clap begins and ends, and where the staff has drawn it.
    int NotationNoteIndex = -1;
    int NotationEndNoteIndex = -1;
    int Xpos = 0;
    int XendPos = 0;
    tRect ClapRect;
    tRect ClapEndRect;
};

class tListOfClaps : public tEventList<tClap> {
public:
    /// The method that all claps share; not set when they differ or there are none.
    tAnswerInputMethod GetInputType() const;
    tAnswerInputMethods GetInputTypes() const;
    bool GetTimeSupportsInt16() const;
    bool GetHasEndTime() const;

    static tUserClapInputTypeV8 InputTypeToV8(tAnswerInputMethod aInputType);
    static tAnswerInputMethod InputTypeFromV8(tUserClapInputTypeV8 aInputType);
};

} // namespace velkora
