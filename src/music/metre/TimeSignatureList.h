#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NoteValue.h"

#include <QString>

#include <vector>

namespace velkora {

/// Facts about a metre by its index, and the metres as menus list them.
class tTimeSignatureList {
public:
    struct tMenuItem {
        QString Caption;
        tTimeSignatureIndex Index;
    };

    /// Free time, then every metre.
    static std::vector<tMenuItem> ListAllTimeSignatures();
    /// The place in `ListAllTimeSignatures`; -1 for `tsNotSet`.
    static int IndexToVisualIndex(tTimeSignatureIndex aIndex);
    /// The metres of a set in menu order, without free time.
    static tTimeSignatureIndexArray ListTimeSignatures(tTimeSignatureIndexSet aTimeSignatureSet);
    /// "2/4, 3/4 & 6/8"
    static QString ListTimeSignaturesString(tTimeSignatureIndexSet aTimeSignatureSet);

    /// `tsNotSet` if there is no such metre.
    static tTimeSignatureIndex GetTimeSignatureIndex(int aUp, int aDown);
    /// A stand-in for a metre that is missing: both numbers doubled, or else halved. It does not try them as they are.
    static tTimeSignatureIndex GetNearestTimeSignatureIndex(int aUp, int aDown);

    /// `tsNotSet` answers as 4/4 here and below, and free time as 2/2.
    static void GetBeatUpDown(tTimeSignatureIndex aIndex, int& aUp, int& aDown);
    static QString GetAsString(tTimeSignatureIndex aIndex);
    static int GetBeatUnitValue(tTimeSignatureIndex aIndex);
    static tNoteValue GetBeatUnitNoteValue(tTimeSignatureIndex aIndex);
    /// Only for the even metres.
    static tNoteValue GetHalfBarNoteValue(tTimeSignatureIndex aIndex);
    static int GetBarLength(tTimeSignatureIndex aIndex);
    static int GetBeatLength(tTimeSignatureIndex aIndex);
};

} // namespace velkora
