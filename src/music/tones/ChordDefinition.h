#pragma once

#include "foundation/streams/Stream.h"
#include "music/tones/BasicNote.h"
#include "music/tones/PitchRange.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace velkora {

/// Seeds the hashes by which a question that repeats an earlier one is recognised.
inline constexpr uint32_t cContentHashSeed = 0x56454C4B;

/// An octave of semitones with both its ends.
using tBasicChord = std::array<tBasicNote, 13>;

/// An interval, chord, progression or scale of the tone library, with its id and name.
struct tChordDefinitionStatic {
    int ChordID = -1; ///< -1 when it does not come from the library.
    tBasicChord Tones{};
    int TonesCount = 0;
    QString Name; ///< "{b}" stands for a flat sign.

    /// The first TonesCount tones, and never more than there are.
    std::span<const tBasicNote> UsedTones() const;

    QString NamePlainText() const;
    /// Major or minor, taking the tones as chord roots over the tonic C.
    tScaleMode DetectScale() const;
    /// Whether the tones divide the octave evenly, so that all inversions sound alike.
    bool IsSymmetricChordInversion() const;
    tPitchRangeFileV6 GetHighestAndLowestTone() const;

    /// An inversion keeps these two in the Alteration bytes of its first three tones. The id is -1 for none.
    int GetInversionBaseChordID() const;
    int GetInversionIndex() const { return Tones[1].Alteration; }
};

/// A definition as version-6 files hold it, in 49 bytes. Its tones are not yet checked.
struct tChordItemFileV6 {
    std::array<tBasicNote, 12> Tones{};
    uint8_t TonesCount = 0;

    bool ReadStream(tStream& aStream);
    int WriteStream(tStream& aStream) const;
};

/// The tones of an interval, chord, progression or scale. The library keeps them around middle C; chord variants and
/// the generators' copies are relative to 0.
class tChordDefinitionBase {
public:
    tChordDefinitionBase() = default;
    explicit tChordDefinitionBase(std::vector<tBasicNote> aTones);
    tChordDefinitionBase(const tChordDefinitionBase&) = default;
    tChordDefinitionBase& operator=(const tChordDefinitionBase&) = default;
    virtual ~tChordDefinitionBase() = default;

    virtual void Assign(const tChordDefinitionBase& aChordDefinition);
    bool IsEqual(const tChordDefinitionBase& aChordDef) const { return fTones == aChordDef.fTones; }

    std::vector<tBasicNote>& Tones() { return fTones; }
    const std::vector<tBasicNote>& Tones() const { return fTones; }
    int TonesCount() const { return static_cast<int>(fTones.size()); }
    void SetTonesCount(int aCount);

    /// Major or minor, taking the tones as chord roots over the tonic C.
    tScaleMode DetectScale() const;
    /// Both 0 for an empty definition.
    tPitchRangeFileV6 GetHighestAndLowestTone() const;
    bool IsDescending() const;
    /// Relative tones, placed around middle C.
    std::vector<int8_t> GetAsArrayOfMidiTones() const;
    void TransposeToTone(int aFirstTone);
    /// 0 for an empty definition.
    uint32_t GetHashOfTones() const;

    /// Tones that do not fit the record are dropped.
    tChordItemFileV6 AsChordItemFileV6() const;
    void SetAsChordItemFileV6(const tChordItemFileV6& aItem);
    tChordDefinitionStatic AsChordDefinitionStatic() const;
    void SetAsChordDefinitionStatic(const tChordDefinitionStatic& aDefinition);

private:
    std::vector<tBasicNote> fTones;
};

} // namespace velkora
