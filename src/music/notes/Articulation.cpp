/*
 * Resolves the texts of a MusicXML mark into a small type triple and stores that triple in a
 * compact binary form. The constructor resolves the texts once into fType; glyph, loudness, type
 * name and stored code all derive from fType. A stored mark is a head byte, then any extension
 * bytes, then optionally two offsets, and a list is a count byte followed by its marks. Streams
 * exist for vlv80 only: for another version the readers return false and the writers 0, leaving
 * the stream untouched.
 */
#include "music/notes/Articulation.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {

using enum tNoteMarkType;
using enum tNoteFermataType;
using enum tNoteTechnicalType;

namespace {

// As MusicXML names them.
constexpr auto cMarkNames = EnumNames<tNoteMarkType>(
    "", "accent", "strong-accent", "strong-accent-down", "staccato", "tenuto", "detached-legato", "staccatissimo",
    "spiccato", "scoop", "plop", "doit", "falloff", "breath-mark", "caesura", "stress", "unstress", "soft-accent",
    "fermata", "technical", "other-articulation");
constexpr auto cFermataNames = EnumNames<tNoteFermataType>("", "normal", "angled", "square", "half-curve", "double-dot",
                                                           "double-angled", "double-square", "curlew", "inverted");
constexpr auto cTechnicalNames = EnumNames<tNoteTechnicalType>("", "up-bow", "down-bow", "open-string", "string",
                                                               "stopped", "snap-pizzicato", "harmonic", "let-ring");

// Indexed by the ordinals of tNoteMarkType, so a new enumerator needs its entry at the same place.
// Zero means no glyph; fermatas and technical marks are zero here because their glyphs come from
// the two tables below.
constexpr tEnumArray<natOtherArticulation, uint8_t> cMarkGlyphs = {
    {0, 62, 94, 111, 107, 238, 248, 111, 118, 0, 0, 0, 0, 44, 64, 39, 0, 0, 0, 0, 0}};
constexpr tEnumArray<nftInverted, uint8_t> cFermataGlyphs = {{0, 85, 0, 0, 0, 0, 0, 0, 0, 117}};
constexpr tEnumArray<nttLetRing, uint8_t> cTechnicalGlyphs = {{0, 178, 179, 76, 0, 0, 0, 0, 151}};

// The byte that opens a stored mark.
constexpr int cCodeMask = 0x3F;
// The code has the low six bits to itself. An accent (1) placed below and with offsets gives 1 +
// 0x40 + 0x80 = 0xC1.
constexpr int cBelowBit = 0x40;
constexpr int cHasOffsetsBit = 0x80;

/// The codes up to the soft accent are the ordinals of tNoteMarkType.
enum class tNoteArticulationMarkTypeV8 : uint8_t {
    natV8None = 0,
    natV8Accent = 1,
    natV8SoftAccent = 17,
    // From here on codes and ordinals part: code 19 is natV8FermataExt, while ordinal 19 is
    // natTechnical. The codes go into streams, so existing ones must keep their values.
    natV8FermataNormal,
    natV8FermataExt,
    natV8TechnicalUpBow,
    natV8TechnicalDownBow,
    natV8TechnicalOpenString,
    natV8TechnicalExtEnum,
    natV8TechnicalExtEnum1b,
    natV8TechnicalExtEnum2b,
    natV8TechnicalExtEnum4b
};
using enum tNoteArticulationMarkTypeV8;

struct tStoredMark {
    tNoteArticulationMarkTypeV8 Code = natV8None;
    tNoteArticulationType Type;
    /// Bytes after the code that only a later version understands.
    int ExtensionSize = 0;
};

// Serves both directions: writing searches by Type, reading by Code. The last four entries have an
// empty type, so the reader can just skip their bytes, five of them for natV8TechnicalExtEnum4b.
constexpr tStoredMark cCompoundMarks[] = {
    {natV8FermataNormal, {natFermata, nftNormal}},
    {natV8FermataExt, {natFermata, nftNormal}, 1},
    {natV8TechnicalUpBow, {natTechnical, nftNone, nttUpBow}},
    {natV8TechnicalDownBow, {natTechnical, nftNone, nttDownBow}},
    {natV8TechnicalOpenString, {natTechnical, nftNone, nttOpenString}},
    {natV8TechnicalExtEnum, {}, 1},
    {natV8TechnicalExtEnum1b, {}, 2},
    {natV8TechnicalExtEnum2b, {}, 3},
    {natV8TechnicalExtEnum4b, {}, 5},
};

tNoteArticulationMarkTypeV8 MarkToV8(tNoteArticulationType aType)
{
    if (aType.MarkType <= natSoftAccent)
        return static_cast<tNoteArticulationMarkTypeV8>(aType.MarkType);
    // The table holds just the normal shape, so a search for nftSquare, say, would fail. Returning
    // here keeps the mark a fermata, at the cost of its shape.
    if (aType.MarkType == natFermata)
        return natV8FermataNormal;
    // The whole triple must match. A type without an entry, such as nttStopped, gets natV8None,
    // which the list leaves out when it reads the mark back.
    const auto lFound = std::ranges::find(cCompoundMarks, aType, &tStoredMark::Type);
    return lFound != std::end(cCompoundMarks) ? lFound->Code : natV8None;
}

tStoredMark MarkFromV8(tNoteArticulationMarkTypeV8 aCode)
{
    // Codes such as 4 have no enumerator of their own, but equal the ordinal: 4 becomes
    // natStaccato.
    if (InRange(aCode, natV8Accent, natV8SoftAccent))
        return {aCode, {static_cast<tNoteMarkType>(aCode)}};
    const auto lFound = std::ranges::find(cCompoundMarks, aCode, &tStoredMark::Code);
    return lFound != std::end(cCompoundMarks) ? *lFound : tStoredMark();
}

} // namespace

