/*
 * Holds the kinds of dynamics a voice can have and works out how loud each one is. A velocity of
 * -1 means not computed yet; a marking derives it from a sound percentage or from its mark, while
 * a range has one velocity at each end and a slope between them. A range is created with its start
 * only, gets its stop note through UpdateStop, and can compute its slope once both ends have a
 * position and a velocity.
 */
#include "score/dynamics/VoiceDynamics.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

#include <algorithm>

namespace velkora {
namespace {

using enum tDynamicRangeType;
using enum tDynamicsMarking;
using enum tDynamicsType;

/// Sound dynamics are a percentage of this velocity.
constexpr float cForteVelocity = 90;
constexpr float cRangePercent = 36;

// Looks only at the start of the name and is case-sensitive: "cresc." is a crescendo, but "poco
// cresc." and "Cresc." give dcNone. No prefix begins with another one, so the order of the table
// does not matter.
tDynamicRangeType RangeTypeFromName(const QString& aName)
{
    constexpr struct {
        const char* Prefix;
        tDynamicRangeType Type;
    } cPrefixes[] = {{"cres", dcCrescendo},
                     {"decres", dcDecrescendo},
                     {"dim", dcDiminuendo},
                     {"non-cres", dcNonCrescendo},
                     {"non-dim", dcNonDiminuendo}};
    for (const auto& [lPrefix, lType] : cPrefixes)
        if (aName.startsWith(QLatin1String(lPrefix)))
            return lType;
    return dcNone;
}

} // namespace

bool tDynamicsPoint::IsValid() const
{
    // Only the place counts here; a point without a mark or velocity can be valid.
    return NoteIndex >= 0 && Position.BarNum() >= 0 && Position.PositionInBar() >= 0;
}

void tDynamicsPoint::UpdateMarkVelocity(tDynamicsMarking aMark)
{
    UpdateMarkVelocity(aMark, MarkingVelocity(aMark));
}

void tDynamicsPoint::UpdateMarkVelocity(tDynamicsMarking aMark, int aVelocity)
{
    Mark = aMark;
    Velocity = aVelocity;
}

tVoiceDynamics::tVoiceDynamics(QString aName, tNotationPlacement aPlacement, int aNoteIndex)
    : Name(std::move(aName))
    , Placement(aPlacement)
{
    Point.NoteIndex = aNoteIndex;
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamics::CreateClass(tDynamicsType aType)
{
    switch (aType) {
    case dtMarking: return std::make_unique<tVoiceDynamicsMarking>();
    case dtWedge: return std::make_unique<tVoiceDynamicsWedge>();
    case dtLine: return std::make_unique<tVoiceDynamicsLine>();
    case dtWords: return std::make_unique<tVoiceDynamicsWords>();
    case dtOtherMarking: return std::make_unique<tVoiceDynamicsOtherMarking>();
    case dtNone: break;
    }
    // Reached for dtNone, and also for a stored ordinal that matches no enumerator, so callers
    // must expect null.
    return nullptr;
}

bool tVoiceDynamics::HasSoundVelocity(bool /*aMustHaveVelocity*/) const
{
    // Kinds that do not override this, such as words, are passed over when the list looks for a
    // neighbour that sets the loudness.
    return false;
}

tVoiceDynamicsMarking::tVoiceDynamicsMarking(tDynamicsMarking aMark, tNotationPlacement aPlacement, int aNoteIndex,
                                             bool aOtherDynamics)
    : tVoiceDynamics({}, aPlacement, aNoteIndex)
    , OtherDynamics(aOtherDynamics)
{
    Point.Mark = aMark;
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamicsMarking::Clone() const
{
    return std::make_unique<tVoiceDynamicsMarking>(*this);
}

bool tVoiceDynamicsMarking::HasSoundVelocity(bool aMustHaveVelocity) const
{
    // Zero counts as no velocity here, just like -1.
    return !aMustHaveVelocity || Point.Velocity > 0;
}

void tVoiceDynamicsMarking::SetSoundDynamics(int aNoteIndex, float aSoundDynamics)
{
    Check(Point.NoteIndex >= 0 && Point.NoteIndex == aNoteIndex,
          "_WARNINTERNAL_tVoiceDynamicsMarking.SetSoundDynamics: error Index:%d <> %d", Point.NoteIndex, aNoteIndex);
    fSoundDynamics = aSoundDynamics;
    // A positive percentage wins over the mark: 80 gives 80 * 90 / 100 = 72, held within the
    // velocity limits. Zero or less falls through to the mark, which must then be set.
    if (aSoundDynamics > 0) {
        Point.Velocity =
            Round(std::clamp<float>(aSoundDynamics * cForteVelocity / 100, cMinDynamicsVelocity, cMaxDynamicsVelocity));
        return;
    }
    Check(Point.HasMarking(), "_WARNINTERNAL_tVoiceDynamicsMarking.SetSoundDynamics: error Index:%d Mark:%s",
          aNoteIndex, MarkingName(Point.Mark));
    Point.Velocity = MarkingVelocity(Point.Mark);
}

void tVoiceDynamicsMarking::SetSoundVelocity(int aVelocity)
{
    // The inverse of the formula in SetSoundDynamics: 45 becomes 50 percent, which gives 45 again,
    // and the rounding there absorbs float errors. A velocity of 0 is no percentage and leaves the
    // choice to the mark.
    SetSoundDynamics(Point.NoteIndex, static_cast<float>(aVelocity) * 100 / cForteVelocity);
}

void tVoiceDynamicsMarking::UpdateSoundDynamics()
{
    // A velocity that is already known stays, even if the mark has been changed since.
    if (Point.Velocity < 0)
        SetSoundDynamics(Point.NoteIndex, fSoundDynamics);
}

QString tVoiceDynamicsMarking::GetOtherDynamicsName() const
{
    return OtherMarkingName(DOM);
}

tVoiceDynamicsOtherMarking::tVoiceDynamicsOtherMarking(tDynamicsOtherMarking aMark, tNotationPlacement aPlacement,
                                                       int aNoteIndex)
    : tVoiceDynamics({}, aPlacement, aNoteIndex)
    , DOM(aMark)
{
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamicsOtherMarking::Clone() const
{
    return std::make_unique<tVoiceDynamicsOtherMarking>(*this);
}

tVoiceDynamicsWords::tVoiceDynamicsWords(QString aWords, tNotationPlacement aPlacement, int aNoteIndex)
    : tVoiceDynamics(std::move(aWords), aPlacement, aNoteIndex)
{
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamicsWords::Clone() const
{
    return std::make_unique<tVoiceDynamicsWords>(*this);
}

// The type is read from the member Name, because aName has already been moved into the base class
// by then.
tVoiceDynamicsRange::tVoiceDynamicsRange(QString aName, tNotationPlacement aPlacement, int aNoteIndex, int aNumber)
    : tVoiceDynamics(std::move(aName), aPlacement, aNoteIndex)
    , RangeType(RangeTypeFromName(Name))
    , NumberId(aNumber)
{
}

bool tVoiceDynamicsRange::HasSoundVelocity(bool aMustHaveVelocity) const
{
    return !aMustHaveVelocity || Point.Velocity > 0;
}

bool tVoiceDynamicsRange::IsCrescendo() const
{
    return RangeType == dcCrescendo;
}

bool tVoiceDynamicsRange::IsDiminuendo() const
{
    // The two names for growing softer are separate types, so comparing with only one of them
    // misses the other.
    return RangeType == dcDecrescendo || RangeType == dcDiminuendo;
}

bool tVoiceDynamicsRange::IsNonCrescendo() const
{
    return RangeType == dcNonCrescendo || RangeType == dcNonDiminuendo;
}

// A fixed figure that depends on the type alone, not on the velocities of the two points. The
// "non" types and dcNone give 0.
float tVoiceDynamicsRange::SoundDynamicsPercent() const
{
    if (IsCrescendo())
        return cRangePercent;
    return IsDiminuendo() ? -cRangePercent : 0;
}

// A range can be ended once, by the number it was started with, and only at a later note. Only the
// note index and bar are stored; the stop still needs its position before the slope can be
// computed.
void tVoiceDynamicsRange::UpdateStop(int aNoteIndex, int aNumber, int aStopBarNum)
{
    Check(aNumber == NumberId, "_WARNINTERNAL_tVoiceDynamicsRange.UpdateStop: error aNumber:%d <> Number:%d", aNumber,
          NumberId);
    Check(PointStop.NoteIndex < 0,
          "_WARNINTERNAL_tVoiceDynamicsRange.UpdateStop: error End Index:%d already set (Start Index:%d)",
          PointStop.NoteIndex, Point.NoteIndex);
    Check(Point.NoteIndex >= 0 && Point.NoteIndex < aNoteIndex,
          "_WARNINTERNAL_tVoiceDynamicsRange.UpdateStop: error Start Index:%d End Index:%d", Point.NoteIndex,
          aNoteIndex);
    PointStop.NoteIndex = aNoteIndex;
    StopBarNum = aStopBarNum;
}

void tVoiceDynamicsRange::UpdateStopAtBar(int aBarNum, int aStopBarNum)
{
    if (aStopBarNum != -1)
        StopBarNum = aStopBarNum;
    Check(StopBarNum == aBarNum || StopBarNum == aBarNum - 1,
          "_WARNINTERNAL_tVoiceDynamicsRange.UpdateStopAtBar: error fStopBarNum:%d aBarNum:%d", StopBarNum, aBarNum);
    // With the stop note in bar 5, a range last drawn in bar 4 ends at the bar line, and one drawn
    // into bar 5 does not. The check above allows no other distance.
    StopAtBar = StopBarNum < aBarNum;
}

void tVoiceDynamicsRange::UpdateSoundDynamics(int aBarLength)
{
    const int lStart = Point.Position.AbsolutePosition(aBarLength);
    const int lEnd = PointStop.Position.AbsolutePosition(aBarLength);
    Check(lEnd >= lStart, "_WARNINTERNAL_tVoiceDynamicsRange.UpdateSoundDynamics: error Start:%d End:%d", lStart, lEnd);
    // Falling from 84 to 60 over 960 ticks gives -24 / 960 = -0.025 per tick. A range without
    // length gets 0, which avoids a division by zero. Both velocities must be known before this.
    VelocityCoef =
        lEnd > lStart ? static_cast<float>(PointStop.Velocity - Point.Velocity) / static_cast<float>(lEnd - lStart) : 0;
}

// At the start, niente makes sense only for a crescendo, so the flag is dropped for other types.
// The base class is built first, so IsCrescendo can already rely on the range type.
tVoiceDynamicsWedge::tVoiceDynamicsWedge(QString aXmlDynamicName, tNotationPlacement aPlacement, int aNoteIndex,
                                         int aNumber, bool aNiente)
    : tVoiceDynamicsRange(std::move(aXmlDynamicName), aPlacement, aNoteIndex, aNumber)
    , Niente(aNiente && IsCrescendo())
{
    Check(Name.isEmpty() || Name == "crescendo" || Name == "diminuendo",
          "_WARNINTERNAL_tVoiceDynamicsWedge.Create: invalid aXmlDynamicName:%s", Name);
    if (Niente)
        Point.UpdateMarkVelocity(dmNiente);
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamicsWedge::Clone() const
{
    return std::make_unique<tVoiceDynamicsWedge>(*this);
}

// Hides the base method rather than overriding it, so a call through a tVoiceDynamicsRange does
// not handle niente. The flag takes effect only for a diminuendo, whose stop then gets the niente
// mark and its velocity.
void tVoiceDynamicsWedge::UpdateStop(int aNoteIndex, int aNumber, int aStopBarNum, bool aNiente)
{
    tVoiceDynamicsRange::UpdateStop(aNoteIndex, aNumber, aStopBarNum);
    if (aNiente && RangeType == dcDiminuendo) {
        Niente = true;
        PointStop.UpdateMarkVelocity(dmNiente);
    }
}

tVoiceDynamicsLine::tVoiceDynamicsLine(QString aWords, tNotationPlacement aPlacement, int aNoteIndex, int aNumber,
                                       bool aDashed)
    : tVoiceDynamicsRange(std::move(aWords), aPlacement, aNoteIndex, aNumber)
    , Dashed(aDashed)
{
}

std::unique_ptr<tVoiceDynamics> tVoiceDynamicsLine::Clone() const
{
    return std::make_unique<tVoiceDynamicsLine>(*this);
}

} // namespace velkora
