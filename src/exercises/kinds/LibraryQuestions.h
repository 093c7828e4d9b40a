#pragma once

namespace velkora {

class tExcBase;

/// Whether the accompaniment of a library question is played softer than the voice that is asked.
bool ReduceAccompaniment(const tExcBase& aExercise);
/// Softens the accompaniment of a library question, and in solo mode all but the selected voice.
void UpdateLibraryAttackOffsets(tExcBase& aExercise);

} // namespace velkora
