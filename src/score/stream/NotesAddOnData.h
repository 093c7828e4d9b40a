#pragma once

#include "foundation/core/EnumSet.h"

#include <QByteArray>

namespace velkora {

class tNoteList;

enum class tNotesAddonType : std::uint8_t { naoMarking, naoEvaluation };
using tNotesAddonTypeSet = tEnumSet<tNotesAddonType>;

/// The two properties of a note that its record does not hold, packed for a whole voice: `Marked` as one bit for each
/// note, `Evaluation` as four, the first note in the lowest bits.
struct tNotesAddOnData {
    /// Those that some note has.
    static tNotesAddonTypeSet GetVoiceAddOns(const tNoteList& aVoice);
    static QByteArray GetData(const tNoteList& aVoice, tNotesAddonType aType);
    /// False when the data does not fit the voice, and so changes nothing, or when it holds an unknown code.
    static bool SetData(const tNoteList& aVoice, tNotesAddonType aType, const QByteArray& aData);
};

} // namespace velkora
