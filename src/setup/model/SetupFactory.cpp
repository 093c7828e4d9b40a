// All that the common base knows of the classes below it: which to make for a kind, and the casts.

#include "foundation/core/Check.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"

namespace velkora {

using enum tExerciseID;
using enum tExerciseSetupType;

namespace {

// A failed cast gives null, which Check reports with the name of the calling method in place of
// %s. The callers below pass this, so it fails on a wrong class, not on a missing setup.
template <class tSetup>
tSetup* CheckedCast(tExSetupBaseLegacy* aSetup, const char* aMethod)
{
    auto* lSetup = dynamic_cast<tSetup*>(aSetup);
    Check(lSetup, "_WARNINTERNAL_tExSetupBase.%s: wrong type", aMethod);
    return lSetup;
}

} // namespace

// Scales and sung intervals count as chord setups too. There is no default label, so a compiler
// that checks enum switches can point out a new id without a case.
tExerciseSetupType ExerciseIDtoSetupType(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case excChordId:
    case excIntvalId:
    case excIntvalComp:
    case excChordInv:
    case excScaleId:
    case excChordProg:
    case excIntvalSing: return xstChord;
    case excRhythmImit:
    case excRhythmRead:
    case excRhythmCorr:
    case excRhythmDict: return xstRhythm;
    case excMelodyDict:
    case excMelodyRead:
    case excMelodyImit: return xstMelody;
    case excNone: break;
    }
    return xstNone;
}

// Gives null for a type whose kind has no setup class. The defaults are set after construction,
// when virtual calls reach the overrides of the concrete class.
tExSetupPtr tExSetupBaseLegacy::CreateType(const tExerciseType& aExerciseType)
{
    tExSetupPtr lSetup;
    switch (ExerciseIDtoSetupType(ExerciseTypeToId(aExerciseType))) {
    case xstNone: return nullptr;
    case xstChord: lSetup = std::make_shared<tChordExSetup>(tCreateKey(), aExerciseType); break;
    case xstRhythm: lSetup = std::make_shared<tRhythmExSetup>(tCreateKey(), aExerciseType); break;
    case xstMelody: lSetup = std::make_shared<tMelodyExSetup>(tCreateKey(), aExerciseType); break;
    }
    lSetup->SetDefaultValues();
    return lSetup;
}

tExSetupPtr tExSetupBaseLegacy::CreateType(tExerciseID aExerciseID)
{
    return CreateType(ExerciseIdToType(aExerciseID));
}

// The new setup starts with the defaults of the same kind, and Assign then replaces them with the
// values of this one.
tExSetupPtr tExSetupBaseLegacy::Clone()
{
    tExSetupPtr lClone = CreateType(ExerciseID());
    lClone->Assign(*this);
    return lClone;
}

tChordExSetup* tExSetupBaseLegacy::AsChord()
{
    return CheckedCast<tChordExSetup>(this, "AsChord");
}

tRhythmExSetup* tExSetupBaseLegacy::AsRhythm()
{
    return CheckedCast<tRhythmExSetup>(this, "AsRhythm");
}

tMelodyExSetup* tExSetupBaseLegacy::AsMelody()
{
    return CheckedCast<tMelodyExSetup>(this, "AsMelody");
}

// Succeeds for every class derived from tScoreLibExSetup. Such a setup also passes
// AsRhythmGenerate, since tRhythmGenerateExSetup is its base.
tScoreLibExSetup* tExSetupBaseLegacy::AsScoreLib()
{
    return CheckedCast<tScoreLibExSetup>(this, "AsScoreLib");
}

tRhythmGenerateExSetup* tExSetupBaseLegacy::AsRhythmGenerate()
{
    return CheckedCast<tRhythmGenerateExSetup>(this, "AsRhythmGenerate");
}

// Uses a plain dynamic_cast because another class, or null, is an ordinary no here. A lone sample
// counts as a score, but references left in a setup that generates its questions do not.
bool tExSetupBaseLegacy::ExSetupHasScores(const tExSetupBaseLegacy* aSetup)
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(aSetup);
    return lSetup && lSetup->UsesScoreLibrary() && lSetup->ScoreReferenceListCount(true) > 0;
}

} // namespace velkora
