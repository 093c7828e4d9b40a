#pragma once

#include "music/notes/NoteValue.h"

#include <vector>

namespace velkora {

class tTimeSignature;

/// One rest or note of those that fill a span.
struct tNoteInsert {
    int Pos = 0; ///< In its bar.
    tNoteType NoteType = tNoteType::ntNormal;
    tNoteValue NoteValue = tNoteValue::nvNotSet;
    int GroupIndex = 0;
    int GroupStartPosition = 0; ///< Where the span begins and ends within that beat group.
    int GroupEndPosition = 0;

    int GetLengthTicks() const;
};

/// The note values that fill a span, in order of time. None crosses a beat group, but for a whole note that is a bar.
class tNoteInsertList {
public:
    /// Positions are ticks from the start of the voice, the end excluded. A span that plain and dotted values cannot
    /// fill, as a part of a tuplet, warns and gives an empty list.
    tNoteInsertList(const tTimeSignature& aTimeSignature, int aStartPosition, int aEndPosition);

    int Count() const { return static_cast<int>(fItems.size()); }
    const tNoteInsert& operator[](int aIndex) const { return fItems.at(aIndex); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    void AddNoteInsertsInGroup(const tTimeSignature& aTimeSignature, int aPosition, int aLength);
    void CheckSumLength(int aLength);

    std::vector<tNoteInsert> fItems;
};

} // namespace velkora