tNoteArticulationMark::tNoteArticulationMark(QString aName, QString aOptionalName, QString aOptionalType,
                                             QString aOptionalData, tNotationPlacement aPlacement, int aOffsetX,
                                             int aOffsetY)
    : fName(std::move(aName))
    , fOptionalName(std::move(aOptionalName))
    , fOptionalType(std::move(aOptionalType))
    , fOptionalData(std::move(aOptionalData))
    , fPlacement(aPlacement)
    , fOffsetX(aOffsetX)
    , fOffsetY(aOffsetY)
{
    SetArticulationType();
}

void tNoteArticulationMark::Assign(const tNoteArticulationMark& aSource)
{
    fName = aSource.fName;
    // Copied as resolved. It could not be derived again, as the optional texts with the fermata's
    // shape or the technical element are not copied.
    fType = aSource.fType;
    fPlacement = aSource.fPlacement;
    fOffsetX = aSource.fOffsetX;
    fOffsetY = aSource.fOffsetY;
}

void tNoteArticulationMark::SetArticulationType()
{
    // Replaces the whole triple, so no fermata or technical type is left from before; the glyph
    // lookup tests those first.
    fType = {cMarkNames.Find(fName).value_or(natNone)};
    CheckTexts(fType.MarkType != natNone || fName.isEmpty(), "MarkType");
    switch (fType.MarkType) {
    case natFermata: ResolveFermata(); break;
    case natTechnical: ResolveTechnical(); break;
    default: ResolveMark();
    }
}

void tNoteArticulationMark::ResolveMark()
{
    const bool lIsStrongAccent = fType.MarkType == natStrongAccentUp;
    // Both directions arrive as "strong-accent", which is found as natStrongAccentUp; the type
    // attribute "down" then turns it. Other marks with a type text warn but keep their mark type.
    if (lIsStrongAccent && fOptionalType == "down")
        fType.MarkType = natStrongAccentDown;
    else
        CheckTexts(fOptionalType.isEmpty() || (lIsStrongAccent && fOptionalType == "up"), "MarkType OptionalType");
}

void tNoteArticulationMark::ResolveFermata()
{
    // The text is filled in as well, so that PrintStr shows "fermata-normal".
    if (fOptionalName.isEmpty())
        fOptionalName = cFermataNames.Name(nftNormal);
    fType.FermataType = cFermataNames.Find(fOptionalName).value_or(nftNone);
    CheckTexts(fType.FermataType != nftNone, "FermataType");

    // Inversion has no field of its own and can replace just the normal shape. An angled fermata
    // of type "inverted" warns and stays nftAngled.
    if (fType.FermataType == nftNormal && fOptionalType == "inverted")
        fType.FermataType = nftInverted;
    else
        CheckTexts(fOptionalType.isEmpty() || fOptionalType == "upright", "FermataType OptionalType");
}

void tNoteArticulationMark::ResolveTechnical()
{
    fType.TechnicalType = cTechnicalNames.Find(fOptionalName).value_or(nttNone);
    CheckTexts(fType.TechnicalType != nttNone, "TechnicalType");
    CheckTexts(fOptionalType.isEmpty(), "TechnicalType OptionalType");
}

void tNoteArticulationMark::CheckTexts(bool aCondition, const char* aWhat) const
{
    Check(aCondition,
          "_WARNINTERNAL_tNoteArticulationMark.SetArticulationType: error %s: Name:%s OptionalName:%s OptionalType:%s "
          "OptionalData:%s",
          aWhat, fName, fOptionalName, fOptionalType, fOptionalData);
}

QString tNoteArticulationMark::GetArticulationTypeNameStr() const
{
    const QString lName = cMarkNames.Name(fType.MarkType);
    switch (fType.MarkType) {
    case natFermata: return lName + "-" + cFermataNames.Name(fType.FermataType);
    case natTechnical: return lName + "-" + cTechnicalNames.Name(fType.TechnicalType);
    default: return lName;
    }
}

float tNoteArticulationMark::SoundDynamicsPercent() const
{
    switch (fType.MarkType) {
    case natAccent: return 36;
    case natStrongAccentUp:
    case natStrongAccentDown: return 72;
    default: return 0;
    }
}

