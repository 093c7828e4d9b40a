/*
 * Maps each kind of exercise to a new generator that the caller owns. Related kinds share a class:
 * what differs between them has to come from the setup, which the caller must set before asking
 * for questions.
 */
#include "setup/generators/GeneratorFactory.h"

#include "setup/generators/identification/IntervalComparison.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/generators/rhythm/RhythmCorrection.h"

namespace velkora {

std::unique_ptr<tBasicVoiceGenerator> CreateVoiceGenerator(tExerciseID aExerciseID)
{
    using enum tExerciseID;
    switch (aExerciseID) {
    case excChordId:
    case excIntvalId:
    case excChordInv:
    case excScaleId:
    case excChordProg:
    case excIntvalSing: return std::make_unique<tVGQuestionList>();
    case excIntvalComp: return std::make_unique<tVGIntervalComparison>();
    case excRhythmImit:
    case excRhythmRead:
    case excRhythmDict: return std::make_unique<tVGRhythm>();
    case excRhythmCorr: return std::make_unique<tVGRhythmCorrection>();
    case excMelodyDict:
    case excMelodyRead:
    case excMelodyImit: return std::make_unique<tVGMelody>();
    // With no default label, compilers can warn when a new kind lacks a case; such a value would
    // end at the null below.
    case excNone: break;
    }
    return nullptr;
}

} // namespace velkora
