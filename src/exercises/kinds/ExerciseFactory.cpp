// The exercise of each kind. A kind adds its header below and its line to the table, each apart from the others'.

#include "exercises/base/ExcBase.h"

namespace velkora {

std::unique_ptr<tExcBase> CreateExercise(tExerciseID aExerciseID)
{
    using enum tExerciseID;
    switch (aExerciseID) {
    case excNone: return nullptr;

    case excChordId: return nullptr;

    case excIntvalId: return nullptr;

    case excIntvalComp: return nullptr;

    case excRhythmImit: return nullptr;

    case excRhythmRead: return nullptr;

    case excRhythmCorr: return nullptr;

    case excChordInv: return nullptr;

    case excScaleId: return nullptr;

    case excMelodyDict: return nullptr;

    case excChordProg: return nullptr;

    case excRhythmDict: return nullptr;

    case excIntvalSing: return nullptr;

    case excMelodyRead: return nullptr;

    case excMelodyImit: return nullptr;
    }
    return nullptr;
}

} // namespace velkora
