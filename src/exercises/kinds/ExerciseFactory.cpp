// The exercise of each kind. A kind adds its header below and its line to the table, each apart from the others'.

#include "exercises/base/ExcBase.h"
#include "exercises/comparison/IntervalComparison.h"
#include "exercises/dictation/ExcDictation.h"
#include "exercises/identification/ChordId.h"
#include "exercises/identification/ChordInversion.h"
#include "exercises/identification/ChordProgression.h"
#include "exercises/identification/IntervalId.h"
#include "exercises/identification/IntervalSinging.h"
#include "exercises/identification/ScaleId.h"
#include "exercises/melodic/ExcMelodicImitation.h"
#include "exercises/melodic/ExcMelodicReading.h"
#include "exercises/rhythm/ExcRhythmCorrection.h"
#include "exercises/rhythm/ExcRhythmImitation.h"
#include "exercises/rhythm/ExcRhythmReading.h"

namespace velkora {

// Makes a new exercise for the given kind and hands its ownership to the caller. The result is
// null for excNone and for a value that matches no case, so it has to be tested before use, as
// tExerciseList::CreateExercises does with what its factory returns.
std::unique_ptr<tExcBase> CreateExercise(tExerciseID aExerciseID)
{
    using enum tExerciseID;
    // Without a default label, compilers that check switches over enumerations can warn when a new
    // kind has no case here.
    switch (aExerciseID) {
    case excNone: return nullptr;

    case excChordId: return tExcBase::Make<tExcChordId>();

    case excIntvalId: return tExcBase::Make<tExcIntervalId>();

    case excIntvalComp: return tExcBase::Make<tExcIntervalComparison>();

    case excRhythmImit: return tExcBase::Make<tExcRhythmImitation>();

    case excRhythmRead: return tExcBase::Make<tExcRhythmReading>();

    case excRhythmCorr: return tExcBase::Make<tExcRhythmCorrection>();

    case excChordInv: return tExcBase::Make<tExcChordInversion>();

    case excScaleId: return tExcBase::Make<tExcScaleId>();

    case excMelodyDict: return tExcBase::Make<tExcMelodicDictation>();

    case excChordProg: return tExcBase::Make<tExcChordProgression>();

    case excRhythmDict: return tExcBase::Make<tExcRhythmDictation>();

    case excIntvalSing: return tExcBase::Make<tExcIntervalSinging>();

    case excMelodyRead: return tExcBase::Make<tExcMelodicReading>();

    case excMelodyImit: return tExcBase::Make<tExcMelodicImitation>();
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration.
    // Without this line such a call would run off the end of a function that must return a value.
    return nullptr;
}

} // namespace velkora
