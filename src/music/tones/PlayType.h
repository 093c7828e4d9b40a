#pragma once

#include "foundation/streams/Stream.h"

#include <cstdint>
#include <vector>

namespace velkora {

enum class tPlayMethodFileV6 : uint8_t { pcHarmonic, pcAscending, pcDescending, pcRandom };

/// One way; there and back; one way and then together; together and then one way.
enum class tPlayCombinationFileV6 : uint8_t { poForw, poForwBackw, poForwHarm, poHarmForw };

enum class tNoteArticulationFileV6 : uint8_t { naUserChoice, naSustained, naLegato, naStaccato, naMelodic };

enum class tNotePlayTypeV8 : uint8_t;

/// How the tones of an interval, chord or scale are played. A random order is drawn once and then kept, so that a
/// repeated question sounds the same.
class tPlayType {
public:
    tPlayType() = default;
    tPlayType(tPlayMethodFileV6 aPlayChoice, tPlayCombinationFileV6 aAscOrder, tPlayCombinationFileV6 aDescOrder,
              bool aRandomFirstIsRoot, tNoteArticulationFileV6 aNoteArticulation);

    void Assign(const tPlayType& aPlayType) { *this = aPlayType; }

    tPlayMethodFileV6 PlayChoice() const { return fPlayChoice; }
    /// `pcRandom` draws a new order each time.
    void SetPlayChoice(tPlayMethodFileV6 aValue);
    tPlayCombinationFileV6 AscOrder() const { return fAscOrder; }
    void SetAscOrder(tPlayCombinationFileV6 aValue) { fAscOrder = aValue; }
    tPlayCombinationFileV6 DescOrder() const { return fDescOrder; }
    void SetDescOrder(tPlayCombinationFileV6 aValue) { fDescOrder = aValue; }
    bool RandomFirstIsRoot() const { return fRandomFirstIsRoot; }
    void SetRandomFirstIsRoot(bool aValue);
    tNoteArticulationFileV6 NoteArticulation() const { return fNoteArticulation; }
    void SetNoteArticulation(tNoteArticulationFileV6 aValue) { fNoteArticulation = aValue; }
    bool DoubleTempoOnArpeggio() const { return fDoubleTempoOnArpeggio; }
    void SetDoubleTempoOnArpeggio(bool aValue) { fDoubleTempoOnArpeggio = aValue; }

    /// Each of the tones 0 to `aToneCount` - 1 once: in the random order, or else rising.
    std::vector<int> GetOrderIndexes(int aToneCount) const;
    int GetOrderedFirstIndex(int aToneCount) const;

    /// Returns the bytes written.
    int WriteToStream(tStream& aStream) const;
    /// False when the record is cut short.
    bool ReadFromStream(tStream& aStream, bool& aHasUnknownData);

private:
    void DrawRandomOrder();
    tNotePlayTypeV8 GetAsPlayTypeV8() const;
    bool SetFromPlayTypeV8(tNotePlayTypeV8 aCode);
    bool ReadRandomOrder(tStream& aStream, bool& aHasUnknownData);

    tPlayMethodFileV6 fPlayChoice = tPlayMethodFileV6::pcHarmonic;
    tPlayCombinationFileV6 fAscOrder = tPlayCombinationFileV6::poForw;
    tPlayCombinationFileV6 fDescOrder = tPlayCombinationFileV6::poForw;
    tNoteArticulationFileV6 fNoteArticulation = tNoteArticulationFileV6::naMelodic;
    bool fRandomFirstIsRoot = false;
    bool fDoubleTempoOnArpeggio = false;
    std::vector<int> fRandomOrder;
};

} // namespace velkora