uint8_t tNoteArticulationMark::GetNoteArticulationTypeChar(tNoteArticulationType aType)
{
    if (aType.FermataType != nftNone)
        return cFermataGlyphs[aType.FermataType];
    if (aType.TechnicalType != nttNone)
        return cTechnicalGlyphs[aType.TechnicalType];
    return cMarkGlyphs[aType.MarkType];
}

bool tNoteArticulationMark::ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData)
{
    uint8_t lHead = 0;
    if (aVersion != tVoiceListVersion::vlv80 || !OSStreamRead(aStream, lHead))
        return false;

    const tStoredMark lStored = MarkFromV8(static_cast<tNoteArticulationMarkTypeV8>(lHead & cCodeMask));
    fType = lStored.Type;
    // One bit holds the placement, so npNone, written without it, comes back as npAbove.
    fPlacement = lHead & cBelowBit ? tNotationPlacement::npBelow : tNotationPlacement::npAbove;
    // The flag is raised but never cleared here, so one flag can collect over a whole list.
    // natV8FermataExt raises it too, although its mark is kept.
    if (fType.MarkType == natNone || lStored.ExtensionSize > 0)
        aHasUnknownData = true;

    // The extension must be skipped even when the mark is unknown, or the offsets and the next
    // mark would be read from the wrong byte.
    return OSStreamSkip(aStream, lStored.ExtensionSize)
           && (!(lHead & cHasOffsetsBit)
               || (OSStreamReadAs<int16_t>(aStream, fOffsetX) && OSStreamReadAs<int16_t>(aStream, fOffsetY)));
}

int tNoteArticulationMark::WriteStream(tStream& aStream, tVoiceListVersion aVersion) const
{
    if (aVersion != tVoiceListVersion::vlv80)
        return 0;

    // One non-zero offset is enough to store both, each in 16 bits, so they must lie from -32768
    // to 32767.
    const bool lHasOffsets = fOffsetX != 0 || fOffsetY != 0;
    const int lHead = Ordinal(MarkToV8(fType)) | (fPlacement == tNotationPlacement::npBelow ? cBelowBit : 0)
                      | (lHasOffsets ? cHasOffsetsBit : 0);
    int lSize = OSStreamWriteAs<uint8_t>(aStream, lHead);
    if (lHasOffsets)
        lSize += OSStreamWrite(aStream, static_cast<int16_t>(fOffsetX), static_cast<int16_t>(fOffsetY));
    return lSize;
}

QString tNoteArticulationMark::PrintStr() const
{
    const auto lOffset = [](int aOffset) { return aOffset != 0 ? QString::number(aOffset) : " "; };
    const uint8_t lGlyph = GetNoteArticulationTypeChar(fType);
    return OSFormat("Name:%-32s Type:%-20s Char:%-2s Place:%-5s OffX:%s OffY:%s OptionalType:%-8s Dynamic:%6.2f%%",
                    fOptionalName.isEmpty() ? fName : fName + "-" + fOptionalName, GetArticulationTypeNameStr(),
                    lGlyph != 0 ? OSFormat("%.2x", lGlyph) : QString(), cPlacementNames.Name(fPlacement),
                    lOffset(fOffsetX), lOffset(fOffsetY), fOptionalType, SoundDynamicsPercent());
}

void tNoteArticulationList::Assign(const tNoteArticulationList& aSourceList)
{
    // Filled apart and then moved in, so assigning a list to itself works.
    std::vector<tNoteArticulationMark> lMarks;
    for (const tNoteArticulationMark& lMark : aSourceList)
        lMarks.emplace_back().Assign(lMark);
    fMarks = std::move(lMarks);
}

const tNoteArticulationMark& tNoteArticulationList::operator[](int aIndex) const
{
    return At(fMarks, aIndex);
}

bool tNoteArticulationList::ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData)
{
    uint8_t lCount = 0;
    if (aVersion != tVoiceListVersion::vlv80 || !OSStreamRead(aStream, lCount))
        return false;

    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        tNoteArticulationMark lMark;
        if (!lMark.ReadStream(aStream, aVersion, aHasUnknownData))
            return false;
        // Left out only after its bytes were read, which keeps the following marks in step. Marks
        // added before a failed read remain in the list.
        if (lMark.ArticulationType().MarkType != natNone)
            Add(std::move(lMark));
    }
    return true;
}

int tNoteArticulationList::WriteStream(tStream& aStream, tVoiceListVersion aVersion) const
{
    if (aVersion != tVoiceListVersion::vlv80)
        return 0;

    // The count is one byte: of 300 marks the first 255 are stored. An empty list still writes its
    // 0.
    const int lCount = std::min(Count(), UINT8_MAX);
    int lSize = OSStreamWriteAs<uint8_t>(aStream, lCount);
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        lSize += fMarks[lIndex].WriteStream(aStream, aVersion);
    return lSize;
}

} // namespace velkora
