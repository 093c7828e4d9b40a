#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/types/Versions.h"
#include "music/notes/NoteTypes.h"

#include <QString>

#include <vector>

namespace velkora {

enum class tNoteMarkType : uint8_t {
    natNone,
    natAccent,
    natStrongAccentUp,
    natStrongAccentDown,
    natStaccato,
    natTenuto,
    natDetachedLegato,
    natStaccatissimo,
    natSpiccato,
    natScoop,
    natPlop,
    natDoit,
    natFalloff,
    natBreathMark,
    natCaesura,
    natStress,
    natUnstress,
    natSoftAccent,
    natFermata,
    natTechnical,
    natOtherArticulation
};

enum class tNoteFermataType : uint8_t {
    nftNone,
    nftNormal,
    nftAngled,
    nftSquare,
    nftShort,
    nftLong,
    nftVeryShort,
    nftVeryLong,
    nftCurlew,
    nftInverted
};

enum class tNoteTechnicalType : uint8_t {
    nttNone,
    nttUpBow,
    nttDownBow,
    nttOpenString,
    nttString,
    nttStopped,
    nttSnapPizzicato,
    nttSnapHarmonic,
    nttLetRing
};

struct tNoteArticulationType {
    tNoteMarkType MarkType = tNoteMarkType::natNone;
    tNoteFermataType FermataType = tNoteFermataType::nftNone;
    tNoteTechnicalType TechnicalType = tNoteTechnicalType::nttNone;

    bool operator==(const tNoteArticulationType&) const = default;
};

/// An accent, staccato dot, fermata, bowing or similar mark on a note.
class tNoteArticulationMark {
public:
    tNoteArticulationMark() = default;
    /// From MusicXML: the element's name, the fermata's shape or the technical element, and the type attribute. Texts
    /// that name nothing known give a warning.
    explicit tNoteArticulationMark(QString aName, QString aOptionalName = {}, QString aOptionalType = {},
                                   QString aOptionalData = {},
                                   tNotationPlacement aPlacement = tNotationPlacement::npNone, int aOffsetX = 0,
                                   int aOffsetY = 0);

    /// Copies all but the optional texts.
    void Assign(const tNoteArticulationMark& aSource);

    const QString& Name() const { return fName; }
    tNoteArticulationType ArticulationType() const { return fType; }
    tNotationPlacement Placement() const { return fPlacement; }
    int OffsetX() const { return fOffsetX; }
    int OffsetY() const { return fOffsetY; }

    /// Such as "staccato" or "technical-up-bow".
    QString GetArticulationTypeNameStr() const;

    bool HasSoundDynamics() const { return SoundDynamicsPercent() > 0; }
    /// How much louder the marked note sounds.
    float SoundDynamicsPercent() const;

    /// The mark's code in an 8-bit notation font, 0 for none. It is not a code point of the music font.
    static uint8_t GetNoteArticulationTypeChar(tNoteArticulationType aType);

    bool ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData);
    int WriteStream(tStream& aStream, tVoiceListVersion aVersion) const;

    QString PrintStr() const;

private:
    void SetArticulationType();
    void ResolveMark();
    void ResolveFermata();
    void ResolveTechnical();
    void CheckTexts(bool aCondition, const char* aWhat) const;

    QString fName;
    QString fOptionalName;
    QString fOptionalType;
    QString fOptionalData;
    tNoteArticulationType fType;
    tNotationPlacement fPlacement = tNotationPlacement::npNone;
    int fOffsetX = 0;
    int fOffsetY = 0;
};

class tNoteArticulationList {
public:
    void Assign(const tNoteArticulationList& aSourceList);

    int Count() const { return static_cast<int>(fMarks.size()); }
    const tNoteArticulationMark& operator[](int aIndex) const;
    auto begin() const { return fMarks.begin(); }
    auto end() const { return fMarks.end(); }
    void Add(tNoteArticulationMark aMark) { fMarks.push_back(std::move(aMark)); }
    void Clear() { fMarks.clear(); }

    /// Appends the stored marks, leaving out those that this version does not know.
    bool ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData);
    int WriteStream(tStream& aStream, tVoiceListVersion aVersion) const;

private:
    std::vector<tNoteArticulationMark> fMarks;
};

} // namespace velkora
